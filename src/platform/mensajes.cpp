/*
 * Shows a message box with Spanish button captions and turns the button pressed into the vb answer
 * constants. An installed handler replaces the box entirely and receives the title already
 * resolved. Without a widget application the text goes to stderr, and the first button's answer is
 * returned.
 */
#include "platform/mensajes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace plataforma {

namespace {
ManejadorMensajes manejadorActual;
}

void srFijarManejadorMensajes(ManejadorMensajes manejador)
{
    manejadorActual = std::move(manejador);
}

int MsgBox(const QString& sTexto, int iBotones) { return MsgBox(sTexto, iBotones, QString()); }

int MsgBox(const QString& sTexto, int iBotones, const QString& sTitulo)
{
    // The title is resolved before the handler is asked, so the handler sees the same title the
    // box would carry.
    const QString sTituloCaja = sTitulo.isEmpty() ? QString::fromLatin1(kTituloAplicacion) : sTitulo;
    if (manejadorActual)
        return manejadorActual(sTexto, iBotones, sTituloCaja);

    // The low three bits choose the button set and bits 0x70 choose the icon. For example, vbYesNo
    // + vbQuestion is 36: 36 & 0x7 gives 4 (Yes/No) and 36 & 0x70 gives 32 (the question icon).
    const int iTipo = iBotones & 0x7;
    // This is the answer of the set's first button, which is also the default button below.
    const int iPrimera = (iTipo == vbYesNo || iTipo == vbYesNoCancel) ? vbYes : vbOK;
    // Without a widget application there is nothing to show the box on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", sTituloCaja.toLocal8Bit().constData(), sTexto.toLocal8Bit().constData());
        return iPrimera;
    }

    QMessageBox caja;
    caja.setWindowTitle(sTituloCaja);
    caja.setText(sTexto);
    switch (iBotones & 0x70) {
    case vbCritical: caja.setIcon(QMessageBox::Critical); break;
    case vbQuestion: caja.setIcon(QMessageBox::Question); break;
    case vbExclamation: caja.setIcon(QMessageBox::Warning); break;
    case vbInformation: caja.setIcon(QMessageBox::Information); break;
    default: break;
    }

    // Buttons are added in list order, so widgets[i] matches botones[i] when the answer is looked
    // up after exec.
    struct Boton { QString sTexto; QMessageBox::ButtonRole rol; int iRespuesta; };
    QList<Boton> botones;
    switch (iTipo) {
    case vbOKCancel:
        botones = {{QStringLiteral("Aceptar"), QMessageBox::AcceptRole, vbOK},
                   {QStringLiteral("Cancelar"), QMessageBox::RejectRole, vbCancel}};
        break;
    case vbYesNoCancel:
        botones = {{QStringLiteral("Sí"), QMessageBox::YesRole, vbYes},
                   {QStringLiteral("No"), QMessageBox::NoRole, vbNo},
                   {QStringLiteral("Cancelar"), QMessageBox::RejectRole, vbCancel}};
        break;
    case vbYesNo:
        botones = {{QStringLiteral("Sí"), QMessageBox::YesRole, vbYes},
                   {QStringLiteral("No"), QMessageBox::NoRole, vbNo}};
        break;
    // Any value without a case of its own, vbOKOnly among them, gets a single OK button.
    default:
        botones = {{QStringLiteral("Aceptar"), QMessageBox::AcceptRole, vbOK}};
        break;
    }
    QList<QPushButton*> widgets;
    for (const Boton& b : botones)
        widgets.append(caja.addButton(b.sTexto, b.rol));
    caja.setDefaultButton(widgets.first());
    // Escape answers Cancel where there is one, OK in a plain box, No in a Yes/No box.
    caja.setEscapeButton(widgets.last());

    caja.exec();
    QAbstractButton* pulsado = caja.clickedButton();
    for (int i = 0; i < widgets.size(); ++i)
        if (widgets[i] == pulsado)
            return botones[i].iRespuesta;
    // This is reached only when the clicked button matches none of ours; the answer is the last
    // button's, the same one Escape gives.
    return botones.last().iRespuesta;
}

}
