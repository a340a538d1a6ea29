/*
 * Edits the link's serial settings in a fixed-size dialog. The constructor lays out labelled combo
 * boxes and number boxes in twips. Form_Load fills the combos' item lists and then loads the
 * current link configuration into them, so it must run before the combos are read or set. Each
 * combo's index stands directly for a configuration number, so item order matters. Leaving one of
 * the three number boxes validates it, and Aceptar validates all three again before handing every
 * setting to the link and reconnecting.
 */
#include "app/modbus_opciones_avanzadas.h"

#include "link/configuracion_enlace.h"
#include "link/modbus.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"
#include "app/foco.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using plataforma::twipsAPixeles;

// The speeds offered; the relays leave the factory at 9600.
const int kVelocidades[] = {1200, 2400, 4800, 9600, 19200};

// Value-initialised configuration whose member defaults are what the "Valores Por Defecto" button
// puts back into the boxes.
const tConfiguracionEnlace kPorDefecto{};
}

FormOpcionesAvanzadas::FormOpcionesAvanzadas(QWidget* parent) : QDialog(parent)
{
    setObjectName("Modbus_Opciones_Avanzadas");
    // The layout in twips was drawn for an 8-point face.
    QFont base = font();
    // Fractional point size that goes with the twip layout below; another size changes how the
    // fixed labels and boxes fit.
    base.setPointSizeF(8.25);
    setFont(base);
    setWindowTitle("Comunicación - Opciones Avanzadas");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 5670 x 5385 twips with its border and caption.
    setFixedSize(twipsAPixeles(5670 - 120), twipsAPixeles(5385 - 525));

    Frame_Opciones = new QGroupBox(this);
    Frame_Opciones->setObjectName("Frame_Opciones");
    plataforma::srMoverTwips(Frame_Opciones, 120, 60, 5310, 3780);

    struct tFila {
        const char* sEtiqueta;
        const char* sNombre;
        const char* sAyuda;
        bool bLista;
    };
    // The five lists must come first and the three number boxes last, in this order, because the
    // casts after the loop take widgets by position.
    const tFila filas[] = {
        {"Velocidad (baudios) *", "Combo_Velocidad", "Velocidad en Baudios para la Transmisión.", true},
        {"Paridad *", "Combo_Paridad", "Paridad.", true},
        {"Bits de Datos *", "Combo_Bits_Datos", "Cantidad de Bits de Datos.", true},
        {"Bits de Parada *", "Combo_Bits_Parada", "Bits de Parada.", true},
        {"Modo *", "Combo_Modo", "Modo de Transmisión.", true},
        {"Tiempo para Desconexión (ms)", "Text_Tiempo_Desconexion",
         "Tiempo luego del cual se considera una desconexión, en milisegundos.", false},
        {"Tiempo de espera para liberar luego de recibir (ms)", "Text_RTS_1",
         "Después del último caracter, la cantidad de milisegundos que se espera para liberar RTS.", false},
        {"Tiempo de espera antes de transmitir (ms)", "Text_RTS_2",
         "Después de RTS, la cantidad de milisegundos antes de transmitir el primer caracter.", false},
    };
    QWidget* aWidgets[8] = {};
    // Box top of the first row; each row sits 435 twips lower, so the eighth box is at 240 + 7 *
    // 435 = 3285, inside the frame's 3780 twips. Each label starts 60 twips above its box.
    int y = 240;
    int i = 0;
    for (const tFila& f : filas) {
        auto* l = new QLabel(QString::fromUtf8(f.sEtiqueta), Frame_Opciones);
        l->setObjectName(QString("Label_") + f.sNombre);
        l->setWordWrap(true);
        plataforma::srMoverTwips(l, 120, y - 60, 3300, 420);
        QWidget* w = nullptr;
        if (f.bLista) {
            auto* c = new QComboBox(Frame_Opciones);
            w = c;
        } else {
            w = new QLineEdit(Frame_Opciones);
            // Only the number boxes get the filter, so eventFilter sees focus changes from just
            // these three widgets.
            w->installEventFilter(this);
        }
        w->setObjectName(f.sNombre);
        w->setToolTip(QString::fromUtf8(f.sAyuda));
        l->setBuddy(w);
        plataforma::srMoverTwips(w, 3480, y, 1680, 330);
        aWidgets[i++] = w;
        y += 435;
    }
    // Safe only while filas keeps lists at 0-4 and line edits at 5-7.
    Combo_Velocidad = static_cast<QComboBox*>(aWidgets[0]);
    Combo_Paridad = static_cast<QComboBox*>(aWidgets[1]);
    Combo_Bits_Datos = static_cast<QComboBox*>(aWidgets[2]);
    Combo_Bits_Parada = static_cast<QComboBox*>(aWidgets[3]);
    Combo_Modo = static_cast<QComboBox*>(aWidgets[4]);
    Text_Tiempo_Desconexion = static_cast<QLineEdit*>(aWidgets[5]);
    Text_RTS_1 = static_cast<QLineEdit*>(aWidgets[6]);
    Text_RTS_2 = static_cast<QLineEdit*>(aWidgets[7]);
    // Only one data width is offered.
    Combo_Bits_Datos->setEnabled(false);

    Lbl_Nota = new QLabel("* Nota: se recomienda no cambiar los valores marcados con asteriscos.", this);
    Lbl_Nota->setObjectName("Lbl_Nota");
    Lbl_Nota->setWordWrap(true);
    plataforma::srMoverTwips(Lbl_Nota, 120, 3900, 5310, 420);

    // Takes the member pointer by reference so each call both creates the button and stores it in
    // its field.
    auto boton = [this](QPushButton*& b, const char* sNombre, const QString& sTexto, const QString& sAyuda, int x) {
        b = new QPushButton(sTexto, this);
        b->setObjectName(sNombre);
        b->setToolTip(sAyuda);
        plataforma::srMoverTwips(b, x, 4380, 1680, 375);
    };
    boton(Btn_Aceptar, "Btn_Aceptar", "Aceptar", "Para Aceptar los cambios oprima aquí.", 120);
    boton(Btn_Valores_Por_Defecto, "Btn_Valores_Por_Defecto", "Valores Por Defecto",
          "Para recuperar los valores por defecto oprima aquí.", 1935);
    boton(Btn_Cancelar, "Btn_Cancelar", "Cancelar", "Para Cancelar los cambios oprima aquí.", 3750);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormOpcionesAvanzadas::Btn_Aceptar_Click);
    connect(Btn_Valores_Por_Defecto, &QPushButton::clicked, this, &FormOpcionesAvanzadas::Btn_Valores_Por_Defecto_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormOpcionesAvanzadas::Btn_Cancelar_Click);
}

