// The main window's device-list methods: thin forwards to the list file's reader and writer, and
// the list's unloading.
#include "app/form1.h"

#include "state/estado.h"
#include "app/form_agregar.h"
#include "catalogue/equipos.h"

void Form1::srLeerArchivoGeneral()
{
    if (!fbLeerArchivoGeneral())
        return;
    Form_Agregar()->srCargarEquiposEnLista();
    bArchivoGeneralLeido = true;
}

void Form1::srEscribirArchivoGeneral()
{
    fbEscribirArchivoGeneral();
}

void Form1::srDescargarEquipos()
{
    iNumeroEquipos = 0;
    aEquipos = QVector<tEquipo>(1);
    sEquipoSeleccionado.clear();
    iEquipoSeleccionado = -1;
}
