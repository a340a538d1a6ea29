/*
 * The "Abrir" dialog for choosing a device-list file, built on DialogoLista. The constructor lays
 * out a header row (picture and title), the prompt, the file selector and right-aligned buttons.
 * Accepting a chosen file raises bPedidoAbrirArchivo and hides the dialog. The main loop later
 * calls srAbrirArchivo, which reads the choice back from that hidden dialog and rebuilds the main
 * window's list, map and caption in a fixed order.
 */
#include "app/form_abrir.h"

#include "state/estado.h"
#include "app/form1.h"
#include "app/iconos_barra.h"
#include "catalogue/equipos.h"
#include "link/modbus.h"
#include "platform/mensajes.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormAbrir::FormAbrir(QWidget* parent)
    : DialogoLista("Form_Abrir", "Abrir", "Abrir Lista De Dispositivos",
                   "Por favor seleccione el archivo de Lista De Dispositivos que desea abrir.", "Aceptar", parent)
{
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(fImagenDecorativa(QStringLiteral("Abrir"), Image1->size()));
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(Image1);
    cabecera->addWidget(Label1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Btn_Aceptar);
    botones->addWidget(Btn_Cancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cabecera);
    l->addWidget(Label2);
    l->addWidget(Selector, 1);
    l->addLayout(botones);
    setFixedSize(480, 360);

    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormAbrir::Btn_Aceptar_Click);
}

void FormAbrir::Form_Load()
{
    srIniciarSelector();
}

// An empty file name only warns and leaves the dialog open, so the open-list request is never
// raised without a file.
void FormAbrir::Btn_Aceptar_Click()
{
    if (File1->FileName().isEmpty()) {
        plataforma::MsgBox("Debe Seleccionar Un Archivo");
        return;
    }
    bPedidoAbrirArchivo = true;
    if (Form1* f = pForm1())
        f->Tab_Componentes->setTab(0);
    done(QDialog::Accepted);   // hidden, not destroyed: the main loop reads the choice from it
}

// The main window's steps run only when pForm1 exists; sArchivoGeneral and bEquipoCargado change
// either way.
void FormAbrir::srAbrirArchivo()
{
    // The dialog was cancelled (and so reloaded) after it was accepted: nothing chosen to open.
    const QString sArchivo = Selector->fsArchivoElegido();
    if (sArchivo.isEmpty())
        return;
    Form1* f = pForm1();
    sArchivoGeneral = sArchivo;
    // The port is closed before the old list is unloaded.
    Modbus().Cerrar_Puerto();
    if (f) {
        f->srDescargarPlano();   // while iNumeroEquipos still counts the old list
        f->srDescargarPropiedades();
        f->srDescargarEquipos();
        f->srLeerArchivoGeneral();
        f->srCargarObjetosPlano();
        f->srDibujarPlano();
        // The start-up help frame is shown only when more than one device was read.
        if (iNumeroEquipos > 1)
            f->Frame_Mensaje_Ayuda_Inicial->setVisible(true);
        f->srActualizarCabecera();
    }
    bEquipoCargado = false;
}

// Built on the first call and shared by every later caller.
plataforma::Ventana<FormAbrir>& Form_Abrir()
{
    static plataforma::Ventana<FormAbrir> ventana;
    return ventana;
}
