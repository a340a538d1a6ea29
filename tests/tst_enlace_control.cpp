// The Modbus control stand-in against real peers: Qt's own server in-process, and a pymodbus slave
// process over Modbus/TCP on 127.0.0.1 and over RTU and ASCII on a socat pseudo-terminal pair.
#include "carpeta_prueba.h"
#include "control_prueba.h"
#include "esclavo_pymodbus.h"
#include "esclavo_qt.h"
#include "mensajes_prueba.h"
#include "platform/control_modbus.h"
#include "platform/puertos.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>
#include <QtTest>

using namespace plataforma;

class TstEnlaceControl : public QObject {
    Q_OBJECT
private slots:
    void init() { srBorrarRutasPuerto(); }

    // ---- port table ----
    void tablaPuertos_data();
    void tablaPuertos();
    void tablaPuertosArchivo();
    void direccionDecimal_data();
    void direccionDecimal();

    // ---- Modbus/TCP against Qt's server ----
    void tcpLeeRegistrosDesdeUno();
    void tcpExcepcion();
    void tcpSilencioUnSoloIntento();
    void tcpConexionRechazada();
    void tcpRechazos();
    void tcpCierreSinEvento();
    void tcpEscritura();

    // ---- pymodbus peers ----
    void pymodbusTcp();
    void pymodbusSerie_data();
    void pymodbusSerie();
    void serieNoAbre();

    // ---- the ASCII framer against a hand-made peer ----
    void asciiTramas_data();
    void asciiTramas();
    void respuestaTardia_data();
    void respuestaTardia();
};

void TstEnlaceControl::tablaPuertos_data()
{
    QTest::addColumn<int>("iPuerto");
    QTest::addColumn<QString>("sRuta");
    QTest::newRow("ninguno") << 0 << "";
    QTest::newRow("primer USB") << 1 << "/dev/ttyUSB0";
    QTest::newRow("ultimo USB") << 8 << "/dev/ttyUSB7";
    QTest::newRow("primer ACM") << 9 << "/dev/ttyACM0";
    QTest::newRow("ultimo ACM") << 16 << "/dev/ttyACM7";
    QTest::newRow("primer S") << 17 << "/dev/ttyS0";
    QTest::newRow("ultimo S") << 20 << "/dev/ttyS3";
    QTest::newRow("fuera") << 21 << "";
    QTest::newRow("negativo") << -1 << "";
}

void TstEnlaceControl::tablaPuertos()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QFETCH(int, iPuerto);
    QFETCH(QString, sRuta);
    QCOMPARE(fsRutaPuerto(iPuerto), sRuta);
}

void TstEnlaceControl::tablaPuertosArchivo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    QVERIFY(carpeta.escribirLineas("cfg/puertos.txt", {"3,\"/dev/ttyUSB5\"", "21,\"/dev/pts/7\""}));
    QCOMPARE(fsRutaPuerto(3), QString("/dev/ttyUSB5"));
    QCOMPARE(fsRutaPuerto(21), QString("/dev/pts/7"));
    QCOMPARE(fsRutaPuerto(4), QString("/dev/ttyUSB3"));   // not in the file: the default
    srFijarRutaPuerto(3, "/tmp/x");                        // the in-memory map comes first
    QCOMPARE(fsRutaPuerto(3), QString("/tmp/x"));
    QCOMPARE(mensajes.cuenta(), 0);

    // a bad record is reported with the file and line; entries before it still count
    QVERIFY(carpeta.escribirLineas("cfg/puertos.txt", {"5,\"/dev/a\"", "seis,\"/dev/b\""}));
    QCOMPARE(fsRutaPuerto(5), QString("/dev/a"));
    QVERIFY(mensajes.contiene("puertos.txt"));
    QVERIFY(mensajes.contiene("2"));
}

void TstEnlaceControl::direccionDecimal_data()
{
    QTest::addColumn<QString>("sEntrada");
    QTest::addColumn<QString>("sSalida");
    QTest::newRow("ceros") << "192.168.001.010" << "192.168.1.10";
    QTest::newRow("sin ceros") << "127.0.0.1" << "127.0.0.1";
    QTest::newRow("ocho no octal") << "010.008.009.001" << "10.8.9.1";
    QTest::newRow("nombre") << "localhost" << "localhost";
}

