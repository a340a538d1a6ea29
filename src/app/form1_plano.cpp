// The network map on page 0: the bus and one icon and label per device of the open list.
#include "app/form1.h"

#include "app/plano.h"
#include "catalogue/catalogo.h"
#include "catalogue/equipos.h"
#include "platform/colores.h"
#include "platform/pestanas.h"
#include "platform/superficie.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kColorLeyenda = 0x000040C0;
constexpr qint32 kColorBus = 0x00000000;

// The PC that masters the bus: screen, tower, and the cable down to the start of row 0.
QPixmap fpImagenMaestro()
{
    QPixmap p(55, 45);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor gris(0x50, 0x50, 0x58);
    // The cable from under the screen down to where row 0 begins.
    g.setPen(QPen(Qt::black, 1));
    g.drawLine(QPointF(16.5, 33), QPointF(16.5, 40.5));
    // Monitor.
    g.setPen(QPen(gris, 1));
    g.setBrush(QColor(0xD8, 0xD8, 0xD0));
    g.drawRoundedRect(QRectF(2.5, 1.5, 36, 25), 2, 2);
    g.setBrush(QColor(0x20, 0x50, 0xA0));
    g.drawRect(QRectF(5.5, 4.5, 30, 18));
    g.setPen(QPen(QColor(0x90, 0xC0, 0xF0), 1));
    g.drawLine(QPointF(8, 8.5), QPointF(24, 8.5));
    g.drawLine(QPointF(8, 12.5), QPointF(30, 12.5));
    g.drawLine(QPointF(8, 16.5), QPointF(20, 16.5));
    g.setPen(QPen(gris, 1));
    g.setBrush(QColor(0xC0, 0xC0, 0xB8));
    g.drawRect(QRectF(17.5, 26.5, 6, 4));
    g.drawRoundedRect(QRectF(10.5, 30.5, 20, 3), 1, 1);
    // Tower.
    g.setBrush(QColor(0xD8, 0xD8, 0xD0));
    g.drawRoundedRect(QRectF(42.5, 4.5, 11, 26), 1.5, 1.5);
    g.drawLine(QPointF(45, 9.5), QPointF(51, 9.5));
    g.drawLine(QPointF(45, 12.5), QPointF(51, 12.5));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x30, 0xB0, 0x30));
    g.drawEllipse(QPointF(48, 25), 1.5, 1.5);
    return p;
}

// A relay of no particular model: what icon 0 shows until a model picture replaces it.
QPixmap fpImagenDispositivo()
{
    QPixmap p(20, 20);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QColor(0x40, 0x40, 0x40));
    g.setBrush(QColor(0xB8, 0xB8, 0xB0));
    g.drawRect(3, 1, 13, 17);
    g.setBrush(QColor(0x30, 0x90, 0x30));
    g.drawRect(5, 3, 9, 5);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xC0, 0x20, 0x20));
    g.drawEllipse(QPointF(7, 13), 1.5, 1.5);
    g.drawEllipse(QPointF(12, 13), 1.5, 1.5);
    return p;
}

void srPonerImagen(QLabel* w, const QPixmap& imagen)
{
    w->setPixmap(imagen);
    // Sized to its picture.
    if (!imagen.isNull()) w->resize(imagen.size());
}

void srColorTexto(QWidget* w, qint32 lColor)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, plataforma::fcColor(lColor));
    w->setPalette(pal);
}

