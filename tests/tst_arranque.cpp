// Start-up and shut-down of the main window: the start-up sequence against a temporary program
// folder, the caption, the splash count, the write lock, the exit question and "Salir".
#include "app/reinicio.h"
#include "conductor_modal.h"
#include "state/estado.h"
#include "app/form1.h"
#include "app/form_agregar.h"
#include "app/form_guardar.h"
#include "app/form_hechicero.h"
#include "app/form_presentacion.h"
#include "carpeta_prueba.h"
#include "catalogue/catalogo.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "mensajes_prueba.h"
#include "platform/pestanas.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Writes a small picture; the suffix does not matter to the reader, which goes by the content.
bool escribirImagen(CarpetaPrueba& c, const QString& sRelativa)
{
    // A 16x16 PNG made in memory and written under whatever name is given, so the .bmp and .gif
    // names below also hold PNG data.
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    // Returns the folder's write result so each caller can QVERIFY every picture.
    return c.escribir(sRelativa, datos);
}

// The pictures start-up loads besides each model's own; deleting lupa.gif is one of the start-up
// failures checked in arranqueQueTermina.
const QStringList kImagenesArranque = {
    "imag/led_rojo_apagado_16x16.bmp", "imag/led_rojo_encendido_16x16.bmp", "imag/ZKA_peq.gif",
    "imag/ZORVIN_I_peq.gif", "imag/ZORVIN_II_peq.gif", "imag/ZORVIN_III_peq.gif",
    QString::fromUtf8("imag/identificación.gif"), "imag/mediciones.gif", QString::fromUtf8("imag/configuración.bmp"),
    QString::fromUtf8("imag/histórico_reloj.bmp"), "imag/lupa.gif"};
}

class TstArranque : public QObject {
    Q_OBJECT

    CarpetaPrueba* carpeta = nullptr;
    // Catches the message boxes; tests preload answers and read back texts and button codes.
    MensajesPrueba* mensajes = nullptr;
    // Built by arrancar or presentacion, deleted in cleanup or by the test itself.
    Form1* f = nullptr;
    // Built with a handler that receives the wizard; created in init and deleted first in cleanup.
    ConductorModal<FormHechicero>* vigia = nullptr;
    // What the test does when the wizard is up; by default it just closes it.
    std::function<void(FormHechicero*)> alAsistente;
    // Set the first time the wizard appears; tests use it to tell whether start-up got as far as
    // the wizard.
    bool bAsistenteVisto = false;
    // Whether the add or single-device button was enabled on that first appearance; under the
    // write lock both should be off.
    bool bBotonesAsistenteHabilitados = true;

    // A program folder with two models (the second disabled) and every picture start-up loads.
    void prepararCarpeta()
    {
        // A fresh folder for each test, since init calls this and cleanup deletes it.
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        // Header then two models; the last field, under "Hab", is 1 for MA and 0 for MB. The map,
        // icon and photo names point at files written below.
        QVERIFY(carpeta->escribirLineas("cfg/dispositivos.txt", {
            R"("#Clave","Nombre","Descripcion","Mapa","Tipo","Icono","Foto","Codigo","Vmin","Vmax","RTC","Hab")",
            R"("MA","Modelo A","Uno","mapa_ma.txt","tipo_ma.txt","ma_icono.gif","ma.gif",1,1,-1,0,1)",
            R"("MB","Modelo B","Dos","mapa_mb.txt","tipo_mb.txt","mb_icono.gif","mb.gif",2,1,-1,0,0)"}));
        // Both map files named in the catalogue get the same single entry.
        for (const QString s : {"mapa_ma.txt", "mapa_mb.txt"})
            QVERIFY(carpeta->escribirLineas("cfg/" + s, {
                R"("ID",1,"Tipo","TIPO","R",0,65535,1,"","","","","F1",0,"ID","")"}));
        QStringList imagenes = kImagenesArranque;
        // Four pictures per model: icon, photo, mini photo and icon-photo, matching the four
        // per-model image lists checked in catalogoEImagenes.
        for (const QString m : {"ma", "mb"})
            imagenes << "imag/" + m + "_icono.gif" << "imag/" + m + ".gif" << "imag/mini_" + m + ".gif"
                     << "imag/iconofoto_" + m + ".gif";
        // The picture used for a model without its own; it lands at position 3 of the photo list.
        imagenes << "imag/sin_imagen.gif";
        for (const QString& s : imagenes) QVERIFY(escribirImagen(*carpeta, s));
        // No errores.txt by default, so the errors button stays hidden unless a test writes one.
        carpeta->borrar("dat/errores.txt");
    }

