#include "app/form1.h"

#include "state/estado.h"
#include "state/preferencias.h"
#include "polling/actualizacion.h"
#include "polling/pantalla_sondeo.h"
#include "trends/tendencias.h"
#include "app/form_abrir.h"
#include "app/form_acerca_de.h"
#include "app/form_errores.h"
#include "app/form_guardar_memoria.h"
#include "app/form_agregar.h"
#include "app/form_detectar.h"
#include "app/form_detectar_mensaje.h"
#include "app/modbus_opciones_avanzadas.h"
#include "app/form_guardar.h"
#include "app/form_hechicero.h"
#include "app/form_preferencias.h"
#include "app/form_presentacion.h"
#include "app/registro_conexion.h"
#include "app/sondeo_form1.h"
#include "catalogue/catalogo.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "state/estado_enlace.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "link/serial.h"
#include "platform/archivos.h"
#include "platform/twips.h"
#include "platform/geometria_twips.h"
#include "app/disposicion_principal.h"
#include "app/iconos_barra.h"
#include "platform/carpeta.h"
#include "platform/colores.h"
#include "platform/mensajes.h"
#include "platform/pestanas.h"
#include "panels/pagina_propiedades.h"
#include "polling/ciclo_lectura.h"
#include "polling/lectura_grupo.h"
#include "reports/form_reporte.h"
#include "reports/pagina_previsualizacion.h"
#include "trends/grafico.h"
#include "trends/pagina_grafico.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QFontMetrics>

namespace {
Form1* g_pForm1 = nullptr;

// The photos the start-up loads before the catalogue adds the models' photos.
constexpr const char* kFotosIniciales[] = {"ZKA", "ZORVIN I", "ZORVIN II", "ZORVIN III"};

int px(double dTwips) { return plataforma::twipsAPixeles(dTwips); }


void srColumnas(QTreeWidget* lv, const QList<QPair<QString, int>>& columnas)
{
    QStringList titulos;
    for (const auto& c : columnas) titulos << c.first;
    lv->setColumnCount(titulos.size());
    lv->setHeaderLabels(titulos);
    for (int i = 0; i < columnas.size(); ++i) lv->setColumnWidth(i, px(columnas[i].second));
}

void srVistaReporte(QTreeWidget* lv)
{
    // Report view: details with column headers, one line per item, no tree.
    lv->setRootIsDecorated(false);
    lv->setItemsExpandable(false);
    lv->setUniformRowHeights(true);
    lv->header()->setVisible(true);
    lv->header()->setStretchLastSection(false);
}
}

Form1* pForm1() { return g_pForm1; }

Form1::Form1(QWidget* parent)
    : QWidget(parent), Bucle(new BuclePrincipal(this)), Timer1(Bucle->Timer1), oOperaciones(Bucle->oOperaciones)
{
    setObjectName("Form1");
    g_pForm1 = this;
    srCrearControles();
    srCrearMenus();
    srCrearControlesEnlace();
    // The design size: the client area as designed, the menu bar above it.
    resize(plataforma::twipsAPixeles(disposicion::diseno::kAnchoCliente),
           plataforma::twipsAPixeles(disposicion::diseno::kAltoCliente) + MenuBar->sizeHint().height());
    srInstalarPantallaEnlace();
    srInstalarPantallaSondeo(this);

    oOperaciones.ocultarPresentacion = [] {
        if (Form_Presentacion().cargada()) Form_Presentacion()->hide();
    };
    oOperaciones.antesDeDetectar = [this] { Tab_Componentes->setTab(0); };
    oOperaciones.despuesDeDetectar = [this] { Command2->setEnabled(true); };
    oOperaciones.seleccionarUnicoEquipo = [this] {
        if (ListView1->topLevelItemCount() > 0) ListView1_ItemClick(ListView1->topLevelItem(0));
    };
    Bucle->fbConexionTCPEstablecida = [] { return Modbus().bComunicacionTCPEstablecida; };
    oOperaciones.mostrarConexionTCP = [] {
        srAgregarRegistroConexion(QStringLiteral("Conexión Modbus/TCP Establecida."));
        Modbus().srMostrarConectado();
    };
    oOperaciones.mostrarDetectar = [] {
        srMostrarModal(Form_Detectar().get());
    };
    oOperaciones.cicloLectura = [] { srCicloLectura(0); };
    oOperaciones.generarReportes = [this] {
        if (!Form_Reporte()->srGenerarReportes()) Tab_Componentes->setTab(0);
    };
    oOperaciones.abrirArchivo = [] { Form_Abrir()->srAbrirArchivo(); };
    oOperaciones.refrescarGrafico = [] {
        srFechaFinAhora();
        srAplicarRangoTiempo();
        srDibujarGrafico();
    };
    oOperaciones.dibujarRecuadroLupa = [] { srDibujarRecuadroLupa(); };
    oOperaciones.previsualizar = [] { Form_Reporte()->srPrevisualizar(); };
    oOperaciones.procesarClickLista = [this] { srProcesarListView1_ItemClick(); };

    srConectarEdicion();
}

