// Faults of the Modbus link that only broken or slow peers show: late serial replies, replies cut
// short, garbage in the Modbus/TCP stream, and replies that do not fit their request.
#include "carpeta_prueba.h"
#include "control_prueba.h"
#include "esclavo_guionado.h"
#include "esclavo_pymodbus.h"
#include "esclavo_qt.h"
#include "platform/control_modbus.h"
#include "platform/puertos.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

using namespace plataforma;

namespace {
// The registers a read at link address lDireccion should bring from a slave whose wire address a
// holds iBase + a (link address n is wire address n - 1).
QVector<qint32> propios(int iBase, qint32 lDireccion, int iCantidad)
{
    QVector<qint32> v;
    for (int i = 0; i < iCantidad; ++i) v << iBase + lDireccion - 1 + i;
    return v;
}

// A Modbus/TCP reply to the request frame 'pedido', broken in the way the name says.
QByteArray fsRespuestaRota(const QString& sForma, const QByteArray& pedido)
{
    const auto cambiarCuenta = [&pedido](int iDelta) {
        QByteArray otro = pedido;
        otro[11] = char(quint8(otro.at(11)) + iDelta);
        return EsclavoGuionado::fsRespuestaBuena(otro);
    };
    const auto excepcion = [&pedido](quint8 iCodigo) {
        QByteArray r = pedido.left(4);
        r.append(char(0)).append(char(3)).append(pedido.at(6)).append(char(0x83)).append(char(iCodigo));
        return r;
    };
    QByteArray r = EsclavoGuionado::fsRespuestaBuena(pedido);
    if (sForma == "buena") return r;
    if (sForma == "otra unidad") r[6] = char(quint8(r.at(6)) + 1);
    else if (sForma == "protocolo 1") r[3] = char(1);
    else if (sForma == "otra transaccion") r[1] = char(quint8(r.at(1)) ^ 0x40);
    else if (sForma == "funcion 04") r[7] = char(4);
    else if (sForma == "mas registros") r = cambiarCuenta(+1);
    else if (sForma == "menos registros") r = cambiarCuenta(-1);
    else if (sForma == "cuenta de bytes mala") r[8] = char(quint8(r.at(8)) + 2);
    else if (sForma == "excepcion 2") r = excepcion(2);
    else if (sForma == "excepcion 0") r = excepcion(0);
    else if (sForma == "largo 1") r = r.left(4).append(char(0)).append(char(1)).append(r.at(6));
    else if (sForma == "largo enorme") r[4] = char(4);
    else if (sForma == "basura delante") r.prepend(QByteArray::fromHex("55aa01"));
    else if (sForma == "solo cabecera") r = r.left(7);
    else if (sForma == "cabecera y dos bytes") r = r.left(9);
    else if (sForma == "largo de mas") r[5] = char(quint8(r.at(5)) + 1);
    else qFatal("forma desconocida");
    return r;
}
}

class TstEnlaceFallos : public QObject {
    Q_OBJECT
private slots:
    void init() { srBorrarRutasPuerto(); }

    void respuestaTardia_data();
    void respuestaTardia();
    void tcpRespuestaMala_data();
    void tcpRespuestaMala();
    void tcpResincronizacionFallida();
    void tcpReleQueReinicia();
    void rtuRespuestaMala_data();
    void rtuRespuestaMala();
};

void TstEnlaceFallos::respuestaTardia_data()
{
    QTest::addColumn<int>("iModo");
    QTest::newRow("RTU") << int(EsclavoPymodbus::Rtu);
    QTest::newRow("ASCII") << int(EsclavoPymodbus::Ascii);
    QTest::newRow("TCP") << int(EsclavoPymodbus::Tcp);
}

