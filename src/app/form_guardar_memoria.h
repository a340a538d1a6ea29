#pragma once
#include "platform/dialogo_descargable.h"
#include "platform/formulario.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace plataforma { class ListaArchivos; }

// "Guardar Memoria": saves every register window of the selected device to a file under dat/.
// Not modal. FormRecuperarMemoria below is the same window writing a chosen image back.
class FormGuardarMemoria : public plataforma::DialogoDescargable {
    Q_OBJECT
public:
    explicit FormGuardarMemoria(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* Lbl_Titulo = nullptr;
    QLabel* Lbl_Guardar_Memoria_Tipo_Dispositivo = nullptr;
    QLabel* Lbl_Guardar_Memoria_Version_Dispositivo = nullptr;
    QLabel* Lbl_Guardar_Memoria_Direccion_Modbus = nullptr;
    QLineEdit* Text_Guardar_Memoria_Archivo = nullptr;
    plataforma::ListaArchivos* File_Guardar_Memoria = nullptr;
    QPushButton* Btn_Guardar_Memoria_Aceptar = nullptr;
    QPushButton* Btn_Guardar_Memoria_Cancelar = nullptr;

    void Btn_Guardar_Memoria_Aceptar_Click();
    void Btn_Guardar_Memoria_Cancelar_Click();
    void File_Guardar_Memoria_Click();

    // The file the name box names under dat/; "" (after its message) when the name is refused.
    QString fsRutaArchivo();

protected:
    // Save or restore, once the name is accepted.
    virtual bool fbEjecutar(const QString& sRuta);
    void srTitulos(const QString& sCaption, const QString& sTitulo, const QString& sAccion);

private:
    int m_iPestanaAnterior = 0;   // the property tab shown when the window was loaded
};

// "Recuperar Memoria": the last image of a backup file written back to the selected device.
class FormRecuperarMemoria : public FormGuardarMemoria {
    Q_OBJECT
public:
    explicit FormRecuperarMemoria(QWidget* parent = nullptr);

protected:
    bool fbEjecutar(const QString& sRuta) override;
};

plataforma::Ventana<FormGuardarMemoria>& Form_Guardar_Memoria();
plataforma::Ventana<FormRecuperarMemoria>& Form_Recuperar_Memoria();
