#pragma once
#include "platform/medida_twips.h"

// A group page of the property tabs sized from the tab control, in twips: the visible frame
// (guarded), then from the frame's resulting size the sliding frame, four times as wide and three
// times as tall, and the two scroll bars on its right and bottom edges, the corner left free.
namespace disposicion {

struct tPaginaGrupo {
    double fondoAncho = 0, fondoAlto = 0;   // the frame's size after the guarded rules
    double deslizableAncho = 0, deslizableAlto = 0;
    double vLeft = 0, vAlto = 0;
    double hTop = 0, hAncho = 0;
};
tPaginaGrupo fPaginaGrupo(double dAnchoTP, double dAltoTP, double dAnchoFondo, double dAltoFondo, double dAnchoV,
                          double dAltoH);

// The drawn table takes the size of the first sliding frame.
struct tTamano {
    Medida ancho, alto;
};
tTamano fTablaDibujo(double dAnchoDeslizable0, double dAltoDeslizable0);

// The fault selector: 300 twips right of the first subgroup frame of its group.
double fdLeftSelectorFallas(double dLeftMarco, double dAnchoMarco);
}