void TstEnlaceControl::direccionDecimal()
{
    QFETCH(QString, sEntrada);
    QFETCH(QString, sSalida);
    QCOMPARE(ControlModbusQt::fsDireccionDecimal(sEntrada), sSalida);
}

void TstEnlaceControl::tcpLeeRegistrosDesdeUno()
{
    EsclavoQt esclavo;
    QVERIFY(esclavo.iniciar());
    esclavo.fijar(0, {1, 300, 92, 40000});
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, esclavo.puerto());
    QVERIFY(h > 0);
    // register 1 of the control is wire address 0
    LecturaControl r = leerControl(c, h, 1, 1, 4);
    QCOMPARE(r.iRechazo, qint16(0));
    QVERIFY(r.bEvento);
    QCOMPARE(r.codigos, (QVector<qint16>{0, 0, 0, 0}));
    QCOMPARE(r.valores, (QVector<qint32>{1, 300, 92, 40000}));   // unsigned 16-bit values
    r = leerControl(c, h, 1, 3, 1);
    QCOMPARE(r.valores, (QVector<qint32>{92}));
}

void TstEnlaceControl::tcpExcepcion()
{
    EsclavoQt esclavo(10);
    QVERIFY(esclavo.iniciar());
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, esclavo.puerto());
    QVERIFY(h > 0);
    const LecturaControl r = leerControl(c, h, 1, 9, 4);   // past the slave's ten registers
    QVERIFY(r.bEvento);
    QCOMPARE(r.codigos.last(), qint16(2));
    QCOMPARE(r.valores.last(), 0);
    // the connection stays usable
    QCOMPARE(leerControl(c, h, 1, 1, 1).codigos, (QVector<qint16>{0}));
}

void TstEnlaceControl::tcpSilencioUnSoloIntento()
{
    EsclavoMudo esclavo;
    QVERIFY(esclavo.iniciar());
    ControlModbusQt c;
    c.IPAddress = "127.0.0.1";
    c.TimeOut = 300;
    QSignalSpy establecida(&c, &ControlModbus::ConexionTCPEstablecida);
    const qint32 h = c.ConectarTCP(qint16(esclavo.puerto()));
    QVERIFY(h > 0);
    QVERIFY(establecida.wait(5000));
    QElapsedTimer reloj;
    reloj.start();
    const LecturaControl r = leerControl(c, h, 1, 1, 3);
    const qint64 ms = reloj.elapsed();
    QVERIFY(r.bEvento);
    QCOMPARE(r.codigos, (QVector<qint16>{263, 263, 263}));
    QCOMPARE(r.valores, (QVector<qint32>{0, 0, 0}));
    QTest::qWait(700);
    // retries are off: the silent slave saw the request once
    QCOMPARE(esclavo.peticiones(), 1);
    // generous bound: four attempts would take at least 1200 ms
    QVERIFY2(ms < 1100, qPrintable(QString::number(ms)));
}

void TstEnlaceControl::tcpConexionRechazada()
{
    ControlModbusQt c;
    c.IPAddress = "127.0.0.1";
    QSignalSpy fallida(&c, &ControlModbus::ConexionTCPFallida);
    QSignalSpy establecida(&c, &ControlModbus::ConexionTCPEstablecida);
    const qint32 h = c.ConectarTCP(qint16(fiPuertoLibre()));
    QVERIFY(h > 0);   // started; the refusal comes as an event
    QVERIFY(fallida.wait(5000));
    QCOMPARE(establecida.count(), 0);
    QTest::qWait(50);
    QCOMPARE(fallida.count(), 1);
    // a read on it is refused: not connected
    qint32 l = 1;
    qint32 hh = h;
    QCOMPARE(c.PedirLectura(hh, 1, 3, l, 1), qint16(266));
}

