#pragma once

#include <QString>
#include <QStringList>

class CarpetaPrueba;
class Form1;

// The main window as the program starts it: loaded, its connection wizard closed by its own
// button, its main loop ticking every millisecond (the poll cycle sets its own interval later).
// Null when the start-up said stop.
Form1* fpCargarVentanaPrincipal();

// The end of a test with a main window: the link closed, the window destroyed, every global and
// window put back to its start, and the deferred deletions run. Leaves f null.
void srDescargarVentanaPrincipal(Form1*& f);

// Writes a device list into the program folder's dat/ and opens it through the open dialog, as the
// operator does; the main loop then loads it (and selects a lone device). False when the file cannot
// be written or the dialog does not take its name.
bool fbAbrirListaEnDialogo(CarpetaPrueba& carpeta, const QString& sArchivo, const QStringList& lineas);

// The group of the selected model with that name, -1 when there is none.
int fiGrupoPorNombre(const QString& sNombre);

// Shows that group's page on the device tab, as a click on its tab does. False when there is none.
bool fbMostrarGrupo(Form1* f, const QString& sNombre);
