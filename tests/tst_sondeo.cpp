// Polling against a real Modbus peer (Qt's in-process server): the block reader's chunks, skips,
// progress and failed reads, the fault ring, the poll cycle's liveness, iC and guard, and the
// display refresh, with recorders in place of the main window and the panels.
#include "app/form1.h"
#include "app/reinicio.h"
#include "esclavo_qt.h"
#include "mensajes_prueba.h"
#include "paneles_registro.h"
#include "pantalla_sondeo_registro.h"
#include "vista_prueba.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "link/modbus.h"
#include "polling/actualizacion.h"
#include "polling/ciclo_lectura.h"
#include "polling/historico.h"
#include "polling/lectura.h"
#include "polling/lectura_grupo.h"
#include "polling/tabla_historico.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include "platform/pestanas.h"

using Lecturas = QList<QPair<int, int>>;

namespace {

// A value-label property reading one register at map address a.
tPropiedad propiedad(qint32 a, const QString &sNombre = QString())
{
    tPropiedad p;
    p.lDireccion = a;
    p.lDireccionInicio = p.lDireccionFin = -1;
    p.sNombre = sNombre.isEmpty() ? QStringLiteral("V%1").arg(a) : sNombre;
    p.sTipoFormato = QStringLiteral("F2");
    p.iModoLectura = 12;
    p.iControlLectura = 1;
    p.iTipoValor = 2;
    p.sFactor = p.sFactorTCExterno = QStringLiteral("0");
    p.bCargadoEtiquetaValor = true;
    p.iIndiceRango = -1;
    return p;
}

// A group over the window [lMin, lMax] with its properties; bUsado from their addresses.
tGrupo grupo(const QString &sNombre, qint32 lMin, qint32 lMax, const QVector<tPropiedad> &props)
{
    tGrupo g;
    g.sNombre = sNombre;
    g.Propiedades = props;
    g.Propiedades.append(tPropiedad());   // the spare element
    g.iNumeroPropiedades = qint16(props.size());
    g.lDireccionMinima = lMin;
    g.lDireccionMaxima = lMax;
    g.iLimiteValores = qint16(lMax - lMin + 1 + 4);
    g.lValores = QVector<qint32>(g.iLimiteValores + 1, 0);
    g.bUsado = QVector<bool>(g.iLimiteValores + 1, false);
    g.bLeido = QVector<bool>(g.iLimiteValores + 1, false);
    for (const tPropiedad &p : props) {
        const int x = p.lDireccion - lMin;
        if (x >= 0 && x < g.bUsado.size()) g.bUsado[x] = true;
    }
    return g;
}

void srModelo(const QVector<tGrupo> &grupos)
{
    aGrupos = grupos;
    aGrupos.append(tGrupo());
    iNumeroGrupos = qint16(grupos.size());
    iModeloSeleccionado = 0;
}

// Each register holds 1000 + its address.
QVector<quint16> serie(int n)
{
    QVector<quint16> v(n);
    for (int i = 0; i < n; ++i) v[i] = quint16(1000 + i);
    return v;
}

}

class TstSondeo : public QObject {
    Q_OBJECT

    MensajesPrueba *mensajes = nullptr;
    EsclavoQt *esclavo = nullptr;
    PantallaSondeoRegistro *pantalla = nullptr;
    VistaPrueba *vista = nullptr;

    void conectar()
    {
        FormModbus &m = Modbus();
        m.bUtilizarTCP = true;
        m.sDireccionTCPIP = QStringLiteral("127.0.0.1");
        m.iPuertoTCP = qint16(esclavo->puerto());
        m.ParamTimeOut = 1000;
        m.srConectar();
        QTRY_VERIFY_WITH_TIMEOUT(m.bComunicacionTCPEstablecida, 5000);
        m.srMostrarConectado();
        iDireccionModbusActual = 1;
    }

private slots:
    void initTestCase() { mensajes = new MensajesPrueba; }
    void cleanupTestCase()
    {
        srDescargarModbus();
        delete mensajes;
    }
    void init()
    {
        srReiniciarEstado();
        srInstalarPanelesDeRegistro();
        bRegistrarDatos = true;
        bPermitirLectura = true;
        bEquipoCargado = true;
        esclavo = new EsclavoQt(1200);
        QVERIFY(esclavo->iniciar());
        esclavo->fijar(0, serie(1200));
        pantalla = new PantallaSondeoRegistro;
        vista = new VistaPrueba;
        conectar();
        esclavo->limpiarLecturas();
    }
    void cleanup()
    {
        srFijarRegistroTendencia({});
        srDescargarModbus();
        delete vista;
        delete pantalla;
        delete esclavo;
        srReiniciarEstado();
    }

    // ---- block reader ----
    void trozos_data();
    void trozos();
    void trozosSinUsoSeSaltan();
    void segundoRegistroEnOtroTrozo();
    void progreso_data();
    void progreso();
    void lecturaFallidaConservaImagen();
    void trozoRechazado();
    void pestanaNuevaEmpiezaDeCero();
    void grupoSinRegistrosSinMensaje();
    void registroE15();
    void lectorDeGrupoCompleto();
    void bloqueNecesarioHistorico_data();
    void bloqueNecesarioHistorico();

    // ---- fault ring ----
    void ranura_data();
    void ranura();
    void historicoEnAnillo();
    void anilloSinTamano();
    void anilloSoloLoLeido_data();
    void anilloSoloLoLeido();
    void copiaDelAnillo_data();
    void copiaDelAnillo();
    void complementario();
    void registrosMovidosSeOcultan_data();
    void registrosMovidosSeOcultan();
    void anilloQueCambia_data();
    void anilloQueCambia();

    // ---- cycle and refresh ----
    void contadorDeControles();
    void vivacidadPorPagina();
    void cicloAnidadoNoLee();
    void actualizacionAnidadaNoIdentifica();
    void mensajeLeyendo();
    void modosDeLectura();
    void muestrasDeLoLeidoEnElTick();

    // ---- history table ----
    void celda_data();
    void celda();
    void encabezado();
    void tablaEnElCiclo();

    // ---- the main window's part ----
    void pantallaDeForm1();
};

void TstSondeo::trozos_data()
{
    QTest::addColumn<int>("iLargo");
    QTest::addColumn<QList<Lecturas>>("porTick");
    QTest::newRow("80 registers: one chunk") << 80 << QList<Lecturas>{{{0, 80}}, {{0, 80}}};
    QTest::newRow("81 registers: 80 + 1") << 81 << QList<Lecturas>{{{0, 80}, {80, 1}}, {{0, 80}, {80, 1}}};
    QTest::newRow("200 registers: chunks rotate, remainder every tick")
        << 200 << QList<Lecturas>{{{0, 80}, {160, 40}}, {{80, 80}, {160, 40}}, {{0, 80}, {160, 40}}};
}

void TstSondeo::trozos()
{
    QFETCH(int, iLargo);
    QFETCH(QList<Lecturas>, porTick);
    // A property at the start of every 80 registers and at the end: no chunk can be skipped.
    QVector<tPropiedad> props;
    for (int a = 0; a < iLargo; a += 80) props << propiedad(a);
    props << propiedad(iLargo - 1);
    srModelo({grupo("MEDICIONES", 0, iLargo - 1, props)});
    for (const Lecturas &l : porTick) {
        esclavo->limpiarLecturas();
        srCicloLectura(0);
        QCOMPARE(esclavo->lecturas(), l);   // wire address = map address
    }
    // Decoded and shown from the image.
    QCOMPARE(aGrupos[0].Propiedades[0].cyValorLeido.aEntero(), qint64(1000));
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, qint16(props.size() - 1)), QString::number(1000 + iLargo - 1) + " ");
    QVERIFY(aGrupos[0].bPreparado);
}

