#include "polling/lectura_grupo.h"

#include "catalogue/modelo.h"
#include "platform/control_modbus.h"
#include "polling/lectura.h"
#include "state/estado_enlace.h"

#include <QVector>

bool fbLeerGrupoCompleto(qint16 g, qint32& lResultado)
{
    lResultado = 0;
    if (g < 0 || g >= iNumeroGrupos || g >= aGrupos.size()) {
        lResultado = plataforma::CodigoControl::ErrorDesconocido;
        return false;
    }
    const tGrupo& grupo = aGrupos[g];
    const qint64 lCantidad =
        qMin<qint64>(qint64(grupo.lDireccionMaxima) - grupo.lDireccionMinima + 1, grupo.lValores.size());
    if (lCantidad <= 0) return true;

    QVector<qint32> aValores(lCantidad, 0);
    for (qint64 lDesde = 0; lDesde < lCantidad; lDesde += kRegistrosPorBloque) {
        const qint64 lBloque = qMin<qint64>(kRegistrosPorBloque, lCantidad - lDesde);
        // Link addresses count from 1: map address + 1; the link takes 16-bit addresses.
        const qint64 lDireccion = qint64(grupo.lDireccionMinima) + lDesde + 1;
        if (lDireccion < 1 || lDireccion + lBloque - 1 > 32767) {
            lResultado = 258;   // address outside the map
            return false;
        }
        lResultado = fiLeerRegistros(iDireccionModbusActual, qint16(lDireccion), qint16(lBloque));
        if (lResultado != 0) return false;
        for (qint64 i = 0; i < lBloque; ++i) aValores[lDesde + i] = lRegistros[i];
    }

    tGrupo& destino = aGrupos[g];
    for (qint64 i = 0; i < lCantidad; ++i) {
        destino.lValores[i] = aValores[i];
        if (i < destino.bLeido.size()) destino.bLeido[i] = true;
    }
    return true;
}
