#pragma once
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <type_traits>

// Currency value: 64-bit fixed point with four decimal places.
// Conversions from double round halves to even, as the old runtime did. Everything saturates at
// the ends of the range instead of overflowing.
class Moneda {
public:
    constexpr Moneda() = default;
    Moneda(double d) : m_iUnidades(fiRedondear(d * 10000.0)) {}   // NOLINT: implicit on purpose
    // Any integer type (register words, counts): exact, no rounding.
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    Moneda(T i) : m_iUnidades(fiPorDiezMil(i)) {}   // NOLINT

    static constexpr Moneda desdeUnidades(qint64 iUnidades) { Moneda m; m.m_iUnidades = iUnidades; return m; }
    constexpr qint64 unidades() const { return m_iUnidades; }       // value times 10000
    double aDouble() const { return static_cast<double>(m_iUnidades) / 10000.0; }
    operator double() const { return aDouble(); }                    // NOLINT
    // Whole part rounded half to even (what an integer conversion of the value gives), exact.
    qint64 aEntero() const;
    // The same, held in 32 bits: saturates at the ends of that range.
    qint32 aEntero32() const;

    // No operators of its own: arithmetic and comparisons go through double (the implicit
    // conversion), and storing back rounds to four decimals. Exact sums and whole multiples:
    static Moneda fcSumar(Moneda a, Moneda b);
    Moneda fcPorEntero(qint64 m) const;

    // Text form: the shortest plain decimal, '.' as separator, no grouping, at most four decimals,
    // no separator for a whole number (230 -> "230", 12.5 -> "12.5", -0.25 -> "-0.25").
    QString fsTexto() const;

private:
    static qint64 fiRedondear(double d) {
        if (std::isnan(d)) return 0;
        constexpr double dLimite = 9.2e18;   // infinities saturate too
        if (d >= dLimite) return static_cast<qint64>(dLimite);
        if (d <= -dLimite) return -static_cast<qint64>(dLimite);
        return static_cast<qint64>(std::nearbyint(d));
    }
    template <typename T>
    static qint64 fiPorDiezMil(T i) {
        if constexpr (std::is_unsigned_v<T>) {
            if (static_cast<unsigned long long>(i) > static_cast<unsigned long long>(kMaximo / 10000))
                return kMaximo;
        }
        qint64 r = 0;
        if (__builtin_mul_overflow(static_cast<qint64>(i), qint64(10000), &r))
            return i < 0 ? kMinimo : kMaximo;
        return r;
    }
    static constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();
    static constexpr qint64 kMinimo = std::numeric_limits<qint64>::min();
    qint64 m_iUnidades = 0;
};
