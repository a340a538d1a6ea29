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
