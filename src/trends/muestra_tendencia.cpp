#include "trends/muestra_tendencia.h"

#include "platform/numeros.h"

#include <QByteArray>
#include <QtEndian>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

double fdNumeroInicial(const char* p, qsizetype n)
{
    qsizetype i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\t'))
        ++i;
    // The number is copied in C form ('.' and 'e') to a buffer on the stack; a longer one than it
    // holds (no logger writes one) goes to a string instead.
    char buffer[80];
    std::string largo;
    int b = 0;
    auto poner = [&](char c) {
        if (b < int(sizeof buffer)) {
            buffer[b++] = c;
            return;
        }
        if (largo.empty())
            largo.assign(buffer, b);
        largo.push_back(c);
    };
    bool bNegativo = false;
    if (i < n && (p[i] == '+' || p[i] == '-'))
        bNegativo = p[i++] == '-';
    int iDigitos = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') { poner(p[i++]); ++iDigitos; }
    if (i < n && (p[i] == '.' || p[i] == ',')) {
        poner('.');
        ++i;
        while (i < n && p[i] >= '0' && p[i] <= '9') { poner(p[i++]); ++iDigitos; }
    }
    if (iDigitos == 0)
        return 0;
    if (i < n && (p[i] == 'E' || p[i] == 'e' || p[i] == 'D' || p[i] == 'd')) {
        qsizetype j = i + 1;
        char signo = 0;
        if (j < n && (p[j] == '+' || p[j] == '-'))
            signo = p[j++];
        if (j < n && p[j] >= '0' && p[j] <= '9') {
            poner('e');
            if (signo == '-')
                poner('-');
            while (j < n && p[j] >= '0' && p[j] <= '9')
                poner(p[j++]);
        }
    }
    const char* inicio = largo.empty() ? buffer : largo.data();
    const char* fin = largo.empty() ? buffer + b : largo.data() + largo.size();
    double d = 0;
    const auto r = std::from_chars(inicio, fin, d);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double: the platform parse knows which way it went.
        d = std::fabs(plataforma::fdValorTexto(QString::fromLatin1(inicio, int(fin - inicio))));
    }
    return bNegativo ? -d : d;
}

double fdValorConPunto(QString& sTexto)
{
    sTexto.replace(QLatin1Char(','), QLatin1Char('.'));
    const QByteArray s = sTexto.toLatin1();
    return fdNumeroInicial(s.constData(), s.size());
}

