#pragma once
#include "platform/formulario.h"

#include <QDialog>

// The preferences dialog. Stand-in until the preferences are built.
class FormPreferencias : public QDialog {
    Q_OBJECT
public:
    explicit FormPreferencias(QWidget* parent = nullptr);
    void Form_Load() {}
    // Default preferences, then the preferred preferences file.
    void srInicializarPreferencias();
    // Applies the preferences to the panels (stand-in: nothing to apply yet).
    void Btn_Preferencias_Aceptar_Click() {}
};

plataforma::Ventana<FormPreferencias>& Form_Preferencias();
