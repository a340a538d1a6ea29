/*
 * Builds the drawing plan for one cell of the history table from a property. A property outside
 * the scrolled window, or one whose record is not stored, gives no cell. Otherwise the cell gets
 * an alternating preference colour and a position in twips. Row 0 also gets a heading band with a
 * position for each letter. The shown text or LED state is picked by the property's read-control
 * code. flAclararColor lightens the colours of fixed columns and of heading bands.
 */
#include "polling/tabla_historico.h"

#include "catalogue/modelo.h"
#include "polling/formateo.h"
#include "state/preferencias.h"

#include <cmath>

qint32 flAclararColor(qint32 lColor)
{
    // Each channel moves half-way to 255 and is rounded to nearest under the default rounding
    // mode, for example 0 gives 127.5, which becomes 128, and 100 gives 177.5, which becomes 178.
    auto aclarar = [](qint32 c) { return qint32(std::nearbyint((c + 255) / 2.0)); };
    // Red is the low byte (0x00BBGGRR), so the components are put back in the same order on the
    // return line.
    const qint32 r = aclarar(lColor & 0xFF);
    const qint32 g = aclarar((lColor >> 8) & 0xFF);
    const qint32 b = aclarar((lColor >> 16) & 0xFF);
    return r | (g << 8) | (b << 16);
}

std::optional<tCeldaTabla> ftCeldaTabla(const tPropiedad &p, int Q, int R, int P)
{
    const int W = p.iFilaTabla;
    int X = p.iColumnaTabla;
    // The heading row 0 always passes; any other row must be at or below the first scrolled row R.
    if (!(W >= R || W == 0)) return std::nullopt;
    // A column passes when it is one of the P fixed columns or lies at or past the first scrolled
    // column Q + P, for example P = 1 and Q = 3 accept 0 and 4 onward but reject 1 to 3.
    if (!(X <= P - 1 || X >= Q + P)) return std::nullopt;
    // Bounds the window to column offsets up to 22 past Q and row offsets up to 24 past R.
    if (X - Q > 22 || W - R > 24) return std::nullopt;
    // Column -1 is drawn as column 0, and this happens only after the window tests above.
    if (X == -1) X = 0;
    if (!p.bRegistroPresente) return std::nullopt;

    tCeldaTabla c;
    // Row and column parity choose one of the four preference colours, which gives the alternating
    // pattern.
    const bool bFilaPar = W % 2 == 0, bColumnaPar = X % 2 == 0;
    c.lColor = bFilaPar ? (bColumnaPar ? tPreferencias.lColorFondoA : tPreferencias.lColorFondoB)
                        : (bColumnaPar ? tPreferencias.lColorFondoC : tPreferencias.lColorFondoD);
    // Body rows step down 256 twips per row past R, for example W = R + 2 gives 4500 + 512 = 5012.
    c.y = W == 0 ? kPrimeraFilaTabla : kPrimeraFilaTabla + (W - R) * kPasoFilaTabla;
    // Fixed columns do not scroll and are lightened; scrolled columns shift left by Q, for example
    // X = 5 and Q = 3 give 2 * 768 = 1536.
    if (X < P) {
        c.x = X * kPasoColumnaTabla;
        c.lColor = flAclararColor(c.lColor);
    } else {
        c.x = (X - Q) * kPasoColumnaTabla;
    }
    if (W == 0) {
        c.bEncabezado = true;
        c.lColorEncabezado = flAclararColor(c.lColor);
        c.sEncabezado = p.sNombre;
        int l = 0, n = 0;
        for (QChar ch : p.sNombre) {
            c.aLetras.append(QPoint(n, l));
            ++l;
            if (l > 12 && ch == QLatin1Char(' ')) {
                l = 0;
                ++n;
            }
        }
    }
    c.lColorLetra = tPreferencias.lColorLetra;

    switch (p.iControlLectura) {
    case 1:
        if (p.iTipoValor == 2 || p.iTipoValor == 3) c.sTexto = p.cyValor.fsTexto();
        else if (p.iTipoValor == 4) c.sTexto = fsNumeroConDecimales(p.dValor, 3);
        else c.sTexto = QStringLiteral("A");
        break;
    case 2:
        c.sTexto = fsNumeroConDecimales(p.dValor, 3);
        break;
    case 8:
        c.sTexto = p.sValorTexto;
        break;
    case 16:
        // The enumeration formatter is handed a copy, so p, which is const here, stays unchanged.
        if (p.iTipoValor == 2) {
            // The text the enumeration formatter gave the same property just before.
            tPropiedad copia = p;
            c.sTexto = fsMostrarEnumerado(copia);
        } else {
            c.sTexto = QStringLiteral("A");
        }
        break;
    case 32:
        // LED cells carry no text; only eContenido tells the painter which image to draw.
        c.eContenido = p.bLedEncendido ? tCeldaTabla::LedEncendido : tCeldaTabla::LedApagado;
        break;
    default:
        c.sTexto = QStringLiteral("A");
        break;
    }
    return c;
}
