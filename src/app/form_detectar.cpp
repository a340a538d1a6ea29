/*
 * The dialog that scans a Modbus address range for devices, plus DetectorVentanas, which links the
 * scan in fiDetectarRed to this window and to Form1. Form_Load stops polling and closes the link;
 * Aceptar bounds the range, disables the inputs and runs the scan, which reports through
 * DetectorVentanas. Afterwards it allows polling again, refreshes the header and unloads the
 * dialog. Cancelar pressed during the scan only raises m_bCancelar, which the scan reads through
 * fbCancelado. The flags bPermitirLectura and bDetectando are shared with the rest of the program
 * and are restored on every way out.
 */
#include "app/form_detectar.h"

#include "app/iconos_barra.h"

#include "app/form1.h"
#include "app/form_agregar.h"
#include "app/form_detectar_mensaje.h"
#include "app/form_guardar.h"
#include "app/registro_conexion.h"
#include "catalogue/equipos.h"
#include "link/configuracion_enlace.h"
#include "link/detectar.h"
#include "link/modbus.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"
#include "app/foco.h"
#include "polling/lectura.h"
#include "state/estado.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {
using plataforma::twipsAPixeles;

// Builds any widget whose constructor takes (text, parent) and gives it the object name that other
// code looks it up by.
template <class T>
T* fpCrear(QWidget* padre, const char* sNombre, const QString& sTexto)
{
    auto* w = new T(sTexto, padre);
    w->setObjectName(sNombre);
    return w;
}

// The box's text bounded to 1..255 as its LostFocus does; true when that changed it.
bool fbAcotarCaja(QLineEdit* caja, qint16& n)
{
    QString s = caja->text();
    n = fiLimitarDireccion(s);
    if (s == caja->text()) return false;
    caja->setText(s);
    return true;
}

// The box's text as a whole number, read again on each call; callers read it after bounding so
// both boxes are compared as shown.
qint16 fiValorCaja(const QLineEdit* caja) { return qint16(fiEnteroDeTexto(caja->text())); }

}

// The scan's road seen through the scan window and the main window.
class DetectorVentanas : public InterfazDetectar {
public:
    // m_w is a QPointer, so every callback that touches the dialog becomes a no-op once the dialog
    // is destroyed, and fbCancelado then reports a cancel.
    explicit DetectorVentanas(FormDetectar* w) : m_w(w) {}
    void srMostrarDireccion(qint16 a) override
    {
        if (m_w) m_w->Lbl_Detectar_Cuenta->setText(plataforma::fsNumeroEntero(a));
    }
    void srFijarRangoProgreso(int iMinimo, int iMaximo) override
    {
        if (m_w) m_w->Bar_Deteccion_Deteccion->setRange(iMinimo, iMaximo);
    }
    void srFijarProgreso(int iValor) override
    {
        if (m_w) m_w->Bar_Deteccion_Deteccion->setValue(iValor);
    }
    void srLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud) override { ::srLeerRegistros(ID, Address, Longitud); }
    void srDeterminarIDYModelo() override
    {
        if (Form1* f = pForm1()) f->srDeterminarIDYModelo();
    }
    bool fbPedirNombre(const QString& sDispositivo, QString& sNombre, QString& sDescripcion) override
    {
        return Form_Detectar_Mensaje()->fbPreguntar(sDispositivo, sNombre, sDescripcion);
    }
    void srRegistro(const QString& sLinea) override { srAgregarRegistroConexion(sLinea); }
    void srCerrarEnlace() override { Modbus().Cerrar_Puerto(); }
    // With Form1 loaded, the map, properties and devices are unloaded, and the pending clicked
    // item is dropped before the rows it points into are cleared. Without Form1 the list is reset
    // to a count of 0 with one slot. Either way the file name is cleared, so the new list is not
    // saved over the old file.
    void srEmpezarListaNueva() override
    {
        Form1* f = pForm1();
        if (f) {
            f->srDescargarPlano();
            f->srDescargarPropiedades();
            f->srDescargarEquipos();
            oItemPulsado.reset();
            f->ListView1->clear();
            f->srDibujarPlano();
        } else {
            iNumeroEquipos = 0;
            aEquipos = QVector<tEquipo>(1);
        }
        sArchivoGeneral.clear();
    }
    void srDescargarPlano() override
    {
        if (Form1* f = pForm1()) f->srDescargarPlano();
    }
    bool fbGuardarLista() override { return Form1::fbGuardarLista(); }
    // The help frame is shown only when the reloaded list has more than one device.
    void srLeerListaYDibujar() override
    {
        Form1* f = pForm1();
        if (!f) return;
        f->srLeerArchivoGeneral();
        f->srCargarObjetosPlano();
        f->srDibujarPlano();
        if (iNumeroEquipos > 1) f->Frame_Mensaje_Ayuda_Inicial->setVisible(true);
    }
    void srMostrarListaRestaurada() override
    {
        Form1* f = pForm1();
        if (!f) return;
        Form_Agregar()->srCargarEquiposEnLista();
        f->srDescargarPlano();
        f->srCargarObjetosPlano();
        f->srDibujarPlano();
    }
    // An empty file name is reported, yet the list is still shown from memory.
    void srMostrarListaSinGuardar() override
    {
        if (sArchivoGeneral.isEmpty()) plataforma::MsgBox(QStringLiteral("No se especifico un nombre de archivo."));
        Form1* f = pForm1();
        if (!f) return;
        Form_Agregar()->srCargarEquiposEnLista();
        f->srCargarObjetosPlano();
        f->srDibujarPlano();
        if (iNumeroEquipos > 1) f->Frame_Mensaje_Ayuda_Inicial->setVisible(true);
    }
    // A missing window counts as cancelled, so a scan cannot go on after its dialog is gone.
    bool fbCancelado() override { return !m_w || m_w->m_bCancelar; }

