/*
 * Builds and runs the chart page. The constructor creates each control at a twip position,
 * connects the signals to the handler methods, and ends by sizing the page. Layout starts in
 * srAjustarDimensionesGrafico and goes to srAjustarInterior. That method measures the controls,
 * asks fInteriorGrafico for new sizes, and sets the series column's width through fdAnchoColumna
 * and srFijarAnchoColumna, which also moves the picture. Each series row is a scale combo and a
 * name check box, kept index for index in two vectors; srCrearFila adds rows and srQuitarFila
 * deletes them. The handlers turn clicks, typing and mouse drags into mode flags, scale limits,
 * date fields and per-series settings, then call srDibujarGrafico and the range routines to
 * redraw.
 */
#include "trends/pagina_grafico.h"

#include "platform/carpeta.h"
#include "platform/colores.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "platform/twips.h"
#include "platform/geometria_twips.h"
#include "trends/ajuste_grafico.h"
#include "state/estado.h"
#include "trends/exportacion.h"
#include "trends/grafico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

using plataforma::RGB;
using plataforma::twipsAPixeles;

namespace {

// The constructor sets this pointer, and pPaginaGrafico returns it. The destructor clears it only
// when it still points at the page being destroyed.
PaginaGrafico* g_pPagina = nullptr;

// Background of the page's frames and of the date combos. kColorCombo is the combos' text colour;
// the combos' style sheet repeats both values as rgb.
const qint32 kColorPagina = RGB(236, 233, 216);
const qint32 kColorCombo = RGB(192, 64, 0);

// The series column, in twips: its design width, the list's left edge in it (right of the
// vertical bar), a name's left edge in the list, the gap before the picture, and the least width
// the picture keeps when the names ask for more room.
const double kAnchoColumnaDiseno = 3015;
const double kIzquierdaLista = 240;
const double kIzquierdaCasilla = 1080;
const double kMargenCasilla = 60;
const double kSeparacionImagen = 105;
// Worked through in fdAnchoColumna. The picture keeps 7500 twips only while the column can stay
// above its 3015 design width.
const double kAnchoMinimoImagen = 7500;

// A series' check box: its caption is the variable's whole name; where the row is narrower the
// name is drawn cut with an ellipsis (the whole name is its tooltip).
class CasillaVariable : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Paints through the style with the caption cut to the contents rectangle, so a long name ends
    // in an ellipsis instead of being clipped. The widget's own text stays whole.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QRect r = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
        // Example: with a contents rectangle 100 pixels wide, a name 160 pixels wide is shortened
        // to what fits in 100 pixels, ending in an ellipsis.
        opt.text = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        p.drawControl(QStyle::CE_CheckBox, opt);
    }
};

// Fills the window, base and button roles with one colour. When lTexto is zero or more it also
// sets the three text roles; the default -1 keeps the widget's own text colours.
void srFondo(QWidget* w, qint32 lFondo, qint32 lTexto = -1)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, plataforma::fcColor(lFondo));
    pal.setColor(QPalette::Base, plataforma::fcColor(lFondo));
    pal.setColor(QPalette::Button, plataforma::fcColor(lFondo));
    if (lTexto >= 0) {
        pal.setColor(QPalette::WindowText, plataforma::fcColor(lTexto));
        pal.setColor(QPalette::Text, plataforma::fcColor(lTexto));
        pal.setColor(QPalette::ButtonText, plataforma::fcColor(lTexto));
    }
    w->setPalette(pal);
    // Without automatic fill, plain frames and labels would not paint the Window colour behind
    // them.
    w->setAutoFillBackground(true);
}

// The toggles' and small buttons' pictures, drawn here: a sketch of what each one does.
QIcon icono(const QString& sClase)
{
    // Each picture is a 20×20 transparent pixmap drawn with a 2-pixel dark blue pen. A name not
    // listed below gives an empty transparent icon.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 120), 2));
    if (sClase == "lineas") {
        p.drawPolyline(QPolygon({QPoint(2, 16), QPoint(7, 6), QPoint(12, 12), QPoint(18, 3)}));
    } else if (sClase == "cruces") {
        for (QPoint c : {QPoint(5, 14), QPoint(10, 7), QPoint(15, 12)}) {
            p.drawLine(c + QPoint(-2, -2), c + QPoint(2, 2));
            p.drawLine(c + QPoint(-2, 2), c + QPoint(2, -2));
        }
    } else if (sClase == "cursor") {
        p.drawLine(10, 2, 10, 18);
        p.setBrush(Qt::yellow);
        p.drawEllipse(QPoint(10, 3), 2, 2);
        p.drawEllipse(QPoint(10, 17), 2, 2);
    } else if (sClase == "auto") {
        // Qt takes arc angles in sixteenths of a degree. This draws a 300° arc starting at 30°,
        // which leaves a 60° gap near the top right.
        p.drawArc(QRect(3, 3, 14, 14), 30 * 16, 300 * 16);
        p.drawLine(15, 3, 17, 7);
    } else if (sClase == "ahora") {
        p.drawEllipse(QRect(3, 3, 14, 14));
        p.drawLine(10, 10, 10, 5);
        p.drawLine(10, 10, 14, 10);
    } else if (sClase == "maximizar") {
        p.drawRect(QRect(3, 3, 14, 14));
        p.drawLine(3, 6, 17, 6);
    } else if (sClase == "minimizar") {
        p.drawRect(QRect(6, 8, 8, 8));
    } else if (sClase == "lupa") {
        // The picture file under the program's folder is used when it loads; otherwise a circle
        // and handle are drawn instead.
        QPixmap lupa(plataforma::fsRutaPrograma(QStringLiteral("imag/lupa.gif")));
        if (!lupa.isNull())
            return QIcon(lupa);
        p.drawEllipse(QRect(3, 3, 10, 10));
        p.drawLine(12, 12, 17, 17);
    }
    return QIcon(pm);
}

