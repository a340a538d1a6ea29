#pragma once
#include "catalogue/paneles.h"

// Records every call to the property panels; tests read what it recorded.
class PanelesRegistro : public PanelesPropiedades {
public:
    void srPrepararPestanaGrupo(qint16 i) override;
    void srNumerarSubgrupos(qint16 i) override;
    void srCargarObjetosPropiedad(qint16 i, qint16 k, qint16 iC, qint32 &iColumna, qint32 &iLinea,
                                  qint32 &iColumnaBloque) override;
    void srUbicarSubgrupos(qint16 i) override;
    void setTabs(int iTabs) override;
    void setTab(int iTab) override;
    void setTabsPerRow(int iTabs) override;
    void setTabCaption(int i, const QString &s) override;
    void setVisible(bool b) override;
    void srLlenarComboAuxiliarHistorico(const QStringList &entradas, const QString &sTexto) override;
    void srMostrarComboAuxiliarHistorico() override;

    void srLimpiar();

    // One line per call, for example "CargarObjetosPropiedad 0 3 3" (group, property, running number).
    QStringList llamadas;
    // The state the calls left.
    int iTabs = 3;
    int iTab = 0;
    int iTabsPorFila = 3;
    QStringList titulos;
    bool bVisible = false;
    QStringList entradasCombo;
    QString sTextoCombo;
    bool bComboVisible = false;
};

// The one recorder of a test; srInstalarPanelesDeRegistro empties it and installs it.
PanelesRegistro &PanelesDeRegistro();
void srInstalarPanelesDeRegistro();
