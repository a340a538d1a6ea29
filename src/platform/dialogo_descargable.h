#pragma once
#include <QCloseEvent>
#include <QDialog>

namespace plataforma {
// A dialog that unloads when it is closed: its cancel button, Escape and the title-bar close
// hide it at once and destroy it once control is back in the event loop (never under its own
// handler), so the next use loads it afresh.
class DialogoDescargable : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override { srDescargar(); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        srDescargar();
    }
    void srDescargar()
    {
        hide();
        deleteLater();
    }
};
}
