// The main window as an operator meets it: the reading banner's look and place, what a device
// leaves behind when another list is opened, the pages with no device loaded, and pictures of the
// whole window on every page at three sizes and in the states a session goes through.
#include "carpeta_prueba.h"
#include "esclavo_qt.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "panels/pagina_propiedades.h"
#include "platform/pestanas.h"
#include "platform/twips.h"
#include "polling/actualizacion.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "trends/pagina_grafico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

constexpr int kUnidad = 1;

// Names as an operator gives them, some long enough to be cut.
const char* const kNombres[] = {"Tablero General Entrada Norte", "Bomba 1", "Bomba 2", "Alimentador Sala de Motores",
                                "Transformador T3", "Pozo Sur", "Compresor", "Tablero General Entrada Sur"};
const char* const kModelos[] = {"ZR1", "ZR2", "ZMR", "ZR2R"};

QStringList flLista(int n, int iPrimeraDireccion = kUnidad)
{
    QStringList l;
    for (int i = 0; i < n; ++i) {
        const QString sNombre = QString::fromUtf8(kNombres[i % 8]) + (i >= 8 ? QStringLiteral(" %1").arg(i / 8 + 1) : QString());
        l << QStringLiteral("\"%1\",\"%2\",%3,\"%4\"")
                 .arg(sNombre, QString::fromUtf8(kModelos[i % 4]))
                 .arg(iPrimeraDireccion + i)
                 .arg(QStringLiteral("Subestación %1, celda %2").arg(i / 4 + 1).arg(i % 4 + 1));
    }
    return l;
}

}

class TstPantallas : public QObject {
    Q_OBJECT

    CarpetaPrueba* carpeta = nullptr;
    MensajesPrueba* mensajes = nullptr;
    EsclavoQt* esclavo = nullptr;
    Form1* f = nullptr;

    static bool esperar(const std::function<bool()>& cond, int iMs = 15000) { return QTest::qWaitFor(cond, iMs); }

    // The window's outer size as given; the client takes what the menu bar leaves.
    void srTamano(int iAncho, int iAlto)
    {
        f->resize(iAncho, iAlto);
        QCoreApplication::processEvents();
    }

    void srCapturar(const QString& sNombre)
    {
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/pantalla_" + sNombre + ".png"));
    }

    // Every page at the three sizes.
    void srCapturarPaginas(const QString& sEstado)
    {
        const int iPaginaAntes = f->Tab_Componentes->Tab();
        for (const QSize& s : {QSize(800, 600), QSize(1024, 768), QSize(1600, 1000)}) {
            srTamano(s.width(), s.height());
            for (int iPagina = 0; iPagina < 4; ++iPagina) {
                f->Tab_Componentes->setTab(iPagina);
                QCoreApplication::processEvents();
                srCapturar(QStringLiteral("%1_%2x%3_pagina%4").arg(sEstado).arg(s.width()).arg(s.height()).arg(iPagina));
            }
        }
        f->Tab_Componentes->setTab(iPaginaAntes);
        QCoreApplication::processEvents();
    }

    void srAbrirLista(const QString& sArchivo, const QStringList& lineas)
    {
        QVERIFY(fbAbrirListaEnDialogo(*carpeta, sArchivo, lineas));
        QVERIFY(esperar([&] { return !bPedidoAbrirArchivo && f->ListView1->topLevelItemCount() == lineas.size(); }));
    }

