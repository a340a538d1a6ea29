/*
 * Builds and runs the user preferences dialog: tab background, value and label colours, font size,
 * row colours A to D, map grouping, and saving or recovering ".cfg" files. The constructor lays
 * every widget out in twips and wires the handlers. Form_Load fills the shared tPreferencias with
 * defaults and then reads the preferred file, and srMostrarPreferencias copies tPreferencias into
 * the widgets. Colour buttons write straight into tPreferencias and repaint their swatches, while
 * Aceptar reads the remaining widgets back, redraws the LED background in the main window, runs
 * the panel hook and unloads. The single window is reached through Form_Preferencias().
 */
#include "app/form_preferencias.h"
#include "reports/form_reporte.h"

#include "app/form1.h"
#include "catalogue/modelo.h"
#include "platform/colores.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/selector_archivos.h"
#include "platform/selector_color.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"
#include "state/preferencias.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

using plataforma::twipsAPixeles;

// Design values of the swatches.
constexpr qint32 kBlancoSistema = qint32(0x80000009);
constexpr qint32 kGris = 0x00808080;
constexpr qint32 kOtro = 0x00E0E0E0;
constexpr qint32 kEtiquetas = 0x00C00000;

// The font sizes "Aceptar" takes from the size box.
constexpr int kTamannoMinimo = 6;
constexpr int kTamannoMaximo = 72;

// Hook run by Aceptar after the preferences are taken; it stays empty until
// srFijarAplicarPreferenciasPaneles sets it, and Aceptar skips it while empty.
std::function<void()> aplicarPaneles;

}

// ---------------------------------------------------------------------------------------------
// Swatches

MuestraColor::MuestraColor(const QString& sTexto, qint32 lFondo, QWidget* parent) : QLabel(sTexto, parent)
{
    // Without auto-fill the label would not paint its Window palette role, so the background
    // colour set in srPintar would not show.
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    // The field is set directly rather than through setBackColor, whose equality test could skip
    // the first paint when the initial colour matches the field's starting value.
    m_lFondo = lFondo;
    srPintar();
}

void MuestraColor::setBackColor(qint32 lColor)
{
    // An unchanged colour skips the palette copy and repaint; srMostrarPreferencias calls these
    // setters on every swatch each time, so most calls end here.
    if (lColor == m_lFondo) return;
    m_lFondo = lColor;
    srPintar();
}

void MuestraColor::setForeColor(qint32 lColor)
{
    if (lColor == m_lLetra) return;
    m_lLetra = lColor;
    srPintar();
}

void MuestraColor::srPintar()
{
    // Works on a copy of the current palette so that only the two roles change and the rest of the
    // inherited palette is kept.
    QPalette p = palette();
    p.setColor(QPalette::Window, plataforma::fcColor(m_lFondo));
    p.setColor(QPalette::WindowText, plataforma::fcColor(m_lLetra));
    setPalette(p);
}

// ---------------------------------------------------------------------------------------------
// The window

