#include "link/modbus.h"
#include "platform/formulario.h"

FormModbus::FormModbus(QWidget* parent) : QWidget(parent) { setObjectName("Modbus"); }

void FormModbus::srMostrarDesconectado(int) {}
void FormModbus::srMostrarConectado() {}
void FormModbus::Cerrar_Puerto() {}

FormModbus& Modbus()
{
    static plataforma::Ventana<FormModbus> ventana;
    return *ventana;
}
