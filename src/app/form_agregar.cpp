/*
 * Adds one device to the in-memory list (aEquipos and iNumeroEquipos) and redraws the main
 * window's device list from it. Form_Load proposes a device name not yet used and, on its first
 * run, fills the model combo from the catalogue. Aceptar refuses a name already in the list, fills
 * the next slot, counts it and calls srCargarEquiposEnLista before the dialog closes and deletes
 * itself. srCargarEquiposEnLista is also called by the scan window, so it reads only the shared
 * list and Form1's widgets, never this dialog's boxes.
 */
#include "app/form_agregar.h"

#include "state/estado.h"
#include "app/form1.h"
#include "app/registro_conexion.h"
#include "catalogue/catalogo.h"
#include "catalogue/equipos.h"
#include "platform/colores.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace {
constexpr qint32 kColorCajas = 0x00966A29;   // BGR: a blue
}

FormAgregar::FormAgregar(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Agregar");
    setWindowTitle("Nuevo Dispositivo");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::NoFrame);

    Label1 = new QLabel("Seleccione el TIpo de Dispositivo por Agregar", Frame1);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setPointSizeF(12);
    f.setBold(true);
    Label1->setFont(f);
    Label2 = new QLabel("Nombre del Dipositivo:", Frame1);
    Label2->setObjectName("Label2");
    Text_Nuevo_Dispositivo_Dispositivo = new QLineEdit("Dispositivo", Frame1);
    Text_Nuevo_Dispositivo_Dispositivo->setObjectName("Text_Nuevo_Dispositivo_Dispositivo");
    Label3 = new QLabel("Tipo:", Frame1);
    Label3->setObjectName("Label3");
    Combo_Nuevo_Dispositivo_Tipo = new QComboBox(Frame1);
    Combo_Nuevo_Dispositivo_Tipo->setObjectName("Combo_Nuevo_Dispositivo_Tipo");
    Combo_Nuevo_Dispositivo_Tipo->setEditable(true);
    Combo_Nuevo_Dispositivo_Tipo->setInsertPolicy(QComboBox::NoInsert);
    Combo_Nuevo_Dispositivo_Tipo->setEditText("Zorvin ZR3+");
    Label4 = new QLabel(QString::fromUtf8("Número:"), Frame1);
    Label4->setObjectName("Label4");
    Text_Nuevo_Dispositivo_Numero = new QLineEdit("1", Frame1);
    Text_Nuevo_Dispositivo_Numero->setObjectName("Text_Nuevo_Dispositivo_Numero");
    Label5 = new QLabel("Comentario:", Frame1);
    Label5->setObjectName("Label5");
    Text_Nuevo_Dispositivo_Comentario = new QLineEdit("Dispositivo Zorvin", Frame1);
    Text_Nuevo_Dispositivo_Comentario->setObjectName("Text_Nuevo_Dispositivo_Comentario");
    Aceptar = new QPushButton("Aceptar", Frame1);
    Aceptar->setObjectName("Aceptar");
    Aceptar->setDefault(true);
    Cancelar = new QPushButton("Cancelar", Frame1);
    Cancelar->setObjectName("Cancelar");

    // White text on the blue of the entry boxes.
    const QColor fondo = plataforma::fcColor(kColorCajas);
    const QString sEstilo = QString("color: white; background-color: %1;").arg(fondo.name());
    for (QWidget* w : std::initializer_list<QWidget*>{Text_Nuevo_Dispositivo_Dispositivo, Combo_Nuevo_Dispositivo_Tipo,
                                                      Text_Nuevo_Dispositivo_Numero, Text_Nuevo_Dispositivo_Comentario})
        w->setStyleSheet(sEstilo);

    auto* g = new QGridLayout(Frame1);
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Text_Nuevo_Dispositivo_Dispositivo, 1, 1);
    g->addWidget(Label3, 2, 0);
    g->addWidget(Combo_Nuevo_Dispositivo_Tipo, 2, 1);
    g->addWidget(Label4, 3, 0);
    g->addWidget(Text_Nuevo_Dispositivo_Numero, 3, 1);
    g->addWidget(Label5, 4, 0);
    g->addWidget(Text_Nuevo_Dispositivo_Comentario, 4, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    g->addLayout(botones, 5, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame1);
    setFixedSize(sizeHint());

    connect(Aceptar, &QPushButton::clicked, this, &FormAgregar::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &FormAgregar::Cancelar_Click);
}

void FormAgregar::Form_Load()
{
    // A proposed name not yet in the list: one pass, in list order.
    for (int i = 0; i < iNumeroEquipos && i < aEquipos.size(); ++i) {
        if (aEquipos[i].sNombre == Text_Nuevo_Dispositivo_Dispositivo->text()) {
            QString sTexto;
            const qint64 n = fiSepararNumeroFinal(Text_Nuevo_Dispositivo_Dispositivo->text(), sTexto);
            Text_Nuevo_Dispositivo_Dispositivo->setText(sTexto + plataforma::fsNumeroEntero(n + 1));
        }
    }
    // Only the first load fills the combo. Adding the first item to an empty editable combo
    // selects it and replaces the edit text, so the typed model is saved first and put back
    // afterwards.
    if (Combo_Nuevo_Dispositivo_Tipo->count() == 0) {
        const QString sTexto = Combo_Nuevo_Dispositivo_Tipo->currentText();
        for (int i = 0; i < iNumeroTiposDispositivo && i < kMaxTiposDispositivo; ++i)
            Combo_Nuevo_Dispositivo_Tipo->addItem(aTiposDispositivo[i].sTipoInterno);
        Combo_Nuevo_Dispositivo_Tipo->setEditText(sTexto);
    }
}