FormPreferencias::FormPreferencias(QWidget* parent) : DialogoDescargable(parent)
{
    setObjectName("Form_Preferencias");
    setWindowTitle("Preferencias");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size comes from design measures in twips, converted to pixels for the current
    // screen, so the dialog cannot be resized and the twips positions below stay in place.
    setFixedSize(twipsAPixeles(10320), twipsAPixeles(7080));

    // These helpers create a widget, name it after its member, and place it in twips inside the
    // given parent. Object names are the member names, so code that looks widgets up by name finds
    // them.
    auto nombrar = [](QWidget* w, const char* s) { w->setObjectName(s); };
    auto marco = [&](QGroupBox*& g, const char* sNombre, const QString& sTitulo, double x, double y, double an, double al) {
        g = new QGroupBox(sTitulo, this);
        nombrar(g, sNombre);
        plataforma::srMoverTwips(g, x, y, an, al);
    };
    auto boton = [&](QPushButton*& b, const char* sNombre, const QString& sTexto, QWidget* padre, double x, double y,
                     double an, double al, const QString& sAyuda = QString()) {
        b = new QPushButton(sTexto, padre);
        nombrar(b, sNombre);
        plataforma::srMoverTwips(b, x, y, an, al);
        // The hint goes to both tooltip and accessible name, because each "Color" button shows the
        // same caption and only the hint says which colour it changes.
        if (!sAyuda.isEmpty()) {
            b->setToolTip(sAyuda);
            b->setAccessibleName(sAyuda);
        }
    };
    auto muestra = [&](MuestraColor*& m, const char* sNombre, const QString& sTexto, qint32 lFondo, QWidget* padre,
                       double x, double y, double an, double al) {
        m = new MuestraColor(sTexto, lFondo, padre);
        nombrar(m, sNombre);
        plataforma::srMoverTwips(m, x, y, an, al);
    };
    auto opcion = [&](QRadioButton*& o, const char* sNombre, const QString& sTexto, QWidget* padre, double x, double y,
                      double an) {
        o = new QRadioButton(sTexto, padre);
        nombrar(o, sNombre);
        // Radio buttons all use a 300-twip height, so only x, y and width are passed.
        plataforma::srMoverTwips(o, x, y, an, 300);
    };

    Lbl_Titulo = new QLabel("Preferencias del Usuario", this);
    nombrar(Lbl_Titulo, "Lbl_Titulo");
    QFont fTitulo = Lbl_Titulo->font();
    fTitulo.setPointSize(14);
    fTitulo.setBold(true);
    Lbl_Titulo->setFont(fTitulo);
    plataforma::srMoverTwips(Lbl_Titulo, 120, 120, 9000, 420);

    // Left column
    marco(Frame_Fondo_Lenguetas, "Frame_Fondo_Lenguetas", "Fondo de Lenguetas", 120, 660, 4920, 1500);
    opcion(Option_Preferencias_Fondo_Blanco, "Option_Preferencias_Fondo_Blanco", "Fondo Blanco", Frame_Fondo_Lenguetas,
           240, 330, 1800);
    opcion(Option_Preferencias_Fondo_Gris, "Option_Preferencias_Fondo_Gris", "Fondo Gris", Frame_Fondo_Lenguetas, 240,
           705, 1800);
    opcion(Option_Preferencias_Fondo_Otro, "Option_Preferencias_Fondo_Otro", "Otro", Frame_Fondo_Lenguetas, 240, 1080,
           1800);
    // White is the starting choice, but srMostrarPreferencias always switches to "Otro" once
    // preferences have been read.
    Option_Preferencias_Fondo_Blanco->setChecked(true);
    // The three tab swatches start on their design values; srMostrarPreferencias only ever
    // repaints the "Otro" one.
    muestra(Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Blanco, "Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Blanco",
            QString(), kBlancoSistema, Frame_Fondo_Lenguetas, 2160, 345, 720, 270);
    muestra(Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Gris, "Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Gris",
            QString(), kGris, Frame_Fondo_Lenguetas, 2160, 720, 720, 270);
    muestra(Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro, "Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro",
            QString(), kOtro, Frame_Fondo_Lenguetas, 2160, 1095, 720, 270);
    boton(Btn_Preferencias_Lenguetas_Color_Fondo_Otro, "Btn_Preferencias_Lenguetas_Color_Fondo_Otro", "Color",
          Frame_Fondo_Lenguetas, 3060, 1050, 1200, 345, "Color de fondo de las lengüetas");

    marco(Frame_Fuente, "Frame_Fuente", "Fuente", 120, 2280, 4920, 1980);
    auto* lblTamanno = new QLabel(QString::fromUtf8("Tamaño de Fuente"), Frame_Fuente);
    nombrar(lblTamanno, "Lbl_Preferencias_Tamanno_Fuente");
    plataforma::srMoverTwips(lblTamanno, 240, 360, 1800, 285);
    // The size box starts at "8" until srMostrarPreferencias writes the stored size.
    Text_Preferencias_Tamanno_Fuente = new QLineEdit("8", Frame_Fuente);
    nombrar(Text_Preferencias_Tamanno_Fuente, "Text_Preferencias_Tamanno_Fuente");
    // The label's text doubles as the accessible name, and the buddy link moves focus to the box
    // when the label's shortcut is used.
    Text_Preferencias_Tamanno_Fuente->setAccessibleName(lblTamanno->text());
    lblTamanno->setBuddy(Text_Preferencias_Tamanno_Fuente);
    plataforma::srMoverTwips(Text_Preferencias_Tamanno_Fuente, 2160, 330, 720, 345);
    boton(Btn_Preferencias_Fuente_Color, "Btn_Preferencias_Fuente_Color", "Color", Frame_Fuente, 240, 810, 1200, 345,
          "Color del texto de los valores");
    // The letter colour is shown as the swatch's background; the larger "Texto 123" sample shows
    // it as text colour on the value background.
    muestra(Lbl_Preferencias_Fuente_Color, "Lbl_Preferencias_Fuente_Color", QString(), 0, Frame_Fuente, 1560, 850, 720,
            270);
    boton(Btn_Preferencias_Fuente_Color_Fondo, "Btn_Preferencias_Fuente_Color_Fondo", "Color", Frame_Fuente, 240, 1290,
          1200, 345, "Color de fondo de los valores");
    muestra(Lbl_Preferencias_Fuente_Color_Fondo, "Lbl_Preferencias_Fuente_Color_Fondo", QString(), 0x00E0E0E0,
            Frame_Fuente, 1560, 1330, 720, 270);
    muestra(Lbl_Preferencias_Fuente_Muestra, "Lbl_Preferencias_Fuente_Muestra", "Texto 123", 0x00E0E0E0, Frame_Fuente,
            2640, 810, 2040, 825);

    marco(Frame_Etiquetas, "Frame_Etiquetas", "Etiquetas", 120, 4380, 4920, 900);
    boton(Btn_Preferencias_Etiquetas_Color, "Btn_Preferencias_Etiquetas_Color", "Color", Frame_Etiquetas, 240, 360, 1200,
          345, "Color de los nombres de las variables");
    muestra(Lbl_Preferencias_Etiqueta_Color, "Lbl_Preferencias_Etiqueta_Color", QString(), kEtiquetas, Frame_Etiquetas,
            1560, 400, 720, 270);
    muestra(Lbl_Preferencias_Etiqueta_Muestra, "Lbl_Preferencias_Etiqueta_Muestra", "Texto 123", kOtro, Frame_Etiquetas,
            2640, 360, 2040, 345);
    // The muestra helper sets only a background, so the label sample gets its text colour here.
    Lbl_Preferencias_Etiqueta_Muestra->setForeColor(kEtiquetas);

    marco(Frame_Mapa, "Frame_Mapa", "Mapa", 120, 5400, 4920, 1020);
    opcion(Option_Preferencias_Mapa_Subgrupos, "Option_Preferencias_Mapa_Subgrupos",
           QString::fromUtf8("Agrupar por subgrupos de interés"), Frame_Mapa, 240, 330, 4500);
    opcion(Option_Preferencias_Mapa_Todo, "Option_Preferencias_Mapa_Todo", "Mostrar el mapa completo", Frame_Mapa, 240,
           645, 4500);
    // Subgroup grouping is the default; the choice reaches bAgruparPorSubgrupos only when Aceptar
    // is pressed.
    Option_Preferencias_Mapa_Subgrupos->setChecked(true);
    Check_Variables_Ocultas = new QCheckBox("Variables Especiales", Frame_Mapa);
    nombrar(Check_Variables_Ocultas, "Check_Variables_Ocultas");
    plataforma::srMoverTwips(Check_Variables_Ocultas, 3000, 645, 1800, 300);
    // Hidden, so its handler runs only if something shows the box.
    Check_Variables_Ocultas->hide();

    // Right column
    marco(Frame_Filas_Columnas, "Frame_Filas_Columnas", "Filas y Columnas", 5160, 660, 5040, 1500);
    Check_Preferencias_Alternar_Color_Fondo = new QCheckBox("Alternar Color De Fondo", Frame_Filas_Columnas);
    nombrar(Check_Preferencias_Alternar_Color_Fondo, "Check_Preferencias_Alternar_Color_Fondo");
    plataforma::srMoverTwips(Check_Preferencias_Alternar_Color_Fondo, 240, 300, 4000, 300);
    // One row per row colour: the four rows fall on a two-by-two grid with x at 240 or 2580 and y
    // at 660 or 1065, and each swatch sits 1020 twips right of its button, e.g. 240 + 1020 = 1260.
    const struct {
        QPushButton** b;
        const char* sBoton;
        MuestraColor** m;
        const char* sMuestra;
        qint32 lFondo;
        double x, y;
        const char* sAyuda;
    } filas[] = {
        {&Btn_Preferencias_Fuente_Color_Fondo_A, "Btn_Preferencias_Fuente_Color_Fondo_A", &Lbl_Preferencias_Fuente_Muestra_A,
         "Lbl_Preferencias_Fuente_Muestra_A", 0x00C0FFFF, 240, 660, "Color de fondo A"},
        {&Btn_Preferencias_Fuente_Color_Fondo_B, "Btn_Preferencias_Fuente_Color_Fondo_B", &Lbl_Preferencias_Fuente_Muestra_B,
         "Lbl_Preferencias_Fuente_Muestra_B", 0x0080FFFF, 2580, 660, "Color de fondo B"},
        {&Btn_Preferencias_Fuente_Color_Fondo_C, "Btn_Preferencias_Fuente_Color_Fondo_C", &Lbl_Preferencias_Fuente_Muestra_C,
         "Lbl_Preferencias_Fuente_Muestra_C", 0x00C0FFC0, 240, 1065, "Color de fondo C"},
        {&Btn_Preferencias_Fuente_Color_Fondo_D, "Btn_Preferencias_Fuente_Color_Fondo_D", &Lbl_Preferencias_Fuente_Muestra_D,
         "Lbl_Preferencias_Fuente_Muestra_D", 0x0080FF80, 2580, 1065, "Color de fondo D"},
    };
    for (const auto& f : filas) {
        boton(*f.b, f.sBoton, "Color", Frame_Filas_Columnas, f.x, f.y, 900, 345, QString::fromUtf8(f.sAyuda));
        muestra(*f.m, f.sMuestra, "Texto 123", f.lFondo, Frame_Filas_Columnas, f.x + 1020, f.y, 1260, 345);
    }

    marco(Frame_Guardar, "Frame_Guardar", "Guardar", 5160, 2280, 5040, 2000);
    // The name shown here is what Form_Load copies into sArchivoPreferencias before any save.
    Text_Preferencias_Guardar = new QLineEdit("mi_configuracion.cfg", Frame_Guardar);
    nombrar(Text_Preferencias_Guardar, "Text_Preferencias_Guardar");
    Text_Preferencias_Guardar->setAccessibleName("Nombre del archivo de preferencias");
    plataforma::srMoverTwips(Text_Preferencias_Guardar, 240, 330, 2160, 345);
    File_Preferencias_Guardar = new plataforma::ListaArchivos(Frame_Guardar);
    nombrar(File_Preferencias_Guardar, "File_Preferencias_Guardar");
    plataforma::srMoverTwips(File_Preferencias_Guardar, 240, 765, 2160, 1080);
    boton(Btn_Preferencias_Guardar, "Btn_Preferencias_Guardar", "Guardar", Frame_Guardar, 2520, 315, 2400, 375);
    boton(Btn_Preferencias_Guardar_Como_Preferido, "Btn_Preferencias_Guardar_Como_Preferido", "Guardar Como Preferido",
          Frame_Guardar, 2520, 765, 2400, 375);

    marco(Frame_Recuperar, "Frame_Recuperar", "Recuperar", 5160, 4380, 5040, 2040);
    // The recovery file is named in a label rather than a box, so it changes only through the file
    // list or the two recovery buttons.
    Lbl_Preferencias_Recuperar = new QLabel("_por_defecto.cfg", Frame_Recuperar);
    nombrar(Lbl_Preferencias_Recuperar, "Lbl_Preferencias_Recuperar");
    Lbl_Preferencias_Recuperar->setFrameShape(QFrame::StyledPanel);
    Lbl_Preferencias_Recuperar->setFrameShadow(QFrame::Sunken);
    plataforma::srMoverTwips(Lbl_Preferencias_Recuperar, 240, 330, 2160, 345);
    File_Preferencias_Recuperar = new plataforma::ListaArchivos(Frame_Recuperar);
    nombrar(File_Preferencias_Recuperar, "File_Preferencias_Recuperar");
    plataforma::srMoverTwips(File_Preferencias_Recuperar, 240, 765, 2160, 1110);
    boton(Btn_Preferencias_Recuperar, "Btn_Preferencias_Recuperar", "Recuperar", Frame_Recuperar, 2520, 315, 2400, 375);
    boton(Btn_Preferencias_Recuperar_Por_Defecto, "Btn_Preferencias_Recuperar_Por_Defecto", "Restablecer Por Defecto",
          Frame_Recuperar, 2520, 765, 2400, 375);

    boton(Btn_Preferencias_Aceptar, "Btn_Preferencias_Aceptar", "Aceptar", this, 6840, 6540, 1560, 405);
    boton(Btn_Preferencias_Cancelar, "Btn_Preferencias_Cancelar", "Cancelar", this, 8520, 6540, 1560, 405);
    // Enter presses Aceptar by default.
    Btn_Preferencias_Aceptar->setDefault(true);
    Picture2 = new QLabel(this);
    nombrar(Picture2, "Picture2");
    plataforma::srMoverTwips(Picture2, 120, 6540, 900, 900);
    Picture2->hide();

    // With auto-default off, focus on these buttons does not take Enter away from Aceptar.
    for (QPushButton* b : {Btn_Preferencias_Guardar, Btn_Preferencias_Guardar_Como_Preferido, Btn_Preferencias_Recuperar,
                           Btn_Preferencias_Recuperar_Por_Defecto, Btn_Preferencias_Cancelar})
        b->setAutoDefault(false);

    connect(Btn_Preferencias_Aceptar, &QPushButton::clicked, this, &FormPreferencias::Btn_Preferencias_Aceptar_Click);
    connect(Btn_Preferencias_Cancelar, &QPushButton::clicked, this, &FormPreferencias::Btn_Preferencias_Cancelar_Click);
    connect(Btn_Preferencias_Guardar, &QPushButton::clicked, this, &FormPreferencias::Btn_Preferencias_Guardar_Click);
    // This handler is called without an object, so it is wrapped in a lambda; it reaches the
    // window through Form_Preferencias().
    connect(Btn_Preferencias_Guardar_Como_Preferido, &QPushButton::clicked, this,
            [] { FormPreferencias::Btn_Preferencias_Guardar_Como_Preferido_Click(); });
    connect(Btn_Preferencias_Recuperar, &QPushButton::clicked, this, &FormPreferencias::Btn_Preferencias_Recuperar_Click);
    connect(Btn_Preferencias_Recuperar_Por_Defecto, &QPushButton::clicked, this,
            &FormPreferencias::Btn_Preferencias_Recuperar_Por_Defecto_Click);
    connect(File_Preferencias_Guardar, &plataforma::ListaArchivos::Click, this,
            &FormPreferencias::File_Preferencias_Guardar_Click);
    connect(File_Preferencias_Recuperar, &plataforma::ListaArchivos::Click, this,
            &FormPreferencias::File_Preferencias_Recuperar_Click);
    connect(Check_Variables_Ocultas, &QCheckBox::clicked, this, &FormPreferencias::Check_Variables_Ocultas_Click);
    connect(Btn_Preferencias_Etiquetas_Color, &QPushButton::clicked, this,
            &FormPreferencias::Btn_Preferencias_Etiquetas_Color_Click);
    connect(Btn_Preferencias_Fuente_Color, &QPushButton::clicked, this, &FormPreferencias::Btn_Preferencias_Fuente_Color_Click);
    connect(Btn_Preferencias_Fuente_Color_Fondo, &QPushButton::clicked, this,
            &FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_Click);
    connect(Btn_Preferencias_Fuente_Color_Fondo_A, &QPushButton::clicked, this,
            &FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_A_Click);
    connect(Btn_Preferencias_Fuente_Color_Fondo_B, &QPushButton::clicked, this,
            &FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_B_Click);
    connect(Btn_Preferencias_Fuente_Color_Fondo_C, &QPushButton::clicked, this,
            &FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_C_Click);
    connect(Btn_Preferencias_Fuente_Color_Fondo_D, &QPushButton::clicked, this,
            &FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_D_Click);
    connect(Btn_Preferencias_Lenguetas_Color_Fondo_Otro, &QPushButton::clicked, this,
            &FormPreferencias::Btn_Preferencias_Lenguetas_Color_Fondo_Otro_Click);
}

