// One 80-register read over loopback Modbus/TCP from Qt's in-process server: through the link
// (LeerRegistros with its reply handling, activity strip and yielding wait, the main window's
// display installed) against the same read through a bare Qt client.
//
// BM_Alternado runs the sides in alternate blocks on connections open side by side, so both see
// the same machine, and reports the median of the blocks' ratios (link / bare client): "razon"
// for the link as the poll cycle uses it, "razon_escaneo" during a network scan (no display).
// The single-side cases below give each side's own figure.
#include "state/estado.h"
#include "app/form1.h"
#include "esclavo_qt.h"
#include "state/estado_enlace.h"
#include "link/modbus.h"
#include "platform/control_modbus.h"

#include <QApplication>
#include <QEventLoop>
#include <QModbusReply>
#include <QModbusTcpClient>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {
EsclavoQt* g_pEsclavo = nullptr;
constexpr int kRegistros = 80;

using Reloj = std::chrono::steady_clock;

// The link connected to the server, shown connected as after a real connect.
void srConectarEnlace()
{
    FormModbus& m = Modbus();
    m.bUtilizarTCP = true;
    m.sDireccionTCPIP = "127.0.0.1";
    m.iPuertoTCP = g_pEsclavo->puerto();
    m.srConectar();
    QEventLoop bucle;
    while (!m.bComunicacionTCPEstablecida) bucle.processEvents(QEventLoop::WaitForMoreEvents);
    m.srMostrarConectado();
}

bool fbLeerEnlace()
{
    const qint16 r = Modbus().LeerRegistros(1, 1, kRegistros);
    benchmark::DoNotOptimize(lRegistros[kRegistros - 1]);
    return r == 0 && lRegistros[kRegistros - 1] == kRegistros - 1;
}

// A bare Qt client with the link's settings (no retries, the same time-out).
std::unique_ptr<QModbusTcpClient> fpClienteQt()
{
    auto c = std::make_unique<QModbusTcpClient>();
    c->setConnectionParameter(QModbusDevice::NetworkAddressParameter, "127.0.0.1");
    c->setConnectionParameter(QModbusDevice::NetworkPortParameter, g_pEsclavo->puerto());
    c->setTimeout(1200);
    c->setNumberOfRetries(0);
    c->connectDevice();
    QEventLoop bucle;
    while (c->state() != QModbusDevice::ConnectedState) bucle.processEvents(QEventLoop::WaitForMoreEvents);
    return c;
}

bool fbLeerClienteQt(QModbusTcpClient& cliente)
{
    QEventLoop bucle;
    QModbusReply* r = cliente.sendReadRequest(QModbusDataUnit(QModbusDataUnit::HoldingRegisters, 0, kRegistros), 1);
    if (!r) return false;
    while (!r->isFinished()) bucle.processEvents(QEventLoop::WaitForMoreEvents);
    const QModbusDataUnit u = r->result();
    const bool bOk = r->error() == QModbusDevice::NoError && u.value(kRegistros - 1) == kRegistros - 1;
    benchmark::DoNotOptimize(u.value(kRegistros - 1));
    delete r;
    return bOk;
}

double fdMediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_Alternado(benchmark::State& state)
{
    constexpr int kBloque = 25;   // reads per side and block
    srConectarEnlace();
    auto cliente = fpClienteQt();
    // Times one block of reads of one side, in microseconds per read.
    enum Lado { ClienteQt, Enlace, Escaneo };
    auto bloque = [&](Lado lado) {
        bDetectando = lado == Escaneo;
        const auto t0 = Reloj::now();
        bool bOk = true;
        for (int i = 0; i < kBloque; ++i) bOk &= lado == ClienteQt ? fbLeerClienteQt(*cliente) : fbLeerEnlace();
        const double d = std::chrono::duration<double, std::micro>(Reloj::now() - t0).count() / kBloque;
        bDetectando = false;
        if (!bOk) state.SkipWithError("read failed");
        return d;
    };
    std::vector<double> qt, enlace, escaneo, razon, razonEscaneo;
    int iRonda = 0;
    for (auto _ : state) {
        // the order turns every round, so neither side always follows the other
        double d[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const Lado lado = Lado((k + iRonda) % 3);
            d[lado] = bloque(lado);
        }
        ++iRonda;
        qt.push_back(d[ClienteQt]);
        enlace.push_back(d[Enlace]);
        escaneo.push_back(d[Escaneo]);
        razon.push_back(d[Enlace] / d[ClienteQt]);
        razonEscaneo.push_back(d[Escaneo] / d[ClienteQt]);
    }
    state.counters["cliente_qt_us"] = fdMediana(qt);
    state.counters["enlace_us"] = fdMediana(enlace);
    state.counters["escaneo_us"] = fdMediana(escaneo);
    state.counters["razon"] = fdMediana(razon);
    state.counters["razon_escaneo"] = fdMediana(razonEscaneo);
    cliente->disconnectDevice();
    Modbus().Cerrar_Puerto();
}

void BM_LeerRegistros80_Enlace(benchmark::State& state)
{
    srConectarEnlace();
    for (auto _ : state)
        if (!fbLeerEnlace()) state.SkipWithError("read failed");
    Modbus().Cerrar_Puerto();
}

// The same read during a network scan: the reply only fills the buffer (no display, no strip).
void BM_LeerRegistros80_EnlaceEscaneo(benchmark::State& state)
{
    bDetectando = true;
    BM_LeerRegistros80_Enlace(state);
    bDetectando = false;
}

void BM_LeerRegistros80_ClienteQt(benchmark::State& state)
{
    auto cliente = fpClienteQt();
    for (auto _ : state)
        if (!fbLeerClienteQt(*cliente)) state.SkipWithError("read failed");
    cliente->disconnectDevice();
}

BENCHMARK(BM_Alternado)->Unit(benchmark::kMillisecond)->MinTime(6.0);
BENCHMARK(BM_LeerRegistros80_ClienteQt)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_LeerRegistros80_Enlace)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_LeerRegistros80_EnlaceEscaneo)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.modbus*=false");
    QApplication app(argc, argv);
    Form1 ventana;   // the link draws its display and strip on it, as in the program
    ventana.show();
    EsclavoQt esclavo(200);
    if (!esclavo.iniciar()) return 1;
    QVector<quint16> valores(kRegistros);
    for (int i = 0; i < kRegistros; ++i) valores[i] = quint16(i);
    esclavo.fijar(0, valores);
    g_pEsclavo = &esclavo;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    srDescargarModbus();
    return 0;
}
