// The main window's commands: toolbar, connection bar and menus. Almost all of them only open a
// dialog or raise a request for the main loop; the few that decide something are below.
#include "app/form1.h"

#include "state/estado.h"
#include "state/estado_enlace.h"
#include "app/form_abrir.h"
#include "app/form_acerca_de.h"
#include "app/form_agregar.h"
#include "app/form_detectar.h"
#include "app/form_errores.h"
#include "app/form_guardar.h"
#include "app/form_guardar_memoria.h"
#include "app/form_hechicero.h"
#include "app/form_preferencias.h"
#include "catalogue/catalogo.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "panels/pagina_propiedades.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/pestanas.h"
#include "reports/form_reporte.h"
#include "trends/grafico.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

// Builds the four menus and wires every toolbar button, connection-bar button and menu item to its
// action; the actions are created here, so the connections below depend on the menus being built
// first.
void Form1::srCrearMenus()
{
    // Creates the action inside the given menu and stores it in the member passed by reference, so
    // later code reaches it through that member; the object name lets it be found by name.
    auto item = [this](QAction*& a, QMenu* m, const char* sNombre, const QString& sTexto) {
        a = m->addAction(sTexto);
        a->setObjectName(sNombre);
    };
    // Same for a top-level menu on MenuBar; the ampersand in the text marks its keyboard mnemonic.
    auto menu = [this](QMenu*& m, const char* sNombre, const QString& sTexto) {
        m = MenuBar->addMenu(sTexto);
        m->setObjectName(sNombre);
    };
    menu(MnuArchivo, "MnuArchivo", "&Archivo");
    item(MnuItem_Abrir, MnuArchivo, "MnuItem_Abrir", "Abrir");
    item(MnuItem_Guardar, MnuArchivo, "MnuItem_Guardar", "Guardar");
    item(MnuItem_Guardar_Como, MnuArchivo, "MnuItem_Guardar_Como", "Guardar Como");
    MnuArchivo->addSeparator();
    item(MenuItem_Salir, MnuArchivo, "MenuItem_Salir", "Salir");
    menu(MnuDispositivo, "MnuDispositivo", "&Dispositivo");
    item(MnuItem_Agregar, MnuDispositivo, "MnuItem_Agregar", "Agregar");
    item(MnuItem_Examinar, MnuDispositivo, "MnuItem_Examinar", "Examinar");
    item(MnuItem_Guardar_Memoria, MnuDispositivo, "MnuItem_Guardar_Memoria", "Guardar Memoria");
    item(MnuItem_Recuperar_Memoria, MnuDispositivo, "MnuItem_Recuperar_Memoria", "Recuperar Memoria");
    item(MnuItem_Reporte, MnuDispositivo, "MnuItem_Reporte", "Reporte");
    menu(MnuHerramientas, "MnuHerramientas", "&Herramientas");
    item(MnuItem_Asistente, MnuHerramientas, "MnuItem_Asistente", "Asistente");
    item(MnuItem_Preferencias, MnuHerramientas, "MnuItem_Preferencias", "Preferencias");
    menu(MnuAyuda, "MnuAyuda", "A&yuda");
    item(MnuItem_Temas_De_Ayuda, MnuAyuda, "MnuItem_Temas_De_Ayuda", "Temas De Ayuda");
    item(MnuItem_Acerca_De, MnuAyuda, "MnuItem_Acerca_De", "Acerca De");
    // F1 anywhere in the main window opens the help page.
    MnuItem_Temas_De_Ayuda->setShortcut(QKeySequence(Qt::Key_F1));
    MnuItem_Temas_De_Ayuda->setShortcutContext(Qt::WindowShortcut);
    // The action is also added to the window itself, so its window-context shortcut belongs to the
    // window and not only to the menu.
    addAction(MnuItem_Temas_De_Ayuda);

    // Every menu command first brings a maximised chart back to its normal size.
    auto alMenu = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [f = std::move(f)] {
            srRestaurarGraficoMaximizado();
            f();
        });
    };
    // Unlike alMenu, toolbar buttons leave a maximised chart as it is.
    auto alBoton = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f = std::move(f)] { f(); });
    };

    // Toolbar. Btn_Registrar_Datos, Command2 and Btn_Reporte are connected with their controls.
    alBoton(Btn_Abrir, [] { srAbrirVentana(Form_Abrir().get(), true); });
    alBoton(Btn_Guardar, [this] { Btn_Guardar_Click(); });
    // The toolbar opens Guardar Como, Agregar and Preferencias without modality, while their menu
    // items below open the same windows modally.
    alBoton(Btn_Guardar_Como, [] { srAbrirVentana(Form_Guardar().get(), false); });
    alBoton(Btn_Agregar, [] { srAbrirVentana(Form_Agregar().get(), false); });
    alBoton(Btn_Errores, [] { srAbrirVentana(Form_Errores().get(), true); });
    alBoton(Btn_Configurar, [this] { Btn_Configurar_Click(); });
    alBoton(Btn_Guardar_Memoria, [] { srAbrirVentana(Form_Guardar_Memoria().get(), false); });
    alBoton(Btn_Restaurar_Memoria, [] { srAbrirVentana(Form_Recuperar_Memoria().get(), false); });
    alBoton(Btn_Preferencias, [] { srAbrirVentana(Form_Preferencias().get(), false); });
    // Connection bar: the wizard in its connection-only mode.
    alBoton(Btn_Ajustes_Comunicacion, [] { Form_Hechicero()->srSoloConectar(); });

    // Menus.
    alMenu(MnuItem_Abrir, [] { srAbrirVentana(Form_Abrir().get(), true); });
    alMenu(MnuItem_Guardar, [this] { Btn_Guardar_Click(); });
    alMenu(MnuItem_Guardar_Como, [] { srAbrirVentana(Form_Guardar().get(), true); });
    // Salir and the help item are connected directly, so they skip the chart restore that alMenu
    // adds; the help handler restores the chart itself.
    connect(MenuItem_Salir, &QAction::triggered, this, &Form1::MenuItem_Salir_Click);
    alMenu(MnuItem_Agregar, [] { srAbrirVentana(Form_Agregar().get(), true); });
    // The menu's scan opens at once, without the main loop; the scan itself refuses to start
    // during a display refresh.
    alMenu(MnuItem_Examinar, [] { srAbrirVentana(Form_Detectar().get(), true); });
    alMenu(MnuItem_Guardar_Memoria, [] {});
    alMenu(MnuItem_Recuperar_Memoria, [] { srAbrirVentana(Form_Recuperar_Memoria().get(), false); });
    alMenu(MnuItem_Reporte, [this] { Btn_Reporte_Click(); });
    alMenu(MnuItem_Asistente, [] { srAbrirVentana(Form_Hechicero().get(), true); });
    alMenu(MnuItem_Preferencias, [] { srAbrirVentana(Form_Preferencias().get(), true); });
    connect(MnuItem_Temas_De_Ayuda, &QAction::triggered, this, &Form1::MnuItem_Temas_De_Ayuda_Click);
    alMenu(MnuItem_Acerca_De, [] { srAbrirVentana(Form_Acerca_De().get(), true); });
}