Form1::~Form1()
{
    srQuitarPantallaEnlace();
    srFijarAplicarPreferenciasPaneles(nullptr);
    srQuitarPantallaSondeo(this);
    ControlesReporte() = tControlesReporte();
    if (g_pForm1 == this) g_pForm1 = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Controls

void Form1::srCrearControles()
{
    using plataforma::srFijarGeometriaTwips;
    using namespace disposicion::diseno;
    namespace d = disposicion::diseno;
    auto nombrar = [](QObject* o, const char* s) { o->setObjectName(s); };
    auto ubicar = [](QWidget* w, double l, double t, double a, double h) { srFijarGeometriaTwips(w, l, t, a, h); };
    auto boton = [&](QPushButton*& b, const char* sNombre, const QString& sTexto, QWidget* padre,
                     const QString& sAyuda = QString()) {
        b = new QPushButton(sTexto, padre);
        nombrar(b, sNombre);
        if (!sAyuda.isEmpty()) b->setToolTip(sAyuda);
    };
    auto marco = [&](QGroupBox*& g, const char* sNombre, const QString& sTitulo, QWidget* padre) {
        g = new QGroupBox(sTitulo, padre);
        nombrar(g, sNombre);
    };
    auto etiqueta = [&](QLabel*& l, const char* sNombre, const QString& sTexto, QWidget* padre) {
        l = new QLabel(sTexto, padre);
        nombrar(l, sNombre);
    };
    auto lista = [&](QTreeWidget*& lv, const char* sNombre, QWidget* padre) {
        lv = new QTreeWidget(padre);
        nombrar(lv, sNombre);
    };

    // The menu bar on top, the client area below it: every region is placed in twips in the client.
    MenuBar = new QMenuBar(this);
    nombrar(MenuBar, "MenuBar");
    Cliente = new QWidget(this);
    nombrar(Cliente, "Cliente");
    QWidget* c = Cliente;

    // Toolbar: the button frame over the whole strip, the connection frame over its right part.
    Toolbar1 = new QFrame(c);
    nombrar(Toolbar1, "Toolbar1");
    Toolbar1->setFrameShape(QFrame::StyledPanel);
    Toolbar1->setFrameShadow(QFrame::Raised);
    ubicar(Toolbar1, 0, 0, d::kAnchoCliente, kAltoBarra);
    Frame_Barra_De_Herramientas = new QFrame(c);
    nombrar(Frame_Barra_De_Herramientas, "Frame_Barra_De_Herramientas");
    ubicar(Frame_Barra_De_Herramientas, 0, 0, d::kAnchoCliente - 105, kAltoBarra);
    QWidget* fb = Frame_Barra_De_Herramientas;
    boton(Btn_Abrir, "Btn_Abrir", "Abrir", fb, "Abrir Un Archivo Con Una Lista De Dispositivos");
    boton(Btn_Guardar, "Btn_Guardar", "Guardar", fb, "Guarda La Lista Actual");
    boton(Btn_Guardar_Como, "Btn_Guardar_Como", "Guardar Como", fb, "Guardar La Lista Con Otro Nombre");
    boton(Btn_Agregar, "Btn_Agregar", "Agregar", fb, "Agregar Especial");
    boton(Btn_Errores, "Btn_Errores", "Errores", fb);
    boton(Command2, "Command2", "Detectar", fb, "Detectar Dispositivos");
    boton(Btn_Configurar, "Btn_Configurar", "Configurar", fb, "Ir A La Pestaña De Configuración");
    boton(Btn_Escribir, "Btn_Escribir", "Escribir", fb, "Escribir Cambios Hacia El Dispositivo");
    boton(Btn_Guardar_Memoria, "Btn_Guardar_Memoria", "Guardar Memoria", fb);
    boton(Btn_Restaurar_Memoria, "Btn_Restaurar_Memoria", "Restaurar Memoria", fb);
    boton(Btn_Reporte, "Btn_Reporte", "Reportes", fb, "Reportes");
    boton(Btn_Preferencias, "Btn_Preferencias", "Preferencias", fb, "Preferencias");
    boton(Btn_Registrar_Datos, "Btn_Registrar_Datos", "Registrar", fb);
    {
        // Picture buttons: the caption names the button for assistive tools and shows no more.
        // The error-report button takes the place of the add button, which stays disabled.
        struct tHueco {
            QPushButton* b;
            int iPosicion;
            int iGrupo;
        };
        const tHueco aBotones[] = {{Btn_Abrir, 0, 0},           {Btn_Guardar, 1, 0},           {Btn_Guardar_Como, 2, 0},
                                   {Btn_Agregar, 3, 0},         {Btn_Errores, 3, 0},           {Command2, 4, 1},
                                   {Btn_Configurar, 5, 1},      {Btn_Escribir, 6, 1},          {Btn_Guardar_Memoria, 7, 1},
                                   {Btn_Restaurar_Memoria, 8, 1}, {Btn_Reporte, 9, 2},         {Btn_Preferencias, 10, 2},
                                   {Btn_Registrar_Datos, 11, 2}};
        for (const tHueco& h : aBotones) {
            h.b->setAccessibleName(h.b->text());
            h.b->setIcon(fIconoBarra(h.b->objectName()));
            h.b->setIconSize(QSize(24, 24));
            h.b->setText(QString());
            h.b->setFlat(true);
            h.b->setFocusPolicy(Qt::TabFocus);
            ubicar(h.b, 90 + h.iPosicion * kPasoBoton + h.iGrupo * kSeparacionGrupo, (kAltoBarra - kLadoBoton) / 2,
                   kLadoBoton, kLadoBoton);
        }
        // A sunken line between the groups of buttons (file, device, data).
        for (int iGrupo = 1; iGrupo <= 2; ++iGrupo) {
            const int k = iGrupo == 1 ? 4 : 9;
            const double dFinAnterior = 90 + (k - 1) * kPasoBoton + (iGrupo - 1) * kSeparacionGrupo + kLadoBoton;
            const double dInicioSiguiente = 90 + k * kPasoBoton + iGrupo * kSeparacionGrupo;
            auto* s = new QFrame(fb);
            s->setObjectName(QStringLiteral("Separador_Barra(%1)").arg(iGrupo));
            s->setFrameShape(QFrame::VLine);
            s->setFrameShadow(QFrame::Sunken);
            ubicar(s, std::nearbyint((dFinAnterior + dInicioSiguiente) / 2 - 15), 150, 30, kAltoBarra - 300);
        }
        setTabOrder(Btn_Abrir, Btn_Guardar);
        setTabOrder(Btn_Guardar, Btn_Guardar_Como);
        setTabOrder(Btn_Guardar_Como, Btn_Agregar);
        setTabOrder(Btn_Agregar, Btn_Errores);
        setTabOrder(Btn_Errores, Command2);
        setTabOrder(Command2, Btn_Configurar);
        setTabOrder(Btn_Configurar, Btn_Escribir);
        setTabOrder(Btn_Escribir, Btn_Guardar_Memoria);
        setTabOrder(Btn_Guardar_Memoria, Btn_Restaurar_Memoria);
        setTabOrder(Btn_Restaurar_Memoria, Btn_Reporte);
        setTabOrder(Btn_Reporte, Btn_Preferencias);
        setTabOrder(Btn_Preferencias, Btn_Registrar_Datos);
    }
    Btn_Errores->hide();   // shown by the start-up only when the error file exists

    // The connection frame: port, connect buttons, state and the connection log.
    Frame_Datos_Conexion = new QFrame(c);
    nombrar(Frame_Datos_Conexion, "Frame_Datos_Conexion");
    ubicar(Frame_Datos_Conexion, kLeftConexion, 0, d::kAnchoCliente - kLeftConexion, kAltoBarra);
    QWidget* fc = Frame_Datos_Conexion;
    boton(Btn_Ajustes_Comunicacion, "Btn_Ajustes_Comunicacion", "Puerto      COM:       ", fc);
    Btn_Ajustes_Comunicacion->setAccessibleName("Puerto COM");
    ubicar(Btn_Ajustes_Comunicacion, 60, 60, 1950, 390);
    Text_Puerto = new QLineEdit("1", fc);
    nombrar(Text_Puerto, "Text_Puerto");
    Text_Puerto->setAccessibleName("Puerto COM");
    {
        // The port box lies on the button, over the blanks that follow "COM:" in its caption.
        const QFontMetricsF m(Btn_Ajustes_Comunicacion->font());
        const QString sCaption = Btn_Ajustes_Comunicacion->text();
        const double dCentro = 60 + 1950 / 2.0;
        const double dInicio = dCentro - plataforma::pixelesATwips(1) * m.horizontalAdvance(sCaption) / 2;
        const double dCom = plataforma::pixelesATwips(1) * m.horizontalAdvance(sCaption.trimmed());
        const double dLeft = std::nearbyint(dInicio + dCom + 60);
        ubicar(Text_Puerto, dLeft, 120, qMin(480.0, 60 + 1950 - 75 - dLeft), 270);
    }
    QList<QLabel*> cargar;
    boton(Btn_Conectar, "Btn_Conectar", "Conectar", fc);
    ubicar(Btn_Conectar, 2070, 60, 1140, 390);
    boton(Btn_Desconectar, "Btn_Desconectar", "Desconectar", fc);
    ubicar(Btn_Desconectar, 3270, 60, 1260, 390);
    etiqueta(Picture_Conectado, "Picture_Conectado", QString(), fc);
    Picture_Conectado->setPixmap(fImagenEstadoConexion(true));
    etiqueta(Picture_Desconectado, "Picture_Desconectado", QString(), fc);
    Picture_Desconectado->setPixmap(fImagenEstadoConexion(false));
    Picture_Desconectado->setToolTip("Estado Desconectado");
    for (QLabel* l : {Picture_Conectado, Picture_Desconectado}) ubicar(l, 60, 510, 360, 360);
    etiqueta(Picture_Pulso, "Picture_Pulso", QString(), fc);
    ubicar(Picture_Pulso, 480, 622, 795, 135);
    marco(Frame_Advertencia_Desconectado, "Frame_Advertencia_Desconectado", QString(), fc);
    ubicar(Frame_Advertencia_Desconectado, 1380, 480, 3120, 420);
    List_Registros = new QListWidget(fc);
    nombrar(List_Registros, "List_Registros");
    List_Registros->setToolTip("Registro De Conexiones");
    List_Registros->setAccessibleName("Registro De Conexiones");
    // Long lines wrap at the log's width instead of running past it.
    List_Registros->setWordWrap(true);
    List_Registros->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ubicar(List_Registros, kLeftRegistros, 45, d::kAnchoCliente - kLeftConexion - kLeftRegistros - 187.5, kAltoBarra - 90);
    setTabOrder(Btn_Registrar_Datos, Btn_Ajustes_Comunicacion);
    setTabOrder(Btn_Ajustes_Comunicacion, Text_Puerto);
    setTabOrder(Text_Puerto, Btn_Conectar);
    setTabOrder(Btn_Conectar, Btn_Desconectar);
    setTabOrder(Btn_Desconectar, List_Registros);

    // Information row: the detected and the selected device, the title and the loading banners.
    marco(Frame_Dispositivo_Seleccionado, "Frame_Dispositivo_Seleccionado", QString(), c);
    ubicar(Frame_Dispositivo_Seleccionado, kLeftSeleccionado, kTopInformacion, kAnchoSeleccionado, kAltoInformacion);
    etiqueta(Lbl_Info_Mensaje_1, "Lbl_Info_Mensaje_1", "Equipo Detectado", c);
    etiqueta(Lbl_Info_Mensaje_2, "Lbl_Info_Mensaje_2", "Equipo Seleccionado", c);
    // The loading banner and the poll's progress, one above the other right of the device frames;
    // the loading one covers both places while a device loads.
    marco(Frame_Info_Carga, "Frame_Info_Carga", QString(), c);
    {
        QLabel* l = nullptr;
        etiqueta(l, "Label_Info_Carga", "Cargando Dispositivo", Frame_Info_Carga);
        ProgressBar_Info_Carga = new QProgressBar(Frame_Info_Carga);
        nombrar(ProgressBar_Info_Carga, "ProgressBar_Info_Carga");
        ProgressBar_Info_Carga->setTextVisible(false);
    }
    Frame_Info_Carga->hide();
    marco(Frame_ProgressBar_Lectura, "Frame_ProgressBar_Lectura", QString(), c);
    {
        // The poll's caption goes here; it is found by its name.
        QLabel* l = nullptr;
        etiqueta(l, "Label_Actualizando_Datos", "actualizando datos", Frame_ProgressBar_Lectura);
        ProgressBar_Lectura = new QProgressBar(Frame_ProgressBar_Lectura);
        nombrar(ProgressBar_Lectura, "ProgressBar_Lectura");
        ProgressBar_Lectura->setTextVisible(false);
    }
    srUbicarAvisos();
    etiqueta(Label1, "Label1", "TALMERA", c);
    QFont fuente = Label1->font();
    fuente.setPointSize(16);
    fuente.setBold(true);
    Label1->setFont(fuente);
    {
        const double dAncho = plataforma::pixelesATwips(QFontMetrics(fuente).horizontalAdvance(Label1->text()) + 8);
        ubicar(Label1, std::nearbyint(d::kAnchoCliente * 0.75 - dAncho / 2), kTopInformacion + 60, dAncho, 450);
    }
    // On a narrow window the title slides under the banners, which only show for a moment.
    Label1->lower();

    // The tabbed area.
    Tab_Componentes = new plataforma::Pestanas(c, 4);
    nombrar(Tab_Componentes, "Tab_Componentes");
    Tab_Componentes->setTabsPerRow(4);
    Tab_Componentes->setTabCaption(0, " PRINCIPAL");
    Tab_Componentes->setTabCaption(1, "  EQUIPO EN LÍNEA");
    Tab_Componentes->setTabCaption(2, " REPORTES");
    Tab_Componentes->setTabCaption(3, " GRÁFICOS");
    ubicar(Tab_Componentes, kLeftTabComponentes, d::kTopTabComponentes, d::kAnchoCliente - 375,
           std::nearbyint(d::kAltoCliente + d::kAltoMarcoVentana - d::kTopTabComponentes - 937.5));
    // The reading banner lies on the tabbed area at the right end of its row of tabs: it covers
    // neither a page nor the information row, where the connection log goes on a narrow window.
    marco(Frame_Mensaje_Leyendo, "Frame_Mensaje_Leyendo", QString(), Tab_Componentes);
    Frame_Mensaje_Leyendo->setFlat(true);
    Frame_Mensaje_Leyendo->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0px; padding: 0px; background-color: %1; }")
                                             .arg(plataforma::fcColor(0x00800080).name()));
    Frame_Mensaje_Leyendo->resize(px(5535), px(735));
    {
        QLabel* Label23 = nullptr;
        etiqueta(Label23, "Label23", "Leyendo Dispositivo... por favor espere...", Frame_Mensaje_Leyendo);
        QFont fuente(QStringLiteral("Arial"));
        fuente.setPointSize(12);
        Label23->setFont(fuente);
        QPalette pal = Label23->palette();
        pal.setColor(QPalette::WindowText, plataforma::fcColor(0x0000FFFF));
        Label23->setPalette(pal);
        Label23->setAlignment(Qt::AlignCenter);
        Label23->setWordWrap(true);
        Label23->setGeometry(Frame_Mensaje_Leyendo->rect().adjusted(4, 2, -4, -2));
    }
    Tab_Componentes->setEsquina(Frame_Mensaje_Leyendo);
    Frame_Mensaje_Leyendo->hide();

    // Page 0: device tree, device list, network map.
    QWidget* p0 = Tab_Componentes->pagina(0);
    lista(TreeView1, "TreeView1", p0);
    TreeView1->setHeaderHidden(true);
    TreeView1->setAccessibleName("Dispositivos");
    ubicar(TreeView1, 90, 90, kAnchoArbol, 6000);
    lista(ListView1, "ListView1", p0);
    ListView1->setAccessibleName("Lista De Dispositivos");
    ubicar(ListView1, 90 + kAnchoArbol + 90, 90, 9000, 3000);
    srCrearControlesPlano();
    if (Frame_Plano) ubicar(Frame_Plano, 90 + kAnchoArbol + 90, 3180, 9000, 3000);
    marco(Frame_Mensaje_Ayuda_Inicial, "Frame_Mensaje_Ayuda_Inicial", QString(), p0);
    Frame_Mensaje_Ayuda_Inicial->setAutoFillBackground(true);
    ubicar(Frame_Mensaje_Ayuda_Inicial, 90 + kAnchoArbol + 600, 1650, 6000, 840);
    {
        auto* texto = new QLabel("Ha cargado una lista de varios dispositivos. Haga clic en la lista sobre el nombre "
                                 "del dispositivo con el que desea trabajar",
                                 Frame_Mensaje_Ayuda_Inicial);
        texto->setObjectName("Lbl_Mensaje_Ayuda_Inicial");
        texto->setWordWrap(true);
        ubicar(texto, 150, 105, 5700, 630);
        // A click anywhere on the hint puts it away.
        Frame_Mensaje_Ayuda_Inicial->installEventFilter(this);
        texto->installEventFilter(this);
    }
    Frame_Mensaje_Ayuda_Inicial->hide();
    setTabOrder(TreeView1, ListView1);
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });

    // Page 1: the property tabs.
    QWidget* p1 = Tab_Componentes->pagina(1);
    Pagina_Propiedades = new PaginaPropiedades(p1, &ImageList_Iconos, &ImageList2);
    Tab_Propiedades = Pagina_Propiedades->Tab_Propiedades;
    Tab_Propiedades->setTabsPerRow(6);
    ubicar(Tab_Propiedades, 60, 45, 14700, 7995);
    Picture_Tabla = Pagina_Propiedades->Picture_Tabla;
    Combo_Auxiliar_Historico = Pagina_Propiedades->Combo_Auxiliar_Historico;
    // No device, no property tabs: the page shows only its own colour until a model is built.
    Tab_Propiedades->hide();
    Pagina_Propiedades->srFijarMensajeLeyendo(Frame_Mensaje_Leyendo);
    // Scrolling a table page repaints it through the refresh, posted so it never runs inside a read.
    Pagina_Propiedades->srActualizarPantalla = [] { srPedirActualizacionPantalla(); };
    // The builder and the formatters reach the panels through these two.
    srFijarPanelesPropiedades(Pagina_Propiedades);
    srFijarVistaValores(Pagina_Propiedades);
    // "Aceptar" of the preferences paints the panels with the record it has just completed.
    srFijarAplicarPreferenciasPaneles([this] { Pagina_Propiedades->srAplicarPreferencias(tPreferencias); });
    // Hook: the table page's scroll bars run the display refresh once the poll cycle provides it.

    // Page 2: reports.
    QWidget* p2 = Tab_Componentes->pagina(2);
    boton(Btn_Datos_Generar_Informe, "Btn_Datos_Generar_Informe", "Generar Reporte", p2, "Genera el reporte");
    boton(Btn_Datos_Imprimir, "Btn_Datos_Imprimir", "Imprimir Reporte", p2, "Imprime el reporte");
    boton(Btn_Datos_Ajustes, "Btn_Datos_Ajustes", "Ajustes Reporte", p2,
          "Establece que grupos de variables aparecerán en el reporte");
    boton(Btn_Datos_Guardar, "Btn_Datos_Guardar", "Guardar/Recuperar Reporte", p2,
          "Abre un reporte o Guarda el reporte con un nombre específico");
    ubicar(Btn_Datos_Generar_Informe, 90, 60, 2100, 390);
    ubicar(Btn_Datos_Imprimir, 2250, 60, 2100, 390);
    ubicar(Btn_Datos_Ajustes, 4410, 60, 2100, 390);
    ubicar(Btn_Datos_Guardar, 6570, 60, 3000, 390);
    setTabOrder(Btn_Datos_Generar_Informe, Btn_Datos_Imprimir);
    setTabOrder(Btn_Datos_Imprimir, Btn_Datos_Ajustes);
    setTabOrder(Btn_Datos_Ajustes, Btn_Datos_Guardar);
    etiqueta(Lbl_Reporte_Archivo, "Lbl_Reporte_Archivo", QString(), p2);
    ubicar(Lbl_Reporte_Archivo, 9720, 135, 5000, 240);
    Tab_Datos = new plataforma::Pestanas(p2, 5);
    nombrar(Tab_Datos, "Tab_Datos");
    Tab_Datos->setTabsPerRow(5);
    Tab_Datos->setTabCaption(0, "Reporte");
    Tab_Datos->setTabCaption(1, "Variables");
    Tab_Datos->setTabCaption(2, "Tablas");
    Tab_Datos->setTabCaption(3, "Mapa de Memoria");
    Tab_Datos->setTabCaption(4, " Previsualización");
    ubicar(Tab_Datos, 60, 540, 14700, 7440);
    lista(ListView_Reporte_Completo, "ListView_Reporte_Completo", Tab_Datos->pagina(0));
    lista(ListView_Reporte, "ListView_Reporte", Tab_Datos->pagina(1));
    lista(ListView_Tablas, "ListView_Tablas", Tab_Datos->pagina(2));
    lista(ListView_Memoria, "ListView_Memoria", Tab_Datos->pagina(3));
    for (QTreeWidget* lv : {ListView_Reporte_Completo, ListView_Reporte, ListView_Tablas, ListView_Memoria})
        ubicar(lv, 45, 45, 14000, 6600);
    {
        // The preview page is the reports' own; the report procedures reach this page's controls
        // through ControlesReporte().
        auto* pagina = new PaginaPrevisualizacion(Tab_Datos->pagina(4));
        pagina->bDimensionadaPorVentana = true;
        ubicar(pagina, 0, 0, 14640, 6960);
        Frame_Reporte_Previsualizacion = pagina->Frame_Reporte_Previsualizacion;
        Picture_Reporte_Previsualizacion = pagina->Picture_Reporte_Previsualizacion;
        VScroll_Reporte_Previsualizacion = pagina->VScroll_Reporte_Previsualizacion;
        srCrearMarcoMensaje(p2);
        tControlesReporte& c = ControlesReporte();
        c.Tab_Componentes = Tab_Componentes;
        c.Tab_Datos = Tab_Datos;
        c.Tab_Propiedades = Tab_Propiedades;
        c.ListView_Reporte = ListView_Reporte;
        c.ListView_Tablas = ListView_Tablas;
        c.ListView_Reporte_Completo = ListView_Reporte_Completo;
        c.Lbl_Reporte_Archivo = Lbl_Reporte_Archivo;
        c.Btn_Datos_Ajustes = Btn_Datos_Ajustes;
        c.Btn_Datos_Generar_Informe = Btn_Datos_Generar_Informe;
        c.Btn_Datos_Guardar = Btn_Datos_Guardar;
        c.Btn_Datos_Imprimir = Btn_Datos_Imprimir;
        c.Pagina = pagina;
        c.ImageList_Fotos_Dispositivos = &ImageList_Fotos_Dispositivos;
        srConectarControlesReporte();
        connect(Btn_Reporte, &QPushButton::clicked, this, [] { srPedirReporte(); });
    }

    // Page 3: chart, the chart's own page.
    QWidget* p3 = Tab_Componentes->pagina(3);
    Pagina_Grafico = new PaginaGrafico(p3);
    // The display refresh logs the measured values through the trend files.
    srFijarRegistroTendencia(srRegistrarTendencia);
    Pagina_Grafico->fsDirectorioReportes = [] {
        return tPreferencias.sDirectorioReportes.isEmpty() ? fsDirectorioReportesPorDefecto() : tPreferencias.sDirectorioReportes;
    };
    ubicar(Pagina_Grafico, 0, 0, 14955, 8000);
    Frame_Grafico = Pagina_Grafico->Frame_Grafico;
    Picture_Grafico = Pagina_Grafico->Picture_Grafico;
    Picture_Grafico_Aux = Pagina_Grafico->Picture_Grafico_Aux;
    Btn_Maximizar = Pagina_Grafico->Btn_Maximizar;
    Btn_Minimizar = Pagina_Grafico->Btn_Minimizar;
    Pagina_Grafico->fbPaginaMostrada = [this] { return Tab_Componentes->Tab() == 3; };
    // The chart area follows the tab area; maximised, the tab control covers the client area with
    // its row of tabs above the top edge, the toolbar and its frames hidden.
    Pagina_Grafico->srAjustarDimensionesVentana = [this] { srAjustarDimensionesGrafico(); };
    Pagina_Grafico->srMostrarMaximizado = [this](bool bMaximizado) {
        for (QWidget* w : {static_cast<QWidget*>(Frame_Barra_De_Herramientas), static_cast<QWidget*>(Frame_Datos_Conexion),
                           static_cast<QWidget*>(Toolbar1)})
            w->setVisible(!bMaximizado);
        srAjustarGraficoMaximizado();
        srAjustarDimensionesGrafico();
    };
    connect(Tab_Componentes, &plataforma::Pestanas::Click, this, [this] {
        if (Tab_Componentes->Tab() != 3) return;
        Pagina_Grafico->srAjustarDimensionesGrafico();
        srDibujarGrafico();
    });

    connect(Btn_Registrar_Datos, &QPushButton::clicked, this, &Form1::Btn_Registrar_Datos_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool Form1::Form_Load()
{
    // The main loop runs from the moment the window is loaded: it ends the splash below.
    Timer1->start();

    // No request is left from before.
    bPedidoAbrirArchivo = false;
    bPedidoReporte = false;
    bEquipoCargado = false;
    // The device list first.
    Tab_Componentes->setTab(0);
    // Trend logging: the toggle leaves it on.
    bRegistrarDatos = false;
    iGrupoMediciones = -1;
    iGrupoConfiguracion = 0;
    Btn_Registrar_Datos_Click();
    // Start values of the loop and link state.
    iPuertoActual = 1;
    dValorF43 = 1.0;
    bArchivoGeneralLeido = false;
    bRefrescarGraficoAutomatico = false;
    iContadorRefrescoGrafico = 0;
    bGraficoMaximizado = false;
    bCargandoEquipo = false;
    iContadorPresentacion = 0;
    bPresentacionActiva = true;
    // The splash: the main loop hides the splash on its 12th tick, which ends this wait. The wait watches
    // the flag rather than the dialog's own loop: a tick may already run while the splash shows.
    {
        FormPresentacion* splash = Form_Presentacion().get();
        splash->setWindowModality(Qt::ApplicationModal);
        splash->show();
        while (bPresentacionActiva && !m_bTerminado) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (m_bTerminado) return true;
    // Preferences: loading the window runs srInicializarPreferencias (defaults, then
    // "_preferido.cfg"); once is enough, so a damaged file is reported once.
    Form_Preferencias().get();
    // Help page.
    sArchivoAyuda = fsPaginaAyuda();
    // Writing to relays stays locked.
    bBloqueoEscritura = false;
    srDeshabilitarFuncionesEdicion();
    // Properties grouped by subgroup.
    bAgruparPorSubgrupos = true;
    // Caption.
    srActualizarCabecera();
    // The selected-model box only shows on a mismatch.
    Frame_Dispositivo_Seleccionado->hide();
    Lbl_Info_Mensaje_1->hide();
    Lbl_Info_Mensaje_2->hide();
    // Pictures; a missing one ends the program.
    if (!fbCargarListasImagenes()) {
        srTerminarPrograma();
        return false;
    }
    // No polling until a device is loaded.
    bPermitirLectura = false;
    // Device list columns.
    srAgregarColumnas();
    // Catalogue and register maps; a missing catalogue ends the program.
    if (!srLeerArchivoDispositivos()) {
        srTerminarPrograma();
        return false;
    }
    // ListView1 shows the small pictures of ImageList_Mini_Fotos_Dispositivos
    ListView1->setIconSize(QSize(16, 16));
    // Memory-map list columns.
    srColumnas(ListView_Memoria, {{"Grupo", 1500}, {"Direccion", 1500}, {"Descripcion", 1500}, {"Acceso", 1500},
                                  {"Min", 1500}, {"Max", 1500}, {"Paso", 1500}, {"Unidad", 1500},
                                  {"TipoFormato", 1500}, {"ValorFabrica", 1500}});
    srVistaReporte(ListView_Memoria);
    // Chart maximise button.
    Btn_Maximizar->show();
    Btn_Minimizar->hide();
    // No list, no device, no link yet.
    iNumeroEquipos = 0;
    sArchivoGeneral.clear();
    sEquipoSeleccionado.clear();
    iModeloSeleccionado = -1;
    iNumeroGrupos = 0;
    Tab_Componentes->setTab(0);
    Identificacion.sNombreModelo.clear();
    Identificacion.iTensionNominal = -1;
    bConectado = false;
    bDetectando = false;
    bPedidoDetectar = false;
    bGenerandoReporte = false;
    bModoActualizacion = false;
    bEsperandoConexionTCP = false;
    bSaltarLectura = false;
    // Disconnected display.
    Picture_Conectado->hide();
    Picture_Desconectado->show();
    Frame_Advertencia_Desconectado->hide();
    sArchivoGeneral.clear();
    Modbus().srMostrarDesconectado(0);
    // The window.
    show();
    srAjustarAPantalla();
    // The error-report button only when there are reports.
    Btn_Errores->setVisible(fbExisteArchivo(plataforma::fsRutaPrograma("dat/errores.txt")));
    // Device list tab again (showing may have changed it).
    Tab_Componentes->setTab(0);
    // Chart.
    srInicializarGrafico();
    // The activity strip draws green on black
    Picture_Pulso->setAutoFillBackground(true);
    {
        QPalette pal = Picture_Pulso->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, plataforma::fcColor(plataforma::RGB(0, 255, 0)));
        Picture_Pulso->setPalette(pal);
    }
    // Reading banners hidden.
    Frame_Mensaje_Leyendo->hide();
    Frame_ProgressBar_Lectura->hide();
    // First data tab.
    Tab_Datos->setTab(0);
    // Port detection only when asked.
    bDetectarPuertosSiempre = false;
    // The connection wizard; the main loop serves the wizard's requests while it is open
    if (!m_bTerminado) srMostrarModal(Form_Hechicero().get());
    if (m_bTerminado) return true;
    // The fault selector of a model with a complementary history group.
    if (!tConfiguracionHistorico.sGrupoComplementarioHistorico.isEmpty()) {
        Combo_Auxiliar_Historico->show();
        Form_Resize();
    }
    return true;
}

bool Form1::fbCargarListasImagenes()
{
    struct tImagen {
        plataforma::ListaImagenes* lista;
        const char* sClave;
        const char* sArchivo;
    };
    const tImagen aImagenes[] = {
        {&ImageList2, "FONDO", "imag/led_rojo_apagado_16x16.bmp"},
        {&ImageList2, "LED_APAGADO", "imag/led_rojo_apagado_16x16.bmp"},
        {&ImageList2, "LED_ENCENDIDO", "imag/led_rojo_encendido_16x16.bmp"},
        {&ImageList_Fotos_Dispositivos, "ZKA", "imag/ZKA_peq.gif"},
        {&ImageList_Fotos_Dispositivos, "ZORVIN I", "imag/ZORVIN_I_peq.gif"},
        {&ImageList_Fotos_Dispositivos, "ZORVIN II", "imag/ZORVIN_II_peq.gif"},
        {&ImageList_Fotos_Dispositivos, "ZORVIN III", "imag/ZORVIN_III_peq.gif"},
        {&ImageList_Iconos, "ID", "imag/identificación.gif"},
        {&ImageList_Iconos, "MEDICIONES", "imag/mediciones.gif"},
        {&ImageList_Iconos, "CONFIGURACIÓN", "imag/configuración.bmp"},
        {&ImageList_Iconos, "HISTÓRICO", "imag/histórico_reloj.bmp"},
        {&ImageList_Iconos, "LUPA", "imag/lupa.gif"},
    };
    for (const tImagen& i : aImagenes) {
        const QString sRuta = plataforma::fsRutaPrograma(QString::fromUtf8(i.sArchivo));
        if (!i.lista->agregar(QString::fromUtf8(i.sClave), sRuta)) {
            plataforma::MsgBox("No se pudo cargar la imagen: " + sRuta);
            return false;
        }
    }
    ImageList2.setColorMascara(0xFFFFFF);
    return true;
}

void Form1::srAgregarColumnas()
{
    const QList<QPair<QString, int>> tablas = {{"A", 3000}, {"B", 1500}, {"C", 1500}, {"D", 1500}, {"E", 1500},
                                               {"F", 750}, {"G", 750}, {"H", 750}, {"I", 750}, {"J", 750},
                                               {"K", 750}, {"L", 750}, {"M", 750}, {"N", 750}, {"Ñ", 750}};
    srColumnas(ListView1, {{"Nombre", 3000}, {"Tipo", 1500}, {"Dir MB", 1500}, {"Comentario", 6000}});
    srVistaReporte(ListView1);
    srColumnas(ListView_Reporte, {{"Campo", 4500}, {"Valor", 7500}});
    srVistaReporte(ListView_Reporte);
    srColumnas(ListView_Tablas, tablas);
    srVistaReporte(ListView_Tablas);
    srColumnas(ListView_Reporte_Completo, tablas);
    srVistaReporte(ListView_Reporte_Completo);
}

bool Form1::srLeerArchivoDispositivos()
{
    // The device photos go in front of the pictures the start-up put in the list: the models take
    // positions 1 to n, "SIN_IMAGEN" n + 1, and the earlier pictures follow.
    plataforma::ListaImagenes anteriores = ImageList_Fotos_Dispositivos;
    ImageList_Fotos_Dispositivos.limpiar();

    auto agregar = [](plataforma::ListaImagenes& lista, const QString& sClave, const QString& sArchivo) {
        // A picture that does not load keeps its place, so positions still follow the catalogue.
        if (!lista.agregar(sClave, plataforma::fsRutaPrograma("imag/" + sArchivo))) lista.agregar(sClave, QPixmap());
    };
    const bool bSeguir = fbLeerCatalogo([&](int iPosicion) {
        const tTipoDispositivo& t = aTiposDispositivo[iPosicion];
        Form_Agregar()->Combo_Nuevo_Dispositivo_Tipo->addItem(t.sTipoInterno);
        if (!fbProbarImagenesModelo(iPosicion)) return false;
        agregar(ImageList_Iconos_Dispositivos, t.sTipoInterno, t.sArchivoIcono);
        agregar(ImageList_Fotos_Dispositivos, t.sTipoInterno, t.sArchivoFoto);
        agregar(ImageList_Mini_Fotos_Dispositivos, t.sTipoInterno, "mini_" + t.sArchivoFoto);
        agregar(ImageList_Iconofotos_Dispositivos, t.sTipoInterno, "iconofoto_" + t.sArchivoFoto);
        return true;
    });
    if (!bSeguir) return false;
    agregar(ImageList_Fotos_Dispositivos, "SIN_IMAGEN", "sin_imagen.gif");
    for (const char* sClave : kFotosIniciales)
        if (anteriores.indice(sClave) > 0) ImageList_Fotos_Dispositivos.agregar(sClave, anteriores.imagen(QString(sClave)));
    return true;
}

QString Form1::fsCabecera(const QString& sArchivo, const QString& sVersion)
{
    // The list path may use either separator.
    const int iBarra = qMax(sArchivo.lastIndexOf('\\'), sArchivo.lastIndexOf('/'));
    const QString sNombre = iBarra >= 0 ? sArchivo.mid(iBarra + 1) : sArchivo;
    const int iPunto = sVersion.indexOf('.');
    const QString sVersionMayor = iPunto >= 1 ? sVersion.left(iPunto) : sVersion;
    const QString sBlancos(8, ' ');
    return "QUAREL, Ventoria" + sBlancos + "TALMERA" + " v " + sVersionMayor + sBlancos + sNombre;
}

void Form1::srActualizarCabecera()
{
    setWindowTitle(fsCabecera(sArchivoGeneral, QString::fromLatin1(kVersion)));
}

void Form1::srMostrarModal(QWidget* w)
{
    if (!w) return;
    QPointer<QWidget> p = w;
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    // Closed (hidden or destroyed) by its own buttons, or by the end of the program.
    while (p && p->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool Form1::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && Frame_Mensaje_Ayuda_Inicial
        && (o == Frame_Mensaje_Ayuda_Inicial || o->parent() == Frame_Mensaje_Ayuda_Inicial))
        Frame_Mensaje_Ayuda_Inicial_Click();
    return QWidget::eventFilter(o, e);
}

void Form1::ListView1_ItemClick(QTreeWidgetItem* Item0)
{
    bPedidoClickLista = true;
    oItemPulsado = tItemPulsado{Item0->text(0), Item0->text(1)};
    // The list lies on this tab control: no other device can be clicked until the road ends.
    Tab_Componentes->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Shut-down

void Form1::closeEvent(QCloseEvent* e)
{
    bool bCancelar = false;
    if (!m_bTerminado) Form_Unload(bCancelar);
    if (bCancelar) e->ignore();
    else e->accept();
}

void Form1::Form_Unload(bool& Cancel)
{
    // No poll starts while the question is open; No or Cancel gives back what was allowed before.
    const bool bPermitirAntes = bPermitirLectura;
    bPermitirLectura = false;
    const int iRespuesta = plataforma::MsgBox("Desea Salir de Programa", plataforma::vbYesNoCancel + plataforma::vbQuestion);
    if (iRespuesta == plataforma::vbYes) {
        Cancel = false;
        srTerminarPrograma();
    } else {
        Cancel = true;
        bPermitirLectura = bPermitirAntes;
    }
}

void Form1::MenuItem_Salir_Click()
{
    srRestaurarGraficoMaximizado();
    // No question, but the same closing as the Yes answer.
    srTerminarPrograma();
}

void Form1::srTerminarPrograma()
{
    if (m_bTerminado) return;
    m_bTerminado = true;
    Bucle->srTerminar();
    Timer1->stop();
    Serial().Cerrar_Puerto();
    Modbus().Cerrar_Puerto();
    // Every other window closes; a modal one returns from its wait. The windows loaded on first
    // use are destroyed once control is back in the event loop, never under their own handlers.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this) continue;
        if (w->isVisible()) w->close();
    }
    auto descargar = [](auto& ventana) {
        if (ventana.cargada()) ventana.get()->deleteLater();
    };
    descargar(Form_Agregar());
    descargar(Form_Hechicero());
    descargar(Form_Preferencias());
    descargar(Form_Acerca_De());
    descargar(Form_Errores());
    descargar(Form_Guardar_Memoria());
    descargar(Form_Recuperar_Memoria());
    descargar(Form_Detectar());
    descargar(Form_Detectar_Mensaje());
    descargar(Modbus_Opciones_Avanzadas());
    descargar(Form_Abrir());
    descargar(Form_Guardar());
    descargar(Form_Reporte());
    descargar(Form_Presentacion());
    hide();
    // End the event loop (and any nested one) when one runs; before it runs, main sees the flag.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}
