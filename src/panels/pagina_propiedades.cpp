#include "panels/pagina_propiedades.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "panels/colores_paneles.h"
#include "panels/disposicion.h"
#include "platform/colores.h"
#include "platform/lista_imagenes.h"
#include "platform/pestanas.h"
#include "platform/twips.h"
#include "platform/geometria_twips.h"
#include "polling/formateo.h"
#include "polling/historico.h"
#include "panels/ajuste_grupos.h"
#include "state/estado.h"
#include "state/preferencias.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <cmath>

QString sDireccionAnterior;
qint16 iIndiceRangoAnterior = 0;

using namespace paneles;
using plataforma::fcColor;
using plataforma::srMoverTwips;
using plataforma::srPonerEn;
using plataforma::srUbicarEn;

namespace {

// Design colours of the main window (0x00BBGGRR).
constexpr qint32 kBlanco = 0x00FFFFFF;
constexpr qint32 kVerde = 0x00008000;
constexpr qint32 kFondoMarco = 0x00D8E9EC;
constexpr qint32 kFondoTexto = 0x00C0E0FF;
constexpr qint32 kLetraTexto = 0x00800000;
constexpr qint32 kFondoValor = 0x00404000;
constexpr qint32 kLetraValor = 0x0080FF80;
constexpr qint32 kFondoEnBruto = 0x00800080;
constexpr qint32 kLetraEnBruto = 0x0000FF00;
constexpr qint32 kNegro = 0;

const QFont& fFuente()
{
    static const QFont f = [] {
        // The design font where it exists, else the closest narrow sans faces; the weight is set
        // so that it is not taken from a bold frame around the widget.
        QFont x;
        x.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("DejaVu Sans Condensed")});
        x.setPointSizeF(8.25);
        x.setWeight(QFont::Normal);
        x.setItalic(false);
        return x;
    }();
    return f;
}

const QFont& fFuenteNegrita()
{
    static const QFont f = [] {
        QFont x = fFuente();
        x.setBold(true);
        return x;
    }();
    return f;
}

const QFont& fFuenteMarco()
{
    static const QFont f = [] {
        QFont x;
        x.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed")});
        x.setPointSize(9);
        x.setBold(true);
        return x;
    }();
    return f;
}

// Sets a palette colour only when it differs (a palette change repaints and propagates).
void srColor(QWidget* w, QPalette::ColorRole rol, qint32 lColor)
{
    const QColor c = fcColor(lColor);
    if (w->palette().color(rol) == c && w->palette().isBrushSet(QPalette::Active, rol)) return;
    QPalette pal = w->palette();
    pal.setColor(rol, c);
    w->setPalette(pal);
}

void srFondo(QWidget* w, qint32 lColor)
{
    w->setAutoFillBackground(true);
    srColor(w, QPalette::Window, lColor);
}

void srTexto(QLabel* w, const QString& s)
{
    if (w->text() != s) w->setText(s);
}

void srVisible(QWidget* w, bool b)
{
    if (w->isHidden() == b) w->setVisible(b);
}

// The colour rule hides a value by writing it in its label's back colour.
bool fbTextoOculto(const QLabel* w)
{
    return w->palette().color(QPalette::WindowText) == w->palette().color(QPalette::Window);
}

// A value label of the fault ring's groups starts hidden: its record is another one, or none, until
// it has been read on this connection, whatever paints it first.
void srOcultarSiEsDelAnillo(QLabel* w, qint16 i)
{
    if (!fbGrupoDelAnillo(i)) return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Window));
    w->setPalette(pal);
}

// A subgroup frame: its caption in the frame's own font (Arial 9 bold) laid over the top border,
// while the widgets inside inherit the panels' font without each setting its own.
class MarcoSubgrupo : public QGroupBox {
public:
    MarcoSubgrupo(const QString& s, QWidget* c) : QGroupBox(s, c) {}
protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionGroupBox opt;
        initStyleOption(&opt);
        opt.text.clear();
        p.drawComplexControl(QStyle::CC_GroupBox, opt);
        if (title().isEmpty()) return;
        const QFont& f = fFuenteMarco();
        const QFontMetrics fm(f);
        const QRect r(0, 0, qMin(width(), fm.horizontalAdvance(title()) + 8), fm.height());
        p.fillRect(r, palette().brush(QPalette::Window));
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter, title());
    }
};

QFrame* fMarcoSinBorde(QWidget* c, qint32 lFondo)
{
    auto* f = new QFrame(c);
    f->setFrameShape(QFrame::NoFrame);
    srFondo(f, lFondo);
    return f;
}

QLabel* fEtiqueta(QWidget* c, const QString& s, qint32 lFondo, qint32 lLetra, bool bNegrita, bool bOpaca)
{
    auto* l = new QLabel(s, c);
    if (bNegrita) l->setFont(fFuenteNegrita());
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, fcColor(lFondo));
    pal.setColor(QPalette::WindowText, fcColor(lLetra));
    l->setPalette(pal);
    l->setAutoFillBackground(bOpaca);
    if (bNegrita) l->setAlignment(Qt::AlignCenter);
    else l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QCheckBox* fCasilla(QWidget* c, const QString& s)
{
    auto* b = new QCheckBox(s, c);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Window, fcColor(kBlanco));
    pal.setColor(QPalette::WindowText, fcColor(kNegro));
    b->setPalette(pal);
    b->setAutoFillBackground(true);
    return b;
}

QPixmap fSuperponer(const QPixmap& fondo, const QPixmap& imagen)
{
    // The picture laid over the background, its white parts letting the background show.
    if (fondo.isNull()) return imagen;
    QPixmap r = fondo.copy();
    if (imagen.isNull()) return r;
    QPixmap arriba = imagen;
    arriba.setMask(imagen.createMaskFromColor(Qt::white, Qt::MaskInColor));
    QPainter p(&r);
    p.drawPixmap(0, 0, arriba);
    return r;
}

}

// Every widget that shows posts its own repaint request, and Qt weighs each such request against all
// of the widget's siblings, in view or not: a subgroup of thousands of rows made the first paint grow
// with the square of its rows. Until the requests posted so far have been delivered, the filter drops
// those of the pages' own widgets, and the pages are painted whole once instead, which draws the
// same. Any other widget's request passes: another window may be waiting for its own.
class PaginaPropiedades::FiltroRepintado : public QObject {
public:
    FiltroRepintado(QWidget* pPaginas, QObject* pPadre) : QObject(pPadre), m_pPaginas(pPaginas) {}

    void srRepintarDeUnaVez()
    {
        if (m_iPendientes++ == 0) qApp->installEventFilter(this);
        // Posted after the requests, so delivered after them.
        QMetaObject::invokeMethod(this, [this] {
            if (--m_iPendientes == 0) qApp->removeEventFilter(this);
        }, Qt::QueuedConnection);
        // Unlike update(), repaint() also paints the widgets that fill their own background.
        m_pPaginas->repaint();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::UpdateLater || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        return w == m_pPaginas || m_pPaginas->isAncestorOf(w);
    }

private:
    QWidget* m_pPaginas;
    int m_iPendientes = 0;
};

