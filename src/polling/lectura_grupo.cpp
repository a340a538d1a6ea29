#include "polling/lectura_grupo.h"

#include "catalogue/compuesto.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "platform/control_modbus.h"
#include "platform/numeros.h"
#include "polling/historico.h"
#include "polling/lectura.h"
#include "polling/pantalla_sondeo.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QVector>

#include <limits>

tEstadoLectorBloques tEstadoLector;

void srReiniciarLectorBloques() { tEstadoLector = {}; }

namespace {

// A record of "E15" always spans this many registers from the window's start, and its image 251.
constexpr int kRegistrosE15 = 70;
constexpr int kImagenE15 = 251;

bool fbEsE15(const tGrupo &g)
{
    return g.iNumeroPropiedades > 0 && !g.Propiedades.isEmpty()
        && g.Propiedades[0].sTipoFormato == QLatin1String("E15");
}

void srAgrandar(QVector<qint32> &v, int n) { if (v.size() < n) v.resize(n); }
void srAgrandar(QVector<bool> &v, int n) { if (v.size() < n) v.resize(n); }

// Registers of group g's image that a read covers: the window, or 70 for an "E15" record.
int fiRegistrosALeer(tGrupo &grupo)
{
    if (fbEsE15(grupo)) {
        srAgrandar(grupo.lValores, kImagenE15);
        srAgrandar(grupo.bLeido, kImagenE15);
        return kRegistrosE15;
    }
    return grupo.lDireccionMaxima - grupo.lDireccionMinima + 1;
}

bool fbTablaF47A(const tGrupo &grupo)
{
    return !grupo.Propiedades.isEmpty() && grupo.Propiedades[0].sTipoFormato == QLatin1String("F47A");
}

// The block reader passes over chunks no property needs: in the "F47A" history group while the
// relay stores fewer than 80 faults, and in a group whose first property is not a range element.
bool fbSaltaTrozos(const tGrupo &grupo)
{
    const bool bRango = !grupo.Propiedades.isEmpty() && grupo.Propiedades[0].bRango;
    return (fbTablaF47A(grupo) && tConfiguracionHistorico.iTotalFallas < 80) || !bRango;
}

// Registers iIndice to iIndice + iCantidad - 1 of the image count as unread.
void srMarcarNoLeidos(tGrupo &grupo, int iIndice, int iCantidad)
{
    for (int j = 0; j < iCantidad; ++j)
        if (iIndice + j >= 0 && iIndice + j < grupo.bLeido.size()) grupo.bLeido[iIndice + j] = false;
}

// Reads iCantidad registers of group g from image index iIndice on into lDestino. The link's
// result code; a read that failed marks those registers of the image unread (the image keeps
// its values, which are no longer shown as read).
qint16 fiLeerTramo(qint16 g, int iIndice, int iCantidad, qint32 *lDestino)
{
    const qint64 lDireccion = qint64(aGrupos[g].lDireccionMinima) + 1 + iIndice;
    qint16 iResultado = 258;   // outside the register map
    if (lDireccion >= 1 && lDireccion + iCantidad - 1 <= 32767)
        iResultado = fiLeerRegistros(iDireccionModbusActual, qint16(lDireccion), qint16(iCantidad));
    if (g >= aGrupos.size()) return 266;   // the model went away during the wait
    tGrupo &grupo = aGrupos[g];   // the model may have been rebuilt meanwhile: look it up again
    if (iResultado != 0) {
        srMarcarNoLeidos(grupo, iIndice, iCantidad);
        return iResultado;
    }
    for (int j = 0; j < iCantidad; ++j) lDestino[j] = lRegistros[j];
    return 0;
}

// The same read straight into the image, the registers marked read.
qint16 fiLeerTramo(qint16 g, int iIndice, int iCantidad)
{
    qint32 lLeidos[kLongitudRegistros];
    const qint16 iResultado = fiLeerTramo(g, iIndice, iCantidad, lLeidos);
    if (iResultado != 0) return iResultado;
    tGrupo &grupo = aGrupos[g];
    for (int j = 0; j < iCantidad; ++j) {
        const int x = iIndice + j;
        if (x < grupo.lValores.size()) grupo.lValores[x] = lLeidos[j];
        if (x < grupo.bLeido.size()) grupo.bLeido[x] = true;
    }
    return 0;
}

}

