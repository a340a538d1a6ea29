#pragma once
#include <QString>
#include <QVector>

// The open device list.
struct tEquipo {
    QString sNombre;
    QString sTipoInterno;
    QString sTipoDispositivo;   // from the catalogue when the list is read; not stored
    qint16 iDireccionModbus = 0;
    QString sDescripcion;
};

extern QVector<tEquipo> aEquipos;   // 0 .. iNumeroEquipos, one spare element
extern qint16 iNumeroEquipos;
extern QString sArchivoGeneral;     // full path of the open list file, "" when none
extern qint16 iEquipoSeleccionado;  // position in aEquipos of the selected device, -1 none

// The list file ("*.zel"): one device per line, quoted record text: name, model key, address, comment.
// These are the widget-free halves of Form1.srLeerArchivoGeneral / srEscribirArchivoGeneral; the
// window refills ListView1 and raises bArchivoGeneralLeido after a read that returned true.

// Reads sArchivoGeneral into aEquipos. False, with "No se especifico un nombre de archivo.", when no
// name is set (the list is left as it was). Otherwise the list is replaced by what could be read:
// an unknown model key gives "No se encuentra el tipo " + key and "Tipo Indefinido"; a bad record
// gives a message naming the file and line and is skipped; a file that cannot be read gives a
// message and an empty list.
bool fbLeerArchivoGeneral();

// Writes aEquipos into sArchivoGeneral, keeping the previous file as sArchivoGeneral + ".bak"
// (fbGuardarConRespaldo: the list file is whole, old or new, at every moment; a symbolic link
// keeps pointing at its target, which receives the list). On failure shows "No se pudo guardar el
// archivo " + path, leaves the old file as it was and returns false.
bool fbEscribirArchivoGeneral();

// The backup name of a list file: the whole name followed by ".bak".
QString fsArchivoRespaldo(const QString& sArchivo);

// The display name of a model key: the last catalogue model with exactly that key, "" when none.
bool fbNombreDeTipo(const QString& sTipoInterno, QString& sTipoDispositivo);
