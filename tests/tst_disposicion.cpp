// The main window's layout: the arithmetic of each region at the design size and at two others,
// with its edge cases; then the real window resized under the offscreen platform, its maximised
// chart, three property groups, and pictures of the whole window.
#include "carpeta_prueba.h"
#include "conductor_modal.h"
#include "mensajes_prueba.h"

#include "app/disposicion_principal.h"
#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_hechicero.h"
#include "app/iconos_barra.h"
#include "app/registro_conexion.h"
#include "app/reinicio.h"
#include "catalogue/catalogo.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "formats/constructor.h"
#include "panels/ajuste_grupos.h"
#include "panels/pagina_propiedades.h"
#include "platform/geometria_twips.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"
#include "platform/superficie.h"
#include "reports/pagina_previsualizacion.h"
#include "state/estado.h"
#include "trends/ajuste_grafico.h"
#include "trends/grafico.h"
#include "trends/pagina_grafico.h"

#include <QDeadlineTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using disposicion::Medida;
using plataforma::twipsAPixeles;

Q_DECLARE_METATYPE(Medida)

namespace {
// "keep" in the tables.
const Medida kMantener = std::nullopt;
}

class TstDisposicion : public QObject {
    Q_OBJECT

    static bool esperar(const std::function<bool()>& cond, int iMs = 10000)
    {
        QDeadlineTimer limite(iMs);
        while (!cond() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return cond();
    }

    // The window resized so that its client area (below the menu bar) has this size in pixels.
    static void srCliente(Form1* f, int iAncho, int iAlto)
    {
        f->resize(iAncho, iAlto + f->MenuBar->heightForWidth(iAncho));
        QCoreApplication::processEvents();
        if (f->Cliente->height() != iAlto) f->resize(iAncho, iAlto + (f->height() - f->Cliente->height()));
        QCoreApplication::processEvents();
    }

    static QRect rect(double l, double t, double w, double h) { return plataforma::fRectPixeles(QRectF(l, t, w, h)); }

    // W and H of the rules for the present client area.
    static double fdW(Form1* f) { return plataforma::pixelesATwips(f->Cliente->width()); }
    static double fdH(Form1* f)
    {
        return plataforma::pixelesATwips(f->Cliente->height()) + disposicion::diseno::kAltoMarcoVentana;
    }

    // A widget of the client area must lie inside it.
    static QString fsFuera(Form1* f, QWidget* w)
    {
        const QRect r(w->mapTo(f->Cliente, QPoint(0, 0)), w->size());
        return f->Cliente->rect().contains(r) ? QString() : w->objectName() + " " + QString::number(r.x()) + "," +
                                                                 QString::number(r.y()) + " " + QString::number(r.width()) +
                                                                 "x" + QString::number(r.height());
    }

    CarpetaPrueba* m_pCarpeta = nullptr;

private slots:
    void initTestCase()
    {
        m_pCarpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(m_pCarpeta->valida());
    }
    void cleanupTestCase() { delete m_pCarpeta; }

    // ---- the arithmetic ----

    void tabComponentes_data()
    {
        QTest::addColumn<double>("W");
        QTest::addColumn<double>("H");
        QTest::addColumn<double>("dTop");
        QTest::addColumn<Medida>("ancho");
        QTest::addColumn<Medida>("alto");
        // Halves go to the even twip: 8572.5 -> 8572, 13192.5 -> 13192, 10987.5 -> 10988.
        QTest::newRow("diseño") << 15360.0 << 11550.0 << 2040.0 << Medida(14985) << Medida(8572);
        QTest::newRow("800x600") << 12000.0 << 9750.0 << 2040.0 << Medida(11625) << Medida(6772);
        QTest::newRow("1920x1080") << 28800.0 << 16170.0 << 2040.0 << Medida(28425) << Medida(13192);
        QTest::newRow("maximizado") << 15360.0 << 11550.0 << -375.0 << Medida(14985) << Medida(10988);
        QTest::newRow("cero se conserva") << 375.0 << 2977.5 << 2040.0 << kMantener << kMantener;
        QTest::newRow("negativo se conserva") << 300.0 << 2900.0 << 2040.0 << kMantener << kMantener;
        QTest::newRow("medio twip redondea a cero") << 375.5 << 2978.0 << 2040.0 << kMantener << kMantener;
    }
    void tabComponentes()
    {
        QFETCH(double, W);
        QFETCH(double, H);
        QFETCH(double, dTop);
        QFETCH(Medida, ancho);
        QFETCH(Medida, alto);
        const disposicion::tTabComponentes r = disposicion::fTabComponentes(W, H, dTop);
        QCOMPARE(r.ancho, ancho);
        QCOMPARE(r.alto, alto);
    }

    void lista_data()
    {
        QTest::addColumn<double>("W");
        QTest::addColumn<double>("dAnchoTitulo");
        QTest::addColumn<double>("dAnchoTC");
        QTest::addColumn<double>("dAltoTC");
        QTest::addColumn<double>("dFinMarcos");
        QTest::addColumn<Medida>("left");
        QTest::addColumn<Medida>("arbolAlto");
        QTest::addColumn<Medida>("listaAncho");
        QTest::addColumn<Medida>("listaAlto");
        QTest::newRow("diseño") << 15360.0 << 1650.0 << 14985.0 << 8572.0 << 8500.0 << Medida(10695) << Medida(7822) << Medida(11250)
                                << Medida(3911);
        QTest::newRow("800x600") << 12000.0 << 1650.0 << 11625.0 << 6772.0 << 0.0 << Medida(8175) << Medida(6022) << Medida(7890)
                                 << Medida(3011);
        // A narrow window: the title starts after the information frames instead of under them.
        QTest::newRow("800x600 junto a los marcos") << 12000.0 << 1650.0 << 11625.0 << 6772.0 << 8500.0 << Medida(8500)
                                                   << Medida(6022) << Medida(7890) << Medida(3011);
        QTest::newRow("1920x1080") << 28800.0 << 1650.0 << 28425.0 << 13193.0 << 0.0 << Medida(20775) << Medida(12443)
                                   << Medida(24690) << Medida(6222);   // 6221.5 -> 6222
        QTest::newRow("pequeño") << 1000.0 << 1650.0 << 3700.0 << 700.0 << 0.0 << kMantener << kMantener << kMantener << kMantener;
    }
    void lista()
    {
        QFETCH(double, W);
        QFETCH(double, dAnchoTitulo);
        QFETCH(double, dAnchoTC);
        QFETCH(double, dAltoTC);
        QFETCH(double, dFinMarcos);
        const disposicion::tLista r = disposicion::fLista(W, dAnchoTitulo, dAnchoTC, dAltoTC, 3360, dFinMarcos);
        QTEST(r.label1Left, "left");
        QTEST(r.arbolAlto, "arbolAlto");
        QTEST(r.listaAncho, "listaAncho");
        QTEST(r.listaAlto, "listaAlto");
    }

    void tabPropiedades_data()
    {
        QTest::addColumn<double>("dAnchoTC");
        QTest::addColumn<double>("dAltoTC");
        QTest::addColumn<Medida>("ancho");
        QTest::addColumn<Medida>("alto");
        QTest::newRow("diseño") << 14985.0 << 8572.0 << Medida(14704) << Medida(8010);   // 14703.75, 8009.5
        QTest::newRow("800x600") << 11625.0 << 6772.0 << Medida(11344) << Medida(6210);  // 11343.75, 6209.5
        QTest::newRow("cero") << 281.25 << 562.5 << kMantener << kMantener;
    }
    void tabPropiedades()
    {
        QFETCH(double, dAnchoTC);
        QFETCH(double, dAltoTC);
        const disposicion::tTabPropiedades r = disposicion::fTabPropiedades(dAnchoTC, dAltoTC);
        QTEST(r.ancho, "ancho");
        QTEST(r.alto, "alto");
    }

    // A group page: the sliding frame four times as wide and three times as tall as the visible
    // frame, the bars on its right and bottom edges, the corner between them free.
    void paginaGrupo_data()
    {
        QTest::addColumn<double>("dAnchoTP");
        QTest::addColumn<double>("dAltoTP");
        QTest::addColumn<double>("fondoAncho");
        QTest::addColumn<double>("fondoAlto");
        QTest::newRow("diseño") << 14704.0 << 8010.0 << 14516.0 << 7541.0;    // 14516.5 -> 14516
        QTest::newRow("800x600") << 11344.0 << 6210.0 << 11156.0 << 5741.0;   // 11156.5 -> 11156, 5741.25
        QTest::newRow("demasiado pequeño: se conserva") << 150.0 << 400.0 << 5000.0 << 3000.0;
    }
    void paginaGrupo()
    {
        QFETCH(double, dAnchoTP);
        QFETCH(double, dAltoTP);
        QFETCH(double, fondoAncho);
        QFETCH(double, fondoAlto);
        const disposicion::tPaginaGrupo g = disposicion::fPaginaGrupo(dAnchoTP, dAltoTP, 5000, 3000, 255, 240);
        QCOMPARE(g.fondoAncho, fondoAncho);
        QCOMPARE(g.fondoAlto, fondoAlto);
        QCOMPARE(g.deslizableAncho, 4 * fondoAncho);
        QCOMPARE(g.deslizableAlto, 3 * fondoAlto);
        QCOMPARE(g.vLeft + 255, fondoAncho);
        QCOMPARE(g.hTop + 240, fondoAlto);
        QCOMPARE(g.vAlto, g.hTop);      // the vertical bar stops where the horizontal one begins
        QCOMPARE(g.hAncho, g.vLeft);    // and the horizontal one where the vertical one begins
        QCOMPARE(disposicion::fdLeftSelectorFallas(120, 4500), 4920.0);
        QCOMPARE(disposicion::fTablaDibujo(0, 100).ancho, kMantener);
    }

    void reporteDatos_data()
    {
        QTest::addColumn<double>("dAnchoTC");
        QTest::addColumn<double>("dAltoTC");
        QTest::addColumn<Medida>("tdAncho");
        QTest::addColumn<Medida>("tdAlto");
        QTest::addColumn<bool>("bAncho");
        QTest::addColumn<double>("listas");
        QTest::addColumn<double>("marco");
        QTest::addColumn<double>("vLeft");
        QTest::addColumn<double>("imagenLeft");
        QTest::addColumn<bool>("bAlto");
        QTest::addColumn<double>("alto");
        // Tab_Datos 915 twips down the tab area; a 255-twip bar and a 12240-twip page picture.
        QTest::newRow("diseño") << 14985.0 << 8572.0 << Medida(14704) << Medida(7563) << true << 14329.0 << 14141.5
                                << 13886.5 << 917.0 << true << 6813.0;
        QTest::newRow("800x600") << 11625.0 << 6772.0 << Medida(11344) << Medida(5763) << true << 10969.0 << 10781.5
                                 << 10526.5 << -763.0 << true << 5013.0;
        QTest::newRow("1920x1080") << 28425.0 << 13192.0 << Medida(28144) << Medida(12183) << true << 27769.0 << 27581.5
                                   << 27326.5 << 7637.0 << true << 11433.0;
        // Too narrow and too low: nothing but the bar's top changes.
        QTest::newRow("pequeño") << 600.0 << 1500.0 << Medida(319) << Medida(491) << false << 0.0 << 0.0 << 0.0 << 0.0
                                 << false << 0.0;
    }
    void reporteDatos()
    {
        QFETCH(double, dAnchoTC);
        QFETCH(double, dAltoTC);
        const disposicion::tReporteDatos r = disposicion::fReporteDatos(dAnchoTC, dAltoTC, 915, 9000, 6000, 255, 12240);
        QTEST(r.tdAncho, "tdAncho");
        QTEST(r.tdAlto, "tdAlto");
        QTEST(r.bAncho, "bAncho");
        QTEST(r.bAlto, "bAlto");
        if (r.bAncho) {
            QTEST(r.listasAncho, "listas");
            QTEST(r.previsualizacionAncho, "marco");
            QTEST(r.vLeft, "vLeft");
            QTEST(r.imagenLeft, "imagenLeft");
        }
        if (r.bAlto) QTEST(r.alto, "alto");
        QCOMPARE(r.vTop, 0.0);
    }

    void barras_data()
    {
        QTest::addColumn<double>("W");
        QTest::addColumn<double>("dAnchoConexion");
        QTest::addColumn<Medida>("barra");
        QTest::addColumn<Medida>("conexion");
        QTest::addColumn<Medida>("registros");
        QTest::newRow("diseño") << 15360.0 << 5000.0 << Medida(15255) << Medida(9030) << Medida(4222.5);
        QTest::newRow("800x600") << 12000.0 << 5000.0 << Medida(11895) << Medida(5670) << Medida(862.5);
        QTest::newRow("1920x1080") << 28800.0 << 5000.0 << Medida(28695) << Medida(22470) << Medida(17662.5);
        // The connection frame's left edge past the window: it keeps its width, the log follows it.
        QTest::newRow("marco fuera") << 6000.0 << 9030.0 << Medida(5895) << kMantener << Medida(4222.5);
        // Too narrow for the log beside the frame's left part: the log keeps its width.
        QTest::newRow("registro sin sitio") << 11130.0 << 5000.0 << Medida(11025) << Medida(4800) << kMantener;
        // A rounded width of 30 or less leaves the button frame as it is; 31 does not.
        QTest::newRow("30 twips") << 30.4 << 9030.0 << kMantener << kMantener << Medida(4222.5);
        QTest::newRow("31 twips") << 30.6 << 9030.0 << Medida(-74) << kMantener << Medida(4222.5);
    }
    void barras()
    {
        QFETCH(double, W);
        QFETCH(double, dAnchoConexion);
        const disposicion::tBarras r = disposicion::fBarras(W, 6330, dAnchoConexion, 4620);
        QTEST(r.barraAncho, "barra");
        QTEST(r.conexionAncho, "conexion");
        QTEST(r.registrosAncho, "registros");
    }

    void plano_data()
    {
        QTest::addColumn<double>("dAltoLista");
        QTest::addColumn<double>("dAnchoTC");
        QTest::addColumn<double>("dAltoTC");
        QTest::addColumn<Medida>("top");
        QTest::addColumn<Medida>("ancho");
        QTest::addColumn<Medida>("alto");
        QTest::newRow("diseño") << 3911.0 << 14985.0 << 8572.0 << Medida(4095) << Medida(11250) << Medida(3817);
        QTest::newRow("800x600") << 3011.0 << 11625.0 << 6772.0 << Medida(3195) << Medida(7890) << Medida(2917);
        QTest::newRow("1920x1080") << 6221.0 << 28425.0 << 13192.0 << Medida(6405) << Medida(24690) << Medida(6127);
        QTest::newRow("pequeño") << 3911.0 << 3700.0 << 900.0 << Medida(4095) << kMantener << kMantener;
    }
    void plano()
    {
        QFETCH(double, dAltoLista);
        QFETCH(double, dAnchoTC);
        QFETCH(double, dAltoTC);
        const disposicion::tPlano r = disposicion::fPlano(90, dAltoLista, dAnchoTC, dAltoTC, 3360);
        QTEST(r.top, "top");
        QTEST(r.ancho, "ancho");
        QTEST(r.alto, "alto");
    }

    void grafico_data()
    {
        QTest::addColumn<bool>("bMostrada");
        QTest::addColumn<double>("dAnchoTC");
        QTest::addColumn<double>("dAltoTC");
        QTest::addColumn<bool>("bAjustado");
        QTest::addColumn<Medida>("altoFG");
        QTest::addColumn<Medida>("anchoFG");
        QTest::addColumn<Medida>("altoImagen");
        QTest::addColumn<Medida>("altoFGC");
        QTest::addColumn<Medida>("topSGV");
        QTest::addColumn<Medida>("anchoImagen");
        // Frame 390 twips down the tab area; picture at 3120, 120; column at 120, list at 3480.
        QTest::newRow("diseño") << true << 14985.0 << 8572.0 << true << Medida(8088.25) << Medida(14797.5)
                                << Medida(7968) << Medida(4233) << Medida(7713) << Medida(11678);
        QTest::newRow("800x600") << true << 11625.0 << 6772.0 << true << Medida(6288.25) << Medida(11437.5)
                                 << Medida(6168) << Medida(2433) << Medida(5913) << Medida(8318);
        QTest::newRow("1920x1080") << true << 28425.0 << 13192.0 << true << Medida(12708.25) << Medida(28237.5)
                                   << Medida(12588) << Medida(8853) << Medida(12333) << Medida(25118);
        // The page hidden: nothing moves.
        QTest::newRow("oculta") << false << 14985.0 << 8572.0 << false << kMantener << kMantener << kMantener
                                << kMantener << kMantener << kMantener;
        // A frame of 1125 twips or less: only the widths follow.
        QTest::newRow("marco bajo") << true << 14985.0 << 1600.0 << true << Medida(1116.25) << Medida(14797.5) << kMantener
                                    << kMantener << kMantener << Medida(11678);
        // Room for the column but not for the list: the list keeps its size.
        QTest::newRow("sin sitio para la lista") << true << 14985.0 << 4300.0 << true << Medida(3816.25)
                                                 << Medida(14797.5) << Medida(3696) << kMantener << kMantener
                                                 << Medida(11678);
        // A tab area too narrow for the frame's margins keeps the frame's width.
        QTest::newRow("estrecho") << true << 180.0 << 8572.0 << true << Medida(8088.25) << kMantener << Medida(7968)
                                  << Medida(4233) << Medida(7713) << Medida(10880);
    }
    void grafico()
    {
        QFETCH(bool, bMostrada);
        QFETCH(double, dAnchoTC);
        QFETCH(double, dAltoTC);
        disposicion::tEntradaGrafico e;
        e.bPaginaMostrada = bMostrada;
        e.anchoTC = dAnchoTC;
        e.altoTC = dAltoTC;
        e.topFG = 390;
        e.interior = {14000, 7000, 3120, 120, 120, 3480, 255, 255, 0, 5};
        const disposicion::tGrafico r = disposicion::fGrafico(e);
        QTEST(r.bAjustado, "bAjustado");
        QTEST(r.altoFG, "altoFG");
        QTEST(r.anchoFG, "anchoFG");
        QTEST(r.interior.altoImagen, "altoImagen");
        QTEST(r.interior.altoFGC, "altoFGC");
        QTEST(r.interior.topSGV, "topSGV");
        QTEST(r.interior.anchoImagen, "anchoImagen");
        if (r.interior.altoFGC) {
            QCOMPARE(*r.interior.altoScrollVertical, *r.interior.altoFGC);
            QCOMPARE(*r.interior.altoFondo, 5 * 255.0 + 0 + 375);   // one row per series
        }
        if (r.bAjustado) QCOMPARE(r.leftFG, 93.75);
    }

    void previsualizar_data()
    {
        QTest::addColumn<int>("iComponentes");
        QTest::addColumn<int>("iDatos");
        QTest::addColumn<bool>("bPrevisualizar");
        QTest::newRow("reportes, previsualización") << 2 << 4 << true;
        QTest::newRow("reportes, mapa de memoria") << 2 << 3 << false;
        QTest::newRow("equipo, previsualización") << 1 << 4 << false;
        QTest::newRow("principal") << 0 << 0 << false;
    }
    void previsualizar()
    {
        QFETCH(int, iComponentes);
        QFETCH(int, iDatos);
        QTEST(disposicion::fbPrevisualizarTrasAjuste(iComponentes, iDatos), "bPrevisualizar");
    }

    // ---- twips kept on the widget ----

    // Sizes computed in twips and shown in pixels: the twips stay exact however often they are
    // applied, and a widget moved by other code counts from its pixels again.
    void twipsSinDeriva()
    {
        QWidget padre;
        QWidget w(&padre);
        plataforma::srFijarGeometriaTwips(&w, 100, 100, 795, 135);
        QCOMPARE(w.size(), QSize(53, 9));
        for (int i = 0; i < 50; ++i) plataforma::srFijarWidthTwips(&w, plataforma::fGeometriaTwips(&w).width() + 7.5);
        QCOMPARE(plataforma::fGeometriaTwips(&w).width(), 795 + 50 * 7.5);
        QCOMPARE(w.width(), twipsAPixeles(795 + 50 * 7.5));
        w.move(30, 40);
        QCOMPARE(plataforma::fGeometriaTwips(&w).topLeft(), QPointF(450, 600));
    }

    // ---- the real window ----

    // At the design size: the regions where the design puts them, the pictures drawn, the names
    // and the reading order a person and the tests rely on.
    void ventanaDeDiseno()
    {
        using namespace disposicion::diseno;
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.Cliente->size(), QSize(1024, 720));
        QCOMPARE(f.Tab_Componentes->geometry(), rect(kLeftTabComponentes, kTopTabComponentes, 14985, 8572));
        QCOMPARE(f.Picture_Pulso->size(), QSize(53, 9));
        QCOMPARE(f.Frame_Datos_Conexion->geometry().right(), f.Cliente->width() - 1);

        // Picture buttons with their old tool tips; the caption is their accessible name.
        const QList<std::tuple<QPushButton*, QString, QString>> botones = {
            {f.Btn_Abrir, "Abrir", "Abrir Un Archivo Con Una Lista De Dispositivos"},
            {f.Btn_Guardar, "Guardar", "Guarda La Lista Actual"},
            {f.Btn_Guardar_Como, "Guardar Como", "Guardar La Lista Con Otro Nombre"},
            {f.Btn_Agregar, "Agregar", "Agregar Especial"},
            {f.Btn_Errores, "Errores", ""},
            {f.Command2, "Detectar", "Detectar Dispositivos"},
            {f.Btn_Configurar, "Configurar", QString::fromUtf8("Ir A La Pestaña De Configuración")},
            {f.Btn_Escribir, "Escribir", "Escribir Cambios Hacia El Dispositivo"},
            {f.Btn_Guardar_Memoria, "Guardar Memoria", ""},
            {f.Btn_Restaurar_Memoria, "Restaurar Memoria", ""},
            {f.Btn_Reporte, "Reportes", "Reportes"},
            {f.Btn_Preferencias, "Preferencias", "Preferencias"},
            {f.Btn_Registrar_Datos, "Registrar", ""}};
        QSet<int> xs;
        for (const auto& [b, sNombre, sAyuda] : botones) {
            QVERIFY2(!b->icon().isNull(), qPrintable(sNombre));
            QVERIFY(b->text().isEmpty());
            QCOMPARE(b->accessibleName(), sNombre);
            QCOMPARE(b->toolTip(), sAyuda);
            QVERIFY2(fsFuera(&f, b).isEmpty(), qPrintable(fsFuera(&f, b)));
            xs << b->x();
        }
        QCOMPARE(f.Btn_Errores->geometry(), f.Btn_Agregar->geometry());
        QCOMPARE(xs.size(), botones.size() - 1);   // no two buttons on one place but those two
        QVERIFY(f.Btn_Registrar_Datos->mapTo(f.Cliente, QPoint(f.Btn_Registrar_Datos->width(), 0)).x()
                <= f.Frame_Datos_Conexion->x());

        // The connection state as pictures, one at a time.
        for (QLabel* l : {f.Picture_Conectado, f.Picture_Desconectado}) {
            QVERIFY(l->text().isEmpty());
            QVERIFY(!l->pixmap().isNull());
        }
        QVERIFY(f.Picture_Conectado->pixmap().toImage() != f.Picture_Desconectado->pixmap().toImage());
        QCOMPARE(f.Picture_Conectado->geometry(), f.Picture_Desconectado->geometry());

        // The log: the rule's width and room for several lines.
        QCOMPARE(f.List_Registros->width(), twipsAPixeles(kAnchoCliente - kLeftConexion - kLeftRegistros - 187.5));
        QVERIFY(f.List_Registros->height() >= 3 * f.List_Registros->fontMetrics().height());

        // Each caption stands over its own frame.
        auto dentro = [](QWidget* rotulo, QWidget* marco) {
            return rotulo->x() >= marco->x() && rotulo->geometry().right() <= marco->geometry().right()
                && rotulo->y() < marco->y() + 10 && rotulo->geometry().bottom() > marco->y();
        };
        QVERIFY(dentro(f.Lbl_Info_Mensaje_1, f.Frame_Dispositivo_Detectado));
        QVERIFY(dentro(f.Lbl_Info_Mensaje_2, f.Frame_Dispositivo_Seleccionado));
        QVERIFY(!f.Frame_Dispositivo_Detectado->geometry().intersects(f.Frame_Dispositivo_Seleccionado->geometry()));
        QCOMPARE(f.Frame_Dispositivo_Seleccionado_Info->geometry(), f.Frame_Dispositivo_Seleccionado->geometry());

        // The selected device's boxes: borderless, under (or beside) their labels.
        struct tCaja {
            QLineEdit* t;
            const char* sRotulo;
            QString sTexto;
            bool bDebajo;
        };
        for (const tCaja& c : {tCaja{f.Text_Info_Dispositivo_Nombre, "Nombre:", "Nombre", true},
                               tCaja{f.Text_Info_Dispositivo_Descripcion, "Descripcion:", QString::fromUtf8("Descripción"), true},
                               tCaja{f.Text_ID, "Dir MB:", "----", true}}) {
            QVERIFY(c.t);
            QCOMPARE(c.t->parentWidget(), f.Frame_Dispositivo_Seleccionado_Info);
            QCOMPARE(c.t->text(), c.sTexto);
            QVERIFY(!c.t->hasFrame());
            QLabel* rotulo = nullptr;
            for (QLabel* l : f.Frame_Dispositivo_Seleccionado_Info->findChildren<QLabel*>())
                if (l->buddy() == c.t) rotulo = l;
            QVERIFY(rotulo);
            QCOMPARE(rotulo->text(), QString(c.sRotulo));
            QVERIFY(rotulo->geometry().bottom() <= c.t->y());
            QVERIFY(c.t->geometry().right() <= f.Frame_Dispositivo_Seleccionado_Info->width());
            QVERIFY(c.t->geometry().bottom() < f.Frame_Dispositivo_Seleccionado_Info->height());
            QVERIFY(!c.t->accessibleName().isEmpty());
        }
        QCOMPARE(f.Text_Info_Dispositivo_Nombre->font().pointSizeF(), 11.25);
        QVERIFY(f.Text_Info_Dispositivo_Nombre->font().bold());
        QVERIFY(f.Text_ID->font().bold());

        // Reading order: the toolbar left to right, then the connection bar, then the device's boxes.
        QList<QWidget*> orden;
        QWidget* w = f.Btn_Abrir;
        for (int i = 0; i < 40 && w; ++i, w = w->nextInFocusChain()) orden << w;
        auto antes = [&](QWidget* a, QWidget* b) { return orden.indexOf(a) >= 0 && orden.indexOf(a) < orden.indexOf(b); };
        QVERIFY(antes(f.Btn_Abrir, f.Command2));
        QVERIFY(antes(f.Command2, f.Btn_Registrar_Datos));
        QVERIFY(antes(f.Btn_Registrar_Datos, f.Btn_Ajustes_Comunicacion));
        QVERIFY(antes(f.Btn_Ajustes_Comunicacion, f.Text_Puerto));
        QVERIFY(antes(f.Text_Puerto, f.Btn_Conectar));
        QVERIFY(antes(f.Btn_Desconectar, f.Text_Info_Dispositivo_Nombre));
        QVERIFY(antes(f.Text_Info_Dispositivo_Nombre, f.Text_ID));
        QVERIFY(antes(f.Text_ID, f.Text_Info_Dispositivo_Descripcion));
        // Every control a person operates on the window's own regions has a name for it.
        for (QWidget* c : std::initializer_list<QWidget*>{f.Btn_Ajustes_Comunicacion, f.Text_Puerto, f.Btn_Conectar,
                                                          f.Btn_Desconectar, f.List_Registros, f.TreeView1, f.ListView1})
            QVERIFY2(!c->accessibleName().isEmpty() || !static_cast<QPushButton*>(c)->text().isEmpty(),
                     qPrintable(c->objectName()));
        // The port box lies on its button, right of the caption's "COM:".
        QVERIFY(f.Btn_Ajustes_Comunicacion->geometry().contains(f.Text_Puerto->geometry()));
        const int iFinCom = f.Btn_Ajustes_Comunicacion->x() + f.Btn_Ajustes_Comunicacion->width() / 2
            - f.Btn_Ajustes_Comunicacion->fontMetrics().horizontalAdvance(f.Btn_Ajustes_Comunicacion->text()) / 2
            + f.Btn_Ajustes_Comunicacion->fontMetrics().horizontalAdvance("Puerto      COM:");
        QVERIFY2(f.Text_Puerto->x() >= iFinCom, qPrintable(QString("%1 < %2").arg(f.Text_Puerto->x()).arg(iFinCom)));
    }