// Keeps the bus drawing over the whole frame, and turns clicks on a device's icon or label into
// a click on that device.
class FiltroPlano : public QObject {
public:
    explicit FiltroPlano(Form1* f) : QObject(f->Frame_Plano), m_f(f) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // While the main window is being destroyed its children still send events (hiding):
        // only the global pointer, which the window clears first, may be read then.
        if (pForm1() != m_f) return false;
        if (o == m_f->Frame_Plano) {
            if (e->type() == QEvent::Resize && m_f->Picture_Plano_Bus)
                m_f->Picture_Plano_Bus->setGeometry(m_f->Frame_Plano->rect());
            return false;
        }
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        auto* w = qobject_cast<QWidget*>(o);
        if (me->button() != Qt::LeftButton || !w || !w->isEnabled() || !w->rect().contains(me->position().toPoint()))
            return false;
        for (int i = 0; i < m_f->Lbl_Plano_Dispositivo.limite(); ++i) {
            if (w == m_f->Lbl_Plano_Dispositivo[i] || w == m_f->Picture_Plano_Dispositivo[i]) {
                m_f->Plano_Dispositivo_Click(i);
                return true;
            }
        }
        return false;
    }

private:
    Form1* m_f;
};

void srTrazarBus(Form1* f)
{
    plataforma::SuperficieDibujo* s = f->Picture_Plano_Bus;
    s->Cls();
    const tBusPlano& b = f->oBusPlano;
    for (const tLineaPlano& l : {b.Line_Bus[0], b.Line_Bus[1], b.Line_Bus[2], b.Line_Bus[3], b.Line_Bus_Vertical_A,
                                 b.Line_Bus_Vertical_B, b.Line_Bus_Vertical_C})
        s->Line(l.X1, l.Y1, l.X2, l.Y2, kColorBus);
    for (const auto* v : {&b.Line_Bus_Extra, &b.Line_Bus_Vertical_Extra})
        for (const tLineaPlano& l : *v) s->Line(l.X1, l.Y1, l.X2, l.Y2, kColorBus);
}

// A label's size for a caption in a font, in pixels, as the label sizes itself.
QSize fTamanoLeyenda(const QFont& fuente, const QMargins& m, const QString& s)
{
    return QFontMetrics(fuente).size(0, s) + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The fewest letters of a name worth showing before "…".
constexpr int kLetrasMinimas = 4;

// A device's caption in a form with no line wider than iAncho pixels: the name, and only the name,
// is shortened with "…" where its line would be wider. Empty when that is not enough: the name
// would keep fewer than its first few letters, or the address or the model alone is too wide.
QString fsLeyendaAjustada(const QFontMetrics& fm, double dAlto, const tEquipo& t, int iForma, int iAncho)
{
    const QString sLeyenda = fsLeyendaPlano(dAlto, t.iDireccionModbus, t.sNombre, t.sTipoDispositivo, iForma);
    bool bCabe = true;
    for (const QString& sLinea : sLeyenda.split('\n'))
        bCabe = bCabe && fm.horizontalAdvance(sLinea) <= iAncho;
    if (bCabe) return sLeyenda;
    // The caption with a mark in the name's place shows which line holds it.
    const QChar cMarca(0xFFFC);
    QStringList lineas = fsLeyendaPlano(dAlto, t.iDireccionModbus, QString(cMarca), t.sTipoDispositivo, iForma).split('\n');
    for (QString& sLinea : lineas) {
        const int iMarca = sLinea.indexOf(cMarca);
        if (iMarca < 0) {
            if (fm.horizontalAdvance(sLinea) > iAncho) return {};
            continue;
        }
        QString sResto = sLinea;
        sResto.remove(iMarca, 1);
        const QString sNombre = fm.elidedText(t.sNombre, Qt::ElideRight, iAncho - fm.horizontalAdvance(sResto));
        if (sNombre != t.sNombre && sNombre.size() - 1 < qMin<int>(kLetrasMinimas, t.sNombre.size())) return {};
        sLinea.replace(iMarca, 1, sNombre);
    }
    return lineas.join('\n');
}

}

