// The Modbus link: connect, read and its reply, result codes, connection display and activity
// strip on the main window; against real peers on loopback and, for the fault paths no peer
// produces, a fake control.
#include "app/reinicio.h"
#include "state/estado.h"
#include "app/form1.h"
#include "carpeta_prueba.h"
#include "esclavo_pymodbus.h"
#include "esclavo_qt.h"
#include "state/estado_enlace.h"
#include "link/modbus.h"
#include "link/serial.h"
#include "mensajes_prueba.h"
#include "control_falso.h"
#include "platform/control_modbus.h"
#include "platform/puertos.h"
#include "polling/lectura.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSerialPort>
#include <QTcpServer>
#include <QtTest>

using namespace plataforma;

namespace {
// Carriage return that joins the parts of a multi-line log entry, as the read-error entries below
// are built and compared.
const QString CR(QChar(0x000D));
}

// Qt Test fixture that drives the link through the global Modbus() and Serial() objects and one
// shared Form1. init() resets the global state before each test, so each test starts from that
// reset state rather than from what the previous test left behind.
class TstEnlace : public QObject {
    Q_OBJECT
private:
    // Main window, created once in initTestCase and shared by every test; its log list, labels,
    // pictures and buttons are what the assertions read.
    Form1* f = nullptr;
    // Created before the window and deleted after it in cleanupTestCase.
    MensajesPrueba* mensajes = nullptr;

    // The connection log, oldest line first, without the time stamp.
    QStringList registro() const
    {
        // Walking from the last row up to row 0 gives oldest-first order, which means the window
        // inserts each new entry at row 0.
        QStringList l;
        for (int i = f->List_Registros->count() - 1; i >= 0; --i) {
            const QString s = f->List_Registros->item(i)->text();
            // Strips a leading stamp of the form two digits, slash, two digits, slash, four
            // digits, then hh:mm and a space; a line without that stamp passes through unchanged.
            QRegularExpression sello("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d ");
            l << QString(s).remove(sello);
        }
        return l;
    }
    // Connection state label, read as "Conectado" or "Desconectado" in these tests.
    QString estado() const { return f->Lbl_Estado_Conexion->text(); }
    QString mensaje() const { return f->Lbl_Mensaje_Error->text(); }
    // Builds a new fake control on each call and installs it in the Modbus object, returning it so
    // the test can script replies and read its counters (opens, closes, requests).
    ControlModbusFalso* falso()
    {
        auto* c = new ControlModbusFalso;
        Modbus().srFijarControl(c);
        return c;
    }
    // A serial link over the fake control, shown connected.
    ControlModbusFalso* conectarFalso()
    {
        ControlModbusFalso* c = falso();
        // Serial mode makes srConectar finish at once, instead of waiting for a TCP connection
        // event as the TCP tests do.
        Modbus().bUtilizarTCP = false;
        Modbus().srConectar();
        // Clears the log after connecting, so later assertions see only the entries produced by
        // the operation under test.
        f->List_Registros->clear();
        return c;
    }
    // Sets TCP mode, loopback address, port and time-out, then starts the connection; the outcome
    // arrives later through events, so callers poll bComunicacionTCPEstablecida and then tick
    // Timer1 to get the connected display.
    void conectarTcp(quint16 iPuerto, int iTimeOut = 1200)
    {
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = "127.0.0.1";
        Modbus().iPuertoTCP = qint16(iPuerto);
        Modbus().ParamTimeOut = qint16(iTimeOut);
        Modbus().srConectar();
    }

private slots:
    void initTestCase()
    {
        mensajes = new MensajesPrueba;
        f = new Form1;
    }
    void cleanupTestCase()
    {
        // Unloads the Modbus object while the window it reports to still exists.
        srDescargarModbus();
        delete f;
        delete mensajes;
    }
    void init()
    {
        srReiniciarEstado();
        f->List_Registros->clear();
        // srConectar reads this box into iDireccionModbusActual, so every test starts with address
        // 1.
        f->Text_ID->setText("1");
    }

    // ---- connecting ----
    void valoresPorDefecto();
    void puertoSerieNoAbre();
    void tcpNoArranca();
    void tcpDireccionInvalida();
    void falloAlAbrir();
    void tcpRechazada();
    void tcpEstablecidaEnElTick();
    void tcpFallaPorEvento();
    void serieAbre();

