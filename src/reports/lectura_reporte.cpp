#include "reports/lectura_reporte.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "polling/decodificacion.h"
#include "polling/formateo.h"
#include "polling/lectura_grupo.h"
#include "polling/led.h"
#include "polling/textos_valores.h"
#include "polling/valores_calculados.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

namespace {
qint32 flRegistro(const tGrupo& g, qint64 lDireccion)
{
    const qint64 o = lDireccion - g.lDireccionMinima;
    return o >= 0 && o < g.lValores.size() ? g.lValores[o] : 0;
}
}

void srPasadaReporte(qint16 i)
{
    if (i < 0 || i >= iNumeroGrupos || i >= aGrupos.size()) return;
    tGrupo& g = aGrupos[i];
    const bool bInvertir = fbInvertirLed(g.sNombre, tConfiguracionHistorico);
    const int n = qMin<int>(g.iNumeroPropiedades, g.Propiedades.size());
    for (int k = 0; k < n; ++k) {
        tPropiedad& p = g.Propiedades[k];
        p.cyValor = Moneda(-1);
        p.dValor = -1.1;
        if (p.lDireccion < 0) continue;
        const qint32 lBajo = flRegistro(g, p.lDireccion);
        const qint32 lAlto = flRegistro(g, qint64(p.lDireccion) + 1);
        switch (p.iModoLectura) {
        case 12:
            p.cyValorLeido = Moneda(lBajo);
            break;
        case 13:
            p.cyValorLeido = Moneda(qint64(lAlto & 0xFFFF) * 65536 + (lBajo & 0xFFFF));
            break;
        case 14:
            p.dValorFlotante = fdConvertirAFlotante(lBajo, lAlto);
            break;
        case 16: {
            const int iPalabras = qMax<int>(p.iLongitudBloque, 10);
            p.lBloque.resize(qMax<int>(p.lBloque.size(), iPalabras));
            for (int w = 0; w < iPalabras; ++w) p.lBloque[w] = flRegistro(g, qint64(p.lDireccion) + w);
            break;
        }
        default:
            continue;
        }
        p.cyValorMascara = p.bCampoDeBits ? Moneda(fiAplicarMascara(p)) : p.cyValorLeido;
        srAplicarFactor(i, k);
        p.dValorGrafico = -2;
        tPropiedad* pAnterior = k > 0 ? &g.Propiedades[k - 1] : nullptr;
        switch (p.iControlLectura) {
        case 1: fsMostrarValor(p, pAnterior); break;
        case 2: fsCalcularValorFormula(p, Identificacion, dValorF43, tDesbalance); break;
        case 8: fsFormatearValorTexto(p); break;
        case 16: fsMostrarEnumerado(p); break;
        case 32: feProcesarValorLed(p, bInvertir, bConectado); break;
        default: break;
        }
        p.bInicializado = true;
    }
}

bool fbLeerGrupoReporte(qint16 i, qint32& lResultado)
{
    if (!fbLeerGrupoCompleto(i, lResultado)) return false;
    srPasadaReporte(i);
    return true;
}
