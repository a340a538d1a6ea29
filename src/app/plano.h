#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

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
};

inline constexpr double kAnchoTerminadorPlano = 135;
inline constexpr double kAltoTerminadorPlano = 255;

// The bus as the window is designed, before the first layout.
tBusPlano fBusPlanoDiseno();

// Lays the bus out for a frame of the size given. A frame too narrow for the rows leaves the bus
// as it was and gives false.
bool fbAjustarBusPlano(tBusPlano& bus, double dAnchoFrame, double dAltoFrame);

// Devices per row for a list of n: the list spread over the four rows, at least one.
int fiDispositivosPorFila(int n);

// Where device i of n sits: its row, its place along the row counted from the left, the centre x
// and the row's y.
struct tUbicacionPlano {
    int iFila = 0;
    int iPosicion = 0;
    double dCentroX = 0;
    double dY = 0;
};
tUbicacionPlano fUbicacionPlano(const tBusPlano& bus, int i, int n);

// A device's label for the frame's height: the font size and the caption (lines split by '\n').
int fiTamanoFuentePlano(double dAltoFrame);
QString fsLeyendaPlano(double dAltoFrame, qint32 iDireccion, const QString& sNombre, const QString& sModelo);
