// The main window's layout: one resize routine and the routines of its regions, in twips. The
// arithmetic is app/disposicion_principal.h; these read the widgets' twips places and apply.
#include "app/form1.h"

#include "app/disposicion_principal.h"
#include "panels/pagina_propiedades.h"
#include "platform/geometria_twips.h"
#include "platform/pestanas.h"
#include "polling/lectura_grupo.h"
#include "reports/form_reporte.h"
#include "reports/pagina_previsualizacion.h"
#include "state/estado.h"
#include "trends/ajuste_grafico.h"
#include "trends/grafico.h"
#include "trends/pagina_grafico.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

using plataforma::fGeometriaTwips;
using plataforma::srFijarGeometriaTwips;

namespace {

double fdTwips(int iPixeles) { return plataforma::pixelesATwips(iPixeles); }

// A widget's top-left corner in the coordinates of a tab control, in twips: its own place and
// its parents' up to the page, then where the pages lie in the control. Tab controls place their
// children so in the window design, tab rows included.
QPointF fEnPestanas(const plataforma::Pestanas* t, const QWidget* w)
{
    QPointF p(0, 0);
    for (const QWidget* x = w; x; x = x->parentWidget()) {
        p += fGeometriaTwips(x).topLeft();
        const QWidget* padre = x->parentWidget();
        if (!padre || padre == t) break;
        for (int i = 0; i < t->Tabs(); ++i) {
            if (t->pagina(i) != padre) continue;
            const QRect a = t->areaPaginas();
            return p + QPointF(fdTwips(a.x()), fdTwips(a.y()));
        }
    }
    return p;
}

// The device list's columns in the design, in twips: name, model, address and comment.
constexpr double kColumnasLista[4] = {3000, 1500, 1500, 6000};
// What the list gives up under its rows while the hint shows there, in twips; kept on the list so
// that the next layout starts again from its whole height.
constexpr const char* kFranjaAyuda = "franjaAyuda";

// The device list's columns for its width: the name, model and address as wide as the design or
// their contents; the comment takes the rest, keeping a quarter of the list. Where that leaves too
// little, the name gives way first, down to its design width, then the three alike.
void srColumnasLista(QTreeWidget* lv)
{
    QHeaderView* h = lv->header();
    const int W = lv->viewport()->width();
    if (W <= 0 || lv->columnCount() != 4) return;
    // The rows' widths, through the view's public side.
    const QAbstractItemView* vista = lv;
    int a[4];
    for (int i = 0; i < 4; ++i)
        a[i] = std::max({plataforma::twipsAPixeles(kColumnasLista[i]), h->sectionSizeHint(i), i < 3 ? vista->sizeHintForColumn(i) : 0});
    const int iComentario = std::max(h->sectionSizeHint(3), W / 4);
    const int iLibre = W - iComentario;
    if (a[0] + a[1] + a[2] > iLibre) a[0] = std::max(plataforma::twipsAPixeles(kColumnasLista[0]), iLibre - a[1] - a[2]);
    const int iTres = a[0] + a[1] + a[2];
    if (iTres > iLibre && iLibre > 0)
        for (int i = 0; i < 3; ++i) a[i] = std::max(h->minimumSectionSize(), int(qint64(a[i]) * iLibre / iTres));
    a[3] = std::max(h->minimumSectionSize(), W - a[0] - a[1] - a[2]);
    for (int i = 0; i < 4; ++i)
        if (h->sectionSize(i) != a[i]) h->resizeSection(i, a[i]);
}

// Keeps the device list's columns to the list as rows come and go and as it is resized, and the
// layout to the hint under the list as it shows and hides.
class AjusteLista : public QObject {
public:
    explicit AjusteLista(Form1* f) : QObject(f->ListView1), m_f(f)
    {
        setObjectName("AjusteLista");
        f->ListView1->viewport()->installEventFilter(this);
        f->Frame_Mensaje_Ayuda_Inicial->installEventFilter(this);
        const QAbstractItemModel* m = f->ListView1->model();
        connect(m, &QAbstractItemModel::rowsInserted, this, &AjusteLista::pedir);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &AjusteLista::pedir);
        connect(m, &QAbstractItemModel::dataChanged, this, &AjusteLista::pedir);
        connect(m, &QAbstractItemModel::modelReset, this, &AjusteLista::pedir);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // While the window is being destroyed its children still send events.
        if (pForm1() != m_f) return false;
        if (o == m_f->ListView1->viewport() && e->type() == QEvent::Resize) {
            srColumnasLista(m_f->ListView1);
        } else if (o == m_f->Frame_Mensaje_Ayuda_Inicial
                   && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)) {
            m_f->srAjustarDimensionesLista();
        }
        return false;
    }

