// The chart's hot path and the trend logger: a redraw of 10 series whose trend files are at the
// 2,000,000-byte cap (one sample a second, about a day), the window the last hour of the data, with
// the files as the reader already knows them, as changed by another program (seen anew), and as
// the logger appended to them; the same with the clock set back 10 minutes in each file (late in
// it, and early in it); one file with the clock set back read from the window and read whole; one
// display refresh logging 40 variables, with and without a chart that knows their files; and
// refreshes logging 40 variables whose files all reach the cap together, timed refresh by refresh
// (the longest is the one an operator would feel).
#include "carpeta_prueba.h"

#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "platform/superficie.h"
#include "state/estado.h"
#include "trends/grafico.h"
#include "trends/pagina_grafico.h"
#include "trends/tendencias.h"

#include <QApplication>
#include <QCheckBox>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::unique_ptr<CarpetaPrueba> g_carpeta;

void srPrepararEquipo(int iVariables)
{
    Identificacion.sNombreModelo = "ZR2";
    aEquipos = QVector<tEquipo>(2);
    aEquipos[0].sNombre = "Motor 1";
    iNumeroEquipos = 1;
    iEquipoSeleccionado = 0;
    aGrupos = QVector<tGrupo>(2);
    aGrupos[0].sNombre = "MEDICIONES";
    aGrupos[0].Propiedades = QVector<tPropiedad>(iVariables + 1);
    aGrupos[0].iNumeroPropiedades = qint16(iVariables);
    for (int i = 0; i < iVariables; ++i) {
        tPropiedad& p = aGrupos[0].Propiedades[i];
        p.sNombre = QString("Variable %1").arg(i);
        p.dMin = 0;
        p.dMax = 500;
        p.dValorGrafico = 230.1 + i;
    }
    iNumeroGrupos = 1;
    iGrupoMediciones = 0;
}

// A full trend file: one sample a second from 01/03/2024 00:00:00 until the cap (less iHolgura
// bytes) is reached; from line iAtras on, the clock stands 10 minutes back. Returns the time of
// the last sample.
QDateTime srEscribirTendencia(const QString& sArchivo, int iSemilla, int iHolgura = 0, int iAtras = -1)
{
    QByteArray d;
    d.reserve(int(kLimiteArchivoTendencia) + 64);
    QDateTime t(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);   // UTC: no time-zone look-up per line
    int i = 0;
    for (;; ++i) {
        if (i == iAtras) t = t.addSecs(-600);
        const QByteArray l = "\"" + t.toString("yyyyMMddHHmmss").toLatin1() + ";"
            + QByteArray::number(200 + ((i * 7 + iSemilla * 13) % 100) / 3.0, 'g', 15) + "\"\r\n";
        if (d.size() + l.size() > kLimiteArchivoTendencia - iHolgura) break;
        d += l;
        t = t.addSecs(1);
    }
    QFile f(sArchivo);
    f.open(QIODevice::WriteOnly);
    f.write(d);
    return t.addSecs(-1);
}