private:
    QPointer<FormDetectar> m_w;
};

FormDetectar::FormDetectar(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Detectar");
    setWindowTitle("Detectar Dispositivos");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Positions and sizes throughout are in twips and converted to pixels.
    setFixedSize(twipsAPixeles(6150), twipsAPixeles(4560));

    Label_Titulo = fpCrear<QLabel>(this, "Label_Titulo", "Detección de Dispositivos");
    QFont titulo = Label_Titulo->font();
    titulo.setPointSizeF(12);
    titulo.setBold(true);
    Label_Titulo->setFont(titulo);
    plataforma::srMoverTwips(Label_Titulo, 840, 240, 5100, 420);

    Label_Inicio = fpCrear<QLabel>(this, "Label_Inicio", "Dirección de Inicio:");
    plataforma::srMoverTwips(Label_Inicio, 360, 900, 2100, 300);
    Text_Deteccion_Direccion_Inicial = fpCrear<QLineEdit>(this, "Text_Deteccion_Direccion_Inicial", "1");
    plataforma::srMoverTwips(Text_Deteccion_Direccion_Inicial, 2520, 855, 900, 330);
    Label_Inicio->setBuddy(Text_Deteccion_Direccion_Inicial);
    Label_Final = fpCrear<QLabel>(this, "Label_Final", "Dirección Final:");
    plataforma::srMoverTwips(Label_Final, 360, 1320, 2100, 300);
    Text_Deteccion_Direccion_Final = fpCrear<QLineEdit>(this, "Text_Deteccion_Direccion_Final", "1");
    plataforma::srMoverTwips(Text_Deteccion_Direccion_Final, 2520, 1275, 900, 330);
    Label_Final->setBuddy(Text_Deteccion_Direccion_Final);
    // The filter routes focus leaving either box to its LostFocus handler.
    Text_Deteccion_Direccion_Inicial->installEventFilter(this);
    Text_Deteccion_Direccion_Final->installEventFilter(this);

    Frame_Lista = new QGroupBox(this);
    Frame_Lista->setObjectName("Frame_Lista");
    plataforma::srMoverTwips(Frame_Lista, 240, 1800, 5670, 900);
    Option_Detectar_Lista_Nueva_Si = fpCrear<QRadioButton>(Frame_Lista, "Option_Detectar_Lista_Nueva_Si",
                                                           "Utilizar una lista nueva");
    plataforma::srMoverTwips(Option_Detectar_Lista_Nueva_Si, 120, 120, 5400, 300);
    Option_Detectar_Lista_Nueva_No = fpCrear<QRadioButton>(
        Frame_Lista, "Option_Detectar_Lista_Nueva_No", "Agregar los dispositivos detectados a la lista actual");
    plataforma::srMoverTwips(Option_Detectar_Lista_Nueva_No, 120, 480, 5400, 300);
    Option_Detectar_Lista_Nueva_Si->setChecked(true);

    // Three decorative pictures: the scan by the title, the network beside the address boxes.
    auto imagen = [this](QLabel*& l, const char* sNombre, const char* sDibujo, double x, double y, double w, double h) {
        l = fpCrear<QLabel>(this, sNombre, QString());
        plataforma::srMoverTwips(l, x, y, w, h);
        l->setPixmap(fImagenDecorativa(QString::fromLatin1(sDibujo), l->size()));
    };
    imagen(Image1, "Image1", "Detectar", 180, 120, 600, 600);
    imagen(Image2, "Image2", "Red", 3660, 840, 1620, 780);
    imagen(Image3, "Image3", "Nuevo", 5310, 960, 600, 600);

    Lbl_Detectar_Cuenta = fpCrear<QLabel>(this, "Lbl_Detectar_Cuenta", QString());
    Lbl_Detectar_Cuenta->setAlignment(Qt::AlignCenter);
    plataforma::srMoverTwips(Lbl_Detectar_Cuenta, 240, 2820, 5670, 300);
    Bar_Deteccion_Deteccion = new QProgressBar(this);
    Bar_Deteccion_Deteccion->setObjectName("Bar_Deteccion_Deteccion");
    Bar_Deteccion_Deteccion->setTextVisible(false);
    plataforma::srMoverTwips(Bar_Deteccion_Deteccion, 240, 3180, 5670, 270);

    Btn_Aceptar = fpCrear<QPushButton>(this, "Btn_Aceptar", "Aceptar");
    plataforma::srMoverTwips(Btn_Aceptar, 1440, 3720, 1440, 420);
    Btn_Aceptar->setDefault(true);
    Btn_Cancelar = fpCrear<QPushButton>(this, "Btn_Cancelar", "Cancelar");
    plataforma::srMoverTwips(Btn_Cancelar, 3240, 3720, 1440, 420);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormDetectar::Btn_Aceptar_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormDetectar::Btn_Cancelar_Click);
}

