#pragma once
#include "platform/dialogo_descargable.h"
#include "platform/formulario.h"

#include <QDialog>
#include <QPair>
#include <QVector>

#include <functional>

class QCheckBox;
class QDateTime;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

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
    // The page that holds everything but the buttons; it scrolls on a screen too small for the window.
    QScrollArea* Scroll_Contenido = nullptr;

    // Fits the window to the available screen: the design size where it fits, smaller with its
    // page scrolling where it does not; centred, its whole frame on the screen.
    void srAjustarAPantalla();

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

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The buttons and the page for the window's size.
    void srUbicar(const QSize& tamano);
    // The page's widgets for its width: the design's places at the design width, the panels'
    // columns laid out again for a narrower page.
    void srDisponer(int iAnchoPagina);
    void srAjustarAltoPagina();

    // The option groups of the detail panels and how each lays its buttons out for its width.
    using tBloque = QPair<QGroupBox*, std::function<int()>>;
    tBloque m_bloqueNoConformidad;
    QVector<tBloque> m_bloques;
    bool m_bLetraChica = false;
};

plataforma::Ventana<FormErrores>& Form_Errores();
