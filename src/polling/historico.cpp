#include "polling/historico.h"

#include "state/estado.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "state/estado_enlace.h"
#include "polling/lectura.h"

void srLeerPunteroHistorico()
{
    if ((iModeloSeleccionado == -1 || !bConectado) && !bDetectando)
        return;
    auto &c = tConfiguracionHistorico;
    c.iPunteroHistoricoAnterior = c.iPunteroHistorico;
    c.iTotalFallasAnterior = c.iTotalFallas;
    // Link addresses count from 1: map address + 1. A failed read leaves 0 in the buffer.
    srLeerRegistros(iDireccionModbusActual, static_cast<qint16>(c.iDireccionPunteroHistorico + 1), 1);
    const qint32 lPuntero = lRegistros[0];
    c.iPunteroHistorico = static_cast<qint16>(c.sFormatoPunteroHistorico == QLatin1String("F14.1")
                                                  ? (lPuntero >> 8) & 0xFF : lPuntero & 0xFF);
    srLeerRegistros(iDireccionModbusActual, static_cast<qint16>(c.iDireccionTotalFallas + 1), 1);
    c.iTotalFallas = static_cast<qint16>(lRegistros[0] & 0xFF);
}
