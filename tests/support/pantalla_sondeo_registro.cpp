#include "pantalla_sondeo_registro.h"

PantallaSondeoRegistro::PantallaSondeoRegistro() { srFijarPantallaSondeo(this); }

PantallaSondeoRegistro::~PantallaSondeoRegistro()
{
    if (&PantallaDeSondeo() == this) srFijarPantallaSondeo(nullptr);
}

void PantallaSondeoRegistro::srDeterminarIDYModelo()
{
    ++iIdentificaciones;
    if (alIdentificar) alIdentificar();
}

void PantallaSondeoRegistro::srFijarProgresoLectura(int iMin, int iMax, int iValor)
{
    iProgresoMin = iMin;
    iProgresoMax = iMax;
    iProgresoValor = iValor;
}
