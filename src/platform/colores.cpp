#include "platform/colores.h"

#include <QGuiApplication>
#include <QPalette>

namespace plataforma {

namespace {

// Windows system colour indexes onto the palette roles that play the same part.
QColor colorSistema(int iIndice)
{
    const QPalette p = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (iIndice) {
    case 0: return p.color(QPalette::Button);                           // scroll bar
    case 1: return p.color(QPalette::Window);                           // desktop
    case 2: return p.color(QPalette::Active, QPalette::Highlight);       // active caption
    case 3: return p.color(QPalette::Inactive, QPalette::Highlight);     // inactive caption
    case 4: return p.color(QPalette::Window);                           // menu bar
    case 5: return p.color(QPalette::Base);                             // window background
    case 6: return p.color(QPalette::Shadow);                           // window frame
    case 7: return p.color(QPalette::WindowText);                       // menu text
    case 8: return p.color(QPalette::Text);                             // window text
    // 9 is what the preferences' white background swatch stores as the window background.
    case 9: return p.color(QPalette::Base);
    case 10: return p.color(QPalette::Mid);                             // active border
    case 11: return p.color(QPalette::Midlight);                        // inactive border
    case 12: return p.color(QPalette::Dark);                            // application workspace
    case 13: return p.color(QPalette::Highlight);                       // highlight
    case 14: return p.color(QPalette::HighlightedText);                 // highlight text
    case 15: return p.color(QPalette::Button);                          // button face
    case 16: return p.color(QPalette::Dark);                            // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);        // grey text
    case 18: return p.color(QPalette::ButtonText);                      // button text
    case 19: return p.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: return p.color(QPalette::Light);                           // button highlight
    case 21: return p.color(QPalette::Shadow);                          // 3D dark shadow
    case 22: return p.color(QPalette::Midlight);                        // 3D light
    case 23: return p.color(QPalette::ToolTipText);                     // info text
    case 24: return p.color(QPalette::ToolTipBase);                     // info background
    default: return p.color(QPalette::Window);
    }
}

}

QColor fcColor(qint32 lColor)
{
    if (lColor < 0)   // top bit: a system colour
        return colorSistema(lColor & 0xFF);
    return QColor(lColor & 0xFF, (lColor >> 8) & 0xFF, (lColor >> 16) & 0xFF);
}

qint32 flColor(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

}
