// Every window of the program on a 1024 x 768 screen and on an 800 x 600 one: each opens with its
// whole frame (title bar and buttons) on the screen, its buttons in sight and free to click, and a
// picture of it is written for a person to look at.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_acerca_de.h"
#include "app/form_agregar.h"
#include "app/form_detectar.h"
#include "app/form_detectar_mensaje.h"
#include "app/form_errores.h"
#include "app/form_guardar.h"
#include "app/form_guardar_memoria.h"
#include "app/form_hechicero.h"
#include "app/form_preferencias.h"
#include "app/form_presentacion.h"
#include "app/modbus_opciones_avanzadas.h"
#include "reports/form_reporte.h"
#include "trends/form_guardar_datos.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The screens: the first run of the program takes the first, and runs itself again for each other.
const QSize kPantallas[] = {QSize(1024, 768), QSize(800, 600)};
constexpr const char* kVariablePantalla = "TALMERA_PRUEBA_PANTALLA";

struct tVentana {
    const char* sNombre;
    std::function<QWidget*()> abrir;
    std::function<void()> cerrar;
};

template <class T>
tVentana ventana(const char* sNombre, plataforma::Ventana<T>& (*acceso)(), std::function<void(T*)> preparar = {})
{
    return {sNombre,
            [acceso, preparar]() -> QWidget* {
                T* w = acceso().get();
                if (preparar) preparar(w);
                return w;
            },
            [acceso] {
                if (acceso().cargada()) acceso().descargar();
            }};
}

}

class TstVentanas : public QObject {
    Q_OBJECT

public:
    explicit TstVentanas(const QSize& pantalla) : m_pantalla(pantalla) {}

private:
    const QSize m_pantalla;
    CarpetaPrueba* m_pCarpeta = nullptr;
    MensajesPrueba* m_pMensajes = nullptr;
    Form1* f = nullptr;
    std::unique_ptr<FormGuardarDatos> m_guardarDatos;

    QVector<tVentana> ventanas()
    {
        return {
            ventana<FormPresentacion>("Form_Presentacion", &Form_Presentacion),
            ventana<FormHechicero>("Form_Hechicero", &Form_Hechicero),
            ventana<FormHechicero>("Form_Hechicero_TCP", &Form_Hechicero,
                                   [](FormHechicero* w) {
                                       w->Btn_Examinar->click();
                                       if (!w->Check_Utilizar_TCP_IP->isChecked()) w->Check_Utilizar_TCP_IP->click();
                                   }),
            ventana<FormOpcionesAvanzadas>("Modbus_Opciones_Avanzadas", &Modbus_Opciones_Avanzadas),
            ventana<FormDetectar>("Form_Detectar", &Form_Detectar),
            ventana<FormDetectarMensaje>("Form_Detectar_Mensaje", &Form_Detectar_Mensaje),
            ventana<FormAgregar>("Form_Agregar", &Form_Agregar),
            ventana<FormAbrir>("Form_Abrir", &Form_Abrir),
            ventana<FormGuardar>("Form_Guardar", &Form_Guardar),
            ventana<FormGuardar>("Form_Guardar_Selector", &Form_Guardar,
                                 [](FormGuardar* w) { w->Btn_Cambiar->click(); }),
            ventana<FormGuardarMemoria>("Form_Guardar_Memoria", &Form_Guardar_Memoria),
            ventana<FormRecuperarMemoria>("Form_Recuperar_Memoria", &Form_Recuperar_Memoria),
            ventana<FormPreferencias>("Form_Preferencias", &Form_Preferencias),
            ventana<FormAcercaDe>("Form_Acerca_De", &Form_Acerca_De),
            ventana<FormErrores>("Form_Errores", &Form_Errores),
            ventana<FormErrores>("Form_Errores_Defecto", &Form_Errores,
                                 [](FormErrores* w) { w->Option_Tipo_Defecto->click(); }),
            ventana<FormErrores>("Form_Errores_No_Conformidad", &Form_Errores,
                                 [](FormErrores* w) { w->Option_Tipo_No_Conformidad->click(); }),
            ventana<FormReporte>("Form_Reporte", &Form_Reporte),
            ventana<FormReporteComentario>("Form_Reporte_Comentario", &Form_Reporte_Comentario),
            ventana<FormReporteGrupos>("Form_Reporte_Grupos", &Form_Reporte_Grupos),
            {"Form_Guardar_Datos",
             [this]() -> QWidget* {
                 m_guardarDatos = std::make_unique<FormGuardarDatos>(m_pCarpeta->ruta("dat"));
                 return m_guardarDatos.get();
             },
             [this] { m_guardarDatos.reset(); }},
        };
    }

