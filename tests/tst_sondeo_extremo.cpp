// Polling the whole way through: the main window, a device list of one relay opened and selected,
// and a pymodbus relay on 127.0.0.1 in its own process. The panels and the trend files follow the
// relay's registers; the relay's request log shows the chunks and that only one request is ever in
// flight; a relay that goes away and comes back, one that answers slower than a tick and one that
// answers after the time-out; a drawn history table; a fault history shown while a slow relay is read.
#include "app/reinicio.h"
#include "carpeta_prueba.h"
#include "cierre_prueba.h"
#include "conductor_modal.h"
#include "esclavo_pymodbus.h"
#include "lineas_tendencia.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_hechicero.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "panels/pagina_propiedades.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"
#include "polling/ciclo_lectura.h"
#include "polling/lectura.h"
#include "polling/tabla_historico.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kUnidad = 7;

// One "fijar" command per entry "dir:v1,v2,...".
bool fbFijar(EsclavoPymodbus &e, const QStringList &registros)
{
    for (const QString &r : registros) {
        const QStringList d = r.split(':');
        if (d.size() != 2 || !e.orden("fijar " + d[0] + ' ' + d[1].split(',').join(' '))) return false;
    }
    return true;
}

QString fsValorLinea(const QString &sLinea) { return sLinea.section(';', 1); }

// Runs a check on every paint of the widgets it is installed on.
class FiltroPintura : public QObject {
public:
    explicit FiltroPintura(std::function<void(QWidget *)> f) : m_f(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            if (auto *w = qobject_cast<QWidget *>(o)) m_f(w);
        return false;
    }

private:
    std::function<void(QWidget *)> m_f;
};

}

class TstSondeoExtremo : public QObject {
    Q_OBJECT

    EsclavoPymodbus *esclavo = nullptr;
    CarpetaPrueba *carpeta = nullptr;
    MensajesPrueba *mensajes = nullptr;
    Form1 *f = nullptr;
    int iCiclos = 0;
    int iCiclosAnidados = 0;

    static bool esperar(const std::function<bool()> &cond, int iMs = 15000) { return QTest::qWaitFor(cond, iMs); }

    // Lets n poll cycles of the main loop run.
    void ciclos(int n)
    {
        const int iHasta = iCiclos + n;
        esperar([&] { return iCiclos >= iHasta; }, 30000);
    }

    bool arrancarEsclavo(const QStringList &registros = {})
    {
        esclavo = new EsclavoPymodbus;
        esclavo->agregarArgumentos({"--tamano", "3000"});
        return esclavo->iniciar(EsclavoPymodbus::Tcp, QString(), registros, kUnidad);
    }

    // Opens a list of one device through the open dialog; the main loop selects it.
    void abrirLista(const QString &sClave, const QString &sEquipo = QStringLiteral("Bomba 1"))
    {
        const QString sLinea = QStringLiteral("\"%1\",\"%2\",%3,\"\"").arg(sEquipo, sClave).arg(kUnidad);
        QVERIFY(fbAbrirListaEnDialogo(*carpeta, "uno.zel", {sLinea}));
        QVERIFY(bPedidoAbrirArchivo);
    }

    void seleccionar(const QString &sClave, const QString &sNombreModelo)
    {
        abrirLista(sClave);
        QVERIFY2(esperar([&] { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == sNombreModelo; }),
                 qPrintable(Identificacion.sNombreModelo));
    }

    static int fiGrupo(const QString &sNombre) { return fiGrupoPorNombre(sNombre); }
    void mostrarGrupo(const QString &sNombre) { QVERIFY2(fbMostrarGrupo(f, sNombre), qPrintable(sNombre)); }

    // The widget counter of a property of a group, -1 when there is none of that name.
    static int fiControl(const QString &sGrupo, const QString &sNombre)
    {
        int iC = 0;
        for (int i = 0; i < iNumeroGrupos; ++i)
            for (int k = 0; k < aGrupos[i].iNumeroPropiedades; ++k, ++iC)
                if (aGrupos[i].sNombre == sGrupo && aGrupos[i].Propiedades[k].sNombre == sNombre) return iC;
        return -1;
    }
    static const tPropiedad *fpPropiedad(const QString &sGrupo, const QString &sNombre)
    {
        const int i = fiGrupo(sGrupo);
        if (i < 0) return nullptr;
        for (int k = 0; k < aGrupos[i].iNumeroPropiedades; ++k)
            if (aGrupos[i].Propiedades[k].sNombre == sNombre) return &aGrupos[i].Propiedades[k];
        return nullptr;
    }

    // The label that shows a property: its enumerated label for display kind 16, else its value label.
    QLabel *etiqueta(const QString &sGrupo, const QString &sNombre)
    {
        const tPropiedad *p = fpPropiedad(sGrupo, sNombre);
        const int iC = fiControl(sGrupo, sNombre);
        if (!p || iC < 0) return nullptr;
        PaginaPropiedades *pg = f->Pagina_Propiedades;
        return p->iControlLectura == 16 ? pg->Enumerado[iC] : pg->Lbl_Valor[iC];
    }

    // What the operator sees of a property: its label's text when the text is drawn in a colour
    // of its own, "" while it is painted in the label's back colour (not read, or link down); for
    // an LED "encendido", "apagado", or "" with both pictures hidden.
    QString visto(const QString &sGrupo, const QString &sNombre)
    {
        const tPropiedad *p = fpPropiedad(sGrupo, sNombre);
        if (!p) return QStringLiteral("<sin propiedad>");
        if (p->iControlLectura == 32) {
            const int iC = fiControl(sGrupo, sNombre);
            PaginaPropiedades *pg = f->Pagina_Propiedades;
            if (pg->Image_Led_Encendido[iC] && pg->Image_Led_Encendido[iC]->isVisibleTo(f)) return "encendido";
            if (pg->Image_Led_Apagado[iC] && pg->Image_Led_Apagado[iC]->isVisibleTo(f)) return "apagado";
            return QString();
        }
        QLabel *l = etiqueta(sGrupo, sNombre);
        if (!l || !l->isVisibleTo(f)) return QStringLiteral("<sin etiqueta>");
        const QPalette pal = l->palette();
        if (pal.color(QPalette::WindowText) == pal.color(QPalette::Window)) return QString();
        return l->text();
    }

    QStringList lineasTendencia(const QString &sModelo, const QString &sVariable, const QString &sEquipo = "Bomba 1")
    {
        return flLineas(carpeta->leer("dat/tendencias/" + sModelo + '/' + sEquipo + '/' + sVariable + ".txt"));
    }

    QStringList mapaCon(const QStringList &filas);

