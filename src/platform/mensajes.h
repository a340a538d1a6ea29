#pragma once
#include <QString>
#include <functional>

// Message boxes with the application's title. Tests install a handler that records the text and
// answers, so no test blocks on a dialog.
namespace plataforma {

// Plain constants so that buttons and an icon add up without casts.
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbYesNoCancel = 3, vbYesNo = 4;
// Icons may be added to the buttons value (vbYesNo + vbQuestion); the handler receives the sum.
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7;

constexpr const char* kTituloAplicacion = "TALMERA";

int MsgBox(const QString& sTexto, int iBotones = vbOKOnly);
// The same with a title of its own (the overwrite question's "ADVERTENCIA"); empty: the application's.
int MsgBox(const QString& sTexto, int iBotones, const QString& sTitulo);

// The handler receives the title the box would carry ("TALMERA" unless the caller named one).
using ManejadorMensajes = std::function<int(const QString& sTexto, int iBotones, const QString& sTitulo)>;
// Installs a handler in place of the real box; an empty handler restores the box.
void srFijarManejadorMensajes(ManejadorMensajes manejador);
}
