/*
 * The prompt the network scan shows for each newly found device, asking for its name and
 * description. fbPreguntar fills the boxes, shows the dialog modally and returns true only if
 * Aceptar's checks passed; the strings are copied back only then. The window is hidden rather than
 * closed, so the same window can be asked again for the next device.
 */
#include "app/form_detectar_mensaje.h"

#include "app/iconos_barra.h"

#include "app/form1.h"
#include "platform/colores.h"
#include "platform/mensajes.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using plataforma::twipsAPixeles;

QLabel* fpEtiqueta(QWidget* padre, const char* sNombre, const QString& sTexto)
{
    auto* l = new QLabel(sTexto, padre);
    l->setObjectName(sNombre);
    return l;
}
}

FormDetectarMensaje::FormDetectarMensaje(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Detectar_Mensaje");
    setWindowTitle("Información");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsAPixeles(6600), twipsAPixeles(4200));

    Image1 = fpEtiqueta(this, "Image1", QString());
    plataforma::srMoverTwips(Image1, 120, 120, 480, 480);
    Image1->setPixmap(fImagenDecorativa(QStringLiteral("Nuevo"), Image1->size()));

    Lbl_Mensaje_1 = fpEtiqueta(this, "Lbl_Mensaje_1", "Se ha detectado un nuevo dispositivo:");
    QFont negrita = Lbl_Mensaje_1->font();
    negrita.setBold(true);
    Lbl_Mensaje_1->setFont(negrita);
    plataforma::srMoverTwips(Lbl_Mensaje_1, 720, 180, 5700, 300);

    Lbl_Dispositivo = fpEtiqueta(this, "Lbl_Dispositivo", QString());
    Lbl_Dispositivo->setFont(negrita);
    Lbl_Dispositivo->setAlignment(Qt::AlignCenter);
    {
        QPalette p = Lbl_Dispositivo->palette();
        // The detected device's text is drawn in red, bold and centred, to stand out from the
        // fixed wording.
        p.setColor(QPalette::WindowText, plataforma::fcColor(plataforma::RGB(255, 0, 0)));
        Lbl_Dispositivo->setPalette(p);
    }
    plataforma::srMoverTwips(Lbl_Dispositivo, 720, 540, 5700, 300);

    Lbl_Mensaje_2 = fpEtiqueta(this, "Lbl_Mensaje_2",
                               "Por favor asigne un nombre y una descripción al dispositivo detectado.");
    Lbl_Mensaje_2->setWordWrap(true);
    plataforma::srMoverTwips(Lbl_Mensaje_2, 240, 960, 6180, 480);

    Label_Nombre = fpEtiqueta(this, "Label_Nombre", "Nombre:");
    plataforma::srMoverTwips(Label_Nombre, 240, 1560, 1200, 300);
    Text_Nombre = new QLineEdit("----", this);
    Text_Nombre->setObjectName("Text_Nombre");
    plataforma::srMoverTwips(Text_Nombre, 1440, 1500, 4980, 330);
    Label_Nombre->setBuddy(Text_Nombre);

    Label_Descripcion = fpEtiqueta(this, "Label_Descripcion", "Descripción:");
    plataforma::srMoverTwips(Label_Descripcion, 240, 2010, 1200, 300);
    Text_Descripcion = new QLineEdit("----", this);
    Text_Descripcion->setObjectName("Text_Descripcion");
    plataforma::srMoverTwips(Text_Descripcion, 1440, 1950, 4980, 330);
    Label_Descripcion->setBuddy(Text_Descripcion);

    Lbl_Nota = fpEtiqueta(this, "Lbl_Nota",
                          "(Podrá cambiar esta información posteriormente haciendo clic sobre el nombre del dispositivo en "
                          "la lista de dispositivos y editando las líneas de texto correspondientes en el cuadro superior "
                          "que indica las características del dispositivo seleccionado)");
    Lbl_Nota->setWordWrap(true);
    QFont chica = Lbl_Nota->font();
    // The note uses a font 85% of the default size so that its long text fits the box.
    chica.setPointSizeF(chica.pointSizeF() * 0.85);
    Lbl_Nota->setFont(chica);
    plataforma::srMoverTwips(Lbl_Nota, 240, 2430, 6180, 900);

    Btn_Aceptar = new QPushButton("Aceptar", this);
    Btn_Aceptar->setObjectName("Btn_Aceptar");
    Btn_Aceptar->setDefault(true);
    plataforma::srMoverTwips(Btn_Aceptar, 2580, 3480, 1440, 420);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormDetectarMensaje::Btn_Aceptar_Click);
}

