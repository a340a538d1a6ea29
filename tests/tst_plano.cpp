// The network map: where the devices of a list sit on the snaking bus, their captions by the
// frame's height, the bus for the frame's size; and on the main window, the icons and labels of an
// opened list, their pictures, a shorter list after a longer one, and a click on the map.
#include "app/reinicio.h"
#include "carpeta_prueba.h"
#include "cierre_prueba.h"
#include "conductor_modal.h"
#include "esclavo_qt.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_hechicero.h"
#include "app/plano.h"
#include "catalogue/equipos.h"
#include "link/modbus.h"
#include "platform/numeros.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"
#include "platform/superficie.h"
#include "platform/twips.h"
#include "state/estado.h"

#include <QDeadlineTimer>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A frame whose bus runs from 240 to 8240 with rows at 600, 1600, 2600 and 3600.
tBusPlano fBusPrueba()
{
    tBusPlano bus = fBusPlanoDiseno();
    const bool bHecho = fbAjustarBusPlano(bus, 8333.75, 4600);
    Q_ASSERT(bHecho);
    return bus;
}

bool esperar(const std::function<bool()>& cond, int iMs = 10000)
{
    QDeadlineTimer limite(iMs);
    while (!cond() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return cond();
}

}

class TstPlano : public QObject {
    Q_OBJECT

    CarpetaPrueba* carpeta = nullptr;
    MensajesPrueba* mensajes = nullptr;
    EsclavoMudo* esclavo = nullptr;
    Form1* f = nullptr;

    // Chooses the list file in the open dialog and accepts it; the next ticks open it.
    void abrirLista(const QString& sNombre, const QStringList& lineas)
    {
        QVERIFY(carpeta->escribirLineas("dat/" + sNombre, lineas));
        FormAbrir* a = Form_Abrir().get();
        a->File1->Refresh();
        QVERIFY(a->File1->fbFijarFileName(sNombre));
        a->Btn_Aceptar->click();
        QVERIFY(esperar([] { return !bPedidoAbrirArchivo; }));
    }

    // Fixes the map's size in pixels and lays the bus out for it, as the window's layout does.
    void fijarPlano(int iAncho, int iAlto)
    {
        f->Frame_Plano->setFixedSize(iAncho, iAlto);
        QVERIFY(esperar([&] { return f->Frame_Plano->size() == QSize(iAncho, iAlto); }));
        f->srAjustarLineasPlano();
    }

    // Every icon and label of a list of n shown inside the map, none over another device's, over
    // the PC picture or over the terminator.
    void verificarLegible(int n)
    {
        const QRect marco = f->Frame_Plano->rect();
        const QRect pc = f->Picture1->geometry();
        const QRect terminador = f->Shape_Plano_Terminador->geometry();
        QVector<QRect> partes;
        for (int i = 0; i < n; ++i) {
            QVERIFY(icono(i)->isVisible() && leyenda(i)->isVisible());
            QVERIFY(!leyenda(i)->text().isEmpty());
            QVERIFY2(icono(i)->height() >= 10, qPrintable(QString::number(icono(i)->height())));
            for (const QRect& r : {icono(i)->geometry(), leyenda(i)->geometry()}) {
                const QString s = QStringLiteral("device %1 at %2,%3 %4x%5").arg(i).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
                QVERIFY2(marco.contains(r), qPrintable(s + " off the map"));
                QVERIFY2(!r.intersects(pc), qPrintable(s + " over the PC"));
                QVERIFY2(!r.intersects(terminador), qPrintable(s + " over the terminator"));
                for (int k = 0; k < partes.size(); ++k)
                    QVERIFY2(!r.intersects(partes[k]), qPrintable(s + " over device " + QString::number(k / 2)));
            }
            QVERIFY(!icono(i)->geometry().intersects(leyenda(i)->geometry()));
            partes << icono(i)->geometry() << leyenda(i)->geometry();
        }
    }

    QLabel* icono(int i) { return f->Picture_Plano_Dispositivo[i]; }
    QLabel* leyenda(int i) { return f->Lbl_Plano_Dispositivo[i]; }

    // Centre of a widget, x, in the frame's pixels.
    static int centroX(const QWidget* w) { return w->x() + w->width() / 2; }

    const QStringList kTresEquipos{R"("Bomba 1","ZR1",7,"")", R"("Tablero","ZMR",3,"")", R"("Raro","XX9",4,"")"};

private slots:
    // ---- geometry ----