// Builds a tool button with an object name, a tooltip and a drawn icon. With bConmutable false the
// button does not stay pressed; Btn_Grafico_Ahora uses this.
QToolButton* interruptor(QWidget* padre, const char* sNombre, const QString& sAyuda, const QString& sIcono,
                         bool bConmutable = true)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(sNombre);
    b->setToolTip(sAyuda);
    b->setCheckable(bConmutable);
    b->setIcon(icono(sIcono));
    b->setAutoRaise(false);
    return b;
}

}

PaginaGrafico* pPaginaGrafico() { return g_pPagina; }

PaginaGrafico::PaginaGrafico(QWidget* parent) : QWidget(parent)
{
    setObjectName("PaginaGrafico");
    // Set before any control exists, so pPaginaGrafico already returns the page while it is being
    // built.
    g_pPagina = this;
    // Default export folder. Because this is a public function member, the main window can replace
    // it after construction.
    fsDirectorioReportes = [] { return plataforma::fsRutaPrograma(QStringLiteral("dat")); };

    Frame_Grafico = new QFrame(this);
    Frame_Grafico->setObjectName("Frame_Grafico");
    srFondo(Frame_Grafico, kColorPagina);

    // The picture starts at left 3120, 8000 twips wide by 7000 high. srAjustarInterior later sets
    // its left from the column width and its size from fInteriorGrafico's result.
    Picture_Grafico = new plataforma::SuperficieDibujo(Frame_Grafico);
    Picture_Grafico->setObjectName("Picture_Grafico");
    Picture_Grafico->setBackColor(RGB(0, 0, 0));
    Picture_Grafico->setFillColor(RGB(255, 255, 255));
    srColocar(Picture_Grafico, 3120, 120, 8000, 7000);
    // Hidden second surface. A magnifier press copies the chart into it (see
    // Picture_Grafico_MouseDown).
    Picture_Grafico_Aux = new plataforma::SuperficieDibujo(Frame_Grafico);
    Picture_Grafico_Aux->setObjectName("Picture_Grafico_Aux");
    Picture_Grafico_Aux->hide();

    Frame_Grafico_Variables = new QFrame(Frame_Grafico);
    Frame_Grafico_Variables->setObjectName("Frame_Grafico_Variables");
    srFondo(Frame_Grafico_Variables, kColorPagina);
    srColocar(Frame_Grafico_Variables, 0, 120, 3015, 7935);

    // Every column control below is a child of fv, so its twip coordinates are relative to the
    // column frame.
    QWidget* fv = Frame_Grafico_Variables;
    Btn_Grafico_Grabar = new QPushButton("Exportar", fv);
    Btn_Grafico_Grabar->setObjectName("Btn_Grafico_Grabar");
    Btn_Grafico_Grabar->setToolTip(QString::fromUtf8("Exportar Datos del Gráfico"));
    srColocar(Btn_Grafico_Grabar, 0, 0, 735, 735);
    Check_Grafico_Lupa = interruptor(fv, "Check_Grafico_Lupa", "Lupa", "lupa");
    srColocar(Check_Grafico_Lupa, 840, 0, 375, 375);
    Check_Grafico_Cursor = interruptor(fv, "Check_Grafico_Cursor", "Cursor", "cursor");
    srColocar(Check_Grafico_Cursor, 840, 360, 375, 375);
    Check_Utilizar_Lineas = interruptor(fv, "Check_Utilizar_Lineas", QString::fromUtf8("Unir Con líneas"), "lineas");
    srColocar(Check_Utilizar_Lineas, 1320, 0, 375, 375);
    Check_Utilizar_Topos = interruptor(fv, "Check_Utilizar_Topos", "Cruces en cada Punto", "cruces");
    srColocar(Check_Utilizar_Topos, 1320, 360, 375, 375);
    auto botonImagen = [&](const char* sNombre, const QString& sAyuda, const QString& sIcono) {
        auto* b = new QPushButton(fv);
        b->setObjectName(sNombre);
        b->setToolTip(sAyuda);
        b->setIcon(icono(sIcono));
        return b;
    };
    Btn_Maximizar = botonImagen("Btn_Maximizar", QString::fromUtf8("Maximizar Área del Gráfico"), "maximizar");
    srColocar(Btn_Maximizar, 1800, 0, 375, 375);
    Btn_Minimizar = botonImagen("Btn_Minimizar", QString::fromUtf8("Minimizar Área del Gráfico"), "minimizar");
    // Same place as Btn_Maximizar. Btn_Maximizar_Click shows exactly one of the two.
    srColocar(Btn_Minimizar, 1800, 0, 375, 375);
    Btn_Minimizar->hide();
    Btn_Grafico_Refrescar = new QPushButton("Refrescar", fv);
    Btn_Grafico_Refrescar->setObjectName("Btn_Grafico_Refrescar");
    Btn_Grafico_Refrescar->setToolTip(QString::fromUtf8("Refrescar Gráfico"));
    srColocar(Btn_Grafico_Refrescar, 2280, 0, 735, 735);
    // Captions in a smaller type, so that they fit their 735-twip squares.
    for (QPushButton* b : {Btn_Grafico_Grabar, Btn_Grafico_Refrescar}) {
        QFont f = b->font();
        f.setPixelSize(10);
        b->setFont(f);
    }

    // Scales are laid out right to left: scale 1 at 2280 twips, scale 2 at 1560 and scale 3 at
    // 840.
    const double xEscala[3] = {2280, 1560, 840};
    for (int i = 0; i < 3; ++i) {
        Label_Titulo_Escala[i] = new QLabel(QStringLiteral("Escala %1:").arg(i + 1), fv);
        Label_Titulo_Escala[i]->setObjectName(QStringLiteral("Label_Titulo_Escala(%1)").arg(i));
        // A scale's title, maximum box and minimum box all use that scale's colour from
        // aColoresEscalas on black.
        srFondo(Label_Titulo_Escala[i], RGB(0, 0, 0), aColoresEscalas[i]);
        srColocar(Label_Titulo_Escala[i], xEscala[i], 2160, 615, 240);
        Text_Grafico_Maximo[i] = new QLineEdit(fv);
        Text_Grafico_Maximo[i]->setObjectName(QStringLiteral("Text_Grafico_Maximo(%1)").arg(i));
        Text_Grafico_Maximo[i]->setToolTip(QString::fromUtf8("Valor Máximo para la Escala %1").arg(i + 1));
        srColocar(Text_Grafico_Maximo[i], xEscala[i], 2400, 615, 315);
        Text_Grafico_Minimo[i] = new QLineEdit(fv);
        Text_Grafico_Minimo[i]->setObjectName(QStringLiteral("Text_Grafico_Minimo(%1)").arg(i));
        Text_Grafico_Minimo[i]->setToolTip(QString::fromUtf8("Valor Mínimo para la Escala %1").arg(i + 1));
        srColocar(Text_Grafico_Minimo[i], xEscala[i], 2760, 615, 315);
        for (QLineEdit* t : {Text_Grafico_Maximo[i], Text_Grafico_Minimo[i]})
            srFondo(t, RGB(0, 0, 0), aColoresEscalas[i]);
        // i is captured by value, so each box reports its own scale index. Every text change
        // updates the stored limit at once.
        connect(Text_Grafico_Maximo[i], &QLineEdit::textChanged, this, [this, i] { Text_Grafico_Maximo_Change(i); });
        connect(Text_Grafico_Minimo[i], &QLineEdit::textChanged, this, [this, i] { Text_Grafico_Minimo_Change(i); });
    }
    // Makes a 240-twip-high caption. Only the "Variable" header is kept, because
    // srFijarAnchoColumna stretches it with the column.
    auto rotulo = [&](const QString& s, double x, double y, double ancho, qint32 lFondo, qint32 lTexto) {
        auto* l = new QLabel(s, fv);
        srFondo(l, lFondo, lTexto);
        srColocar(l, x, y, ancho, 240);
        return l;
    };
    rotulo("Max", 360, 2400, 420, RGB(0, 0, 0), RGB(255, 255, 255));
    rotulo("Min", 360, 2880, 420, RGB(0, 0, 0), RGB(255, 255, 255));
    rotulo("           Escala", 0, 3240, 1320, RGB(64, 64, 64), RGB(255, 255, 255));
    m_pRotuloVariable = rotulo("Variable", 1320, 3240, 1695, RGB(64, 64, 64), RGB(255, 255, 255));

    Frame_Grafico_Variables_Contenedor = new QFrame(fv);
    Frame_Grafico_Variables_Contenedor->setObjectName("Frame_Grafico_Variables_Contenedor");
    srFondo(Frame_Grafico_Variables_Contenedor, RGB(0, 0, 0));
    // The container shows a window onto Fondo. The scroll handlers move Fondo inside it, so only
    // part of the rows is in view.
    srColocar(Frame_Grafico_Variables_Contenedor, 240, 3480, 2775, 3855);
    Frame_Grafico_Variables_Fondo = new QFrame(Frame_Grafico_Variables_Contenedor);
    Frame_Grafico_Variables_Fondo->setObjectName("Frame_Grafico_Variables_Fondo");
    srFondo(Frame_Grafico_Variables_Fondo, RGB(0, 0, 0));
    srColocar(Frame_Grafico_Variables_Fondo, 0, 0, 6510, 5295);
    Scroll_Grafico_Variables_Vertical = new QScrollBar(Qt::Vertical, fv);
    Scroll_Grafico_Variables_Vertical->setObjectName("Scroll_Grafico_Variables_Vertical");
    // The vertical bar sits at left 0, in the 240-twip strip (kIzquierdaLista) left of the list.
    srColocar(Scroll_Grafico_Variables_Vertical, 0, 3480, 255, 3855);
    Scroll_Grafico_Variables = new QScrollBar(Qt::Horizontal, fv);
    Scroll_Grafico_Variables->setObjectName("Scroll_Grafico_Variables");
    srColocar(Scroll_Grafico_Variables, 240, 7320, 2775, 255);
    // The names fit their rows or show cut with their tooltip: sliding the list sideways would
    // only take the scale selectors out of sight.
    Scroll_Grafico_Variables->hide();
    connect(Scroll_Grafico_Variables, &QScrollBar::valueChanged, this, &PaginaGrafico::Scroll_Grafico_Variables_Change);
    connect(Scroll_Grafico_Variables_Vertical, &QScrollBar::valueChanged, this,
            &PaginaGrafico::Scroll_Grafico_Variables_Vertical_Change);
    // Row 0 exists from the start. srQuitarFila refuses to delete it, and both srAjustarInterior
    // and the vertical scroll handler read its geometry.
    srCrearFila(0);

    // The time controls stand in Frame_Grafico, over the empty middle of the column.
    auto* inicioFinal = new QLabel("Inicio/ Final:", Frame_Grafico);
    // Just under the buttons, which reach down to 855.
    srColocar(inicioFinal, 0, 855, 1500, 225);
    Check_Refrescar_Grafico_Automatico = interruptor(Frame_Grafico, "Check_Refrescar_Grafico_Automatico",
                                                     QString::fromUtf8("Actualizar Gráfica cada 10 Segundos"), "auto");
    srColocar(Check_Refrescar_Grafico_Automatico, 2280, 1080, 375, 375);
    Btn_Grafico_Ahora = interruptor(Frame_Grafico, "Btn_Grafico_Ahora", "Fijar la Hora Final como la Hora Actual", "ahora", false);
    srColocar(Btn_Grafico_Ahora, 2640, 1080, 375, 375);
    // Each time combo is editable but set to NoInsert, so typing never adds entries to the list.
    // The style sheet repeats the colours because a Qt style sheet takes precedence over the
    // palette srFondo set.
    auto combo = [&](QComboBox*& c, const char* sNombre, const QString& sAyuda, double x, double y, double ancho) {
        c = new QComboBox(Frame_Grafico);
        c->setObjectName(sNombre);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(sAyuda);
        srFondo(c, kColorPagina, kColorCombo);
        // A narrow arrow leaves room for a four-digit year in the design's widths.
        c->setStyleSheet(QStringLiteral("QComboBox { color: rgb(192,64,0); background: rgb(236,233,216); "
                                        "padding-left: 2px; border: 1px solid gray; }"
                                        "QComboBox::drop-down { width: 10px; }"));
        srColocar(c, x, y, ancho, 330);
    };
    combo(Combo_Grafico_Rangos_Tiempo, "Combo_Grafico_Rangos_Tiempo", "Seleccione el Rango de Tiempo", 0, 1080, 2295);
    // The range combo starts showing "1 hora" as edit text; nothing is applied until the user
    // picks or edits.
    Combo_Grafico_Rangos_Tiempo->setEditText("1 hora");
    combo(Combo_Dia_1, "Combo_Dia_1", QString::fromUtf8("Día Inicial"), 0, 1440, 565);
    combo(Combo_Mes_1, "Combo_Mes_1", "Mes Inicial", 540, 1440, 565);
    combo(Combo_Anno_1, "Combo_Anno_1", QString::fromUtf8("Año Inicial"), 1020, 1440, 795);
    combo(Combo_Hora_1, "Combo_Hora_1", "Hora de Inicio", 1800, 1440, 615);
    combo(Combo_Min_1, "Combo_Min_1", "Minuto de Inicio", 2400, 1440, 615);
    combo(Combo_Dia_2, "Combo_Dia_2", QString::fromUtf8("Día Final"), 0, 1800, 565);
    combo(Combo_Mes_2, "Combo_Mes_2", "Mes Final", 540, 1800, 565);
    combo(Combo_Anno_2, "Combo_Anno_2", QString::fromUtf8("Año Final"), 1020, 1800, 795);
    combo(Combo_Hora_2, "Combo_Hora_2", "Hora Final", 1800, 1800, 615);
    combo(Combo_Min_2, "Combo_Min_2", "Minuto Final", 2400, 1800, 615);
    for (QComboBox* c : {Combo_Dia_1, Combo_Mes_1, Combo_Anno_1, Combo_Hora_1, Combo_Min_1, Combo_Dia_2, Combo_Mes_2,
                         Combo_Anno_2, Combo_Hora_2, Combo_Min_2}) {
        // Typed text counts when editing ends; a pick from the list when it is chosen.
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c] { srComboFechaCambiado(c); });
        // activated fires only on a user's pick from the list, not when code changes the text.
        connect(c, &QComboBox::activated, this, [this, c] { srComboFechaCambiado(c); });
    }
    // Acts on typed text only when the field was really modified. Clearing the flag means that
    // leaving the field again without typing does not reapply the range and redraw.
    connect(Combo_Grafico_Rangos_Tiempo->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (Combo_Grafico_Rangos_Tiempo->lineEdit()->isModified()) {
            Combo_Grafico_Rangos_Tiempo->lineEdit()->setModified(false);
            Combo_Grafico_Rangos_Tiempo_Change();
        }
    });
    // A pick from the list always reapplies the range, even when the same entry is chosen again.
    connect(Combo_Grafico_Rangos_Tiempo, &QComboBox::activated, this, &PaginaGrafico::Combo_Grafico_Rangos_Tiempo_Change);
    // These are raised above their sibling Frame_Grafico_Variables, which covers the same part of
    // the column.
    for (QWidget* w : std::initializer_list<QWidget*>{inicioFinal, Check_Refrescar_Grafico_Automatico, Btn_Grafico_Ahora,
                                                      Combo_Grafico_Rangos_Tiempo, Combo_Dia_1, Combo_Mes_1, Combo_Anno_1,
                                                      Combo_Hora_1, Combo_Min_1, Combo_Dia_2, Combo_Mes_2, Combo_Anno_2,
                                                      Combo_Hora_2, Combo_Min_2})
        w->raise();

    // The surface reports the button and the point; the handlers round the coordinates with
    // flRedondearPar before storing them.
    connect(Picture_Grafico, &plataforma::SuperficieDibujo::MouseDown, this, &PaginaGrafico::Picture_Grafico_MouseDown);
    connect(Picture_Grafico, &plataforma::SuperficieDibujo::MouseMove, this, &PaginaGrafico::Picture_Grafico_MouseMove);
    connect(Picture_Grafico, &plataforma::SuperficieDibujo::MouseUp, this, &PaginaGrafico::Picture_Grafico_MouseUp);
    connect(Picture_Grafico, &plataforma::SuperficieDibujo::Paint, this, &PaginaGrafico::Picture_Grafico_Paint);
    connect(Check_Grafico_Lupa, &QToolButton::toggled, this, &PaginaGrafico::Check_Grafico_Lupa_Click);
    connect(Check_Grafico_Cursor, &QToolButton::toggled, this, &PaginaGrafico::Check_Grafico_Cursor_Click);
    connect(Check_Refrescar_Grafico_Automatico, &QToolButton::toggled, this,
            &PaginaGrafico::Check_Refrescar_Grafico_Automatico_Click);
    connect(Check_Utilizar_Lineas, &QToolButton::toggled, this, &PaginaGrafico::Check_Utilizar_Lineas_Click);
    connect(Check_Utilizar_Topos, &QToolButton::toggled, this, &PaginaGrafico::Check_Utilizar_Topos_Click);
    connect(Btn_Grafico_Ahora, &QToolButton::clicked, this, &PaginaGrafico::Btn_Grafico_Ahora_Click);
    connect(Btn_Grafico_Refrescar, &QPushButton::clicked, this, &PaginaGrafico::Btn_Grafico_Refrescar_Click);
    connect(Btn_Grafico_Grabar, &QPushButton::clicked, this, &PaginaGrafico::Btn_Grafico_Grabar_Click);
    connect(Btn_Maximizar, &QPushButton::clicked, this, &PaginaGrafico::Btn_Maximizar_Click);
    connect(Btn_Minimizar, &QPushButton::clicked, this, &PaginaGrafico::Btn_Minimizar_Click);
    {
        // Lines start checked without running Check_Utilizar_Lineas_Click during construction.
        const QSignalBlocker b(Check_Utilizar_Lineas);
        Check_Utilizar_Lineas->setChecked(true);
    }
    // First layout. It runs after every control exists, because srAjustarInterior reads their
    // geometry.
    srAjustarDimensionesGrafico();
}

