#include "reports/lectura_reporte.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "polling/ciclo_lectura.h"
#include "polling/decodificacion.h"
#include "polling/historico.h"
#include "polling/formateo.h"
#include "polling/lectura_grupo.h"
#include "polling/led.h"
#include "polling/textos_valores.h"
#include "polling/valores_calculados.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

void srPasadaReporte(qint16 i)
{
    if (i < 0 || i >= iNumeroGrupos || i >= aGrupos.size()) return;
    // The widget counter of the group's first property, as the poll cycle counts it.
    qint32 iC = 0;
    for (qint16 g = 0; g < i; ++g) iC += aGrupos[g].iNumeroPropiedades;
    const bool bInvertir = fbInvertirLed(aGrupos[i].sNombre, tConfiguracionHistorico);
    tParametrosAnillo anillo;
    for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades && k < aGrupos[i].Propiedades.size(); ++k) {
        if (aGrupos[i].Propiedades[k].lDireccion < 0) continue;
        // The poll cycle's own decoding: read modes, history ring, bit field and scale.
        srDecodificarPropiedad(i, k, qint16(iC + k), anillo);
        if (i >= aGrupos.size() || k >= aGrupos[i].Propiedades.size()) return;
        tPropiedad& p = aGrupos[i].Propiedades[k];
        if (p.iModoLectura < 12 || p.iModoLectura > 16) continue;
        tPropiedad* pAnterior = k > 0 ? &aGrupos[i].Propiedades[k - 1] : nullptr;
        switch (p.iControlLectura) {
        case 1: fsMostrarValor(p, pAnterior); break;
        case 2: fsCalcularValorFormula(p, Identificacion, dValorF43, tDesbalance); break;
        case 8: fsFormatearValorTexto(p); break;
        case 16: fsMostrarEnumerado(p); break;
        case 32: feProcesarValorLed(p, bInvertir, bConectado); break;
        default: break;
        }
    }
}

namespace {
// Whether every property of group i that has a record to read was read after the ring's last change.
bool fbGrupoLeido(qint16 i)
{
    if (i < 0 || i >= iNumeroGrupos || i >= aGrupos.size()) return false;
    const tGrupo& g = aGrupos[i];
    for (int k = 0; k < g.iNumeroPropiedades && k < g.Propiedades.size(); ++k) {
        const tPropiedad& p = g.Propiedades[k];
        if (p.lDireccion >= 0 && p.iModoLectura >= 12 && p.iModoLectura <= 16 && !p.bInicializado) return false;
    }
    return true;
}
}

bool fbLeerGrupoReporte(qint16 i, qint32& lResultado)
{
    // The fault ring's groups are read between two reads of the ring's pair (the pass reads it again
    // at the group's first property). When the relay stored or cleared a fault in between, or the
    // selected fault's window moved, their records are read again, a few times at most; a history
    // record still not read then is left out of the report's table.
    const bool bAnillo = fbGrupoDelAnillo(i) && fbLeeAnillo(i);
    for (int iIntento = 0;; ++iIntento) {
        if (bAnillo) srLeerPunteroHistorico();
        if (!fbLeerGrupoCompleto(i, lResultado)) return false;
        srPasadaReporte(i);
        if (!bAnillo || iIntento >= 2 || fbGrupoLeido(i)) return true;
    }
}