void TstSondeo::trozosSinUsoSeSaltan()
{
    // 240 registers, three chunks; nothing uses the middle one.
    srModelo({grupo("MEDICIONES", 0, 239, {propiedad(0), propiedad(239)})});
    srCicloLectura(0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 80}}));
    for (int x = 80; x < 160; ++x) QVERIFY(!aGrupos[0].bLeido[x]);   // passed over, not read
    QVERIFY(!aGrupos[0].Propiedades[1].bInicializado);
    esclavo->limpiarLecturas();
    srCicloLectura(0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{160, 80}}));
    QVERIFY(aGrupos[0].Propiedades[1].bInicializado);
    QCOMPARE(aGrupos[0].Propiedades[1].cyValorLeido.aEntero(), qint64(1239));
}

void TstSondeo::segundoRegistroEnOtroTrozo()
{
    // A two-register value at the last address of chunk 0: its second register is in chunk 1,
    // which holds no first register; a value read below its own address at the window's start.
    esclavo->fijar(79, {5, 2});
    tPropiedad f8 = propiedad(79);
    f8.iModoLectura = 13;
    tGrupo grupoG = grupo("G", 0, 200, {propiedad(0), f8, propiedad(200)});
    grupoG.bUsado[80] = true;   // as the model builder marks it
    tPropiedad f8r = propiedad(0);
    f8r.iModoLectura = 15;
    srModelo({grupoG, grupo("R", 0, 1, {f8r})});
    tPreferencias.lColorLetra = 0x00FF00;
    vista->fijarColorFondo(ControlValor::Lbl_Valor, 1, 0x123456);
    // The first tick brings chunk 0 and the remainder: the first word alone is never shown as
    // the value, which waits hidden for chunk 1.
    srCicloLectura(0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 80}, {160, 41}}));
    QVERIFY(!aGrupos[0].Propiedades[1].bInicializado);
    QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, 1), 0x123456);
    // The next tick brings chunk 1, and from then on the whole value is shown.
    for (int t = 1; t < 3; ++t) {
        esclavo->limpiarLecturas();
        srCicloLectura(0);
        QCOMPARE(esclavo->lecturas(), (Lecturas{{t == 1 ? 80 : 0, 80}, {160, 41}}));
        const tPropiedad &p = aGrupos[0].Propiedades[1];
        QVERIFY(p.bInicializado);
        QCOMPARE(p.cyValorLeido.aEntero(), qint64(5 + 2 * 65536));
        QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 1), QString("131077 "));
        QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, 1), 0x00FF00);
    }
    // The register below the window is never read: the value is not shown as read.
    pantalla->iPestana = 1;
    srCicloLectura(0);
    QVERIFY(!aGrupos[1].Propiedades[0].bInicializado);
}

void TstSondeo::progreso_data()
{
    QTest::addColumn<int>("iLargo");
    QTest::addColumn<bool>("bVisible");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("iReinicios");
    QTest::newRow("2 chunks: no bar") << 160 << false << QStringList{"actualizando datos", "actualizando datos"} << 0;
    QTest::newRow("5 chunks: bar, plain text") << 400 << true << QStringList{"actualizando datos", "actualizando datos"} << 0;
    QTest::newRow("10 chunks: bar, n/C, timer restarted")
        << 800 << true << QStringList{"actualizando datos 1/10", "actualizando datos 2/10"} << 2;
}

void TstSondeo::progreso()
{
    QFETCH(int, iLargo);
    QFETCH(bool, bVisible);
    QFETCH(QStringList, textos);
    QFETCH(int, iReinicios);
    QVector<tPropiedad> props;
    for (int a = 0; a < iLargo; a += 80) props << propiedad(a);
    srModelo({grupo("G", 0, iLargo - 1, props)});
    pantalla->iIntervalo = 100;
    for (int t = 0; t < textos.size(); ++t) {
        srCicloLectura(0);
        QCOMPARE(pantalla->sTextoActualizando, textos[t]);
        QCOMPARE(pantalla->bProgresoVisible, bVisible);
        QCOMPARE(pantalla->iProgresoValor, t);
        QCOMPARE(pantalla->iProgresoMax, iLargo / 80 - 1);
    }
    QCOMPARE(pantalla->iReiniciosTimer, iReinicios);
    QCOMPARE(pantalla->iIntervalo, iReinicios ? 250 : 100);
}

void TstSondeo::lecturaFallidaConservaImagen()
{
    srModelo({grupo("G", 0, 199, {propiedad(0), propiedad(100), propiedad(199)})});
    srCicloLectura(0);   // chunk 0 and the remainder
    const QVector<qint32> imagen = aGrupos[0].lValores;
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 0), QString("1000 "));

    esclavo->fallar(true);
    esclavo->limpiarLecturas();
    srCicloLectura(0);   // chunk 1 fails
    QCOMPARE(esclavo->lecturas(), (Lecturas{{80, 80}}));   // no remainder after a failed chunk
    QCOMPARE(aGrupos[0].lValores, imagen);                  // no zeros stored
    QVERIFY(!aGrupos[0].Propiedades[1].bInicializado);
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 0), QString("1000 "));   // no zero shown
    QCOMPARE(aGrupos[0].Propiedades[0].cyValorLeido.aEntero(), qint64(1000));   // decoded from the kept image

    esclavo->limpiarLecturas();
    srCicloLectura(0);   // the rotation goes on: chunk 0 fails too, its values count as unread
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 80}}));
    QCOMPARE(aGrupos[0].lValores, imagen);
    QVERIFY(!aGrupos[0].bLeido[0]);
    QVERIFY(!aGrupos[0].Propiedades[0].bInicializado);
    QVERIFY(aGrupos[0].Propiedades[2].bInicializado);   // the remainder was not asked for again

    esclavo->fallar(false);
    esclavo->limpiarLecturas();
    srCicloLectura(0);
    srCicloLectura(0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{80, 80}, {160, 40}, {0, 80}, {160, 40}}));
    for (int k = 0; k < 3; ++k) QVERIFY(aGrupos[0].Propiedades[k].bInicializado);
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 1), QString("1100 "));
}

void TstSondeo::trozoRechazado()
{
    // The relay's registers end at 1199, inside the window 1100-1299: chunk 1180 and the
    // remainder 1260 are refused (exception 2), chunk 1100 is not.
    srModelo({grupo("LARGO", 1100, 1299, {propiedad(1105), propiedad(1190), propiedad(1299)}),
              grupo("MEDICIONES", 20, 21, {propiedad(20), propiedad(21)})});
    iGrupoMediciones = 1;
    tPreferencias.lColorLetra = 0x00FF00;
    for (qint16 iC = 0; iC < 5; ++iC) vista->fijarColorFondo(ControlValor::Lbl_Valor, iC, 0x123456);
    for (int t = 0; t < 3; ++t) srCicloLectura(0);
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 0), QString("2105 "));

    esclavo->fijar(1105, {4321});
    esclavo->limpiarLecturas();
    for (int t = 0; t < 4; ++t) srCicloLectura(0);
    // The readable chunk keeps being read, and its new value is shown as read.
    QCOMPARE(esclavo->lecturas().count(QPair<int, int>(1100, 80)), 2);
    QCOMPARE(esclavo->lecturas().count(QPair<int, int>(1180, 80)), 2);
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 0), QString("4321 "));
    QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, 0), 0x00FF00);
    // The refused ones count as unread: hidden, and the banner up, with the link still up.
    QVERIFY(bConectado);
    for (qint16 iC : {1, 2}) {
        QVERIFY(!aGrupos[0].Propiedades[iC].bInicializado);
        QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, iC), 0x123456);
    }
    QVERIFY(vista->mensajeLeyendo());

    // Logging with the chart set up: the measurements group is read and shown meanwhile.
    pantalla->bGraficoPreparado = true;
    esclavo->fijar(20, {777});
    esclavo->limpiarLecturas();
    for (int t = 0; t < 4; ++t) srCicloLectura(0);
    QVERIFY(esclavo->lecturas().contains(QPair<int, int>(20, 2)));
    QVERIFY(esclavo->lecturas().contains(QPair<int, int>(1100, 80)));
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 3), QString("777 "));
    QVERIFY(aGrupos[1].Propiedades[0].bInicializado);
}

