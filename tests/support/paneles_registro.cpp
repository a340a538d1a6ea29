#include "paneles_registro.h"

PanelesRegistro &PanelesDeRegistro()
{
    static PanelesRegistro registro;
    return registro;
}

void srInstalarPanelesDeRegistro()
{
    PanelesDeRegistro().srLimpiar();
    srFijarPanelesPropiedades(&PanelesDeRegistro());
}

void PanelesRegistro::srPrepararPestanaGrupo(qint16 i)
{
    llamadas << QStringLiteral("PrepararPestanaGrupo %1").arg(i);
}

void PanelesRegistro::srNumerarSubgrupos(qint16 i)
{
    llamadas << QStringLiteral("NumerarSubgrupos %1").arg(i);
}

void PanelesRegistro::srCargarObjetosPropiedad(qint16 i, qint16 k, qint16 iC, qint32 &, qint32 &, qint32 &)
{
    llamadas << QStringLiteral("CargarObjetosPropiedad %1 %2 %3").arg(i).arg(k).arg(iC);
}

void PanelesRegistro::srUbicarSubgrupos(qint16 i)
{
    llamadas << QStringLiteral("UbicarSubgrupos %1").arg(i);
}

void PanelesRegistro::setTabs(int i)
{
    llamadas << QStringLiteral("Tabs %1").arg(i);
    iTabs = i;
    while (titulos.size() < i) titulos << QString();
    while (titulos.size() > i) titulos.removeLast();
}

void PanelesRegistro::setTab(int i)
{
    llamadas << QStringLiteral("Tab %1").arg(i);
    iTab = i;
}

void PanelesRegistro::setTabsPerRow(int i)
{
    llamadas << QStringLiteral("TabsPerRow %1").arg(i);
    iTabsPorFila = i;
}

void PanelesRegistro::setTabCaption(int i, const QString &s)
{
    llamadas << QStringLiteral("TabCaption %1 %2").arg(i).arg(s);
    if (i >= 0 && i < titulos.size()) titulos[i] = s;
}

void PanelesRegistro::setVisible(bool b)
{
    llamadas << QStringLiteral("Visible %1").arg(b ? 1 : 0);
    bVisible = b;
}

void PanelesRegistro::srLlenarComboAuxiliarHistorico(const QStringList &entradas, const QString &sTexto)
{
    llamadas << QStringLiteral("LlenarComboAuxiliarHistorico %1").arg(entradas.size());
    entradasCombo = entradas;
    sTextoCombo = sTexto;
}

void PanelesRegistro::srMostrarComboAuxiliarHistorico()
{
    llamadas << QStringLiteral("MostrarComboAuxiliarHistorico");
    bComboVisible = true;
}

void PanelesRegistro::srLimpiar()
{
    *this = PanelesRegistro();
}