private:
    // A list is filled a row at a time: its columns follow once, when the rows are in.
    void pedir()
    {
        if (m_bPedido) return;
        m_bPedido = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_bPedido = false;
                if (pForm1() == m_f) srColumnasLista(m_f->ListView1);
            },
            Qt::QueuedConnection);
    }

    Form1* m_f;
    bool m_bPedido = false;
};

void srUbicarAyudaInicial(Form1& f)
{
    // The hint goes under the list's rows, as wide as the list: the list gives up that strip
    // while the hint shows, so the hint hides no row and the map below stays where it was.
    QGroupBox* a = f.Frame_Mensaje_Ayuda_Inicial;
    auto* texto = a ? a->findChild<QLabel*>("Lbl_Mensaje_Ayuda_Inicial") : nullptr;
    if (!texto || a->isHidden()) return;
    const QRectF lv = fGeometriaTwips(f.ListView1);
    const int iLado = plataforma::twipsAPixeles(150), iMargen = plataforma::twipsAPixeles(105);
    const int iAncho = plataforma::twipsAPixeles(lv.width());
    const int iAltoTexto = std::max(texto->heightForWidth(iAncho - 2 * iLado), texto->fontMetrics().height());
    const double dAlto = fdTwips(iAltoTexto + 2 * iMargen);
    const double dFranja = dAlto + 45;
    // A list too low for the hint and a row keeps its height; the hint then lies over its bottom.
    const double dFila = fdTwips(f.ListView1->header()->height() + f.ListView1->fontMetrics().height() + 8);
    const bool bFranja = lv.height() - dFranja >= dFila;
    if (bFranja) {
        plataforma::srFijarHeightTwips(f.ListView1, lv.height() - dFranja);
        f.ListView1->setProperty(kFranjaAyuda, dFranja);
    }
    srFijarGeometriaTwips(a, lv.left(), lv.bottom() - dAlto, lv.width(), dAlto);
    srFijarGeometriaTwips(texto, fdTwips(iLado), fdTwips(iMargen), fdTwips(iAncho - 2 * iLado), fdTwips(iAltoTexto));
    a->raise();
}

// A page widget over the whole page area of its tab control.
void srLlenarPagina(QWidget* w, const plataforma::Pestanas* t)
{
    const QRect a = t->areaPaginas();
    srFijarGeometriaTwips(w, 0, 0, fdTwips(a.width()), fdTwips(a.height()));
}

}

// The tabbed area's height as the region rules take it: they were made for a row of ordinary tabs,
// which the reading banner at its right end makes taller.
static double fdAltoTCReglas(const Form1& f)
{
    const plataforma::Pestanas* t = f.Tab_Componentes;
    return fGeometriaTwips(t).height() - fdTwips(qMax(0, t->altoEncabezado() - t->altoFilas()));
}

// W and H: the client's width, and its height with what the design counts for the caption, menu
// and borders.
static double fdW(const Form1& f) { return fdTwips(f.Cliente ? f.Cliente->width() : f.width()); }
static double fdH(const Form1& f)
{
    return fdTwips(f.Cliente ? f.Cliente->height() : f.height()) + disposicion::diseno::kAltoMarcoVentana;
}

