#pragma once
#include "platform/twips.h"

#include <QRect>
#include <QRectF>
#include <QVariant>
#include <QWidget>

// A widget's place kept in twips, as the window design gives it. The twips rectangle lives on the
// widget itself and pixels are only what it converts to, so sizes computed again and again from
// other sizes (the window's resize) never drift by a rounded pixel. A widget moved by other code
// since (its pixels no longer match) counts from its pixels again.
namespace plataforma {

inline constexpr const char* kPropiedadTwips = "geometriaTwips";

inline QRect fRectPixeles(const QRectF& r)
{
    return QRect(twipsAPixeles(r.x()), twipsAPixeles(r.y()), qMax(0, twipsAPixeles(r.width())),
                 qMax(0, twipsAPixeles(r.height())));
}

inline QRectF fGeometriaTwips(const QWidget* w)
{
    const QVariant v = w->property(kPropiedadTwips);
    if (v.isValid()) {
        const QRectF r = v.toRectF();
        if (fRectPixeles(r) == w->geometry()) return r;
    }
    const QRect g = w->geometry();
    return QRectF(pixelesATwips(g.x()), pixelesATwips(g.y()), pixelesATwips(g.width()), pixelesATwips(g.height()));
}

inline void srFijarGeometriaTwips(QWidget* w, const QRectF& r)
{
    w->setProperty(kPropiedadTwips, r);
    const QRect g = fRectPixeles(r);
    if (w->geometry() != g) w->setGeometry(g);
}

inline void srFijarGeometriaTwips(QWidget* w, double dLeft, double dTop, double dWidth, double dHeight)
{
    srFijarGeometriaTwips(w, QRectF(dLeft, dTop, dWidth, dHeight));
}

// One side of the rectangle, the others kept.
inline void srFijarLeftTwips(QWidget* w, double d)
{
    QRectF r = fGeometriaTwips(w);
    r.moveLeft(d);
    srFijarGeometriaTwips(w, r);
}
inline void srFijarTopTwips(QWidget* w, double d)
{
    QRectF r = fGeometriaTwips(w);
    r.moveTop(d);
    srFijarGeometriaTwips(w, r);
}
inline void srFijarWidthTwips(QWidget* w, double d)
{
    QRectF r = fGeometriaTwips(w);
    r.setWidth(d);
    srFijarGeometriaTwips(w, r);
}
inline void srFijarHeightTwips(QWidget* w, double d)
{
    QRectF r = fGeometriaTwips(w);
    r.setHeight(d);
    srFijarGeometriaTwips(w, r);
}

// The top-left corner of w in the coordinates of an ancestor, in twips: w's own twips place plus
// the pixel offset of its parent in that ancestor.
inline QPointF fPosicionEnTwips(const QWidget* w, const QWidget* pAncestro)
{
    const QRectF r = fGeometriaTwips(w);
    QPoint p(0, 0);
    if (w->parentWidget() && w->parentWidget() != pAncestro) p = w->parentWidget()->mapTo(pAncestro, QPoint(0, 0));
    return QPointF(r.x() + pixelesATwips(p.x()), r.y() + pixelesATwips(p.y()));
}
}