void Form1::srCrearControlesPlano()
{
    Frame_Plano = new QFrame(Tab_Componentes->pagina(0));
    Frame_Plano->setObjectName("Frame_Plano");
    Frame_Plano->setFrameShape(QFrame::NoFrame);
    Frame_Plano->setAutoFillBackground(true);
    {
        QPalette pal = Frame_Plano->palette();
        pal.setColor(QPalette::Window, Qt::white);
        Frame_Plano->setPalette(pal);
    }
    Frame_Plano->setToolTip("Mapa De Red Modbus De Dispositivos Quarel");
    auto* filtro = new FiltroPlano(this);
    Frame_Plano->installEventFilter(filtro);

    // The bus lies under everything else on the frame.
    Picture_Plano_Bus = new plataforma::SuperficieDibujo(Frame_Plano);
    Picture_Plano_Bus->setObjectName("Picture_Plano_Bus");
    Picture_Plano_Bus->setBackColor(plataforma::RGB(255, 255, 255));
    Picture_Plano_Bus->setGeometry(Frame_Plano->rect());
    connect(Picture_Plano_Bus, &plataforma::SuperficieDibujo::Paint, this, [this] { srTrazarBus(this); });
    oBusPlano = fBusPlanoDiseno();

    Picture1 = new QLabel(Frame_Plano);
    Picture1->setObjectName("Picture1");
    plataforma::srMoverTwips(Picture1, 0, 0, 825, 675);
    srPonerImagen(Picture1, fpImagenMaestro());

    Shape_Plano_Terminador = new QFrame(Frame_Plano);
    Shape_Plano_Terminador->setObjectName("Shape_Plano_Terminador");
    Shape_Plano_Terminador->setAutoFillBackground(true);
    {
        QPalette pal = Shape_Plano_Terminador->palette();
        pal.setColor(QPalette::Window, plataforma::fcColor(kColorBus));
        Shape_Plano_Terminador->setPalette(pal);
    }
    plataforma::srMoverTwips(Shape_Plano_Terminador, oBusPlano.dTerminadorLeft, oBusPlano.dTerminadorTop,
                             kAnchoTerminadorPlano, kAltoTerminadorPlano);

    // Later elements start as hidden copies of element 0.
    Picture_Plano_Dispositivo.iniciar(
        "Picture_Plano_Dispositivo",
        [this, filtro](QWidget* p) {
            auto* w = new QLabel(p);
            if (const QLabel* e0 = Picture_Plano_Dispositivo[0]) {
                w->setPalette(e0->palette());
                w->setAutoFillBackground(e0->autoFillBackground());
                w->setPixmap(e0->pixmap());
                w->resize(e0->size());
            } else {
                w->setAutoFillBackground(true);
                QPalette pal = w->palette();
                pal.setColor(QPalette::Window, Qt::white);
                w->setPalette(pal);
                plataforma::srMoverTwips(w, 0, 0, 300, 300);
                srPonerImagen(w, fpImagenDispositivo());
            }
            w->setCursor(Qt::PointingHandCursor);
            w->installEventFilter(filtro);
            w->hide();
            return w;
        },
        Frame_Plano);
    Lbl_Plano_Dispositivo.iniciar(
        "Lbl_Plano_Dispositivo",
        [this, filtro](QWidget* p) {
            auto* w = new QLabel(p);
            if (const QLabel* e0 = Lbl_Plano_Dispositivo[0]) {
                w->setPalette(e0->palette());
                w->setFont(e0->font());
                w->setAlignment(e0->alignment());
                w->setContentsMargins(e0->contentsMargins());
                w->setText(e0->text());
                w->resize(e0->size());
            } else {
                w->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                // The caption starts just below the bus it hangs from.
                w->setContentsMargins(0, 2, 0, 0);
                srColorTexto(w, kColorLeyenda);
                w->setText("Dispositivo");
                w->adjustSize();
            }
            w->setCursor(Qt::PointingHandCursor);
            w->installEventFilter(filtro);
            w->hide();
            return w;
        },
        Frame_Plano);
}

