/*
 * Turns a property's format code into display text. Event formats go to the event formatter. Any
 * other code is looked up in a fixed table, where several alias codes share one form. Each form
 * builds a date, a time, a fault-flag list or a temperature from the property's block words or its
 * integer value. Numbers are zero-padded to two digits and joined with " / " or " : ".
 * fsFormatearValorTexto stores the text in the property, and srFormatearValorTexto colours the
 * value and writes it into widget iC.
 */
#include "polling/textos_valores.h"

#include "catalogue/modelo.h"
#include "platform/numeros.h"
#include "polling/decodificacion.h"
#include "polling/eventos.h"
#include "polling/formateo.h"

#include <QHash>
#include <limits>

QString fsCeros(qint64 n, int iDigitos)
{
    if (n == std::numeric_limits<qint64>::min())
        ++n;   // no positive twin
    // Padding is applied to the magnitude and the sign is put in front afterwards, so -5 becomes
    // "-05" rather than "0-5".
    const QString s = plataforma::fsNumeroEntero(n < 0 ? -n : n).rightJustified(iDigitos, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + s : s;
}

namespace {

enum Forma {
    T1, T1A, T2, T3, T4, T5, T6, M11, M12_0, M12_1, F16_0, F16_1, F48_0, F48_1, F50_0, F50_1,
    F27A, M30, F9_TEMP
};

const QHash<QString, Forma> &fhFormas()
{
    // A function-local static, built once on first use; aliases such as F49 or E15.0 map onto the
    // same form as their counterpart.
    static const QHash<QString, Forma> h = {
        {QStringLiteral("T1"), T1}, {QStringLiteral("T1A"), T1A}, {QStringLiteral("T2"), T2},
        {QStringLiteral("T3"), T3}, {QStringLiteral("T4"), T4}, {QStringLiteral("T5"), T5},
        {QStringLiteral("T6"), T6}, {QStringLiteral("F49"), T6},
        {QStringLiteral("M11.0"), M11}, {QStringLiteral("M11.1"), M11},
        {QStringLiteral("M12.0"), M12_0}, {QStringLiteral("M12.1"), M12_1},
        {QStringLiteral("F16.0"), F16_0}, {QStringLiteral("E15.0"), F16_0},
        {QStringLiteral("F16.1"), F16_1}, {QStringLiteral("E15.1"), F16_1},
        {QStringLiteral("F48.0"), F48_0}, {QStringLiteral("F48A.0"), F48_0},
        {QStringLiteral("F48.1"), F48_1}, {QStringLiteral("F48A.1"), F48_1},
        {QStringLiteral("F50.0"), F50_0}, {QStringLiteral("F50.1"), F50_1},
        {QStringLiteral("F27A"), F27A}, {QStringLiteral("M30"), M30}, {QStringLiteral("F9_TEMP"), F9_TEMP},
    };
    return h;
}

// Word n of the block as a 16-bit register value (a negative word by its low 16 bits); 0 past its end.
qint64 fiPalabra(const tPropiedad &p, int n)
{
    // The mask reads a stored -1 as 65535, and a block too short for word n reads as 0 rather than
    // failing.
    return n < p.lBloque.size() ? (static_cast<qint64>(p.lBloque[n]) & 0xFFFF) : 0;
}

qint64 fiByteBajo(qint64 w) { return w & 255; }
// For w = 3077 (12 * 256 + 5), the low byte is 5 and the high byte is 12.
qint64 fiByteAlto(qint64 w) { return (w / 256) & 255; }
// Bits a to b of a whole number (two's complement for a negative one).
qint64 fiBits(qint64 v, int a, int b) { return (v >> a) & ((qint64(1) << (b - a + 1)) - 1); }

QString fsPar(qint64 a, const char *sSeparador, qint64 b)
{
    return fsCeros(a, 2) + QLatin1String(sSeparador) + fsCeros(b, 2);
}

const char *const kBarra = " / ";
const char *const kDosPuntos = " : ";

// Names are taken in bit order and joined with " - ", for example v = 5 with the F27A names gives
// "UV - VUB"; iBits must not exceed the length of the names array.
QString fsListaFallas(qint64 v, const char *const *sNombres, int iBits)
{
    QString s;
    for (int b = 0; b < iBits; ++b) {
        if ((v & (qint64(1) << b)) > 0) {
            if (!s.isEmpty())
                s += QLatin1String(" - ");
            s += QLatin1String(sNombres[b]);
        }
    }
    return s;
}

const char *const kFallasF27A[] = {"UV", "OV", "VUB", "PR", "VSP"};
const char *const kFallasM30[] = {"OV", "UV", "CUB", "VUB", "VSP", "CSP", "PR", "OL"};

}

QString fsTextoValor(const tPropiedad &p)
{
    // Event formats are tested first, so the form table never sees them.
    if (const auto familia = ffFamiliaEvento(p.sFormato))
        return fsTextoEvento(*familia, p.lBloque);
    const auto it = fhFormas().constFind(p.sFormato);
    if (it == fhFormas().constEnd())
        return QString();
    const qint64 w0 = fiPalabra(p, 0);
    const qint64 w1 = fiPalabra(p, 1);
    const qint64 v = p.cyValor.aEntero32();
    switch (*it) {
    // T1 shows word 1 first and T1A shows word 0 first, for example w0 = 30 and w1 = 8 give "08 :
    // 30" under T1.
    case T1: return fsPar(w1, kDosPuntos, w0);
    case T1A: return fsPar(w0, kDosPuntos, w1);
    case T2: {
        const qint64 w2 = fiPalabra(p, 2);
        // A zero in any of the three words gives the placeholder; otherwise the third word is
        // added to 2000 and padded to four digits.
        if (w0 == 0 || w1 == 0 || w2 == 0)
            return QStringLiteral("-- / -- / ----");
        return fsPar(w0, kBarra, w1) + QLatin1String(kBarra) + fsCeros(w2 + 2000, 4);
    }
    case T3:
        if (w0 == 0)
            return QStringLiteral("-- / -- ");
        // T3 puts the low byte first and T5 puts the high byte first, so w0 = 3077 gives "05 / 12"
        // under T3 and "12 / 05" under T5.
        return fsPar(fiByteBajo(w0), kBarra, fiByteAlto(w0));
    case T4: return fsPar(w0, kBarra, w1);
    case T5:
        if (w0 == 0)
            return QStringLiteral("-- / -- ");
        return fsPar(fiByteAlto(w0), kBarra, fiByteBajo(w0));
    case T6: return fsPar(w1, kBarra, w0);
    // M11, F27A, M30 and F9_TEMP read the integer value cyValor rather than the block.
    case M11: return fsPar(fiBits(v, 6, 10), kDosPuntos, fiBits(v, 0, 5));
    case M12_0: {
        const qint64 w2 = fiPalabra(p, 2);
        return fsPar(fiByteBajo(w2), kBarra, fiByteAlto(w2));
    }
    case M12_1: {
        const qint64 w3 = fiPalabra(p, 3);
        return fsPar(fiByteBajo(w3), kDosPuntos, fiByteAlto(w3));
    }
    // Takes bits 11 to 15 of word 0 and bits 0 to 3 of word 1.
    case F16_0: return fsPar(fiBits(w0, 11, 15), kBarra, fiBits(w1, 0, 3));
    case F16_1: return fsPar(fiBits(w0, 6, 10), kDosPuntos, fiBits(w0, 0, 5));
    case F48_0: return fsPar(w1, kDosPuntos, fiPalabra(p, 2));
    case F48_1: return fsPar(fiPalabra(p, 3), kDosPuntos, fiPalabra(p, 4));
    case F50_0: return fsPar(fiPalabra(p, 3), kBarra, fiPalabra(p, 4));
    case F50_1: return fsPar(fiPalabra(p, 5), kDosPuntos, fiPalabra(p, 6));
    case F27A: return fsListaFallas(v, kFallasF27A, 5);
    case M30: return fsListaFallas(v, kFallasM30, 8);
    case F9_TEMP: {
        if (v == 255)
            return QStringLiteral("---");
        // For example, 65526 becomes -10; the value 255 was already turned into "---" above.
        const qint64 t = v > 32000 ? v - 65536 : v;   // from 32001 on the relay counts below zero
        return plataforma::fsNumeroEntero(t) + QLatin1Char(' ') + p.sUnidadMostrada;
    }
    }
    return QString();
}

QString fsFormatearValorTexto(tPropiedad &p)
{
    // cyValor must be replaced before the formatting call, because the forms that read v then see
    // the masked value.
    p.cyValor = p.cyValorMascara;
    p.sValorTexto = fsTextoValor(p);
    p.dValorGrafico = -1;
    return p.sValorTexto;
}

void srFormatearValorTexto(qint16 i, qint16 k, qint16 iC)
{
    // An unknown group or property leaves the widgets untouched.
    tPropiedad *p = fpPropiedad(i, k);
    if (!p)
        return;
    // The colour rule runs before the caption is written.
    srColorSegunLectura(i, k, ControlValor::Lbl_Valor, iC);
    const QString s = fsFormatearValorTexto(*p);
    srFijarTextoPropiedad(*p, ControlValor::Lbl_Valor, iC, s);
}