PaginaGrafico::~PaginaGrafico()
{
    // The pointer may already refer to a newer page; clearing it only when it is this one keeps
    // that page reachable.
    if (g_pPagina == this)
        g_pPagina = nullptr;
}

// Uses the main window's answer when fbPaginaMostrada is set, and falls back to isVisible
// otherwise.
bool PaginaGrafico::fbMostrada() const { return fbPaginaMostrada ? fbPaginaMostrada() : isVisible(); }

void PaginaGrafico::srColocar(QWidget* w, double x, double y, double ancho, double alto)
{
    // Every position and size in this file is given in twips; the platform helper converts them.
    plataforma::srFijarGeometriaTwips(w, x, y, ancho, alto);
}

void PaginaGrafico::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Each resize recomputes the frame and everything inside it.
    srAjustarDimensionesGrafico();
}

void PaginaGrafico::srAjustarDimensionesGrafico()
{
    // On the main window the frame follows the tab area; alone, the page's own size.
    if (srAjustarDimensionesVentana) {
        // When this function is set, the page's own width and height are not used for the frame.
        srAjustarDimensionesVentana();
        return;
    }
    const double dAncho = plataforma::pixelesATwips(width());
    const double dAlto = plataforma::pixelesATwips(height());
    // Leaves a 93.75-twip margin on each side and 93.75 at the bottom. Example: a 12000×9000-twip
    // page gives a frame at 93.75,0 that is 11812.5×8906.25. Both sizes are clamped at zero for a
    // tiny page.
    srColocar(Frame_Grafico, 93.75, 0, qMax(0.0, dAncho - 187.5), qMax(0.0, dAlto - 93.75));
    srAjustarInterior();
}

