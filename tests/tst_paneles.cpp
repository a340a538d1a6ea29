// Property panels with real widgets: the pages, frames and rows the builder makes of the demo
// models and of small maps, the layout rules, the teardown, scrolling, the preference colours and
// the view the formatters write to.
#include "catalogue/catalogo.h"
#include "catalogue/configuracion_tipo.h"
#include "formats/constructor.h"
#include "catalogue/modelo.h"
#include "panels/colores_paneles.h"
#include "panels/disposicion.h"
#include "panels/pagina_propiedades.h"
#include "polling/historico.h"
#include "platform/carpeta.h"
#include "platform/colores.h"
#include "platform/lista_imagenes.h"
#include "platform/pestanas.h"
#include "platform/twips.h"
#include "state/estado.h"
#include "state/preferencias.h"

#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace paneles;
using plataforma::twipsAPixeles;

namespace {

constexpr qint16 kModeloPrueba = 100;   // a catalogue position no demo model uses

qint16 fiModelo(const QString& sClave)
{
    for (qint16 m = 0; m < iNumeroTiposDispositivo; ++m)
        if (aTiposDispositivo[m].sTipoInterno == sClave) return m;
    return -1;
}

qint16 fiGrupo(const QString& sNombre)
{
    for (qint16 i = 0; i < iNumeroGrupos; ++i)
        if (aGrupos[i].sNombre == sNombre) return i;
    return -1;
}

// One register-map line of a small map.
struct Reg {
    QString sGrupo;
    QString sDireccion;
    QString sNombre;
    QString sFormato = QStringLiteral("F3");
    QString sAcceso = QStringLiteral("R");
    QString sSubgrupo = QStringLiteral("SUB");
};

void srFijarMapa(const QVector<Reg>& registros)
{
    tTipoDispositivo& t = aTiposDispositivo[kModeloPrueba];
    t = tTipoDispositivo();
    t.sTipoInterno = QStringLiteral("PRUEBA");
    t.sArchivoMapa = QStringLiteral("mapa_prueba.txt");
    t.iTipoDispositivo = 5;
    t.Registros.clear();
    for (const Reg& r : registros) {
        tRegistroMapa m;
        m.sGrupo = r.sGrupo;
        m.sGrupoInteres = r.sGrupo;
        m.sDireccion = r.sDireccion;
        m.bRango = r.sDireccion.contains(QLatin1Char('-'));
        m.lDireccion = m.bRango ? -1 : r.sDireccion.toInt();
        m.sNombre = r.sNombre;
        m.sDescripcion = r.sNombre;
        m.sAcceso = r.sAcceso;
        m.dMax = 100;
        m.iPaso = 1;
        m.sTipoFormato = r.sFormato;
        m.sSubgrupo = r.sSubgrupo;
        t.Registros << m;
    }
    t.Registros << tRegistroMapa();
    t.iNumeroRegistros = static_cast<qint16>(registros.size());
}

// Geometry of a widget in twips, as placed (one pixel is 15 twips).
QRect fRectPx(qint32 l, qint32 t, qint32 w, qint32 h)
{
    return QRect(twipsAPixeles(l), twipsAPixeles(t), twipsAPixeles(w), twipsAPixeles(h));
}

tPropiedad fPropiedad(const QString& sNombre, const QString& sAcceso = QStringLiteral("R"), bool bRango = false)
{
    tPropiedad p;
    p.sNombre = sNombre;
    p.sAcceso = sAcceso;
    p.bRango = bRango;
    return p;
}

// A widget that paints itself whole and counts its paints; asked to, it asks from inside its paint
// to be painted again.
class Pintable : public QWidget {
public:
    explicit Pintable(QWidget* pPadre) : QWidget(pPadre) { setAttribute(Qt::WA_OpaquePaintEvent); }
    int iPintadas = 0;
    bool bPedirOtra = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++iPintadas;
        QPainter(this).fillRect(rect(), Qt::darkCyan);
        if (bPedirOtra) {
            bPedirOtra = false;
            update();
        }
    }
};

// Counts the paint events every widget receives while it lives.
class ContadorPintadas : public QObject {
public:
    ContadorPintadas() { qApp->installEventFilter(this); }
    ~ContadorPintadas() override { qApp->removeEventFilter(this); }
    int fiDe(QObject* o) const { return m_cuenta.value(o); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++m_cuenta[o];
        return false;
    }

private:
    QHash<QObject*, int> m_cuenta;
};

} // namespace

class TstPaneles : public QObject {
    Q_OBJECT

    CarpetaPrueba* m_pCarpeta = nullptr;
    QWidget* m_pVentana = nullptr;
    PaginaPropiedades* m_pPagina = nullptr;
    QLabel* m_pLeyendo = nullptr;
    plataforma::ListaImagenes m_iconos;
    plataforma::ListaImagenes m_leds;

    // Selects a model as the selection road does: teardown, type configuration, build.
    void srSeleccionar(qint16 iModelo)
    {
        m_pPagina->srDescargarPropiedades();
        iModeloSeleccionado = iModelo;
        QString sArchivo = aTiposDispositivo[iModelo].sArchivoConfiguracion;
        if (!sArchivo.isEmpty()) srLeerArchivoConfiguracionTipo(sArchivo);
        else tConfiguracionHistorico = {};
        srCargarPropiedades();
        QCoreApplication::processEvents();
    }
    void srSeleccionar(const QString& sClave) { srSeleccionar(fiModelo(sClave)); }

    // The element iC of the array, by the name the tests look it up with.
    template <class T>
    T* fElemento(const QString& sArreglo, int iC)
    {
        return m_pVentana->findChild<T*>(plataforma::ArregloControles<T>::fsNombreElemento(sArreglo, iC));
    }

