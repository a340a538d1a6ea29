#include "app/sondeo_form1.h"

#include "app/form1.h"
#include "catalogue/configuracion_tipo.h"
#include "platform/pestanas.h"
#include "panels/pagina_propiedades.h"
#include "platform/colores.h"
#include "platform/twips.h"
#include "polling/pantalla_sondeo.h"
#include "polling/tabla_historico.h"
#include "trends/grafico.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {

class PantallaSondeoForm1 : public QObject, public PantallaSondeo {
public:
    explicit PantallaSondeoForm1(Form1 *f) : QObject(f), m_f(f)
    {
        m_pCombo = f->Combo_Auxiliar_Historico;
        if (m_pCombo) m_pCombo->installEventFilter(this);
        // The caption of the reading progress, inside its frame.
        Label_Actualizando_Datos = f->Frame_ProgressBar_Lectura->findChild<QLabel *>("Label_Actualizando_Datos");
        if (!Label_Actualizando_Datos) {
            Label_Actualizando_Datos = new QLabel(QStringLiteral("actualizando datos"), f->Frame_ProgressBar_Lectura);
            Label_Actualizando_Datos->setObjectName("Label_Actualizando_Datos");
            if (QLayout *l = f->Frame_ProgressBar_Lectura->layout()) l->addWidget(Label_Actualizando_Datos);
        }
    }