void srLeerBloqueGrupo(qint16 iGrupo, qint32 lReiniciar)
{
    auto &s = tEstadoLector;
    PantallaSondeo &pantalla = PantallaDeSondeo();

    s.iPestanaActual = qint16(pantalla.fiPestanaPropiedades());
    if (s.iPestanaActual != s.iPestanaAnterior) {
        s.iBloqueActual = 0;
        s.bLecturaEnCurso = false;
        s.iPestanaAnterior = s.iPestanaActual;
    }
    if (lReiniciar != 0) s.bLecturaEnCurso = false;
    // A sequence in progress is finished first, whatever group is asked for.
    if (s.bLecturaEnCurso && s.iGrupoEnLectura != iGrupo && s.iGrupoEnLectura < iNumeroGrupos)
        iGrupo = s.iGrupoEnLectura;
    if (iGrupo != s.iGrupoEnLectura) s.iBloqueActual = 0;
    if (iGrupo < 0 || iGrupo >= iNumeroGrupos || iGrupo >= aGrupos.size()) {
        s.bLecturaEnCurso = false;
        return;
    }

    const int n = fiRegistrosALeer(aGrupos[iGrupo]);
    // A group with no registers has nothing to read.
    if (n < 1) {
        s.bLecturaEnCurso = false;
        s.iGrupoEnLectura = iGrupo;
        s.iPestanaAnterior = s.iPestanaActual;
        return;
    }
    int L = n, C = 1, Rm = 0;
    if (n > kRegistrosPorBloque) {
        L = kRegistrosPorBloque;
        C = n / kRegistrosPorBloque;
        Rm = n % kRegistrosPorBloque;
    }

    s.bLecturaEnCurso = !(s.iBloqueActual >= C - 1 || s.iBloqueActual > 200);
    if (s.iBloqueActual >= C) s.iBloqueActual = 0;

    if (C > 3) {
        pantalla.srMostrarProgresoLectura(true);
        pantalla.srFijarProgresoLectura(0, C - 1, s.iBloqueActual == 0 ? 0 : qMin(s.iBloqueActual - 1, C - 1));
    }

    // A chunk the relay refuses (or that times out) counts as unread and the rotation goes on:
    // asking for it again at once would starve the other chunks and the other groups.
    const bool bTramoLeido = fiLeerTramo(iGrupo, kRegistrosPorBloque * s.iBloqueActual, L) == 0;
    ++s.iBloqueActual;
    if (iGrupo >= aGrupos.size()) {   // the model went away during the wait
        s.bLecturaEnCurso = false;
        return;
    }
    // The fault ring is passed over by the relay's count as read, not by one from before the link
    // came up (with this very read, just after a connection): that would pass over the stored
    // records and read this chunk again at once.
    const QString &sHistorico = tConfiguracionHistorico.sGrupoHistorico;
    if (bTramoLeido && !fbAnilloConocido() && fbTablaF47A(aGrupos[iGrupo]) && aGrupos[iGrupo].sNombre == sHistorico) {
        srConocerAnillo();
        if (iGrupo >= aGrupos.size()) {
            s.bLecturaEnCurso = false;
            return;
        }
    }
    const tGrupo &leido = aGrupos[iGrupo];

    // Chunks no property needs are passed over; they stay unread.
    if (fbSaltaTrozos(leido)) {
        for (;;) {
            const qint64 lInicio = qint64(leido.lDireccionMinima) + 1 + kRegistrosPorBloque * s.iBloqueActual;
            if (s.iBloqueActual >= C || s.iBloqueActual >= 80) break;
            if (lInicio > 32767 || fbBloqueNecesario(iGrupo, qint16(lInicio), kRegistrosPorBloque)) break;
            ++s.iBloqueActual;
        }
    }

    if (C < 2) {
        pantalla.srFijarIntervaloTimer1(250);
    } else {
        pantalla.srFijarProgresoLectura(0, C - 1, qMin(s.iBloqueActual - 1, C - 1));
        if (C <= 8) {
            pantalla.srFijarTextoActualizando(QStringLiteral("actualizando datos"));
            if (bGenerandoReporte) pantalla.srFijarTextoReporteAux(QString());
        } else {
            pantalla.srFijarTextoActualizando(QStringLiteral("actualizando datos ")
                                              + plataforma::fsNumeroEntero(s.iBloqueActual) + QLatin1Char('/')
                                              + plataforma::fsNumeroEntero(C));
            pantalla.srFijarIntervaloTimer1(250);
            pantalla.srReiniciarTimer1();
            if (bGenerandoReporte)
                pantalla.srFijarTextoReporteAux(plataforma::fsNumeroEntero(s.iBloqueActual) + QLatin1Char('/')
                                                + plataforma::fsNumeroEntero(C));
        }
    }

    // After a failed chunk the remainder waits for the next call: one failure costs one wait.
    if (Rm > 0 && bTramoLeido) fiLeerTramo(iGrupo, kRegistrosPorBloque * C, Rm);

    if (C < 3) pantalla.srMostrarProgresoLectura(false);
    s.iGrupoEnLectura = iGrupo;
    s.iPestanaAnterior = s.iPestanaActual;
}

