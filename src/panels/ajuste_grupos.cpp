#include "panels/ajuste_grupos.h"

namespace disposicion {

tPaginaGrupo fPaginaGrupo(double dAnchoTP, double dAltoTP, double dAnchoFondo, double dAltoFondo, double dAnchoV,
                          double dAltoH)
{
    tPaginaGrupo r;
    r.fondoAncho = fGuardado(dAnchoTP - 187.5).value_or(dAnchoFondo);
    r.fondoAlto = fGuardado(dAltoTP - 468.75).value_or(dAltoFondo);
    r.deslizableAncho = 4 * r.fondoAncho;
    r.deslizableAlto = 3 * r.fondoAlto;
    r.vLeft = r.fondoAncho - dAnchoV;
    r.vAlto = r.fondoAlto - dAltoH;
    r.hTop = r.fondoAlto - dAltoH;
    r.hAncho = r.fondoAncho - dAnchoV;
    return r;
}

tTamano fTablaDibujo(double dAnchoDeslizable0, double dAltoDeslizable0)
{
    return {fGuardado(dAnchoDeslizable0), fGuardado(dAltoDeslizable0)};
}

double fdLeftSelectorFallas(double dLeftMarco, double dAnchoMarco) { return dAnchoMarco + dLeftMarco + 300; }
}
