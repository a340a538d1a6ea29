#include "reports/pagina_previsualizacion.h"

#include "platform/twips.h"
#include "platform/geometria_twips.h"
#include "reports/form_reporte.h"
#include "reports/salida_reporte.h"
#include "state/estado.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

using plataforma::twipsAPixeles;

ImagenReporte::ImagenReporte(QWidget* parent)
    : QWidget(parent),
      Imagen(twipsAPixeles(SalidaReporte::kAnchoPagina), twipsAPixeles(SalidaReporte::kAltoPagina),
             QImage::Format_RGB32)
{
    setObjectName("Picture_Reporte_Previsualizacion");
    Imagen.fill(Qt::white);
    resize(Imagen.size());
}

void ImagenReporte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Imagen);
}

PaginaPrevisualizacion::PaginaPrevisualizacion(QWidget* parent) : QWidget(parent)
{
    setObjectName("PaginaPrevisualizacion");
    using plataforma::srFijarGeometriaTwips;
    // The paging row above the frame.
    Btn_Reporte_Previsualizacion_PrevPag = new QPushButton(this);
    Btn_Reporte_Previsualizacion_PrevPag->setObjectName("Btn_Reporte_Previsualizacion_PrevPag");
    Btn_Reporte_Previsualizacion_PrevPag->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Btn_Reporte_Previsualizacion_PrevPag->setAccessibleName(QStringLiteral("Página anterior"));
    srFijarGeometriaTwips(Btn_Reporte_Previsualizacion_PrevPag, 45, 15, 450, 330);
    Btn_Reporte_Previsualizacion_AvPag = new QPushButton(this);
    Btn_Reporte_Previsualizacion_AvPag->setObjectName("Btn_Reporte_Previsualizacion_AvPag");
    Btn_Reporte_Previsualizacion_AvPag->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Btn_Reporte_Previsualizacion_AvPag->setAccessibleName(QStringLiteral("Página siguiente"));
    srFijarGeometriaTwips(Btn_Reporte_Previsualizacion_AvPag, 540, 15, 450, 330);
    Label_Pagina = new QLabel(QStringLiteral("Página:"), this);
    Label_Pagina->setObjectName("Label_Pagina");
    srFijarGeometriaTwips(Label_Pagina, 1200, 60, 900, 240);
    Lbl_Reporte_Previsualizacion_Pagina = new QLabel(QStringLiteral("----"), this);
    Lbl_Reporte_Previsualizacion_Pagina->setObjectName("Lbl_Reporte_Previsualizacion_Pagina");
    srFijarGeometriaTwips(Lbl_Reporte_Previsualizacion_Pagina, 2100, 60, 1500, 240);
    Label_Pagina->setBuddy(Lbl_Reporte_Previsualizacion_Pagina);

    Frame_Reporte_Previsualizacion = new QFrame(this);
    Frame_Reporte_Previsualizacion->setObjectName("Frame_Reporte_Previsualizacion");
    Frame_Reporte_Previsualizacion->setAutoFillBackground(true);
    QPalette pal = Frame_Reporte_Previsualizacion->palette();
    pal.setColor(QPalette::Window, Qt::black);
    Frame_Reporte_Previsualizacion->setPalette(pal);
    srFijarGeometriaTwips(Frame_Reporte_Previsualizacion, kLeftMarco, kTopMarco, 9000, 6000);
    Picture_Reporte_Previsualizacion = new ImagenReporte(Frame_Reporte_Previsualizacion);
    VScroll_Reporte_Previsualizacion = new QScrollBar(Qt::Vertical, Frame_Reporte_Previsualizacion);
    VScroll_Reporte_Previsualizacion->setObjectName("VScroll_Reporte_Previsualizacion");
    VScroll_Reporte_Previsualizacion->setRange(0, kMaximoBarraVertical);
    VScroll_Reporte_Previsualizacion->setPageStep(10);
    VScroll_Reporte_Previsualizacion->setSingleStep(1);
    srFijarGeometriaTwips(VScroll_Reporte_Previsualizacion, 9000 - 255, 0, 255, 6000);
    HScroll_Reporte_Previsualizacion = new QScrollBar(Qt::Horizontal, Frame_Reporte_Previsualizacion);
    HScroll_Reporte_Previsualizacion->setObjectName("HScroll_Reporte_Previsualizacion");
    HScroll_Reporte_Previsualizacion->setSingleStep(twipsAPixeles(kPasoBarra));
    srFijarGeometriaTwips(HScroll_Reporte_Previsualizacion, 0, 6000 - 255, 9000 - 255, 255);
    HScroll_Reporte_Previsualizacion->hide();
    setTabOrder(Btn_Reporte_Previsualizacion_PrevPag, Btn_Reporte_Previsualizacion_AvPag);
    setTabOrder(Btn_Reporte_Previsualizacion_AvPag, VScroll_Reporte_Previsualizacion);
    setTabOrder(VScroll_Reporte_Previsualizacion, HScroll_Reporte_Previsualizacion);

    connect(Btn_Reporte_Previsualizacion_AvPag, &QPushButton::clicked, this,
            &PaginaPrevisualizacion::Btn_Reporte_Previsualizacion_AvPag_Click);
    connect(Btn_Reporte_Previsualizacion_PrevPag, &QPushButton::clicked, this,
            &PaginaPrevisualizacion::Btn_Reporte_Previsualizacion_PrevPag_Click);
    connect(VScroll_Reporte_Previsualizacion, &QScrollBar::valueChanged, this,
            &PaginaPrevisualizacion::VScroll_Reporte_Previsualizacion_Change);
    // The picture keeps its drawing: moving it sideways lays nothing out again.
    connect(HScroll_Reporte_Previsualizacion, &QScrollBar::valueChanged, this, &PaginaPrevisualizacion::srAjustarDimensiones);
}