PaginaPropiedades::PaginaPropiedades(QWidget* pPadre, const plataforma::ListaImagenes* pIconos,
                                     plataforma::ListaImagenes* pLeds)
    : m_pIconos(pIconos), m_pLeds(pLeds)
{
    Tab_Propiedades = new plataforma::Pestanas(pPadre, 3);
    Tab_Propiedades->setObjectName(QStringLiteral("Tab_Propiedades"));
    // The page lives as long as its tab control.
    setParent(Tab_Propiedades);
    srCrearDiseno();
    Tab_Propiedades->pagina(0)->installEventFilter(this);
}

PaginaPropiedades::~PaginaPropiedades()
{
    if (&Paneles() == this) srFijarPanelesPropiedades(nullptr);
    if (&Vista() == this) srFijarVistaValores(nullptr);
}

void PaginaPropiedades::srCrearDiseno()
{
    QWidget* pagina = Tab_Propiedades->pagina(0);
    Frm_Fondo.iniciar(QStringLiteral("Frm_Fondo"), [](QWidget* c) {
        auto* f = fMarcoSinBorde(c, kBlanco);
        f->setFont(fFuente());
        return f;
    }, pagina);
    QFrame* fondo = Frm_Fondo[0];
    Frm_Fondo_Deslizable.iniciar(QStringLiteral("Frm_Fondo_Deslizable"),
                                 [](QWidget* c) { return fMarcoSinBorde(c, kVerde); }, fondo);
    VScroll_Fondo.iniciar(QStringLiteral("VScroll_Fondo"), [](QWidget* c) {
        auto* s = new QScrollBar(Qt::Vertical, c);
        s->setRange(0, 80);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->resize(plataforma::twipsAPixeles(255), s->height());
        return s;
    }, fondo);
    HScroll_Fondo.iniciar(QStringLiteral("HScroll_Fondo"), [](QWidget* c) {
        auto* s = new QScrollBar(Qt::Horizontal, c);
        s->setRange(0, 64);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->resize(s->width(), plataforma::twipsAPixeles(255));
        return s;
    }, fondo);
    connect(VScroll_Fondo[0], &QScrollBar::valueChanged, this, [this] { VScroll_Fondo_Change(0); });
    connect(HScroll_Fondo[0], &QScrollBar::valueChanged, this, [this] { HScroll_Fondo_Change(0); });
    Frame_Subgrupo.iniciar(QStringLiteral("Frame_Subgrupo"), [](QWidget* c) {
        auto* g = new MarcoSubgrupo(QStringLiteral("Subgrupo"), c);
        srFondo(g, kFondoMarco);
        return g;
    }, fondo);
    Frame_Subgrupo[0]->hide();

    // The widget arrays: element 0 designed hidden inside Frm_Fondo(0).
    Lbl_Texto.iniciar(QStringLiteral("Lbl_Texto"),
                      [](QWidget* c) { return fEtiqueta(c, QStringLiteral("----"), kFondoTexto, kLetraTexto, false, false); },
                      fondo);
    Lbl_Valor.iniciar(QStringLiteral("Lbl_Valor"),
                      [](QWidget* c) { return fEtiqueta(c, QStringLiteral("S.L."), kFondoValor, kLetraValor, true, true); },
                      fondo);
    Enumerado.iniciar(QStringLiteral("Enumerado"),
                      [](QWidget* c) { return fEtiqueta(c, QStringLiteral("Enumerado"), kNegro, kLetraValor, true, true); },
                      fondo);
    Text_Texto.iniciar(QStringLiteral("Text_Texto"), [](QWidget* c) {
        auto* t = new QLineEdit(c);
        QPalette pal = t->palette();
        pal.setColor(QPalette::Base, fcColor(kFondoMarco));
        pal.setColor(QPalette::Text, fcColor(kNegro));
        t->setPalette(pal);
        return t;
    }, fondo);
    Check_Verificacion.iniciar(QStringLiteral("Check_Verificacion"),
                               [](QWidget* c) { return fCasilla(c, QStringLiteral("Check1")); }, fondo);
    Combo_Valor.iniciar(QStringLiteral("Combo_Valor"), [](QWidget* c) {
        auto* b = new QComboBox(c);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Base, fcColor(kFondoMarco));
        pal.setColor(QPalette::Button, fcColor(kFondoMarco));
        pal.setColor(QPalette::Text, fcColor(kNegro));
        pal.setColor(QPalette::ButtonText, fcColor(kNegro));
        b->setPalette(pal);
        b->resize(b->width(), plataforma::twipsAPixeles(kAltoLinea));
        b->setPlaceholderText(QStringLiteral("Combo_Valor"));
        return b;
    }, fondo);
    Combo_Valor[0]->addItems({QStringLiteral("Opcion A"), QStringLiteral("Opcion B"), QStringLiteral("Opcion C"),
                              QStringLiteral("Opcion D")});
    Combo_Valor[0]->setCurrentIndex(-1);
    Check_Actualizar.iniciar(QStringLiteral("Check_Actualizar"),
                             [](QWidget* c) { return fCasilla(c, QStringLiteral("Ac")); }, fondo);
    auto led = [](QWidget* c) {
        auto* l = new QLabel(c);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->resize(plataforma::twipsAPixeles(300), plataforma::twipsAPixeles(300));
        return l;
    };
    Image_Led_Apagado.iniciar(QStringLiteral("Image_Led_Apagado"), led, fondo);
    Image_Led_Encendido.iniciar(QStringLiteral("Image_Led_Encendido"), led, fondo);
    Lbl_Valor_En_Bruto.iniciar(QStringLiteral("Lbl_Valor_En_Bruto"),
                               [](QWidget* c) { return fEtiqueta(c, QStringLiteral("S.L."), kFondoEnBruto, kLetraEnBruto, false, true); },
                               fondo);
    Lbl_Valor_En_Bruto[0]->setAlignment(Qt::AlignCenter);
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_Texto[0], Lbl_Valor[0], Enumerado[0], Text_Texto[0],
                                                      Check_Verificacion[0], Combo_Valor[0], Check_Actualizar[0],
                                                      Image_Led_Apagado[0], Image_Led_Encendido[0], Lbl_Valor_En_Bruto[0]})
        w->hide();

    Picture_Tabla = new QLabel(fondo);
    Picture_Tabla->setObjectName(QStringLiteral("Picture_Tabla"));
    srFondo(Picture_Tabla, kFondoTexto);
    Picture_Tabla->hide();
    Combo_Auxiliar_Historico = new QComboBox(fondo);
    Combo_Auxiliar_Historico->setObjectName(QStringLiteral("Combo_Auxiliar_Historico"));
    Combo_Auxiliar_Historico->setPlaceholderText(QStringLiteral("N# Falla"));
    Combo_Auxiliar_Historico->setCurrentIndex(-1);
    srMoverTwips(Combo_Auxiliar_Historico, 10320, 0, 2400, kAltoLinea);
    Combo_Auxiliar_Historico->hide();

    m_aExtension.resize(1);
    srAjustarDimensionesTabPropiedades();
}

