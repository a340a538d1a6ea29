#include "polling/lectura.h"

#include "link/modbus.h"
#include "platform/espera.h"
#include "polling/lecturas_ciclo.h"
#include "state/estado_enlace.h"

namespace {
int g_iLecturasPendientes = 0;
}

void srLimpiarBufferRegistros()
{
    for (int i = 0; i <= 120; ++i) lRegistros[i] = 0;
}

void srLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud)
{
    fiLeerRegistros(ID, Address, Longitud);
}

qint16 fiLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud)
{
    srLimpiarBufferRegistros();
    ++g_iLecturasPendientes;
    const qint16 iResultado = Modbus().LeerRegistros(ID, Address, Longitud);
    --g_iLecturasPendientes;
    if (iResultado == 0) srAnotarLectura(Address, Longitud);
    return iResultado;
}

bool fbLecturaPendiente() { return g_iLecturasPendientes > 0; }

void srEsperar(float Segundos) { plataforma::srEsperarSegundos(Segundos); }
