#include "app/form1.h"
#include "platform/traduccion.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The program reads no command line: only the program's own path reaches Qt.
    int iArgumentos = argc > 0 ? 1 : 0;
    QApplication app(iArgumentos, argv);
    // The program ends through the exit question or "Salir", never by closing a last window.
    app.setQuitOnLastWindowClosed(false);
    // The standard dialogs (colour picker, printing) speak Spanish like the rest of the program.
    plataforma::fbCargarTraduccionQt();
    Form1 form1;
    if (!form1.Form_Load()) return 1;
    if (form1.fbProgramaTerminado()) return 0;
    return app.exec();
}
