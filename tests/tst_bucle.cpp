// The main loop: one tick's steps, their order, the requests they serve and the guard that keeps a
// nested tick from starting long work a second time.
#include "app/reinicio.h"
#include "state/estado.h"
#include "app/form1.h"
#include "app/registro_conexion.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/modbus.h"
#include "mensajes_prueba.h"
#include "platform/pestanas.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

class TstBucle : public QObject {
    Q_OBJECT

    Form1* f = nullptr;
    QStringList llamadas;
    MensajesPrueba* mensajes = nullptr;

    // Replaces every long operation with one that records its name.
    void grabar()
    {
        f->oOperaciones.mostrarDetectar = [this] { llamadas << "detectar"; };
        f->oOperaciones.cicloLectura = [this] { llamadas << "ciclo"; };
        f->oOperaciones.generarReportes = [this] { llamadas << "reporte"; };
        f->oOperaciones.abrirArchivo = [this] { llamadas << "abrir"; };
        f->oOperaciones.refrescarGrafico = [this] { llamadas << "grafico"; };
        f->oOperaciones.dibujarRecuadroLupa = [this] { llamadas << "lupa"; };
        f->oOperaciones.previsualizar = [this] { llamadas << "previsualizar"; };
        f->oOperaciones.procesarClickLista = [this] { llamadas << "seleccion"; };
    }

    // A device loaded, polling allowed, nothing else pending: the state after a selection.
    static void equipoCargado()
    {
        iModeloSeleccionado = 0;
        bPermitirLectura = true;
        bEquipoCargado = true;
    }

