#include "polling/lectura_grupo.h"

#include "catalogue/compuesto.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "platform/control_modbus.h"
#include "platform/numeros.h"
#include "polling/lectura.h"
#include "polling/pantalla_sondeo.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QVector>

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

// Reads iCantidad registers of group g from image index iIndice on into the image; the image is
// touched only when the read succeeded. The link's result code.
qint16 fiLeerTramo(qint16 g, int iIndice, int iCantidad)
{
    const qint64 lDireccion = qint64(aGrupos[g].lDireccionMinima) + 1 + iIndice;
    if (lDireccion < 1 || lDireccion + iCantidad - 1 > 32767)
        return 258;   // outside the register map
    const qint16 iResultado = fiLeerRegistros(iDireccionModbusActual, qint16(lDireccion), qint16(iCantidad));
    if (iResultado != 0)
        return iResultado;
    if (g >= aGrupos.size()) return 266;   // the model went away during the wait
    tGrupo &grupo = aGrupos[g];   // the model may have been rebuilt meanwhile: look it up again
    for (int j = 0; j < iCantidad; ++j) {
        const int x = iIndice + j;
        if (x < grupo.lValores.size()) grupo.lValores[x] = lRegistros[j];
        if (x < grupo.bLeido.size()) grupo.bLeido[x] = true;
    }
    return 0;
}

void srMarcarLeidos(tGrupo &grupo, int iIndice, int iCantidad)
{
    for (int j = 0; j < iCantidad; ++j)
        if (iIndice + j >= 0 && iIndice + j < grupo.bLeido.size()) grupo.bLeido[iIndice + j] = true;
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

    tGrupo &grupo = aGrupos[iGrupo];
    int n = grupo.lDireccionMaxima - grupo.lDireccionMinima + 1;
    if (fbEsE15(grupo)) {
        n = kRegistrosE15;
        srAgrandar(grupo.lValores, kImagenE15);
        srAgrandar(grupo.bLeido, kImagenE15);
    }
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

    const qint16 iResultado = fiLeerTramo(iGrupo, kRegistrosPorBloque * s.iBloqueActual, L);
    if (iResultado != 0) {
        // Nothing arrived (or another read was still waiting): the image keeps what it had and
        // this chunk is asked for again next time.
        s.iGrupoEnLectura = iGrupo;
        s.iPestanaAnterior = s.iPestanaActual;
        return;
    }
    tGrupo &leido = aGrupos[iGrupo];
    ++s.iBloqueActual;

    // Chunks no property needs are flagged as received without a read.
    const tPropiedad p0 = leido.Propiedades.isEmpty() ? tPropiedad() : leido.Propiedades[0];
    if ((p0.sTipoFormato == QLatin1String("F47A") && tConfiguracionHistorico.iTotalFallas < 80) || !p0.bRango) {
        for (;;) {
            const qint64 lInicio = qint64(leido.lDireccionMinima) + 1 + kRegistrosPorBloque * s.iBloqueActual;
            if (s.iBloqueActual >= C || s.iBloqueActual >= 80) break;
            if (lInicio > 32767 || fbBloqueNecesario(iGrupo, qint16(lInicio), kRegistrosPorBloque)) break;
            srMarcarLeidos(leido, kRegistrosPorBloque * s.iBloqueActual, L);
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

    if (Rm > 0 && iGrupo < aGrupos.size()) fiLeerTramo(iGrupo, kRegistrosPorBloque * C, Rm);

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
    bool bNecesario = false;
    for (int k = 0; k < g.iNumeroPropiedades && k < g.Propiedades.size(); ++k) {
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
        // Without a ring size there is no ring to skip in.
        if (c.iNumeroLineasHistorico <= 0) return true;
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
    bool ok = true;
    const int iFinVentana = g.lDireccionMaxima - g.lDireccionMinima + 1;
    for (int j = 0; j < iCantidad && j < kLongitudRegistros; ++j) {
        const int x = iDireccion + j - g.lDireccionMinima;
        // Below the window (one address lower than the first) or beyond the image: 0, not counted.
        if (x < 0 || x >= g.lValores.size()) continue;
        if (!bE15 && x > iFinVentana) continue;
        lDestino[j] = g.lValores[x];
        if (x < g.bUsado.size() && g.bUsado[x] && !(x < g.bLeido.size() && g.bLeido[x])) ok = false;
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
    const tGrupo& grupo = aGrupos[g];
    const qint64 lCantidad =
        qMin<qint64>(qint64(grupo.lDireccionMaxima) - grupo.lDireccionMinima + 1, grupo.lValores.size());
    if (lCantidad <= 0) return true;

    // Every block into a copy first: the image changes only when all of them arrived.
    QVector<qint32> aValores(lCantidad, 0);
    for (qint64 lDesde = 0; lDesde < lCantidad; lDesde += kRegistrosPorBloque) {
        const qint64 lBloque = qMin<qint64>(kRegistrosPorBloque, lCantidad - lDesde);
        const qint64 lDireccion = qint64(grupo.lDireccionMinima) + lDesde + 1;
        if (lDireccion < 1 || lDireccion + lBloque - 1 > 32767) {
            lResultado = 258;   // address outside the map
            return false;
        }
        lResultado = fiLeerRegistros(iDireccionModbusActual, qint16(lDireccion), qint16(lBloque));
        if (lResultado != 0) return false;
        for (qint64 i = 0; i < lBloque; ++i) aValores[lDesde + i] = lRegistros[i];
    }

    if (g >= aGrupos.size()) return false;
    tGrupo& destino = aGrupos[g];
    for (qint64 i = 0; i < lCantidad && i < destino.lValores.size(); ++i) {
        destino.lValores[i] = aValores[i];
        if (i < destino.bLeido.size()) destino.bLeido[i] = true;
    }
    return true;
}