    // The main window made after the test has prepared the program folder.
    void abrirVentana(int iTimeOut = 2000)
    {
        // Quick ticks for the splash, the list's opening and the selection; the poll cycle then
        // sets the loop's own 250 ms.
        f = fpCargarVentanaPrincipal();
        QVERIFY(f);
        iCiclos = iCiclosAnidados = 0;
        f->oOperaciones.cicloLectura = [this] {
            if (fbCicloEnCurso()) ++iCiclosAnidados;
            ++iCiclos;
            srCicloLectura(0);
        };
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = QStringLiteral("127.0.0.1");
        Modbus().iPuertoTCP = esclavo->puerto();
        Modbus().ParamTimeOut = qint16(iTimeOut);
        mensajes->limpiar();
    }

private slots:
    void initTestCase()
    {
        if (!EsclavoPymodbus::fbDisponible()) QSKIP("pymodbus is not installed");
        QVERIFY2(arrancarEsclavo(), qPrintable(esclavo->salida()));
    }

    void cleanupTestCase()
    {
        delete esclavo;
        esclavo = nullptr;
    }

    void init()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        // Every register back to 0, the relay answering at once (a new relay after a test that
        // stopped it and failed).
        if (!esclavo->orden("demora 0")) {
            delete esclavo;
            QVERIFY(arrancarEsclavo());
        }
        QVERIFY(esclavo->orden("fijar 0 " + QStringList(120, "0").join(' ')));
        QVERIFY(esclavo->olvidar());
    }

    void cleanup()
    {
        srCerrarPruebaVentana(f, carpeta, mensajes);
    }

    void modelosDeMuestra_data();
    void modelosDeMuestra();
    void trozosEnElRegistroDelRele();
    void trozoRechazadoPorElRele();
    void valorEntreDosTrozos();
    void releQueSeVaYVuelve();
    void releMasLentoQueElTick();
    void respuestasTardias();
    void tablaDibujada();
    void historicoSoloLoLeido_data();
    void historicoSoloLoLeido();
    void historicoQueCambia_data();
    void historicoQueCambia();
};

// ---- the demo models ----

void TstSondeoExtremo::modelosDeMuestra_data()
{
    QTest::addColumn<QString>("sClave");
    QTest::addColumn<QString>("sModelo");
    QTest::addColumn<QStringList>("registros");    // "wire address:v1,v2,..."
    QTest::addColumn<QStringList>("esperados");    // "property=what the label shows"
    QTest::addColumn<QStringList>("tendencias");   // "variable=value of its newest sample"
    QTest::addColumn<QStringList>("cambio");       // registers changed afterwards
    QTest::addColumn<QStringList>("esperadosCambio");
    QTest::addColumn<QStringList>("tendenciasCambio");

    // Voltage monitors: 120 V rated (identification word 1 = 1), firmware 1.00.
    const QStringList zr1{"0:1,1,32", "10:2300,2300,2200,6001", "15:3,7,5,9,100,1,65531,150"};
    const QStringList comunes{"V1=230 V",
                              "V3=220 V",
                              "Frecuencia=60.01 Hz",
                              "Desbalance V=1.47 %",
                              "Alarmas.Falla de Frecuencia=encendido",
                              "Alarmas.Fase Invertida=apagado",
                              QString::fromUtf8("Alarmas.Perdida de Tensión=encendido"),
                              "Fallas Activas.Tipo de Falla=UV - PR",
                              "Tiempo Restante=65636 s",
                              QString::fromUtf8("Temperatura=-5 °C"),
                              "Voltaje Promedio=132.00 V"};
    QTest::newRow("ZR1") << "ZR1" << "ZORVIN I" << zr1
                         << comunes + QStringList{"Estado Rele=OFF MODBUS", "Rele Auxiliar=7:F.D.Rango"}
                         << QStringList{"V1=230", "Frecuencia=60.01", "Estado Rele=3", "Temperatura=-1",
                                        "Alarmas.Falla de Frecuencia=1", "Alarmas.Fase Invertida=0",
                                        "Voltaje Promedio=132"}
                         << QStringList{"10:2400"} << QStringList{"V1=240 V", "Desbalance V=4.35 %"}
                         << QStringList{"V1=240"};

    // With fault records: the last fault as a block (type in its first byte, minutes in word 4).
    const QStringList zr2 = QStringList{"10:2300,2300,2200,6001", "15:6,1,5,9,100,1,65531,150", "24:5",
                                        "25:3,0,0,0,45"};
    const QStringList comunesZr2 =
        comunes
        + QStringList{QString::fromUtf8("Estado Rele=OFF RELÉ DESVIADO"), QString::fromUtf8("Rele Auxiliar=Relé Activado"),
                      "Fallas Registradas.Falla de Frecuencia=encendido", "Fallas Registradas.Fase Invertida-PR=apagado",
                      "Ultima Falla.Tipo De Falla=VUB-Desbalance De Voltaje", QString::fromUtf8("Ultima Falla.Duración (min)=45 ")};
    QTest::newRow("ZR2") << "ZR2" << "ZORVIN II" << QStringList{"0:2,1,32"} + zr2 << comunesZr2
                         << QStringList{"V3=220", "Ultima Falla.Tipo De Falla=3", "Estado Rele=6"}
                         << QStringList{"25:8"} << QStringList{"Ultima Falla.Tipo De Falla=CUB-Desbalance De Corriente"}
                         << QStringList{"Ultima Falla.Tipo De Falla=8"};
    // The same relay with a real-time clock (bit 7 of word 1), firmware 2.00.
    QTest::newRow("ZR2R") << "ZR2R" << "ZORVIN II RTC" << QStringList{"0:2,129,64"} + zr2 << comunesZr2
                          << QStringList{"Frecuencia=60.01", "Desbalance V=1.47058823529412"}
                          << QStringList{"13:5000"} << QStringList{"Frecuencia=50 Hz"} << QStringList{"Frecuencia=50"};

    // Motor relay: 240 V, 12 A range (word 1 = 0x89), real-time clock; a float read low word first.
    QTest::newRow("ZMR") << "ZMR" << "ZKA MR"
                         << QStringList{"0:13,137,32", "10:567,567,400,2300,2300,2300,85,6001,0,16712,100,1,40,4,5,3",
                                        "28:18,3,200", "33:6,0,0,0,30"}
                         << QStringList{"I1=5.67 A",
                                        "I3=4.00 A",
                                        "Desbalance I=10.89 %",
                                        "Desbalance V=0.00 %",
                                        "V1=230 V",
                                        "Factor Potencia=0.85 ",
                                        "Frecuencia=60.01 Hz",
                                        "Potencia=12.5000 kW",
                                        "Energia=65636 kWh",
                                        QString::fromUtf8("Temperatura Motor=40 °C"),
                                        "Estado Rele=OFF MANUAL",
                                        "Alarmas.Falla de Frecuencia=encendido",
                                        "Alarmas.Fase Invertida=apagado",
                                        "Fallas Activas.Tipo de Falla=OV - UV",
                                        "Horas Operacion=1.28 h",
                                        "Carga Termica=50.00 %",
                                        "Ultima Falla.Tipo De Falla=RT-Falla Del Rotor",
                                        QString::fromUtf8("Ultima Falla.Duración (min)=30 ")}
                         << QStringList{"I1=5.67", "Potencia=12.5", "Temperatura Motor=-1", "Energia=65636"}
                         << QStringList{"10:1234"} << QStringList{"I1=12.34 A"} << QStringList{"I1=12.34"};
}