    // Resized: every region by its rule, nothing outside the client area; back at the first size,
    // every widget exactly where it was.
    void redimensionar_data()
    {
        QTest::addColumn<int>("iAncho");
        QTest::addColumn<int>("iAlto");
        QTest::newRow("diseño") << 1024 << 720;
        QTest::newRow("800x600") << 800 << 600;
        QTest::newRow("1920x1080") << 1920 << 1080;
        QTest::newRow("1366x768") << 1366 << 768;
    }
    void redimensionar()
    {
        QFETCH(int, iAncho);
        QFETCH(int, iAlto);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        srCliente(&f, 1024, 720);
        QHash<QWidget*, QRect> antes;
        for (QWidget* w : f.Cliente->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) antes[w] = w->geometry();
        srCliente(&f, iAncho, iAlto);
        QCOMPARE(f.Cliente->size(), QSize(iAncho, iAlto));
        const double W = fdW(&f), H = fdH(&f);
        const double dAltoTC = std::nearbyint(H - 2040 - 937.5);
        QCOMPARE(f.Tab_Componentes->geometry(), rect(180, 2040, W - 375, dAltoTC));
        // The region rules take the tabbed area less what the reading banner adds to its row of tabs.
        const double dAltoReglas =
            dAltoTC - plataforma::pixelesATwips(f.Tab_Componentes->altoEncabezado() - f.Tab_Componentes->altoFilas());
        // The empty device tree out of sight; the list takes its column and keeps its right edge.
        QVERIFY(f.TreeView1->isHidden());
        QCOMPARE(f.ListView1->x(), twipsAPixeles(90));
        QCOMPARE(f.ListView1->size(),
                 rect(0, 0, W - 375 - 3360 - 375 + 3450, std::nearbyint((dAltoReglas - 750) / 2)).size());
        QCOMPARE(f.TreeView1->height(), twipsAPixeles(dAltoReglas - 750));
        QCOMPARE(f.Frame_Plano->y(), twipsAPixeles(std::nearbyint(90 + std::nearbyint((dAltoReglas - 750) / 2) + 93.75)));
        QCOMPARE(f.Frame_Plano->width(), f.ListView1->width());
        QCOMPARE(f.Frame_Datos_Conexion->width(), twipsAPixeles(W - 6330));
        // The log by its rule, or in the information row's right end where the rule leaves it too
        // narrow for a line; the title then gives way.
        const bool bLogEnInformacion = W - 6330 - 4620 - 187.5 < 2700;
        QCOMPARE(f.List_Registros->parentWidget(), bLogEnInformacion ? f.Cliente : f.Frame_Datos_Conexion);
        QCOMPARE(f.List_Registros->width(), bLogEnInformacion ? twipsAPixeles(W - 120 - 8520) : twipsAPixeles(W - 6330 - 4620 - 187.5));
        QCOMPARE(f.Frame_Barra_De_Herramientas->width(), twipsAPixeles(W - 105));
        const QRectF titulo = plataforma::fGeometriaTwips(f.Label1);
        // Centred at three quarters, unless that would put it over the information frames or the
        // banners' place.
        const double dFinMarcos =
            std::max(plataforma::fGeometriaTwips(f.Frame_Dispositivo_Seleccionado_Info).right() + 120, 8520 + 2160 + 120.0);
        QCOMPARE(f.Label1->isHidden(), bLogEnInformacion);
        if (!bLogEnInformacion) QCOMPARE(titulo.left(), std::nearbyint(std::max(W * 0.75 - titulo.width() / 2, dFinMarcos)));
        QCOMPARE(f.Tab_Propiedades->size(), rect(0, 0, std::nearbyint(W - 375 - 281.25), std::nearbyint(dAltoReglas - 562.5)).size());
        QCOMPARE(f.Tab_Datos->width(), twipsAPixeles(std::nearbyint(W - 375 - 281.25)));
        for (QWidget* w : std::initializer_list<QWidget*>{f.Toolbar1, f.Frame_Barra_De_Herramientas, f.Frame_Datos_Conexion,
                                                          f.List_Registros, f.Tab_Componentes, f.Frame_Dispositivo_Detectado,
                                                          f.Frame_Dispositivo_Seleccionado_Info, f.Label1, f.Frame_Info_Carga,
                                                          f.Frame_Mensaje_Leyendo, f.Frame_ProgressBar_Lectura})
            QVERIFY2(w->isHidden() || fsFuera(&f, w).isEmpty(), qPrintable(fsFuera(&f, w)));
        // Pages: their widgets inside them.
        for (int i = 0; i < 3; ++i) {
            f.Tab_Componentes->setTab(i);
            QCoreApplication::processEvents();
            QWidget* p = f.Tab_Componentes->pagina(i);
            for (QWidget* w : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (w->isHidden()) continue;
                QVERIFY2(p->rect().contains(w->geometry()),
                         qPrintable(w->objectName() + QString(" on page %1").arg(i)));
            }
        }
        f.Tab_Componentes->setTab(2);
        f.Tab_Datos->setTab(4);
        QCoreApplication::processEvents();
        QWidget* p4 = f.Tab_Datos->pagina(4);
        QVERIFY2(p4->rect().contains(f.Frame_Reporte_Previsualizacion->geometry().translated(
                     f.Frame_Reporte_Previsualizacion->parentWidget()->pos())),
                 "preview frame off its page");
        QCOMPARE(f.VScroll_Reporte_Previsualizacion->geometry().right(), f.Frame_Reporte_Previsualizacion->width() - 1);
        f.Tab_Componentes->setTab(0);
        // Back at the design size, without a pixel of drift.
        srCliente(&f, 1024, 720);
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            if (it.key()->parentWidget() == f.Tab_Datos->pagina(4) || it.key() == f.Pagina_Grafico) continue;
            QCOMPARE(it.key()->geometry(), it.value());
        }
    }

    // Shrunk to nothing, the regions keep their last sizes; a window 30 twips wide or less leaves
    // the toolbar's button frame alone.
    void encoger()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        srCliente(&f, 900, 650);
        const QRect tc = f.Tab_Componentes->geometry();
        const QSize lv = f.ListView1->size(), arbol = f.TreeView1->size(), plano = f.Frame_Plano->size();
        srCliente(&f, 20, 120);
        QCOMPARE(f.Tab_Componentes->geometry(), tc);
        QCOMPARE(f.ListView1->size(), lv);
        QCOMPARE(f.TreeView1->size(), arbol);
        QCOMPARE(f.Frame_Plano->size(), plano);
        srCliente(&f, 900, 650);
        const int iBarra = f.Frame_Barra_De_Herramientas->width();
        srCliente(&f, 2, 650);
        if (f.Cliente->width() == 2) QCOMPARE(f.Frame_Barra_De_Herramientas->width(), iBarra);
    }

    // The chart frame moves only while its page is shown; maximised, the tab row goes above the
    // client area and the toolbar and its frames hide; restored, all is back.
    void graficoMaximizado()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Tab_Componentes->setTab(0);
        const QRect fg = f.Frame_Grafico->geometry();
        srCliente(&f, 1300, 800);
        QCOMPARE(f.Frame_Grafico->geometry(), fg);
        f.Tab_Componentes->setTab(3);
        QCoreApplication::processEvents();
        // The frame now follows the tab area: 93.75 twips from its left, right and bottom edges.
        const QPoint enTC = f.Frame_Grafico->mapTo(f.Tab_Componentes, QPoint(0, 0));
        QVERIFY(qAbs(enTC.x() - twipsAPixeles(93.75)) <= 1);
        QVERIFY(qAbs(enTC.x() + f.Frame_Grafico->width() - (f.Tab_Componentes->width() - twipsAPixeles(93.75))) <= 1);
        QVERIFY(qAbs(enTC.y() + f.Frame_Grafico->height() - (f.Tab_Componentes->height() - twipsAPixeles(93.75))) <= 1);
        QVERIFY(qAbs(f.Picture_Grafico->x() + f.Picture_Grafico->width() - f.Frame_Grafico->width()) <= 1);
        QVERIFY(f.Pagina_Grafico->Scroll_Grafico_Variables->geometry().bottom()
                < f.Pagina_Grafico->Frame_Grafico_Variables->height());

        const int iTop = f.Tab_Componentes->y();
        f.Btn_Maximizar->click();
        QCoreApplication::processEvents();
        QVERIFY(bGraficoMaximizado);
        for (QWidget* w : std::initializer_list<QWidget*>{f.Toolbar1, f.Frame_Barra_De_Herramientas, f.Frame_Datos_Conexion})
            QVERIFY(w->isHidden());
        // The tab row just above the client area, the page at its top edge.
        QCOMPARE(f.Tab_Componentes->y() + f.Tab_Componentes->areaPaginas().y(), 0);
        QVERIFY(f.Tab_Componentes->geometry().bottom() < f.Cliente->height());
        QVERIFY(f.Picture_Grafico->mapTo(f.Cliente, QPoint(0, 0)).y() > 0);
        // Resized while maximised, it stays so.
        srCliente(&f, 1200, 760);
        QCOMPARE(f.Tab_Componentes->y() + f.Tab_Componentes->areaPaginas().y(), 0);
        // Within the rounding of the rule's half pixels (937.5 twips, and a tab row of whole pixels).
        QVERIFY(qAbs(f.Tab_Componentes->geometry().bottom() - (f.Cliente->height() - twipsAPixeles(187.5))) <= 2);
        QVERIFY(f.grab().save(QCoreApplication::applicationDirPath() + "/disposicion_grafico_maximizado.png"));
        srRestaurarGraficoMaximizado();
        QCoreApplication::processEvents();
        QVERIFY(!bGraficoMaximizado);
        QCOMPARE(f.Tab_Componentes->y(), iTop);
        for (QWidget* w : std::initializer_list<QWidget*>{f.Toolbar1, f.Frame_Barra_De_Herramientas, f.Frame_Datos_Conexion})
            QVERIFY(!w->isHidden());
        f.Tab_Componentes->setTab(0);
    }

    // With three property groups loaded, each group page's sliding frame is four times as wide and
    // three times as tall as its visible frame, the bars on its right and bottom edges.
    void tresGrupos()
    {
        MensajesPrueba mensajes;
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(fbLeerCatalogo([](int) { return true; }));
        qint16 iModelo = -1;
        for (int i = 0; i < iNumeroTiposDispositivo; ++i)
            if (aTiposDispositivo[i].sTipoInterno == "ZR1") iModelo = qint16(i);
        QVERIFY(iModelo >= 0);
        iModeloSeleccionado = iModelo;
        srLeerArchivoConfiguracionTipo(aTiposDispositivo[iModelo].sArchivoConfiguracion);
        srCargarPropiedades();
        QVERIFY2(iNumeroGrupos >= 3, qPrintable(QString::number(iNumeroGrupos)));
        f.Tab_Componentes->setTab(1);
        srCliente(&f, 1100, 700);
        PaginaPropiedades& pg = *f.Pagina_Propiedades;
        const QRectF tp = plataforma::fGeometriaTwips(f.Tab_Propiedades);
        // The rule's size, or the page's when more than one row of tabs leaves less room.
        const QRect area = f.Tab_Propiedades->areaPaginas();
        const QSize fondoEsperado(qMin(twipsAPixeles(std::nearbyint(tp.width() - 187.5)), area.width()),
                                  qMin(twipsAPixeles(std::nearbyint(tp.height() - 468.75)), area.height()));
        for (int i = 0; i < iNumeroGrupos; ++i) {
            QFrame* fondo = pg.Frm_Fondo[i];
            QVERIFY(fondo);
            QCOMPARE(fondo->size(), fondoEsperado);
            QFrame* d = pg.Frm_Fondo_Deslizable[i];
            QVERIFY(d->width() >= 4 * fondo->width() - 1 && d->height() >= 3 * fondo->height() - 1);
            QScrollBar* v = pg.VScroll_Fondo[i];
            QScrollBar* h = pg.HScroll_Fondo[i];
            QCOMPARE(v->geometry().right(), fondo->width() - 1);
            QCOMPARE(h->geometry().bottom(), fondo->height() - 1);
            QCOMPARE(v->geometry().bottom() + 1, h->y());
            QCOMPARE(h->geometry().right() + 1, v->x());
        }
        pg.srDescargarPropiedades();
        f.Tab_Componentes->setTab(0);
        srReiniciarEstado();
    }

    // What an operator reads at each size: the title clear of the banners and the device frames,
    // the connection log wide enough for a line and showing whole lines, the empty device tree and
    // the detected-device frame out of sight until something fills them.
    void legible_data()
    {
        QTest::addColumn<int>("iAncho");
        QTest::addColumn<int>("iAlto");
        QTest::newRow("diseño") << 1024 << 720;
        QTest::newRow("800x600") << 800 << 600;
        QTest::newRow("900x650") << 900 << 650;
        QTest::newRow("1024x768") << 1020 << 711;
        QTest::newRow("1920x1080") << 1920 << 1080;
    }
    void legible()
    {
        QFETCH(int, iAncho);
        QFETCH(int, iAlto);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        srCliente(&f, iAncho, iAlto);
        auto enCliente = [&](QWidget* w) { return QRect(w->mapTo(f.Cliente, QPoint(0, 0)), w->size()); };
        QVERIFY(f.TreeView1->isHidden());
        QVERIFY(f.Frame_Dispositivo_Detectado->isHidden());
        if (!f.Label1->isHidden()) {
            const QRect titulo = enCliente(f.Label1);
            QVERIFY(f.Cliente->rect().contains(titulo));
            for (QWidget* w : std::initializer_list<QWidget*>{f.Frame_Mensaje_Leyendo, f.Frame_ProgressBar_Lectura,
                                                              f.Frame_Info_Carga, f.Frame_Dispositivo_Seleccionado_Info,
                                                              f.Frame_Dispositivo_Seleccionado, f.Frame_Dispositivo_Detectado,
                                                              f.List_Registros})
                QVERIFY2(!titulo.intersects(enCliente(w)), qPrintable(w->objectName()));
            QVERIFY(f.Label1->font().pointSize() >= 9);
        } else {
            QVERIFY(iAncho < 1000);
        }
        QListWidget* log = f.List_Registros;
        const QRect r = enCliente(log);
        QVERIFY2(f.Cliente->rect().contains(r), qPrintable(fsFuera(&f, log)));
        const QFontMetrics fm(log->font());
        // Some 28 characters a line at least: a log line wraps in two or three.
        QVERIFY2(log->viewport()->width() >= 28 * fm.averageCharWidth(), qPrintable(QString::number(log->viewport()->width())));
        const int iLineas = log->viewport()->height() / fm.lineSpacing();
        QVERIFY2(iLineas >= 3 && log->viewport()->height() % fm.lineSpacing() == 0,
                 qPrintable(QString::number(log->viewport()->height())));
        for (QWidget* w : std::initializer_list<QWidget*>{f.Frame_Dispositivo_Seleccionado_Info, f.Btn_Desconectar,
                                                          f.Frame_Advertencia_Desconectado, f.Tab_Componentes})
            QVERIFY2(!r.intersects(enCliente(w)), qPrintable(w->objectName()));
        // Back at the design size, the log is in the toolbar again.
        srCliente(&f, 1024, 720);
        QCOMPARE(log->parentWidget(), f.Frame_Datos_Conexion);
    }

    // The connection log stays readable whatever shows around it: with a device being loaded, read
    // and polled at once (every banner up) and a relay's frames filled, nothing lies over any pixel
    // of the log, at the narrow sizes where it sits in the information row and at the wide ones.
    // The log and the banners lie inside the window, the banners clear of the tabs, of the reading
    // banner and of the device frames.
    void registroDescubierto_data()
    {
        QTest::addColumn<int>("iAncho");
        QTest::addColumn<int>("iAlto");
        for (const QSize& s : {QSize(800, 600), QSize(840, 600), QSize(900, 650), QSize(922, 700), QSize(923, 700),
                               QSize(1024, 720), QSize(1020, 711), QSize(1280, 800), QSize(1920, 1080)})
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()))) << s.width() << s.height();
    }
    void registroDescubierto()
    {
        QFETCH(int, iAncho);
        QFETCH(int, iAlto);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QWidget* const avisos[] = {f.Frame_ProgressBar_Lectura, f.Frame_Info_Carga, f.Frame_Mensaje_Leyendo};
        for (QWidget* w : avisos) w->show();
        f.Frame_Dispositivo_Detectado->show();
        srCliente(&f, iAncho, iAlto);
        QCOMPARE(f.Cliente->size(), QSize(iAncho, iAlto));
        auto enCliente = [&](QWidget* w) { return QRect(w->mapTo(f.Cliente, QPoint(0, 0)), w->size()); };
        QListWidget* log = f.List_Registros;
        QVERIFY(log->isVisible());
        for (QWidget* w : {static_cast<QWidget*>(log), avisos[0], avisos[1], avisos[2]}) {
            QVERIFY(w->isVisible());
            QVERIFY2(fsFuera(&f, w).isEmpty(), qPrintable(fsFuera(&f, w)));
        }
        // Whatever the window shows at each pixel of the log is the log; so too for the reading
        // banner and the loading one, which lies over the progress' place.
        auto srVerificarALaVista = [&] {
            for (QWidget* w : std::initializer_list<QWidget*>{log, f.Frame_Info_Carga, f.Frame_Mensaje_Leyendo}) {
                const QRect r = enCliente(w);
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) {
                        QWidget* arriba = f.Cliente->childAt(x, y);
                        QVERIFY2(arriba == w || w->isAncestorOf(arriba),
                                 qPrintable(QStringLiteral("%1 %2,%3: %4").arg(w->objectName()).arg(x).arg(y).arg(arriba ? arriba->objectName() : "-")));
                    }
            }
        };
        srVerificarALaVista();
        if (QTest::currentTestFailed()) return;
        // So again once the chart, maximised over the window, is restored.
        f.Tab_Componentes->setTab(3);
        QCoreApplication::processEvents();
        f.Btn_Maximizar->click();
        QCoreApplication::processEvents();
        QVERIFY(bGraficoMaximizado);
        srRestaurarGraficoMaximizado();
        QCoreApplication::processEvents();
        QVERIFY(!bGraficoMaximizado);
        f.Tab_Componentes->setTab(0);
        QCoreApplication::processEvents();
        srVerificarALaVista();
        if (QTest::currentTestFailed()) return;
        QList<QWidget*> vecinos{f.Frame_Mensaje_Leyendo, f.Frame_Dispositivo_Detectado, f.Frame_Dispositivo_Seleccionado_Info,
                                f.Frame_Datos_Conexion, f.Btn_Registrar_Datos};
        for (int i = 0; i < f.Tab_Componentes->Tabs(); ++i) vecinos << f.Tab_Componentes->botonPestana(i);
        for (QWidget* a : {f.Frame_ProgressBar_Lectura, f.Frame_Info_Carga})
            for (QWidget* w : vecinos)
                QVERIFY2(!enCliente(a).intersects(enCliente(w)), qPrintable(a->objectName() + " over " + w->objectName()));
        srAgregarRegistroConexion(QStringLiteral("Conexión Modbus/TCP Establecida."));
        QVERIFY(f.grab().save(QCoreApplication::applicationDirPath()
                              + QStringLiteral("/disposicion_registro_%1x%2.png").arg(iAncho).arg(iAlto)));
    }

    // Pictures of the whole window, with a list of devices open, at the design size, at 800 x 600
    // and at 1920 x 1080.
    void capturas()
    {
        MensajesPrueba mensajes;
        auto* vigia = new ConductorModal<FormHechicero>([](FormHechicero* w) { w->Btn_Cerrar->click(); });
        auto f = std::make_unique<Form1>();
        f->Timer1->setInterval(1);
        QVERIFY(f->Form_Load());
        delete vigia;
        QVERIFY(m_pCarpeta->escribirLineas("dat/planta.zel", {R"("Bomba 1","ZR1",7,"Pozo norte")",
                                                               R"("Bomba 2","ZR2",8,"Pozo sur")",
                                                               R"("Tablero","ZMR",12,"Sala de motores")"}));
        FormAbrir* a = Form_Abrir().get();
        a->File1->Refresh();
        QVERIFY(a->File1->fbFijarFileName("planta.zel"));
        a->Btn_Aceptar->click();
        QVERIFY(esperar([&] { return f->ListView1->topLevelItemCount() == 3; }));
        srAgregarRegistroConexion(QStringLiteral("Error Leyendo:\rSlave Device Time-Out\rSe desconectará el dispositivo."));
        srAgregarRegistroConexion(QStringLiteral("Conexión Modbus/TCP Establecida."));
        struct tTamano {
            int w, h;
            const char* sNombre;
        };
        // 1020 x 711: the client area of a window maximised on a 1024 x 768 screen.
        for (const tTamano& t : {tTamano{1024, 720, "diseno"}, tTamano{800, 600, "800x600"}, tTamano{1020, 711, "1024x768"},
                                 tTamano{1920, 1080, "maximizada"}}) {
            srCliente(f.get(), t.w, t.h);
            for (QWidget* w : std::initializer_list<QWidget*>{f->Frame_Datos_Conexion, f->List_Registros, f->Tab_Componentes,
                                                              f->ListView1, f->Frame_Plano})
                QVERIFY2(fsFuera(f.get(), w).isEmpty(), qPrintable(fsFuera(f.get(), w)));
            QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/disposicion_" + t.sNombre + ".png"));
            // Every page of the tabbed area.
            for (int iPagina = 1; iPagina < 4; ++iPagina) {
                f->Tab_Componentes->setTab(iPagina);
                QCoreApplication::processEvents();
                QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/disposicion_%1_pagina%2.png").arg(t.sNombre).arg(iPagina)));
            }
            f->Tab_Componentes->setTab(0);
            QCoreApplication::processEvents();
        }
        // The selected model's frame and both captions, as on a mismatch.
        srCliente(f.get(), 1024, 720);
        f->Frame_Dispositivo_Seleccionado_Info->hide();
        f->Frame_Dispositivo_Seleccionado->show();
        f->Frame_Dispositivo_Detectado->show();   // a relay answered
        f->Lbl_Info_Mensaje_1->show();
        f->Lbl_Info_Mensaje_2->show();
        f->Frame_Mensaje_Leyendo->show();
        f->Frame_ProgressBar_Lectura->show();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/disposicion_modelo_distinto.png"));
        // At 800 x 600, with the banners shown.
        srCliente(f.get(), 800, 600);
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/disposicion_800x600_leyendo.png"));
        srCliente(f.get(), 1024, 720);
        f->Tab_Componentes->setTab(2);
        f->Tab_Datos->setTab(4);
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/disposicion_previsualizacion.png"));
        f->Tab_Componentes->setTab(0);
        f.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        srReiniciarEstado();
    }
};

QTEST_MAIN(TstDisposicion)
#include "tst_disposicion.moc"