    // Form_Load with the splash ended by fast ticks and the wizard closed by the test.
    bool arrancar()
    {
        f = new Form1;
        // A 1 ms interval lets the splash's ticks pass quickly while Form_Load waits on it.
        f->Timer1->setInterval(1);
        // False when start-up ends early, as in arranqueQueTermina; it comes back only after the
        // wizard has been handled.
        return f->Form_Load();
    }

private slots:
    // Runs before each test: every test gets its own folder, message catcher and wizard handler,
    // and the wizard flags start over.
    void init()
    {
        mensajes = new MensajesPrueba;
        prepararCarpeta();
        bAsistenteVisto = false;
        bBotonesAsistenteHabilitados = true;
        // By default the wizard is closed at once; tests replace alAsistente to do more.
        alAsistente = [](FormHechicero* w) { w->Btn_Cerrar->click(); };
        // The handler can run several times while the wizard stays open (asistenteConBucleEnMarcha
        // relies on it); only the first call records the buttons' state.
        vigia = new ConductorModal<FormHechicero>([this](FormHechicero* w) {
            if (!bAsistenteVisto) {
                bAsistenteVisto = true;
                bBotonesAsistenteHabilitados = w->Btn_Agregar->isEnabled() || w->Btn_Un_Dispositivo->isEnabled();
            }
            alAsistente(w);
        });
    }

    void cleanup()
    {
        // Torn down in reverse order of use: the watcher, then the window. srReiniciarEstado puts
        // the globals back, and posted DeferredDelete events are delivered so objects queued with
        // deleteLater are gone before the folder and message catcher go.
        delete vigia;
        vigia = nullptr;
        delete f;
        f = nullptr;
        srReiniciarEstado();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete carpeta;
        carpeta = nullptr;
        delete mensajes;
        mensajes = nullptr;
    }

    void cabecera_data()
    {
        QTest::addColumn<QString>("sArchivo");
        QTest::addColumn<QString>("sVersion");
        QTest::addColumn<QString>("sEsperada");
        // The caption puts eight spaces between its parts.
        const QString b8(8, ' ');
        const QString base = "QUAREL, Ventoria" + b8 + "TALMERA v ";
        // The version shows only what comes before its first dot: "1.2.2 comp 0" gives "1", "12.0"
        // gives "12". A version with no dot, or one starting with a dot, is kept whole. The file
        // part is the name after the last / or \, or nothing when no list is open.
        QTest::newRow("sin lista") << "" << "1.2.2 comp 0" << base + "1" + b8;
        QTest::newRow("ruta con carpetas") << "/home/u/dat/planta.zel" << "1.2.2 comp 0" << base + "1" + b8 + "planta.zel";
        QTest::newRow("ruta con barras invertidas") << "C:\\talmera\\dat\\planta.zel" << "1.2.2 comp 0"
                                                    << base + "1" + b8 + "planta.zel";
        QTest::newRow("nombre sin separador") << "planta.zel" << "1.2.2 comp 0" << base + "1" + b8 + "planta.zel";
        QTest::newRow("version sin punto") << "" << "7 comp 3" << base + "7 comp 3" + b8;
        QTest::newRow("version que empieza con punto") << "" << ".5 beta" << base + ".5 beta" + b8;
        QTest::newRow("version de dos cifras") << "x.zel" << "12.0" << base + "12" + b8 + "x.zel";
    }
    void cabecera()
    {
        QFETCH(QString, sArchivo);
        QFETCH(QString, sVersion);
        QFETCH(QString, sEsperada);
        QCOMPARE(Form1::fsCabecera(sArchivo, sVersion), sEsperada);
    }

