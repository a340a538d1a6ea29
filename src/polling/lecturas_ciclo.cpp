#include "polling/lecturas_ciclo.h"

#include "catalogue/modelo.h"

#include <QList>
#include <QVector>

namespace {

struct tTramo {
    qint16 g;
    qint32 lDesde;     // map address
    qint32 lCantidad;
};

bool g_bAnotando = false;
QList<tTramo> g_pendientes;   // noted, not yet credited (g unused)
QList<tTramo> g_leidos;       // this cycle's reads, by group
QVector<bool> g_bMuestras;    // by widget counter

}

void srOlvidarLecturasCiclo()
{
    g_bAnotando = false;
    g_pendientes.clear();
    g_leidos.clear();
    g_bMuestras.fill(false);
}

void srEmpezarAnotarLecturas()
{
    g_pendientes.clear();
    g_bAnotando = true;
}

void srAnotarLectura(qint16 Address, qint16 Longitud)
{
    // Link addresses count from 1: map address + 1.
    if (g_bAnotando && Longitud > 0) g_pendientes.append({-1, qint32(Address) - 1, Longitud});
}

void srAcreditarLecturas(qint16 g)
{
    for (tTramo t : g_pendientes) {
        t.g = g;
        g_leidos.append(t);
    }
    g_pendientes.clear();
    g_bAnotando = false;
}

bool fbLeidoEnCiclo(qint16 g, qint32 lDesde, qint32 lCantidad)
{
    if (g < 0 || g >= aGrupos.size()) return false;
    const tGrupo &grupo = aGrupos[g];
    // As for the completeness flag, the registers that some property uses count; each in turn,
    // since a value may straddle two reads (a chunk and the remainder).
    int iUsados = 0;
    for (qint32 a = lDesde; a < lDesde + lCantidad; ++a) {
        const qint32 x = a - grupo.lDireccionMinima;
        if (x < 0 || x >= grupo.bUsado.size() || !grupo.bUsado[x]) continue;
        ++iUsados;
        bool bLeido = false;
        for (const tTramo &t : g_leidos)
            if (t.g == g && a >= t.lDesde && a < t.lDesde + t.lCantidad) {
                bLeido = true;
                break;
            }
        if (!bLeido) return false;
    }
    return iUsados > 0;
}

void srFijarMuestraPendiente(qint16 iC, bool bPendiente)
{
    if (iC < 0) return;
    if (iC >= g_bMuestras.size()) {
        if (!bPendiente) return;
        g_bMuestras.resize(iC + 1);
    }
    g_bMuestras[iC] = bPendiente;
}

bool fbTomarMuestra(qint16 iC)
{
    if (iC < 0 || iC >= g_bMuestras.size() || !g_bMuestras[iC]) return false;
    g_bMuestras[iC] = false;
    return true;
}
