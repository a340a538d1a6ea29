#include "polling/ciclo_lectura.h"

#include "catalogue/modelo.h"
#include "polling/actualizacion.h"
#include "polling/decodificacion.h"
#include "polling/historico.h"
#include "polling/lectura_grupo.h"
#include "polling/lecturas_ciclo.h"
#include "polling/pantalla_sondeo.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

namespace {
bool g_bCicloEnCurso = false;
}

bool fbCicloEnCurso() { return g_bCicloEnCurso; }

bool fbGrupoVivo(qint16 g, int iPagina, int iPestana)
{
    const bool bMediciones = g == iGrupoMediciones && bRegistrarDatos;
    return ((g == iPestana || bMediciones) && iPagina == 1) || (iPagina == 3 && bMediciones) || bGenerandoReporte;
}

void srDecodificarPropiedad(qint16 g, qint16 k, qint16 iC, tParametrosAnillo &anillo)
{
    tPropiedad *p = fpPropiedad(g, k);
    if (!p) return;
    Moneda v;
    double f = 0;
    qint32 a = p->lDireccion;
    srDireccionarHistorico(g, k, iC, a, anillo);
    p = fpPropiedad(g, k);   // the fault selector's refill may have run events
    if (!p) return;

    qint32 r[kLongitudRegistros] = {};
    bool bCompleto = true;
    bool bLeidoAhora = false;   // every register it decodes arrived in this cycle
    auto copiar = [&](qint32 lDesde, int n) {
        srCopiarRegistrosDeGrupo(g, k, qint16(lDesde), qint16(n), bCompleto, r);
        bLeidoAhora = fbLeidoEnCiclo(g, lDesde, n);
    };
    switch (p->iModoLectura) {
    case 12:
        copiar(a, 1);
        v = r[0];
        break;
    case 13:
    case 15: {
        copiar(p->iModoLectura == 13 ? a : a - 1, 2);
        v = qint64(r[0]) + qint64(65536) * r[1];
        break;
    }
    case 14:
        copiar(a, 2);
        f = fdConvertirAFlotante(r[1], r[0]);
        break;
    case 16: {
        const int n = qBound(0, int(p->iLongitudBloque), kLongitudRegistros);
        copiar(a, n);
        if (p->lBloque.size() < n + 1) p->lBloque.resize(n + 1);
        for (int j = 0; j < n; ++j) p->lBloque[j] = r[j];
        break;
    }
    default:
        break;   // no registers: nothing to wait for
    }
    p->cyValorLeido = v;
    p->dValorFlotante = f;
    p->cyValor = Moneda(-1);
    p->dValor = -1.1;
    p->cyValorMascara = p->bCampoDeBits ? Moneda(fiAplicarMascara(*p)) : p->cyValorLeido;
    srAplicarFactor(g, k);
    p->dValorGrafico = -2.0;
    // Recomputed each time: a chunk whose read failed makes its values unread again.
    // A history row with no record to read is not waited for; it stays hidden all the same.
    p->bInicializado = bCompleto || fbFilaSinRegistro(g, *p);
    if (p->bTipoSinControles) p->bRegistroPresente = bCompleto && fbFilaMostrable(g, *p);
    // Only a cycle's own decoding makes a sample (a report decodes from what is already there).
    if (g_bCicloEnCurso) srFijarMuestraPendiente(iC, bLeidoAhora);
}

void srCicloLectura(qint32 lReiniciar)
{
    if (bDetectando || bCargandoEquipo) {
        bModoActualizacion = false;
        return;
    }
    // Nested in a running cycle's wait: that cycle still owns the reader and the images.
    if (g_bCicloEnCurso) return;
    g_bCicloEnCurso = true;
    bModoActualizacion = true;
    PantallaSondeo &pantalla = PantallaDeSondeo();

    if (pantalla.fiPaginaComponentes() != 3) pantalla.srDeterminarIDYModelo();

    srOlvidarLecturasCiclo();
    tParametrosAnillo anillo;
    // The fault ring's pointer and count before its registers: the block reader passes over the
    // chunks that hold no stored record, and the records are placed by the same pointer.
    const qint16 gHistorico = fiGrupoHistorico();
    if (gHistorico >= 0 && !bDetectando && fbLeeAnillo(gHistorico)
        && fbGrupoVivo(gHistorico, pantalla.fiPaginaComponentes(), pantalla.fiPestanaPropiedades())) {
        srLeerAnillo(gHistorico, anillo);
    }
    int iC = 0;
    bool bRefrescar = true;
    for (qint16 g = 0; g < iNumeroGrupos && g < aGrupos.size(); ++g) {
        if (bDetectando) {
            bRefrescar = false;
            break;
        }
        if (g == pantalla.fiPestanaPropiedades()
            || (pantalla.fbGraficoPreparado() && g == iGrupoMediciones && bRegistrarDatos)) {
            srEmpezarAnotarLecturas();
            srLeerBloqueGrupo(g, lReiniciar);
            srAcreditarLecturas(tEstadoLector.iGrupoEnLectura);
        }
        // The model may have been torn down by an event served in the wait.
        if (g >= iNumeroGrupos || g >= aGrupos.size()) break;
        const qint16 n = aGrupos[g].iNumeroPropiedades;
        for (qint16 k = 0; k < n && g < aGrupos.size() && k < aGrupos[g].Propiedades.size(); ++k, ++iC) {
            tPropiedad &p = aGrupos[g].Propiedades[k];
            if (!aGrupos[g].bPreparado && p.lBloque.size() < 17) p.lBloque.resize(17);
            if (!fbGrupoVivo(g, pantalla.fiPaginaComponentes(), pantalla.fiPestanaPropiedades())) continue;
            srDecodificarPropiedad(g, k, qint16(iC), anillo);
        }
        if (g >= aGrupos.size()) break;
        aGrupos[g].bPreparado = true;
    }
    if (bRefrescar) srActualizarPantalla();
    srOlvidarLecturasCiclo();
    bModoActualizacion = false;
    g_bCicloEnCurso = false;
}
