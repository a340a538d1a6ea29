#include "state/estado_enlace.h"

bool bConectado = false;
qint16 iDireccionModbusActual = 0;
qint32 lRegistros[kLongitudRegistros] = {};