void TstSondeo::pestanaNuevaEmpiezaDeCero()
{
    QVector<tPropiedad> props;
    for (int a = 0; a < 400; a += 80) props << propiedad(a);
    srModelo({grupo("A", 0, 399, props), grupo("B", 0, 399, props)});
    srCicloLectura(0);
    srCicloLectura(0);
    pantalla->iPestana = 1;
    esclavo->limpiarLecturas();
    srCicloLectura(0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 80}}));
    QCOMPARE(tEstadoLector.iGrupoEnLectura, qint16(1));
}

void TstSondeo::grupoSinRegistrosSinMensaje()
{
    srModelo({grupo("G", 10, 9, {propiedad(10)})});
    srCicloLectura(0);
    QVERIFY(esclavo->lecturas().isEmpty());
    QCOMPARE(mensajes->cuenta(), 0);
}

void TstSondeo::registroE15()
{
    tPropiedad p = propiedad(0);
    p.sTipoFormato = QStringLiteral("E15");
    srModelo({grupo("EVENTOS", 0, 9, {p})});
    srCicloLectura(0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 70}}));
    QCOMPARE(aGrupos[0].lValores.size(), 251);
    QCOMPARE(aGrupos[0].lValores[69], 1069);
}

void TstSondeo::lectorDeGrupoCompleto()
{
    // The one whole-group reader of the report and the memory backup: every block of the window,
    // or nothing changed but the failed block's registers, which count as unread.
    tPropiedad e15 = propiedad(0);
    e15.sTipoFormato = QStringLiteral("E15");
    srModelo({grupo("G", 1000, 1199, {propiedad(1000), propiedad(1199)}),
              grupo("H", 1100, 1199, {propiedad(1100), propiedad(1199)}), grupo("EVENTOS", 0, 9, {e15})});
    qint32 lResultado = -1;
    QVERIFY(fbLeerGrupoCompleto(0, lResultado));
    QCOMPARE(lResultado, 0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{1000, 80}, {1080, 80}, {1160, 40}}));
    QCOMPARE(aGrupos[0].lValores[199], 2199);
    QVERIFY(!aGrupos[0].bLeido.mid(0, 200).contains(false));

    QVERIFY(fbLeerGrupoCompleto(1, lResultado));   // the whole image read first
    esclavo->fijar(1100, {1});
    // The relay's registers end at 1199: the second block is refused with exception 2.
    aGrupos[1].lDireccionMaxima = 1299;
    aGrupos[1].lValores.resize(205);
    aGrupos[1].bLeido.resize(205);
    aGrupos[1].bLeido.fill(true);
    QVERIFY(!fbLeerGrupoCompleto(1, lResultado));
    QCOMPARE(lResultado, 2);
    QCOMPARE(aGrupos[1].lValores[0], 2100);   // no value of the failed read stored
    QVERIFY(aGrupos[1].bLeido[0]);
    QVERIFY(!aGrupos[1].bLeido[80]);
    QVERIFY(!aGrupos[1].bLeido[159]);

    // An "E15" record: 70 registers from the window's start, as the block reader.
    esclavo->limpiarLecturas();
    QVERIFY(fbLeerGrupoCompleto(2, lResultado));
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 70}}));
    QCOMPARE(aGrupos[2].lValores[69], 1069);
}

void TstSondeo::bloqueNecesarioHistorico_data()
{
    QTest::addColumn<int>("iInicio");
    QTest::addColumn<int>("iLineas");
    QTest::addColumn<bool>("bNecesario");
    // 80-register records, pointer 70, 20 faults: the stored part wraps, h = 5600, o = 800.
    QTest::newRow("below o") << 800 << 80 << true;
    QTest::newRow("between o and h") << 801 << 80 << false;
    QTest::newRow("reaches h") << 5521 << 80 << true;
    QTest::newRow("no ring size: every chunk") << 1000 << 0 << true;
}

void TstSondeo::bloqueNecesarioHistorico()
{
    QFETCH(int, iInicio);
    QFETCH(int, iLineas);
    tPropiedad p = propiedad(0);
    p.sTipoFormato = QStringLiteral("F47A");
    p.bRango = true;
    srModelo({grupo("HISTORICO", 0, 6399, {p})});
    auto &c = tConfiguracionHistorico;
    c.sGrupoHistorico = QStringLiteral("HISTORICO");
    c.iPunteroHistorico = 70;
    c.iTotalFallas = 20;
    c.iNumeroLineasHistorico = qint16(iLineas);
    QTEST(fbBloqueNecesario(0, qint16(iInicio), 80), "bNecesario");
}

void TstSondeo::ranura_data()
{
    QTest::addColumn<int>("iElemento");
    QTest::addColumn<int>("iPuntero");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("iRanura");
    QTest::newRow("pointer 3") << 2 << 3 << 80 << 5;
    QTest::newRow("wraps") << 10 << 95 << 100 << 5;
    QTest::newRow("negative sum stays in the ring") << 0 << -3 << 20 << 17;
    QTest::newRow("no ring: the element") << 7 << 3 << 0 << 7;
}

void TstSondeo::ranura()
{
    QFETCH(int, iElemento);
    QFETCH(int, iPuntero);
    QFETCH(int, N);
    QFETCH(int, iRanura);
    QCOMPARE(int(fiRanuraAnillo(iElemento, iPuntero, N)), iRanura);
}

namespace {
// A history table of "F12" records (5 registers, ring of 20) from map address 300, pointer at
// 500 and fault count at 501; elements 0 to 9 of the table as range properties.
void srModeloHistorico(EsclavoQt *esclavo, int iPuntero, int iFallas, int iLineas)
{
    auto &c = tConfiguracionHistorico;
    c.bUtilizarHistorico = true;
    c.sGrupoHistorico = QStringLiteral("HISTORICO");
    c.sGrupoComplementarioHistorico = QStringLiteral("FALLA");
    c.iDireccionPunteroHistorico = 500;
    c.iDireccionTotalFallas = 501;
    c.iNumeroLineasHistorico = qint16(iLineas);
    esclavo->fijar(500, {quint16(iPuntero), quint16(iFallas)});
    // Record in slot s holds 7000 + s in its first register.
    for (int s = 0; s < 20; ++s) esclavo->fijar(300 + 5 * s, {quint16(7000 + s)});
    QVector<tPropiedad> tabla;
    for (int i = 0; i < 10; ++i) {
        tPropiedad p = propiedad(300 + 5 * i);
        p.sTipoFormato = QStringLiteral("F12");
        p.bRango = true;
        p.iIndiceRango = qint16(i);
        p.lDireccionInicio = 300;
        p.lDireccionFin = 399;
        tabla << p;
    }
    QVector<tPropiedad> falla;
    for (int j = 0; j < 5; ++j) {
        tPropiedad p = propiedad(300 + j);
        p.sTipoFormato = QStringLiteral("F12");
        p.bCargadoEnumerado = false;
        falla << p;
    }
    srModelo({grupo("HISTORICO", 300, 399, tabla), grupo("FALLA", 300, 305, falla)});
}
}

