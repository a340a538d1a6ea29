// One poll tick of a 500-property group: against Qt's in-process Modbus server (one 80-register
// chunk plus the remainder, decoding, refresh), and the decoding and refresh alone with nothing
// changed and with every value changed.
#include "esclavo_qt.h"
#include "pantalla_sondeo_registro.h"
#include "vista_prueba.h"

#include "catalogue/modelo.h"
#include "link/modbus.h"
#include "polling/actualizacion.h"
#include "polling/ciclo_lectura.h"
#include "polling/historico.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {
constexpr int kPropiedades = 500;

void srModelo500()
{
    tGrupo g;
    g.sNombre = QStringLiteral("MEDICIONES");
    for (int a = 0; a < kPropiedades; ++a) {
        tPropiedad p;
        p.lDireccion = a;
        p.lDireccionInicio = p.lDireccionFin = -1;
        p.sNombre = QStringLiteral("V%1").arg(a);
        p.sTipoFormato = QStringLiteral("F2");
        p.iModoLectura = 12;
        p.iControlLectura = 1;
        p.iTipoValor = 2;
        p.sFactor = p.sFactorTCExterno = QStringLiteral("10");
        p.iOperacion = 2;
        p.sUnidadMostrada = QStringLiteral("V");
        p.bCargadoEtiquetaValor = true;
        g.Propiedades.append(p);
    }
    g.Propiedades.append(tPropiedad());
    g.iNumeroPropiedades = kPropiedades;
    g.lDireccionMinima = 0;
    g.lDireccionMaxima = kPropiedades - 1;
    g.iLimiteValores = kPropiedades + 4;
    g.lValores = QVector<qint32>(g.iLimiteValores + 1, 0);
    g.bUsado = QVector<bool>(g.iLimiteValores + 1, false);
    g.bLeido = QVector<bool>(g.iLimiteValores + 1, true);
    for (int a = 0; a < kPropiedades; ++a) g.bUsado[a] = true;
    aGrupos = {g, tGrupo()};
    iNumeroGrupos = 1;
    iModeloSeleccionado = 0;
    bRegistrarDatos = true;
}

void srDecodificarYRefrescar()
{
    tParametrosAnillo anillo;
    for (qint16 k = 0; k < kPropiedades; ++k) srDecodificarPropiedad(0, k, k, anillo);
    srActualizarPantalla();
}

void BM_TickSondeo500(benchmark::State &state)
{
    EsclavoQt esclavo(kPropiedades + 10);
    if (!esclavo.iniciar()) {
        state.SkipWithError("no slave");
        return;
    }
    FormModbus &m = Modbus();
    m.bUtilizarTCP = true;
    m.sDireccionTCPIP = QStringLiteral("127.0.0.1");
    m.iPuertoTCP = qint16(esclavo.puerto());
    m.ParamTimeOut = 1000;
    m.srConectar();
    QEventLoop bucle;
    while (!m.bComunicacionTCPEstablecida) bucle.processEvents(QEventLoop::WaitForMoreEvents);
    m.srMostrarConectado();
    iDireccionModbusActual = 1;
    srModelo500();
    for (auto _ : state) srCicloLectura(0);
    m.Cerrar_Puerto();
}

void BM_DecodificarYRefrescar500_SinCambios(benchmark::State &state)
{
    srModelo500();
    bConectado = true;
    srDecodificarYRefrescar();
    for (auto _ : state) srDecodificarYRefrescar();
}

void BM_DecodificarYRefrescar500_TodoCambia(benchmark::State &state)
{
    srModelo500();
    bConectado = true;
    for (auto _ : state) {
        for (int x = 0; x < kPropiedades; ++x) ++aGrupos[0].lValores[x];
        srDecodificarYRefrescar();
    }
}

BENCHMARK(BM_TickSondeo500)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_DecodificarYRefrescar500_SinCambios)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodificarYRefrescar500_TodoCambia)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "qt.modbus*=false");
    QCoreApplication app(argc, argv);
    PantallaSondeoRegistro pantalla;   // shown tab 0 on the property page
    VistaPrueba vista;                 // records the label writes, as cheap as a view can be
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    srDescargarModbus();
    return 0;
}