void FormPreferencias::Form_Load()
{
    // Order matters: initialising fills tPreferencias and the widgets first, and only then is the
    // save name copied.
    srInicializarPreferencias();
    sArchivoPreferencias = Text_Preferencias_Guardar->text();
}

void FormPreferencias::srInicializarPreferencias()
{
    // The defaults are the swatches' design values; the label colour keeps its value.
    srPreferenciasIniciales(tPreferencias);
    // Each swatch's background still holds its design value here, because the constructor set it
    // and nothing has repainted the swatches yet.
    tPreferencias.lColorFondo = Lbl_Preferencias_Fuente_Color_Fondo->BackColor();
    tPreferencias.lColorLetra = Lbl_Preferencias_Fuente_Color->BackColor();
    tPreferencias.lColorFondoA = Lbl_Preferencias_Fuente_Muestra_A->BackColor();
    tPreferencias.lColorFondoB = Lbl_Preferencias_Fuente_Muestra_B->BackColor();
    tPreferencias.lColorFondoC = Lbl_Preferencias_Fuente_Muestra_C->BackColor();
    tPreferencias.lColorFondoD = Lbl_Preferencias_Fuente_Muestra_D->BackColor();
    const QString sCarpeta = fsCarpetaPreferencias();
    // Both file lists show only ".cfg" files in the preferences folder, so a file saved there
    // appears in both after a refresh.
    for (plataforma::ListaArchivos* l : {File_Preferencias_Guardar, File_Preferencias_Recuperar}) {
        l->srFijarPattern(QStringLiteral("*.cfg"));
        l->srFijarPath(sCarpeta);
    }
    // Initialisation recovers the preferred file through the same path as the Recuperar button;
    // whatever that read leaves in tPreferencias is what the widgets show.
    Lbl_Preferencias_Recuperar->setText(QString::fromLatin1(kArchivoPreferido));
    Btn_Preferencias_Recuperar_Click();
}

