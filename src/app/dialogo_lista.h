#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace plataforma {
class ListaArchivos;
class ListaCarpetas;
class ListaUnidades;
class SelectorArchivos;
}

// What the open and save dialogs of device lists share: the picture, the bold heading, the
// explanation, the folder picker on the lists' folder, the accept and cancel buttons, and the
// unloading on "Cancelar", Escape or the title-bar close, so that the next opening loads the
// dialog afresh.
class DialogoLista : public QDialog {
    Q_OBJECT
public:
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    plataforma::SelectorArchivos* Selector = nullptr;
    plataforma::ListaUnidades* Drive1 = nullptr;
    plataforma::ListaCarpetas* Dir1 = nullptr;
    plataforma::ListaArchivos* File1 = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

    void Btn_Cancelar_Click() { srDescargar(); }
    void reject() override { srDescargar(); }

protected:
    DialogoLista(const QString& sNombre, const QString& sTitulo, const QString& sEncabezado,
                 const QString& sExplicacion, const QString& sAceptar, QWidget* parent);
    // The picker on "*.zel" in the program's "dat" folder, made when a fresh folder lacks it.
    void srIniciarSelector();
    // Closes and destroys the dialog (once control is back in the event loop).
    void srDescargar();
};
