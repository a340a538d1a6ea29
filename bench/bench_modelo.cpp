// Build of a property model of 500 properties: map to groups, windows, split, formats and the
// panel calls (to the silent panels), as a device selection runs it.
//  - BM_ConstruirModelo500: the 500-property model.
//  - BM_ConstruirModelo2000/<n>: 2,000 properties in groups of n (100, or all in one), with the
//    silent panels; BM_ConstruirPaneles2000/<n> the same with the real property pages (offscreen),
//    shown and painted once. A build should cost about the same whatever the size of its groups.
//  - BM_Seleccion/<n>: a device selection whose measurement group has n properties (500, 1,000,
//    2,000): model, panels and the chart's series, and the heap it holds per property. The cost
//    should grow in step with n.
#include "paginas_mostradas.h"

#include "catalogue/catalogo.h"
#include "formats/constructor.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"
#include "trends/grafico.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// 500 properties in 5 groups: plain values, scaled values, option lists, a split word (F12,
// 8 parts each) and a range, in 5 subgroups per group.
void srPrepararMapa()
{
    static const char *const kCodigos[] = {"F9", "F5", "F19", "F0", "F42", "F9_TEMP", "F3", "F10"};
    tTipoDispositivo &t = aTiposDispositivo[0];
    t = tTipoDispositivo();
    t.sTipoInterno = QStringLiteral("BENCH");
    t.iTipoDispositivo = 13;
    t.Registros.clear();
    int iPropiedades = 0;
    for (int g = 0; g < 5; ++g) {
        const QString sGrupo = QStringLiteral("GRUPO%1").arg(g);
        int a = 100 * g;
        auto agregar = [&](const QString &sDireccion, const QString &sFormato, int iCuenta) {
            tRegistroMapa r;
            r.sGrupo = sGrupo;
            r.sGrupoInteres = sGrupo;
            r.sDireccion = sDireccion;
            r.bRango = sDireccion.contains(QLatin1Char('-'));
            r.lDireccion = r.bRango ? -1 : sDireccion.toInt();
            r.sNombre = QStringLiteral("Var %1").arg(iPropiedades);
            r.sDescripcion = r.sNombre;
            r.sAcceso = QStringLiteral("RW");
            r.dMax = 1000;
            r.sEscala = QStringLiteral("/10");
            r.sUnidadMostrada = QStringLiteral("V");
            r.sTipoFormato = sFormato;
            r.sSubgrupo = QStringLiteral("SUB%1").arg(iPropiedades % 5);
            t.Registros << r;
            iPropiedades += iCuenta;
        };
        agregar(QStringLiteral("%1").arg(a), QStringLiteral("F12"), 8);   // 8 parts
        a += 5;
        agregar(QStringLiteral("%1-%2").arg(a).arg(a + 9), QStringLiteral("F9"), 10);   // 10 elements
        a += 10;
        for (int k = 0; k < 82; ++k, ++a)
            agregar(QString::number(a), QString::fromLatin1(kCodigos[k % 8]), 1);
    }
    t.Registros << tRegistroMapa();
    t.iNumeroRegistros = static_cast<qint16>(t.Registros.size() - 1);
    iModeloSeleccionado = 0;
    Q_ASSERT(iPropiedades == 500);
}

void BM_ConstruirModelo500(benchmark::State &state)
{
    srPrepararMapa();
    // The silent panels stand in, so the figure is the model's own.
    srFijarPanelesPropiedades(nullptr);
    int iTotal = 0;
    for (auto _ : state) {
        srVaciarModelo();
        srCargarPropiedades();
        iTotal = 0;
        for (qint16 i = 0; i < iNumeroGrupos; ++i) iTotal += aGrupos[i].iNumeroPropiedades;
        benchmark::DoNotOptimize(iTotal);
    }
    state.counters["propiedades"] = iTotal;
}
BENCHMARK(BM_ConstruirModelo500)->Unit(benchmark::kMillisecond);

