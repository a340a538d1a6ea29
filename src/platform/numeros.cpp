#include "platform/numeros.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace plataforma {

namespace {

bool esBlanco(QChar c) { return c == ' ' || c == '\t'; }
bool esDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool esDigito(char c) { return c >= '0' && c <= '9'; }

// Length of the number at position i of s (sign, digits, fraction, exponent); 0 when none.
qsizetype longitudNumero(QStringView s, qsizetype i)
{
    const qsizetype inicio = i;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    int digitos = 0;
    while (i < n && esDigito(s[i])) { ++i; ++digitos; }
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && esDigito(s[i])) { ++i; ++digitos; }
    }
    if (digitos == 0)
        return 0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        int exp = 0;
        while (j < n && esDigito(s[j])) { ++j; ++exp; }
        if (exp > 0)
            i = j;
    }
    return i - inicio;
}

// A number beyond a double (p..fin without a plus sign): infinity or zero by its order of magnitude.
// The exponent saturates: once far past any double's range, more digits change nothing.
double fdFueraDeRango(const char* p, const char* fin)
{
    constexpr long long kTope = 1000000000000LL;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    long long orden = 0;      // decimal order of the first significant digit, before the exponent
    bool bSignificativo = false;
    long long entera = 0;     // digits before the point
    for (; p < fin && esDigito(*p); ++p) {
        if (!bSignificativo && *p != '0')
            bSignificativo = true;
        if (bSignificativo)
            ++entera;
    }
    if (bSignificativo) {
        orden = entera - 1;
    } else if (p < fin && *p == '.') {
        long long ceros = 0;
        for (const char* q = p + 1; q < fin && esDigito(*q) && !bSignificativo; ++q) {
            if (*q != '0')
                bSignificativo = true;
            else
                ++ceros;
        }
        orden = -ceros - 1;
    }
    if (!bSignificativo)
        return negativo ? -0.0 : 0.0;
    while (p < fin && *p != 'e' && *p != 'E')
        ++p;
    long long exponente = 0;
    if (p < fin) {
        ++p;
        const bool bExpNegativo = p < fin && *p == '-';
        if (p < fin && (*p == '-' || *p == '+'))
            ++p;
        for (; p < fin && esDigito(*p); ++p)
            if (exponente < kTope)
                exponente = exponente * 10 + (*p - '0');
        if (bExpNegativo)
            exponente = -exponente;
    }
    return orden + exponente > 0 ? (negativo ? -HUGE_VAL : HUGE_VAL) : (negativo ? -0.0 : 0.0);
}

// The common short number ("12.5", "-3", "65535") without the general conversion: at most 15
// digits make an exact integer m, and with at most 22 decimals 10^k is exact too, so m / 10^k is
// the correctly rounded value, as the general conversion gives. False for anything else.
bool fbConvertirCorto(QStringView s, double& d)
{
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char16_t* p = s.utf16();
    const char16_t* const fin = p + s.size();
    bool bNegativo = false;
    if (p < fin && (*p == u'+' || *p == u'-'))
        bNegativo = *p++ == u'-';
    long long m = 0;
    int iDigitos = 0, iDecimales = 0;
    bool bPunto = false;
    for (; p < fin; ++p) {
        const char16_t c = *p;
        if (c >= u'0' && c <= u'9') {
            if (++iDigitos > 15)
                return false;
            m = m * 10 + (c - u'0');
            iDecimales += bPunto;
        } else if (c == u'.' && !bPunto) {
            bPunto = true;
        } else {
            return false;   // an exponent
        }
    }
    if (iDigitos == 0)
        return false;
    d = double(m) / kPotencias[iDecimales];
    if (bNegativo)
        d = -d;
    return true;
}

// s is the number's text as longitudNumero measured it: ASCII only.
double convertir(QStringView s)
{
    double dCorto = 0;
    if (fbConvertirCorto(s, dCorto))
        return dCorto;
    char corto[64] = {};
    std::string largo;
    char* p = corto;
    if (s.size() > qsizetype(sizeof corto)) {
        largo.resize(size_t(s.size()));
        p = largo.data();
    }
    for (qsizetype k = 0; k < s.size(); ++k)
        p[k] = char(s[k].unicode());
    const char* inicio = p;
    const char* fin = p + s.size();
    if (*inicio == '+')
        ++inicio;   // from_chars takes no plus sign
    double d = 0;
    const auto r = std::from_chars(inicio, fin, d);
    if (r.ec == std::errc::result_out_of_range)
        d = fdFueraDeRango(inicio, fin);
    return d;
}

QString aTexto(const char* p, const char* fin) { return QString::fromLatin1(p, int(fin - p)); }

}

QString fsNumero(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    if (d == 0)
        return QStringLiteral("0");   // also -0
    char buffer[400];
    const double a = std::fabs(d);
    // Plain decimals across the range people read; exponent form only for the extremes.
    const auto formato = (a >= 1e-5 && a < 1e15) ? std::chars_format::fixed : std::chars_format::scientific;
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d, formato);
    return aTexto(buffer, r.ptr);
}

QString fsNumeroEntero(qint64 i)
{
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(i));
    return aTexto(buffer, r.ptr);
}

double fdValorTexto(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && esBlanco(s[i]))
        ++i;
    const qsizetype longitud = longitudNumero(s, i);
    return longitud == 0 ? 0.0 : convertir(s.mid(i, longitud));
}

bool fbLeerNumero(QStringView s, double& d)
{
    if (fbConvertirCorto(s, d))   // the usual case: the whole text is a short number
        return true;
    qsizetype i = 0;
    while (i < s.size() && esBlanco(s[i]))
        ++i;
    const qsizetype longitud = longitudNumero(s, i);
    if (longitud == 0)
        return false;
    qsizetype j = i + longitud;
    while (j < s.size() && esBlanco(s[j]))
        ++j;
    if (j != s.size())
        return false;
    d = convertir(s.mid(i, longitud));
    return true;
}

qint64 flRedondearPar(double d)
{
    if (std::isnan(d))
        return 0;
    const double r = std::nearbyint(d);
    if (r >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (r <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

}
