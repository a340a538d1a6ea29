#include "reports/form_reporte.h"

#include "catalogue/catalogo.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "platform/archivos.h"
#include "platform/campos.h"
#include "platform/lista_imagenes.h"
#include "platform/mensajes.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"
#include "platform/twips.h"
#include "reports/archivos_reporte.h"
#include "reports/lectura_reporte.h"
#include "reports/pagina_previsualizacion.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>

using plataforma::twipsAPixeles;

namespace {
int px(double d) { return twipsAPixeles(d); }
void srColocar(QWidget* w, double x, double y, double ancho, double alto) { w->setGeometry(px(x), px(y), px(ancho), px(alto)); }

template <class W>
W* fpNuevo(QWidget* parent, const char* sNombre)
{
    auto* w = new W(parent);
    w->setObjectName(sNombre);
    return w;
}
}

std::function<bool(QPrinter&)> FormReporte::fnDialogoImpresora;
std::function<bool(qint16, qint32&)> FormReporte::fnLeerGrupo;

tControlesReporte& ControlesReporte()
{
    static tControlesReporte c;
    return c;
}

void srCrearMarcoMensaje(QWidget* pPaginaReportes)
{
    tControlesReporte& c = ControlesReporte();
    c.Frame_Datos_Mensaje = fpNuevo<QFrame>(pPaginaReportes, "Frame_Datos_Mensaje");
    c.Frame_Datos_Mensaje->setFrameShape(QFrame::Box);
    c.Frame_Datos_Mensaje->setAutoFillBackground(true);
    srColocar(c.Frame_Datos_Mensaje, 2000, 2000, 6000, 1800);
    c.Lbl_Datos_Mensaje_Generando_Reporte = fpNuevo<QLabel>(c.Frame_Datos_Mensaje, "Lbl_Datos_Mensaje_Generando_Reporte");
    srColocar(c.Lbl_Datos_Mensaje_Generando_Reporte, 200, 150, 5600, 300);
    c.ProgressBar_Datos_Generar_Reporte = fpNuevo<QProgressBar>(c.Frame_Datos_Mensaje, "ProgressBar_Datos_Generar_Reporte");
    srColocar(c.ProgressBar_Datos_Generar_Reporte, 200, 550, 5600, 350);
    c.Label_Generar_Reporte_Info = fpNuevo<QLabel>(c.Frame_Datos_Mensaje, "Label_Generar_Reporte_Info");
    srColocar(c.Label_Generar_Reporte_Info, 200, 1000, 5600, 300);
    c.Label_Generar_Reporte_Info_Aux = fpNuevo<QLabel>(c.Frame_Datos_Mensaje, "Label_Generar_Reporte_Info_Aux");
    srColocar(c.Label_Generar_Reporte_Info_Aux, 200, 1350, 5600, 300);
    c.Frame_Datos_Mensaje->hide();
}

namespace {
// The report name label: a click opens the report file dialog; a path wider than the label is
// drawn cut at its beginning.
class EtiquetaArchivo : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) Form_Reporte()->exec();
        if (e->type() == QEvent::Paint) {
            auto* l = static_cast<QLabel*>(o);
            QPainter p(l);
            l->style()->drawItemText(&p, l->contentsRect(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                                     l->palette(), l->isEnabled(), fsArchivoReporteVisible(l), l->foregroundRole());
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};

// The report's path into its label, whole in the tooltip.
void srMostrarArchivoReporte(const QString& sRuta)
{
    QLabel* l = ControlesReporte().Lbl_Reporte_Archivo;
    if (!l) return;
    l->setText(sRuta);
    l->setToolTip(sRuta);
}
}

void srConectarControlesReporte()
{
    tControlesReporte& c = ControlesReporte();
    if (c.Btn_Datos_Generar_Informe)
        QObject::connect(c.Btn_Datos_Generar_Informe, &QPushButton::clicked, [] { srPedirReporte(); });
    if (c.Btn_Datos_Imprimir)
        QObject::connect(c.Btn_Datos_Imprimir, &QPushButton::clicked, [] { Form_Reporte()->srImprimir(); });
    if (c.Btn_Datos_Guardar) QObject::connect(c.Btn_Datos_Guardar, &QPushButton::clicked, [] { Form_Reporte()->exec(); });
    if (c.Btn_Datos_Ajustes)
        QObject::connect(c.Btn_Datos_Ajustes, &QPushButton::clicked, [] {
            Form_Reporte_Grupos()->exec();
            Form_Reporte_Grupos().descargar();
        });
    if (c.Lbl_Reporte_Archivo) c.Lbl_Reporte_Archivo->installEventFilter(new EtiquetaArchivo(c.Lbl_Reporte_Archivo));
}

