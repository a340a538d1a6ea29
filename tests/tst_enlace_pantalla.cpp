// The link on its own: result texts, and what it shows through its display interface while it
// connects, reads and loses a real Modbus/TCP slave, with no main window anywhere.
#include "app/reinicio.h"
#include "esclavo_qt.h"
#include "link/codigos_enlace.h"
#include "link/modbus.h"
#include "pantalla_enlace_registro.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QtTest>

namespace {
const QString CR(QChar(0x000D));
}

class TstEnlacePantalla : public QObject {
    Q_OBJECT
private slots:
    void init() { srReiniciarEstado(); }
    void cleanupTestCase() { srReiniciarEstado(); }

    void textosDeError_data();
    void textosDeError();
    void conectarLeerYPerder();
    void direccionElegidaYPulso();
    void tiraUnaVezPorCuadro();
};

void TstEnlacePantalla::textosDeError_data()
{
    QTest::addColumn<int>("iCodigo");
    QTest::addColumn<QString>("sTexto");
    QTest::addColumn<bool>("bInterruptor");
    QTest::newRow("0") << 0 << "OK" << false;
    QTest::newRow("1") << 1 << "Slave Device Exception Response" << false;
    QTest::newRow("254") << 254 << "Slave Device Exception Response" << false;
    QTest::newRow("-5") << -5 << "Slave Device Exception Response" << false;
    QTest::newRow("255") << 255 << "Error no Catalogado" << true;
    QTest::newRow("256") << 256 << "Invalid Connection Handle" << true;
    QTest::newRow("257") << 257 << "Message Overrun" << false;
    QTest::newRow("258") << 258 << "Invalid Point Address" << true;
    QTest::newRow("259") << 259 << "Invalid Slave Node Address" << true;
    QTest::newRow("260") << 260 << "Invalid Length" << false;
    QTest::newRow("261") << 261 << "Unsupported Modbus Command" << false;
    QTest::newRow("262") << 262 << "Error no Catalogado" << true;
    QTest::newRow("263") << 263 << "Slave Device Time-Out" << true;
    QTest::newRow("264") << 264 << "Invalid Transmission Mode" << true;
    QTest::newRow("265") << 265 << "Invalid CRC In Slave Response" << false;
    QTest::newRow("266") << 266 << "Connection Not Established" << true;
    QTest::newRow("267") << 267 << "Invalid Slave Response" << false;
    QTest::newRow("268") << 268 << "Error no Catalogado" << true;
    QTest::newRow("271") << 271 << "Error no Catalogado" << true;
    QTest::newRow("272") << 272 << "Invalid modbus/TCP Command" << false;
    QTest::newRow("1000") << 1000 << "Error no Catalogado" << true;
    QTest::newRow("1001") << 1001 << "Error Conectando" << true;
    QTest::newRow("1002") << 1002 << "Error De Detección" << false;
    QTest::newRow("1003") << 1003 << "Otro Error" << false;
    QTest::newRow("1004") << 1004 << "Error de Modelo" << true;
    QTest::newRow("1005") << 1005 << "Otro Error" << true;
    QTest::newRow("1006") << 1006 << "Error no Catalogado" << true;
}

void TstEnlacePantalla::textosDeError()
{
    QFETCH(int, iCodigo);
    QFETCH(QString, sTexto);
    QFETCH(bool, bInterruptor);
    QCOMPARE(fsTextoError(iCodigo), sTexto);
    QCOMPARE(fbErrorInterruptor(iCodigo), bInterruptor);
}