    static QString fsRect(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // A picture's name: the window's, and the screen's size past the first screen.
    QString fsImagen(const QString& sNombre) const
    {
        const QString sPantalla = m_pantalla == kPantallas[0] ? QString()
                                : QStringLiteral("_%1x%2").arg(m_pantalla.width()).arg(m_pantalla.height());
        return QCoreApplication::applicationDirPath() + "/ventana_" + sNombre + sPantalla + ".png";
    }

    // The scroll area a widget lies in, if any: what it holds is reached by scrolling.
    static const QScrollArea* fpDesplazable(const QWidget* c, const QWidget* w)
    {
        for (const QWidget* x = c->parentWidget(); x && x != w; x = x->parentWidget())
            if (auto* a = qobject_cast<const QScrollArea*>(x->parentWidget()); a && a->viewport() == x) return a;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QScreen* s = QGuiApplication::primaryScreen();
        QVERIFY(s);
        QCOMPARE(s->geometry().size(), m_pantalla);
        m_pCarpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(m_pCarpeta->valida());
        m_pMensajes = new MensajesPrueba;
        f = fpCargarVentanaPrincipal();
        QVERIFY(f);
    }
    void cleanupTestCase()
    {
        srDescargarVentanaPrincipal(f);
        delete m_pMensajes;
        delete m_pCarpeta;
    }

    // The main window as the program starts it.
    void ventanaPrincipal()
    {
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(fsImagen("Form1")));
        const QRect pantalla = f->screen()->availableGeometry();
        QVERIFY2(pantalla.contains(f->frameGeometry()), qPrintable(fsRect(f->frameGeometry())));
    }