void TstSondeoExtremo::modelosDeMuestra()
{
    QFETCH(QString, sClave);
    QFETCH(QString, sModelo);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, esperados);
    QFETCH(QStringList, tendencias);
    QFETCH(QStringList, cambio);
    QFETCH(QStringList, esperadosCambio);
    QFETCH(QStringList, tendenciasCambio);
    QVERIFY(fbFijar(*esclavo, registros));
    abrirVentana();
    seleccionar(sClave, sModelo);
    mostrarGrupo("MEDICIONES");

    // Every display kind the measurements group uses is among the checked ones.
    QSet<int> usados, vistos;
    const tGrupo &g = aGrupos[fiGrupo("MEDICIONES")];
    for (int k = 0; k < g.iNumeroPropiedades; ++k)
        if (g.Propiedades[k].iControlLectura) usados << g.Propiedades[k].iControlLectura;
    for (const QString &e : esperados) {
        const tPropiedad *p = fpPropiedad("MEDICIONES", e.section('=', 0, 0));
        QVERIFY2(p, qPrintable(e));
        vistos << p->iControlLectura;
    }
    QCOMPARE(vistos, usados);

    auto diferencias = [this](const QStringList &l) {
        QStringList d;
        for (const QString &e : l) {
            const QString sNombre = e.section('=', 0, 0);
            const QString s = visto("MEDICIONES", sNombre);
            if (s != e.section('=', 1)) d << sNombre + ": '" + s + "'";
        }
        return d;
    };
    auto tendenciasDistintas = [&](const QStringList &l) {
        QStringList d;
        for (const QString &e : l) {
            const QStringList lineas = lineasTendencia(sModelo, e.section('=', 0, 0));
            const QString s = lineas.isEmpty() ? QString() : lineas.last();
            if (fsValorLinea(s) != e.section('=', 1) || s.section(';', 0, 0).size() != 14)
                d << e.section('=', 0, 0) + ": '" + s + "'";
        }
        return d;
    };
    QVERIFY2(esperar([&] { return diferencias(esperados).isEmpty(); }, 10000),
             qPrintable(diferencias(esperados).join(" | ")));
    QVERIFY(f->Frame_Mensaje_Leyendo->isHidden());
    ciclos(1);
    QVERIFY2(tendenciasDistintas(tendencias).isEmpty(), qPrintable(tendenciasDistintas(tendencias).join(" | ")));
    // Nothing outside the measurements group is logged.
    QVERIFY(lineasTendencia(sModelo, "Bajo Voltaje").isEmpty());
    f->grab().save(QCoreApplication::applicationDirPath() + "/extremo_" + sClave + ".png");

    // The relay's registers change: the labels and the trend files follow on the next ticks.
    QVERIFY(fbFijar(*esclavo, cambio));
    QVERIFY2(esperar([&] { return diferencias(esperadosCambio).isEmpty(); }, 10000),
             qPrintable(diferencias(esperadosCambio).join(" | ")));
    ciclos(1);
    QVERIFY2(tendenciasDistintas(tendenciasCambio).isEmpty(),
             qPrintable(tendenciasDistintas(tendenciasCambio).join(" | ")));
    QCOMPARE(mensajes->cuenta(), 0);
}

// ---- the relay's request log ----

void TstSondeoExtremo::trozosEnElRegistroDelRele()
{
    // A relay map with a 200-register group and an 81-register one; a value at each chunk's start
    // and at the window's end, so no chunk may be skipped.
    QStringList mapa;
    for (const QByteArray &l : carpeta->leer("cfg/mapa_ZR1.txt").split('\n'))
        if (l.startsWith("\"IDENTIFICACION\"")) mapa << QString::fromLatin1(l.trimmed());
    for (int a : {100, 180, 260, 299})
        mapa << QStringLiteral(R"("MEDICIONES","%1","Valor %1","V%1","R",0,65535,1,"V","","","V","F9",0,"MEDICIONES","A")").arg(a);
    for (int a : {400, 480})
        mapa << QStringLiteral(R"("LARGO","%1","Valor %1","L%1","R",0,65535,1,"V","","","V","F9",0,"LARGO","B")").arg(a);
    QCOMPARE(mapa.size(), 7 + 6);
    QVERIFY(carpeta->escribirLineas("cfg/mapa_ZR1.txt", mapa));
    QVERIFY(carpeta->escribirLineas("cfg/tipo_ZR1.txt", {R"("Utilizar_Historico","No")"}));
    QVERIFY(fbFijar(*esclavo, {"0:1,0,32"}));
    QVERIFY(esclavo->orden("fijar 299 1299"));
    abrirVentana();
    seleccionar("ZR1", "ZORVIN I");

    // The reads of one poll cycle each: the runs of group reads between identification reads.
    bool bFueraDeOrden = false;   // a request to another unit, or a second one in flight
    auto tramos = [&](int iMinimo) {
        QList<QList<QPair<int, int>>> l;
        esperar([&] {
            const auto r = esclavo->registro();
            l = {{}};
            for (const auto &p : r) {
                if (p.iUnidad != kUnidad || p.iOtras != 0) {
                    bFueraDeOrden = true;
                    return true;
                }
                if (p.iDireccion == 0 && p.iCantidad == 3) {   // identification: words 1 to 3
                    if (!l.last().isEmpty()) l.append(QList<QPair<int, int>>());
                } else {
                    l.last().append({p.iDireccion, p.iCantidad});
                }
            }
            return l.size() >= iMinimo + 2;
        });
        // The first and the last run may be cut by the log's ends.
        return l.size() > 2 ? l.mid(1, l.size() - 2) : QList<QList<QPair<int, int>>>();
    };

    mostrarGrupo("MEDICIONES");
    QVERIFY(esperar([this] { return visto("MEDICIONES", "V299") == "1299 V"; }));
    QVERIFY(esclavo->olvidar());
    const auto doscientos = tramos(4);
    QVERIFY(!bFueraDeOrden);
    QVERIFY(doscientos.size() >= 4);
    for (int j = 0; j < doscientos.size(); ++j) {
        const auto &t = doscientos[j];
        QCOMPARE(t.size(), 2);
        // One 80-register chunk, rotating, then the 40-register remainder on every tick.
        QCOMPARE(t[0].second, 80);
        QVERIFY(t[0].first == 100 || t[0].first == 180);
        if (j > 0) QVERIFY(t[0].first != doscientos[j - 1][0].first);
        QCOMPARE(t[1], (QPair<int, int>(260, 40)));
    }

    // Logging off, as the operator switches it: only the shown group is read (while logging, the
    // measurements group is read too, and the two share the reader's chunk sequence).
    f->Btn_Registrar_Datos->click();
    QVERIFY(!bRegistrarDatos);
    mostrarGrupo("LARGO");
    ciclos(2);
    QVERIFY(esclavo->olvidar());
    const auto ochentayuno = tramos(3);
    QVERIFY(!bFueraDeOrden);
    QVERIFY(ochentayuno.size() >= 3);
    for (const auto &t : ochentayuno) QCOMPARE(t, (QList<QPair<int, int>>{{400, 80}, {480, 1}}));
    QCOMPARE(mensajes->cuenta(), 0);
}

