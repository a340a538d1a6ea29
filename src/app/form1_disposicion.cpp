// The main window's layout: one resize routine and the routines of its regions, in twips.
#include "app/form1.h"

#include "state/estado.h"
#include "platform/pestanas.h"
#include "trends/grafico.h"

#include <QMenuBar>
#include <QResizeEvent>

void Form1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void Form1::Form_Resize()
{
    // The regions follow the window through the layouts; the chart redraws for its new size.
    if (bGraficoMaximizado) srAjustarGraficoMaximizado();
    srDibujarGrafico();
}

void Form1::srAjustarGraficoMaximizado()
{
    const int iArriba = MenuBar->height() - Tab_Componentes->altoEncabezado();
    Tab_Componentes->setGeometry(0, iArriba, width(), height() - iArriba);
    Tab_Componentes->raise();
    MenuBar->raise();
}

void Form1::srAjustarDimenesionesTabComponentes() {}
void Form1::srAjustarDimensionesLista() {}
void Form1::srAjustarDimensionesTabPropiedades() {}
void Form1::srAjustarDimensionesReporteDatos() {}
void Form1::srAjustarDimensionesBarrasDeHerramientas() {}
void Form1::srAjustarDimensionesPlano() {}
void Form1::srAjustarDimensionesGrafico() {}
