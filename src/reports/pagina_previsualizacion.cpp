#include "reports/pagina_previsualizacion.h"

#include "platform/twips.h"
#include "reports/form_reporte.h"
#include "reports/salida_reporte.h"
#include "state/estado.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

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
    auto* l = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout();
    Btn_Reporte_Previsualizacion_PrevPag = new QPushButton(this);
    Btn_Reporte_Previsualizacion_PrevPag->setObjectName("Btn_Reporte_Previsualizacion_PrevPag");
    Btn_Reporte_Previsualizacion_PrevPag->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Btn_Reporte_Previsualizacion_AvPag = new QPushButton(this);
    Btn_Reporte_Previsualizacion_AvPag->setObjectName("Btn_Reporte_Previsualizacion_AvPag");
    Btn_Reporte_Previsualizacion_AvPag->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    Label_Pagina = new QLabel(QStringLiteral("Página:"), this);
    Lbl_Reporte_Previsualizacion_Pagina = new QLabel(QStringLiteral("----"), this);
    Lbl_Reporte_Previsualizacion_Pagina->setObjectName("Lbl_Reporte_Previsualizacion_Pagina");
    fila->addWidget(Btn_Reporte_Previsualizacion_PrevPag);
    fila->addWidget(Btn_Reporte_Previsualizacion_AvPag);
    fila->addSpacing(12);
    fila->addWidget(Label_Pagina);
    fila->addWidget(Lbl_Reporte_Previsualizacion_Pagina);
    fila->addStretch();
    l->addLayout(fila);

    Frame_Reporte_Previsualizacion = new QFrame(this);
    Frame_Reporte_Previsualizacion->setObjectName("Frame_Reporte_Previsualizacion");
    Frame_Reporte_Previsualizacion->setAutoFillBackground(true);
    QPalette pal = Frame_Reporte_Previsualizacion->palette();
    pal.setColor(QPalette::Window, Qt::black);
    Frame_Reporte_Previsualizacion->setPalette(pal);
    l->addWidget(Frame_Reporte_Previsualizacion, 1);
    Picture_Reporte_Previsualizacion = new ImagenReporte(Frame_Reporte_Previsualizacion);
    VScroll_Reporte_Previsualizacion = new QScrollBar(Qt::Vertical, Frame_Reporte_Previsualizacion);
    VScroll_Reporte_Previsualizacion->setObjectName("VScroll_Reporte_Previsualizacion");
    VScroll_Reporte_Previsualizacion->setRange(0, 40);
    VScroll_Reporte_Previsualizacion->setPageStep(10);
    VScroll_Reporte_Previsualizacion->setSingleStep(1);

    connect(Btn_Reporte_Previsualizacion_AvPag, &QPushButton::clicked, this,
            &PaginaPrevisualizacion::Btn_Reporte_Previsualizacion_AvPag_Click);
    connect(Btn_Reporte_Previsualizacion_PrevPag, &QPushButton::clicked, this,
            &PaginaPrevisualizacion::Btn_Reporte_Previsualizacion_PrevPag_Click);
    connect(VScroll_Reporte_Previsualizacion, &QScrollBar::valueChanged, this,
            &PaginaPrevisualizacion::VScroll_Reporte_Previsualizacion_Change);
}

void PaginaPrevisualizacion::srAjustarDimensiones()
{
    QFrame* f = Frame_Reporte_Previsualizacion;
    const int iBarra = VScroll_Reporte_Previsualizacion->sizeHint().width();
    VScroll_Reporte_Previsualizacion->setGeometry(f->width() - iBarra, 0, iBarra, f->height());
    const int iTop = twipsAPixeles(187.5 - 256.0 * VScroll_Reporte_Previsualizacion->value());
    const int iAncho = Picture_Reporte_Previsualizacion->width();
    Picture_Reporte_Previsualizacion->move(qMax(0, (f->width() - iBarra - iAncho) / 2), iTop);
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
