#pragma once
#include <QVector>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace plataforma { class SuperficieDibujo; }

// The chart page of the main window's tab set: the chart picture and, left of it, the column of
// buttons, toggles, time-range and date combos, scale boxes and the list of series. Placement in
// twips as the window design gives it; the picture takes the rest of the page.
class PaginaGrafico : public QWidget {
    Q_OBJECT
public:
    explicit PaginaGrafico(QWidget* parent = nullptr);
    ~PaginaGrafico() override;

    // Whether the chart page is the page on show; the main window tells (by default: visible).
    std::function<bool()> fbPaginaMostrada;
    // The main window's part of maximising: hide or show its toolbar, frames and the tab row.
    std::function<void(bool bMaximizado)> srMostrarMaximizado;
    // The reports folder (the export writes under <folder>/gra); by default <program>/dat.
    std::function<QString()> fsDirectorioReportes;

    bool fbMostrada() const;

    // The main window's sizing of the chart area, when the page lies on it (it sizes Frame_Grafico
    // from the tab area and then runs srAjustarInterior).
    std::function<void()> srAjustarDimensionesVentana;
    // Fits the chart area: through the main window when it sizes the page, else the frame takes
    // the page's own size.
    void srAjustarDimensionesGrafico();
    // The picture, the column and the series list from Frame_Grafico's present size.
    void srAjustarInterior();
    // The column as wide as the series' names need, as far as the picture keeps its room; the
    // picture moves and narrows only when the column's width changes. Run after set-up.
    void srAjustarColumnaVariables();

    // Rows of the series list (row 0 always exists).
    void srCrearFila(int i);
    void srQuitarFila(int i);
    void srUbicarFila(int i);

    // ---- handlers ----
    void Picture_Grafico_MouseDown(int iBoton, double x, double y);
    void Picture_Grafico_MouseMove(int iBotones, double x, double y);
    void Picture_Grafico_MouseUp(int iBoton, double x, double y);
    void Picture_Grafico_Paint();
    void Check_Grafico_Lupa_Click();
    void Check_Grafico_Cursor_Click();
    void Check_Refrescar_Grafico_Automatico_Click();
    void Check_Utilizar_Lineas_Click();
    void Check_Utilizar_Topos_Click();
    void Btn_Grafico_Ahora_Click();
    void Btn_Grafico_Refrescar_Click();
    void Btn_Grafico_Grabar_Click();
    void Btn_Maximizar_Click();
    void Btn_Minimizar_Click();
    void Combo_Grafico_Rangos_Tiempo_Change();
    void Text_Grafico_Maximo_Change(int i);
    void Text_Grafico_Minimo_Change(int i);
    void Combo_Grafico_Variable_Escala_Change(int i);
    void Check_Grafico_Variable_Click(int i);
    void Scroll_Grafico_Variables_Change();
    void Scroll_Grafico_Variables_Vertical_Change();
    // A date combo's text into its field (typed text when editing ends, a list pick when chosen).
    void srComboFechaCambiado(QComboBox* c);

    // ---- controls ----
    QFrame* Frame_Grafico = nullptr;
    plataforma::SuperficieDibujo* Picture_Grafico = nullptr;
    plataforma::SuperficieDibujo* Picture_Grafico_Aux = nullptr;
    QToolButton* Check_Refrescar_Grafico_Automatico = nullptr;
    QToolButton* Btn_Grafico_Ahora = nullptr;
    QComboBox* Combo_Grafico_Rangos_Tiempo = nullptr;
    QComboBox* Combo_Dia_1 = nullptr;
    QComboBox* Combo_Mes_1 = nullptr;
    QComboBox* Combo_Anno_1 = nullptr;
    QComboBox* Combo_Hora_1 = nullptr;
    QComboBox* Combo_Min_1 = nullptr;
    QComboBox* Combo_Dia_2 = nullptr;
    QComboBox* Combo_Mes_2 = nullptr;
    QComboBox* Combo_Anno_2 = nullptr;
    QComboBox* Combo_Hora_2 = nullptr;
    QComboBox* Combo_Min_2 = nullptr;
    QFrame* Frame_Grafico_Variables = nullptr;
    QPushButton* Btn_Grafico_Grabar = nullptr;
    QToolButton* Check_Grafico_Lupa = nullptr;
    QToolButton* Check_Grafico_Cursor = nullptr;
    QToolButton* Check_Utilizar_Lineas = nullptr;
    QToolButton* Check_Utilizar_Topos = nullptr;
    QPushButton* Btn_Maximizar = nullptr;
    QPushButton* Btn_Minimizar = nullptr;
    QPushButton* Btn_Grafico_Refrescar = nullptr;
    QLabel* Label_Titulo_Escala[3] = {};
    QLineEdit* Text_Grafico_Maximo[3] = {};
    QLineEdit* Text_Grafico_Minimo[3] = {};
    QFrame* Frame_Grafico_Variables_Contenedor = nullptr;
    QFrame* Frame_Grafico_Variables_Fondo = nullptr;
    QScrollBar* Scroll_Grafico_Variables_Vertical = nullptr;
    QScrollBar* Scroll_Grafico_Variables = nullptr;
    QVector<QCheckBox*> Check_Grafico_Variable;
    QVector<QComboBox*> Combo_Grafico_Variable_Escala;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void srColocar(QWidget* w, double x, double y, double ancho, double alto);
    void srConectarFila(int i);
    // The column's width in twips for the present names and Frame_Grafico's width.
    double fdAnchoColumna() const;
    void srFijarAnchoColumna(double dAncho);
    QLabel* m_pRotuloVariable = nullptr;
    bool m_bRedibujoPendiente = false;
};

// The chart page once it exists, nullptr before and after.
PaginaGrafico* pPaginaGrafico();
