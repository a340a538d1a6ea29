// The selected device's boxes on the main window (name, description, address) and the port box.
// What is typed goes straight into the device list in memory and its row; the file changes only
// when the list is saved.
#include "app/form1.h"

#include "state/estado.h"
#include "state/estado_enlace.h"
#include "app/form_detectar_mensaje.h"
#include "app/form_hechicero.h"
#include "catalogue/equipos.h"
#include "link/modbus.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/pestanas.h"

#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
// The selected device, when there is one in the current list.
tEquipo* fpEquipoSeleccionado()
{
    if (iEquipoSeleccionado < 0 || iEquipoSeleccionado >= iNumeroEquipos || iEquipoSeleccionado >= aEquipos.size())
        return nullptr;
    return &aEquipos[iEquipoSeleccionado];
}

// The list-view row of the selected device, when the view has it.
QTreeWidgetItem* fpFilaSeleccionada(QTreeWidget* lv)
{
    if (!lv || iEquipoSeleccionado < 0 || lv->topLevelItemCount() <= iEquipoSeleccionado) return nullptr;
    return lv->topLevelItem(iEquipoSeleccionado);
}
}

void Form1::srConectarEdicion()
{
    connect(Text_Info_Dispositivo_Nombre, &QLineEdit::textChanged, this, [this] { Text_Info_Dispositivo_Nombre_Change(); });
    connect(Text_Info_Dispositivo_Descripcion, &QLineEdit::textChanged, this,
            [this] { Text_Info_Dispositivo_Descripcion_Change(); });
    connect(Text_ID, &QLineEdit::textChanged, this, [this] { Text_ID_Change(); });
    connect(Text_Puerto, &QLineEdit::textChanged, this, [this] { Text_Puerto_Change(); });
}

namespace {
// One text field of the selected device edited in its box: a valid text goes into the record and
// the row; anything else gets its message and the replacement text, whose own change stores it.
struct tCampoTexto {
    QString tEquipo::*pCampo;
    int iColumna;
    bool bAcentos;
    const char* sVacio;
    const char* sInvalido;
    const char* sReemplazo;
};

void srEditarCampo(QLineEdit* caja, QTreeWidget* lista, const tCampoTexto& c)
{
    tEquipo* e = fpEquipoSeleccionado();
    if (!e) return;
    const QString s = caja->text();
    // Filling the box with the record's own text (selecting the device) checks nothing: a list
    // file's text is kept as it was read rather than replaced behind the operator's back.
    if (s == e->*c.pCampo) return;
    if (!s.isEmpty() && !FormDetectarMensaje::fbCadenaInvalida(s, c.bAcentos)) {
        e->*c.pCampo = s;
        if (QTreeWidgetItem* fila = fpFilaSeleccionada(lista)) fila->setText(c.iColumna, s);
        return;
    }
    plataforma::MsgBox(QString::fromUtf8(s.isEmpty() ? c.sVacio : c.sInvalido));
    caja->setText(QString::fromUtf8(c.sReemplazo));
}
}

void Form1::Text_Info_Dispositivo_Nombre_Change()
{
    if (fpEquipoSeleccionado()) Tab_Componentes->setTab(0);
    srEditarCampo(Text_Info_Dispositivo_Nombre, ListView1,
                  {&tEquipo::sNombre, 0, false, "Debe ingresar un nombre para el dispositivo",
                   "El Nombre del dispositivo solo puede contener los caracteres a..z, A..Z, 0..9, _, +, - y espacio",
                   "Dispositivo_Sin_Nombre"});
}

void Form1::Text_Info_Dispositivo_Descripcion_Change()
{
    if (fpEquipoSeleccionado()) Tab_Componentes->setTab(0);
    srEditarCampo(Text_Info_Dispositivo_Descripcion, ListView1,
                  {&tEquipo::sDescripcion, 3, true, "Debe ingresar una descripción para el dispositivo",
                   "La descripción del dispositivo solo puede contener los caracteres a..z, A..Z, 0..9, ñ, _, +, -, "
                   "acentos y espacio",
                   "Descripción"});
}

void Form1::Text_ID_Change()
{
    tEquipo* e = fpEquipoSeleccionado();
    if (!e) return;
    Tab_Componentes->setTab(0);
    // The number the text begins with, rounded halves to even and held to the field's 16 bits;
    // no message and no range test here (the link checks the address when it connects).
    const qint64 l = plataforma::flRedondearPar(plataforma::fdValorTexto(Text_ID->text()));
    e->iDireccionModbus = qint16(qBound(qint64(-32768), l, qint64(32767)));
    if (QTreeWidgetItem* fila = fpFilaSeleccionada(ListView1)) fila->setText(2, plataforma::fsNumeroEntero(e->iDireccionModbus));
}

void Form1::Text_Puerto_Change()
{
    // Each correction sets the box again, which runs this handler for the corrected text.
    if (plataforma::fdValorTexto(Text_Puerto->text()) <= 0) {
        Text_Puerto->setText(QStringLiteral("1"));   // never "1" already: its value is above 0
        return;
    }
    QString s = Text_Puerto->text();
    for (const QChar c : s)
        if (c < '0' || c > '9') {
            s = QStringLiteral("1");
            break;
        }
    if (Text_Puerto->text() != s) {
        Text_Puerto->setText(s);
        return;
    }
    if (!bDetectando && bConectado) FormHechicero::srActualizarPuerto(Text_Puerto);
    Btn_Desconectar_Click();
}

bool Form1::fbElemento(int i, const QString& sSeparador, const QString& sCadena, QString& sTrozo)
{
    sTrozo.clear();
    QString sResto = sCadena;
    bool bEncontrado = false;
    bool bSeguir = true;
    for (int j = 0; j < 100 && bSeguir; ++j) {
        const int p = sSeparador.isEmpty() ? -1 : sResto.indexOf(sSeparador, 0, Qt::CaseSensitive);
        if (j == i) {
            sTrozo = p >= 0 ? sResto.left(p) : sResto;
            bEncontrado = true;
        }
        // Only the separator's first character is taken away.
        if (p >= 0) sResto = sResto.mid(p + 1);
        else {
            sResto.clear();
            bSeguir = false;
        }
    }
    return bEncontrado;
}