void PaginaGrafico::srAjustarInterior()
{
    using plataforma::fGeometriaTwips;
    // Takes a snapshot of the present twip geometry and gets back optional sizes. Only the sizes
    // the result sets are applied below; every other size keeps its current value.
    disposicion::tEntradaInteriorGrafico e;
    const QRectF fg = fGeometriaTwips(Frame_Grafico);
    e.anchoFG = fg.width();
    e.altoFG = fg.height();
    const QRectF imagen = fGeometriaTwips(Picture_Grafico);
    e.leftImagen = imagen.left();
    e.topImagen = imagen.top();
    e.topFGV = fGeometriaTwips(Frame_Grafico_Variables).top();
    e.topFGC = fGeometriaTwips(Frame_Grafico_Variables_Contenedor).top();
    e.altoSGV = fGeometriaTwips(Scroll_Grafico_Variables).height();
    // The row height and top come from row 0 when it exists; otherwise the entry keeps its
    // defaults.
    if (!Check_Grafico_Variable.isEmpty() && Check_Grafico_Variable[0]) {
        const QRectF c = fGeometriaTwips(Check_Grafico_Variable[0]);
        e.altoCasilla = c.height();
        e.topCasilla = c.top();
    }
    e.iNumeroVariables = iNumeroVariablesGrafico;
    // Setting the column width moves the picture, so the picture's left is read again after this
    // call.
    srFijarAnchoColumna(fdAnchoColumna());
    e.leftImagen = fGeometriaTwips(Picture_Grafico).left();
    const disposicion::tInteriorGrafico r = disposicion::fInteriorGrafico(e);
    if (r.altoImagen) plataforma::srFijarHeightTwips(Picture_Grafico, *r.altoImagen);
    if (r.altoFGV) plataforma::srFijarHeightTwips(Frame_Grafico_Variables, *r.altoFGV);
    // The hidden horizontal bar leaves its strip to the list.
    const double dAltoBarra = Scroll_Grafico_Variables->isHidden() ? e.altoSGV : 0;
    if (r.altoFGC) plataforma::srFijarHeightTwips(Frame_Grafico_Variables_Contenedor, *r.altoFGC + dAltoBarra);
    if (r.altoFondo) plataforma::srFijarHeightTwips(Frame_Grafico_Variables_Fondo, *r.altoFondo);
    if (r.topSGV) plataforma::srFijarTopTwips(Scroll_Grafico_Variables, *r.topSGV);
    if (r.altoScrollVertical)
        plataforma::srFijarHeightTwips(Scroll_Grafico_Variables_Vertical, *r.altoScrollVertical + dAltoBarra);
    if (r.anchoImagen) plataforma::srFijarWidthTwips(Picture_Grafico, *r.anchoImagen);
}

