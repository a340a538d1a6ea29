#include "app/sondeo_form1.h"

#include "app/form1.h"
#include "catalogue/configuracion_tipo.h"
#include "platform/pestanas.h"
#include "polling/pantalla_sondeo.h"
#include "trends/grafico.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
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
        if (f->Combo_Auxiliar_Historico) f->Combo_Auxiliar_Historico->installEventFilter(this);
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
    int fiIndiceComboAuxiliarHistorico() const override
    {
        return m_f->Combo_Auxiliar_Historico ? m_f->Combo_Auxiliar_Historico->currentIndex() : -1;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_f->Combo_Auxiliar_Historico && e->type() == QEvent::FocusIn) srLlenarComboAuxiliarHistorico();
        return QObject::eventFilter(o, e);
    }

private:
    Form1 *m_f;
    QLabel *Label_Actualizando_Datos = nullptr;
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
