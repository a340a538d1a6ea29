// The connection wizard and the advanced link options, driven through their widgets on a running
// main window: pages and modes, the transport and port choices, connections over Modbus/TCP, RTU
// and ASCII with the chosen settings, the port scan, and the checks of the options.
#include "carpeta_prueba.h"
#include "esclavo_pymodbus.h"
#include "esclavo_qt.h"
#include "mensajes_prueba.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_agregar.h"
#include "app/form_hechicero.h"
#include "app/form_presentacion.h"
#include "app/modbus_opciones_avanzadas.h"
#include "link/configuracion_enlace.h"
#include "link/modbus.h"
#include "platform/control_modbus.h"
#include "platform/puertos.h"
#include "polling/lectura.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Pumps the event loop until cond holds or iMs milliseconds pass, waiting at most 20 ms per round
// for new events so the loop sleeps instead of spinning; tests wrap asynchronous outcomes such as
// a TCP connection in QVERIFY(esperar(...)).
bool esperar(const std::function<bool()>& cond, int iMs = 15000)
{
    QDeadlineTimer limite(iMs);
    while (!cond() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // The condition is checked once more after the loop, so a condition that became true in the
    // last round still counts, and an expired deadline yields false instead of failing on its own.
    return cond();
}

void srCaptura(QWidget* w, const QString& sNombre)
{
    // Writes a PNG snapshot of the widget next to the test executable; sNombre is the file name
    // without its extension.
    w->grab().save(QCoreApplication::applicationDirPath() + "/" + sNombre + ".png");
}

// Acts on a modal window once it is shown (from inside its modal wait).
void srCuandoVisible(std::function<QWidget*()> ventana, std::function<void(QWidget*)> accion)
{
    // The timer is created on the heap with no parent because the caller next makes a click that
    // blocks in a modal wait, and the timer must keep firing from inside that nested loop; it
    // deletes itself with deleteLater once it has acted.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, ventana, accion] {
        QWidget* w = ventana();
        // Polls every 5 ms and does nothing until the window exists and is visible, so the action
        // never reaches a form that is not shown yet.
        if (!w || !w->isVisible()) return;
        // Stopped before the action runs, because the action may close the window or open another
        // modal loop, and a second timeout would repeat it.
        t->stop();
        t->deleteLater();
        accion(w);
    });
    t->start();
}

// Ports 1 to 20 named by devices that do not exist, so no port of this machine is tried.
void srPuertosInexistentes()
{
    // Port 3, for example, is named "/nonexistent/tty3"; tests that want a working port replace
    // one entry with a pseudo-terminal path.
    for (int i = 1; i <= 20; ++i) plataforma::srFijarRutaPuerto(i, QStringLiteral("/nonexistent/tty%1").arg(i));
}
}

// Each test starts from init with a fresh data folder, message catcher and main window, and
// cleanup closes the link and unloads every singleton form so that no state passes to the next
// test.
class TstHechicero : public QObject {
    Q_OBJECT

    CarpetaPrueba* carpeta = nullptr;
    // Collects the messages the application would show; tests compare textos() or cuenta() with
    // what they expect and call limpiar() to start counting afresh.
    MensajesPrueba* mensajes = nullptr;
    // Created and loaded in init, deleted in cleanup.
    Form1* f = nullptr;

    // Builds a list of the log entries, walking the list widget from its last row to its first, so
    // tests can look for a message with contains().
    QStringList registro() const
    {
        QStringList l;
        for (int i = f->List_Registros->count() - 1; i >= 0; --i)
            l << f->List_Registros->item(i)->text().remove(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d "));
        return l;
    }

    FormHechicero* asistente()
    {
        // Shown at once because isVisible() is false for the children of a hidden window, and the
        // frame checks in the tests rely on it.
        FormHechicero* w = Form_Hechicero().get();
        w->show();
        return w;
    }

    // The options dialog, answered from inside its modal wait.
    void configurar(FormHechicero* w, int iModo, const QString& sTiempo = "300")
    {
        // cargada() is checked before get(), so the poll only picks up the options form once the
        // wizard's button has loaded it.
        srCuandoVisible([] { return Modbus_Opciones_Avanzadas().cargada() ? Modbus_Opciones_Avanzadas().get() : nullptr; },
                        [iModo, sTiempo](QWidget*) {
                            FormOpcionesAvanzadas* o = Modbus_Opciones_Avanzadas().get();
                            // The mode index is what the link stores as ParamTransmissionMode:
                            // serie passes 1 for RTU and 0 for ASCII and checks that value
                            // afterwards.
                            o->Combo_Modo->setCurrentIndex(iModo);
                            o->Text_Tiempo_Desconexion->setText(sTiempo);
                            srCaptura(o, "modbus_opciones_avanzadas");
                            o->Btn_Aceptar->click();
                        });
        // The dialog is modal, so this click returns only after the timer set up above has pressed
        // "Aceptar"; that is why the timer has to be armed first.
        w->Btn_Config_Avanzada->click();
    }

private slots:
    void init()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        // Form_Load can open the wizard modally; this 1 ms timer presses "Cerrar" on any visible
        // modal wizard, so Form_Load returns instead of waiting for a user.
        QTimer cerrar;
        connect(&cerrar, &QTimer::timeout, this, [] {
            auto* w = qobject_cast<FormHechicero*>(QApplication::activeModalWidget());
            if (w && w->isVisible()) w->Btn_Cerrar->click();
        });
        cerrar.start(1);
        f = new Form1;
        // A 5 ms interval makes the main window's timer fire quickly during the tests.
        f->Timer1->setInterval(5);
        QVERIFY(f->Form_Load());
        cerrar.stop();
        // Flushes the deletions queued while loading, so stale widgets are gone before the test
        // starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The read cycle becomes an empty function, so nothing the main window does on its own
        // reaches the link while a test drives it.
        f->oOperaciones.cicloLectura = [] {};
        srPuertosInexistentes();
        // Port 1 is made the preferred port, which is why the wizard's port box starts at "1" in
        // carga.
        srGuardarPuertoPreferido(1);
        // Drops whatever loading reported, so each test sees only its own messages.
        mensajes->limpiar();
    }