void PaginaPrevisualizacion::srAjustarDimensiones()
{
    using plataforma::fGeometriaTwips;
    using plataforma::srFijarGeometriaTwips;
    QFrame* f = Frame_Reporte_Previsualizacion;
    QScrollBar* v = VScroll_Reporte_Previsualizacion;
    QScrollBar* h = HScroll_Reporte_Previsualizacion;
    ImagenReporte* imagen = Picture_Reporte_Previsualizacion;
    const double dAnchoPagina = plataforma::pixelesATwips(width());
    const double dAltoPagina = plataforma::pixelesATwips(height());
    QRectF marco = fGeometriaTwips(f);
    const double dAnchoBarra = fGeometriaTwips(v).width();
    const double dAnchoImagen = fGeometriaTwips(imagen).width();
    const double dAltoImagen = fGeometriaTwips(imagen).height();
    if (!bDimensionadaPorVentana) {
        // Alone: the frame fills the page below the paging row, the bar on its right edge and the
        // page picture centred beside it.
        marco.setWidth(qMax(0.0, dAnchoPagina - 2 * kLeftMarco));
        marco.setHeight(qMax(0.0, dAltoPagina - kTopMarco - kLeftMarco));
        srFijarGeometriaTwips(f, marco);
        srFijarGeometriaTwips(v, marco.width() - dAnchoBarra, 0, dAnchoBarra, marco.height());
        dLeftCentrado = (marco.width() - dAnchoBarra - dAnchoImagen) / 2;
    } else if (dAltoPagina > 0 && marco.bottom() > dAltoPagina) {
        // The frame never runs past its page (the paging row takes the top of it).
        marco.setHeight(qMax(15.0, dAltoPagina - marco.top()));
        srFijarGeometriaTwips(f, marco);
    }
    // A page wider than the room beside the vertical bar gets the bar across the frame's foot;
    // the vertical bar then stops above it, leaving the corner free.
    const double dSitio = marco.width() - dAnchoBarra;
    const bool bCabe = dAnchoImagen <= dSitio;
    const double dAltoBarraH = fGeometriaTwips(h).height();
    const double dAltoVisto = marco.height() - (bCabe ? 0 : dAltoBarraH);
    srFijarGeometriaTwips(h, 0, marco.height() - dAltoBarraH, qMax(0.0, dSitio), dAltoBarraH);
    QRectF b = fGeometriaTwips(v);
    b.setHeight(qMax(0.0, dAltoVisto));
    srFijarGeometriaTwips(v, b);
    if (h->isHidden() == !bCabe) h->setVisible(!bCabe);
    // Ranges changed by the frame's size move nothing by themselves: the picture is placed below.
    const QSignalBlocker bloqueoV(v), bloqueoH(h);
    // The vertical bar's steps as designed; on a frame too short for them to reach the page's foot,
    // as many more as it takes.
    const double dFalta = kMargenImagen + dAltoImagen + kMargenImagen - dAltoVisto;
    v->setMaximum(qMax(kMaximoBarraVertical, int(std::ceil(dFalta / kPasoBarra))));
    double dLeft = qBound(0.0, dLeftCentrado, qMax(0.0, dSitio - dAnchoImagen));
    if (!bCabe) {
        // In pixels: the page and a margin on either side.
        const int iSitio = plataforma::twipsAPixeles(dSitio);
        h->setRange(0, qMax(0, plataforma::twipsAPixeles(dAnchoImagen + 2 * kMargenImagen) - iSitio));
        h->setPageStep(qMax(1, iSitio));
        dLeft = kMargenImagen - plataforma::pixelesATwips(h->value());
    }
    // The picture follows the scroll bars.
    QRectF r = fGeometriaTwips(imagen);
    r.moveLeft(dLeft);
    r.moveTop(kMargenImagen - kPasoBarra * v->value());
    srFijarGeometriaTwips(imagen, r);
}

