#pragma once
#include <QString>
#include <QStringList>

// What the property model asks of the property panels and of the main window's property tabs:
// the four routines the builder runs per group and property, the tab strip Tab_Propiedades, and
// the fault selector Combo_Auxiliar_Historico. The panels implement it and install themselves with
// srFijarPanelesPropiedades; until then nothing is shown (tests install a recorder).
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

// The panels in use; never null (panels that show nothing when none are installed).
PanelesPropiedades &Paneles();
// Installs the panels; nullptr puts the silent ones back. The caller keeps ownership.
void srFijarPanelesPropiedades(PanelesPropiedades *pPaneles);
