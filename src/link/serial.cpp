#include "link/serial.h"
#include "platform/formulario.h"

FormSerial::FormSerial(QWidget* parent) : QWidget(parent) { setObjectName("Serial"); }

void FormSerial::Cerrar_Puerto() {}

FormSerial& Serial()
{
    static plataforma::Ventana<FormSerial> ventana;
    return *ventana;
}