    // Every flagged element exists and no other one does; each carries its array name and index.
    void srVerificarElementos()
    {
        struct tArreglo {
            const char* sNombre;
            std::function<bool(const tPropiedad&)> bandera;
            std::function<QWidget*(int)> elemento;
            std::function<int()> cargados;
        };
        PaginaPropiedades& pg = *m_pPagina;
        const QVector<tArreglo> arreglos = {
            {"Lbl_Texto", [](const tPropiedad& p) { return p.bCargadoEtiquetaTexto; }, [&](int i) { return pg.Lbl_Texto[i]; },
             [&] { return pg.Lbl_Texto.cargados(); }},
            {"Lbl_Valor", [](const tPropiedad& p) { return p.bCargadoEtiquetaValor; }, [&](int i) { return pg.Lbl_Valor[i]; },
             [&] { return pg.Lbl_Valor.cargados(); }},
            {"Enumerado", [](const tPropiedad& p) { return p.bCargadoEnumerado; }, [&](int i) { return pg.Enumerado[i]; },
             [&] { return pg.Enumerado.cargados(); }},
            {"Text_Texto", [](const tPropiedad& p) { return p.bCargadoTexto; }, [&](int i) { return pg.Text_Texto[i]; },
             [&] { return pg.Text_Texto.cargados(); }},
            {"Check_Verificacion", [](const tPropiedad& p) { return p.bCargadoVerificacion; },
             [&](int i) { return pg.Check_Verificacion[i]; }, [&] { return pg.Check_Verificacion.cargados(); }},
            {"Combo_Valor", [](const tPropiedad& p) { return p.bCargadoCombo; }, [&](int i) { return pg.Combo_Valor[i]; },
             [&] { return pg.Combo_Valor.cargados(); }},
            {"Check_Actualizar", [](const tPropiedad& p) { return p.bCargadoActualizar; },
             [&](int i) { return pg.Check_Actualizar[i]; }, [&] { return pg.Check_Actualizar.cargados(); }},
            {"Image_Led_Apagado", [](const tPropiedad& p) { return p.bCargadoLed; },
             [&](int i) { return pg.Image_Led_Apagado[i]; }, [&] { return pg.Image_Led_Apagado.cargados(); }},
            {"Image_Led_Encendido", [](const tPropiedad& p) { return p.bCargadoLed; },
             [&](int i) { return pg.Image_Led_Encendido[i]; }, [&] { return pg.Image_Led_Encendido.cargados(); }},
            {"Lbl_Valor_En_Bruto", [](const tPropiedad& p) { return p.bCargadoValorEnBruto; },
             [&](int i) { return pg.Lbl_Valor_En_Bruto[i]; }, [&] { return pg.Lbl_Valor_En_Bruto.cargados(); }},
        };
        for (const tArreglo& a : arreglos) {
            int iC = 0, iMarcados = 0;
            for (qint16 i = 0; i < iNumeroGrupos; ++i)
                for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k, ++iC) {
                    const bool b = a.bandera(aGrupos[i].Propiedades[k]);
                    if (iC == 0) continue;
                    if (b) ++iMarcados;
                    QWidget* w = a.elemento(iC);
                    QVERIFY2((w != nullptr) == b, qPrintable(QStringLiteral("%1(%2)").arg(a.sNombre).arg(iC)));
                    if (w) {
                        const QString sNombre = QStringLiteral("%1(%2)").arg(a.sNombre).arg(iC);
                        QCOMPARE(w->objectName(), sNombre);
                        QCOMPARE(m_pVentana->findChild<QWidget*>(sNombre), w);
                    }
                }
            QCOMPARE(a.cargados(), iMarcados);
        }
    }

    void srCaptura(const QString& sNombre)
    {
        m_pVentana->repaint();
        const QString sRuta = QCoreApplication::applicationDirPath() + "/paneles_" + sNombre + ".png";
        QVERIFY(m_pVentana->grab().save(sRuta));
    }

