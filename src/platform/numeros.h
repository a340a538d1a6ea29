#pragma once
#include <QString>

// Numbers as text: '.' as decimal separator, no grouping, whatever the locale.
namespace plataforma {
QString fsNumero(double d);                    // shortest form: 92 -> "92", 2.28 -> "2.28"
QString fsNumeroEntero(qint64 i);
// Value of a text: the number it begins with (blanks skipped, sign, fraction, exponent), 0 when none.
double fdValorTexto(const QString& s);
// A text that is a number and nothing else (blanks around it allowed): true and its value.
bool fbLeerNumero(const QString& s, double& d);
// Rounding to a whole number, halves to even (saturates at the ends of the 64-bit range, NaN -> 0).
qint64 flRedondearPar(double d);
}
