/*
 * Keeps the link's display: the installed PantallaEnlace, or PantallaMuda when none is installed.
 * PantallaMuda shows nothing, and its queries return null or empty values, so the link runs
 * without a window.
 */
#include "link/pantalla_enlace.h"

#include "platform/instalable.h"

namespace {
class PantallaMuda : public PantallaEnlace {
public:
    void srMostrarConectado() override {}
    void srMostrarDesconectado(qint32, const QString &) override {}
    void srAgregarRegistroConexion(const QString &) override {}
    // A null address makes srConectar keep the current one, and an empty size means there is no
    // strip to draw.
    QString fsDireccionElegida() const override { return {}; }
    void srMarcarNoInicializado() override {}
    QSize fTamanoPulso() const override { return {}; }
    QPixmap fImagenCorazon() const override { return {}; }
    void srMostrarPulso(const QImage &) override {}
};
plataforma::Instalable<PantallaEnlace, PantallaMuda> g_instalado;
}

PantallaEnlace &PantallaDelEnlace() { return g_instalado.get(); }

void srFijarPantallaEnlace(PantallaEnlace *pPantalla) { g_instalado.fijar(pPantalla); }
