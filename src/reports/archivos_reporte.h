#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The three files of a report (".var.txt", ".tbl.txt" and their merge ".csv"): their lines, their
// writing and their reading back. Plain code over aGrupos and the selected device.

// The text before the first "." (the whole text when it has none).
QString fsArchivoSinExtension(const QString& sCadena);

// The header of the variables file: what the report says about the device.
struct tCabeceraReporte {
    QString sFechaCreacion;        // "dd/MM/yyyy hh:mm:ss"
    QString sTipoDispositivo;
    QString sTipoInterno;
    QString sNombre;
    QString sDescripcion;
    qint16 iDireccionModbus = 0;
    QString sComentario;
};
QStringList fsCabeceraVariables(const tCabeceraReporte& c);

// Lines of group i for the variables and tables files (its values are read already).
// iDireccionAnterior runs across the groups of one report.
void srLineasGrupo(qint16 i, QStringList& variables, QStringList& tablas, qint32& iDireccionAnterior);

// The merged file made from the lines of the other two.
QStringList fsMezclarReporte(const QStringList& variables, const QStringList& tablas);

// The report's three paths in a folder, from the name typed in the report dialog.
struct tRutasReporte {
    QString sVariables, sTablas, sCompleto;
};
tRutasReporte ftRutasReporte(const QString& sCarpeta, const QString& sNombre);

// Reads group g completely from the relay and leaves its decoded values in the property records;
// false with the link's result code when the read failed.
using LectorGrupo = std::function<bool(qint16 g, qint32& lResultado)>;
// Shows progress while the groups are read: the group index.
using AvanceReporte = std::function<void(qint16 i)>;

// Builds the report of the selected device: reads every group whose bImprimible is set, then writes
// the three files. Files are written only when every read succeeded; a failed read or a failed
// write leaves no report file of this name behind and sets sError to the reason.
bool fbCrearArchivosReporte(const tRutasReporte& rutas, const tCabeceraReporte& cabecera, const LectorGrupo& leer,
                            const AvanceReporte& avance, QString& sError);

// Read-back: the rows a report list shows (text and sub-items). False when the file is missing
// or cannot be read.
bool fbLeerReporteVariables(const QString& sRuta, QVector<QStringList>& filas);
bool fbLeerReporteTablas(const QString& sRuta, QVector<QStringList>& filas);
