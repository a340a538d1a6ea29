#include "polling/historico.h"

#include "catalogue/compuesto.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "polling/formateo.h"
#include "polling/led.h"
#include "polling/lectura.h"
#include "polling/pantalla_sondeo.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"

namespace {
bool g_bAnilloConocido = false;

// The pair the history rows were placed by.
struct tColocacion {
    bool bValida = false;
    qint16 iPuntero = 0;
    qint16 iTotal = 0;
};
tColocacion g_colocacion;

bool fbEsGrupo(qint16 g, const QString &sNombre)
{
    return !sNombre.isEmpty() && g >= 0 && g < aGrupos.size() && aGrupos[g].sNombre == sNombre;
}
}

bool fbAnilloConocido() { return g_bAnilloConocido; }

void srLeerPunteroHistorico()
{
    g_bAnilloConocido = false;
    if ((iModeloSeleccionado == -1 || !bConectado) && !bDetectando)
        return;
    auto &c = tConfiguracionHistorico;
    c.iPunteroHistoricoAnterior = c.iPunteroHistorico;
    c.iTotalFallasAnterior = c.iTotalFallas;
    // Link addresses count from 1: map address + 1. A failed read would give 0 for both: the
    // last values read stand instead.
    if (fiLeerRegistros(iDireccionModbusActual, static_cast<qint16>(c.iDireccionPunteroHistorico + 1), 1) != 0)
        return;
    const qint32 lPuntero = lRegistros[0];
    const qint16 iPuntero = static_cast<qint16>(c.sFormatoPunteroHistorico == QLatin1String("F14.1")
                                                    ? (lPuntero >> 8) & 0xFF : lPuntero & 0xFF);
    if (fiLeerRegistros(iDireccionModbusActual, static_cast<qint16>(c.iDireccionTotalFallas + 1), 1) != 0)
        return;
    const qint16 iTotal = static_cast<qint16>(lRegistros[0] & 0xFF);
    // A scanned relay's ring is not the selected one's.
    if (bDetectando) {
        c.iPunteroHistorico = iPuntero;
        c.iTotalFallas = iTotal;
        return;
    }
    srColocarAnillo(iPuntero, iTotal);
    g_bAnilloConocido = true;
}

tParametrosAnillo ftParametrosAnillo(const QString &sTipoFormato, qint16 iTipoDispositivo, qint32 lBase)
{
    tParametrosAnillo t;
    const QString s = sTipoFormato.section(QLatin1Char('.'), 0, 0);
    t.R = fiRegistrosPorFormato(s);
    t.q = sTipoFormato == QLatin1String("F47") ? 94 : fiCamposPorFormato(s, iTipoDispositivo);
    if (sTipoFormato == QLatin1String("F47"))
        t.N = 80;
    else if (sTipoFormato == QLatin1String("F47A"))
        t.N = iTipoDispositivo == 17 ? 100 : 80;
    else
        t.N = 20;
    t.B = lBase;
    t.bCalculados = true;
    return t;
}

qint16 fiRanuraAnillo(qint32 iElemento, qint32 iPuntero, qint32 N)
{
    if (N <= 0) return static_cast<qint16>(iElemento);
    return static_cast<qint16>(((iElemento + iPuntero) % N + N) % N);
}

bool fbComplementarioSinFallas(qint16 g)
{
    const auto &c = tConfiguracionHistorico;
    return g >= 0 && g < aGrupos.size() && !c.sGrupoComplementarioHistorico.isEmpty()
        && aGrupos[g].sNombre == c.sGrupoComplementarioHistorico && c.iTotalFallas <= 0;
}

qint16 fiGrupoHistorico()
{
    const QString &s = tConfiguracionHistorico.sGrupoHistorico;
    if (s.isEmpty()) return -1;
    for (qint16 g = 0; g < iNumeroGrupos && g < aGrupos.size(); ++g)
        if (aGrupos[g].sNombre == s) return g;
    return -1;
}

