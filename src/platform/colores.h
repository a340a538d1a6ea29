#pragma once
#include <QColor>

// Colours are Windows colour references: 0x00BBGGRR, red in the low byte; top bit set names a
// system colour (mapped onto palette roles).
namespace plataforma {
QColor fcColor(qint32 lColor);
qint32 flColor(const QColor& c);               // back to 0x00BBGGRR
constexpr qint32 RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
}
