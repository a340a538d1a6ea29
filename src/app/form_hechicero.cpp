/*
 * Runs a connection wizard made of four panels (menu, port, address, connection) that sit at the
 * same place. Only those chosen by the mode and step are shown. The menu buttons and
 * srSoloConectar choose a mode through srIniciarModo, and Anterior/Siguiente move the step within
 * 0..iPasoFinal. srMostrarPaso then shows panels and, at the last steps, connects, opens the open
 * or add dialog, or closes the wizard. Port text is checked by srActualizarPuerto, which updates
 * iPuertoActual, the main window's port box and the saved preferred port. srDetectarPuertos scans
 * the serial ports and fills the combo. A one-second timer shows the "connection ready" message
 * while bConectado holds, and closing the wizard deletes it.
 */
#include "app/form_hechicero.h"

#include "app/foco.h"
#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_agregar.h"
#include "app/form_preferencias.h"
#include "app/modbus_opciones_avanzadas.h"
#include "link/configuracion_enlace.h"
#include "link/modbus.h"
#include "platform/colores.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/pestanas.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"
#include "polling/lectura.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
using plataforma::RGB;
using plataforma::twipsAPixeles;

// Moves only horizontally; the twip value is converted to pixels and the current y is kept.
void srIzquierda(QWidget* w, int iIzquierda) { w->move(twipsAPixeles(iIzquierda), w->y()); }
// A caption that ends where its box begins: it may reach further left than its design place, so a
// wider face than the design's does not cut it.
void srIzquierdaEtiqueta(QLabel* l, int iIzquierda)
{
    constexpr int kMargen = 360;
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right edge always lands 960 twips past iIzquierda (minus 4 px), where the box begins.
    // With 1680: the left is 1320 and the width 960+360=1320, ending at 2640, the COM box's serial
    // position. With 240: the left is 0 and the width 1200, ending at 1200, the box's TCP
    // position.
    l->setGeometry(twipsAPixeles(std::max(0, iIzquierda - kMargen)), l->y(),
                   twipsAPixeles(960 + std::min(iIzquierda, kMargen)) - 4, l->height());
}
int fiIzquierdaTwips(const QWidget* w) { return plataforma::pixelesATwips(w->x()); }
int fiAnchoTwips(const QWidget* w) { return plataforma::pixelesATwips(w->width()); }

// T must take (text, parent) in its constructor, as QLabel, QPushButton and QCheckBox do. The text
// is empty unless one is given.
template <class T>
T* fpCrear(QWidget* padre, const char* sNombre, const QString& sTexto = QString())
{
    auto* w = new T(sTexto, padre);
    w->setObjectName(sNombre);
    return w;
}

QLineEdit* fpCaja(QWidget* padre, const char* sNombre, const QString& sTexto)
{
    auto* w = new QLineEdit(sTexto, padre);
    w->setObjectName(sNombre);
    return w;
}

// Sets both roles: WindowText colours a label and Text colours an edit field, so the same helper
// serves the detection message and the combo's line edit.
void srColorTexto(QWidget* w, qint32 lColor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, plataforma::fcColor(lColor));
    p.setColor(QPalette::Text, plataforma::fcColor(lColor));
    w->setPalette(p);
}

// Reads the text of an editable combo or a line edit; any other widget yields "".
QString fsTextoDe(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    return QString();
}

// Writes only when the text differs, so an unchanged value does not fire textChanged or
// editTextChanged and re-run the handlers connected to them.
void srFijarTexto(QWidget* w, const QString& s)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->currentText() != s) c->setEditText(s);
    } else if (auto* l = qobject_cast<QLineEdit*>(w)) {
        if (l->text() != s) l->setText(s);
    }
}

// The connection panel is shorter than the others. When it is shown over the port panel in mode 5,
// rows of the port panel from about 2400 twips down, such as the port box and the detection
// message, remain visible.
constexpr int kAnchoPanel = 5655;
constexpr int kAltoPanel = 3135;
constexpr int kAltoConectar = 2295;

}

qint16 fiPuertoPreferido() { return tPreferencias.iPuertoPreferido; }

// "Guardar Como Preferido" without loading the preferences window.
void srGuardarPuertoPreferido(qint16 iPuerto)
{
    tPreferencias.iPuertoPreferido = iPuerto;
    FormPreferencias::Btn_Preferencias_Guardar_Como_Preferido_Click();
}

