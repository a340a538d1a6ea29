#include "cierre_prueba.h"

#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

void srBorrarCarpetaYMensajes(CarpetaPrueba*& carpeta, MensajesPrueba*& mensajes)
{
    delete carpeta;
    carpeta = nullptr;
    delete mensajes;
    mensajes = nullptr;
}

void srCerrarPruebaVentana(Form1*& f, CarpetaPrueba*& carpeta, MensajesPrueba*& mensajes)
{
    srDescargarVentanaPrincipal(f);
    srBorrarCarpetaYMensajes(carpeta, mensajes);
}