void FormPreferencias::Btn_Preferencias_Recuperar_Click()
{
    // Reads the file named in the label; the result says only whether a port was found, while the
    // values themselves end up in tPreferencias.
    const tLecturaPreferencias r = srLeerArchivoPreferencias(Lbl_Preferencias_Recuperar->text());
    if (r.bPuertoLeido) {
        // The main window may not exist yet, in which case the port read from the file is not
        // pushed to its port box.
        if (Form1* f = pForm1()) f->Text_Puerto->setText(plataforma::fsNumeroEntero(tPreferencias.iPuertoPreferido));
    }
    // The report dialog (loaded hidden) starts in the reports folder, with its name box's file.
    FormReporte* reporte = Form_Reporte().get();
    // The full report path joins the reports folder and the name box's file with '/', e.g.
    // "reportes" and "r1.txt" give "reportes/r1.txt".
    reporte->sArchivoReporteCompleto = tPreferencias.sDirectorioReportes + '/' + reporte->Text_Nombre_Archivo->text();
    reporte->srIrACarpeta(tPreferencias.sDirectorioReportes);
    // The widgets are repainted from tPreferencias after the read, and the lists are refreshed
    // last so they reflect the folder as it is now.
    srMostrarPreferencias();
    srRefrescarListas();
}