void TstEnlaceFallos::respuestaTardia()
{
    // A relay that answers 1.5 s late with a time-out of 1.2 s: no read may take the late reply
    // of an earlier request for its own.
    if (!EsclavoPymodbus::fbDisponible() || !ParPty::fbDisponible()) QSKIP("pymodbus or socat is not installed");
    QFETCH(int, iModo);
    const auto modo = EsclavoPymodbus::Modo(iModo);
    const int iBase = 500;
    QStringList valores;
    for (int a = 0; a < 50; ++a) valores << QString::number(iBase + a);
    ParPty par;
    if (modo != EsclavoPymodbus::Tcp) QVERIFY(par.iniciar());
    EsclavoPymodbus esclavo;
    QVERIFY2(esclavo.iniciar(modo, par.b(), {"0:" + valores.join(',')}), qPrintable(esclavo.salida()));
    QVERIFY(esclavo.orden("demora 1500"));

    ControlModbusQt c;
    qint32 h = 0;
    if (modo == EsclavoPymodbus::Tcp) {
        h = flConectarTcpPrueba(c, esclavo.puerto(), 1200);
    } else {
        srFijarRutaPuerto(3, par.a());
        c.TransmissionMode = modo == EsclavoPymodbus::Rtu ? 1 : 0;
        c.TimeOut = 1200;
        qint16 iPuerto = 3;
        h = c.AbrirPuerto(iPuerto);
    }
    QVERIFY(h > 0);

    for (qint32 lDireccion : {1, 11, 21, 31}) {
        const LecturaControl r = leerControl(c, h, 1, lDireccion, 3, 10000);
        QCOMPARE(r.iRechazo, qint16(0));
        QVERIFY(r.bEvento);
        const QString sLectura = QString("direccion %1: codigos %2, %3, %4; valores %5, %6, %7")
                                     .arg(lDireccion)
                                     .arg(r.codigos[0]).arg(r.codigos[1]).arg(r.codigos[2])
                                     .arg(r.valores[0]).arg(r.valores[1]).arg(r.valores[2]);
        if (r.codigos.last() == 0)
            QVERIFY2(r.valores == propios(iBase, lDireccion, 3), qPrintable(sLectura));
        else
            QVERIFY2(r.codigos == (QVector<qint16>{263, 263, 263}), qPrintable(sLectura));
        if (lDireccion == 1) QVERIFY2(r.codigos.last() == 263, qPrintable(sLectura));
    }

    // the relay answers at once again: the next read brings its own registers
    QVERIFY(esclavo.orden("demora 0"));
    const LecturaControl r = leerControl(c, h, 1, 41, 3, 10000);
    QVERIFY(r.bEvento);
    QCOMPARE(r.codigos, (QVector<qint16>{0, 0, 0}));
    QCOMPARE(r.valores, propios(iBase, 41, 3));
}

void TstEnlaceFallos::tcpRespuestaMala_data()
{
    QTest::addColumn<QString>("sForma");
    QTest::addColumn<int>("iCodigo");
    QTest::newRow("buena") << "buena" << 0;
    QTest::newRow("excepcion 2") << "excepcion 2" << 2;
    // replies that do not belong to the request
    QTest::newRow("otra unidad") << "otra unidad" << 267;
    QTest::newRow("protocolo 1") << "protocolo 1" << 267;
    QTest::newRow("otra transaccion") << "otra transaccion" << 267;
    QTest::newRow("funcion 04") << "funcion 04" << 267;
    QTest::newRow("mas registros") << "mas registros" << 267;
    QTest::newRow("menos registros") << "menos registros" << 267;
    QTest::newRow("cuenta de bytes mala") << "cuenta de bytes mala" << 267;
    QTest::newRow("excepcion 0") << "excepcion 0" << 267;
    QTest::newRow("largo 1") << "largo 1" << 267;
    QTest::newRow("largo enorme") << "largo enorme" << 267;
    // garbage ahead of a good reply
    QTest::newRow("basura delante") << "basura delante" << 267;
    // a reply begun and never finished: the wait ends at the time-out
    QTest::newRow("solo cabecera") << "solo cabecera" << 263;
    QTest::newRow("cabecera y dos bytes") << "cabecera y dos bytes" << 263;
    QTest::newRow("largo de mas") << "largo de mas" << 263;
}

