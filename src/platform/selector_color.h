#pragma once
#include <QtGlobal>
#include <functional>

class QWidget;

// The colour picker (CommonDialog1 of the preferences). It opens on the colour given; true and the
// chosen colour (0x00BBGGRR) when the operator accepts, false when cancelled. Tests install a
// handler that answers in its place, so no test blocks on the dialog.
namespace plataforma {

bool fbElegirColor(qint32 lColorInicial, qint32& lColorElegido, QWidget* parent = nullptr);

using ManejadorColor = std::function<bool(qint32 lColorInicial, qint32& lColorElegido)>;
// Installs a handler in place of the dialog; an empty handler restores the dialog.
void srFijarManejadorColor(ManejadorColor manejador);
}
