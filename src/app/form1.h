#pragma once
#include "platform/lista_imagenes.h"
#include "platform/arreglo_controles.h"
#include "app/plano.h"

#include <QString>
#include <QWidget>

#include "app/bucle.h"
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class ImagenReporte;
class QPushButton;
class QScrollBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace plataforma { class Pestanas; class SuperficieDibujo; }
class PaginaGrafico;
class PaginaPropiedades;

// The main window: start-up object of the program, its 250 ms main loop (Timer1) and the controls
// every subsystem reaches through pForm1().
class PantallaEnlace;
struct tItemPulsado;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // ---- start-up and shut-down ----
    // Runs the whole start-up. False when the program must end at once (a missing picture, or
    // the catalogue reading said stop); the caller then ends with a non-zero code.
    bool Form_Load();
    void srActualizarCabecera();
    // The caption for a list file and a version text (no file: "").
    static QString fsCabecera(const QString& sArchivo, const QString& sVersion);
    void MenuItem_Salir_Click();
    // True once the program has ended (exit question answered Yes, or "Salir").
    bool fbProgramaTerminado() const { return m_bTerminado; }

    // ---- main loop ----
    // The main loop (app/bucle.h); Timer1 and oOperaciones are its own, under their names here.
    BuclePrincipal* const Bucle;
    QTimer* const Timer1;
    BuclePrincipal::tOperacionesBucle& oOperaciones;
    void Timer1_Timer() { Bucle->Timer1_Timer(); }
    bool fbTrabajoEnCurso() const { return Bucle->fbTrabajoEnCurso(); }
    void srFijarIntervaloTimer1(int iMilisegundos) { Bucle->srFijarIntervaloTimer1(iMilisegundos); }
    // Shows a window modally and waits, yielding, until it is hidden or destroyed. Ticks keep
    // running inside; a window closed even before the wait begins ends it at once.
    static void srMostrarModal(QWidget* w);

    // ---- commands (app/form1_comandos.cpp) ----
    void Btn_Registrar_Datos_Click();
    void Command2_Click();
    void Frame_Mensaje_Ayuda_Inicial_Click();   // hides the hint
    void Btn_Guardar_Click();
    // "Guardar": the open list file, or the save-list dialog when none is open. True only after a
    // real save (the network scan asks the same).
    static bool fbGuardarLista();
    void Btn_Configurar_Click();
    void Btn_Reporte_Click();
    void MnuItem_Temas_De_Ayuda_Click();
    // The help page under the program folder.
    static QString fsPaginaAyuda();
    // Opens a dialog, modal or not; one already shown is only raised.
    static void srAbrirVentana(QWidget* w, bool bModal);
    // The controls that stay disabled while writing to relays is locked.
    void srDeshabilitarFuncionesEdicion();

    // ---- selected-device editing (app/form1_edicion.cpp) ----
    // Field i (from 0) of sCadena cut at sSeparador; false when there is no such field.
    static bool fbElemento(int i, const QString& sSeparador, const QString& sCadena, QString& sTrozo);
    void Text_Info_Dispositivo_Nombre_Change();
    void Text_Info_Dispositivo_Descripcion_Change();
    void Text_ID_Change();
    void Text_Puerto_Change();

    // ---- device selection ----
    void ListView1_ItemClick(QTreeWidgetItem* Item0);
    void srProcesarListView1_ItemClick();
    // Marks every value of the loaded device as not yet read.
    void srMarcarNoInicializado();
    // Tears the property panels down and leaves no model loaded.
    void srDescargarPropiedades();

    // ---- device list (app/form1_equipos.cpp) ----
    // Read / write the list file sArchivoGeneral (catalogue/equipos.h does the work).
    void srLeerArchivoGeneral();
    void srEscribirArchivoGeneral();
    // Empties the device list.
    void srDescargarEquipos();
    // No device selected: its boxes back to their design texts, the detected relay's frame and
    // the reading banner out of sight.
    void srOlvidarEquipoSeleccionado();
    // ---- network map (app/form1_plano.cpp) ----
    // Creates Frame_Plano and its fixed contents on page 0 of Tab_Componentes.
    void srCrearControlesPlano();
    // The bus lines and terminator for Frame_Plano's current size (the map step of the layout).
    void srAjustarLineasPlano();
    void srCargarObjetosPlano();
    void srDibujarPlano();
    void srDescargarPlano();
    // Frame_Plano's fixed contents; the bus lines are records drawn on Picture_Plano_Bus.
    QLabel* Picture1 = nullptr;
    tBusPlano oBusPlano;
    QFrame* Shape_Plano_Terminador = nullptr;
    plataforma::SuperficieDibujo* Picture_Plano_Bus = nullptr;
    // One icon and one label per device of the list; element 0 always exists.
    plataforma::ArregloControles<QLabel> Picture_Plano_Dispositivo;
    plataforma::ArregloControles<QLabel> Lbl_Plano_Dispositivo;
    // A click on a device's icon or label on the map: the device's row of ListView1 is clicked.
    void Plano_Dispositivo_Click(int Index);

    // ---- layout (app/form1_disposicion.cpp) ----
    void Form_Resize();
    void srAjustarDimenesionesTabComponentes();
    void srAjustarDimensionesLista();
    void srAjustarDimensionesTabPropiedades();
    void srAjustarDimensionesReporteDatos();
    void srAjustarDimensionesBarrasDeHerramientas();
    void srAjustarDimensionesPlano();
    void srAjustarDimensionesGrafico();
    // The tab control's top and height for the chart's state: maximised it covers the client
    // area with its row of tabs above the top edge, restored it lies under the information row.
    void srAjustarGraficoMaximizado();
    // The window on its screen: a screen smaller than the design size gets a smaller window,
    // frame and title bar included.
    void srAjustarAPantalla();
    // The connection log's place: in the toolbar, or in the information row on a narrow window.
    void srUbicarRegistros();
    // The loading and the reading-progress banners: right of the device frames, or, while the
    // log takes that place, one line high on the row of tabs.
    void srUbicarAvisos();
    // The product title's size for the room it has (twips) beside the information row.
    void srAjustarTitulo(double dLugar);
    // The device list and the map over the tree's column while the tree is out of sight.
    void srColumnaArbol(QWidget* w, bool bDevolver);
    // The client area below the menu bar: every region is placed in it, in twips.
    QWidget* Cliente = nullptr;

    // ---- controls ----
    QMenuBar* MenuBar = nullptr;
    QMenu* MnuArchivo = nullptr;
    QMenu* MnuDispositivo = nullptr;
    QMenu* MnuHerramientas = nullptr;
    QMenu* MnuAyuda = nullptr;
    QAction* MnuItem_Abrir = nullptr;
    QAction* MnuItem_Guardar = nullptr;
    QAction* MnuItem_Guardar_Como = nullptr;
    QAction* MenuItem_Salir = nullptr;
    QAction* MnuItem_Agregar = nullptr;
    QAction* MnuItem_Examinar = nullptr;
    QAction* MnuItem_Guardar_Memoria = nullptr;
    QAction* MnuItem_Recuperar_Memoria = nullptr;
    QAction* MnuItem_Reporte = nullptr;
    QAction* MnuItem_Asistente = nullptr;
    QAction* MnuItem_Preferencias = nullptr;
    QAction* MnuItem_Temas_De_Ayuda = nullptr;
    QAction* MnuItem_Acerca_De = nullptr;

    QFrame* Toolbar1 = nullptr;
    QFrame* Frame_Barra_De_Herramientas = nullptr;
    QPushButton* Btn_Abrir = nullptr;
    QPushButton* Btn_Guardar = nullptr;
    QPushButton* Btn_Guardar_Como = nullptr;
    QPushButton* Btn_Agregar = nullptr;
    QPushButton* Btn_Errores = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Btn_Configurar = nullptr;
    QPushButton* Btn_Escribir = nullptr;
    QPushButton* Btn_Guardar_Memoria = nullptr;
    QPushButton* Btn_Restaurar_Memoria = nullptr;
    QPushButton* Btn_Reporte = nullptr;
    QPushButton* Btn_Preferencias = nullptr;
    QPushButton* Btn_Registrar_Datos = nullptr;

    QFrame* Frame_Datos_Conexion = nullptr;
    QPushButton* Btn_Ajustes_Comunicacion = nullptr;
    QLineEdit* Text_Puerto = nullptr;
    QPushButton* Btn_Conectar = nullptr;
    QPushButton* Btn_Desconectar = nullptr;
    QLabel* Picture_Conectado = nullptr;
    QLabel* Picture_Desconectado = nullptr;
    QLabel* Picture_Pulso = nullptr;
    QListWidget* List_Registros = nullptr;
    QGroupBox* Frame_Advertencia_Desconectado = nullptr;
    // ---- connection display (link) ----
    // Created by srCrearControlesEnlace (app/form1_enlace.cpp).
    QLabel* Lbl_Estado_Conexion = nullptr;
    QLabel* Lbl_Mensaje_Error = nullptr;
    QLabel* Picture_Corazon = nullptr;
    QLineEdit* Text_ID = nullptr;
    QGroupBox* Frame_Dispositivo_Detectado = nullptr;
    QLabel* Lbl_Info_Equipo_Detectado_Tipo = nullptr;
    QLabel* Lbl_Info_Equipo_Detectado_Voltaje = nullptr;
    QLabel* Lbl_Info_Equipo_Detectado_Corriente = nullptr;
    QLabel* LbL_Info_Equipo_Detectado_Version = nullptr;
    QLabel* Lbl_Descripcion_Automatica = nullptr;
    QLabel* Image_Foto_Dispositivo_Detectado = nullptr;
    QLabel* Lbl_Info_Equipo_Seleccionado_Tipo = nullptr;
    QLabel* Lbl_Info_Equipo_Seleccionado_Version = nullptr;
    QLabel* Image_Foto_Dispositivo_Seleccionado = nullptr;
    QGroupBox* Frame_Dispositivo_Seleccionado_Info = nullptr;
    void srCrearControlesEnlace();
    void Btn_Conectar_Click();
    void Btn_Desconectar_Click();
    void srDeterminarIDYModelo();
    // ---- end of connection display ----

    // Selected-device boxes; created by their own part of the window (null until then).
    QLabel* Lbl_Mapa = nullptr;
    QLineEdit* Text_Info_Dispositivo_Nombre = nullptr;
    QLineEdit* Text_Info_Dispositivo_Descripcion = nullptr;
    QGroupBox* Frame_Dispositivo_Seleccionado = nullptr;
    QLabel* Lbl_Info_Mensaje_1 = nullptr;
    QLabel* Lbl_Info_Mensaje_2 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame_Info_Carga = nullptr;
    QProgressBar* ProgressBar_Info_Carga = nullptr;
    QGroupBox* Frame_Mensaje_Leyendo = nullptr;
    QGroupBox* Frame_ProgressBar_Lectura = nullptr;
    QProgressBar* ProgressBar_Lectura = nullptr;

    plataforma::Pestanas* Tab_Componentes = nullptr;
    // page 0: devices
    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QFrame* Frame_Plano = nullptr;
    QGroupBox* Frame_Mensaje_Ayuda_Inicial = nullptr;
    // page 1: the property tabs (the panels' page owns them; these name its widgets)
    PaginaPropiedades* Pagina_Propiedades = nullptr;
    plataforma::Pestanas* Tab_Propiedades = nullptr;
    QLabel* Picture_Tabla = nullptr;
    QComboBox* Combo_Auxiliar_Historico = nullptr;
    // page 2: reports
    QPushButton* Btn_Datos_Generar_Informe = nullptr;
    QPushButton* Btn_Datos_Imprimir = nullptr;
    QPushButton* Btn_Datos_Ajustes = nullptr;
    QPushButton* Btn_Datos_Guardar = nullptr;
    QLabel* Lbl_Reporte_Archivo = nullptr;
    plataforma::Pestanas* Tab_Datos = nullptr;
    QTreeWidget* ListView_Reporte_Completo = nullptr;
    QTreeWidget* ListView_Reporte = nullptr;
    QTreeWidget* ListView_Tablas = nullptr;
    QTreeWidget* ListView_Memoria = nullptr;
    QFrame* Frame_Reporte_Previsualizacion = nullptr;
    ImagenReporte* Picture_Reporte_Previsualizacion = nullptr;
    QScrollBar* VScroll_Reporte_Previsualizacion = nullptr;
    // page 3: chart (trends/pagina_grafico.h); these name the page's own controls
    PaginaGrafico* Pagina_Grafico = nullptr;
    QFrame* Frame_Grafico = nullptr;
    plataforma::SuperficieDibujo* Picture_Grafico = nullptr;
    plataforma::SuperficieDibujo* Picture_Grafico_Aux = nullptr;
    QPushButton* Btn_Maximizar = nullptr;
    QPushButton* Btn_Minimizar = nullptr;


    plataforma::ListaImagenes ImageList2;
    plataforma::ListaImagenes ImageList_Fotos_Dispositivos;
    plataforma::ListaImagenes ImageList_Iconos;
    plataforma::ListaImagenes ImageList_Iconos_Dispositivos;
    plataforma::ListaImagenes ImageList_Mini_Fotos_Dispositivos;
    plataforma::ListaImagenes ImageList_Iconofotos_Dispositivos;

    QString sArchivoAyuda;   // the help file name set at start-up

    // Start-up step: the catalogue, the register maps and the models' pictures (public for its benchmark).
    bool srLeerArchivoDispositivos();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void srSeleccionarDispositivo(const tItemPulsado& Item0);
    void srInstalarPantallaEnlace();
    void srQuitarPantallaEnlace();
    PantallaEnlace* m_pPantallaEnlace = nullptr;
    void srCrearControles();
    void srCrearMenus();
    void srConectarEdicion();
    bool fbCargarListasImagenes();
    void srAgregarColumnas();
    void Form_Unload(bool& Cancel);
    void srTerminarPrograma();
    bool m_bTerminado = false;
};

// The main window once it exists, nullptr before.
Form1* pForm1();
