/*
 * Keeps the property panels that Paneles() returns, with an unnamed implementation whose every
 * method does nothing as the fallback, so the model can call Paneles() before any panels are
 * installed or after nullptr is passed.
 */
#include "catalogue/paneles.h"

#include "platform/instalable.h"

namespace {
class PanelesMudos : public PanelesPropiedades {
public:
    void srPrepararPestanaGrupo(qint16) override {}
    void srNumerarSubgrupos(qint16) override {}
    void srCargarObjetosPropiedad(qint16, qint16, qint16, qint32 &, qint32 &, qint32 &) override {}
    void srUbicarSubgrupos(qint16) override {}
    void setTabs(int) override {}
    void setTab(int) override {}
    void setTabsPerRow(int) override {}
    void setTabCaption(int, const QString &) override {}
    void setVisible(bool) override {}
    void srLlenarComboAuxiliarHistorico(const QStringList &, const QString &) override {}
    void srMostrarComboAuxiliarHistorico() override {}
};
plataforma::Instalable<PanelesPropiedades, PanelesMudos> g_instalado;
}

PanelesPropiedades &Paneles() { return g_instalado.get(); }
void srFijarPanelesPropiedades(PanelesPropiedades *pPaneles) { g_instalado.fijar(pPaneles); }
