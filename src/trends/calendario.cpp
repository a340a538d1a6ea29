/*
 * Gregorian date arithmetic on tFechaHora, with every day 86400 seconds: month and year lengths,
 * day of year, days between years, seconds between two date-times, adding seconds, and text forms.
 * A difference is the seconds into each date's own year plus the whole years between them. An
 * addition steps whole days with diaSiguiente or diaAnterior and then fixes the time of day.
 * SegundosDesde keeps the seconds up to the midnight of the last date it saw, so a run of samples
 * on one date costs only a time-of-day sum.
 */
#include "trends/calendario.h"

#include "platform/numeros.h"

#include <limits>

// February asks feDiasDelAnno, so it has 29 days exactly in a 366-day year. A month outside 1 to
// 12 gives 0.
qint16 fiDiasDelMes(qint32 iMes, qint32 lAnno)
{
    switch (iMes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return feDiasDelAnno(lAnno) == 366 ? 29 : 28;
    default: return 0;
    }
}

qint16 feDiasDelAnno(qint32 iAnno)
{
    // 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
    const bool bBisiesto = (iAnno % 4 == 0 && iAnno % 100 != 0) || iAnno % 400 == 0;
    return bBisiesto ? 366 : 365;
}

// Adds the days of the whole months before lMes to lDia: 1 March of a leap year gives 31 + 29 + 1
// = 61.
qint16 fiDiaDelAnno(qint32 lMes, qint32 lDia, qint32 lAnno)
{
    qint32 lDias = 0;
    for (qint32 m = 1; m < lMes && m <= 12; ++m)   // months beyond 12 add nothing
        lDias += fiDiasDelMes(m, lAnno);
    return static_cast<qint16>(lDias + lDia);
}

qint32 feDiasEntreAnnos(qint32 lAnno1, qint32 lAnno2)
{
    if (lAnno2 <= lAnno1)
        return 0;
    // Whole 400-year cycles at once, so a far year cannot make a long loop.
    qint64 lDias = 0;
    qint64 a = lAnno1;
    // Every 400-year cycle holds 97 leap years, 146097 days. From 2000 to 2401 that is one cycle,
    // then year 2400 alone adds 366, for 146463 in all.
    const qint64 lCiclos = (qint64(lAnno2) - a) / 400;
    lDias += lCiclos * 146097;
    a += lCiclos * 400;
    for (; a < lAnno2; ++a)
        lDias += feDiasDelAnno(static_cast<qint32>(a));
    return lDias > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : qint32(lDias);
}

namespace {

qint64 segundoDelAnno(const tFechaHora& f)
{
    return (qint64(fiDiaDelAnno(f.lMes, f.lDia, f.lAnno)) - 1) * 86400 + qint64(f.lHora) * 3600
        + qint64(f.lMinuto) * 60 + f.lSegundo;
}

void diaSiguiente(tFechaHora& f)
{
    ++f.lDia;
    if (f.lDia > fiDiasDelMes(f.lMes, f.lAnno)) {
        f.lDia = 1;
        ++f.lMes;
        if (f.lMes > 12) {
            f.lMes = 1;
            ++f.lAnno;
        }
    }
}

// The day is set only after the month and year are settled, so 1 March of a leap year steps back
// to 29 February.
void diaAnterior(tFechaHora& f)
{
    --f.lDia;
    if (f.lDia < 1) {
        --f.lMes;
        if (f.lMes < 1) {
            f.lMes = 12;
            --f.lAnno;
        }
        f.lDia = fiDiasDelMes(f.lMes, f.lAnno);
    }
}

QString dosDigitos(qint32 l)
{
    const QString s = plataforma::fsNumeroEntero(l);
    return (l >= 0 && l < 10) ? QStringLiteral("0") + s : s;
}

}