void TstEnlaceFallos::tcpRespuestaMala()
{
    QFETCH(QString, sForma);
    QFETCH(int, iCodigo);
    EsclavoGuionado par;
    QVERIFY(par.iniciar());
    par.fijarGuion([&par, sForma](const QByteArray& pedido) {
        return par.peticiones() == 1 ? fsRespuestaRota(sForma, pedido) : EsclavoGuionado::fsRespuestaBuena(pedido);
    });
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, par.puerto(), 300);
    QVERIFY(h > 0);
    QSignalSpy fallida(&c, &ControlModbus::ConexionTCPFallida);
    QSignalSpy establecida(&c, &ControlModbus::ConexionTCPEstablecida);

    LecturaControl r = leerControl(c, h, 1, 5, 3, 3000);
    QCOMPARE(r.iRechazo, qint16(0));
    QVERIFY(r.bEvento);
    QCOMPARE(r.codigos, (QVector<qint16>(3, qint16(iCodigo))));
    QCOMPARE(r.valores, iCodigo == 0 ? propios(1000, 5, 3) : QVector<qint32>(3, 0));

    // the link goes on: the next replies are read whole and right
    for (qint32 lDireccion : {21, 40}) {
        r = leerControl(c, h, 1, lDireccion, 3, 3000);
        QVERIFY(r.bEvento);
        QCOMPARE(r.codigos, (QVector<qint16>{0, 0, 0}));
        QCOMPARE(r.valores, propios(1000, lDireccion, 3));
    }
    // a resynchronisation is quiet: the link sees no connection event
    QCOMPARE(fallida.count(), 0);
    QCOMPARE(establecida.count(), 0);
}

void TstEnlaceFallos::tcpResincronizacionFallida()
{
    // The stream is dropped after a broken reply; when the peer no longer takes connections the
    // link hears of a failed connection and what it asks meanwhile ends as not connected.
    EsclavoGuionado par;
    QVERIFY(par.iniciar());
    par.fijarGuion([&par](const QByteArray& pedido) {
        par.dejarDeEscuchar();
        return fsRespuestaRota("protocolo 1", pedido);
    });
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, par.puerto(), 300);
    QVERIFY(h > 0);
    QSignalSpy fallida(&c, &ControlModbus::ConexionTCPFallida);
    QSignalSpy lectura(&c, &ControlModbus::RespuestaLectura);
    QCOMPARE(leerControl(c, h, 1, 1, 2).codigos, (QVector<qint16>{267, 267}));
    qint32 hh = h;
    qint32 l = 1;
    const qint16 iPedido = c.PedirLectura(hh, 1, 3, l, 2);   // queued or refused, by how fast the refusal comes
    QTRY_COMPARE_WITH_TIMEOUT(fallida.count(), 1, 3000);
    if (iPedido == 0) {
        QTRY_COMPARE_WITH_TIMEOUT(lectura.count(), 2, 3000);
        qint32 lArgumento = lectura.last().first().toInt();
        qint32 v = 0;
        QCOMPARE(c.ObtenerValor(lArgumento, 1, 3, 1, v), qint16(266));
    } else {
        QCOMPARE(iPedido, qint16(266));
    }
    QCOMPARE(c.PedirLectura(hh, 1, 3, l, 2), qint16(266));
}

