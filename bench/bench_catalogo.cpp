// Start-up cost of the catalogue: 101 models, each with a 500-row register map.
//  - BM_PrimeraLectura: the catalogue and every map read into their records (no widgets, no
//    pictures), once, in a fresh process: what the program's start-up pays, page faults of a new
//    heap included.
//  - BM_PrimeraLecturaConImagenes: the main window's whole start-up step for the catalogue, also the
//    first in a fresh process: the maps, the model list of the add-device dialog and each model's
//    pictures tested and loaded into the four picture lists.
//  - BM_LeerMapa500: one 500-row map read again and again in this process (the parser alone, its
//    memory already faulted in).
// Each fresh process is this program started again with "--hijo <kind> <folder>": it starts Qt as
// the program does, times the one step and prints its time; the benchmark reports that time.
// Counters: CPU time in the program and in the kernel (summed over the threads that read the maps),
// the page faults and the memory the step kept.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include "app/form1.h"
#include "app/form_agregar.h"
#include "catalogue/catalogo.h"
#include "platform/carpeta.h"
#include "platform/texto.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QProcess>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

std::unique_ptr<CarpetaPrueba> g_pCarpeta;
QString g_sPrograma;

// ---- The fresh process

struct tMedida {
    double dSegundos = 0;
    double dSegundosUsuario = 0;   // CPU time in the program
    double dSegundosSistema = 0;   // CPU time in the kernel: mostly the new heap's page faults
    long lFallosPagina = 0;
    double dBytes = 0;   // memory the step kept
};

double fdSegundos(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; }

template <class Paso>
tMedida ftMedir(Paso paso, bool& bBien)
{
    rusage u0{}, u1{};
    const size_t lAntes = mallinfo2().uordblks + mallinfo2().hblkhd;
    getrusage(RUSAGE_SELF, &u0);
    const auto t0 = std::chrono::steady_clock::now();
    bBien = paso();
    const auto t1 = std::chrono::steady_clock::now();
    getrusage(RUSAGE_SELF, &u1);
    const size_t lDespues = mallinfo2().uordblks + mallinfo2().hblkhd;
    tMedida m;
    m.dSegundos = std::chrono::duration<double>(t1 - t0).count();
    m.dSegundosUsuario = fdSegundos(u1.ru_utime) - fdSegundos(u0.ru_utime);
    m.dSegundosSistema = fdSegundos(u1.ru_stime) - fdSegundos(u0.ru_stime);
    m.lFallosPagina = u1.ru_minflt - u0.ru_minflt;
    m.dBytes = double(lDespues) - double(lAntes);
    return m;
}

// The child's whole life: Qt started as the program starts it, the step timed once, its figures on
// the standard output. Nothing is torn down: the process ends at once.
int fiHijo(char** argv, const char* sPaso, const char* sCarpeta)
{
    int iArgumentos = 1;
    QApplication app(iArgumentos, argv);
    MensajesPrueba mensajes;
    plataforma::srFijarCarpetaPrograma(QString::fromLocal8Bit(sCarpeta));
    bool bBien = false;
    tMedida m;
    if (std::strcmp(sPaso, "catalogo") == 0) {
        m = ftMedir([] { return fbLeerCatalogo({}) && iNumeroTiposDispositivo == kMaxTiposDispositivo; }, bBien);
    } else {
        // The window as the start-up has it when it reads the catalogue: made, and its first pictures
        // loaded (so the picture formats' plug-ins are too).
        auto* f = new Form1;
        for (const char* s : {"imag/led_rojo_apagado_16x16.bmp", "imag/ZKA_peq.gif"})
            QImageReader(plataforma::fsRutaPrograma(QString::fromLatin1(s))).read();
        m = ftMedir([f] {
            return f->srLeerArchivoDispositivos() && iNumeroTiposDispositivo == kMaxTiposDispositivo
                && f->ImageList_Iconofotos_Dispositivos.cuenta() == kMaxTiposDispositivo;
        }, bBien);
    }
    if (!bBien || mensajes.cuenta() != 0) {
        std::printf("fallo %s\n", qPrintable(mensajes.ultimo()));
        std::fflush(stdout);
        std::_Exit(1);
    }
    std::printf("medida %.9f %.9f %.9f %ld %.0f\n", m.dSegundos, m.dSegundosUsuario, m.dSegundosSistema,
                m.lFallosPagina, m.dBytes);
    std::fflush(stdout);
    std::_Exit(0);
}