    void cleanup()
    {
        // The link is closed first, while the forms that use it still exist.
        Modbus().Cerrar_Puerto();
        Form_Hechicero().descargar();
        Modbus_Opciones_Avanzadas().descargar();
        delete f;
        f = nullptr;
        Form_Abrir().descargar();
        Form_Agregar().descargar();
        Form_Presentacion().descargar();
        // Runs the deferred deletions of the unloaded forms before the link itself is unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        srDescargarModbus();
        plataforma::srBorrarRutasPuerto();
        // These are process-wide values; if they were not reset here, the port paths and the
        // always-detect flag would carry over into the next test.
        bDetectarPuertosSiempre = false;
        delete carpeta;
        carpeta = nullptr;
        delete mensajes;
        mensajes = nullptr;
    }

    // Loaded: the menu alone, only "Ayuda" and "Cerrar" in the row, the locked buttons disabled.
    void carga()
    {
        FormHechicero* w = asistente();
        // Mode 0 is the menu page, the state the wizard loads in.
        QCOMPARE(w->iModo, qint16(0));
        QVERIFY(w->Frame_Menu->isVisible());
        for (QWidget* p : {w->Frame_Puerto, w->Frame_Direccion, w->Frame_Conectar}) QVERIFY(!p->isVisible());
        QVERIFY(!w->Btn_Anterior->isVisible() && !w->Btn_Siguiente->isVisible());
        QVERIFY(w->Btn_Ayuda->isVisible() && w->Btn_Cerrar->isVisible());
        // With writing locked, the two buttons that add devices stay disabled.
        QVERIFY(bBloqueoEscritura);
        QVERIFY(!w->Btn_Agregar->isEnabled() && !w->Btn_Un_Dispositivo->isEnabled());
        QCOMPARE(w->Combo_Puerto->currentText(), QString("1"));
        QVERIFY(!w->Check_Utilizar_TCP_IP->isChecked());
        srCaptura(w, "form_hechicero_menu");
    }

    // Detect mode over Modbus/TCP, with an address typed with leading zeros: the port page, back
    // to the menu and forward again, the connection made on step 2, the request on step 3.
    void detectarPorTcp()
    {
        EsclavoQt esclavo;
        QVERIFY(esclavo.iniciar());
        FormHechicero* w = asistente();
        // The wizard may be deleted once it closes, so the final check goes through a guarded
        // pointer that becomes null in that case.
        QPointer<FormHechicero> p = w;
        w->Btn_Examinar->click();
        QVERIFY(w->Frame_Puerto->isVisible() && !w->Frame_Menu->isVisible());
        QVERIFY(w->Btn_Anterior->isEnabled() && w->Btn_Siguiente->isEnabled());
        w->Btn_Anterior->click();
        QVERIFY(w->Frame_Menu->isVisible() && !w->Btn_Anterior->isEnabled());
        w->Btn_Siguiente->click();
        QVERIFY(w->Frame_Puerto->isVisible());
        // click() emits the same signals as a user's click, so the page switches to the address
        // boxes.
        w->Check_Utilizar_TCP_IP->click();
        QVERIFY(w->Frame_TCP_IP->isVisible() && !w->Combo_Puerto->isVisible());
        // Ticking TCP also changes the main window: its port button shows the
        // communication-settings caption and its port box is hidden.
        QCOMPARE(f->Btn_Ajustes_Comunicacion->text(), QString("Ajustes Comunic"));
        QVERIFY(f->Text_Puerto->isHidden());
        w->Text_Dir_IP_A->setText("127");
        w->Text_Dir_IP_B->setText("000");
        w->Text_Dir_IP_C->setText("000");
        w->Text_Dir_IP_D->setText("001");
        w->Text_TCP_Puerto->setText(QString::number(esclavo.puerto()));
        srCaptura(w, "form_hechicero_tcp");
        // From the port page, "Siguiente" adds the connection frame and starts connecting; the TCP
        // link comes up asynchronously, hence the waits that follow.
        w->Btn_Siguiente->click();
        QVERIFY(w->Frame_Puerto->isVisible() && w->Frame_Conectar->isVisible());
        QVERIFY(esperar([] { return bConectado; }));
        QVERIFY(esperar([w] { return w->Frame_Mensaje_Conexion_Lista->isVisible(); }));
        srCaptura(w, "form_hechicero_conectado");
        QCOMPARE(Modbus().sDireccionTCPIP, QString("127.000.000.001"));
        QCOMPARE(quint16(Modbus().iPuertoTCP), esclavo.puerto());
        QVERIFY(Modbus().bUtilizarTCP);
        QVERIFY(registro().contains("Conexión Modbus/TCP Establecida."));
        // The last step of detect mode raises bPedidoDetectar and closes the wizard.
        w->Btn_Siguiente->click();
        QVERIFY(bPedidoDetectar);
        QVERIFY(!p || !p->isVisible());
        // The flag is global, so it is lowered to keep the following tests from seeing the
        // request.
        bPedidoDetectar = false;
    }