QString fsArchivoReporteVisible(const QLabel* l)
{
    return l->fontMetrics().elidedText(l->text(), Qt::ElideLeft, l->contentsRect().width());
}

void srPedirReporte()
{
    tControlesReporte& c = ControlesReporte();
    if (iNumeroGrupos <= 0) {
        plataforma::MsgBox(QStringLiteral("Debe seleccionar un equipo en la LISTA DE EQUIPOS para poder generar un reporte."));
        if (c.Tab_Componentes) c.Tab_Componentes->setTab(0);
        return;
    }
    if (!bConectado) {
        plataforma::MsgBox(QStringLiteral("Para generar un reporte debe pasar al estado 'CONECTADO'."));
        return;
    }
    bPedidoReporte = true;
    srMostrarArchivoReporte(Form_Reporte()->sArchivoReporteCompleto);
    if (c.Tab_Componentes) c.Tab_Componentes->setTab(2);
}

// ---------------------------------------------------------------------------------------------
// The report file dialog

FormReporte::FormReporte(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Reporte");
    setWindowTitle(QStringLiteral("Reportes"));
    setFixedSize(px(7260), px(6330));
    Label_Titulo = new QLabel(QStringLiteral("Seleccione el nombre del archivo de trabajo."), this);
    srColocar(Label_Titulo, 240, 120, 6800, 300);
    Label_Explicacion = new QLabel(QStringLiteral("Utilice esta opción para cambiar el nombre del archivo del reporte, "
                                                  "crear un nombre nuevo o para utilizar un archivo de reporte ya "
                                                  "existente para reescribirlo o imprimirlo."), this);
    Label_Explicacion->setWordWrap(true);
    srColocar(Label_Explicacion, 240, 450, 6800, 700);
    Label_Nota = new QLabel(QStringLiteral("Nota: si utiliza un archivo existente se perderá si vuelve a generar el "
                                           "informe (se sobreescribirá)."), this);
    Label_Nota->setWordWrap(true);
    Label_Nota->setStyleSheet(QStringLiteral("color: red"));
    srColocar(Label_Nota, 240, 1170, 6800, 500);
    Frame_Archivo = new QFrame(this);
    Frame_Archivo->setFrameShape(QFrame::Box);
    srColocar(Frame_Archivo, 240, 1700, 6780, 3900);
    Label_Archivo = new QLabel(QStringLiteral("Archivo de reporte:"), Frame_Archivo);
    srColocar(Label_Archivo, 120, 120, 2000, 300);
    Text_Nombre_Archivo = fpNuevo<QLineEdit>(Frame_Archivo, "Text_Nombre_Archivo");
    srColocar(Text_Nombre_Archivo, 2100, 90, 4500, 330);
    Drive1 = fpNuevo<QComboBox>(Frame_Archivo, "Drive1");
    Drive1->addItem(QStringLiteral("/"));
    srColocar(Drive1, 120, 540, 3100, 330);
    Dir1 = fpNuevo<QListWidget>(Frame_Archivo, "Dir1");
    srColocar(Dir1, 120, 960, 3100, 2800);
    File1 = fpNuevo<QListWidget>(Frame_Archivo, "File1");
    srColocar(File1, 3360, 540, 3300, 3220);
    Btn_Aceptar = fpNuevo<QPushButton>(this, "Btn_Aceptar");
    Btn_Aceptar->setText(QStringLiteral("Aceptar"));
    srColocar(Btn_Aceptar, 3960, 5760, 1400, 400);
    Btn_Cancelar = fpNuevo<QPushButton>(this, "Btn_Cancelar");
    Btn_Cancelar->setText(QStringLiteral("Cancelar"));
    srColocar(Btn_Cancelar, 5520, 5760, 1400, 400);

    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
        srIrACarpeta(it->text() == QLatin1String("..") ? QFileInfo(m_sCarpeta).absolutePath()
                                                        : m_sCarpeta + '/' + it->text());
    });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { Text_Nombre_Archivo->setText(it->text()); });
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormReporte::Btn_Aceptar_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormReporte::Btn_Cancelar_Click);
}

