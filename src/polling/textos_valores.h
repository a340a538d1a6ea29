#pragma once
#include <QString>

struct tPropiedad;

// Text values: dates, times, switching times, fault-flag lists, temperatures and the values of
// fault and event records, picked by the property's format code.

// A whole number with at least iDigitos digits, zeros in front ("00": 7 -> "07", -5 -> "-05").
QString fsCeros(qint64 n, int iDigitos);

// The text of the property's code from its words (lBloque) or its value cyValor; empty for a
// code without a text form.
QString fsTextoValor(const tPropiedad &p);
// cyValor takes cyValorMascara, sValorTexto the text, dValorGrafico -1 (no number); gives the text.
QString fsFormatearValorTexto(tPropiedad &p);
// The wrapper for property k of group i and widget counter iC.
void srFormatearValorTexto(qint16 i, qint16 k, qint16 iC);
