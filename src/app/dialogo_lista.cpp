/*
 * Builds the parts the device-list dialogs share: a fixed-size dialog with a picture, a bold
 * 13.5-point heading, a wrapped explanation, the file picker and the accept and cancel buttons. A
 * derived dialog calls srIniciarSelector to point the picker at the lists' folder, and every way
 * of cancelling ends in srDescargar.
 */
#include "app/dialogo_lista.h"

#include "platform/carpeta.h"
#include "platform/selector_archivos.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

DialogoLista::DialogoLista(const QString& sNombre, const QString& sTitulo, const QString& sEncabezado,
                           const QString& sExplicacion, const QString& sAceptar, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(sNombre);
    setWindowTitle(sTitulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Label1 = new QLabel(sEncabezado, this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    Label1->setFont(f);
    Label2 = new QLabel(sExplicacion, this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Selector = new plataforma::SelectorArchivos(this);
    // These are the selector's own lists, kept here so derived dialogs reach them without going
    // through Selector.
    Drive1 = Selector->Drive1;
    Dir1 = Selector->Dir1;
    File1 = Selector->File1;
    Btn_Aceptar = new QPushButton(sAceptar, this);
    Btn_Aceptar->setObjectName("Btn_Aceptar");
    Btn_Aceptar->setDefault(true);
    Btn_Cancelar = new QPushButton("Cancelar", this);
    Btn_Cancelar->setObjectName("Btn_Cancelar");
    connect(Btn_Cancelar, &QPushButton::clicked, this, &DialogoLista::Btn_Cancelar_Click);
}

void DialogoLista::srIniciarSelector()
{
    const QString sCarpeta = plataforma::fsRutaPrograma(QStringLiteral("\\dat"));
    // mkpath also makes missing parent folders and succeeds on an existing one, so the picker
    // always opens on a folder that exists.
    QDir().mkpath(sCarpeta);
    Selector->srIniciar(QStringLiteral("*.zel"), sCarpeta);
}

void DialogoLista::srDescargar()
{
    // done ends any running exec; deleteLater destroys the dialog only once control is back in the
    // event loop, so the click handler that got here returns on a live object.
    done(QDialog::Rejected);
    deleteLater();
}
