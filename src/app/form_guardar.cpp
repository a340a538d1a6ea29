/*
 * Runs the save dialog for the device list: a small window with a default file name, which
 * "Seleccionar Nombre y Carpeta" grows to show the folder and file lists of DialogoLista.
 * Form_Load returns it to the small state each time; Form_Resize keeps the buttons at a fixed
 * distance from the bottom and stretches the list frame down to them. Accepting checks the name,
 * joins it to the chosen folder, asks before replacing an existing file only once the lists were
 * opened, and writes the list through sArchivoGeneral, restoring it on failure.
 */
#include "app/form_guardar.h"

#include "app/form_detectar_mensaje.h"
#include "app/iconos_barra.h"
#include "catalogue/equipos.h"
#include "platform/archivos.h"
#include "platform/mensajes.h"
#include "platform/selector_archivos.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

int px(double dTwips) { return plataforma::twipsAPixeles(dTwips); }
// Sizes in this block are twips; px converts them where used.
constexpr int kAncho = 6840;               // twips
constexpr int kAltoSinSelector = 2670;
constexpr int kAltoConSelector = 5730;
constexpr int kAltoBoton = 375;

}

FormGuardar::FormGuardar(QWidget* parent)
    : DialogoLista("Form_Guardar", "Guardar", "Guardar Lista De Dispositivos",
                   "Por favor seleccione un nombre para guardar la Lista De Dispositivos", "Guardar", parent)
{
    Image1->setGeometry(px(120), px(120), px(480), px(480));
    Image1->setPixmap(fImagenDecorativa(QStringLiteral("Guardar"), Image1->size()));
    Label1->setGeometry(px(720), px(240), px(5900), px(400));

    Frame_Seleccion_Archivo = new QGroupBox(this);
    Frame_Seleccion_Archivo->setObjectName("Frame_Seleccion_Archivo");
    Frame_Seleccion_Archivo->setGeometry(px(93.75), px(840), px(kAncho - 300), px(2900));
    auto* lf = new QVBoxLayout(Frame_Seleccion_Archivo);
    Text_Nombre_Archivo = new QLineEdit("dispositivos_red_zelnet.zel", Frame_Seleccion_Archivo);
    Text_Nombre_Archivo->setObjectName("Text_Nombre_Archivo");
    lf->addWidget(Label2);
    // The lists take the frame's spare height; the label and the name box keep theirs.
    lf->addWidget(Selector, 1);
    lf->addWidget(Text_Nombre_Archivo);

    QFont fb = Btn_Aceptar->font();
    fb.setPointSizeF(9.75);
    fb.setBold(true);
    Btn_Aceptar->setFont(fb);
    Btn_Cambiar = new QPushButton("Seleccionar Nombre y Carpeta", this);
    Btn_Cambiar->setObjectName("Btn_Cambiar");
    // The buttons' tops are set by Form_Resize; 0 is only a start.
    Btn_Cambiar->setGeometry(px(240), 0, px(3000), px(kAltoBoton));
    Btn_Aceptar->setGeometry(px(3360), 0, px(1560), px(kAltoBoton));
    Btn_Cancelar->setGeometry(px(5040), 0, px(1560), px(kAltoBoton));

    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormGuardar::Btn_Aceptar_Click);
    connect(Btn_Cambiar, &QPushButton::clicked, this, &FormGuardar::Btn_Cambiar_Click);
    connect(File1, &plataforma::ListaArchivos::Click, this, &FormGuardar::File1_Click);
}

void FormGuardar::Form_Load()
{
    Frame_Seleccion_Archivo->hide();
    srIniciarSelector();
    setFixedSize(px(kAncho), px(kAltoSinSelector));
    // Records whether the lists were opened; Btn_Aceptar_Click asks about replacing a file only
    // then.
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
    // The folder and file lists take the room down to the buttons.
    const int iAlto = Btn_Aceptar->y() - px(120) - Frame_Seleccion_Archivo->y();
    // At 5730 twips the buttons' top is 5730 − 510 − 375 = 4845 and the frame, from 840, gets 4845
    // − 120 − 840 = 3885 twips; the check keeps a negative height out.
    if (iAlto > 0) Frame_Seleccion_Archivo->resize(Frame_Seleccion_Archivo->width(), iAlto);
}

void FormGuardar::Btn_Cambiar_Click()
{
    bSeleccionArchivo = true;
    setFixedSize(px(kAncho), px(kAltoConSelector));
    Form_Resize();   // a hidden window gets its resize event only when shown
    Btn_Cambiar->hide();
    // The frame keeps its top and returns to its left edge.
    Frame_Seleccion_Archivo->move(px(93.75), Frame_Seleccion_Archivo->y());
    Frame_Seleccion_Archivo->show();
}

void FormGuardar::File1_Click()
{
    const QString s = File1->FileName();
    // A click that names no file leaves the typed name.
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
    // Avoids a double slash when the folder path already ends in one.
    const QString sRuta = sCarpeta.endsWith('/') ? sCarpeta + sNombre : sCarpeta + "/" + sNombre;
    if (bSeleccionArchivo && fbExisteArchivo(sRuta)) {
        const int r = plataforma::MsgBox(QStringLiteral("El Archivo Ya Existe. ¿Desea Reemplazarlo?"),
                                         plataforma::vbYesNoCancel + plataforma::vbExclamation,
                                         QStringLiteral("ADVERTENCIA"));
        // No returns to the dialog to choose another name; Cancel or closing the message closes
        // the dialog without saving.
        if (r == plataforma::vbNo)
            return;
        if (r != plataforma::vbYes) {
            srDescargar();
            return;
        }
    }
    // The previous file is kept so a failed write can put it back.
    const QString sAnterior = sArchivoGeneral;
    sArchivoGeneral = sRuta;
    if (!fbEscribirArchivoGeneral()) {
        // Nothing was saved (the message said so): the open list keeps its file, and the
        // operator may choose another name.
        sArchivoGeneral = sAnterior;
        return;
    }
    srDescargar();
}

plataforma::Ventana<FormGuardar>& Form_Guardar()
{
    // Created on first call and kept for the program's run; each call returns the same holder.
    static plataforma::Ventana<FormGuardar> ventana;
    return ventana;
}