FormHechicero::FormHechicero(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Hechicero");
    setWindowTitle("Asistente");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The layout in twips was drawn for an 8-point face.
    QFont base = font();
    base.setPointSizeF(8.25);
    setFont(base);
    // Every panel starts at (120, 60) with the same width. Only the height differs, and Form_Load
    // moves them all onto the menu panel's position.
    auto panel = [this](QGroupBox*& g, const char* sNombre, int iAlto) {
        g = new QGroupBox(this);
        g->setObjectName(sNombre);
        // Panels lie over each other: each paints its own background.
        g->setAutoFillBackground(true);
        plataforma::srMoverTwips(g, 120, 60, kAnchoPanel, iAlto);
    };
    QFont titulo = font();
    titulo.setBold(true);
    // Titles are bold and 15% larger than the 8.25-point base, about 9.5 points.
    titulo.setPointSizeF(titulo.pointSizeF() * 1.15);

    // Menu
    panel(Frame_Menu, "Frame_Menu", kAltoPanel);
    Btn_Examinar = fpCrear<QPushButton>(Frame_Menu, "Btn_Examinar", "Detectar uno o más Dispositivos conectados al computador");
    // The buttons span the panel but for its margins: the longer caption needs all of it.
    plataforma::srMoverTwips(Btn_Examinar, 120, 360, kAnchoPanel - 240, 1080);
    Btn_Abrir = fpCrear<QPushButton>(Frame_Menu, "Btn_Abrir", "Abrir una lista de dispositivos existente");
    plataforma::srMoverTwips(Btn_Abrir, 120, 1680, kAnchoPanel - 240, 1080);
    for (QPushButton* b : {Btn_Examinar, Btn_Abrir}) {
        b->setIcon(style()->standardIcon(b == Btn_Examinar ? QStyle::SP_FileDialogContentsView : QStyle::SP_DirOpenIcon));
        b->setIconSize(QSize(16, 16));
    }

    // Port
    panel(Frame_Puerto, "Frame_Puerto", kAltoPanel);
    Label_Titulo_Puerto = fpCrear<QLabel>(Frame_Puerto, "Label_Titulo_Puerto", "Selección del Puerto de Comunicación");
    Label_Titulo_Puerto->setFont(titulo);
    plataforma::srMoverTwips(Label_Titulo_Puerto, 240, 180, 5175, 330);
    Label_Seleccion_Del_Puerto = fpCrear<QLabel>(Frame_Puerto, "Label_Seleccion_Del_Puerto");
    Label_Seleccion_Del_Puerto->setWordWrap(true);
    plataforma::srMoverTwips(Label_Seleccion_Del_Puerto, 240, 600, 5175, 480);
    Check_Detectar_Puertos_Siempre = fpCrear<QCheckBox>(Frame_Puerto, "Check_Detectar_Puertos_Siempre", "Detectar Siempre");
    plataforma::srMoverTwips(Check_Detectar_Puertos_Siempre, 240, 1200, 2400, 300);
    Btn_Config_Avanzada = fpCrear<QPushButton>(Frame_Puerto, "Btn_Config_Avanzada", "Config Avanzada");
    plataforma::srMoverTwips(Btn_Config_Avanzada, 3615, 1560, 1800, 375);
    Check_Utilizar_TCP_IP = fpCrear<QCheckBox>(Frame_Puerto, "Check_Utilizar_TCP_IP", "Utilizar TCP/IP");
    plataforma::srMoverTwips(Check_Utilizar_TCP_IP, 240, 1620, 2400, 300);
    Label_Texto_Puerto_COM = fpCrear<QLabel>(Frame_Puerto, "Label_Texto_Puerto_COM", "Puerto COM:");
    plataforma::srMoverTwips(Label_Texto_Puerto_COM, 1680, 2445, 960, 300);
    Combo_Puerto = new QComboBox(Frame_Puerto);
    Combo_Puerto->setObjectName("Combo_Puerto");
    Combo_Puerto->setEditable(true);
    // Typed numbers are never added to the list; only srDetectarPuertos fills it.
    Combo_Puerto->setInsertPolicy(QComboBox::NoInsert);
    // A placeholder; Form_Load replaces it with the preferred port.
    Combo_Puerto->setEditText("1");
    plataforma::srMoverTwips(Combo_Puerto, 2640, 2400, 900, 360);
    Label_Texto_Puerto_COM->setBuddy(Combo_Puerto);
    Btn_Detectar_Puertos = fpCrear<QPushButton>(Frame_Puerto, "Btn_Detectar_Puertos", "Detectar Puertos");
    plataforma::srMoverTwips(Btn_Detectar_Puertos, 3540, 2400, 1800, 360);

    Frame_TCP_IP = new QFrame(Frame_Puerto);
    Frame_TCP_IP->setObjectName("Frame_TCP_IP");
    {
        // Two rows, the address and the port under it, their captions in one column as wide as
        // the longer one: on one row the port box would reach the panel's edge.
        auto* l = fpCrear<QLabel>(Frame_TCP_IP, "Label_Dir_IP", "Dir IP:");
        auto* p = fpCrear<QLabel>(Frame_TCP_IP, "Label_TCP_Puerto", "Puerto:");
        // The caption column is as wide, in twips, as the wider of "Dir IP:" and "Puerto:" in the
        // current font plus 8 px, taken in 15-twip steps. The address boxes and the port box both
        // start at this width.
        const double dRotulo = std::ceil(plataforma::pixelesATwips(
            qMax(l->fontMetrics().horizontalAdvance(l->text()), p->fontMetrics().horizontalAdvance(p->text())) + 8) / 15) * 15;
        plataforma::srMoverTwips(l, 0, 105, dRotulo, 300);
        const char* aNombres[] = {"Text_Dir_IP_A", "Text_Dir_IP_B", "Text_Dir_IP_C", "Text_Dir_IP_D"};
        const char* aInicial[] = {"192", "168", "0", "10"};
        QLineEdit** aCajas[] = {&Text_Dir_IP_A, &Text_Dir_IP_B, &Text_Dir_IP_C, &Text_Dir_IP_D};
        // x advances by 435 for each box and by 90 for each of the three dots: 4*435+3*90 = 2010
        // twips past the caption column, and the frame is made 60 twips wider than that.
        double x = dRotulo;
        for (int i = 0; i < 4; ++i) {
            *aCajas[i] = fpCaja(Frame_TCP_IP, aNombres[i], aInicial[i]);
            (*aCajas[i])->setAccessibleName(QString("Dir IP %1").arg(i + 1));
            plataforma::srMoverTwips(*aCajas[i], x, 60, 435, 360);
            x += 435;
            if (i < 3) {
                auto* punto = new QLabel(".", Frame_TCP_IP);
                punto->setObjectName(QString("Label_Punto_%1").arg(i + 1));
                punto->setAlignment(Qt::AlignCenter);
                plataforma::srMoverTwips(punto, x, 105, 90, 300);
                x += 90;
            }
        }
        l->setBuddy(Text_Dir_IP_A);
        plataforma::srMoverTwips(p, 0, 525, dRotulo, 300);
        Text_TCP_Puerto = fpCaja(Frame_TCP_IP, "Text_TCP_Puerto", "502");
        plataforma::srMoverTwips(Text_TCP_Puerto, dRotulo, 480, 660, 360);
        p->setBuddy(Text_TCP_Puerto);
        // This is the serial-mode position; srAjustarModoConexion moves the frame to 1680 when
        // TCP/IP is chosen.
        plataforma::srMoverTwips(Frame_TCP_IP, 2640, 2250, x + 60, 900);
    }
    Label_Mensaje_Puerto_Detectado = fpCrear<QLabel>(Frame_Puerto, "Label_Mensaje_Puerto_Detectado");
    Label_Mensaje_Puerto_Detectado->setAlignment(Qt::AlignCenter);
    plataforma::srMoverTwips(Label_Mensaje_Puerto_Detectado, 240, 2805, 5175, 300);

    // Address
    panel(Frame_Direccion, "Frame_Direccion", kAltoPanel);
    {
        auto* l1 = fpCrear<QLabel>(Frame_Direccion, "Label_Direccion_Titulo",
                                   "Seleccione la DIRECCIÓN MODBUS del dispositivo a conectar:");
        l1->setFont(titulo);
        l1->setWordWrap(true);
        plataforma::srMoverTwips(l1, 240, 240, 5175, 660);
        auto* l2 = fpCrear<QLabel>(Frame_Direccion, "Label_Direccion", "Dirección MODBUS:");
        plataforma::srMoverTwips(l2, 240, 1245, 2040, 300);
        Text_ID = fpCaja(Frame_Direccion, "Text_ID", "1");
        plataforma::srMoverTwips(Text_ID, 2280, 1200, 900, 360);
        l2->setBuddy(Text_ID);
        auto* l3 = fpCrear<QLabel>(Frame_Direccion, "Label_Direccion_Nota",
                                   "Nota: la dirección debe ser un número entero entre 1 y 255. La dirección por defecto "
                                   "de un dispositivo es 1.");
        l3->setWordWrap(true);
        plataforma::srMoverTwips(l3, 240, 1920, 5175, 660);
    }

    // Connection
    panel(Frame_Conectar, "Frame_Conectar", kAltoConectar);
    {
        auto* t = fpCrear<QLabel>(Frame_Conectar, "Label_Titulo_Conectar", "Prueba de Conexión");
        t->setFont(titulo);
        plataforma::srMoverTwips(t, 240, 120, 5175, 330);
        auto* i = fpCrear<QLabel>(Frame_Conectar, "Label_Instrucciones_Conectar",
                                  "Asegurese que el dispositivo con el que se desea establecer la comunicación se "
                                  "encuentra conectado al computador. Luego oprima CONECTAR. Si encuentra algún problema "
                                  "oprima DESCONECTAR y revise el número del puerto o la dirección del dispositivo. Si "
                                  "otro programa está utilizando el puerto no podrá establecer la comunicación.");
        i->setWordWrap(true);
        i->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        plataforma::srMoverTwips(i, 240, 435, 5175, 1320);
        Btn_Conectar = fpCrear<QPushButton>(Frame_Conectar, "Btn_Conectar", "Conectar");
        plataforma::srMoverTwips(Btn_Conectar, 960, 1815, 1680, 375);
        Btn_Desconectar = fpCrear<QPushButton>(Frame_Conectar, "Btn_Desconectar", "Desconectar");
        plataforma::srMoverTwips(Btn_Desconectar, 3015, 1815, 1680, 375);
        // Covers exactly the instruction text's rectangle and paints its own background, so when
        // it is shown it hides the instructions.
        Frame_Mensaje_Conexion_Lista = new QFrame(Frame_Conectar);
        Frame_Mensaje_Conexion_Lista->setObjectName("Frame_Mensaje_Conexion_Lista");
        Frame_Mensaje_Conexion_Lista->setAutoFillBackground(true);
        plataforma::srMoverTwips(Frame_Mensaje_Conexion_Lista, 240, 435, 5175, 1320);
        auto* img = fpCrear<QLabel>(Frame_Mensaje_Conexion_Lista, "Image_Conexion_Lista");
        img->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
        plataforma::srMoverTwips(img, 120, 300, 600, 600);
        auto* m = fpCrear<QLabel>(Frame_Mensaje_Conexion_Lista, "Label_Conexion_Lista",
                                  "La Comunicación se estableció correctamente. Puede oprimir SIGUIENTE.");
        m->setWordWrap(true);
        m->setFont(titulo);
        plataforma::srMoverTwips(m, 840, 180, 4215, 780);
    }
    Timer_Modo_Deteccion = new QTimer(this);
    Timer_Modo_Deteccion->setObjectName("Timer_Modo_Deteccion");
    // Started in Form_Load; the steps that leave the wizard or open another dialog stop it.
    Timer_Modo_Deteccion->setInterval(1000);

    // Navigation row, and the two buttons that lie outside the visible area.
    auto nav = [this](QPushButton*& b, const char* sNombre, const QString& sTexto, int x) {
        b = fpCrear<QPushButton>(this, sNombre, sTexto);
        plataforma::srMoverTwips(b, x, 3360, 1260, 375);
    };
    nav(Btn_Anterior, "Btn_Anterior", "Anterior", 240);
    nav(Btn_Ayuda, "Btn_Ayuda", "Ayuda", 1635);
    nav(Btn_Cerrar, "Btn_Cerrar", "Cerrar", 3030);
    nav(Btn_Siguiente, "Btn_Siguiente", "Siguiente", 4425);
    // Agregar and the next button sit at x 6240 twips, past the 5790-twip width Form_Load gives
    // the window, so they are outside the visible area.
    Btn_Agregar = fpCrear<QPushButton>(this, "Btn_Agregar", "Agregar");
    plataforma::srMoverTwips(Btn_Agregar, 6240, 360, 1260, 375);
    Btn_Un_Dispositivo = fpCrear<QPushButton>(this, "Btn_Un_Dispositivo", "Conec");
    plataforma::srMoverTwips(Btn_Un_Dispositivo, 6240, 840, 1260, 375);

    connect(Btn_Examinar, &QPushButton::clicked, this, &FormHechicero::Btn_Examinar_Click);
    connect(Btn_Abrir, &QPushButton::clicked, this, &FormHechicero::Btn_Abrir_Click);
    connect(Btn_Agregar, &QPushButton::clicked, this, &FormHechicero::Btn_Agregar_Click);
    connect(Btn_Anterior, &QPushButton::clicked, this, &FormHechicero::Btn_Anterior_Click);
    connect(Btn_Siguiente, &QPushButton::clicked, this, &FormHechicero::Btn_Siguiente_Click);
    connect(Btn_Cerrar, &QPushButton::clicked, this, &FormHechicero::Btn_Cerrar_Click);
    connect(Btn_Ayuda, &QPushButton::clicked, this, &FormHechicero::Btn_Ayuda_Click);
    connect(Btn_Config_Avanzada, &QPushButton::clicked, this, &FormHechicero::Btn_Config_Avanzada_Click);
    connect(Btn_Detectar_Puertos, &QPushButton::clicked, this, &FormHechicero::srDetectarPuertos);
    connect(Check_Detectar_Puertos_Siempre, &QCheckBox::clicked, this, &FormHechicero::Check_Detectar_Puertos_Siempre_Click);
    connect(Check_Utilizar_TCP_IP, &QCheckBox::clicked, this, &FormHechicero::srAjustarModoConexion);
    // Runs on every edit of the port text, so each valid keystroke is applied and saved as
    // preferred; typing "12" saves 1, then 12. Black text removes the green mark a detection may
    // have set.
    connect(Combo_Puerto, &QComboBox::editTextChanged, this, [this] {
        srPuertoDesdeCaja();
        srColorPuerto(RGB(0, 0, 0));
    });
    Combo_Puerto->installEventFilter(this);
    // The filter watches both the combo and its line edit. eventFilter acts only on the combo
    // itself, though, and passes every event on.
    if (Combo_Puerto->lineEdit()) Combo_Puerto->lineEdit()->installEventFilter(this);
    connect(Btn_Conectar, &QPushButton::clicked, this, &FormHechicero::Btn_Conectar_Click);
    connect(Btn_Desconectar, &QPushButton::clicked, this, &FormHechicero::Btn_Desconectar_Click);
    for (QLineEdit* c : {Text_Dir_IP_A, Text_Dir_IP_B, Text_Dir_IP_C, Text_Dir_IP_D})
        connect(c, &QLineEdit::textChanged, this, [c] {
            const QString s = fsFiltrarOctetoIP(c->text());
            if (s != c->text()) c->setText(s);
        });
    // fiLimitarDireccion returns the address and may change s. The box is rewritten only when s
    // changed, so the nested textChanged sees no difference and ends there.
    connect(Text_ID, &QLineEdit::textChanged, this, [this] {
        QString s = Text_ID->text();
        iDireccionModbusActual = fiLimitarDireccion(s);
        if (s != Text_ID->text()) Text_ID->setText(s);
    });
    connect(Timer_Modo_Deteccion, &QTimer::timeout, this, &FormHechicero::Timer_Modo_Deteccion_Timer);
}

