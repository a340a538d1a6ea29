#include "app/plano.h"

#include "platform/numeros.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kXIzquierda = 240;
constexpr double kXDerecha = 8280;
constexpr double kYFilas[4] = {600, 1560, 2520, 3480};
// Room kept between neighbours, the icon's height above the bus, the smallest icon worth drawing.
constexpr double kHolguraPlano = 60;
constexpr double kDespegueIcono = 30;
constexpr double kIconoMinimo = 150;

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

bool fbAjustarBusPlano(tBusPlano& bus, double dAnchoFrame, double dAltoFrame, int iFilas)
{
    const double xFin = std::nearbyint(dAnchoFrame - 93.75);
    if (xFin <= 0)
        return false;
    iFilas = qMax(4, iFilas + iFilas % 2);
    bus.iFilas = iFilas;
    bus.Line_Bus_Extra.assign(iFilas - 4, tLineaPlano{kXIzquierda, 0, xFin, 0});
    bus.Line_Bus_Vertical_Extra.assign(iFilas - 4, tLineaPlano());
    for (tLineaPlano& l : bus.Line_Bus)
        l.X2 = xFin;
    // Row 0 stays where the design put it; the other rows share the height below it.
    const double y0 = bus.Line_Bus[0].Y1;
    for (int i = 1; i < iFilas; ++i)
        srFila(i < 4 ? bus.Line_Bus[i] : bus.Line_Bus_Extra[i - 4], y0 + (dAltoFrame - y0) / iFilas * i);
    srEnlace(bus.Line_Bus_Vertical_A, xFin, bus.Line_Bus[0].Y1, bus.Line_Bus[1].Y1);
    srEnlace(bus.Line_Bus_Vertical_B, bus.Line_Bus_Vertical_B.X1, bus.Line_Bus[1].Y1, bus.Line_Bus[2].Y1);
    srEnlace(bus.Line_Bus_Vertical_C, xFin, bus.Line_Bus[2].Y1, bus.Line_Bus[3].Y1);
    // Further links alternate as the first three do: left, right, ...
    for (int k = 3; k < iFilas - 1; ++k)
        srEnlace(bus.Line_Bus_Vertical_Extra[k - 3], k % 2 ? bus.Line_Bus_Vertical_B.X1 : xFin, bus.fila(k).Y1,
                 bus.fila(k + 1).Y1);
    bus.dTerminadorLeft = bus.Line_Bus[0].X1;
    bus.dTerminadorTop = bus.fila(iFilas - 1).Y1 - kAltoTerminadorPlano / 2;
    return true;
}

int fiDispositivosPorFila(int n, int iFilas)
{
    // Every device on a row: a long list packs its rows tighter instead of losing the devices past 32.
    iFilas = qMax(1, iFilas);
    return qMax(1, (n + iFilas - 1) / iFilas);
}

tUbicacionPlano fUbicacionPlano(const tBusPlano& bus, int i, int n, double dMedioAncho)
{
    const int iFilas = qMax(4, qMin(bus.iFilas, 4 + int(bus.Line_Bus_Extra.size())));
    const int a = fiDispositivosPorFila(n, iFilas);
    tUbicacionPlano u;
    u.iFila = qBound(0, i / a, iFilas - 1);
    u.iPosicion = i % a;
    // The bus runs right to left on the odd rows.
    if (u.iFila % 2 == 1)
        u.iPosicion = a - 1 - u.iPosicion;
    const tLineaPlano& l = bus.fila(u.iFila);
    const double x1 = std::nearbyint(l.X1);
    const double x2 = std::nearbyint(l.X2);
    double dIzquierda = qMin(x1, x2);
    double dLargo = std::fabs(x2 - x1);
    // The row's first place, when its device would lie over the PC picture or the terminator,
    // moves the row's devices along to start past them.
    if (dMedioAncho > 0 && (u.iFila == 0 || u.iFila == iFilas - 1)) {
        const double dLibre =
            (u.iFila == 0 ? kAnchoImagenMaestro : bus.dTerminadorLeft + kAnchoTerminadorPlano) + kHolguraPlano / 2;
        if (dIzquierda + dLargo / a * 0.5 - dMedioAncho < dLibre && dLibre < dIzquierda + dLargo) {
            dLargo -= dLibre - dIzquierda;
            dIzquierda = dLibre;
        }
    }
    u.dCentroX = dIzquierda + dLargo / a * (u.iPosicion + 0.5);
    u.dY = l.Y1;
    return u;
}

