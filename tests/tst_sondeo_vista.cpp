// What the operator sees of the poll cycle, through the main window against a relay served in
// the test (Qt's own Modbus/TCP server on 127.0.0.1): hidden values stay hidden when the
// preferences are accepted; refused reads write no trend sample; the complementary fault group
// hides its LEDs while no fault is stored; the fault selector follows the stored count whichever
// history page is shown; the reading progress caption is not cut.
#include "carpeta_prueba.h"
#include "cierre_prueba.h"
#include "esclavo_qt.h"
#include "lineas_tendencia.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_preferencias.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "panels/pagina_propiedades.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"
#include "polling/actualizacion.h"
#include "polling/ciclo_lectura.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr int kUnidad = 7;
constexpr int kBaseAnillo = 1000;   // the ZKA MR's fault ring: 20 records of 80 registers

}

class TstSondeoVista : public QObject {
    Q_OBJECT

    EsclavoQt *esclavo = nullptr;
    CarpetaPrueba *carpeta = nullptr;
    MensajesPrueba *mensajes = nullptr;
    Form1 *f = nullptr;
    int iCiclos = 0;

    static bool esperar(const std::function<bool()> &cond, int iMs = 15000) { return QTest::qWaitFor(cond, iMs); }

    // Lets n poll cycles of the main loop run to their end.
    void ciclos(int n)
    {
        const int iHasta = iCiclos + n;
        QVERIFY(esperar([&] { return iCiclos >= iHasta; }, 30000));
    }

    // The main window, a list of one device opened through its dialog and selected by the loop.
    void seleccionar(const QString &sClave, const QString &sNombreModelo)
    {
        f = fpCargarVentanaPrincipal();
        QVERIFY(f);
        iCiclos = 0;
        f->oOperaciones.cicloLectura = [this] {
            srCicloLectura(0);
            ++iCiclos;
        };
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = QStringLiteral("127.0.0.1");
        Modbus().iPuertoTCP = esclavo->puerto();
        Modbus().ParamTimeOut = 2000;
        mensajes->limpiar();
        QVERIFY(fbAbrirListaEnDialogo(*carpeta, "uno.zel",
                                      {QStringLiteral("\"Bomba 1\",\"%1\",%2,\"\"").arg(sClave).arg(kUnidad)}));
        QVERIFY2(esperar([&] { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == sNombreModelo; }),
                 qPrintable(Identificacion.sNombreModelo));
    }

    static int fiGrupo(const QString &sNombre) { return fiGrupoPorNombre(sNombre); }
    void mostrarGrupo(const QString &sNombre) { QVERIFY2(fbMostrarGrupo(f, sNombre), qPrintable(sNombre)); }

    // The widget counter of the first property of group i.
    static int fiPrimerControl(int i)
    {
        int iC = 0;
        for (int j = 0; j < i; ++j) iC += aGrupos[j].iNumeroPropiedades;
        return iC;
    }

    // What the operator sees of property k of group i: its label's text while drawn in a colour
    // of its own, "" while painted in the label's back colour; for an LED "encendido", "apagado",
    // or "" with both pictures hidden. Null for a property without such a widget.
    QString visto(int i, int k)
    {
        const tPropiedad &p = aGrupos[i].Propiedades[k];
        const int iC = fiPrimerControl(i) + k;
        PaginaPropiedades *pg = f->Pagina_Propiedades;
        if (p.iControlLectura == 32) {
            if (!p.bCargadoLed) return QString();
            const bool bEncendido = pg->Image_Led_Encendido[iC] && pg->Image_Led_Encendido[iC]->isVisibleTo(f);
            const bool bApagado = pg->Image_Led_Apagado[iC] && pg->Image_Led_Apagado[iC]->isVisibleTo(f);
            if (bEncendido && bApagado) return QStringLiteral("encendido y apagado");
            return bEncendido ? QStringLiteral("encendido") : bApagado ? QStringLiteral("apagado") : QStringLiteral("");
        }
        QLabel *l = p.iControlLectura == 16 && p.bCargadoEnumerado ? pg->Enumerado[iC]
                    : p.bCargadoEtiquetaValor                      ? pg->Lbl_Valor[iC]
                                                                   : nullptr;
        if (!l) return QString();
        const QPalette pal = l->palette();
        return pal.color(QPalette::WindowText) == pal.color(QPalette::Window) ? QStringLiteral("") : l->text();
    }
    QString visto(const QString &sGrupo, const QString &sNombre)
    {
        const int i = fiGrupo(sGrupo);
        for (int k = 0; i >= 0 && k < aGrupos[i].iNumeroPropiedades; ++k)
            if (aGrupos[i].Propiedades[k].sNombre == sNombre) return visto(i, k);
        return QStringLiteral("<sin propiedad>");
    }