void FormReporte::Form_Load()
{
    QString sCarpeta = tPreferencias.sDirectorioReportes;
    if (sCarpeta.isEmpty()) sCarpeta = fsDirectorioReportesPorDefecto();
    // A missing reports folder is made, parents included. One that cannot be made is named, and
    // the program's own reports folder takes its place; with none the dialog points nowhere, and
    // no report is written until a folder is chosen.
    if (!QDir().mkpath(sCarpeta)) {
        const QString sDefecto = fsDirectorioReportesPorDefecto();
        QString sMensaje = QStringLiteral("No se puede crear la carpeta de reportes ") + sCarpeta + '.';
        if (QDir::cleanPath(sCarpeta) != QDir::cleanPath(sDefecto) && QDir().mkpath(sDefecto)) {
            sMensaje += QStringLiteral(" Se usará la carpeta ") + sDefecto + '.';
            sCarpeta = sDefecto;
        } else {
            sCarpeta.clear();
        }
        plataforma::MsgBox(sMensaje);
    }
    m_sCarpeta.clear();
    Dir1->clear();
    File1->clear();
    if (!sCarpeta.isEmpty()) srIrACarpeta(sCarpeta);
    sArchivoReporteSoloNombre = fsNombrePorDefecto();
    sArchivoReporteSoloRuta = m_sCarpeta;
    Text_Nombre_Archivo->setText(sArchivoReporteSoloNombre);
    Cabecera.sTipoDispositivo = QStringLiteral("-");
    Cabecera.sTipoInterno = QStringLiteral("-");
}

void FormReporte::srIrACarpeta(const QString& sCarpeta)
{
    QDir d(sCarpeta);
    if (!d.exists()) return;
    m_sCarpeta = QDir::cleanPath(d.absolutePath());
    Dir1->clear();
    // The folder itself heads the list (it cannot be picked): the operator sees where he is.
    auto* actual = new QListWidgetItem(m_sCarpeta, Dir1);
    actual->setFlags(Qt::NoItemFlags);
    actual->setToolTip(m_sCarpeta);
    QFont negrita = actual->font();
    negrita.setBold(true);
    actual->setFont(negrita);
    if (!d.isRoot()) Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    srRefrescarFile1();
}

void FormReporte::srRefrescarFile1()
{
    File1->clear();
    File1->addItems(QDir(m_sCarpeta).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name));
}

QString FormReporte::fsNombrePorDefecto()
{
    return QStringLiteral("reporte_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm"))
        + QStringLiteral(".csv");
}

QString FormReporte::fsArchivoSinExtension(const QString& s) const { return ::fsArchivoSinExtension(s); }

QString FormReporte::fsArchivoImpresion() const
{
    QString sCarpeta = tPreferencias.sDirectorioReportes;
    if (sCarpeta.isEmpty() || !QFileInfo(sCarpeta).isDir()) sCarpeta = fsDirectorioReportesPorDefecto();
    return QDir::cleanPath(sCarpeta) + '/' + ::fsArchivoSinExtension(sArchivoReporteSoloNombre) + QStringLiteral(".pdf");
}

