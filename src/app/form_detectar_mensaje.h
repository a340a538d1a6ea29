#pragma once
#include "platform/formulario.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// "Información": the prompt the network scan shows for every relay it finds, asking for a name and
// a description. It only hides itself; the scan fills its texts before each showing. Its class also
// offers the text check of device names, descriptions and list file names.
class FormDetectarMensaje : public QDialog {
    Q_OBJECT
public:
    explicit FormDetectarMensaje(QWidget* parent = nullptr);
    void Form_Load() {}

    QLabel* Lbl_Mensaje_1 = nullptr;
    QLabel* Lbl_Dispositivo = nullptr;
    QLabel* Lbl_Mensaje_2 = nullptr;
    QLabel* Label_Nombre = nullptr;
    QLabel* Label_Descripcion = nullptr;
    QLineEdit* Text_Nombre = nullptr;
    QLineEdit* Text_Descripcion = nullptr;
    QLabel* Lbl_Nota = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Btn_Aceptar = nullptr;

    void Btn_Aceptar_Click();

    // Shows the prompt modally for one relay and waits until it is hidden. False when the operator
    // closed it instead of accepting (the scan then stops); true with the accepted texts.
    bool fbPreguntar(const QString& sDispositivo, QString& sNombre, QString& sDescripcion);

    // True when some character lies outside letters A-Z a-z, digits, "_", " ", "+", "-", "."
    // (plus Á á É é Í í Ó ó Ú ú Ü ü Ñ ñ ´ ' when bAceptarAcentosYEnne). False for the empty text.
    static bool fbCadenaInvalida(const QString& sCadena, bool bAceptarAcentosYEnne);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    bool m_bAceptado = false;
};

plataforma::Ventana<FormDetectarMensaje>& Form_Detectar_Mensaje();