    // The properties of group i with a label or an LED that show something, as "k=text", split
    // by whether they should: bMostrar(k) true for those that should be seen.
    QStringList fallos(int i, const std::function<bool(int)> &bMostrar, bool bSoloLeds = false)
    {
        QStringList l;
        for (int k = 0; k < aGrupos[i].iNumeroPropiedades; ++k) {
            const tPropiedad &p = aGrupos[i].Propiedades[k];
            if (bSoloLeds && p.iControlLectura != 32) continue;
            const bool bTieneVista = p.iControlLectura == 32 ? p.bCargadoLed : (p.bCargadoEtiquetaValor || p.bCargadoEnumerado);
            if (!bTieneVista) continue;
            const QString s = visto(i, k);
            const bool bVisible = !s.isEmpty();
            if (bVisible != bMostrar(k) || s == "encendido y apagado") l << QStringLiteral("%1 %2='%3'").arg(k).arg(p.sNombre, s);
        }
        return l;
    }

    QStringList lineasTendencia(const QString &sModelo, const QString &sVariable)
    {
        return flLineas(carpeta->leer("dat/tendencias/" + sModelo + "/Bomba 1/" + sVariable + ".txt"));
    }

    // A ZKA MR (type 13, 240 V, 12 A) with n faults stored from ring position 0; record s holds
    // 10 + s in its first register and every alarm flag of odd records set.
    void releZkaMr(int n)
    {
        esclavo->fijar(0, {13, 137, 32});
        esclavo->fijar(10, {567, 567, 400, 2300, 2300, 2300, 85, 6001});
        for (int s = 0; s < 5; ++s) {
            QVector<quint16> registro(80, 0);
            registro[0] = quint16(10 + s);
            registro[35] = s % 2 ? 0xFFFF : 0;   // the alarm word
            esclavo->fijar(kBaseAnillo + 80 * s, registro);
        }
        fijarFallas(n);
    }
    void fijarFallas(int n) { esclavo->fijar(8, {0, quint16(n)}); }

private slots:
    void init()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        esclavo = new EsclavoQt(3000, kUnidad);
        QVERIFY(esclavo->iniciar());
    }

    void cleanup()
    {
        srCerrarPruebaVentana(f, esclavo, carpeta, mensajes);
    }

    void preferenciasNoMuestranLoOculto();
    void muestrasSoloDeLoLeido_data();
    void muestrasSoloDeLoLeido();
    void complementarioSinFallas();
    void selectorSigueLaCuenta();
    void leyendaDeProgreso();
};

// ---- "Aceptar" in the preferences ----

void TstSondeoVista::preferenciasNoMuestranLoOculto()
{
    // One stored fault: only the fault history's first record is shown.
    releZkaMr(1);
    seleccionar("ZMR", "ZKA MR");
    mostrarGrupo("HISTORICO");
    const int iHistorico = fiGrupo("HISTORICO");
    auto soloElPrimero = [&](int k) { return aGrupos[iHistorico].Propiedades[k].iIndiceRango < 1; };
    QVERIFY2(esperar([&] { return fallos(iHistorico, soloElPrimero).isEmpty(); }),
             qPrintable(fallos(iHistorico, soloElPrimero).join(" | ")));

    // The operator changes the value backgrounds and accepts: the absent records stay hidden on
    // their new back colour, now and on the next refreshes.
    FormPreferencias *w = Form_Preferencias().get();
    w->Check_Preferencias_Alternar_Color_Fondo->setChecked(!w->Check_Preferencias_Alternar_Color_Fondo->isChecked());
    w->Btn_Preferencias_Aceptar->click();
    QVERIFY2(fallos(iHistorico, soloElPrimero).isEmpty(), qPrintable(fallos(iHistorico, soloElPrimero).join(" | ")));
    ciclos(2);
    QVERIFY2(fallos(iHistorico, soloElPrimero).isEmpty(), qPrintable(fallos(iHistorico, soloElPrimero).join(" | ")));

    // The relay goes away: the measurements are hidden, and accepting the preferences again
    // does not bring them back.
    mostrarGrupo("MEDICIONES");
    QVERIFY(esperar([this] { return visto("MEDICIONES", "V1") == "230 V"; }));
    delete esclavo;
    esclavo = nullptr;
    QVERIFY(esperar([this] { return !bConectado && visto("MEDICIONES", "V1").isEmpty(); }));
    Form_Preferencias().get()->Btn_Preferencias_Aceptar->click();
    QCOMPARE(visto("MEDICIONES", "V1"), QString(""));
    ciclos(2);
    QCOMPARE(visto("MEDICIONES", "V1"), QString(""));
}

