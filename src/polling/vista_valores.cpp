/*
 * Keeps the installed VistaValores behind Vista(). While none is installed, a private view stands
 * in that ignores every call and reports background colour 0.
 */
#include "polling/vista_valores.h"

#include "platform/instalable.h"

namespace {
class VistaMuda : public VistaValores {
public:
    void srFijarTexto(ControlValor, qint16, const QString &) override {}
    void srFijarColorLetra(ControlValor, qint16, qint32) override {}
    qint32 flColorFondo(ControlValor, qint16) const override { return 0; }
    void srMostrarLed(qint16, bool) override {}
    void srMostrarMensajeLeyendo(bool) override {}
};
plataforma::Instalable<VistaValores, VistaMuda> g_instalado;
}

void VistaValores::srOcultarLed(qint16) {}

VistaValores &Vista() { return g_instalado.get(); }

void srFijarVistaValores(VistaValores *pVista) { g_instalado.fijar(pVista); }