    // Waits, yielding as the link does, until the condition holds (bounded so a fault fails
    // instead of hanging).
    static bool esperarCeder(const std::function<bool()>& cond)
    {
        QDeadlineTimer limite(10000);
        while (!cond() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return cond();
    }

private slots:
    void init()
    {
        srReiniciarEstado();
        iContadorPresentacion = 12;
        llamadas.clear();
        mensajes = new MensajesPrueba;
        f = new Form1;
        grabar();
    }

    void cleanup()
    {
        delete f;
        f = nullptr;
        delete mensajes;
        mensajes = nullptr;
    }

    void pasosEnOrden()
    {
        equipoCargado();
        bPedidoDetectar = bPedidoReporte = bPedidoAbrirArchivo = true;
        bRefrescarGraficoAutomatico = true;
        iContadorRefrescoGrafico = 10;
        bRedibujarRecuadroLupa = bPedidoPrevisualizar = bPedidoClickLista = true;
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"detectar", "ciclo", "reporte", "abrir", "grafico", "lupa", "previsualizar", "seleccion"}));
        QVERIFY(!bPedidoDetectar && !bPedidoReporte && !bPedidoAbrirArchivo && !bPedidoPrevisualizar && !bPedidoClickLista);
        QVERIFY(!bGenerandoReporte);
        // The magnifier flag belongs to the chart's mouse handlers: it stays up and redraws each tick.
        QVERIFY(bRedibujarRecuadroLupa);
        llamadas.clear();
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"ciclo", "lupa"}));
    }

    void listaAbiertaSeleccionaSuUnicoEquipo_data()
    {
        QTest::addColumn<int>("iEquipos");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("un equipo") << 1 << QStringList({"abrir", "seleccion"});
        QTest::newRow("dos equipos") << 2 << QStringList({"abrir"});
    }
    void listaAbiertaSeleccionaSuUnicoEquipo()
    {
        QFETCH(int, iEquipos);
        QFETCH(QStringList, esperadas);
        QTreeWidgetItem* primero = nullptr;
        f->oOperaciones.abrirArchivo = [&] {
            llamadas << "abrir";
            for (int i = 0; i < iEquipos; ++i) {
                auto* item = new QTreeWidgetItem(f->ListView1, {QString("Equipo %1").arg(i)});
                if (!primero) primero = item;
            }
            iNumeroEquipos = iEquipos;
            bArchivoGeneralLeido = true;
        };
        bPedidoAbrirArchivo = true;
        f->Timer1_Timer();
        QCOMPARE(llamadas, esperadas);
        QVERIFY(!bArchivoGeneralLeido);
        QVERIFY(!bPedidoAbrirArchivo);
        if (iEquipos == 1) QCOMPARE(oItemPulsado ? oItemPulsado->sNombre : QString(), primero->text(0));
        else QVERIFY(f->Tab_Componentes->isEnabled());
    }

    void clicEnLaListaPideLaSeleccion()
    {
        auto* item = new QTreeWidgetItem(f->ListView1, {"A"});
        f->ListView1_ItemClick(item);
        QVERIFY(bPedidoClickLista);
        QVERIFY(oItemPulsado);
        QCOMPARE(oItemPulsado->sNombre, QString("A"));
        QVERIFY(!f->Tab_Componentes->isEnabled());
        QVERIFY(llamadas.isEmpty());
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"seleccion"}));
    }

    // A tick that arrives inside a running poll (through a yielding wait) starts no second poll,
    // report, list opening, scan or selection; those requests wait for a later tick. The steps
    // that do not yield still run.
    void tickAnidadoEnCicloNoRepiteTrabajo()
    {
        equipoCargado();
        int iCiclos = 0;
        f->oOperaciones.cicloLectura = [&] {
            llamadas << "ciclo";
            if (++iCiclos > 1) return;
            bPedidoClickLista = bPedidoAbrirArchivo = bPedidoDetectar = bPedidoReporte = true;
            bArchivoGeneralLeido = true;
            iNumeroEquipos = 1;
            new QTreeWidgetItem(f->ListView1, {"A"});
            bPedidoPrevisualizar = bSaltarLectura = true;
            QVERIFY(f->fbTrabajoEnCurso());
            f->Timer1_Timer();   // the tick delivered inside the wait
            QCOMPARE(llamadas, QStringList({"ciclo", "previsualizar"}));
            QVERIFY(bPedidoClickLista && bPedidoAbrirArchivo && bPedidoDetectar && bPedidoReporte && bArchivoGeneralLeido);
            QVERIFY(!bSaltarLectura);
        };
        f->Timer1_Timer();
        // The outer tick goes on with its own later steps once the poll is back.
        QCOMPARE(llamadas, QStringList({"ciclo", "previsualizar", "reporte", "abrir", "seleccion"}));
        QVERIFY(!f->fbTrabajoEnCurso());
        llamadas.clear();
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"detectar", "ciclo"}));
    }

    // The same with the real timer: ticks keep coming while a selection waits in a modal dialog
    // and while a poll yields, and none of them starts a poll or a selection.
    void ticksRealesDentroDeEsperas_data()
    {
        QTest::addColumn<bool>("bDialogo");
        QTest::newRow("espera que cede") << false;
        QTest::newRow("dialogo modal") << true;
    }
    void ticksRealesDentroDeEsperas()
    {
        QFETCH(bool, bDialogo);
        equipoCargado();
        int iPrevisualizaciones = 0;
        f->oOperaciones.previsualizar = [&] {
            ++iPrevisualizaciones;
            bPedidoPrevisualizar = true;   // keeps every nested tick visible
        };
        int iCiclos = 0, iSelecciones = 0, iCiclosDentro = -1, iSeleccionesDentro = -1;
        bool bPedidosSiguen = false;
        auto esperar = [&] {
            bPedidoClickLista = true;
            bPedidoPrevisualizar = true;
            const int iInicio = iPrevisualizaciones;
            auto cond = [&] { return iPrevisualizaciones >= iInicio + 3; };
            if (bDialogo) {
                QDialog d(f);
                QTimer vigia;
                QObject::connect(&vigia, &QTimer::timeout, &d, [&] { if (cond()) d.accept(); });
                vigia.start(1);
                d.exec();
            } else {
                esperarCeder(cond);
            }
            iCiclosDentro = iCiclos;
            iSeleccionesDentro = iSelecciones;
            bPedidosSiguen = bPedidoClickLista;
        };
        f->oOperaciones.cicloLectura = [&] {
            ++iCiclos;
            if (iCiclos == 1) esperar();
        };
        f->oOperaciones.procesarClickLista = [&] { ++iSelecciones; };
        f->Timer1->setInterval(1);
        f->Timer1->start();
        QVERIFY(esperarCeder([&] { return iCiclosDentro >= 0; }));
        QCOMPARE(iCiclosDentro, 1);
        QCOMPARE(iSeleccionesDentro, 0);
        QVERIFY(bPedidosSiguen);
        // Served once the poll is back.
        QVERIFY(esperarCeder([&] { return iSelecciones == 1; }));
        f->Timer1->stop();
    }

    void detectarEsperaAlReporte()
    {
        bPedidoReporte = true;
        f->oOperaciones.generarReportes = [&] {
            llamadas << "reporte";
            f->Command2_Click();            // the scan asked for while the report runs
            f->Timer1_Timer();              // a tick inside the report's waits
            QVERIFY(bPedidoDetectar);
            QVERIFY(!f->Command2->isEnabled());
        };
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"reporte"}));
        QVERIFY(bPedidoDetectar);
        bModoActualizacion = true;
        f->Tab_Componentes->setTab(2);
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"reporte", "detectar"}));
        QVERIFY(!bPedidoDetectar);
        QVERIFY(!bModoActualizacion);
        QVERIFY(f->Command2->isEnabled());
        QCOMPARE(f->Tab_Componentes->Tab(), 0);
    }

    void detectarNoCorreMientrasSeGeneraReporte()
    {
        bGenerandoReporte = true;
        bPedidoDetectar = true;
        f->Timer1_Timer();
        QVERIFY(llamadas.isEmpty());
        QVERIFY(bPedidoDetectar);
        bGenerandoReporte = false;
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"detectar"}));
    }

    void condicionesDelCiclo_data()
    {
        QTest::addColumn<QString>("sFalta");
        QTest::newRow("todo listo") << "";
        QTest::newRow("sin modelo") << "modelo";
        QTest::newRow("lectura no permitida") << "permitir";
        QTest::newRow("detectando") << "detectando";
        QTest::newRow("generando reporte") << "reporte";
        QTest::newRow("saltar lectura") << "saltar";
        QTest::newRow("equipo no cargado") << "cargado";
    }
    void condicionesDelCiclo()
    {
        QFETCH(QString, sFalta);
        equipoCargado();
        if (sFalta == "modelo") iModeloSeleccionado = -1;
        if (sFalta == "permitir") bPermitirLectura = false;
        if (sFalta == "detectando") bDetectando = true;
        if (sFalta == "reporte") bGenerandoReporte = true;
        if (sFalta == "saltar") bSaltarLectura = true;
        if (sFalta == "cargado") bEquipoCargado = false;
        f->Timer1_Timer();
        QCOMPARE(llamadas.contains("ciclo"), sFalta.isEmpty());
        // The one-tick skip is used up whether a poll would have run or not.
        QVERIFY(!bSaltarLectura);
    }

    void saltarLecturaSaltaUnSoloCiclo()
    {
        equipoCargado();
        bSaltarLectura = true;
        f->Timer1_Timer();
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"ciclo"}));
    }

    void graficoCadaOnceTicks()
    {
        bRefrescarGraficoAutomatico = true;
        QList<int> refrescos;
        f->oOperaciones.refrescarGrafico = [&] { refrescos << -1; };
        for (int i = 1; i <= 33; ++i) {
            const int iAntes = refrescos.size();
            f->Timer1_Timer();
            if (refrescos.size() > iAntes) refrescos.last() = i;
        }
        QCOMPARE(refrescos, QList<int>({11, 22, 33}));
    }

    void conexionTcpCompletada()
    {
        bEsperandoConexionTCP = true;
        f->Timer1_Timer();
        QVERIFY(bEsperandoConexionTCP);
        QCOMPARE(f->List_Registros->count(), 0);
        Modbus().bComunicacionTCPEstablecida = true;
        f->Timer1_Timer();
        QVERIFY(!bEsperandoConexionTCP);
        QCOMPARE(f->List_Registros->count(), 1);
        QVERIFY(f->List_Registros->item(0)->text().endsWith(" Conexión Modbus/TCP Establecida."));
        f->Timer1_Timer();
        QCOMPARE(f->List_Registros->count(), 1);
    }

    void intervaloIgualNoReiniciaElTimer()
    {
        f->Timer1->setInterval(60000);
        f->Timer1->start();
        QVERIFY(esperarCeder([&] { return f->Timer1->remainingTime() <= 59950; }));
        f->srFijarIntervaloTimer1(60000);
        QVERIFY(f->Timer1->remainingTime() <= 59950);
        f->srFijarIntervaloTimer1(250);
        QCOMPARE(f->Timer1->interval(), 250);
        f->Timer1->stop();
    }

    void sinTicksTrasSalir()
    {
        equipoCargado();
        f->MenuItem_Salir_Click();
        QVERIFY(f->fbProgramaTerminado());
        QVERIFY(!f->Timer1->isActive());
        bPedidoReporte = true;
        f->Timer1_Timer();
        QVERIFY(llamadas.isEmpty());
        QCOMPARE(mensajes->cuenta(), 0);
    }

    void registroDeConexiones()
    {
        for (int i = 1; i <= 20; ++i) srAgregarRegistroConexion(QString("linea %1").arg(i));
        QCOMPARE(f->List_Registros->count(), 19);
        QVERIFY(f->List_Registros->item(0)->text().endsWith(" linea 20"));
        QVERIFY(f->List_Registros->item(18)->text().endsWith(" linea 2"));
        QString s = "hola";
        srAgregarRegistroConexion(s);
        QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d hola$").match(s).hasMatch(), qPrintable(s));
        QCOMPARE(f->List_Registros->item(0)->text(), s);
        QCOMPARE(f->List_Registros->toolTip(), QString("Registro De Conexiones"));
    }

    void registroSinVentana()
    {
        delete f;
        f = nullptr;
        QCOMPARE(pForm1(), nullptr);
        QString s = "sin ventana";
        srAgregarRegistroConexion(s);
        QVERIFY(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d sin ventana$").match(s).hasMatch());
    }

    // The loop alone, with no main window: its steps in order, and a tick nested in the poll's
    // wait that serves what does not yield but leaves the long requests raised for later.
    void bucleSinVentana()
    {
        BuclePrincipal bucle;
        QStringList hechos;
        auto anotar = [&hechos](const char* s) { return [&hechos, s] { hechos << s; }; };
        bucle.oOperaciones.antesDeDetectar = anotar("antes");
        bucle.oOperaciones.mostrarDetectar = anotar("detectar");
        bucle.oOperaciones.despuesDeDetectar = anotar("despues");
        bucle.oOperaciones.generarReportes = anotar("reporte");
        bucle.oOperaciones.previsualizar = anotar("previsualizar");
        bucle.oOperaciones.procesarClickLista = anotar("seleccion");
        bucle.oOperaciones.cicloLectura = [&] {
            hechos << "ciclo";
            // A tick arriving while the cycle waits for its reply.
            bPedidoReporte = bPedidoClickLista = bPedidoPrevisualizar = true;
            bucle.Timer1_Timer();
            hechos << "fin ciclo";
        };
        iModeloSeleccionado = 0;
        bPermitirLectura = bEquipoCargado = true;
        bPedidoDetectar = true;
        bucle.Timer1_Timer();
        // The nested tick repainted the preview only; the outer tick, free again once its cycle
        // returned, serves the report and the selection in its own later steps.
        QCOMPARE(hechos, QStringList({"antes", "detectar", "despues", "ciclo", "previsualizar", "fin ciclo",
                                      "reporte", "seleccion"}));
        QVERIFY(!bPedidoReporte && !bPedidoClickLista);
        QVERIFY(!bucle.fbTrabajoEnCurso());
        iModeloSeleccionado = -1;
    }

    // The same interval leaves the running period alone; another one takes effect.
    void intervaloIgualNoReinicia()
    {
        BuclePrincipal bucle;
        bucle.Timer1->start(250);
        QTest::qWait(150);
        const int iRestante = bucle.Timer1->remainingTime();
        bucle.srFijarIntervaloTimer1(250);
        QVERIFY(bucle.Timer1->remainingTime() <= iRestante);
        bucle.srFijarIntervaloTimer1(100);
        QCOMPARE(bucle.Timer1->interval(), 100);
    }
};

QTEST_MAIN(TstBucle)
#include "tst_bucle.moc"
