#include "trends/ajuste_grafico.h"

namespace disposicion {

tInteriorGrafico fInteriorGrafico(const tEntradaInteriorGrafico& e)
{
    tInteriorGrafico r;
    const double dAltoFG = fdRedondeado(e.altoFG);
    const double dAnchoFG = fdRedondeado(e.anchoFG);
    if (dAltoFG > 1125) {
        r.altoImagen = dAltoFG - e.topImagen;
        const double dAltoFGV = dAltoFG - e.topFGV;
        r.altoFGV = dAltoFGV;
        if (e.altoSGV + e.topFGC + 15 < dAltoFGV) {
            const double dAltoFGC = dAltoFGV - e.topFGC - e.altoSGV;
            r.altoFGC = dAltoFGC;
            // Room for one check box per chart series.
            r.altoFondo = e.iNumeroVariables * e.altoCasilla + e.topCasilla + 375;
            r.topSGV = dAltoFGV - e.altoSGV;
            r.altoScrollVertical = dAltoFGC;
        }
    }
    if (e.leftImagen + 93.75 < dAnchoFG) r.anchoImagen = dAnchoFG - e.leftImagen;
    return r;
}

tGrafico fGrafico(const tEntradaGrafico& e)
{
    tGrafico r;
    if (!e.bPaginaMostrada) return r;
    r.bAjustado = true;
    const double dAnchoTC = fdRedondeado(e.anchoTC);
    const double dAltoTC = fdRedondeado(e.altoTC);
    r.leftFG = 93.75;
    if (e.topFG + 93.75 < dAltoTC) r.altoFG = dAltoTC - e.topFG - 93.75;
    if (r.leftFG + 93.75 < dAnchoTC) r.anchoFG = dAnchoTC - r.leftFG - 93.75;
    tEntradaInteriorGrafico interior = e.interior;
    if (r.altoFG) interior.altoFG = *r.altoFG;
    if (r.anchoFG) interior.anchoFG = *r.anchoFG;
    r.interior = fInteriorGrafico(interior);
    return r;
}
}
