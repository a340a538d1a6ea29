/*
 * Builds a fixed-size window that names a .dat file in the program's dat folder and then saves the
 * selected device's memory to it, or, in FormRecuperarMemoria, writes it back. The two variants
 * differ only in their titles and in the virtual fbEjecutar. Form_Load clears the name, makes sure
 * the folder exists, points the file list at it, switches the main window to its first property
 * tab and runs one read cycle, then shows the model, version and Modbus address. Aceptar checks
 * the name through fsRutaArchivo, runs fbEjecutar, puts the earlier tab back and unloads the
 * window only when the operation succeeds.
 */
#include "app/form_guardar_memoria.h"

#include "app/form1.h"
#include "app/memoria.h"
#include "link/identificacion.h"
#include "platform/archivos.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"
#include "polling/ciclo_lectura.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using plataforma::twipsAPixeles;

// Every path the dialog builds, and the folder the list shows, come from this one place, so the
// box and the list always refer to the same folder.
QString fsCarpetaDat() { return plataforma::fsRutaPrograma(QStringLiteral("dat")); }

}

FormGuardarMemoria::FormGuardarMemoria(QWidget* parent) : DialogoDescargable(parent)
{
    setObjectName("Form_Guardar_Memoria");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed, so the twip positions below never need to be recomputed on resize.
    setFixedSize(twipsAPixeles(6600), twipsAPixeles(5700));

    Lbl_Titulo = new QLabel(this);
    Lbl_Titulo->setObjectName("Lbl_Titulo");
    QFont ft = Lbl_Titulo->font();
    ft.setPointSize(14);
    ft.setBold(true);
    Lbl_Titulo->setFont(ft);
    plataforma::srMoverTwips(Lbl_Titulo, 240, 120, 6120, 420);

    // Makes a caption 285 twips high at a twip position, bold on request, and returns it so that
    // the three value labels can be kept as members.
    auto etiqueta = [this](const QString& s, const char* sNombre, double x, double y, double an, bool bNegrita) {
        auto* l = new QLabel(s, this);
        l->setObjectName(sNombre);
        if (bNegrita) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        plataforma::srMoverTwips(l, x, y, an, 285);
        return l;
    };
    // srTitulos finds Label1 and Label2 by these object names and rewrites their text, so renaming
    // them would leave the texts unchanged without any error.
    etiqueta("Dispositivo por Guardar:", "Label1", 240, 720, 3720, false);
    etiqueta(QString::fromUtf8("Versión del Dispositivo por Guardar:"), "Label2", 240, 1080, 3720, false);
    etiqueta(QString::fromUtf8("Dirección Modbus:"), "Label3", 240, 1440, 3720, false);
    Lbl_Guardar_Memoria_Tipo_Dispositivo = etiqueta("-", "Lbl_Guardar_Memoria_Tipo_Dispositivo", 4020, 720, 2340, true);
    Lbl_Guardar_Memoria_Version_Dispositivo = etiqueta("-", "Lbl_Guardar_Memoria_Version_Dispositivo", 4020, 1080, 2340, true);
    Lbl_Guardar_Memoria_Direccion_Modbus = etiqueta("-", "Lbl_Guardar_Memoria_Direccion_Modbus", 4020, 1440, 2340, true);

    auto* lblArchivo = etiqueta("Archivo:", "Label4", 240, 1920, 1200, false);
    Text_Guardar_Memoria_Archivo = new QLineEdit(this);
    Text_Guardar_Memoria_Archivo->setObjectName("Text_Guardar_Memoria_Archivo");
    Text_Guardar_Memoria_Archivo->setAccessibleName("Nombre del archivo");
    // The buddy link sends focus from the caption to the name box and ties the two together for
    // accessibility tools.
    lblArchivo->setBuddy(Text_Guardar_Memoria_Archivo);
    plataforma::srMoverTwips(Text_Guardar_Memoria_Archivo, 1440, 1890, 4920, 345);
    File_Guardar_Memoria = new plataforma::ListaArchivos(this);
    File_Guardar_Memoria->setObjectName("File_Guardar_Memoria");
    plataforma::srMoverTwips(File_Guardar_Memoria, 1440, 2340, 4920, 2400);

    Btn_Guardar_Memoria_Aceptar = new QPushButton("Aceptar", this);
    Btn_Guardar_Memoria_Aceptar->setObjectName("Btn_Guardar_Memoria_Aceptar");
    plataforma::srMoverTwips(Btn_Guardar_Memoria_Aceptar, 3000, 4980, 1560, 405);
    Btn_Guardar_Memoria_Cancelar = new QPushButton("Cancelar", this);
    Btn_Guardar_Memoria_Cancelar->setObjectName("Btn_Guardar_Memoria_Cancelar");
    plataforma::srMoverTwips(Btn_Guardar_Memoria_Cancelar, 4800, 4980, 1560, 405);
    // Enter presses Aceptar; with autoDefault off, moving focus onto Cancelar does not make Enter
    // cancel.
    Btn_Guardar_Memoria_Aceptar->setDefault(true);
    Btn_Guardar_Memoria_Cancelar->setAutoDefault(false);

    // These are the titles of the save variant. The FormRecuperarMemoria constructor calls this
    // again after this constructor has finished, so its titles replace these.
    srTitulos(QStringLiteral("Guardar Memoria"), QStringLiteral("Guardado de Memoria"), QStringLiteral("Guardar"));

    connect(Btn_Guardar_Memoria_Aceptar, &QPushButton::clicked, this, &FormGuardarMemoria::Btn_Guardar_Memoria_Aceptar_Click);
    connect(Btn_Guardar_Memoria_Cancelar, &QPushButton::clicked, this,
            &FormGuardarMemoria::Btn_Guardar_Memoria_Cancelar_Click);
    connect(File_Guardar_Memoria, &plataforma::ListaArchivos::Click, this, &FormGuardarMemoria::File_Guardar_Memoria_Click);
}