void Form1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (MenuBar && Cliente) {
        // A menu bar the desktop shows itself takes no room in the window.
        int iMenu = 0;
        if (!MenuBar->isNativeMenuBar()) {
            iMenu = MenuBar->heightForWidth(width());
            if (iMenu <= 0) iMenu = MenuBar->sizeHint().height();
        }
        MenuBar->setGeometry(0, 0, width(), iMenu);
        Cliente->setGeometry(0, iMenu, width(), qMax(0, height() - iMenu));
    }
    Form_Resize();
}

void Form1::srAjustarAPantalla()
{
    const QScreen* s = screen();
    if (!s || isMaximized() || isFullScreen()) return;
    const QRect libre = s->availableGeometry();
    // The frame as the desktop draws it, once known; until then a border and a title bar.
    const QMargins marco(qMax(geometry().x() - frameGeometry().x(), 4), qMax(geometry().y() - frameGeometry().y(), 30),
                         qMax(frameGeometry().right() - geometry().right(), 4),
                         qMax(frameGeometry().bottom() - geometry().bottom(), 4));
    const QSize maximo = libre.size().shrunkBy(marco);
    if (width() <= maximo.width() && height() <= maximo.height() && libre.contains(frameGeometry())) return;
    resize(size().boundedTo(maximo));
    move(libre.topLeft());   // the frame's corner
}

void Form1::Form_Resize()
{
    if (!Tab_Componentes || !Cliente) return;
    // The tabbed area first: every later rule reads its new size.
    srAjustarDimenesionesTabComponentes();
    srAjustarDimensionesLista();
    srAjustarDimensionesTabPropiedades();
    srAjustarDimensionesReporteDatos();
    srAjustarDimensionesBarrasDeHerramientas();
    srAjustarDimensionesPlano();
    srAjustarDimensionesGrafico();
    srDibujarPlano();
    srDibujarGrafico();
    // Both pages read before deciding.
    const int iComponentes = Tab_Componentes->Tab();
    const int iDatos = Tab_Datos ? Tab_Datos->Tab() : -1;
    if (disposicion::fbPrevisualizarTrasAjuste(iComponentes, iDatos)) Form_Reporte()->srPrevisualizar();
}

void Form1::srAjustarGraficoMaximizado()
{
    using namespace disposicion::diseno;
    QRectF r = fGeometriaTwips(Tab_Componentes);
    double dTop = kTopTabComponentes;
    // Maximised, the row of tabs goes just above the client's top edge: the design's 375 twips
    // stand for the height of its tab row, which here is the tab control's own.
    if (bGraficoMaximizado)
        dTop = Tab_Componentes->areaPaginas().y() > 0 ? -fdTwips(Tab_Componentes->areaPaginas().y())
                                                      : kTopTabComponentesMaximizado;
    r.moveTop(dTop);
    r.setHeight(fdH(*this) - dTop - 937.5);
    srFijarGeometriaTwips(Tab_Componentes, r);
    if (bGraficoMaximizado) Tab_Componentes->raise();
    // Restored, the banners on the row of tabs come over it again.
    srUbicarAvisos();
}

void Form1::srAjustarDimenesionesTabComponentes()
{
    QRectF tc = fGeometriaTwips(Tab_Componentes);
    const disposicion::tTabComponentes r = disposicion::fTabComponentes(fdW(*this), fdH(*this), tc.top());
    if (r.ancho) tc.setWidth(*r.ancho);
    if (r.alto) tc.setHeight(*r.alto);
    srFijarGeometriaTwips(Tab_Componentes, tc);
}

