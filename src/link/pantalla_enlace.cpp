#include "link/pantalla_enlace.h"

namespace {
class PantallaMuda : public PantallaEnlace {
public:
    void srMostrarConectado() override {}
    void srMostrarDesconectado(qint32, const QString &) override {}
    void srAgregarRegistroConexion(const QString &) override {}
    QString fsDireccionElegida() const override { return {}; }
    void srMarcarNoInicializado() override {}
    QSize fTamanoPulso() const override { return {}; }
    QPixmap fImagenCorazon() const override { return {}; }
    void srMostrarPulso(const QImage &) override {}
};
PantallaMuda g_pantallaMuda;
PantallaEnlace *g_pPantalla = nullptr;
}

PantallaEnlace &PantallaDelEnlace()
{
    return g_pPantalla ? *g_pPantalla : g_pantallaMuda;
}

void srFijarPantallaEnlace(PantallaEnlace *pPantalla)
{
    g_pPantalla = pPantalla;
}