qint32 FormAgregar::fiSepararNumeroFinal(const QString& sNombre, QString& sTexto)
{
    // Walks back from the end over ASCII digits only. For "Rele12", i stops at 4, so sTexto is
    // "Rele" and the digits are "12".
    int i = sNombre.size();
    while (i > 0 && sNombre[i - 1] >= '0' && sNombre[i - 1] <= '9')
        --i;
    sTexto = sNombre.left(i);
    const QString sDigitos = sNombre.mid(i);
    if (sDigitos.isEmpty())
        return 0;
    bool bBien = false;
    const qint64 n = sDigitos.toLongLong(&bBien);
    // A longer run than a number can hold counts as the largest one.
    return bBien && n <= std::numeric_limits<qint32>::max() - 1 ? qint32(n) : std::numeric_limits<qint32>::max() - 1;
}

QString FormAgregar::fsClaveImagenTipo(const QString& sTipo)
{
    // When several models share the key, the last one wins. When none has it, index 0 stays, so
    // the first model's key is used as the fallback picture.
    int iIndice = 0;
    for (int i = 0; i < iNumeroTiposDispositivo && i < kMaxTiposDispositivo; ++i)
        if (aTiposDispositivo[i].sTipoInterno == sTipo)
            iIndice = i;
    // An empty catalogue gives an empty key rather than reading slot 0.
    return iNumeroTiposDispositivo > 0 ? aTiposDispositivo[iIndice].sTipoInterno : QString();
}

qint16 FormAgregar::fiDireccionDeTexto(const QString& sTexto)
{
    // A value outside qint16 is clamped rather than wrapped; for example "70000" gives 32767 and
    // "-40000" gives -32768.
    const qint64 l = plataforma::flRedondearPar(plataforma::fdValorTexto(sTexto));
    return qint16(qBound(qint64(std::numeric_limits<qint16>::min()), l, qint64(std::numeric_limits<qint16>::max())));
}

void FormAgregar::Aceptar_Click()
{
    const QString sNombre = Text_Nuevo_Dispositivo_Dispositivo->text();
    // The same duplicate test Form_Load uses for proposing names. Here it refuses instead, and
    // focus goes back to the name box so the name can be retyped.
    for (int i = 0; i < iNumeroEquipos && i < aEquipos.size(); ++i) {
        if (aEquipos[i].sNombre == sNombre) {
            plataforma::MsgBox(QString::fromUtf8(
                "Ese Nombre De Equipo Ya Está Registrado. Por Favor Ingrese Un Nombre Nuevo."));
            Text_Nuevo_Dispositivo_Dispositivo->setFocus();
            return;
        }
    }
    // After the count is raised below, the vector stays one slot longer than iNumeroEquipos. A new
    // list has the same shape: one slot with a count of 0.
    aEquipos.resize(iNumeroEquipos + 2);
    tEquipo& t = aEquipos[iNumeroEquipos];
    // The slot may still hold an earlier device's fields, so it is reset before being filled.
    t = tEquipo();
    t.sNombre = sNombre;
    t.sTipoInterno = Combo_Nuevo_Dispositivo_Tipo->currentText();
    t.iDireccionModbus = fiDireccionDeTexto(Text_Nuevo_Dispositivo_Numero->text());
    t.sDescripcion = Text_Nuevo_Dispositivo_Comentario->text();
    // The map's widgets for the new device come with the next drawing of the map.
    Form1* f = pForm1();
    if (f && f->Text_ID) {
        // Shown only: the selected device keeps its own address.
        const QSignalBlocker bloqueo(f->Text_ID);
        f->Text_ID->setText(plataforma::fsNumeroEntero(t.iDireccionModbus));
    }
    // The count is raised before the refill because srCargarEquiposEnLista only shows entries
    // below iNumeroEquipos.
    ++iNumeroEquipos;
    srCargarEquiposEnLista();
    srCerrar();
}

void FormAgregar::Cancelar_Click()
{
    srCerrar();
}

void FormAgregar::srCerrar()
{
    // Both Aceptar and Cancelar end here. deleteLater destroys the dialog, so the next
    // Form_Agregar() builds a new one and runs Form_Load again.
    done(QDialog::Rejected);
    deleteLater();
}

void FormAgregar::srCargarEquiposEnLista()
{
    Form1* f = pForm1();
    if (!f || !f->ListView1)
        return;
    // A click waiting for the tick points into the rows about to go.
    oItemPulsado.reset();
    // Column 1 shows the model's display name (sTipoDispositivo), while the icon is looked up by
    // the internal key (sTipoInterno).
    f->ListView1->clear();
    srMostrarSaltosDeLinea(f->ListView1, false);   // a comment edited with line breaks stays on its row
    for (int i = 0; i < iNumeroEquipos && i < aEquipos.size(); ++i) {
        const tEquipo& t = aEquipos[i];
        auto* item = new QTreeWidgetItem(f->ListView1, {t.sNombre, t.sTipoDispositivo,
                                                        plataforma::fsNumeroEntero(t.iDireccionModbus), t.sDescripcion});
        const QPixmap icono = f->ImageList_Mini_Fotos_Dispositivos.imagen(fsClaveImagenTipo(t.sTipoInterno));
        // A model with no picture in the image list gets a row with no icon.
        if (!icono.isNull())
            item->setIcon(0, QIcon(icono));
    }
}

plataforma::Ventana<FormAgregar>& Form_Agregar()
{
    // One holder for the whole program, created on first use.
    static plataforma::Ventana<FormAgregar> ventana;
    return ventana;
}