void TstEnlaceControl::tcpRechazos()
{
    EsclavoQt esclavo;
    QVERIFY(esclavo.iniciar());
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, esclavo.puerto());
    QVERIFY(h > 0);
    qint32 l = 1;
    qint32 malo = h + 7;
    QCOMPARE(c.PedirLectura(malo, 1, 3, l, 3), qint16(256));
    qint32 hh = h;
    QCOMPARE(c.PedirLectura(hh, 1, 3, l, 0), qint16(260));
    QCOMPARE(c.PedirLectura(hh, 1, 3, l, 126), qint16(260));
    qint32 cero = 0;
    QCOMPARE(c.PedirLectura(hh, 1, 3, cero, 1), qint16(258));
    // a slave address beyond one byte is refused, not cut to another slave (257 would be 1)
    QCOMPARE(c.PedirLectura(hh, 257, 3, l, 1), qint16(259));
    QCOMPARE(c.PedirLectura(hh, -1, 3, l, 1), qint16(259));
    qint32 v = 1;
    c.FijarValor(hh, 0, v);
    QCOMPARE(c.PedirEscritura(hh, 257, 6, l, 1), qint16(259));
    // after the refusals a request goes through
    QCOMPARE(leerControl(c, h, 1, 1, 125).codigos.size(), 125);
    c.Cerrar(hh);
    QCOMPARE(c.PedirLectura(hh, 1, 3, l, 1), qint16(256));
}

void TstEnlaceControl::tcpCierreSinEvento()
{
    EsclavoMudo esclavo;
    QVERIFY(esclavo.iniciar());
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, esclavo.puerto());
    QVERIFY(h > 0);
    QSignalSpy lectura(&c, &ControlModbus::RespuestaLectura);
    QSignalSpy fallida(&c, &ControlModbus::ConexionTCPFallida);
    qint32 l = 1;
    qint32 hh = h;
    QCOMPARE(c.PedirLectura(hh, 1, 3, l, 2), qint16(0));
    c.Cerrar(hh);
    QTest::qWait(1500);
    QCOMPARE(lectura.count(), 0);   // aborted by our close: no reply event
    QCOMPARE(fallida.count(), 0);   // and closing is no connection failure
}

void TstEnlaceControl::tcpEscritura()
{
    EsclavoQt esclavo;
    QVERIFY(esclavo.iniciar());
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, esclavo.puerto());
    QVERIFY(h > 0);
    QSignalSpy escritura(&c, &ControlModbus::RespuestaEscritura);
    qint32 hh = h;
    qint32 v = 4321;
    c.FijarValor(hh, 0, v);
    qint32 l = 5;
    QCOMPARE(c.PedirEscritura(hh, 1, 6, l, 1), qint16(0));
    QVERIFY(escritura.wait(5000));
    qint32 arg = escritura.first().first().toInt();
    QCOMPARE(c.ResultadoEscritura(arg, 1, 6, l, 1), qint16(0));
    quint16 iValor = 0;
    QVERIFY(esclavo.data(QModbusDataUnit::HoldingRegisters, 4, &iValor));   // register 5 is wire 4
    QCOMPARE(iValor, quint16(4321));
}

void TstEnlaceControl::pymodbusTcp()
{
    if (!EsclavoPymodbus::fbDisponible()) QSKIP("python3-pymodbus is not installed");
    EsclavoPymodbus esclavo;
    QVERIFY2(esclavo.iniciar(EsclavoPymodbus::Tcp, QString(), {"0:13,1025,92"}), qPrintable(esclavo.salida()));
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, esclavo.puerto());
    QVERIFY(h > 0);
    LecturaControl r = leerControl(c, h, 1, 1, 3);
    QCOMPARE(r.codigos, (QVector<qint16>{0, 0, 0}));
    QCOMPARE(r.valores, (QVector<qint32>{13, 1025, 92}));

    // past its 200 registers: exception 2
    r = leerControl(c, h, 1, 199, 5);
    QCOMPARE(r.codigos.last(), qint16(2));

    // silent: one time-out, one request
    qint32 hh = h;
    c.Cerrar(hh);
    c.TimeOut = 400;
    c.IPAddress = "127.0.0.1";
    QSignalSpy establecida(&c, &ControlModbus::ConexionTCPEstablecida);
    const qint32 h2 = c.ConectarTCP(qint16(esclavo.puerto()));
    QVERIFY(establecida.wait(5000));
    const int iAntes = esclavo.peticiones();
    QVERIFY(esclavo.orden("silencio"));
    r = leerControl(c, h2, 1, 1, 3);
    QCOMPARE(r.codigos.last(), qint16(263));
    QTest::qWait(200);
    QCOMPARE(esclavo.peticiones() - iAntes, 1);
    QVERIFY(esclavo.orden("responder"));
    QCOMPARE(leerControl(c, h2, 1, 1, 1).valores, (QVector<qint32>{13}));
    // another unit is not served: a time-out, not an exception
    QCOMPARE(leerControl(c, h2, 7, 1, 1).codigos, (QVector<qint16>{263}));
}

