#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Nuevo Dispositivo": appends one device to the list in memory. Loaded (hidden) at start-up by the
// catalogue reading, which lists every model key in Combo_Nuevo_Dispositivo_Tipo; destroyed by
// Aceptar, Cancelar, Escape and the title-bar close, so each later opening proposes a name for the
// current list.
class FormAgregar : public QDialog {
    Q_OBJECT
public:
    explicit FormAgregar(QWidget* parent = nullptr);
    void Form_Load();

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text_Nuevo_Dispositivo_Dispositivo = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo_Nuevo_Dispositivo_Tipo = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text_Nuevo_Dispositivo_Numero = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text_Nuevo_Dispositivo_Comentario = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* Cancelar = nullptr;

    void Aceptar_Click();
    void Cancelar_Click();
    // Escape and the title-bar close unload the dialog as Cancelar does.
    void reject() override { srCerrar(); }

    // Refills Form1.ListView1 from aEquipos: name, model name, address, comment, the model's icon.
    void srCargarEquiposEnLista();

    // The picture key of a model key: itself when a catalogue model has it, else model 0's key.
    static QString fsClaveImagenTipo(const QString& sTipo);
    // The trailing run of digits of a name as a number (0 when none); sTexto gets the rest.
    static qint32 fiSepararNumeroFinal(const QString& sNombre, QString& sTexto);
    // The address typed in the number box: its leading number, halves to even, 0 when none;
    // held to the 16-bit range of the address field.
    static qint16 fiDireccionDeTexto(const QString& sTexto);

private:
    void srCerrar();
};

plataforma::Ventana<FormAgregar>& Form_Agregar();
