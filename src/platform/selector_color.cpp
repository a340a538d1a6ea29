#include "platform/selector_color.h"

#include "platform/colores.h"

#include <QColorDialog>

namespace plataforma {

namespace {
ManejadorColor manejadorActual;
}

void srFijarManejadorColor(ManejadorColor manejador)
{
    manejadorActual = std::move(manejador);
}

bool fbElegirColor(qint32 lColorInicial, qint32& lColorElegido, QWidget* parent)
{
    if (manejadorActual)
        return manejadorActual(lColorInicial, lColorElegido);
    const QColor c = QColorDialog::getColor(fcColor(lColorInicial), parent, QStringLiteral("Color"));
    if (!c.isValid())
        return false;
    lColorElegido = flColor(c);
    return true;
}

}