qint32 flSegundosEntreFechas(const tFechaHora& a, const tFechaHora& b)
{
    if (a.fbSinFecha())
        return -1;
    const qint32 aa[6] = {a.lAnno, a.lMes, a.lDia, a.lHora, a.lMinuto, a.lSegundo};
    const qint32 bb[6] = {b.lAnno, b.lMes, b.lDia, b.lHora, b.lMinuto, b.lSegundo};
    // Compares field by field from the year down. The first field where B is smaller makes B
    // earlier than A; the first where it is larger ends the check. Equal date-times pass and give
    // 0.
    for (int i = 0; i < 6; ++i) {
        if (bb[i] < aa[i])
            return -1;
        if (bb[i] > aa[i])
            break;
    }
    // Within one year the difference of seconds-of-year is the answer; each whole year from A's up
    // to B's adds its days. From 31/12 23:59:00 of a non-leap year to the next 1/1 00:00:00: 0 −
    // 31535940 + 365 × 86400 = 60.
    qint64 r = segundoDelAnno(b) - segundoDelAnno(a);
    if (a.lAnno < b.lAnno)
        r += qint64(86400) * feDiasEntreAnnos(a.lAnno, b.lAnno);
    if (r > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (r < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(r);
}

tFechaHora fSumarSegundos(qint32 lSegundos, const tFechaHora& f)
{
    tFechaHora r = f;
    // The shift is first taken as rounded hours, then whole days of those hours, and the rest
    // stays in seconds. For example, 86399 s gives 24 h, which is one day forward, and a rest of
    // −1 s.
    const qint64 lHoras = plataforma::flRedondearPar(lSegundos / 3600.0);
    const qint64 lDias = lHoras / 24;
    const qint64 lResto = lSegundos - lDias * 86400;
    if (lDias > 0)
        for (qint64 d = 0; d < lDias; ++d) diaSiguiente(r);
    else
        for (qint64 d = 0; d < -lDias; ++d) diaAnterior(r);
    qint64 lSegundoDelDia = lResto + qint64(r.lHora) * 3600 + qint64(r.lMinuto) * 60 + r.lSegundo;
    // The rest plus the time of day can leave the day by one either way, and one day step brings
    // it back. With the 86399 s from 00:00:00: −1 becomes 86399 with a day back, so the result is
    // the same day at 23:59:59.
    if (lSegundoDelDia < 0) {
        lSegundoDelDia += 86400;
        diaAnterior(r);
    }
    if (lSegundoDelDia >= 86400) {
        lSegundoDelDia -= 86400;
        diaSiguiente(r);
    }
    r.lHora = static_cast<qint32>(lSegundoDelDia / 3600);
    r.lMinuto = static_cast<qint32>((lSegundoDelDia % 3600) / 60);
    r.lSegundo = static_cast<qint32>(lSegundoDelDia % 60);
    return r;
}

QString fsTextoFecha(const tFechaHora& f, bool bConSeparadores)
{
    const QString sAnno = plataforma::fsNumeroEntero(f.lAnno);
    if (bConSeparadores)
        return dosDigitos(f.lDia) + '/' + dosDigitos(f.lMes) + '/' + sAnno + ' ' + dosDigitos(f.lHora) + ':'
            + dosDigitos(f.lMinuto) + ':' + dosDigitos(f.lSegundo);
    return sAnno + dosDigitos(f.lMes) + dosDigitos(f.lDia) + dosDigitos(f.lHora) + dosDigitos(f.lMinuto)
        + dosDigitos(f.lSegundo);
}

QString fsSumarSegundos(qint32 lSegundos, const tFechaHora& f, bool bConSeparadores)
{
    return fsTextoFecha(fSumarSegundos(lSegundos, f), bConSeparadores);
}

tFechaHora fFechaDeSello(const QString& sSello)
{
    auto pieza = [&](int iDesde, int iLargo) {
        return static_cast<qint32>(plataforma::flRedondearPar(plataforma::fdValorTexto(sSello.mid(iDesde, iLargo))));
    };
    // Pieces by position: four digits of year, then two each for month, day, hour, minute and
    // second.
    return {pieza(0, 4), pieza(4, 2), pieza(6, 2), pieza(8, 2), pieza(10, 2), pieza(12, 2)};
}

qint32 SegundosDesde::operator()(const tFechaHora& b)
{
    // Only A's own date takes this path. A B earlier in the day gets -1, as flSegundosEntreFechas
    // would give.
    if (b.lAnno == m_a.lAnno && b.lMes == m_a.lMes && b.lDia == m_a.lDia && !m_a.fbSinFecha()) {
        // A's own date: the time fields decide the order, and the seconds are their difference.
        const bool bAntes = b.lHora != m_a.lHora       ? b.lHora < m_a.lHora
                            : b.lMinuto != m_a.lMinuto ? b.lMinuto < m_a.lMinuto
                                                       : b.lSegundo < m_a.lSegundo;
        if (bAntes)
            return -1;
        const qint64 r = (qint64(b.lHora) - m_a.lHora) * 3600 + (qint64(b.lMinuto) - m_a.lMinuto) * 60
            + (qint64(b.lSegundo) - m_a.lSegundo);
        return static_cast<qint32>(qBound(qint64(std::numeric_limits<qint32>::min()), r,
                                          qint64(std::numeric_limits<qint32>::max())));
    }
    if (m_lBase < 0 || b.lAnno != m_lAnno || b.lMes != m_lMes || b.lDia != m_lDia) {
        // Cleared first, so a B that returns early below leaves no base that a later call could
        // reuse.
        m_lBase = -1;
        // Only a date after A's own date orders before any time is looked at: then the seconds
        // are the midnight's plus the time of day, whatever the time fields hold.
        const bool bDespues = !m_a.fbSinFecha()
            && (b.lAnno != m_a.lAnno ? b.lAnno > m_a.lAnno
                                     : (b.lMes != m_a.lMes ? b.lMes > m_a.lMes : b.lDia > m_a.lDia));
        if (!bDespues)
            return flSegundosEntreFechas(m_a, b);
        m_lAnno = b.lAnno;
        m_lMes = b.lMes;
        m_lDia = b.lDia;
        // The base runs to B's midnight. With A at 08:00:00 and B the next day at 06:30:00: 57600
        // + 23400 = 81000 seconds.
        m_lBase = flSegundosEntreFechas(m_a, {b.lAnno, b.lMes, b.lDia, 0, 0, 0});
        if (m_lBase < 0)
            return flSegundosEntreFechas(m_a, b);
    }
    const qint64 r = m_lBase + qint64(b.lHora) * 3600 + qint64(b.lMinuto) * 60 + b.lSegundo;
    return static_cast<qint32>(qBound(qint64(std::numeric_limits<qint32>::min()), r,
                                      qint64(std::numeric_limits<qint32>::max())));
}
