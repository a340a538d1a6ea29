#pragma once
#include <QString>

// Numbers as text: '.' as decimal separator, no grouping, whatever the locale.
namespace plataforma {
QString fsNumero(double d);                    // shortest form: 92 -> "92", 2.28 -> "2.28"
QString fsNumeroEntero(qint64 i);
// Value of a text: the number it begins with (blanks skipped, sign, fraction, exponent), 0 when none.
double fdValorTexto(const QString& s);
// Rounding to a whole number, halves to even.
qint64 flRedondearPar(double d);
}