// A register map of the identification rows of "ZR1" plus the given rows, each "group:address:format".
QStringList TstSondeoExtremo::mapaCon(const QStringList &filas)
{
    QStringList mapa;
    for (const QByteArray &l : carpeta->leer("cfg/mapa_ZR1.txt").split('\n'))
        if (l.startsWith("\"IDENTIFICACION\"")) mapa << QString::fromLatin1(l.trimmed());
    for (const QString &f : filas) {
        const QStringList d = f.split(':');
        mapa << QStringLiteral(R"("%1","%2","Valor %2","V%2","R",0,4294967295,1,"-1","","","-1","%3",0,"%1","A")")
                    .arg(d[0], d[1], d[2]);
    }
    return mapa;
}

void TstSondeoExtremo::trozoRechazadoPorElRele()
{
    // The relay's registers end at 2999, inside the window 2900-3099: it refuses the chunk from
    // 2980 and the remainder from 3060 (exception 2), not the chunk from 2900.
    QVERIFY(carpeta->escribirLineas("cfg/mapa_ZR1.txt", mapaCon({"MEDICIONES:100:F9", "LARGO:2900:F9",
                                                                  "LARGO:2990:F9", "LARGO:3099:F9"})));
    QVERIFY(carpeta->escribirLineas("cfg/tipo_ZR1.txt", {R"("Utilizar_Historico","No")"}));
    QVERIFY(fbFijar(*esclavo, {"0:1,0,32", "100:55", "2900:1005"}));
    abrirVentana();
    seleccionar("ZR1", "ZORVIN I");
    mostrarGrupo("LARGO");
    QVERIFY(esperar([this] { return visto("LARGO", "V2900") == "1005 "; }));
    QVERIFY(esclavo->orden("fijar 2900 4321"));
    QVERIFY(esperar([this] { return visto("LARGO", "V2900") == "4321 "; }));
    // The refused values are hidden, the link stays up, and the readable chunk keeps its turn.
    ciclos(2);
    QCOMPARE(visto("LARGO", "V2990"), QString());
    QCOMPARE(visto("LARGO", "V3099"), QString());
    QVERIFY(bConectado);
    QVERIFY(esclavo->olvidar());
    ciclos(6);
    int i2900 = 0, i2980 = 0;
    for (const auto &p : esclavo->registro()) {
        i2900 += p.iDireccion == 2900 && p.iCantidad == 80;
        i2980 += p.iDireccion == 2980 && p.iCantidad == 80;
    }
    QVERIFY2(i2900 >= 2 && i2980 >= 2, qPrintable(QStringLiteral("%1 %2").arg(i2900).arg(i2980)));
}

void TstSondeoExtremo::valorEntreDosTrozos()
{
    // A two-register value at 2079, the last address of the first chunk of the window 2000-2200
    // (no other value in the second chunk), and one read from the register below its own at the
    // first address of its group's window.
    QVERIFY(carpeta->escribirLineas("cfg/mapa_ZR1.txt",
                                    mapaCon({"DOBLE:2000:F9", "DOBLE:2079:F8", "DOBLE:2200:F9", "INVERSO:2300:F8R"})));
    QVERIFY(carpeta->escribirLineas("cfg/tipo_ZR1.txt", {R"("Utilizar_Historico","No")"}));
    QVERIFY(fbFijar(*esclavo, {"0:1,0,32", "2079:5,2", "2299:7,1"}));
    abrirVentana();
    QStringList vistos;
    f->oOperaciones.cicloLectura = [this, &vistos] {
        ++iCiclos;
        srCicloLectura(0);
        if (iNumeroGrupos > 0) vistos << visto("DOBLE", "V2079") << visto("INVERSO", "V2300");
    };
    seleccionar("ZR1", "ZORVIN I");
    mostrarGrupo("DOBLE");
    QVERIFY(esperar([this] { return visto("DOBLE", "V2079") == "131077 "; }));
    mostrarGrupo("INVERSO");
    QVERIFY(esperar([this] { return visto("INVERSO", "V2300") == "65543 "; }));
    // Never the first word alone, nor a 0 for the register below, as a read value.
    QVERIFY2(!vistos.contains("5 ") && !vistos.contains("65536 "), qPrintable(vistos.join('|')));
    f->oOperaciones.cicloLectura = [this] {
        ++iCiclos;
        srCicloLectura(0);
    };
}

// ---- a relay that goes away and comes back ----

