#pragma once
#include "platform/dialogo_descargable.h"
#include "platform/formulario.h"

#include <QDialog>
#include <QLabel>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace plataforma { class ListaArchivos; }

// A colour swatch or sample: a label whose BackColor and ForeColor are colour references, kept as
// given (a system colour stays a system colour) and painted through the palette when they change.
class MuestraColor : public QLabel {
    Q_OBJECT
public:
    MuestraColor(const QString& sTexto, qint32 lFondo, QWidget* parent);
    qint32 BackColor() const { return m_lFondo; }
    void setBackColor(qint32 lColor);
    qint32 ForeColor() const { return m_lLetra; }
    void setForeColor(qint32 lColor);
private:
    void srPintar();
    qint32 m_lFondo = 0;
    qint32 m_lLetra = 0;
};

// "Preferencias": edits tPreferencias, applies it to the panels and keeps it in preference files.
// The window only copies between the record and its controls; the files are state/preferencias.
class FormPreferencias : public plataforma::DialogoDescargable {
    Q_OBJECT
public:
    explicit FormPreferencias(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* Lbl_Titulo = nullptr;
    QGroupBox* Frame_Fondo_Lenguetas = nullptr;
    QRadioButton* Option_Preferencias_Fondo_Blanco = nullptr;
    QRadioButton* Option_Preferencias_Fondo_Gris = nullptr;
    QRadioButton* Option_Preferencias_Fondo_Otro = nullptr;
    MuestraColor* Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Blanco = nullptr;
    MuestraColor* Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Gris = nullptr;
    MuestraColor* Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro = nullptr;
    QPushButton* Btn_Preferencias_Lenguetas_Color_Fondo_Otro = nullptr;

    QGroupBox* Frame_Fuente = nullptr;
    QLineEdit* Text_Preferencias_Tamanno_Fuente = nullptr;
    QPushButton* Btn_Preferencias_Fuente_Color = nullptr;
    MuestraColor* Lbl_Preferencias_Fuente_Color = nullptr;
    QPushButton* Btn_Preferencias_Fuente_Color_Fondo = nullptr;
    MuestraColor* Lbl_Preferencias_Fuente_Color_Fondo = nullptr;
    MuestraColor* Lbl_Preferencias_Fuente_Muestra = nullptr;

    QGroupBox* Frame_Filas_Columnas = nullptr;
    QCheckBox* Check_Preferencias_Alternar_Color_Fondo = nullptr;
    QPushButton* Btn_Preferencias_Fuente_Color_Fondo_A = nullptr;
    QPushButton* Btn_Preferencias_Fuente_Color_Fondo_B = nullptr;
    QPushButton* Btn_Preferencias_Fuente_Color_Fondo_C = nullptr;
    QPushButton* Btn_Preferencias_Fuente_Color_Fondo_D = nullptr;
    MuestraColor* Lbl_Preferencias_Fuente_Muestra_A = nullptr;
    MuestraColor* Lbl_Preferencias_Fuente_Muestra_B = nullptr;
    MuestraColor* Lbl_Preferencias_Fuente_Muestra_C = nullptr;
    MuestraColor* Lbl_Preferencias_Fuente_Muestra_D = nullptr;

    QGroupBox* Frame_Etiquetas = nullptr;
    QPushButton* Btn_Preferencias_Etiquetas_Color = nullptr;
    MuestraColor* Lbl_Preferencias_Etiqueta_Color = nullptr;
    MuestraColor* Lbl_Preferencias_Etiqueta_Muestra = nullptr;

    QGroupBox* Frame_Mapa = nullptr;
    QRadioButton* Option_Preferencias_Mapa_Subgrupos = nullptr;
    QRadioButton* Option_Preferencias_Mapa_Todo = nullptr;
    QCheckBox* Check_Variables_Ocultas = nullptr;

    QGroupBox* Frame_Guardar = nullptr;
    QLineEdit* Text_Preferencias_Guardar = nullptr;
    QPushButton* Btn_Preferencias_Guardar = nullptr;
    QPushButton* Btn_Preferencias_Guardar_Como_Preferido = nullptr;
    plataforma::ListaArchivos* File_Preferencias_Guardar = nullptr;

    QGroupBox* Frame_Recuperar = nullptr;
    QLabel* Lbl_Preferencias_Recuperar = nullptr;
    QPushButton* Btn_Preferencias_Recuperar = nullptr;
    QPushButton* Btn_Preferencias_Recuperar_Por_Defecto = nullptr;
    plataforma::ListaArchivos* File_Preferencias_Recuperar = nullptr;

    QPushButton* Btn_Preferencias_Aceptar = nullptr;
    QPushButton* Btn_Preferencias_Cancelar = nullptr;
    QLabel* Picture2 = nullptr;   // the LED background square

    // Defaults, both lists on the preferences folder, then "_preferido.cfg".
    void srInicializarPreferencias();
    // Takes the window's settings into the record, applies them to the panels, unloads the window.
    void Btn_Preferencias_Aceptar_Click();
    // Saves as "_preferido.cfg". Does not load the window: the wizard calls it with the record it
    // has set.
    static void Btn_Preferencias_Guardar_Como_Preferido_Click();
    // Reads the file Lbl_Preferencias_Recuperar names and shows it.
    void Btn_Preferencias_Recuperar_Click();
    void Btn_Preferencias_Recuperar_Por_Defecto_Click();
    void Btn_Preferencias_Guardar_Click();
    void Btn_Preferencias_Cancelar_Click();
    void File_Preferencias_Guardar_Click();
    void File_Preferencias_Recuperar_Click();
    void Check_Variables_Ocultas_Click();
    // The eight "Color" buttons.
    void Btn_Preferencias_Etiquetas_Color_Click();
    void Btn_Preferencias_Fuente_Color_Click();
    void Btn_Preferencias_Fuente_Color_Fondo_Click();
    void Btn_Preferencias_Fuente_Color_Fondo_A_Click();
    void Btn_Preferencias_Fuente_Color_Fondo_B_Click();
    void Btn_Preferencias_Fuente_Color_Fondo_C_Click();
    void Btn_Preferencias_Fuente_Color_Fondo_D_Click();
    void Btn_Preferencias_Lenguetas_Color_Fondo_Otro_Click();

    // Record -> controls (what a read shows), and controls -> record (what "Aceptar" takes).
    void srMostrarPreferencias();
    void srTomarPreferencias();

private:
    bool fbElegirColor(qint32& lCampo);
    void srRefrescarListas();
    void srDibujarFondoLed();
};

plataforma::Ventana<FormPreferencias>& Form_Preferencias();

// Step 4 of "Aceptar": the painting of the colours on the property panels. The panels install
// their routine; an empty one restores "nothing to paint".
void srFijarAplicarPreferenciasPaneles(std::function<void()> f);