void TstEnlaceFallos::tcpReleQueReinicia()
{
    // The relay closes its connections and stops listening, then listens again on the same port:
    // the control opens the connection again by itself, trying at most once per time-out.
    EsclavoQt esclavo(200);
    QVERIFY(esclavo.iniciar());
    esclavo.fijar(0, {11, 12, 13});
    ControlModbusQt c;
    const qint32 h = flConectarTcpPrueba(c, esclavo.puerto(), 300);
    QVERIFY(h > 0);
    QSignalSpy fallida(&c, &ControlModbus::ConexionTCPFallida);
    QSignalSpy establecida(&c, &ControlModbus::ConexionTCPEstablecida);
    QCOMPARE(leerControl(c, h, 1, 1, 3).valores, (QVector<qint32>{11, 12, 13}));

    esclavo.disconnectDevice();
    QTRY_COMPARE_WITH_TIMEOUT(fallida.count(), 1, 3000);

    // Away: a request is refused at once while the last try (or the loss) ended less than a
    // time-out ago; after that, it makes one new try, which fails as not connected. Counted against
    // the time-out itself: a request made over a time-out after the last try returned is a try, and
    // two tries are never closer than a time-out. A slow machine only makes the gaps longer.
    constexpr qint64 kPlazoNs = 300 * 1000000LL;
    constexpr qint64 kMargenNs = 2 * 1000000LL;   // the control counts whole milliseconds
    QElapsedTimer reloj;
    reloj.start();
    qint64 iFinUltimo = 0;        // the loss was heard, or the last try returned
    qint64 iInicioUltimo = -1;    // the last try was asked for (its request call had not begun)
    int iIntentos = 0;
    int iRechazos = 0;
    while (iIntentos < 4) {
        QVERIFY2(reloj.elapsed() < 60000, "the control stopped trying");
        const qint64 iPedido = reloj.nsecsElapsed();
        const LecturaControl r = leerControl(c, h, 1, 1, 3, 3000);
        const QString sCuando = QString("intento %1, %2 ms tras el anterior").arg(iIntentos).arg((iPedido - iFinUltimo) / 1000000.0);
        if (r.iRechazo == 0) {
            const qint64 iFin = reloj.nsecsElapsed();
            QVERIFY2(r.bEvento, qPrintable(sCuando));
            QCOMPARE(r.codigos, (QVector<qint16>(3, 266)));
            if (iInicioUltimo >= 0)
                QVERIFY2(iFin - iInicioUltimo >= kPlazoNs, qPrintable(sCuando));
            iInicioUltimo = iPedido;
            iFinUltimo = iFin;
            ++iIntentos;
        } else {
            QCOMPARE(r.iRechazo, qint16(266));
            QVERIFY2(iPedido - iFinUltimo <= kPlazoNs + kMargenNs, qPrintable("rechazada: " + sCuando));
            ++iRechazos;
        }
        QTest::qWait(20);
    }
    qInfo("%d tries, %d requests refused in between", iIntentos, iRechazos);
    QCOMPARE(fallida.count(), 1);   // heard once, not at every try
    QCOMPARE(establecida.count(), 0);

    // Back: within a time-out or so the reads bring its registers again, on the same handle.
    esclavo.fijar(0, {21, 22, 23});
    QVERIFY(esclavo.connectDevice());
    LecturaControl r;
    QVERIFY(QTest::qWaitFor([&] {
        r = leerControl(c, h, 1, 1, 3, 3000);
        return r.bEvento && r.codigos == QVector<qint16>(3, 0);
    }, 3000));
    QCOMPARE(r.valores, (QVector<qint32>{21, 22, 23}));
    QCOMPARE(establecida.count(), 1);
    QCOMPARE(fallida.count(), 1);
    QCOMPARE(leerControl(c, h, 1, 2, 2).valores, (QVector<qint32>{22, 23}));
}

void TstEnlaceFallos::rtuRespuestaMala_data()
{
    QTest::addColumn<QString>("sForma");
    QTest::addColumn<int>("iCodigo");
    // slave 1 asked for 2 registers at wire address 4
    QTest::newRow("buena") << "01030400010223" << 0;
    QTest::newRow("mas registros") << "010306000100020003" << 267;
    QTest::newRow("menos registros") << "0103020001" << 267;
    QTest::newRow("otra unidad") << "02030400010223" << 263;
    QTest::newRow("funcion 04") << "01040400010223" << 263;
}

void TstEnlaceFallos::rtuRespuestaMala()
{
    if (!ParPty::fbDisponible()) QSKIP("socat is not installed");
    QFETCH(QString, sForma);
    QFETCH(int, iCodigo);
    ControlModbusQt c;
    LineaSerieManual linea;
    QVERIFY(linea.abrir(c, 1, 300));
    QSerialPort& otro = linea.otro;
    const qint32 h = linea.lManejador;

    // the first request gets the row's reply, later ones a good one (registers 7, 8)
    const QByteArray pedido = fsTramaRtu(QByteArray::fromHex("010300040002"));
    int iPedidos = 0;
    QByteArray recibido;
    QObject::connect(&otro, &QSerialPort::readyRead, [&] {
        recibido += otro.readAll();
        if (recibido.size() < pedido.size()) return;
        if (recibido.left(pedido.size()) == pedido)
            otro.write(fsTramaRtu(QByteArray::fromHex(++iPedidos == 1 ? sForma.toLatin1() : "0103040007" "0008")));
        recibido.clear();
    });
    LecturaControl r = leerControl(c, h, 1, 5, 2, 3000);
    QVERIFY(r.bEvento);
    QCOMPARE(r.codigos, (QVector<qint16>(2, qint16(iCodigo))));
    QCOMPARE(r.valores, iCodigo == 0 ? (QVector<qint32>{1, 0x223}) : (QVector<qint32>{0, 0}));

    r = leerControl(c, h, 1, 5, 2, 3000);
    QVERIFY(r.bEvento);
    QCOMPARE(r.codigos, (QVector<qint16>{0, 0}));
    QCOMPARE(r.valores, (QVector<qint32>{7, 8}));
}

QTEST_MAIN(TstEnlaceFallos)
#include "tst_enlace_fallos.moc"