void FormHechicero::Form_Load()
{
    Label_Mensaje_Puerto_Detectado->hide();
    if (Form1* f = pForm1()) f->Tab_Componentes->setTab(0);
    // Under the write lock, the add path and the button next to it are disabled.
    if (bBloqueoEscritura) {
        Btn_Agregar->setEnabled(false);
        Btn_Un_Dispositivo->setEnabled(false);
    }
    Frame_Mensaje_Conexion_Lista->hide();
    Timer_Modo_Deteccion->start();
    // 5910 x 4455 twips with the border and caption.
    setFixedSize(twipsAPixeles(5910 - 120), twipsAPixeles(4455 - 525));
    Btn_Anterior->setEnabled(false);
    Btn_Anterior->hide();
    Btn_Siguiente->hide();
    iPasoActual = 0;
    iPasoFinal = 0;
    iModo = 0;
    // Stacks the three other panels on the menu's position and hides them, leaving the menu as
    // step 0.
    for (QGroupBox* g : {Frame_Puerto, Frame_Direccion, Frame_Conectar}) {
        g->move(Frame_Menu->pos());
        g->hide();
    }
    if (bDetectarPuertosSiempre) srDetectarPuertos();
    // This fires editTextChanged only when the preferred port differs from the text already in the
    // box; in that case the port is applied, and saved again.
    srFijarTextoPuerto(plataforma::fsNumeroEntero(fiPuertoPreferido()));
    Combo_Puerto->setEnabled(true);
    srAjustarModoConexion();
}