// ---- The benchmarks

bool fbCorrerHijo(const char* sPaso, tMedida& m, QString& sError)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(g_sPrograma, {QStringLiteral("--hijo"), QString::fromLatin1(sPaso), g_pCarpeta->ruta()});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) {
        sError = QStringLiteral("the fresh process did not end");
        return false;
    }
    const QString sSalida = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    const QStringList partes = sSalida.section('\n', -1).split(' ');
    if (p.exitCode() != 0 || partes.size() != 6 || partes[0] != QLatin1String("medida")) {
        sError = sSalida.isEmpty() ? QString::fromLocal8Bit(p.readAllStandardError()) : sSalida;
        return false;
    }
    m.dSegundos = partes[1].toDouble();
    m.dSegundosUsuario = partes[2].toDouble();
    m.dSegundosSistema = partes[3].toDouble();
    m.lFallosPagina = partes[4].toLong();
    m.dBytes = partes[5].toDouble();
    return true;
}

void srPrimeraLectura(benchmark::State& state, const char* sPaso)
{
    double dUsuario = 0, dSistema = 0, dFallos = 0, dBytes = 0;
    for (auto _ : state) {
        tMedida m;
        QString sError;
        if (!fbCorrerHijo(sPaso, m, sError)) {
            state.SkipWithError(qPrintable(sError));
            break;
        }
        state.SetIterationTime(m.dSegundos);
        dUsuario += m.dSegundosUsuario;
        dSistema += m.dSegundosSistema;
        dFallos += double(m.lFallosPagina);
        dBytes += m.dBytes;
    }
    const double n = qMax<double>(1, double(state.iterations()));
    state.counters["usuario_ms"] = dUsuario / n * 1e3;
    state.counters["sistema_ms"] = dSistema / n * 1e3;
    state.counters["fallos_pagina"] = dFallos / n;
    state.counters["memoria_MB"] = dBytes / n / (1 << 20);
    state.counters["modelos"] = kMaxTiposDispositivo;
}

void BM_PrimeraLectura(benchmark::State& state) { srPrimeraLectura(state, "catalogo"); }
BENCHMARK(BM_PrimeraLectura)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_PrimeraLecturaConImagenes(benchmark::State& state) { srPrimeraLectura(state, "imagenes"); }
BENCHMARK(BM_PrimeraLecturaConImagenes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_LeerMapa500(benchmark::State& state)
{
    MensajesPrueba mensajes;
    fbLeerCatalogo({});
    for (auto _ : state) {
        state.PauseTiming();
        aTiposDispositivo[0].Registros = QVector<tRegistroMapa>(1);
        state.ResumeTiming();
        srLeerMapaDeRegistros(0);
        benchmark::DoNotOptimize(aTiposDispositivo[0].iNumeroRegistros);
    }
    if (aTiposDispositivo[0].iNumeroRegistros != kFilasMapa || mensajes.cuenta() != 0)
        state.SkipWithError("map not read whole");
    aTiposDispositivo.fill(tTipoDispositivo());
    iNumeroTiposDispositivo = 0;
}
BENCHMARK(BM_LeerMapa500)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--hijo") == 0)
        return fiHijo(argv, argv[2], argv[3]);
    QApplication app(argc, argv);
    g_sPrograma = QCoreApplication::applicationFilePath();
    g_pCarpeta = carpetaGenerada();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pCarpeta.reset();
    return 0;
}