    // ---- reading ----
    void esclavoDejaDeResponderYVuelve();
    void excepcionNoCortaElEnlace();
    void respuestaParcial_data();
    void respuestaParcial();
    void rechazoDelControl();
    void falloEnTiempoDeEjecucion();
    void lecturaMientrasOtraPendiente();
    void lecturaAnidadaNoReemplaza();
    void cierreDuranteLaEspera();
    void masDe151Registros();
    void duranteEscaneo();
    void yaDesconectadoNoRegistra();
    void elementosAltosSeConservan();
    void escritura();

    // ---- codes and display ----
    void mostrarConectado_data();
    void mostrarConectado();
    void tiraDeActividad();

    // ---- the serial window ----
    void ventanaSerial();
};

void TstEnlace::valoresPorDefecto()
{
    // Checks the serial defaults present after a reset, then that srConectar copies them onto the
    // control at the open.
    FormModbus& m = Modbus();
    QCOMPARE(m.ParamBaudRate, qint16(9600));
    QCOMPARE(m.ParamParity, qint16(0));
    QCOMPARE(m.ParamDatabits, qint16(8));
    QCOMPARE(m.ParamStopBits, qint16(0));
    QCOMPARE(m.ParamTimeOut, qint16(1200));
    QCOMPARE(m.ParamTransmissionMode, qint16(1));
    QCOMPARE(m.ParamRTSDelay1, qint16(0));
    QCOMPARE(m.ParamRTSDelay2, qint16(10));
    QVERIFY(!m.bUtilizarTCP);
    // Handle is 0 before any open; the tests see it above 0 while open and -1 after the disconnect
    // button.
    QCOMPARE(m.flManejador(), 0);
    QCOMPARE(m.Inicializar_Comunicacion(), QVariant(true));
    // the settings reach the control at the open
    ControlModbusFalso* c = falso();
    m.ParamBaudRate = 19200;
    m.ParamTimeOut = 300;
    m.ParamTransmissionMode = 0;
    m.srConectar();
    // The fake records each setting it was given at the open, so these compare what actually
    // reached the control.
    QCOMPARE(c->BaudRate, qint16(19200));
    QCOMPARE(c->TimeOut, qint16(300));
    QCOMPARE(c->TransmissionMode, qint16(0));
    QCOMPARE(c->RTSDelay2, qint16(10));
    // a Modbus/TCP open puts transmission mode 1
    m.bUtilizarTCP = true;
    m.srConectar();
    QCOMPARE(c->TransmissionMode, qint16(1));
    // an address box that is no number gives address 0; a huge one is held in range
    f->Text_ID->setText("----");
    m.srConectar();
    QCOMPARE(iDireccionModbusActual, qint16(0));
    f->Text_ID->setText("99999");
    m.srConectar();
    // 99999 does not fit a qint16, so it is clamped to its maximum, 32767.
    QCOMPARE(iDireccionModbusActual, qint16(32767));
}

void TstEnlace::puertoSerieNoAbre()
{
    // Maps port 3 to a path that does not exist, so the real serial open fails and yields two log
    // lines, the disconnected state and picture, and "Error Conectando".
    srFijarRutaPuerto(3, "/nonexistent/ttyX");
    iPuertoActual = 3;
    Modbus().srConectar();
    QCOMPARE(registro(), (QStringList{"No se pudo abrir el puerto 3", "Error abriendo el puerto 3"}));
    QCOMPARE(estado(), QString("Desconectado"));
    QCOMPARE(mensaje(), QString("Error Conectando"));
    QVERIFY(!bConectado);
    QVERIFY(f->Picture_Conectado->isHidden());
    QVERIFY(!f->Picture_Desconectado->isHidden());
}

void TstEnlace::tcpNoArranca()
{
    ControlModbusFalso* c = falso();
    // The fake refuses the TCP open; bEsperandoConexionTCP must stay false so the main timer does
    // not wait for a connection that was never started.
    c->bFallarApertura = true;
    iPuertoActual = 4;
    Modbus().bUtilizarTCP = true;
    Modbus().srConectar();
    QCOMPARE(registro(), (QStringList{"No se pudo establecer comunicación Modbus/TCP.", "Error abriendo el puerto 4"}));
    QCOMPARE(mensaje(), QString("Error Conectando"));
    QVERIFY(!bEsperandoConexionTCP);
}

