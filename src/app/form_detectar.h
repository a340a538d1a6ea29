#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QPushButton;

// The network scan dialog. Stand-in until the scan is built: while it is open the scan counts as
// running (bDetectando); accepting or cancelling closes it.
class FormDetectar : public QDialog {
    Q_OBJECT
public:
    explicit FormDetectar(QWidget* parent = nullptr);
    void Form_Load();

    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

    void Btn_Aceptar_Click();
    void Btn_Cancelar_Click();
};

plataforma::Ventana<FormDetectar>& Form_Detectar();
