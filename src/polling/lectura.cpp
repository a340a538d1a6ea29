#include "polling/lectura.h"
#include "state/estado_enlace.h"
#include "link/modbus.h"

void srLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud)
{
    fiLeerRegistros(ID, Address, Longitud);
}

qint16 fiLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud)
{
    for (int i = 0; i <= 120; ++i) lRegistros[i] = 0;
    return Modbus().LeerRegistros(ID, Address, Longitud);
}
