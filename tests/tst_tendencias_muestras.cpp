// One line of a trend file read as a sample, and the number parse of its value: what the reading
// rule takes and what it refuses, and every value equal to a full parse of its text.
#include "trends/muestra_tendencia.h"
#include "trends/tendencias.h"

#include <QDate>
#include <QTime>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include <locale.h>
#include <stdlib.h>

namespace {

// The number a text in C form ('.' and 'e') stands for, parsed whole by the C library in the C
// locale, whatever the process's locale: the parse every value must match to the bit.
double fdComoEnC(const QByteArray& c)
{
    static const locale_t kC = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(c.constData(), nullptr, kC);
}

bool fbMismoDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

QString fsDouble(double d) { return QString::number(d, 'g', 17); }

// A stamp's fields read digit by digit.
tFechaHora fFechaEsperada(const QByteArray& sello)
{
    auto campo = [&](int i, int n) { return sello.mid(i, n).toInt(); };
    return {campo(0, 4), campo(4, 2), campo(6, 2), campo(8, 2), campo(10, 2), campo(12, 2)};
}

QByteArray lineaCon(const QByteArray& valor) { return "\"20240301102030;" + valor + '"'; }

}

class TstTendenciasMuestras : public QObject {
    Q_OBJECT
private slots:
    // A line is a sample only in the form the logger writes: a quote, 14 digits of a real date
    // and time, ";", a number and a quote. The number may have "," or "." as its decimal point,
    // an E or D exponent and blanks around it, or be one of the logger's texts for a value that
    // is not a number (read as 0). Its value is what the C library's full parse gives for the
    // same number in C form (comoEnC); an empty comoEnC: the line is no sample.
    void lineaDeTendencia_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QByteArray>("comoEnC");
        auto acepta = [](const char* nombre, const QByteArray& valor, const QByteArray& c) {
            QTest::newRow(nombre) << lineaCon(valor) << c;
        };
        auto rechaza = [](const char* nombre, const QByteArray& linea) { QTest::newRow(nombre) << linea << QByteArray(); };

        // What the logger writes.
        acepta("registro: decimales", "230.1", "230.1");
        acepta("registro: negativo", "-1", "-1");
        acepta("registro: cero", "0", "0");
        acepta("registro: 15 cifras", "123456789012345", "123456789012345");
        acepta("registro: exponente negativo", "1.5e-07", "1.5e-07");
        acepta("registro: exponente positivo", "1.23456789012345e+20", "1.23456789012345e+20");
        acepta("registro: no es un número", "NaN", "0");
        acepta("registro: infinito", "Inf", "0");
        acepta("registro: menos infinito", "-Inf", "0");
        // What a person or an older logger may have written.
        acepta("coma decimal", "12,5", "12.5");
        acepta("coma y exponente E", "1,5E-05", "1.5e-05");
        acepta("exponente D", "1.5D2", "1.5e2");
        acepta("exponente d con coma", "2,5d-3", "2.5e-3");
        acepta("exponente con +", "1E+3", "1e3");
        acepta("signo +", "+7", "7");
        acepta("sin parte entera", ".5", "0.5");
        acepta("sin parte entera, coma", "-,25", "-0.25");
        acepta("punto al final", "5.", "5");
        acepta("menos cero", "-0", "-0");
        acepta("blancos alrededor", " 7 ", "7");
        acepta("tabuladores alrededor", "\t-2,5\t", "-2.5");
        acepta("texto del registro entre blancos", " NaN ", "0");
        acepta("ceros a la izquierda", "000000000000000000000012.5", "12.5");
        // Numbers a short-cut parse could round differently from a full one.
        acepta("20 cifras", "12345678901234567890", "12345678901234567890");
        acepta("2^53 + 1, a medio camino", "9007199254740993", "9007199254740993");
        acepta("2^53 + 1 con coma", "9007199254740993,0", "9007199254740993.0");
        acepta("muchos decimales", "0.1000000000000000055511151231257827", "0.1000000000000000055511151231257827");
        acepta("muchos decimales con coma", "0,1000000000000000055511151231257827", "0.1000000000000000055511151231257827");
        acepta("potencia de diez de 23", "1e23", "1e23");
        acepta("mantisa de 2^53 + 2 y exponente", "9007199254740994e-5", "9007199254740994e-5");
        acepta("cien cifras con coma", "1" + QByteArray(99, '0') + ",5", "1" + QByteArray(99, '0') + ".5");
        // At and beyond the ends of a double.
        acepta("el mayor double", "1.7976931348623157e308", "1.7976931348623157e308");
        acepta("pasado el mayor double", "1.7976931348623159e308", "1.7976931348623159e308");
        acepta("exponente enorme", "1E400", "1e400");
        acepta("exponente enorme, coma y D", "-1,5D400", "-1.5e400");
        acepta("exponente de 20 cifras", "1E99999999999999999999", "1e99999999999999999999");
        acepta("cero con exponente enorme", "0E99999", "0");
        acepta("subnormal", "4.9E-324", "4.9e-324");
        acepta("subnormal con coma", "2,5e-320", "2.5e-320");
        acepta("diminuto", "1E-400", "1e-400");
        acepta("diminuto negativo", "-1,5D-400", "-1.5e-400");
        acepta("diminuto, exponente de 20 cifras", "81.5E-99999999999999999999", "81.5e-99999999999999999999");
        // Dates at the ends of what is real.
        QTest::newRow("29 de febrero de 2024") << QByteArray("\"20240229235959;3\"") << QByteArray("3");
        QTest::newRow("29 de febrero de 2000") << QByteArray("\"20000229000000;3\"") << QByteArray("3");
        QTest::newRow("año 1") << QByteArray("\"00010101000000;3\"") << QByteArray("3");
        QTest::newRow("año 9999") << QByteArray("\"99991231235959;3\"") << QByteArray("3");