void FormReporte::Btn_Aceptar_Click()
{
    if (m_sCarpeta.isEmpty() || !QFileInfo(m_sCarpeta).isDir()) {
        plataforma::MsgBox(QStringLiteral("No hay una carpeta de reportes donde guardar el reporte."));
        return;
    }
    const QString sNombre = Text_Nombre_Archivo->text();
    // The name is joined to the folder: no path inside it, and a base name to give the files.
    if (!fbNombreArchivoPermitido(sNombre) || ::fsArchivoSinExtension(sNombre).isEmpty()) {
        plataforma::MsgBox(QStringLiteral("El nombre del archivo de reporte no es válido: no puede estar vacío, "
                                          "empezar con un punto ni contener '/' o '\\'."));
        return;
    }
    tPreferencias.sDirectorioReportes = m_sCarpeta;
    sArchivoReporteCompleto = m_sCarpeta + '/' + ::fsArchivoSinExtension(sNombre) + QStringLiteral(".csv");
    sArchivoReporteSoloNombre = sNombre;
    sArchivoReporteSoloRuta = m_sCarpeta;
    tControlesReporte& c = ControlesReporte();
    srMostrarArchivoReporte(sArchivoReporteCompleto);
    srPreferenciasGuardarComo();
    bCancelar = false;
    hide();
    for (QTreeWidget* lv : {c.ListView_Reporte, c.ListView_Tablas, c.ListView_Reporte_Completo})
        if (lv) lv->clear();
    if (fbExisteArchivo(sArchivoReporteCompleto)) {
        srRecuperarReporte();
        srRecuperarReporteTablas();
    }
}

void FormReporte::Btn_Cancelar_Click()
{
    bCancelar = true;
    hide();
}

void FormReporte::closeEvent(QCloseEvent* e)
{
    // The close box counts as Cancelar.
    bCancelar = true;
    e->accept();
}

