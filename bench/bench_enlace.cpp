// One 80-register read over loopback Modbus/TCP: through the link (LeerRegistros with its reply
// handling, activity strip and yielding wait) against the same read through a bare Qt client.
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
#include <benchmark/benchmark.h>

namespace {
EsclavoQt* g_pEsclavo = nullptr;

void BM_LeerRegistros80_Enlace(benchmark::State& state)
{
    FormModbus& m = Modbus();
    m.bUtilizarTCP = true;
    m.sDireccionTCPIP = "127.0.0.1";
    m.iPuertoTCP = qint16(g_pEsclavo->puerto());
    m.srConectar();
    QEventLoop bucle;
    while (!m.bComunicacionTCPEstablecida) bucle.processEvents(QEventLoop::WaitForMoreEvents);
    m.srMostrarConectado();
    for (auto _ : state) {
        const qint16 r = m.LeerRegistros(1, 1, 80);
        if (r != 0 || lRegistros[79] != 79) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lRegistros[79]);
    }
    m.Cerrar_Puerto();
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
    QModbusTcpClient cliente;
    cliente.setConnectionParameter(QModbusDevice::NetworkAddressParameter, "127.0.0.1");
    cliente.setConnectionParameter(QModbusDevice::NetworkPortParameter, g_pEsclavo->puerto());
    cliente.setTimeout(1200);
    cliente.setNumberOfRetries(0);
    cliente.connectDevice();
    QEventLoop bucle;
    while (cliente.state() != QModbusDevice::ConnectedState) bucle.processEvents(QEventLoop::WaitForMoreEvents);
    for (auto _ : state) {
        QModbusReply* r = cliente.sendReadRequest(QModbusDataUnit(QModbusDataUnit::HoldingRegisters, 0, 80), 1);
        while (!r->isFinished()) bucle.processEvents(QEventLoop::WaitForMoreEvents);
        const QModbusDataUnit u = r->result();
        if (r->error() != QModbusDevice::NoError || u.value(79) != 79) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(u.value(79));
        delete r;
    }
    cliente.disconnectDevice();
}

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
    EsclavoQt esclavo(200);
    if (!esclavo.iniciar()) return 1;
    QVector<quint16> valores(80);
    for (int i = 0; i < 80; ++i) valores[i] = quint16(i);
    esclavo.fijar(0, valores);
    g_pEsclavo = &esclavo;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    srDescargarModbus();
    return 0;
}