int fiTamanoFuentePlano(double dAltoFrame, int iForma)
{
    switch (iForma) {
    case kLeyendaPorAltura: return dAltoFrame >= 3500 ? 8 : 6;
    case kLeyendaDosLineas:
    case kLeyendaUnaLinea: return 8;
    default: return 6;
    }
}

QString fsLeyendaPlano(double dAltoFrame, qint32 iDireccion, const QString& sNombre, const QString& sModelo, int iForma)
{
    const QString sDireccion = plataforma::fsNumeroEntero(iDireccion);
    if (iForma == kLeyendaPorAltura)
        iForma = dAltoFrame >= 5000 ? kLeyendaPorAltura : dAltoFrame >= 4000 ? kLeyendaDosLineas
               : dAltoFrame >= 3500 ? kLeyendaUnaLinea : kLeyendaCorta;
    switch (iForma) {
    case kLeyendaPorAltura: return sDireccion + '\n' + sNombre + '\n' + sModelo;
    case kLeyendaDosLineas: return sDireccion + ": " + sNombre + '\n' + sModelo;
    case kLeyendaUnaLinea: return sDireccion + ':' + sNombre + '-' + sModelo;
    case kLeyendaCorta: return sDireccion + ':' + sModelo;
    default: return sDireccion;
    }
}

bool fbFormaMasCorta(double dAltoFrame, int iForma)
{
    switch (iForma) {
    case kLeyendaDosLineas: return dAltoFrame >= 5000;
    case kLeyendaUnaLinea: return dAltoFrame >= 4000;
    case kLeyendaCorta: return dAltoFrame >= 3500;
    case kLeyendaDireccion: return true;
    default: return false;
    }
}

tDisenoPlano fDisenoPlano(int n, double dAnchoFrame, double dAltoFrame, QSizeF icono,
                          const std::function<QSizeF(int iForma, double dAnchoMaximo)>& fMedida)
{
    tDisenoPlano d;
    const double xFin = std::nearbyint(dAnchoFrame - 93.75);
    const double y0 = kYFilas[0];
    if (n <= 0 || xFin <= kXIzquierda || dAltoFrame <= y0 || icono.width() <= 0 || icono.height() <= 0)
        return d;
    // The row with the least room: row 0 once it starts past the PC picture.
    const double dLargo = xFin - kAnchoImagenMaestro - kHolguraPlano / 2;
    // The address alone, however wide: what the smallest band must hold under an icon.
    const double dAltoDireccion = fMedida(kLeyendaDireccion, std::numeric_limits<double>::max()).height();
    for (int iFilas = 4;; iFilas += 2) {
        const double dBanda = (dAltoFrame - y0) / iFilas;
        const double dLugar = dLargo / fiDispositivosPorFila(n, iFilas);
        // Each caption keeps clear of its neighbours' by the room kept between them.
        const double dAnchoLeyenda = dLugar - kHolguraPlano;
        for (int f = kLeyendaPorAltura; f <= kLeyendaDireccion && dAnchoLeyenda > 0; ++f) {
            if (f != kLeyendaPorAltura && !fbFormaMasCorta(dAltoFrame, f))
                continue;
            const QSizeF m = fMedida(f, dAnchoLeyenda);
            if (m.isEmpty() || m.width() > dAnchoLeyenda)
                continue;
            // The icon above the bus, the caption under it, the next row's icon below that.
            const double dEscala = std::min({1.0, (dLugar - kHolguraPlano) / icono.width(),
                                             (dBanda - kDespegueIcono - m.height()) / icono.height(),
                                             (y0 - kDespegueIcono) / icono.height()});
            if (dEscala * icono.height() >= std::min(icono.height(), kIconoMinimo)) {
                d.iFilas = iFilas;
                d.iForma = f;
                d.dEscalaIcono = dEscala;
                d.dAnchoLeyenda = dAnchoLeyenda;
                return d;
            }
        }
        // No more rows once a band could not hold the smallest icon and caption: the shortest
        // form on the rows so far, as small as it must be.
        const double dBandaSiguiente = (dAltoFrame - y0) / (iFilas + 2);
        if (dBandaSiguiente < kDespegueIcono + dAltoDireccion + kIconoMinimo || iFilas >= 64) {
            d.iFilas = iFilas;
            d.iForma = kLeyendaDireccion;
            d.dAnchoLeyenda = dAnchoLeyenda;
            d.dEscalaIcono = std::clamp(std::min((dLugar - kHolguraPlano) / icono.width(),
                                                 (dBanda - kDespegueIcono - dAltoDireccion) / icono.height()),
                                        0.1, 1.0);
            return d;
        }
    }
}
