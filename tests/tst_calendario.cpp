// The chart's calendar: month and year lengths, day of the year, seconds between two date-times and
// a date-time moved by seconds in both text forms, across month ends, year ends and leap years.
#include "trends/calendario.h"

#include <QtTest>

namespace {
// Arguments come day first, as dates are written in the text form. The braces then list year,
// month, day, hour, minute and second. Time parts default to zero, so fecha(1, 1, 2024) is
// midnight on 1 January 2024.
tFechaHora fecha(int d, int m, int a, int h = 0, int mi = 0, int s = 0) { return {a, m, d, h, mi, s}; }
}

// Registers tFechaHora with Qt's meta-type system so it can be a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(tFechaHora)

class TstCalendario : public QObject {
    Q_OBJECT
private slots:
    // The rows cover each leap-year case. Divisible by 4 is leap (2024). Divisible by 100 is not
    // (2100), unless also divisible by 400 (2000, 2400). Months 0 and 13 give 0 days, while the
    // year length is still given for the year.
    void longitudes_data()
    {
        QTest::addColumn<int>("iMes");
        QTest::addColumn<int>("iAnno");
        QTest::addColumn<int>("iDiasMes");
        QTest::addColumn<int>("iDiasAnno");
        QTest::newRow("febrero 2024") << 2 << 2024 << 29 << 366;
        QTest::newRow("febrero 2000") << 2 << 2000 << 29 << 366;
        QTest::newRow("febrero 2023") << 2 << 2023 << 28 << 365;
        QTest::newRow("febrero 2100") << 2 << 2100 << 28 << 365;
        QTest::newRow("febrero 2400") << 2 << 2400 << 29 << 366;
        QTest::newRow("abril") << 4 << 2023 << 30 << 365;
        QTest::newRow("diciembre") << 12 << 2023 << 31 << 365;
        QTest::newRow("mes 0") << 0 << 2024 << 0 << 366;
        QTest::newRow("mes 13") << 13 << 2024 << 0 << 366;
    }
    void longitudes()
    {
        QFETCH(int, iMes);
        QFETCH(int, iAnno);
        QFETCH(int, iDiasMes);
        QFETCH(int, iDiasAnno);
        // The results are cast to int so they compare against the int columns.
        QCOMPARE(int(fiDiasDelMes(iMes, iAnno)), iDiasMes);
        QCOMPARE(int(feDiasDelAnno(iAnno)), iDiasAnno);
    }

    // 1 March is day 61 in 2000 (31 + 29 + 1) and day 60 in 2023 (31 + 28 + 1). feDiasEntreAnnos
    // counts from the first year up to, but not including, the second: 2023 to 2025 is 365 + 366 =
    // 731. Equal or reversed years give 0.
    void diaDelAnnoYDiasEntreAnnos()
    {
        QCOMPARE(int(fiDiaDelAnno(12, 31, 2024)), 366);
        QCOMPARE(int(fiDiaDelAnno(3, 1, 2000)), 61);
        QCOMPARE(int(fiDiaDelAnno(3, 1, 2023)), 60);
        QCOMPARE(int(fiDiaDelAnno(1, 1, 2023)), 1);
        QCOMPARE(feDiasEntreAnnos(2023, 2025), 731);
        QCOMPARE(feDiasEntreAnnos(2024, 2024), 0);
        QCOMPARE(feDiasEntreAnnos(2025, 2023), 0);
        // 400 years hold 97 leap days: 400 × 365 + 97 = 146097.
        QCOMPARE(feDiasEntreAnnos(2000, 2400), 146097);
    }