double PaginaGrafico::fdAnchoColumna() const
{
    // The widest preferred size in pixels among visible names; 0 when none is visible.
    int iNombre = 0;
    for (int i = 0; i < Check_Grafico_Variable.size(); ++i)
        if (Check_Grafico_Variable[i] && !Check_Grafico_Variable[i]->isHidden())
            iNombre = qMax(iNombre, Check_Grafico_Variable[i]->sizeHint().width());
    // Example: names needing 2000 twips give 240 + 1080 + 2000 + 60 = 3380. A 12000-twip frame
    // allows up to 12000 − 105 − 7500 = 4395, so the column is 3380.
    const double dNecesario = kIzquierdaLista + kIzquierdaCasilla + plataforma::pixelesATwips(iNombre) + kMargenCasilla;
    const double dMaximo = plataforma::fGeometriaTwips(Frame_Grafico).width() - kSeparacionImagen - kAnchoMinimoImagen;
    // The picture's room caps the names' need first, then the design width acts as the floor. A
    // 9000-twip frame caps the column at 1395, but the result is still 3015, and the picture then
    // gets less than 7500.
    return qMax(kAnchoColumnaDiseno, qMin(dNecesario, dMaximo));
}

void PaginaGrafico::srFijarAnchoColumna(double dAncho)
{
    using plataforma::srFijarWidthTwips;
    // Example: a 3380-twip column makes the list, container, Fondo and horizontal bar 3140 wide,
    // and puts the picture's left at 3485.
    const double dLista = dAncho - kIzquierdaLista;
    srFijarWidthTwips(Frame_Grafico_Variables, dAncho);
    // The header keeps its present left and stretches to the column's right edge.
    srFijarWidthTwips(m_pRotuloVariable, dAncho - plataforma::fGeometriaTwips(m_pRotuloVariable).left());
    srFijarWidthTwips(Frame_Grafico_Variables_Contenedor, dLista);
    srFijarWidthTwips(Frame_Grafico_Variables_Fondo, dLista);
    srFijarWidthTwips(Scroll_Grafico_Variables, dLista);
    // Rows are placed again because each name's width follows Fondo's new width.
    for (int i = 0; i < Check_Grafico_Variable.size(); ++i)
        if (Check_Grafico_Variable[i])
            srUbicarFila(i);
    plataforma::srFijarLeftTwips(Picture_Grafico, dAncho + kSeparacionImagen);
}

