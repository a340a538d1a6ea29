#pragma once

class Form1;

// The main window as the program starts it: loaded, its connection wizard closed by its own
// button, its main loop ticking every millisecond (the poll cycle sets its own interval later).
// Null when the start-up said stop.
Form1* fpCargarVentanaPrincipal();

// The end of a test with a main window: the link closed, the window destroyed, every global and
// window put back to its start, and the deferred deletions run. Leaves f null.
void srDescargarVentanaPrincipal(Form1*& f);
