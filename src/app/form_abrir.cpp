#include "app/form_abrir.h"

#include "state/estado.h"
#include "app/form1.h"
#include "catalogue/equipos.h"
#include "link/modbus.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormAbrir::FormAbrir(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Abrir");
    setWindowTitle("Abrir");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(32, 32);
    Label1 = new QLabel("Abrir Lista De Dispositivos", this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    Label1->setFont(f);
    Label2 = new QLabel("Por favor seleccione el archivo de Lista De Dispositivos que desea abrir.", this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Selector = new plataforma::SelectorArchivos(this);
    Drive1 = Selector->Drive1;
    Dir1 = Selector->Dir1;
    File1 = Selector->File1;
    Btn_Aceptar = new QPushButton("Aceptar", this);
    Btn_Aceptar->setObjectName("Btn_Aceptar");
    Btn_Aceptar->setDefault(true);
    Btn_Cancelar = new QPushButton("Cancelar", this);
    Btn_Cancelar->setObjectName("Btn_Cancelar");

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
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormAbrir::Btn_Cancelar_Click);
}

void FormAbrir::Form_Load()
{
    // The lists' folder; a fresh program folder may not have it yet.
    const QString sCarpeta = plataforma::fsRutaPrograma(QStringLiteral("\\dat"));
    QDir().mkpath(sCarpeta);
    Selector->srIniciar(QStringLiteral("*.zel"), sCarpeta);
}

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

void FormAbrir::Btn_Cancelar_Click()
{
    done(QDialog::Rejected);
    deleteLater();
}

void FormAbrir::srAbrirArchivo()
{
    // The dialog was cancelled (and so reloaded) after it was accepted: nothing chosen to open.
    const QString sArchivo = Selector->fsArchivoElegido();
    if (sArchivo.isEmpty())
        return;
    Form1* f = pForm1();
    sArchivoGeneral = sArchivo;
    Modbus().Cerrar_Puerto();
    if (f) {
        f->srDescargarPlano();   // while iNumeroEquipos still counts the old list
        f->srDescargarPropiedades();
        f->srDescargarEquipos();
        f->srLeerArchivoGeneral();
        f->srCargarObjetosPlano();
        f->srDibujarPlano();
        if (iNumeroEquipos > 1)
            f->Frame_Mensaje_Ayuda_Inicial->setVisible(true);
        f->srActualizarCabecera();
    }
    bEquipoCargado = false;
}

plataforma::Ventana<FormAbrir>& Form_Abrir()
{
    static plataforma::Ventana<FormAbrir> ventana;
    return ventana;
}