// ---- trend samples ----

void TstSondeoVista::muestrasSoloDeLoLeido_data()
{
    QTest::addColumn<int>("iExcepcion");
    QTest::newRow("exception 2, address not held") << int(QModbusPdu::IllegalDataAddress);
    QTest::newRow("exception 4, device failure") << int(QModbusPdu::ServerDeviceFailure);
}

void TstSondeoVista::muestrasSoloDeLoLeido()
{
    QFETCH(int, iExcepcion);
    esclavo->fijar(0, {1, 1, 32});
    esclavo->fijar(10, {2300, 2300, 2200, 6001});
    seleccionar("ZR1", "ZORVIN I");
    mostrarGrupo("MEDICIONES");
    QVERIFY(esperar([this] { return visto("MEDICIONES", "V1") == "230 V"; }));
    // The chart page: no identification, only the measurements group is read and logged.
    f->Tab_Componentes->setTab(3);
    QVERIFY(esperar([this] { return lineasTendencia("ZORVIN I", "V1").size() >= 2; }));

    // Every read is refused, the link stays up: no sample, neither the old value nor a zero.
    esclavo->fallar(true, QModbusPdu::ExceptionCode(iExcepcion));
    ciclos(1);
    const int iLineas = lineasTendencia("ZORVIN I", "V1").size();
    ciclos(8);
    QVERIFY(bConectado);
    QCOMPARE(lineasTendencia("ZORVIN I", "V1").size(), iLineas);

    // The relay answers again with a new value: samples follow, each of it.
    esclavo->fijar(10, {2400});
    esclavo->fallar(false);
    QVERIFY(esperar([&] { return lineasTendencia("ZORVIN I", "V1").size() >= iLineas + 2; }));
    const QStringList lineas = lineasTendencia("ZORVIN I", "V1");
    for (int j = iLineas; j < lineas.size(); ++j) QCOMPARE(lineas[j].section(';', 1), QString("240"));

    // Refreshes between cycles (a repaint, a scroll) read nothing: they write no sample.
    f->Tab_Componentes->setTab(1);
    ciclos(1);
    bPermitirLectura = false;
    const int iAntes = lineasTendencia("ZORVIN I", "V1").size();
    for (int j = 0; j < 3; ++j) srActualizarPantalla();
    QCOMPARE(lineasTendencia("ZORVIN I", "V1").size(), iAntes);
    bPermitirLectura = true;
    QCOMPARE(mensajes->cuenta(), 0);
}

// ---- the complementary fault group ----

void TstSondeoVista::complementarioSinFallas()
{
    releZkaMr(0);
    seleccionar("ZMR", "ZKA MR");
    mostrarGrupo("HISTORICO_DETALLE");
    const int iDetalle = fiGrupo("HISTORICO_DETALLE");
    int iLeds = 0;
    for (int k = 0; k < aGrupos[iDetalle].iNumeroPropiedades; ++k)
        if (aGrupos[iDetalle].Propiedades[k].iControlLectura == 32 && aGrupos[iDetalle].Propiedades[k].bCargadoLed) ++iLeds;
    QVERIFY(iLeds > 0);
    auto nada = [](int) { return false; };
    auto todo = [](int) { return true; };

    // No fault stored: neither values nor LEDs are shown.
    ciclos(3);
    QVERIFY2(fallos(iDetalle, nada).isEmpty(), qPrintable(fallos(iDetalle, nada).join(" | ")));

    // One fault (record 0, no alarm flag): the record is shown, each LED in one state.
    fijarFallas(1);
    QVERIFY2(esperar([&] { return fallos(iDetalle, todo, true).isEmpty(); }), qPrintable(fallos(iDetalle, todo, true).join(" | ")));
    // Two faults: the newest is record 1, every alarm flag set.
    fijarFallas(2);
    QVERIFY(esperar([&] {
        for (int k = 0; k < aGrupos[iDetalle].iNumeroPropiedades; ++k)
            if (aGrupos[iDetalle].Propiedades[k].iControlLectura == 32 && visto(iDetalle, k) == "encendido") return true;
        return false;
    }));

    // Back to none: every LED is hidden again.
    fijarFallas(0);
    QVERIFY2(esperar([&] { return fallos(iDetalle, nada).isEmpty(); }), qPrintable(fallos(iDetalle, nada).join(" | ")));
    ciclos(2);
    QVERIFY2(fallos(iDetalle, nada).isEmpty(), qPrintable(fallos(iDetalle, nada).join(" | ")));
    QCOMPARE(mensajes->cuenta(), 0);
}