void TstSondeoExtremo::releQueSeVaYVuelve()
{
    const QStringList registros{"0:1,1,32", "10:2300,2300,2200,6001", "17:5"};
    QVERIFY(fbFijar(*esclavo, registros));
    abrirVentana();
    seleccionar("ZR1", "ZORVIN I");
    mostrarGrupo("MEDICIONES");
    QVERIFY(esperar([this] { return visto("MEDICIONES", "V1") == "230 V"; }));
    QCOMPARE(visto("MEDICIONES", "Alarmas.Falla de Frecuencia"), QString("encendido"));
    ciclos(2);

    // The relay stops: the link shows disconnected and the values are no longer shown.
    const quint16 iPuerto = esclavo->puerto();
    esclavo->detener();
    QVERIFY(esperar([this] { return !bConectado && f->Lbl_Estado_Conexion->text() == "Desconectado"; }));
    const int iLineas = lineasTendencia("ZORVIN I", "V1").size();
    QVERIFY(iLineas >= 2);
    QVERIFY(f->Picture_Desconectado->isVisibleTo(f) && !f->Picture_Conectado->isVisibleTo(f));
    ciclos(6);   // polling goes on against the missing relay
    QCOMPARE(visto("MEDICIONES", "V1"), QString());   // its text drawn in the label's back colour
    QCOMPARE(etiqueta("MEDICIONES", "V1")->text(), QString("230 V"));
    QCOMPARE(visto("MEDICIONES", "Alarmas.Falla de Frecuencia"), QString());
    // No sample while nothing can be read: neither a zero nor the last value again.
    QCOMPARE(lineasTendencia("ZORVIN I", "V1").size(), iLineas);

    // It comes back on the same port with another reading; the operator connects again.
    esclavo->agregarArgumentos({"--tcp", QString::number(iPuerto)});
    QVERIFY2(esclavo->iniciar(EsclavoPymodbus::Tcp, QString(), {"0:1,1,32", "10:2400,2300,2200,6001", "17:5"}, kUnidad),
             qPrintable(esclavo->salida()));
    f->Btn_Conectar->click();
    QVERIFY(esperar([this] { return bConectado && visto("MEDICIONES", "V1") == "240 V"; }));
    QCOMPARE(f->Lbl_Estado_Conexion->text(), QString("Conectado"));
    QCOMPARE(visto("MEDICIONES", "Alarmas.Falla de Frecuencia"), QString("encendido"));
    ciclos(2);
    const QStringList lineas = lineasTendencia("ZORVIN I", "V1");
    QVERIFY(lineas.size() > iLineas);
    for (int j = 0; j < lineas.size(); ++j)
        QVERIFY2(fsValorLinea(lineas[j]) == (j < iLineas ? "230" : "240"), qPrintable(lineas[j]));
}

// ---- a relay slower than the tick ----

void TstSondeoExtremo::releMasLentoQueElTick()
{
    QVERIFY(fbFijar(*esclavo, {"0:1,1,32", "10:2300,2300,2200,6001", "30:185,255"}));
    abrirVentana(3000);
    seleccionar("ZR1", "ZORVIN I");
    mostrarGrupo("MEDICIONES");
    QVERIFY(esperar([this] { return visto("MEDICIONES", "V1") == "230 V"; }));

    // Every text the watched labels ever show, looked at on every tick (nested ones included).
    const QStringList vigiladas{"V1", "V2", "V3", "Frecuencia", "Bajo Voltaje", "Alto Voltaje"};
    QHash<QString, QSet<QString>> textos;
    int iTicks = 0, iTicksEnEspera = 0;
    bool bCambiada = false;
    auto c = connect(f->Timer1, &QTimer::timeout, this, [&] {
        ++iTicks;
        if (fbLecturaPendiente()) {
            ++iTicksEnEspera;
            // The operator turns to another group while a reply is awaited.
            if (!bCambiada && iTicksEnEspera >= 2) {
                bCambiada = true;
                f->Tab_Propiedades->setTab(fiGrupo("CONFIGURACION"));
            }
        }
        for (const QString &s : vigiladas) {
            const QString sGrupo = s.contains("Voltaje") ? "CONFIGURACION" : "MEDICIONES";
            textos[s] << etiqueta(sGrupo, s)->text();
        }
    });
    QVERIFY(esclavo->orden("demora 600"));
    QVERIFY(esclavo->olvidar());
    QVERIFY(esperar([&] { return bCambiada && visto("CONFIGURACION", "Alto Voltaje") == "255 V"; }, 20000));
    QCOMPARE(visto("CONFIGURACION", "Bajo Voltaje"), QString("185 V"));
    disconnect(c);

    // Ticks went on arriving while replies were awaited, and none started a second cycle.
    QVERIFY(iTicksEnEspera >= 4);
    QCOMPARE(iCiclosAnidados, 0);
    const auto peticiones = esclavo->registro();
    QVERIFY(peticiones.size() >= 4);
    for (const auto &p : peticiones) QCOMPARE(p.iOtras, 0);
    // No label ever showed another property's value.
    const QHash<QString, QString> propio{{"V1", "230 V"}, {"V2", "230 V"}, {"V3", "220 V"}, {"Frecuencia", "60.01 Hz"},
                                         {"Bajo Voltaje", "185 V"}, {"Alto Voltaje", "255 V"}};
    for (const QString &s : vigiladas) {
        QSet<QString> otros = textos[s];
        otros.remove(propio[s]);
        otros.remove("-");   // the caption the panels give a value label before its first reading
        QVERIFY2(otros.isEmpty(), qPrintable(s + ": " + QStringList(otros.values()).join(" | ")));
    }
    QVERIFY(esclavo->orden("demora 0"));
    QCOMPARE(mensajes->cuenta(), 0);
}

void TstSondeoExtremo::respuestasTardias()
{
    // Replies 1.3 s late against a 1 s time-out: every read fails, and the late replies come in
    // while later requests wait. None may be taken for another request's answer.
    QVERIFY(fbFijar(*esclavo, {"0:1,1,32", "10:2300,2291,2200,6001"}));
    abrirVentana(1000);
    seleccionar("ZR1", "ZORVIN I");
    mostrarGrupo("MEDICIONES");
    QVERIFY(esperar([this] { return visto("MEDICIONES", "V1") == "230 V"; }));
    const QHash<QString, QString> propio{{"V1", "230 V"}, {"V2", "229.1 V"}, {"V3", "220 V"}, {"Frecuencia", "60.01 Hz"}};
    QHash<QString, QSet<QString>> textos;
    auto c = connect(f->Timer1, &QTimer::timeout, this, [&] {
        for (auto it = propio.cbegin(); it != propio.cend(); ++it) textos[it.key()] << etiqueta("MEDICIONES", it.key())->text();
    });
    QVERIFY(esclavo->orden("demora 1300"));
    QVERIFY(esperar([] { return !bConectado; }));
    ciclos(2);
    QVERIFY(esclavo->orden("demora 0"));
    QVERIFY(esperar([this] { return bConectado && visto("MEDICIONES", "V2") == "229.1 V"; }));
    ciclos(2);
    disconnect(c);
    for (auto it = propio.cbegin(); it != propio.cend(); ++it) {
        QSet<QString> otros = textos[it.key()];
        otros.remove(it.value());
        QVERIFY2(otros.isEmpty(), qPrintable(it.key() + ": " + QStringList(otros.values()).join(" | ")));
    }
    for (const QString &l : lineasTendencia("ZORVIN I", "V2")) QCOMPARE(fsValorLinea(l), QString("229.1"));
}

// ---- the drawn history table ----