    void ubicaciones_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("iFila");
        QTest::addColumn<int>("iPosicion");
        QTest::addColumn<double>("dCentroX");
        QTest::addColumn<double>("dY");
        QTest::newRow("1: centred on row 0") << 1 << 0 << 0 << 0 << 4240.0 << 600.0;
        QTest::newRow("4: one per row, 0") << 4 << 0 << 0 << 0 << 4240.0 << 600.0;
        QTest::newRow("4: one per row, 3") << 4 << 3 << 3 << 0 << 4240.0 << 3600.0;
        QTest::newRow("5: row 0 left") << 5 << 0 << 0 << 0 << 2240.0 << 600.0;
        QTest::newRow("5: row 0 right") << 5 << 1 << 0 << 1 << 6240.0 << 600.0;
        QTest::newRow("5: row 1 right") << 5 << 2 << 1 << 1 << 6240.0 << 1600.0;
        QTest::newRow("5: row 1 left") << 5 << 3 << 1 << 0 << 2240.0 << 1600.0;
        QTest::newRow("5: row 2 left half") << 5 << 4 << 2 << 0 << 2240.0 << 2600.0;
        QTest::newRow("9: row 1 starts right") << 9 << 3 << 1 << 2 << 240 + 8000.0 / 3 * 2.5 << 1600.0;
        QTest::newRow("9: last on row 2 right") << 9 << 8 << 2 << 2 << 240 + 8000.0 / 3 * 2.5 << 2600.0;
        QTest::newRow("31: first") << 31 << 0 << 0 << 0 << 740.0 << 600.0;
        QTest::newRow("31: last, row 3 one short") << 31 << 30 << 3 << 1 << 1740.0 << 3600.0;
        QTest::newRow("32: row 3 starts right") << 32 << 24 << 3 << 7 << 7740.0 << 3600.0;
        QTest::newRow("32: last at the terminator") << 32 << 31 << 3 << 0 << 740.0 << 3600.0;
        QTest::newRow("40: ten per row, 11th") << 40 << 10 << 1 << 9 << 7840.0 << 1600.0;
        QTest::newRow("40: 33rd on row 3") << 40 << 32 << 3 << 7 << 6240.0 << 3600.0;
        QTest::newRow("40: last at the terminator") << 40 << 39 << 3 << 0 << 640.0 << 3600.0;
    }
    void ubicaciones()
    {
        QFETCH(int, n);
        QFETCH(int, i);
        QFETCH(int, iFila);
        QFETCH(int, iPosicion);
        QFETCH(double, dCentroX);
        QFETCH(double, dY);
        const tUbicacionPlano u = fUbicacionPlano(fBusPrueba(), i, n);
        QCOMPARE(u.iFila, iFila);
        QCOMPARE(u.iPosicion, iPosicion);
        QCOMPARE(u.dCentroX, dCentroX);
        QCOMPARE(u.dY, dY);
    }

    // Every device of a list of any length gets a place of its own on one of the four rows, and
    // the order follows the bus: along row 0, back along row 1, and so on.
    void cadaEquipoEnSuLugar()
    {
        const tBusPlano bus = fBusPrueba();
        for (int n = 1; n <= 70; ++n) {
            QSet<QPair<int, int>> lugares;
            double xAnterior = 0;
            int iFilaAnterior = -1;
            for (int i = 0; i < n; ++i) {
                const tUbicacionPlano u = fUbicacionPlano(bus, i, n);
                QVERIFY2(u.iFila >= 0 && u.iFila <= 3, qPrintable(QStringLiteral("n %1, i %2").arg(n).arg(i)));
                QVERIFY2(u.dCentroX > 240 && u.dCentroX < 8240, qPrintable(QStringLiteral("n %1, i %2").arg(n).arg(i)));
                QVERIFY(!lugares.contains({u.iFila, u.iPosicion}));
                lugares.insert({u.iFila, u.iPosicion});
                if (u.iFila == iFilaAnterior) {
                    if (u.iFila % 2 == 0) QVERIFY(u.dCentroX > xAnterior);
                    else QVERIFY(u.dCentroX < xAnterior);
                } else {
                    QCOMPARE(u.iFila, iFilaAnterior + 1);
                }
                iFilaAnterior = u.iFila;
                xAnterior = u.dCentroX;
            }
        }
        QCOMPARE(fiDispositivosPorFila(0), 1);
        QCOMPARE(fiDispositivosPorFila(31), 8);
        QCOMPARE(fiDispositivosPorFila(32), 8);
        QCOMPARE(fiDispositivosPorFila(33), 9);
    }

    void leyendas_data()
    {
        QTest::addColumn<double>("dAlto");
        QTest::addColumn<int>("iFuente");
        QTest::addColumn<QString>("sLeyenda");
        QTest::newRow("6000: three lines") << 6000.0 << 8 << "12\nBomba 1\nZORVIN I";
        QTest::newRow("5000: three lines") << 5000.0 << 8 << "12\nBomba 1\nZORVIN I";
        QTest::newRow("4999: two lines") << 4999.0 << 8 << "12: Bomba 1\nZORVIN I";
        QTest::newRow("4000: two lines") << 4000.0 << 8 << "12: Bomba 1\nZORVIN I";
        QTest::newRow("3999: one line") << 3999.0 << 8 << "12:Bomba 1-ZORVIN I";
        QTest::newRow("3500: one line") << 3500.0 << 8 << "12:Bomba 1-ZORVIN I";
        QTest::newRow("3499: short, small") << 3499.0 << 6 << "12:ZORVIN I";
        QTest::newRow("0: short, small") << 0.0 << 6 << "12:ZORVIN I";
    }
    void leyendas()
    {
        QFETCH(double, dAlto);
        QFETCH(int, iFuente);
        QFETCH(QString, sLeyenda);
        QCOMPARE(fiTamanoFuentePlano(dAlto), iFuente);
        QCOMPARE(fsLeyendaPlano(dAlto, 12, "Bomba 1", "ZORVIN I"), sLeyenda);
    }

    // Every form by its name, whatever the frame's height.
    void formasLeyenda_data()
    {
        QTest::addColumn<int>("iForma");
        QTest::addColumn<int>("iFuente");
        QTest::addColumn<QString>("sLeyenda");
        QTest::newRow("two lines") << int(kLeyendaDosLineas) << 8 << "12: Bomba 1\nZORVIN I";
        QTest::newRow("one line") << int(kLeyendaUnaLinea) << 8 << "12:Bomba 1-ZORVIN I";
        QTest::newRow("short") << int(kLeyendaCorta) << 6 << "12:ZORVIN I";
        QTest::newRow("address") << int(kLeyendaDireccion) << 6 << "12";
    }
    void formasLeyenda()
    {
        QFETCH(int, iForma);
        QFETCH(int, iFuente);
        QFETCH(QString, sLeyenda);
        for (double dAlto : {6000.0, 2000.0}) {
            QCOMPARE(fiTamanoFuentePlano(dAlto, iForma), iFuente);
            QCOMPARE(fsLeyendaPlano(dAlto, 12, "Bomba 1", "ZORVIN I", iForma), sLeyenda);
        }
    }

    // The frame height's caption where it fits the room, names shortened to it; a shorter form
    // (the lower frames' forms with the name first) only where that one would not fit. A frame
    // 11340 x 6000 with 8 devices: two per row, each 5195.5 twips of row 0 past the PC picture,
    // bands of 1350 under 480-twip icons.
    void disenoFormas_data()
    {
        QTest::addColumn<QList<double>>("altos");     // per form, from the frame's own; 0: cannot be made to fit
        QTest::addColumn<int>("iForma");
        QTest::addColumn<double>("dEscala");
        QTest::newRow("three lines") << QList<double>{600, 400, 200, 200, 200} << int(kLeyendaPorAltura) << 1.0;
        QTest::newRow("three lines, smaller icon") << QList<double>{900, 400, 200, 200, 200} << int(kLeyendaPorAltura)
                                                  << 420 / 480.0;
        QTest::newRow("three lines too tall") << QList<double>{1250, 800, 200, 200, 200} << int(kLeyendaDosLineas) << 1.0;
        QTest::newRow("two lines too tall") << QList<double>{1250, 1250, 200, 200, 200} << int(kLeyendaUnaLinea) << 1.0;
        QTest::newRow("no name fits") << QList<double>{0, 0, 0, 200, 200} << int(kLeyendaCorta) << 1.0;
        QTest::newRow("no model fits") << QList<double>{0, 0, 0, 0, 200} << int(kLeyendaDireccion) << 1.0;
    }
    void disenoFormas()
    {
        QFETCH(QList<double>, altos);
        QFETCH(int, iForma);
        QFETCH(double, dEscala);
        QList<double> anchos;
        const tDisenoPlano d = fDisenoPlano(8, 11340, 6000, QSizeF(360, 480), [&](int f, double dAnchoMaximo) {
            if (f != kLeyendaDireccion || dAnchoMaximo < 1e6) anchos << dAnchoMaximo;
            // A caption that can be made to fit is as wide as its room at most.
            return altos[f] > 0 ? QSizeF(qMin(dAnchoMaximo, 3000.0), altos[f]) : QSizeF();
        });
        QCOMPARE(d.iFilas, 4);
        QCOMPARE(d.iForma, iForma);
        QCOMPARE(d.dEscalaIcono, dEscala);
        QCOMPARE(d.dAnchoLeyenda, 5195.5 - 60);
        for (double a : anchos) QCOMPARE(a, 5195.5 - 60);
    }

    void bus_data()
    {
        QTest::addColumn<double>("dAncho");
        QTest::addColumn<double>("dAlto");
        QTest::addColumn<double>("xFin");
        QTest::addColumn<QList<double>>("filas");
        QTest::newRow("design size") << 8373.75 << 4440.0 << 8280.0 << QList<double>{600, 1560, 2520, 3480};
        QTest::newRow("wide and high") << 15000.0 << 6600.0 << 14906.0 << QList<double>{600, 2100, 3600, 5100};
        QTest::newRow("half rounds to even, down") << 8334.25 << 1000.0 << 8240.0 << QList<double>{600, 700, 800, 900};
        QTest::newRow("half rounds to even, up") << 8335.25 << 1000.0 << 8242.0 << QList<double>{600, 700, 800, 900};
        QTest::newRow("bands need not be whole") << 3000.0 << 1001.0 << 2906.0 << QList<double>{600, 700.25, 800.5, 900.75};
    }
    void bus()
    {
        QFETCH(double, dAncho);
        QFETCH(double, dAlto);
        QFETCH(double, xFin);
        QFETCH(QList<double>, filas);
        tBusPlano b = fBusPlanoDiseno();
        QVERIFY(fbAjustarBusPlano(b, dAncho, dAlto));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(b.Line_Bus[i].X1, 240.0);
            QCOMPARE(b.Line_Bus[i].X2, xFin);
            QCOMPARE(b.Line_Bus[i].Y1, filas[i]);
            QCOMPARE(b.Line_Bus[i].Y2, filas[i]);
        }
        auto enlace = [](const tLineaPlano& l, double x, double y1, double y2) {
            return l.X1 == x && l.X2 == x && l.Y1 == y1 && l.Y2 == y2;
        };
        QVERIFY(enlace(b.Line_Bus_Vertical_A, xFin, filas[0], filas[1]));
        QVERIFY(enlace(b.Line_Bus_Vertical_B, 240, filas[1], filas[2]));
        QVERIFY(enlace(b.Line_Bus_Vertical_C, xFin, filas[2], filas[3]));
        QCOMPARE(b.dTerminadorLeft, 240.0);
        QCOMPARE(b.dTerminadorTop, filas[3] - 127.5);
    }

    // A frame with no room for the rows leaves the bus as it was.
    // A long list on a low frame: more rows than four, an even number, the bus still snaking
    // down to the terminator at the left end of the last row; a short list keeps the four.
    void busMasFilas()
    {
        const QSizeF icono(360, 480);
        const auto medida = [](int iForma, double) { return QSizeF(iForma == kLeyendaDireccion ? 300 : 1500, 150); };
        const tDisenoPlano corta = fDisenoPlano(12, 11340, 2917, icono, medida);
        QCOMPARE(corta.iFilas, 4);
        QCOMPARE(corta.iForma, int(kLeyendaPorAltura));
        const tDisenoPlano d = fDisenoPlano(200, 11340, 2917, icono, medida);
        QVERIFY2(d.iFilas > 4 && d.iFilas % 2 == 0, qPrintable(QString::number(d.iFilas)));
        QCOMPARE(d.iForma, int(kLeyendaDireccion));
        QVERIFY(d.dEscalaIcono > 0 && d.dEscalaIcono <= 1);
        tBusPlano b = fBusPlanoDiseno();
        QVERIFY(fbAjustarBusPlano(b, 11340, 2917, d.iFilas));
        QCOMPARE(b.iFilas, d.iFilas);
        const double dBanda = (2917 - 600.0) / d.iFilas;
        for (int k = 0; k < d.iFilas; ++k) QCOMPARE(b.fila(k).Y1, 600 + dBanda * k);
        // Links right, left, right, ... down to the last row.
        QCOMPARE(b.Line_Bus_Vertical_Extra.size(), size_t(d.iFilas - 4));
        for (int k = 3; k < d.iFilas - 1; ++k) {
            const tLineaPlano& l = b.Line_Bus_Vertical_Extra[k - 3];
            QCOMPARE(l.X1, k % 2 ? 240.0 : b.Line_Bus[0].X2);
            QCOMPARE(l.Y1, b.fila(k).Y1);
            QCOMPARE(l.Y2, b.fila(k + 1).Y1);
        }
        QCOMPARE(b.dTerminadorTop, b.fila(d.iFilas - 1).Y1 - 127.5);
        // Every device on a row of its own place, the last one on the last row.
        QCOMPARE(fUbicacionPlano(b, 199, 200).iFila, d.iFilas - 1);
        // Back to four rows for a short list.
        QVERIFY(fbAjustarBusPlano(b, 11340, 2917, 4));
        QVERIFY(b.Line_Bus_Extra.empty());
        QCOMPARE(b.dTerminadorTop, b.Line_Bus[3].Y1 - 127.5);
    }

    void busSinLugar_data()
    {
        QTest::addColumn<double>("dAncho");
        QTest::newRow("no width") << 0.0;
        QTest::newRow("just the margin") << 93.75;
        QTest::newRow("rounds to 0") << 94.25;
        QTest::newRow("negative") << -500.0;
    }
    void busSinLugar()
    {
        QFETCH(double, dAncho);
        tBusPlano b = fBusPrueba();
        const tBusPlano antes = b;
        QVERIFY(!fbAjustarBusPlano(b, dAncho, 9000));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(b.Line_Bus[i].X2, antes.Line_Bus[i].X2);
            QCOMPARE(b.Line_Bus[i].Y1, antes.Line_Bus[i].Y1);
        }
        QCOMPARE(b.Line_Bus_Vertical_C.Y2, antes.Line_Bus_Vertical_C.Y2);
        QCOMPARE(b.dTerminadorTop, antes.dTerminadorTop);
        // Just enough width: the rows end at 1 twip.
        QVERIFY(fbAjustarBusPlano(b, 94.75, 9000));
        QCOMPARE(b.Line_Bus[0].X2, 1.0);
    }

    // ---- on the main window ----

    void init()
    {
        if (!QTest::currentTestFunction() || QByteArray(QTest::currentTestFunction()).startsWith("enVentana") == false)
            return;
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        esclavo = new EsclavoMudo;
        QVERIFY(esclavo->iniciar());
        f = fpCargarVentanaPrincipal();
        QVERIFY(f);
        // The selection road connects; nothing polls.
        f->oOperaciones.cicloLectura = [] {};
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = "127.0.0.1";
        Modbus().iPuertoTCP = qint16(esclavo->puerto());
        Modbus().ParamTimeOut = 300;
        f->resize(1024, 740);
        mensajes->limpiar();
    }

    void cleanup()
    {
        if (!f && !carpeta) return;
        srCerrarPruebaVentana(f, esclavo, carpeta, mensajes);
    }

    // The fixed contents of the map before any list.
    void enVentanaDiseno()
    {
        QFrame* fr = f->findChild<QFrame*>("Frame_Plano");
        QCOMPARE(fr, f->Frame_Plano);
        QCOMPARE(fr->parentWidget(), f->Tab_Componentes->pagina(0));
        QCOMPARE(fr->toolTip(), QString("Mapa De Red Modbus De Dispositivos Quarel"));
        QCOMPARE(fr->frameShape(), QFrame::NoFrame);
        QCOMPARE(fr->palette().color(QPalette::Window), QColor(Qt::white));
        QLabel* p1 = f->findChild<QLabel*>("Picture1");
        QVERIFY(p1);
        QCOMPARE(p1->geometry(), QRect(0, 0, 55, 45));
        QVERIFY(!p1->pixmap().isNull());
        QLabel* i0 = fr->findChild<QLabel*>("Picture_Plano_Dispositivo(0)");
        QLabel* l0 = fr->findChild<QLabel*>("Lbl_Plano_Dispositivo(0)");
        QVERIFY(i0 && l0);
        QVERIFY(i0->isHidden() && l0->isHidden());
        QCOMPARE(i0->size(), QSize(20, 20));
        QCOMPARE(l0->text(), QString("Dispositivo"));
        QCOMPARE(l0->palette().color(QPalette::WindowText), QColor(0xC0, 0x40, 0x00));
        QVERIFY(l0->alignment() & Qt::AlignHCenter);
        QVERIFY(!l0->autoFillBackground());
        QWidget* t = fr->findChild<QWidget*>("Shape_Plano_Terminador");
        QVERIFY(t);
        QCOMPARE(t->size(), QSize(9, 17));

        // The layout's map step: the bus follows the frame, drawn on the frame's own surface.
        fijarPlano(640, 300);   // 9600 x 4500 twips
        QCOMPARE(f->oBusPlano.Line_Bus[0].X2, 9506.0);
        QCOMPARE(f->oBusPlano.Line_Bus[3].Y1, 600 + 975.0 * 3);
        QCOMPARE(t->geometry(), QRect(16, plataforma::twipsAPixeles(3525 - 127.5), 9, 17));
        plataforma::SuperficieDibujo* s = f->Picture_Plano_Bus;
        QCOMPARE(s->geometry(), fr->rect());
        s->srIniciarDiario();
        f->srAjustarLineasPlano();
        QList<QLineF> lineas;
        for (const auto& tr : s->diario())
            if (tr.tipo == plataforma::SuperficieDibujo::tTrazo::Linea) lineas << QLineF(tr.x1, tr.y1, tr.x2, tr.y2);
        QCOMPARE(lineas.size(), 7);
        QVERIFY(lineas.contains(QLineF(240, 1575, 9506, 1575)));
        QVERIFY(lineas.contains(QLineF(9506, 600, 9506, 1575)));
        QVERIFY(lineas.contains(QLineF(240, 1575, 240, 2550)));
        // The bus is there on screen too: the middle of row 2 is black.
        const QImage img = s->Image();
        QCOMPARE(QColor(img.pixel(320, plataforma::twipsAPixeles(2550))), QColor(Qt::black));
        QCOMPARE(QColor(img.pixel(320, plataforma::twipsAPixeles(2550) + 5)), QColor(Qt::white));
        // Whoever sizes the frame, the drawing covers it and the bus is drawn again on it.
        f->Frame_Plano->setFixedSize(700, 320);
        QVERIFY(esperar([&] { return s->geometry() == fr->rect() && s->Image().width() == 700; }));
        QVERIFY(esperar([&] { return QColor(s->Image().pixel(320, plataforma::twipsAPixeles(2550))) == Qt::black; }));
    }

    // A list of three opened: one device per row (rows 0, 1, 2), icons above the bus with their
    // model's picture, labels centred under them from the first drawing; a model the catalogue
    // does not know keeps the picture element 0 has.
    void enVentanaTresEquipos()
    {
        fijarPlano(640, 300);
        abrirLista("tres.zel", kTresEquipos);
        QCOMPARE(f->Picture_Plano_Dispositivo.limite(), 3);
        QCOMPARE(f->Lbl_Plano_Dispositivo.limite(), 3);
        const int xCentro = plataforma::twipsAPixeles(240 + (9506 - 240) / 2.0);
        const double yFila[] = {600, 1575, 2550};
        const char* leyendas[] = {"7: Bomba 1\nZORVIN I", "3: Tablero\nZKA MR", "4: Raro\nTipo Indefinido"};
        for (int i = 0; i < 3; ++i) {
            QLabel* ic = f->Frame_Plano->findChild<QLabel*>(QStringLiteral("Picture_Plano_Dispositivo(%1)").arg(i));
            QLabel* le = f->Frame_Plano->findChild<QLabel*>(QStringLiteral("Lbl_Plano_Dispositivo(%1)").arg(i));
            QCOMPARE(ic, icono(i));
            QCOMPARE(le, leyenda(i));
            QVERIFY(ic->isVisible() && le->isVisible());
            QCOMPARE(ic->size(), QSize(24, 32));
            QVERIFY(qAbs(centroX(ic) - xCentro) <= 1);
            QCOMPARE(ic->y(), plataforma::twipsAPixeles(yFila[i] - 480 - 30));
            QCOMPARE(le->text(), QString(leyendas[i]));
            QCOMPARE(le->font().pointSize(), 8);
            QCOMPARE(le->y(), plataforma::twipsAPixeles(yFila[i]));
            QCOMPARE(le->size(), le->sizeHint());
            QVERIFY2(qAbs(centroX(le) - xCentro) <= 1, qPrintable(QString::number(centroX(le))));
            QCOMPARE(le->palette().color(QPalette::WindowText), QColor(0xC0, 0x40, 0x00));
        }
        QCOMPARE(icono(0)->pixmap().toImage(), f->ImageList_Iconofotos_Dispositivos.imagen("ZR1").toImage());
        QCOMPARE(icono(1)->pixmap().toImage(), f->ImageList_Iconofotos_Dispositivos.imagen("ZMR").toImage());
        QCOMPARE(icono(2)->pixmap().toImage(), icono(0)->pixmap().toImage());
        QVERIFY(!f->Frame_Mensaje_Ayuda_Inicial->isHidden());
        // The list reader's own word on the unknown model; the map adds none.
        QCOMPARE(mensajes->textos(), QStringList{"No se encuentra el tipo XX9"});

        // A redraw for a lower frame: captions in one line, then the short form in size 6.
        fijarPlano(640, 240);   // 3600 twips
        f->srDibujarPlano();
        QCOMPARE(leyenda(1)->text(), QString("3:Tablero-ZKA MR"));
        QVERIFY(qAbs(centroX(leyenda(1)) - xCentro) <= 1);
        fijarPlano(640, 233);   // 3495 twips
        f->srDibujarPlano();
        QCOMPARE(leyenda(1)->text(), QString("3:ZKA MR"));
        QCOMPARE(leyenda(1)->font().pointSize(), 6);
        QCOMPARE(leyenda(1)->size(), leyenda(1)->sizeHint());
        QCOMPARE(leyenda(1)->y(), plataforma::twipsAPixeles(600 + (3495 - 600) / 4.0));
    }

    // A shorter list after a longer one: the extra elements go, the rest show the new list; an
    // emptied list leaves the bus alone.
    void enVentanaListaMasCorta()
    {
        fijarPlano(640, 300);
        abrirLista("tres.zel", kTresEquipos);
        QCOMPARE(f->Picture_Plano_Dispositivo.limite(), 3);
        abrirLista("dos.zel", {R"("Motor","ZMR",21,"")", R"("Pozo","ZR2",22,"")"});
        QCOMPARE(f->Picture_Plano_Dispositivo.limite(), 2);
        QCOMPARE(f->Lbl_Plano_Dispositivo.limite(), 2);
        QVERIFY(!f->Frame_Plano->findChild<QLabel*>("Picture_Plano_Dispositivo(2)"));
        QVERIFY(!f->Frame_Plano->findChild<QLabel*>("Lbl_Plano_Dispositivo(2)"));
        QCOMPARE(leyenda(0)->text(), QString("21: Motor\nZKA MR"));
        QCOMPARE(leyenda(1)->text(), QString("22: Pozo\nZORVIN II"));
        QCOMPARE(icono(0)->pixmap().toImage(), f->ImageList_Iconofotos_Dispositivos.imagen("ZMR").toImage());
        QCOMPARE(icono(1)->pixmap().toImage(), f->ImageList_Iconofotos_Dispositivos.imagen("ZR2").toImage());
        QCOMPARE(leyenda(1)->y(), plataforma::twipsAPixeles(1575));

        // Emptied as the network scan does for a new list: the bus alone.
        f->srDescargarPlano();
        f->srDescargarEquipos();
        f->srCargarObjetosPlano();
        f->srDibujarPlano();
        QCOMPARE(f->Picture_Plano_Dispositivo.limite(), 1);
        QVERIFY(icono(0)->isHidden() && leyenda(0)->isHidden());
        QVERIFY(!f->Shape_Plano_Terminador->isHidden());
    }

    // A device added to the list gets its widgets at the next drawing, as a copy of element 0.
    void enVentanaEquipoAgregado()
    {
        fijarPlano(640, 300);
        abrirLista("dos.zel", {R"("Motor","ZMR",21,"")", R"("Pozo","ZR2",22,"")"});
        aEquipos.resize(4);
        aEquipos[2].sNombre = "Nuevo";
        aEquipos[2].sTipoInterno = "ZR1";
        aEquipos[2].iDireccionModbus = 5;
        iNumeroEquipos = 3;
        f->srDibujarPlano();
        QVERIFY(icono(2) && leyenda(2));
        QVERIFY(icono(2)->isVisible() && leyenda(2)->isVisible());
        QCOMPARE(icono(2)->pixmap().toImage(), icono(0)->pixmap().toImage());
        QCOMPARE(leyenda(2)->text(), QString("5: Nuevo\n"));
        // Unloading takes the three away although they were made by two roads.
        f->srDescargarPlano();
        QCOMPARE(f->Picture_Plano_Dispositivo.limite(), 1);
        QCOMPARE(f->Lbl_Plano_Dispositivo.limite(), 1);
    }

    // A click on a device's label or icon on the map selects it as a click on its row of the list:
    // the request waits for the main loop, which loads that device.
    void enVentanaClick_data()
    {
        QTest::addColumn<bool>("bIcono");
        QTest::newRow("label") << false;
        QTest::newRow("icon") << true;
    }
    void enVentanaClick()
    {
        QFETCH(bool, bIcono);
        fijarPlano(640, 300);
        abrirLista("tres.zel", kTresEquipos);
        QWidget* w = bIcono ? static_cast<QWidget*>(icono(1)) : leyenda(1);
        QVERIFY(!bPedidoClickLista);
        f->Timer1->stop();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QVERIFY(bPedidoClickLista);
        QVERIFY(oItemPulsado.has_value());
        QCOMPARE(oItemPulsado->sNombre, QString("Tablero"));
        QCOMPARE(f->ListView1->currentItem(), f->ListView1->topLevelItem(1));
        QVERIFY(!f->Tab_Componentes->isEnabled());
        // Until the main loop has served it, another device cannot be clicked.
        QTest::mouseClick(leyenda(2), Qt::LeftButton, {}, leyenda(2)->rect().center());
        QCOMPARE(oItemPulsado->sNombre, QString("Tablero"));
        f->Timer1->start();
        QVERIFY(esperar([] { return !bPedidoClickLista && bEquipoCargado; }));
        QCOMPARE(iEquipoSeleccionado, qint16(1));
        QCOMPARE(sEquipoSeleccionado, QString("Tablero"));
        QCOMPARE(f->Text_ID->text(), QString("3"));
        QVERIFY(esperar([this] { return f->Tab_Componentes->isEnabled(); }));
        // The selection drew the map again: still in place.
        QVERIFY(leyenda(1)->isVisible());
        QCOMPARE(leyenda(1)->y(), plataforma::twipsAPixeles(1575));
        // A click on empty map selects nothing.
        QTest::mouseClick(f->Frame_Plano, Qt::LeftButton, {}, QPoint(600, 290));
        QVERIFY(!bPedidoClickLista);
    }

    // Any list from 1 to 200 devices can be read on the map, at the sizes the map takes in the
    // window (the design size, 800 x 600, and a frame beside the device tree): every icon and label
    // inside the frame, none over another device's, over the PC picture or over the terminator.
    void enVentanaPlanoLegible_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QSize>("plano");
        const QSize diseno(980, 254), pequena(756, 194), conArbol(640, 300);
        for (int n : {1, 5, 13, 32, 40, 75, 200}) {
            QTest::addRow("%d, diseño", n) << n << diseno;
            QTest::addRow("%d, 800x600", n) << n << pequena;
            QTest::addRow("%d, 640x300", n) << n << conArbol;
        }
    }
    void enVentanaPlanoLegible()
    {
        QFETCH(int, n);
        QFETCH(QSize, plano);
        fijarPlano(plano.width(), plano.height());
        QStringList lineas;
        const char* modelos[] = {"ZR1", "ZMR", "ZR2"};
        for (int i = 0; i < n; ++i)
            lineas << QStringLiteral(R"("Equipo %1","%2",%3,"")").arg(i + 1).arg(modelos[i % 3]).arg(i + 1);
        abrirLista(QStringLiteral("lista%1.zel").arg(n), lineas);
        QCOMPARE(int(iNumeroEquipos), n);
        f->srDibujarPlano();
        QCoreApplication::processEvents();
        QCOMPARE(f->Frame_Plano->size(), plano);
        verificarLegible(n);
        if (QTest::currentTestFailed()) return;
        if (plano.width() == 980 && (n == 5 || n == 32 || n == 40))
            QVERIFY(f->Frame_Plano->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/plano_%1.png").arg(n)));
        if (n == 200)
            QVERIFY(f->Frame_Plano->grab().save(QCoreApplication::applicationDirPath() +
                                                QStringLiteral("/plano_200_%1x%2.png").arg(plano.width()).arg(plano.height())));
    }

    // Lists as an operator names them, in the main window at a large and at a small size: each
    // caption is the frame height's own, a long name shortened with "…" to its device's room and
    // given whole on the pointer; the map stays free of overlaps.
    void enVentanaTamanos_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QSize>("ventana");
        for (const QSize& v : {QSize(1600, 1000), QSize(800, 600)})
            for (int n : {5, 32, 40}) QTest::addRow("%d, %dx%d", n, v.width(), v.height()) << n << v;
    }
    void enVentanaTamanos()
    {
        QFETCH(int, n);
        QFETCH(QSize, ventana);
        f->resize(ventana);
        QVERIFY(esperar([&] { return f->size() == ventana; }));
        const QString nombres[] = {"Tablero General Entrada Norte", "Bomba", "Motor Compresor Principal", "Pozo"};
        const char* modelos[] = {"ZR1", "ZMR", "ZR2"};
        QStringList lineas;
        for (int i = 0; i < n; ++i)
            lineas << QStringLiteral(R"("%1 %2","%3",%2,"")").arg(nombres[i % 4]).arg(i + 1).arg(modelos[i % 3]);
        abrirLista(QStringLiteral("lista%1.zel").arg(n), lineas);
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/plano_ventana_%1_%2x%3.png").arg(n).arg(ventana.width()).arg(ventana.height())));
        verificarLegible(n);
        if (QTest::currentTestFailed()) return;
        const double dAlto = plataforma::pixelesATwips(f->Frame_Plano->height());
        // The window sizes give the map the heights of the two ends of the caption table.
        QVERIFY2(ventana.height() == 1000 ? dAlto >= 5000 : dAlto < 3500, qPrintable(QString::number(dAlto)));
        int iRecortados = 0;
        for (int i = 0; i < n; ++i) {
            const tEquipo& t = aEquipos[i];
            const QString sEntera = fsLeyendaPlano(dAlto, t.iDireccionModbus, t.sNombre, t.sTipoDispositivo);
            const QString sTexto = leyenda(i)->text();
            const QString sDonde = QStringLiteral("device %1: ").arg(i) + sTexto;
            QCOMPARE(leyenda(i)->font().pointSize(), fiTamanoFuentePlano(dAlto));
            // A caption without the whole name gives it on the pointer.
            QCOMPARE(leyenda(i)->toolTip().contains(t.sNombre), !sTexto.contains(t.sNombre));
            if (sTexto == sEntera) continue;
            // Only the name is shortened: its first letters, then "…".
            ++iRecortados;
            const QStringList partes = sTexto.split('\n');
            QCOMPARE(partes.size(), 3);
            QCOMPARE(partes[0], plataforma::fsNumeroEntero(t.iDireccionModbus));
            QCOMPARE(partes[2], t.sTipoDispositivo);
            QVERIFY2(partes[1].endsWith(QChar(0x2026)) && partes[1].size() > 4 && t.sNombre.startsWith(partes[1].chopped(1)),
                     qPrintable(sDonde));
        }
        // Short lists and long names on a large map: the names whole where the room allows.
        if (n == 5) QCOMPARE(iRecortados, 0);
    }

    // The device list beside the map: its columns fill the list's width with no scroll bar across,
    // the names whole where there is room, the comment keeping its share; the hint after a list
    // of several devices lies under the rows, over none of them and off the map, and once it goes
    // the list has its whole height back.
    void enVentanaListaDispositivos_data()
    {
        QTest::addColumn<QSize>("ventana");
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void enVentanaListaDispositivos()
    {
        QFETCH(QSize, ventana);
        f->resize(ventana);
        QVERIFY(esperar([&] { return f->size() == ventana; }));
        QTreeWidget* lv = f->ListView1;
        const QRect lista = lv->geometry();
        QStringList lineas;
        for (int i = 0; i < 32; ++i)
            lineas << QStringLiteral(R"("%1 %2","ZR1",%2,"Sala %2")").arg(i % 2 ? "Bomba" : "Tablero General Entrada Norte").arg(i + 1);
        abrirLista("lista32.zel", lineas);
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/lista_%1x%2.png").arg(ventana.width()).arg(ventana.height())));
        QHeaderView* h = lv->header();
        const int W = lv->viewport()->width();
        QCOMPARE(h->sectionViewportPosition(3) + h->sectionSize(3), W);
        QCOMPARE(lv->horizontalScrollBar()->maximum(), 0);
        const QAbstractItemView* vista = lv;
        QVERIFY2(h->sectionSize(0) >= vista->sizeHintForColumn(0), qPrintable(QString::number(h->sectionSize(0))));
        QVERIFY(h->sectionSize(1) >= vista->sizeHintForColumn(1));
        QVERIFY(h->sectionSize(3) >= W / 4);

        QGroupBox* aviso = f->Frame_Mensaje_Ayuda_Inicial;
        QVERIFY(aviso->isVisible());
        QVERIFY2(!aviso->geometry().intersects(lv->geometry()), qPrintable(QStringLiteral("%1 %2").arg(aviso->y()).arg(lv->geometry().bottom())));
        QVERIFY(!aviso->geometry().intersects(f->Frame_Plano->geometry()));
        QCOMPARE(aviso->x(), lv->x());
        QCOMPARE(aviso->width(), lv->width());
        QLabel* texto = aviso->findChild<QLabel*>();
        QVERIFY(aviso->rect().contains(texto->geometry()));
        QVERIFY(texto->height() >= texto->heightForWidth(texto->width()));
        // The rows the list shows end above the hint.
        // A row cut by the list's bottom edge shows only the part inside the viewport.
        const QRect ultima =
            lv->visualItemRect(lv->itemAt(1, lv->viewport()->height() - 1)).intersected(lv->viewport()->rect());
        QVERIFY(QRect(lv->viewport()->mapTo(f->Tab_Componentes->pagina(0), ultima.topLeft()), ultima.size()).bottom() < aviso->y());
        QTest::mouseClick(aviso, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(aviso->isHidden());
        QCOMPARE(lv->geometry(), lista);
        QCOMPARE(h->sectionViewportPosition(3) + h->sectionSize(3), lv->viewport()->width());
    }

    // What the operator sees: the device page with a list of three, the map laid out for the
    // window's size. The pictures land in the build folder.
    void enVentanaCaptura()
    {
        abrirLista("tres.zel", kTresEquipos);
        QVERIFY(esperar([this] { return f->Frame_Plano->height() > 100; }));
        f->srAjustarLineasPlano();
        f->srDibujarPlano();
        QCoreApplication::processEvents();
        f->Tab_Componentes->pagina(0)->grab().save(QCoreApplication::applicationDirPath() + "/plano_tres.png");
        for (int i = 0; i < 3; ++i) QVERIFY(leyenda(i)->isVisible());
        // A list that fills the rows, in a smaller frame.
        QStringList muchos;
        for (int i = 0; i < 13; ++i)
            muchos << QStringLiteral(R"("Equipo %1","%2",%3,"")").arg(i + 1).arg(i % 3 ? "ZR1" : "ZMR").arg(i + 1);
        abrirLista("muchos.zel", muchos);
        fijarPlano(560, 220);
        f->srDibujarPlano();
        QCoreApplication::processEvents();
        f->Frame_Plano->grab().save(QCoreApplication::applicationDirPath() + "/plano_trece.png");
        QCOMPARE(leyenda(12)->font().pointSize(), 6);
    }
};

QTEST_MAIN(TstPlano)
#include "tst_plano.moc"