void TstEnlace::tcpDireccionInvalida()
{
    // an address the control cannot take: the start fails at once, with no connection-failed
    // event (log line and code 1000) ahead of the failed open
    iPuertoActual = 4;
    Modbus().bUtilizarTCP = true;
    Modbus().sDireccionTCPIP = "a b";
    Modbus().iPuertoTCP = 502;
    Modbus().srConectar();
    // Gives any queued connection-failed event time to arrive, so the log comparison proves none
    // was raised.
    QTest::qWait(50);
    QCOMPARE(registro(), (QStringList{"No se pudo establecer comunicación Modbus/TCP.", "Error abriendo el puerto 4"}));
    QCOMPARE(mensaje(), QString("Error Conectando"));
    QVERIFY(!bEsperandoConexionTCP);
}

void TstEnlace::falloAlAbrir()
{
    ControlModbusFalso* c = falso();
    // The fake throws while opening; its message "oe" is logged ahead of the generic port error.
    c->bExcepcionAlAbrir = true;
    iPuertoActual = 2;
    Modbus().srConectar();
    QCOMPARE(registro(), (QStringList{"oe", "Error abriendo el puerto 2"}));
    QCOMPARE(mensaje(), QString("Error Conectando"));
}

void TstEnlace::tcpRechazada()
{
    // Nothing listens on a free port: the start itself is accepted and logged, and the refusal
    // comes later as a connection-failed event.
    conectarTcp(fiPuertoLibre());
    QCOMPARE(registro(), (QStringList{"Se estableció comunicación Modbus/TCP.", "Esperando conexión TCP/IP"}));
    QCOMPARE(estado(), QString("Desconectado"));
    QTRY_VERIFY_WITH_TIMEOUT(registro().contains("Falla en la conexión"), 5000);
    QCOMPARE(registro().last(), QString("Falla en la conexión"));
    QCOMPARE(mensaje(), QString("Error no Catalogado"));   // code 1000's text
    QVERIFY(!Modbus().bComunicacionTCPEstablecida);
    QVERIFY(bEsperandoConexionTCP);                         // a later success still completes it
    QVERIFY(Modbus().flManejador() > 0);                    // the handle is kept until the next close
    // A timer tick after the failure still shows the link disconnected.
    f->Timer1_Timer();
    QCOMPARE(estado(), QString("Desconectado"));
}

void TstEnlace::tcpEstablecidaEnElTick()
{
    // The slave holds 7, 8, 9 from offset 0; reading 3 registers from start 1 below returns those
    // values, so start 1 lands on offset 0.
    EsclavoQt esclavo;
    QVERIFY(esclavo.iniciar());
    esclavo.fijar(0, {7, 8, 9});
    conectarTcp(esclavo.puerto());
    QVERIFY(bEsperandoConexionTCP);
    QTRY_VERIFY_WITH_TIMEOUT(Modbus().bComunicacionTCPEstablecida, 5000);
    QCOMPARE(estado(), QString("Desconectado"));   // shown connected only by the main loop
    // This timer tick is what turns the established event into the log line, "Conectado", "Ok" and
    // bConectado.
    f->Timer1_Timer();
    QCOMPARE(registro(), (QStringList{"Se estableció comunicación Modbus/TCP.", "Esperando conexión TCP/IP",
                                      "Conexión Modbus/TCP Establecida."}));
    QCOMPARE(estado(), QString("Conectado"));
    QCOMPARE(mensaje(), QString("Ok"));
    QVERIFY(!bEsperandoConexionTCP);
    QVERIFY(bConectado);
    f->Timer1_Timer();   // nothing more to do
    QCOMPARE(registro().size(), 3);

    srLeerRegistros(1, 1, 3);
    QCOMPARE((QVector<qint32>{lRegistros[0], lRegistros[1], lRegistros[2]}), (QVector<qint32>{7, 8, 9}));

    // the disconnect command closes; the message label reads "OK"
    f->Btn_Desconectar->click();
    QCOMPARE(estado(), QString("Desconectado"));
    QCOMPARE(mensaje(), QString("OK"));
    QCOMPARE(Modbus().flManejador(), -1);
    QVERIFY(!bEsperandoConexionTCP);
    QVERIFY(!Modbus().bComunicacionTCPEstablecida);
}