    // A device of the open list selected by a click; the loop loads it and the relay answers.
    void srSeleccionar(int iFila)
    {
        QTreeWidgetItem* item = f->ListView1->topLevelItem(iFila);
        QVERIFY(item);
        emit f->ListView1->itemClicked(item, 0);
        QVERIFY2(esperar([&] { return bEquipoCargado && !bCargandoEquipo && bConectado && !Identificacion.sNombreModelo.isEmpty(); }),
                 qPrintable(Identificacion.sNombreModelo));
    }

private slots:
    void init()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        esclavo = new EsclavoQt(3000, kUnidad);
        QVERIFY(esclavo->iniciar());
        // A ZORVIN I, firmware 1.00, with its measurements.
        esclavo->fijar(0, {1, 1, 32});
        esclavo->fijar(10, {2300, 2300, 2200, 6001});
        f = fpCargarVentanaPrincipal();
        QVERIFY(f);
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = QStringLiteral("127.0.0.1");
        Modbus().iPuertoTCP = esclavo->puerto();
        Modbus().ParamTimeOut = 2000;
        mensajes->limpiar();
    }

    void cleanup()
    {
        srDescargarVentanaPrincipal(f);
        delete esclavo;
        esclavo = nullptr;
        delete carpeta;
        carpeta = nullptr;
        delete mensajes;
        mensajes = nullptr;
    }

    // The reading banner as designed: a borderless purple frame on the tabbed area, 5535 x 735
    // twips, its caption yellow Arial 12; at every size it covers none of the controls around it,
    // the connection log and the tabs included.
    void avisoDeLectura_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
    }
    void avisoDeLectura()
    {
        QFETCH(QSize, tamano);
        srAbrirLista("uno.zel", flLista(1));
        QVERIFY(esperar([] { return bEquipoCargado && bConectado; }));
        f->Tab_Componentes->setTab(1);
        srTamano(tamano.width(), tamano.height());
        QGroupBox* aviso = f->Frame_Mensaje_Leyendo;
        aviso->show();
        QCoreApplication::processEvents();
        QVERIFY(f->Tab_Componentes->isAncestorOf(aviso));
        QCOMPARE(aviso->size(), QSize(plataforma::twipsAPixeles(5535), plataforma::twipsAPixeles(735)));
        QVERIFY(aviso->title().isEmpty());
        auto* texto = aviso->findChild<QLabel*>("Label23");
        QVERIFY(texto);
        QCOMPARE(texto->font().family(), QString("Arial"));
        QCOMPARE(texto->font().pointSize(), 12);
        QCOMPARE(texto->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        // Purple to its very edges (no border line), the caption inside the frame.
        const QImage imagen = aviso->grab().toImage();
        for (const QPoint& p : {QPoint(0, 0), QPoint(imagen.width() - 1, imagen.height() - 1), QPoint(imagen.width() / 2, 0)})
            QCOMPARE(imagen.pixelColor(p), QColor(128, 0, 128));
        QVERIFY(aviso->rect().contains(texto->geometry()));
        QVERIFY(QFontMetrics(texto->font()).boundingRect(texto->rect(), Qt::TextWordWrap, texto->text()).height()
                <= texto->height());

        auto enVentana = [&](QWidget* w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
        const QRect r = enVentana(aviso);
        QVERIFY2(f->Cliente->geometry().contains(r), qPrintable(QStringLiteral("%1,%2").arg(r.x()).arg(r.y())));
        QList<QWidget*> vecinos{f->List_Registros, f->Frame_Dispositivo_Detectado, f->Frame_Dispositivo_Seleccionado_Info,
                                f->Frame_Datos_Conexion, f->Frame_Barra_De_Herramientas, f->Label1};
        for (int i = 0; i < f->Tab_Componentes->Tabs(); ++i) vecinos << f->Tab_Componentes->botonPestana(i);
        for (QWidget* w : vecinos)
            QVERIFY2(!w->isVisible() || !r.intersects(enVentana(w)), qPrintable(w->objectName() + " " + w->property("text").toString()));
        // Nothing of the pages lies under it.
        const QRect paginas = f->Tab_Componentes->areaPaginas().translated(f->Tab_Componentes->mapTo(f, QPoint(0, 0)));
        QVERIFY(!r.intersects(paginas));
    }

    // A long fault history keeps the reading progress up the whole time its page shows: beside it
    // the connection log stays in sight, nothing over any part of it, at every size; the log and
    // the progress inside the window.
    void registroALaVistaConProgreso_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("900x650") << QSize(900, 650);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }
    void registroALaVistaConProgreso()
    {
        QFETCH(QSize, tamano);
        // A ZKA MR with two faults stored: its history window is read in 20 chunks.
        esclavo->fijar(0, {13, 137, 32});
        esclavo->fijar(10, {567, 567, 400, 2300, 2300, 2300, 85, 6001});
        esclavo->fijar(8, {0, 2});
        srAbrirLista("zmr.zel", {QStringLiteral("\"Celda 4\",\"ZMR\",%1,\"Subestación 1\"").arg(kUnidad)});
        QVERIFY2(esperar([] { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == "ZKA MR"; }),
                 qPrintable(Identificacion.sNombreModelo));
        QVERIFY(fbMostrarGrupo(f, "HISTORICO"));
        srTamano(tamano.width(), tamano.height());
        QGroupBox* progreso = f->Frame_ProgressBar_Lectura;
        auto* leyenda = progreso->findChild<QLabel*>("Label_Actualizando_Datos");
        QVERIFY(esperar([&] { return progreso->isVisible() && leyenda->text().endsWith("/20"); }));
        QListWidget* log = f->List_Registros;
        QVERIFY(log->isVisible() && log->count() > 0);
        auto enVentana = [&](QWidget* w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
        for (QWidget* w : {static_cast<QWidget*>(log), static_cast<QWidget*>(progreso)})
            QVERIFY2(f->Cliente->geometry().contains(enVentana(w)), qPrintable(w->objectName()));
        const QRect r = enVentana(log);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                QWidget* arriba = f->childAt(x, y);
                QVERIFY2(arriba == log || log->isAncestorOf(arriba),
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(arriba ? arriba->objectName() : "-")));
            }
        // The whole caption and the bar in sight.
        for (QWidget* w : {static_cast<QWidget*>(leyenda), static_cast<QWidget*>(f->ProgressBar_Lectura)}) {
            const QRect c = enVentana(w);
            QVERIFY2(f->childAt(c.center()) == w && enVentana(progreso).contains(c), qPrintable(w->objectName()));
        }
        QVERIFY(QFontMetrics(leyenda->font()).horizontalAdvance(leyenda->text()) <= leyenda->contentsRect().width());
        srCapturar(QStringLiteral("historico_%1x%2").arg(tamano.width()).arg(tamano.height()));
    }

    // The banner says a device is being read: once no device is selected, neither it nor anything
    // of the device it was reading stays on the window.
    void avisoSoloConEquipo_data()
    {
        QTest::addColumn<bool>("bOtraLista");
        QTest::newRow("another list opened") << true;
        QTest::newRow("device of an unknown model clicked") << false;
    }
    void avisoSoloConEquipo()
    {
        QFETCH(bool, bOtraLista);
        QStringList lista = flLista(2);
        lista << QStringLiteral("\"Desconocido\",\"XX9\",9,\"Sin modelo\"");
        srAbrirLista("tres.zel", lista);
        srSeleccionar(0);
        f->Tab_Componentes->setTab(1);
        f->srMarcarNoInicializado();
        srActualizarPantalla();
        QVERIFY(!f->Frame_Mensaje_Leyendo->isHidden());
        QVERIFY(!f->Frame_Dispositivo_Detectado->isHidden());
        const QString sNombre = f->Text_Info_Dispositivo_Nombre->text();
        const QString sDescripcion = f->Text_Info_Dispositivo_Descripcion->text();
        QVERIFY(sNombre.startsWith("Tablero"));

        if (bOtraLista) {
            srAbrirLista("otra.zel", flLista(3, 30));
        } else {
            emit f->ListView1->itemClicked(f->ListView1->topLevelItem(2), 0);
            // The road refuses it and gives the list back.
            QVERIFY(esperar([&] { return !bPedidoClickLista && f->Tab_Componentes->isEnabled(); }));
            QCOMPARE(iModeloSeleccionado, qint16(-1));
        }
        // Some ticks later still.
        int iTicks = 0;
        auto c = connect(f->Timer1, &QTimer::timeout, this, [&] { ++iTicks; });
        QVERIFY(esperar([&] { return iTicks >= 4; }));
        disconnect(c);

        QVERIFY(f->Frame_Mensaje_Leyendo->isHidden());
        QCOMPARE(iEquipoSeleccionado, qint16(-1));
        for (QLineEdit* caja : {f->Text_Info_Dispositivo_Nombre, f->Text_Info_Dispositivo_Descripcion, f->Text_ID})
            for (const QString& s : {sNombre, sDescripcion, QStringLiteral("1")})
                QVERIFY2(caja->text() != s, qPrintable(caja->objectName() + ": " + s));
        QVERIFY(f->Frame_Dispositivo_Detectado->isHidden());
        QVERIFY(f->Lbl_Descripcion_Automatica->text().isEmpty());
        QVERIFY(f->Lbl_Mapa == nullptr || !f->Lbl_Mapa->text().contains("ZR1"));
    }

    // With no device, the device pages show no tab caption the program did not give and nothing
    // but their own background; the chart page lists no series. So at start-up and after a
    // device was unloaded by another list.
    void paginasSinEquipo_data()
    {
        QTest::addColumn<bool>("bTrasEquipo");
        QTest::newRow("at start-up") << false;
        QTest::newRow("after a device, another list") << true;
    }
    void paginasSinEquipo()
    {
        QFETCH(bool, bTrasEquipo);
        if (bTrasEquipo) {
            srAbrirLista("dos.zel", flLista(2));
            srSeleccionar(0);
            srAbrirLista("otra.zel", flLista(3, 30));
        }
        srTamano(1024, 768);
        static const QRegularExpression reRelleno(QStringLiteral("^\\s*(Tab|T-)\\s*\\d+\\s*$"));
        for (int iPagina = 0; iPagina < 4; ++iPagina) {
            f->Tab_Componentes->setTab(iPagina);
            QCoreApplication::processEvents();
            for (QToolButton* b : f->findChildren<QToolButton*>())
                QVERIFY2(!b->isVisible() || !reRelleno.match(b->text()).hasMatch(), qPrintable(b->text()));
        }
        // The property page: its own colour, nothing on it.
        f->Tab_Componentes->setTab(1);
        QCoreApplication::processEvents();
        QWidget* p1 = f->Tab_Componentes->pagina(1);
        const QImage imagen = p1->grab().toImage();
        const QColor cPagina = p1->palette().color(p1->backgroundRole());
        int iOtros = 0;
        for (int y = 0; y < imagen.height(); y += 3)
            for (int x = 0; x < imagen.width(); x += 3)
                if (imagen.pixelColor(x, y) != cPagina) ++iOtros;
        QCOMPARE(iOtros, 0);
        // The chart page: no row of the series list.
        f->Tab_Componentes->setTab(3);
        QCoreApplication::processEvents();
        PaginaGrafico* g = f->Pagina_Grafico;
        for (int i = 0; i < g->Check_Grafico_Variable.size(); ++i) {
            if (g->Check_Grafico_Variable[i]) QVERIFY2(!g->Check_Grafico_Variable[i]->isVisible(), qPrintable(QString::number(i)));
            if (g->Combo_Grafico_Variable_Escala[i]) QVERIFY(!g->Combo_Grafico_Variable_Escala[i]->isVisible());
        }
        f->Tab_Componentes->setTab(0);
    }

    // Pictures of the main window, every page at 800 x 600, 1024 x 768 and 1600 x 1000: with no
    // device; with a device being read; after another list was opened; with lists of 5, 32 and 40
    // devices.
    void capturas()
    {
        srCapturarPaginas("sin_equipo");

        srAbrirLista("dos.zel", flLista(2));
        srSeleccionar(0);
        // Everything of the device counts as unread again, as after a new connection: the banner.
        Timer1Pausado pausa(f);
        f->srMarcarNoInicializado();
        f->Tab_Componentes->setTab(1);
        srActualizarPantalla();
        srCapturarPaginas("leyendo");
        pausa.reanudar();

        srAbrirLista("otra.zel", flLista(3, 30));
        srCapturarPaginas("cambio_de_lista");
        srAbrirLista("cinco.zel", flLista(5, 20));
        srCapturarPaginas("lista_5");
        srAbrirLista("treinta_y_dos.zel", flLista(32, 20));
        srCapturarPaginas("lista_32");
        srAbrirLista("cuarenta.zel", flLista(40, 20));
        srCapturarPaginas("lista_40");
    }

private:
    // The main loop held still while a state is pictured, so no tick changes it between pictures.
    struct Timer1Pausado {
        Form1* f;
        explicit Timer1Pausado(Form1* p) : f(p) { f->Timer1->stop(); }
        void reanudar()
        {
            if (f) f->Timer1->start();
            f = nullptr;
        }
        ~Timer1Pausado() { reanudar(); }
    };
};

QTEST_MAIN(TstPantallas)
#include "tst_pantallas.moc"
