// The poll tick as the program runs it: the main window (offscreen, shown), a one-device list
// opened and selected, its 500-property measurements group shown, against Qt's in-process
// Modbus/TCP server. BM_Tick500 is one whole srCicloLectura: the identification read, the group's
// chunk reads (one 80-register chunk and the 20-register remainder per tick), decoding and the
// refresh of the real widgets, repaint included. The two refresh cases decode the group and
// refresh its widgets without reading: with no value changed, and with every value changed.
// Trend logging is off (bench_tendencias times it).
#include "carpeta_prueba.h"
#include "esclavo_qt.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "platform/pestanas.h"
#include "polling/actualizacion.h"
#include "polling/ciclo_lectura.h"
#include "polling/historico.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int kPropiedades = 500;
constexpr int kPrimerRegistro = 100;   // wire address of the first value
constexpr int kUnidad = 7;

int g_iMediciones = -1;

// The identification and one measurements group of 500 values, one register each, in subgroups of 50.
QStringList flMapa()
{
    QStringList l{R"("IDENTIFICACION","0","Modelo","Modelo","R",0,255,1,"-1","","","-1","F0",0,"IDENTIFICACION","EQUIPO")"};
    for (int a = 0; a < kPropiedades; ++a)
        l << QStringLiteral(R"("MEDICIONES","%1","Valor %1","V%1","R",0,65535,1,"V","/10","","V","F9",0,"MEDICIONES","S%2")")
                 .arg(kPrimerRegistro + a)
                 .arg(a / 50);
    return l;
}

bool fbEsperar(const std::function<bool()>& cond, int iMs)
{
    QDeadlineTimer plazo(iMs);
    while (!cond() && !plazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return cond();
}

// The widget counter of the group's first property.
int fiPrimerControl(int g)
{
    int iC = 0;
    for (int i = 0; i < g; ++i) iC += aGrupos[i].iNumeroPropiedades;
    return iC;
}

void srDecodificarYRefrescar()
{
    tParametrosAnillo anillo;
    const int iC0 = fiPrimerControl(g_iMediciones);
    for (qint16 k = 0; k < aGrupos[g_iMediciones].iNumeroPropiedades; ++k)
        srDecodificarPropiedad(qint16(g_iMediciones), k, qint16(iC0 + k), anillo);
    srActualizarPantalla();
    QCoreApplication::processEvents();   // the repaint of what changed
}

void BM_Tick500(benchmark::State& state)
{
    for (auto _ : state) {
        srCicloLectura(0);
        QCoreApplication::processEvents();
    }
    state.counters["propiedades"] = aGrupos[g_iMediciones].iNumeroPropiedades;
    state.counters["conectado"] = bConectado ? 1 : 0;
}

void BM_Refresco500_SinCambios(benchmark::State& state)
{
    srDecodificarYRefrescar();
    for (auto _ : state) srDecodificarYRefrescar();
}

void BM_Refresco500_TodoCambia(benchmark::State& state)
{
    tGrupo& g = aGrupos[g_iMediciones];
    for (auto _ : state) {
        for (int x = 0; x < kPropiedades && x < g.lValores.size(); ++x) g.lValores[x] = (g.lValores[x] + 1) & 0xFFFF;
        srDecodificarYRefrescar();
    }
}

BENCHMARK(BM_Tick500)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Refresco500_SinCambios)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Refresco500_TodoCambia)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.modbus*=false");
    QApplication app(argc, argv);

    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    if (!carpeta.valida() || !carpeta.escribirLineas("cfg/mapa_ZR1.txt", flMapa())
        || !carpeta.escribirLineas("cfg/tipo_ZR1.txt", {R"("Utilizar_Historico","No")"}))
        return 1;

    EsclavoQt esclavo(kPrimerRegistro + kPropiedades + 10, kUnidad);
    if (!esclavo.iniciar()) return 1;
    esclavo.fijar(0, {1, 0, 32});   // a 120 V "ZORVIN I"
    QVector<quint16> valores(kPropiedades);
    for (int a = 0; a < kPropiedades; ++a) valores[a] = quint16(2000 + a);
    esclavo.fijar(kPrimerRegistro, valores);

    Form1* f = fpCargarVentanaPrincipal();
    if (!f) return 1;
    Modbus().bUtilizarTCP = true;
    Modbus().sDireccionTCPIP = QStringLiteral("127.0.0.1");
    Modbus().iPuertoTCP = esclavo.puerto();
    Modbus().ParamTimeOut = 1000;

    if (!fbAbrirListaEnDialogo(carpeta, QStringLiteral("bench.zel"),
                               {QStringLiteral("\"Bomba 1\",\"ZR1\",%1,\"\"").arg(kUnidad)}))
        return 1;
    if (!fbEsperar([] { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == "ZORVIN I"; }, 20000)) {
        std::fprintf(stderr, "el equipo no se cargó\n");
        return 1;
    }
    g_iMediciones = fiGrupoPorNombre(QStringLiteral("MEDICIONES"));
    if (g_iMediciones < 0 || aGrupos[g_iMediciones].iNumeroPropiedades != kPropiedades) return 1;
    if (bRegistrarDatos) f->Btn_Registrar_Datos->click();
    fbMostrarGrupo(f, QStringLiteral("MEDICIONES"));
    // Every chunk read once; then the main loop stops so that only the benchmark ticks.
    fbEsperar([] { return false; }, 3000);
    f->Timer1->stop();
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (mensajes.cuenta() != 0) std::fprintf(stderr, "mensajes: %s\n", qPrintable(mensajes.ultimo()));
    srDescargarVentanaPrincipal(f);
    return 0;
}