void TstSondeoExtremo::tablaDibujada()
{
    // Three faults stored from ring position 0; each record: fault type, date, time, minutes.
    QStringList registros{"0:1,1,32", "8:0,3"};
    for (int s = 0; s < 3; ++s)
        registros << QStringLiteral("%1:%2,0,0,%3,3,12,%4,%5").arg(1000 + 80 * s).arg(s + 1).arg(10 + s).arg(30 + s).arg(5 * (s + 1));
    QVERIFY(fbFijar(*esclavo, registros));
    abrirVentana();
    seleccionar("ZR1", "ZORVIN I");
    // No register map marks a table: the history group's records are made table cells here, a row
    // per record and a column per field, and the picture is put on the group's page as the panel
    // builder does for such a group.
    const qint16 iHistorico = qint16(fiGrupo("HISTORICO"));
    QVERIFY(iHistorico >= 0);
    // The group's page laid out first: the picture takes its size from the pages.
    mostrarGrupo("HISTORICO");
    ciclos(1);
    tGrupo &g = aGrupos[iHistorico];
    for (int k = 0; k < g.iNumeroPropiedades; ++k) {
        tPropiedad &p = g.Propiedades[k];
        p.bTipoSinControles = true;
        p.iFilaTabla = p.iIndiceRango;
        p.iColumnaTabla = qint16(k % 5);
    }
    qint32 iColumna = 0, iLinea = 0;
    f->Pagina_Propiedades->srCargarObjetoTablaDibujo(iHistorico, 0, 0, 0, 0, iColumna, iLinea);
    // The window's resize handling gives the picture the size of the scrolled page frame.
    QLabel *tabla = f->Picture_Tabla;
    QVERIFY(tabla);
    tabla->resize(f->Pagina_Propiedades->Frm_Fondo_Deslizable[0]->size().expandedTo(QSize(800, 600)));
    mostrarGrupo("HISTORICO");
    QVERIFY(esperar([&] {
        return tConfiguracionHistorico.iTotalFallas == 3 && g.Propiedades[14].bInicializado && g.Propiedades[2].bInicializado;
    }));
    ciclos(2);
    QVERIFY(tabla->isVisibleTo(f));
    QVERIFY2(tabla->width() > 5 * 768 / 15 && tabla->height() > (4500 + 4 * 256) / 15, qPrintable(QStringLiteral("%1 x %2").arg(tabla->width()).arg(tabla->height())));
    f->grab().save(QCoreApplication::applicationDirPath() + "/extremo_tabla_ventana.png");
    const QImage imagen = tabla->grab().toImage();
    imagen.save(QCoreApplication::applicationDirPath() + "/extremo_tabla.png");

    // A point inside cell (row, column), in pixels; the picture's back colour where no cell is.
    auto punto = [&](int iFila, int iColumna) {
        return imagen.pixelColor(plataforma::twipsAPixeles(iColumna * 768 + 100), plataforma::twipsAPixeles(4500 + iFila * 256 + 30));
    };
    const QColor fondo = tabla->palette().color(QPalette::Window);
    for (int iFila = 0; iFila < 5; ++iFila)
        for (int iColumna = 0; iColumna < 5; ++iColumna) {
            const bool bPresente = iFila < 3;
            QVERIFY2((punto(iFila, iColumna) != fondo) == bPresente,
                     qPrintable(QStringLiteral("row %1 column %2").arg(iFila).arg(iColumna)));
        }
    // The heading band over the columns, the values of the cells.
    QVERIFY(imagen.pixelColor(plataforma::twipsAPixeles(3 * 768 + 20), plataforma::twipsAPixeles(4000)) != fondo);
    QCOMPARE(ftCeldaTabla(g.Propiedades[5 + 3], 0, 0, 2)->sTexto, QString("10"));   // minutes of the second record
    QCOMPARE(mensajes->cuenta(), 0);
}

// ---- the fault history against a slow relay ----

void TstSondeoExtremo::historicoSoloLoLeido_data()
{
    QTest::addColumn<QString>("sClave");
    QTest::addColumn<QString>("sModelo");
    QTest::addColumn<QString>("sIdentificacion");
    QTest::addColumn<int>("iDemora");
    // A ZORVIN I reads the fault count first in the poll cycle; a ZKA MR (with a complementary
    // fault group) also when it is selected.
    QTest::newRow("ZORVIN I, 150 ms") << "ZR1" << "ZORVIN I" << "0:1,1,32" << 150;
    QTest::newRow("ZKA MR, 100 ms") << "ZMR" << "ZKA MR" << "0:13,137,32" << 100;
}

