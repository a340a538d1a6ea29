/*
 * Builds and runs the error-report dialog: a title, the choice between non-conformity and defect,
 * the reporter's name and description, and two detail panels sharing one place, all on one
 * scrolling page above the Aceptar and Cancelar buttons. Each detail panel is a list of blocks, a
 * group box paired with a function that stacks its buttons for the box's current width and returns
 * the height it needs. srDisponer lays the page out for a width, srUbicar sizes the window and
 * places the buttons, and srAjustarAPantalla picks the size the screen allows and calls both.
 * Accepting checks the form, builds one comma-separated record and appends it to the errors file.
 */
#include "app/form_errores.h"

#include "app/form1.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/texto.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

using plataforma::twipsAPixeles;

// The window as designed: 13185 x 9825 twips.
const int kAnchoDiseno = twipsAPixeles(13185);
const int kAltoDiseno = twipsAPixeles(9825);
// Below a group box's caption.
constexpr int kTopGrupo = 22;

// Used as the caption of the first block of each panel and as the group name written with any item
// chosen there.
const char* const kTiposComunes = "Tipos Comunes";

// Captions of the five non-conformity options, indexed like Option_No_Conformidad;
// Btn_Aceptar_Click writes the caption of the checked index.
const char* const kNoConformidades[] = {"Visualización", "Comportamiento", "Entrada",
                                        "Omisión de alguna característica o propiedad", "Otro"};

// Captions of the fifteen common-type check boxes, indexed like Check_Errores_Comunes.
const char* const kErroresComunes[] = {
    "Error de validación de entradas",
    "Error en visualización",
    "Cierre de la aplicación",
    "Bloqueo",
    "Error de entradas/salidas (I/O)",
    "Error de validación de entradas",
    "Error de archivo",
    "Error de directorio",
    "Error de archivo o directorio",
    "Error en cofiguración",
    "Error de acceso de memoria inválido, índice inválido, desbordamiento de pila o puntero (SIGSEG)",
    "Error desbordamiento de tipo de dato",
    "Error matemático",
    "Error estético (p.e. un tipo de letra muy grande o pequeño)",
    "Otro",
};

// The six groups of the defect classification: caption and first option index.
struct tGrupoError {
    const char* sTitulo;
    // iPrimera and iCuantas select a run of kErrores; the six runs are contiguous (0-10, 11-14,
    // 15-16, 17-20, 21-25, 26-29) and together cover its 30 entries, which is why Option_Error is
    // sized 30 and filled by index.
    int iPrimera;
    int iCuantas;
};
const tGrupoError kGruposError[] = {
    {"Comportamiento cuando ocurre", 0, 11}, {"Frecuencia", 11, 4}, {"Permanencia", 15, 2},
    {"Generación", 17, 4},                   {"Gravedad", 21, 5},   {"Gravedad de las consecuencias", 26, 4},
};

// Captions of the 30 graded options, in the group order of kGruposError.
const char* const kErrores[] = {
    "El programa sigue funcionando",
    "El programa queda corriendo parcialmente",
    "El programa queda inútil pero corre",
    "El programa se bloquea",
    "El programa se cierra con aviso de error",
    "El programa se cierra con aviso de error del sistema operativo",
    "El programa se cierra con aviso de error y con aviso del S. O.",
    "El programa se cierra sin aviso de error",
    "Se genera un bloqueo del computador",
    "Se genera un reinicio del equipo",
    "Se genera un error grave del sistema operativo",
    "Permanente, sin importar las entradas o las condiciones",
    "Aparece cuando se dan las mismas condiciones",
    "Esporádicamente ante las mismas condiciones",
    "Esporádicamente, sin relación aparente con las condiciones",
    "El error permanece luego de desaparecer las condiciones",
    "El error desaparece luego de desaparecer las condiciones",
    "Por entrada del usuario",
    "Por entrada intensiva del usuario (estrés)",
    "Por estados del programa",
    "Esporádico, sin causa aparente",
    "Es sólo un aspecto mejorable, no es grave",
    "El error sólo afecta un aspecto del programa pero se puede seguir utilizando",
    "El error entorpece el uso del programa",
    "El error entorpece gravemente el uso del programa",
    "El error deja inútil al programa",
    "No genera consecuencias fuera del programa",
    "Genera consecuencias para el sistema operativo, bases de datos o el equipo",
    "Genera consecuencias graves con perdida de equipos o instalaciones",
    "Genera consecuencias muy graves con lesiones de personas o pérdida de vidas humanas",
};

