#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QLabel;

// The splash window: shown modally at start-up and hidden by the main loop after 12 ticks.
class FormPresentacion : public QDialog {
    Q_OBJECT
public:
    explicit FormPresentacion(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* Label_version = nullptr;
    QLabel* Label_Producto = nullptr;
};

plataforma::Ventana<FormPresentacion>& Form_Presentacion();
