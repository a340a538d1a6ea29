// The property panels of a 500-property model with real widgets (offscreen): building them,
// tearing them down, and a refresh of every value that changes no text and no colour.
#include "paginas_mostradas.h"

#include "catalogue/catalogo.h"
#include "formats/constructor.h"
#include "catalogue/modelo.h"
#include "panels/pagina_propiedades.h"
#include "polling/vista_valores.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 500 properties in 5 groups of 5 subgroups: values, option lists with combos, LED words
// (12 parts each), writable values with text boxes and a range shown as a compact block.
void srPrepararMapa()
{
    static const char* const kCodigos[] = {"F9", "F3", "F19", "F9", "F42", "F3"};
    tTipoDispositivo& t = aTiposDispositivo[0];
    t = tTipoDispositivo();
    t.sTipoInterno = QStringLiteral("BENCH");
    t.iTipoDispositivo = 13;
    t.Registros.clear();
    int iPropiedades = 0;
    for (int g = 0; g < 5; ++g) {
        const QString sGrupo = QStringLiteral("GRUPO%1").arg(g);
        int a = 100 * g;
        auto agregar = [&](const QString& sDireccion, const QString& sFormato, int iCuenta) {
            tRegistroMapa r;
            r.sGrupo = sGrupo;
            r.sGrupoInteres = sGrupo;
            r.sDireccion = sDireccion;
            r.bRango = sDireccion.contains(QLatin1Char('-'));
            r.lDireccion = r.bRango ? -1 : sDireccion.toInt();
            r.sNombre = QStringLiteral("Variable %1").arg(iPropiedades);
            r.sDescripcion = r.sNombre;
            r.sAcceso = QStringLiteral("RW");
            r.dMax = 1000;
            r.sTipoFormato = sFormato;
            r.sSubgrupo = QStringLiteral("SUBGRUPO %1").arg(iPropiedades % 5);
            t.Registros << r;
            iPropiedades += iCuenta;
        };
        agregar(QString::number(a++), QStringLiteral("F18"), 12);
        agregar(QStringLiteral("%1-%2").arg(a).arg(a + 9), QStringLiteral("F9"), 10);
        a += 10;
        for (int k = 0; k < 78; ++k, ++a) agregar(QString::number(a), QString::fromLatin1(kCodigos[k % 6]), 1);
    }
    t.Registros << tRegistroMapa();
    t.iNumeroRegistros = static_cast<qint16>(t.Registros.size() - 1);
    iModeloSeleccionado = 0;
    Q_ASSERT(iPropiedades == 500);
}

// The shown pages, and the 500-property model built into them.
struct Entorno : PaginasMostradas {
    void construir()
    {
        srPrepararMapa();
        srCargarPropiedades();
    }
};

Entorno* g_pEntorno = nullptr;   // made once the application exists
Entorno& entorno() { return *g_pEntorno; }

void BM_ConstruirPaneles500(benchmark::State& state)
{
    Entorno& e = entorno();
    for (auto _ : state) {
        state.PauseTiming();
        e.srDescargar();
        state.ResumeTiming();
        e.construir();
        // Shown once: the pending show and layout work runs here.
        QCoreApplication::processEvents();
    }
    state.counters["propiedades"] = PaginasMostradas::fiPropiedades();
    state.counters["controles"] = e.pagina->fiElementosCargados();
}
BENCHMARK(BM_ConstruirPaneles500)->Unit(benchmark::kMillisecond);

void BM_DescargarPaneles500(benchmark::State& state)
{
    Entorno& e = entorno();
    for (auto _ : state) {
        state.PauseTiming();
        e.pagina->srDescargarPropiedades();
        e.construir();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        e.srDescargar();
    }
}
BENCHMARK(BM_DescargarPaneles500)->Unit(benchmark::kMillisecond);

// What a tick's display refresh writes for every property, with every text and colour unchanged.
void BM_RefrescoSinCambios500(benchmark::State& state)
{
    Entorno& e = entorno();
    e.pagina->srDescargarPropiedades();
    e.construir();
    QCoreApplication::processEvents();
    VistaValores& v = Vista();
    auto refrescar = [&] {
        int iC = 0;
        for (qint16 i = 0; i < iNumeroGrupos; ++i)
            for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k, ++iC) {
                const tPropiedad& p = aGrupos[i].Propiedades[k];
                const ControlValor c = p.bCargadoEnumerado ? ControlValor::Enumerado : ControlValor::Lbl_Valor;
                if (p.bCargadoLed) v.srMostrarLed(qint16(iC), false);
                v.srFijarTexto(c, qint16(iC), QStringLiteral("12.50 V"));
                v.srFijarColorLetra(c, qint16(iC), 0x00FF0000);
                v.srMostrarMensajeLeyendo(false);
            }
    };
    refrescar();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        refrescar();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RefrescoSinCambios500)->Unit(benchmark::kMicrosecond);

// The same with every value text changed.
void BM_RefrescoConCambios500(benchmark::State& state)
{
    Entorno& e = entorno();
    e.pagina->srDescargarPropiedades();
    e.construir();
    QCoreApplication::processEvents();
    VistaValores& v = Vista();
    int n = 0;
    for (auto _ : state) {
        ++n;
        const QString s = QString::number(n);
        int iC = 0;
        for (qint16 i = 0; i < iNumeroGrupos; ++i)
            for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k, ++iC) {
                const tPropiedad& p = aGrupos[i].Propiedades[k];
                v.srFijarTexto(p.bCargadoEnumerado ? ControlValor::Enumerado : ControlValor::Lbl_Valor, qint16(iC), s);
            }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RefrescoConCambios500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_pEntorno = new Entorno;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete g_pEntorno;
    benchmark::Shutdown();
    return 0;
}