void TstSondeoExtremo::historicoSoloLoLeido()
{
    // Three faults stored from ring position 0, every field of each record other than zero; the
    // positions not stored hold records too. The history page is shown as soon as the device is
    // loaded, and the relay holds every reply back.
    QFETCH(QString, sClave);
    QFETCH(QString, sModelo);
    QFETCH(QString, sIdentificacion);
    QFETCH(int, iDemora);
    constexpr int kFallas = 3;
    QStringList registros{sIdentificacion, "8:0," + QString::number(kFallas)};
    for (int s = 0; s < 6; ++s)
        registros << QStringLiteral("%1:%2,%3,1,%4,3,12,%5,%6")
                         .arg(1000 + 80 * s).arg(s % 3 + 1).arg(100 + s).arg(10 + s).arg(30 + s).arg(5 * (s + 1));
    QVERIFY(fbFijar(*esclavo, registros));
    abrirVentana(3000);

    // The labels of the history group: each with its record's row.
    struct Etiqueta {
        QLabel *l;
        int iFila;
        QString sNombre;
    };
    QList<Etiqueta> etiquetas;
    QHash<QLabel *, QSet<QString>> vistos;     // every text readable at a paint or a loop turn
    int iPinturas = 0, iRevisionesEnEspera = 0;
    auto legible = [this](QLabel *l) {
        const QPalette pal = l->palette();
        return l->isVisibleTo(f) && pal.color(QPalette::WindowText) != pal.color(QPalette::Window);
    };
    auto revisar = [&](QLabel *l) {
        if (legible(l)) vistos[l] << l->text();
    };
    FiltroPintura filtro([&](QWidget *w) {
        ++iPinturas;
        revisar(static_cast<QLabel *>(w));
    });
    QTimer vuelta;   // a zero timer: a look on every turn of the event loop, the relay's waits included
    vuelta.setInterval(0);
    connect(&vuelta, &QTimer::timeout, this, [&] {
        if (fbLecturaPendiente()) ++iRevisionesEnEspera;
        for (const Etiqueta &e : etiquetas) revisar(e.l);
    });
    // The history page shown from the first poll cycle of the device on, the labels watched.
    bool bVigilando = false;
    f->oOperaciones.cicloLectura = [&] {
        ++iCiclos;
        if (!bVigilando && iNumeroGrupos > 0) {
            const int i = fiGrupo("HISTORICO");
            int iC = 0;
            for (int j = 0; j < i; ++j) iC += aGrupos[j].iNumeroPropiedades;
            for (int k = 0; k < aGrupos[i].iNumeroPropiedades; ++k, ++iC) {
                const tPropiedad &p = aGrupos[i].Propiedades[k];
                PaginaPropiedades *pg = f->Pagina_Propiedades;
                QLabel *l = p.bCargadoEnumerado ? pg->Enumerado[iC] : p.bCargadoEtiquetaValor ? pg->Lbl_Valor[iC] : nullptr;
                if (!l) continue;
                etiquetas.append({l, p.iIndiceRango, p.sNombre});
                l->installEventFilter(&filtro);
            }
            mostrarGrupo("HISTORICO");
            vuelta.start();
            bVigilando = true;
        }
        srCicloLectura(0);
    };
    QVERIFY(esclavo->orden(QStringLiteral("demora %1").arg(iDemora)));
    seleccionar(sClave, sModelo);
    QVERIFY(!etiquetas.isEmpty());

    // Every field of every stored record shows.
    auto todasVistas = [&] {
        for (const Etiqueta &e : etiquetas)
            if (e.iFila < kFallas && (!legible(e.l) || e.l->text() == "-")) return false;
        return true;
    };
    QVERIFY(esperar(todasVistas, 60000));
    ciclos(2);
    vuelta.stop();
    QVERIFY(esclavo->orden("demora 0"));
    // At no paint and no turn of the loop did a label show what was not read: a stored record's
    // labels only their own text (not even the panels' "-" or "Enumerado" before any reading),
    // the others nothing.
    QVERIFY(iPinturas > 0);
    QVERIFY(iRevisionesEnEspera > 0);
    for (const Etiqueta &e : etiquetas) {
        QSet<QString> otros = vistos.value(e.l);
        if (e.iFila < kFallas) otros.remove(e.l->text());
        QVERIFY2(otros.isEmpty(), qPrintable(QStringLiteral("row %1 %2: %3").arg(e.iFila).arg(e.sNombre,
                                                                                              QStringList(otros.values()).join(" | "))));
        QCOMPARE(legible(e.l), e.iFila < kFallas);
    }

    // The stored records were fetched in turn, each once, before any other part of the ring: the
    // fault count was known before the reader passed over the ring's chunks.
    QList<int> anillo;
    QStringList sAnillo;
    for (const auto &p : esclavo->registro())
        if (p.iDireccion >= 1000 && p.iDireccion < 2600) {
            anillo << p.iDireccion;
            sAnillo << QString::number(p.iDireccion);
        }
    QVERIFY2(anillo.mid(0, kFallas) == (QList<int>{1000, 1080, 1160}), qPrintable(sAnillo.join(',')));
    f->grab().save(QCoreApplication::applicationDirPath() + "/extremo_historico.png");
    QCOMPARE(mensajes->cuenta(), 0);
}

// ---- the fault history while the relay's ring changes ----

namespace {

// Record s of the test relay's ring in its generation g: the day of its date and the units of its
// duration tell the slot, the month and the tens the generation.
QString fsRegistroFalla(int s, int g)
{
    return QStringLiteral("%1:%2,%3,1,%4,%5,12,%6,%7")
        .arg(1000 + 80 * s).arg(s % 3 + 1).arg(100 + s).arg(10 + s).arg(g).arg(30 + s).arg(10 * g + s);
}

// One state of the relay's ring: the registers written to reach it (records first, then the
// register that holds the pointer in its high byte and the fault count in its low byte), the
// pair, and the generation of the records in slots 0 to 7.
struct tFaseAnillo {
    QStringList fijar;
    int iPuntero = 0, iFallas = 0;
    QVector<int> aGeneracion = QVector<int>(8, 1);
};

QVector<tFaseAnillo> faFasesAnillo(int iEscenario)
{
    QVector<tFaseAnillo> fases;
    tFaseAnillo f;
    QStringList inicial;
    for (int s = 0; s < 8; ++s) inicial << fsRegistroFalla(s, 1);
    auto fase = [&](int iPuntero, int iFallas, const QList<int> &nuevos) {
        f.fijar = fases.isEmpty() ? inicial : QStringList();
        for (int s : nuevos) {
            f.aGeneracion[s] += 1;
            f.fijar << fsRegistroFalla(s, f.aGeneracion[s]);
        }
        f.fijar << QStringLiteral("8:%1").arg(iPuntero * 256 + iFallas);
        f.iPuntero = iPuntero;
        f.iFallas = iFallas;
        fases << f;
    };
    switch (iEscenario) {
    case 0:   // cleared, then refilled one fault at a time in the slots of the old ones
        fase(0, 3, {});
        fase(0, 0, {});
        fase(0, 1, {0});
        fase(0, 2, {1});
        fase(0, 3, {2});
        break;
    case 1:   // a full ring that moves on: its pointer first, then the oldest record overwritten
        fase(0, 80, {});
        fase(1, 80, {0});
        fase(2, 80, {1});
        break;
    default:   // new faults stored while the page is shown
        fase(0, 2, {});
        fase(0, 3, {2});
        fase(0, 4, {3});
        break;
    }
    return fases;
}

}

void TstSondeoExtremo::historicoQueCambia_data()
{
    QTest::addColumn<int>("iEscenario");
    QTest::newRow("cleared and refilled") << 0;
    QTest::newRow("full ring moving on past the table") << 1;
    QTest::newRow("new faults while shown") << 2;
}

