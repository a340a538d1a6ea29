#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

// What polling asks of the main window: the shown page and tab, the identification, the chart's
// state, the reading progress display, Timer1 and the fault selector's choice. The main window
// implements it and installs itself with srFijarPantallaSondeo; until then a silent one answers
// (page 0, tab 0, nothing drawn; tests install a recorder).
class PantallaSondeo {
public:
    virtual ~PantallaSondeo() = default;

    // Tab_Componentes.Tab: 1 the property tabs, 3 the chart page.
    virtual int fiPaginaComponentes() const = 0;
    // Tab_Propiedades.Tab: the shown group.
    virtual int fiPestanaPropiedades() const = 0;
    // Form1.srDeterminarIDYModelo: re-reads the relay's identification.
    virtual void srDeterminarIDYModelo() = 0;
    // aVariablesGrafico(0).bCargada: the chart's series controls are set up.
    virtual bool fbGraficoPreparado() const = 0;

    // Frame_ProgressBar_Lectura.Visible
    virtual void srMostrarProgresoLectura(bool bVisible) = 0;
    // ProgressBar_Lectura: Min, Max and Value.
    virtual void srFijarProgresoLectura(int iMin, int iMax, int iValor) = 0;
    // Label_Actualizando_Datos.Caption
    virtual void srFijarTextoActualizando(const QString &s) = 0;
    // Label_Generar_Reporte_Info_Aux.Caption (the report's message frame)
    virtual void srFijarTextoReporteAux(const QString &s) = 0;
    // Timer1.Interval (the same interval leaves the timer alone), and Enabled False then True.
    virtual void srFijarIntervaloTimer1(int iMilisegundos) = 0;
    virtual void srReiniciarTimer1() = 0;

    // Combo_Auxiliar_Historico.ListIndex: the chosen fault, -1 for none.
    virtual int fiIndiceComboAuxiliarHistorico() const = 0;

    // The drawn table Picture_Tabla of a table group's page (nothing while no surface exists):
    // the scroll of group i's page (HScroll_Fondo(i).Value, or VScroll_Fondo(i).Value when
    // bVertical), clearing before a pass, and painting one cell.
    virtual int fiDesplazamientoTabla(qint16 i, bool bVertical) const;
    virtual void srLimpiarTabla();
    virtual void srPintarCeldaTabla(const struct tCeldaTabla &celda);
};

// The main window's part in use; never null.
PantallaSondeo &PantallaDeSondeo();
// Installs it; nullptr puts the silent one back. The caller keeps ownership.
void srFijarPantallaSondeo(PantallaSondeo *pPantalla);

// The trend logger the display refresh feeds (srRegistrarTendencia of the trends): property k of
// group i, time stamp "yyyyMMddhhmmss". Installed by the program; none by default.
using RegistroTendencia = std::function<void(qint16 i, qint16 k, const QString &sFechaHora)>;
void srFijarRegistroTendencia(RegistroTendencia f);
const RegistroTendencia &fRegistroTendencia();
