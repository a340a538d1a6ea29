#include "paginas_mostradas.h"

#include "catalogue/modelo.h"
#include "catalogue/paneles.h"
#include "panels/pagina_propiedades.h"
#include "platform/pestanas.h"
#include "polling/vista_valores.h"
#include "trends/grafico.h"
#include "trends/pagina_grafico.h"

#include <QCoreApplication>
#include <QVBoxLayout>

PaginasMostradas::PaginasMostradas(Grafico g)
{
    auto* l = new QVBoxLayout(&ventana);
    pagina = new PaginaPropiedades(&ventana, &iconos, &leds);
    l->addWidget(pagina->Tab_Propiedades);
    srFijarPanelesPropiedades(pagina);
    srFijarVistaValores(pagina);
    if (g == ConGrafico) {
        grafico = new PaginaGrafico(&ventana);
        grafico->hide();
        grafico->resize(1000, 700);
        grafico->fbPaginaMostrada = [] { return false; };
        srInicializarGrafico();
    }
    ventana.resize(1000, 700);
    ventana.show();
    QCoreApplication::processEvents();
}

PaginasMostradas::~PaginasMostradas()
{
    srDescargar();
    srFijarPanelesPropiedades(nullptr);
    srFijarVistaValores(nullptr);
}

void PaginasMostradas::srDescargar()
{
    pagina->srDescargarPropiedades();
    if (grafico) srDescargarVariablesGrafico();
    QCoreApplication::processEvents();
}

int PaginasMostradas::fiPropiedades()
{
    int n = 0;
    for (qint16 i = 0; i < iNumeroGrupos; ++i) n += aGrupos[i].iNumeroPropiedades;
    return n;
}
