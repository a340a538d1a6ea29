#include "app/form_detectar.h"

#include "state/estado.h"

#include <QPushButton>
#include <QVBoxLayout>

FormDetectar::FormDetectar(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Detectar");
    setWindowTitle("Detectar Dispositivos");
    setAttribute(Qt::WA_DeleteOnClose);
    Btn_Aceptar = new QPushButton("Aceptar", this);
    Btn_Aceptar->setObjectName("Btn_Aceptar");
    Btn_Cancelar = new QPushButton("Cancelar", this);
    Btn_Cancelar->setObjectName("Btn_Cancelar");
    auto* l = new QVBoxLayout(this);
    l->addWidget(Btn_Aceptar);
    l->addWidget(Btn_Cancelar);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormDetectar::Btn_Aceptar_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormDetectar::Btn_Cancelar_Click);
    // However it closes, the scan is over and polling may go on.
    connect(this, &QDialog::finished, this, [] {
        bDetectando = false;
        bPermitirLectura = true;
    });
}

void FormDetectar::Form_Load() { bDetectando = true; }

void FormDetectar::Btn_Aceptar_Click() { accept(); }
void FormDetectar::Btn_Cancelar_Click() { reject(); }

plataforma::Ventana<FormDetectar>& Form_Detectar()
{
    static plataforma::Ventana<FormDetectar> ventana;
    return ventana;
}
