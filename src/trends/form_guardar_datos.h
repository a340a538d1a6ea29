#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace plataforma { class ListaCarpetas; class ListaArchivos; }

// The export dialog: file name, folder (under the reports folder's "gra") and step in seconds.
class FormGuardarDatos : public QDialog {
    Q_OBJECT
public:
    explicit FormGuardarDatos(const QString& sDirectorioReportes, QWidget* parent = nullptr);

    // "reporte_<model>_<device>_<ddMMyyyy_hhmm>.csv", with device names made fit for a file name.
    static QString fsNombrePorDefecto(const QDateTime& ahora);

    void Dir1_Change();
    void File1_Click();
    void Btn_Aceptar_Click();
    void Btn_Cancelar_Click();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text_Paso = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text_Nombre_Archivo = nullptr;
    plataforma::ListaCarpetas* Dir1 = nullptr;
    plataforma::ListaArchivos* File1 = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;
};
