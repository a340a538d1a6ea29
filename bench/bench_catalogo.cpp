// Start-up cost of the catalogue: 101 models, each with a 500-row register map.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include "catalogue/catalogo.h"
#include "platform/texto.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<CarpetaPrueba> carpetaGenerada()
{
    auto carpeta = std::make_unique<CarpetaPrueba>(CarpetaPrueba::Vacia);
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
        for (int r = 0; r < 500; ++r) {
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
    }
    carpeta->escribirLineas("cfg/dispositivos.txt", catalogo);
    return carpeta;
}

void BM_LeerCatalogo(benchmark::State& state)
{
    auto carpeta = carpetaGenerada();
    MensajesPrueba mensajes;
    for (auto _ : state) {
        const bool bBien = fbLeerCatalogo({});
        benchmark::DoNotOptimize(bBien);
        if (!bBien || iNumeroTiposDispositivo != kMaxTiposDispositivo || mensajes.cuenta() != 0) {
            state.SkipWithError("catalogue not read whole");
            break;
        }
    }
    state.counters["registros"] = double(kMaxTiposDispositivo) * 500;
}
BENCHMARK(BM_LeerCatalogo)->Unit(benchmark::kMillisecond);

void BM_LeerMapa500(benchmark::State& state)
{
    auto carpeta = carpetaGenerada();
    MensajesPrueba mensajes;
    fbLeerCatalogo({});
    for (auto _ : state) {
        srLeerMapaDeRegistros(0);
        benchmark::DoNotOptimize(aTiposDispositivo[0].iNumeroRegistros);
    }
}
BENCHMARK(BM_LeerMapa500)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