// ---------------------------------------------------------------------------------------------
// Modes and steps

void FormHechicero::srIniciarModo(qint16 iNuevoModo, qint16 iPaso, qint16 iFinal)
{
    iPasoActual = iPaso;
    iPasoFinal = iFinal;
    iModo = iNuevoModo;
    Btn_Anterior->show();
    Btn_Siguiente->show();
    srMostrarPaso();
}

// Each menu choice starts at step 1, past the menu panel. Examinar has three steps; Abrir and
// Agregar have two. Anterior can still go back to step 0, the menu.
void FormHechicero::Btn_Examinar_Click() { srIniciarModo(2, 1, 3); }
void FormHechicero::Btn_Abrir_Click() { srIniciarModo(3, 1, 2); }
void FormHechicero::Btn_Agregar_Click() { srIniciarModo(4, 1, 2); }

// Opens the wizard without modality if it is hidden and starts mode 5 at step 0: the port panel,
// then port and connection together, then close.
void FormHechicero::srSoloConectar()
{
    if (!isVisible()) {
        setWindowModality(Qt::NonModal);
        show();
    }
    raise();
    activateWindow();
    srIniciarModo(5, 0, 2);
}

void FormHechicero::Btn_Anterior_Click()
{
    if (iPasoActual > 0) --iPasoActual;
    srMostrarPaso();
}