void FormPreferencias::Btn_Preferencias_Recuperar_Por_Defecto_Click()
{
    // The label is left showing the default file's name, so a later Recuperar press reads the
    // default again.
    Lbl_Preferencias_Recuperar->setText(QString::fromLatin1(kArchivoPorDefecto));
    Btn_Preferencias_Recuperar_Click();
}

void FormPreferencias::srMostrarPreferencias()
{
    const struct tPreferencias& p = tPreferencias;
    Check_Preferencias_Alternar_Color_Fondo->setChecked(p.bAlternarColores);
    // "Otro" is always selected and its swatch takes the stored tab colour, so any tab colour,
    // even white or grey, is shown as "Otro".
    Option_Preferencias_Fondo_Otro->setChecked(true);
    Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro->setBackColor(p.lLenguetasColorFondo);
    Text_Preferencias_Tamanno_Fuente->setText(plataforma::fsNumeroEntero(p.iTamannoLetra));
    Lbl_Preferencias_Fuente_Color->setBackColor(p.lColorLetra);
    Lbl_Preferencias_Fuente_Color_Fondo->setBackColor(p.lColorFondo);
    Lbl_Preferencias_Fuente_Muestra_A->setBackColor(p.lColorFondoA);
    Lbl_Preferencias_Fuente_Muestra_B->setBackColor(p.lColorFondoB);
    Lbl_Preferencias_Fuente_Muestra_C->setBackColor(p.lColorFondoC);
    Lbl_Preferencias_Fuente_Muestra_D->setBackColor(p.lColorFondoD);
    Lbl_Preferencias_Etiqueta_Color->setBackColor(p.lColorEtiquetas);
    Lbl_Preferencias_Etiqueta_Muestra->setForeColor(p.lColorEtiquetas);
    // The value sample shows letter colour on value background, and the four row samples show the
    // letter colour on their own row colours.
    Lbl_Preferencias_Fuente_Muestra->setForeColor(p.lColorLetra);
    Lbl_Preferencias_Fuente_Muestra->setBackColor(p.lColorFondo);
    for (MuestraColor* m : {Lbl_Preferencias_Fuente_Muestra_A, Lbl_Preferencias_Fuente_Muestra_B,
                            Lbl_Preferencias_Fuente_Muestra_C, Lbl_Preferencias_Fuente_Muestra_D})
        m->setForeColor(p.lColorLetra);
}