void TstSondeoExtremo::historicoQueCambia()
{
    // A motor relay whose history pointer (high byte) and fault count (low byte) share register 8;
    // its history table holds 5 records of 80 registers from 1000, a ring of 80 holds more. The
    // relay holds every reply back 150 ms. Each state of its ring is reached between two poll
    // cycles, so that whatever a cycle reads belongs to one state; the next state is written once
    // every row shows what it must.
    QFETCH(int, iEscenario);
    const QVector<tFaseAnillo> fases = faFasesAnillo(iEscenario);
    QByteArray mapa = carpeta->leer("cfg/mapa_ZMR.txt");
    mapa.replace("\"MEDICIONES\",\"9\",\"Numero Fallas\"", "\"MEDICIONES\",\"8\",\"Numero Fallas\"");
    mapa.replace("\"HISTORICO\",\"1000-2599\"", "\"HISTORICO\",\"1000-1399\"");
    QVERIFY(carpeta->escribir("cfg/mapa_ZMR.txt", mapa));
    QVERIFY(fbFijar(*esclavo, QStringList{"0:13,137,32"} + fases[0].fijar));
    abrirVentana(3000);

    int iFase = 0;
    // Whether row r shows a record in phase f: stored, and its slot within the table's 5 records.
    auto ranura = [&](int f, int r) { return (r + fases[f].iPuntero) % 80; };
    auto mostrada = [&](int f, int r) { return r < fases[f].iFallas && ranura(f, r) < 5; };
    auto legible = [this](QLabel *l) {
        const QPalette pal = l->palette();
        return l->isVisibleTo(f) && pal.color(QPalette::WindowText) != pal.color(QPalette::Window);
    };

    // The history rows' labels by their widget counter: row and field name.
    struct Etiqueta {
        int iFila = -1;
        QString sNombre;
    };
    auto etiquetaDe = [&](QLabel *l, Etiqueta &e) {
        const QString sNombre = l->objectName();
        const bool bValor = sNombre.startsWith("Lbl_Valor("), bEnumerado = sNombre.startsWith("Enumerado(");
        if ((!bValor && !bEnumerado) || iNumeroGrupos <= 0) return false;
        const int iC = sNombre.section('(', 1).chopped(1).toInt();
        const int i = fiGrupo("HISTORICO");
        if (i < 0) return false;
        int iC0 = 0;
        for (int j = 0; j < i; ++j) iC0 += aGrupos[j].iNumeroPropiedades;
        const int k = iC - iC0;
        if (k < 0 || k >= aGrupos[i].iNumeroPropiedades) return false;
        const tPropiedad &p = aGrupos[i].Propiedades[k];
        if (bEnumerado != (p.iControlLectura == 16)) return false;
        e = {p.iIndiceRango, p.sNombre};
        return true;
    };
    QList<QLabel *> etiquetas;
    // What each label showed readably, by the phase the program's pair belonged to (-1: none).
    QHash<int, QHash<QLabel *, QSet<QString>>> vistos;
    int iPinturas = 0;
    auto observar = [&](QLabel *l) {
        Etiqueta e;
        if (!etiquetaDe(l, e) || !legible(l)) return;
        const auto &c = tConfiguracionHistorico;
        auto par = [&](int f) { return c.iPunteroHistorico == fases[f].iPuntero && c.iTotalFallas == fases[f].iFallas; };
        const int iEtiqueta = par(iFase) ? iFase : iFase > 0 && par(iFase - 1) ? iFase - 1 : -1;
        vistos[iEtiqueta][l] << l->text();
    };
    // Every paint of any label, from the page's build on.
    FiltroPintura filtro([&](QWidget *w) {
        if (auto *l = qobject_cast<QLabel *>(w)) {
            ++iPinturas;
            observar(l);
        }
    });
    qApp->installEventFilter(&filtro);
    QTimer vuelta;   // and a look on every turn of the event loop, the relay's waits included
    vuelta.setInterval(0);
    connect(&vuelta, &QTimer::timeout, this, [&] {
        for (QLabel *l : etiquetas) observar(l);
    });

    // A phase is settled when every row shows its own record (date and duration checked against
    // the relay's) and no other row shows anything; then its texts are what each row may show.
    QHash<int, QHash<QLabel *, QString>> propios;
    QStringList diferencias;
    auto asentada = [&] {
        diferencias.clear();
        const auto &c = tConfiguracionHistorico;
        if (c.iPunteroHistorico != fases[iFase].iPuntero || c.iTotalFallas != fases[iFase].iFallas)
            diferencias << QStringLiteral("pair %1,%2").arg(c.iPunteroHistorico).arg(c.iTotalFallas);
        for (QLabel *l : etiquetas) {
            Etiqueta e;
            if (!etiquetaDe(l, e)) continue;
            const int s = ranura(iFase, e.iFila), g = fases[iFase].aGeneracion.value(s);
            QString sEsperado;
            if (e.sNombre.endsWith("Fecha")) sEsperado = QStringLiteral("%1 / %2").arg(10 + s).arg(g, 2, 10, QChar('0'));
            if (e.sNombre.contains(QString::fromUtf8("Duración"))) sEsperado = QString::number(10 * g + s);
            const bool bLegible = legible(l);
            if (bLegible != mostrada(iFase, e.iFila)
                || (bLegible && ((!sEsperado.isEmpty() && l->text().trimmed() != sEsperado) || l->text() == "-")))
                diferencias << QStringLiteral("row %1 %2: '%3'%4").arg(e.iFila).arg(e.sNombre, l->text(), bLegible ? "" : " hidden");
        }
        return diferencias.isEmpty();
    };
    int iAsentadas = 0;
    bool bFin = false;
    f->oOperaciones.cicloLectura = [&] {
        ++iCiclos;
        // The operator opens the history page after the device's first page has been polled.
        if (etiquetas.isEmpty() && iNumeroGrupos > 0 && iCiclos > 3) {
            for (QLabel *l : f->findChildren<QLabel *>()) {
                Etiqueta e;
                if (etiquetaDe(l, e)) etiquetas << l;
            }
            mostrarGrupo("HISTORICO");
            vuelta.start();
        } else if (!etiquetas.isEmpty() && !bFin && asentada() && ++iAsentadas >= 2) {
            for (QLabel *l : etiquetas)
                if (legible(l)) propios[iFase][l] = l->text();
            iAsentadas = 0;
            if (iFase + 1 < fases.size())
                QVERIFY(fbFijar(*esclavo, fases[++iFase].fijar));
            else
                bFin = true;
        }
        srCicloLectura(0);
    };
    QVERIFY(esclavo->orden("demora 150"));
    seleccionar("ZMR", "ZKA MR");
    QVERIFY2(esperar([&] { return bFin; }, 120000),
             qPrintable(QStringLiteral("phase %1: %2").arg(iFase).arg(diferencias.join(" | "))));
    vuelta.stop();
    qApp->removeEventFilter(&filtro);
    QVERIFY(esclavo->orden("demora 0"));
    QCOMPARE(etiquetas.size(), 25);
    QVERIFY(iPinturas > 0);

    // At no paint and no turn of the loop did a row show anything but its own record of the
    // moment: nothing before the program knew the ring, nothing from another state of the ring.
    QStringList fallos;
    for (auto v = vistos.cbegin(); v != vistos.cend(); ++v)
        for (auto e = v->cbegin(); e != v->cend(); ++e) {
            QSet<QString> otros = e.value();
            if (v.key() >= 0 && propios[v.key()].contains(e.key())) otros.remove(propios[v.key()][e.key()]);
            Etiqueta et;
            etiquetaDe(e.key(), et);
            if (!otros.isEmpty())
                fallos << QStringLiteral("phase %1 row %2 %3: %4").arg(v.key()).arg(et.iFila)
                              .arg(et.sNombre, QStringList(otros.values()).join(" / "));
        }
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(" | ")));
    f->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/extremo_historico_%1.png").arg(iEscenario));
    QCOMPARE(mensajes->cuenta(), 0);
}

QTEST_MAIN(TstSondeoExtremo)
#include "tst_sondeo_extremo.moc"