bool fbBloqueNecesario(qint16 i, qint16 iInicio, qint16 iCantidad)
{
    if (i < 0 || i >= aGrupos.size()) return false;
    const tGrupo &g = aGrupos[i];
    const qint32 lDesde = qint32(iInicio) - 1;
    const qint32 lHasta = qint32(iInicio) + iCantidad - 2;
    auto dentro = [&](qint32 a) { return a >= lDesde && a <= lHasta; };
    // Any register some property decodes (a two-register value's second one too) makes it needed.
    bool bNecesario = false;
    for (qint32 a = qMax(lDesde, g.lDireccionMinima); a <= lHasta && a - g.lDireccionMinima < g.bUsado.size(); ++a)
        if (g.bUsado[a - g.lDireccionMinima]) {
            bNecesario = true;
            break;
        }
    for (int k = 0; k < g.iNumeroPropiedades && k < g.Propiedades.size() && !bNecesario; ++k) {
        const tPropiedad &p = g.Propiedades[k];
        if (dentro(p.lDireccion) || (p.lDireccionInicio != -1 && dentro(p.lDireccionInicio))
            || (p.lDireccionFin != -1 && dentro(p.lDireccionFin))) {
            bNecesario = true;
            break;
        }
    }
    const auto &c = tConfiguracionHistorico;
    if (g.sNombre == c.sGrupoHistorico && !g.Propiedades.isEmpty()
        && g.Propiedades[0].sTipoFormato == QLatin1String("F47A")) {
        // Without a ring size there is no ring to skip in; a full ring is stored all round (there
        // the stored part's end meets its start, which would leave every chunk out).
        if (c.iNumeroLineasHistorico <= 0 || c.iTotalFallas >= c.iNumeroLineasHistorico) return true;
        const qint32 e = fiRegistrosPorFormato(g.Propiedades[0].sTipoFormato);
        const qint32 h = g.lDireccionMinima + c.iPunteroHistorico * e;
        const qint32 o = g.lDireccionMinima + e * ((c.iTotalFallas + c.iPunteroHistorico) % c.iNumeroLineasHistorico);
        const qint32 lFin = qint32(iInicio) + iCantidad;
        bNecesario = h <= o ? (lFin >= h && iInicio <= o) : (lFin >= h || iInicio <= o);
    }
    return bNecesario;
}

