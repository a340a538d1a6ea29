// Relay identification: decoding of registers 1 to 3, the model check against the catalogue, and
// the detected-device panel, with a simulated relay of each demo model on loopback.
#include "app/reinicio.h"
#include "state/estado.h"
#include "app/form1.h"
#include "carpeta_prueba.h"
#include "catalogue/catalogo.h"
#include "catalogue/modelo.h"
#include "esclavo_pymodbus.h"
#include "esclavo_qt.h"
#include "state/estado_enlace.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "mensajes_prueba.h"
#include "platform/carpeta.h"
#include "platform/puertos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QtTest>

// The tests share one Form1, message sink, data folder and in-process Modbus/TCP relay, all made
// in initTestCase. init resets the application state, the log list and the ID box before each test
// or row. Each test then loads the relay's registers 0 to 2 with fijar before it reads anything.
class TstEnlaceIdentificacion : public QObject {
    Q_OBJECT
private:
    // Owned by the test object: created in initTestCase and deleted in cleanupTestCase in the
    // reverse order of creation.
    Form1* f = nullptr;
    MensajesPrueba* mensajes = nullptr;
    CarpetaPrueba* carpeta = nullptr;
    EsclavoQt* esclavo = nullptr;

    // Returns the log lines from the last row of List_Registros to the first, each with its
    // leading stamp of the form 00/00/0000 00:00 and a space removed. This lets the lines be
    // compared without the time; a list holding [A, B] gives {B, A}.
    QStringList registro() const
    {
        QStringList l;
        for (int i = f->List_Registros->count() - 1; i >= 0; --i)
            l << f->List_Registros->item(i)->text().remove(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d "));
        return l;
    }
    // Linear search of the catalogue by internal key that returns the first matching index, or -1
    // when no entry has the key.
    static int indiceModelo(const QString& sClave)
    {
        for (int i = 0; i < iNumeroTiposDispositivo; ++i)
            if (aTiposDispositivo[i].sTipoInterno == sClave) return i;
        return -1;
    }
    // Connected over Modbus/TCP to the in-process relay, the list and map cleared.
    void conectar()
    {
        // The link settings are set on the shared Modbus() object before srConectar, which
        // connects with whatever is set at that moment.
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = "127.0.0.1";
        Modbus().iPuertoTCP = qint16(esclavo->puerto());
        Modbus().srConectar();
        // The TCP connection is established asynchronously, so the flag is polled for up to 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(Modbus().bComunicacionTCPEstablecida, 5000);
        // The form's timer handler is called directly rather than waited for; bConectado is
        // expected to be set once it has run.
        f->Timer1_Timer();
        QVERIFY(bConectado);
        // The connection's own log lines are cleared, so registro() in a test sees only what the
        // step under test logged.
        f->List_Registros->clear();
    }

private slots:
    void initTestCase()
    {
        // The message sink and the data folder are made before Form1, which is created only after
        // the folder has been checked as valid.
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        f = new Form1;
        // the catalogue and the photo list, as the start-up reads them
        QVERIFY(fbLeerCatalogo([this](int i) {
            const tTipoDispositivo& t = aTiposDispositivo[i];
            QPixmap p(4, 4);
            p.fill(QColor(i * 40, 10, 10));
            f->ImageList_Fotos_Dispositivos.agregar(t.sTipoInterno, p);
            return true;
        }));
        QPixmap sin(4, 4);
        sin.fill(Qt::white);
        // The picture keyed SIN_IMAGEN is the one expected for a relay type that no catalogue
        // model has.
        f->ImageList_Fotos_Dispositivos.agregar("SIN_IMAGEN", sin);
        // Several tests select ZR1, so the catalogue must hold it.
        QVERIFY(indiceModelo("ZR1") >= 0);
        // The relay is started once for all tests; only its register values change from test to
        // test.
        esclavo = new EsclavoQt;
        QVERIFY(esclavo->iniciar());
    }
    void cleanupTestCase()
    {
        srDescargarModbus();
        delete esclavo;
        delete f;
        delete carpeta;
        delete mensajes;
    }
    void init()
    {
        // Shared application state is reset, so no selection, flag or earlier identification
        // carries over between rows.
        srReiniciarEstado(true);
        f->List_Registros->clear();
        // The ID box is set back to "1" in case a test changed it.
        f->Text_ID->setText("1");
    }

    void decodificacion_data();
    void decodificacion();
    void version_data();
    void version();
    void comprobacionModelo_data();
    void comprobacionModelo();
    void nombreSigueAlRtc();

    void modelosDeDemostracion_data();
    void modelosDeDemostracion();
    void modeloNoCoincide_data();
    void modeloNoCoincide();
    void sinTipoEsErrorDeDeteccion();
    void descripcionSoloAlCambiarDeTipo();
    void guardas();
    void duranteEscaneoSinConexion();
    void identificacionPorRtuPymodbus();
};

// Each row gives registers 1 and 2 and the expected voltage text and value, current text and
// value, RTC flag and external-CT flag; -1 marks "no value".
void TstEnlaceIdentificacion::decodificacion_data()
{
    QTest::addColumn<int>("r1");
    QTest::addColumn<int>("r2");
    QTest::addColumn<QString>("sTension");
    QTest::addColumn<int>("iTension");
    QTest::addColumn<QString>("sCorriente");
    QTest::addColumn<int>("iCorriente");
    QTest::addColumn<bool>("bRtc");
    QTest::addColumn<int>("iTC");
    QTest::newRow("tipo 1 cod 2") << 1 << 2 << "208/220" << 208 << "N/A " << 0 << false << 0;
    QTest::newRow("tipo 1 cod 6") << 1 << 6 << "N.I." << -1 << "N/A " << 0 << false << 0;
    // For type 2, bit 0x80 of register 2 gives the RTC flag and the low bits give the voltage
    // code.
    QTest::newRow("tipo 2 cod 2 rtc") << 2 << (0x80 | 2) << "208/220/240" << 240 << "N/A " << 0 << true << 0;
    QTest::newRow("tipo 3 cod 4") << 3 << 4 << "480" << 480 << "N/A " << 0 << false << 0;
    // For type 4, the same bit 0x80 leaves the RTC flag false.
    QTest::newRow("tipo 4 rtc ignorado") << 4 << (0x80 | 4) << "440/480" << 440 << "N/A " << 0 << false << 0;
    // Types 5, 17 and 200 all expect RTC set, type 200 even with register 2 at 0, so the flag does
    // not come from bit 7 alone for every type.
    QTest::newRow("tipo 5 sin tablas") << 5 << 0xFF << "-" << -1 << "-" << -1 << true << 0;
    // For types 10 to 12 and 16, the current code is register 2 >> 3 and the voltage code is the
    // low 3 bits. Here (4 << 3) | 4 = 36 gives current "25~80" / 80 and voltage "440/480" / 480.
    QTest::newRow("tipo 10 corriente 4") << 10 << ((4 << 3) | 4) << "440/480" << 480 << "25~80" << 80 << false << 0;
    QTest::newRow("tipo 10 corriente 7") << 10 << (7 << 3) << "N.I." << -1 << "-" << -1 << false << 0;
    QTest::newRow("tipo 11 corriente 4") << 11 << ((4 << 3) | 1) << "120" << 120 << "-" << -1 << false << 0;
    // Register 1 here is 268 = 256 + 12: only the low byte gives the type, as the check against r1
    // & 255 shows. Register 2 is (3 << 3) | 2 = 26, where current code 3 means an external CT and
    // voltage code 2 means 208.
    QTest::newRow("tipo 12 CT ext") << 268 << ((3 << 3) | 2) << "208/220/240" << 208 << "CT Ext" << -1 << false << 1;
    QTest::newRow("tipo 12 CT ext rtc") << 12 << (0x80 | (3 << 3) | 3) << "380" << 380 << "CT Ext" << -1 << true << 1;
    // For types 13 to 15, the current code is register 2 >> 2 and the voltage code is the low 2
    // bits.
    QTest::newRow("tipo 13 cod 0") << 13 << (2 << 2) << "N.I." << -1 << "3.5~12.5" << 12 << false << 0;
    QTest::newRow("tipo 13 CT ext") << 13 << ((5 << 2) | 3) << "440/480" << 480 << "CT Ext" << -1 << false << 1;
    QTest::newRow("tipo 14 MV") << 14 << (5 << 2) << "MV: 200-480" << -1 << "40" << 40 << false << 0;
    QTest::newRow("tipo 14 cod 1") << 14 << 1 << "N.I." << -1 << "-" << -1 << false << 0;
    QTest::newRow("tipo 15") << 15 << ((1 << 2) | 1) << "208/220/240" << 240 << " 4" << 4 << false << 0;
    QTest::newRow("tipo 16") << 16 << ((2 << 3) | 5) << "240" << 240 << "3.5~12" << 12 << false << 0;
    QTest::newRow("tipo 17") << 17 << 0x80 << "MV: 200-480" << -1 << "15~50" << 50 << true << 0;
    QTest::newRow("tipo 200") << 200 << 0 << "-" << -1 << "-" << -1 << true << 0;
}

void TstEnlaceIdentificacion::decodificacion()
{
    QFETCH(int, r1);
    QFETCH(int, r2);
    QFETCH(QString, sTension);
    QFETCH(int, iTension);
    QFETCH(QString, sCorriente);
    QFETCH(int, iCorriente);
    QFETCH(bool, bRtc);
    QFETCH(int, iTC);
    tIdentificacion id;
    id.bTCExterno = 1;   // presets replace what an earlier relay left
    srDecodificarIdentificacion(quint16(r1), quint16(r2), 92, id);
    QCOMPARE(int(id.iTipoDispositivo), r1 & 255);
    QCOMPARE(id.sTensionNominal, sTension);
    QCOMPARE(int(id.iTensionNominal), iTension);
    QCOMPARE(id.sRangoCorriente, sCorriente);
    QCOMPARE(int(id.iRangoCorriente), iCorriente);
    QCOMPARE(id.bVarianteRTC, bRtc);
    QCOMPARE(int(id.bTCExterno), iTC);
}

// The rows fit major = r3 / 32 and minor = r3 % 32 as hundredths, with trailing zeros dropped. For
// example 92 = 2·32 + 28 gives "2.28", 74 = 2·32 + 10 gives "2.1", and 96 = 3·32 gives "3". b228
// is true from 92 upward.
void TstEnlaceIdentificacion::version_data()
{
    QTest::addColumn<int>("r3");
    QTest::addColumn<QString>("sTexto");
    QTest::addColumn<bool>("b228");
    QTest::newRow("92") << 92 << "2.28" << true;
    QTest::newRow("91") << 91 << "2.27" << false;
    QTest::newRow("74") << 74 << "2.1" << false;
    QTest::newRow("96") << 96 << "3" << true;
    QTest::newRow("255") << 255 << "7.31" << true;
    QTest::newRow("0") << 0 << "0" << false;
}

void TstEnlaceIdentificacion::version()
{
    QFETCH(int, r3);
    QFETCH(QString, sTexto);
    QFETCH(bool, b228);
    tIdentificacion id;
    srDecodificarIdentificacion(1, 0, quint16(r3), id);
    QCOMPARE(fsTextoVersion(id.dVersionDispositivo), sTexto);
    QCOMPARE(id.bVersion228OMayor, b228);
}

// A maximum of -1 means no upper bound. The minimum is inclusive and the maximum exclusive, so
// version 2.28 against a maximum of 2.28 does not match.
void TstEnlaceIdentificacion::comprobacionModelo_data()
{
    QTest::addColumn<double>("dMin");
    QTest::addColumn<double>("dMax");
    QTest::addColumn<int>("r3");
    QTest::addColumn<bool>("bCoincide");
    QTest::newRow("igual al minimo") << 2.28 << -1.0 << 92 << true;
    QTest::newRow("posterior sin maximo") << 2.28 << -1.0 << 255 << true;
    QTest::newRow("bajo el minimo") << 2.28 << -1.0 << 91 << false;
    QTest::newRow("igual al maximo") << 1.0 << 2.28 << 92 << false;
    QTest::newRow("bajo el maximo") << 1.0 << 2.28 << 91 << true;
    // Catalogue bounds with thousandths are taken as written, not rounded to hundredths.
    QTest::newRow("maximo 2.284 admite 2.28") << 1.0 << 2.284 << 92 << true;
    QTest::newRow("maximo 2.276 rechaza 2.28") << 1.0 << 2.276 << 92 << false;
    QTest::newRow("minimo 2.284 rechaza 2.28") << 2.284 << -1.0 << 92 << false;
    QTest::newRow("minimo 2.276 admite 2.28") << 2.276 << -1.0 << 92 << true;
    QTest::newRow("minimo 2.2799 admite 2.28") << 2.2799 << -1.0 << 92 << true;
    QTest::newRow("maximo 2.2801 admite 2.28") << 1.0 << 2.2801 << 92 << true;
}

void TstEnlaceIdentificacion::comprobacionModelo()
{
    QFETCH(double, dMin);
    QFETCH(double, dMax);
    QFETCH(int, r3);
    QFETCH(bool, bCoincide);
    // The model is built by hand as type 2 without RTC, so only the version bounds decide the
    // first check.
    tTipoDispositivo m;
    m.iTipoDispositivo = 2;
    m.bVarianteRTC = false;
    m.dVersionMinima = dMin;
    m.dVersionMaxima = dMax;
    tIdentificacion id;
    srDecodificarIdentificacion(2, 0, quint16(r3), id);
    QCOMPARE(fbCoincideModelo(m, id), bCoincide);
    // another type or RTC flag never matches
    srDecodificarIdentificacion(2, 0x80, quint16(r3), id);
    QVERIFY(!fbCoincideModelo(m, id));
    srDecodificarIdentificacion(12, 0, quint16(r3), id);
    QVERIFY(!fbCoincideModelo(m, id));
}

void TstEnlaceIdentificacion::nombreSigueAlRtc()
{
    // ZR2 and ZR2R share type 2: the RTC flag names the model; an unknown type gives "-*-"
    QCOMPARE(fsNombreModeloCatalogo(2, false), aTiposDispositivo[indiceModelo("ZR2")].sTipoDispositivo);
    QCOMPARE(fsNombreModeloCatalogo(2, true), aTiposDispositivo[indiceModelo("ZR2R")].sTipoDispositivo);
    QCOMPARE(fsNombreModeloCatalogo(99, true), QString("-*-"));
}

void TstEnlaceIdentificacion::modelosDeDemostracion_data()
{
    QTest::addColumn<QString>("sClave");
    QTest::addColumn<int>("r1");
    QTest::addColumn<int>("r2");
    QTest::addColumn<int>("r3");
    QTest::addColumn<QString>("sTipo");
    QTest::addColumn<QString>("sVoltaje");
    QTest::addColumn<QString>("sCorriente");
    QTest::addColumn<QString>("sVersion");
    // The RTC rows expect "   (RTC)" after the name. Voltage and current get " V" / " A" added,
    // except "N/A ".
    QTest::newRow("ZR1") << "ZR1" << 1 << 3 << 92 << "ZORVIN I" << "400 V" << "N/A " << "2.28";
    // Register 3 here is 63 = 1·32 + 31, so the version shows "1.31".
    QTest::newRow("ZR2") << "ZR2" << 2 << 2 << 63 << "ZORVIN II" << "208/220/240 V" << "N/A " << "1.31";
    QTest::newRow("ZR2R") << "ZR2R" << 2 << (0x80 | 4) << 92 << "ZORVIN II RTC   (RTC)" << "440/480 V" << "N/A "
                          << "2.28";
    // 0x80 | (4 << 2) | 1 = 145 is the RTC flag with current code 4 ("25~80") and voltage code 1
    // ("208/220/240").
    QTest::newRow("ZMR") << "ZMR" << 13 << (0x80 | (4 << 2) | 1) << 92 << "ZKA MR   (RTC)" << "208/220/240 V"
                         << "25~80 A" << "2.28";
    QTest::newRow("ZWB") << "ZWB" << 14 << (2 << 2) << 92 << "ZORVIN III" << "MV: 200-480 V" << "100 A" << "2.28";
}

// The relay's registers are loaded before connecting, a model is selected, and then identification
// reads registers 1 to 3 from the relay.
void TstEnlaceIdentificacion::modelosDeDemostracion()
{
    QFETCH(QString, sClave);
    QFETCH(int, r1);
    QFETCH(int, r2);
    QFETCH(int, r3);
    QFETCH(QString, sTipo);
    QFETCH(QString, sVoltaje);
    QFETCH(QString, sCorriente);
    QFETCH(QString, sVersion);
    const int iModelo = indiceModelo(sClave);
    QVERIFY(iModelo >= 0);
    esclavo->fijar(0, {quint16(r1), quint16(r2), quint16(r3)});
    conectar();
    // The model is selected after conectar, since the selection is what srDeterminarIDYModelo
    // checks the decoded relay against.
    iModeloSeleccionado = qint16(iModelo);
    f->srDeterminarIDYModelo();

    QCOMPARE(f->Lbl_Info_Equipo_Detectado_Tipo->text(), sTipo);
    QCOMPARE(f->Lbl_Info_Equipo_Detectado_Voltaje->text(), sVoltaje);
    QCOMPARE(f->Lbl_Info_Equipo_Detectado_Corriente->text(), sCorriente);
    QCOMPARE(f->LbL_Info_Equipo_Detectado_Version->text(), sVersion);
    // description and photo come from the last catalogue entry of the type, RTC or not (ZR2R for ZR2)
    int iUltimo = -1;
    // Keeps the index of the last entry whose type equals register 1, so for type 2 the later of
    // ZR2 and ZR2R wins.
    for (int i = 0; i < iNumeroTiposDispositivo; ++i)
        if (aTiposDispositivo[i].iTipoDispositivo == r1) iUltimo = i;
    QCOMPARE(f->Lbl_Descripcion_Automatica->text(), aTiposDispositivo[iUltimo].sDescripcion);
    QCOMPARE(f->Image_Foto_Dispositivo_Detectado->pixmap().toImage(),
             f->ImageList_Fotos_Dispositivos.imagen(aTiposDispositivo[iUltimo].sTipoInterno).toImage());
    QCOMPARE(Identificacion.sNombreModelo, aTiposDispositivo[iModelo].sTipoDispositivo);
    // it matches: still connected, the selected device's own boxes shown
    QVERIFY(bConectado);
    QVERIFY(registro().isEmpty());
    QVERIFY(f->Frame_Dispositivo_Seleccionado->isHidden());
    QVERIFY(!f->Frame_Dispositivo_Seleccionado_Info->isHidden());
    QVERIFY(f->Lbl_Info_Mensaje_1->isHidden());
}

void TstEnlaceIdentificacion::modeloNoCoincide_data()
{
    QTest::addColumn<QString>("sClave");
    QTest::addColumn<int>("r1");
    QTest::addColumn<int>("r2");
    QTest::addColumn<QString>("sLinea");
    QTest::addColumn<QString>("sVersionSeleccionada");
    // NaN leaves the catalogue bounds as they are; any other value replaces both bounds for this
    // row.
    QTest::addColumn<double>("dMin");   // NaN: the catalogue's own bounds
    QTest::addColumn<double>("dMax");
    const double nan = qQNaN();
    // ZR1 is selected but the relay reports type 13 (the ZMR registers), so the type alone fails.
    QTest::newRow("otro tipo") << "ZR1" << 13 << 0x91
                               << "Error Modelo: detectado 13  version 2.28 contra valores seleccionado: 1, ver desde 1 e Infinito"
                               << "1 ~ oo" << nan << nan;
    // The relay reports 2.28, which is not below ZR2's maximum of 2 shown in the expected line.
    QTest::newRow("version alta") << "ZR2" << 2 << 0
                                  << "Error Modelo: detectado 2  version 2.28 contra valores seleccionado: 2, ver desde 1 y menor a 2"
                                  << "1 ~ 2" << nan << nan;
    // ZR2R needs the RTC flag, and register 2 at 0 leaves it off.
    QTest::newRow("sin RTC") << "ZR2R" << 2 << 0
                             << "Error Modelo: detectado 2  version 2.28 contra valores seleccionado: 2, ver desde 2 e Infinito"
                             << "2 ~ oo" << nan << nan;
    // The bounds are logged and shown as the catalogue has them.
    QTest::newRow("minimo con milesimas") << "ZR1" << 1 << 0
                                          << "Error Modelo: detectado 1  version 2.28 contra valores seleccionado: 1, ver desde 2.284 e Infinito"
                                          << "2.284 ~ oo" << 2.284 << -1.0;
    QTest::newRow("maximo con milesimas") << "ZR1" << 1 << 0
                                          << "Error Modelo: detectado 1  version 2.28 contra valores seleccionado: 1, ver desde 1.005 y menor a 2.276"
                                          << "1.005 ~ 2.276" << 1.005 << 2.276;
}

void TstEnlaceIdentificacion::modeloNoCoincide()
{
    QFETCH(QString, sClave);
    QFETCH(int, r1);
    QFETCH(int, r2);
    QFETCH(QString, sLinea);
    QFETCH(QString, sVersionSeleccionada);
    QFETCH(double, dMin);
    QFETCH(double, dMax);
    const int iModelo = indiceModelo(sClave);
    // A reference into the shared catalogue, so srDeterminarIDYModelo sees the changed bounds.
    tTipoDispositivo& m = aTiposDispositivo[iModelo];
    const double dMinAntes = m.dVersionMinima, dMaxAntes = m.dVersionMaxima;
    // The scope guard puts the bounds back even when a check returns early, so later rows and
    // tests see the catalogue unchanged.
    auto restaurar = qScopeGuard([&] { m.dVersionMinima = dMinAntes; m.dVersionMaxima = dMaxAntes; });
    if (!qIsNaN(dMin)) {
        m.dVersionMinima = dMin;
        m.dVersionMaxima = dMax;
    }
    // Register 3 is 92 in every row, so the detected version is always 2.28.
    esclavo->fijar(0, {quint16(r1), quint16(r2), 92});
    conectar();
    iModeloSeleccionado = qint16(iModelo);
    f->srDeterminarIDYModelo();

    // The list is read back in reverse, so the first expected string comes from the last row of
    // List_Registros.
    QCOMPARE(registro(), (QStringList{"EL MODELO NO COINCIDE", sLinea}));
    QCOMPARE(f->Lbl_Mensaje_Error->text(), QString("Error de Modelo"));
    QCOMPARE(f->Lbl_Estado_Conexion->text(), QString("Desconectado"));
    QVERIFY(!bConectado);
    QCOMPARE(Modbus().flManejador(), -1);   // the link was closed
    QCOMPARE(f->Lbl_Info_Equipo_Seleccionado_Tipo->text(), aTiposDispositivo[iModelo].sTipoDispositivo);
    QCOMPARE(f->Lbl_Info_Equipo_Seleccionado_Version->text(), sVersionSeleccionada);
    QCOMPARE(f->Image_Foto_Dispositivo_Seleccionado->pixmap().toImage(),
             f->ImageList_Fotos_Dispositivos.imagen(sClave).toImage());
    QVERIFY(!f->Frame_Dispositivo_Seleccionado->isHidden());
    QVERIFY(f->Frame_Dispositivo_Seleccionado_Info->isHidden());
    QVERIFY(!f->Lbl_Info_Mensaje_1->isHidden());
    QVERIFY(!f->Lbl_Info_Mensaje_2->isHidden());
    // the detected relay is still shown
    QCOMPARE(f->LbL_Info_Equipo_Detectado_Version->text(), QString("2.28"));

    // disconnected now: the next identification reads nothing
    const int iPeticiones = esclavo->peticiones();
    f->srDeterminarIDYModelo();
    // An unchanged request count on the relay proves that no Modbus read was sent.
    QCOMPARE(esclavo->peticiones(), iPeticiones);
}

void TstEnlaceIdentificacion::sinTipoEsErrorDeDeteccion()
{
    esclavo->fijar(0, {256, 3, 92});   // low byte 0
    conectar();
    iModeloSeleccionado = qint16(indiceModelo("ZR1"));
    // A value set beforehand that must survive; it shows that a type of 0 stops decoding before
    // the other fields are written.
    Identificacion.sTensionNominal = "previo";
    f->srDeterminarIDYModelo();
    QCOMPARE(Identificacion.iTipoDispositivo, qint16(0));
    QCOMPARE(Identificacion.sTensionNominal, QString("previo"));
    QCOMPARE(f->Lbl_Mensaje_Error->text(), QString("Error De Detección"));
    QVERIFY(!bConectado);
    QVERIFY(registro().isEmpty());
    QVERIFY(Modbus().flManejador() > 0);   // the port stays open
    // the next good reply reconnects
    esclavo->fijar(0, {1, 3, 92});
    // A plain read that gets a good reply is enough to set the connected state back and log
    // "Reconexión".
    QCOMPARE(Modbus().LeerRegistros(1, 1, 3), qint16(0));
    QVERIFY(bConectado);
    QCOMPARE(registro(), QStringList{"Reconexión"});
}

void TstEnlaceIdentificacion::descripcionSoloAlCambiarDeTipo()
{
    esclavo->fijar(0, {1, 3, 92});
    conectar();
    iModeloSeleccionado = qint16(indiceModelo("ZR1"));
    f->srDeterminarIDYModelo();
    QCOMPARE(f->Lbl_Descripcion_Automatica->text(), aTiposDispositivo[iModeloSeleccionado].sDescripcion);
    // The text is overwritten by hand, so a second identification of the same type can be seen to
    // leave it untouched.
    f->Lbl_Descripcion_Automatica->setText("x");
    f->srDeterminarIDYModelo();
    QCOMPARE(f->Lbl_Descripcion_Automatica->text(), QString("x"));   // same type: left alone
    QCOMPARE(iTipoDispositivoAnterior(), qint16(1));

    // a type no catalogue model has: "-*-", and the picture keyed SIN_IMAGEN
    bDetectando = true;
    esclavo->fijar(0, {99, 0, 92});
    f->srDeterminarIDYModelo();
    // Type 99 with register 2 at 0 still shows the RTC suffix, as type 200 does in the decoding
    // rows.
    QCOMPARE(f->Lbl_Info_Equipo_Detectado_Tipo->text(), QString("-*-   (RTC)"));
    QCOMPARE(f->Image_Foto_Dispositivo_Detectado->pixmap().toImage(),
             f->ImageList_Fotos_Dispositivos.imagen("SIN_IMAGEN").toImage());
}

void TstEnlaceIdentificacion::guardas()
{
    esclavo->fijar(0, {1, 3, 92});
    conectar();
    // Each guarded call below must return before reading, which the unchanged request count at the
    // end proves.
    const int iAntes = esclavo->peticiones();
    // no model selected
    f->srDeterminarIDYModelo();
    // a report being generated
    iModeloSeleccionado = qint16(indiceModelo("ZR1"));
    bGenerandoReporte = true;
    f->srDeterminarIDYModelo();
    // The flag is cleared by hand right after the call, so it does not block the count check or
    // later tests.
    bGenerandoReporte = false;
    QCOMPARE(esclavo->peticiones(), iAntes);
}

void TstEnlaceIdentificacion::duranteEscaneoSinConexion()
{
    // a scan identifies any model without a check and without disconnecting
    esclavo->fijar(0, {13, 0x91, 92});
    conectar();
    // The link is marked disconnected while its handle stays open, as the last check shows; only
    // the scan flag lets the identification go on.
    Modbus().srMostrarDesconectado(1002);
    iModeloSeleccionado = qint16(indiceModelo("ZR1"));
    bDetectando = true;
    // A relay of type 13 is identified while ZR1 is selected; with the scan flag on, nothing is
    // logged and the port is not closed.
    f->srDeterminarIDYModelo();
    QCOMPARE(f->Lbl_Info_Equipo_Detectado_Tipo->text(), QString("ZKA MR   (RTC)"));
    QVERIFY(registro().isEmpty());
    QVERIFY(Modbus().flManejador() > 0);
}

void TstEnlaceIdentificacion::identificacionPorRtuPymodbus()
{
    if (!EsclavoPymodbus::fbDisponible() || !ParPty::fbDisponible()) QSKIP("pymodbus or socat is not installed");
    ParPty par;
    QVERIFY(par.iniciar());
    EsclavoPymodbus rele;
    // The RTU relay on side b of the pseudo-terminal pair holds 13, 145, 92 from address 0, the
    // same registers as the ZMR row above.
    QVERIFY2(rele.iniciar(EsclavoPymodbus::Rtu, par.b(), {"0:13,145,92"}, 1), qPrintable(rele.salida()));
    // Serial port 6 is routed to side a, and with TCP off, the connect button opens it.
    plataforma::srFijarRutaPuerto(6, par.a());
    iPuertoActual = 6;
    Modbus().bUtilizarTCP = false;
    f->Btn_Conectar_Click();
    QVERIFY(bConectado);
    iModeloSeleccionado = qint16(indiceModelo("ZMR"));
    f->srDeterminarIDYModelo();
    QVERIFY(bConectado);
    QCOMPARE(f->Lbl_Info_Equipo_Detectado_Tipo->text(), QString("ZKA MR   (RTC)"));
    QCOMPARE(f->Lbl_Info_Equipo_Detectado_Corriente->text(), QString("25~80 A"));
    QCOMPARE(f->LbL_Info_Equipo_Detectado_Version->text(), QString("2.28"));
    // The test disconnects and clears the port routes so no later test finds port 6 mapped or the
    // link open.
    f->Btn_Desconectar_Click();
    plataforma::srBorrarRutasPuerto();
}

QTEST_MAIN(TstEnlaceIdentificacion)
#include "tst_enlace_identificacion.moc"
