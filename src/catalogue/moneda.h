#pragma once
#include <QtGlobal>
#include <cmath>
#include <type_traits>

// Currency value: 64-bit fixed point with four decimal places.
// Conversions from double round halves to even, as the old runtime did.
class Moneda {
public:
    constexpr Moneda() = default;
    Moneda(double d) : m_iUnidades(fiRedondear(d * 10000.0)) {}   // NOLINT: implicit on purpose
    // Any integer type (register words, counts): exact, no rounding.
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    Moneda(T i) : m_iUnidades(static_cast<qint64>(i) * 10000) {}   // NOLINT

    static constexpr Moneda desdeUnidades(qint64 iUnidades) { Moneda m; m.m_iUnidades = iUnidades; return m; }
    constexpr qint64 unidades() const { return m_iUnidades; }       // value times 10000
    double aDouble() const { return static_cast<double>(m_iUnidades) / 10000.0; }
    operator double() const { return aDouble(); }                    // NOLINT
    // Whole part rounded half to even (what an integer conversion of the value gives).
    qint64 aEntero() const { return fiRedondear(aDouble()); }

    // No operators of its own: arithmetic and comparisons go through double (the implicit
    // conversion), and storing back rounds to four decimals.

private:
    static qint64 fiRedondear(double d) {
        if (!std::isfinite(d)) return 0;
        constexpr double dLimite = 9.2e18;
        if (d >= dLimite) return static_cast<qint64>(dLimite);
        if (d <= -dLimite) return -static_cast<qint64>(dLimite);
        return static_cast<qint64>(std::nearbyint(d));
    }
    qint64 m_iUnidades = 0;
};
