/*
 * Modal dialog that collects an export file name, a folder and a step in seconds, then runs the
 * chart export. The constructor lays out its widgets in twips and points the folder list at the
 * "gra" folder under the reports folder, creating that folder when it is missing. The file list
 * follows the folder list, and clicking a file copies its name into the name box. Accepting the
 * dialog checks the name, asks before replacing an existing file, and checks the step. It then
 * stores the step and path in the export globals and calls fbGuardarDatosGrafico.
 */
#include "trends/form_guardar_datos.h"

#include "catalogue/equipos.h"
#include "platform/archivos.h"
#include "platform/carpeta.h"
#include "platform/colores.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/selector_archivos.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"
#include "trends/exportacion.h"
#include "trends/tendencias.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
}

FormGuardarDatos::FormGuardarDatos(const QString& sDirectorioReportes, QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Guardar_Datos");
    setWindowTitle("Guardar_Reporte");
    setModal(true);
    // Tall enough for the buttons along the bottom and a margin under them.
    setFixedSize(plataforma::twipsAPixeles(6510), plataforma::twipsAPixeles(3600 - 40 + 495 - 120 + 120));
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap(plataforma::fsRutaPrograma(QStringLiteral("imag/mediciones.gif"))).scaled(20, 20));
    plataforma::srMoverTwips(Image1, 120, 120, 300, 300);
    Label1 = new QLabel(QString::fromUtf8("Guardar Datos Históricos"), this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setPointSizeF(13.5);
    Label1->setFont(f);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label1->setPalette(pal);
    plataforma::srMoverTwips(Label1, 600, 120, 4215, 495);
    Label2 = new QLabel("Paso:", this);
    Label2->setObjectName("Label2");
    plataforma::srMoverTwips(Label2, 4560, 360, 495, 255);
    Text_Paso = new QLineEdit("60", this);
    Text_Paso->setObjectName("Text_Paso");
    plataforma::srMoverTwips(Text_Paso, 5040, 360, 450, 285);
    Label3 = new QLabel("segundos", this);
    Label3->setObjectName("Label3");
    plataforma::srMoverTwips(Label3, 5520, 360, 855, 255);
    Text_Nombre_Archivo = new QLineEdit(this);
    Text_Nombre_Archivo->setObjectName("Text_Nombre_Archivo");
    plataforma::srMoverTwips(Text_Nombre_Archivo, 120, 720, 6255, 375);
    Dir1 = new plataforma::ListaCarpetas(this);
    Dir1->setObjectName("Dir1");
    plataforma::srMoverTwips(Dir1, 120, 1200, 3255, 2340);
    File1 = new plataforma::ListaArchivos(this);
    File1->setObjectName("File1");
    plataforma::srMoverTwips(File1, 3480, 1200, 2895, 2340);
    Btn_Aceptar = new QPushButton("Aceptar", this);
    Btn_Aceptar->setObjectName("Btn_Aceptar");
    plataforma::srMoverTwips(Btn_Aceptar, 120, 3600 - 40, 1215, 495 - 120);
    Btn_Cancelar = new QPushButton("Cancelar", this);
    Btn_Cancelar->setObjectName("Btn_Cancelar");
    plataforma::srMoverTwips(Btn_Cancelar, 5040, 3600 - 40, 1335, 495 - 120);
    connect(Dir1, &plataforma::ListaCarpetas::Change, this, &FormGuardarDatos::Dir1_Change);
    connect(File1, &plataforma::ListaArchivos::Click, this, &FormGuardarDatos::File1_Click);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormGuardarDatos::Btn_Aceptar_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormGuardarDatos::Btn_Cancelar_Click);

    // Load: the export folder under the reports folder, made when missing.
    File1->srFijarPattern(QStringLiteral("*.csv"));
    // Native separators are turned to '/' before "/gra" is appended. mkpath creates every missing
    // folder on the way.
    const QString sCarpeta = QDir::fromNativeSeparators(sDirectorioReportes) + QStringLiteral("/gra");
    QDir().mkpath(sCarpeta);
    // If the folder list cannot take that folder, it falls back to the program's folder.
    if (!Dir1->fbFijarPath(sCarpeta))
        Dir1->fbFijarPath(plataforma::fsCarpetaPrograma());
    File1->srFijarPath(Dir1->Path());
    Text_Nombre_Archivo->setText(fsNombrePorDefecto(QDateTime::currentDateTime()));
}

