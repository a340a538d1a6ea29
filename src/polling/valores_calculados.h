#pragma once
#include <QString>
#include <array>
#include <optional>

struct tPropiedad;
struct tIdentificacion;
struct tDesbalance;

// Computed numbers: the property's format code picks a formula over its read value (or its block,
// or the unbalance inputs); the result is shown with two decimals and its unit.

// Constants of the formulas by the relay's ratings.
struct tConstantesTension { double B, P23, S23, P24, S24; };
tConstantesTension ftConstantesTension(qint16 iTensionNominal);
struct tConstantesCorriente { double M34, D34, T43, D43; };
tConstantesCorriente ftConstantesCorriente(qint16 iRangoCorriente);

// The largest excess of one of the three inputs over their mean; in per cent of the mean when
// bPorCiento (unless the mean is 0).
double fdDesbalance(const std::array<double, 4> &x, bool bPorCiento);

// The value of the property's formula, or nothing when its code has none or the formula has no
// value for the read value (a zero denominator). "F43" stores its read value in dValorF43, which
// "F34" uses; "F28" also sets cyValor.
std::optional<double> fdValorFormula(tPropiedad &p, const tIdentificacion &id, double &dValorF43,
                                     const struct tDesbalance &d);
// Sets dValor (unchanged when there is no value) and dValorGrafico; gives the caption.
QString fsCalcularValorFormula(tPropiedad &p, const tIdentificacion &id, double &dValorF43,
                               const struct tDesbalance &d);
// The wrapper for property k of group i and widget counter iC, over the shared state.
void srCalcularValorFormula(qint16 i, qint16 k, qint16 iC);

// The unbalance inputs: when the property is one of the six variables named for them, its shown
// value (dValor of a real, cyValor of an integer type) goes into tDesbalance.
void srTomarValorDesbalance(const tPropiedad &p, struct tDesbalance &d);
