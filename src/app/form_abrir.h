#pragma once
#include "app/dialogo_lista.h"
#include "platform/formulario.h"

// "Abrir": chooses a device-list file. Accepting hides the dialog (it keeps its folder and file)
// and asks the main loop to open the file; cancelling (or Escape, or the title-bar close)
// destroys it, so the next opening starts in "dat" again.
class FormAbrir : public DialogoLista {
    Q_OBJECT
public:
    explicit FormAbrir(QWidget* parent = nullptr);
    void Form_Load();

    void Btn_Aceptar_Click();

    // Opens the list file chosen in the dialog (run by the main loop on the open-list request):
    // closes the link, unloads the map, the panels and the old list, reads the new one and
    // rebuilds the map and the caption.
    void srAbrirArchivo();
};

plataforma::Ventana<FormAbrir>& Form_Abrir();
