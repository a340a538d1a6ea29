#pragma once
#include <QEvent>
#include <QFocusEvent>

// A focus-out that means the operator left a box for another control of the same window, as a
// LostFocus handler expects; focus taken by another window (a message box, a popup) is not.
inline bool fbSalidaDeCaja(const QEvent* e)
{
    if (e->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}