void Form1::srAjustarLineasPlano()
{
    Picture_Plano_Bus->setGeometry(Frame_Plano->rect());
    Picture_Plano_Bus->lower();
    if (fbAjustarBusPlano(oBusPlano, plataforma::pixelesATwips(Frame_Plano->width()),
                          plataforma::pixelesATwips(Frame_Plano->height()), oBusPlano.iFilas))
        plataforma::srMoverTwips(Shape_Plano_Terminador, oBusPlano.dTerminadorLeft, oBusPlano.dTerminadorTop,
                                 kAnchoTerminadorPlano, kAltoTerminadorPlano);
    srTrazarBus(this);
}

void Form1::srCargarObjetosPlano()
{
    Picture_Plano_Dispositivo[0]->hide();
    Lbl_Plano_Dispositivo[0]->hide();
    const int n = qMin<int>(iNumeroEquipos, aEquipos.size());
    for (int i = 0; i < n; ++i) {
        QLabel* icono = Picture_Plano_Dispositivo.cargar(i);
        QLabel* leyenda = Lbl_Plano_Dispositivo.cargar(i);
        icono->hide();
        leyenda->hide();
        // The last picture under the device's model key, as the model itself is looked up.
        const QString& sTipo = aEquipos[i].sTipoInterno;
        for (int j = 1; j <= iNumeroTiposDispositivo; ++j)
            if (ImageList_Mini_Fotos_Dispositivos.clave(j) == sTipo)
                srPonerImagen(icono, ImageList_Iconofotos_Dispositivos.imagen(j));
    }
}