void srCopiarRegistrosDeGrupo(qint16 i, qint16 k, qint16 iDireccion, qint16 iCantidad, bool &bCompleto,
                              qint32 *lDestino)
{
    if (!lDestino) {
        srLimpiarBufferRegistros();
        lDestino = lRegistros;
    } else {
        for (int j = 0; j < iCantidad && j < kLongitudRegistros; ++j) lDestino[j] = 0;
    }
    bCompleto = true;
    if (i < 0 || i >= aGrupos.size()) return;
    tGrupo &g = aGrupos[i];
    const bool bE15 = k >= 0 && k < g.Propiedades.size() && g.Propiedades[k].sTipoFormato == QLatin1String("E15");
    if (bE15) {
        srAgrandar(g.lValores, kImagenE15);
        srAgrandar(g.bLeido, kImagenE15);
        srAgrandar(g.bUsado, kImagenE15);
    }
    if (iCantidad < 1) return;
    // No register counts as read unless it was read. In the fault-history ring, though, a block
    // (read mode 16, always 80 registers from its field) runs past the end of its own record into
    // the next one, which the reader passes over while it holds no stored fault: only the
    // registers of its own record are the field's.
    qint64 lFinPropio = std::numeric_limits<qint64>::max();   // last image index that counts
    const auto &historico = tConfiguracionHistorico;
    if (k >= 0 && k < g.Propiedades.size() && g.Propiedades[k].iModoLectura == 16 && !historico.sGrupoHistorico.isEmpty()
        && g.sNombre == historico.sGrupoHistorico && !g.Propiedades.isEmpty()) {
        // Records from the window's start, as the reader's ring test counts them.
        const qint64 R = fiRegistrosPorFormato(g.Propiedades[0].sTipoFormato);
        const qint64 lDesde = qint64(iDireccion) - g.lDireccionMinima;
        if (R > 1 && lDesde >= 0) lFinPropio = R * (lDesde / R + 1) - 1;
    }
    bool ok = true;
    const int iFinVentana = g.lDireccionMaxima - g.lDireccionMinima + 1;
    for (int j = 0; j < iCantidad && j < kLongitudRegistros; ++j) {
        const int x = iDireccion + j - g.lDireccionMinima;
        // Below the window no read reaches: the value cannot be complete.
        if (x < 0) {
            ok = false;
            continue;
        }
        // Beyond the image: 0, not counted.
        if (x >= g.lValores.size()) continue;
        if (!bE15 && x > iFinVentana) continue;
        lDestino[j] = g.lValores[x];
        if (x < g.bUsado.size() && g.bUsado[x] && !(x < g.bLeido.size() && g.bLeido[x]) && x <= lFinPropio) ok = false;
    }
    bCompleto = ok;
}

bool fbLeerGrupoCompleto(qint16 g, qint32& lResultado)
{
    lResultado = 0;
    if (g < 0 || g >= iNumeroGrupos || g >= aGrupos.size()) {
        lResultado = plataforma::CodigoControl::ErrorDesconocido;
        return false;
    }
    const int iRegistros = fiRegistrosALeer(aGrupos[g]);   // enlarges an "E15" image first
    const int n = qMin<qint64>(iRegistros, aGrupos[g].lValores.size());
    if (n <= 0) return true;

    // Every block into a copy first: the image changes only when all of them arrived.
    QVector<qint32> aValores(n, 0);
    for (int iDesde = 0; iDesde < n; iDesde += kRegistrosPorBloque) {
        const int iBloque = qMin(kRegistrosPorBloque, n - iDesde);
        lResultado = fiLeerTramo(g, iDesde, iBloque, aValores.data() + iDesde);
        if (lResultado != 0) return false;
    }

    tGrupo& destino = aGrupos[g];
    for (int i = 0; i < n && i < destino.lValores.size(); ++i) {
        destino.lValores[i] = aValores[i];
        if (i < destino.bLeido.size()) destino.bLeido[i] = true;
    }
    return true;
}
