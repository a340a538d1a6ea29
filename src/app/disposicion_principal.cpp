/*
 * Turns window and region sizes in twips into new sizes and positions for the main window's
 * regions, without touching a widget. Most results go through fGuardado into Medida values the
 * caller applies. fReporteDatos instead sets plain numbers with bAncho and bAlto flags. The banner
 * functions give ready rectangles, and the two predicates choose between layouts.
 */
#include "app/disposicion_principal.h"

#include <algorithm>

namespace disposicion {

tTabComponentes fTabComponentes(double W, double H, double dTopTC)
{
    // At the design size (W 15360, H 10800 + 750, top 2040) this gives 14985 by 8572.5.
    return {fGuardado(W - 375), fGuardado(H - dTopTC - 937.5)};
}

tLista fLista(double W, double dAnchoLabel1, double dAnchoTC, double dAltoTC, double dAnchoArbol,
              double dMinimoLabel1)
{
    tLista r;
    // The title centred at three quarters of the window's width; on a narrow window it moves right
    // rather than under the information frames.
    r.label1Left = fGuardado(std::max(W * 0.75 - dAnchoLabel1 / 2, dMinimoLabel1));
    // The list gets half the tree's height, and the map below it takes the other half.
    r.arbolAlto = fGuardado(dAltoTC - 750);
    r.listaAncho = fGuardado(dAnchoTC - dAnchoArbol - 375);
    r.listaAlto = fGuardado((dAltoTC - 750) / 2);
    return r;
}

tTabPropiedades fTabPropiedades(double dAnchoTC, double dAltoTC)
{
    return {fGuardado(dAnchoTC - 281.25), fGuardado(dAltoTC - 562.5)};
}

tReporteDatos fReporteDatos(double dAnchoTC, double dAltoTC, double dTopTD, double dAnchoTD, double dAltoTD,
                            double dAnchoV, double dAnchoImagen)
{
    tReporteDatos r;
    r.tdAncho = fGuardado(dAnchoTC - 281.25);
    r.tdAlto = fGuardado(dAltoTC - dTopTD - 93.75);
    // The width just set, or the current one when fGuardado gave none; with dAnchoTC 14985 that is
    // 14703.75 - 375 = 14328.75.
    const double c = r.tdAncho.value_or(dAnchoTD) - 375;
    if (fdRedondeado(c) > 0) {
        r.bAncho = true;
        r.listasAncho = c;
        // The preview is 187.5 narrower, and its scroll bar sits at its right edge.
        r.previsualizacionAncho = c - 187.5;
        r.vLeft = r.previsualizacionAncho - dAnchoV;
        // The page picture centred beside the scroll bar.
        r.imagenLeft = c / 2 - dAnchoImagen / 2 - dAnchoV / 2;
    }
    const double h = r.tdAlto.value_or(dAltoTD) - 750;
    if (fdRedondeado(h) > 0) {
        r.bAlto = true;
        r.alto = h;
    }
    r.vTop = 0;
    return r;
}

tBarras fBarras(double W, double dLeftConexion, double dAnchoConexion, double dLeftRegistros)
{
    tBarras r;
    const double Wr = fdRedondeado(W);
    // At 15360 the bar gets 15255, the same 105 short as at creation.
    if (Wr > 30) r.barraAncho = Wr - 105;
    if (dLeftConexion < Wr) r.conexionAncho = Wr - dLeftConexion;
    const double dAncho = fdRedondeado(r.conexionAncho.value_or(dAnchoConexion));
    // At 15360 the connection frame gets 9030 and the log 9030 - 4620 - 187.5 = 4222.5.
    if (dLeftRegistros + 187.5 < dAncho) r.registrosAncho = dAncho - dLeftRegistros - 187.5;
    return r;
}

bool fbRegistrosEnInformacion(double W)
{
    // This is true for every rounded width below 6330 + 4620 + 187.5 + 2700 = 13837.5.
    return fdRedondeado(W) - diseno::kLeftConexion - diseno::kLeftRegistros - 187.5 < kAnchoMinimoRegistros;
}

tAviso fAvisoCarga()
{
    using namespace diseno;
    // The loading frame reaches from 30 below the row's top across both banner places: 2 × 465 +
    // 30 = 960 high.
    return {QRectF(kLeftAvisos, kTopInformacion + 30, kAnchoAvisos, 2 * kAltoAviso + 30),
            QRectF(90, 120, kAnchoAvisos - 180, 270), QRectF(90, 480, kAnchoAvisos - 180, 270)};
}

tAviso fAvisoLectura(double dAnchoTexto)
{
    using namespace diseno;
    // As wide as the longest count it writes, so no count is cut.
    const double dAncho = std::max(kAnchoAvisos - 120, dAnchoTexto);
    return {QRectF(kLeftAvisos, kTopInformacion + 60 + kAltoAviso, dAncho + 120, kAltoAviso), QRectF(60, 15, dAncho, 225),
            QRectF(60, 255, dAncho, 180)};
}

tAviso fAvisoEnPestanas(double dDerecha, double dTop, double dAlto, double dAnchoTexto)
{
    // With a caption of 2000 the banner is 3710 wide, ending at dDerecha; caption and bar are each
    // centred in dAlto.
    const double dAncho = 60 + dAnchoTexto + 90 + diseno::kAnchoBarraAvisoLinea + 60;
    return {QRectF(dDerecha - dAncho, dTop, dAncho, dAlto), QRectF(60, (dAlto - 225) / 2, dAnchoTexto, 225),
            QRectF(60 + dAnchoTexto + 90, (dAlto - 180) / 2, diseno::kAnchoBarraAvisoLinea, 180)};
}

tPlano fPlano(double dTopLista, double dAltoLista, double dAnchoTC, double dAltoTC, double dAnchoArbol)
{
    return {fGuardado(dTopLista + dAltoLista + 93.75), fGuardado(dAnchoTC - dAnchoArbol - 375),
            fGuardado((dAltoTC - 750) / 2 - 93.75)};
}

bool fbPrevisualizarTrasAjuste(int iPaginaComponentes, int iPaginaDatos)
{
    // Only on the reports tab with its preview page shown.
    return iPaginaDatos == 4 && iPaginaComponentes == 2;
}

}
