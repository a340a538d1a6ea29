#pragma once
#include "platform/dialogo_descargable.h"
#include "platform/formulario.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QDateTime;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Bichos": a user's report of a defect or a non-conformity, appended as one record to
// "dat/errores.txt". Loaded fresh each time; modal.
class FormErrores : public plataforma::DialogoDescargable {
    Q_OBJECT
public:
    explicit FormErrores(QWidget* parent = nullptr);
    void Form_Load();

    QGroupBox* Frame_Tipo = nullptr;
    QRadioButton* Option_Tipo_No_Conformidad = nullptr;
    QRadioButton* Option_Tipo_Defecto = nullptr;
    QLineEdit* Text_Nombre = nullptr;
    QPlainTextEdit* Text_Descripcion = nullptr;
    QGroupBox* Frame_No_Conformidades = nullptr;
    QGroupBox* Frame_Defectos = nullptr;
    QVector<QRadioButton*> Option_No_Conformidad;   // 0 to 4
    QVector<QCheckBox*> Check_Errores_Comunes;      // 0 to 14
    QVector<QRadioButton*> Option_Error;            // 0 to 29
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

    void Option_Tipo_Defecto_Click();
    void Option_Tipo_No_Conformidad_Click();
    void Btn_Aceptar_Click();
    void Btn_Cancelar_Click();

    // Replaces every "," of the text by a blank.
    static void srQuitarComas(QString& sTexto);
    // One item of the record: "+" group "(" caption ") ", commas made blanks.
    static QString fsItem(const QString& sGrupo, const QString& sTitulo);
    // The record: stamp, type, name, description, items. It is written followed by two line ends;
    // line breaks of the description become CR LF.
    static QString fsRegistro(const QDateTime& fecha, bool bDefecto, const QString& sNombre, QString sDescripcion,
                              const QString& sItems);
    static QString fsArchivoErrores();   // <program folder>/dat/errores.txt

};

plataforma::Ventana<FormErrores>& Form_Errores();
