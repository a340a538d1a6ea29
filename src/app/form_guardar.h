#pragma once
#include "app/dialogo_lista.h"
#include "platform/formulario.h"

class QGroupBox;
class QLineEdit;

// "Guardar": saves the open device list under a chosen folder and name. Created afresh at each
// opening and destroyed after a save or a cancel (or Escape, or the title-bar close).
class FormGuardar : public DialogoLista {
    Q_OBJECT
public:
    explicit FormGuardar(QWidget* parent = nullptr);
    void Form_Load();

    QPushButton* Btn_Cambiar = nullptr;
    QGroupBox* Frame_Seleccion_Archivo = nullptr;
    QLineEdit* Text_Nombre_Archivo = nullptr;

    bool bSeleccionArchivo = false;

    void Btn_Aceptar_Click();
    void Btn_Cambiar_Click();
    void File1_Click();
    void Form_Resize();

    // A list file name the dialog accepts: the characters of the name check, and not "", "." or "..".
    static bool fbNombreArchivoValido(const QString& sNombre);

protected:
    void resizeEvent(QResizeEvent* e) override;
};

plataforma::Ventana<FormGuardar>& Form_Guardar();
