#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Detectar Dispositivos": the network scan. Shown modally by the main loop on the scan request or
// by the menu; its load closes the link and stops polling until it is unloaded. "Aceptar" scans the
// address range (link/detectar.h), "Cancelar" leaves, or stops a running scan with the list as it was.
class FormDetectar : public QDialog {
    Q_OBJECT
public:
    explicit FormDetectar(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Inicio = nullptr;
    QLabel* Label_Final = nullptr;
    QLineEdit* Text_Deteccion_Direccion_Inicial = nullptr;
    QLineEdit* Text_Deteccion_Direccion_Final = nullptr;
    QGroupBox* Frame_Lista = nullptr;
    QRadioButton* Option_Detectar_Lista_Nueva_Si = nullptr;
    QRadioButton* Option_Detectar_Lista_Nueva_No = nullptr;
    QLabel* Lbl_Detectar_Cuenta = nullptr;
    QLabel* Image1 = nullptr;   // decorative
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QProgressBar* Bar_Deteccion_Deteccion = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

    // The range kept by the address boxes.
    qint16 iDireccionInicial = 1;
    qint16 iDireccionFinal = 1;

    void Text_Deteccion_Direccion_Inicial_LostFocus();
    void Text_Deteccion_Direccion_Final_LostFocus();
    void Btn_Aceptar_Click();
    void Btn_Cancelar_Click();

    bool fbDetectando() const { return m_bEnCurso; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    friend class DetectorVentanas;
    void srDescargar();
    bool m_bEnCurso = false;
    bool m_bCancelar = false;
};

plataforma::Ventana<FormDetectar>& Form_Detectar();
