#include "app/form_hechicero.h"

#include "state/estado.h"

#include <QPushButton>
#include <QVBoxLayout>

FormHechicero::FormHechicero(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Hechicero");
    setWindowTitle("Asistente");
    // Closing unloads the window; the next use loads it anew.
    setAttribute(Qt::WA_DeleteOnClose);
    auto crear = [this](QPushButton*& b, const char* sNombre, const QString& sTexto) {
        b = new QPushButton(sTexto, this);
        b->setObjectName(sNombre);
    };
    crear(Btn_Examinar, "Btn_Examinar", "Detectar uno o más Dispositivos conectados al computador");
    crear(Btn_Abrir, "Btn_Abrir", "Abrir una lista de dispositivos existente");
    crear(Btn_Cerrar, "Btn_Cerrar", "Cerrar");
    crear(Btn_Agregar, "Btn_Agregar", "Agregar");
    crear(Btn_Un_Dispositivo, "Btn_Un_Dispositivo", "Conec");
    auto* l = new QVBoxLayout(this);
    l->addWidget(Btn_Examinar);
    l->addWidget(Btn_Abrir);
    l->addWidget(Btn_Cerrar);
    // These two lie outside the window's visible area.
    Btn_Agregar->hide();
    Btn_Un_Dispositivo->hide();
    connect(Btn_Examinar, &QPushButton::clicked, this, &FormHechicero::Btn_Examinar_Click);
    connect(Btn_Cerrar, &QPushButton::clicked, this, &FormHechicero::Btn_Cerrar_Click);
    connect(Btn_Abrir, &QPushButton::clicked, this, &FormHechicero::Btn_Cerrar_Click);
}

void FormHechicero::Form_Load()
{
    if (bBloqueoEscritura) {
        Btn_Un_Dispositivo->setEnabled(false);
        Btn_Agregar->setEnabled(false);
    }
}

void FormHechicero::Btn_Examinar_Click()
{
    bPedidoDetectar = true;
    close();
}

void FormHechicero::Btn_Cerrar_Click() { close(); }

plataforma::Ventana<FormHechicero>& Form_Hechicero()
{
    static plataforma::Ventana<FormHechicero> ventana;
    return ventana;
}
