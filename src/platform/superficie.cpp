#include "platform/superficie.h"

#include "platform/colores.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace plataforma {

namespace {
double px(double dTwips) { return dTwips / kTwipsPorPixel; }
}

SuperficieDibujo::SuperficieDibujo(QWidget* parent) : QWidget(parent)
{
    // Arial 8.25 points at 96 dots per inch: 11 pixels, whatever the screen says.
    m_fuente = QFont(QStringLiteral("Arial"));
    m_fuente.setPixelSize(11);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_imagen = QImage(1, 1, QImage::Format_RGB32);
    m_imagen.fill(fcColor(m_lColorFondo));
}

qint32 SuperficieDibujo::Width() const { return pixelesATwips(width()); }
qint32 SuperficieDibujo::Height() const { return pixelesATwips(height()); }

void SuperficieDibujo::setBackColor(qint32 lColor)
{
    m_lColorFondo = lColor;
    Cls();
}

void SuperficieDibujo::Cls()
{
    const QSize s(qMax(1, width()), qMax(1, height()));
    if (m_imagen.size() != s)
        m_imagen = QImage(s, QImage::Format_RGB32);
    m_imagen.fill(fcColor(m_lColorFondo));
    CurrentX = 0;
    CurrentY = 0;
    anotar(tTrazo::Limpiar, 0, 0, 0, 0, m_lColorFondo);
    update();
}

void SuperficieDibujo::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, m_lColorTrazo); }

void SuperficieDibujo::Line(double x1, double y1, double x2, double y2, qint32 lColor)
{
    QPainter p(&m_imagen);
    p.setPen(QPen(fcColor(lColor), 0));
    p.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
    anotar(tTrazo::Linea, x1, y1, x2, y2, lColor);
    CurrentX = x2;
    CurrentY = y2;
    update();
}

void SuperficieDibujo::Lineas(const QVector<QLineF>& aTwips, qint32 lColor)
{
    if (aTwips.isEmpty())
        return;
    QVector<QLineF> aPixeles;
    aPixeles.reserve(aTwips.size());
    for (const QLineF& l : aTwips) {
        aPixeles.append(QLineF(px(l.x1()), px(l.y1()), px(l.x2()), px(l.y2())));
        anotar(tTrazo::Linea, l.x1(), l.y1(), l.x2(), l.y2(), lColor);
    }
    QPainter p(&m_imagen);
    p.setPen(QPen(fcColor(lColor), 0));
    p.drawLines(aPixeles);
    update();
}

void SuperficieDibujo::Recuadro(double x1, double y1, double x2, double y2)
{
    QPainter p(&m_imagen);
    p.setPen(QPen(fcColor(m_lColorTrazo), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized());
    anotar(tTrazo::Recuadro, x1, y1, x2, y2, m_lColorTrazo);
    update();
}

void SuperficieDibujo::CajaLlena(double x1, double y1, double x2, double y2, qint32 lColor)
{
    QPainter p(&m_imagen);
    const QRectF r = QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized();
    p.fillRect(r, fcColor(lColor));
    anotar(tTrazo::Caja, x1, y1, x2, y2, lColor);
    update();
}

void SuperficieDibujo::Circle(double x, double y, double dRadio, qint32 lColor, bool bRelleno)
{
    QPainter p(&m_imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fcColor(lColor), 1));
    if (bRelleno)
        p.setBrush(fcColor(m_lColorRelleno));
    p.drawEllipse(QPointF(px(x), px(y)), px(dRadio), px(dRadio));
    anotar(tTrazo::Circulo, x, y, dRadio, bRelleno ? 1 : 0, lColor);
    update();
}

void SuperficieDibujo::Print(const QString& sTexto)
{
    QPainter p(&m_imagen);
    p.setFont(m_fuente);
    p.setPen(fcColor(m_lColorTrazo));
    const QFontMetricsF m(m_fuente);
    p.drawText(QPointF(px(CurrentX), px(CurrentY) + m.ascent()), sTexto);
    anotar(tTrazo::Texto, CurrentX, CurrentY, CurrentX + TextWidth(sTexto), CurrentY + TextHeight(sTexto),
           m_lColorTrazo, sTexto);
    CurrentX = 0;
    CurrentY += TextHeight(sTexto);
    update();
}

double SuperficieDibujo::TextWidth(const QString& sTexto) const
{
    return QFontMetricsF(m_fuente).horizontalAdvance(sTexto) * kTwipsPorPixel;
}

double SuperficieDibujo::TextHeight(const QString&) const
{
    return QFontMetricsF(m_fuente).height() * kTwipsPorPixel;
}

void SuperficieDibujo::PaintPicture(const QPixmap& imagen, double x, double y)
{
    if (imagen.isNull())
        return;
    QPainter p(&m_imagen);
    p.drawPixmap(QPointF(px(x), px(y)), imagen);
    anotar(tTrazo::Imagen, x, y, x + pixelesATwips(imagen.width()), y + pixelesATwips(imagen.height()), 0);
    update();
}

void SuperficieDibujo::setPicture(const QImage& imagen)
{
    if (imagen.isNull())
        return;
    m_imagen = imagen.convertToFormat(QImage::Format_RGB32);
    update();
}

void SuperficieDibujo::anotar(tTrazo::Tipo tipo, double x1, double y1, double x2, double y2, qint32 lColor,
                              const QString& s)
{
    if (!m_bDiario)
        return;
    tTrazo t;
    t.tipo = tipo;
    t.x1 = x1;
    t.y1 = y1;
    t.x2 = x2;
    t.y2 = y2;
    t.lColor = lColor;
    t.sTexto = s;
    m_aDiario.append(t);
}

void SuperficieDibujo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fcColor(m_lColorFondo));
    p.drawImage(0, 0, m_imagen);
}

void SuperficieDibujo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The new size starts blank; the owner draws it again once control is back in the event loop.
    QImage nueva(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    nueva.fill(fcColor(m_lColorFondo));
    m_imagen = nueva;
    if (m_bPaintPendiente)
        return;
    m_bPaintPendiente = true;
    QMetaObject::invokeMethod(this, [this] {
        m_bPaintPendiente = false;
        emit Paint();
    }, Qt::QueuedConnection);
}

void SuperficieDibujo::mousePressEvent(QMouseEvent* e)
{
    emit MouseDown(int(e->button()), e->position().x() * kTwipsPorPixel,
                   e->position().y() * kTwipsPorPixel);
}

void SuperficieDibujo::mouseMoveEvent(QMouseEvent* e)
{
    emit MouseMove(int(e->buttons()), e->position().x() * kTwipsPorPixel, e->position().y() * kTwipsPorPixel);
}

void SuperficieDibujo::mouseReleaseEvent(QMouseEvent* e)
{
    emit MouseUp(int(e->button()), e->position().x() * kTwipsPorPixel, e->position().y() * kTwipsPorPixel);
}

}