    // A port above what the link can hold, or not a number, keeps the link down with a message.
    void puertoTcpInvalido_data()
    {
        QTest::addColumn<QString>("sPuerto");
        // 70000 is above 65535, 0 is below 1, and the last two rows are not numbers; all four must
        // give the same single message.
        QTest::newRow("70000") << "70000";
        QTest::newRow("0") << "0";
        QTest::newRow("abc") << "abc";
        QTest::newRow("vacio") << "";
    }
    void puertoTcpInvalido()
    {
        QFETCH(QString, sPuerto);
        FormHechicero* w = asistente();
        w->Check_Utilizar_TCP_IP->click();
        w->Text_TCP_Puerto->setText(sPuerto);
        // "Conectar" is pressed on the menu page directly; the port check happens before any
        // attempt, so the link is neither up nor waiting.
        w->Btn_Conectar->click();
        QCOMPARE(mensajes->textos(), QStringList({"El puerto TCP debe ser un número entero entre 1 y 65535"}));
        QVERIFY(!bConectado && !bEsperandoConexionTCP);
    }

    // The highest port is held whole (not as a negative 16-bit number).
    void puertoTcpAlto()
    {
        FormHechicero* w = asistente();
        w->Check_Utilizar_TCP_IP->click();
        w->Text_TCP_Puerto->setText("65535");
        w->Btn_Conectar->click();
        // 65535 read back as signed 16 bits would be -1; the record keeps it as quint16. No wait
        // follows, because only the stored port and the absence of a message are checked.
        QCOMPARE(fConfiguracionEnlaceActual().iPuertoTCP, quint16(65535));
        QCOMPARE(mensajes->cuenta(), 0);
    }

    // A refused peer: the link reports the failure and stays down; no success panel.
    void conexionRechazada()
    {
        // Nothing is started on this port in the test, so the connection to it is refused.
        const quint16 iPuerto = fiPuertoLibre();
        FormHechicero* w = asistente();
        w->Btn_Examinar->click();
        w->Check_Utilizar_TCP_IP->click();
        // The loop sets all three boxes to 127, then B and C are overwritten with 0, giving
        // 127.0.0.1.
        for (QLineEdit* c : {w->Text_Dir_IP_A, w->Text_Dir_IP_B, w->Text_Dir_IP_C}) c->setText("127");
        w->Text_Dir_IP_B->setText("0");
        w->Text_Dir_IP_C->setText("0");
        w->Text_Dir_IP_D->setText("1");
        w->Text_TCP_Puerto->setText(QString::number(iPuerto));
        w->Btn_Siguiente->click();
        // The failure is known only once it appears in the log, so the test waits for that entry.
        QVERIFY(esperar([this] { return registro().contains("Falla en la conexión"); }));
        QTest::qWait(1200);   // one beat of the wizard's timer
        QVERIFY(!bConectado);
        QVERIFY(!w->Frame_Mensaje_Conexion_Lista->isVisible());
        QCOMPARE(f->Lbl_Estado_Conexion->text(), QString("Desconectado"));
    }