void TstEnlace::tcpFallaPorEvento()
{
    // The fake raises the TCP events itself, so both connection success and a later loss can be
    // produced on demand.
    ControlModbusFalso* c = falso();
    Modbus().bUtilizarTCP = true;
    Modbus().srConectar();
    c->srEmitirConexionEstablecida();
    f->Timer1_Timer();
    QCOMPARE(estado(), QString("Conectado"));
    f->List_Registros->clear();
    // lost later
    c->srEmitirConexionFallida();
    QCOMPARE(registro(), QStringList{"Falla en la conexión"});
    QCOMPARE(mensaje(), QString("Error no Catalogado"));
    QVERIFY(!Modbus().bComunicacionTCPEstablecida);
    QCOMPARE(c->iCierres, 1);   // only the close before the open: the handle stays
}

void TstEnlace::serieAbre()
{
    // Clicking Conectar over the fake opens at once; the address box value 17 becomes
    // iDireccionModbusActual.
    falso();
    iPuertoActual = 5;
    f->Text_ID->setText("17");
    f->Btn_Conectar->click();
    QCOMPARE(registro(), (QStringList{"Se abrió el puerto 5", "Se abrió el puerto."}));
    QCOMPARE(estado(), QString("Conectado"));
    QCOMPARE(iDireccionModbusActual, qint16(17));
    QVERIFY(!f->Picture_Conectado->isHidden());
    QVERIFY(f->Picture_Desconectado->isHidden());
    QVERIFY(!f->Frame_Advertencia_Desconectado->isHidden());
}

void TstEnlace::esclavoDejaDeResponderYVuelve()
{
    if (!EsclavoPymodbus::fbDisponible()) QSKIP("python3-pymodbus is not installed");
    EsclavoPymodbus esclavo;
    // The slave starts with 13, 5, 92 from offset 0; the 400 ms time-out keeps the silent read
    // below short.
    QVERIFY2(esclavo.iniciar(EsclavoPymodbus::Tcp, QString(), {"0:13,5,92"}), qPrintable(esclavo.salida()));
    conectarTcp(esclavo.puerto(), 400);
    QTRY_VERIFY_WITH_TIMEOUT(Modbus().bComunicacionTCPEstablecida, 5000);
    f->Timer1_Timer();
    QCOMPARE(estado(), QString("Conectado"));
    f->List_Registros->clear();

    QCOMPARE(Modbus().LeerRegistros(1, 1, 3), qint16(0));
    QCOMPARE(lRegistros[2], 92);

    // After "silencio" a single read times out: it sends one request, zeroes the buffer, shows
    // disconnected and logs one entry of three lines joined by CR, while the connection handle
    // stays open.
    QVERIFY(esclavo.orden("silencio"));
    const int iAntes = esclavo.peticiones();
    srLeerRegistros(1, 1, 3);
    QCOMPARE(registro(), QStringList{"Error Leyendo:" + CR + "Slave Device Time-Out" + CR + "Se desconectará el dispositivo."});
    QCOMPARE(estado(), QString("Desconectado"));
    QCOMPARE(mensaje(), QString("Slave Device Time-Out"));
    QVERIFY(!bConectado);
    QCOMPARE(lRegistros[0], 0);
    QCOMPARE(lRegistros[2], 0);
    QCOMPARE(esclavo.peticiones() - iAntes, 1);   // one request, no retries
    QVERIFY(Modbus().flManejador() > 0);           // the connection stays open

    // still silent: shown again, logged once only
    QCOMPARE(Modbus().LeerRegistros(1, 1, 3), qint16(263));
    QCOMPARE(registro().size(), 1);

    QVERIFY(esclavo.orden("responder"));
    // The first good reply after a disconnect logs "Reconexión" and shows the link connected
    // again.
    QCOMPARE(Modbus().LeerRegistros(1, 1, 3), qint16(0));
    QCOMPARE(registro().last(), QString("Reconexión"));
    QCOMPARE(estado(), QString("Conectado"));
    QCOMPARE(mensaje(), QString("Ok"));
    QCOMPARE(lRegistros[0], 13);
}

