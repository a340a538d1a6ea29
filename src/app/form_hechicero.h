#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QPushButton;

// The connection wizard "Asistente". Stand-in until the wizard is built: its menu offers the
// network scan (left as a request for the main loop) and closing; the single-device and add
// buttons exist and stay disabled under the write lock.
class FormHechicero : public QDialog {
    Q_OBJECT
public:
    explicit FormHechicero(QWidget* parent = nullptr);
    void Form_Load();

    QPushButton* Btn_Examinar = nullptr;
    QPushButton* Btn_Abrir = nullptr;
    QPushButton* Btn_Cerrar = nullptr;
    QPushButton* Btn_Agregar = nullptr;
    QPushButton* Btn_Un_Dispositivo = nullptr;

    void Btn_Examinar_Click();
    void Btn_Cerrar_Click();
};

plataforma::Ventana<FormHechicero>& Form_Hechicero();
