#pragma once
#include <QString>
#include <QStringList>
#include <optional>

struct tPropiedad;

// Texts of a report: the value text of one property and the rows of the tables file, made from the
// values the last read left in the property records. Plain code over aGrupos; a "file" is the list
// of record lines written so far (srEscribir / srEscribir2 append to it).

// The value text of a property for the variables file (bCelda false: numbers carry their unit,
// flags read "Activo"/"Inactivo") or for a table cell (no unit, "V"/"F"); nothing when the
// property has no report text.
std::optional<QString> fsTextoReporte(const tPropiedad& p, bool bCelda);

// One line of one quoted item; one line of two quoted items.
void srEscribir(QStringList& archivo, const QString& sCadena);
void srEscribir2(QStringList& archivo, const QString& sCadena, const QString& sCadena2);

// The name and value line of property k of group i, or nothing when it has no report text.
void srRutinasReporte(qint16 i, qint16 k, QStringList& archivo);

// Adds property k of group i to the table row being built (sLinea), writing the header row (when
// due) and the finished row first when k begins a new row.
void srRutinaReporteTabla(qint16 i, qint16 k, QStringList& archivo, QString& sLinea, qint32& iDireccionAnterior,
                          qint16 iAuxHistoricoDivisiones, qint16& iColumna);

// The iColumnaTabla of the property handled by the previous call; lives as long as the program.
extern qint16 iColumnaTablaAnterior;