void TstEnlace::excepcionNoCortaElEnlace()
{
    EsclavoQt esclavo(10);
    QVERIFY(esclavo.iniciar());
    conectarTcp(esclavo.puerto());
    QTRY_VERIFY_WITH_TIMEOUT(Modbus().bComunicacionTCPEstablecida, 5000);
    f->Timer1_Timer();
    f->List_Registros->clear();
    // Snapshots the strip position and heart before the read; an exception reply still advances
    // the strip, but as a flat step that does not beat the heart.
    const qint16 iPos = Modbus().iPosicionPulso();
    const bool bCorazon = Modbus().bCorazonPulso();
    QCOMPARE(Modbus().LeerRegistros(1, 9, 4), qint16(2));
    QCOMPARE(registro(), QStringList{"Error Leyendo:" + CR + "Slave Device Exception Response"});
    QCOMPARE(estado(), QString("Conectado"));
    QVERIFY(bConectado);
    QVERIFY(Modbus().iPosicionPulso() != iPos);            // a strip step...
    QCOMPARE(Modbus().bCorazonPulso(), bCorazon);          // ...flat: the heart did not beat
}

void TstEnlace::respuestaParcial_data()
{
    // Columns: which of the three registers the fake fails, the code it gives that register, and
    // the read's expected result.
    QTest::addColumn<int>("iRegistroFallido");
    QTest::addColumn<int>("iCodigo");
    QTest::addColumn<int>("iResultado");
    // With these rows only a failure on the last register becomes the read's result and is logged:
    // register 3 failing with 267 returns 267 and logs one line, while a failure on register 1 or
    // 2 returns 0 and logs nothing.
    QTest::newRow("medio falla") << 2 << 263 << 0;
    QTest::newRow("ultimo falla") << 3 << 267 << 267;
    QTest::newRow("primero falla") << 1 << 2 << 0;
}

void TstEnlace::respuestaParcial()
{
    QFETCH(int, iRegistroFallido);
    QFETCH(int, iCodigo);
    QFETCH(int, iResultado);
    ControlModbusFalso* c = conectarFalso();
    c->registros = {{1, 11}, {2, 22}, {3, 33}};
    c->codigosRegistro.insert(iRegistroFallido, qint16(iCodigo));
    QCOMPARE(int(Modbus().LeerRegistros(1, 1, 3)), iResultado);
    // Each good register i holds 11 * i (11, 22, 33); the failing one reads 0.
    for (int i = 1; i <= 3; ++i) QCOMPARE(lRegistros[i - 1], i == iRegistroFallido ? 0 : 11 * i);
    QCOMPARE(bConectado, true);
    QCOMPARE(registro().size(), iResultado == 0 ? 0 : 1);
}

void TstEnlace::rechazoDelControl()
{
    ControlModbusFalso* c = conectarFalso();
    lRegistros[0] = 4242;
    // The control refuses the request with 259: the read returns that code, leaves no pending
    // wait, does not touch the buffer and logs nothing; iPedidos reaching 2 later shows that the
    // fake counts the refused call too.
    c->iCodigoRechazo = 259;
    QCOMPARE(Modbus().LeerRegistros(1, 1, 3), qint16(259));
    QVERIFY(!Modbus().bWaitResp);
    QCOMPARE(lRegistros[0], 4242);   // untouched
    QVERIFY(registro().isEmpty());
    QCOMPARE(estado(), QString("Conectado"));
    c->iCodigoRechazo = 0;
    c->registros = {{1, 5}};
    QCOMPARE(Modbus().LeerRegistros(1, 1, 1), qint16(0));
    QCOMPARE(c->iPedidos, 2);
    QCOMPARE(lRegistros[0], 5);
}

void TstEnlace::falloEnTiempoDeEjecucion()
{
    ControlModbusFalso* c = conectarFalso();
    // An exception while requesting returns 77, logs the exception text "re", shows "Otro Error"
    // and marks the link disconnected.
    c->bExcepcionAlPedir = true;
    QCOMPARE(Modbus().LeerRegistros(1, 1, 3), qint16(77));
    QCOMPARE(registro(), QStringList{"re"});
    QCOMPARE(mensaje(), QString("Otro Error"));
    QVERIFY(!bConectado);
    QVERIFY(!Modbus().bWaitResp);
    // the next good reply reconnects
    c->bExcepcionAlPedir = false;
    QCOMPARE(Modbus().LeerRegistros(1, 1, 3), qint16(0));
    QCOMPARE(registro().last(), QString("Reconexión"));
}

