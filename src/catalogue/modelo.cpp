/*
 * Defines the shared property model state. Emptying it keeps one spare group and sets the count to
 * zero.
 */
#include "catalogue/modelo.h"

QVector<tGrupo> aGrupos(1);
qint16 iNumeroGrupos = 0;
qint16 iModeloSeleccionado = -1;
bool bAgruparPorSubgrupos = true;
bool bMostrarVariablesOcultas = false;
qint16 iGrupoConfiguracion = 0;

void srVaciarModelo()
{
    aGrupos = QVector<tGrupo>(1);
    iNumeroGrupos = 0;
}
