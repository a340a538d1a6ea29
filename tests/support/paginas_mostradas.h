#pragma once
#include "platform/lista_imagenes.h"

#include <QWidget>

class PaginaPropiedades;
class PaginaGrafico;

// The property pages in a shown window (offscreen), installed as the panels and the value view the
// model writes to; with ConGrafico also the chart page, built in the same window and hidden as it
// is while the device's page is on show. The pages' pictures are not loaded. The destructor tears
// the panels down and puts the silent stand-ins back.
class PaginasMostradas {
public:
    enum Grafico { SinGrafico, ConGrafico };
    explicit PaginasMostradas(Grafico grafico = SinGrafico);
    ~PaginasMostradas();
    PaginasMostradas(const PaginasMostradas&) = delete;
    PaginasMostradas& operator=(const PaginasMostradas&) = delete;

    // Tears the loaded device's panels (and series) down, as a new selection does first, and runs
    // the events that follow.
    void srDescargar();

    // The properties of every group built.
    static int fiPropiedades();

    QWidget ventana;
    plataforma::ListaImagenes iconos, leds;
    PaginaPropiedades* pagina = nullptr;
    PaginaGrafico* grafico = nullptr;
};