void Form1::srAjustarDimensionesLista()
{
    using namespace disposicion::diseno;
    const QRectF tc = fGeometriaTwips(Tab_Componentes);
    double dFinMarcos = 0;
    for (QWidget* w : {static_cast<QWidget*>(Frame_Dispositivo_Detectado), static_cast<QWidget*>(Frame_Dispositivo_Seleccionado_Info),
                       static_cast<QWidget*>(Frame_Dispositivo_Seleccionado)})
        if (w && !w->isHidden()) dFinMarcos = std::max(dFinMarcos, fGeometriaTwips(w).right() + 120);
    // The reading and loading banners come and go: their place stays clear of the title. Where
    // the connection log takes the row's right end, the title gives way.
    dFinMarcos = std::max(dFinMarcos, kLeftAvisos + kAnchoAvisos + 120);
    srAjustarTitulo(disposicion::fbRegistrosEnInformacion(fdW(*this)) ? 0 : fdW(*this) - 120 - dFinMarcos);
    // The list's whole height back before its rule applies.
    if (const double dFranja = ListView1->property(kFranjaAyuda).toDouble(); dFranja > 0) {
        plataforma::srFijarHeightTwips(ListView1, fGeometriaTwips(ListView1).height() + dFranja);
        ListView1->setProperty(kFranjaAyuda, 0.0);
    }
    if (Frame_Mensaje_Ayuda_Inicial && !ListView1->findChild<QObject*>("AjusteLista", Qt::FindDirectChildrenOnly))
        new AjusteLista(this);
    srColumnaArbol(ListView1, true);
    const disposicion::tLista r = disposicion::fLista(fdW(*this), fGeometriaTwips(Label1).width(), tc.width(),
                                                      fdAltoTCReglas(*this), fGeometriaTwips(TreeView1).width(), dFinMarcos);
    if (r.label1Left) plataforma::srFijarLeftTwips(Label1, *r.label1Left);
    if (r.arbolAlto) plataforma::srFijarHeightTwips(TreeView1, *r.arbolAlto);
    if (r.listaAncho) plataforma::srFijarWidthTwips(ListView1, *r.listaAncho);
    if (r.listaAlto) plataforma::srFijarHeightTwips(ListView1, *r.listaAlto);
    srColumnaArbol(ListView1, false);
    srUbicarAyudaInicial(*this);
}

void Form1::srAjustarTitulo(double dLugar)
{
    // The title at its design size where there is room for it, smaller where there is not, and out
    // of sight on a window too narrow for a legible one.
    QFont fuente = Label1->font();
    int iPuntos = disposicion::diseno::kPuntosTitulo;
    double dAncho = 0;
    for (; iPuntos >= disposicion::diseno::kPuntosTituloMinimo; --iPuntos) {
        fuente.setPointSize(iPuntos);
        dAncho = fdTwips(QFontMetrics(fuente).horizontalAdvance(Label1->text()) + 8);
        if (dAncho <= dLugar) break;
    }
    const bool bCabe = iPuntos >= disposicion::diseno::kPuntosTituloMinimo;
    if (Label1->isHidden() == bCabe) Label1->setVisible(bCabe);
    if (!bCabe) return;
    if (Label1->font() != fuente) Label1->setFont(fuente);
    plataforma::srFijarWidthTwips(Label1, dAncho);
}

void Form1::srColumnaArbol(QWidget* w, bool bDevolver)
{
    using namespace disposicion::diseno;
    // Nothing fills the device tree: it stays out of sight, and the list and the map take its
    // column, keeping their right edge. Their rules are applied where the design has them
    // (bDevolver), then they move over.
    constexpr double kCorrimiento = kLeftListaDispositivos - kLeftArbol;
    QRectF r = fGeometriaTwips(w);
    if (bDevolver) {
        if (r.left() == kLeftArbol) {
            r.moveLeft(kLeftListaDispositivos);
            r.setWidth(r.width() - kCorrimiento);
        }
    } else {
        const bool bArbol = TreeView1->topLevelItemCount() > 0;
        if (TreeView1->isHidden() == bArbol) TreeView1->setVisible(bArbol);
        if (!bArbol) {
            r.moveLeft(kLeftArbol);
            r.setWidth(r.width() + kCorrimiento);
        }
    }
    srFijarGeometriaTwips(w, r);
}