void FormReporte::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A folder removed meanwhile gives way to its nearest parent. Nothing is made, and the
    // preferences keep their folder until the operator accepts the one shown.
    const QString sCarpeta = plataforma::fsCarpetaMasCercana(m_sCarpeta);
    if (!sCarpeta.isEmpty()) {
        srIrACarpeta(sCarpeta);
    } else {
        Dir1->clear();
        File1->clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Read-back into the report lists

void FormReporte::srLlenarLista(QTreeWidget* lv, const QVector<QStringList>& filas, bool bCompleto)
{
    QTreeWidget* completo = ControlesReporte().ListView_Reporte_Completo;
    for (const QStringList& f : filas) {
        if (lv) lv->addTopLevelItem(new QTreeWidgetItem(f));
        if (bCompleto && completo) completo->addTopLevelItem(new QTreeWidgetItem(f));
    }
}

void FormReporte::srRecuperarReporte()
{
    QTreeWidget* lv = ControlesReporte().ListView_Reporte;
    if (lv) lv->clear();
    QVector<QStringList> filas;
    if (!fbLeerReporteVariables(ftRutasReporte(sArchivoReporteSoloRuta, sArchivoReporteSoloNombre).sVariables, filas)) {
        plataforma::MsgBox(QStringLiteral("Falta un componente en los datos"));
        return;
    }
    srLlenarLista(lv, filas, true);
}

void FormReporte::srRecuperarReporteTablas()
{
    QTreeWidget* lv = ControlesReporte().ListView_Tablas;
    if (lv) lv->clear();
    QVector<QStringList> filas;
    if (!fbLeerReporteTablas(ftRutasReporte(sArchivoReporteSoloRuta, sArchivoReporteSoloNombre).sTablas, filas)) {
        plataforma::MsgBox(QStringLiteral("Falta un componente en los datos"));
        return;
    }
    srLlenarLista(lv, filas, true);
}

// ---------------------------------------------------------------------------------------------
// Report files

bool FormReporte::srCrearReporte()
{
    tControlesReporte& c = ControlesReporte();
    // Without a reports folder the files would land at the root of the disk.
    if (sArchivoReporteSoloRuta.isEmpty()) {
        plataforma::MsgBox(QStringLiteral("No hay una carpeta de reportes donde guardar el reporte."));
        return false;
    }
    bPermitirLectura = false;
    const int iTabAnterior = c.Tab_Propiedades ? c.Tab_Propiedades->Tab() : -1;
    const tRutasReporte rutas = ftRutasReporte(sArchivoReporteSoloRuta, sArchivoReporteSoloNombre);
    sArchivoReporteCompleto = rutas.sCompleto;

    tCabeceraReporte cab;
    cab.sFechaCreacion = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (iEquipoSeleccionado >= 0 && iEquipoSeleccionado < aEquipos.size()) {
        const tEquipo& e = aEquipos[iEquipoSeleccionado];
        cab.sTipoDispositivo = e.sTipoDispositivo;
        cab.sTipoInterno = e.sTipoInterno;
        cab.sNombre = e.sNombre;
        cab.sDescripcion = e.sDescripcion;
        cab.iDireccionModbus = e.iDireccionModbus;
    }
    cab.sComentario = sComentario;
    if (c.Lbl_Datos_Mensaje_Generando_Reporte) c.Lbl_Datos_Mensaje_Generando_Reporte->setText(QStringLiteral("Generando Reporte"));
    if (c.ProgressBar_Datos_Generar_Reporte) c.ProgressBar_Datos_Generar_Reporte->setRange(0, qMax<int>(iNumeroGrupos, 1));

    const auto avance = [&c](qint16 i) {
        if (c.ProgressBar_Datos_Generar_Reporte) c.ProgressBar_Datos_Generar_Reporte->setValue(i);
        if (c.Label_Generar_Reporte_Info) c.Label_Generar_Reporte_Info->setText(QStringLiteral("Grupo ") + QString::number(i));
        // The poll cycle reads the group whose tab is shown.
        if (c.Tab_Propiedades) c.Tab_Propiedades->setTab(i);
    };
    const auto leer = fnLeerGrupo ? fnLeerGrupo : std::function<bool(qint16, qint32&)>(fbLeerGrupoReporte);
    QString sError;
    const bool bHecho = fbCrearArchivosReporte(rutas, cab, leer, avance, sError);
    bPermitirLectura = true;
    if (c.Tab_Propiedades && iTabAnterior >= 0) c.Tab_Propiedades->setTab(iTabAnterior);
    if (!bHecho) plataforma::MsgBox(sError);
    return bHecho;
}

// ---------------------------------------------------------------------------------------------
// The report road

void FormReporte::srDeshabilitarBotonesDatos()
{
    tControlesReporte& c = ControlesReporte();
    for (QPushButton* b : {c.Btn_Datos_Ajustes, c.Btn_Datos_Generar_Informe, c.Btn_Datos_Guardar, c.Btn_Datos_Imprimir})
        if (b) b->setEnabled(false);
}

void FormReporte::srHabilitarBotonesDatos()
{
    tControlesReporte& c = ControlesReporte();
    for (QPushButton* b : {c.Btn_Datos_Ajustes, c.Btn_Datos_Generar_Informe, c.Btn_Datos_Guardar, c.Btn_Datos_Imprimir})
        if (b) b->setEnabled(true);
}

bool FormReporte::srGenerarReportes()
{
    tControlesReporte& c = ControlesReporte();
    if (iNumeroGrupos <= 0) {
        plataforma::MsgBox(QStringLiteral("Debe seleccionar un equipo en la LISTA DE EQUIPOS para poder generar un reporte."));
        if (c.Tab_Componentes) c.Tab_Componentes->setTab(0);
        return false;
    }
    if (iNumeroEquipos <= 0) {
        plataforma::MsgBox(QStringLiteral("Debe haber un equipo seleccionado y conectado para poder crear un reporte."));
        return true;
    }
    Salida.iAltoLineas = Salida.fiMedirAltoLineas();
    if (c.Pagina) {
        c.Pagina->Picture_Reporte_Previsualizacion->Imagen.fill(Qt::white);
        c.Pagina->Picture_Reporte_Previsualizacion->update();
    }
    if (c.Label_Generar_Reporte_Info) c.Label_Generar_Reporte_Info->clear();
    if (c.Label_Generar_Reporte_Info_Aux) c.Label_Generar_Reporte_Info_Aux->clear();
    // What a cancelled road gives back: the report in use stays the one to show and print.
    const QString sNombreAntes = sArchivoReporteSoloNombre, sRutaAntes = sArchivoReporteSoloRuta;
    const QString sCompletoAntes = sArchivoReporteCompleto, sTextoAntes = Text_Nombre_Archivo->text();
    const QString sEtiquetaAntes = c.Lbl_Reporte_Archivo ? c.Lbl_Reporte_Archivo->text() : QString();
    const qint16 iPaginaAntes = Salida.iPaginaPrevisualizacion;
    Salida.iPaginaPrevisualizacion = 0;
    Salida.iPaginaCuentaPrevisualizacion = 0;
    Salida.iNumPaginasPrevisualizacion = 0;
    srMostrarArchivoReporte(QString());
    sArchivoReporteSoloNombre = fsNombrePorDefecto();
    Text_Nombre_Archivo->setText(sArchivoReporteSoloNombre);
    srDeshabilitarBotonesDatos();

    FormReporteComentario* comentario = Form_Reporte_Comentario().get();
    comentario->bCancelar = true;   // until a button says otherwise
    bCancelar = true;
    comentario->exec();
    if (!comentario->bCancelar) {
        Form_Reporte_Grupos()->exec();
        Form_Reporte_Grupos().descargar();
    }
    if (bCancelar || comentario->bCancelar) {
        sArchivoReporteSoloNombre = sNombreAntes;
        sArchivoReporteSoloRuta = sRutaAntes;
        sArchivoReporteCompleto = sCompletoAntes;
        Text_Nombre_Archivo->setText(sTextoAntes);
        srMostrarArchivoReporte(sEtiquetaAntes);
        Salida.iPaginaPrevisualizacion = iPaginaAntes;
        bPedidoPrevisualizar = true;   // the picture was cleared: show the report again
        srHabilitarBotonesDatos();
        bGenerandoReporte = false;
        return true;
    }
    sComentario = comentario->Text_Comentario->text();
    if (c.ProgressBar_Datos_Generar_Reporte) {
        c.ProgressBar_Datos_Generar_Reporte->setRange(0, qMax<int>(iNumeroGrupos, 1));
        c.ProgressBar_Datos_Generar_Reporte->setValue(0);
    }
    if (c.Frame_Datos_Mensaje) {
        c.Frame_Datos_Mensaje->show();
        c.Frame_Datos_Mensaje->raise();
    }
    if (c.ListView_Reporte_Completo) c.ListView_Reporte_Completo->clear();
    srGenerarReporte2();
    if (c.Tab_Datos) c.Tab_Datos->setTab(0);
    if (c.Frame_Datos_Mensaje) c.Frame_Datos_Mensaje->hide();
    srRefrescarFile1();
    if (c.ProgressBar_Datos_Generar_Reporte) c.ProgressBar_Datos_Generar_Reporte->setValue(qMax<int>(iNumeroGrupos, 1));
    srHabilitarBotonesDatos();
    srPrevisualizar();
    return true;
}

void FormReporte::srGenerarReporte2()
{
    tControlesReporte& c = ControlesReporte();
    const bool bRegistrarAntes = bRegistrarDatos;
    bGenerandoReporte = true;
    bRegistrarDatos = false;
    if (c.Tab_Componentes) {
        c.Tab_Componentes->setEnabled(false);
        c.Tab_Componentes->setTab(2);
    }
    if (srCrearReporte()) {
        srRecuperarReporte();
        srRecuperarReporteTablas();
    }
    if (c.Tab_Componentes) c.Tab_Componentes->setTab(2);
    if (c.Tab_Datos) c.Tab_Datos->setTab(1);
    bGenerandoReporte = false;
    bRegistrarDatos = bRegistrarAntes;
    if (c.Tab_Componentes) c.Tab_Componentes->setEnabled(true);
}

bool FormReporte::fbImprimible(const QString& sGrupo) const
{
    bool b = false;
    for (int i = 0; i < iNumeroGrupos && i < aGrupos.size(); ++i)
        if (aGrupos[i].sNombre == sGrupo) b = aGrupos[i].bImprimible;
    return b;
}

void FormReporte::srQuitarComillas(QString& sCadena) { ::srQuitarComillas(sCadena); }

// ---------------------------------------------------------------------------------------------
// Printing and preview

namespace {
QPixmap fpFotoModelo(const QString& sTipoInterno)
{
    const plataforma::ListaImagenes* lista = ControlesReporte().ImageList_Fotos_Dispositivos;
    QPixmap foto;
    if (!lista) return foto;
    for (int i = 0; i < iNumeroTiposDispositivo; ++i)
        if (aTiposDispositivo[i].sTipoInterno == sTipoInterno) foto = lista->imagen(i + 1);
    return foto;
}
}

void FormReporte::srImprimir()
{
    const QString sRuta = sArchivoReporteSoloRuta + '/' + ::fsArchivoSinExtension(sArchivoReporteSoloNombre)
        + QStringLiteral(".csv");
    QString sError;
    if (Salida.bPrevisualizar) {
        ImagenReporte* imagen = ControlesReporte().Pagina ? ControlesReporte().Pagina->Picture_Reporte_Previsualizacion : nullptr;
        QImage sinPagina(1, 1, QImage::Format_RGB32);
        Salida.srUsarImagen(imagen ? &imagen->Imagen : &sinPagina);
        Salida.srLimpiarImagen();
        // A report not written yet under this name leaves the page blank without a message: the
        // preview is laid out again on every showing.
        const bool bHecho = !QFileInfo::exists(sRuta) || fbDisponerReporte(Salida, sRuta, Cabecera, fpFotoModelo, sError);
        Salida.srTerminar();
        if (imagen) imagen->update();
        if (!bHecho) plataforma::MsgBox(sError);
        return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(QFileInfo(sRuta).fileName());
    // The dialog proposes this file for a print to PDF. Naming it makes PDF the output: the
    // system's printer, when there is one, is made the output again, the name kept as proposal.
    impresora.setOutputFileName(fsArchivoImpresion());
    impresora.setOutputFormat(QPrinter::NativeFormat);
    const bool bImprimir = fnDialogoImpresora ? fnDialogoImpresora(impresora)
                                              : QPrintDialog(&impresora, this).exec() == QDialog::Accepted;
    if (!bImprimir) {
        plataforma::MsgBox(QStringLiteral("Se canceló la impresión."));
        return;
    }
    if (!QFileInfo(sRuta).isFile()) {
        plataforma::MsgBox(QStringLiteral("No se pudo leer el archivo ") + sRuta);
        return;
    }
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        plataforma::MsgBox(QStringLiteral("No se puede usar la impresora."));
        return;
    }
    pintor.setRenderHint(QPainter::Antialiasing);
    Salida.srUsarImpresora(&pintor, &impresora);
    const bool bHecho = fbDisponerReporte(Salida, sRuta, Cabecera, fpFotoModelo, sError);
    pintor.end();
    Salida.srUsarImpresora(nullptr, nullptr);
    if (!bHecho) plataforma::MsgBox(sError);
}

void FormReporte::srPrevisualizar()
{
    tControlesReporte& c = ControlesReporte();
    Salida.bPrevisualizar = true;
    if (c.Tab_Datos) c.Tab_Datos->setTab(4);
    Salida.iPaginaCuentaPrevisualizacion = 0;
    Salida.iNumPaginasPrevisualizacion = 0;
    srImprimir();
    if (c.Pagina) c.Pagina->srMostraNumeroDePaginaEnPrevisualizacionReporte();
    Salida.bPrevisualizar = false;
}

plataforma::Ventana<FormReporte>& Form_Reporte()
{
    static plataforma::Ventana<FormReporte> ventana;
    return ventana;
}

// ---------------------------------------------------------------------------------------------
// Comment dialog

FormReporteComentario::FormReporteComentario(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Reporte_Comentario");
    setWindowTitle(QStringLiteral("Reporte"));
    setFixedSize(px(9705), px(1545));
    Label_Comentario = new QLabel(QStringLiteral("Por favor agrege un comentario para el reporte que va a generse."), this);
    srColocar(Label_Comentario, 120, 90, 9400, 300);
    Text_Comentario = fpNuevo<QLineEdit>(this, "Text_Comentario");
    srColocar(Text_Comentario, 120, 450, 9400, 330);
    Btn_Aceptar = fpNuevo<QPushButton>(this, "Btn_Aceptar");
    Btn_Aceptar->setText(QStringLiteral("Aceptar"));
    srColocar(Btn_Aceptar, 5700, 960, 1700, 420);
    Btn_Cancelar = fpNuevo<QPushButton>(this, "Btn_Cancelar");
    Btn_Cancelar->setText(QStringLiteral("Cancelar Reporte"));
    srColocar(Btn_Cancelar, 7560, 960, 1960, 420);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormReporteComentario::Btn_Aceptar_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormReporteComentario::Btn_Cancelar_Click);
}

