#pragma once
#include <QString>
#include <QtGlobal>

// The chart's own calendar: Gregorian, every day 86400 seconds, no time zones. A date-time is six
// whole numbers; a year, month or day of 0 means "no date". Nothing is validated: fields out of
// their ranges are used as they stand. None of these functions has side effects.
struct tFechaHora {
    qint32 lAnno = 0;
    qint32 lMes = 0;
    qint32 lDia = 0;
    qint32 lHora = 0;
    qint32 lMinuto = 0;
    qint32 lSegundo = 0;
    bool fbSinFecha() const { return lAnno == 0 || lMes == 0 || lDia == 0; }
    bool operator==(const tFechaHora&) const = default;
};

qint16 fiDiasDelMes(qint32 iMes, qint32 lAnno);      // 0 for a month outside 1 to 12
qint16 feDiasDelAnno(qint32 iAnno);                  // 366 or 365
qint16 fiDiaDelAnno(qint32 lMes, qint32 lDia, qint32 lAnno);   // 1 January is 1
qint32 feDiasEntreAnnos(qint32 lAnno1, qint32 lAnno2);         // 0 unless the second is later

// Seconds from A to B; -1 when A has no date or B lies before A. Results beyond 32 bits saturate.
// (The chart's fall-back to the last hour for a start without a date is the chart's business.)
qint32 flSegundosEntreFechas(const tFechaHora& a, const tFechaHora& b);

// flSegundosEntreFechas from one fixed date-time A, for many B in a row: the seconds up to the
// midnight of B's date are kept while the date stays the same, as it does along a trend file, and
// on A's own date only the times are compared.
class SegundosDesde {
public:
    explicit SegundosDesde(const tFechaHora& a) : m_a(a) {}
    qint32 operator()(const tFechaHora& b);
private:
    tFechaHora m_a;
    qint32 m_lAnno = 0, m_lMes = 0, m_lDia = 0;
    qint64 m_lBase = -1;   // seconds from A to the midnight of that date; -1 none kept
};

// The date-time lSegundos seconds after f (negative: before).
tFechaHora fSumarSegundos(qint32 lSegundos, const tFechaHora& f);
// The same as text: "dd/MM/yyyy hh:mm:ss" with separators, "yyyyMMddhhmmss" without.
QString fsSumarSegundos(qint32 lSegundos, const tFechaHora& f, bool bConSeparadores);
QString fsTextoFecha(const tFechaHora& f, bool bConSeparadores);

// A 14-character stamp "yyyyMMddhhmmss" taken back by position; each piece is the number it
// begins with (0 when none), rounded.
tFechaHora fFechaDeSello(const QString& sSello);