    int fiPaginaComponentes() const override { return m_f->Tab_Componentes ? m_f->Tab_Componentes->Tab() : 0; }
    int fiPestanaPropiedades() const override { return m_f->Tab_Propiedades ? m_f->Tab_Propiedades->Tab() : 0; }
    void srDeterminarIDYModelo() override { m_f->srDeterminarIDYModelo(); }
    // The chart's series controls exist once it has series for the selected device.
    bool fbGraficoPreparado() const override { return !aVariablesGrafico.isEmpty() && aVariablesGrafico[0].bCargada; }
    void srMostrarProgresoLectura(bool bVisible) override
    {
        if (m_f->Frame_ProgressBar_Lectura->isVisibleTo(m_f) != bVisible) m_f->Frame_ProgressBar_Lectura->setVisible(bVisible);
    }
    void srFijarProgresoLectura(int iMin, int iMax, int iValor) override
    {
        QProgressBar *b = m_f->ProgressBar_Lectura;
        if (b->minimum() != iMin || b->maximum() != iMax) b->setRange(iMin, iMax);
        if (b->value() != iValor) b->setValue(iValor);
    }
    void srFijarTextoActualizando(const QString &s) override
    {
        if (Label_Actualizando_Datos && Label_Actualizando_Datos->text() != s) Label_Actualizando_Datos->setText(s);
    }
    void srFijarTextoReporteAux(const QString &s) override
    {
        // The report's message frame carries it, when it has been built.
        if (auto *l = m_f->findChild<QLabel *>("Label_Generar_Reporte_Info_Aux"))
            if (l->text() != s) l->setText(s);
    }
    void srFijarIntervaloTimer1(int iMilisegundos) override { m_f->srFijarIntervaloTimer1(iMilisegundos); }
    // Restarts the running period; a stopped timer (the program closing) stays stopped.
    void srReiniciarTimer1() override
    {
        if (!m_f->Timer1->isActive()) return;
        m_f->Timer1->stop();
        m_f->Timer1->start();
    }
    // The history table: the scroll position of the group's page, and the cells painted in twips
    // on a picture the label shows on its own paint events (one repaint request per cell).
    int fiDesplazamientoTabla(qint16 i, bool bVertical) const override
    {
        PaginaPropiedades *pg = m_f->Pagina_Propiedades;
        if (!pg) return 0;
        QScrollBar *b = bVertical ? pg->VScroll_Fondo[i] : pg->HScroll_Fondo[i];
        return b ? b->value() : 0;
    }
    void srLimpiarTabla() override
    {
        QLabel *l = m_f->Picture_Tabla;
        if (!l) return;
        if (m_pTabla != l) {
            m_pTabla = l;
            l->installEventFilter(this);
        }
        const QSize tam(qMax(1, l->width()), qMax(1, l->height()));
        if (m_imagenTabla.size() != tam) m_imagenTabla = QImage(tam, QImage::Format_RGB32);
        m_imagenTabla.fill(l->palette().color(QPalette::Window));
        l->update();
    }
    void srPintarCeldaTabla(const tCeldaTabla &c) override
    {
        if (!m_pTabla || m_imagenTabla.isNull()) srLimpiarTabla();
        if (!m_pTabla) return;
        {
            QPainter g(&m_imagenTabla);
            g.scale(1.0 / plataforma::kTwipsPorPixel, 1.0 / plataforma::kTwipsPorPixel);
            // The painter counts in twips: the picture's font, scaled up as much, keeps its size.
            QFont fuente = m_pTabla->font();
            if (fuente.pointSizeF() > 0)
                fuente.setPointSizeF(fuente.pointSizeF() * plataforma::kTwipsPorPixel);
            else
                fuente.setPixelSize(fuente.pixelSize() * plataforma::kTwipsPorPixel);
            g.setFont(fuente);
            const qreal h = QFontMetricsF(fuente).height();
            if (c.bEncabezado) {
                g.fillRect(QRectF(c.x, 0, kAnchoCeldaTabla, kAltoEncabezadoTabla), plataforma::fcColor(c.lColorEncabezado));
                g.setPen(Qt::black);
                for (int n = 0; n < c.sEncabezado.size() && n < c.aLetras.size(); ++n) {
                    const QPoint q = c.aLetras[n];
                    g.drawText(QRectF(c.x + 147 + 192 * q.x() - 96, q.y() * h, 192, h), Qt::AlignCenter,
                               c.sEncabezado.at(n));
                }
            }
            const QRectF caja(c.x, c.y, kAnchoCeldaTabla, kAltoCeldaTabla);
            g.fillRect(caja, plataforma::fcColor(c.lColor));
            if (c.eContenido == tCeldaTabla::Texto) {
                g.setPen(plataforma::fcColor(c.lColorLetra));
                // Printed from the cell's top-left corner and cut at the cell's edge: a long text
                // shows its beginning and never spills over cells painted earlier.
                g.drawText(caja, Qt::AlignLeft | Qt::AlignTop, c.sTexto);
            } else {
                const bool bEncendido = c.eContenido == tCeldaTabla::LedEncendido;
                g.setPen(Qt::black);
                g.setBrush(bEncendido ? QColor(255, 0, 0) : QColor(96, 0, 0));
                const qreal r = kAltoCeldaTabla * 0.35;
                g.drawEllipse(caja.center(), r, r);
            }
        }
        m_pTabla->update();
    }
    int fiIndiceComboAuxiliarHistorico() const override
    {
        return m_f->Combo_Auxiliar_Historico ? m_f->Combo_Auxiliar_Historico->currentIndex() : -1;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only our own guarded pointers here: the filter still sees events while the main window
        // and its pages are being destroyed.
        if (o == m_pCombo && e->type() == QEvent::FocusIn) srLlenarComboAuxiliarHistorico();
        if (o == m_pTabla && e->type() == QEvent::Paint && !m_imagenTabla.isNull()) {
            QPainter g(m_pTabla.data());
            g.drawImage(0, 0, m_imagenTabla);
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    Form1 *m_f;
    QLabel *Label_Actualizando_Datos = nullptr;
    QPointer<QWidget> m_pCombo;
    QPointer<QWidget> m_pTabla;   // QWidget: events reach the filter while the label is being destroyed
    QImage m_imagenTabla;
};

QHash<Form1 *, PantallaSondeoForm1 *> g_pantallas;

}

void srInstalarPantallaSondeo(Form1 *f)
{
    auto *p = new PantallaSondeoForm1(f);
    g_pantallas.insert(f, p);
    srFijarPantallaSondeo(p);
}

void srQuitarPantallaSondeo(Form1 *f)
{
    PantallaSondeoForm1 *p = g_pantallas.take(f);
    if (p && &PantallaDeSondeo() == p) srFijarPantallaSondeo(nullptr);
}