void TstSondeoVista::selectorSigueLaCuenta()
{
    releZkaMr(3);
    seleccionar("ZMR", "ZKA MR");
    mostrarGrupo("HISTORICO_DETALLE");
    const int iDetalle = fiGrupo("HISTORICO_DETALLE");
    QComboBox *selector = f->Combo_Auxiliar_Historico;
    QVERIFY(esperar([&] { return selector->count() == 3; }));
    QCOMPARE(selector->currentIndex(), -1);
    // Nothing chosen: the newest fault, record 2.
    QVERIFY(esperar([&] { return aGrupos[iDetalle].lDireccionMinima == kBaseAnillo + 80 * 2; }));

    // The operator chooses the second newest: record 1.
    selector->setCurrentIndex(1);
    QVERIFY(esperar([&] { return aGrupos[iDetalle].lDireccionMinima == kBaseAnillo + 80 * 1; }));

    // A fourth fault is stored while the complementary page is shown: the selector lists four,
    // nothing chosen, and the page goes to the newest fault.
    fijarFallas(4);
    QVERIFY2(esperar([&] { return selector->count() == 4; }), qPrintable(QString::number(selector->count())));
    QCOMPARE(selector->currentIndex(), -1);
    QCOMPARE(selector->itemText(0), QString::fromUtf8("Última Falla"));
    QCOMPARE(selector->itemText(3), QString("1ra"));
    QVERIFY(esperar([&] { return aGrupos[iDetalle].lDireccionMinima == kBaseAnillo + 80 * 3; }));
    // The oldest can be chosen now.
    selector->setCurrentIndex(3);
    QVERIFY(esperar([&] { return aGrupos[iDetalle].lDireccionMinima == kBaseAnillo; }));
    ciclos(2);
    QCOMPARE(selector->count(), 4);
    QCOMPARE(selector->currentIndex(), 3);
    QCOMPARE(mensajes->cuenta(), 0);
}

// ---- the reading banner ----

void TstSondeoVista::leyendaDeProgreso()
{
    releZkaMr(4);
    seleccionar("ZMR", "ZKA MR");
    // The fault history's window of 1600 registers is read in 20 chunks, counted in the caption.
    mostrarGrupo("HISTORICO");
    QLabel *leyenda = f->Frame_ProgressBar_Lectura->findChild<QLabel *>("Label_Actualizando_Datos");
    QVERIFY(leyenda);
    QVERIFY(esperar([&] { return leyenda->text().endsWith("/20") && f->Frame_ProgressBar_Lectura->isVisibleTo(f); }));
    f->grab().save(QCoreApplication::applicationDirPath() + "/vista_leyenda_progreso.png");
    f->Frame_ProgressBar_Lectura->grab().save(QCoreApplication::applicationDirPath() + "/vista_leyenda_marco.png");
    // Every caption the reader can write fits the label, and the label its banner.
    const QFontMetrics m(leyenda->font());
    for (const QString &s : {leyenda->text(), QStringLiteral("actualizando datos 2/80"), QStringLiteral("actualizando datos 409/409")})
        QVERIFY2(m.horizontalAdvance(s) <= leyenda->contentsRect().width(),
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(s).arg(m.horizontalAdvance(s)).arg(leyenda->contentsRect().width())));
    QVERIFY(f->Frame_ProgressBar_Lectura->rect().contains(leyenda->geometry()));
    QCOMPARE(mensajes->cuenta(), 0);
}

QTEST_MAIN(TstSondeoVista)
#include "tst_sondeo_vista.moc"
