#include "app/plano.h"

#include "platform/numeros.h"

#include <cmath>

namespace {
constexpr double kXIzquierda = 240;
constexpr double kXDerecha = 8280;
constexpr double kYFilas[4] = {600, 1560, 2520, 3480};

void srFila(tLineaPlano& l, double y)
{
    l.Y1 = y;
    l.Y2 = y;
}

void srEnlace(tLineaPlano& l, double x, double yArriba, double yAbajo)
{
    l.X1 = x;
    l.X2 = x;
    l.Y1 = yArriba;
    l.Y2 = yAbajo;
}

void srTerminador(tBusPlano& bus)
{
    bus.dTerminadorLeft = bus.Line_Bus[0].X1;
    bus.dTerminadorTop = bus.Line_Bus[3].Y1 - kAltoTerminadorPlano / 2;
}
}

tBusPlano fBusPlanoDiseno()
{
    tBusPlano bus;
    for (int i = 0; i < 4; ++i) {
        bus.Line_Bus[i].X1 = kXIzquierda;
        bus.Line_Bus[i].X2 = kXDerecha;
        srFila(bus.Line_Bus[i], kYFilas[i]);
    }
    srEnlace(bus.Line_Bus_Vertical_A, kXDerecha, kYFilas[0], kYFilas[1]);
    srEnlace(bus.Line_Bus_Vertical_B, kXIzquierda, kYFilas[1], kYFilas[2]);
    srEnlace(bus.Line_Bus_Vertical_C, kXDerecha, kYFilas[2], kYFilas[3]);
    srTerminador(bus);
    return bus;
}

bool fbAjustarBusPlano(tBusPlano& bus, double dAnchoFrame, double dAltoFrame)
{
    const double xFin = std::nearbyint(dAnchoFrame - 93.75);
    if (xFin <= 0)
        return false;
    for (tLineaPlano& l : bus.Line_Bus)
        l.X2 = xFin;
    // Row 0 stays where the design put it; the other three share the height below it.
    const double y0 = bus.Line_Bus[0].Y1;
    for (int i = 1; i < 4; ++i)
        srFila(bus.Line_Bus[i], y0 + (dAltoFrame - y0) / 4 * i);
    srEnlace(bus.Line_Bus_Vertical_A, xFin, bus.Line_Bus[0].Y1, bus.Line_Bus[1].Y1);
    srEnlace(bus.Line_Bus_Vertical_B, bus.Line_Bus_Vertical_B.X1, bus.Line_Bus[1].Y1, bus.Line_Bus[2].Y1);
    srEnlace(bus.Line_Bus_Vertical_C, xFin, bus.Line_Bus[2].Y1, bus.Line_Bus[3].Y1);
    srTerminador(bus);
    return true;
}

int fiDispositivosPorFila(int n)
{
    // Always four rows: a long list packs its rows tighter instead of losing the devices past 32.
    return qMax(1, (n + 3) / 4);
}

tUbicacionPlano fUbicacionPlano(const tBusPlano& bus, int i, int n)
{
    const int a = fiDispositivosPorFila(n);
    tUbicacionPlano u;
    u.iFila = qBound(0, i / a, 3);
    u.iPosicion = i % a;
    // The bus runs right to left on rows 1 and 3.
    if (u.iFila == 1 || u.iFila == 3)
        u.iPosicion = a - 1 - u.iPosicion;
    const tLineaPlano& l = bus.Line_Bus[u.iFila];
    const double x1 = std::nearbyint(l.X1);
    const double x2 = std::nearbyint(l.X2);
    const double dIzquierda = qMin(x1, x2);
    const double dLargo = std::fabs(x2 - x1);
    u.dCentroX = dIzquierda + dLargo / a * (u.iPosicion + 0.5);
    u.dY = l.Y1;
    return u;
}

int fiTamanoFuentePlano(double dAltoFrame)
{
    return dAltoFrame >= 3500 ? 8 : 6;
}

QString fsLeyendaPlano(double dAltoFrame, qint32 iDireccion, const QString& sNombre, const QString& sModelo)
{
    const QString sDireccion = plataforma::fsNumeroEntero(iDireccion);
    if (dAltoFrame >= 5000)
        return sDireccion + '\n' + sNombre + '\n' + sModelo;
    if (dAltoFrame >= 4000)
        return sDireccion + ": " + sNombre + '\n' + sModelo;
    if (dAltoFrame >= 3500)
        return sDireccion + ':' + sNombre + '-' + sModelo;
    return sDireccion + ':' + sModelo;
}