void FormDetectar::Form_Load()
{
    // Polling stays off and bDetectando stays set until Aceptar finishes or Cancelar unloads the
    // dialog. An open link is closed through Form1's disconnect button when the main window
    // exists, otherwise at the port directly.
    bPermitirLectura = false;
    bDetectando = true;
    if (Form1* f = pForm1())
        f->Btn_Desconectar_Click();
    else
        Modbus().Cerrar_Puerto();
    // The bar covers every address from 0 to 255. The scan may set another range through
    // srFijarRangoProgreso.
    Bar_Deteccion_Deteccion->setRange(0, 255);
    Bar_Deteccion_Deteccion->setValue(0);
    // With no list file, a new list is still used unless the other option is chosen.
    if (sArchivoGeneral.isEmpty()) Option_Detectar_Lista_Nueva_Si->setEnabled(false);
}

bool FormDetectar::eventFilter(QObject* o, QEvent* e)
{
    // Only FocusOut events that fbSalidaDeCaja accepts run the handlers. The event is always
    // passed on to QDialog, never consumed here.
    if (e->type() == QEvent::FocusOut && fbSalidaDeCaja(e)) {
        if (o == Text_Deteccion_Direccion_Inicial) Text_Deteccion_Direccion_Inicial_LostFocus();
        if (o == Text_Deteccion_Direccion_Final) Text_Deteccion_Direccion_Final_LostFocus();
    }
    return QDialog::eventFilter(o, e);
}

void FormDetectar::Text_Deteccion_Direccion_Inicial_LostFocus()
{
    // The box is bounded first. Then an end below the new start is raised to it, so the range
    // never runs backwards; for example start 40 with end 10 makes the end 40.
    qint16 n = 1;
    fbAcotarCaja(Text_Deteccion_Direccion_Inicial, n);
    if (fiValorCaja(Text_Deteccion_Direccion_Inicial) > fiValorCaja(Text_Deteccion_Direccion_Final))
        Text_Deteccion_Direccion_Final->setText(Text_Deteccion_Direccion_Inicial->text());
    iDireccionInicial = n;
}