// Converts a UTF-8 literal to QString, so the accented captions arrive intact.
QString u(const char* s) { return QString::fromUtf8(s); }

// Breaks a caption into lines no wider than iAncho pixels, at blanks.
QString fsAjustar(const QString& s, const QFontMetrics& fm, int iAncho)
{
    QStringList lineas;
    QString actual;
    // Words are added while the line stays within iAncho; a word that does not fit starts the next
    // line, and a single word wider than iAncho stays alone on its line rather than being cut. An
    // empty caption gives an empty result.
    for (const QString& palabra : s.split(' ')) {
        const QString prueba = actual.isEmpty() ? palabra : actual + ' ' + palabra;
        if (!actual.isEmpty() && fm.horizontalAdvance(prueba) > iAncho) {
            lineas << actual;
            actual = palabra;
        } else {
            actual = prueba;
        }
    }
    lineas << actual;
    return lineas.join('\n');
}

// Lays buttons out one under another inside a group box from y0 (pixels), their captions wrapped to
// the box; returns the height the box needs.
template <class B>
int fiApilar(QGroupBox* g, const QVector<B*>& botones, int y0)
{
    // Captions wrap 40 px narrower than the box, leaving room for the indicator and the frame,
    // while the button itself spans the box less 8 px each side.
    const int iAnchoTexto = g->width() - 40;
    int y = y0;
    for (B* b : botones) {
        // The full caption lives in the accessible name, the visible text is a wrapped copy and
        // the tooltip the full one, so laying out again for another width always wraps from the
        // original.
        const QString s = b->accessibleName();
        b->setText(fsAjustar(s, b->fontMetrics(), iAnchoTexto));
        b->setToolTip(s);
        const int iLineas = b->text().count('\n') + 1;
        // The larger of the style's size hint and the wrapped lines at the font's line spacing
        // plus 4 px, so a three-line caption is never squeezed into one line's height.
        const int iAlto = qMax(b->sizeHint().height(), iLineas * b->fontMetrics().lineSpacing() + 4);
        b->setGeometry(8, y, g->width() - 16, iAlto);
        y += iAlto + 1;
    }
    // From y0 = 22 with five buttons 20 px high, y ends at 22 + 5 × 21 = 127 and the box needs 133
    // px.
    return y + 6;
}

}