void FormReporteComentario::Btn_Aceptar_Click()
{
    bCancelar = false;
    hide();
    Form_Reporte()->bCancelar = true;
    Form_Reporte()->exec();
}

void FormReporteComentario::Btn_Cancelar_Click()
{
    bCancelar = true;
    hide();
}

void FormReporteComentario::closeEvent(QCloseEvent* e)
{
    bCancelar = true;
    e->accept();
}

plataforma::Ventana<FormReporteComentario>& Form_Reporte_Comentario()
{
    static plataforma::Ventana<FormReporteComentario> ventana;
    return ventana;
}

// ---------------------------------------------------------------------------------------------
// Groups dialog

FormReporteGrupos::FormReporteGrupos(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Reporte_Grupos");
    setWindowTitle(QStringLiteral("Configuración de Grupos para Reporte"));
    setFixedSize(px(5310), px(5295));
    Label_Grupos = new QLabel(QStringLiteral("Seleccione los grupos que desea que se incluyan en el informe"), this);
    Label_Grupos->setWordWrap(true);
    srColocar(Label_Grupos, 150, 30, 5000, 420);
    Check_Todos_Los_Grupos = fpNuevo<QCheckBox>(this, "Check_Todos_Los_Grupos");
    Check_Todos_Los_Grupos->setText(QStringLiteral("Todos los Grupos"));
    srColocar(Check_Todos_Los_Grupos, 150, 465, 3000, 375);
    auto* c0 = fpNuevo<QCheckBox>(this, "Check_Grupo_Impresion(0)");
    c0->setText(QStringLiteral("Grupo 0"));
    srColocar(c0, 150, 840, 2355, 375);
    Check_Grupo_Impresion << c0;
    Btn_Aceptar = fpNuevo<QPushButton>(this, "Btn_Aceptar");
    Btn_Aceptar->setText(QStringLiteral("Aceptar"));
    srColocar(Btn_Aceptar, 3700, 4700, 1400, 400);
    connect(Check_Todos_Los_Grupos, &QCheckBox::clicked, this, &FormReporteGrupos::Check_Todos_Los_Grupos_Click);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormReporteGrupos::Btn_Aceptar_Click);
}

