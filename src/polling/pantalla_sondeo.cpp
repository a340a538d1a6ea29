#include "polling/pantalla_sondeo.h"

#include "platform/instalable.h"
#include "polling/tabla_historico.h"

namespace {
class PantallaSondeoMuda : public PantallaSondeo {
public:
    int fiPaginaComponentes() const override { return 0; }
    int fiPestanaPropiedades() const override { return 0; }
    void srDeterminarIDYModelo() override {}
    bool fbGraficoPreparado() const override { return false; }
    void srMostrarProgresoLectura(bool) override {}
    void srFijarProgresoLectura(int, int, int) override {}
    void srFijarTextoActualizando(const QString &) override {}
    void srFijarTextoReporteAux(const QString &) override {}
    void srFijarIntervaloTimer1(int) override {}
    void srReiniciarTimer1() override {}
    int fiIndiceComboAuxiliarHistorico() const override { return -1; }
};
plataforma::Instalable<PantallaSondeo, PantallaSondeoMuda> g_instalada;
RegistroTendencia g_registroTendencia;
}

int PantallaSondeo::fiDesplazamientoTabla(qint16, bool) const { return 0; }
void PantallaSondeo::srLimpiarTabla() {}
void PantallaSondeo::srPintarCeldaTabla(const tCeldaTabla &) {}

PantallaSondeo &PantallaDeSondeo() { return g_instalada.get(); }

void srFijarPantallaSondeo(PantallaSondeo *pPantalla) { g_instalada.fijar(pPantalla); }

void srFijarRegistroTendencia(RegistroTendencia f) { g_registroTendencia = std::move(f); }

const RegistroTendencia &fRegistroTendencia() { return g_registroTendencia; }