bool fbGrupoDelAnillo(qint16 g)
{
    const auto &c = tConfiguracionHistorico;
    return fbEsGrupo(g, c.sGrupoHistorico) || fbEsGrupo(g, c.sGrupoComplementarioHistorico);
}

bool fbLeeAnillo(qint16 g)
{
    if (g < 0 || g >= aGrupos.size() || aGrupos[g].Propiedades.isEmpty()) return false;
    const auto &c = tConfiguracionHistorico;
    const tGrupo &grupo = aGrupos[g];
    if (!c.sGrupoComplementarioHistorico.isEmpty() && grupo.sNombre == c.sGrupoComplementarioHistorico) return true;
    return !c.sGrupoHistorico.isEmpty() && grupo.sNombre == c.sGrupoHistorico && c.bUtilizarHistorico
        && grupo.Propiedades[0].iIndiceRango == 0;
}

namespace {

// These relays keep their pointer at 0 until the ring has been filled once.
bool fbPunteroEnCero(qint16 iTotalFallas)
{
    const qint16 t = Identificacion.iTipoDispositivo;
    return (t == 1 || t == 10 || t == 13 || t == 16) && iTotalFallas < 20;
}

// The widget counter of group g's first property.
qint16 fiPrimerControl(qint16 g)
{
    int iC = 0;
    for (qint16 j = 0; j < g && j < aGrupos.size(); ++j) iC += aGrupos[j].iNumeroPropiedades;
    return qint16(iC);
}

void srOcultarEtiquetas(tPropiedad &p, qint16 iC)
{
    for (ControlValor cv : {ControlValor::Lbl_Valor, ControlValor::Enumerado})
        srFijarColorLetraPropiedad(p, cv, iC, Vista().flColorFondo(cv, iC));
}

// Every register of group g counts as unread and every property as not read, its labels and LED
// hidden.
void srOlvidarGrupo(qint16 g)
{
    if (g < 0 || g >= aGrupos.size()) return;
    tGrupo &grupo = aGrupos[g];
    grupo.bLeido.fill(false);
    const qint16 iC0 = fiPrimerControl(g);
    for (int k = 0; k < grupo.Propiedades.size(); ++k) {
        tPropiedad &p = grupo.Propiedades[k];
        p.bInicializado = false;
        if (p.bTipoSinControles) p.bRegistroPresente = false;
        if (k >= grupo.iNumeroPropiedades) continue;
        srOcultarEtiquetas(p, qint16(iC0 + k));
        srFijarLedPropiedad(p, qint16(iC0 + k), EstadoLed::Oculto);
    }
}

// Whether the history group's rows are placed on the ring: the ring's parameters are known for
// it and the ring has a size. Otherwise each element reads its own address.
bool fbAnilloDeFilas(qint16 g, tParametrosAnillo &anillo)
{
    if (!fbLeeAnillo(g) || tConfiguracionHistorico.iNumeroLineasHistorico <= 0) return false;
    const tPropiedad &p0 = aGrupos[g].Propiedades[0];
    anillo = ftParametrosAnillo(p0.sTipoFormato, Identificacion.iTipoDispositivo, p0.lDireccion);
    return true;
}

// The register address of element p (property k of history group g) on the ring as placed.
qint32 flDireccionEnAnillo(qint16 g, qint16 k, const tPropiedad &p, const tParametrosAnillo &anillo)
{
    const qint16 iRanura = fiRanuraAnillo(p.iIndiceRango, g_colocacion.iPuntero, anillo.N);
    qint32 a = anillo.B;
    if (p.iDesplazamientoRegistro == 0)
        a = anillo.B + anillo.R * iRanura;
    else if (p.iDesplazamientoRegistro > 0)
        a = anillo.B + 2 * iRanura + p.iDesplazamientoRegistro;
    if (p.bTipoSinControles || p.bDireccionDeBase) {
        const QVector<tPropiedad> &props = aGrupos[g].Propiedades;
        const int kBase = anillo.q > 0 ? k % anillo.q : k;
        if (kBase < props.size()) a = props[kBase].lDireccion + anillo.R * iRanura;
    }
    return a;
}

}

