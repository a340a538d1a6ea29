#pragma once
#include <QPoint>
#include <QString>
#include <QVector>
#include <optional>

struct tPropiedad;

// The drawn history table: one cell per table-cell property, laid out in twips in Picture_Tabla.
// The plan of a cell is computed here; the drawing surface paints it.
struct tCeldaTabla {
    enum Contenido : quint8 { Texto, LedApagado, LedEncendido };
    qint32 x = 0, y = 0;            // top-left of the cell box, 723 x 211 twips
    qint32 lColor = 0;              // box colour (0x00BBGGRR)
    qint32 lColorLetra = 0;         // colour of the cell text
    bool bEncabezado = false;       // row 0 also draws its column's heading band
    qint32 lColorEncabezado = 0;    // band from (x, 0) to (x + 723, 4455)
    QString sEncabezado;            // written letter under letter, in black
    QVector<QPoint> aLetras;        // per letter: (letter column n, line l); centred at x + 147 + 192 n, top l * h
    Contenido eContenido = Texto;
    QString sTexto;
};

inline constexpr int kPasoColumnaTabla = 768;
inline constexpr int kPasoFilaTabla = 256;
inline constexpr int kAnchoCeldaTabla = 723;
inline constexpr int kAltoCeldaTabla = 211;
inline constexpr int kAltoEncabezadoTabla = 4455;
inline constexpr int kPrimeraFilaTabla = 4500;

// Half-way to white: each component c becomes (c + 255) / 2, halves to even.
qint32 flAclararColor(qint32 lColor);

// The cell of p with the table scrolled Q columns and R rows and P fixed columns; nothing when it
// lies outside the window or its record is not stored. The colours are the preferences' cell
// colours A to D and the value colour.
std::optional<tCeldaTabla> ftCeldaTabla(const tPropiedad &p, int Q, int R, int P);