void TstEnlace::lecturaMientrasOtraPendiente()
{
    ControlModbusFalso* c = conectarFalso();
    // With bResponder false the request stays pending, so the single-shot timer fires inside the
    // outer read's wait; the nested read returns 1 and sends nothing, then the pending reply lets
    // the outer read finish with 100 and 200.
    c->bResponder = false;
    c->registros = {{1, 100}, {2, 200}};
    qint16 iAnidada = -1;
    QTimer::singleShot(10, [&] {
        iAnidada = Modbus().LeerRegistros(1, 40, 2);   // a tick nested in the wait
        c->srResponderPendiente();
    });
    QCOMPARE(Modbus().LeerRegistros(1, 1, 2), qint16(0));
    QCOMPARE(iAnidada, qint16(1));
    QCOMPARE(c->iPedidos, 1);   // the refused read sent nothing
    QCOMPARE(lRegistros[0], 100);
    QCOMPARE(lRegistros[1], 200);
    // after the reply the next read goes out normally
    c->bResponder = true;
    QCOMPARE(Modbus().LeerRegistros(1, 1, 2), qint16(0));
    QCOMPARE(c->iPedidos, 2);
}

void TstEnlace::lecturaAnidadaNoReemplaza()
{
    // The reply has come but the waiting read has not resumed yet: a nested read must neither be
    // sent nor leave its zeros in the waiting read's registers.
    ControlModbusFalso* c = conectarFalso();
    c->bResponder = false;
    c->registros = {{1, 100}, {2, 200}, {50, 9}};
    QTimer::singleShot(10, [&] {
        // The reply is delivered first, so bWaitResp is already false; even so, the nested read of
        // register 50 is not sent (iPedidos stays 1), and the outer read's 100 and 200 are not
        // replaced by 9 or by zeros.
        c->srResponderPendiente();
        QVERIFY(!Modbus().bWaitResp);
        srLeerRegistros(1, 50, 1);
    });
    QCOMPARE(Modbus().LeerRegistros(1, 1, 2), qint16(0));
    QCOMPARE(c->iPedidos, 1);
    QCOMPARE(lRegistros[0], 100);
    QCOMPARE(lRegistros[1], 200);
}

void TstEnlace::cierreDuranteLaEspera()
{
    ControlModbusFalso* c = conectarFalso();
    c->bResponder = false;
    lRegistros[0] = 0;
    // Disconnecting during the wait ends the read with 266, leaves the buffer untouched, and sets
    // the message label to "OK".
    QTimer::singleShot(10, [&] { f->Btn_Desconectar->click(); });
    QCOMPARE(Modbus().LeerRegistros(1, 1, 2), qint16(266));
    QCOMPARE(lRegistros[0], 0);
    QCOMPARE(mensaje(), QString("OK"));
    // a late reply of the closed request changes nothing
    c->srResponderPendiente();
    QCOMPARE(lRegistros[0], 0);
}

void TstEnlace::masDe151Registros()
{
    ControlModbusFalso* c = conectarFalso();
    // 152 registers are refused with 260 before any request is sent; per the test's name, 151 is
    // the most one read takes.
    QCOMPARE(Modbus().LeerRegistros(1, 1, 152), qint16(260));
    QCOMPARE(c->iPedidos, 0);
    QVERIFY(!Modbus().bWaitResp);
}

void TstEnlace::duranteEscaneo()
{
    ControlModbusFalso* c = conectarFalso();
    // Shown disconnected and flagged as scanning: a good read fills the buffer but does not log
    // "Reconexión", reconnect the display or step the strip, and a failing read shows "Error De
    // Detección" instead of its code's text.
    Modbus().srMostrarDesconectado(1002);
    bDetectando = true;
    c->registros = {{1, 3}};
    const qint16 iPos = Modbus().iPosicionPulso();
    QCOMPARE(Modbus().LeerRegistros(9, 1, 1), qint16(0));
    QCOMPARE(lRegistros[0], 3);
    QVERIFY(registro().isEmpty());                  // no "Reconexión"
    QCOMPARE(estado(), QString("Desconectado"));
    QCOMPARE(Modbus().iPosicionPulso(), iPos);       // no strip step
    c->codigosRegistro = {{1, 263}};
    QCOMPARE(Modbus().LeerRegistros(9, 1, 1), qint16(263));
    QVERIFY(registro().isEmpty());
    QCOMPARE(mensaje(), QString("Error De Detección"));
    bDetectando = false;
}