void TstSondeo::historicoEnAnillo()
{
    srModeloHistorico(esclavo, 3, 5, 20);
    tPreferencias.lColorLetra = 0x00FF00;
    for (int i = 0; i < 10; ++i) vista->fijarColorFondo(ControlValor::Lbl_Valor, qint16(i), 0x404000);
    srCicloLectura(0);
    const auto &c = tConfiguracionHistorico;
    QCOMPARE(c.iPunteroHistorico, qint16(3));
    QCOMPARE(c.iTotalFallas, qint16(5));
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(aGrupos[0].Propiedades[i].cyValorLeido.aEntero(), qint64(7000 + (i + 3) % 20));
        // Records not stored are there but written in the label's own back colour.
        QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, qint16(i)), i < 5 ? 0x00FF00 : 0x404000);
    }
    // A new fault count refills the fault selector once, at a live group of "F47A" records.
    QVERIFY(PanelesDeRegistro().entradasCombo.isEmpty());
    tPropiedad f47a = propiedad(0);
    f47a.sTipoFormato = QStringLiteral("F47A");
    aGrupos.insert(2, grupo("TABLA", 0, 0, {f47a}));
    iNumeroGrupos = 3;
    pantalla->iPestana = 2;
    srCicloLectura(0);
    QCOMPARE(PanelesDeRegistro().entradasCombo, flEntradasComboAuxiliarHistorico(5));
    QCOMPARE(PanelesDeRegistro().entradasCombo.mid(0, 3),
             (QStringList{QString::fromUtf8("Última Falla"), QString::fromUtf8("Penúltima Falla"),
                          QString::fromUtf8("Antepenúltima Falla")}));
    QCOMPARE(PanelesDeRegistro().sTextoCombo, QString("N# Falla"));
    const int iLlenados = PanelesDeRegistro().llamadas.filter("LlenarComboAuxiliarHistorico").size();
    QCOMPARE(iLlenados, 1);
    srCicloLectura(0);
    QCOMPARE(PanelesDeRegistro().llamadas.filter("LlenarComboAuxiliarHistorico").size(), iLlenados);
    pantalla->iPestana = 0;
    // A device type of 13 with fewer than 20 faults: the pointer is taken as 0.
    Identificacion.iTipoDispositivo = 13;
    srCicloLectura(0);
    QCOMPARE(aGrupos[0].Propiedades[2].cyValorLeido.aEntero(), qint64(7002));
}

void TstSondeo::anilloSinTamano()
{
    srModeloHistorico(esclavo, 3, 5, 0);
    srCicloLectura(0);
    // No ring: every element reads its own address.
    for (int i = 0; i < 10; ++i) QCOMPARE(aGrupos[0].Propiedades[i].cyValorLeido.aEntero(), qint64(7000 + i));
}

void TstSondeo::anilloSoloLoLeido_data()
{
    QTest::addColumn<int>("iFallas");
    QTest::newRow("no fault") << 0;
    QTest::newRow("one fault") << 1;
    QTest::newRow("four faults") << 4;
    QTest::newRow("nine faults: the next one fills the ring") << 9;
}

void TstSondeo::anilloSoloLoLeido()
{
    // A ring of ten "F47A" records of 80 registers (one chunk each) from map address 300; the
    // pointer at 1150 and the count at 1151. Record s holds 7000 + s in its first register.
    QFETCH(int, iFallas);
    auto &c = tConfiguracionHistorico;
    c.bUtilizarHistorico = true;
    c.sGrupoHistorico = QStringLiteral("HISTORICO");
    c.iDireccionPunteroHistorico = 1150;
    c.iDireccionTotalFallas = 1151;
    c.iNumeroLineasHistorico = 10;
    esclavo->fijar(1150, {0, quint16(iFallas)});
    for (int s = 0; s < 10; ++s) esclavo->fijar(300 + 80 * s, {quint16(7000 + s)});
    QVector<tPropiedad> tabla;
    for (int i = 0; i < 10; ++i) {
        tPropiedad p = propiedad(300 + 80 * i);
        p.sTipoFormato = QStringLiteral("F47A");
        p.bRango = true;
        p.iIndiceRango = qint16(i);
        p.lDireccionInicio = 300;
        p.lDireccionFin = 1099;
        tabla << p;
    }
    tGrupo h = grupo("HISTORICO", 300, 1099, tabla);
    for (int x = 0; x < 800; ++x) h.bUsado[x] = true;
    srModelo({h});
    tPreferencias.lColorLetra = 0x00FF00;
    for (qint16 i = 0; i < 10; ++i) vista->fijarColorFondo(ControlValor::Lbl_Valor, i, 0x123456);

    // Whatever a record shows as read is its own value (iBase + its slot), in every cycle.
    int iBase = 7000;
    auto ciclos = [&](int n) {
        for (int t = 0; t < n; ++t) {
            srCicloLectura(0);
            for (qint16 i = 0; i < 10; ++i) {
                if (vista->colorLetra(ControlValor::Lbl_Valor, i) != 0x00FF00) continue;
                QVERIFY2(i < c.iTotalFallas, qPrintable(QStringLiteral("record %1 shown, cycle %2").arg(i).arg(t)));
                QCOMPARE(vista->texto(ControlValor::Lbl_Valor, i), QString::number(iBase + i) + " ");
            }
        }
    };
    ciclos(12);
    if (QTest::currentTestFailed()) return;
    for (qint16 i = 0; i < 10; ++i)
        QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, i), i < iFallas ? 0x00FF00 : 0x123456);
    QVERIFY(!vista->mensajeLeyendo());   // records not stored are not waited for

    // A new fault stored while the page is shown: its record shows its value only once its
    // chunk has been read, also when it fills the ring.
    esclavo->fijar(1151, {quint16(iFallas + 1)});
    ciclos(12);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, qint16(iFallas)), 0x00FF00);
    QVERIFY(!vista->mensajeLeyendo());

    // The stored records keep being read: new contents show within one round of the chunks.
    iBase = 8000;
    for (int s = 0; s < 10; ++s) esclavo->fijar(300 + 80 * s, {quint16(8000 + s)});
    for (int t = 0; t < 12; ++t) srCicloLectura(0);
    ciclos(1);
    if (QTest::currentTestFailed()) return;
    for (qint16 i = 0; i <= iFallas; ++i) {
        QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, i), 0x00FF00);
        QCOMPARE(vista->texto(ControlValor::Lbl_Valor, i), QString::number(8000 + i) + " ");
    }
}