void TstEnlaceControl::pymodbusSerie_data()
{
    QTest::addColumn<int>("iModo");
    QTest::newRow("RTU") << 1;
    QTest::newRow("ASCII") << 0;
}

void TstEnlaceControl::pymodbusSerie()
{
    if (!EsclavoPymodbus::fbDisponible() || !ParPty::fbDisponible()) QSKIP("pymodbus or socat is not installed");
    QFETCH(int, iModo);
    ParPty par;
    QVERIFY(par.iniciar());
    EsclavoPymodbus esclavo;
    QVERIFY2(esclavo.iniciar(iModo == 1 ? EsclavoPymodbus::Rtu : EsclavoPymodbus::Ascii, par.b(),
                             {"0:268,11,92", "79:7"}, 5),
             qPrintable(esclavo.salida()));
    srFijarRutaPuerto(3, par.a());
    ControlModbusQt c;
    c.TransmissionMode = qint16(iModo);
    c.TimeOut = 1000;
    qint16 iPuerto = 3;
    const qint32 h = c.AbrirPuerto(iPuerto);
    QVERIFY(h > 0);

    LecturaControl r = leerControl(c, h, 5, 1, 80);
    QVERIFY(r.bEvento);
    QCOMPARE(r.codigos.last(), qint16(0));
    QCOMPARE(r.valores.mid(0, 3), (QVector<qint32>{268, 11, 92}));
    QCOMPARE(r.valores.last(), 7);

    r = leerControl(c, h, 5, 200, 2);   // past the end
    QCOMPARE(r.codigos.last(), qint16(2));

    // silent slave: one request, time-out
    QVERIFY(esclavo.orden("silencio"));
    const int iAntes = esclavo.peticiones();
    r = leerControl(c, h, 5, 1, 3);
    QCOMPARE(r.codigos.last(), qint16(263));
    QTest::qWait(300);
    QCOMPARE(esclavo.peticiones() - iAntes, 1);
    QVERIFY(esclavo.orden("responder"));
    r = leerControl(c, h, 5, 2, 1);
    QCOMPARE(r.valores, (QVector<qint32>{11}));

    // a write of one register
    QSignalSpy escritura(&c, &ControlModbus::RespuestaEscritura);
    qint32 hh = h;
    qint32 v = 555;
    c.FijarValor(hh, 0, v);
    qint32 l = 10;
    QCOMPARE(c.PedirEscritura(hh, 5, 6, l, 1), qint16(0));
    QVERIFY(escritura.wait(5000));
    qint32 arg = escritura.first().first().toInt();
    QCOMPARE(c.ResultadoEscritura(arg, 5, 6, l, 1), qint16(0));
    QCOMPARE(leerControl(c, h, 5, 10, 1).valores, (QVector<qint32>{555}));
    c.Cerrar(hh);
}

void TstEnlaceControl::serieNoAbre()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    srFijarRutaPuerto(3, "/nonexistent/tty");
    for (int iModo : {0, 1}) {
        ControlModbusQt c;
        c.TransmissionMode = qint16(iModo);
        qint16 iPuerto = 3;
        QCOMPARE(c.AbrirPuerto(iPuerto), 0);
        qint16 iNinguno = 0;
        QCOMPARE(c.AbrirPuerto(iNinguno), 0);
    }
}

void TstEnlaceControl::asciiTramas_data()
{
    QTest::addColumn<QByteArray>("respuesta");
    QTest::addColumn<int>("iCodigo");
    QTest::addColumn<int>("iValor");
    // slave 1, function 3, 1 register of value 0x005C: LRC = -(01+03+02+00+5C) = 0x9E
    QTest::newRow("correcta") << QByteArray(":010302005C9E\r\n") << 0 << 92;
    QTest::newRow("LRC malo") << QByteArray(":010302005C9F\r\n") << 265 << 0;
    QTest::newRow("excepcion 2") << QByteArray(":018302" "7A\r\n") << 2 << 0;
    QTest::newRow("otro esclavo") << QByteArray(":020302005C9D\r\n") << 267 << 0;
    QTest::newRow("cuenta mala") << QByteArray(":010304005C00009C\r\n") << 267 << 0;
    QTest::newRow("basura") << QByteArray(":0G\r\n") << 267 << 0;
    // a stray non-hex character must not be skipped: what is left would pass as a good frame
    QTest::newRow("digito no hexadecimal") << QByteArray(":G10302005C9E\r\n") << 267 << 0;
    // an exception reply with code 0, or longer than an exception reply, is no exception
    QTest::newRow("excepcion codigo 0") << QByteArray(":0183007C\r\n") << 267 << 0;
    QTest::newRow("excepcion larga") << QByteArray(":01830200007A\r\n") << 267 << 0;
    QTest::newRow("comienzo roto") << QByteArray(":01\x00:010302005C9E\r\n", 19) << 0 << 92;
    QTest::newRow("sin fin de linea") << QByteArray(":010302005C9E") << 263 << 0;
}

