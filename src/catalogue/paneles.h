#pragma once
#include <QString>
#include <QStringList>

// What the property model asks of the property panels and of the main window's property tabs:
// the four routines the builder runs per group and property, the tab strip Tab_Propiedades, and
// the fault selector Combo_Auxiliar_Historico. The panels implement it and install themselves with
// srFijarPanelesPropiedades; until then a recorder stands in (tests read what it recorded).
class PanelesPropiedades {
public:
    virtual ~PanelesPropiedades() = default;

    virtual void srPrepararPestanaGrupo(qint16 i) = 0;
    virtual void srNumerarSubgrupos(qint16 i) = 0;
    virtual void srCargarObjetosPropiedad(qint16 i, qint16 k, qint16 iC, qint32 &iColumna,
                                          qint32 &iLinea, qint32 &iColumnaBloque) = 0;
    virtual void srUbicarSubgrupos(qint16 i) = 0;

    // Tab_Propiedades
    virtual void setTabs(int iTabs) = 0;
    virtual void setTab(int iTab) = 0;
    virtual void setTabsPerRow(int iTabs) = 0;
    virtual void setTabCaption(int i, const QString &s) = 0;
    virtual void setVisible(bool b) = 0;

    // Combo_Auxiliar_Historico: replaces the entries, sets the edit text with no entry selected.
    virtual void srLlenarComboAuxiliarHistorico(const QStringList &entradas, const QString &sTexto) = 0;
    virtual void srMostrarComboAuxiliarHistorico() = 0;
};

// Records every call; what the model uses until the panels exist, and what the tests look at.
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

// The panels in use; never null (the recorder when none is installed).
PanelesPropiedades &Paneles();
// Installs the panels; nullptr puts the recorder back. The caller keeps ownership.
void srFijarPanelesPropiedades(PanelesPropiedades *pPaneles);
// The stand-in recorder.
PanelesRegistro &PanelesDeRegistro();