void FormPreferencias::srTomarPreferencias()
{
    // Reads the widgets back into tPreferencias. Colours picked with the colour buttons are
    // already stored there, so only the option choice, the checkbox, the row swatches and the size
    // are read.
    struct tPreferencias& p = tPreferencias;
    p.bAlternarColores = Check_Preferencias_Alternar_Color_Fondo->isChecked();
    p.lColorFondoA = Lbl_Preferencias_Fuente_Muestra_A->BackColor();
    p.lColorFondoB = Lbl_Preferencias_Fuente_Muestra_B->BackColor();
    p.lColorFondoC = Lbl_Preferencias_Fuente_Muestra_C->BackColor();
    p.lColorFondoD = Lbl_Preferencias_Fuente_Muestra_D->BackColor();
    // White is the fallback; a checked grey or "Otro" option replaces it with that swatch's
    // colour.
    p.lLenguetasColorFondo = Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Blanco->BackColor();
    if (Option_Preferencias_Fondo_Gris->isChecked())
        p.lLenguetasColorFondo = Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Gris->BackColor();
    if (Option_Preferencias_Fondo_Otro->isChecked())
        p.lLenguetasColorFondo = Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro->BackColor();
    // The size box is read back too when it was edited: an edit that went nowhere would puzzle
    // the operator.
    double d = 0;
    const QString sTamanno = Text_Preferencias_Tamanno_Fuente->text();
    // An unchanged size box returns early, so the size is read only when its text differs from the
    // stored size written as an integer.
    if (sTamanno == plataforma::fsNumeroEntero(p.iTamannoLetra)) return;
    // Accepts only whole numbers from 6 to 72: "12" gives 12, while "12.5" fails the floor test
    // and "80" the range test, which leads to the message below.
    if (plataforma::fbLeerNumero(sTamanno, d) && d == std::floor(d) && d >= kTamannoMinimo && d <= kTamannoMaximo) {
        p.iTamannoLetra = qint16(d);
        return;
    }
    plataforma::MsgBox(QString::fromUtf8("El tamaño de fuente debe ser un número entero de %1 a %2; se mantiene %3.")
                           .arg(kTamannoMinimo)
                           .arg(kTamannoMaximo)
                           .arg(p.iTamannoLetra));
    // After a rejected size the box is put back to the size that stays stored.
    Text_Preferencias_Tamanno_Fuente->setText(plataforma::fsNumeroEntero(p.iTamannoLetra));
}

