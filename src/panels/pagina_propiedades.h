#pragma once
#include "catalogue/paneles.h"
#include "platform/arreglo_controles.h"
#include "polling/vista_valores.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
struct tPreferencias;
struct tPropiedad;

namespace plataforma {
class ListaImagenes;
class Pestanas;
}

// Memory of the row routine: the address text and range element of the last property it handled.
// They live for the whole run, across groups and devices.
extern QString sDireccionAnterior;
extern qint16 iIndiceRangoAnterior;

// The property tabs of the main window (Tab_Propiedades): one page per group of the selected device,
// with its sliding frame, scroll bars and subgroup frames, and one row of widgets per property,
// every widget an element of a control array indexed by the property's widget number iC.
// It is the panels the model builder drives and the view the formatters write to.
class PaginaPropiedades : public QObject, public PanelesPropiedades, public VistaValores {
    Q_OBJECT
public:
    // The tab control is made inside pPadre (the caller lays it out). The image lists are the main
    // window's: the tab pictures (images 1 to 4) and the LED pictures (1 background, 2 off, 3 on).
    PaginaPropiedades(QWidget* pPadre, const plataforma::ListaImagenes* pIconos, plataforma::ListaImagenes* pLeds);
    ~PaginaPropiedades() override;

    // ---- what the model builder calls ----
    void srPrepararPestanaGrupo(qint16 i) override;
    void srNumerarSubgrupos(qint16 i) override;
    void srCargarObjetosPropiedad(qint16 i, qint16 k, qint16 iC, qint32& iColumna, qint32& iLinea,
                                  qint32& iColumnaBloque) override;
    void srUbicarSubgrupos(qint16 i) override;
    void setTabs(int iTabs) override;
    void setTab(int iTab) override;
    void setTabsPerRow(int iTabs) override;
    void setTabCaption(int i, const QString& s) override;
    void setVisible(bool b) override;
    void srLlenarComboAuxiliarHistorico(const QStringList& entradas, const QString& sTexto) override;
    void srMostrarComboAuxiliarHistorico() override;

    // ---- what the formatters write ----
    void srFijarTexto(ControlValor c, qint16 iC, const QString& s) override;
    void srFijarColorLetra(ControlValor c, qint16 iC, qint32 lColor) override;
    qint32 flColorFondo(ControlValor c, qint16 iC) const override;
    void srMostrarLed(qint16 iC, bool bEncendido) override;
    void srOcultarLed(qint16 iC) override;
    void srMostrarMensajeLeyendo(bool bVisible) override;

    // The reading banner belongs to the main window; it hands it over.
    void srFijarMensajeLeyendo(QWidget* pFrame_Mensaje_Leyendo) { m_pMensajeLeyendo = pFrame_Mensaje_Leyendo; }
    // The display refresh the scroll bars of a table page run (set once the poll cycle exists).
    std::function<void()> srActualizarPantalla;

    // ---- teardown, scrolling, sizes ----
    // Removes every widget the build loaded and leaves no model loaded (three tabs "T-n" remain).
    void srDescargarPropiedades();
    void VScroll_Fondo_Change(int Index);
    void HScroll_Fondo_Change(int Index);
    // Sizes the pages from the tab control (run on every resize of the tab control).
    void srAjustarDimensionesTabPropiedades();

    // ---- the preference colours ----
    void srAplicarPreferencias(const struct tPreferencias& pref);

    // ---- widget placement ----
    void srVisibleYEspacio(QWidget* Objeto, qint16 i, qint16 k, const QString& sAcceso, qint16 iControlLectura,
                           qint32 iControlesLecturaPermitidos, qint32& lColumna, qint16 iAncho);
    void srVisibleSinEspacio(QWidget* Objeto, qint16 i, qint16 k, const QString& sAcceso, qint16 iControlLectura,
                             qint32 iControlesLecturaPermitidos);
    void srUbicar(QWidget* Objeto, qint16 i, qint16 k, qint16 iIncrementoLinea, qint32 lAncho, qint32 lAlto,
                  qint32 lColumna, qint32 lColumna_cg, qint32 lLinea_cg);
    // The width in columns of an LED cell (measures the part name in compact rows).
    qint16 fLongitudParaLed(qint16 i, qint16 k) const;