    // Serial connections on a pseudo-terminal with the framing chosen in the options: a read
    // through the link returns the relay's registers only when both ends agree.
    void serie_data()
    {
        QTest::addColumn<int>("iModo");
        QTest::newRow("RTU") << 1;
        QTest::newRow("ASCII") << 0;
    }
    void serie()
    {
        QFETCH(int, iModo);
        // Serial tests need socat to create the pseudo-terminal pair; without it the row is
        // skipped rather than failed.
        if (!ParPty::fbDisponible()) QSKIP("socat is not installed");
        ParPty par;
        QVERIFY(par.iniciar());
        EsclavoPymodbus esclavo;
        // The relay runs on end b with the framing chosen for this row and holds the register
        // values the read is later compared with; if it fails to start, its output is printed.
        QVERIFY2(esclavo.iniciar(iModo == 1 ? EsclavoPymodbus::Rtu : EsclavoPymodbus::Ascii, par.b(), {"0:13,5,92"}),
                 qPrintable(esclavo.salida()));
        // Port 4 now names end a, so choosing "4" opens the terminal the relay is listening on.
        plataforma::srFijarRutaPuerto(4, par.a());
        FormHechicero* w = asistente();
        // Typing in the port box makes the port current, shows it on the main window and saves it
        // as preferred, which the three checks that follow confirm.
        w->Combo_Puerto->setEditText("4");
        QCOMPARE(iPuertoActual, qint16(4));
        QCOMPARE(f->Text_Puerto->text(), QString("4"));
        QCOMPARE(fiPuertoPreferido(), qint16(4));
        configurar(w, iModo);
        QCOMPARE(Modbus().ParamTransmissionMode, qint16(iModo));
        // 300 is the default time-out configurar types into the options.
        QCOMPARE(Modbus().ParamTimeOut, qint16(300));
        w->Btn_Conectar->click();
        // A serial connection is made within the click, so no wait is needed, unlike the TCP
        // cases.
        QVERIFY(bConectado);
        QVERIFY(!Modbus().bUtilizarTCP);
        srLeerRegistros(1, 1, 3);
        QCOMPARE(QList<qint32>({lRegistros[0], lRegistros[1], lRegistros[2]}), QList<qint32>({13, 5, 92}));
        w->Btn_Desconectar->click();
        QVERIFY(!bConectado);
    }

    // The port scan: every port is tried through the link; the one where slave 1 answers is named
    // and chosen. With no port that opens: the message, the list 1 to 20, and "1".
    void detectarPuertos()
    {
        if (!ParPty::fbDisponible()) QSKIP("socat is not installed");
        // Two terminal pairs: one with a relay on its far end, and one whose far end stays silent.
        ParPty par, otro;
        QVERIFY(par.iniciar());
        QVERIFY(otro.iniciar());
        EsclavoPymodbus esclavo;
        QVERIFY2(esclavo.iniciar(EsclavoPymodbus::Rtu, par.b(), {"0:1,1,32"}), qPrintable(esclavo.salida()));
        plataforma::srFijarRutaPuerto(2, otro.a());   // opens, nobody answers
        plataforma::srFijarRutaPuerto(5, par.a());
        tConfiguracionEnlace c = fConfiguracionEnlaceActual();
        // A 200 ms time-out keeps the probe of the silent port short.
        c.ParamTimeOut = 200;
        c.bUtilizarTCP = true;   // left from an earlier Modbus/TCP link: the scan still tries the ports
        srAplicarConfiguracionEnlace(c);
        FormHechicero* w = asistente();
        w->Btn_Examinar->click();
        w->Btn_Detectar_Puertos->click();
        // Only port 5 answers, so it is the one named and chosen.
        QCOMPARE(w->Label_Mensaje_Puerto_Detectado->text(), QString("Dispositivos detectados en el puerto 5"));
        QVERIFY(w->Label_Mensaje_Puerto_Detectado->isVisible());
        QStringList lista;
        for (int i = 0; i < w->Combo_Puerto->count(); ++i) lista << w->Combo_Puerto->itemText(i);
        // The list holds only the ports that opened; 2 opens but is silent, and the nonexistent
        // device paths are left out.
        QCOMPARE(lista, QStringList({"2", "5"}));
        QCOMPARE(w->Combo_Puerto->currentText(), QString("5"));
        QCOMPARE(iPuertoActual, qint16(5));
        QCOMPARE(w->aPuertosDetectados, QVector<qint16>({2, 5}));
        QVERIFY(w->Btn_Siguiente->isEnabled());
        QCOMPARE(mensajes->cuenta(), 0);
        srCaptura(w, "form_hechicero_puertos");

        // All paths point to missing devices again, so the second scan finds no port at all.
        srPuertosInexistentes();
        w->Btn_Detectar_Puertos->click();
        QCOMPARE(mensajes->textos(), QStringList({"No hay puertos COM activos. Asegúrese que el dispositivo se encuentre "
                                                  "conectado e intente nuevamente."}));
        QCOMPARE(w->Label_Mensaje_Puerto_Detectado->text(), QString("No hay puertos COM activos."));
        // With nothing found the box falls back to ports 1 to 20, the last entry being "20", and
        // port 1 is chosen.
        QCOMPARE(w->Combo_Puerto->count(), 20);
        QCOMPARE(w->Combo_Puerto->itemText(19), QString("20"));
        QCOMPARE(w->Combo_Puerto->currentText(), QString("1"));
        QCOMPARE(iPuertoActual, qint16(1));
    }

