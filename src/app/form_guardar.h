#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plataforma {
class ListaArchivos;
class ListaCarpetas;
class ListaUnidades;
class SelectorArchivos;
}

// "Guardar": saves the open device list under a chosen folder and name. Created afresh at each
// opening and destroyed after a save or a cancel.
class FormGuardar : public QDialog {
    Q_OBJECT
public:
    explicit FormGuardar(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cambiar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;
    QGroupBox* Frame_Seleccion_Archivo = nullptr;
    QLabel* Label2 = nullptr;
    plataforma::SelectorArchivos* Selector = nullptr;
    plataforma::ListaUnidades* Drive1 = nullptr;
    plataforma::ListaCarpetas* Dir1 = nullptr;
    plataforma::ListaArchivos* File1 = nullptr;
    QLineEdit* Text_Nombre_Archivo = nullptr;

    bool bSeleccionArchivo = false;

    void Btn_Aceptar_Click();
    void Btn_Cambiar_Click();
    void Btn_Cancelar_Click();
    void File1_Click();
    void Form_Resize();

    // A list file name the dialog accepts: the characters of the name check, and not "", "." or "..".
    static bool fbNombreArchivoValido(const QString& sNombre);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void srCerrar();   // close and destroy
};

plataforma::Ventana<FormGuardar>& Form_Guardar();
