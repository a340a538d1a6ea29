/*
 * Computes numbers for properties whose format code names a formula. The code is looked up in a
 * fixed table, and the formula works on the read value, the block words, constants chosen from the
 * relay's voltage or current rating, or phase values gathered earlier. The result goes into dValor
 * and dValorGrafico and is captioned with two decimals and the unit. State carries across calls:
 * F43 stores its read value in dValorF43 for a later F34, and srTomarValorDesbalance fills
 * tDesbalance before the unbalance formulas read it. The order in which properties are processed
 * therefore matters.
 */
#include "polling/valores_calculados.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "catalogue/identificacion_modelo.h"
#include "polling/decodificacion.h"
#include "polling/formateo.h"
#include "state/estado.h"

#include <QHash>
#include <cmath>

tConstantesTension ftConstantesTension(qint16 iTensionNominal)
{
    switch (iTensionNominal) {
    // An unlisted rating gives all-zero constants, so F20, F23 and F24 then come out as 0, since
    // each result is multiplied by B.
    case 120: return {120, 115, 44, 120, 44};
    case 208:
    case 220:
    case 240: return {214, 100, 39, 142, 38};
    case 400: return {380, 112, 44, 117, 44};
    case 440:
    case 480: return {460, 93, 39, 146, 40};
    default: return {0, 0, 0, 0, 0};
    }
}

tConstantesCorriente ftConstantesCorriente(qint16 iRangoCorriente)
{
    switch (iRangoCorriente) {
    case 4: return {40, 73, 4, 73};
    case 12: return {125, 73, 12.5, 73};
    case 32: return {320, 73, 32, 73};
    case 80: return {800, 73, 80, 73};
    // The default keeps every denominator at 1, so F34 gives 0 (M34 is 0) and F43 gives the read
    // value unchanged.
    default: return {0, 1, 1, 1};
    }
}

double fdDesbalance(const std::array<double, 4> &x, bool bPorCiento)
{
    // Only the first three entries are used; the fourth is ignored.
    const double m = (x[0] + x[1] + x[2]) / 3;
    double u = 0;
    for (int j = 0; j < 3; ++j) {
        const double d = x[j] - m;
        // u starts at 0, so only excesses above the mean count, for example 10, 10 and 13 have a
        // mean of 11 and an excess of 2, which is 18.18 per cent; equal inputs give 0.
        if (d > u)
            u = d;
    }
    if (bPorCiento && m != 0)
        u = std::fabs(u) / m * 100;
    return u;
}

namespace {

enum Formula {
    F2, F20, F21, F22, F23, F24, F25, F26, F28, F29, F31, F32, F33, F34, F40, F43, F_ZMR_I,
    DESBALANCE_I, DESBALANCE_V, DESBALANCE_I_PC, DESBALANCE_V_PC
};

const QHash<QString, Formula> &fhFormulas()
{
    // A function-local static, built once on first use, that maps each format code onto its
    // formula.
    static const QHash<QString, Formula> h = {
        {QStringLiteral("F2"), F2}, {QStringLiteral("F20"), F20}, {QStringLiteral("F21"), F21},
        {QStringLiteral("F22"), F22}, {QStringLiteral("F23"), F23}, {QStringLiteral("F24"), F24},
        {QStringLiteral("F25"), F25}, {QStringLiteral("F26"), F26}, {QStringLiteral("F28"), F28},
        {QStringLiteral("F29"), F29}, {QStringLiteral("F31"), F31}, {QStringLiteral("F32"), F32},
        {QStringLiteral("F33"), F33}, {QStringLiteral("F34"), F34}, {QStringLiteral("F40"), F40},
        {QStringLiteral("F43"), F43}, {QStringLiteral("F_ZMR_I"), F_ZMR_I},
        {QStringLiteral("DESBALANCE_I"), DESBALANCE_I}, {QStringLiteral("DESBALANCE_V"), DESBALANCE_V},
        {QStringLiteral("DESBALANCE_I_%"), DESBALANCE_I_PC}, {QStringLiteral("DESBALANCE_V_%"), DESBALANCE_V_PC},
    };
    return h;
}

// A quotient whose denominator is 0 has no value.
std::optional<double> fdCociente(double a, double b)
{
    if (b == 0)
        return std::nullopt;
    return a / b;
}

qint64 fiPalabra(const tPropiedad &p, int n)
{
    // Unlike the word helper of the text formatter, this keeps the stored signed value without
    // masking it.
    return n < p.lBloque.size() ? p.lBloque[n] : 0;
}

}

