// One tick's decoding of 500 live properties of mixed kinds: registers from the group's image in
// memory, bit fields, float conversion, scaling, then each display kind's formatter (no widgets:
// the silent value view).
#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "catalogue/identificacion_modelo.h"
#include "polling/decodificacion.h"
#include "polling/formateo.h"
#include "polling/led.h"
#include "polling/textos_valores.h"
#include "polling/valores_calculados.h"
#include "state/estado_enlace.h"

#include <benchmark/benchmark.h>

namespace {

// One property kind in the mix. srPrepararModelo copies its read control, value type, read mode,
// bit range and bit-field flag into each property it makes.
struct tTipo {
    const char *sFormato;
    qint16 iControlLectura, iTipoValor, iModoLectura;
    qint16 iBitInicial, iBitFinal;
    bool bCampoDeBits;
};

// A mix like a measurement and history model: values, reals, options, formulas, texts, LEDs.
const tTipo kTipos[] = {
    {"F9", 1, 2, 12, 0, 0, false},          {"F5", 1, 3, 13, 0, 0, false},
    {"F38", 1, 4, 14, 0, 0, false},         {"F12.1", 1, 2, 16, 8, 23, false},
    {"F19", 16, 2, 12, 0, 0, false},        {"F12.0", 16, 2, 16, 0, 7, false},
    {"F20", 2, 4, 12, 0, 0, false},         {"F43", 2, 4, 12, 0, 0, false},
    {"DESBALANCE_I_%", 2, 4, 12, 0, 0, false}, {"T2", 8, 2, 16, 0, 0, false},
    {"F27A", 8, 2, 12, 0, 7, true},         {"F47A_4_A", 8, 2, 16, 0, 47, false},
    {"F27.2", 32, 1, 12, 2, 2, false},      {"F30.7", 32, 1, 16, 0, 0, false},
};

// Fills the global model with 5 groups of 100 properties each, 500 in all, through which the tick
// runs. The vectors hold one slot more than the counts (6 groups, 101 properties), and only the
// counted ones are set.
void srPrepararModelo()
{
    aGrupos = QVector<tGrupo>(6);
    iNumeroGrupos = 5;
    int n = 0;
    for (int g = 0; g < 5; ++g) {
        tGrupo &grupo = aGrupos[g];
        grupo.sNombre = QStringLiteral("GRUPO%1").arg(g);
        grupo.lValores = QVector<qint32>(400);
        for (int a = 0; a < grupo.lValores.size(); ++a)
            grupo.lValores[a] = (a * 2654435761u) & 0xFFFF;
        grupo.Propiedades = QVector<tPropiedad>(101);
        grupo.iNumeroPropiedades = 100;
        for (int k = 0; k < 100; ++k, ++n) {
            // n runs on across groups, so the kinds do not restart per group. For example, group 1
            // starts at n = 100, and 100 % 14 = 2 gives "F38".
            const tTipo &t = kTipos[n % std::size(kTipos)];
            tPropiedad &p = grupo.Propiedades[k];
            p.sNombre = QStringLiteral("Var %1").arg(n);
            p.sFormato = QLatin1String(t.sFormato);
            p.iControlLectura = t.iControlLectura;
            p.iTipoValor = t.iTipoValor;
            p.iModoLectura = t.iModoLectura;
            p.iBitInicial = t.iBitInicial;
            p.iBitFinal = t.iBitFinal;
            p.iBit = t.iBitInicial;
            p.bCampoDeBits = t.bCampoDeBits;
            // The highest address is 3 × 99 = 297. A 20-register block from there ends at 316,
            // inside the 400 values.
            p.lDireccion = 3 * k;
            p.iLongitudBloque = 20;
            p.sUnidadMostrada = QStringLiteral("V");
            p.iOperacion = (n % 3 == 0) ? 2 : 0;
            p.sFactor = QStringLiteral("10");
            p.sFactorTCExterno = QStringLiteral("0");
            p.iNumeroOpciones = 14;
            // Fills 15 options, 0 to 14, while iNumeroOpciones says 14.
            for (int j = 0; j <= 14; ++j) {
                p.dOpciones << j;
                p.sOpciones << QStringLiteral("Opción %1").arg(j);
            }
            p.sTextoFueraDeRango = QStringLiteral("F.D.Rango");
            // Marks the display as loaded for the kind of read control the tick dispatches to.
            p.bCargadoEtiquetaValor = t.iControlLectura == 1 || t.iControlLectura == 2 || t.iControlLectura == 8;
            p.bCargadoEnumerado = t.iControlLectura == 16;
            p.bCargadoLed = t.iControlLectura == 32;
            p.bInicializado = true;
        }
    }
    // These are the names of properties n = 0, 14 and 28, all of the first kind ("F9").
    tDesbalance.sDesbalanceCorriente = {QStringLiteral("Var 0"), QStringLiteral("Var 14"), QStringLiteral("Var 28"), QString()};
    Identificacion.iTensionNominal = 208;
    Identificacion.iRangoCorriente = 32;
    bConectado = true;
}

// The decode steps of the poll cycle for one property, straight from the group's image.
void srDecodificar(tGrupo &g, tPropiedad &p)
{
    // Reads straight from the group's image at the property's address, with no bounds check here.
    const qint32 *r = g.lValores.constData() + p.lDireccion;
    Moneda v;
    double f = 0;
    switch (p.iModoLectura) {
    case 12: v = r[0]; break;
    // Low word plus high word × 65536. For example, r[0] = 5 and r[1] = 2 give 5 + 131072 =
    // 131077.
    case 13: v = Moneda::fcSumar(r[0], Moneda(r[1]).fcPorEntero(65536)); break;
    case 14: f = fdConvertirAFlotante(r[1], r[0]); break;
    case 16:
        // Grows the block only when it is too short, so only the first tick allocates. Later ticks
        // copy into the same storage.
        if (p.lBloque.size() < p.iLongitudBloque + 1)
            p.lBloque.resize(p.iLongitudBloque + 1);
        std::copy(r, r + p.iLongitudBloque, p.lBloque.begin());
        break;
    default: break;
    }
    p.cyValorLeido = v;
    p.dValorFlotante = f;
    p.cyValor = -1;
    p.dValor = -1.1;
    // Only bit-field properties go through the mask; the others take the raw read value.
    p.cyValorMascara = p.bCampoDeBits ? Moneda(fiAplicarMascara(p)) : p.cyValorLeido;
    srAplicarFactor(p, Identificacion.bTCExterno);
    p.dValorGrafico = -2.0;
}

void BM_DecodificarTick(benchmark::State &state)
{
    // Setup runs before the timed loop, so only the decoding and formatting are measured.
    srPrepararModelo();
    qint32 lTick = 0;
    for (auto _ : state) {
        ++lTick;
        // A running index over all groups, 0 to 499, given to each formatter beside the group and
        // property indexes.
        qint16 iC = 0;
        for (qint16 i = 0; i < iNumeroGrupos; ++i) {
            tGrupo &g = aGrupos[i];
            // Changes one value per group each tick. Tick 7, for example, writes 7 into value 7.
            // The index stays below 300, inside the addresses in use.
            g.lValores[lTick % 300] = lTick & 0xFFFF;   // some values change every tick
            for (qint16 k = 0; k < g.iNumeroPropiedades; ++k, ++iC) {
                tPropiedad &p = g.Propiedades[k];
                srDecodificar(g, p);
                switch (p.iControlLectura) {
                case 1: srMostrarValor(i, k, iC); break;
                case 2: srCalcularValorFormula(i, k, iC); break;
                case 8: srFormatearValorTexto(i, k, iC); break;
                case 16: srMostrarEnumerado(i, k, iC); break;
                case 32: srProcesarValorLed(i, k, iC); break;
                default: break;
                }
                srTomarValorDesbalance(p, tDesbalance);
            }
        }
        benchmark::DoNotOptimize(aGrupos[0].Propiedades[0].dValorGrafico);
    }
    // 500 is 5 groups × 100 properties per tick.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_DecodificarTick)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