void srColocarAnillo(qint16 iPuntero, qint16 iTotalFallas)
{
    auto &c = tConfiguracionHistorico;
    if (fbPunteroEnCero(iTotalFallas)) iPuntero = 0;
    c.iPunteroHistorico = iPuntero;
    c.iTotalFallas = iTotalFallas;
    if (g_colocacion.bValida && g_colocacion.iPuntero == iPuntero && g_colocacion.iTotal == iTotalFallas) return;
    g_colocacion = {true, iPuntero, iTotalFallas};
    // The records the rows and the selected fault show were read by another pair, or before one
    // was known: none of them is the relay's for certain any more.
    for (qint16 g = 0; g < iNumeroGrupos && g < aGrupos.size(); ++g)
        if (fbGrupoDelAnillo(g)) srOlvidarGrupo(g);
}

void srOlvidarAnillo()
{
    g_colocacion = {};
    g_bAnilloConocido = false;
}

EstadoFila feEstadoFila(qint16 g, const tPropiedad &p)
{
    const auto &c = tConfiguracionHistorico;
    if (p.iIndiceRango < 0 || !fbEsGrupo(g, c.sGrupoHistorico)) return EstadoFila::NoEsFila;
    if (!g_colocacion.bValida) return EstadoFila::SinColocar;
    if (p.iIndiceRango >= g_colocacion.iTotal) return EstadoFila::NoGuardada;
    tParametrosAnillo anillo;
    if (!fbAnilloDeFilas(g, anillo)) return EstadoFila::Guardada;
    // The registers of the element's record on the ring, whose records follow each other from the
    // window's start: past the table's window the relay may not even have them, and what the image
    // holds there is none of its records.
    const tGrupo &grupo = aGrupos[g];
    const qint16 iRanura = fiRanuraAnillo(p.iIndiceRango, g_colocacion.iPuntero, anillo.N);
    qint64 lDesde = qint64(grupo.lDireccionMinima) + qint64(anillo.R) * iRanura;
    qint64 lHasta = lDesde + qMax<qint64>(anillo.R, 1) - 1;
    if (p.iDesplazamientoRegistro > 0) {
        lDesde = qint64(anillo.B) + 2 * iRanura + p.iDesplazamientoRegistro;
        lHasta = lDesde + 1;
    } else if (p.iDesplazamientoRegistro < 0) {
        lDesde = lHasta = anillo.B;
    }
    if (lDesde < grupo.lDireccionMinima || lHasta > grupo.lDireccionMaxima) return EstadoFila::FueraDeTabla;
    return EstadoFila::Guardada;
}

bool fbFilaMostrable(qint16 g, const tPropiedad &p)
{
    const EstadoFila e = feEstadoFila(g, p);
    return e == EstadoFila::NoEsFila || e == EstadoFila::Guardada;
}

bool fbFilaSinRegistro(qint16 g, const tPropiedad &p)
{
    const EstadoFila e = feEstadoFila(g, p);
    return e == EstadoFila::NoGuardada || e == EstadoFila::FueraDeTabla;
}

namespace {

// The complementary group's window moved: the image holds another record's registers, so they
// count as unread until the new window has been read, and the labels that show them are hidden.
void srMoverVentana(qint16 g, qint32 lMinima, qint32 lMaxima)
{
    tGrupo &grupo = aGrupos[g];
    if (grupo.lDireccionMinima == lMinima && grupo.lDireccionMaxima == lMaxima) return;
    grupo.lDireccionMinima = lMinima;
    grupo.lDireccionMaxima = lMaxima;
    const int n = lMaxima - lMinima + 1 + 4;
    if (grupo.lValores.size() < n) grupo.lValores.resize(n);
    if (grupo.bUsado.size() < n) grupo.bUsado.resize(n);
    if (grupo.bLeido.size() < n) grupo.bLeido.resize(n);
    if (grupo.iLimiteValores < n - 1) grupo.iLimiteValores = qint16(n - 1);
    srOlvidarGrupo(g);
}

}

