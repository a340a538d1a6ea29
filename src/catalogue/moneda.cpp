/*
 * Out-of-line parts of the Moneda fixed-point value, which keeps ten-thousandths in a 64-bit
 * integer: conversion to a whole number with half-to-even rounding and a 32-bit saturating form,
 * sums and whole multiples that saturate instead of overflowing, and the shortest decimal text.
 */
#include "catalogue/moneda.h"

#include "platform/numeros.h"

qint64 Moneda::aEntero() const
{
    // Division truncates toward zero, so the remainder decides the rounding: 35000 units gives q
    // 3, r 5000, and q is odd, so it becomes 4; 25000 stays 2; -35000 gives -4.
    qint64 q = m_iUnidades / 10000;
    const qint64 r = m_iUnidades % 10000;   // same sign as the value
    const qint64 a = r < 0 ? -r : r;
    if (a > 5000 || (a == 5000 && (q % 2) != 0))
        q += r < 0 ? -1 : 1;
    return q;
}

qint32 Moneda::aEntero32() const
{
    const qint64 n = aEntero();
    if (n > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
    if (n < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(n);
}

Moneda Moneda::fcSumar(Moneda a, Moneda b)
{
    qint64 r = 0;
    // An overflowing sum has two operands of the same sign, so either one's sign picks the end.
    if (__builtin_add_overflow(a.m_iUnidades, b.m_iUnidades, &r))
        r = a.m_iUnidades < 0 ? kMinimo : kMaximo;
    return desdeUnidades(r);
}

Moneda Moneda::fcPorEntero(qint64 m) const
{
    qint64 r = 0;
    if (__builtin_mul_overflow(m_iUnidades, m, &r))
        r = (m_iUnidades < 0) != (m < 0) ? kMinimo : kMaximo;
    return desdeUnidades(r);
}

QString Moneda::fsTexto() const
{
    // Work on the magnitude as unsigned: the lowest value has no positive twin.
    const bool bNegativo = m_iUnidades < 0;
    const quint64 u = bNegativo ? 0 - static_cast<quint64>(m_iUnidades) : static_cast<quint64>(m_iUnidades);
    QString s = bNegativo ? QStringLiteral("-") : QString();
    s += plataforma::fsNumeroEntero(static_cast<qint64>(u / 10000));
    quint64 f = u % 10000;
    if (f != 0) {
        int iDigitos = 4;
        // Trailing zeros are stripped and the width shrinks with them: 2500 ten-thousandths gives
        // 25 in two digits ("0.25"), and 50 gives 5, padded to three digits ("0.005").
        while (f % 10 == 0) { f /= 10; --iDigitos; }
        s += QLatin1Char('.');
        s += plataforma::fsNumeroEntero(static_cast<qint64>(f)).rightJustified(iDigitos, QLatin1Char('0'));
    }
    return s;
}