// A file that changed at the same length (a time of change one second later) is looked at anew.
void srTocar(const QString& sArchivo)
{
    struct stat st {};
    const QByteArray s = QFile::encodeName(sArchivo);
    if (::stat(s.constData(), &st) != 0) return;
    const timespec t[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
    utimensat(AT_FDCWD, s.constData(), t, 0);
}

// The timed redraw, on its own so that a profiler can count just it
// (valgrind --tool=callgrind --toggle-collect='*srDibujarMedido*').
[[gnu::noinline]] void srDibujarMedido() { srDibujarGrafico(); }

// Arguments: where the clock goes back (0 never, 1 at 3/4 of each file, 2 at 1/20 of it), and
// what happened to the files before each redraw: 0 nothing; 1 another program changed them at
// the same length (the reader looks at them whole again: the files as seen for the first time);
// 2 the logger appended a sample to each (the files stay 20,000 bytes short of the cap).
void BM_DibujarDiezSeriesLlenas(benchmark::State& estado)
{
    const int iAtras = estado.range(0) == 1 ? 60000 : estado.range(0) == 2 ? 4000 : -1;
    const int iCambio = int(estado.range(1));
    g_carpeta = std::make_unique<CarpetaPrueba>();
    const QString sCarpeta = g_carpeta->ruta("dat/tendencias/ZR2/Motor 1");
    QDir().mkpath(sCarpeta);
    srPrepararEquipo(10);
    QDateTime fin;
    for (int i = 0; i < 10; ++i) fin = srEscribirTendencia(sCarpeta + QString("/Variable %1.txt").arg(i), i, iCambio == 2 ? 20000 : 0, iAtras);
    fdtHoraActualGrafico = [fin] { return fin; };
    PaginaGrafico pagina;
    pagina.fbPaginaMostrada = [] { return true; };
    pagina.resize(1200, 700);
    pagina.show();
    QCoreApplication::processEvents();
    srInicializarGrafico();
    for (int i = 0; i < 10; ++i) pagina.Check_Grafico_Variable[i]->setChecked(true);
    pagina.Combo_Grafico_Rangos_Tiempo->setEditText("1 hora");
    srAplicarRangoTiempo();
    // The reader trusts what it knows of a file once the file's last change lies a tick of the
    // file system's clock back, or was the logger's own.
    QThread::msleep(100);
    srDibujarGrafico();
    QDateTime sello = fin;
    for (auto _ : estado) {
        if (iCambio == 1) {
            estado.PauseTiming();
            for (int i = 0; i < 10; ++i) srTocar(sCarpeta + QString("/Variable %1.txt").arg(i));
            estado.ResumeTiming();
        } else if (iCambio == 2) {
            estado.PauseTiming();
            sello = sello.addSecs(1);
            for (qint16 k = 0; k < 10; ++k) srRegistrarTendencia(0, k, sello.toString("yyyyMMddHHmmss"));
            estado.ResumeTiming();
        }
        srDibujarMedido();
    }
    estado.counters["bytes_de_los_archivos"] = 10.0 * QFileInfo(sCarpeta + "/Variable 0.txt").size();
    srCerrarArchivosTendencia();
    g_carpeta.reset();
}
BENCHMARK(BM_DibujarDiezSeriesLlenas)
    ->ArgNames({"atras", "cambio"})
    ->Args({0, 0})->Args({0, 1})->Args({0, 2})->Args({1, 0})->Args({1, 1})->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

// One full file with the clock set back 10 minutes (at 3/4 of it, or at 1/20), its samples taken
// as a chart does: read from the last hour's start, or read whole.
void BM_LeerConRelojAtrasado(benchmark::State& estado)
{
    g_carpeta = std::make_unique<CarpetaPrueba>(CarpetaPrueba::Vacia);
    const QString sArchivo = g_carpeta->ruta("t.txt");
    const QDateTime fin = srEscribirTendencia(sArchivo, 0, 0, estado.range(0) == 1 ? 60000 : 4000);
    const QDateTime t = fin.addSecs(-3600);
    const tFechaHora inicio{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
    const bool bEntero = estado.range(1) != 0;
    LectorTendencia lector;
    qint64 iMuestras = 0;
    for (auto _ : estado) {
        if (bEntero ? lector.abrir(sArchivo) : lector.abrir(sArchivo, inicio)) {
            SegundosDesde segundos(inicio);
            tMuestraTendencia m;
            iMuestras = 0;
            double dSuma = 0;
            while (lector.siguiente(m)) {
                dSuma += segundos(m.f) + m.dValor;
                ++iMuestras;
            }
            benchmark::DoNotOptimize(dSuma);
        }
    }
    estado.counters["muestras_leidas"] = double(iMuestras);
    g_carpeta.reset();
}
BENCHMARK(BM_LeerConRelojAtrasado)
    ->ArgNames({"atras", "entero"})
    ->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

// Argument: whether a chart knows the 40 files (the logger then tells the reader of each append).
void BM_RegistrarCuarentaVariables(benchmark::State& estado)
{
    g_carpeta = std::make_unique<CarpetaPrueba>();
    QDir().mkpath(g_carpeta->ruta("dat/tendencias"));
    srPrepararEquipo(40);
    for (qint16 k = 0; k < 40; ++k) srRegistrarTendencia(0, k, "20240301100000");
    if (estado.range(0) != 0) {
        LectorTendencia lector;
        for (qint16 k = 0; k < 40; ++k)
            lector.abrir(fsArchivoTendencia(fsCarpetaTendenciasActual(), aGrupos[0].Propiedades[k].sNombre), {2024, 3, 1, 9, 0, 0});
    }
    for (auto _ : estado) {
        for (qint16 k = 0; k < 40; ++k) srRegistrarTendencia(0, k, "20240301100000");
    }
    srCerrarArchivosTendencia();
    g_carpeta.reset();
}
BENCHMARK(BM_RegistrarCuarentaVariables)->ArgName("grafico")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


// 40 files a few samples short of the cap, then 100 refreshes: every file is capped once.
void BM_RegistrarPasadoElLimite(benchmark::State& estado)
{
    g_carpeta = std::make_unique<CarpetaPrueba>();
    const QString sCarpeta = g_carpeta->ruta("dat/tendencias/ZR2/Motor 1");
    QDir().mkpath(sCarpeta);
    srPrepararEquipo(40);
    const int iPasadas = 100;
    double dPeorMs = 0, dPeorTotalMs = 0;
    qint64 iCapados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        srCerrarArchivosTendencia();
        for (int k = 0; k < 40; ++k) {
            srEscribirTendencia(sCarpeta + QString("/Variable %1.txt").arg(k), k, 60);   // 3 samples short
        }
        estado.ResumeTiming();
        double dPeor = 0;
        for (int n = 0; n < iPasadas; ++n) {
            const auto t0 = std::chrono::steady_clock::now();
            for (qint16 k = 0; k < 40; ++k) srRegistrarTendencia(0, k, QString("202403021000%1").arg(n % 60, 2, 10, QChar('0')));
            dPeor = std::max(dPeor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        estado.PauseTiming();
        dPeorMs = dPeor;
        dPeorTotalMs = std::max(dPeorTotalMs, dPeor);
        iCapados = 0;
        for (int k = 0; k < 40; ++k)
            if (QFileInfo(sCarpeta + QString("/Variable %1.txt").arg(k)).size() < kLimiteArchivoTendencia / 2 + 10000) ++iCapados;
        estado.ResumeTiming();
    }
    estado.counters["pasada_mas_larga_ms"] = dPeorMs;
    estado.counters["peor_de_todas_ms"] = dPeorTotalMs;
    estado.counters["capados"] = double(iCapados);
    srCerrarArchivosTendencia();
    g_carpeta.reset();
}
BENCHMARK(BM_RegistrarPasadoElLimite)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
