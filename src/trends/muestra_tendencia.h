#pragma once
#include "trends/calendario.h"

#include <QString>
#include <QtGlobal>

// One line of a trend file read as a sample, and the number parse of its value: free of files, so
// every reader (the chart, the cursor, the export and the reader's search for a window's start)
// reads a line alike.

inline constexpr qsizetype kLargoSello = 14;   // "yyyyMMddhhmmss"

// One sample read back by the reading rule.
struct tMuestraTendencia {
    tFechaHora f;
    double dValor = 0;
};

// The reading rule on one line (without its line end). Only a line in the form the logger writes
// is a sample: a quote, a stamp "yyyyMMddhhmmss" of a real date and time, ";", a number ("," or
// "." as the decimal point, an E or D exponent, blanks around it) or one of the logger's texts for
// a value that is not a number ("NaN", "Inf", "-Inf", read as 0), and a quote. False for any other
// line (a write cut short and glued to the next line, a line edited by hand): it is no value.
bool fbLeerLineaTendencia(const char* p, qsizetype n, tMuestraTendencia& m);
// The leading-number parse of a value text ("," read as "."; E or D exponent); 0 when none.
double fdNumeroInicial(const char* p, qsizetype n);
// The number a value text begins with, after every ',' in it became '.' (in place).
double fdValorConPunto(QString& sTexto);
