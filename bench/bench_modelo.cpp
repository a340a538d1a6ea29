// Build of a property model of 500 properties: map to groups, windows, split, formats and the
// panel calls (to the silent panels), as a device selection runs it.
//  - BM_ConstruirModelo500: the 500-property model.
//  - BM_ConstruirModelo2000/<n>: 2,000 properties in groups of n (100, or all in one), with the
//    silent panels; BM_ConstruirPaneles2000/<n> the same with the real property pages (offscreen),
//    shown and painted once. A build should cost about the same whatever the size of its groups.
#include "catalogue/catalogo.h"
#include "formats/constructor.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"
#include "panels/pagina_propiedades.h"
#include "platform/lista_imagenes.h"
#include "platform/pestanas.h"

#include <QApplication>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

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

// 2,000 plain properties (values, scaled values, option lists), iPorGrupo to a group, with no
// subgroup named: each group's rows lie in one frame.
void srPrepararMapa2000(int iPorGrupo)
{
    static const char *const kCodigos[] = {"F9", "F5", "F19", "F0", "F3", "F10"};
    tTipoDispositivo &t = aTiposDispositivo[0];
    t = tTipoDispositivo();
    t.sTipoInterno = QStringLiteral("BENCH");
    t.iTipoDispositivo = 13;
    t.Registros.clear();
    for (int k = 0; k < 2000; ++k) {
        tRegistroMapa r;
        r.sGrupo = QStringLiteral("GRUPO%1").arg(k / iPorGrupo);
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

// The real property pages in a shown window; unloading the previous build is not timed.
struct Paginas {
    QWidget ventana;
    plataforma::ListaImagenes iconos, leds;
    PaginaPropiedades *pagina = nullptr;
    Paginas()
    {
        auto *l = new QVBoxLayout(&ventana);
        pagina = new PaginaPropiedades(&ventana, &iconos, &leds);
        l->addWidget(pagina->Tab_Propiedades);
        srFijarPanelesPropiedades(pagina);
        srFijarVistaValores(pagina);
        ventana.resize(1000, 700);
        ventana.show();
        QCoreApplication::processEvents();
    }
    ~Paginas()
    {
        pagina->srDescargarPropiedades();
        srFijarPanelesPropiedades(nullptr);
        srFijarVistaValores(nullptr);
    }
};

void BM_ConstruirPaneles2000(benchmark::State &state)
{
    srPrepararMapa2000(int(state.range(0)));
    Paginas p;
    for (auto _ : state) {
        state.PauseTiming();
        p.pagina->srDescargarPropiedades();   // it also forgets the selected model
        iModeloSeleccionado = 0;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        srCargarPropiedades();
        QCoreApplication::processEvents();
    }
    state.counters["grupos"] = iNumeroGrupos;
}
BENCHMARK(BM_ConstruirPaneles2000)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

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
