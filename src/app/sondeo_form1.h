#pragma once

class Form1;

// The main window's part in polling (polling/pantalla_sondeo.h): installed by Form1 when it is
// built, removed when it goes. Also refills the fault selector whenever it receives the focus.
void srInstalarPantallaSondeo(Form1 *f);
void srQuitarPantallaSondeo(Form1 *f);
