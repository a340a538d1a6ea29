#pragma once
#include <QString>
#include <QStringView>

// Numbers as text: '.' as decimal separator, no grouping, whatever the locale.
namespace plataforma {
QString fsNumero(double d);                    // shortest form: 92 -> "92", 2.28 -> "2.28"
QString fsNumeroEntero(qint64 i);
// Value of a text: the number it begins with (blanks skipped, sign, fraction, exponent), 0 when none.
// Beyond a double it is infinity or 0, however long the exponent.
double fdValorTexto(QStringView s);
inline double fdValorTexto(const QString& s) { return fdValorTexto(QStringView(s)); }
// A text that is a number and nothing else (blanks around it allowed): true and its value.
bool fbLeerNumero(QStringView s, double& d);
inline bool fbLeerNumero(const QString& s, double& d) { return fbLeerNumero(QStringView(s), d); }
// Rounding to a whole number, halves to even (saturates at the ends of the 64-bit range, NaN -> 0).
qint64 flRedondearPar(double d);
}