void Form1::srAjustarDimensionesTabPropiedades()
{
    const QRectF tc = fGeometriaTwips(Tab_Componentes);
    const disposicion::tTabPropiedades r = disposicion::fTabPropiedades(tc.width(), fdAltoTCReglas(*this));
    QRectF tp = fGeometriaTwips(Tab_Propiedades);
    if (r.ancho) tp.setWidth(*r.ancho);
    if (r.alto) tp.setHeight(*r.alto);
    srFijarGeometriaTwips(Tab_Propiedades, tp);
    // The group pages, the drawn table and the fault selector: the page's own part.
    Pagina_Propiedades->srAjustarDimensionesTabPropiedades();
}

void Form1::srAjustarDimensionesReporteDatos()
{
    const QRectF tc = fGeometriaTwips(Tab_Componentes);
    QRectF td = fGeometriaTwips(Tab_Datos);
    const double dAnchoV = fGeometriaTwips(VScroll_Reporte_Previsualizacion).width();
    const disposicion::tReporteDatos r =
        disposicion::fReporteDatos(tc.width(), tc.height(), fEnPestanas(Tab_Componentes, Tab_Datos).y(), td.width(),
                                   td.height(), dAnchoV, fGeometriaTwips(Picture_Reporte_Previsualizacion).width());
    if (r.tdAncho) td.setWidth(*r.tdAncho);
    if (r.tdAlto) td.setHeight(*r.tdAlto);
    srFijarGeometriaTwips(Tab_Datos, td);
    // The report file's name runs to the report tabs' right edge, so a long path is not cut
    // earlier than it must be.
    QRectF archivo = fGeometriaTwips(Lbl_Reporte_Archivo);
    if (td.right() - archivo.left() > 0) archivo.setWidth(td.right() - archivo.left());
    srFijarGeometriaTwips(Lbl_Reporte_Archivo, archivo);
    auto* pagina = qobject_cast<PaginaPrevisualizacion*>(Frame_Reporte_Previsualizacion->parentWidget());
    if (pagina) srLlenarPagina(pagina, Tab_Datos);
    QTreeWidget* const listas[] = {ListView_Memoria, ListView_Reporte, ListView_Reporte_Completo, ListView_Tablas};
    if (r.bAncho) {
        for (QTreeWidget* l : listas) plataforma::srFijarWidthTwips(l, r.listasAncho);
        plataforma::srFijarWidthTwips(Frame_Reporte_Previsualizacion, r.previsualizacionAncho);
        plataforma::srFijarLeftTwips(VScroll_Reporte_Previsualizacion, r.vLeft);
        // The page's own layout applies it where the page fits beside the bar.
        if (pagina) pagina->dLeftCentrado = r.imagenLeft;
    }
    if (r.bAlto) {
        for (QTreeWidget* l : listas) plataforma::srFijarHeightTwips(l, r.alto);
        plataforma::srFijarHeightTwips(Frame_Reporte_Previsualizacion, r.alto);
        plataforma::srFijarHeightTwips(VScroll_Reporte_Previsualizacion, r.alto);
    }
    plataforma::srFijarTopTwips(VScroll_Reporte_Previsualizacion, r.vTop);
    // The picture follows the scroll bars; the frame stays inside its page.
    if (pagina) pagina->srAjustarDimensiones();
}

