// Build of a property model of 500 properties: map to groups, windows, split, formats and the
// panel calls (to the silent panels), as a device selection runs it.
#include "catalogue/catalogo.h"
#include "formats/constructor.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"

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

} // namespace

BENCHMARK_MAIN();
