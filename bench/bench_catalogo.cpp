// Start-up cost of the catalogue: 101 models, each with a 500-row register map.
//  - BM_LeerCatalogo: the catalogue and every map read into their records (no widgets, no pictures).
//  - BM_LeerMapa500: one 500-row map read again.
//  - BM_ArranqueCatalogoConImagenes: the main window's whole start-up step for the catalogue: the
//    maps, the model list of the add-device dialog and each model's pictures tested and loaded into
//    the four picture lists.
// Freeing what the previous iteration read is not timed: the real start-up reads into empty records.
// Nor is the memory so freed given back to the system between iterations (glibc would: the
// catalogue is the top of the heap, and its larger blocks are mapped on their own), or each
// iteration would time faulting some 30 MB in again rather than the reading. Setting
// MALLOC_TRIM_THRESHOLD_ or MALLOC_MMAP_THRESHOLD_ leaves the allocator as the environment says.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "app/form_agregar.h"
#include "catalogue/catalogo.h"
#include "platform/texto.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include <malloc.h>

#include <memory>

namespace {

constexpr int kFilasMapa = 500;

// The shipped data folder with a generated catalogue of 101 models over it. Each model has its own
// picture files, copies of a shipped model's.
std::unique_ptr<CarpetaPrueba> carpetaGenerada()
{
    auto carpeta = std::make_unique<CarpetaPrueba>(CarpetaPrueba::Datos);
    const char* const kReales[] = {"ZR1", "ZR2", "ZR2R", "ZMR", "ZWB"};
    QStringList catalogo;
    catalogo << "\"# Clave\",\"Nombre\",\"Descripcion\",\"Mapa\",\"Tipo\",\"Icono\",\"Foto\",0,0,0,0,0";
    for (int m = 0; m < kMaxTiposDispositivo; ++m) {
        const QString sClave = QString("M%1").arg(m);
        catalogo << plataforma::EscritorRegistro()
                        .texto(sClave).texto("Modelo " + sClave).texto("Generado").texto("mapa_" + sClave + ".txt")
                        .texto("tipo_" + sClave + ".txt").texto(sClave + "_icono.gif").texto(sClave + ".gif")
                        .entero(1 + m % 17).numero(1.0).numero(-1).entero(m % 2).entero(1)
                        .linea();
        QStringList mapa;
        for (int r = 0; r < kFilasMapa; ++r) {
            const bool bRango = r % 50 == 49;
            mapa << plataforma::EscritorRegistro()
                        .texto(r < 100 ? "IDENTIFICACION" : r < 300 ? "MEDICIONES" : "CONFIGURACION")
                        .texto(bRango ? QString("%1-%2").arg(1000 + r * 10).arg(1009 + r * 10) : QString::number(r))
                        .texto(QString("Variable numero %1").arg(r)).texto(QString("VAR_%1").arg(r))
                        .texto(r % 3 ? "R" : "RW").numero(0).numero(65535).entero(1).texto("V").texto("/10")
                        .texto("x2").texto("V").texto(r % 7 ? "F9" : "F51").numero(12.5)
                        .texto("MEDICIONES").texto(QString("SUBGRUPO %1").arg(r / 20))
                        .linea();
        }
        carpeta->escribirLineas("cfg/mapa_" + sClave + ".txt", mapa);
        const QString sReal = QLatin1String(kReales[m % 5]);
        for (const QString& sPatron : {QStringLiteral("%1_icono.gif"), QStringLiteral("%1.gif"),
                                       QStringLiteral("mini_%1.gif"), QStringLiteral("iconofoto_%1.gif")})
            carpeta->escribir("imag/" + sPatron.arg(sClave), carpeta->leer("imag/" + sPatron.arg(sReal)));
    }
    carpeta->escribirLineas("cfg/dispositivos.txt", catalogo);
    return carpeta;
}

// Frees the catalogue read by the previous iteration.
void srVaciarCatalogo()
{
    aTiposDispositivo.fill(tTipoDispositivo());
    iNumeroTiposDispositivo = 0;
}

void BM_LeerCatalogo(benchmark::State& state)
{
    auto carpeta = carpetaGenerada();
    MensajesPrueba mensajes;
    for (auto _ : state) {
        state.PauseTiming();
        srVaciarCatalogo();
        state.ResumeTiming();
        const bool bBien = fbLeerCatalogo({});
        benchmark::DoNotOptimize(bBien);
        if (!bBien || iNumeroTiposDispositivo != kMaxTiposDispositivo || mensajes.cuenta() != 0) {
            state.SkipWithError("catalogue not read whole");
            break;
        }
    }
    state.counters["registros"] = double(kMaxTiposDispositivo) * kFilasMapa;
    srVaciarCatalogo();
}
BENCHMARK(BM_LeerCatalogo)->Unit(benchmark::kMillisecond);

void BM_LeerMapa500(benchmark::State& state)
{
    auto carpeta = carpetaGenerada();
    MensajesPrueba mensajes;
    fbLeerCatalogo({});
    for (auto _ : state) {
        state.PauseTiming();
        aTiposDispositivo[0].Registros = QVector<tRegistroMapa>(1);
        state.ResumeTiming();
        srLeerMapaDeRegistros(0);
        benchmark::DoNotOptimize(aTiposDispositivo[0].iNumeroRegistros);
    }
    if (aTiposDispositivo[0].iNumeroRegistros != kFilasMapa)
        state.SkipWithError("map not read whole");
    srVaciarCatalogo();
}
BENCHMARK(BM_LeerMapa500)->Unit(benchmark::kMicrosecond);

void BM_ArranqueCatalogoConImagenes(benchmark::State& state)
{
    auto carpeta = carpetaGenerada();
    MensajesPrueba mensajes;
    Form1* f = fpCargarVentanaPrincipal();
    if (!f || iNumeroTiposDispositivo != kMaxTiposDispositivo) {
        state.SkipWithError("main window not started with the generated catalogue");
        if (f)
            srDescargarVentanaPrincipal(f);
        return;
    }
    for (auto _ : state) {
        // Back to the state the start-up finds: empty records, lists and model combo.
        state.PauseTiming();
        srVaciarCatalogo();
        Form_Agregar()->Combo_Nuevo_Dispositivo_Tipo->clear();
        f->ImageList_Iconos_Dispositivos.limpiar();
        f->ImageList_Mini_Fotos_Dispositivos.limpiar();
        f->ImageList_Iconofotos_Dispositivos.limpiar();
        state.ResumeTiming();
        const bool bBien = f->srLeerArchivoDispositivos();
        benchmark::DoNotOptimize(bBien);
        if (!bBien || iNumeroTiposDispositivo != kMaxTiposDispositivo
            || f->ImageList_Iconofotos_Dispositivos.cuenta() != kMaxTiposDispositivo || mensajes.cuenta() != 0) {
            state.SkipWithError("start-up step failed");
            break;
        }
    }
    state.counters["modelos"] = kMaxTiposDispositivo;
    srDescargarVentanaPrincipal(f);
}
BENCHMARK(BM_ArranqueCatalogoConImagenes)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MALLOC_TRIM_THRESHOLD_") && qEnvironmentVariableIsEmpty("MALLOC_MMAP_THRESHOLD_")) {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