namespace {

bool fbDigito(char c) { return c >= '0' && c <= '9'; }
bool fbBlanco(char c) { return c == ' ' || c == '\t'; }

// Eight characters at p as one number, the first in the lowest byte.
Q_ALWAYS_INLINE quint64 fiOcho(const char* p)
{
    quint64 v;
    memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

// Whether the eight characters of v are all digits.
Q_ALWAYS_INLINE bool fbOchoDigitos(quint64 v)
{
    return ((v & 0xF0F0F0F0F0F0F0F0) | (((v + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) == 0x3333333333333333;
}

// Eight digits as pairs: the number of digits 2k and 2k + 1 in byte 2k.
Q_ALWAYS_INLINE quint64 fiPares(quint64 v)
{
    v -= 0x3030303030303030;
    return (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;
}

// Eight digits as one number.
Q_ALWAYS_INLINE quint32 fiValorOcho(quint64 v)
{
    const quint64 p = fiPares(v);
    return quint32((((p & 0x000000FF000000FF) * (100 + (1000000ULL << 32)))
                    + (((p >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >> 32);
}

// The number iMantisa x 10^iExponente, when both are exact in a double (at most 19 digits worth
// at most 2^53, a power of ten up to 22 either way): then one multiplication or division rounds
// it exactly as a full parse of its text does. False for any other number. (A value the logger
// wrote, 15 significant digits, always takes this way.)
bool fbNumeroExacto(quint64 iMantisa, int iDigitos, int iExponente, bool bNegativo, double& d)
{
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
    static constexpr double k10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (iDigitos > 19 || iMantisa > (quint64(1) << 53) || iExponente < -22 || iExponente > 22)
        return false;
    const double v = iExponente < 0 ? double(iMantisa) / k10[-iExponente] : double(iMantisa) * k10[iExponente];
    d = bNegativo ? -v : v;
    return true;
#else
    Q_UNUSED(iMantisa); Q_UNUSED(iDigitos); Q_UNUSED(iExponente); Q_UNUSED(bNegativo); Q_UNUSED(d);
    return false;
#endif
}

// The whole value text is one number of the leading-number parse (blanks around it allowed), or
// the logger's text for a value that is not a number (read as 0): true, with its value in d.
bool fbValorEntero(const char* p, qsizetype n, double& d)
{
    qsizetype i = 0, f = n;
    while (i < f && fbBlanco(p[i]))
        ++i;
    while (f > i && fbBlanco(p[f - 1]))
        --f;
    const std::string_view s(p + i, size_t(f - i));
    if (s == "NaN" || s == "Inf" || s == "-Inf") {
        d = 0;
        return true;
    }
    bool bNegativo = false;
    if (i < f && (p[i] == '+' || p[i] == '-'))
        bNegativo = p[i++] == '-';
    const qsizetype iNumero = i;
    bool bComoEnC = true;   // '.' and 'e' only: the C parse takes the text as it stands
    // The digits as one whole number (while it fits), and the power of ten that scales it.
    quint64 iMantisa = 0;
    int iDigitos = 0, iExponente = 0;
    // Eight digits at a time while there are; past 19 the whole number is not used.
    auto digitos = [&]() {
        const int iAntes = iDigitos;
        quint64 v;
        while (f - i >= 8 && fbOchoDigitos(v = fiOcho(p + i))) {
            iMantisa = iMantisa * 100000000 + fiValorOcho(v);
            iDigitos += 8;
            i += 8;
        }
        while (i < f && fbDigito(p[i])) {
            iMantisa = iMantisa * 10 + quint64(p[i++] - '0');
            ++iDigitos;
        }
        return iDigitos - iAntes;
    };
    digitos();
    if (i < f && (p[i] == '.' || p[i] == ',')) {
        bComoEnC = p[i] == '.';
        ++i;
        iExponente -= digitos();
    }
    if (iDigitos == 0)
        return false;
    if (i < f && (p[i] == 'E' || p[i] == 'e' || p[i] == 'D' || p[i] == 'd')) {
        bComoEnC = bComoEnC && (p[i] == 'E' || p[i] == 'e');
        ++i;
        bool bExponenteNegativo = false;
        if (i < f && (p[i] == '+' || p[i] == '-'))
            bExponenteNegativo = p[i++] == '-';
        int iDigitosExponente = 0, iValorExponente = 0;
        while (i < f && fbDigito(p[i])) {
            iValorExponente = qMin(iValorExponente * 10 + (p[i++] - '0'), 100000);
            ++iDigitosExponente;
        }
        if (iDigitosExponente == 0)
            return false;
        iExponente += bExponenteNegativo ? -iValorExponente : iValorExponente;
    }
    if (i != f)
        return false;
    if (fbNumeroExacto(iMantisa, iDigitos, iExponente, bNegativo, d))
        return true;
    if (bComoEnC) {
        const auto r = std::from_chars(p + iNumero, p + f, d);
        if (r.ec == std::errc() && r.ptr == p + f) {
            d = bNegativo ? -d : d;
            return true;
        }
    }
    d = fdNumeroInicial(p, n);
    return true;
}

}

bool fbLeerLineaTendencia(const char* p, qsizetype n, tMuestraTendencia& m)
{
    // A quote, the stamp, ";", at least one character of value, a quote; no quote inside: a write
    // cut short and glued to the next line always leaves one.
    if (n < kLargoSello + 4 || p[0] != '"' || p[kLargoSello + 1] != ';' || p[n - 1] != '"')
        return false;
    // The stamp's 14 digits as characters 1-8 and 7-14, in pairs.
    const quint64 a = fiOcho(p + 1), b = fiOcho(p + 7);
    if (!fbOchoDigitos(a) || !fbOchoDigitos(b) || memchr(p + 1, '"', size_t(n - 2)))
        return false;
    const quint64 pa = fiPares(a), pb = fiPares(b);
    auto par = [](quint64 v, int k) { return qint32((v >> (16 * k)) & 0xFF); };
    tFechaHora f;
    f.lAnno = par(pa, 0) * 100 + par(pa, 1);
    f.lMes = par(pa, 2);
    f.lDia = par(pa, 3);
    f.lHora = par(pb, 1);
    f.lMinuto = par(pb, 2);
    f.lSegundo = par(pb, 3);
    static constexpr qint8 kDias[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (f.lAnno < 1 || f.lMes < 1 || f.lMes > 12 || f.lDia < 1 || f.lDia > kDias[f.lMes] || f.lHora > 23
        || f.lMinuto > 59 || f.lSegundo > 59 || (f.lMes == 2 && f.lDia == 29 && fiDiasDelMes(2, f.lAnno) != 29))
        return false;
    double dValor = 0;
    if (!fbValorEntero(p + kLargoSello + 2, n - kLargoSello - 3, dValor))
        return false;
    m.f = f;
    m.dValor = dValor;
    return true;
}