private slots:
    void initTestCase()
    {
        m_pCarpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(m_pCarpeta->valida());
        MensajesPrueba mensajes;
        QVERIFY(fbLeerCatalogo([](int) { return true; }));
        QCOMPARE(mensajes.cuenta(), 0);
        QVERIFY(m_leds.agregar("FONDO", m_pCarpeta->ruta("imag/led_rojo_apagado_16x16.bmp")));
        QVERIFY(m_leds.agregar("LED_APAGADO", m_pCarpeta->ruta("imag/led_rojo_apagado_16x16.bmp")));
        QVERIFY(m_leds.agregar("LED_ENCENDIDO", m_pCarpeta->ruta("imag/led_rojo_encendido_16x16.bmp")));
        QVERIFY(m_iconos.agregar("ID", m_pCarpeta->ruta("imag/identificación.gif")));
        QVERIFY(m_iconos.agregar("MEDICIONES", m_pCarpeta->ruta("imag/mediciones.gif")));
        QVERIFY(m_iconos.agregar("CONFIGURACIÓN", m_pCarpeta->ruta("imag/configuración.bmp")));
        QVERIFY(m_iconos.agregar("HISTÓRICO", m_pCarpeta->ruta("imag/histórico_reloj.bmp")));

        m_pVentana = new QWidget;
        m_pVentana->setObjectName("Ventana");
        auto* l = new QVBoxLayout(m_pVentana);
        m_pLeyendo = new QLabel("Leyendo Dispositivo... por favor espere...", m_pVentana);
        m_pLeyendo->hide();
        m_pPagina = new PaginaPropiedades(m_pVentana, &m_iconos, &m_leds);
        l->addWidget(m_pPagina->Tab_Propiedades);
        m_pPagina->srFijarMensajeLeyendo(m_pLeyendo);
        srFijarPanelesPropiedades(m_pPagina);
        srFijarVistaValores(m_pPagina);
        m_pVentana->resize(1000, 620);
        m_pVentana->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pVentana));
    }

    void cleanupTestCase()
    {
        const PanelesPropiedades* pPaneles = m_pPagina;
        const VistaValores* pVista = m_pPagina;
        delete m_pVentana;
        // The page puts the silent stand-ins back when it goes.
        QVERIFY(&Paneles() != pPaneles);
        QVERIFY(&Vista() != pVista);
        delete m_pCarpeta;
    }

    void init()
    {
        bAgruparPorSubgrupos = true;
        bMostrarVariablesOcultas = false;
        tPreferencias = {};
    }

    void cleanup() { m_pPagina->srDescargarPropiedades(); }

    // ---- layout rules ----

    void anchos_data()
    {
        QTest::addColumn<int>("iLargoNombre");
        QTest::addColumn<int>("iEtiqueta");
        QTest::newRow("39") << 39 << 12;
        QTest::newRow("40") << 40 << 16;
        QTest::newRow("49") << 49 << 16;
        QTest::newRow("50") << 50 << 20;
    }
    void anchos()
    {
        QFETCH(int, iLargoNombre);
        QFETCH(int, iEtiqueta);
        QCOMPARE(int(fLongitudParaEtiquetaTexto(fPropiedad(QString(iLargoNombre, 'n')))), iEtiqueta);
    }

    void anchoOpciones_data()
    {
        QTest::addColumn<int>("iLargo");   // longest option; -1 no options
        QTest::addColumn<int>("iColumnas");
        QTest::newRow("ninguna") << -1 << 1;
        QTest::newRow("14") << 14 << 6;
        QTest::newRow("15") << 15 << 12;
        QTest::newRow("29") << 29 << 12;
        QTest::newRow("30") << 30 << 16;
        QTest::newRow("39") << 39 << 16;
        QTest::newRow("40") << 40 << 20;
    }
    void anchoOpciones()
    {
        QFETCH(int, iLargo);
        QFETCH(int, iColumnas);
        tPropiedad p;
        if (iLargo >= 0) {
            p.sOpciones = {"a", QString(iLargo, 'x'), "b", QString()};
            p.iNumeroOpciones = 3;
        }
        QCOMPARE(int(fLongitudParaEnumerado(p)), iColumnas);
        QCOMPARE(int(fLongitudParaCombo(p)), iColumnas);
    }

    void anchoLedYCasilla_data()
    {
        QTest::addColumn<int>("iTwips");
        QTest::addColumn<int>("iColumnas");
        QTest::newRow("479") << 479 << 1;
        QTest::newRow("480") << 480 << 3;
        QTest::newRow("720") << 720 << 4;
    }
    void anchoLedYCasilla()
    {
        QFETCH(int, iTwips);
        QFETCH(int, iColumnas);
        QCOMPARE(int(paneles::fLongitudParaLed(fPropiedad("A.B", "R", true), iTwips)), iColumnas);
        QCOMPARE(int(paneles::fLongitudParaLed(fPropiedad("A.B"), iTwips)), 1);
        QCOMPARE(int(fLongitudParaVerificacion(fPropiedad("x"))), 12);
        QCOMPARE(int(fLongitudParaVerificacion(fPropiedad("x", "W", true))), 1);
    }

    void rejillaYTexto()
    {
        qint32 x = 0, y = 0;
        srLinColGraficos(fPropiedad("a"), 0, 1, x, y);
        QCOMPARE(QPoint(x, y), QPoint(750, 665));
        srLinColGraficos(fPropiedad("a", "R", true), 13, 1, x, y);
        QCOMPARE(QPoint(x, y), QPoint(3870, 595));
        QCOMPARE(fTextoDespuesDePunto("Falla.Fecha"), QString("Fecha"));
        QCOMPARE(fTextoDespuesDePunto("a.b.c"), QString("b.c"));
        QCOMPARE(fTextoDespuesDePunto("abc"), QString("abc"));
        QCOMPARE(fTextoDespuesDePunto("abc."), QString());
    }

    void visibilidad_data()
    {
        QTest::addColumn<QString>("sAccesoPropiedad");
        QTest::addColumn<QString>("sLetra");
        QTest::addColumn<int>("iLectura");
        QTest::addColumn<int>("iMascara");
        QTest::addColumn<bool>("bConG");
        QTest::addColumn<bool>("bVisible");
        QTest::newRow("mascara 15, enumerado") << "R" << "R" << 16 << 15 << true << false;
        QTest::newRow("mascara 16, enumerado") << "R" << "R" << 16 << 16 << true << true;
        QTest::newRow("W pedido a R") << "R" << "W" << 1 << 5 << true << false;
        QTest::newRow("R pedido a RW") << "RW" << "R" << 1 << 15 << true << true;
        QTest::newRow("sin letra") << "" << "" << 1 << 15 << true << true;
        QTest::newRow("G con espacio") << "G" << "W" << 1 << 5 << true << true;
        QTest::newRow("G sin espacio") << "G" << "R" << 32 << 32 << false << false;
        QTest::newRow("w minuscula") << "Rw" << "W" << 1 << 5 << true << false;
        QTest::newRow("sin tipo") << "RW" << "" << 0 << -1 << true << false;
    }
    void visibilidad()
    {
        QFETCH(QString, sAccesoPropiedad);
        QFETCH(QString, sLetra);
        QFETCH(int, iLectura);
        QFETCH(int, iMascara);
        QFETCH(bool, bConG);
        QFETCH(bool, bVisible);
        QCOMPARE(fbVisible(fPropiedad("p", sAccesoPropiedad), sLetra, qint16(iLectura), iMascara, bConG), bVisible);
    }

    void empaqueSubgrupos_data()
    {
        QTest::addColumn<QList<int>>("lineas");
        QTest::addColumn<QList<int>>("anchos");
        QTest::addColumn<QList<QRect>>("marcos");   // left, top, width, height in twips
        QTest::newRow("tres y una nueva columna")
            << QList<int>{10, 10, 0, 1} << QList<int>{30, 30, 30, 30}
            << QList<QRect>{{188, 94, 7200, 3465}, {188, 3559, 7200, 3465}, {188, 7024, 7200, 315},
                            {7628, 94, 7200, 630}};
        QTest::newRow("columna de 42") << QList<int>{5, 5, 2} << QList<int>{30, 42, 30}
                                       << QList<QRect>{{188, 94, 7200, 1890}, {188, 1984, 10080, 1890},
                                                       {188, 3874, 7200, 945}};
        QTest::newRow("siguiente columna tras 30 y 42")
            << QList<int>{10, 11, 3} << QList<int>{30, 42, 30}
            << QList<QRect>{{188, 94, 7200, 3465}, {188, 3559, 10080, 3780}, {10508, 94, 7200, 1260}};
        QTest::newRow("23 lineas") << QList<int>{23, 2} << QList<int>{30, 30}
                                   << QList<QRect>{{428, 94, 7200, 7560}, {7868, 94, 7200, 945}};
        QTest::newRow("vacio") << QList<int>{0} << QList<int>{0} << QList<QRect>{{188, 94, 0, 315}};
    }
    void empaqueSubgrupos()
    {
        QFETCH(QList<int>, lineas);
        QFETCH(QList<int>, anchos);
        QFETCH(QList<QRect>, marcos);
        tGrupo g;
        g.iNumeroSubgrupos = qint16(lineas.size());
        g.Subgrupos.resize(lineas.size() + 1);
        for (int j = 0; j < lineas.size(); ++j) {
            g.Subgrupos[j].lLineas = lineas[j];
            g.Subgrupos[j].lAncho = anchos[j];
        }
        const QVector<tRectTwips> r = fUbicarSubgrupos(g);
        QCOMPARE(r.size(), marcos.size());
        for (int j = 0; j < r.size(); ++j)
            QCOMPARE(QRect(r[j].lLeft, r[j].lTop, r[j].lWidth, r[j].lHeight), marcos[j]);
    }

    void anchoSubgrupo()
    {
        // Rows within 30 columns keep the frame's width; a wider row widens it.
        QCOMPARE(flAnchoSubgrupo(30, 750 + 240 * 19), 30);
        QCOMPARE(flAnchoSubgrupo(42, 750 + 240 * 19), 42);
        // An option label of 20 columns after a name of 12: right edge at 8670 twips.
        QCOMPARE(flAnchoSubgrupo(30, 750 + 240 * 13 + 240 * 20), 38);
    }

    void geometriaPagina()
    {
        const tGeometriaPagina g = fGeometriaPagina(12375, 7935, 255, 255);
        QCOMPARE(g.fFondoLeft, 93.75f);
        QCOMPARE(g.fFondoTop, 375.0f);
        QCOMPARE(g.fFondoWidth, 12187.5f);
        QCOMPARE(g.fFondoHeight, 7466.25f);
        QCOMPARE(g.fDeslizableWidth, 11932.5f);
        QCOMPARE(g.fDeslizableHeight, 14932.5f);
        QCOMPARE(g.fVScrollLeft, 11932.5f);
        QCOMPARE(g.fVScrollHeight, 7211.25f);
        QCOMPARE(g.fHScrollTop, 7211.25f);
        QCOMPARE(g.fHScrollWidth, 12187.5f);
    }

    // ---- the demo models ----

    void demos_data()
    {
        QTest::addColumn<QString>("sModelo");
        for (const char* s : {"ZR1", "ZR2", "ZR2R", "ZMR", "ZWB"}) QTest::newRow(s) << QString(s);
    }
    void demos()
    {
        QFETCH(QString, sModelo);
        MensajesPrueba mensajes;
        srSeleccionar(sModelo);
        QCOMPARE(mensajes.cuenta(), 0);
        PaginaPropiedades& pg = *m_pPagina;
        QVERIFY(pg.Tab_Propiedades->isVisible());
        QCOMPARE(pg.Tab_Propiedades->Tabs(), int(iNumeroGrupos));
        QCOMPARE(pg.Tab_Propiedades->Tab(), 0);
        QCOMPARE(pg.Tab_Propiedades->TabsPerRow(), 16);
        // One page of four elements per group; group 0 uses the design elements.
        QCOMPARE(pg.Frm_Fondo.cargados(), iNumeroGrupos - 1);
        QCOMPARE(pg.Frm_Fondo_Deslizable.cargados(), iNumeroGrupos - 1);
        QCOMPARE(pg.VScroll_Fondo.cargados(), iNumeroGrupos - 1);
        QCOMPARE(pg.HScroll_Fondo.cargados(), iNumeroGrupos - 1);
        int iSubgrupos = 0, iMarco = 0;
        for (qint16 i = 0; i < iNumeroGrupos; ++i) {
            const tGrupo& g = aGrupos[i];
            QCOMPARE(pg.Tab_Propiedades->TabCaption(i), g.sNombre);
            QCOMPARE(pg.Frm_Fondo[i]->parentWidget(), pg.Tab_Propiedades->pagina(i));
            QCOMPARE(pg.Frm_Fondo[i]->windowTitle(), QString::number(i));
            QCOMPARE(pg.Frm_Fondo_Deslizable[i]->parentWidget(), pg.Frm_Fondo[i]);
            const bool bConImagen = QStringList{"IDENTIFICACION", "MEDICIONES", "CONFIGURACION", "HISTORICO"}.contains(g.sNombre);
            QCOMPARE(!pg.Tab_Propiedades->TabPicture(i).isNull(), bConImagen);
            QVERIFY(g.iNumeroSubgrupos >= 1);
            // Frames are numbered on across groups.
            for (qint16 j = 0; j < g.iNumeroSubgrupos; ++j, ++iMarco) {
                QCOMPARE(int(g.Subgrupos[j].iIndiceMarco), iMarco);
                QGroupBox* f = pg.Frame_Subgrupo[iMarco];
                QVERIFY(f);
                QCOMPARE(f->parentWidget(), pg.Frm_Fondo_Deslizable[i]);
                QCOMPARE(f->title(), g.Subgrupos[j].sNombre);
                QVERIFY(!f->isHidden());
            }
            iSubgrupos += g.iNumeroSubgrupos;
            // Frames of a page never overlap, and every shown widget in a frame lies inside it.
            for (qint16 a = 0; a < g.iNumeroSubgrupos; ++a) {
                QGroupBox* fa = pg.Frame_Subgrupo[g.Subgrupos[a].iIndiceMarco];
                for (qint16 b = a + 1; b < g.iNumeroSubgrupos; ++b) {
                    QGroupBox* fb = pg.Frame_Subgrupo[g.Subgrupos[b].iIndiceMarco];
                    if (fa->width() > 0 && fb->width() > 0)
                        QVERIFY2(!fa->geometry().intersects(fb->geometry()),
                                 qPrintable(g.Subgrupos[a].sNombre + " / " + g.Subgrupos[b].sNombre));
                }
                for (QWidget* w : fa->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (w->isHidden()) continue;
                    QVERIFY2(QRect(QPoint(0, 0), fa->size()).contains(w->geometry()),
                             qPrintable(w->objectName() + " in " + g.Subgrupos[a].sNombre));
                }
            }
            // The sliding frame holds everything placed on it.
            QFrame* d = pg.Frm_Fondo_Deslizable[i];
            for (QWidget* w : d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (!w->isHidden()) QVERIFY2(QRect(QPoint(0, 0), d->size()).contains(w->geometry()), qPrintable(w->objectName()));
        }
        QCOMPARE(pg.Frame_Subgrupo.cargados(), iSubgrupos - 1);
        srVerificarElementos();
        // The pages: each group's tab, grabbed for a person to look at.
        for (qint16 i = 0; i < iNumeroGrupos; ++i) {
            pg.Tab_Propiedades->setTab(i);
            QCoreApplication::processEvents();
            srCaptura(QStringLiteral("%1_%2").arg(sModelo).arg(i));
        }
    }

    // Tab pictures, report pre-selection and the group markers by exact group name.
    void clasificacionGrupos()
    {
        srFijarMapa({Reg{"ID", "0", "a"}, Reg{"Mediciones", "1", "b"}, Reg{"MEDICIONES", "2", "c"},
                     Reg{"MONITOREO", "3", "d"}, Reg{"CONFIGURACIÓN", "4", "e"}, Reg{"HISTÓRICO", "5", "f"},
                     Reg{"OTRO", "6", "g"}});
        srSeleccionar(kModeloPrueba);
        PaginaPropiedades& pg = *m_pPagina;
        const QList<int> imagenes{1, 0, 2, 2, 3, 4, 0};
        const QList<bool> imprimibles{true, false, false, false, true, true, false};
        for (int i = 0; i < imagenes.size(); ++i) {
            const QPixmap p = pg.Tab_Propiedades->TabPicture(i);
            if (imagenes[i] == 0) QVERIFY2(p.isNull(), qPrintable(aGrupos[i].sNombre));
            else QCOMPARE(p.cacheKey(), m_iconos.imagen(imagenes[i]).cacheKey());
            QCOMPARE(aGrupos[i].bImprimible, imprimibles[i]);
        }
        QCOMPARE(iGrupoMediciones, qint16(3));
        QCOMPARE(iGrupoConfiguracion, qint16(4));
        pg.srDescargarPropiedades();
        QCOMPARE(iGrupoMediciones, qint16(-1));
    }

    // The fault records of a history group: one compact block, part names as column heads.
    void bloqueCompacto()
    {
        srSeleccionar(QStringLiteral("ZMR"));
        const qint16 h = fiGrupo("HISTORICO");
        QVERIFY(h >= 0);
        int iC0 = 0;
        for (qint16 i = 0; i < h; ++i) iC0 += aGrupos[i].iNumeroPropiedades;
        const tGrupo& g = aGrupos[h];
        const tPropiedad& p0 = g.Propiedades[0];
        QVERIFY(p0.bRango);
        // The parts of element 0 share its row; each head stands one ordinary row above.
        int iPartes = 0;
        while (iPartes < g.iNumeroPropiedades && g.Propiedades[iPartes].iIndiceRango == 0) ++iPartes;
        QVERIFY(iPartes > 1);
        PaginaPropiedades& pg = *m_pPagina;
        int iX = -1;
        for (int k = 0; k < iPartes; ++k) {
            QLabel* cabeza = pg.Lbl_Texto[iC0 + k];
            QVERIFY(cabeza);
            QCOMPARE(cabeza->text(), fTextoDespuesDePunto(g.Propiedades[k].sNombre));
            QCOMPARE(cabeza->y(), twipsAPixeles(350));
            QVERIFY(cabeza->x() > iX);
            iX = cabeza->x();
        }
        // No heads for the other elements; their rows follow at the compact pitch.
        for (int k = iPartes; k < g.iNumeroPropiedades; ++k) QVERIFY(!pg.Lbl_Texto[iC0 + k]);
        for (int e = 0; e < 3; ++e) {
            const int k = e * iPartes;
            QCOMPARE(g.Propiedades[k].iIndiceRango, qint16(e));
            QWidget* w = g.Propiedades[k].bCargadoEtiquetaValor ? static_cast<QWidget*>(pg.Lbl_Valor[iC0 + k])
                                                                 : pg.Enumerado[iC0 + k];
            QVERIFY(w);
            QCOMPARE(w->y(), twipsAPixeles(245 * (e + 1) + 350));
            QCOMPARE(w->x(), twipsAPixeles(750));
        }
    }

    // Small maps: a subgroup longer than 22 lines, rows hidden by kind or access, a group with no
    // visible row, option lists, check boxes and LEDs.
    void mapasPequenos()
    {
        QVector<Reg> mapa;
        for (int k = 0; k < 25; ++k) mapa << Reg{"LARGO", QString::number(k), QStringLiteral("Variable %1").arg(k)};
        mapa << Reg{"LARGO", "30", "Otra", "F3", "R", "CORTO"};
        mapa << Reg{"ACCESO", "40", "Solo escritura", "F3", "W", "A"};
        mapa << Reg{"ACCESO", "41", "Sin formato", "XYZ", "RW", "A"};
        mapa << Reg{"ACCESO", "42", "Reposicion", "F19", "RW", "A"};
        mapa << Reg{"ACCESO", "43", "Lectura", "F3", "R", "A"};
        mapa << Reg{"VACIO", "50", "Nada 1", "XYZ", "R", "V"};
        mapa << Reg{"VACIO", "51", "Nada 2", "XYZ", "R", "V"};
        srFijarMapa(mapa);
        srSeleccionar(kModeloPrueba);
        PaginaPropiedades& pg = *m_pPagina;
        QCOMPARE(int(iNumeroGrupos), 3);

        // LARGO: 25 lines stand alone in column 1; the next subgroup starts another column.
        const tGrupo& largo = aGrupos[0];
        QCOMPARE(largo.iNumeroSubgrupos, qint16(2));
        QCOMPARE(largo.Subgrupos[0].lLineas, 25);
        QGroupBox* f0 = pg.Frame_Subgrupo[0];
        QCOMPARE(f0->geometry(), fRectPx(428, 94, 240 * largo.Subgrupos[0].lAncho, 315 * 26));
        const int iColumna2 = 1 + largo.Subgrupos[0].lAncho + 1;
        QCOMPARE(pg.Frame_Subgrupo[1]->geometry(), fRectPx(240 * iColumna2 + 188, 94, 240 * 30, 630));
        // Rows inside a frame: Ac at the left edge, name at 750, one line per row.
        QCOMPARE(pg.Lbl_Texto[3]->parentWidget(), f0);
        QCOMPARE(pg.Lbl_Texto[3]->geometry(), fRectPx(750, 315 * 4, 12 * 240, 255));
        QCOMPARE(pg.Lbl_Valor[3]->geometry(), fRectPx(750 + 13 * 240, 315 * 4, 6 * 240, 255));
        QVERIFY(!pg.Check_Actualizar[3]);   // read-only: no "Ac"

        // ACCESO: iC 26..29.
        const int iC = 26;
        // Write-only F3: the value label (asks "R") hidden, the text box shown after the name.
        QVERIFY(pg.Lbl_Valor[iC]->isHidden());
        QVERIFY(!pg.Text_Texto[iC]->isHidden());
        QCOMPARE(pg.Text_Texto[iC]->x(), twipsAPixeles(750 + 13 * 240));
        QVERIFY(!pg.Check_Actualizar[iC]->isHidden());
        QCOMPARE(pg.Check_Actualizar[iC]->geometry(), fRectPx(30, 315 * 1, 495, 255));
        // No format: the row is created but nothing of it shows.
        QVERIFY(pg.Lbl_Texto[iC + 1]->isHidden());
        QVERIFY(pg.Lbl_Valor[iC + 1]->isHidden());
        QVERIFY(!pg.Text_Texto[iC + 1]);
        // An option list: the option label instead of a value label, and a combo with the options.
        const tPropiedad& reposicion = aGrupos[1].Propiedades[2];
        QVERIFY(!pg.Lbl_Valor[iC + 2]);
        QVERIFY(!pg.Enumerado[iC + 2]->isHidden());
        QComboBox* combo = pg.Combo_Valor[iC + 2];
        QVERIFY(combo && !combo->isHidden());
        QCOMPARE(combo->count(), int(reposicion.iNumeroOpciones));
        for (int j = 0; j < combo->count(); ++j) QCOMPARE(combo->itemText(j), reposicion.sOpciones[j]);
        QCOMPARE(combo->width(), pg.Enumerado[iC + 2]->width());
        QCOMPARE(combo->currentIndex(), -1);
        // No option chosen shows an empty box, never the control's name.
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(combo->placeholderText(), QString());
        // A read-only value: no write widgets.
        QVERIFY(pg.Text_Texto[iC + 3]->isHidden() && !pg.Check_Actualizar[iC + 3]);
        QVERIFY(!pg.Lbl_Valor[iC + 3]->isHidden());

        // VACIO: a page with its frame and no visible row.
        QCOMPARE(pg.Frm_Fondo[2]->parentWidget(), pg.Tab_Propiedades->pagina(2));
        QVERIFY(pg.Lbl_Texto[iC + 4]->isHidden() && pg.Lbl_Texto[iC + 5]->isHidden());
        srVerificarElementos();
        pg.Tab_Propiedades->setTab(1);
        QCoreApplication::processEvents();
        srCaptura("prueba_acceso");
        pg.Tab_Propiedades->setTab(0);
        QCoreApplication::processEvents();
        srCaptura("prueba_largo");
    }

    // The first property uses the design elements; a new device finds them without the options
    // and texts of the one before.
    void elementoCero()
    {
        srFijarMapa({Reg{"G", "0", "Modo", "F19", "RW", "S"}, Reg{"G", "1", "Valor", "F3", "RW", "S"}});
        srSeleccionar(kModeloPrueba);
        PaginaPropiedades& pg = *m_pPagina;
        QCOMPARE(pg.Combo_Valor.cargados(), 0);
        QComboBox* c = pg.Combo_Valor[0];
        QCOMPARE(c->count(), int(aGrupos[0].Propiedades[0].iNumeroOpciones));
        QCOMPARE(pg.Lbl_Texto[0]->text(), QString("Modo"));
        QCOMPARE(pg.Lbl_Texto[0]->parentWidget(), pg.Frame_Subgrupo[0]);
        // Placements into a subgroup: its width follows the latest cursor column, at least 30.
        tSubgrupo& S = aGrupos[0].Subgrupos[0];
        const qint32 lLineas = S.lLineas;
        for (const auto& [lColumna, lAncho] : {std::pair{13, 30}, std::pair{42, 42}, std::pair{20, 30}}) {
            pg.srUbicar(pg.Lbl_Valor[1], 0, 1, 0, 1440, 255, lColumna, 750, 350);
            QCOMPARE(S.lAncho, lAncho);
        }
        QCOMPARE(S.lLineas, lLineas);
        const int n = c->count();
        srSeleccionar(kModeloPrueba);
        QCOMPARE(pg.Combo_Valor[0]->count(), n);
        pg.srDescargarPropiedades();
        QCOMPARE(pg.Lbl_Texto[0]->parentWidget(), pg.Frm_Fondo[0]);
        QVERIFY(pg.Lbl_Texto[0]->isHidden());
    }

    // A table cell has no widgets; a group whose first property is one gets the table picture.
    void celdaDeTabla()
    {
        srFijarMapa({Reg{"A", "0", "a"}, Reg{"B", "1", "b"}, Reg{"B", "2", "c"}});
        srSeleccionar(kModeloPrueba);
        PaginaPropiedades& pg = *m_pPagina;
        tPropiedad& p = aGrupos[1].Propiedades[0];
        p.bTipoSinControles = true;
        p.bCargadoEtiquetaTexto = true;
        p.bCargadoEtiquetaValor = p.bCargadoTexto = p.bCargadoActualizar = true;
        const int iAntes = pg.fiElementosCargados();
        qint32 iColumna = 0, iLinea = 0, iBloque = 0;
        pg.srCargarObjetosPropiedad(1, 0, 200, iColumna, iLinea, iBloque);
        QCOMPARE(pg.fiElementosCargados(), iAntes);
        QVERIFY(p.bCargadoEtiquetaTexto);   // left as it was
        QVERIFY(!p.bCargadoEtiquetaValor && !p.bCargadoTexto && !p.bCargadoActualizar && !p.bCargadoLed);
        QCOMPARE(pg.Picture_Tabla->parentWidget(), pg.Frm_Fondo_Deslizable[1]);
        QCOMPARE(pg.Tab_Propiedades->Tab(), 1);
        QCOMPARE(pg.Picture_Tabla->y(), twipsAPixeles(375));
        pg.srDescargarPropiedades();
        QCOMPARE(pg.Picture_Tabla->parentWidget(), pg.Frm_Fondo[0]);
        QVERIFY(pg.Picture_Tabla->isHidden());
    }

    // ---- painting ----

    // Showing the pages paints them, and takes no repaint from anything else on screen: a widget
    // of the window and one of a dialog, each asking from its own paint to be painted again (as
    // an animation asks for its next frame), are painted again. The previous device's teardown is
    // painted before the build, or not.
    void cadaVentanaPintadaTrasMostrarLasPaginas_data()
    {
        QTest::addColumn<bool>("bDescargaPintada");
        QTest::newRow("descarga y carga seguidas") << false;
        QTest::newRow("descarga ya pintada") << true;
    }
    void cadaVentanaPintadaTrasMostrarLasPaginas()
    {
        QFETCH(bool, bDescargaPintada);
        srFijarMapa({Reg{"G", "0", "Uno"}, Reg{"G", "1", "Dos"}, Reg{"H", "2", "Tres"}});
        srSeleccionar(kModeloPrueba);
        QDialog dialogo;
        dialogo.resize(200, 100);
        auto* enDialogo = new Pintable(&dialogo);
        enDialogo->setGeometry(10, 10, 100, 50);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        auto* enVentana = new Pintable(m_pVentana);
        enVentana->setGeometry(0, 0, 30, 20);
        enVentana->show();
        enVentana->raise();
        QTRY_VERIFY(enDialogo->iPintadas > 0 && enVentana->iPintadas > 0);
        m_pPagina->srDescargarPropiedades();
        iModeloSeleccionado = kModeloPrueba;
        if (bDescargaPintada) QCoreApplication::processEvents();
        ContadorPintadas pintadas;
        for (Pintable* w : {enDialogo, enVentana}) {
            w->bPedirOtra = true;
            w->repaint();
        }
        const int iDialogo = enDialogo->iPintadas, iVentana = enVentana->iPintadas;
        srCargarPropiedades();
        // The tab strip, a subgroup frame, labels with and without their own background.
        for (QWidget* w : std::initializer_list<QWidget*>{m_pPagina->Tab_Propiedades, m_pPagina->Frame_Subgrupo[0],
                                                          m_pPagina->Lbl_Texto[0], m_pPagina->Lbl_Valor[0]}) {
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            QTRY_VERIFY2(pintadas.fiDe(w) > 0, qPrintable(w->objectName()));
        }
        auto sinPintar = [&] {
            QStringList l;
            if (enDialogo->iPintadas == iDialogo) l << "dialogo";
            if (enVentana->iPintadas == iVentana) l << "ventana";
            return l;
        };
        (void)QTest::qWaitFor([&] { return sinPintar().isEmpty(); });
        QCOMPARE(sinPintar(), QStringList());
        delete enVentana;
    }

    // ---- teardown ----

    void descargaSinFugas()
    {
        PaginaPropiedades& pg = *m_pPagina;
        const int iAntes = QApplication::allWidgets().size();
        srSeleccionar(QStringLiteral("ZMR"));
        const int iZmr = QApplication::allWidgets().size();
        QVERIFY(iZmr > iAntes + 300);
        srSeleccionar(QStringLiteral("ZR1"));
        const int iZr1 = QApplication::allWidgets().size();
        for (int n = 0; n < 3; ++n) {
            srSeleccionar(QStringLiteral("ZMR"));
            QCOMPARE(QApplication::allWidgets().size(), iZmr);
            srSeleccionar(QStringLiteral("ZR1"));
            QCOMPARE(QApplication::allWidgets().size(), iZr1);
        }
        const int iGrupos = iNumeroGrupos;
        pg.srDescargarPropiedades();
        QCOMPARE(QApplication::allWidgets().size(), iAntes);
        QCOMPARE(pg.fiElementosCargados(), 0);
        QCOMPARE(iModeloSeleccionado, qint16(-1));
        QCOMPARE(iNumeroGrupos, qint16(0));
        QCOMPARE(iGrupoMediciones, qint16(-1));
        QCOMPARE(aGrupos.size(), 1);
        QCOMPARE(pg.Tab_Propiedades->Tabs(), 3);
        QCOMPARE(pg.Tab_Propiedades->TabsPerRow(), iGrupos);
        QCOMPARE(pg.Tab_Propiedades->Tab(), 0);
        QCOMPARE(pg.Tab_Propiedades->TabCaption(0), QString("T-0"));
        QCOMPARE(pg.Tab_Propiedades->TabCaption(2), QString("T-2"));
        QCOMPARE(pg.Frm_Fondo[0]->parentWidget(), pg.Tab_Propiedades->pagina(0));
        QCOMPARE(pg.Frame_Subgrupo[0]->parentWidget(), pg.Frm_Fondo[0]);
        QVERIFY(pg.Combo_Auxiliar_Historico->isHidden());
        QVERIFY(pg.Tab_Propiedades->isVisible());
        // Again with nothing loaded: only the tab strip and the markers change.
        pg.srDescargarPropiedades();
        QCOMPARE(pg.Tab_Propiedades->TabsPerRow(), 3);
        QCOMPARE(QApplication::allWidgets().size(), iAntes);
    }

    // The fault selector goes onto the page of the group the type configuration names.
    void selectorDeFallas()
    {
        srSeleccionar(QStringLiteral("ZMR"));
        PaginaPropiedades& pg = *m_pPagina;
        const qint16 c = fiGrupo(tConfiguracionHistorico.sGrupoComplementarioHistorico);
        QVERIFY(c >= 0);
        QCOMPARE(pg.Combo_Auxiliar_Historico->parentWidget(), pg.Frm_Fondo[c]);
        QVERIFY(!pg.Combo_Auxiliar_Historico->isHidden());
        QCOMPARE(pg.Combo_Auxiliar_Historico->y(), 0);
        QCOMPARE(pg.Combo_Auxiliar_Historico->placeholderText(), QString("N# Falla"));
        QCOMPARE(pg.Combo_Auxiliar_Historico->currentIndex(), -1);
        // It stands to the right of the group's first frame.
        QGroupBox* f = pg.Frame_Subgrupo[aGrupos[c].Subgrupos[0].iIndiceMarco];
        QVERIFY(pg.Combo_Auxiliar_Historico->x() >= f->x() + f->width());
        // A model without that group leaves it hidden.
        srSeleccionar(QStringLiteral("ZR1"));
        QVERIFY(tConfiguracionHistorico.sGrupoComplementarioHistorico.isEmpty());
        QVERIFY(pg.Combo_Auxiliar_Historico->isHidden());
    }

    // ---- scrolling ----

    void desplazamiento()
    {
        srSeleccionar(QStringLiteral("ZMR"));
        PaginaPropiedades& pg = *m_pPagina;
        QFrame* d = pg.Frm_Fondo_Deslizable[1];
        pg.VScroll_Fondo[1]->setValue(4);
        QCOMPARE(d->y(), twipsAPixeles(-3000));
        QCOMPARE(pg.VScroll_Fondo[1]->pageStep(), 10);
        pg.HScroll_Fondo[1]->setValue(2);
        QCOMPARE(d->x(), twipsAPixeles(-1500));
        pg.VScroll_Fondo[1]->setValue(0);
        QCOMPARE(d->y(), 0);
        // A table page redraws instead of sliding, and the next tick does not poll.
        int iRefrescos = 0;
        pg.srActualizarPantalla = [&] { ++iRefrescos; };
        aGrupos[1].Propiedades[0].bTipoSinControles = true;
        bSaltarLectura = false;
        pg.VScroll_Fondo[1]->setValue(3);
        QCOMPARE(iRefrescos, 1);
        QVERIFY(bSaltarLectura);
        QCOMPARE(d->y(), 0);
        aGrupos[1].Propiedades[0].bTipoSinControles = false;
        pg.srActualizarPantalla = nullptr;
        bSaltarLectura = false;
        // With nothing loaded the page-0 bars only slide their frame.
        pg.srDescargarPropiedades();
        pg.VScroll_Fondo[0]->setValue(1);
        QCOMPARE(pg.Frm_Fondo_Deslizable[0]->y(), twipsAPixeles(-750));
        pg.VScroll_Fondo[0]->setValue(0);
    }

    // ---- preference colours ----

    void coloresFilas_data()
    {
        QTest::addColumn<bool>("bAlternar");
        QTest::addColumn<QList<int>>("fondos");
        // Group 0: two ordinary rows, then a range of two elements with two parts at 100, 100, 101,
        // 101. Group 1 starts with a part at 101 (continues that row), then an ordinary row and a
        // table cell.
        const int A = 0xA, B = 0xB, C = 0xC, D = 0xD, F = 0xF;
        QTest::newRow("alternando") << true << QList<int>{A, C, A, B, C, D, D, A, F};
        QTest::newRow("sin alternar") << false << QList<int>{F, F, F, F, F, F, F, F, F};
    }
    void coloresFilas()
    {
        QFETCH(bool, bAlternar);
        QFETCH(QList<int>, fondos);
        struct tPreferencias pref;
        pref.bAlternarColores = bAlternar;
        pref.lColorFondo = 0xF;
        pref.lColorFondoA = 0xA;
        pref.lColorFondoB = 0xB;
        pref.lColorFondoC = 0xC;
        pref.lColorFondoD = 0xD;
        auto prop = [](qint32 lDireccion, bool bRango, qint16 iIndice) {
            tPropiedad p;
            p.lDireccion = lDireccion;
            p.bRango = bRango;
            p.iIndiceRango = iIndice;
            return p;
        };
        QVector<tGrupo> grupos(3);
        grupos[0].Propiedades = {prop(1, false, -1), prop(2, false, -1), prop(100, true, 0), prop(100, true, 0),
                                 prop(101, true, 1), prop(101, true, 1)};
        grupos[0].iNumeroPropiedades = 6;
        grupos[1].Propiedades = {prop(101, true, 1), prop(5, false, -1), prop(6, false, -1)};
        grupos[1].Propiedades[2].bTipoSinControles = true;
        grupos[1].iNumeroPropiedades = 3;
        const QVector<tColoresPropiedad> c = fColoresPaneles(grupos, 2, pref);
        QCOMPARE(c.size(), fondos.size());
        for (int n = 0; n < c.size(); ++n) QCOMPARE(c[n].lFondoValor, fondos[n]);
        QVERIFY(c[0].bTextos);
        QVERIFY(!c[8].bTextos);   // a table cell takes no text colours
        // A range element numbered -1 never starts a row.
        grupos[0].Propiedades = {prop(1, false, -1), prop(7, true, -1)};
        grupos[0].iNumeroPropiedades = 2;
        QCOMPARE(fColoresPaneles(grupos, 1, pref)[1].lFondoValor, bAlternar ? 0xB : 0xF);
    }

    void coloresEnLosControles()
    {
        srSeleccionar(QStringLiteral("ZMR"));
        PaginaPropiedades& pg = *m_pPagina;
        struct tPreferencias pref;
        pref.lLenguetasColorFondo = plataforma::RGB(255, 255, 255);
        pref.bAlternarColores = true;
        pref.lColorLetra = plataforma::RGB(0, 0, 128);
        pref.lColorEtiquetas = plataforma::RGB(128, 0, 0);
        pref.lColorFondo = 0x00E0E0E0;
        pg.srAplicarPreferencias(pref);
        const QVector<tColoresPropiedad> c = fColoresPaneles(aGrupos, iNumeroGrupos, pref);
        int n = 0;
        for (qint16 i = 0; i < iNumeroGrupos; ++i) {
            QCOMPARE(pg.Frm_Fondo_Deslizable[i]->palette().color(QPalette::Window), Qt::white);
            for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k, ++n) {
                const tPropiedad& p = aGrupos[i].Propiedades[k];
                // The fault ring's labels were built hidden, and stay so on their new colours until
                // their records are read.
                const QColor letra = fbGrupoDelAnillo(i) ? plataforma::fcColor(c[n].lFondoValor) : QColor(0, 0, 128);
                if (p.bCargadoEtiquetaValor) {
                    QCOMPARE(pg.Lbl_Valor[n]->palette().color(QPalette::Window), plataforma::fcColor(c[n].lFondoValor));
                    QCOMPARE(pg.Lbl_Valor[n]->palette().color(QPalette::WindowText), letra);
                }
                if (p.bCargadoEnumerado) {
                    QCOMPARE(pg.Enumerado[n]->palette().color(QPalette::Window), plataforma::fcColor(c[n].lFondoValor));
                    QCOMPARE(pg.Enumerado[n]->palette().color(QPalette::WindowText), letra);
                }
                if (p.bCargadoEtiquetaTexto)
                    QCOMPARE(pg.Lbl_Texto[n]->palette().color(QPalette::WindowText), QColor(128, 0, 0));
                if (p.bCargadoActualizar)
                    QCOMPARE(pg.Check_Actualizar[n]->palette().color(QPalette::Window), Qt::white);
            }
        }
        // The LED square took the tab colour.
        QCOMPARE(m_leds.imagen(1).toImage().pixelColor(0, 0), QColor(Qt::white));
        for (qint16 i = 0; i < iNumeroGrupos; ++i) {
            pg.Tab_Propiedades->setTab(i);
            QCoreApplication::processEvents();
            srCaptura(QStringLiteral("ZMR_colores_%1").arg(i));
        }
    }

    // ---- the view the formatters write to ----

    void vista()
    {
        srFijarMapa({Reg{"G", "0", "Primero"}, Reg{"G", "1", "Valor"}, Reg{"G", "2", "Modo", "F19", "RW"},
                     Reg{"G", "3", "Alarmas", "F18"}});
        srSeleccionar(kModeloPrueba);
        PaginaPropiedades& pg = *m_pPagina;
        VistaValores& v = Vista();
        QCOMPARE(&v, static_cast<VistaValores*>(&pg));
        int iValor = -1, iEnumerado = -1, iLed = -1, n = 0;
        for (qint16 i = 0; i < iNumeroGrupos; ++i)
            for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k, ++n) {
                const tPropiedad& p = aGrupos[i].Propiedades[k];
                if (iValor < 0 && p.bCargadoEtiquetaValor && n > 0) iValor = n;
                if (iEnumerado < 0 && p.bCargadoEnumerado) iEnumerado = n;
                if (iLed < 0 && p.bCargadoLed) iLed = n;
            }
        QVERIFY(iValor > 0 && iEnumerado > 0 && iLed > 0);
        v.srFijarTexto(ControlValor::Lbl_Valor, qint16(iValor), "12.5 V");
        QCOMPARE(pg.Lbl_Valor[iValor]->text(), QString("12.5 V"));
        v.srFijarTexto(ControlValor::Enumerado, qint16(iEnumerado), "Manual");
        QCOMPARE(pg.Enumerado[iEnumerado]->text(), QString("Manual"));
        v.srFijarColorLetra(ControlValor::Lbl_Valor, qint16(iValor), plataforma::RGB(255, 0, 0));
        QCOMPARE(pg.Lbl_Valor[iValor]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(v.flColorFondo(ControlValor::Lbl_Valor, qint16(iValor)), 0x00404000);
        v.srMostrarLed(qint16(iLed), true);
        QVERIFY(!pg.Image_Led_Encendido[iLed]->isHidden());
        QVERIFY(pg.Image_Led_Apagado[iLed]->isHidden());
        v.srMostrarLed(qint16(iLed), false);
        QVERIFY(pg.Image_Led_Encendido[iLed]->isHidden());
        QVERIFY(!pg.Image_Led_Apagado[iLed]->isHidden());
        v.srOcultarLed(qint16(iLed));
        QVERIFY(pg.Image_Led_Encendido[iLed]->isHidden() && pg.Image_Led_Apagado[iLed]->isHidden());
        v.srMostrarMensajeLeyendo(true);
        QVERIFY(!m_pLeyendo->isHidden());
        v.srMostrarMensajeLeyendo(false);
        QVERIFY(m_pLeyendo->isHidden());
        // Elements that do not exist are left alone (a refresh after a teardown).
        v.srFijarTexto(ControlValor::Lbl_Valor, 32000, "x");
        v.srFijarTexto(ControlValor::Enumerado, qint16(iValor), "x");
        v.srMostrarLed(-1, true);
        QCOMPARE(v.flColorFondo(ControlValor::Enumerado, 32000), 0);
        pg.srDescargarPropiedades();
        v.srFijarTexto(ControlValor::Lbl_Valor, qint16(iValor), "x");
    }
};

QTEST_MAIN(TstPaneles)
#include "tst_paneles.moc"
