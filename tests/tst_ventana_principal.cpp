// The main window driven as an operator drives it: through its menu items, toolbar buttons and
// boxes only. Opening a list, selecting a device, editing it, saving, saving under another name,
// the refusals, help, the enabled state of every command, and leaving the program.
#include "app/reinicio.h"
#include "conductor_modal.h"
#include "carpeta_prueba.h"
#include "cierre_prueba.h"
#include "esclavo_qt.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "state/estado.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"
#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_acerca_de.h"
#include "app/form_guardar.h"
#include "app/form_hechicero.h"
#include "app/form_preferencias.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "platform/mensajes.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"
#include "trends/pagina_grafico.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

// Receives the pages the program hands to the desktop's browser.
class Navegador : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public slots:
    void abrir(const QUrl& u) { abiertas << u; }
};

class TstVentanaPrincipal : public QObject {
    Q_OBJECT

    CarpetaPrueba* carpeta = nullptr;
    MensajesPrueba* mensajes = nullptr;
    EsclavoQt* esclavo = nullptr;
    Form1* f = nullptr;

    static bool esperar(const std::function<bool()>& cond, int iMs = 10000)
    {
        QDeadlineTimer limite(iMs);
        while (!cond() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return cond();
    }

    // A main window loaded as at start-up, the wizard closed by its own button.
    void cargar()
    {
        f = fpCargarVentanaPrincipal();
        QVERIFY(f);
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = "127.0.0.1";
        Modbus().iPuertoTCP = esclavo->puerto();
        Modbus().ParamTimeOut = 3000;
        mensajes->limpiar();
    }

    QByteArray leer(const QString& sRelativa)
    {
        QFile a(carpeta->ruta(sRelativa));
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    QTreeWidgetItem* fila(int i) { return f->ListView1->topLevelItem(i); }

    void clic(QTreeWidgetItem* item)
    {
        f->ListView1->scrollToItem(item);
        QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, f->ListView1->visualItemRect(item).center());
    }

    // Replaces a box's text as typing does: select all, then the new keys (or Delete).
    static void teclear(QLineEdit* c, const QString& s)
    {
        c->setFocus();
        c->selectAll();
        if (s.isEmpty()) QTest::keyClick(c, Qt::Key_Delete);
        for (const QChar ch : s) {
            if (ch.unicode() < 128) {
                QTest::keyClick(c, char(ch.unicode()));
                continue;
            }
            // Keys beyond ASCII (ñ, accents) arrive as their text, as an input method sends them.
            QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c, &pulsada);
        }
    }

private slots:
    void init()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        esclavo = new EsclavoQt(2000);
        QVERIFY(esclavo->iniciar());
        esclavo->fijar(0, {1, 0, 0x20});   // a ZORVIN I, firmware 1.00
    }

    void cleanup()
    {
        srCerrarPruebaVentana(f, esclavo, carpeta, mensajes);
    }

    // Every command exists with its caption and tooltip, and is enabled exactly as the write lock
    // says: all of them before the lock, all but the writing ones after it.
    void comandosYBloqueo_data()
    {
        QTest::addColumn<QString>("sNombre");
        QTest::addColumn<QString>("sTexto");      // caption of a menu item, tooltip of a button
        QTest::addColumn<bool>("bBloqueado");     // disabled by the write lock
        auto fila = [](const char* n, const QString& t, bool b) { QTest::newRow(n) << QString(n) << t << b; };
        fila("MnuItem_Abrir", "Abrir", false);
        fila("MnuItem_Guardar", "Guardar", false);
        fila("MnuItem_Guardar_Como", "Guardar Como", false);
        fila("MenuItem_Salir", "Salir", false);
        fila("MnuItem_Agregar", "Agregar", true);
        fila("MnuItem_Examinar", "Examinar", false);
        fila("MnuItem_Guardar_Memoria", "Guardar Memoria", true);
        fila("MnuItem_Recuperar_Memoria", "Recuperar Memoria", true);
        fila("MnuItem_Reporte", "Reporte", false);
        fila("MnuItem_Asistente", "Asistente", false);
        fila("MnuItem_Preferencias", "Preferencias", false);
        fila("MnuItem_Temas_De_Ayuda", "Temas De Ayuda", false);
        fila("MnuItem_Acerca_De", "Acerca De", false);
        fila("Btn_Abrir", "Abrir Un Archivo Con Una Lista De Dispositivos", false);
        fila("Btn_Guardar", "Guarda La Lista Actual", false);
        fila("Btn_Guardar_Como", "Guardar La Lista Con Otro Nombre", false);
        fila("Btn_Agregar", "Agregar Especial", true);
        fila("Btn_Errores", "", false);
        fila("Command2", "Detectar Dispositivos", false);
        fila("Btn_Configurar", QStringLiteral("Ir A La Pestaña De Configuración"), false);
        fila("Btn_Escribir", "Escribir Cambios Hacia El Dispositivo", true);
        fila("Btn_Guardar_Memoria", "", true);
        fila("Btn_Restaurar_Memoria", "", true);
        fila("Btn_Reporte", "Reportes", false);
        fila("Btn_Preferencias", "Preferencias", false);
        fila("Btn_Registrar_Datos", "", false);
        fila("Btn_Conectar", "Conectar", false);
        fila("Btn_Desconectar", "Desconectar", false);
        fila("Btn_Datos_Generar_Informe", "Genera el reporte", false);
        fila("Btn_Datos_Imprimir", "Imprime el reporte", false);
        fila("Btn_Datos_Ajustes", "Establece que grupos de variables aparecerán en el reporte", false);
        fila("Btn_Datos_Guardar", "Abre un reporte o Guarda el reporte con un nombre específico", false);
    }
    void comandosYBloqueo()
    {
        QFETCH(QString, sNombre);
        QFETCH(QString, sTexto);
        QFETCH(bool, bBloqueado);
        f = new Form1;   // not loaded: nothing is locked yet
        auto habilitado = [&]() -> std::optional<bool> {
            if (auto* a = f->findChild<QAction*>(sNombre)) return a->isEnabled();
            if (auto* b = f->findChild<QPushButton*>(sNombre)) return b->isEnabled();
            return std::nullopt;
        };
        if (auto* a = f->findChild<QAction*>(sNombre)) {
            QCOMPARE(a->text(), sTexto);
            QVERIFY(a->menu() == nullptr);
        } else {
            auto* b = f->findChild<QPushButton*>(sNombre);
            QVERIFY2(b, qPrintable(sNombre));
            if (sNombre == "Btn_Conectar" || sNombre == "Btn_Desconectar") {
                QCOMPARE(b->toolTip().isEmpty() ? b->text() : b->toolTip(), sTexto);
            } else {
                QCOMPARE(b->toolTip(), sTexto);
            }
            QVERIFY2(!b->accessibleName().isEmpty() || !b->text().isEmpty(), "a control without a name");
        }
        QCOMPARE(habilitado(), std::optional<bool>(true));
        f->srDeshabilitarFuncionesEdicion();
        QCOMPARE(habilitado(), std::optional<bool>(!bBloqueado));
    }

    // The operator's road: open a list with "Abrir", select a device, rename it (with the
    // refusals), save it with "Guardar" (the file's bytes and the ".bak"), save it under another
    // name, then leave the program answering No and then Yes.
    void abrirEditarGuardarSalir()
    {
        const QByteArray original = "\"Bomba 1\",\"ZR1\",7,\"Pozo norte\"\r\n"
                                    "\"Bomba 2\",\"ZR1\",1,\"Pozo sur\"\r\n";
        QVERIFY(carpeta->escribir("dat/planta.zel", original));
        cargar();

        {
            ConductorModal<FormAbrir> abrir([](FormAbrir* a) {
                a->File1->Refresh();
                if (a->File1->fbFijarFileName("planta.zel")) a->Btn_Aceptar->click();
            });
            f->MnuItem_Abrir->trigger();
        }
        QVERIFY(esperar([this] { return f->ListView1->topLevelItemCount() == 2; }));
        QCOMPARE(sArchivoGeneral, carpeta->ruta("dat/planta.zel"));

        clic(fila(1));
        QVERIFY(esperar([] { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == "ZORVIN I"; }));
        QCOMPARE(iEquipoSeleccionado, qint16(1));
        QCOMPARE(f->Text_Info_Dispositivo_Nombre->text(), QString("Bomba 2"));
        QCOMPARE(mensajes->textos(), QStringList());

        // Refusals: an empty name, then an "ñ"; each leaves the placeholder name.
        QLineEdit* nombre = f->Text_Info_Dispositivo_Nombre;
        teclear(nombre, "");
        QCOMPARE(mensajes->textos(), QStringList({"Debe ingresar un nombre para el dispositivo"}));
        QCOMPARE(nombre->text(), QString("Dispositivo_Sin_Nombre"));
        QCOMPARE(aEquipos[1].sNombre, QString("Dispositivo_Sin_Nombre"));
        QCOMPARE(fila(1)->text(0), QString("Dispositivo_Sin_Nombre"));
        QCOMPARE(f->Tab_Componentes->Tab(), 0);
        mensajes->limpiar();
        teclear(nombre, QStringLiteral("Niñ"));
        QCOMPARE(mensajes->ultimo(), QStringLiteral("El Nombre del dispositivo solo puede contener los caracteres "
                                                    "a..z, A..Z, 0..9, _, +, - y espacio"));
        QCOMPARE(aEquipos[1].sNombre, QString("Dispositivo_Sin_Nombre"));
        mensajes->limpiar();

        teclear(nombre, "Bomba Sur-2.b");
        teclear(f->Text_Info_Dispositivo_Descripcion, QStringLiteral("Pozo ñandú"));
        teclear(f->Text_ID, "12ab");
        QCOMPARE(mensajes->textos(), QStringList());
        QCOMPARE(aEquipos[1].sNombre, QString("Bomba Sur-2.b"));
        QCOMPARE(aEquipos[1].sDescripcion, QStringLiteral("Pozo ñandú"));
        QCOMPARE(aEquipos[1].iDireccionModbus, qint16(12));
        QCOMPARE(QStringList({fila(1)->text(0), fila(1)->text(2), fila(1)->text(3)}),
                 QStringList({"Bomba Sur-2.b", "12", QStringLiteral("Pozo ñandú")}));
        // The file is untouched until the operator saves.
        QCOMPARE(leer("dat/planta.zel"), original);

        QTest::mouseClick(f->Btn_Guardar, Qt::LeftButton);
        QCOMPARE(mensajes->textos(), QStringList({"Lista De Dispositivos Guardada"}));
        const QByteArray guardado = QByteArray("\"Bomba 1\",\"ZR1\",7,\"Pozo norte\"\r\n")
                                  + QStringLiteral("\"Bomba Sur-2.b\",\"ZR1\",12,\"Pozo ñandú\"\r\n").toLatin1();
        QCOMPARE(leer("dat/planta.zel"), guardado);
        QCOMPARE(leer("dat/planta.zel.bak"), original);
        mensajes->limpiar();

        // "Guardar Como": a name with a path separator is refused, then a good name is written.
        int iIntentos = 0;
        {
            ConductorModal<FormGuardar> guardar([&](FormGuardar* g) {
                g->Text_Nombre_Archivo->setText(iIntentos++ == 0 ? "../fuera" : "copia.zel");
                g->Btn_Aceptar->click();
            });
            f->MnuItem_Guardar_Como->trigger();
        }
        QCOMPARE(mensajes->textos(), QStringList({QStringLiteral("El nombre del archivo debe ser alfanumérico")}));
        QVERIFY(!QFile::exists(carpeta->ruta("fuera")));
        QCOMPARE(sArchivoGeneral, carpeta->ruta("dat/copia.zel"));
        QCOMPARE(leer("dat/copia.zel"), guardado);
        mensajes->limpiar();

        // Leaving: No keeps the program, Yes ends it with the link closed.
        mensajes->responder(plataforma::vbNo);
        QVERIFY(!f->close());
        QVERIFY(f->isVisible());
        QVERIFY(!f->fbProgramaTerminado());
        mensajes->responder(plataforma::vbYes);
        QVERIFY(f->close());
        QVERIFY(f->fbProgramaTerminado());
        QCOMPARE(mensajes->textos(), QStringList({"Desea Salir de Programa", "Desea Salir de Programa"}));
        QVERIFY(!bConectado);
    }

    // "Guardar" with no list file opens the save dialog modally; while the dialog is already open
    // (opened modeless by "Guardar Como"), it does nothing.
    void guardarSinArchivo()
    {
        cargar();
        int iVistas = 0;
        {
            ConductorModal<FormGuardar> guardar([&](FormGuardar* g) {
                ++iVistas;
                g->Btn_Cancelar->click();
            });
            f->MnuItem_Guardar->trigger();
        }
        QCOMPARE(iVistas, 1);
        QTest::mouseClick(f->Btn_Guardar_Como, Qt::LeftButton);
        QVERIFY(Form_Guardar().cargada() && Form_Guardar()->isVisible());
        QVERIFY(!Form_Guardar()->isModal());
        FormGuardar* abierta = Form_Guardar().get();
        QTest::mouseClick(f->Btn_Guardar, Qt::LeftButton);
        QCOMPARE(Form_Guardar().get(), abierta);
        QCOMPARE(mensajes->textos(), QStringList());
        abierta->Btn_Cancelar->click();
    }

    // Toolbar commands that decide something, and a window already open is raised, not opened
    // again.
    void comandosDeLaBarra()
    {
        cargar();
        QVERIFY(bRegistrarDatos);
        QTest::mouseClick(f->Btn_Registrar_Datos, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Registrar_Datos, Qt::LeftButton);
        QVERIFY(bRegistrarDatos);

        // The toolbar's button is disabled while the link is down; the menu item is not.
        QVERIFY(!f->Btn_Reporte->isEnabled());
        f->Tab_Componentes->setTab(3);
        f->MnuItem_Reporte->trigger();
        QCOMPARE(mensajes->textos(),
                 QStringList({"Debe seleccionar un equipo en la LISTA DE EQUIPOS para poder generar un reporte."}));
        QCOMPARE(f->Tab_Componentes->Tab(), 0);
        QVERIFY(!bPedidoReporte);
        mensajes->limpiar();

        // The scan request: the button stays disabled until the main loop has run the scan.
        bool bVisto = false;
        {
            ConductorModal<QWidget> cerrar([&](QWidget* w) {
                if (w->objectName() != "Form_Detectar") return;
                bVisto = true;
                QVERIFY(!f->Command2->isEnabled());
                w->close();
            });
            f->Tab_Componentes->setTab(2);
            QTest::mouseClick(f->Command2, Qt::LeftButton);
            QVERIFY(!f->Command2->isEnabled());
            QCOMPARE(f->Tab_Componentes->Tab(), 0);
            QVERIFY(esperar([&] { return f->Command2->isEnabled(); }));
        }
        QVERIFY(bVisto);

        // Preferences opened modeless from the toolbar; the menu then only raises it.
        QTest::mouseClick(f->Btn_Preferencias, Qt::LeftButton);
        QWidget* pref = Form_Preferencias().get();
        QVERIFY(pref->isVisible());
        QVERIFY(!pref->isModal());
        f->MnuItem_Preferencias->trigger();   // returns at once: no second, modal opening
        QVERIFY(!pref->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        pref->close();
    }

    // A menu command run while the chart is maximised brings it back first.
    void menuRestauraGrafico()
    {
        cargar();
        f->Tab_Componentes->setTab(3);
        f->Btn_Maximizar->click();
        QVERIFY(bGraficoMaximizado);
        {
            ConductorModal<QWidget> cerrar([](QWidget* w) {
                if (w->objectName() == "Form_Acerca_De") w->close();
            });
            f->MnuItem_Acerca_De->trigger();
        }
        QVERIFY(!bGraficoMaximizado);
        QVERIFY(f->Toolbar1->isVisible());
    }

    // Help: F1 and the menu hand the local page to the desktop; a missing page gets a message.
    void ayuda()
    {
        cargar();
        Navegador navegador;
        QDesktopServices::setUrlHandler("file", &navegador, "abrir");
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTest::keyClick(f, Qt::Key_F1);
        QCOMPARE(navegador.abiertas, QList<QUrl>({QUrl::fromLocalFile(carpeta->ruta("doc/programa talmera.htm"))}));
        QVERIFY(carpeta->borrar("doc/programa talmera.htm"));
        f->MnuItem_Temas_De_Ayuda->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(navegador.abiertas.size(), 1);
        QCOMPARE(mensajes->textos(), QStringList({"No se encuentra: " + carpeta->ruta("doc/programa talmera.htm")}));
    }

    // A page that is there but that no handler of the desktop opens: the message says so, naming
    // the page, instead of calling it missing.
    void ayudaSinNavegador()
    {
        cargar();
        f->MnuItem_Temas_De_Ayuda->trigger();
        QCOMPARE(mensajes->textos(),
                 QStringList({QString::fromUtf8("No se pudo abrir la página de ayuda ")
                              + carpeta->ruta("doc/programa talmera.htm")}));
        QCOMPARE(mensajes->titulos(), QStringList({"TALMERA"}));
    }

    // The address box takes the number the text begins with, halves to even; edits with no device
    // selected change nothing.
    void cajaDeDireccion_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<int>("iDireccion");
        QTest::newRow("12 y letras") << "12ab" << 12;
        QTest::newRow("guiones") << "----" << 0;
        QTest::newRow("media par") << "12.5" << 12;
        QTest::newRow("media impar") << "13.5" << 14;
        QTest::newRow("fuera de 16 bits") << "70000" << 32767;
    }
    void cajaDeDireccion()
    {
        QFETCH(QString, sTexto);
        QFETCH(int, iDireccion);
        f = new Form1;
        aEquipos = {tEquipo{}, tEquipo{}};
        aEquipos[1].iDireccionModbus = 5;
        iNumeroEquipos = 2;
        iEquipoSeleccionado = -1;
        f->Text_ID->setText(sTexto);
        QCOMPARE(aEquipos[1].iDireccionModbus, qint16(5));
        iEquipoSeleccionado = 1;
        f->Text_ID->setText("3");
        f->Text_ID->setText(sTexto);
        QCOMPARE(int(aEquipos[1].iDireccionModbus), iDireccion);
    }

    // The port box holds itself to a positive whole number; with the link down the number is
    // only shown, and the link is closed in every case.
    void cajaDePuerto_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<QString>("sQueda");
        QTest::newRow("cero") << "0" << "1";
        QTest::newRow("negativo") << "-4" << "1";
        QTest::newRow("vacio") << "" << "1";
        QTest::newRow("letra") << "3a" << "1";
        QTest::newRow("cero delante") << "007" << "007";
        QTest::newRow("numero") << "4" << "4";
    }
    void cajaDePuerto()
    {
        QFETCH(QString, sTexto);
        QFETCH(QString, sQueda);
        f = new Form1;
        iPuertoActual = 2;
        f->Text_Puerto->setText("9");
        f->Text_Puerto->setText(sTexto);
        QCOMPARE(f->Text_Puerto->text(), sQueda);
        QCOMPARE(iPuertoActual, qint16(2));
        QVERIFY(!bConectado);
        QCOMPARE(mensajes->textos(), QStringList());
    }

    // With the link up (the wizard closed), a new port number becomes the port in use and the
    // preferred one, saved in the preferred file, and the link is closed; the preferred port of
    // before never comes back into the box.
    void puertoConEnlace_data()
    {
        QTest::addColumn<int>("iPreferido");
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<bool>("bTecleado");
        QTest::addColumn<int>("iPuerto");
        QTest::newRow("pegado con cero delante") << 1 << "05" << false << 5;
        QTest::newRow("tecleado, otro preferido") << 3 << "4" << true << 4;
        QTest::newRow("pegado, otro preferido") << 7 << "12" << false << 12;
    }
    void puertoConEnlace()
    {
        QFETCH(int, iPreferido);
        QFETCH(QString, sTexto);
        QFETCH(bool, bTecleado);
        QFETCH(int, iPuerto);
        const QString sPreferido = "cfg/preferencias/_preferido.cfg";
        QByteArray preferido = leer(sPreferido);
        preferido.replace("\"PUERTO_PREFERIDO\",1", "\"PUERTO_PREFERIDO\"," + QByteArray::number(iPreferido));
        QVERIFY(carpeta->escribir(sPreferido, preferido));
        cargar();
        QCOMPARE(f->Text_Puerto->text(), QString::number(iPreferido));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Form_Hechicero().cargada());   // closed by its own button, hence unloaded
        Modbus().srConectar();
        QVERIFY(esperar([] { return bConectado; }));
        if (bTecleado)
            teclear(f->Text_Puerto, sTexto);
        else
            f->Text_Puerto->setText(sTexto);
        QCOMPARE(f->Text_Puerto->text(), QString::number(iPuerto));
        QCOMPARE(iPuertoActual, qint16(iPuerto));
        QCOMPARE(fiPuertoPreferido(), qint16(iPuerto));
        QVERIFY(leer(sPreferido).contains("\"PUERTO_PREFERIDO\"," + QByteArray::number(iPuerto) + "\r\n"));
        QVERIFY(!bConectado);
        QCOMPARE(mensajes->textos(), QStringList());
    }

    void elemento_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("sSeparador");
        QTest::addColumn<QString>("sCadena");
        QTest::addColumn<bool>("bEncontrado");
        QTest::addColumn<QString>("sTrozo");
        QTest::newRow("tercero") << 2 << "," << "a,b,c" << true << "c";
        QTest::newRow("primero") << 0 << "," << "a,b,c" << true << "a";
        QTest::newRow("mas alla") << 3 << "," << "a,b,c" << false << "";
        QTest::newRow("vacio al final") << 3 << "," << "a,b,c," << true << "";
        QTest::newRow("cien") << 100 << "," << QString(150, ',') << false << "";
        QTest::newRow("noventa y nueve") << 99 << "," << QString(150, ',') << true << "";
        QTest::newRow("separador largo") << 1 << "::" << "a::b" << true << ":b";
    }
    void elemento()
    {
        QFETCH(int, i);
        QFETCH(QString, sSeparador);
        QFETCH(QString, sCadena);
        QFETCH(bool, bEncontrado);
        QFETCH(QString, sTrozo);
        QString s = "x";
        QCOMPARE(Form1::fbElemento(i, sSeparador, sCadena, s), bEncontrado);
        QCOMPARE(s, sTrozo);
    }
};

QTEST_MAIN(TstVentanaPrincipal)
#include "tst_ventana_principal.moc"