void Form1::srAjustarDimensionesBarrasDeHerramientas()
{
    const double W = fdW(*this);
    // The toolbar strip is aligned to the window's top: it takes the client's width.
    plataforma::srFijarWidthTwips(Toolbar1, W);
    const QRectF c = fGeometriaTwips(Frame_Datos_Conexion);
    // The log's left edge in the toolbar, where it may be elsewhere just now.
    const disposicion::tBarras r =
        disposicion::fBarras(W, c.left(), c.width(), disposicion::diseno::kLeftRegistros);
    if (r.barraAncho) plataforma::srFijarWidthTwips(Frame_Barra_De_Herramientas, *r.barraAncho);
    if (r.conexionAncho) plataforma::srFijarWidthTwips(Frame_Datos_Conexion, *r.conexionAncho);
    if (r.registrosAncho) plataforma::srFijarWidthTwips(List_Registros, *r.registrosAncho);
    srUbicarRegistros();
}

void Form1::srUbicarRegistros()
{
    using namespace disposicion::diseno;
    // A narrow window leaves the log in the toolbar too narrow for a line: it goes to the
    // information row's right end, under the banners that show there for a moment.
    const bool bEnInformacion = disposicion::fbRegistrosEnInformacion(fdW(*this));
    QWidget* padre = bEnInformacion ? Cliente : static_cast<QWidget*>(Frame_Datos_Conexion);
    QRectF r = fGeometriaTwips(List_Registros);
    double dArriba = 45, dAbajo = kAltoBarra - 45;
    if (bEnInformacion) {
        r.setLeft(kLeftAvisos);
        r.setRight(fdW(*this) - 120);
        dArriba = kTopInformacion + 30;
        dAbajo = kTopInformacion + kAltoInformacion - 30;
    } else if (r.left() != kLeftRegistros) {
        r.moveLeft(kLeftRegistros);
    }
    // Whole lines only, none cut at the bottom edge.
    const int iMarco = 2 * List_Registros->frameWidth();
    const int iLinea = qMax(1, List_Registros->fontMetrics().lineSpacing());
    const int iLibre = plataforma::twipsAPixeles(dAbajo - dArriba);
    const int iAlto = qMax(1, (iLibre - iMarco) / iLinea) * iLinea + iMarco;
    r.setTop(dArriba + fdTwips(qMax(0, iLibre - iAlto) / 2));
    r.setHeight(fdTwips(iAlto));
    if (List_Registros->parentWidget() != padre) {
        List_Registros->setParent(padre);
        List_Registros->show();
    }
    srFijarGeometriaTwips(List_Registros, r);
    srUbicarAvisos();
}

void Form1::srUbicarAvisos()
{
    if (!Frame_Info_Carga || !Frame_ProgressBar_Lectura) return;
    QLabel* textoCarga = Frame_Info_Carga->findChild<QLabel*>("Label_Info_Carga");
    QLabel* textoLectura = Frame_ProgressBar_Lectura->findChild<QLabel*>("Label_Actualizando_Datos");
    if (!textoCarga || !textoLectura) return;
    // The progress counts chunks up to "actualizando datos 409/409" (the largest window): its
    // caption is as wide as that text, so no count is cut.
    const QString sMasLarga = QStringLiteral("actualizando datos %1/%1").arg(32767 / kRegistrosPorBloque);
    const double dTextoLectura = fdTwips(QFontMetrics(textoLectura->font()).horizontalAdvance(sMasLarga) + 4);
    disposicion::tAviso carga = disposicion::fAvisoCarga();
    disposicion::tAviso lectura = disposicion::fAvisoLectura(dTextoLectura);
    // Where the log takes the information row's right end, the banners would lie over it while
    // they show (the progress stays up the whole time on a long history page): they go on the
    // free strip above the row of tabs instead, left of the reading banner's corner.
    const plataforma::Pestanas* t = Tab_Componentes;
    const bool bEnPestanas = t && disposicion::fbRegistrosEnInformacion(fdW(*this));
    if (bEnPestanas) {
        const QRectF tc = fGeometriaTwips(t);
        const double dEsquina = t->esquina() ? fGeometriaTwips(t->esquina()).width() + 60 : 0;
        const double dAlto = fdTwips(qMax(0, t->altoEncabezado() - t->altoFilas() - 1));
        const double dTextoCarga = fdTwips(QFontMetrics(textoCarga->font()).horizontalAdvance(textoCarga->text()) + 4);
        const double dTexto = std::max(dTextoLectura, dTextoCarga);
        carga = disposicion::fAvisoEnPestanas(tc.right() - dEsquina, tc.top(), dAlto, dTexto);
        lectura = carga;
    }
    srFijarGeometriaTwips(Frame_Info_Carga, carga.marco);
    srFijarGeometriaTwips(textoCarga, carga.texto);
    srFijarGeometriaTwips(ProgressBar_Info_Carga, carga.barra);
    srFijarGeometriaTwips(Frame_ProgressBar_Lectura, lectura.marco);
    srFijarGeometriaTwips(textoLectura, lectura.texto);
    srFijarGeometriaTwips(ProgressBar_Lectura, lectura.barra);
    // Each on its own background. Over the tab control's free strip; a maximised chart covers
    // them, as it covers their row.
    for (QWidget* w : {static_cast<QWidget*>(Frame_ProgressBar_Lectura), static_cast<QWidget*>(Frame_Info_Carga)}) {
        if (!w->autoFillBackground()) w->setAutoFillBackground(true);
        if (bEnPestanas && !bGraficoMaximizado) w->raise();
    }
    // A progress left up by the device read before lies under the loading banner, not over it.
    Frame_ProgressBar_Lectura->stackUnder(Frame_Info_Carga);
}