// ---------------------------------------------------------------------------------------------
// Tab strip and the fault selector

void PaginaPropiedades::setTabs(int iTabs) { Tab_Propiedades->setTabs(iTabs); }
void PaginaPropiedades::setTab(int iTab) { Tab_Propiedades->setTab(iTab); }
void PaginaPropiedades::setTabsPerRow(int iTabs) { Tab_Propiedades->setTabsPerRow(iTabs); }
void PaginaPropiedades::setTabCaption(int i, const QString& s) { Tab_Propiedades->setTabCaption(i, s); }

void PaginaPropiedades::setVisible(bool b)
{
    // The pages were built hidden: they show here at once.
    if (b) srAjustarDimensionesTabPropiedades();
    Tab_Propiedades->setVisible(b);
    if (b && Tab_Propiedades->isVisible()) {
        if (!m_pRepintado) m_pRepintado = new FiltroRepintado(Tab_Propiedades, this);
        m_pRepintado->srRepintarDeUnaVez();
    }
}

void PaginaPropiedades::srLlenarComboAuxiliarHistorico(const QStringList& entradas, const QString& sTexto)
{
    Combo_Auxiliar_Historico->clear();
    Combo_Auxiliar_Historico->addItems(entradas);
    Combo_Auxiliar_Historico->setPlaceholderText(sTexto);
    Combo_Auxiliar_Historico->setCurrentIndex(-1);
}

void PaginaPropiedades::srMostrarComboAuxiliarHistorico() { Combo_Auxiliar_Historico->show(); }

// ---------------------------------------------------------------------------------------------
// Group pages and subgroup frames

tPropiedad& PaginaPropiedades::P(qint16 i, qint16 k) const { return aGrupos[i].Propiedades[k]; }

double PaginaPropiedades::fdAnchoTab() const
{
    // The page area stands for the tab control less its borders and tab rows.
    return plataforma::pixelesATwips(Tab_Propiedades->pagina(0)->width()) + 187.5;
}

double PaginaPropiedades::fdAltoTab() const
{
    return plataforma::pixelesATwips(Tab_Propiedades->pagina(0)->height()) + 468.75;
}

void PaginaPropiedades::srDimensionarDeslizable(qint16 i, double dAncho, double dAlto)
{
    // Never smaller than what it holds: columns beyond the page stay reachable by scrolling.
    QFrame* d = Frm_Fondo_Deslizable[i];
    if (!d) return;
    const auto e = i < m_aExtension.size() ? m_aExtension[i] : QPair<qint32, qint32>(0, 0);
    dAncho = qMax(dAncho, double(e.first) + 2 * kAnchoColumna);
    dAlto = qMax(dAlto, double(e.second) + kAltoLinea);
    const QSize s(plataforma::twipsAPixeles(dAncho), plataforma::twipsAPixeles(dAlto));
    if (d->size() != s) d->resize(s);
}

void PaginaPropiedades::srAmpliar(qint16 i, qint32 lRight, qint32 lBottom)
{
    if (i >= m_aExtension.size()) m_aExtension.resize(i + 1);
    auto& e = m_aExtension[i];
    e.first = qMax(e.first, lRight);
    e.second = qMax(e.second, lBottom);
}

void PaginaPropiedades::srPrepararPestanaGrupo(qint16 i)
{
    if (i == 0) {
        // A new build: the pages are built hidden and shown once at its end.
        Tab_Propiedades->hide();
        m_aExtension.clear();
    }
    if (i >= m_aExtension.size()) m_aExtension.resize(i + 1);
    m_aExtension[i] = {0, 0};
    Tab_Propiedades->setTab(i);
    QWidget* pagina = Tab_Propiedades->pagina(i);
    if (i > 0) {
        QFrame* f = Frm_Fondo.cargar(i, pagina);
        Frm_Fondo_Deslizable.cargar(i, f);
        QScrollBar* v = VScroll_Fondo.cargar(i, f);
        QScrollBar* h = HScroll_Fondo.cargar(i, f);
        connect(v, &QScrollBar::valueChanged, this, [this, i] { VScroll_Fondo_Change(i); });
        connect(h, &QScrollBar::valueChanged, this, [this, i] { HScroll_Fondo_Change(i); });
    }
    tGrupo& g = aGrupos[i];
    const QString& s = g.sNombre;
    int iImagen = 0;
    if (s == QLatin1String("IDENTIFICACION") || s == QStringLiteral("IDENTIFICACIÓN") || s == QLatin1String("ID")) {
        iImagen = 1;
        g.bImprimible = true;
    } else if (s == QLatin1String("MEDICIONES") || s == QLatin1String("MONITOREO")) {
        iImagen = 2;
        iGrupoMediciones = i;
    } else if (s == QLatin1String("CONFIGURACION") || s == QStringLiteral("CONFIGURACIÓN")) {
        iImagen = 3;
        g.bImprimible = true;
        iGrupoConfiguracion = i;
    } else if (s == QLatin1String("HISTORICO") || s == QStringLiteral("HISTÓRICO")) {
        iImagen = 4;
        g.bImprimible = true;
    } else {
        g.bImprimible = false;
    }
    // A group of any other name shows no picture (not one left by a device shown before).
    Tab_Propiedades->setTabPicture(i, iImagen > 0 && m_pIconos ? m_pIconos->imagen(iImagen) : QPixmap());

    QFrame* fondo = Frm_Fondo[i];
    QFrame* deslizable = Frm_Fondo_Deslizable[i];
    QScrollBar* v = VScroll_Fondo[i];
    QScrollBar* h = HScroll_Fondo[i];
    srPonerEn(deslizable, fondo);
    srPonerEn(v, fondo);
    srPonerEn(h, fondo);
    srPonerEn(fondo, pagina);
    fondo->setWindowTitle(QString::number(i));

    const float fAnchoV = float(plataforma::pixelesATwips(v->width()));
    const float fAltoH = float(plataforma::pixelesATwips(h->height()));
    const tGeometriaPagina geo = fGeometriaPagina(float(fdAnchoTab()), float(fdAltoTab()), fAnchoV, fAltoH);
    // The page area already lies below the tab rows: the page frame fills it.
    srMoverTwips(fondo, 0, 0, geo.fFondoWidth, geo.fFondoHeight);
    deslizable->move(0, 0);
    srDimensionarDeslizable(i, geo.fDeslizableWidth, geo.fDeslizableHeight);
    srMoverTwips(v, geo.fVScrollLeft, 0, fAnchoV, geo.fVScrollHeight);
    srMoverTwips(h, 0, geo.fHScrollTop, geo.fHScrollWidth, fAltoH);
    v->raise();
    h->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{fondo, deslizable, v, h}) srVisible(w, true);
}