// Shows a window once. One already visible is only brought to the front and keeps the modality it
// was opened with, so a modal request for a window the toolbar opened non-modally leaves it
// non-modal.
void Form1::srAbrirVentana(QWidget* w, bool bModal)
{
    if (!w) return;
    if (w->isVisible()) {
        w->raise();
        w->activateWindow();
        return;
    }
    // Modal display is left to srMostrarModal; the non-modal path resets modality first because
    // the same window may have been shown modally before.
    if (bModal) {
        srMostrarModal(w);
        return;
    }
    w->setWindowModality(Qt::NonModal);
    w->show();
    w->raise();
    w->activateWindow();
}

// Turns off every way to add devices or write or restore memory, on the toolbar, the wizard and
// the menus, hides the memory list and records the lock in bBloqueoEscritura.
void Form1::srDeshabilitarFuncionesEdicion()
{
    Btn_Agregar->setEnabled(false);
    Btn_Escribir->setEnabled(false);
    Btn_Guardar_Memoria->setEnabled(false);
    Btn_Restaurar_Memoria->setEnabled(false);
    // Reaching the wizard's buttons loads it, hidden.
    Form_Hechicero()->Btn_Un_Dispositivo->setEnabled(false);
    Form_Hechicero()->Btn_Agregar->setEnabled(false);
    MnuItem_Agregar->setEnabled(false);
    MnuItem_Guardar_Memoria->setEnabled(false);
    MnuItem_Recuperar_Memoria->setEnabled(false);
    ListView_Memoria->hide();
    bBloqueoEscritura = true;
}

// Each click flips data recording between on and off.
void Form1::Btn_Registrar_Datos_Click() { bRegistrarDatos = !bRegistrarDatos; }

void Form1::Command2_Click()
{
    // Only raises the scan request; disabling Command2 keeps a second click from raising it again
    // before it is handled, and the view returns to the first components tab.
    bPedidoDetectar = true;
    Command2->setEnabled(false);
    Tab_Componentes->setTab(0);
}

void Form1::Frame_Mensaje_Ayuda_Inicial_Click() { Frame_Mensaje_Ayuda_Inicial->hide(); }

// Returns whether the list ended up saved. With a known file it writes there and reports success.
// Without one it asks for a name in the save dialog and succeeds only if that dialog left a file
// name behind; for example, a cancelled dialog leaves sArchivoGeneral empty and gives false.
bool Form1::fbGuardarLista()
{
    if (!sArchivoGeneral.isEmpty()) {
        if (!fbEscribirArchivoGeneral()) return false;   // the writer has said why
        plataforma::MsgBox(QStringLiteral("Lista De Dispositivos Guardada"));
        return true;
    }
    // cargada() is asked first so that checking visibility does not load the dialog; a dialog
    // already on screen is not opened a second time, and the call gives false.
    if (Form_Guardar().cargada() && Form_Guardar()->isVisible()) return false;
    srMostrarModal(Form_Guardar().get());
    return !sArchivoGeneral.isEmpty();
}

// The button ignores whether the save succeeded.
void Form1::Btn_Guardar_Click() { fbGuardarLista(); }

void Form1::Btn_Configurar_Click()
{
    Tab_Componentes->setTab(1);
    Tab_Propiedades->setTab(iGrupoConfiguracion);
}

void Form1::Btn_Reporte_Click() { srPedirReporte(); }

QString Form1::fsPaginaAyuda() { return plataforma::fsRutaPrograma(QStringLiteral("doc/programa talmera.htm")); }

void Form1::MnuItem_Temas_De_Ayuda_Click()
{
    // Restores the chart here because this item is connected without alMenu.
    srRestaurarGraficoMaximizado();
    // The local page in the desktop's browser; nothing from outside goes into a command line.
    const QString sPagina = fsPaginaAyuda();
    // A missing file gets its own message naming the path; only an existing page is handed to the
    // desktop, and a refusal there gets a second message.
    if (!QFileInfo(sPagina).isFile())
        plataforma::MsgBox(QStringLiteral("No se encuentra: ") + sPagina);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(sPagina)))
        plataforma::MsgBox(QStringLiteral("No se pudo abrir la página de ayuda ") + sPagina);
}
