#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace plataforma {
class ListaArchivos;
class ListaCarpetas;
class ListaUnidades;
class SelectorArchivos;
}

// "Abrir": chooses a device-list file. Accepting hides the dialog (it keeps its folder and file)
// and asks the main loop to open the file; cancelling destroys it, so the next opening starts in
// "dat" again.
class FormAbrir : public QDialog {
    Q_OBJECT
public:
    explicit FormAbrir(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    plataforma::SelectorArchivos* Selector = nullptr;
    plataforma::ListaUnidades* Drive1 = nullptr;
    plataforma::ListaCarpetas* Dir1 = nullptr;
    plataforma::ListaArchivos* File1 = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;

    void Btn_Aceptar_Click();
    void Btn_Cancelar_Click();

    // Opens the list file chosen in the dialog (run by the main loop on the open-list request):
    // closes the link, unloads the map, the panels and the old list, reads the new one and
    // rebuilds the map and the caption.
    void srAbrirArchivo();
};

plataforma::Ventana<FormAbrir>& Form_Abrir();