    void arranqueCompleto()
    {
        // Leftovers of an earlier run that the start-up must reset.
        bPedidoAbrirArchivo = bPedidoReporte = bEquipoCargado = bPermitirLectura = true;
        iModeloSeleccionado = 3;
        iNumeroEquipos = 4;
        Identificacion.sNombreModelo = "ZR1";
        Identificacion.iTensionNominal = 380;
        QVERIFY(arrancar());
        // Start-up clears the identification: empty model name and nominal voltage -1.
        QVERIFY(Identificacion.sNombreModelo.isEmpty());
        QCOMPARE(Identificacion.iTensionNominal, qint16(-1));
        QVERIFY(bAsistenteVisto);
        QVERIFY(!f->fbProgramaTerminado());
        QVERIFY(f->isVisible());
        // The caption with no list open, the same as the "sin lista" row of cabecera.
        QCOMPARE(f->windowTitle(), "QUAREL, Ventoria" + QString(8, ' ') + "TALMERA v 1" + QString(8, ' '));
        // Start-up turns data logging and the write lock on and leaves reading not permitted.
        QVERIFY(bRegistrarDatos);
        QVERIFY(bBloqueoEscritura);
        QVERIFY(!bPermitirLectura);
        QVERIFY(!bEquipoCargado && !bPedidoReporte && !bPedidoAbrirArchivo && !bPresentacionActiva);
        QCOMPARE(iModeloSeleccionado, qint16(-1));
        QCOMPARE(iNumeroEquipos, qint16(0));
        QVERIFY(sArchivoGeneral.isEmpty());
        // After the splash the counter stands at 12, the tick on which presentacion shows the
        // splash ending.
        QCOMPARE(iContadorPresentacion, qint16(12));
        // The timer keeps running after the splash: its ticks are what serve requests later (see
        // asistentePideDetectar).
        QVERIFY(f->Timer1->isActive());
        QCOMPARE(f->Tab_Componentes->Tab(), 0);
        QCOMPARE(f->Tab_Datos->Tab(), 0);
        QVERIFY(f->Btn_Minimizar->isHidden());
        QVERIFY(!f->Btn_Maximizar->isHidden());
        // The disconnected picture is shown and the connected one hidden.
        QVERIFY(f->Picture_Conectado->isHidden());
        QVERIFY(!f->Picture_Desconectado->isHidden());
        for (QWidget* w : std::initializer_list<QWidget*>{f->Frame_Dispositivo_Seleccionado,
                                                          f->Lbl_Info_Mensaje_1, f->Lbl_Info_Mensaje_2,
                                                          f->Frame_Mensaje_Leyendo, f->Frame_ProgressBar_Lectura})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        // The splash label shows the full version, while the caption shows only its part before
        // the first dot.
        QCOMPARE(Form_Presentacion()->Label_version->text(), QString("1.2.2 comp 0"));
        QVERIFY(Form_Presentacion()->isHidden());
        auto* leyendo = f->Frame_Mensaje_Leyendo->findChild<QLabel*>("Label23");
        QVERIFY(leyendo);
        QCOMPARE(leyendo->text(), QString("Leyendo Dispositivo... por favor espere..."));
        // The whole window, the connect buttons and the connection log included, fits a common
        // 1280-pixel screen.
        QVERIFY2(f->minimumSizeHint().width() <= 1280, qPrintable(QString::number(f->minimumSizeHint().width())));
        QVERIFY(f->Frame_Datos_Conexion->geometry().right() < f->width());
    }