// What counts as read in the fault ring: ten "F47A" records of 80 registers from map address 0,
// three stored from position 0, of which records 0 and 2 have been read and record 1 not yet; the
// chunks of the records not stored are passed over, never read.
void TstSondeo::copiaDelAnillo_data()
{
    QTest::addColumn<int>("iModo");
    QTest::addColumn<int>("iDireccion");
    QTest::addColumn<int>("iCantidad");
    QTest::addColumn<bool>("bCompleto");
    QTest::newRow("record read") << 12 << 0 << 1 << true;
    QTest::newRow("stored record not read yet") << 12 << 80 << 1 << false;
    QTest::newRow("record passed over") << 12 << 400 << 1 << false;
    QTest::newRow("two registers into a record passed over") << 13 << 239 << 2 << false;
    // A field's block is 80 registers long wherever the field lies in its record; what runs past
    // its record is not the field's.
    QTest::newRow("block inside its record") << 16 << 163 << 77 << true;
    QTest::newRow("block past its record into one passed over") << 16 << 163 << 80 << true;
    QTest::newRow("block past its record into one not read yet") << 16 << 3 << 80 << true;
    QTest::newRow("block of a record not read yet") << 16 << 83 << 80 << false;
    QTest::newRow("block of a record passed over") << 16 << 323 << 80 << false;
}

void TstSondeo::copiaDelAnillo()
{
    QFETCH(int, iModo);
    QFETCH(int, iDireccion);
    QFETCH(int, iCantidad);
    tPropiedad registro = propiedad(0);
    registro.sTipoFormato = QStringLiteral("F47A");
    registro.bRango = true;
    tPropiedad campo = propiedad(iDireccion);
    campo.sTipoFormato = QStringLiteral("F47A");
    campo.iModoLectura = qint16(iModo);
    tGrupo h = grupo("HISTORICO", 0, 799, {registro, campo});
    h.bUsado.fill(true);
    for (int x = 0; x < 80; ++x) h.bLeido[x] = h.bLeido[160 + x] = true;
    srModelo({h});
    auto &c = tConfiguracionHistorico;
    c.sGrupoHistorico = QStringLiteral("HISTORICO");
    c.iNumeroLineasHistorico = 10;
    c.iPunteroHistorico = 0;
    c.iTotalFallas = 3;
    qint32 r[kLongitudRegistros] = {};
    bool bCompleto = false;
    srCopiarRegistrosDeGrupo(0, 1, qint16(iDireccion), qint16(iCantidad), bCompleto, r);
    QTEST(bCompleto, "bCompleto");
}

void TstSondeo::complementario()
{
    srModeloHistorico(esclavo, 3, 5, 80);
    pantalla->iPestana = 1;
    srCicloLectura(0);
    // Nothing chosen: the newest fault, ring position (4 + 3) mod 80 = 7.
    QCOMPARE(aGrupos[1].lDireccionMinima, 300 + 5 * 7);
    QCOMPARE(aGrupos[1].lDireccionMaxima, 300 + 5 * 8);
    // Moved after its read: the old window's values count as unread.
    QVERIFY(!aGrupos[1].Propiedades[0].bInicializado);
    QVERIFY(!aGrupos[1].bLeido[0]);
    srCicloLectura(0);
    QVERIFY(aGrupos[1].Propiedades[0].bInicializado);
    QCOMPARE(aGrupos[1].Propiedades[0].cyValorLeido.aEntero(), qint64(7007));
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 10), QString("7007 "));
    // The oldest fault (entry 4): position 3.
    pantalla->iIndiceCombo = 4;
    srCicloLectura(0);
    srCicloLectura(0);
    QCOMPARE(aGrupos[1].lDireccionMinima, 300 + 5 * 3);
    QCOMPARE(aGrupos[1].Propiedades[0].cyValorLeido.aEntero(), qint64(7003));
    // No fault stored: the values are hidden.
    esclavo->fijar(501, {0});
    vista->fijarColorFondo(ControlValor::Lbl_Valor, 10, 0x123456);
    srCicloLectura(0);
    QCOMPARE(vista->colorLetra(ControlValor::Lbl_Valor, 10), 0x123456);
}

// What a record's labels show while the relay is waited for, looked at on every turn of the event
// loop during the cycle's reads (the identification reads the relay, as the main window's does): a
// label readable in the value colour holds the record of its current ring position, never another
// position's.
void TstSondeo::registrosMovidosSeOcultan_data()
{
    QTest::addColumn<bool>("bComplementario");
    QTest::newRow("table, the pointer moves on") << false;
    QTest::newRow("complementary group, another fault chosen") << true;
}

void TstSondeo::registrosMovidosSeOcultan()
{
    QFETCH(bool, bComplementario);
    srModeloHistorico(esclavo, 3, 10, 20);
    tPreferencias.lColorLetra = 0x00FF00;
    pantalla->iPestana = bComplementario ? 1 : 0;
    pantalla->alIdentificar = [] { srLeerRegistros(1, 1, 3); };
    // The record an element shows, by its first register: by the pointer in the table, by its
    // window in the complementary group (whose first property, element 10, follows the table's ten).
    auto propio = [&](int iC) {
        if (iC < 10) return 7000 + (iC + tConfiguracionHistorico.iPunteroHistorico) % 20;
        return 7000 + (aGrupos[1].lDireccionMinima - 300) / 5;
    };
    const int iDesde = bComplementario ? 10 : 0, iHasta = bComplementario ? 11 : 10;
    auto legibles = [&] {
        QStringList l;
        for (int iC = iDesde; iC < iHasta; ++iC)
            if (vista->colorLetra(ControlValor::Lbl_Valor, qint16(iC)) == 0x00FF00) l << vista->texto(ControlValor::Lbl_Valor, qint16(iC));
        return l;
    };
    for (int t = 0; t < 2; ++t) srCicloLectura(0);
    QCOMPARE(legibles().size(), iHasta - iDesde);

    QStringList fallos;
    int iEsperas = 0;
    QTimer vuelta;
    vuelta.setInterval(0);
    connect(&vuelta, &QTimer::timeout, this, [&] {
        if (!fbLecturaPendiente()) return;
        ++iEsperas;
        for (int iC = iDesde; iC < iHasta; ++iC) {
            if (vista->colorLetra(ControlValor::Lbl_Valor, qint16(iC)) != 0x00FF00) continue;
            const QString sPropio = QString::number(propio(iC)) + ' ';
            const QString s = vista->texto(ControlValor::Lbl_Valor, qint16(iC));
            const QString sFallo = QStringLiteral("%1: '%2' for '%3'").arg(iC).arg(s, sPropio);
            if (s != sPropio && !fallos.contains(sFallo)) fallos << sFallo;
        }
    });
    vuelta.start();
    // The relay moves its pointer on (as a new fault in a full ring does); or the operator chooses
    // the oldest fault.
    if (bComplementario)
        pantalla->iIndiceCombo = 9;
    else
        esclavo->fijar(500, {4});
    for (int t = 0; t < 3; ++t) srCicloLectura(0);
    vuelta.stop();
    QVERIFY(iEsperas > 0);
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(" | ")));
    // The new positions show once read.
    QCOMPARE(legibles().size(), iHasta - iDesde);
    for (int iC = iDesde; iC < iHasta; ++iC)
        QCOMPARE(vista->texto(ControlValor::Lbl_Valor, qint16(iC)), QString::number(propio(iC)) + ' ');
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, qint16(iDesde)), QString(bComplementario ? "7003 " : "7004 "));
}