void FormHechicero::Btn_Siguiente_Click()
{
    if (iPasoActual < iPasoFinal) ++iPasoActual;
    srMostrarPaso();
}

void FormHechicero::srHabilitarBotonesPaso()
{
    // Each button is disabled at its end of the range, so the step never leaves 0..iPasoFinal
    // through them.
    Btn_Anterior->setEnabled(iPasoActual != 0);
    Btn_Siguiente->setEnabled(iPasoActual != iPasoFinal);
}

void FormHechicero::srMostrarPaneles(bool bMenu, bool bPuerto, bool bDireccion, bool bConectar)
{
    Frame_Menu->setVisible(bMenu);
    Frame_Puerto->setVisible(bPuerto);
    Frame_Direccion->setVisible(bDireccion);
    Frame_Conectar->setVisible(bConectar);
    // The connection panel lies over the upper part of the port panel.
    if (bConectar) Frame_Conectar->raise();
}

void FormHechicero::srMostrarPaso()
{
    srHabilitarBotonesPaso();
    // Some steps below can delete this window: srCerrarVentana calls deleteLater, and Connect,
    // modal dialogs and message boxes may run the event loop. The QPointer becomes null once the
    // window is gone, so members are not touched after that.
    QPointer<FormHechicero> yo = this;
    switch (iModo) {
    case 1:
        if (iPasoActual == 0) srMostrarPaneles(true, false, false, false);
        else if (iPasoActual == 1) srMostrarPaneles(false, true, false, false);
        else if (iPasoActual == 2) {
            srMostrarPaneles(false, false, true, false);
            srPuertoDesdeCaja();
        } else if (iPasoActual == 3) {
            srMostrarPaneles(false, false, false, true);
            Timer_Modo_Deteccion->stop();
        }
        break;
    case 2:
        if (iPasoActual == 0) srMostrarPaneles(true, false, false, false);
        else if (iPasoActual == 1) srMostrarPaneles(false, true, false, false);
        else if (iPasoActual == 2) {
            // Step 2 of mode 2 lays out for the transport in use, applies the typed port and
            // connects at once. The connection panel is then raised over the port panel so the
            // result is shown.
            srAjustarModoConexion();
            Frame_Menu->hide();
            Frame_Direccion->hide();
            Frame_Puerto->show();
            srPuertoDesdeCaja();
            Btn_Conectar_Click();
            if (!yo) return;
            Frame_Conectar->show();
            Frame_Conectar->raise();
        } else if (iPasoActual == 3) {
            // Leaving mode 2 past its last step raises bPedidoDetectar and closes the wizard.
            bPedidoDetectar = true;
            Timer_Modo_Deteccion->stop();
            srCerrarVentana();
        }
        break;
    case 3:
        if (iPasoActual == 0) srMostrarPaneles(true, false, false, false);
        else if (iPasoActual == 1) srMostrarPaneles(false, true, false, false);
        else if (iPasoActual == 2) {
            // Mode 3 applies the port before the open dialog; mode 4 below applies it only after
            // the add dialog returns.
            srMostrarPaneles(false, false, false, false);
            srPuertoDesdeCaja();
            Timer_Modo_Deteccion->stop();
            Form1::srMostrarModal(Form_Abrir().get());
            if (yo) srCerrarVentana();
        }
        break;
    case 4:
        if (iPasoActual == 0) srMostrarPaneles(true, false, false, false);
        else if (iPasoActual == 1) srMostrarPaneles(false, true, false, false);
        else if (iPasoActual == 2) {
            srMostrarPaneles(false, false, false, false);
            Timer_Modo_Deteccion->stop();
            Form1::srMostrarModal(Form_Agregar().get());
            if (!yo) return;
            srPuertoDesdeCaja();
            srCerrarVentana();
        }
        break;
    // Mode 5 has no menu step; it begins on the port panel.
    case 5:
        if (iPasoActual == 0) srMostrarPaneles(false, true, false, false);
        else if (iPasoActual == 1) {
            srMostrarPaneles(false, true, false, true);
            srPuertoDesdeCaja();
        } else if (iPasoActual == 2) {
            srCerrarVentana();
        }
        break;
    default:
        break;
    }
}