    void dialogos_data()
    {
        QTest::addColumn<int>("iVentana");
        const QVector<tVentana> v = ventanas();
        for (int i = 0; i < v.size(); ++i) QTest::newRow(v[i].sNombre) << i;
    }
    void dialogos()
    {
        QFETCH(int, iVentana);
        const tVentana v = ventanas()[iVentana];
        QWidget* w = v.abrir();
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(fsImagen(v.sNombre)));
        const QRect pantalla = w->screen()->availableGeometry();
        const QRect marco = w->frameGeometry();
        QVERIFY2(pantalla.contains(marco), qPrintable(QString(v.sNombre) + " " + fsRect(marco)));
        // Everything the window shows lies inside it, or inside a page that scrolls in it; nothing
        // lies over its buttons.
        QVector<QRect> botones;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && !fpDesplazable(b, w)) botones << QRect(b->mapTo(w, QPoint(0, 0)), b->size());
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->objectName().startsWith("qt_") || !c->parentWidget()) continue;
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            if (const QScrollArea* a = fpDesplazable(c, w)) {
                QVERIFY2(QRect(QPoint(0, 0), a->widget()->size()).contains(QRect(c->mapTo(a->widget(), QPoint(0, 0)), c->size())),
                         qPrintable(c->objectName() + " off its page"));
                continue;
            }
            // Only what is seen of it: the part its parent shows.
            const QRect visto = r & QRect(c->parentWidget()->mapTo(w, QPoint(0, 0)), c->parentWidget()->size());
            if (visto.isEmpty()) continue;
            QVERIFY2(w->rect().contains(r), qPrintable(c->objectName() + " " + fsRect(r)));
            if (qobject_cast<QPushButton*>(c) || c->parentWidget() != w) continue;
            for (const QRect& b : botones)
                QVERIFY2(!r.intersects(b) || r.contains(b), qPrintable(c->objectName() + " over a button"));
        }
        // Every button in sight takes a click at its middle (one the design leaves off the window
        // is not in sight).
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
            if (!b->isVisible() || !b->isEnabled() || fpDesplazable(b, w) || !r.intersects(w->rect())) continue;
            const QWidget* arriba = w->childAt(r.center());
            QVERIFY2(arriba == b || b->isAncestorOf(arriba), qPrintable(b->objectName() + " covered"));
        }
        // The error report: its design size where the screen has room for it; on a smaller screen
        // its page scrolls under buttons that stay in sight.
        if (auto* e = qobject_cast<FormErrores*>(w)) {
            const QSize diseno(plataforma::twipsAPixeles(13185), plataforma::twipsAPixeles(9825));
            const bool bCabe = pantalla.width() - (marco.width() - w->width()) >= diseno.width()
                            && pantalla.height() - (marco.height() - w->height()) >= diseno.height();
            QCOMPARE(w->size() == diseno, bCabe);
            // The page as wide as the room beside its scroll bar: nothing to scroll across.
            QCOMPARE(e->Scroll_Contenido->widget()->width(), e->Scroll_Contenido->viewport()->width());
            QScrollBar* barra = e->Scroll_Contenido->verticalScrollBar();
            QCOMPARE(barra->isVisible(), !bCabe);
            QCOMPARE(e->Scroll_Contenido->horizontalScrollBar()->isVisible(), false);
            if (!bCabe) {
                // Scrolled to its end, the page shows the bottom of its panel.
                barra->setValue(barra->maximum());
                QCoreApplication::processEvents();
                const int iAltoVista = e->Scroll_Contenido->viewport()->height();
                for (QGroupBox* g : {e->Frame_Defectos, e->Frame_No_Conformidades}) {
                    if (!g->isVisible()) continue;
                    const QRect r(g->mapTo(e->Scroll_Contenido->viewport(), QPoint(0, 0)), g->size());
                    QVERIFY2(r.bottom() < iAltoVista && r.bottom() > 0, qPrintable(g->objectName() + " " + fsRect(r)));
                }
                QVERIFY(w->grab().save(fsImagen(QString(v.sNombre) + "_final")));
            }
        }
        // Every picture the window has shows one: no empty decoration.
        const QList<QLabel*> imagenes = w->findChildren<QLabel*>(QRegularExpression("^Image\\d$"));
        for (QLabel* l : imagenes) QVERIFY2(!l->pixmap().isNull(), qPrintable(l->objectName()));
        // The scan window has three, beside its title and its address boxes.
        if (w->objectName() == "Form_Detectar") QCOMPARE(imagenes.size(), 3);
        // The wizard's TCP/IP boxes keep a margin from the panel's right edge, as its other rows do.
        if (auto* h = qobject_cast<FormHechicero*>(w); h && h->Frame_TCP_IP->isVisible()) {
            const int iDerecha = h->Text_TCP_Puerto->mapTo(h->Frame_Puerto, QPoint(h->Text_TCP_Puerto->width(), 0)).x();
            QVERIFY2(h->Frame_Puerto->width() - iDerecha >= 12, qPrintable(QString::number(h->Frame_Puerto->width() - iDerecha)));
        }
        w->hide();
        v.cerrar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int main(int argc, char** argv)
{
    // An offscreen platform's screens are fixed once it starts: the first screen here, each other
    // one in a run of this same program with the screen named in its environment.
    const QByteArray sPantalla = qgetenv(kVariablePantalla);
    QSize pantalla = kPantallas[0];
    if (!sPantalla.isEmpty()) {
        const QList<QByteArray> partes = sPantalla.split('x');
        if (partes.size() != 2) return 1;
        pantalla = QSize(partes[0].toInt(), partes[1].toInt());
    }
    // The screen for the offscreen platform, window frames included.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("pantalla.json")));
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "pantalla", "x": 0, "y": 0,
        "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(pantalla.width())
                     .arg(pantalla.height())
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    TstVentanas t(pantalla);
    QTEST_SET_MAIN_SOURCE_PATH
    int iResultado = QTest::qExec(&t, argc, argv);
    if (sPantalla.isEmpty()) {
        for (const QSize& otra : kPantallas) {
            if (otra == pantalla) continue;
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert(kVariablePantalla, QStringLiteral("%1x%2").arg(otra.width()).arg(otra.height()));
            p.setProcessEnvironment(entorno);
            p.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
            if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return 1;
            iResultado += p.exitCode();
        }
    }
    return iResultado;
}

#include "tst_ventanas.moc"