void PaginaGrafico::srAjustarColumnaVariables()
{
    const double dAncho = fdAnchoColumna();
    // Compares in pixels. When the rounded width is unchanged, only the rows and header are
    // refitted and the picture keeps its place and size. Otherwise the full interior layout runs
    // so the picture gets its new width.
    if (plataforma::twipsAPixeles(dAncho) == Frame_Grafico_Variables->width()) {
        srFijarAnchoColumna(dAncho);
        return;
    }
    srAjustarInterior();
}

// ---- series rows ----

void PaginaGrafico::srCrearFila(int i)
{
    // Creating a row that already exists does nothing.
    if (i < Check_Grafico_Variable.size() && Check_Grafico_Variable[i])
        return;
    // Both vectors grow together, so they keep the same length. Skipped indexes stay null until a
    // later call fills them.
    if (Check_Grafico_Variable.size() <= i) {
        Check_Grafico_Variable.resize(i + 1);
        Combo_Grafico_Variable_Escala.resize(i + 1);
    }
    auto* ch = new CasillaVariable(Frame_Grafico_Variables_Fondo);
    ch->setObjectName(QStringLiteral("Check_Grafico_Variable(%1)").arg(i));
    // Names start in kColorSinSeleccion on black.
    srFondo(ch, RGB(0, 0, 0), kColorSinSeleccion);
    auto* c = new QComboBox(Frame_Grafico_Variables_Fondo);
    c->setObjectName(QStringLiteral("Combo_Grafico_Variable_Escala(%1)").arg(i));
    // Editable through its own line edit: setEditable would also build the popup list at once, some
    // 18 KB a row for a list that is seldom opened; the combo builds it at its first opening.
    c->setLineEdit(new QLineEdit(c));
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems({"1", "2", "3"});
    srFondo(c, RGB(0, 0, 0), aColoresEscalas[0]);
    Check_Grafico_Variable[i] = ch;
    Combo_Grafico_Variable_Escala[i] = c;
    // Placed and connected before being hidden, so showing the row later needs no further set-up.
    srUbicarFila(i);
    srConectarFila(i);
    // Out of sight until a series fills it, the first row too.
    ch->hide();
    c->hide();
}

void PaginaGrafico::srQuitarFila(int i)
{
    // Ignores row 0 and indexes outside the list.
    if (i <= 0 || i >= Check_Grafico_Variable.size())
        return;
    delete Check_Grafico_Variable[i];
    delete Combo_Grafico_Variable_Escala[i];
    Check_Grafico_Variable[i] = nullptr;
    Combo_Grafico_Variable_Escala[i] = nullptr;
    // Trims trailing null entries but keeps at least one. Example: with rows 0–4 and row 3 already
    // removed, removing row 4 shortens both vectors from 5 to 3.
    while (Check_Grafico_Variable.size() > 1 && !Check_Grafico_Variable.last()) {
        Check_Grafico_Variable.removeLast();
        Combo_Grafico_Variable_Escala.removeLast();
    }
}

void PaginaGrafico::srUbicarFila(int i)
{
    // Row 0 at top 120, rows 255 twips high: the scale selector on the left, the name beside it
    // up to the list's right edge.
    const double H = 255, T = 120;
    // Example: a 3140-twip Fondo gives names 2060 twips wide; row 3's top is 3 × 255 + 120 = 885.
    const double dAncho = plataforma::fGeometriaTwips(Frame_Grafico_Variables_Fondo).width() - kIzquierdaCasilla;
    // The scale combo sits at left 60 and is 900 wide, which leaves space before the name at
    // kIzquierdaCasilla.
    srColocar(Combo_Grafico_Variable_Escala[i], 60, i * H + T, 900, H);
    srColocar(Check_Grafico_Variable[i], kIzquierdaCasilla, i * H + T, qMax(0.0, dAncho), H);
}

void PaginaGrafico::srConectarFila(int i)
{
    QCheckBox* ch = Check_Grafico_Variable[i];
    QComboBox* c = Combo_Grafico_Variable_Escala[i];
    // i is captured by value. When srQuitarFila deletes a row's widgets, Qt drops these
    // connections along with their senders.
    connect(ch, &QCheckBox::toggled, this, [this, i] { Check_Grafico_Variable_Click(i); });
    connect(c, &QComboBox::activated, this, [this, i] { Combo_Grafico_Variable_Escala_Change(i); });
    // A list pick and typed text both go to the same handler, which clamps the value.
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, i] { Combo_Grafico_Variable_Escala_Change(i); });
}

