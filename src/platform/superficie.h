#pragma once
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

// A picture box: a widget over a QImage backing store, drawn in twips with the origin at its
// top-left corner. What is drawn stays until it is cleared; a change of size clears the picture and
// raises Paint (posted, never from inside paintEvent) so that its owner draws it again.
// A journal can record every drawing operation, in twips, for tests.
namespace plataforma {
class SuperficieDibujo : public QWidget {
    Q_OBJECT
public:
    explicit SuperficieDibujo(QWidget* parent = nullptr);

    // Size in twips.
    qint32 Width() const;
    qint32 Height() const;

    qint32 BackColor() const { return m_lColorFondo; }
    void setBackColor(qint32 lColor);           // clears the picture, as a picture box does
    qint32 ForeColor() const { return m_lColorTrazo; }
    void setForeColor(qint32 lColor) { m_lColorTrazo = lColor; }
    qint32 FillColor() const { return m_lColorRelleno; }
    void setFillColor(qint32 lColor) { m_lColorRelleno = lColor; }

    double CurrentX = 0;
    double CurrentY = 0;

    void Cls();
    void Line(double x1, double y1, double x2, double y2);                  // in ForeColor
    void Line(double x1, double y1, double x2, double y2, qint32 lColor);
    // Many lines of one colour at once (the series of the chart).
    void Lineas(const QVector<QLineF>& aTwips, qint32 lColor);
    void Recuadro(double x1, double y1, double x2, double y2);              // outline in ForeColor
    void CajaLlena(double x1, double y1, double x2, double y2, qint32 lColor);
    // A circle outlined in lColor; filled with FillColor when bRelleno.
    void Circle(double x, double y, double dRadio, qint32 lColor, bool bRelleno = false);
    // Prints at (CurrentX, CurrentY) in ForeColor; CurrentY then moves down one text line.
    void Print(const QString& sTexto);
    double TextWidth(const QString& sTexto) const;
    double TextHeight(const QString& sTexto = QStringLiteral("X")) const;
    void PaintPicture(const QPixmap& imagen, double x, double y);

    const QImage& Image() const { return m_imagen; }
    void setPicture(const QImage& imagen);       // puts an earlier image back

    // The journal.
    struct tTrazo {
        enum Tipo { Limpiar, Linea, Caja, Recuadro, Circulo, Texto, Imagen } tipo = Limpiar;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        qint32 lColor = 0;
        QString sTexto;
    };
    void srIniciarDiario() { m_bDiario = true; m_aDiario.clear(); }
    void srTerminarDiario() { m_bDiario = false; }
    const QVector<tTrazo>& diario() const { return m_aDiario; }

signals:
    void Paint();
    // Buttons as Qt::MouseButton(s); positions in twips.
    void MouseDown(int iBoton, double x, double y);
    void MouseMove(int iBotones, double x, double y);
    void MouseUp(int iBoton, double x, double y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void anotar(tTrazo::Tipo tipo, double x1, double y1, double x2, double y2, qint32 lColor,
                const QString& s = QString());
    QImage m_imagen;
    qint32 m_lColorFondo = 0xFFFFFF;
    qint32 m_lColorTrazo = 0;
    qint32 m_lColorRelleno = 0;
    QFont m_fuente;
    bool m_bDiario = false;
    bool m_bPaintPendiente = false;
    QVector<tTrazo> m_aDiario;
};
}