void Form1::srAjustarDimensionesPlano()
{
    if (!Frame_Plano) return;
    srColumnaArbol(Frame_Plano, true);
    const QRectF tc = fGeometriaTwips(Tab_Componentes);
    const QRectF lv = fGeometriaTwips(ListView1);
    // The map follows the list's whole height, the hint's strip included.
    const disposicion::tPlano r =
        disposicion::fPlano(lv.top(), lv.height() + ListView1->property(kFranjaAyuda).toDouble(), tc.width(),
                            fdAltoTCReglas(*this), fGeometriaTwips(TreeView1).width());
    QRectF p = fGeometriaTwips(Frame_Plano);
    if (r.top) p.moveTop(*r.top);
    if (r.ancho) p.setWidth(*r.ancho);
    if (r.alto) p.setHeight(*r.alto);
    srFijarGeometriaTwips(Frame_Plano, p);
    srColumnaArbol(Frame_Plano, false);
    // The bus lines and the terminator for the frame's new size.
    srAjustarLineasPlano();
}

void Form1::srAjustarDimensionesGrafico()
{
    // The page's resize runs this again; once is enough.
    static bool bEnCurso = false;
    if (!Pagina_Grafico || !Tab_Componentes || bEnCurso) return;
    disposicion::tEntradaGrafico e;
    e.bPaginaMostrada = Tab_Componentes->Tab() == 3;
    if (!e.bPaginaMostrada) return;
    bEnCurso = true;
    srLlenarPagina(Pagina_Grafico, Tab_Componentes);
    const QRectF tc = fGeometriaTwips(Tab_Componentes);
    QRectF fg = fGeometriaTwips(Frame_Grafico);
    const QPointF enTC = fEnPestanas(Tab_Componentes, Frame_Grafico);
    e.anchoTC = tc.width();
    e.altoTC = tc.height();
    e.topFG = enTC.y();
    e.interior.anchoFG = fg.width();
    e.interior.altoFG = fg.height();
    const disposicion::tGrafico r = disposicion::fGrafico(e);
    // Its left edge is given in the tab control; the frame's parent lies further in.
    fg.moveLeft(r.leftFG - (enTC.x() - fg.left()));
    if (r.altoFG) fg.setHeight(*r.altoFG);
    if (r.anchoFG) fg.setWidth(*r.anchoFG);
    srFijarGeometriaTwips(Frame_Grafico, fg);
    Pagina_Grafico->srAjustarInterior();
    bEnCurso = false;
}