void FormDetectar::Text_Deteccion_Direccion_Final_LostFocus()
{
    qint16 n = 1;
    fbAcotarCaja(Text_Deteccion_Direccion_Final, n);
    // The mirror of the start rule: an end typed below the start pulls the start down to it.
    if (fiValorCaja(Text_Deteccion_Direccion_Final) < fiValorCaja(Text_Deteccion_Direccion_Inicial))
        Text_Deteccion_Direccion_Inicial->setText(Text_Deteccion_Direccion_Final->text());
    iDireccionFinal = n;
}

void FormDetectar::Btn_Aceptar_Click()
{
    // Cancelar can be pressed while fiDetectarRed runs, so events reach this window during the
    // scan. This check refuses a second Aceptar until the first scan returns.
    if (m_bEnCurso) return;
    if (bModoActualizacion) {
        srAgregarRegistroConexion(QStringLiteral("Modo de Actualización"));
        return;
    }
    // A range typed without leaving its box is bounded here as leaving it would; a range that
    // needed that is shown to the operator before anything is probed.
    const QString sInicio = Text_Deteccion_Direccion_Inicial->text();
    const QString sFinal = Text_Deteccion_Direccion_Final->text();
    Text_Deteccion_Direccion_Inicial_LostFocus();
    Text_Deteccion_Direccion_Final_LostFocus();
    // For example, a start of "0" becomes "1", so the texts differ: the message is shown and
    // nothing is probed. A second Aceptar then finds the texts unchanged and scans.
    if (Text_Deteccion_Direccion_Inicial->text() != sInicio || Text_Deteccion_Direccion_Final->text() != sFinal) {
        plataforma::MsgBox(QStringLiteral("Las direcciones deben estar entre 1 y 255, y la final no puede ser menor "
                                          "que la inicial. Se corrigió el rango: revíselo y oprima Aceptar."));
        return;
    }

    m_bEnCurso = true;
    m_bCancelar = false;
    // Btn_Cancelar stays enabled so that the scan can be stopped.
    Btn_Aceptar->setEnabled(false);
    Text_Deteccion_Direccion_Inicial->setEnabled(false);
    Text_Deteccion_Direccion_Final->setEnabled(false);
    Frame_Lista->setEnabled(false);
    // The dialog can be destroyed during the scan, so members are touched only if yo still points
    // at it. The global flags and the header are restored in any case.
    QPointer<FormDetectar> yo = this;
    DetectorVentanas ui(this);
    fiDetectarRed(ui, fiValorCaja(Text_Deteccion_Direccion_Inicial), fiValorCaja(Text_Deteccion_Direccion_Final),
                  Option_Detectar_Lista_Nueva_Si->isChecked());

    bPermitirLectura = true;
    bDetectando = false;
    if (Form1* f = pForm1()) f->srActualizarCabecera();
    if (!yo) return;
    m_bEnCurso = false;
    Btn_Aceptar->setEnabled(true);
    // The address boxes and the list options are not enabled again, because the dialog is unloaded
    // right after.
    srDescargar();
}

void FormDetectar::Btn_Cancelar_Click()
{
    // A running scan stops at its next step and gives the list back as it was.
    if (m_bEnCurso) {
        // Only the flag is raised. The dialog is unloaded by Btn_Aceptar_Click once fiDetectarRed
        // returns.
        m_bCancelar = true;
        return;
    }
    bDetectando = false;
    bPermitirLectura = true;
    srDescargar();
}

void FormDetectar::closeEvent(QCloseEvent* e)
{
    // The close is ignored and routed through Cancelar. During a scan it only asks the scan to
    // stop; otherwise it restores the flags and unloads.
    e->ignore();
    Btn_Cancelar_Click();
}

void FormDetectar::reject() { Btn_Cancelar_Click(); }

void FormDetectar::srDescargar()
{
    // Hidden at once and deleted later, so the next Form_Detectar() builds a fresh dialog whose
    // Form_Load runs again.
    hide();
    deleteLater();
}

plataforma::Ventana<FormDetectar>& Form_Detectar()
{
    static plataforma::Ventana<FormDetectar> ventana;
    return ventana;
}
