#include "polling/led.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "polling/decodificacion.h"
#include "polling/historico.h"
#include "polling/vista_valores.h"
#include "state/estado_enlace.h"

bool fbBanderaLed(tPropiedad &p)
{
    switch (p.iModoLectura) {
    case 12:
    case 13:
        p.cyValor = p.cyValorMascara;
        // Tested on the unsigned 32-bit value, so bit 31 can light.
        return p.iBit >= 0 && p.iBit <= 31 && ((fuPatronBits(p.cyValor) >> p.iBit) & 1);
    case 16:
        srDesglosarRegistrosEnBits(p);
        return flBitsANumero(p.iBit, p.iBit) > 0;
    default:
        return false;
    }
}

bool fbInvertirLed(const QString &sGrupo, const struct tConfiguracionHistorico &c)
{
    if (sGrupo.isEmpty())
        return false;   // an unnamed setting names no group
    if (c.bInvertirHistorico && sGrupo == c.sGrupoHistorico)
        return true;
    return c.bInvertirEventos
        && (sGrupo == c.sGrupoEventos || sGrupo == c.sGrupoEventosA || sGrupo == c.sGrupoEventosB);
}

std::optional<EstadoLed> feProcesarValorLed(tPropiedad &p, bool bInvertir, bool bConectado)
{
    const bool bBandera = fbBanderaLed(p);
    std::optional<EstadoLed> estado;
    if (p.bCargadoLed) {
        bool bEncendido = bBandera;
        if (bInvertir)
            bEncendido = !bEncendido;
        p.cyValor = bEncendido ? 1 : 0;
        estado = bEncendido ? EstadoLed::Encendido : EstadoLed::Apagado;
        if (!(bConectado && p.bInicializado))
            estado = EstadoLed::Oculto;
    }
    if (p.bTipoSinControles)
        p.bLedEncendido = bBandera;
    p.dValorGrafico = p.cyValor.aDouble();
    return estado;
}

void srFijarLedPropiedad(tPropiedad &p, qint16 iC, EstadoLed e)
{
    if (!p.bCargadoLed)
        return;
    const qint8 iEstado = static_cast<qint8>(e);
    if (p.Mostrado.iLed == iEstado)
        return;
    p.Mostrado.iLed = iEstado;
    if (e == EstadoLed::Oculto)
        Vista().srOcultarLed(iC);
    else
        Vista().srMostrarLed(iC, e == EstadoLed::Encendido);
}

void srProcesarValorLed(qint16 i, qint16 k, qint16 iC)
{
    tPropiedad *p = fpPropiedad(i, k);
    if (!p)
        return;
    const bool bInvertir = fbInvertirLed(aGrupos[i].sNombre, tConfiguracionHistorico);
    // A history row's LED follows the rows' rule, as its labels do.
    if (const auto e = feProcesarValorLed(*p, bInvertir, bConectado && fbFilaMostrable(i, *p))) {
        srFijarLedPropiedad(*p, iC, *e);
        if (!p->bInicializado)
            Vista().srMostrarMensajeLeyendo(true);
    }
}
