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
    c.iPunteroHistorico = iPuntero;
    c.iTotalFallas = static_cast<qint16>(lRegistros[0] & 0xFF);
    // A scanned relay's count is not the selected one's.
    g_bAnilloConocido = !bDetectando;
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

bool fbLeeAnillo(qint16 g)
{
    if (g < 0 || g >= aGrupos.size() || aGrupos[g].Propiedades.isEmpty()) return false;
    const auto &c = tConfiguracionHistorico;
    const tGrupo &grupo = aGrupos[g];
    if (!c.sGrupoComplementarioHistorico.isEmpty() && grupo.sNombre == c.sGrupoComplementarioHistorico) return true;
    return !c.sGrupoHistorico.isEmpty() && grupo.sNombre == c.sGrupoHistorico && c.bUtilizarHistorico
        && grupo.Propiedades[0].iIndiceRango == 0;
}

bool fbRegistroGuardado(qint16 g, const tPropiedad &p)
{
    const auto &c = tConfiguracionHistorico;
    return !(g >= 0 && g < aGrupos.size() && !c.sGrupoHistorico.isEmpty() && aGrupos[g].sNombre == c.sGrupoHistorico
             && p.iIndiceRango >= c.iTotalFallas);
}

namespace {

// These relays keep their pointer at 0 until the ring has been filled once.
bool fbPunteroEnCero()
{
    const qint16 t = Identificacion.iTipoDispositivo;
    return (t == 1 || t == 10 || t == 13 || t == 16) && tConfiguracionHistorico.iTotalFallas < 20;
}

// The pointer by which the history group's records were last placed in the ring: what their
// labels hold belongs to those positions.
struct tAnilloDecodificado {
    bool bValido = false;
    qint16 iPuntero = 0;
};
tAnilloDecodificado g_anilloDecodificado;

void srOcultarEtiquetas(tPropiedad &p, qint16 iC)
{
    for (ControlValor cv : {ControlValor::Lbl_Valor, ControlValor::Enumerado})
        srFijarColorLetraPropiedad(p, cv, iC, Vista().flColorFondo(cv, iC));
}

// Right after a pointer read: a record no longer stored is hidden, and when the pointer moved
// (or the group has not been decoded yet), so is every stored one until it is decoded from its
// new position.
void srOcultarRegistrosMovidos(qint16 g, qint16 iC0)
{
    const auto &c = tConfiguracionHistorico;
    tGrupo &grupo = aGrupos[g];
    const bool bMovidos =
        !grupo.bPreparado || !g_anilloDecodificado.bValido || g_anilloDecodificado.iPuntero != c.iPunteroHistorico;
    g_anilloDecodificado = {true, c.iPunteroHistorico};
    for (int k = 0; k < grupo.iNumeroPropiedades && k < grupo.Propiedades.size(); ++k) {
        tPropiedad &p = grupo.Propiedades[k];
        const bool bGuardado = p.iIndiceRango < c.iTotalFallas;
        if (bGuardado && !bMovidos) continue;
        const qint16 iC = qint16(iC0 + k);
        if (bGuardado) {
            p.bInicializado = false;
            srFijarLedPropiedad(p, iC, EstadoLed::Oculto);
        }
        srOcultarEtiquetas(p, iC);
    }
}

// The complementary group's window moved: the image holds another record's registers, so they
// count as unread until the new window has been read, and the labels that show them are hidden.
void srMoverVentana(tGrupo &grupo, qint16 iC0, qint32 lMinima, qint32 lMaxima)
{
    if (grupo.lDireccionMinima == lMinima && grupo.lDireccionMaxima == lMaxima) return;
    grupo.lDireccionMinima = lMinima;
    grupo.lDireccionMaxima = lMaxima;
    const int n = lMaxima - lMinima + 1 + 4;
    if (grupo.lValores.size() < n) grupo.lValores.resize(n);
    if (grupo.bUsado.size() < n) grupo.bUsado.resize(n);
    if (grupo.bLeido.size() < n) grupo.bLeido.resize(n);
    if (grupo.iLimiteValores < n - 1) grupo.iLimiteValores = qint16(n - 1);
    grupo.bLeido.fill(false);
    for (int k = 0; k < grupo.Propiedades.size(); ++k) {
        tPropiedad &p = grupo.Propiedades[k];
        p.bInicializado = false;
        if (k >= grupo.iNumeroPropiedades) continue;
        srOcultarEtiquetas(p, qint16(iC0 + k));
        srFijarLedPropiedad(p, qint16(iC0 + k), EstadoLed::Oculto);
    }
}

}

void srConocerAnillo()
{
    if (g_bAnilloConocido) return;
    srLeerPunteroHistorico();
    if (g_bAnilloConocido && fbPunteroEnCero()) tConfiguracionHistorico.iPunteroHistorico = 0;
}

