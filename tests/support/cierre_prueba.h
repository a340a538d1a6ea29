#pragma once
#include "ventana_prueba.h"

class CarpetaPrueba;
class MensajesPrueba;

// The end of a test that ran the main window over a temporary program folder: the window unloaded
// (srDescargarVentanaPrincipal), then the relay stopped, the folder removed and the message recorder
// dropped, in that order. Every pointer is left null; a null one is skipped.
void srCerrarPruebaVentana(Form1*& f, CarpetaPrueba*& carpeta, MensajesPrueba*& mensajes);

template <class Esclavo>
void srCerrarPruebaVentana(Form1*& f, Esclavo*& esclavo, CarpetaPrueba*& carpeta, MensajesPrueba*& mensajes);

// The folder and the recorder alone (the tail of the above).
void srBorrarCarpetaYMensajes(CarpetaPrueba*& carpeta, MensajesPrueba*& mensajes);

template <class Esclavo>
void srCerrarPruebaVentana(Form1*& f, Esclavo*& esclavo, CarpetaPrueba*& carpeta, MensajesPrueba*& mensajes)
{
    srDescargarVentanaPrincipal(f);
    delete esclavo;
    esclavo = nullptr;
    srBorrarCarpetaYMensajes(carpeta, mensajes);
}