// The ring's states one after another, each reached between two poll cycles (so that whatever a
// cycle reads belongs to one state): the table's ten elements over a window of ten records of a
// ring of 20, records in slot s holding 7000 + 100 * generation + s; or the complementary group
// showing the newest fault. Every label in the value colour, at every turn of the event loop
// during the reads and after each cycle, shows its own record of the state the program has read
// the pair of; each state ends with exactly its stored rows within the table shown.
void TstSondeo::anilloQueCambia_data()
{
    QTest::addColumn<QStringList>("fases");   // "pointer,count" then the slots rewritten before it
    QTest::addColumn<bool>("bComplementario");
    const QStringList borrado{"0,3", "0,0", "0,1 0", "0,2 1", "0,3 2"};
    const QStringList lleno{"0,20", "1,20 0", "2,20 1", "11,20 10"};
    QTest::newRow("cleared and refilled") << borrado << false;
    QTest::newRow("full ring moving past the table") << lleno << false;
    QTest::newRow("new faults") << QStringList{"0,2", "0,3 2", "0,4 3"} << false;
    QTest::newRow("complementary group, cleared and refilled") << borrado << true;
    QTest::newRow("complementary group, full ring moving") << lleno << true;
}

void TstSondeo::anilloQueCambia()
{
    QFETCH(QStringList, fases);
    QFETCH(bool, bComplementario);
    srModeloHistorico(esclavo, 0, 0, 20);
    pantalla->iPestana = bComplementario ? 1 : 0;
    aGrupos[0].lDireccionMaxima = 349;   // the map gives the table ten records of the twenty
    tPreferencias.lColorLetra = 0x00FF00;
    pantalla->alIdentificar = [] { srLeerRegistros(1, 1, 3); };
    struct Fase {
        int iPuntero = 0, iFallas = 0;
        QVector<int> aGeneracion = QVector<int>(20, 1);
    };
    QVector<Fase> estados;
    QList<QStringList> escrituras;   // registers written to reach each state
    Fase e;
    for (const QString &sFase : fases) {
        const QStringList d = sFase.split(' ');
        QStringList w;
        for (const QString &s : d.mid(1)) {
            const int r = s.toInt();
            ++e.aGeneracion[r];
            w << QStringLiteral("%1:%2").arg(300 + 5 * r).arg(7000 + 100 * e.aGeneracion[r] + r);
        }
        e.iPuntero = d[0].section(',', 0, 0).toInt();
        e.iFallas = d[0].section(',', 1).toInt();
        w << QStringLiteral("500:%1").arg(e.iPuntero) << QStringLiteral("501:%1").arg(e.iFallas);
        estados << e;
        escrituras << w;
    }
    for (int s = 0; s < 20; ++s) esclavo->fijar(300 + 5 * s, {quint16(7100 + s)});

    int iFase = 0;
    QStringList fallos;
    auto legible = [&](int i) { return vista->colorLetra(ControlValor::Lbl_Valor, qint16(i)) == 0x00FF00; };
    // The slot element i shows in state f (the complementary group's first property is element
    // 10), -1 for none.
    auto ranura = [&](int f, int i) {
        const Fase &e = estados[f];
        if (i == 10) return e.iFallas > 0 ? (e.iFallas - 1 + e.iPuntero) % 20 : -1;
        const int r = (i + e.iPuntero) % 20;
        return i < e.iFallas && r < 10 ? r : -1;
    };
    const QVector<int> elementos = bComplementario ? QVector<int>{10} : QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto revisar = [&](const QString &sMomento) {
        const auto &c = tConfiguracionHistorico;
        auto par = [&](int f) { return c.iPunteroHistorico == estados[f].iPuntero && c.iTotalFallas == estados[f].iFallas; };
        const int f = par(iFase) ? iFase : iFase > 0 && par(iFase - 1) ? iFase - 1 : -1;
        for (int i : elementos) {
            if (!legible(i)) continue;
            const QString s = vista->texto(ControlValor::Lbl_Valor, qint16(i));
            QString sPropio = "<none>";
            if (f >= 0 && ranura(f, i) >= 0) {
                const int r = ranura(f, i);
                sPropio = QString::number(7000 + 100 * estados[f].aGeneracion[r] + r) + ' ';
            }
            const QString sFallo = QStringLiteral("state %1, %2, element %3: '%4' for '%5'").arg(iFase).arg(sMomento).arg(i).arg(s, sPropio);
            if (s != sPropio && !fallos.contains(sFallo)) fallos << sFallo;
        }
    };
    QTimer vuelta;
    vuelta.setInterval(0);
    connect(&vuelta, &QTimer::timeout, this, [&] {
        if (fbLecturaPendiente()) revisar("waiting");
    });
    vuelta.start();
    for (iFase = 0; iFase < estados.size(); ++iFase) {
        for (const QString &w : escrituras[iFase])
            esclavo->fijar(w.section(':', 0, 0).toInt(), {quint16(w.section(':', 1).toInt())});
        for (int t = 0; t < 4; ++t) {
            srCicloLectura(0);
            revisar(QStringLiteral("after cycle %1").arg(t));
        }
        for (int i : elementos) QCOMPARE(legible(i), ranura(iFase, i) >= 0);
    }
    vuelta.stop();
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(" | ")));
}

void TstSondeo::contadorDeControles()
{
    QVector<tPropiedad> g0, g1;
    for (int a = 0; a < 5; ++a) g0 << propiedad(a);
    for (int a = 10; a < 13; ++a) g1 << propiedad(a);
    srModelo({grupo("A", 0, 4, g0), grupo("B", 10, 12, g1)});
    pantalla->iPestana = 1;
    QStringList tendencias;
    srFijarRegistroTendencia([&](qint16 i, qint16 k, const QString &s) {
        QCOMPARE(s.size(), 14);
        tendencias << QStringLiteral("%1.%2").arg(i).arg(k);
    });
    srCicloLectura(0);
    // The third property of group 1 is element 7, whether or not group 0 is live.
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 7), QString("1012 "));
    for (qint16 iC = 0; iC < 5; ++iC) QVERIFY(!vista->tieneTexto(ControlValor::Lbl_Valor, iC));
    QCOMPARE(tendencias, (QStringList{"1.0", "1.1", "1.2"}));
    // Group 0 not decoded: its markers untouched, nothing read.
    QCOMPARE(aGrupos[0].Propiedades[0].cyValorLeido.aEntero(), qint64(0));
    // Logging off: no samples.
    bRegistrarDatos = false;
    tendencias.clear();
    srCicloLectura(0);
    QVERIFY(tendencias.isEmpty());
}

void TstSondeo::muestrasDeLoLeidoEnElTick()
{
    // 200 registers: chunks 0 and 1 take turns, the remainder (160 to 199) comes every tick. A
    // two-register value at 159 spans chunk 1 and the remainder.
    tPropiedad doble = propiedad(159);
    doble.iModoLectura = 13;
    srModelo({grupo("MEDICIONES", 0, 199, {propiedad(0), propiedad(80), doble, propiedad(199)})});
    aGrupos[0].bUsado[160] = true;
    QStringList muestras;
    srFijarRegistroTendencia([&](qint16, qint16 k, const QString &) { muestras << aGrupos[0].Propiedades[k].sNombre; });
    const QList<QStringList> porTick{{"V0", "V199"}, {"V80", "V159", "V199"}, {"V0", "V199"}};
    for (const QStringList &esperadas : porTick) {
        muestras.clear();
        srCicloLectura(0);
        QCOMPARE(muestras, esperadas);
    }
    // Refreshes between ticks (a repaint, a scroll) read nothing and log nothing.
    muestras.clear();
    srActualizarPantalla();
    srActualizarPantalla();
    QVERIFY(muestras.isEmpty());
    // Every read refused: the link stays up, the values count as unread and no sample is written.
    esclavo->fallar(true, QModbusPdu::IllegalDataAddress);
    srCicloLectura(0);
    srCicloLectura(0);
    QVERIFY(bConectado);
    QVERIFY(!aGrupos[0].Propiedades[0].bInicializado);
    QVERIFY(muestras.isEmpty());
}