void FormPreferencias::Btn_Preferencias_Aceptar_Click()
{
    // Order: the widgets are read first so the LED background and the panel hook both see the new
    // values, and unloading comes last.
    srTomarPreferencias();
    srDibujarFondoLed();
    if (aplicarPaneles) aplicarPaneles();
    // The grouping flag is taken from the options here and nowhere else in this file.
    bAgruparPorSubgrupos = Option_Preferencias_Mapa_Subgrupos->isChecked();
    srDescargar();
}

void FormPreferencias::srDibujarFondoLed()
{
    // The square the LED pictures are laid on, in the tab colour (entry 1 of ImageList2).
    QPixmap cuadro(twipsAPixeles(900), twipsAPixeles(900));
    // Uses the tab colour just taken, so the LED square matches the tabs.
    cuadro.fill(plataforma::fcColor(tPreferencias.lLenguetasColorFondo));
    Picture2->setPixmap(cuadro);
    // The square replaces entry 1 of the main window's ImageList2; if the main window is absent
    // only the hidden picture here is updated.
    if (Form1* f = pForm1()) f->ImageList2.reemplazar(1, cuadro);
}

// Unloads without reading the widgets back; colours already picked with the colour buttons stay in
// tPreferencias.
void FormPreferencias::Btn_Preferencias_Cancelar_Click() { srDescargar(); }


void FormPreferencias::Btn_Preferencias_Guardar_Click()
{
    // The name in the box is taken as the save target before saving, and the lists are refreshed
    // so a newly created file shows up.
    sArchivoPreferencias = Text_Preferencias_Guardar->text();
    srGuardarPreferencias();
    srRefrescarListas();
}

void FormPreferencias::Btn_Preferencias_Guardar_Como_Preferido_Click()
{
    // Because this runs without an object, the window's name box is updated only when the window
    // is loaded; the target file name is set either way.
    if (Form_Preferencias().cargada())
        Form_Preferencias()->Text_Preferencias_Guardar->setText(QString::fromLatin1(kArchivoPreferido));
    sArchivoPreferencias = QString::fromLatin1(kArchivoPreferido);
    srPreferenciasGuardarComo();
}

void FormPreferencias::File_Preferencias_Guardar_Click()
{
    const QString s = File_Preferencias_Guardar->FileName();
    // An empty name, as when no file is selected, leaves both the box and the save target
    // unchanged.
    if (s.isEmpty()) return;
    Text_Preferencias_Guardar->setText(s);
    // Selecting a file from the list makes it the save target at once, without pressing Guardar.
    sArchivoPreferencias = s;
}

void FormPreferencias::File_Preferencias_Recuperar_Click()
{
    const QString s = File_Preferencias_Recuperar->FileName();
    // Only the label changes; the file is read when Recuperar is pressed.
    if (!s.isEmpty()) Lbl_Preferencias_Recuperar->setText(s);
}