void FormDetectarMensaje::Btn_Aceptar_Click()
{
    const QString sNombre = Text_Nombre->text();
    const QString sDescripcion = Text_Descripcion->text();
    QString sError;
    // The checks run in this order and only the first failure is shown. The dialog then stays open
    // with the text as typed.
    if (sNombre.isEmpty())
        sError = "Debe ingresar un nombre para el dispositivo";
    else if (fbCadenaInvalida(sNombre, false))
        sError = "El Nombre del dispositivo solo puede contener los caracteres a..z, A..Z, 0..9, _, +, - y espacio";
    else if (sDescripcion.isEmpty())
        sError = "Debe ingresar una descripción para el dispositivo";
    else if (fbCadenaInvalida(sDescripcion, true))
        sError = "La descripción del dispositivo solo puede contener los caracteres a..z, A..Z, 0..9, ñ, _, +, -, "
                 "acentos y espacio";
    if (!sError.isEmpty()) {
        plataforma::MsgBox(sError);
        return;
    }
    // Hiding, not closing, ends the prompt. The flag is what tells fbPreguntar the answer was
    // accepted.
    m_bAceptado = true;
    hide();
}

bool FormDetectarMensaje::fbPreguntar(const QString& sDispositivo, QString& sNombre, QString& sDescripcion)
{
    Lbl_Dispositivo->setText(sDispositivo);
    Text_Nombre->setText(sNombre);
    Text_Descripcion->setText(sDescripcion);
    // The flag is cleared before showing, so a window hidden any other way counts as refused.
    m_bAceptado = false;
    Text_Nombre->setFocus();
    // The proposed name is selected so that typing replaces it.
    Text_Nombre->selectAll();
    QPointer<FormDetectarMensaje> yo = this;
    Form1::srMostrarModal(this);
    // yo guards against the dialog being destroyed while modal. On refusal, sNombre and
    // sDescripcion keep the values the caller passed in.
    if (!yo || !m_bAceptado) return false;
    sNombre = Text_Nombre->text();
    sDescripcion = Text_Descripcion->text();
    return true;
}

// The close box (and Escape) skip the checks: the relay is not added and the scan stops there.
void FormDetectarMensaje::closeEvent(QCloseEvent* e)
{
    // e->ignore keeps the window from closing; it is only hidden, so the object stays for the next
    // device.
    m_bAceptado = false;
    e->ignore();
    hide();
}

void FormDetectarMensaje::reject()
{
    m_bAceptado = false;
    hide();
}

bool FormDetectarMensaje::fbCadenaInvalida(const QString& sCadena, bool bAceptarAcentosYEnne)
{
    static const QString sAcentos = QString::fromUtf8("ÁáÉéÍíÓóÚúÜüÑñ´'");
    bool bInvalida = false;
    // Every character is checked and the scan does not stop at the first bad one. An empty string
    // is never invalid, which is why the caller tests for empty first. The allowed set is ASCII
    // letters, digits, '_', space, '+', '-' and '.', plus the characters in sAcentos only when
    // bAceptarAcentosYEnne is true.
    for (const QChar c : sCadena) {
        const ushort u = c.unicode();
        const bool bAceptado = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || u == '_' || u == ' ' || u == '+' || u == '-' || u == '.'
            || (bAceptarAcentosYEnne && sAcentos.contains(c));
        if (!bAceptado)
            bInvalida = true;
    }
    return bInvalida;
}

plataforma::Ventana<FormDetectarMensaje>& Form_Detectar_Mensaje()
{
    // One prompt for the whole program, reused for every detected device.
    static plataforma::Ventana<FormDetectarMensaje> ventana;
    return ventana;
}
