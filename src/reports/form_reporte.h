#pragma once
#include "platform/formulario.h"
#include "reports/disposicion_reporte.h"
#include "reports/salida_reporte.h"

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QProgressBar;
class QPushButton;
class QPrinter;
class QTreeWidget;
class PaginaPrevisualizacion;
namespace plataforma { class Pestanas; class ListaImagenes; }

// The main window's controls the reports reach. The main window fills it when it builds its reports
// page; a control left null is simply not touched.
struct tControlesReporte {
    plataforma::Pestanas* Tab_Componentes = nullptr;
    plataforma::Pestanas* Tab_Datos = nullptr;
    plataforma::Pestanas* Tab_Propiedades = nullptr;
    QTreeWidget* ListView_Reporte = nullptr;
    QTreeWidget* ListView_Tablas = nullptr;
    QTreeWidget* ListView_Reporte_Completo = nullptr;
    QLabel* Lbl_Reporte_Archivo = nullptr;
    QPushButton* Btn_Datos_Ajustes = nullptr;
    QPushButton* Btn_Datos_Generar_Informe = nullptr;
    QPushButton* Btn_Datos_Guardar = nullptr;
    QPushButton* Btn_Datos_Imprimir = nullptr;
    PaginaPrevisualizacion* Pagina = nullptr;                 // page 4 of Tab_Datos
    const plataforma::ListaImagenes* ImageList_Fotos_Dispositivos = nullptr;
    // The progress frame, made by srCrearMarcoMensaje on the reports page.
    QFrame* Frame_Datos_Mensaje = nullptr;
    QLabel* Lbl_Datos_Mensaje_Generando_Reporte = nullptr;
    QProgressBar* ProgressBar_Datos_Generar_Reporte = nullptr;
    QLabel* Label_Generar_Reporte_Info = nullptr;
    QLabel* Label_Generar_Reporte_Info_Aux = nullptr;
};
tControlesReporte& ControlesReporte();
// Creates the progress frame (hidden) on the reports page.
void srCrearMarcoMensaje(QWidget* pPaginaReportes);

// Connects the reports page's buttons and the report name label (a click opens the file dialog).
void srConectarControlesReporte();

// The report file's path as its label shows it: cut at its beginning to the label's width, so
// that the file's name stays in sight (the whole path is the label's tooltip).
QString fsArchivoReporteVisible(const QLabel* l);

// The report button (toolbar, menu and reports page): raises the report request while a device is
// loaded and the link is connected, and shows the reports page.
void srPedirReporte();

// The report window: the report file dialog, and the report state and procedures.
class FormReporte : public QDialog {
    Q_OBJECT
public:
    explicit FormReporte(QWidget* parent = nullptr);
    void Form_Load();

    // Paths of the report.
    QString sArchivoReporteSoloRuta;
    QString sArchivoReporteSoloNombre;
    QString sArchivoReporteCompleto;
    bool bCancelar = false;
    QString sComentario;
    tCabeceraImpresion Cabecera;      // the header fields the layout keeps
    SalidaReporte Salida;             // output layer: bPrevisualizar, page counters, line step

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Explicacion = nullptr;
    QLabel* Label_Nota = nullptr;
    QFrame* Frame_Archivo = nullptr;
    QLabel* Label_Archivo = nullptr;
    QLineEdit* Text_Nombre_Archivo = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;
    QString fsCarpetaDir1() const { return m_sCarpeta; }
    void srIrACarpeta(const QString& sCarpeta);       // Dir1 and File1 to that folder
    void srRefrescarFile1();

    static QString fsNombrePorDefecto();              // "reporte_yyyyMMdd_hhmm.csv"
    // The PDF the printer dialog proposes: the report's name in the reports folder of the
    // preferences, or in the program's own when the preferences name none.
    QString fsArchivoImpresion() const;
    QString fsArchivoSinExtension(const QString& s) const;

    // False when there is nothing to report (no device loaded, already said).
    bool srGenerarReportes();
    void srGenerarReporte2();
    // Reads the selected groups and writes the three files; false (already said) when a read or a
    // write failed: no report is left then.
    bool srCrearReporte();
    void srRecuperarReporte();
    void srRecuperarReporteTablas();
    void srPrevisualizar();
    void srImprimir();
    bool fbImprimible(const QString& sGrupo) const;
    void srQuitarComillas(QString& sCadena);

    void Btn_Aceptar_Click();
    void Btn_Cancelar_Click();

    // Test hooks: the printer dialog (true to print; the default shows QPrintDialog) and the group
    // reader (the default reads the relay).
    static std::function<bool(QPrinter&)> fnDialogoImpresora;
    static std::function<bool(qint16, qint32&)> fnLeerGrupo;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Kept loaded between reports: each showing reads the folder again, or its nearest parent
    // when it was removed.
    void showEvent(QShowEvent* e) override;

private:
    void srDeshabilitarBotonesDatos();
    void srHabilitarBotonesDatos();
    void srLlenarLista(QTreeWidget* lv, const QVector<QStringList>& filas, bool bCompleto);
    QString m_sCarpeta;
};

plataforma::Ventana<FormReporte>& Form_Reporte();

// The comment dialog of the report road.
class FormReporteComentario : public QDialog {
    Q_OBJECT
public:
    explicit FormReporteComentario(QWidget* parent = nullptr);
    void Form_Load() { bCancelar = false; }
    bool bCancelar = false;
    QLabel* Label_Comentario = nullptr;
    QLineEdit* Text_Comentario = nullptr;
    QPushButton* Btn_Aceptar = nullptr;
    QPushButton* Btn_Cancelar = nullptr;
    void Btn_Aceptar_Click();
    void Btn_Cancelar_Click();
protected:
    void closeEvent(QCloseEvent* e) override;
};
plataforma::Ventana<FormReporteComentario>& Form_Reporte_Comentario();

// The groups dialog: one check box per group of the selected device.
class FormReporteGrupos : public QDialog {
    Q_OBJECT
public:
    explicit FormReporteGrupos(QWidget* parent = nullptr);
    void Form_Load() { srCargarVerificaciones(); }
    QLabel* Label_Grupos = nullptr;
    QCheckBox* Check_Todos_Los_Grupos = nullptr;
    QVector<QCheckBox*> Check_Grupo_Impresion;
    QPushButton* Btn_Aceptar = nullptr;
    void srCargarVerificaciones();
    void Check_Todos_Los_Grupos_Click();
    void Btn_Aceptar_Click();
};
plataforma::Ventana<FormReporteGrupos>& Form_Reporte_Grupos();