void FormPreferencias::Check_Variables_Ocultas_Click() { bMostrarVariablesOcultas = Check_Variables_Ocultas->isChecked(); }

void FormPreferencias::srRefrescarListas()
{
    File_Preferencias_Guardar->Refresh();
    File_Preferencias_Recuperar->Refresh();
}

bool FormPreferencias::fbElegirColor(qint32& lCampo)
{
    // Opens on the current colour; a cancel leaves everything as it was.
    qint32 lColor = lCampo;
    // The picker starts from the field's value and writes its result into a local copy; only on
    // success is the field overwritten, and true tells the caller to repaint its swatches.
    if (!plataforma::fbElegirColor(lCampo, lColor, this)) return false;
    lCampo = lColor;
    return true;
}

void FormPreferencias::Btn_Preferencias_Etiquetas_Color_Click()
{
    // The label colour is shown twice: as the swatch's background and as the text colour of the
    // label sample.
    if (!fbElegirColor(tPreferencias.lColorEtiquetas)) return;
    Lbl_Preferencias_Etiqueta_Color->setBackColor(tPreferencias.lColorEtiquetas);
    Lbl_Preferencias_Etiqueta_Muestra->setForeColor(tPreferencias.lColorEtiquetas);
}

void FormPreferencias::Btn_Preferencias_Fuente_Color_Click()
{
    // A new letter colour changes the text colour of all five samples; the value sample's
    // background is set again from the stored value background.
    if (!fbElegirColor(tPreferencias.lColorLetra)) return;
    Lbl_Preferencias_Fuente_Color->setBackColor(tPreferencias.lColorLetra);
    Lbl_Preferencias_Fuente_Muestra->setForeColor(tPreferencias.lColorLetra);
    Lbl_Preferencias_Fuente_Muestra->setBackColor(tPreferencias.lColorFondo);
    for (MuestraColor* m : {Lbl_Preferencias_Fuente_Muestra_A, Lbl_Preferencias_Fuente_Muestra_B,
                            Lbl_Preferencias_Fuente_Muestra_C, Lbl_Preferencias_Fuente_Muestra_D})
        m->setForeColor(tPreferencias.lColorLetra);
}

void FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_Click()
{
    // The value swatch and the value sample's background both follow the new colour.
    if (!fbElegirColor(tPreferencias.lColorFondo)) return;
    Lbl_Preferencias_Fuente_Color_Fondo->setBackColor(tPreferencias.lColorFondo);
    Lbl_Preferencias_Fuente_Muestra->setBackColor(tPreferencias.lColorFondo);
    Lbl_Preferencias_Fuente_Muestra->setForeColor(tPreferencias.lColorLetra);
}

void FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_A_Click()
{
    // Each row colour updates only its own swatch; srTomarPreferencias later reads the swatch back
    // into the same field.
    if (fbElegirColor(tPreferencias.lColorFondoA)) Lbl_Preferencias_Fuente_Muestra_A->setBackColor(tPreferencias.lColorFondoA);
}

void FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_B_Click()
{
    if (fbElegirColor(tPreferencias.lColorFondoB)) Lbl_Preferencias_Fuente_Muestra_B->setBackColor(tPreferencias.lColorFondoB);
}

void FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_C_Click()
{
    if (fbElegirColor(tPreferencias.lColorFondoC)) Lbl_Preferencias_Fuente_Muestra_C->setBackColor(tPreferencias.lColorFondoC);
}

void FormPreferencias::Btn_Preferencias_Fuente_Color_Fondo_D_Click()
{
    if (fbElegirColor(tPreferencias.lColorFondoD)) Lbl_Preferencias_Fuente_Muestra_D->setBackColor(tPreferencias.lColorFondoD);
}

void FormPreferencias::Btn_Preferencias_Lenguetas_Color_Fondo_Otro_Click()
{
    // The picked colour is shown in the "Otro" swatch; it becomes the tab colour on Aceptar only
    // if "Otro" is the checked option, since srTomarPreferencias reads the swatch of the selected
    // option.
    if (fbElegirColor(tPreferencias.lLenguetasColorFondo))
        Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro->setBackColor(tPreferencias.lLenguetasColorFondo);
}

plataforma::Ventana<FormPreferencias>& Form_Preferencias()
{
    // One window holder for the whole program, created on first call; its cargada() tells whether
    // the dialog is currently loaded.
    static plataforma::Ventana<FormPreferencias> ventana;
    return ventana;
}

// Each call replaces the previous hook, and an empty function leaves Aceptar with no hook to run.
void srFijarAplicarPreferenciasPaneles(std::function<void()> f) { aplicarPaneles = std::move(f); }
