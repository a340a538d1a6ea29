#include "panels/disposicion.h"

#include <cmath>

namespace paneles {

void srLinColGraficos(const tPropiedad& p, qint32 iColumna, qint32 iLinea, qint32& iColumna_cg, qint32& iLinea_cg)
{
    iColumna_cg = kAnchoColumna * iColumna + kIzquierdaRejilla;
    iLinea_cg = (p.bRango ? kAltoLineaCompacta : kAltoLinea) * iLinea + kArribaRejilla;
}

void srEspacioHorizontal(const tPropiedad& p, qint32& iColumna)
{
    if (!p.bRango) ++iColumna;
}

qint16 fLongitudParaEtiquetaTexto(const tPropiedad& p)
{
    const qsizetype n = p.sNombre.size();
    if (n < 40) return 12;
    if (n < 50) return 16;
    return 20;
}

qint16 fLongitudParaEnumerado(const tPropiedad& p)
{
    if (p.iNumeroOpciones <= 0) return 1;
    qint16 iAncho = 0;
    for (qint16 j = 0; j < p.iNumeroOpciones && j < p.sOpciones.size(); ++j) {
        const qsizetype n = p.sOpciones[j].size();
        const qint16 w = n < 15 ? 6 : n < 30 ? 12 : n < 40 ? 16 : 20;
        iAncho = qMax(iAncho, w);
    }
    return qMax<qint16>(iAncho, 1);
}

qint16 fLongitudParaCombo(const tPropiedad& p) { return fLongitudParaEnumerado(p); }

qint16 fLongitudParaVerificacion(const tPropiedad& p) { return p.bRango ? 1 : 12; }

qint16 fLongitudParaLed(const tPropiedad& p, qint32 lAnchoTextoTwips)
{
    if (!p.bRango) return 1;
    const qint32 a = lAnchoTextoTwips / kAnchoColumna;
    return a <= 1 ? 1 : static_cast<qint16>(qMin<qint32>(a + 1, 32767));
}

QString fTextoDespuesDePunto(const QString& sCadena)
{
    const qsizetype p = sCadena.indexOf(QLatin1Char('.'));
    return p < 0 ? sCadena : sCadena.mid(p + 1);
}

qint16 feSubgrupo(const tGrupo& g, const tPropiedad& p)
{
    qint16 s = -1;
    for (qint16 j = 0; j < g.iNumeroSubgrupos && j < g.Subgrupos.size(); ++j)
        if (g.Subgrupos[j].sNombre == p.sSubgrupo) s = j;
    return s;
}

bool fbVisible(const tPropiedad& p, const QString& sAcceso, qint16 iControlLectura, qint32 iPermitidos, bool bConG)
{
    if ((iPermitidos & iControlLectura) <= 0) return false;
    return sAcceso.isEmpty() || (bConG && p.sAcceso == QLatin1String("G")) || p.sAcceso.contains(sAcceso);
}

qint32 flAnchoSubgrupo(qint32 lAncho, qint32 lBordeDerechoTwips)
{
    const qint32 lNecesario = (qMax(0, lBordeDerechoTwips) + kAnchoColumna - 1) / kAnchoColumna + 1;
    return qMax(lAncho, lNecesario);
}

QVector<tRectTwips> fUbicarSubgrupos(const tGrupo& g)
{
    QVector<tRectTwips> marcos;
    qint32 iLinea = 0, iColumna = 0, iAnchoColumna = 0;
    for (qint16 j = 0; j < g.iNumeroSubgrupos && j < g.Subgrupos.size(); ++j) {
        const qint32 L = g.Subgrupos[j].lLineas;
        const qint32 W = g.Subgrupos[j].lAncho;
        if (iLinea + L > kLineasPorColumna || iLinea > kLineasPorColumna) {
            iColumna = iColumna + iAnchoColumna + 1;
            iLinea = 0;
            iAnchoColumna = 0;
        }
        if (W > iAnchoColumna) iAnchoColumna = W;
        tRectTwips r;
        r.lLeft = kAnchoColumna * iColumna + 188;
        r.lTop = kAltoLinea * iLinea + 94;
        r.lWidth = kAnchoColumna * W;
        r.lHeight = kAltoLinea * (L + 1);
        marcos << r;
        iLinea = iLinea + L + 1;
    }
    return marcos;
}

tGeometriaPagina fGeometriaPagina(float fAnchoTab, float fAltoTab, float fAnchoVScroll, float fAltoHScroll)
{
    tGeometriaPagina g{};
    g.fFondoLeft = 93.75f;
    g.fFondoTop = 375.0f;
    g.fFondoWidth = fAnchoTab - 187.5f;
    g.fFondoHeight = fAltoTab - 468.75f;
    g.fDeslizableWidth = g.fFondoWidth - fAnchoVScroll;
    g.fDeslizableHeight = 2.0f * g.fFondoHeight;
    g.fVScrollLeft = g.fFondoWidth - fAnchoVScroll;
    g.fVScrollHeight = g.fFondoHeight - fAltoHScroll;
    g.fHScrollTop = g.fFondoHeight - fAltoHScroll;
    g.fHScrollWidth = g.fFondoWidth;
    return g;
}

}
