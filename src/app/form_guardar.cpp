#include "app/form_guardar.h"

#include "app/form_detectar_mensaje.h"
#include "catalogue/equipos.h"
#include "platform/archivos.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/selector_archivos.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr int px(double dTwips) { return static_cast<int>(dTwips / 15.0 + 0.5); }
constexpr int kAncho = 6840;               // twips
constexpr int kAltoSinSelector = 2670;
constexpr int kAltoConSelector = 5730;
constexpr int kAltoBoton = 375;

}

FormGuardar::FormGuardar(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Guardar");
    setWindowTitle("Guardar");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(px(120), px(120), px(480), px(480));

    Label1 = new QLabel("Guardar Lista De Dispositivos", this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setGeometry(px(720), px(240), px(5900), px(400));

    Frame_Seleccion_Archivo = new QGroupBox(this);
    Frame_Seleccion_Archivo->setObjectName("Frame_Seleccion_Archivo");
    Frame_Seleccion_Archivo->setGeometry(px(93.75), px(840), px(kAncho - 300), px(2900));
    auto* lf = new QVBoxLayout(Frame_Seleccion_Archivo);
    Label2 = new QLabel("Por favor seleccione un nombre para guardar la Lista De Dispositivos",
                        Frame_Seleccion_Archivo);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Selector = new plataforma::SelectorArchivos(Frame_Seleccion_Archivo);
    Drive1 = Selector->Drive1;
    Dir1 = Selector->Dir1;
    File1 = Selector->File1;
    Text_Nombre_Archivo = new QLineEdit("dispositivos_red_zelnet.zel", Frame_Seleccion_Archivo);
    Text_Nombre_Archivo->setObjectName("Text_Nombre_Archivo");
    lf->addWidget(Label2);
    lf->addWidget(Selector, 1);
    lf->addWidget(Text_Nombre_Archivo);

    Btn_Aceptar = new QPushButton("Guardar", this);
    Btn_Aceptar->setObjectName("Btn_Aceptar");
    QFont fb = Btn_Aceptar->font();
    fb.setPointSizeF(9.75);
    fb.setBold(true);
    Btn_Aceptar->setFont(fb);
    Btn_Aceptar->setDefault(true);
    Btn_Cambiar = new QPushButton("Seleccionar Nombre y Carpeta", this);
    Btn_Cambiar->setObjectName("Btn_Cambiar");
    Btn_Cancelar = new QPushButton("Cancelar", this);
    Btn_Cancelar->setObjectName("Btn_Cancelar");
    Btn_Cambiar->setGeometry(px(240), 0, px(2800), px(kAltoBoton));
    Btn_Aceptar->setGeometry(px(3360), 0, px(1560), px(kAltoBoton));
    Btn_Cancelar->setGeometry(px(5040), 0, px(1560), px(kAltoBoton));

    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormGuardar::Btn_Aceptar_Click);
    connect(Btn_Cambiar, &QPushButton::clicked, this, &FormGuardar::Btn_Cambiar_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormGuardar::Btn_Cancelar_Click);
    connect(File1, &plataforma::ListaArchivos::Click, this, &FormGuardar::File1_Click);
}

void FormGuardar::Form_Load()
{
    Frame_Seleccion_Archivo->hide();
    // The lists' folder; a fresh program folder may not have it yet.
    const QString sCarpeta = plataforma::fsRutaPrograma(QStringLiteral("\\dat"));
    QDir().mkpath(sCarpeta);
    Selector->srIniciar(QStringLiteral("*.zel"), sCarpeta);
    setFixedSize(px(kAncho), px(kAltoSinSelector));
    bSeleccionArchivo = false;
    Form_Resize();
}

void FormGuardar::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void FormGuardar::Form_Resize()
{
    // The three buttons end 510 twips above the bottom edge.
    for (QPushButton* b : {Btn_Aceptar, Btn_Cancelar, Btn_Cambiar})
        b->move(b->x(), height() - px(510) - b->height());
}

void FormGuardar::Btn_Cambiar_Click()
{
    bSeleccionArchivo = true;
    setFixedSize(px(kAncho), px(kAltoConSelector));
    Form_Resize();   // a hidden window gets its resize event only when shown
    Btn_Cambiar->hide();
    Frame_Seleccion_Archivo->move(px(93.75), Frame_Seleccion_Archivo->y());
    Frame_Seleccion_Archivo->show();
}

void FormGuardar::File1_Click()
{
    const QString s = File1->FileName();
    if (!s.isEmpty())
        Text_Nombre_Archivo->setText(s);
}

bool FormGuardar::fbNombreArchivoValido(const QString& sNombre)
{
    // Only letters, digits, "_", " ", "+", "-" and "."; that already keeps path separators out.
    // Empty, "." and ".." would name the folder itself.
    return !FormDetectarMensaje::fbCadenaInvalida(sNombre, false) && !sNombre.isEmpty()
        && sNombre != QLatin1String(".") && sNombre != QLatin1String("..");
}

void FormGuardar::Btn_Aceptar_Click()
{
    const QString sNombre = Text_Nombre_Archivo->text();
    if (!fbNombreArchivoValido(sNombre)) {
        plataforma::MsgBox(QStringLiteral("El nombre del archivo debe ser alfanumérico"));
        return;
    }
    const QString sCarpeta = Dir1->Path();
    const QString sRuta = sCarpeta.endsWith('/') ? sCarpeta + sNombre : sCarpeta + "/" + sNombre;
    if (bSeleccionArchivo && fbExisteArchivo(sRuta)) {
        const int r = plataforma::MsgBox(QStringLiteral("El Archivo Ya Existe. ¿Desea Reemplazarlo?"),
                                         plataforma::vbYesNoCancel + plataforma::vbExclamation);
        if (r == plataforma::vbNo)
            return;
        if (r != plataforma::vbYes) {
            srCerrar();
            return;
        }
    }
    const QString sAnterior = sArchivoGeneral;
    sArchivoGeneral = sRuta;
    if (!fbEscribirArchivoGeneral()) {
        // Nothing was saved (the message said so): the open list keeps its file, and the
        // operator may choose another name.
        sArchivoGeneral = sAnterior;
        return;
    }
    srCerrar();
}

void FormGuardar::Btn_Cancelar_Click()
{
    srCerrar();
}

void FormGuardar::srCerrar()
{
    done(QDialog::Rejected);
    deleteLater();
}

plataforma::Ventana<FormGuardar>& Form_Guardar()
{
    static plataforma::Ventana<FormGuardar> ventana;
    return ventana;
}