void FormHechicero::Btn_Cerrar_Click() { srCerrarVentana(); }

void FormHechicero::closeEvent(QCloseEvent* e)
{
    e->accept();
    QDialog::closeEvent(e);
    // The wizard is destroyed on every close, including the title-bar button.
    deleteLater();
}

// Escape and other rejections go through srCerrarVentana, so the timer stops and the window is
// deleted rather than only hidden.
void FormHechicero::reject() { srCerrarVentana(); }

void FormHechicero::srCerrarVentana()
{
    Timer_Modo_Deteccion->stop();
    hide();
    deleteLater();
}

void FormHechicero::Btn_Ayuda_Click()
{
    // Help is the main window's own help action; without a main window or that action nothing
    // happens.
    if (Form1* f = pForm1())
        if (f->MnuItem_Temas_De_Ayuda) f->MnuItem_Temas_De_Ayuda->trigger();
}

void FormHechicero::Btn_Config_Avanzada_Click() { Form1::srMostrarModal(Modbus_Opciones_Avanzadas().get()); }

// ---------------------------------------------------------------------------------------------
// Port and transport

void FormHechicero::srPuertoDesdeCaja() { srActualizarPuerto(Combo_Puerto); }

void FormHechicero::srFijarTextoPuerto(const QString& s)
{
    if (Combo_Puerto->currentText() != s) Combo_Puerto->setEditText(s);
}

void FormHechicero::srColorPuerto(qint32 lColor)
{
    if (QLineEdit* l = Combo_Puerto->lineEdit()) srColorTexto(l, lColor);
}

void FormHechicero::srActualizarPuerto(QWidget* Objeto)
{
    const QString t = fsTextoDe(Objeto);
    qint16 iPuerto = 0;
    // A valid port updates the current port, copies it to the main window's port box and saves it
    // as preferred. Anything else resets the box to "1" and the port to 1, and shows a message.
    if (fbPuertoSerieValido(t, iPuerto)) {
        iPuertoActual = iPuerto;
        if (Form1* f = pForm1())
            if (f->Text_Puerto) srFijarTexto(f->Text_Puerto, plataforma::fsNumeroEntero(iPuertoActual));
        srGuardarPuertoPreferido(iPuertoActual);
        return;
    }
    srFijarTexto(Objeto, "1");
    iPuertoActual = 1;
    plataforma::MsgBox(QStringLiteral("El identificador del puerto debe ser un número entero"));
}

