#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QString>

class QPainter;
class QPrinter;

// The report's output layer: every text, line, picture, position and page operation of the layout
// goes through it, to the printer or to the preview picture. Positions are layout units: the page
// is 12240 by 15840 on both devices (twips on the picture). In preview only the pages up to the one
// asked for are drawn; every page still moves the position the same way, so the page count of a
// preview equals that of a print.
class SalidaReporte {
public:
    static constexpr double kAnchoPagina = 12240;
    static constexpr double kAltoPagina = 15840;

    bool bPrevisualizar = false;
    qint16 iPaginaPrevisualizacion = 0;
    qint16 iPaginaCuentaPrevisualizacion = 0;
    qint16 iNumPaginasPrevisualizacion = 0;
    qint16 iAltoLineas = 0;
    qint32 vMargenX = 400;

    SalidaReporte();

    // The devices. The picture is the preview's page image (one pixel every 15 twips); the printer
    // must be begun by the caller's painter.
    void srUsarImpresora(QPainter* pPintor, QPrinter* pImpresora);
    void srUsarImagen(QImage* pImagen);
    void srTerminar();                          // ends the painter on the picture

    void srLimpiarImagen();                     // white page
    // Measures on the device's font ("Arial" 8): the line step a printed text makes.
    qint16 fiMedirAltoLineas() const;
    double fdAnchoTexto(const QString& s) const;
    double fdAltoTexto(const QString& s) const;

    void srImprimirLinea(double x1, double y1, double x2, double y2);
    void srImprimirTexto(const QString& sCadena);
    void srImprimirTextoL(const QString& sCadena);
    void srImprimirTextoTab(int tabulacion, const QString& sCadena);
    void srImprimirTextoTabL(int tabulacion, const QString& sCadena);
    void srImprimirEstablecerCoordenadaX(double X) { m_x = X; }
    void srImprimirEstablecerCoordenadaY(double Y) { m_y = Y; }
    // At its own size (a pixel is 15 units); with a box given, shrunk to fit it, keeping its shape.
    void srImprimirImagen(const QPixmap& Imagen, double X, double Y, double dAnchoMaximo = 0, double dAltoMaximo = 0);
    void srImprimirNuevaPagina();
    double flImprimirXActual() const { return m_x; }
    double flImprimirYActual() const { return m_y; }
    static QString fsEspacios(int N) { return N > 0 ? QString(N, ' ') : QString(); }
    void srFijarAnchoLinea(double d) { m_dAnchoLinea = d; }
    // The font at a fraction of its size (1 is "Arial" 8): texts and their measures follow it.
    void srFijarEscalaLetra(double dEscala);
    double fdColumna(int tabulacion) const;     // x of a tab column

private:
    bool fbDibuja() const;
    QPainter* fpPintor();
    void srTexto(const QString& s);

    QFont m_fuente;
    QFontMetricsF m_metricas;
    QPainter* m_pPintorImpresora = nullptr;
    QPrinter* m_pImpresora = nullptr;
    QImage* m_pImagen = nullptr;
    QPainter* m_pPintorImagen = nullptr;
    double m_x = 0;
    double m_y = 0;
    double m_dAnchoLinea = 0;
};
