#pragma once
#include "platform/twips.h"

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

// Moves and sizes a widget in twips. A height below 1 keeps the widget's own height.
inline void srMoverTwips(QWidget* w, double dLeft, double dTop, double dWidth, double dHeight = -1)
{
    const int iAlto = dHeight >= 1 ? twipsAPixeles(dHeight) : w->height();
    const QRect r(twipsAPixeles(dLeft), twipsAPixeles(dTop), qMax(0, twipsAPixeles(dWidth)), qMax(0, iAlto));
    if (w->geometry() != r) w->setGeometry(r);
}

// The container a widget should be in, moved there and placed in twips: one step.
inline void srUbicarEn(QWidget* w, QWidget* pContenedor, double dLeft, double dTop, double dWidth,
                       double dHeight = -1)
{
    srPonerEn(w, pContenedor);
    srMoverTwips(w, dLeft, dTop, dWidth, dHeight);
}
}