    // ---- the widget loaders (same arguments, in the order the row routine runs them) ----
    void srCargarObjetoEtiquetaTexto(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                                     qint32& iColumna, qint32& iLinea);
    void srCargarObjetoEtiquetaValor(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                                     qint32& iColumna, qint32& iLinea);
    void srCargarObjetoEnumerado(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                                 qint32& iColumna, qint32& iLinea);
    void srCargarObjetoTexto(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                             qint32& iColumna, qint32& iLinea);
    void srCargarObjetoLed(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                           qint32& iColumna, qint32& iLinea);
    void srCargarObjetoVerificacion(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                                    qint32& iColumna, qint32& iLinea);
    void srCargarObjetoCombo(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                             qint32& iColumna, qint32& iLinea);
    void srCargarObjetoActualizar(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                                  qint32& iColumna, qint32& iLinea);
    void srCargarObjetoValorEnBruto(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                                    qint32& iColumna, qint32& iLinea);
    void srCargarObjetoTablaDibujo(qint16 i, qint16 k, qint16 iC, qint16 iControlLectura, qint16 iControlEscritura,
                                   qint32& iColumna, qint32& iLinea);

    // ---- controls ----
    plataforma::Pestanas* Tab_Propiedades = nullptr;
    plataforma::ArregloControles<QFrame> Frm_Fondo;
    plataforma::ArregloControles<QFrame> Frm_Fondo_Deslizable;
    plataforma::ArregloControles<QScrollBar> VScroll_Fondo;
    plataforma::ArregloControles<QScrollBar> HScroll_Fondo;
    plataforma::ArregloControles<QGroupBox> Frame_Subgrupo;
    plataforma::ArregloControles<QLabel> Lbl_Texto;
    plataforma::ArregloControles<QLabel> Lbl_Valor;
    plataforma::ArregloControles<QLabel> Enumerado;
    plataforma::ArregloControles<QLineEdit> Text_Texto;
    plataforma::ArregloControles<QCheckBox> Check_Verificacion;
    plataforma::ArregloControles<QComboBox> Combo_Valor;
    plataforma::ArregloControles<QCheckBox> Check_Actualizar;
    plataforma::ArregloControles<QLabel> Image_Led_Apagado;
    plataforma::ArregloControles<QLabel> Image_Led_Encendido;
    plataforma::ArregloControles<QLabel> Lbl_Valor_En_Bruto;
    QLabel* Picture_Tabla = nullptr;
    QComboBox* Combo_Auxiliar_Historico = nullptr;

    // Run-time elements loaded now, over all the arrays (0 after a teardown).
    int fiElementosCargados() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void srCrearDiseno();
    QWidget* fContenedor(qint16 i, qint16 k) const;
    tPropiedad& P(qint16 i, qint16 k) const;
    void srAmpliar(qint16 i, qint32 lRight, qint32 lBottom);
    void srDimensionarDeslizable(qint16 i, double dAncho, double dAlto);
    QPixmap fImagenLed(int iImagen) const;
    void srDeslizar(int Index, bool bVertical);
    double fdAnchoTab() const;
    double fdAltoTab() const;

    const plataforma::ListaImagenes* m_pIconos = nullptr;
    plataforma::ListaImagenes* m_pLeds = nullptr;
    QPointer<QWidget> m_pMensajeLeyendo;
    // Per group: the right and bottom edge (twips) of what its sliding frame holds.
    QVector<QPair<qint32, qint32>> m_aExtension;
    bool m_bAjustando = false;
    QPixmap m_imagenLedApagado, m_imagenLedEncendido;
    qint64 m_iClaveLed = -1;
    class FiltroRepintado;
    FiltroRepintado* m_pRepintado = nullptr;   // made the first time the pages show
};