void FormReporteGrupos::srCargarVerificaciones()
{
    const int n = qMin<int>(iNumeroGrupos, aGrupos.size());
    QCheckBox* c0 = Check_Grupo_Impresion[0];
    const double dIzquierda = 150, dAncho = 5310.0 / 2 - dIzquierda - 150, dTop = 840, dAlto = 375;
    const int iFilas = n / 2 + n % 2;
    for (int i = 0; i < n; ++i) {
        QCheckBox* c = c0;
        if (i > 0) {
            c = new QCheckBox(this);
            c->setObjectName(QStringLiteral("Check_Grupo_Impresion(%1)").arg(i));
            Check_Grupo_Impresion << c;
        }
        const double x = i < iFilas ? dIzquierda : 5310.0 / 2 + dIzquierda;
        srColocar(c, x, dTop + dAlto * (i % iFilas), dAncho, dAlto);
        c->setText(aGrupos[i].sNombre);
        c->setChecked(aGrupos[i].bImprimible);
        c->setVisible(true);
    }
}

void FormReporteGrupos::Check_Todos_Los_Grupos_Click()
{
    const bool bTodos = Check_Todos_Los_Grupos->isChecked();
    for (int i = 0; i < Check_Grupo_Impresion.size() && i < iNumeroGrupos; ++i) {
        Check_Grupo_Impresion[i]->setChecked(bTodos || aGrupos[i].bImprimible);
        Check_Grupo_Impresion[i]->setEnabled(!bTodos);
    }
}

void FormReporteGrupos::Btn_Aceptar_Click()
{
    for (int i = 0; i < Check_Grupo_Impresion.size() && i < iNumeroGrupos; ++i)
        aGrupos[i].bImprimible = Check_Grupo_Impresion[i]->isChecked();
    accept();
}

plataforma::Ventana<FormReporteGrupos>& Form_Reporte_Grupos()
{
    static plataforma::Ventana<FormReporteGrupos> ventana;
    return ventana;
}