void FormOpcionesAvanzadas::Form_Load()
{
    Combo_Velocidad->clear();
    // Items follow kVelocidades, so a combo index is also an index into that array when the
    // settings are applied.
    for (int v : kVelocidades) Combo_Velocidad->addItem(plataforma::fsNumeroEntero(v));
    Combo_Bits_Datos->clear();
    Combo_Bits_Datos->addItem("8");
    Combo_Bits_Parada->clear();
    // Item order is the configuration number: stop bits 0 to 2, mode 0 for ASCII and 1 for RTU,
    // parity 0 to 4.
    Combo_Bits_Parada->addItems({"Uno", "Uno y Medio", "Dos"});
    Combo_Modo->clear();
    Combo_Modo->addItems({"ASCII", "RTU"});
    Combo_Paridad->clear();
    Combo_Paridad->addItems({"Sin Paridad", "Impar", "Par", "Marca", "Espacio"});
    srCargarOpciones();
}

void FormOpcionesAvanzadas::srCargarOpciones()
{
    const tConfiguracionEnlace c = fConfiguracionEnlaceActual();
    // Matched by text, so a stored speed not in the list, such as 38400, shows the 9600 entry
    // instead.
    const int iVelocidad = Combo_Velocidad->findText(plataforma::fsNumeroEntero(c.ParamBaudRate));
    Combo_Velocidad->setCurrentIndex(iVelocidad >= 0 ? iVelocidad : Combo_Velocidad->findText("9600"));
    Combo_Bits_Datos->setCurrentIndex(0);
    // An out-of-range stored value shows the first item; the same range rule is used when
    // applying.
    Combo_Bits_Parada->setCurrentIndex(c.ParamStopBits >= 0 && c.ParamStopBits <= 2 ? c.ParamStopBits : 0);
    Combo_Paridad->setCurrentIndex(c.ParamParity >= 0 && c.ParamParity <= 4 ? c.ParamParity : 0);
    Combo_Modo->setCurrentIndex(c.ParamTransmissionMode == 1 ? 1 : 0);
    Text_Tiempo_Desconexion->setText(plataforma::fsNumeroEntero(c.ParamTimeOut));
    Text_RTS_1->setText(plataforma::fsNumeroEntero(c.ParamRTSDelay1));
    Text_RTS_2->setText(plataforma::fsNumeroEntero(c.ParamRTSDelay2));
}