// ---- handlers ----

void PaginaGrafico::Picture_Grafico_Paint()
{
    // Posted by the picture after a change of size, never from inside its paint event.
    if (fbMostrada())
        srDibujarGrafico();
}

void PaginaGrafico::Picture_Grafico_MouseDown(int, double x, double y)
{
    // The rounded press point becomes the start of the zoom box and of the cursor reading.
    lXInicio = static_cast<qint32>(plataforma::flRedondearPar(x));
    lYInicio = static_cast<qint32>(plataforma::flRedondearPar(y));
    if (bModoLupa) {
        bArrastrando = true;
        lXFin = lXInicio;
        lYFin = lYInicio;
        // The hidden surface keeps the image from the moment of the press.
        Picture_Grafico_Aux->setPicture(Picture_Grafico->Image());
    }
}

void PaginaGrafico::Picture_Grafico_MouseMove(int, double x, double y)
{
    // Moves outside a magnifier drag are ignored.
    if (!bModoLupa || !bArrastrando)
        return;
    // The chart as it was at the press goes back under the box, which follows the pointer.
    lXFin = static_cast<qint32>(plataforma::flRedondearPar(x));
    lYFin = static_cast<qint32>(plataforma::flRedondearPar(y));
    // This flag stays set for srDibujarRecuadroLupa until the release clears it.
    bRedibujarRecuadroLupa = true;
    srDibujarRecuadroLupa();
}

void PaginaGrafico::Picture_Grafico_MouseUp(int iBoton, double x, double y)
{
    if (bModoLupa) {
        // A left release applies the box from the press point to the release point with Recuadro
        // and srLupaAmpliar. A right release zooms back out with srLupaReducir. Other buttons do
        // nothing in magnifier mode.
        if (iBoton == Qt::LeftButton) {
            lXFin = static_cast<qint32>(plataforma::flRedondearPar(x));
            lYFin = static_cast<qint32>(plataforma::flRedondearPar(y));
            Picture_Grafico->Recuadro(lXInicio, lYInicio, lXFin, lYFin);
            srLupaAmpliar();
        } else if (iBoton == Qt::RightButton) {
            srLupaReducir();
        }
    }
    // Cursor mode reads at the release point and overwrites the stored start point.
    if (bModoCursor) {
        lXInicio = static_cast<qint32>(plataforma::flRedondearPar(x));
        lYInicio = static_cast<qint32>(plataforma::flRedondearPar(y));
        srCursorGrafico();
    }
    // Reset after every release, so moves without a new press are ignored.
    bArrastrando = false;
    bRedibujarRecuadroLupa = false;
}

void PaginaGrafico::Check_Grafico_Lupa_Click()
{
    // The two modes exclude each other. Unchecking the cursor button emits toggled and runs its
    // handler, which clears bModoCursor again.
    if (Check_Grafico_Lupa->isChecked()) {
        bModoLupa = true;
        bModoCursor = false;
        Check_Grafico_Cursor->setChecked(false);
        plataforma::MsgBox("Para Aumentar Arrastre el Cursor sobre el área. Para salir del aumento oprima clic derecho "
                           "(sin salir del modo Lupa).");
    } else {
        bModoLupa = false;
    }
    if (bModoLupa) {
        const QPixmap lupa(plataforma::fsRutaPrograma(QStringLiteral("imag/lupa.gif")));
        // The pointer uses the picture file with its hotspot at (4,4), or a crosshair when the
        // file does not load.
        Picture_Grafico->setCursor(lupa.isNull() ? QCursor(Qt::CrossCursor) : QCursor(lupa, 4, 4));
    } else {
        Picture_Grafico->unsetCursor();
    }
}

void PaginaGrafico::Check_Grafico_Cursor_Click()
{
    if (Check_Grafico_Cursor->isChecked()) {
        bModoCursor = true;
        bModoLupa = false;
        Check_Grafico_Lupa->setChecked(false);
    } else {
        bModoCursor = false;
    }
}

void PaginaGrafico::Check_Refrescar_Grafico_Automatico_Click()
{
    // Auto refresh turns off both modes. Unchecking their buttons runs their handlers, so a
    // magnifier cursor that was on is also removed.
    if (Check_Refrescar_Grafico_Automatico->isChecked()) {
        bRefrescarGraficoAutomatico = true;
        bModoLupa = false;
        bModoCursor = false;
        Check_Grafico_Lupa->setChecked(false);
        Check_Grafico_Cursor->setChecked(false);
    } else {
        bRefrescarGraficoAutomatico = false;
    }
}

void PaginaGrafico::Check_Utilizar_Lineas_Click()
{
    // Keeps at least one of lines and crosses on. Unchecking lines while crosses are off checks
    // the crosses button, and that button's handler also sets bUtilizarTopos.
    if (Check_Utilizar_Lineas->isChecked()) {
        bUtilizarLineas = true;
    } else {
        bUtilizarLineas = false;
        if (!bUtilizarTopos) {
            Check_Utilizar_Topos->setChecked(true);
            bUtilizarTopos = true;
        }
    }
}

void PaginaGrafico::Check_Utilizar_Topos_Click()
{
    if (Check_Utilizar_Topos->isChecked()) {
        bUtilizarTopos = true;
    } else {
        bUtilizarTopos = false;
        // Same rule from the crosses side: turning both off switches lines back on.
        if (!bUtilizarLineas) {
            Check_Utilizar_Lineas->setChecked(true);
            bUtilizarLineas = true;
        }
    }
}

void PaginaGrafico::Btn_Grafico_Ahora_Click() { srFechaFinAhora(); }

void PaginaGrafico::Btn_Grafico_Refrescar_Click()
{
    // In magnifier mode the time range and end date stay as they are. The chart redraws in either
    // case.
    if (bModoLupa) {
        plataforma::MsgBox("Atención: En modo Lupa no se actualiza el rango de tiempo");
    } else {
        srFechaFinAhora();
        srAplicarRangoTiempo();
    }
    srDibujarGrafico();
}

