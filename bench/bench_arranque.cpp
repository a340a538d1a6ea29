// Start-up as the operator waits for it: from starting a fresh process to the main window's first
// paint, from the shipped program folder (catalogue, maps, pictures, preferences), less the time the
// splash stays up by design.
// Each iteration starts this program again with "--hijo <folder>": it does what the program's main()
// does (Qt, the Spanish dialogs, the main window and its load), and watches the widgets' events from
// outside the program's code:
//  - the splash waits for the main loop's twelfth tick (12 x 250 ms); while it shows, the loop ticks
//    every millisecond instead, and the splash's whole time on screen is taken out;
//  - the window's first paint ends when its first repaint pass returns to the event loop.
// The child prints its moments on the monotonic clock and ends there: the connection wizard that
// follows the first paint and the teardown are not timed.
//  - BM_ArranqueHastaVentana: the time; counters: the part before main() (loading the program and its
//    libraries), and the splash's measured time on screen.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include "app/form1.h"
#include "app/form_presentacion.h"
#include "platform/carpeta.h"
#include "platform/traduccion.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
using Reloj = std::chrono::steady_clock;   // CLOCK_MONOTONIC: one clock for every process

long long flAhora() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Reloj::now().time_since_epoch()).count(); }

// ---- The fresh process

class Marcas : public QObject {
public:
    long long lMain = 0, lPresentacionMostrada = 0, lPresentacionOculta = 0, lPintada = 0;
    Form1* pVentana = nullptr;
    MensajesPrueba* pMensajes = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (qobject_cast<FormPresentacion*>(o)) {
            if (e->type() == QEvent::Show && lPresentacionMostrada == 0) {
                lPresentacionMostrada = flAhora();
                if (pVentana) pVentana->Timer1->setInterval(1);
            } else if (e->type() == QEvent::Hide && lPresentacionMostrada != 0 && lPresentacionOculta == 0) {
                lPresentacionOculta = flAhora();
                if (pVentana) pVentana->Timer1->setInterval(250);
            }
        } else if (lPintada == 0 && e->type() == QEvent::Paint && o == pVentana) {
            lPintada = -1;
            // Runs once this repaint pass has returned to the event loop.
            QTimer::singleShot(0, this, [this] {
                lPintada = flAhora();
                terminar();
            });
        }
        return false;
    }

private:
    void terminar()
    {
        if (pMensajes && pMensajes->cuenta() != 0) {
            std::printf("fallo %s\n", qPrintable(pMensajes->ultimo()));
            std::fflush(stdout);
            std::_Exit(1);
        }
        std::printf("medida %lld %lld %lld %lld\n", lMain, lPresentacionMostrada, lPresentacionOculta, lPintada);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

int fiHijo(char** argv, const char* sCarpeta)
{
    Marcas marcas;
    marcas.lMain = flAhora();
    int iArgumentos = 1;
    QApplication app(iArgumentos, argv);
    app.setQuitOnLastWindowClosed(false);
    plataforma::fbCargarTraduccionQt();
    plataforma::srFijarCarpetaPrograma(QString::fromLocal8Bit(sCarpeta));
    MensajesPrueba mensajes;   // a message box would stop the start-up: it is answered and reported
    marcas.pMensajes = &mensajes;
    app.installEventFilter(&marcas);
    auto* pVentana = new Form1;
    marcas.pVentana = pVentana;
    pVentana->Form_Load();
    std::printf("fallo la ventana principal no se pintó\n");
    std::fflush(stdout);
    std::_Exit(1);
}

// ---- The benchmark

QString g_sPrograma;
CarpetaPrueba* g_pCarpeta = nullptr;

void BM_ArranqueHastaVentana(benchmark::State& state)
{
    double dAntesDeMain = 0, dPresentacion = 0;
    for (auto _ : state) {
        QProcess p;
        const long long lInicio = flAhora();
        p.start(g_sPrograma, {QStringLiteral("--hijo"), g_pCarpeta->ruta()});
        const bool bTermino = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit;
        const QString sSalida = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().section('\n', -1);
        const QStringList partes = sSalida.split(' ');
        if (!bTermino || p.exitCode() != 0 || partes.size() != 5 || partes[0] != QLatin1String("medida")) {
            const QString sError = sSalida.isEmpty() ? QString::fromLocal8Bit(p.readAllStandardError()) : sSalida;
            state.SkipWithError(qPrintable(sError));
            break;
        }
        const long long lMain = partes[1].toLongLong(), lMostrada = partes[2].toLongLong();
        const long long lOculta = partes[3].toLongLong(), lPintada = partes[4].toLongLong();
        const double dEspera = double(lOculta - lMostrada) * 1e-9;
        state.SetIterationTime(double(lPintada - lInicio) * 1e-9 - dEspera);
        dAntesDeMain += double(lMain - lInicio) * 1e-9;
        dPresentacion += dEspera;
    }
    const double n = qMax<double>(1, double(state.iterations()));
    state.counters["antes_de_main_ms"] = dAntesDeMain / n * 1e3;
    state.counters["espera_presentacion_ms"] = dPresentacion / n * 1e3;
}
BENCHMARK(BM_ArranqueHastaVentana)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--hijo") == 0) return fiHijo(argv, argv[2]);
    QApplication app(argc, argv);
    g_sPrograma = QCoreApplication::applicationFilePath();
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    if (!carpeta.valida()) return 1;
    g_pCarpeta = &carpeta;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