void PaginaPropiedades::srNumerarSubgrupos(qint16 i)
{
    tGrupo& g = aGrupos[i];
    if (g.iNumeroSubgrupos == 0) {
        g.iNumeroSubgrupos = 1;
        g.Subgrupos = QVector<tSubgrupo>(2);
    }
    qint32 n = 0;
    if (i > 0) {
        const tGrupo& a = aGrupos[i - 1];
        n = 1 + (a.iNumeroSubgrupos > 0 ? a.Subgrupos[a.iNumeroSubgrupos - 1].iIndiceMarco : -1);
    }
    for (qint16 j = 0; j < g.iNumeroSubgrupos; ++j) {
        // Loaded straight onto the page's sliding frame, where the packing puts it.
        if (n > 0) Frame_Subgrupo.cargar(n, Frm_Fondo_Deslizable[i]);
        g.Subgrupos[j].iIndiceMarco = static_cast<qint16>(n);
        ++n;
    }
}

void PaginaPropiedades::srUbicarSubgrupos(qint16 i)
{
    Tab_Propiedades->setTab(i);
    tGrupo& g = aGrupos[i];
    // A frame as wide as the latest row may cut a wider row before it: it takes the width of what
    // it shows.
    for (qint16 j = 0; j < g.iNumeroSubgrupos && j < g.Subgrupos.size(); ++j) {
        QGroupBox* f = Frame_Subgrupo[g.Subgrupos[j].iIndiceMarco];
        if (!f) continue;
        int iBorde = 0;
        for (QObject* o : f->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isHidden()) iBorde = qMax(iBorde, w->x() + w->width());
        }
        if (iBorde > 0)
            g.Subgrupos[j].lAncho = flAnchoSubgrupo(g.Subgrupos[j].lAncho, plataforma::pixelesATwips(iBorde));
    }
    const QVector<tRectTwips> marcos = fUbicarSubgrupos(g);
    QFrame* deslizable = Frm_Fondo_Deslizable[i];
    for (qint16 j = 0; j < marcos.size(); ++j) {
        QGroupBox* f = Frame_Subgrupo[g.Subgrupos[j].iIndiceMarco];
        if (!f) continue;
        const tRectTwips& r = marcos[j];
        srPonerEn(f, deslizable);
        if (f->title() != g.Subgrupos[j].sNombre) f->setTitle(g.Subgrupos[j].sNombre);
        srMoverTwips(f, r.lLeft, r.lTop, r.lWidth, r.lHeight);
        srVisible(f, true);
        srAmpliar(i, r.right(), r.bottom());
    }
    if (g.sNombre == tConfiguracionHistorico.sGrupoComplementarioHistorico) {
        srPonerEn(Combo_Auxiliar_Historico, Frm_Fondo[i]);
        Combo_Auxiliar_Historico->move(Combo_Auxiliar_Historico->x(), 0);
        Combo_Auxiliar_Historico->raise();
        Combo_Auxiliar_Historico->show();
    }
    // The sliding frame holds everything placed on it.
    if (deslizable)
        srDimensionarDeslizable(i, plataforma::pixelesATwips(deslizable->width()),
                                plataforma::pixelesATwips(deslizable->height()));
}

// ---------------------------------------------------------------------------------------------
// Widget placement

void PaginaPropiedades::srVisibleYEspacio(QWidget* Objeto, qint16 i, qint16 k, const QString& sAcceso,
                                          qint16 iControlLectura, qint32 iControlesLecturaPermitidos,
                                          qint32& lColumna, qint16 iAncho)
{
    const tPropiedad& p = P(i, k);
    const bool b = fbVisible(p, sAcceso, iControlLectura, iControlesLecturaPermitidos, true);
    srVisible(Objeto, b);
    if (b) {
        lColumna += iAncho;
        srEspacioHorizontal(p, lColumna);
    }
}

void PaginaPropiedades::srVisibleSinEspacio(QWidget* Objeto, qint16 i, qint16 k, const QString& sAcceso,
                                            qint16 iControlLectura, qint32 iControlesLecturaPermitidos)
{
    srVisible(Objeto, fbVisible(P(i, k), sAcceso, iControlLectura, iControlesLecturaPermitidos, false));
}

QWidget* PaginaPropiedades::fContenedor(qint16 i, qint16 k) const
{
    const tGrupo& g = aGrupos[i];
    const qint16 s = feSubgrupo(g, g.Propiedades[k]);
    if (s >= 0) {
        if (QWidget* f = Frame_Subgrupo[g.Subgrupos[s].iIndiceMarco]) return f;
    }
    return Frm_Fondo_Deslizable[i];
}

void PaginaPropiedades::srUbicar(QWidget* Objeto, qint16 i, qint16 k, qint16 iIncrementoLinea, qint32 lAncho,
                                 qint32 lAlto, qint32 lColumna, qint32 lColumna_cg, qint32 lLinea_cg)
{
    tGrupo& g = aGrupos[i];
    const qint16 s = feSubgrupo(g, g.Propiedades[k]);
    QWidget* marco = s >= 0 ? Frame_Subgrupo[g.Subgrupos[s].iIndiceMarco] : nullptr;
    if (!marco) {
        srUbicarEn(Objeto, Frm_Fondo_Deslizable[i], lColumna_cg, lLinea_cg, lAncho, lAlto);
        srAmpliar(i, lColumna_cg + lAncho, lLinea_cg + (lAlto >= 1 ? lAlto : plataforma::pixelesATwips(Objeto->height())));
        return;
    }
    tSubgrupo& S = g.Subgrupos[s];
    S.lLineas += iIncrementoLinea;
    S.lAncho = lColumna > kAnchoMinimoSubgrupo ? lColumna : kAnchoMinimoSubgrupo;
    srUbicarEn(Objeto, marco, lColumna_cg, kAltoLinea * S.lLineas, lAncho, lAlto);
}

qint16 PaginaPropiedades::fLongitudParaLed(qint16 i, qint16 k) const
{
    const tPropiedad& p = P(i, k);
    if (!p.bRango) return 1;
    // Measured in the font of the measuring label (Lbl_Aux: the name labels' font).
    const QFontMetrics fm(fFuente());
    const qint32 lTwips = plataforma::pixelesATwips(fm.horizontalAdvance(fTextoDespuesDePunto(p.sNombre)));
    return paneles::fLongitudParaLed(p, lTwips);
}

// ---------------------------------------------------------------------------------------------
// Property rows and widget loaders

