#include "polling/vista_valores.h"

namespace {
class VistaMuda : public VistaValores {
public:
    void srFijarTexto(ControlValor, qint16, const QString &) override {}
    void srFijarColorLetra(ControlValor, qint16, qint32) override {}
    qint32 flColorFondo(ControlValor, qint16) const override { return 0; }
    void srMostrarLed(qint16, bool) override {}
    void srMostrarMensajeLeyendo(bool) override {}
};
VistaMuda g_vistaMuda;
VistaValores *g_pVista = nullptr;
}

void VistaValores::srOcultarLed(qint16) {}

VistaValores &Vista()
{
    return g_pVista ? *g_pVista : g_vistaMuda;
}

void srFijarVistaValores(VistaValores *pVista)
{
    g_pVista = pVista;
}