void FormOpcionesAvanzadas::srValoresPorDefecto()
{
    // Stop bits and parity are set straight from the defaults' numbers, without the range checks
    // used when loading.
    Combo_Velocidad->setCurrentIndex(Combo_Velocidad->findText(plataforma::fsNumeroEntero(kPorDefecto.ParamBaudRate)));
    Combo_Bits_Datos->setCurrentIndex(0);
    Combo_Bits_Parada->setCurrentIndex(kPorDefecto.ParamStopBits);
    Combo_Modo->setCurrentIndex(kPorDefecto.ParamTransmissionMode == 1 ? 1 : 0);
    Combo_Paridad->setCurrentIndex(kPorDefecto.ParamParity);
    Text_Tiempo_Desconexion->setText(plataforma::fsNumeroEntero(kPorDefecto.ParamTimeOut));
    Text_RTS_1->setText(plataforma::fsNumeroEntero(kPorDefecto.ParamRTSDelay1));
    Text_RTS_2->setText(plataforma::fsNumeroEntero(kPorDefecto.ParamRTSDelay2));
}

void FormOpcionesAvanzadas::srAplicarOpciones()
{
    // Starts from the current configuration so settings this dialog does not show are kept.
    tConfiguracionEnlace c = fConfiguracionEnlaceActual();
    const int iVelocidad = Combo_Velocidad->currentIndex();
    // With no selection the index is -1 and 9600 is used.
    c.ParamBaudRate = iVelocidad >= 0 ? kVelocidades[iVelocidad] : 9600;
    c.ParamDatabits = 8;
    const int iParada = Combo_Bits_Parada->currentIndex();
    c.ParamStopBits = qint16(iParada >= 0 && iParada <= 2 ? iParada : 0);
    const int iParidad = Combo_Paridad->currentIndex();
    c.ParamParity = qint16(iParidad >= 0 && iParidad <= 4 ? iParidad : 0);
    c.ParamTransmissionMode = Combo_Modo->currentIndex() == 0 ? 0 : 1;
    c.ParamTimeOut = fiEnteroDeTexto(Text_Tiempo_Desconexion->text());
    c.ParamRTSDelay1 = fiEnteroDeTexto(Text_RTS_1->text());
    c.ParamRTSDelay2 = fiEnteroDeTexto(Text_RTS_2->text());
    srAplicarConfiguracionEnlace(c);
}

bool FormOpcionesAvanzadas::fbValidarEntero(QLineEdit* caja, int iMinimo, int iMaximo, const char* sCampo)
{
    QString sMensaje, sCorregido;
    // A rejected value may come back corrected; the box takes the corrected text before the
    // message is shown.
    const eValidacionEntero r = fValidarEntero(caja->text(), tCampoEntero{sCampo, iMinimo, iMaximo}, sMensaje, sCorregido);
    if (r == eValidacionEntero::Valido) return true;
    if (sCorregido != caja->text()) caja->setText(sCorregido);
    plataforma::MsgBox(sMensaje);
    return false;
}