void TstSondeo::vivacidadPorPagina()
{
    srModelo({grupo("A", 0, 1, {propiedad(0), propiedad(1)}), grupo("MEDICIONES", 20, 21, {propiedad(20), propiedad(21)})});
    iGrupoMediciones = 1;
    // Chart page, logging, chart set up: the measurements group is read and decoded, no identification.
    pantalla->iPagina = 3;
    pantalla->bGraficoPreparado = true;
    srCicloLectura(0);
    QCOMPARE(pantalla->iIdentificaciones, 0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 2}, {20, 2}}));
    QVERIFY(aGrupos[1].Propiedades[0].bInicializado);
    QVERIFY(!aGrupos[0].Propiedades[0].bInicializado);
    QCOMPARE(aGrupos[1].Propiedades[0].dValorGrafico, 1020.0);
    // Page 0: nothing live, the groups still read, the relay identified twice (cycle, refresh).
    pantalla->iPagina = 0;
    esclavo->limpiarLecturas();
    vista->limpiarCuentas();
    srCicloLectura(0);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 2}, {20, 2}}));
    QCOMPARE(pantalla->iIdentificaciones, 2);
    QCOMPARE(vista->escriturasTexto(), 0);
    QVERIFY(!aGrupos[0].Propiedades[0].bInicializado);
    // A report makes everything live.
    bGenerandoReporte = true;
    srCicloLectura(-1);
    QVERIFY(aGrupos[0].Propiedades[0].bInicializado);
    QCOMPARE(vista->texto(ControlValor::Lbl_Valor, 3), QString("1021 "));
}

void TstSondeo::cicloAnidadoNoLee()
{
    srModelo({grupo("A", 0, 1, {propiedad(0), propiedad(1)})});
    int iAnidados = 0;
    pantalla->alIdentificar = [&] {
        if (iAnidados++ == 0) srCicloLectura(0);   // a tick nested in the identification's wait
    };
    srCicloLectura(0);
    QCOMPARE(pantalla->iIdentificaciones, 2);   // the nested cycle identified nothing
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 2}}));
    QVERIFY(!bModoActualizacion);
    QVERIFY(!fbCicloEnCurso());

    // A tick served inside the wait for a chunk's reply: no second request, nothing stored twice.
    pantalla->alIdentificar = nullptr;
    esclavo->limpiarLecturas();
    bool bAnidado = false;
    QTimer::singleShot(0, [&] {
        bAnidado = fbLecturaPendiente();
        srCicloLectura(0);
    });
    srCicloLectura(0);
    QVERIFY(bAnidado);
    QCOMPARE(esclavo->lecturas(), (Lecturas{{0, 2}}));
    QCOMPARE(aGrupos[0].Propiedades[1].cyValorLeido.aEntero(), qint64(1001));
}

void TstSondeo::actualizacionAnidadaNoIdentifica()
{
    // A paint served while a read waits: the refresh asks the link for nothing.
    srModelo({grupo("A", 0, 1, {propiedad(0), propiedad(1)})});
    srCicloLectura(0);
    const int iAntes = pantalla->iIdentificaciones;
    bool bDentro = false;
    QTimer::singleShot(0, [&] {
        bDentro = fbLecturaPendiente();
        srActualizarPantalla();
    });
    srLeerRegistros(1, 1, 1);
    QVERIFY(bDentro);
    QCOMPARE(pantalla->iIdentificaciones, iAntes);
    // A posted refresh runs once from the event loop.
    srPedirActualizacionPantalla();
    srPedirActualizacionPantalla();
    QCOMPARE(pantalla->iIdentificaciones, iAntes);
    QTRY_COMPARE(pantalla->iIdentificaciones, iAntes + 1);
    QTest::qWait(20);
    QCOMPARE(pantalla->iIdentificaciones, iAntes + 1);
}

void TstSondeo::mensajeLeyendo()
{
    srModelo({grupo("A", 0, 199, {propiedad(0), propiedad(199), propiedad(100)})});
    srCicloLectura(0);   // chunk 0 and the remainder: property at 100 not read yet
    QVERIFY(vista->mensajeLeyendo());
    srCicloLectura(0);
    QVERIFY(!vista->mensajeLeyendo());
}

void TstSondeo::modosDeLectura()
{
    esclavo->fijar(0, {5, 2, 0x0000, 0x4148});   // the IEEE single: low word first
    tPropiedad m13 = propiedad(0), m15 = propiedad(1), m14 = propiedad(2), mx = propiedad(0);
    m13.iModoLectura = 13;
    m15.iModoLectura = 15;
    m14.iModoLectura = 14;
    m14.iTipoValor = 4;
    mx.iModoLectura = 9;
    tPropiedad m16 = propiedad(0);
    m16.iModoLectura = 16;
    m16.iLongitudBloque = 4;
    m16.iControlLectura = 0;
    tPropiedad borde = propiedad(0);   // mode 15 at the window's first address
    borde.iModoLectura = 15;
    srModelo({grupo("A", 0, 3, {m13, m15, m14, mx, m16, borde})});
    srCicloLectura(0);
    const auto &p = aGrupos[0].Propiedades;
    QCOMPARE(p[0].cyValorLeido.aEntero(), qint64(5 + 2 * 65536));
    QCOMPARE(p[1].cyValorLeido.aEntero(), qint64(5 + 2 * 65536));
    QCOMPARE(p[2].dValorFlotante, 12.5);
    QCOMPARE(p[3].cyValorLeido.aEntero(), qint64(0));
    QVERIFY(p[3].bInicializado);
    QCOMPARE(p[4].lBloque.mid(0, 4), (QVector<qint32>{5, 2, 0, 0x4148}));
    QCOMPARE(p[4].cyValor.aEntero(), qint64(-1));   // not formatted: the markers stay
    QCOMPARE(p[4].dValorGrafico, -2.0);
    QVERIFY(!p[5].bInicializado);   // the register below the window is never read
}

void TstSondeo::celda_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("Q");
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("P");
    QTest::addColumn<bool>("bDibujada");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("bAclarada");
    QTest::newRow("fixed column 1") << 1 << 1 << 0 << 0 << 2 << true << 768 << 4756 << true;
    QTest::newRow("column 2") << 1 << 2 << 0 << 0 << 2 << true << 1536 << 4756 << false;
    QTest::newRow("column 22") << 24 << 22 << 0 << 0 << 2 << true << 16896 << 10644 << false;
    QTest::newRow("column 23 out") << 1 << 23 << 0 << 0 << 2 << false << 0 << 0 << false;
    QTest::newRow("row 25 out") << 25 << 3 << 0 << 0 << 2 << false << 0 << 0 << false;
    QTest::newRow("scrolled 3: fixed stays") << 1 << 1 << 3 << 0 << 2 << true << 768 << 4756 << true;
    QTest::newRow("scrolled 3: column 4 out") << 1 << 4 << 3 << 0 << 2 << false << 0 << 0 << false;
    QTest::newRow("scrolled 3: column 5") << 1 << 5 << 3 << 0 << 2 << true << 1536 << 4756 << false;
    QTest::newRow("scrolled 3: column 25") << 1 << 25 << 3 << 0 << 2 << true << 16896 << 4756 << false;
    QTest::newRow("rows scrolled 3: row 0 stays") << 0 << 5 << 0 << 3 << 0 << true << 3840 << 4500 << false;
    QTest::newRow("rows scrolled 3: row 2 out") << 2 << 5 << 0 << 3 << 0 << false << 0 << 0 << false;
    QTest::newRow("rows scrolled 3: row 27") << 27 << 5 << 0 << 3 << 0 << true << 3840 << 10644 << false;
    QTest::newRow("rows scrolled 3: row 28 out") << 28 << 5 << 0 << 3 << 0 << false << 0 << 0 << false;
    QTest::newRow("column -1 is column 0") << 1 << -1 << 0 << 0 << 1 << true << 0 << 4756 << true;
}