void PaginaPropiedades::srCargarObjetosPropiedad(qint16 i, qint16 k, qint16 iC, qint32& iColumna, qint32& iLinea,
                                                 qint32& iColumnaBloque)
{
    const tPropiedad& p = P(i, k);
    if (p.sDireccion != sDireccionAnterior && p.bRango) {
        iColumnaBloque = iColumna;
        iLinea = 0;
    }
    if (!p.bRango || p.iIndiceRango != iIndiceRangoAnterior) {
        ++iLinea;
        iColumna = iColumnaBloque;
    }
    const qint16 iLectura = p.iControlLectura;
    const qint16 iEscritura = p.iControlEscritura;
    srCargarObjetoEtiquetaTexto(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoEtiquetaValor(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoEnumerado(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoTexto(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoLed(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoVerificacion(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoCombo(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoActualizar(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoValorEnBruto(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    srCargarObjetoTablaDibujo(i, k, iC, iLectura, iEscritura, iColumna, iLinea);
    sDireccionAnterior = P(i, k).sDireccion;
    iIndiceRangoAnterior = P(i, k).iIndiceRango;
}

void PaginaPropiedades::srCargarObjetoEtiquetaTexto(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16,
                                                    qint32& iColumna, qint32& iLinea)
{
    tPropiedad& p = P(i, k);
    if (p.bTipoSinControles) return;
    const qint16 W = fLongitudParaEtiquetaTexto(p);
    qint32 x = 0, y = 0;
    srLinColGraficos(p, iColumna, iLinea, x, y);
    p.bCargadoEtiquetaTexto = true;
    if (!p.bRango) {
        QLabel* w = Lbl_Texto.cargar(iC, fContenedor(i, k));
        srTexto(w, p.sNombre);
        srVisibleYEspacio(w, i, k, QString(), iControlLectura, -1, iColumna, W);
        srUbicar(w, i, k, 1, W * kAnchoColumna, kAltoControl, iColumna, x, y);
        return;
    }
    // Compact rows: element 0 of the range heads the block's columns.
    if (p.iIndiceRango != 0) {
        p.bCargadoEtiquetaTexto = false;
        return;
    }
    QLabel* w = Lbl_Texto.cargar(iC, fContenedor(i, k));
    srTexto(w, fTextoDespuesDePunto(p.sNombre));
    srVisible(w, true);
    y = (iLinea - p.iIndiceRango - 1) * kAltoLinea + kArribaRejilla;
    srUbicar(w, i, k, 1, W * kAnchoColumna, kAltoControl, iColumna, x, y);
}

void PaginaPropiedades::srCargarObjetoEtiquetaValor(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16,
                                                    qint32& iColumna, qint32& iLinea)
{
    tPropiedad& p = P(i, k);
    if (p.bTipoSinControles || iControlLectura == 16) {
        p.bCargadoEtiquetaValor = false;
        return;
    }
    p.bCargadoEtiquetaValor = true;
    const qint16 W = 6;
    QLabel* w = Lbl_Valor.cargar(iC, fContenedor(i, k));
    srTexto(w, QStringLiteral("-"));
    srOcultarSiEsDelAnillo(w, i);
    qint32 x = 0, y = 0;
    srLinColGraficos(p, iColumna, iLinea, x, y);
    srUbicar(w, i, k, 0, W * kAnchoColumna, kAltoControl, iColumna, x, y);
    srVisibleYEspacio(w, i, k, QStringLiteral("R"), iControlLectura, 15, iColumna, W);
}

void PaginaPropiedades::srCargarObjetoEnumerado(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16,
                                                qint32& iColumna, qint32& iLinea)
{
    tPropiedad& p = P(i, k);
    if (p.bTipoSinControles || iControlLectura != 16) {
        p.bCargadoEnumerado = false;
        return;
    }
    p.bCargadoEnumerado = true;
    const qint16 W = fLongitudParaEnumerado(p);
    QLabel* w = Enumerado.cargar(iC, fContenedor(i, k));
    srOcultarSiEsDelAnillo(w, i);
    qint32 x = 0, y = 0;
    srLinColGraficos(p, iColumna, iLinea, x, y);
    srUbicar(w, i, k, 0, W * kAnchoColumna, kAltoControl, iColumna, x, y);
    srVisibleYEspacio(w, i, k, QString(), iControlLectura, 16, iColumna, W);
}

void PaginaPropiedades::srCargarObjetoTexto(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura,
                                            qint16 iControlEscritura, qint32& iColumna, qint32& iLinea)
{
    tPropiedad& p = P(i, k);
    if (p.bTipoSinControles || (iControlEscritura != 1 && iControlEscritura != 4)) {
        p.bCargadoTexto = false;
        return;
    }
    p.bCargadoTexto = true;
    const qint16 W = 6;
    QLineEdit* w = Text_Texto.cargar(iC, fContenedor(i, k));
    if (!w->text().isEmpty()) w->clear();
    qint32 x = 0, y = 0;
    srLinColGraficos(p, iColumna, iLinea, x, y);
    srUbicar(w, i, k, 0, W * kAnchoColumna, kAltoControl, iColumna, x, y);
    srVisibleYEspacio(w, i, k, QStringLiteral("W"), iControlLectura, 5, iColumna, W);
}

QPixmap PaginaPropiedades::fImagenLed(int iImagen) const
{
    if (!m_pLeds) return QPixmap();
    return fSuperponer(m_pLeds->imagen(1), m_pLeds->imagen(iImagen));
}

void PaginaPropiedades::srCargarObjetoLed(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16,
                                          qint32& iColumna, qint32& iLinea)
{
    tPropiedad& p = P(i, k);
    if (p.bTipoSinControles || iControlLectura != 32) {
        p.bCargadoLed = false;
        return;
    }
    const qint16 c = fLongitudParaLed(i, k);
    p.bCargadoLed = true;
    QWidget* pContenedor = fContenedor(i, k);
    QLabel* apagado = Image_Led_Apagado.cargar(iC, pContenedor);
    QLabel* encendido = Image_Led_Encendido.cargar(iC, pContenedor);
    // The composed pictures are the same for every LED: made once per background, shared.
    const qint64 iClave = m_pLeds ? m_pLeds->imagen(1).cacheKey() : 0;
    if (iClave != m_iClaveLed || m_imagenLedApagado.isNull()) {
        m_imagenLedApagado = fImagenLed(2);
        m_imagenLedEncendido = fImagenLed(3);
        m_iClaveLed = iClave;
    }
    apagado->setPixmap(m_imagenLedApagado);
    encendido->setPixmap(m_imagenLedEncendido);
    qint32 x = 0, y = 0;
    srLinColGraficos(p, iColumna + c / 2, iLinea, x, y);
    srUbicar(apagado, i, k, 0, c * kAnchoColumna, 240, iColumna, x, y);
    srUbicar(encendido, i, k, 0, c * kAnchoColumna, 240, iColumna, x, y);
    srVisibleSinEspacio(apagado, i, k, QStringLiteral("R"), iControlLectura, 32);
    srVisibleYEspacio(encendido, i, k, QStringLiteral("R"), iControlLectura, 32, iColumna, static_cast<qint16>(c + 1));
}

void PaginaPropiedades::srCargarObjetoVerificacion(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura,
                                                   qint16 iControlEscritura, qint32& iColumna, qint32& iLinea)
{
    tPropiedad& p = P(i, k);
    if (p.bTipoSinControles || iControlEscritura != 32) {
        p.bCargadoVerificacion = false;
        return;
    }
    p.bCargadoVerificacion = true;
    const qint16 W = fLongitudParaVerificacion(p);
    QCheckBox* w = Check_Verificacion.cargar(iC, fContenedor(i, k));
    const QString sTitulo = p.bRango ? QString() : p.sNombre;
    if (w->text() != sTitulo) w->setText(sTitulo);
    qint32 x = 0, y = 0;
    srLinColGraficos(p, iColumna, iLinea, x, y);
    srUbicar(w, i, k, 0, W * kAnchoColumna, kAltoControl, iColumna, x, y);
    srVisibleYEspacio(w, i, k, QStringLiteral("W"), iControlLectura, 32, iColumna, static_cast<qint16>(W + 1));
}

void PaginaPropiedades::srCargarObjetoCombo(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura,
                                            qint16 iControlEscritura, qint32& iColumna, qint32& iLinea)
{
    tPropiedad& p = P(i, k);
    if (p.bTipoSinControles || iControlEscritura != 16) {
        p.bCargadoCombo = false;
        return;
    }
    p.bCargadoCombo = true;
    const qint16 W = fLongitudParaCombo(p);
    QComboBox* w = Combo_Valor.cargar(iC, fContenedor(i, k));
    // The design element keeps the items of the device shown before (and its design items):
    // the list starts empty so that it offers this property's options only.
    w->clear();
    QStringList opciones;
    for (qint16 j = 0; j < p.iNumeroOpciones && j < p.sOpciones.size(); ++j) opciones << p.sOpciones[j];
    w->addItems(opciones);
    // Nothing is chosen until the operator chooses: the box stays empty (the design element's name
    // is no text for the operator).
    w->setPlaceholderText(QString());
    w->setCurrentIndex(-1);
    qint32 x = 0, y = 0;
    srLinColGraficos(p, iColumna, iLinea, x, y);
    srUbicar(w, i, k, 0, W * kAnchoColumna, -1, iColumna, x, y);
    srVisibleYEspacio(w, i, k, QStringLiteral("W"), iControlLectura, 16, iColumna, W);
}

void PaginaPropiedades::srCargarObjetoActualizar(qint16 i, qint16 k, qint16 iC, qint16, qint16, qint32& iColumna,
                                                 qint32& iLinea)
{
    tPropiedad& p = P(i, k);
    if (p.bTipoSinControles || !p.sAcceso.contains(QLatin1Char('W'))) {
        p.bCargadoActualizar = false;
        return;
    }
    p.bCargadoActualizar = true;
    QCheckBox* w = Check_Actualizar.cargar(iC, fContenedor(i, k));
    if (w->text() != QLatin1String("Ac")) w->setText(QStringLiteral("Ac"));
    srVisible(w, true);
    qint32 x = 0, y = 0;
    srLinColGraficos(p, -3, iLinea, x, y);
    srUbicar(w, i, k, 0, 495, kAltoControl, iColumna, x, y);
}

void PaginaPropiedades::srCargarObjetoValorEnBruto(qint16 i, qint16 k, qint16, qint16, qint16, qint32&, qint32&)
{
    P(i, k).bCargadoValorEnBruto = false;
}

void PaginaPropiedades::srCargarObjetoTablaDibujo(qint16 i, qint16 k, qint16, qint16, qint16, qint32&, qint32&)
{
    if (k != 0 || !aGrupos[i].Propiedades[0].bTipoSinControles) return;
    Tab_Propiedades->setTab(i);
    srPonerEn(Picture_Tabla, Frm_Fondo_Deslizable[i]);
    srMoverTwips(Picture_Tabla, plataforma::pixelesATwips(Picture_Tabla->x()), 375, std::nearbyint(fdAnchoTab() - 750),
                 std::nearbyint(fdAltoTab() - 750));
    // Designed hidden in the first page (the teardown hides it again): a table page shows it.
    srVisible(Picture_Tabla, true);
}

// ---------------------------------------------------------------------------------------------
// Teardown and scrolling

void PaginaPropiedades::srDescargarPropiedades()
{
    iGrupoMediciones = -1;
    if (iModeloSeleccionado >= 0) {
        const qint16 n = qMin<qint16>(iNumeroGrupos, static_cast<qint16>(aGrupos.size()));
        QFrame* fondo0 = Frm_Fondo[0];
        Tab_Propiedades->setTab(0);
        // Widgets: exactly the elements the build flagged.
        qint32 iC = 0;
        for (qint16 g = 0; g < n; ++g) {
            const tGrupo& grupo = aGrupos[g];
            for (qint16 k = 0; k < grupo.iNumeroPropiedades && k < grupo.Propiedades.size(); ++k, ++iC) {
                const tPropiedad& p = grupo.Propiedades[k];
                if (iC < 1) continue;
                if (p.bCargadoEtiquetaTexto) Lbl_Texto.descargar(iC);
                if (p.bCargadoEtiquetaValor) Lbl_Valor.descargar(iC);
                if (p.bCargadoTexto) Text_Texto.descargar(iC);
                if (p.bCargadoVerificacion) Check_Verificacion.descargar(iC);
                if (p.bCargadoActualizar) Check_Actualizar.descargar(iC);
                if (p.bCargadoCombo) Combo_Valor.descargar(iC);
                if (p.bCargadoEnumerado) Enumerado.descargar(iC);
                if (p.bCargadoLed) {
                    Image_Led_Apagado.descargar(iC);
                    Image_Led_Encendido.descargar(iC);
                }
                if (p.bCargadoValorEnBruto) Lbl_Valor_En_Bruto.descargar(iC);
            }
        }
        // Whatever a build left without a flag (a record changed behind the panels' back) goes too,
        // so that nothing outlives its device.
        auto barrer = [](auto& arreglo) {
            for (int e = arreglo.limite() - 1; e >= 1; --e) arreglo.descargar(e);
        };
        barrer(Lbl_Texto);
        barrer(Lbl_Valor);
        barrer(Enumerado);
        barrer(Text_Texto);
        barrer(Check_Verificacion);
        barrer(Combo_Valor);
        barrer(Check_Actualizar);
        barrer(Image_Led_Apagado);
        barrer(Image_Led_Encendido);
        barrer(Lbl_Valor_En_Bruto);
        // The design elements go back into the first page frame, hidden as designed: what they
        // showed belongs to the device just removed.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Lbl_Texto[0], Lbl_Valor[0], Lbl_Valor_En_Bruto[0], Text_Texto[0], Check_Verificacion[0],
                 Check_Actualizar[0], Combo_Valor[0], Enumerado[0], Image_Led_Encendido[0], Image_Led_Apagado[0],
                 Picture_Tabla, Combo_Auxiliar_Historico, Frame_Subgrupo[0]}) {
            srPonerEn(w, fondo0);
            srVisible(w, false);
        }
        // Subgroup frames, then the pages.
        for (qint16 g = 0; g < n; ++g) {
            const tGrupo& grupo = aGrupos[g];
            for (qint16 j = 0; j < grupo.iNumeroSubgrupos && j < grupo.Subgrupos.size(); ++j) {
                const qint16 m = grupo.Subgrupos[j].iIndiceMarco;
                if (m > 0) Frame_Subgrupo.descargar(m);
            }
        }
        barrer(Frame_Subgrupo);
        for (qint16 g = 0; g < n; ++g) {
            Tab_Propiedades->setTabCaption(g, QStringLiteral("T-") + QString::number(g));
            if (g > 0) {
                Frm_Fondo_Deslizable.descargar(g);
                VScroll_Fondo.descargar(g);
                HScroll_Fondo.descargar(g);
                Frm_Fondo.descargar(g);
            } else {
                srPonerEn(Frm_Fondo_Deslizable[0], fondo0);
                srPonerEn(VScroll_Fondo[0], fondo0);
                srPonerEn(HScroll_Fondo[0], fondo0);
                srPonerEn(fondo0, Tab_Propiedades->pagina(0));
            }
        }
        barrer(Frm_Fondo_Deslizable);
        barrer(VScroll_Fondo);
        barrer(HScroll_Fondo);
        barrer(Frm_Fondo);
        // The records: option and block arrays freed with the groups.
        for (qint16 g = 0; g < n; ++g) aGrupos[g].Propiedades = QVector<tPropiedad>(1);
    }
    iNumeroGrupos = 0;
    iModeloSeleccionado = -1;
    srVaciarModelo();
    m_aExtension = QVector<QPair<qint32, qint32>>(1);
    Tab_Propiedades->setTab(0);
    Tab_Propiedades->setTabsPerRow(Tab_Propiedades->Tabs());
    Tab_Propiedades->setTabs(3);
}

void PaginaPropiedades::srDeslizar(int Index, bool bVertical)
{
    QScrollBar* barra = bVertical ? VScroll_Fondo[Index] : HScroll_Fondo[Index];
    if (!barra) return;
    const bool bTabla = Index >= 0 && Index < iNumeroGrupos && Index < aGrupos.size()
        && !aGrupos[Index].Propiedades.isEmpty() && aGrupos[Index].Propiedades[0].bTipoSinControles;
    if (bTabla) {
        // A drawn table scrolls by drawing another window of it; the next tick does not poll.
        bSaltarLectura = true;
        if (srActualizarPantalla) srActualizarPantalla();
    } else if (QFrame* d = Frm_Fondo_Deslizable[Index]) {
        const int iDesplazamiento = plataforma::twipsAPixeles(-750.0 * barra->value());
        if (bVertical) d->move(d->x(), iDesplazamiento);
        else d->move(iDesplazamiento, d->y());
        d->repaint();
    }
    barra->setPageStep(10);
}

void PaginaPropiedades::VScroll_Fondo_Change(int Index) { srDeslizar(Index, true); }
void PaginaPropiedades::HScroll_Fondo_Change(int Index) { srDeslizar(Index, false); }

void PaginaPropiedades::srAjustarDimensionesTabPropiedades()
{
    if (m_bAjustando) return;
    m_bAjustando = true;
    const QRectF tp = plataforma::fGeometriaTwips(Tab_Propiedades);
    // The frames never run past their page: more than one row of tabs leaves less room than the
    // rule counts on.
    const QRect area = Tab_Propiedades->areaPaginas();
    const double dAnchoPagina = plataforma::pixelesATwips(area.width());
    const double dAltoPagina = plataforma::pixelesATwips(area.height());
    for (int i = 0; i < Frm_Fondo.limite(); ++i) {
        QFrame* fondo = Frm_Fondo[i];
        QScrollBar* v = VScroll_Fondo[i];
        QScrollBar* h = HScroll_Fondo[i];
        if (!fondo || !v || !h) continue;
        const QRectF f = plataforma::fGeometriaTwips(fondo);
        const double dAnchoV = plataforma::fGeometriaTwips(v).width();
        const double dAltoH = plataforma::fGeometriaTwips(h).height();
        disposicion::tPaginaGrupo g =
            disposicion::fPaginaGrupo(tp.width(), tp.height(), f.width(), f.height(), dAnchoV, dAltoH);
        if ((dAnchoPagina > 0 && g.fondoAncho > dAnchoPagina) || (dAltoPagina > 0 && g.fondoAlto > dAltoPagina))
            g = disposicion::fPaginaGrupo(qMin(g.fondoAncho, dAnchoPagina) + 187.5,
                                          qMin(g.fondoAlto, dAltoPagina) + 468.75, f.width(), f.height(), dAnchoV, dAltoH);
        plataforma::srFijarGeometriaTwips(fondo, 0, 0, g.fondoAncho, g.fondoAlto);
        srDimensionarDeslizable(static_cast<qint16>(i), g.deslizableAncho, g.deslizableAlto);
        plataforma::srFijarGeometriaTwips(v, g.vLeft, 0, dAnchoV, g.vAlto);
        plataforma::srFijarGeometriaTwips(h, 0, g.hTop, g.hAncho, dAltoH);
    }
    if (QFrame* d = Frm_Fondo_Deslizable[0]) {
        const QRectF r = plataforma::fGeometriaTwips(d);
        const disposicion::tTamano t = disposicion::fTablaDibujo(r.width(), r.height());
        QRectF p = plataforma::fGeometriaTwips(Picture_Tabla);
        if (t.ancho) p.setWidth(*t.ancho);
        if (t.alto) p.setHeight(*t.alto);
        plataforma::srFijarGeometriaTwips(Picture_Tabla, p);
    }
    // The fault selector stands to the right of the first subgroup frame of its group.
    const QString& sComplementario = tConfiguracionHistorico.sGrupoComplementarioHistorico;
    for (qint16 i = 0; i < iNumeroGrupos && i < aGrupos.size(); ++i) {
        const tGrupo& g = aGrupos[i];
        if (g.sNombre != sComplementario || g.iNumeroSubgrupos < 1 || g.Subgrupos.isEmpty()) continue;
        if (QGroupBox* f = Frame_Subgrupo[g.Subgrupos[0].iIndiceMarco]) {
            const QRectF m = plataforma::fGeometriaTwips(f);
            QRectF c = plataforma::fGeometriaTwips(Combo_Auxiliar_Historico);
            c.moveTo(disposicion::fdLeftSelectorFallas(m.left(), m.width()), 0);
            plataforma::srFijarGeometriaTwips(Combo_Auxiliar_Historico, c);
            srVisible(Combo_Auxiliar_Historico, true);
        }
    }
    m_bAjustando = false;
}

bool PaginaPropiedades::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Resize && o == Tab_Propiedades->pagina(0)) srAjustarDimensionesTabPropiedades();
    return QObject::eventFilter(o, e);
}

int PaginaPropiedades::fiElementosCargados() const
{
    return Frm_Fondo.cargados() + Frm_Fondo_Deslizable.cargados() + VScroll_Fondo.cargados() + HScroll_Fondo.cargados()
        + Frame_Subgrupo.cargados() + Lbl_Texto.cargados() + Lbl_Valor.cargados() + Enumerado.cargados()
        + Text_Texto.cargados() + Check_Verificacion.cargados() + Combo_Valor.cargados() + Check_Actualizar.cargados()
        + Image_Led_Apagado.cargados() + Image_Led_Encendido.cargados() + Lbl_Valor_En_Bruto.cargados();
}

// ---------------------------------------------------------------------------------------------
// The view the formatters write to

namespace {
QLabel* fEtiquetaValor(const PaginaPropiedades& p, ControlValor c, qint16 iC)
{
    return c == ControlValor::Enumerado ? p.Enumerado[iC] : p.Lbl_Valor[iC];
}
}

void PaginaPropiedades::srFijarTexto(ControlValor c, qint16 iC, const QString& s)
{
    if (QLabel* w = fEtiquetaValor(*this, c, iC)) srTexto(w, s);
}

void PaginaPropiedades::srFijarColorLetra(ControlValor c, qint16 iC, qint32 lColor)
{
    if (QLabel* w = fEtiquetaValor(*this, c, iC)) srColor(w, QPalette::WindowText, lColor);
}

qint32 PaginaPropiedades::flColorFondo(ControlValor c, qint16 iC) const
{
    const QLabel* w = fEtiquetaValor(*this, c, iC);
    return w ? plataforma::flColor(w->palette().color(QPalette::Window)) : 0;
}

void PaginaPropiedades::srMostrarLed(qint16 iC, bool bEncendido)
{
    if (QLabel* w = Image_Led_Encendido[iC]) srVisible(w, bEncendido);
    if (QLabel* w = Image_Led_Apagado[iC]) srVisible(w, !bEncendido);
}

void PaginaPropiedades::srOcultarLed(qint16 iC)
{
    if (QLabel* w = Image_Led_Encendido[iC]) srVisible(w, false);
    if (QLabel* w = Image_Led_Apagado[iC]) srVisible(w, false);
}

void PaginaPropiedades::srMostrarMensajeLeyendo(bool bVisible)
{
    if (m_pMensajeLeyendo) srVisible(m_pMensajeLeyendo, bVisible);
}

// ---------------------------------------------------------------------------------------------
// The preference colours

void PaginaPropiedades::srAplicarPreferencias(const struct tPreferencias& pref)
{
    const qint32 lLengueta = pref.lLenguetasColorFondo;
    // The LED background square takes the tab colour; the LED pictures are composed on it.
    if (m_pLeds && m_pLeds->cuenta() >= 1) {
        const QPixmap led = m_pLeds->imagen(2);
        QPixmap cuadro(led.isNull() ? QSize(16, 16) : led.size());
        cuadro.fill(fcColor(lLengueta));
        m_pLeds->reemplazar(1, cuadro);
    }
    const QPixmap imagenApagado = fImagenLed(2);
    const QPixmap imagenEncendido = fImagenLed(3);

    const QVector<tColoresPropiedad> colores = fColoresPaneles(aGrupos, iNumeroGrupos, pref);
    int n = 0;
    for (qint16 j = 0; j < iNumeroGrupos && j < aGrupos.size(); ++j) {
        const tGrupo& g = aGrupos[j];
        if (QFrame* f = Frm_Fondo[j]) srFondo(f, lLengueta);
        if (QFrame* f = Frm_Fondo_Deslizable[j]) srFondo(f, lLengueta);
        for (qint16 s = 0; s < g.iNumeroSubgrupos && s < g.Subgrupos.size(); ++s) {
            if (QGroupBox* f = Frame_Subgrupo[g.Subgrupos[s].iIndiceMarco]) {
                srFondo(f, lLengueta);
                srColor(f, QPalette::WindowText, pref.lColorEtiquetas);
            }
        }
        for (qint16 k = 0; k < g.iNumeroPropiedades && k < g.Propiedades.size() && n < colores.size(); ++k, ++n) {
            const tPropiedad& p = g.Propiedades[k];
            const tColoresPropiedad& c = colores[n];
            QLabel* valor = p.bCargadoEtiquetaValor ? Lbl_Valor[n] : nullptr;
            QLabel* enumerado = p.bCargadoEnumerado ? Enumerado[n] : nullptr;
            // A value written in its label's back colour is hidden (not read, link down, record
            // not stored): it stays hidden on the new back colour until a refresh says otherwise.
            const bool bValorOculto = valor && fbTextoOculto(valor);
            const bool bEnumeradoOculto = enumerado && fbTextoOculto(enumerado);
            if (valor) srColor(valor, QPalette::Window, c.lFondoValor);
            if (enumerado) srColor(enumerado, QPalette::Window, c.lFondoValor);
            if (bValorOculto) srColor(valor, QPalette::WindowText, c.lFondoValor);
            if (bEnumeradoOculto) srColor(enumerado, QPalette::WindowText, c.lFondoValor);
            if (p.bCargadoActualizar) {
                if (QCheckBox* w = Check_Actualizar[n]) srColor(w, QPalette::Window, lLengueta);
            }
            if (p.bCargadoVerificacion) {
                if (QCheckBox* w = Check_Verificacion[n]) srColor(w, QPalette::Window, lLengueta);
            }
            if (!c.bTextos) continue;
            if (valor && !bValorOculto) srColor(valor, QPalette::WindowText, pref.lColorLetra);
            if (enumerado && !bEnumeradoOculto) srColor(enumerado, QPalette::WindowText, pref.lColorLetra);
            if (p.bCargadoEtiquetaTexto) {
                if (QLabel* w = Lbl_Texto[n]) srColor(w, QPalette::WindowText, pref.lColorEtiquetas);
            }
            if (c.bLeds) {
                if (QLabel* w = Image_Led_Apagado[n]) w->setPixmap(imagenApagado);
                if (QLabel* w = Image_Led_Encendido[n]) w->setPixmap(imagenEncendido);
            }
        }
    }
    // The formatters write only what differs from what they wrote last; these colours were
    // written behind their back, so the next refresh paints every label again by its read state.
    srOlvidarVistaMostrada();
}
