#include "catalogue/modelo.h"

qint16 iNumeroGrupos = 0;
qint16 iModeloSeleccionado = -1;
bool bAgruparPorSubgrupos = true;
bool bMostrarVariablesOcultas = false;
qint16 iGrupoConfiguracion = 0;
