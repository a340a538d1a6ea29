#include "trends/grafico.h"

#include "state/estado.h"

qint16 iNumeroVariablesGrafico = 0;
qint32 lXInicio = 0, lYInicio = 0, lXFin = 0, lYFin = 0;

void srInicializarGrafico() { iNumeroVariablesGrafico = 0; }
void srFechaFinAhora() {}
void srAplicarRangoTiempo() {}
void srDibujarGrafico() {}
void srRestaurarGraficoMaximizado()
{
    // Without the chart there is nothing maximised to bring back.
    bGraficoMaximizado = false;
}
void srDibujarRecuadroLupa() {}