    // The result is B minus A in seconds, so it is negative when B is earlier. Two years across
    // 2024 give 731 × 86400 = 63158400. Noon on 28 February to noon on 1 March 2024 spans 29
    // February, which is 2 × 86400 = 172800. A zero year, month or day in A gives -1, the same
    // value as the one-second backward row.
    void segundosEntreFechas_data()
    {
        QTest::addColumn<tFechaHora>("a");
        QTest::addColumn<tFechaHora>("b");
        QTest::addColumn<int>("lSegundos");
        QTest::newRow("fin de año, un segundo") << fecha(31, 12, 2023, 23, 59, 59) << fecha(1, 1, 2024) << 1;
        QTest::newRow("fin de año, un día") << fecha(31, 12, 2023) << fecha(1, 1, 2024) << 86400;
        QTest::newRow("dos años con bisiesto") << fecha(1, 1, 2023) << fecha(1, 1, 2025) << 63158400;
        QTest::newRow("iguales") << fecha(5, 3, 2024, 7, 8, 9) << fecha(5, 3, 2024, 7, 8, 9) << 0;
        QTest::newRow("B un segundo antes") << fecha(5, 3, 2024, 7, 8, 9) << fecha(5, 3, 2024, 7, 8, 8) << -1;
        QTest::newRow("29 de febrero") << fecha(28, 2, 2024, 12) << fecha(1, 3, 2024, 12) << 172800;
        QTest::newRow("A sin año") << fecha(1, 1, 0) << fecha(1, 1, 2024) << -1;
        QTest::newRow("A sin mes") << fecha(1, 0, 2024) << fecha(1, 1, 2024) << -1;
        QTest::newRow("A sin día") << fecha(0, 1, 2024) << fecha(1, 1, 2024) << -1;
        QTest::newRow("una hora") << fecha(1, 3, 2024, 10) << fecha(1, 3, 2024, 11) << 3600;
    }
    void segundosEntreFechas()
    {
        QFETCH(tFechaHora, a);
        QFETCH(tFechaHora, b);
        QFETCH(int, lSegundos);
        QCOMPARE(flSegundosEntreFechas(a, b), lSegundos);
    }

    // Rows move across midnight, month ends, year ends and leap days in both directions. With
    // separators the text is dd/mm/yyyy hh:mm:ss; without them it is yyyymmddhhmmss. For example,
    // 31 January at 20:00 plus 16200 s (4 h 30 min) gives 01/02/2024 00:30:00.
    void sumarSegundos_data()
    {
        QTest::addColumn<int>("lSegundos");
        QTest::addColumn<tFechaHora>("f");
        QTest::addColumn<bool>("bConSeparadores");
        QTest::addColumn<QString>("sTexto");
        QTest::newRow("+1 a fin de año") << 1 << fecha(31, 12, 2023, 23, 59, 59) << true << "01/01/2024 00:00:00";
        QTest::newRow("-1 a año nuevo") << -1 << fecha(1, 1, 2024) << true << "31/12/2023 23:59:59";
        QTest::newRow("+3600 a medianoche") << 3600 << fecha(5, 3, 2024, 23) << true << "06/03/2024 00:00:00";
        QTest::newRow("+16200 fin de mes") << 16200 << fecha(31, 1, 2024, 20) << true << "01/02/2024 00:30:00";
        QTest::newRow("bisiesto 2000") << 3600 << fecha(28, 2, 2000, 23) << true << "29/02/2000 00:00:00";
        QTest::newRow("no bisiesto 2100") << 3600 << fecha(28, 2, 2100, 23) << true << "01/03/2100 00:00:00";
        QTest::newRow("-30 días") << -2592000 << fecha(15, 3, 2024, 10) << true << "14/02/2024 10:00:00";
        QTest::newRow("sin separadores, -3600") << -3600 << fecha(1, 3, 2024, 0, 30) << false << "20240229233000";
        QTest::newRow("sin separadores, 0") << 0 << fecha(5, 3, 2024, 7, 8, 9) << false << "20240305070809";
        QTest::newRow("+1 día a 29/02") << 86400 << fecha(29, 2, 2024, 10, 15, 37) << true << "01/03/2024 10:15:37";
        QTest::newRow("-1 día a 01/03") << -86400 << fecha(1, 3, 2024, 10, 15, 37) << true << "29/02/2024 10:15:37";
        QTest::newRow("-15 s") << -15 << fecha(1, 3, 2024, 10, 0, 10) << false << "20240301095955";
        // 84600 s is 23 h 30 min, so midnight on 1 January moves to 23:30 on the same day.
        QTest::newRow("media hora redondea a par") << 84600 << fecha(1, 1, 2024) << true << "01/01/2024 23:30:00";
    }
    void sumarSegundos()
    {
        QFETCH(int, lSegundos);
        QFETCH(tFechaHora, f);
        QFETCH(bool, bConSeparadores);
        QFETCH(QString, sTexto);
        QCOMPARE(fsSumarSegundos(lSegundos, f, bConSeparadores), sTexto);
        // The text without separators reads back to the same date-time.
        QCOMPARE(fFechaDeSello(fsSumarSegundos(lSegundos, f, false)), fSumarSegundos(lSegundos, f));
    }