void TstEnlace::yaDesconectadoNoRegistra()
{
    ControlModbusFalso* c = conectarFalso();
    // Already shown disconnected, a failing read logs nothing but still sets the message to its
    // code's text, here 256 giving "Invalid Connection Handle".
    Modbus().srMostrarDesconectado(1002);
    c->codigosRegistro = {{1, 256}};
    QCOMPARE(Modbus().LeerRegistros(1, 1, 1), qint16(256));
    QVERIFY(registro().isEmpty());
    QCOMPARE(mensaje(), QString("Invalid Connection Handle"));
}

void TstEnlace::elementosAltosSeConservan()
{
    ControlModbusFalso* c = conectarFalso();
    // Prefills every slot with 1000 + i; after a 2-register read, slots 0 to 120 are zero or read
    // values, and slots from 121 keep their prefill (for example 1121 and 1150).
    for (int i = 0; i < kLongitudRegistros; ++i) lRegistros[i] = 1000 + i;
    c->registros = {{10, 1}, {11, 2}};
    srLeerRegistros(1, 10, 2);
    QCOMPARE(lRegistros[0], 1);
    QCOMPARE(lRegistros[1], 2);
    QCOMPARE(lRegistros[2], 0);       // cleared by the reader
    QCOMPARE(lRegistros[120], 0);
    QCOMPARE(lRegistros[121], 1121);  // never cleared
    QCOMPARE(lRegistros[150], 1150);
}

void TstEnlace::escritura()
{
    ControlModbusFalso* c = conectarFalso();
    // A write returns the fake's write code (0, then 3); a refusal returns 1 whatever the refusal
    // code; an exception returns 99 and logs "we" but leaves the display connected and no wait
    // pending.
    c->iCodigoEscritura = 0;
    QCOMPARE(Modbus().EscribirRegistro(1, 20, 77), qint16(0));
    QCOMPARE(c->lUltimoValorEscrito, 77);
    c->iCodigoEscritura = 3;
    QCOMPARE(Modbus().EscribirRegistro(1, 20, 78), qint16(3));
    c->iCodigoRechazo = 260;
    QCOMPARE(Modbus().EscribirRegistro(1, 20, 79), qint16(1));
    c->iCodigoRechazo = 0;
    c->bExcepcionAlPedir = true;
    QCOMPARE(Modbus().EscribirRegistro(1, 20, 80), qint16(99));
    QCOMPARE(registro(), QStringList{"we"});
    QVERIFY(!Modbus().bWaitResp);
    QCOMPARE(estado(), QString("Conectado"));   // nothing shown
}

void TstEnlace::mostrarConectado_data()
{
    // bBloqueoEscritura decides only the write buttons: when connected, the others are always
    // enabled and the write buttons only without the lock.
    QTest::addColumn<bool>("bBloqueo");
    QTest::newRow("sin bloqueo") << false;
    QTest::newRow("con bloqueo") << true;
}

