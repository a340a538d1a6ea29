#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Comunicación - Opciones Avanzadas": the serial settings of the link. "Aceptar" checks the time-out
// and the two RTS delays, hands every setting to the link and reconnects; "Cancelar" applies nothing.
// Both only hide the dialog, so a later showing keeps what was left in it.
class FormOpcionesAvanzadas : public QDialog {
    Q_OBJECT
public:
    explicit FormOpcionesAvanzadas(QWidget* parent = nullptr);
    void Form_Load();

    QGroupBox* Frame_Opciones = nullptr;
    QComboBox* Combo_Velocidad = nullptr;
    QComboBox* Combo_Paridad = nullptr;
    QComboBox* Combo_Bits_Datos = nullptr;
    QComboBox* Combo_Bits_Parada = nullptr;
    QComboBox* Combo_Modo = nullptr;
    QLineEdit* Text_Tiempo_Desconexion = nullptr;
    QLineEdit* Text_RTS_1 = nullptr;
    QLineEdit* Text_RTS_2 = nullptr;
    QLabel* Lbl_Nota = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Valores_Por_Defecto = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

    void srValoresPorDefecto();
    void Btn_Aceptar_Click();
    void Btn_Cancelar_Click();
    void Btn_Valores_Por_Defecto_Click();
    void Text_Tiempo_Desconexion_LostFocus();
    void Text_RTS_1_LostFocus();
    void Text_RTS_2_LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void srCargarOpciones();
    void srAplicarOpciones();
    bool fbValidarOpciones();
    bool fbValidarEntero(QLineEdit* caja, int iMinimo, int iMaximo, const char* sCampo);
    bool fbAdvertirTiempoDesconexion(qint64 v);
};

plataforma::Ventana<FormOpcionesAvanzadas>& Modbus_Opciones_Avanzadas();