void TstEnlaceControl::asciiTramas()
{
    if (!ParPty::fbDisponible()) QSKIP("socat is not installed");
    QFETCH(QByteArray, respuesta);
    QFETCH(int, iCodigo);
    QFETCH(int, iValor);
    ControlModbusQt c;
    LineaSerieManual linea;
    QVERIFY(linea.abrir(c, 0, 400));
    QSerialPort& otro = linea.otro;
    const qint32 h = linea.lManejador;

    QByteArray pedido;
    QObject::connect(&otro, &QSerialPort::readyRead, [&] {
        pedido += otro.readAll();
        if (pedido.endsWith("\r\n")) {
            // split in two writes: the framer must gather the pieces
            const int iMitad = respuesta.size() / 2;
            otro.write(respuesta.left(iMitad));
            otro.flush();
            QTimer::singleShot(20, &otro, [&otro, &respuesta, iMitad] { otro.write(respuesta.mid(iMitad)); });
        }
    });
    const LecturaControl r = leerControl(c, h, 1, 7, 1);
    QVERIFY(r.bEvento);
    // the request: slave 1, function 3, wire address 6, one register, its LRC
    QCOMPARE(pedido, QByteArray(":010300060001F5\r\n"));
    QCOMPARE(int(r.codigos.first()), iCodigo);
    QCOMPARE(r.valores.first(), iValor);
}

void TstEnlaceControl::respuestaTardia_data()
{
    QTest::addColumn<int>("iModo");
    QTest::newRow("RTU") << 1;
    QTest::newRow("ASCII") << 0;
}

void TstEnlaceControl::respuestaTardia()
{
    // The answer to a timed-out request reaches the port after the time-out: it must not be taken
    // as the answer to the next request.
    if (!ParPty::fbDisponible()) QSKIP("socat is not installed");
    QFETCH(int, iModo);
    ControlModbusQt c;
    LineaSerieManual linea;
    QVERIFY(linea.abrir(c, qint16(iModo), 200));
    QSerialPort& otro = linea.otro;
    const qint32 h = linea.lManejador;

    const auto trama = [iModo](const QByteArray& pdu) { return iModo == 1 ? fsTramaRtu(pdu) : fsTramaAscii(pdu); };
    // the peer answers register 8 (wire 7) at once with 55, and register 7 not at all
    const QByteArray pedidoOcho = trama(QByteArray::fromHex("010300070001"));
    QByteArray pedido;
    QObject::connect(&otro, &QSerialPort::readyRead, [&] {
        pedido += otro.readAll();
        if (pedido.size() >= pedidoOcho.size()) {
            if (pedido.left(pedidoOcho.size()) == pedidoOcho) otro.write(trama(QByteArray::fromHex("0103020037")));
            pedido.clear();
        }
    });
    const LecturaControl a = leerControl(c, h, 1, 7, 1);
    QVERIFY(a.bEvento);
    QCOMPARE(a.codigos.first(), qint16(263));

    // the late answer to register 7 is already in the port when the next read is asked for
    otro.write(trama(QByteArray::fromHex("010302005C")));
    QVERIFY(otro.waitForBytesWritten(1000));
    QThread::msleep(150);   // no events meanwhile: the bytes wait unread
    const LecturaControl b = leerControl(c, h, 1, 8, 1);
    QVERIFY(b.bEvento);
    QCOMPARE(b.codigos.first(), qint16(0));
    QCOMPARE(b.valores.first(), 55);
}

QTEST_MAIN(TstEnlaceControl)
#include "tst_enlace_control.moc"