bool FormOpcionesAvanzadas::fbAdvertirTiempoDesconexion(qint64 v)
{
    const QString s = fsAdvertenciaTiempoDesconexion(v);
    if (s.isEmpty()) return true;
    plataforma::MsgBox(s);
    return false;
}

bool FormOpcionesAvanzadas::fbValidarOpciones()
{
    // Every box is checked, each with its own messages.
    bool b = fbValidarEntero(Text_Tiempo_Desconexion, kCampoTiempoDesconexion.iMinimo, kCampoTiempoDesconexion.iMaximo,
                             kCampoTiempoDesconexion.sNombre);
    // The call is written before && b so every box is still checked, and its message shown, after
    // an earlier one fails.
    b = fbValidarEntero(Text_RTS_1, kCampoRTS1.iMinimo, kCampoRTS1.iMaximo, kCampoRTS1.sNombre) && b;
    b = fbValidarEntero(Text_RTS_2, kCampoRTS2.iMinimo, kCampoRTS2.iMaximo, kCampoRTS2.sNombre) && b;
    return b;
}

void FormOpcionesAvanzadas::Text_Tiempo_Desconexion_LostFocus()
{
    fbValidarEntero(Text_Tiempo_Desconexion, kCampoTiempoDesconexion.iMinimo, kCampoTiempoDesconexion.iMaximo,
                    kCampoTiempoDesconexion.sNombre);
    // The warning reads the text as possibly corrected just above; its result is ignored, only the
    // message matters here.
    fbAdvertirTiempoDesconexion(fiEnteroDeTexto(Text_Tiempo_Desconexion->text()));
}

void FormOpcionesAvanzadas::Text_RTS_1_LostFocus()
{
    fbValidarEntero(Text_RTS_1, kCampoRTS1.iMinimo, kCampoRTS1.iMaximo, kCampoRTS1.sNombre);
}

void FormOpcionesAvanzadas::Text_RTS_2_LostFocus()
{
    fbValidarEntero(Text_RTS_2, kCampoRTS2.iMinimo, kCampoRTS2.iMaximo, kCampoRTS2.sNombre);
}

bool FormOpcionesAvanzadas::eventFilter(QObject* o, QEvent* e)
{
    // Focus that moves to another window (a message box, the dialog hiding) leaves no box.
    if (e->type() == QEvent::FocusOut && isVisible() && fbSalidaDeCaja(e)) {
        // Only the three filtered number boxes can reach here.
        if (o == Text_Tiempo_Desconexion) Text_Tiempo_Desconexion_LostFocus();
        else if (o == Text_RTS_1) Text_RTS_1_LostFocus();
        else if (o == Text_RTS_2) Text_RTS_2_LostFocus();
    }
    // Never consumes the event: the box still receives its focus-out.
    return QDialog::eventFilter(o, e);
}

void FormOpcionesAvanzadas::Btn_Aceptar_Click()
{
    // On any invalid box nothing is applied and the dialog stays open.
    if (!fbValidarOpciones()) return;
    srAplicarOpciones();
    // Reconnecting after the settings are applied makes the new serial parameters take effect.
    Modbus().srConectar();
    // Hidden rather than closed, so the widgets and their contents survive for the next showing.
    hide();
}

void FormOpcionesAvanzadas::Btn_Cancelar_Click() { hide(); }

// Escape and the close button hide the dialog just as Cancelar does, without applying anything.
void FormOpcionesAvanzadas::reject() { hide(); }

void FormOpcionesAvanzadas::Btn_Valores_Por_Defecto_Click() { srValoresPorDefecto(); }

plataforma::Ventana<FormOpcionesAvanzadas>& Modbus_Opciones_Avanzadas()
{
    // One dialog for the whole program, created on the first call and returned on every later one.
    static plataforma::Ventana<FormOpcionesAvanzadas> ventana;
    return ventana;
}
