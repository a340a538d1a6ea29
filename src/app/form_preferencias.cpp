#include "app/form_preferencias.h"

FormPreferencias::FormPreferencias(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Preferencias");
    setWindowTitle("Preferencias");
}

void FormPreferencias::srInicializarPreferencias() {}

plataforma::Ventana<FormPreferencias>& Form_Preferencias()
{
    static plataforma::Ventana<FormPreferencias> ventana;
    return ventana;
}
