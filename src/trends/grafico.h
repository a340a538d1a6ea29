#pragma once
#include <QtGlobal>

// The chart services the main window and the main loop use. Stand-in until the chart is built:
// the routines keep the chart variables consistent and draw nothing.

extern qint16 iNumeroVariablesGrafico;
extern qint32 lXInicio, lYInicio, lXFin, lYFin;   // the dragged magnifier rectangle

void srInicializarGrafico();
void srFechaFinAhora();
void srAplicarRangoTiempo();
void srDibujarGrafico();
// Restores a maximised chart (the Click of Btn_Maximizar) before a menu command runs.
void srRestaurarGraficoMaximizado();
// Puts the chart without the rectangle back and draws the magnifier rectangle outline in white.
void srDibujarRecuadroLupa();
