#pragma once
#include "platform/medida_twips.h"

// The chart area sized in twips: the frame from the tab area (only while the chart page shows),
// then the picture, the column and the series list from the frame's size.
namespace disposicion {

// What lies inside Frame_Grafico, from its present size.
struct tEntradaInteriorGrafico {
    double anchoFG = 0, altoFG = 0;
    double leftImagen = 0, topImagen = 0;
    double topFGV = 0;
    double topFGC = 0;
    double altoSGV = 0;
    double altoCasilla = 0, topCasilla = 0;
    int iNumeroVariables = 0;
};
struct tInteriorGrafico {
    Medida altoImagen, altoFGV, altoFGC, altoFondo, topSGV, altoScrollVertical;
    Medida anchoImagen;
};
tInteriorGrafico fInteriorGrafico(const tEntradaInteriorGrafico& e);

// The whole area: the frame's place from the tab area, then its inside.
struct tEntradaGrafico {
    bool bPaginaMostrada = false;
    double anchoTC = 0, altoTC = 0;
    double topFG = 0;
    tEntradaInteriorGrafico interior;   // its anchoFG / altoFG: the frame's present size
};
struct tGrafico {
    bool bAjustado = false;   // false: the page is hidden and nothing changes
    double leftFG = 0;
    Medida altoFG, anchoFG;
    tInteriorGrafico interior;
};
tGrafico fGrafico(const tEntradaGrafico& e);
}
