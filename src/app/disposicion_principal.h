#pragma once
#include "platform/medida_twips.h"

#include <QRectF>

// The main window's layout as arithmetic on sizes in twips, free of widgets: each function takes
// the sizes its region reads and gives the new ones (an empty value: the widget keeps its own).
// The group pages and the chart area have theirs beside their pages (panels/ajuste_grupos.h,
// trends/ajuste_grafico.h).
namespace disposicion {

// The tabbed area from the window's outer size.
struct tTabComponentes {
    Medida ancho, alto;
};
tTabComponentes fTabComponentes(double W, double H, double dTopTC);

// Product title, device tree and device list.
struct tLista {
    Medida label1Left, arbolAlto, listaAncho, listaAlto;
};
// dMinimoLabel1: where the information frames end; the title never starts over them.
tLista fLista(double W, double dAnchoLabel1, double dAnchoTC, double dAltoTC, double dAnchoArbol,
              double dMinimoLabel1 = 0);

// The property tabs.
struct tTabPropiedades {
    Medida ancho, alto;
};
tTabPropiedades fTabPropiedades(double dAnchoTC, double dAltoTC);

// The report tabs, their list views and the preview.
struct tReporteDatos {
    Medida tdAncho, tdAlto;
    bool bAncho = false;   // c > 0: the widths below apply
    double listasAncho = 0, previsualizacionAncho = 0, vLeft = 0, imagenLeft = 0;
    bool bAlto = false;    // h > 0: the heights below apply
    double alto = 0;
    double vTop = 0;       // always
};
tReporteDatos fReporteDatos(double dAnchoTC, double dAltoTC, double dTopTD, double dAnchoTD, double dAltoTD,
                            double dAnchoV, double dAnchoImagen);

// The toolbar frames and the connection log.
struct tBarras {
    Medida barraAncho, conexionAncho, registrosAncho;
};
tBarras fBarras(double W, double dLeftConexion, double dAnchoConexion, double dLeftRegistros);

// Whether the connection log, at its place in the toolbar, would be too narrow to read a line:
// it then goes into the information row, right of the device frames.
inline constexpr double kAnchoMinimoRegistros = 2700;
bool fbRegistrosEnInformacion(double W);

// The loading and the reading-progress banners, in twips: the frame in the client area, its
// caption and its bar inside it.
struct tAviso {
    QRectF marco, texto, barra;
};
// At their design place, one above the other right of the device frames; the loading one covers
// both places. dAnchoTexto: the widest caption the progress banner writes.
tAviso fAvisoCarga();
tAviso fAvisoLectura(double dAnchoTexto);
// Where the connection log takes the information row's right end: one line high, caption and bar
// side by side, on the free strip above the row of tabs, ending at dDerecha. dAnchoTexto: the
// widest caption of either banner, so both are as wide.
tAviso fAvisoEnPestanas(double dDerecha, double dTop, double dAlto, double dAnchoTexto);

// The network map frame.
struct tPlano {
    Medida top, ancho, alto;
};
tPlano fPlano(double dTopLista, double dAltoLista, double dAnchoTC, double dAltoTC, double dAnchoArbol);

// The design: the client area below the menu bar, in twips. W and H stand for the window's outer
// size the rules were made for: the client's width, and its height with the caption, menu and
// borders of the original window (kAltoMarcoVentana).
namespace diseno {
inline constexpr double kAnchoCliente = 15360;
inline constexpr double kAltoCliente = 10800;
inline constexpr double kAltoMarcoVentana = 750;
inline constexpr double kTopTabComponentes = 2040;
inline constexpr double kTopTabComponentesMaximizado = -375;
inline constexpr double kLeftTabComponentes = 180;
// The toolbar strip and its picture buttons.
inline constexpr double kAltoBarra = 900;
inline constexpr double kLadoBoton = 450;
inline constexpr double kPasoBoton = 480;
inline constexpr double kSeparacionGrupo = 180;
inline constexpr double kLeftConexion = 6330;
inline constexpr double kLeftRegistros = 4620;
// The information row under the toolbar.
inline constexpr double kTopInformacion = 990;
inline constexpr double kAltoInformacion = 1035;
// Its left edge lines up with the tab area's, so a maximised chart covers it whole.
inline constexpr double kLeftDetectado = 180;
inline constexpr double kAnchoDetectado = 4500;
inline constexpr double kLeftSeleccionado = 4740;
inline constexpr double kAnchoSeleccionado = 3660;
inline constexpr double kLeftAvisos = 8520;
inline constexpr double kAnchoAvisos = 2160;
inline constexpr double kAltoAviso = 465;
// The bar of a banner laid out on one line.
inline constexpr double kAnchoBarraAvisoLinea = 1500;
// Page 0: the device tree, and right of it the device list and the map.
inline constexpr double kAnchoArbol = 3360;
inline constexpr double kLeftArbol = 90;
inline constexpr double kLeftListaDispositivos = kLeftArbol + kAnchoArbol + 90;
// The product title's size, and the smallest it is shown in.
inline constexpr int kPuntosTitulo = 16;
inline constexpr int kPuntosTituloMinimo = 9;
}

// Whether the window's resize lays the report preview out again.
bool fbPrevisualizarTrasAjuste(int iPaginaComponentes, int iPaginaDatos);

}
