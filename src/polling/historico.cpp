#include "polling/historico.h"

#include "catalogue/compuesto.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "polling/formateo.h"
#include "polling/lectura.h"
#include "polling/pantalla_sondeo.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"

void srLeerPunteroHistorico()
{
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

namespace {

// The complementary group's window moved: the image holds another record's registers, so they
// count as unread until the new window has been read.
void srMoverVentana(tGrupo &grupo, qint32 lMinima, qint32 lMaxima)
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
    for (tPropiedad &p : grupo.Propiedades) p.bInicializado = false;
}

}

void srDireccionarHistorico(qint16 g, qint16 k, qint16 iC, qint32 &a, tParametrosAnillo &anillo)
{
    if (g < 0 || g >= aGrupos.size() || k < 0 || k >= aGrupos[g].Propiedades.size()) return;
    auto &c = tConfiguracionHistorico;
    tGrupo &grupo = aGrupos[g];
    tPropiedad &p = grupo.Propiedades[k];
    const bool bHistorico = !c.sGrupoHistorico.isEmpty() && grupo.sNombre == c.sGrupoHistorico;
    const bool bComplementario =
        !c.sGrupoComplementarioHistorico.isEmpty() && grupo.sNombre == c.sGrupoComplementarioHistorico;

    // The ring needs "Utilizar_Historico" for the history group; computed afresh at its first property.
    if (k == 0 && (bComplementario || (bHistorico && c.bUtilizarHistorico && p.iIndiceRango == 0))) {
        anillo = {};
        if (!bDetectando) {
            srLeerPunteroHistorico();
            anillo = ftParametrosAnillo(p.sTipoFormato, Identificacion.iTipoDispositivo, p.lDireccion);
        }
    } else if (k == 0) {
        anillo = {};
    }

    // A ring size of 0 (no "Numero_Lineas_Historico") means no ring addressing.
    const bool bAnillo = anillo.bCalculados && c.iNumeroLineasHistorico > 0;

    if (bHistorico) {
        const qint16 t = Identificacion.iTipoDispositivo;
        if ((t == 1 || t == 10 || t == 13 || t == 16) && c.iTotalFallas < 20) c.iPunteroHistorico = 0;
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
        const bool bPresente = p.iIndiceRango < c.iTotalFallas;
        if (p.bTipoSinControles) {
            p.bRegistroPresente = bPresente;
        } else {
            // A record not stored is written in its label's own back colour: there, but not seen.
            for (ControlValor cv : {ControlValor::Lbl_Valor, ControlValor::Enumerado})
                srFijarColorLetraPropiedad(p, cv, iC, bPresente ? tPreferencias.lColorLetra : Vista().flColorFondo(cv, iC));
        }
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
        qint16 iPuntero = c.iPunteroHistorico;
        const qint16 t = Identificacion.iTipoDispositivo;
        if ((t == 1 || t == 10 || t == 13 || t == 16) && c.iTotalFallas < 20) iPuntero = 0;
        const qint16 r = fiRanuraAnillo(qMax<qint32>(d, 0), iPuntero, c.iNumeroLineasHistorico);
        a = a + anillo.R * r;
        srMoverVentana(grupo, anillo.B + anillo.R * r, anillo.B + anillo.R * (r + 1));
    }
}
