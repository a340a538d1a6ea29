#include "platform/numeros.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace plataforma {

namespace {

bool esBlanco(QChar c) { return c == ' ' || c == '\t'; }

// Length of the number at position i of s (sign, digits, fraction, exponent); 0 when none.
int longitudNumero(const QString& s, int i)
{
    const int inicio = i;
    const int n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digitos = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++digitos; }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i].unicode() < 128 && s[i].isDigit()) { ++i; ++digitos; }
    }
    if (digitos == 0)
        return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        int exp = 0;
        while (j < n && s[j].unicode() < 128 && s[j].isDigit()) { ++j; ++exp; }
        if (exp > 0)
            i = j;
    }
    return i - inicio;
}

double convertir(const QString& s, int i, int longitud)
{
    std::string texto = s.mid(i, longitud).toStdString();
    const char* p = texto.c_str();
    const char* fin = p + texto.size();
    if (*p == '+')
        ++p;   // from_chars takes no plus sign
    double d = 0;
    const auto r = std::from_chars(p, fin, d);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double: work out the order of magnitude to choose infinity or zero.
        const bool negativo = *p == '-';
        long long exponente = 0;
        const auto e = texto.find_first_of("eE");
        if (e != std::string::npos) {
            const std::string sExp = texto.substr(e + 1);
            const char* q = sExp.c_str();
            if (*q == '+')
                ++q;
            std::from_chars(q, sExp.c_str() + sExp.size(), exponente);   // saturation is not needed here
        }
        const std::string mantisa = texto.substr(0, e);
        const auto punto = mantisa.find('.');
        const std::string entera = mantisa.substr(0, punto);
        const auto primero = entera.find_first_of("123456789");
        long long orden;
        if (primero != std::string::npos) {
            orden = static_cast<long long>(entera.size() - primero) - 1 + exponente;
        } else {
            const std::string fraccion = punto == std::string::npos ? std::string() : mantisa.substr(punto + 1);
            const auto nz = fraccion.find_first_of("123456789");
            orden = (nz == std::string::npos ? -1000000 : -static_cast<long long>(nz) - 1) + exponente;
        }
        d = orden > 0 ? (negativo ? -HUGE_VAL : HUGE_VAL) : (negativo ? -0.0 : 0.0);
    }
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

double fdValorTexto(const QString& s)
{
    int i = 0;
    while (i < s.size() && esBlanco(s[i]))
        ++i;
    const int longitud = longitudNumero(s, i);
    return longitud == 0 ? 0.0 : convertir(s, i, longitud);
}

bool fbLeerNumero(const QString& s, double& d)
{
    int i = 0;
    while (i < s.size() && esBlanco(s[i]))
        ++i;
    const int longitud = longitudNumero(s, i);
    if (longitud == 0)
        return false;
    int j = i + longitud;
    while (j < s.size() && esBlanco(s[j]))
        ++j;
    if (j != s.size())
        return false;
    d = convertir(s, i, longitud);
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