    // The port box: digits make the port current, shown on the main window and kept as preferred;
    // anything else becomes "1" with the message; an empty text is port 0
    // (the main window's box shows "1" then).
    void cajaDePuerto_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<QString>("sQueda");
        QTest::addColumn<int>("iPuerto");
        QTest::addColumn<bool>("bMensaje");
        QTest::newRow("7") << "7" << "7" << 7 << false;
        QTest::newRow("3a") << "3a" << "1" << 1 << true;
        QTest::newRow("vacio") << "" << "" << 0 << false;
        QTest::newRow("-2") << "-2" << "1" << 1 << true;
        // 99999 is more than the 32767 a qint16 port can hold.
        QTest::newRow("demasiado grande") << "99999" << "1" << 1 << true;
    }
    void cajaDePuerto()
    {
        QFETCH(QString, sTexto);
        QFETCH(QString, sQueda);
        QFETCH(int, iPuerto);
        QFETCH(bool, bMensaje);
        FormHechicero* w = asistente();
        // Starting from "2" makes every row's text an actual change from a known valid port.
        w->Combo_Puerto->setEditText("2");
        w->Combo_Puerto->setEditText(sTexto);
        QCOMPARE(w->Combo_Puerto->currentText(), sQueda);
        QCOMPARE(int(iPuertoActual), iPuerto);
        // The main window's port box holds itself to a positive number.
        QCOMPARE(f->Text_Puerto->text(), QString::number(qMax(1, iPuerto)));
        QCOMPARE(int(fiPuertoPreferido()), iPuerto);
        QCOMPARE(mensajes->textos(),
                 bMensaje ? QStringList({"El identificador del puerto debe ser un número entero"}) : QStringList());
    }

    // The octet boxes and the address box replace what they cannot hold at once.
    void octetosYDireccion_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<QString>("sOcteto");
        QTest::addColumn<QString>("sDireccion");
        QTest::newRow("300") << "300" << "255" << "255";
        // "-1" becomes "0" in an octet box but "1" in the address box; "12a" is reset in the octet
        // box but kept in the address box.
        QTest::newRow("-1") << "-1" << "0" << "1";
        QTest::newRow("12a") << "12a" << "0" << "12a";
        QTest::newRow("vacio") << "" << "0" << "1";
        // "1e3" is taken as too large in both boxes and becomes "255".
        QTest::newRow("1e3") << "1e3" << "255" << "255";
        QTest::newRow("007") << "007" << "007" << "007";
        QTest::newRow("0") << "0" << "0" << "1";
        QTest::newRow("abc") << "abc" << "0" << "1";
    }
    void octetosYDireccion()
    {
        QFETCH(QString, sTexto);
        QFETCH(QString, sOcteto);
        QFETCH(QString, sDireccion);
        FormHechicero* w = asistente();
        w->Text_Dir_IP_C->setText(sTexto);
        QCOMPARE(w->Text_Dir_IP_C->text(), sOcteto);
        // "5" first, so that setting sTexto is always a change for the address box.
        w->Text_ID->setText("5");
        w->Text_ID->setText(sTexto);
        QCOMPARE(w->Text_ID->text(), sDireccion);
        // QString::toInt returns 0 for "12a", so that row's expected address of 12 is written out
        // by hand.
        QCOMPARE(iDireccionModbusActual, qint16(sDireccion == "12a" ? 12 : sDireccion.toInt()));
    }

    // Connection-only mode from the main window's port button: port page with "Anterior"
    // disabled, then port and connection pages, then the window closes; the window is modeless.
    void soloConectar()
    {
        // The main window's port button opens the wizard in mode 5 without a modal wait, so the
        // click returns and the checks can run right after it.
        f->Btn_Ajustes_Comunicacion->click();
        FormHechicero* w = Form_Hechicero().get();
        QPointer<FormHechicero> p = w;
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QCOMPARE(w->iModo, qint16(5));
        QVERIFY(w->Frame_Puerto->isVisible() && !w->Frame_Conectar->isVisible());
        QVERIFY(!w->Btn_Anterior->isEnabled());
        // The first "Siguiente" adds the connection frame and the second closes the wizard;
        // "Anterior" stays disabled because this mode has no menu to go back to.
        w->Btn_Siguiente->click();
        QVERIFY(w->Frame_Puerto->isVisible() && w->Frame_Conectar->isVisible());
        srCaptura(w, "form_hechicero_conectar");
        w->Btn_Siguiente->click();
        QVERIFY(!p || !p->isVisible());
        // Unticking TCP gives the main window's port button its caption back exactly.
        QCOMPARE(f->Btn_Ajustes_Comunicacion->text(), QString("Puerto      COM:       "));
    }

    // Open-list mode: step 2 shows the open dialog modally and then closes the wizard.
    void abrirLista()
    {
        FormHechicero* w = asistente();
        QPointer<FormHechicero> p = w;
        w->Btn_Abrir->click();
        // Open-list mode ends at step 2.
        QCOMPARE(w->iPasoFinal, qint16(2));
        bool bVisto = false;
        // bVisto is captured by reference; the action runs inside the modal wait opened by the
        // click below, while this function's frame is still live.
        srCuandoVisible([] { return Form_Abrir().cargada() ? Form_Abrir().get() : nullptr; }, [&bVisto](QWidget*) {
            bVisto = true;
            // "Cancelar" closes the open dialog, which lets the wizard's click return.
            Form_Abrir()->Btn_Cancelar->click();
        });
        w->Btn_Siguiente->click();
        QVERIFY(bVisto);
        QVERIFY(!p || !p->isVisible());
    }

    // ---- the settings record ----

    // What the record hands the link is what the link gives back, whole: a port above 32767 and
    // a speed above 16 bits' signed range included.
    void registroIdaYVuelta_data()
    {
        QTest::addColumn<int>("iPuertoTCP");
        QTest::addColumn<int>("iVelocidad");
        QTest::newRow("502, 9600") << 502 << 9600;
        // Both 65535 and 40000 are above 32767, the largest value a signed 16-bit field could
        // hold; 38400 is above it as well.
        QTest::newRow("65535, 19200") << 65535 << 19200;
        QTest::newRow("40000, 38400") << 40000 << 38400;
    }
    void registroIdaYVuelta()
    {
        QFETCH(int, iPuertoTCP);
        QFETCH(int, iVelocidad);
        tConfiguracionEnlace c;
        // The address is text with leading zeros and must come back character for character.
        c.sDireccionTCPIP = "192.168.001.010";
        c.iPuertoTCP = quint16(iPuertoTCP);
        c.bUtilizarTCP = true;
        c.ParamBaudRate = iVelocidad;
        c.ParamParity = 3;
        c.ParamStopBits = 1;
        c.ParamTimeOut = 750;
        c.ParamTransmissionMode = 0;
        c.ParamRTSDelay1 = 4;
        c.ParamRTSDelay2 = 5;
        // The whole record is applied to the link and then read back from it, so every field goes
        // through the link's own storage.
        srAplicarConfiguracionEnlace(c);
        const tConfiguracionEnlace d = fConfiguracionEnlaceActual();
        QCOMPARE(d.sDireccionTCPIP, c.sDireccionTCPIP);
        QCOMPARE(d.iPuertoTCP, c.iPuertoTCP);
        QCOMPARE(d.bUtilizarTCP, true);
        QCOMPARE(d.ParamBaudRate, iVelocidad);
        QCOMPARE(QList<int>({d.ParamParity, d.ParamStopBits, d.ParamTimeOut, d.ParamTransmissionMode, d.ParamRTSDelay1,
                             d.ParamRTSDelay2}),
                 QList<int>({3, 1, 750, 0, 4, 5}));
    }

    void puertoTcpTexto_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<bool>("bValido");
        QTest::addColumn<int>("iPuerto");
        QTest::newRow("502") << "502" << true << 502;
        QTest::newRow("1") << "1" << true << 1;
        QTest::newRow("65535") << "65535" << true << 65535;
        // A leading zero is accepted: "0502" is read as 502.
        QTest::newRow("0502") << "0502" << true << 502;
        QTest::newRow("65536") << "65536" << false << 0;
        QTest::newRow("0") << "0" << false << 0;
        // Exponent notation is rejected even though it would mean 500.
        QTest::newRow("5e2") << "5e2" << false << 0;
        QTest::newRow("-1") << "-1" << false << 0;
        // Too large even for a 32-bit int, and it must still be reported as invalid rather than
        // wrapped.
        QTest::newRow("9999999999") << "9999999999" << false << 0;
    }
    void puertoTcpTexto()
    {
        QFETCH(QString, sTexto);
        QFETCH(bool, bValido);
        QFETCH(int, iPuerto);
        quint16 p = 0;
        QString m;
        QCOMPARE(fbPuertoTCPValido(sTexto, p, m), bValido);
        if (bValido) QCOMPARE(int(p), iPuerto);
        // A message is produced exactly when the text is rejected.
        QCOMPARE(m.isEmpty(), bValido);
    }

    // ---- advanced options ----

    void validarEntero_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<int>("iCampo");
        QTest::addColumn<int>("iResultado");
        QTest::addColumn<QString>("sCorregido");
        QTest::addColumn<QString>("sMensaje");
        QTest::newRow("vacio") << "" << 0 << int(eValidacionEntero::BajoMinimo) << "100"
                               << "La entrada Tiempo Para Desconexion Tiene un mínimo de 100";
        QTest::newRow("99999") << "99999" << 0 << int(eValidacionEntero::SobreMaximo) << "10000"
                               << "La entrada Tiempo Para Desconexion Tiene un máximo de 10000";
        // An over-long number is reported as above the maximum, not as bad characters, and is
        // replaced by 10000.
        QTest::newRow("muy largo") << "999999999999999999999" << 0 << int(eValidacionEntero::SobreMaximo) << "10000"
                                   << "La entrada Tiempo Para Desconexion Tiene un máximo de 10000";
        QTest::newRow("2500") << "2500" << 0 << int(eValidacionEntero::Valido) << "2500" << "";
        QTest::newRow("RTS1 25") << "25" << 1 << int(eValidacionEntero::SobreMaximo) << "20"
                                 << "La entrada RTS1 Tiene un máximo de 20";
        QTest::newRow("RTS2 0") << "0" << 2 << int(eValidacionEntero::Valido) << "0" << "";
        // A minus sign or a decimal point counts as an invalid character, and the text is left as
        // it is.
        QTest::newRow("-5") << "-5" << 1 << int(eValidacionEntero::CaracteresInvalidos) << "-5"
                            << "La entrada RTS1 Posee Caracteres inválidos";
        QTest::newRow("1.5") << "1.5" << 2 << int(eValidacionEntero::CaracteresInvalidos) << "1.5"
                             << "La entrada RTS2 Posee Caracteres inválidos";
    }
    void validarEntero()
    {
        QFETCH(QString, sTexto);
        QFETCH(int, iCampo);
        QFETCH(int, iResultado);
        QFETCH(QString, sCorregido);
        QFETCH(QString, sMensaje);
        // iCampo selects the field: 0 is the time-out, which runs from 100 to 10000; 1 is RTS1,
        // whose maximum is 20; 2 is RTS2, which accepts 0.
        const tCampoEntero campos[] = {kCampoTiempoDesconexion, kCampoRTS1, kCampoRTS2};
        QString m, c;
        QCOMPARE(int(fValidarEntero(sTexto, campos[iCampo], m, c)), iResultado);
        QCOMPARE(c, sCorregido);
        QCOMPARE(m, sMensaje);
    }

    // Leaving the time-out box: the check, then the warning for the value it now holds.
    void dejarTiempo_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<QString>("sQueda");
        QTest::addColumn<QStringList>("mensajesEsperados");
        const QString sBajo = "Atención: Un valor del Tiempo Para Desconexión menor a 800 ms puede generar problemas de "
                              "desconexiones repetitivas.";
        const QString sAlto = "Atención: Un valor del Tiempo Para Desconexión mayor a 3000 ms hará que la detección de "
                              "puertos del Asistente sea lenta.";
        QTest::newRow("vacio") << "" << "100"
                               << QStringList({"La entrada Tiempo Para Desconexion Tiene un mínimo de 100", sBajo});
        QTest::newRow("99999") << "99999" << "10000"
                               << QStringList({"La entrada Tiempo Para Desconexion Tiene un máximo de 10000", sAlto});
        QTest::newRow("2500") << "2500" << "2500" << QStringList();
        QTest::newRow("800") << "800" << "800" << QStringList();
        QTest::newRow("3000") << "3000" << "3000" << QStringList();
        // 799 is the first value under the 800 ms threshold, so it draws only the warning; 800 and
        // 3000 draw nothing.
        QTest::newRow("799") << "799" << "799" << QStringList({sBajo});
        // "12a" keeps its text after the bad-character message and still draws the low-value
        // warning.
        QTest::newRow("12a") << "12a" << "12a"
                             << QStringList({"La entrada Tiempo Para Desconexion Posee Caracteres inválidos", sBajo});
    }
    void dejarTiempo()
    {
        QFETCH(QString, sTexto);
        QFETCH(QString, sQueda);
        QFETCH(QStringList, mensajesEsperados);
        // The dialog is never shown here; the handler for leaving the box is called directly.
        FormOpcionesAvanzadas* o = Modbus_Opciones_Avanzadas().get();
        o->Text_Tiempo_Desconexion->setText(sTexto);
        o->Text_Tiempo_Desconexion_LostFocus();
        QCOMPARE(o->Text_Tiempo_Desconexion->text(), sQueda);
        QCOMPARE(mensajes->textos(), mensajesEsperados);
    }

    // "Aceptar" with two bad boxes: one message each, in order, corrected, and the dialog stays;
    // a second "Aceptar" passes, applies every setting and reconnects.
    void aceptarOpciones()
    {
        FormOpcionesAvanzadas* o = Modbus_Opciones_Avanzadas().get();
        // A freshly loaded dialog shows the link's defaults: 1200 ms and RTU.
        QCOMPARE(o->Text_Tiempo_Desconexion->text(), QString("1200"));
        QCOMPARE(o->Combo_Modo->currentText(), QString("RTU"));
        o->show();
        o->Text_Tiempo_Desconexion->setText("50");
        o->Text_RTS_2->setText("x");
        o->Combo_Paridad->setCurrentIndex(2);
        o->Combo_Bits_Parada->setCurrentIndex(2);
        o->Btn_Aceptar->click();
        // One message per bad box, time-out first; the time-out box is corrected to 100 meanwhile,
        // while RTS2 keeps "x".
        QCOMPARE(mensajes->textos(), QStringList({"La entrada Tiempo Para Desconexion Tiene un mínimo de 100",
                                                  "La entrada RTS2 Posee Caracteres inválidos"}));
        QVERIFY(o->isVisible());
        // The failed "Aceptar" applied nothing: the link still has 1200.
        QCOMPARE(Modbus().ParamTimeOut, qint16(1200));
        // Only RTS2 is fixed; the time-out keeps the 100 it was corrected to.
        o->Text_RTS_2->setText("7");
        mensajes->limpiar();
        o->Btn_Aceptar->click();
        QCOMPARE(mensajes->cuenta(), 0);
        QVERIFY(!o->isVisible());
        const tConfiguracionEnlace c = fConfiguracionEnlaceActual();
        QCOMPARE(c.ParamTimeOut, qint16(100));
        QCOMPARE(c.ParamRTSDelay2, qint16(7));
        QCOMPARE(c.ParamParity, qint16(2));
        QCOMPARE(c.ParamStopBits, qint16(2));
        // Settings not touched in the dialog keep the defaults of 9600 baud and 8 data bits.
        QCOMPARE(c.ParamBaudRate, 9600);
        QCOMPARE(c.ParamDatabits, qint16(8));
        // The new time-out also reaches the master object that performs the requests.
        QCOMPARE(Modbus().MbMasterV71->TimeOut, qint16(100));
        // Accepting reconnects the link, and port 1 points to a missing device, hence this log
        // entry.
        QVERIFY(registro().contains("Error abriendo el puerto 1"));
        // Shown again, it keeps what was left in it.
        o->Text_RTS_1->setText("3");
        // "Cancelar" hides the dialog but leaves it loaded, so its boxes keep their text while the
        // link's RTS1 stays 0.
        o->Btn_Cancelar->click();
        QVERIFY(Modbus_Opciones_Avanzadas().cargada());
        QCOMPARE(Modbus_Opciones_Avanzadas()->Text_RTS_1->text(), QString("3"));
        QCOMPARE(Modbus().ParamRTSDelay1, qint16(0));
    }

    // Defaults followed by "Cancelar" change nothing in the link.
    void valoresPorDefectoYCancelar()
    {
        tConfiguracionEnlace c = fConfiguracionEnlaceActual();
        c.ParamTimeOut = 2500;
        c.ParamTransmissionMode = 0;
        // Applied before the dialog is first loaded, so it shows 2500 and mode 0, which is
        // "ASCII".
        srAplicarConfiguracionEnlace(c);
        FormOpcionesAvanzadas* o = Modbus_Opciones_Avanzadas().get();
        QCOMPARE(o->Combo_Modo->currentText(), QString("ASCII"));
        // The defaults fill the boxes: 1200 ms, RTS2 10, RTU and no parity.
        o->Btn_Valores_Por_Defecto->click();
        QCOMPARE(o->Text_Tiempo_Desconexion->text(), QString("1200"));
        QCOMPARE(o->Text_RTS_2->text(), QString("10"));
        QCOMPARE(o->Combo_Modo->currentText(), QString("RTU"));
        QCOMPARE(o->Combo_Paridad->currentText(), QString("Sin Paridad"));
        // Nothing reaches the link until "Aceptar", so cancelling keeps 2500 and mode 0.
        o->Btn_Cancelar->click();
        QCOMPARE(Modbus().ParamTimeOut, qint16(2500));
        QCOMPARE(Modbus().ParamTransmissionMode, qint16(0));
    }

    // A time-out changed in the options is the one the link waits: a silent relay times out (263)
    // and no reply is taken after it.
    void tiempoCambiadoSeUsa()
    {
        // The relay accepts the connection and counts requests without replying.
        EsclavoMudo mudo;
        QVERIFY(mudo.iniciar());
        FormHechicero* w = asistente();
        configurar(w, 1, "400");
        QCOMPARE(Modbus().ParamTimeOut, qint16(400));
        w->Check_Utilizar_TCP_IP->click();
        w->Text_Dir_IP_A->setText("127");
        w->Text_Dir_IP_B->setText("0");
        w->Text_Dir_IP_C->setText("0");
        w->Text_Dir_IP_D->setText("1");
        w->Text_TCP_Puerto->setText(QString::number(mudo.puerto()));
        w->Btn_Conectar->click();
        QVERIFY(esperar([] { return bConectado; }));
        QCOMPARE(Modbus().MbMasterV71->TimeOut, qint16(400));
        // With no reply, the read ends with code 263 after the 400 ms configured in the dialog.
        QCOMPARE(Modbus().LeerRegistros(1, 1, 3), qint16(263));
        // Exactly one request reached the relay: the timed-out read was not sent again.
        QCOMPARE(mudo.peticiones(), 1);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot as a test; the
// moc include that follows is required because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstHechicero)
#include "tst_hechicero.moc"
