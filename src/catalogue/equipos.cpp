#include "catalogue/equipos.h"

QVector<tEquipo> aEquipos(1);
qint16 iNumeroEquipos = 0;
QString sArchivoGeneral;