void PaginaPrevisualizacion::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    srAjustarDimensiones();
}

void PaginaPrevisualizacion::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    srAjustarDimensiones();
    // Shown again: the main loop lays the page out on its next tick.
    bPedidoPrevisualizar = true;
}

void PaginaPrevisualizacion::srMostraNumeroDePaginaEnPrevisualizacionReporte()
{
    const FormReporte& f = *Form_Reporte();
    const QString s = QString::number(f.Salida.iPaginaPrevisualizacion + 1) + '/'
        + QString::number(f.Salida.iNumPaginasPrevisualizacion + 1);
    if (Lbl_Reporte_Previsualizacion_Pagina->text() != s) Lbl_Reporte_Previsualizacion_Pagina->setText(s);
}

void PaginaPrevisualizacion::srBloquearDesbloquearBotonesPrevisualizacion()
{
    Btn_Reporte_Previsualizacion_AvPag->setEnabled(true);
    Btn_Reporte_Previsualizacion_PrevPag->setEnabled(true);
}

void PaginaPrevisualizacion::Btn_Reporte_Previsualizacion_AvPag_Click()
{
    SalidaReporte& s = Form_Reporte()->Salida;
    if (s.iPaginaPrevisualizacion < s.iNumPaginasPrevisualizacion) ++s.iPaginaPrevisualizacion;
    srMostraNumeroDePaginaEnPrevisualizacionReporte();
    VScroll_Reporte_Previsualizacion->setValue(0);
    Form_Reporte()->srPrevisualizar();
    srBloquearDesbloquearBotonesPrevisualizacion();
}

void PaginaPrevisualizacion::Btn_Reporte_Previsualizacion_PrevPag_Click()
{
    SalidaReporte& s = Form_Reporte()->Salida;
    if (s.iPaginaPrevisualizacion > 0) --s.iPaginaPrevisualizacion;
    srMostraNumeroDePaginaEnPrevisualizacionReporte();
    VScroll_Reporte_Previsualizacion->setValue(0);
    Form_Reporte()->srPrevisualizar();
    srBloquearDesbloquearBotonesPrevisualizacion();
}

void PaginaPrevisualizacion::VScroll_Reporte_Previsualizacion_Change()
{
    srAjustarDimensiones();
    Form_Reporte()->srPrevisualizar();
}
