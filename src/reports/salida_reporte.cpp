#include "reports/salida_reporte.h"

#include "platform/twips.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {
QFont ffFuenteReporte(double dEscala = 1)
{
    // "Arial" 8 points = 160 twips, given in layout units so both devices measure alike. A smaller
    // font rounds down, so that a text never grows past the room measured for it.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(qMax(1, int(160 * dEscala)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
}

SalidaReporte::SalidaReporte() : m_fuente(ffFuenteReporte()), m_metricas(m_fuente) {}

void SalidaReporte::srUsarImpresora(QPainter* pPintor, QPrinter* pImpresora)
{
    m_pPintorImpresora = pPintor;
    m_pImpresora = pImpresora;
    if (pPintor && pImpresora) {
        const QRect r = pImpresora->pageLayout().paintRectPixels(pImpresora->resolution());
        pPintor->setViewport(0, 0, r.width(), r.height());
        pPintor->setWindow(0, 0, int(kAnchoPagina), int(kAltoPagina));
        pPintor->setFont(m_fuente);
    }
}

void SalidaReporte::srFijarEscalaLetra(double dEscala)
{
    m_fuente = ffFuenteReporte(dEscala);
    m_metricas = QFontMetricsF(m_fuente);
    for (QPainter* p : {m_pPintorImpresora, m_pPintorImagen})
        if (p) p->setFont(m_fuente);
}

void SalidaReporte::srUsarImagen(QImage* pImagen)
{
    srTerminar();
    m_pImagen = pImagen;
}

void SalidaReporte::srTerminar()
{
    delete m_pPintorImagen;
    m_pPintorImagen = nullptr;
}

QPainter* SalidaReporte::fpPintor()
{
    if (!bPrevisualizar) return m_pPintorImpresora;
    if (!m_pImagen || m_pImagen->isNull()) return nullptr;
    if (!m_pPintorImagen) {
        m_pPintorImagen = new QPainter(m_pImagen);
        m_pPintorImagen->setRenderHint(QPainter::Antialiasing);
        m_pPintorImagen->setRenderHint(QPainter::TextAntialiasing);
        m_pPintorImagen->setWindow(0, 0, int(kAnchoPagina), int(kAltoPagina));
        m_pPintorImagen->setViewport(m_pImagen->rect());
        m_pPintorImagen->setFont(m_fuente);
    }
    return m_pPintorImagen;
}

void SalidaReporte::srLimpiarImagen()
{
    // Through the painter while one is open on the picture: the image is not touched under it.
    if (m_pPintorImagen)
        m_pPintorImagen->fillRect(QRectF(0, 0, kAnchoPagina, kAltoPagina), Qt::white);
    else if (m_pImagen)
        m_pImagen->fill(Qt::white);
}

qint16 SalidaReporte::fiMedirAltoLineas() const
{
    const qint16 i = qint16(std::nearbyint(m_metricas.height()));
    return i == 0 ? qint16(750) : i;
}

double SalidaReporte::fdAnchoTexto(const QString& s) const { return m_metricas.horizontalAdvance(s); }
double SalidaReporte::fdAltoTexto(const QString&) const { return m_metricas.height(); }

bool SalidaReporte::fbDibuja() const
{
    return !bPrevisualizar || iPaginaCuentaPrevisualizacion <= iPaginaPrevisualizacion;
}

double SalidaReporte::fdColumna(int tabulacion) const
{
    return qMax(0, tabulacion - 1) * m_metricas.averageCharWidth();
}

void SalidaReporte::srImprimirLinea(double x1, double y1, double x2, double y2)
{
    if (fbDibuja()) {
        if (QPainter* p = fpPintor()) {
            QPen pluma(Qt::black);
            pluma.setWidthF(bPrevisualizar ? 0 : m_dAnchoLinea);
            p->setPen(pluma);
            p->drawLine(QPointF(x1, y1), QPointF(x2, y2));
        }
    }
    m_x = x2;
    m_y = y2;
}

void SalidaReporte::srTexto(const QString& s)
{
    if (!fbDibuja() || s.isEmpty()) return;
    if (QPainter* p = fpPintor()) {
        p->setPen(Qt::black);
        p->drawText(QPointF(m_x, m_y + m_metricas.ascent()), s);
    }
}

void SalidaReporte::srImprimirTexto(const QString& sCadena)
{
    const double y = std::nearbyint(m_y);
    srTexto(sCadena);
    m_y = y + iAltoLineas;
    m_x = vMargenX;
}

void SalidaReporte::srImprimirTextoL(const QString& sCadena)
{
    const double y = std::nearbyint(m_y);
    srTexto(sCadena);
    m_x += fdAnchoTexto(sCadena);
    m_y = y;
}

void SalidaReporte::srImprimirTextoTab(int tabulacion, const QString& sCadena)
{
    m_x = fdColumna(tabulacion);
    srImprimirTexto(sCadena);
}

void SalidaReporte::srImprimirTextoTabL(int tabulacion, const QString& sCadena)
{
    m_x = fdColumna(tabulacion);
    srImprimirTextoL(sCadena);
}

void SalidaReporte::srImprimirImagen(const QPixmap& Imagen, double X, double Y, double dAnchoMaximo, double dAltoMaximo)
{
    if (!fbDibuja() || Imagen.isNull()) return;
    QSizeF tam(Imagen.width() * double(plataforma::kTwipsPorPixel), Imagen.height() * double(plataforma::kTwipsPorPixel));
    if ((dAnchoMaximo > 0 && tam.width() > dAnchoMaximo) || (dAltoMaximo > 0 && tam.height() > dAltoMaximo))
        tam.scale(dAnchoMaximo > 0 ? dAnchoMaximo : tam.width(), dAltoMaximo > 0 ? dAltoMaximo : tam.height(), Qt::KeepAspectRatio);
    if (QPainter* p = fpPintor())
        p->drawPixmap(QRectF(QPointF(X, Y), tam), Imagen, QRectF(Imagen.rect()));
}

void SalidaReporte::srImprimirNuevaPagina()
{
    if (!bPrevisualizar) {
        if (m_pImpresora) m_pImpresora->newPage();
        m_x = 0;
        m_y = 0;
        return;
    }
    ++iPaginaCuentaPrevisualizacion;
    ++iNumPaginasPrevisualizacion;
    if (iPaginaPrevisualizacion >= iPaginaCuentaPrevisualizacion) {
        srLimpiarImagen();
        m_x = 0;
        m_y = 0;
    }
}