void TstEnlacePantalla::conectarLeerYPerder()
{
    PantallaEnlaceRegistro pantalla;
    auto* esclavo = new EsclavoQt(20);
    QVERIFY(esclavo->iniciar());
    esclavo->fijar(0, {7, 8, 9});
    FormModbus& m = Modbus();
    m.bUtilizarTCP = true;
    m.sDireccionTCPIP = "127.0.0.1";
    m.iPuertoTCP = qint16(esclavo->puerto());
    m.ParamTimeOut = 1000;
    iDireccionModbusActual = 1;
    m.srConectar();
    QCOMPARE(pantalla.lineas(), (QStringList{"Se estableció comunicación Modbus/TCP.", "Esperando conexión TCP/IP"}));
    QVERIFY(bEsperandoConexionTCP);
    QTRY_VERIFY_WITH_TIMEOUT(m.bComunicacionTCPEstablecida, 5000);

    // The first good reply shows the link up.
    pantalla.llamadas.clear();
    QCOMPARE(m.LeerRegistros(1, 1, 3), qint16(0));
    QCOMPARE(QList<qint32>(lRegistros, lRegistros + 3), (QList<qint32>{7, 8, 9}));
    QCOMPARE(pantalla.lineas(), QStringList{"Reconexión"});
    QVERIFY(pantalla.bConectadoMostrado);
    QVERIFY(bConectado);
    QTRY_VERIFY_WITH_TIMEOUT(pantalla.llamadas.contains("Pulso"), 1000);   // the strip, by the next frame

    // An exception reply is logged and keeps the link up.
    pantalla.llamadas.clear();
    QCOMPARE(m.LeerRegistros(1, 19, 5), qint16(2));
    QCOMPARE(pantalla.lineas(), QStringList{"Error Leyendo:" + CR + "Slave Device Exception Response"});
    QVERIFY(bConectado);

    // The slave goes away: the link is shown down with the code and its text.
    delete esclavo;
    pantalla.llamadas.clear();
    const qint16 iResultado = m.LeerRegistros(1, 1, 3);
    QVERIFY(iResultado == 263 || iResultado == 266);
    QVERIFY(!bConectado);
    QVERIFY(!pantalla.bConectadoMostrado);
    QVERIFY(pantalla.llamadas.contains(QStringLiteral("Desconectado %1 %2").arg(iResultado).arg(fsTextoError(iResultado))));
    m.Cerrar_Puerto();
}

void TstEnlacePantalla::direccionElegidaYPulso()
{
    PantallaEnlaceRegistro pantalla;
    pantalla.sDireccion = "17";
    Modbus().bUtilizarTCP = true;
    Modbus().sDireccionTCPIP = "127.0.0.1";
    Modbus().iPuertoTCP = qint16(fiPuertoLibre());
    Modbus().srConectar();
    QCOMPARE(iDireccionModbusActual, qint16(17));   // the typed address is the one every read goes to

    // A strip step paints the strip's picture at the display's size and hands it over.
    Modbus().srPulso(true);
    QTRY_COMPARE_WITH_TIMEOUT(pantalla.ultimoPulso.size(), QSize(53, 9), 1000);
    QCOMPARE(Modbus().iPosicionPulso(), qint16(120));
    bool bVerde = false;
    for (int x = 0; x < 53 && !bVerde; ++x)
        for (int y = 0; y < 9 && !bVerde; ++y) bVerde = pantalla.ultimoPulso.pixelColor(x, y) == QColor(0, 255, 0);
    QVERIFY(bVerde);
    Modbus().Cerrar_Puerto();
}

void TstEnlacePantalla::tiraUnaVezPorCuadro()
{
    // A burst of replies within one frame: the strip is handed to the display once, and ends as it
    // does when every step is drawn at once by the drawing routines.
    PantallaEnlaceRegistro pantalla;
    FormModbus& m = Modbus();
    QCOMPARE(m.iPosicionPulso(), qint16(0));
    QCOMPARE(m.bCorazonPulso(), false);
    const QList<bool> pasos{true, true, false, true, false, false, true, true, true, false, true};
    for (bool b : pasos) m.srPulso(b);
    QCOMPARE(pantalla.llamadas.count("Pulso"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(pantalla.llamadas.count("Pulso"), 1, 1000);
    QTest::qWait(50);
    QCOMPARE(pantalla.llamadas.count("Pulso"), 1);
    const QImage tira = pantalla.ultimoPulso;
    QCOMPARE(m.imagenPulso(), tira);

    FormModbus uno;   // the same steps, each drawn at once
    qint16 p = 0;
    for (bool b : pasos) {
        uno.srBorrarPulso(p);
        if (b)
            uno.srDibujarPulso(p, 0x00FF00);
        else
            uno.srDibujarSinPulso(p, 0x00FFFF);
        p = qint16(p + 120);
        if (p > 795) p = 0;
    }
    QCOMPARE(m.iPosicionPulso(), p);
    QCOMPARE(m.bCorazonPulso(), uno.bCorazonPulso());
    QCOMPARE(tira, uno.imagenPulso());
}

QTEST_MAIN(TstEnlacePantalla)
#include "tst_enlace_pantalla.moc"