void srConocerAnillo()
{
    if (!g_bAnilloConocido) srLeerPunteroHistorico();
}

void srLeerAnillo(qint16 g, tParametrosAnillo &anillo)
{
    anillo = {};
    if (g < 0 || g >= aGrupos.size() || aGrupos[g].Propiedades.isEmpty()) return;
    // With the link marked down nothing is read; the history step tries again once a read of the
    // cycle has found the relay.
    const bool bLectura = bConectado || bDetectando;
    srLeerPunteroHistorico();
    // The model may have been torn down by an event served in the wait.
    if (g >= iNumeroGrupos || g >= aGrupos.size() || aGrupos[g].Propiedades.isEmpty()) return;
    const tPropiedad &p0 = aGrupos[g].Propiedades[0];
    anillo = ftParametrosAnillo(p0.sTipoFormato, Identificacion.iTipoDispositivo, p0.lDireccion);
    anillo.iGrupo = bLectura ? g : qint16(-1);
}

void srDireccionarHistorico(qint16 g, qint16 k, qint16 iC, qint32 &a, tParametrosAnillo &anillo)
{
    Q_UNUSED(iC);
    if (g < 0 || g >= aGrupos.size() || k < 0 || k >= aGrupos[g].Propiedades.size()) return;
    auto &c = tConfiguracionHistorico;
    const bool bHistorico = fbEsGrupo(g, c.sGrupoHistorico);
    const bool bComplementario = fbEsGrupo(g, c.sGrupoComplementarioHistorico);

    // The ring needs "Utilizar_Historico" for the history group; its pointer is read once a cycle,
    // by the poll cycle ahead of the group's registers or here at its first property.
    if (k == 0 && (bHistorico || bComplementario)) {
        if (!fbLeeAnillo(g))
            anillo = {};
        else if (!(anillo.bCalculados && anillo.iGrupo == g)) {
            anillo = {};
            if (!bDetectando) srLeerAnillo(g, anillo);
        }
    }
    if (g >= aGrupos.size() || k >= aGrupos[g].Propiedades.size()) return;
    tGrupo &grupo = aGrupos[g];
    tPropiedad &p = grupo.Propiedades[k];

    // The rows are where they were placed, whether or not the pair could be read in this cycle.
    tParametrosAnillo filas;
    if (bHistorico && g_colocacion.bValida && fbAnilloDeFilas(g, filas)) a = flDireccionEnAnillo(g, k, p, filas);

    // The fault selector holds one entry per stored fault. It is refilled whenever the count
    // differs from the one it was filled for, at the "F47A" table or at the complementary group:
    // the next pointer read overwrites the previous count, so a change seen while only the
    // complementary group is live would otherwise never reach the selector.
    const bool bTablaF47A = !grupo.Propiedades.isEmpty() && grupo.Propiedades[0].sTipoFormato == QLatin1String("F47A");
    if ((bTablaF47A || bComplementario) && c.iTotalFallas != c.iTotalFallasSelector) {
        srLlenarComboAuxiliarHistorico();
        c.iTotalFallasAnterior = c.iTotalFallas;
    }

    // A ring size of 0 (no "Numero_Lineas_Historico") means no ring addressing.
    if (bComplementario && anillo.bCalculados && c.iNumeroLineasHistorico > 0) {
        const int iIndice = PantallaDeSondeo().fiIndiceComboAuxiliarHistorico();
        const qint32 d = iIndice < 0 ? c.iTotalFallas - 1 : c.iTotalFallas - 1 - iIndice;
        // The pointer as the rows were placed, so one fault is the same record in both.
        const qint16 r = fiRanuraAnillo(qMax<qint32>(d, 0), c.iPunteroHistorico, c.iNumeroLineasHistorico);
        a = a + anillo.R * r;
        srMoverVentana(g, anillo.B + anillo.R * r, anillo.B + anillo.R * (r + 1));
    }
}