QString FormGuardarDatos::fsNombrePorDefecto(const QDateTime& ahora)
{
    QString sModelo, sEquipo;
    // With no device selected, or an index out of range, the model and device parts stay empty and
    // the name reads "reporte___<time>.csv".
    if (iEquipoSeleccionado >= 0 && iEquipoSeleccionado < aEquipos.size()) {
        sModelo = aEquipos[iEquipoSeleccionado].sTipoDispositivo;
        sEquipo = aEquipos[iEquipoSeleccionado].sNombre;
    }
    // If fsNombreArchivoSeguro gives an empty result, the raw text is used with its dots turned to
    // underscores.
    auto apto = [](const QString& s) {
        const QString r = fsNombreArchivoSeguro(s);
        return r.isEmpty() ? QString(s).replace('.', '_') : r;
    };
    return QStringLiteral("reporte_") + apto(sModelo) + '_' + apto(sEquipo) + '_'
        + ahora.toString(QStringLiteral("ddMMyyyy_HHmm")) + QStringLiteral(".csv");
}

void FormGuardarDatos::Dir1_Change() { File1->srFijarPath(Dir1->Path()); }

void FormGuardarDatos::File1_Click()
{
    const QString s = File1->FileName();
    if (!s.isEmpty())
        Text_Nombre_Archivo->setText(s);
}

void FormGuardarDatos::Btn_Aceptar_Click()
{
    const QString sNombre = Text_Nombre_Archivo->text();
    // The name must be a single plain entry inside the chosen folder: it cannot be empty, "." or
    // "..", and it cannot hold a slash or backslash.
    if (sNombre.isEmpty() || sNombre == QLatin1String(".") || sNombre == QLatin1String("..") || sNombre.contains('/')
        || sNombre.contains('\\')) {
        plataforma::MsgBox(QString::fromUtf8("El nombre del archivo no es válido."));
        return;
    }
    const QString sRuta = Dir1->Path() + '/' + sNombre;
    if (fbExisteArchivo(sRuta)) {
        const int iRespuesta = plataforma::MsgBox(QString::fromUtf8("El Archivo Ya Existe. ¿Desea Reemplazarlo?"),
                                                  plataforma::vbYesNoCancel + plataforma::vbExclamation,
                                                  QStringLiteral("ADVERTENCIA"));
        // Answering No returns to the dialog so another name can be typed. Cancel, or any other
        // answer, closes the dialog without exporting.
        if (iRespuesta == plataforma::vbNo)
            return;
        if (iRespuesta != plataforma::vbYes) {
            close();
            return;
        }
    }
    // A step that is not a whole number of seconds above 0 would never finish: it is refused.
    const qint64 lPaso = plataforma::flRedondearPar(plataforma::fdValorTexto(Text_Paso->text()));
    if (lPaso < 1 || lPaso > std::numeric_limits<qint32>::max()) {
        plataforma::MsgBox(QString::fromUtf8("El paso debe ser un número entero de segundos mayor que 0."));
        return;
    }
    // The globals are written only once every check has passed, because fbGuardarDatosGrafico
    // reads them.
    lPasoExportacion = static_cast<qint32>(lPaso);
    sArchivoExportacion = sRuta;
    // If the export fails it has already shown its message, and the dialog stays open so another
    // name or folder can be tried.
    if (fbGuardarDatosGrafico())
        close();
}

void FormGuardarDatos::Btn_Cancelar_Click() { close(); }