void TstEnlace::mostrarConectado()
{
    QFETCH(bool, bBloqueo);
    bBloqueoEscritura = bBloqueo;
    QPushButton* siempre[] = {f->Btn_Reporte, f->Btn_Configurar, f->Btn_Datos_Ajustes};
    QPushButton* escritura[] = {f->Btn_Escribir, f->Btn_Guardar_Memoria, f->Btn_Restaurar_Memoria};
    Modbus().srMostrarDesconectado(263);
    for (QPushButton* b : siempre) QVERIFY(!b->isEnabled());
    for (QPushButton* b : escritura) QVERIFY(!b->isEnabled());
    // The state label is red while disconnected and (0, 128, 0) green once connected.
    QCOMPARE(f->Lbl_Estado_Conexion->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    Modbus().srMostrarConectado();
    QVERIFY(bConectado);
    QCOMPARE(estado(), QString("Conectado"));
    QCOMPARE(mensaje(), QString("Ok"));
    QCOMPARE(f->Lbl_Estado_Conexion->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    for (QPushButton* b : siempre) QVERIFY(b->isEnabled());
    for (QPushButton* b : escritura) QCOMPARE(b->isEnabled(), !bBloqueo);

    // Code 0 gives the message "OK", unlike the "Ok" shown while connected, and disables the write
    // buttons again.
    Modbus().srMostrarDesconectado(0);
    QCOMPARE(mensaje(), QString("OK"));
    for (QPushButton* b : escritura) QVERIFY(!b->isEnabled());
    QVERIFY(!f->Frame_Advertencia_Desconectado->isHidden());
}

void TstEnlace::tiraDeActividad()
{
    // 53 x 9 pixels match 795 x 135 twips at 15 twips per pixel, so 150 twips is pixel 10 and 300
    // twips is pixel 20; after the first beat the label's grab, converted to RGB32, must equal
    // imagenPulso.
    f->Picture_Pulso->setFixedSize(53, 9);   // 795 x 135 twips
    FormModbus& m = Modbus();
    QCOMPARE(m.iPosicionPulso(), qint16(0));
    QCOMPARE(m.bCorazonPulso(), false);

    m.srPulso(true);   // beat at 0: spike from x 120 twips, heart large
    QCOMPARE(m.iPosicionPulso(), qint16(120));
    QCOMPARE(m.bCorazonPulso(), true);
    QImage img = Modbus().imagenPulso();
    // the spike's vertical stroke at x = 150 twips (pixel 10) is green
    bool bVerde = false;
    for (int y = 0; y < img.height(); ++y) bVerde |= img.pixelColor(10, y) == QColor(0, 255, 0);
    QVERIFY(bVerde);
    // the heart at the left is red somewhere
    bool bRojo = false;
    // The heart is drawn within the first 8 pixel columns.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < img.height(); ++y) bRojo |= img.pixelColor(x, y).red() > 200 && img.pixelColor(x, y).green() < 50;
    QVERIFY(bRojo);
    // and the label shows that picture
    QCOMPARE(f->Picture_Pulso->grab().toImage().convertToFormat(QImage::Format_RGB32), img);

    m.srPulso(false);   // flat step at 120: yellow from 240 to 360 twips on the middle line
    QCOMPARE(m.iPosicionPulso(), qint16(240));
    QCOMPARE(m.bCorazonPulso(), true);   // a flat step does not beat
    img = Modbus().imagenPulso();
    bool bAmarillo = false;
    // Pixel 20 is 300 twips, inside the 240 to 360 yellow run.
    for (int y = 0; y < img.height(); ++y) bAmarillo |= img.pixelColor(20, y) == QColor(255, 255, 0);
    QVERIFY(bAmarillo);

    // Each step adds 120 twips; after 720 the position wraps to 0 in this 795-twip strip, so six
    // beats from 240 give 360, 480, 600, 720, 0, 120.
    QList<qint16> posiciones;
    for (int i = 0; i < 6; ++i) {
        m.srPulso(true);
        posiciones << m.iPosicionPulso();
    }
    QCOMPARE(posiciones, (QList<qint16>{360, 480, 600, 720, 0, 120}));
}

void TstEnlace::ventanaSerial()
{
    // socat links two pseudo-terminals: one end is opened here with QSerialPort as the peer, and
    // the other is mapped to port 7 for the link.
    if (!ParPty::fbDisponible()) QSKIP("socat is not installed");
    ParPty par;
    QVERIFY(par.iniciar());
    QSerialPort otro;
    otro.setPortName(par.b());
    QVERIFY(otro.open(QIODevice::ReadWrite));
    srFijarRutaPuerto(7, par.a());
    qint16 iPuerto = 7;
    QVERIFY(Serial().Abrir_Puerto(iPuerto));
    Serial().Enviar_Data("hola");
    QByteArray recibido;
    // Appends each readAll on every retry, since the bytes may arrive in several pieces.
    QTRY_COMPARE_WITH_TIMEOUT((recibido += otro.readAll()), QByteArray("hola"), 3000);
    QVERIFY(Serial().Abrir_Puerto(iPuerto));   // an open port is closed and opened again
    Serial().Cerrar_Puerto();
    QVERIFY(!Serial().fbPuertoAbierto());
    Serial().Cerrar_Puerto();                  // closing twice is harmless
    Serial().Enviar_Data("x");                 // sending on a closed port closes it, quietly
    qint16 iOtro = 0;
    // Port 0 does not open, and neither does port 8 once it is mapped to a missing path.
    QVERIFY(!Serial().Abrir_Puerto(iOtro));
    srFijarRutaPuerto(8, "/nonexistent/tty");
    iOtro = 8;
    QVERIFY(!Serial().Abrir_Puerto(iOtro));
}

// Creates the application and runs the private slots in declaration order; the moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstEnlace)
#include "tst_enlace.moc"