void Form1::srDibujarPlano()
{
    const int n = qMin<int>(iNumeroEquipos, aEquipos.size());
    const double dAncho = plataforma::pixelesATwips(Frame_Plano->width());
    const double dAlto = plataforma::pixelesATwips(Frame_Plano->height());
    // The pictures as they are (an icon is drawn smaller only on a crowded map) and the largest.
    QSize icono;
    for (int i = 0; i < n; ++i) {
        const QSize p = Picture_Plano_Dispositivo.cargar(i)->pixmap().size();
        icono = icono.expandedTo(p.isEmpty() ? Picture_Plano_Dispositivo.cargar(i)->size() : p);
    }
    const QLabel* l0 = Lbl_Plano_Dispositivo[0];
    const auto fuenteForma = [&](int iForma) {
        QFont fuente = l0->font();
        fuente.setPointSize(fiTamanoFuentePlano(dAlto, iForma));
        return fuente;
    };
    const tDisenoPlano d = fDisenoPlano(
        n, dAncho, dAlto, QSizeF(plataforma::pixelesATwips(icono.width()), plataforma::pixelesATwips(icono.height())),
        [&](int iForma, double dAnchoMaximo) {
            const QFont fuente = fuenteForma(iForma);
            const QFontMetrics fm(fuente);
            // Whole pixels, never wider than the room.
            const int iAncho = int(std::min<double>(std::floor(dAnchoMaximo / plataforma::kTwipsPorPixel), 1 << 20));
            QSize m;
            for (int i = 0; i < n; ++i) {
                const QString s = fsLeyendaAjustada(fm, dAlto, aEquipos[i], iForma, iAncho);
                if (s.isEmpty()) return QSizeF();
                m = m.expandedTo(fTamanoLeyenda(fuente, l0->contentsMargins(), s));
            }
            return QSizeF(plataforma::pixelesATwips(m.width()), plataforma::pixelesATwips(m.height()));
        });
    // Another number of rows: the bus laid out again, when the frame has room for it at all.
    if (d.iFilas != oBusPlano.iFilas) {
        tBusPlano b = oBusPlano;
        if (fbAjustarBusPlano(b, dAncho, dAlto, d.iFilas)) {
            oBusPlano = b;
            srAjustarLineasPlano();
        }
    }
    const int iFuente = fiTamanoFuentePlano(dAlto, d.iForma);
    for (int i = 0; i < n; ++i) {
        const tEquipo& t = aEquipos[i];
        // A device added since the list was read has no widgets yet.
        QLabel* icono = Picture_Plano_Dispositivo.cargar(i);
        QLabel* leyenda = Lbl_Plano_Dispositivo.cargar(i);

        if (leyenda->font().pointSize() != iFuente) {
            QFont fuente = leyenda->font();
            fuente.setPointSize(iFuente);
            leyenda->setFont(fuente);
        }
        // The name shortened to the device's room; where even that leaves no room, the caption whole.
        QString sLeyenda = fsLeyendaAjustada(leyenda->fontMetrics(), dAlto, t, d.iForma,
                                             int(std::floor(std::max(0.0, d.dAnchoLeyenda) / plataforma::kTwipsPorPixel)));
        if (sLeyenda.isEmpty()) sLeyenda = fsLeyendaPlano(dAlto, t.iDireccionModbus, t.sNombre, t.sTipoDispositivo, d.iForma);
        if (leyenda->text() != sLeyenda) leyenda->setText(sLeyenda);
        // A caption that does not show the whole name gives it on the pointer.
        const QString sAyuda = sLeyenda.contains(t.sNombre) ? QString()
                             : fsLeyendaPlano(dAlto, t.iDireccionModbus, t.sNombre, t.sTipoDispositivo, kLeyendaDosLineas);
        if (leyenda->toolTip() != sAyuda) {
            leyenda->setToolTip(sAyuda);
            icono->setToolTip(sAyuda);
        }
        // Sized to its caption, then centred under the icon.
        leyenda->adjustSize();

        // The icon at its picture's size, or smaller on a crowded map.
        const QSize p = icono->pixmap().isNull() ? icono->size() : icono->pixmap().size();
        const bool bEscalado = d.dEscalaIcono < 1;
        icono->setScaledContents(bEscalado);
        const QSize tamano = bEscalado ? QSize(qMax(1, int(p.width() * d.dEscalaIcono)), qMax(1, int(p.height() * d.dEscalaIcono))) : p;
        const double dAnchoIcono = plataforma::pixelesATwips(tamano.width());
        const double dAltoIcono = plataforma::pixelesATwips(tamano.height());
        const double dAnchoLeyenda = plataforma::pixelesATwips(leyenda->width());
        const tUbicacionPlano u = fUbicacionPlano(oBusPlano, i, n, std::max(dAnchoIcono, dAnchoLeyenda) / 2);
        plataforma::srMoverTwips(icono, u.dCentroX - dAnchoIcono / 2, u.dY - dAltoIcono - 30, dAnchoIcono, dAltoIcono);
        icono->show();

        plataforma::srMoverTwips(leyenda, u.dCentroX - dAnchoLeyenda / 2, u.dY, dAnchoLeyenda,
                                 plataforma::pixelesATwips(leyenda->height()));
        leyenda->raise();
        leyenda->show();
    }
}

void Form1::srDescargarPlano()
{
    // Every element past 0, also any a miscounted list would have left behind.
    const int iLimite = qMax<int>(iNumeroEquipos, qMax(Picture_Plano_Dispositivo.limite(), Lbl_Plano_Dispositivo.limite()));
    for (int i = 1; i < iLimite; ++i) {
        Picture_Plano_Dispositivo.descargar(i);
        Lbl_Plano_Dispositivo.descargar(i);
    }
    Picture_Plano_Dispositivo[0]->hide();
    Lbl_Plano_Dispositivo[0]->hide();
}

void Form1::Plano_Dispositivo_Click(int Index)
{
    // ListView1's row k shows device k, so the map's click is the list's own click on that row.
    QTreeWidgetItem* item = ListView1 ? ListView1->topLevelItem(Index) : nullptr;
    if (!item) return;
    ListView1->setCurrentItem(item);
    ListView1_ItemClick(item);
}
