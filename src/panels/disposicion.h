#pragma once
#include "catalogue/modelo.h"

#include <QString>
#include <QVector>

// Layout rules of the property pages, free of widgets: the grid, widths in layout columns, the
// visibility test, the subgroup lookup and the packing of subgroup frames into columns.
// Units are twips; a layout column is 240 twips, a line 315 (245 in compact rows).
namespace paneles {

inline constexpr qint32 kAnchoColumna = 240;
inline constexpr qint32 kAltoLinea = 315;
inline constexpr qint32 kAltoLineaCompacta = 245;
inline constexpr qint32 kIzquierdaRejilla = 750;
inline constexpr qint32 kArribaRejilla = 350;
inline constexpr qint32 kAltoControl = 255;
inline constexpr qint32 kLineasPorColumna = 22;
inline constexpr qint32 kAnchoMinimoSubgrupo = 30;

// The twip position of the cursor (column, line); compact rows use the shorter line.
void srLinColGraficos(const tPropiedad& p, qint32 iColumna, qint32 iLinea, qint32& iColumna_cg, qint32& iLinea_cg);
// The blank column after a shown widget, except in compact rows.
void srEspacioHorizontal(const tPropiedad& p, qint32& iColumna);

qint16 fLongitudParaEtiquetaTexto(const tPropiedad& p);
qint16 fLongitudParaEnumerado(const tPropiedad& p);
qint16 fLongitudParaCombo(const tPropiedad& p);
qint16 fLongitudParaVerificacion(const tPropiedad& p);
// lAnchoTextoTwips: the measured width of the part name, used in compact rows only.
qint16 fLongitudParaLed(const tPropiedad& p, qint32 lAnchoTextoTwips);

QString fTextoDespuesDePunto(const QString& sCadena);
// Index of the property's subgroup in its group (the last one of that name), -1 when none.
qint16 feSubgrupo(const tGrupo& g, const tPropiedad& p);

// Whether a widget of the property shows: its kind passes the mask and the access letter is
// granted ("" always; "G", a special variable, grants every letter when bConG).
bool fbVisible(const tPropiedad& p, const QString& sAcceso, qint16 iControlLectura, qint32 iPermitidos, bool bConG);

// The width in columns a subgroup needs to show what it holds: its own width, or enough to hold the
// right edge of its widgets (twips from the frame's left) with a blank column after them.
qint32 flAnchoSubgrupo(qint32 lAncho, qint32 lBordeDerechoTwips);

struct tRectTwips {
    qint32 lLeft = 0, lTop = 0, lWidth = 0, lHeight = 0;
    qint32 right() const { return lLeft + lWidth; }
    qint32 bottom() const { return lTop + lHeight; }
    bool operator==(const tRectTwips&) const = default;
};

// The frames of group g's subgroups, in subgroup order: packed into columns, a frame that would end
// past line 22 starting a new column, columns one blank column apart.
QVector<tRectTwips> fUbicarSubgrupos(const tGrupo& g);

// The page elements of a group sized from the tab control (single precision, as the page builder).
struct tGeometriaPagina {
    float fFondoLeft, fFondoTop, fFondoWidth, fFondoHeight;
    float fDeslizableWidth, fDeslizableHeight;
    float fVScrollLeft, fVScrollHeight;
    float fHScrollTop, fHScrollWidth;
};
tGeometriaPagina fGeometriaPagina(float fAnchoTab, float fAltoTab, float fAnchoVScroll, float fAltoHScroll);

}