void FormHechicero::srAjustarModoConexion()
{
    Form1* f = pForm1();
    if (Check_Utilizar_TCP_IP->isChecked()) {
        Label_Seleccion_Del_Puerto->setText(
            "Por favor, seleccione la dirección de IP que se va a utilizar y el puerto de comunicación:");
        // In TCP mode the address frame moves left to 1680. The COM caption and box also take the
        // positions they would have in that layout, but stay hidden. The main window's button and
        // port box change to match.
        srIzquierda(Frame_TCP_IP, 1680);
        Frame_TCP_IP->show();
        srIzquierdaEtiqueta(Label_Texto_Puerto_COM, 240);
        srIzquierda(Combo_Puerto, 1200);
        Label_Texto_Puerto_COM->hide();
        Combo_Puerto->hide();
        Label_Mensaje_Puerto_Detectado->hide();
        if (f) {
            if (f->Btn_Ajustes_Comunicacion) f->Btn_Ajustes_Comunicacion->setText("Ajustes Comunic");
            if (f->Text_Puerto) f->Text_Puerto->hide();
        }
        Btn_Detectar_Puertos->hide();
        Check_Detectar_Puertos_Siempre->hide();
    } else {
        Label_Seleccion_Del_Puerto->setText("Por favor, seleccione el número de puerto que se va a utilizar:");
        srIzquierda(Frame_TCP_IP, 2640);
        Frame_TCP_IP->hide();
        srIzquierdaEtiqueta(Label_Texto_Puerto_COM, 1680);
        srIzquierda(Combo_Puerto, 2640);
        Label_Texto_Puerto_COM->show();
        Combo_Puerto->show();
        if (f) {
            if (f->Btn_Ajustes_Comunicacion) f->Btn_Ajustes_Comunicacion->setText("Puerto      COM:       ");
            if (f->Text_Puerto) f->Text_Puerto->show();
        }
        // Returning to serial mode runs a scan again when detection is set to always.
        if (bDetectarPuertosSiempre) srDetectarPuertos();
        Btn_Detectar_Puertos->show();
        Check_Detectar_Puertos_Siempre->show();
    }
    // The detection button follows the combo's right edge: 2640+900 = 3540 twips in serial mode,
    // the constructor's position.
    srIzquierda(Btn_Detectar_Puertos, fiIzquierdaTwips(Combo_Puerto) + fiAnchoTwips(Combo_Puerto));
}

void FormHechicero::Check_Detectar_Puertos_Siempre_Click()
{
    bDetectarPuertosSiempre = Check_Detectar_Puertos_Siempre->isChecked();
    // While always-detect is on the button is hidden, because focusing, clicking or scrolling the
    // combo starts a scan instead.
    Btn_Detectar_Puertos->setVisible(!bDetectarPuertosSiempre);
}