void srLeerAnillo(qint16 g, qint16 iC0, tParametrosAnillo &anillo)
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
    const auto &c = tConfiguracionHistorico;
    if (c.sGrupoHistorico.isEmpty() || aGrupos[g].sNombre != c.sGrupoHistorico) return;
    // From here on, for the block reader too.
    if (fbPunteroEnCero()) tConfiguracionHistorico.iPunteroHistorico = 0;
    srOcultarRegistrosMovidos(g, iC0);
}

void srDireccionarHistorico(qint16 g, qint16 k, qint16 iC, qint32 &a, tParametrosAnillo &anillo)
{
    if (g < 0 || g >= aGrupos.size() || k < 0 || k >= aGrupos[g].Propiedades.size()) return;
    auto &c = tConfiguracionHistorico;
    const bool bHistorico = !c.sGrupoHistorico.isEmpty() && aGrupos[g].sNombre == c.sGrupoHistorico;
    const bool bComplementario =
        !c.sGrupoComplementarioHistorico.isEmpty() && aGrupos[g].sNombre == c.sGrupoComplementarioHistorico;

    // The ring needs "Utilizar_Historico" for the history group; its pointer is read once a cycle,
    // by the poll cycle ahead of the group's registers or here at its first property.
    if (k == 0 && (bHistorico || bComplementario)) {
        if (!fbLeeAnillo(g))
            anillo = {};
        else if (!(anillo.bCalculados && anillo.iGrupo == g)) {
            anillo = {};
            if (!bDetectando) srLeerAnillo(g, qint16(iC - k), anillo);
        }
    }
    if (g >= aGrupos.size() || k >= aGrupos[g].Propiedades.size()) return;
    tGrupo &grupo = aGrupos[g];
    tPropiedad &p = grupo.Propiedades[k];

    // A ring size of 0 (no "Numero_Lineas_Historico") means no ring addressing.
    const bool bAnillo = anillo.bCalculados && c.iNumeroLineasHistorico > 0;

    if (bHistorico) {
        if (fbPunteroEnCero()) c.iPunteroHistorico = 0;
        if (bAnillo) {
            const qint16 iRanura = fiRanuraAnillo(p.iIndiceRango, c.iPunteroHistorico, anillo.N);
            if (p.iDesplazamientoRegistro == 0)
                a = anillo.B + anillo.R * iRanura;
            else if (p.iDesplazamientoRegistro > 0)
                a = anillo.B + 2 * iRanura + p.iDesplazamientoRegistro;
            else
                a = anillo.B;
            if (p.bTipoSinControles || p.bDireccionDeBase) {
                const int kBase = anillo.q > 0 ? k % anillo.q : k;
                if (kBase < grupo.Propiedades.size()) a = grupo.Propiedades[kBase].lDireccion + anillo.R * iRanura;
            }
        }
        const bool bPresente = fbRegistroGuardado(g, p);
        if (p.bTipoSinControles)
            p.bRegistroPresente = bPresente;
        else if (!bPresente)
            // A record not stored is written in its label's own back colour: there, but not seen.
            // A stored one is shown by the formatters, and only once it has been read.
            srOcultarEtiquetas(p, iC);
    }

    // The fault selector holds one entry per stored fault. It is refilled whenever the count
    // differs from the one it was filled for, at the "F47A" table or at the complementary group:
    // the next pointer read overwrites the previous count, so a change seen while only the
    // complementary group is live would otherwise never reach the selector.
    const bool bTablaF47A = !grupo.Propiedades.isEmpty() && grupo.Propiedades[0].sTipoFormato == QLatin1String("F47A");
    if ((bTablaF47A || bComplementario) && c.iTotalFallas != c.iTotalFallasSelector) {
        srLlenarComboAuxiliarHistorico();
        c.iTotalFallasAnterior = c.iTotalFallas;
    }

    if (bComplementario && bAnillo) {
        const int iIndice = PantallaDeSondeo().fiIndiceComboAuxiliarHistorico();
        const qint32 d = iIndice < 0 ? c.iTotalFallas - 1 : c.iTotalFallas - 1 - iIndice;
        // The same pointer rule as the history group, so one fault is the same record in both.
        const qint16 iPuntero = fbPunteroEnCero() ? 0 : c.iPunteroHistorico;
        const qint16 r = fiRanuraAnillo(qMax<qint32>(d, 0), iPuntero, c.iNumeroLineasHistorico);
        a = a + anillo.R * r;
        srMoverVentana(grupo, qint16(iC - k), anillo.B + anillo.R * r, anillo.B + anillo.R * (r + 1));
    }
}