    // A preferred port other than 1 reaches the wizard's port box at every start; the preferences
    // file is written only when its content changes (here the first start fills in the reports
    // folder), so after two starts the ".bak" still holds the user's own file.
    void arranquesNoReescribenPreferencias()
    {
        // The preferences file as the folder provides it must hold port 1 with a CR LF ending
        // before the test changes it to 3.
        const QString sPreferido = "cfg/preferencias/_preferido.cfg";
        QByteArray preferido = carpeta->leer(sPreferido);
        QVERIFY(preferido.contains("\"PUERTO_PREFERIDO\",1\r\n"));
        preferido.replace("\"PUERTO_PREFERIDO\",1", "\"PUERTO_PREFERIDO\",3");
        QVERIFY(carpeta->escribir(sPreferido, preferido));
        // Any old backup is removed, so a .bak found afterwards can only come from these starts.
        carpeta->borrar(sPreferido + ".bak");
        QByteArray trasElPrimero;
        // Two full starts, each torn down the way cleanup does it, so the second start reads what
        // the first one wrote.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(arrancar());
            // Port 3 reaches both the port box and iPuertoActual on each start.
            QCOMPARE(f->Text_Puerto->text(), QString("3"));
            QCOMPARE(iPuertoActual, qint16(3));
            delete f;
            f = nullptr;
            srReiniciarEstado();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Snapshot after the first start, which does rewrite the file.
            if (i == 0) trasElPrimero = carpeta->leer(sPreferido);
        }
        // The user's port survives the rewrite.
        QVERIFY(trasElPrimero.contains("\"PUERTO_PREFERIDO\",3\r\n"));
        // The second start leaves the content as it was.
        QCOMPARE(carpeta->leer(sPreferido), trasElPrimero);
        // The backup holds the file exactly as the test wrote it, so the second start did not
        // replace it.
        QCOMPARE(carpeta->leer(sPreferido + ".bak"), preferido);
        // Neither start showed a message box.
        QCOMPARE(mensajes->cuenta(), 0);
    }

    // The hint shown after a list of several devices is opened goes away when it is clicked.
    void avisoDeVariosEquipos()
    {
        QVERIFY(arrancar());
        QLabel* texto = f->Frame_Mensaje_Ayuda_Inicial->findChild<QLabel*>();
        QVERIFY(texto);
        QCOMPARE(texto->text(), QString("Ha cargado una lista de varios dispositivos. Haga clic en la lista sobre el "
                                        "nombre del dispositivo con el que desea trabajar"));
        // Shown by the test; a click on the label, and one on the frame itself at (1, 1), each
        // hide it.
        f->Frame_Mensaje_Ayuda_Inicial->show();
        QTest::mouseClick(texto, Qt::LeftButton);
        QVERIFY(f->Frame_Mensaje_Ayuda_Inicial->isHidden());
        f->Frame_Mensaje_Ayuda_Inicial->show();
        QTest::mouseClick(f->Frame_Mensaje_Ayuda_Inicial, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(f->Frame_Mensaje_Ayuda_Inicial->isHidden());
    }

    void bloqueoDeEscritura()
    {
        // With the write lock on, every write button and menu item is off, while opening stays
        // enabled.
        QVERIFY(arrancar());
        for (QPushButton* b : {f->Btn_Escribir, f->Btn_Guardar_Memoria, f->Btn_Restaurar_Memoria, f->Btn_Agregar})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        for (QAction* a : {f->MnuItem_Agregar, f->MnuItem_Guardar_Memoria, f->MnuItem_Recuperar_Memoria})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(f->Btn_Abrir->isEnabled());
        QVERIFY(f->MnuItem_Abrir->isEnabled());
        QVERIFY(f->ListView_Memoria->isHidden());
        // Changing both tab strips still does not make the memory list visible.
        f->Tab_Componentes->setTab(2);
        f->Tab_Datos->setTab(3);
        QVERIFY(!f->ListView_Memoria->isVisible());
        QVERIFY(bAsistenteVisto);
        // The wizard also came up with its add and single-device buttons off.
        QVERIFY(!bBotonesAsistenteHabilitados);
    }

    void botonErrores_data()
    {
        QTest::addColumn<bool>("bArchivo");
        QTest::newRow("sin errores.txt") << false;
        QTest::newRow("con errores.txt") << true;
    }
    void botonErrores()
    {
        QFETCH(bool, bArchivo);
        // The two rows differ only in whether errores.txt exists; that decides whether the errors
        // button shows after start-up.
        if (bArchivo) QVERIFY(carpeta->escribirLineas("dat/errores.txt", {"reporte", ""}));
        QVERIFY(arrancar());
        QCOMPARE(f->Btn_Errores->isVisible(), bArchivo);
    }

    void columnas_data()
    {
        QTest::addColumn<QString>("sLista");
        QTest::addColumn<QStringList>("titulos");
        // Widths in twips; the check divides by 15 to get pixels, so 3000 becomes 200 and 750
        // becomes 50.
        QTest::addColumn<QList<int>>("anchos");   // twips
        // Fifteen columns, A to N and then Ñ, shared by both table lists.
        const QStringList tablas = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", QString::fromUtf8("Ñ")};
        // One width of 3000, four of 1500 and ten of 750, one for each of the fifteen titles.
        QList<int> anchosTablas = {3000, 1500, 1500, 1500, 1500};
        for (int i = 0; i < 10; ++i) anchosTablas << 750;
        // The comment column's 6000 is not compared; that column is checked for filling the rest
        // of the width instead.
        QTest::newRow("ListView1") << "ListView1" << QStringList({"Nombre", "Tipo", "Dir MB", "Comentario"})
                                   << QList<int>({3000, 1500, 1500, 6000});
        QTest::newRow("ListView_Reporte") << "ListView_Reporte" << QStringList({"Campo", "Valor"}) << QList<int>({4500, 7500});
        QTest::newRow("ListView_Tablas") << "ListView_Tablas" << tablas << anchosTablas;
        QTest::newRow("ListView_Reporte_Completo") << "ListView_Reporte_Completo" << tablas << anchosTablas;
        QTest::newRow("ListView_Memoria") << "ListView_Memoria"
                                          << QStringList({"Grupo", "Direccion", "Descripcion", "Acceso", "Min", "Max", "Paso",
                                                          "Unidad", "TipoFormato", "ValorFabrica"})
                                          << QList<int>(10, 1500);
    }
    void columnas()
    {
        QFETCH(QString, sLista);
        QFETCH(QStringList, titulos);
        QFETCH(QList<int>, anchos);
        QVERIFY(arrancar());
        // Found by object name, so each row name must match the widget's objectName.
        auto* lv = f->findChild<QTreeWidget*>(sLista);
        QVERIFY(lv);
        QCOMPARE(lv->columnCount(), titulos.size());
        // Each list shows its header and has no root decoration, as a flat table.
        QVERIFY(!lv->isHeaderHidden());
        QVERIFY(!lv->rootIsDecorated());
        for (int i = 0; i < titulos.size(); ++i) {
            QCOMPARE(lv->headerItem()->text(i), titulos[i]);
            // The device list's last column takes what the others leave of the list's width.
            if (sLista == "ListView1" && i == titulos.size() - 1)
                QCOMPARE(lv->columnViewportPosition(i) + lv->columnWidth(i), lv->viewport()->width());
            else
                QCOMPARE(lv->columnWidth(i), anchos[i] / 15);
        }
    }

    void catalogoEImagenes()
    {
        QVERIFY(arrancar());
        // Every model, the disabled one too, is offered in the add dialog.
        QVERIFY(Form_Agregar().cargada());
        QComboBox* c = Form_Agregar()->Combo_Nuevo_Dispositivo_Tipo;
        // Both models are listed by key, although MB has 0 under "Hab".
        QCOMPARE(c->count(), 2);
        QCOMPARE(c->itemText(0), QString("MA"));
        QCOMPARE(c->itemText(1), QString("MB"));
        QCOMPARE(iNumeroTiposDispositivo, qint16(2));
        // Models at positions 1 and 2, then the picture for a model without one, then the photos
        // the start-up loaded first.
        QCOMPARE(f->ImageList_Fotos_Dispositivos.indice("MA"), 1);
        QCOMPARE(f->ImageList_Fotos_Dispositivos.indice("MB"), 2);
        QCOMPARE(f->ImageList_Fotos_Dispositivos.indice("SIN_IMAGEN"), 3);
        QCOMPARE(f->ImageList_Fotos_Dispositivos.indice("ZKA"), 4);
        QCOMPARE(f->ImageList_Fotos_Dispositivos.indice("ZORVIN III"), 7);
        // The three other per-model lists hold only the two models, MB at 2, and position 1 holds
        // a real picture.
        for (auto* l : {&f->ImageList_Iconos_Dispositivos, &f->ImageList_Mini_Fotos_Dispositivos, &f->ImageList_Iconofotos_Dispositivos}) {
            QCOMPARE(l->cuenta(), 2);
            QCOMPARE(l->indice("MB"), 2);
            QVERIFY(!l->imagen(1).isNull());
        }
        // Three pictures in ImageList2, LED_ENCENDIDO last, and a mask colour of 0xFFFFFF, which
        // is white.
        QCOMPARE(f->ImageList2.cuenta(), 3);
        QCOMPARE(f->ImageList2.indice("LED_ENCENDIDO"), 3);
        QCOMPARE(f->ImageList2.colorMascara(), 0xFFFFFF);
        QCOMPARE(f->ImageList_Iconos.indice("LUPA"), 5);
    }

    // The endings of the start-up: each shows its message, skips the wizard and says "end".
    void arranqueQueTermina_data()
    {
        // Each row deletes one file; the messages must contain the given text and the deleted
        // file's name without its folder.
        QTest::addColumn<QString>("sBorrar");
        QTest::addColumn<QString>("sMensaje");
        QTest::newRow("sin catalogo") << "cfg/dispositivos.txt" << "No existe el archivo ";
        QTest::newRow("sin imagen del arranque") << "imag/lupa.gif" << "lupa.gif";
        QTest::newRow("sin icono de un modelo") << "imag/mb_icono.gif" << "No se encuentra el archivo del icono: ";
        QTest::newRow("sin foto de un modelo") << "imag/ma.gif" << QString::fromUtf8("No se encuentra el archivo de la imágen: ");
    }
    void arranqueQueTermina()
    {
        QFETCH(QString, sBorrar);
        QFETCH(QString, sMensaje);
        QVERIFY(carpeta->borrar(sBorrar));
        // Start-up reports failure.
        QVERIFY(!arrancar());
        QVERIFY(mensajes->contiene(sMensaje));
        QVERIFY(mensajes->contiene(sBorrar.mid(sBorrar.lastIndexOf('/') + 1)));
        // Start-up stops before the wizard, marks the program ended, stops the timer and leaves
        // the window hidden.
        QVERIFY(!bAsistenteVisto);
        QVERIFY(f->fbProgramaTerminado());
        QVERIFY(!f->Timer1->isActive());
        QVERIFY(!f->isVisible());
    }

    // Ticks 1 to 11 only count; the 12th hides the splash and does nothing else.
    void presentacion()
    {
        // Built directly rather than through arrancar, with an hour-long interval, so only the
        // test's own Timer1_Timer calls tick.
        f = new Form1;
        f->Timer1->setInterval(3600 * 1000);   // the test gives the ticks itself
        QStringList llamadas;
        // Every operation the loop could run is replaced by a recorder, so any call made during
        // the splash ends up in llamadas.
        f->oOperaciones.mostrarDetectar = [&] { llamadas << "detectar"; };
        f->oOperaciones.cicloLectura = [&] { llamadas << "ciclo"; };
        f->oOperaciones.generarReportes = [&] { llamadas << "reporte"; };
        f->oOperaciones.abrirArchivo = [&] { llamadas << "abrir"; };
        f->oOperaciones.previsualizar = [&] { llamadas << "previsualizar"; };
        f->oOperaciones.procesarClickLista = [&] { llamadas << "seleccion"; };
        bool bProbado = false;
        // Queued with a zero delay, so the check runs from the event processing inside Form_Load,
        // while the splash is up.
        QTimer::singleShot(0, f, [&] {
            // Whatever fails below, the splash ends so the start-up does not hang.
            auto fin = qScopeGuard([&] { while (bPresentacionActiva) f->Timer1_Timer(); });
            QVERIFY(Form_Presentacion()->isVisible());
            QVERIFY(bPresentacionActiva);
            // Every request is raised before the ticks; none may be served during the splash.
            bPedidoDetectar = bPedidoReporte = bPedidoAbrirArchivo = bPedidoPrevisualizar = bPedidoClickLista = true;
            for (int i = 1; i <= 11; ++i) {
                f->Timer1_Timer();
                QCOMPARE(iContadorPresentacion, qint16(i));
                QVERIFY(Form_Presentacion()->isVisible());
                QVERIFY(bPresentacionActiva);
            }
            // The 12th tick ends the splash.
            f->Timer1_Timer();
            QVERIFY(!Form_Presentacion()->isVisible());
            QVERIFY(!bPresentacionActiva);
            QVERIFY(llamadas.isEmpty());
            // The requests are still pending: the ending tick serves none of them.
            QVERIFY(bPedidoReporte && bPedidoAbrirArchivo && bPedidoPrevisualizar && bPedidoClickLista);
            bProbado = true;
        });
        // Form_Load completes with the wizard closed by the default handler; bProbado proves the
        // queued check actually ran.
        QVERIFY(f->Form_Load());
        QVERIFY(bProbado);
        QVERIFY(!f->isHidden());
    }

    // While the wizard is open the main loop serves everything: a list opened from it is read
    // before the wizard closes.
    void asistenteConBucleEnMarcha()
    {
        QStringList llamadas;
        bool bPedido = false;
        // The first call raises an open request; later calls close the wizard only once that
        // request has been served, so the wizard stays up until the loop runs abrirArchivo.
        alAsistente = [&](FormHechicero* w) {
            if (!bPedido) {
                f->oOperaciones.abrirArchivo = [&] { llamadas << "abrir"; };
                bPedidoAbrirArchivo = true;
                bPedido = true;
            } else if (!llamadas.isEmpty()) {
                w->Btn_Cerrar->click();
            }
        };
        QVERIFY(arrancar());
        // Served exactly once, and the flag cleared when it was.
        QCOMPARE(llamadas, QStringList({"abrir"}));
        QVERIFY(!bPedidoAbrirArchivo);
    }

    // The wizard's scan button leaves a request that the main loop serves after it closes.
    void asistentePideDetectar()
    {
        // Detect mode: the port page, the connection test, then the request.
        alAsistente = [](FormHechicero* w) {
            // In mode 0 the handler presses the scan button; in any other mode it presses Next
            // whenever Next is enabled.
            if (w->iModo == 0) w->Btn_Examinar->click();
            else if (w->Btn_Siguiente->isEnabled()) w->Btn_Siguiente->click();
        };
        QVERIFY(arrancar());
        // The request is still set after the wizard has closed.
        QVERIFY(bPedidoDetectar);
        QStringList llamadas;
        f->oOperaciones.mostrarDetectar = [&] { llamadas << "detectar"; };
        // The timer is stopped so the request is served only by this one manual tick.
        f->Timer1->stop();
        f->Timer1_Timer();
        QCOMPARE(llamadas, QStringList({"detectar"}));
    }

    void preguntaDeSalida_data()
    {
        // The answer given to the exit question; with No, both starting values of read permission
        // are checked to come back.
        QTest::addColumn<int>("iRespuesta");
        QTest::addColumn<bool>("bPermitirAntes");
        QTest::newRow("no, lectura permitida") << int(plataforma::vbNo) << true;
        QTest::newRow("no, lectura no permitida") << int(plataforma::vbNo) << false;
        QTest::newRow("cancelar") << int(plataforma::vbCancel) << true;
        QTest::newRow("si") << int(plataforma::vbYes) << true;
    }
    void preguntaDeSalida()
    {
        QFETCH(int, iRespuesta);
        QFETCH(bool, bPermitirAntes);
        QVERIFY(arrancar());
        bPermitirLectura = bPermitirAntes;
        bool bPermitidaDuranteLaPregunta = true;
        // Records read permission at the moment the question shows; it must be off while asking.
        mensajes->alMostrar([&](const QString&) { bPermitidaDuranteLaPregunta = bPermitirLectura; });
        // The catcher will give this answer to the next question.
        mensajes->responder(iRespuesta);
        // Start-up's messages are cleared so that only the exit question is counted.
        mensajes->limpiar();
        f->close();
        QCOMPARE(mensajes->textos(), QStringList({"Desea Salir de Programa"}));
        // Only the low four bits must be vbYesNoCancel; any higher bits in the button code are
        // ignored.
        QCOMPARE(mensajes->botones().value(0) & 0xF, int(plataforma::vbYesNoCancel));
        QVERIFY(!bPermitidaDuranteLaPregunta);
        // Yes ends the program; No and Cancel keep the window and the timer running and put read
        // permission back as it was.
        if (iRespuesta == plataforma::vbYes) {
            QVERIFY(f->fbProgramaTerminado());
            QVERIFY(!f->isVisible());
            QVERIFY(!f->Timer1->isActive());
        } else {
            QVERIFY(!f->fbProgramaTerminado());
            QVERIFY(f->isVisible());
            QVERIFY(f->Timer1->isActive());
            QCOMPARE(bPermitirLectura, bPermitirAntes);
        }
    }

    void salirSinPregunta()
    {
        QVERIFY(arrancar());
        // The windows of the program left open are closed and unloaded too.
        Form_Agregar()->show();
        Form_Guardar()->show();
        mensajes->limpiar();
        // Salir ends the program without asking anything.
        f->MenuItem_Salir->trigger();
        QCOMPARE(mensajes->cuenta(), 0);
        QVERIFY(f->fbProgramaTerminado());
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Timer1->isActive());
        // Posted deletes are delivered before the check that both forms are unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Form_Agregar().cargada());
        QVERIFY(!Form_Guardar().cargada());
        // Closing the window afterwards asks nothing.
        f->close();
        QCOMPARE(mensajes->cuenta(), 0);
    }
};

QTEST_MAIN(TstArranque)
#include "tst_arranque.moc"