void FormHechicero::srDetectarPuertos()
{
    QPointer<FormHechicero> yo = this;
    Btn_Siguiente->setEnabled(false);
    srColorPuerto(RGB(0, 0, 0));
    // P0 is the port typed before the scan; it is preferred over other open ports when no device
    // answers.
    const qint16 P0 = fiEnteroDeTexto(Combo_Puerto->currentText());
    Label_Mensaje_Puerto_Detectado->hide();

    // The ports are tried through the serial link, whatever transport an earlier connection used.
    tConfiguracionEnlace c = fConfiguracionEnlaceActual();
    if (c.bUtilizarTCP) {
        c.bUtilizarTCP = false;
        srAplicarConfiguracionEnlace(c);
    }

    qint16 F = 1;
    bool bP0Abierto = false;
    bool bAlgunoAbierto = false;
    qint16 D = -1;
    QVector<qint16> encontrados;
    // Tries ports 0 through 20, 21 connects, each one setting iPuertoActual. A device counts as
    // present when the low byte of the first register read is nonzero. F keeps the first port that
    // opened; D keeps the last port with a device, because later ports overwrite it.
    for (qint16 n = 0; n <= 20; ++n) {
        iPuertoActual = n;
        Modbus().srConectar();
        if (!yo) return;
        if (!bConectado) continue;
        if (!bAlgunoAbierto) F = n;
        bAlgunoAbierto = true;
        encontrados << n;
        if (n == P0) bP0Abierto = true;
        srLeerRegistros(1, 1, 3);
        if (!yo) return;
        if ((lRegistros[0] & 255) != 0) {
            Label_Mensaje_Puerto_Detectado->setText("Dispositivos detectados en el puerto " + plataforma::fsNumeroEntero(n));
            srColorTexto(Label_Mensaje_Puerto_Detectado, RGB(0, 128, 0));
            Label_Mensaje_Puerto_Detectado->show();
            D = n;
        }
    }

    if (!bAlgunoAbierto) {
        {
            const QString sTexto = Combo_Puerto->currentText();
            // Signals are blocked so that refilling the list does not run the edit handler, which
            // would validate, save and recolour along the way.
            QSignalBlocker bloqueo(Combo_Puerto);
            Combo_Puerto->clear();
            for (int i = 1; i <= 20; ++i) Combo_Puerto->addItem(plataforma::fsNumeroEntero(i));
            Combo_Puerto->setEditText(sTexto);
        }
        plataforma::MsgBox(QStringLiteral("No hay puertos COM activos. Asegúrese que el dispositivo se encuentre "
                                          "conectado e intente nuevamente."));
        if (!yo) return;
        Label_Mensaje_Puerto_Detectado->setText("No hay puertos COM activos.");
        srColorTexto(Label_Mensaje_Puerto_Detectado, RGB(255, 0, 0));
        Label_Mensaje_Puerto_Detectado->show();
    }

    // The list and the choice change only when the set of open ports differs from the last scan.
    // Disabling the combo meanwhile stops eventFilter from starting another scan.
    if (encontrados != aPuertosDetectados) {
        Combo_Puerto->setEnabled(false);
        if (bAlgunoAbierto) {
            const QString sTexto = Combo_Puerto->currentText();
            QSignalBlocker bloqueo(Combo_Puerto);
            Combo_Puerto->clear();
            for (qint16 n : encontrados) Combo_Puerto->addItem(plataforma::fsNumeroEntero(n));
            Combo_Puerto->setEditText(sTexto);
        }
        // The device port wins, then the typed port if it opened, then the first open one. With
        // ports 3 and 5 open and no device: typing 5 gives 5, typing 7 gives 3.
        const qint16 iElegido = D >= 0 ? D : bP0Abierto ? P0 : F;
        srFijarTextoPuerto(plataforma::fsNumeroEntero(iElegido));
        if (D >= 0) srColorPuerto(RGB(0, 128, 0));
        update();
        Combo_Puerto->setEnabled(true);
    }
    aPuertosDetectados = encontrados;
    iNumeroPuertosDetectados = qint16(encontrados.size());
    Btn_Siguiente->setEnabled(true);
    // Without always-detect, the box ends on the device port, or on "1" when no device answered.
    if (!bDetectarPuertosSiempre) srFijarTextoPuerto(D >= 0 ? plataforma::fsNumeroEntero(D) : QStringLiteral("1"));
}

// ---------------------------------------------------------------------------------------------
// Connection

void FormHechicero::Btn_Conectar_Click()
{
    tConfiguracionEnlace c = fConfiguracionEnlaceActual();
    if (Check_Utilizar_TCP_IP->isChecked()) {
        // A port the link cannot hold keeps it down.
        quint16 iPuerto = 0;
        QString sMensaje;
        // An invalid TCP port closes the link and shows the message; the settings are left
        // unchanged.
        if (!fbPuertoTCPValido(Text_TCP_Puerto->text(), iPuerto, sMensaje)) {
            Modbus().Cerrar_Puerto();
            plataforma::MsgBox(sMensaje);
            return;
        }
        c.bUtilizarTCP = true;
        // The four octet boxes are joined with dots; the defaults give 192.168.0.10.
        c.sDireccionTCPIP = Text_Dir_IP_A->text() + "." + Text_Dir_IP_B->text() + "." + Text_Dir_IP_C->text() + "." +
                            Text_Dir_IP_D->text();
        c.iPuertoTCP = iPuerto;
    } else {
        c.bUtilizarTCP = false;
    }
    srAplicarConfiguracionEnlace(c);
    Modbus().srConectar();
}

void FormHechicero::Btn_Desconectar_Click() { Modbus().Cerrar_Puerto(); }

void FormHechicero::Timer_Modo_Deteccion_Timer()
{
    // isVisibleTo checks the message's own visibility inside the connection panel, so it tracks
    // bConectado even while that panel is hidden. It is only set when the two differ.
    if (Frame_Mensaje_Conexion_Lista->isVisibleTo(Frame_Conectar) != bConectado)
        Frame_Mensaje_Conexion_Lista->setVisible(bConectado);
}

bool FormHechicero::eventFilter(QObject* o, QEvent* e)
{
    const bool bCaja = o == Combo_Puerto || o == Combo_Puerto->lineEdit();
    if (bCaja) {
        // Only events on the combo itself act: focus, click or wheel start a scan when
        // always-detect is on and the combo is enabled, and leaving the box applies the port.
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Wheel)
            && o == Combo_Puerto && bDetectarPuertosSiempre && Combo_Puerto->isEnabled())
            srDetectarPuertos();
        else if (fbSalidaDeCaja(e) && o == Combo_Puerto)
            srPuertoDesdeCaja();
    }
    return QDialog::eventFilter(o, e);
}

plataforma::Ventana<FormHechicero>& Form_Hechicero()
{
    // Created on first use and kept for the life of the program.
    static plataforma::Ventana<FormHechicero> ventana;
    return ventana;
}