FormErrores::FormErrores(QWidget* parent) : DialogoDescargable(parent)
{
    setObjectName("Form_Errores");
    setWindowTitle("Bichos");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Everything but the two buttons lies on one page at the design's places; on a screen too
    // small for the window the page scrolls and the buttons stay in sight.
    Scroll_Contenido = new QScrollArea(this);
    Scroll_Contenido->setObjectName("Scroll_Contenido");
    Scroll_Contenido->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget;
    contenido->setObjectName("Frame_Contenido");

    auto* titulo = new QLabel("Reporte de Errores", contenido);
    titulo->setObjectName("Lbl_Titulo");
    QFont ft = titulo->font();
    ft.setPointSize(14);
    ft.setBold(true);
    titulo->setFont(ft);
    plataforma::srMoverTwips(titulo, 240, 90, 8000, 420);

    Frame_Tipo = new QGroupBox(u("Tipo (Según ISO 9136)"), contenido);
    Frame_Tipo->setObjectName("Frame_Tipo");
    plataforma::srMoverTwips(Frame_Tipo, 240, 570, 3600, 915);
    Option_Tipo_No_Conformidad = new QRadioButton("No Conformidad", Frame_Tipo);
    Option_Tipo_No_Conformidad->setObjectName("Option_Tipo_No_Conformidad");
    plataforma::srMoverTwips(Option_Tipo_No_Conformidad, 150, 390, 1800, 300);
    Option_Tipo_Defecto = new QRadioButton("Defecto", Frame_Tipo);
    Option_Tipo_Defecto->setObjectName("Option_Tipo_Defecto");
    plataforma::srMoverTwips(Option_Tipo_Defecto, 2040, 390, 1440, 300);

    auto* lblNombre = new QLabel("Persona que reporta", contenido);
    lblNombre->setObjectName("Lbl_Nombre");
    plataforma::srMoverTwips(lblNombre, 4080, 630, 2040, 285);
    Text_Nombre = new QLineEdit(contenido);
    Text_Nombre->setObjectName("Text_Nombre");
    Text_Nombre->setAccessibleName(lblNombre->text());
    lblNombre->setBuddy(Text_Nombre);
    plataforma::srMoverTwips(Text_Nombre, 6240, 600, 6700, 345);
    auto* lblDescripcion = new QLabel(u("Descripción del error:"), contenido);
    lblDescripcion->setObjectName("Lbl_Descripcion");
    plataforma::srMoverTwips(lblDescripcion, 4080, 1050, 2100, 285);
    Text_Descripcion = new QPlainTextEdit(contenido);
    Text_Descripcion->setObjectName("Text_Descripcion");
    Text_Descripcion->setAccessibleName(lblDescripcion->text());
    // Tab moves focus on instead of inserting a tab character, so keyboard order continues past
    // the description.
    Text_Descripcion->setTabChangesFocus(true);
    lblDescripcion->setBuddy(Text_Descripcion);
    plataforma::srMoverTwips(Text_Descripcion, 6240, 1020, 6700, 735);

    // The two detail panels share one place.
    Frame_No_Conformidades = new QGroupBox("No_Conformidad", contenido);
    Frame_No_Conformidades->setObjectName("Frame_No_Conformidades");
    Frame_Defectos = new QGroupBox("Defectos", contenido);
    Frame_Defectos->setObjectName("Frame_Defectos");

    // Each block's group box starts at (10, kTopGrupo) in its panel with a placeholder 100 × 100
    // size; srDisponer gives it the real width before it stacks its buttons and moves it into its
    // column. Its object name is "Frame_" plus the caption with blanks made underscores.
    auto grupo = [](const QString& s, QWidget* padre) {
        auto* g = new QGroupBox(s, padre);
        g->setObjectName("Frame_" + QString(s).replace(' ', '_'));
        g->setGeometry(10, kTopGrupo, 100, 100);
        return g;
    };

    QGroupBox* gNc = grupo(u(kTiposComunes), Frame_No_Conformidades);
    for (int i = 0; i < 5; ++i) {
        // No text here: fiApilar wraps the accessible name into the text each time the layout
        // runs.
        auto* o = new QRadioButton(gNc);
        o->setObjectName(QStringLiteral("Option_No_Conformidad(%1)").arg(i));
        o->setAccessibleName(u(kNoConformidades[i]));
        Option_No_Conformidad << o;
    }
    // Reads Option_No_Conformidad through the window at call time; srDisponer calls it once the
    // box has its width.
    m_bloqueNoConformidad = {gNc, [this, gNc] { return fiApilar(gNc, Option_No_Conformidad, kTopGrupo); }};

    // Defects: the common types, then the six groups, in columns.
    QGroupBox* gComunes = grupo(u(kTiposComunes), Frame_Defectos);
    for (int i = 0; i < 15; ++i) {
        auto* c = new QCheckBox(gComunes);
        c->setObjectName(QStringLiteral("Check_Errores_Comunes(%1)").arg(i));
        c->setAccessibleName(u(kErroresComunes[i]));
        Check_Errores_Comunes << c;
    }
    // Sized first so each group stores its options at their kErrores index rather than in append
    // order.
    Option_Error.resize(30);
    // The common types come first in m_bloques, so they head the first column in every layout.
    m_bloques.push_back({gComunes, [this, gComunes] { return fiApilar(gComunes, Check_Errores_Comunes, kTopGrupo); }});
    for (const tGrupoError& ge : kGruposError) {
        QGroupBox* g = grupo(u(ge.sTitulo), Frame_Defectos);
        QVector<QRadioButton*> opciones;
        for (int i = ge.iPrimera; i < ge.iPrimera + ge.iCuantas; ++i) {
            auto* o = new QRadioButton(g);
            o->setObjectName(QStringLiteral("Option_Error(%1)").arg(i));
            o->setAccessibleName(u(kErrores[i]));
            Option_Error[i] = o;
            opciones << o;
        }
        // Captures the group and a copy of its option list by value; the list is local to this
        // iteration and would be gone when srDisponer calls the function.
        m_bloques.push_back({g, [=] { return fiApilar(g, opciones, kTopGrupo); }});
    }

    Btn_Aceptar = new QPushButton("Aceptar", this);
    Btn_Aceptar->setObjectName("Btn_Aceptar");
    Btn_Cancelar = new QPushButton("Cancelar", this);
    Btn_Cancelar->setObjectName("Btn_Cancelar");
    // With neither button auto-default, pressing Enter in a field neither accepts nor cancels the
    // report.
    Btn_Aceptar->setAutoDefault(false);
    Btn_Cancelar->setAutoDefault(false);

    // The page as the design window shows it above its buttons.
    Scroll_Contenido->setWidget(contenido);
    // srDisponer reads the page through Scroll_Contenido->widget(), so the page must be set first;
    // the window starts at the design size, and srAjustarAPantalla changes that only when the
    // screen has less room.
    srDisponer(kAnchoDiseno);
    srUbicar(QSize(kAnchoDiseno, kAltoDiseno));

    connect(Option_Tipo_Defecto, &QRadioButton::clicked, this, &FormErrores::Option_Tipo_Defecto_Click);
    connect(Option_Tipo_No_Conformidad, &QRadioButton::clicked, this, &FormErrores::Option_Tipo_No_Conformidad_Click);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormErrores::Btn_Aceptar_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormErrores::Btn_Cancelar_Click);
}