std::optional<double> fdValorFormula(tPropiedad &p, const tIdentificacion &id, double &dValorF43,
                                     const struct tDesbalance &d)
{
    const auto it = fhFormulas().constFind(p.sFormato);
    if (it == fhFormulas().constEnd())
        return std::nullopt;
    const double v = p.cyValorLeido.aDouble();
    const qint64 n = p.cyValorLeido.aEntero();
    switch (*it) {
    case F2:
        // Bits 5 to 7 give the whole part and bits 0 to 4 give hundredths, for example n = 70
        // gives 64 / 32 + 6 / 100 = 2.06.
        return static_cast<double>(n & 224) / 32 + static_cast<double>(n & 31) / 100;
    case F20: {
        const auto c = ftConstantesTension(id.iTensionNominal);
        // With a 120 V rating B is 120, so a read value of 0 gives 0.6 * 120 = 72.
        return (v / 300 + 0.6) * c.B;
    }
    case F21:
        // There is no value when the read value is -460; for 165 the result is 31250 / 625 = 50.
        return fdCociente(31250, Moneda::fcSumar(p.cyValorLeido, Moneda(460)).aDouble());
    case F22:
        return p.cyValorLeido.fcPorEntero(6).aDouble();
    case F23: {
        const auto c = ftConstantesTension(id.iTensionNominal);
        return ((c.P23 - v * c.S23 / 128) / 300 + 0.6) * c.B;
    }
    case F24: {
        const auto c = ftConstantesTension(id.iTensionNominal);
        return ((v * c.S24 / 128 + c.P24) / 300 + 0.6) * c.B;
    }
    case F25:
        // Rounding before the division by 4 gives quarter steps, for example v = 100 gives 9.03,
        // which rounds to 9, and 9 / 4 = 2.25.
        return std::nearbyint(v * 0.0703 + 2) / 4;
    case F26:
        return std::nearbyint(v * 4.628 + 20) / 4;
    case F28: {
        const qint64 b0 = fiPalabra(p, 0) & 255;
        const qint64 b1 = fiPalabra(p, 1) & 255;
        // Word 0 gives the low byte and word 1 the high byte, for example bytes 16 and 1 give 272
        // * 0.25 = 68; this formula also overwrites cyValor.
        const double r = static_cast<double>(b1 * 256 + b0) * 0.25;
        p.cyValor = r;
        return r;
    }
    case F29:
        return p.cyValorLeido.fcPorEntero(2).aDouble();
    case F31: {
        const qint64 l = n & 255;
        // l is bits 0 to 7 and h is bits 16 to 23 of the read value, for example 2 * 65536 + 100
        // gives 612 / 616.
        const qint64 h = static_cast<qint64>(std::trunc(v / 65536)) & 255;
        return static_cast<double>(h * 256 + l) / 616;
    }
    case F32:
        // There is no value when the read value is -128.
        return fdCociente(15625, Moneda::fcSumar(p.cyValorLeido, Moneda(128)).aDouble());
    case F33:
        return v * 3.6;
    case F34: {
        const auto c = ftConstantesCorriente(id.iRangoCorriente);
        // Uses whatever dValorF43 holds, so an F43 property must be computed first for the scale
        // to match.
        return v * c.M34 * dValorF43 / (c.D34 * 250);
    }
    case F40:
        return v * 0.25;
    case F43: {
        const auto c = ftConstantesCorriente(id.iRangoCorriente);
        dValorF43 = v;
        return v * c.T43 / c.D43;
    }
    case F_ZMR_I:
        // An unlisted current range gives -1.0 as a real value, not the empty result.
        switch (id.iRangoCorriente) {
        case 4:
        case 12: return v / 100;
        case 32:
        case 80: return v / 10;
        default: return -1.0;
        }
    case DESBALANCE_I: return fdDesbalance(d.dCorrientes, false);
    case DESBALANCE_V: return fdDesbalance(d.dVoltajes, false);
    case DESBALANCE_I_PC: return fdDesbalance(d.dCorrientes, true);
    case DESBALANCE_V_PC: return fdDesbalance(d.dVoltajes, true);
    }
    return std::nullopt;
}

QString fsCalcularValorFormula(tPropiedad &p, const tIdentificacion &id, double &dValorF43,
                               const struct tDesbalance &d)
{
    // With no value, dValor keeps its previous number, and dValorGrafico and the caption still
    // show it.
    if (const auto r = fdValorFormula(p, id, dValorF43, d))
        p.dValor = *r;
    p.dValorGrafico = p.dValor;
    return fsNumeroConDecimales(p.dValor, 2) + QLatin1Char(' ') + p.sUnidadMostrada;
}

void srCalcularValorFormula(qint16 i, qint16 k, qint16 iC)
{
    tPropiedad *p = fpPropiedad(i, k);
    if (!p)
        return;
    srColorSegunLectura(i, k, ControlValor::Lbl_Valor, iC);
    // Works on the shared identification, the F43 scale and the unbalance state.
    const QString s = fsCalcularValorFormula(*p, Identificacion, dValorF43, tDesbalance);
    srFijarTextoPropiedad(*p, ControlValor::Lbl_Valor, iC, s);
}

void srTomarValorDesbalance(const tPropiedad &p, struct tDesbalance &d)
{
    double dValor;
    // Type 4 supplies dValor, types 2, 3 and 5 supply cyValor, and any other type leaves
    // tDesbalance unchanged.
    if (p.iTipoValor == 4)
        dValor = p.dValor;
    else if (p.iTipoValor == 2 || p.iTipoValor == 3 || p.iTipoValor == 5)
        dValor = p.cyValor.aDouble();
    else
        return;
    // An input the type configuration does not name takes nothing, not an unnamed property.
    for (int u = 0; u < 3; ++u) {
        // Names must match exactly; a property named for both a current input and a voltage input
        // fills both.
        if (!d.sDesbalanceCorriente[u].isEmpty() && p.sNombre == d.sDesbalanceCorriente[u])
            d.dCorrientes[u] = dValor;
        if (!d.sDesbalanceVoltaje[u].isEmpty() && p.sNombre == d.sDesbalanceVoltaje[u])
            d.dVoltajes[u] = dValor;
    }
}