void FormGuardarMemoria::srTitulos(const QString& sCaption, const QString& sTitulo, const QString& sAccion)
{
    setWindowTitle(sCaption);
    Lbl_Titulo->setText(sTitulo);
    if (auto* l = findChild<QLabel*>("Label1")) l->setText("Dispositivo por " + sAccion + ":");
    if (auto* l = findChild<QLabel*>("Label2")) l->setText(QString::fromUtf8("Versión del Dispositivo por ") + sAccion + ":");
}

void FormGuardarMemoria::Form_Load()
{
    Text_Guardar_Memoria_Archivo->clear();
    // mkpath also creates any missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(fsCarpetaDat());
    File_Guardar_Memoria->srFijarPattern(QStringLiteral("*.dat"));
    File_Guardar_Memoria->srFijarPath(fsCarpetaDat());

    // One poll cycle on the first tab brings the identification up to date.
    const bool bPermitirAntes = bPermitirLectura;
    // Reading is paused for the cycle and then set back to the value it had before, not simply
    // switched on.
    bPermitirLectura = false;
    Form1* f = pForm1();
    if (f) {
        // Remembers the tab the operator was looking at. Only a successful Aceptar restores it;
        // cancelling leaves the main window on the first tab.
        m_iPestanaAnterior = f->Tab_Propiedades->Tab();
        f->Tab_Propiedades->setTab(0);
    }
    srCicloLectura(0);
    bPermitirLectura = bPermitirAntes;

    // The identification shown here is the one the read cycle above has just refreshed.
    Lbl_Guardar_Memoria_Tipo_Dispositivo->setText(Identificacion.sNombreModelo);
    Lbl_Guardar_Memoria_Version_Dispositivo->setText(plataforma::fsNumero(Identificacion.dVersionDispositivo));
    Lbl_Guardar_Memoria_Direccion_Modbus->setText(plataforma::fsNumeroEntero(iDireccionModbusActual));
}

QString FormGuardarMemoria::fsRutaArchivo()
{
    const QString sNombre = Text_Guardar_Memoria_Archivo->text();
    // An empty name shows its message and yields "", which Aceptar treats as "stop here".
    if (sNombre.isEmpty()) {
        plataforma::MsgBox(QStringLiteral("Debe especificar un nombre de archivo."));
        return QString();
    }
    if (!fbNombreArchivoPermitido(sNombre)) {
        plataforma::MsgBox(QStringLiteral("El nombre de archivo '") + sNombre + QString::fromUtf8("' no es válido."));
        return QString();
    }
    // The name is used as typed and no extension is added: "equipo" becomes dat/equipo, which the
    // *.dat filter then leaves out of the list.
    return fsCarpetaDat() + '/' + sNombre;
}

void FormGuardarMemoria::Btn_Guardar_Memoria_Aceptar_Click()
{
    // Re-reading the folder first means the list matches the disk before the name is checked.
    File_Guardar_Memoria->Refresh();
    const QString sRuta = fsRutaArchivo();
    if (sRuta.isEmpty()) return;
    const bool bPermitirAntes = bPermitirLectura;
    bPermitirLectura = false;
    // Reading stays paused while the file is written or restored, and afterwards takes back its
    // earlier state whatever the result.
    const bool bHecho = fbEjecutar(sRuta);
    bPermitirLectura = bPermitirAntes;
    File_Guardar_Memoria->Refresh();
    // After a failure the window stays, so the operator may try again.
    if (!bHecho) return;
    if (Form1* f = pForm1()) f->Tab_Propiedades->setTab(m_iPestanaAnterior);
    srDescargar();
}

// In the base class this saves; FormRecuperarMemoria overrides it to restore.
bool FormGuardarMemoria::fbEjecutar(const QString& sRuta) { return fbGuardarMemoria(sRuta); }

void FormGuardarMemoria::Btn_Guardar_Memoria_Cancelar_Click() { srDescargar(); }

void FormGuardarMemoria::File_Guardar_Memoria_Click()
{
    const QString s = File_Guardar_Memoria->FileName();
    // An empty FileName (nothing selected) leaves whatever is already typed in the box.
    if (!s.isEmpty()) Text_Guardar_Memoria_Archivo->setText(s);
}


// The whole save window is built first; only the object name and the titles change.
FormRecuperarMemoria::FormRecuperarMemoria(QWidget* parent) : FormGuardarMemoria(parent)
{
    setObjectName("Form_Recuperar_Memoria");
    srTitulos(QStringLiteral("Recuperar Memoria"), QString::fromUtf8("Recuperación de Memoria"),
              QStringLiteral("Recuperar"));
}

bool FormRecuperarMemoria::fbEjecutar(const QString& sRuta) { return fbRestaurarMemoria(sRuta); }

plataforma::Ventana<FormGuardarMemoria>& Form_Guardar_Memoria()
{
    // Created on first use and kept for the life of the program; each variant has its own.
    static plataforma::Ventana<FormGuardarMemoria> ventana;
    return ventana;
}

plataforma::Ventana<FormRecuperarMemoria>& Form_Recuperar_Memoria()
{
    static plataforma::Ventana<FormRecuperarMemoria> ventana;
    return ventana;
}