void FormErrores::Form_Load()
{
    Frame_No_Conformidades->hide();
    Frame_Defectos->hide();
    // A fresh window has nothing chosen; the options of a group are exclusive only once one is chosen.
    for (QRadioButton* o : Option_No_Conformidad + Option_Error) {
        // Exclusivity is off for the moment because an auto-exclusive radio button that is checked
        // cannot be unchecked directly.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    for (QCheckBox* c : Check_Errores_Comunes) c->setChecked(false);
    srAjustarAPantalla();
}

void FormErrores::srUbicar(const QSize& tamano)
{
    setFixedSize(tamano);
    // The buttons keep the design's distances from the bottom right corner; the page takes the rest.
    const int iAltoBoton = twipsAPixeles(405), iAnchoBoton = twipsAPixeles(1560);
    // The buttons' top lies 200 twips plus their own height above the bottom edge.
    const int iY = tamano.height() - twipsAPixeles(200) - iAltoBoton;
    // The bracket is Cancelar's right margin in the design: its left edge at 11380 twips plus its
    // 1560 width leaves 245 twips to the design width of 13185; the same margin is kept from the
    // actual width.
    const int iDerecha = tamano.width() - (kAnchoDiseno - twipsAPixeles(11380) - iAnchoBoton);
    Btn_Cancelar->setGeometry(iDerecha - iAnchoBoton, iY, iAnchoBoton, iAltoBoton);
    // Aceptar stays 11380 − 9660 = 1720 twips left of Cancelar, as in the design.
    Btn_Aceptar->setGeometry(iDerecha - iAnchoBoton - twipsAPixeles(11380 - 9660), iY, iAnchoBoton, iAltoBoton);
    // The page area ends 4 px above the buttons.
    Scroll_Contenido->setGeometry(0, 0, tamano.width(), iY - 4);
}

void FormErrores::srDisponer(int iAnchoPagina)
{
    QWidget* contenido = Scroll_Contenido->widget();
    // 240 twips is the left margin of the title and the type box; the panels begin 1860 twips
    // down, under the description box.
    const int iX = twipsAPixeles(240);
    const int iY = twipsAPixeles(1860);
    // The panels between the page's side margins; the text boxes to its right margin.
    const int iAncho = iAnchoPagina - 2 * iX;
    for (QWidget* w : {static_cast<QWidget*>(Text_Nombre), static_cast<QWidget*>(Text_Descripcion)})
        w->resize(qMax(twipsAPixeles(1500), iAnchoPagina - iX - w->x()), w->height());

    QGroupBox* gNc = m_bloqueNoConformidad.first;
    // The width comes first because fiApilar wraps captions to g->width(); the second resize sets
    // the height that layout returns.
    gNc->resize(iAncho / 2, gNc->height());
    gNc->resize(iAncho / 2, m_bloqueNoConformidad.second());
    // The panel is its block plus the caption band above and 12 px below.
    Frame_No_Conformidades->setGeometry(iX, iY, iAncho, gNc->height() + kTopGrupo + 12);

    // The blocks in order, in columns; each column starts a new block. At the design width: as few
    // columns as fit above the buttons, three or more. On a page that scrolls: the columns that
    // make it lowest, none too narrow to read.
    const int iYBotones = kAltoDiseno - twipsAPixeles(200) - twipsAPixeles(405);
    // The height the columns may take inside Frame_Defectos: below its caption band, down to 8 px
    // above the buttons, with 8 px left under the columns.
    const int iAltoLibre = iYBotones - 8 - iY - kTopGrupo - 8;
    // Measures and places at once: every block gets the column width and stacks itself, the blocks
    // are split into iColumnas columns and moved there, and the tallest column is returned. The
    // layout left in place is that of the last call.
    auto repartir = [&](int iColumnas) {
        // A 800 px panel in 3 columns gives (800 − 40) / 3 = 253 px each, with 10 px gaps at both
        // sides and between.
        const int iColumna = (iAncho - 10 * (iColumnas + 1)) / iColumnas;
        QVector<int> alturas;
        for (auto& b : m_bloques) {
            b.first->resize(iColumna, b.first->height());
            b.first->resize(iColumna, b.second());
            // The 4 px under each block count into its column.
            alturas << b.first->height() + 4;
        }
        // The first column boundary that keeps the tallest column lowest (blocks stay in order).
        const int n = alturas.size();
        QVector<int> mejor;
        int iMejor = INT_MAX;
        // Tries every split of the blocks, kept in order, into iResto more columns of at least one
        // block each; cortes holds the exclusive end index of each column but the last. The limit
        // n − iResto + 1 leaves one block for each column still to come; seven blocks in 3 columns
        // give 15 splits.
        std::function<void(int, int, QVector<int>&)> probar = [&](int iDesde, int iResto, QVector<int>& cortes) {
            if (iResto == 1) {
                int iMax = 0, iCol = 0, iInicio = 0;
                // The last column takes the rest up to n; appended for the sums and removed again
                // so the caller's vector is unchanged.
                cortes.push_back(n);
                for (int c : cortes) {
                    for (int k = iInicio; k < c; ++k) iCol += alturas[k];
                    iMax = qMax(iMax, iCol);
                    iCol = 0;
                    iInicio = c;
                }
                cortes.pop_back();
                // The strict comparison keeps the first split among equals, the one with the
                // earliest cuts.
                if (iMax < iMejor) {
                    iMejor = iMax;
                    mejor = cortes;
                }
                return;
            }
            for (int c = iDesde + 1; c <= n - iResto + 1; ++c) {
                cortes.push_back(c);
                probar(c, iResto - 1, cortes);
                cortes.pop_back();
            }
        };
        QVector<int> cortes;
        // Heights 300, 100, 100, 100, 100, 100, 100 in 3 columns: cuts {1, 4} give columns of 300,
        // 300 and 300, the common types alone in the first.
        probar(0, iColumnas, cortes);
        // n is appended so the loop below reads every column's end from mejor.
        mejor.push_back(n);
        int iInicio = 0;
        for (int c = 0; c < mejor.size(); ++c) {
            int y = kTopGrupo;
            for (int k = iInicio; k < mejor[c]; ++k) {
                // Column c starts at x = 10 + c × (column width + 10); its blocks follow one under
                // another from the caption band.
                m_bloques[k].first->move(10 + c * (iColumna + 10), y);
                y += alturas[k];
            }
            iInicio = mejor[c];
        }
        return iMejor;
    };
    int iAltoPanel = 0;
    const bool bDiseno = iAnchoPagina >= kAnchoDiseno;
    if (bDiseno) {
        // Three columns first, then four and five, stopping at the first that fits; if none fits
        // the five-column layout remains.
        for (int iColumnas = 3; iColumnas <= 5; ++iColumnas)
            if ((iAltoPanel = repartir(iColumnas)) <= iAltoLibre) break;
        // m_bLetraChica makes the smaller font a one-time step for the window's life: later
        // layouts at the design width keep it and never shrink again.
        if (iAltoPanel > iAltoLibre && !m_bLetraChica) {
            // Too long even so for this screen's font: the captions one point smaller.
            m_bLetraChica = true;
            QFont chica = Frame_Defectos->font();
            chica.setPointSizeF(chica.pointSizeF() - 1);
            for (auto& b : m_bloques)
                for (QWidget* w : b.first->findChildren<QWidget*>()) w->setFont(chica);
            // Three columns are not tried again; if five still do not fit they stay as laid out.
            for (int iColumnas = 4; iColumnas <= 5; ++iColumnas)
                if ((iAltoPanel = repartir(iColumnas)) <= iAltoLibre) break;
        }
    } else {
        // The page scrolls here, so height need not fit: column counts from one up are tried while
        // columns stay at least 180 px wide, the lowest wins and a tie keeps fewer columns. A 500
        // px panel allows 2 columns of 235 px; 3 would give 153 px, so the search stops.
        constexpr int kColumnaMinima = 180;
        int iMejor = 1, iAltoMejor = INT_MAX;
        for (int iColumnas = 1; iColumnas <= 5; ++iColumnas) {
            if (iColumnas > 1 && (iAncho - 10 * (iColumnas + 1)) / iColumnas < kColumnaMinima) break;
            const int iAlto = repartir(iColumnas);
            if (iAlto < iAltoMejor) {
                iAltoMejor = iAlto;
                iMejor = iColumnas;
            }
        }
        // Laid out again with the winner, since the last trial left its own layout in place.
        iAltoPanel = repartir(iMejor);
    }
    Frame_Defectos->setGeometry(iX, iY, iAncho, kTopGrupo + iAltoPanel + 8);
    if (bDiseno) {
        // The non-conformity panel is cut to end 8 px above the buttons, and the page is as tall
        // as the area srUbicar leaves above them.
        Frame_No_Conformidades->resize(Frame_No_Conformidades->width(),
                                       qMin(Frame_No_Conformidades->height(), iYBotones - 8 - iY));
        contenido->resize(iAnchoPagina, iYBotones - 4);
    } else {
        // A narrower page keeps its height here and gets it from srAjustarAltoPagina.
        contenido->resize(iAnchoPagina, contenido->height());
        srAjustarAltoPagina();
    }
}

void FormErrores::srAjustarAltoPagina()
{
    // At the design width the page keeps the design's height; a page that scrolls ends under the
    // panel shown, so it scrolls no further than there is something to see.
    QWidget* contenido = Scroll_Contenido->widget();
    if (contenido->width() >= kAnchoDiseno) return;
    int iFin = Text_Descripcion->geometry().bottom();
    // isHidden rather than isVisible, since the page may be measured while the window is not
    // shown, when isVisible is false for every child.
    for (QWidget* w : {static_cast<QWidget*>(Frame_Defectos), static_cast<QWidget*>(Frame_No_Conformidades)})
        if (!w->isHidden()) iFin = qMax(iFin, w->geometry().bottom());
    // A description ending at 120 and a shown panel ending at 600 give a page 608 px tall.
    contenido->resize(contenido->width(), iFin + 8);
}

void FormErrores::srAjustarAPantalla()
{
    // The window's own screen once it has one, else the primary screen; with neither nothing
    // changes.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect libre = s->availableGeometry();
    // The frame as the desktop draws it once the window shows; before that a border and a title bar.
    QMargins marco(4, 30, 4, 4);
    // A frame geometry equal to the geometry means the desktop has not framed the window yet, so
    // the guess stays.
    if (isVisible() && frameGeometry() != geometry())
        marco = QMargins(geometry().x() - frameGeometry().x(), geometry().y() - frameGeometry().y(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    // The design size where the screen has room for it; smaller, its page scrolling, where not.
    const QSize tamano = QSize(kAnchoDiseno, kAltoDiseno).boundedTo(libre.size().shrunkBy(marco));
    // Only a change of size lays the page out again.
    if (tamano != size()) {
        // A smaller window: its page as wide as the room beside the scroll bar, as long as it must be.
        const bool bDiseno = tamano == QSize(kAnchoDiseno, kAltoDiseno);
        // Its scroll bar stays, so the page's width does not hang on which panel shows.
        Scroll_Contenido->setVerticalScrollBarPolicy(bDiseno ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
        // The page gets the window width less the scroll bar, so no horizontal scroll bar appears.
        srDisponer(bDiseno ? kAnchoDiseno : tamano.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Scroll_Contenido));
        srUbicar(tamano);
    }
    // Centred, its title bar never above or left of the screen.
    QRect r(QPoint(0, 0), tamano.grownBy(marco));
    r.moveCenter(libre.center());
    move(std::max(r.left(), libre.left()), std::max(r.top(), libre.top()));
}

void FormErrores::showEvent(QShowEvent* e)
{
    DialogoDescargable::showEvent(e);
    // The desktop's own frame is known now: placed again when it is not the one assumed.
    const QRect libre = screen() ? screen()->availableGeometry() : QRect();
    // With no screen libre is empty and nothing is done.
    if (!libre.isEmpty() && !libre.contains(frameGeometry())) srAjustarAPantalla();
}

void FormErrores::Option_Tipo_Defecto_Click()
{
    // b is the state after the click; clicking the checked option again leaves it checked and its
    // panel shown.
    const bool b = Option_Tipo_Defecto->isChecked();
    Frame_Defectos->setVisible(b);
    if (b) Frame_No_Conformidades->hide();
    // The page's length follows the panel now shown.
    srAjustarAltoPagina();
}

void FormErrores::Option_Tipo_No_Conformidad_Click()
{
    const bool b = Option_Tipo_No_Conformidad->isChecked();
    Frame_No_Conformidades->setVisible(b);
    if (b) Frame_Defectos->hide();
    srAjustarAltoPagina();
}

void FormErrores::srQuitarComas(QString& sTexto) { sTexto.replace(',', ' '); }

QString FormErrores::fsItem(const QString& sGrupo, const QString& sTitulo)
{
    // Group "Frecuencia" and caption "Bloqueo" give "+Frecuencia(Bloqueo) "; the trailing blank
    // separates items in the record's last field.
    QString s = "+" + sGrupo + "(" + sTitulo + ") ";
    srQuitarComas(s);
    return s;
}

QString FormErrores::fsRegistro(const QDateTime& fecha, bool bDefecto, const QString& sNombre, QString sDescripcion,
                                const QString& sItems)
{
    // Commas separate the record's fields, so those in the description become blanks.
    srQuitarComas(sDescripcion);
    // The file's lines end in CR LF, those inside a description too.
    sDescripcion.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    sDescripcion.replace('\n', QLatin1String("\r\n"));
    // The stamp is to the minute, dot-separated; the type reads "Defecto" or "No_Conformidad".
    return fecha.toString(QStringLiteral("yyyy.MM.dd.hh.mm")) + (bDefecto ? ",Defecto" : ",No_Conformidad") + ","
        + sNombre + "," + sDescripcion + "," + sItems;
}

QString FormErrores::fsArchivoErrores() { return plataforma::fsRutaPrograma(QStringLiteral("dat/errores.txt")); }

void FormErrores::Btn_Aceptar_Click()
{
    const bool bNoConformidad = Option_Tipo_No_Conformidad->isChecked();
    const bool bDefecto = Option_Tipo_Defecto->isChecked();
    // Checks run in order: type, name of at least 2 characters, description of at least 20; each
    // failure shows its message and leaves the form open.
    if (!bNoConformidad && !bDefecto) {
        plataforma::MsgBox(QStringLiteral("Debe seleccionar un tipo de error (No Conformidad o Defecto)"));
        return;
    }
    if (Text_Nombre->text().size() < 2) {
        plataforma::MsgBox(QStringLiteral("Debe colocar su nombre para poder reportar el error"));
        return;
    }
    if (Text_Descripcion->toPlainText().size() < 20) {
        plataforma::MsgBox(QString::fromUtf8("Debe colocar una descripción del error (20 caracteres mínimo)"));
        return;
    }

    QString sItems;
    int iCuenta = 0;
    int iNecesarias = 0;
    if (bNoConformidad) {
        // The chosen type's panel is shown again and the other hidden, so a missing option is in
        // view when the message appears.
        Frame_No_Conformidades->show();
        Frame_Defectos->hide();
        // A non-conformity needs its one option; the exclusive group allows no more.
        iNecesarias = 1;
        for (int i = 0; i < Option_No_Conformidad.size(); ++i) {
            if (!Option_No_Conformidad[i]->isChecked()) continue;
            sItems += fsItem(u(kTiposComunes), u(kNoConformidades[i]));
            ++iCuenta;
        }
    } else {
        Frame_Defectos->show();
        Frame_No_Conformidades->hide();
        // A defect needs an option in each of the six groups: each group box keeps its radio
        // buttons exclusive, so six checked means every group answered. Common types are optional
        // and not counted.
        iNecesarias = 6;
        for (int i = 0; i < Check_Errores_Comunes.size(); ++i)
            if (Check_Errores_Comunes[i]->isChecked()) sItems += fsItem(u(kTiposComunes), u(kErroresComunes[i]));
        for (const tGrupoError& ge : kGruposError) {
            for (int i = ge.iPrimera; i < ge.iPrimera + ge.iCuantas; ++i) {
                if (!Option_Error[i]->isChecked()) continue;
                sItems += fsItem(u(ge.sTitulo), u(kErrores[i]));
                ++iCuenta;
            }
        }
    }
    srAjustarAltoPagina();
    // A refused report leaves the file as it was (not even an empty one).
    if (iCuenta < iNecesarias) {
        plataforma::MsgBox(QStringLiteral("Debe llenar todos los campos para guardar el reporte de error."));
        return;
    }

    const QString sRuta = fsArchivoErrores();
    // The dat folder is made if missing before the record is appended.
    QDir().mkpath(plataforma::fsRutaPrograma(QStringLiteral("dat")));
    const QString sRegistro =
        fsRegistro(QDateTime::currentDateTime(), bDefecto, Text_Nombre->text(), Text_Descripcion->toPlainText(), sItems);
    if (!plataforma::fbAgregarLineas(sRuta, {sRegistro, QString()})) {
        plataforma::MsgBox(QStringLiteral("No se pudo guardar el archivo ") + sRuta);
        return;
    }
    // The file exists now: its button may show.
    if (Form1* f = pForm1()) f->Btn_Errores->show();
    srDescargar();
}

void FormErrores::Btn_Cancelar_Click() { srDescargar(); }

plataforma::Ventana<FormErrores>& Form_Errores()
{
    // Created on first call and kept for the program's run; each call returns the same holder.
    static plataforma::Ventana<FormErrores> ventana;
    return ventana;
}