// n plain properties (values, scaled values, option lists) with no subgroup named, in the groups
// that fsGrupo names by row: each group's rows lie in one frame.
template <typename F>
void srPrepararMapaPlano(int n, F fsGrupo)
{
    static const char *const kCodigos[] = {"F9", "F5", "F19", "F0", "F3", "F10"};
    tTipoDispositivo &t = aTiposDispositivo[0];
    t = tTipoDispositivo();
    t.sTipoInterno = QStringLiteral("BENCH");
    t.iTipoDispositivo = 13;
    t.Registros.clear();
    for (int k = 0; k < n; ++k) {
        tRegistroMapa r;
        r.sGrupo = fsGrupo(k);
        r.sGrupoInteres = r.sGrupo;
        r.sDireccion = QString::number(k);
        r.lDireccion = k;
        r.sNombre = QStringLiteral("Var %1").arg(k);
        r.sDescripcion = r.sNombre;
        r.sAcceso = QStringLiteral("RW");
        r.dMax = 1000;
        r.sEscala = QStringLiteral("/10");
        r.sUnidadMostrada = QStringLiteral("V");
        r.sTipoFormato = QString::fromLatin1(kCodigos[k % 6]);
        t.Registros << r;
    }
    t.Registros << tRegistroMapa();
    t.iNumeroRegistros = static_cast<qint16>(t.Registros.size() - 1);
    iModeloSeleccionado = 0;
}

// 2,000 plain properties, iPorGrupo to a group.
void srPrepararMapa2000(int iPorGrupo)
{
    srPrepararMapaPlano(2000, [iPorGrupo](int k) { return QStringLiteral("GRUPO%1").arg(k / iPorGrupo); });
}

void BM_ConstruirModelo2000(benchmark::State &state)
{
    srPrepararMapa2000(int(state.range(0)));
    srFijarPanelesPropiedades(nullptr);
    for (auto _ : state) {
        srVaciarModelo();
        srCargarPropiedades();
        benchmark::DoNotOptimize(iNumeroGrupos);
    }
    state.counters["grupos"] = iNumeroGrupos;
}
BENCHMARK(BM_ConstruirModelo2000)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ConstruirPaneles2000(benchmark::State &state)
{
    srPrepararMapa2000(int(state.range(0)));
    PaginasMostradas p;
    for (auto _ : state) {
        state.PauseTiming();
        p.srDescargar();   // it also forgets the selected model
        iModeloSeleccionado = 0;
        state.ResumeTiming();
        srCargarPropiedades();
        QCoreApplication::processEvents();
    }
    state.counters["grupos"] = iNumeroGrupos;
}
BENCHMARK(BM_ConstruirPaneles2000)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// One measurement group of n plain properties: the chart makes a series of each.
void srPrepararMediciones(int n)
{
    srPrepararMapaPlano(n, [](int) { return QStringLiteral("MEDICIONES"); });
}

// Heap bytes in use.
double fdMemoriaEnUso()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// What the operator waits for when selecting a device whose measurement group has n properties,
// again after the same device: its panels and series torn down, the model, the panels and the
// chart's series built, and the pages shown and painted once. The chart page is hidden, as it is
// while the device's page is on show. "KB_por_propiedad" is the heap the loaded device holds,
// per property, over what it holds with nothing loaded. (Across selections the heap also grows by
// Qt's pixmap cache, which the style fills with pictures of new widgets up to its own limit.)
void BM_Seleccion(benchmark::State &state)
{
    const int n = int(state.range(0));
    srPrepararMediciones(n);
    PaginasMostradas p(PaginasMostradas::ConGrafico);
    auto seleccionar = [&] {
        p.srDescargar();
        iModeloSeleccionado = 0;
        srCargarPropiedades();
        srInicializarGrafico();
        QCoreApplication::processEvents();
    };
    // A first selection and teardown, so that Qt's caches are warm when the heap is weighed.
    seleccionar();
    p.srDescargar();
    const double dVacio = fdMemoriaEnUso();
    iModeloSeleccionado = 0;
    srCargarPropiedades();
    srInicializarGrafico();
    QCoreApplication::processEvents();
    const double dCargado = fdMemoriaEnUso();
    for (auto _ : state)
        seleccionar();
    state.counters["propiedades"] = PaginasMostradas::fiPropiedades();
    state.counters["series"] = iNumeroVariablesGrafico;
    state.counters["KB_por_propiedad"] = (dCargado - dVacio) / 1024.0 / n;
}
BENCHMARK(BM_Seleccion)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