void PaginaGrafico::Btn_Grafico_Grabar_Click()
{
    // Does nothing when no series is loaded. The folder is an empty string when no function is
    // set.
    if (iNumeroVariablesGrafico == 0)
        return;
    srMostrarGuardarDatos(fsDirectorioReportes ? fsDirectorioReportes() : QString());
}

void PaginaGrafico::Btn_Maximizar_Click()
{
    // Both buttons run this. Each click flips the state and shows the other button; the main
    // window's part runs when it is set, and then the whole layout is redone.
    bGraficoMaximizado = !bGraficoMaximizado;
    Btn_Maximizar->setVisible(!bGraficoMaximizado);
    Btn_Minimizar->setVisible(bGraficoMaximizado);
    if (srMostrarMaximizado)
        srMostrarMaximizado(bGraficoMaximizado);
    srAjustarDimensionesGrafico();
}

void PaginaGrafico::Btn_Minimizar_Click() { Btn_Maximizar_Click(); }

void PaginaGrafico::Combo_Grafico_Rangos_Tiempo_Change()
{
    // Same steps as a refresh outside magnifier mode: move the end to now, apply the range,
    // redraw.
    srFechaFinAhora();
    srAplicarRangoTiempo();
    srDibujarGrafico();
}

void PaginaGrafico::Text_Grafico_Maximo_Change(int i)
{
    // Each keystroke stores the parsed value without redrawing; the next redraw uses it.
    aEscalasGrafico[i].dMax = plataforma::fdValorTexto(Text_Grafico_Maximo[i]->text());
}

void PaginaGrafico::Text_Grafico_Minimo_Change(int i)
{
    aEscalasGrafico[i].dMin = plataforma::fdValorTexto(Text_Grafico_Minimo[i]->text());
}

void PaginaGrafico::Combo_Grafico_Variable_Escala_Change(int i)
{
    if (i < 0 || i >= Combo_Grafico_Variable_Escala.size() || !Combo_Grafico_Variable_Escala[i])
        return;
    QComboBox* c = Combo_Grafico_Variable_Escala[i];
    // Example: typed "0" or "-2" becomes 1 and "7" becomes 3, and the clamped number is written
    // back into the field.
    qint64 n = plataforma::flRedondearPar(plataforma::fdValorTexto(c->currentText()));
    if (n <= 0 || n > 3) {
        n = n <= 0 ? 1 : 3;
        const QSignalBlocker b(c);
        // Signals are blocked so writing the text back does not fire the combo's own signals.
        c->setEditText(plataforma::fsNumeroEntero(n));
    }
    // Beyond the clamp, nothing is stored when no series is loaded or the row lies past the series
    // list.
    if (iNumeroVariablesGrafico == 0 || i >= aVariablesGrafico.size())
        return;
    // Scales 1–3 are stored as 0–2.
    aVariablesGrafico[i].iEscala = qint16(n - 1);
    if (aVariablesGrafico[i].bCargada)
        srDibujarGrafico();
    const QString s = c->currentText();
    // The combo's colour changes only when the text is exactly "1", "2" or "3". The palette is set
    // only when the colour differs from the current one.
    if (s == "1" || s == "2" || s == "3") {
        QPalette pal = c->palette();
        const QColor color = plataforma::fcColor(aColoresEscalas[s.toInt() - 1]);
        if (pal.color(QPalette::Text) != color) {
            pal.setColor(QPalette::Text, color);
            pal.setColor(QPalette::ButtonText, color);
            c->setPalette(pal);
        }
    }
}

void PaginaGrafico::Check_Grafico_Variable_Click(int i)
{
    // Toggling a row that has no loaded series changes nothing.
    if (iNumeroVariablesGrafico == 0 || i >= aVariablesGrafico.size() || !aVariablesGrafico[i].bCargada)
        return;
    aVariablesGrafico[i].bSeleccionada = Check_Grafico_Variable[i]->isChecked();
    // The colour is taken again from flColorVariable after the selection changes.
    aVariablesGrafico[i].lColor = flColorVariable(qint16(i));
    srDibujarGrafico();
}

void PaginaGrafico::Scroll_Grafico_Variables_Change()
{
    // Each horizontal step shifts the list 30 twips left; for example, value 10 puts Fondo at -300
    // twips.
    Frame_Grafico_Variables_Fondo->move(twipsAPixeles(-30.0 * Scroll_Grafico_Variables->value()),
                                        Frame_Grafico_Variables_Fondo->y());
}

void PaginaGrafico::Scroll_Grafico_Variables_Vertical_Change()
{
    // Each vertical step moves one row height, read from row 0, which srQuitarFila never deletes.
    // Example: value 4 with 255-twip rows puts Fondo's top at -1020.
    const int H = plataforma::pixelesATwips(Check_Grafico_Variable[0]->height());
    Frame_Grafico_Variables_Fondo->move(Frame_Grafico_Variables_Fondo->x(),
                                        twipsAPixeles(-double(Scroll_Grafico_Variables_Vertical->value()) * H));
}

void PaginaGrafico::srComboFechaCambiado(QComboBox* c)
{
    // The combo's text becomes a number through flNumeroCombo. A combo not listed below leaves
    // every field unchanged.
    const qint32 l = flNumeroCombo(c->currentText());
    if (c == Combo_Dia_1) lDiaInicio = l;
    else if (c == Combo_Mes_1) lMesInicio = l;
    else if (c == Combo_Anno_1) lAnnoInicio = l;
    else if (c == Combo_Hora_1) lHoraInicio = l;
    else if (c == Combo_Min_1) lMinutoInicio = l;
    else if (c == Combo_Dia_2) lDiaFin = l;
    else if (c == Combo_Mes_2) lMesFin = l;
    else if (c == Combo_Anno_2) lAnnoFin = l;
    else if (c == Combo_Hora_2) lHoraFin = l;
    else if (c == Combo_Min_2) lMinutoFin = l;
}
