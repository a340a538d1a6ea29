// The program at rest polling a relay: the main window (offscreen), a one-device list opened and
// selected, its 400-register measurements group shown, against a pymodbus relay on 127.0.0.1 in
// its own process. After a warm-up it runs the event loop for a while (60 s, or the seconds given
// as the first argument; "sin_registro" as the second switches trend logging off) and prints the
// CPU time this process used (utime + stime from /proc/self/stat) over the wall time, as a
// percentage of one core.
#include "carpeta_prueba.h"
#include "conductor_modal.h"
#include "esclavo_pymodbus.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "app/form_hechicero.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "platform/pestanas.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kRegistros = 400;

// utime + stime of this process, in seconds.
double fdCpuProceso()
{
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray s = f.readAll();
    // Fields after the command name (which is in parentheses and may hold blanks).
    const QList<QByteArray> c = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (c.size() < 13) return -1;
    return (c[11].toDouble() + c[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Runs the event loop (sleeping while nothing happens) until cond holds or iMs have passed; the
// condition is looked at every 50 ms.
bool fbEsperar(const std::function<bool()>& cond, int iMs)
{
    QEventLoop bucle;
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, &bucle, [&] {
        if (cond()) bucle.quit();
    });
    mirar.start(50);
    QTimer::singleShot(iMs, &bucle, &QEventLoop::quit);
    if (!cond()) bucle.exec();
    return cond();
}

// A map with the identification and one 400-register measurements group: a value every 4 registers.
QStringList flMapa()
{
    QStringList l{R"("IDENTIFICACION","0","Modelo","Modelo","R",0,255,1,"-1","","","-1","F0",0,"IDENTIFICACION","EQUIPO")"};
    for (int a = 0; a < kRegistros; a += 4)
        l << QStringLiteral(R"("MEDICIONES","%1","Valor %1","V%1","R",0,65535,1,"V","/10","","V","F9",0,"MEDICIONES","S%2")")
                 .arg(100 + a)
                 .arg(a / 40);
    l << QStringLiteral(R"("MEDICIONES","%1","Valor %1","V%1","R",0,65535,1,"V","/10","","V","F9",0,"MEDICIONES","S9")")
             .arg(100 + kRegistros - 1);
    return l;
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.modbus*=false");
    QApplication app(argc, argv);
    const int iSegundos = argc > 1 ? qMax(1, atoi(argv[1])) : 60;

    if (!EsclavoPymodbus::fbDisponible()) {
        std::fprintf(stderr, "pymodbus no está instalado\n");
        return 1;
    }
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    if (!carpeta.valida() || !carpeta.escribirLineas("cfg/mapa_ZR1.txt", flMapa())
        || !carpeta.escribirLineas("cfg/tipo_ZR1.txt", {R"("Utilizar_Historico","No")"}))
        return 1;

    EsclavoPymodbus esclavo;
    QStringList registros;
    for (int a = 0; a < kRegistros; ++a) registros << QString::number(2000 + a);
    esclavo.agregarArgumentos({"--tamano", "1000"});
    if (!esclavo.iniciar(EsclavoPymodbus::Tcp, QString(), {"0:1,0,32", "100:" + registros.join(',')}, 7)) {
        std::fprintf(stderr, "el esclavo no arrancó: %s\n", qPrintable(esclavo.salida()));
        return 1;
    }

    auto* vigia = new ConductorModal<FormHechicero>([](FormHechicero* w) { w->Btn_Cerrar->click(); });
    Form1 f;
    if (!f.Form_Load()) return 1;
    delete vigia;
    Modbus().bUtilizarTCP = true;
    Modbus().sDireccionTCPIP = QStringLiteral("127.0.0.1");
    Modbus().iPuertoTCP = esclavo.puerto();
    Modbus().ParamTimeOut = 1000;

    if (!fbAbrirListaEnDialogo(carpeta, QStringLiteral("bench.zel"), {R"("Bomba 1","ZR1",7,"")"})) return 1;
    if (!fbEsperar([] { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == "ZORVIN I"; }, 20000)) {
        std::fprintf(stderr, "el equipo no se cargó\n");
        return 1;
    }
    const int iMediciones = fiGrupoPorNombre(QStringLiteral("MEDICIONES"));
    if (iMediciones < 0 || aGrupos[iMediciones].lDireccionMaxima - aGrupos[iMediciones].lDireccionMinima + 1 < kRegistros)
        return 1;
    fbMostrarGrupo(&f, QStringLiteral("MEDICIONES"));
    if (argc > 2 && QByteArray(argv[2]) == "sin_registro") f.Btn_Registrar_Datos->click();

    // Warm-up: every chunk read once.
    fbEsperar([] { return false; }, 3000);
    esclavo.olvidar();

    const double dCpu0 = fdCpuProceso();
    QElapsedTimer reloj;
    reloj.start();
    {
        QEventLoop bucle;
        QTimer::singleShot(iSegundos * 1000, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    const double dCpu = fdCpuProceso() - dCpu0;
    const double dPared = reloj.nsecsElapsed() / 1e9;
    const auto peticiones = esclavo.registro();

    std::printf("sondeo de %d registros durante %.1f s%s: CPU %.2f s = %.2f %% de un núcleo; %lld peticiones, "
                "%s\n",
                kRegistros, dPared, bRegistrarDatos ? "" : " sin registro de tendencias", dCpu,
                100.0 * dCpu / dPared, qlonglong(peticiones.size()),
                mensajes.cuenta() == 0 ? "sin mensajes" : "con mensajes");
    Modbus().Cerrar_Puerto();
    return 0;
}
