#pragma once
#include <QImage>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

// The preview picture: a white page image (one pixel every 15 twips) that keeps its drawing, so a
// repaint shows what the last preview pass drew without laying the report out again.
class ImagenReporte : public QWidget {
    Q_OBJECT
public:
    explicit ImagenReporte(QWidget* parent = nullptr);
    QImage Imagen;
protected:
    void paintEvent(QPaintEvent*) override;
};

// Page 4 of Tab_Datos: the preview frame with the page picture and its scroll bar, the paging
// buttons and the page label.
class PaginaPrevisualizacion : public QWidget {
    Q_OBJECT
public:
    explicit PaginaPrevisualizacion(QWidget* parent = nullptr);
    QFrame* Frame_Reporte_Previsualizacion = nullptr;
    ImagenReporte* Picture_Reporte_Previsualizacion = nullptr;
    QScrollBar* VScroll_Reporte_Previsualizacion = nullptr;
    // Across the frame's foot, shown only while the page is wider than the room beside the
    // vertical bar: it moves the page sideways.
    QScrollBar* HScroll_Reporte_Previsualizacion = nullptr;
    QPushButton* Btn_Reporte_Previsualizacion_PrevPag = nullptr;
    QPushButton* Btn_Reporte_Previsualizacion_AvPag = nullptr;
    QLabel* Label_Pagina = nullptr;
    QLabel* Lbl_Reporte_Previsualizacion_Pagina = nullptr;

    // The picture's top follows the scroll bar. Alone, the frame also fills the page with the
    // scroll bar on its right edge and the picture centred; on the main window its layout sizes
    // them (bDimensionadaPorVentana), gives the centred left edge (dLeftCentrado, twips) and the
    // frame is only kept inside the page. The whole page stays within reach: centred where it
    // fits beside the vertical bar, otherwise moved by the bar across; the vertical bar reaches
    // its foot however short the frame.
    void srAjustarDimensiones();
    bool bDimensionadaPorVentana = false;
    double dLeftCentrado = 0;
    // The frame's place on the page, in twips: below the paging row.
    static constexpr double kLeftMarco = 45;
    static constexpr double kTopMarco = 390;
    // The black margin round the page at the scroll bars' ends, and one step of either bar.
    static constexpr double kMargenImagen = 187.5;
    static constexpr double kPasoBarra = 256;
    static constexpr int kMaximoBarraVertical = 40;
    void srMostraNumeroDePaginaEnPrevisualizacionReporte();
    void srBloquearDesbloquearBotonesPrevisualizacion();
    void Btn_Reporte_Previsualizacion_AvPag_Click();
    void Btn_Reporte_Previsualizacion_PrevPag_Click();
    void VScroll_Reporte_Previsualizacion_Change();
protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
};
