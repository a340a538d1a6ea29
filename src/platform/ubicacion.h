#pragma once
#include "platform/geometria_twips.h"

#include <QRect>
#include <QWidget>

// Widgets placed as the window designs give them: in twips, in the container they belong to.
namespace plataforma {

// Puts a widget into another container, keeping whether it was shown (Qt hides a re-parented
// widget). Nothing happens when it is already there.
inline void srPonerEn(QWidget* w, QWidget* pContenedor)
{
    if (!w || w->parentWidget() == pContenedor) return;
    const bool bMostrado = !w->isHidden();
    w->setParent(pContenedor);
    if (bMostrado) w->show();
}

// Moves and sizes a widget in twips, keeping the twips rectangle on it (geometria_twips.h). A
// height below 1 keeps the widget's own height.
inline void srMoverTwips(QWidget* w, double dLeft, double dTop, double dWidth, double dHeight = -1)
{
    const double dAlto = dHeight >= 1 ? dHeight : fGeometriaTwips(w).height();
    srFijarGeometriaTwips(w, QRectF(dLeft, dTop, dWidth, dAlto));
}

// The container a widget should be in, moved there and placed in twips: one step.
inline void srUbicarEn(QWidget* w, QWidget* pContenedor, double dLeft, double dTop, double dWidth,
                       double dHeight = -1)
{
    srPonerEn(w, pContenedor);
    srMoverTwips(w, dLeft, dTop, dWidth, dHeight);
}
}
