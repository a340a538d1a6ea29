#pragma once
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

#include <QSizeF>

// The network map's geometry, free of widgets: the snaking bus inside Frame_Plano and where each
// device of the list sits on it. All lengths in twips.

// A drawn line, as a line control keeps it.
struct tLineaPlano {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
};

// The bus: four rows joined by three links (right, left, right), and the terminator at the left
// end of the last row.
struct tBusPlano {
    std::array<tLineaPlano, 4> Line_Bus;
    tLineaPlano Line_Bus_Vertical_A;
    tLineaPlano Line_Bus_Vertical_B;
    tLineaPlano Line_Bus_Vertical_C;
    double dTerminadorLeft = 0;
    double dTerminadorTop = 0;
    // A long list gets more rows than the design's four (always an even number, so the bus still
    // ends at the terminator on the left): the rows past the fourth and the links down to them.
    int iFilas = 4;
    std::vector<tLineaPlano> Line_Bus_Extra;
    std::vector<tLineaPlano> Line_Bus_Vertical_Extra;

    const tLineaPlano& fila(int b) const
    {
        return b < 4 ? Line_Bus[qMax(0, b)] : b - 4 < int(Line_Bus_Extra.size()) ? Line_Bus_Extra[b - 4] : Line_Bus[3];
    }
};

inline constexpr double kAnchoTerminadorPlano = 135;
inline constexpr double kAltoTerminadorPlano = 255;

// The bus as the window is designed, before the first layout.
tBusPlano fBusPlanoDiseno();

// Lays the bus out for a frame of the size given, on iFilas rows (4 as designed). A frame too
// narrow for the rows leaves the bus as it was and gives false.
bool fbAjustarBusPlano(tBusPlano& bus, double dAnchoFrame, double dAltoFrame, int iFilas = 4);

// Devices per row for a list of n: the list spread over the rows, at least one.
int fiDispositivosPorFila(int n, int iFilas = 4);

// Where device i of n sits: its row, its place along the row counted from the left, the centre x
// and the row's y.
struct tUbicacionPlano {
    int iFila = 0;
    int iPosicion = 0;
    double dCentroX = 0;
    double dY = 0;
};
// dMedioAncho: half the width of the device's icon or label, whichever is wider; when given, the
// first device of row 0 keeps clear of the PC picture and the last row's of the terminator.
tUbicacionPlano fUbicacionPlano(const tBusPlano& bus, int i, int n, double dMedioAncho = 0);

// The PC picture at the frame's top-left corner.
inline constexpr double kAnchoImagenMaestro = 825;

// Caption forms: the frame height's own, then shorter ones for a crowded map: the lower frames'
// forms that still carry the name (two lines, then one), the address and model, the address alone.
enum eFormaLeyenda {
    kLeyendaPorAltura = 0,
    kLeyendaDosLineas = 1,
    kLeyendaUnaLinea = 2,
    kLeyendaCorta = 3,
    kLeyendaDireccion = 4,
};

// A device's label for the frame's height: the font size and the caption (lines split by '\n').
int fiTamanoFuentePlano(double dAltoFrame, int iForma = kLeyendaPorAltura);
QString fsLeyendaPlano(double dAltoFrame, qint32 iDireccion, const QString& sNombre, const QString& sModelo,
                       int iForma = kLeyendaPorAltura);
// Whether a form says less than the frame height's own, so that it is worth trying on a crowded map.
bool fbFormaMasCorta(double dAltoFrame, int iForma);

// How a list of n is drawn so that every icon and label stays inside its band and clear of its
// neighbours: the rows, the caption form, the widest a caption may be (names shortened to it) and
// the icons' scale (at most 1). fMedida gives, for a caption form and the widest a caption may be,
// the size of the list's largest caption in twips, names shortened as needed; an empty size when
// some caption cannot be brought to that width. The frame's own caption form and the four rows come
// first; a shorter caption, then more rows, only where they do not fit.
struct tDisenoPlano {
    int iFilas = 4;
    int iForma = kLeyendaPorAltura;
    double dEscalaIcono = 1;
    double dAnchoLeyenda = 0;
};
tDisenoPlano fDisenoPlano(int n, double dAnchoFrame, double dAltoFrame, QSizeF icono,
                          const std::function<QSizeF(int iForma, double dAnchoMaximo)>& fMedida);