    // The stamp is read by position: four digits of year, then two each for month, day, hour,
    // minute and second. An empty stamp gives a default tFechaHora. In "2024ab" the year is read,
    // and the unreadable month and missing day come out as zero.
    void selloPorPosicion()
    {
        QCOMPARE(fFechaDeSello("20240229233015"), fecha(29, 2, 2024, 23, 30, 15));
        QCOMPARE(fFechaDeSello(""), tFechaHora());
        QCOMPARE(fFechaDeSello("2024ab"), fecha(0, 0, 2024));
    }

    void segundosDesdeUnInicioFijo()
    {
        // The memo along a file gives what the plain computation gives, in every order of dates.
        const tFechaHora a = fecha(29, 2, 2024, 10, 30, 15);
        // SegundosDesde keeps the start A fixed and answers the seconds from A to each B. The list
        // is unsorted and mixes earlier, equal and later dates, out-of-range and negative times,
        // and an all-zero date. Whatever the object keeps between calls must still match
        // flSegundosEntreFechas.
        SegundosDesde segundos(a);
        const QList<tFechaHora> aB = {
            fecha(29, 2, 2024, 10, 30, 14), fecha(29, 2, 2024, 10, 30, 15), fecha(29, 2, 2024, 23, 59, 59),
            fecha(1, 3, 2024), fecha(1, 3, 2024, 0, 0, 1), fecha(1, 3, 2024, 30, 70, 99), fecha(28, 2, 2024, 23),
            fecha(1, 3, 2024, 5), fecha(31, 12, 2025, 23, 59, 59), fecha(1, 3, 2024, -1), fecha(0, 0, 0),
            fecha(29, 2, 2024, 9), fecha(45, 2, 2024)};
        for (const tFechaHora& b : aB) QCOMPARE(segundos(b), flSegundosEntreFechas(a, b));
        // A start with day 0 gives -1, as the plain function does for such an A.
        SegundosDesde sinFecha(fecha(0, 3, 2024));
        QCOMPARE(sinFecha(fecha(1, 3, 2024)), -1);
    }

    // Day 45 of January is read as 14 February (day 45 of the year), and 1 March 2024 is day 61,
    // so the gap is 16 days. 1900 to 2100 is about 6.3 × 10⁹ seconds, which is over 32 bits, so
    // the result stops at the qint32 maximum. Hour 30 carries over: 1 January at 30:00 prints as 2
    // January at 06:00.
    void fueraDeRangoNoFalla()
    {
        // Days and hours out of range are used as they stand; results stay within 32 bits.
        QCOMPARE(flSegundosEntreFechas(fecha(45, 1, 2024), fecha(1, 3, 2024)), 16 * 86400);
        QCOMPARE(flSegundosEntreFechas(fecha(1, 1, 1900), fecha(1, 1, 2100)), std::numeric_limits<qint32>::max());
        QCOMPARE(fsSumarSegundos(0, fecha(1, 1, 2024, 30), true), "02/01/2024 06:00:00");
    }
};

// No application object is built, because these tests call only plain date functions.
QTEST_APPLESS_MAIN(TstCalendario)
#include "tst_calendario.moc"