        // Values that are no number, or a number and something more.
        rechaza("valor vacío", lineaCon(""));
        rechaza("solo blancos", lineaCon("  "));
        rechaza("letras", lineaCon("abc"));
        rechaza("nan en minúsculas", lineaCon("nan"));
        rechaza("inf en minúsculas", lineaCon("inf"));
        rechaza("+Inf", lineaCon("+Inf"));
        rechaza("-NaN", lineaCon("-NaN"));
        rechaza("Infinity", lineaCon("Infinity"));
        rechaza("signo solo", lineaCon("-"));
        rechaza("signo y punto", lineaCon("+."));
        rechaza("número y letra", lineaCon("12x"));
        rechaza("número, blanco y letra", lineaCon("12 x"));
        rechaza("blanco dentro", lineaCon("1 5"));
        rechaza("blanco tras el signo", lineaCon("- 5"));
        rechaza("dos puntos decimales", lineaCon("1.5.2"));
        rechaza("miles con punto", lineaCon("1.234,5"));
        rechaza("dos comas", lineaCon("1,5,5"));
        rechaza("exponente sin cifras", lineaCon("2E"));
        rechaza("exponente con signo sin cifras", lineaCon("2E+"));
        rechaza("exponente D sin cifras", lineaCon("2D-"));
        rechaza("exponente con decimales", lineaCon("1E2.5"));
        rechaza("dos exponentes", lineaCon("1E2E3"));
        rechaza("hexadecimal", lineaCon("0x1A"));
        rechaza("tres campos", lineaCon("9;10"));
        rechaza("comilla en el valor", lineaCon("1\"2"));
        rechaza("valor entre comillas con ;", QByteArray("\"20240301102030;\"12;5\"\""));
        // Stamps of no real date or time.
        rechaza("año 0", QByteArray("\"00000301102030;7\""));
        rechaza("mes 0", QByteArray("\"20240001102030;7\""));
        rechaza("mes 13", QByteArray("\"20241301102030;7\""));
        rechaza("día 0", QByteArray("\"20240300102030;7\""));
        rechaza("31 de abril", QByteArray("\"20240431102030;7\""));
        rechaza("30 de febrero", QByteArray("\"20240230102030;7\""));
        rechaza("29 de febrero de 2023", QByteArray("\"20230229102030;7\""));
        rechaza("29 de febrero de 1900", QByteArray("\"19000229102030;7\""));
        rechaza("hora 24", QByteArray("\"20240301242030;7\""));
        rechaza("minuto 60", QByteArray("\"20240301106030;7\""));
        rechaza("segundo 60", QByteArray("\"20240301102060;7\""));
        // Stamps and lines out of the logger's form.
        rechaza("letra en el sello", QByteArray("\"2024x301102030;7\""));
        rechaza("blanco en el sello", QByteArray("\"2024030110203 ;7\""));
        rechaza("sello corto", QByteArray("\"2024030110203;7\""));
        rechaza("sello largo", QByteArray("\"202403011020300;7\""));
        rechaza("sello con signo", QByteArray("\"+0240301102030;7\""));
        rechaza("sin punto y coma", QByteArray("\"20240301102030\""));
        rechaza("primero vacío", QByteArray("\";20240301102030\""));
        rechaza("sello entre comillas con ;", QByteArray("\"\"2024;0301102030\";7\""));
        rechaza("comillas en el sello", QByteArray("\"2024\"0301\"102030;6\""));
        rechaza("escritura cortada y pegada", QByteArray("\"202403\"20240302100040;1020\""));
        rechaza("sin comillas", QByteArray("20240301102030;7"));
        rechaza("sin la comilla final", QByteArray("\"20240301102030;7"));
        rechaza("sin la comilla inicial", QByteArray("20240301102030;7\""));
        rechaza("CR tras la comilla", QByteArray("\"20240301102030;7\"\r"));
        rechaza("blanco tras la comilla", QByteArray("\"20240301102030;7\" "));
        rechaza("dos caracteres", QByteArray("\"\""));
        rechaza("nada", QByteArray());
    }
    void lineaDeTendencia()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QByteArray, comoEnC);
        tMuestraTendencia m;
        m.dValor = 123;
        const bool bMuestra = fbLeerLineaTendencia(linea.constData(), linea.size(), m);
        QCOMPARE(bMuestra, !comoEnC.isEmpty());
        if (!bMuestra)
            return;
        QCOMPARE(m.f, fFechaEsperada(linea.mid(1, 14)));
        const double dEsperado = fdComoEnC(comoEnC);
        QVERIFY2(fbMismoDouble(m.dValor, dEsperado), qPrintable(fsDouble(m.dValor) + " en vez de " + fsDouble(dEsperado)));
    }

    // Every date and time of a stamp, field by field from 00 to 99: a sample exactly where the
    // calendar has that day and the clock that time.
    void fechasYHoras_data()
    {
        QTest::addColumn<int>("iAnno");
        for (const int a : {1, 4, 100, 1900, 1999, 2000, 2023, 2024, 2100, 9999})
            QTest::newRow(qPrintable(QString::number(a))) << a;
    }
    void fechasYHoras()
    {
        QFETCH(int, iAnno);
        auto probar = [&](int mes, int dia, int h, int m, int s) {
            char sello[15];
            std::snprintf(sello, sizeof sello, "%04d%02d%02d%02d%02d%02d", iAnno, mes, dia, h, m, s);
            const QByteArray linea = lineaCon("1").replace(1, 14, sello);
            tMuestraTendencia x;
            const bool bReal = QDate(iAnno, mes, dia).isValid() && QTime(h, m, s).isValid();
            if (fbLeerLineaTendencia(linea.constData(), linea.size(), x) != bReal)
                return false;
            return !bReal || x.f == tFechaHora{iAnno, mes, dia, h, m, s};
        };
        for (int mes = 0; mes < 100; ++mes)
            for (int dia = 0; dia < 100; ++dia)
                if (!probar(mes, dia, 12, 30, 30)) QFAIL(qPrintable(QString("día %1, mes %2").arg(dia).arg(mes)));
        for (int v = 0; v < 100; ++v) {
            if (!probar(6, 15, v, 30, 30)) QFAIL(qPrintable(QString("hora %1").arg(v)));
            if (!probar(6, 15, 12, v, 30)) QFAIL(qPrintable(QString("minuto %1").arg(v)));
            if (!probar(6, 15, 12, 30, v)) QFAIL(qPrintable(QString("segundo %1").arg(v)));
        }
    }

    // The leading-number parse: the number a text begins with, "," read as ".", an E or D
    // exponent, whatever follows it; 0 when there is none. Its value is what the C library's full
    // parse gives for that number in C form (comoEnC); fdValorConPunto also leaves the text with
    // its commas as points (sDespues).
    void numeroInicial_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<QByteArray>("comoEnC");
        QTest::addColumn<QString>("sDespues");
        QTest::newRow("coma") << "12,5" << QByteArray("12.5") << "12.5";
        QTest::newRow("punto") << "12.5" << QByteArray("12.5") << "12.5";
        QTest::newRow("vacío") << "" << QByteArray("0") << "";
        QTest::newRow("sin dígitos") << "abc" << QByteArray("0") << "abc";
        QTest::newRow("signo sin dígitos") << "-abc" << QByteArray("0") << "-abc";
        QTest::newRow("texto del registro") << "-Inf" << QByteArray("0") << "-Inf";
        QTest::newRow("exponente con coma") << "1,5E-05" << QByteArray("1.5e-05") << "1.5E-05";
        QTest::newRow("exponente D") << "1.5D2" << QByteArray("1.5e2") << "1.5D2";
        QTest::newRow("blancos, signo y letra") << "  -3x" << QByteArray("-3") << "  -3x";
        QTest::newRow("tabulador y +") << "\t+,5;" << QByteArray("0.5") << "\t+.5;";
        QTest::newRow("menos cero") << "-0" << QByteArray("-0") << "-0";
        QTest::newRow("exponente sin dígitos") << "2E" << QByteArray("2") << "2E";
        QTest::newRow("exponente con signo sin dígitos") << "1,5E+x" << QByteArray("1.5") << "1.5E+x";
        QTest::newRow("miles con coma") << "1.234,5" << QByteArray("1.234") << "1.234.5";
        QTest::newRow("dos exponentes") << "1E2E3" << QByteArray("1e2") << "1E2E3";
        QTest::newRow("muchos decimales") << "0,1000000000000000055511151231257827" << QByteArray("0.1000000000000000055511151231257827")
                                          << "0.1000000000000000055511151231257827";
        QTest::newRow("cien dígitos") << "1" + QString(99, '0') << QByteArray("1" + QByteArray(99, '0')) << "1" + QString(99, '0');
        QTest::newRow("cien decimales y exponente") << "0," + QString(99, '3') + "D5" << QByteArray("0." + QByteArray(99, '3') + "e5")
                                                    << "0." + QString(99, '3') + "D5";
        QTest::newRow("fuera de un double") << "-1e999" << QByteArray("-1e999") << "-1e999";
        QTest::newRow("pasado el mayor double") << "1,7976931348623159e308" << QByteArray("1.7976931348623159e308")
                                                << "1.7976931348623159e308";
        QTest::newRow("subnormal") << "4,9E-324x" << QByteArray("4.9e-324") << "4.9E-324x";
        QTest::newRow("diminuto negativo") << "-1e-400" << QByteArray("-1e-400") << "-1e-400";
        QTest::newRow("diminuto, exponente de 20 cifras") << "81.5E-99999999999999999999" << QByteArray("81.5e-99999999999999999999")
                                                          << "81.5E-99999999999999999999";
        QTest::newRow("exponente de 20 cifras") << "1E99999999999999999999" << QByteArray("1e99999999999999999999")
                                                << "1E99999999999999999999";
    }
    void numeroInicial()
    {
        QFETCH(QString, sTexto);
        QFETCH(QByteArray, comoEnC);
        QFETCH(QString, sDespues);
        const double dEsperado = fdComoEnC(comoEnC);
        const QByteArray texto = sTexto.toLatin1();
        const double dInicial = fdNumeroInicial(texto.constData(), texto.size());
        QVERIFY2(fbMismoDouble(dInicial, dEsperado), qPrintable(fsDouble(dInicial) + " en vez de " + fsDouble(dEsperado)));
        const double dConPunto = fdValorConPunto(sTexto);
        QVERIFY2(fbMismoDouble(dConPunto, dEsperado), qPrintable(fsDouble(dConPunto) + " en vez de " + fsDouble(dEsperado)));
        QCOMPARE(sTexto, sDespues);
    }

    // A sample's value is the number its text stands for, rounded once to a double, as a full
    // parse gives it: the logger's own texts of any double, and others of up to 26 digits, with
    // "," or "." and an E or D exponent, near and beyond what a double holds exactly and past
    // both ends of its range.
    void valoresRedondeadosUnaVez()
    {
        std::mt19937_64 azar(20240305);
        auto entre = [&](int a, int b) { return int(azar() % quint64(b - a + 1)) + a; };
        const char* const kDigitos = "0123456789";
        for (int k = 0; k < 200000; ++k) {
            QByteArray texto;
            if (k % 4 == 0) {
                double d;
                const quint64 bits = azar();
                std::memcpy(&d, &bits, sizeof d);
                if (!std::isfinite(d)) continue;
                texto = fsTextoValorTendencia(k % 8 == 0 ? d : std::ldexp(double(azar() >> 11), entre(-80, 40))).toLatin1();
            } else {
                if (entre(0, 3) == 0) texto += entre(0, 1) ? '-' : '+';
                const int iEnteros = entre(k % 3 ? 1 : 0, 12), iDecimales = entre(iEnteros ? 0 : 1, 14);
                for (int i = 0; i < iEnteros; ++i) texto += kDigitos[entre(0, 9)];
                if (iDecimales) texto += entre(0, 1) ? ',' : '.';
                for (int i = 0; i < iDecimales; ++i) texto += kDigitos[entre(0, 9)];
                if (entre(0, 2) == 0) {
                    // Mostly small exponents; one in eight reaches past either end of a double.
                    const int iExponente = entre(0, 7) == 0 ? entre(0, 340) : entre(0, 40);
                    texto += QByteArray("eEdD").at(entre(0, 3)) + QByteArray(entre(0, 1) ? "-" : "") + QByteArray::number(iExponente);
                }
            }
            // The same number in C form, parsed whole.
            QByteArray c = texto;
            c.replace(',', '.').replace('D', 'e').replace('d', 'e');
            const double dEsperado = fdComoEnC(c);
            const QByteArray linea = lineaCon(texto);
            tMuestraTendencia m;
            QVERIFY2(fbLeerLineaTendencia(linea.constData(), linea.size(), m), linea.constData());
            QVERIFY2(fbMismoDouble(m.dValor, dEsperado),
                     qPrintable(QString::fromLatin1(texto) + ": " + fsDouble(m.dValor) + " en vez de " + fsDouble(dEsperado)));
        }
    }
};

QTEST_GUILESS_MAIN(TstTendenciasMuestras)
#include "tst_tendencias_muestras.moc"
