// Start-up to the main window shown, from the shipped program folder (catalogue, maps, pictures,
// preferences): from the making of the main window to its first paint, less the time the splash
// stays up by design (it waits for the main loop's twelfth tick; here the loop ticks every
// millisecond and that wait is measured and taken out). The connection wizard that follows is
// closed by the benchmark and not timed; neither is the teardown.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "app/form_presentacion.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Reloj = std::chrono::steady_clock;

// The moments that matter, seen on their way to the widgets.
class Marcas : public QObject {
public:
    Reloj::time_point presentacionMostrada, presentacionOculta, ventanaPintada;
    bool bPintada = false;
    void olvidar() { bPintada = false; presentacionMostrada = presentacionOculta = {}; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (qobject_cast<FormPresentacion*>(o)) {
            if (e->type() == QEvent::Show) presentacionMostrada = Reloj::now();
            if (e->type() == QEvent::Hide && presentacionOculta == Reloj::time_point{}) presentacionOculta = Reloj::now();
        } else if (!bPintada && e->type() == QEvent::Paint && qobject_cast<Form1*>(o)) {
            ventanaPintada = Reloj::now();
            bPintada = true;
        }
        return false;
    }
};

Marcas* g_pMarcas = nullptr;

void BM_ArranqueHastaVentana(benchmark::State& state)
{
    Marcas& m = *g_pMarcas;
    std::vector<double> presentacion;
    for (auto _ : state) {
        m.olvidar();
        const auto t0 = Reloj::now();
        Form1* f = fpCargarVentanaPrincipal();
        for (int i = 0; f && !m.bPintada && i < 1000; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!f || !m.bPintada) {
            state.SkipWithError("the main window was not shown");
            srDescargarVentanaPrincipal(f);
            break;
        }
        const double dEspera = std::chrono::duration<double>(m.presentacionOculta - m.presentacionMostrada).count();
        state.SetIterationTime(std::chrono::duration<double>(m.ventanaPintada - t0).count() - dEspera);
        presentacion.push_back(dEspera * 1e3);
        srDescargarVentanaPrincipal(f);
    }
    double dSuma = 0;
    for (double d : presentacion) dSuma += d;
    state.counters["espera_presentacion_ms"] = presentacion.empty() ? 0 : dSuma / presentacion.size();
}

BENCHMARK(BM_ArranqueHastaVentana)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    if (!carpeta.valida()) return 1;
    Marcas marcas;
    g_pMarcas = &marcas;
    app.installEventFilter(&marcas);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.removeEventFilter(&marcas);
    if (mensajes.cuenta() != 0) std::fprintf(stderr, "mensajes: %s\n", qPrintable(mensajes.ultimo()));
    return 0;
}
