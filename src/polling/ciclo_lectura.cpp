#include "polling/ciclo_lectura.h"

#include "state/estado.h"

void srCicloLectura(qint32)
{
    if (bDetectando || bCargandoEquipo) return;
    bModoActualizacion = true;
    bModoActualizacion = false;
}