void TstSondeo::celda()
{
    QFETCH(int, W);
    QFETCH(int, X);
    QFETCH(int, Q);
    QFETCH(int, R);
    QFETCH(int, P);
    QFETCH(bool, bDibujada);
    tPreferencias.lColorFondoA = tPreferencias.lColorFondoB = tPreferencias.lColorFondoC = tPreferencias.lColorFondoD = 0;
    tPropiedad p = propiedad(0, "Ia");
    p.iFilaTabla = qint16(W);
    p.iColumnaTabla = qint16(X);
    p.bRegistroPresente = true;
    const auto c = ftCeldaTabla(p, Q, R, P);
    QCOMPARE(bool(c), bDibujada);
    if (!c) return;
    QTEST(c->x, "x");
    QTEST(c->y, "y");
    QFETCH(bool, bAclarada);
    // Black goes to (128, 128, 128) when fixed; the heading is lightened once more.
    QCOMPARE(c->lColor, bAclarada ? 0x808080 : 0);
    if (W == 0) QCOMPARE(c->lColorEncabezado, bAclarada ? 0xC0C0C0 : 0x808080);
    // An absent record draws nothing.
    p.bRegistroPresente = false;
    QVERIFY(!ftCeldaTabla(p, Q, R, P));
}

void TstSondeo::encabezado()
{
    tPreferencias = {};
    tPropiedad p = propiedad(0, "ABCDEFGHIJKLM OPQRST");   // its only blank is the 14th letter
    p.iFilaTabla = 0;
    p.iColumnaTabla = 1;
    p.bRegistroPresente = true;
    auto c = ftCeldaTabla(p, 0, 0, 0);
    QVERIFY(c && c->bEncabezado);
    QCOMPARE(c->lColor, tPreferencias.lColorFondoB);   // row 0 counts as even, column 1 odd
    QCOMPARE(c->aLetras[13], QPoint(0, 13));
    QCOMPARE(c->aLetras[14], QPoint(1, 0));
    QCOMPARE(c->aLetras[19], QPoint(1, 5));
    p.sNombre = "ABCDEFGHIJK MNOPQRSTUVW";                   // blank as 12th letter: one column
    c = ftCeldaTabla(p, 0, 0, 0);
    QCOMPARE(c->aLetras.last(), QPoint(0, 22));
    // Texts by display kind.
    p.iControlLectura = 0;
    QCOMPARE(ftCeldaTabla(p, 0, 0, 0)->sTexto, QString("A"));
    p.iControlLectura = 2;
    p.dValor = -0.25;
    QCOMPARE(ftCeldaTabla(p, 0, 0, 0)->sTexto, QString("-0.250"));
    p.iControlLectura = 16;
    p.cyValor = p.cyValorMascara = 7;
    p.sTextoFueraDeRango = "F.D.Rango";
    QCOMPARE(ftCeldaTabla(p, 0, 0, 0)->sTexto, QString("7:F.D.Rango"));
    p.iControlLectura = 32;
    p.bLedEncendido = true;
    QCOMPARE(ftCeldaTabla(p, 0, 0, 0)->eContenido, tCeldaTabla::LedEncendido);
}

void TstSondeo::tablaEnElCiclo()
{
    // A history table drawn as a grid: 3 records stored of 4 rows; the grid is cleared before each pass.
    // One-field records of 2 registers ("F49"): cell k is field k mod 1 of its record.
    srModeloHistorico(esclavo, 0, 3, 20);
    for (int s = 0; s < 20; ++s) esclavo->fijar(300 + 2 * s, {quint16(7000 + s)});
    for (int i = 0; i < 10; ++i) {
        tPropiedad &p = aGrupos[0].Propiedades[i];
        p.sTipoFormato = QStringLiteral("F49");
        p.lDireccion = 300 + 2 * i;
        p.bTipoSinControles = true;
        p.bCargadoEtiquetaValor = false;
        p.iFilaTabla = p.iIndiceRango;
        p.iColumnaTabla = 0;
    }
    srCicloLectura(0);
    QCOMPARE(pantalla->iLimpiezasTabla, 1);
    QCOMPARE(pantalla->celdas.size(), 3);   // rows 0 to 2; the fourth record is absent
    QCOMPARE(pantalla->celdas[1].sTexto, QString("7001"));
    QCOMPARE(pantalla->celdas[2].y, 4500 + 2 * 256);
    QVERIFY(!aGrupos[0].Propiedades[3].bRegistroPresente);
    QCOMPARE(vista->escriturasTexto(), 0);   // a cell has no label of its own
    srCicloLectura(0);
    QCOMPARE(pantalla->iLimpiezasTabla, 2);
    QCOMPARE(pantalla->celdas.size(), 3);
}

void TstSondeo::pantallaDeForm1()
{
    delete pantalla;
    pantalla = nullptr;
    Form1 f;
    PantallaSondeo &p = PantallaDeSondeo();
    f.Tab_Propiedades->setTabs(4);
    f.Tab_Propiedades->setTab(2);
    QCOMPARE(p.fiPestanaPropiedades(), 2);
    QCOMPARE(p.fiPaginaComponentes(), f.Tab_Componentes->Tab());
    // The reading progress of a long group.
    QVector<tPropiedad> props;
    for (int a = 0; a < 800; a += 80) props << propiedad(a);
    srModelo({grupo("A", 0, 799, props), grupo("B", 0, 0, {propiedad(0)}), grupo("C", 0, 799, props)});
    f.Timer1->setInterval(100);
    f.Tab_Componentes->setTab(3);   // the chart page: no identification of this made-up relay
    srCicloLectura(0);
    auto *etiqueta = f.findChild<QLabel *>("Label_Actualizando_Datos");
    QVERIFY(etiqueta);
    QCOMPARE(etiqueta->text(), QString("actualizando datos 1/10"));
    QVERIFY(!f.Frame_ProgressBar_Lectura->isHidden());
    QCOMPARE(f.ProgressBar_Lectura->maximum(), 9);
    QCOMPARE(f.ProgressBar_Lectura->value(), 0);
    QCOMPARE(f.Timer1->interval(), 250);
    // The fault selector is refilled whenever it gets the focus.
    tConfiguracionHistorico.iTotalFallas = 2;
    QFocusEvent foco(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.Combo_Auxiliar_Historico, &foco);
    QStringList entradas;
    for (int e = 0; e < f.Combo_Auxiliar_Historico->count(); ++e) entradas << f.Combo_Auxiliar_Historico->itemText(e);
    QCOMPARE(entradas, flEntradasComboAuxiliarHistorico(2));   // the main window's own selector
    QCOMPARE(p.fiIndiceComboAuxiliarHistorico(), f.Combo_Auxiliar_Historico->currentIndex());
}

QTEST_MAIN(TstSondeo)
#include "tst_sondeo.moc"
