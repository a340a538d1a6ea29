// Decoding of register values: IEEE singles, bit fields, the bit image of a block, scale factors,
// and the fixed-point values they produce.
#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "catalogue/moneda.h"
#include "catalogue/identificacion_modelo.h"
#include "polling/decodificacion.h"
#include "polling/eventos.h"
#include "polling/formateo.h"
#include "polling/valores_calculados.h"

#include <QLocale>
#include <QtTest>

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>

namespace {

// One group holding the given properties, as the model builder leaves it (one spare element).
void srModeloCon(const QVector<tPropiedad> &aPropiedades)
{
    // Two groups are allocated, but iNumeroGrupos says one, so the second is the spare element the
    // model builder leaves at the end.
    aGrupos = QVector<tGrupo>(2);
    aGrupos[0].sNombre = QStringLiteral("MEDICIONES");
    aGrupos[0].Propiedades = aPropiedades;
    // A default property goes after the real ones as the spare, and iNumeroPropiedades counts only
    // the real ones, so an index equal to the count reaches the spare but is not counted.
    aGrupos[0].Propiedades.append(tPropiedad());
    aGrupos[0].iNumeroPropiedades = static_cast<qint16>(aPropiedades.size());
    iNumeroGrupos = 1;
}

}

class TstDecodificacion : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test function; it empties the global model and resets the
    // global Identificacion so one test's groups, model name or version flags never leak into the
    // next.
    void cleanup();

    // Fixed-point values
    void monedaTexto_data();
    // The rows imply four decimal places: 2300000 units print as "230" and 10005 as "1.0005";
    // trailing zeros are dropped, thousands are never grouped, and both ends of the qint64 range
    // print without overflow.
    void monedaTexto();
    void monedaEnteroMitadesAPar_data();
    // Halves round to even: 25000 units (2.5) give 2 and 35000 (3.5) give 4, while 25001 (2.5001)
    // is past the half and gives 3.
    void monedaEnteroMitadesAPar();
    // Results outside the qint64 unit range clamp to its ends instead of wrapping.
    void monedaSatura();

    // Float conversion
    void flotante_data();
    void flotante();
    void flotanteSegunIdentificacion();

    // Bit fields
    void elevar_data();
    void elevar();
    void mascara_data();
    void mascara();
    void mascaraDePropiedad();

    // Bit image
    void imagenBits();
    void imagenPalabrasFueraDeRango();
    void imagenBloqueCorto();
    void imagenCamposYBordes();

    // Scaling
    void factor_data();
    void factor();
    void factorSegunIdentificacion();

    // Numbers under a Spanish locale
    void numerosConLocaleEspannol();
};

void TstDecodificacion::cleanup()
{
    srVaciarModelo();
    Identificacion = tIdentificacion();
}

void TstDecodificacion::monedaTexto_data()
{
    QTest::addColumn<qint64>("iUnidades");
    QTest::addColumn<QString>("sTexto");
    QTest::newRow("entero") << qint64(2300000) << "230";
    QTest::newRow("un decimal") << qint64(125000) << "12.5";
    QTest::newRow("menos un cuarto") << qint64(-2500) << "-0.25";
    QTest::newRow("cero") << qint64(0) << "0";
    QTest::newRow("diezmilesima") << qint64(1) << "0.0001";
    QTest::newRow("diezmilesima negativa") << qint64(-1) << "-0.0001";
    QTest::newRow("cuatro decimales") << qint64(123456789) << "12345.6789";
    QTest::newRow("ceros en medio") << qint64(10005) << "1.0005";
    QTest::newRow("sin agrupar") << qint64(12345678900000) << "1234567890";
    QTest::newRow("minimo") << std::numeric_limits<qint64>::min() << "-922337203685477.5808";
    QTest::newRow("maximo") << std::numeric_limits<qint64>::max() << "922337203685477.5807";
}

void TstDecodificacion::monedaTexto()
{
    QFETCH(qint64, iUnidades);
    QFETCH(QString, sTexto);
    QCOMPARE(Moneda::desdeUnidades(iUnidades).fsTexto(), sTexto);
}

void TstDecodificacion::monedaEnteroMitadesAPar_data()
{
    QTest::addColumn<qint64>("iUnidades");
    QTest::addColumn<qint64>("iEntero");
    QTest::newRow("2.5") << qint64(25000) << qint64(2);
    QTest::newRow("3.5") << qint64(35000) << qint64(4);
    QTest::newRow("-2.5") << qint64(-25000) << qint64(-2);
    QTest::newRow("-3.5") << qint64(-35000) << qint64(-4);
    QTest::newRow("2.5001") << qint64(25001) << qint64(3);
    QTest::newRow("-0.4999") << qint64(-4999) << qint64(0);
    // Exact where a double is not: 2^53 + 1 whole units and a half.
    QTest::newRow("grande") << qint64(900719925474099315) << qint64(90071992547410);
}

void TstDecodificacion::monedaEnteroMitadesAPar()
{
    QFETCH(qint64, iUnidades);
    QFETCH(qint64, iEntero);
    QCOMPARE(Moneda::desdeUnidades(iUnidades).aEntero(), iEntero);
}

void TstDecodificacion::monedaSatura()
{
    const qint64 kMax = std::numeric_limits<qint64>::max();
    const qint64 kMin = std::numeric_limits<qint64>::min();
    // Whole numbers beyond the range: no overflow, the end of the range.
    QCOMPARE(Moneda(kMax).unidades(), kMax);
    QCOMPARE(Moneda(kMin).unidades(), kMin);
    QCOMPARE(Moneda(std::numeric_limits<quint64>::max()).unidades(), kMax);
    // 922337203685477 whole units times 10000 is 9223372036854770000, below the qint64 maximum of
    // 9223372036854775807, so this whole number is still exact.
    QCOMPARE(Moneda(qint64(922337203685477)).unidades(), qint64(9223372036854770000));
    // Sums and multiples.
    QCOMPARE(Moneda::fcSumar(Moneda::desdeUnidades(kMax), Moneda(1)).unidades(), kMax);
    QCOMPARE(Moneda::fcSumar(Moneda::desdeUnidades(kMin), Moneda(-1)).unidades(), kMin);
    // kMax times -2 and kMin times -1 both leave the range, so they clamp to the opposite end.
    QCOMPARE(Moneda::desdeUnidades(kMax).fcPorEntero(-2).unidades(), kMin);
    QCOMPARE(Moneda::desdeUnidades(kMin).fcPorEntero(-1).unidades(), kMax);
    QCOMPARE(Moneda(3).fcPorEntero(4096).unidades(), qint64(12288) * 10000);
    // 2^50 units is about 1.1e11 whole, beyond qint32, so the 32-bit conversion clamps; -3e10
    // clamps to the qint32 minimum the same way.
    QCOMPARE(Moneda::desdeUnidades(qint64(1) << 50).aEntero32(), std::numeric_limits<qint32>::max());
    QCOMPARE(Moneda(-3e10).aEntero32(), std::numeric_limits<qint32>::min());
}

void TstDecodificacion::flotante_data()
{
    QTest::addColumn<qint32>("lAlto");
    QTest::addColumn<qint32>("lBajo");
    QTest::addColumn<QString>("sModelo");
    QTest::addColumn<bool>("bVersion228");
    QTest::addColumn<double>("dEsperado");
    // The two words 65 and 8192 joined with no shift form the pattern 0x00412000, whose exponent
    // bits are zero, so it is a tiny subnormal single.
    const double dDiminuto = static_cast<double>(std::bit_cast<float>(quint32(0x00412000)));
    // High word 0x4120 and low word 0 make the single 0x41200000, which is 10.0; 49440 (0xC120)
    // sets the sign bit and gives -10.0.
    QTest::newRow("10") << 16672 << 0 << "ZR1" << false << 10.0;
    QTest::newRow("-10") << 49440 << 0 << "ZR1" << false << -10.0;
    // A high word passed as a negative qint32 (-16096) carries the same 16 bits as 49440 and
    // decodes the same way.
    QTest::newRow("-10 alto negativo") << (49440 - 65536) << 0 << "ZR1" << false << -10.0;
    // 17254 is 0x4366 and 32768 is 0x8000, giving 0x43668000, which is 230.5; the next row passes
    // the low word as -32768 with the same result.
    QTest::newRow("230.5") << 17254 << 32768 << "ZR1" << false << 230.5;
    QTest::newRow("bajo negativo") << 17254 << (32768 - 65536) << "ZR1" << false << 230.5;
    // The failure rows below also return -1.0, so this row shows that a real pattern can decode to
    // the same value.
    QTest::newRow("menos uno genuino") << 49024 << 0 << "ZR1" << false << -1.0;
    // With the old ZR3 layout the expected results match shifting the 32-bit pattern left by one
    // byte: 0x00412000 becomes 0x41200000 (10.0), and a high word of 0x1241 still gives 10.0
    // because its top byte is dropped.
    QTest::newRow("ZR3 antiguo corrido") << 65 << 8192 << "ZR3" << false << 10.0;
    QTest::newRow("ZR3 antiguo pierde byte 3") << (0x1200 + 65) << 8192 << "ZR3" << false << 10.0;
    // The shift applies only to ZR3 before version 2.28; the 2.28 flag, another model or the
    // lowercase name "zr3" all leave the pattern unshifted.
    QTest::newRow("ZR3 desde 2.28") << 65 << 8192 << "ZR3" << true << dDiminuto;
    QTest::newRow("ZR3 desde 2.28 normal") << 16672 << 0 << "ZR3" << true << 10.0;
    QTest::newRow("otro modelo sin corrimiento") << 65 << 8192 << "ZR4" << false << dDiminuto;
    QTest::newRow("nombre en minusculas") << 65 << 8192 << "zr3" << false << dDiminuto;
    // 65536 contributes only its low 16 bits, which are all zero, while 100000 as the high word
    // and -32769 as the low word fall outside the accepted inputs and return -1.0.
    QTest::newRow("65536 es el patron 0") << 16672 << 65536 << "ZR1" << false << 10.0;
    QTest::newRow("100000 falla") << 100000 << 0 << "ZR1" << false << -1.0;
    QTest::newRow("bajo -32769 falla") << 16672 << -32769 << "ZR1" << false << -1.0;
    QTest::newRow("extremo negativo falla") << std::numeric_limits<qint32>::min() << 0 << "ZR1" << false << -1.0;
}

void TstDecodificacion::flotante()
{
    QFETCH(qint32, lAlto);
    QFETCH(qint32, lBajo);
    QFETCH(QString, sModelo);
    QFETCH(bool, bVersion228);
    QFETCH(double, dEsperado);
    QCOMPARE(fdConvertirAFlotante(lAlto, lBajo, sModelo, bVersion228), dEsperado);
}

// The two-argument overload takes the model name and the 2.28 flag from the global Identificacion,
// so changing either field switches the ZR3 shift on or off.
void TstDecodificacion::flotanteSegunIdentificacion()
{
    Identificacion.sNombreModelo = QStringLiteral("ZR3");
    Identificacion.bVersion228OMayor = false;
    QCOMPARE(fdConvertirAFlotante(65, 8192), 10.0);
    Identificacion.bVersion228OMayor = true;
    QVERIFY(std::fabs(fdConvertirAFlotante(65, 8192)) < 1e-30);
    // Infinities and NaN patterns come back as they are.
    QVERIFY(std::isinf(fdConvertirAFlotante(0x7F80, 0)));
    QVERIFY(std::isnan(fdConvertirAFlotante(0x7FC0, 0)));
}

void TstDecodificacion::elevar_data()
{
    // Out-of-range powers end two ways in these rows: base 2 with exponent 31 or 40 returns 1, as
    // a negative exponent does, while 10^12 clamps to the qint32 maximum and -10^11, an odd power
    // of a negative base, clamps to the minimum.
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("Y");
    QTest::addColumn<qint32>("lEsperado");
    QTest::newRow("2^0") << 2 << 0 << 1;
    QTest::newRow("2^15") << 2 << 15 << 32768;
    QTest::newRow("2^30") << 2 << 30 << (1 << 30);
    QTest::newRow("2^31 no cabe") << 2 << 31 << 1;
    QTest::newRow("2^40") << 2 << 40 << 1;
    QTest::newRow("exponente negativo") << 2 << -3 << 1;
    QTest::newRow("10^12 satura") << 10 << 12 << std::numeric_limits<qint32>::max();
    QTest::newRow("-10^11 satura") << -10 << 11 << std::numeric_limits<qint32>::min();
}

void TstDecodificacion::elevar()
{
    QFETCH(int, X);
    QFETCH(int, Y);
    QFETCH(qint32, lEsperado);
    // The arguments are qint16 locals that are checked after the call, so a version that took them
    // by reference and changed them would fail here.
    const qint16 x = static_cast<qint16>(X), y = static_cast<qint16>(Y);
    QCOMPARE(feElevar(x, y), lEsperado);
    QCOMPARE(x, static_cast<qint16>(X));   // arguments untouched
    QCOMPARE(y, static_cast<qint16>(Y));
}

void TstDecodificacion::mascara_data()
{
    QTest::addColumn<double>("dValor");
    QTest::addColumn<int>("iDesde");
    QTest::addColumn<int>("iHasta");
    QTest::addColumn<qint64>("iEsperado");
    // 837 is 0x345, so bits 0-3 give 5, bits 4-11 give 0x34 = 52, and bits 8-19 of 0x10345 give
    // 0x103 = 259, crossing into the high word.
    const double dDosPalabras = 65536 + 837;   // high word 1, low word 0x345
    QTest::newRow("0-3 de dos palabras") << dDosPalabras << 0 << 3 << qint64(5);
    QTest::newRow("4-11 de dos palabras") << dDosPalabras << 4 << 11 << qint64(52);
    QTest::newRow("16-19 de dos palabras") << dDosPalabras << 16 << 19 << qint64(1);
    QTest::newRow("8-19 cruza palabras") << dDosPalabras << 8 << 19 << qint64(259);
    QTest::newRow("8-19 de una palabra") << 837.0 << 8 << 19 << qint64(3);
    QTest::newRow("8-15 de una palabra") << 837.0 << 8 << 15 << qint64(3);
    QTest::newRow("16-21 de una palabra") << 837.0 << 16 << 21 << qint64(0);
    QTest::newRow("65536 bit 16") << 65536.0 << 16 << 16 << qint64(1);
    QTest::newRow("65536 bits 0-15") << 65536.0 << 0 << 15 << qint64(0);
    QTest::newRow("desde mayor que hasta") << 837.0 << 5 << 3 << qint64(0);
    // A negative value gives only its low 16 bits: -1 yields 65535 for bits 0-15 and nothing at
    // bit 16.
    QTest::newRow("negativo: 16 bits bajos") << -1.0 << 0 << 15 << qint64(65535);
    QTest::newRow("negativo sin bits altos") << -1.0 << 16 << 16 << qint64(0);
    // The fixed-point value is rounded half to even before masking, so 2.5 becomes 2, and bits 0-1
    // of 2 give 2.
    QTest::newRow("mitad a par") << 2.5 << 0 << 1 << qint64(2);
    QTest::newRow("bit 31 incluido") << 4294967295.0 << 0 << 31 << qint64(4294967295);
    QTest::newRow("solo bit 31") << 2147483648.0 << 31 << 31 << qint64(1);
    // An end bit past 31 is limited to the width of the pattern, and a negative start bit counts
    // from 0, so bits -4..3 of 837 give 5.
    QTest::newRow("campo mas ancho que el patron") << 4294967295.0 << 0 << 300 << qint64(4294967295);
    QTest::newRow("desde negativo") << 837.0 << -4 << 3 << qint64(5);
}

void TstDecodificacion::mascara()
{
    QFETCH(double, dValor);
    QFETCH(int, iDesde);
    QFETCH(int, iHasta);
    QFETCH(qint64, iEsperado);
    QCOMPARE(fiCampoDeBits(Moneda(dValor), static_cast<qint16>(iDesde), static_cast<qint16>(iHasta)), iEsperado);
}

void TstDecodificacion::mascaraDePropiedad()
{
    tPropiedad p;
    p.cyValorLeido = 65536 + 837;
    p.iBitInicial = 8;
    p.iBitFinal = 19;
    srModeloCon({p});
    // Reads group 0, property 0 of the global model, takes bits 8-19 of 66373 to get 259, and
    // leaves the stored value at 66373 whole units.
    QCOMPARE(fiAplicarMascara(0, 0), qint64(259));
    QCOMPARE(aGrupos[0].Propiedades[0].cyValorLeido.unidades(), qint64(66373) * 10000);   // unchanged
    // Out-of-range indices return 0: the model has one real property, so index 5 and group -1 find
    // nothing.
    QCOMPARE(fiAplicarMascara(0, 5), qint64(0));   // no such property
    QCOMPARE(fiAplicarMascara(-1, 0), qint64(0));
    // The largest fixed-point value still gives a field, and no undefined arithmetic.
    p.cyValorLeido = Moneda::desdeUnidades(std::numeric_limits<qint64>::max());
    p.iBitInicial = 0;
    p.iBitFinal = 63;
    QVERIFY(fiAplicarMascara(p) > 0);
}

void TstDecodificacion::imagenBits()
{
    tPropiedad p;
    p.lBloque = QVector<qint32>(17, 0);
    // Word n fills image positions 16n to 16n+15, so 0x8001 in word 0 sets positions 0 and 15 and
    // 3 in word 1 sets 16 and 17.
    p.lBloque[0] = 0x8001;   // bits 0 and 15
    p.lBloque[1] = 3;
    srModeloCon({p});
    // Filling the image with ones first shows that unpacking clears it, since only the four
    // expected positions remain set.
    aBitsImagen.fill(1);     // stale content from an earlier unpack
    srDesglosarRegistrosEnBits(0, 0);
    QList<int> aPuestos;
    for (int n = 0; n <= kUltimaPosicionImagen; ++n)
        if (aBitsImagen[n])
            aPuestos << n;
    QCOMPARE(aPuestos, (QList<int>{0, 15, 16, 17}));
    // The bit at the first position of a range becomes bit 0 of the result; in these rows the
    // four-argument form gives the same value as its second range alone.
    QCOMPARE(flBitsANumero(0, 0, 15, 17), qint64(7));
    QCOMPARE(flBitsANumero(16, 16), qint64(1));
    QCOMPARE(flBitsANumero(17, 15), qint64(0));   // empty range
    // Unpacking grows the property's block to 81 words, indices 0 to 80.
    QCOMPARE(aGrupos[0].Propiedades[0].lBloque.size(), 81);   // grown to words 0..80
}

void TstDecodificacion::imagenPalabrasFueraDeRango()
{
    tPropiedad p;
    p.lBloque = {0, -5, 70000, 65535};
    // Zero and negative words set no bits, and a word above 65535 contributes only its low 16
    // bits: 70000 gives 4464 at positions 32-47.
    srDesglosarRegistrosEnBits(p);
    for (int n = 0; n < 32; ++n)
        QCOMPARE(aBitsImagen[n], quint8(0));           // zero and negative words set nothing
    QCOMPARE(flBitsANumero(32, 47), qint64(70000 - 65536));   // only its 16 bits
    QCOMPARE(flBitsANumero(48, 63), qint64(65535));
}

void TstDecodificacion::imagenBloqueCorto()
{
    tPropiedad p;
    p.lBloque = QVector<qint32>(17, 0);
    p.lBloque[7] = 40000;
    // Only words 0-9 are unpacked, filling positions 0-159; words 10 and 16 keep their values in
    // the block but do not reach the image.
    p.lBloque[10] = 65535;   // beyond word 9: not in the image
    p.lBloque[16] = 65535;
    srDesglosarRegistrosEnBits(p);
    // The property's own block grows to 81 words, keeping earlier entries and adding zeros.
    QCOMPARE(p.lBloque.size(), 81);
    QCOMPARE(p.lBloque[16], 65535);
    QCOMPARE(p.lBloque[80], 0);
    QCOMPARE(flBitsANumero(112, 127), qint64(40000));
    // Word 9 ends at position 159, so the last image position is left 0 after unpacking.
    QCOMPARE(aBitsImagen[kUltimaPosicionImagen], quint8(0));
    // A property with no block yet (never read) unpacks to zeros.
    tPropiedad q;
    srDesglosarRegistrosEnBits(q);
    QCOMPARE(flBitsANumero(0, 159), qint64(0));
}

void TstDecodificacion::imagenCamposYBordes()
{
    srLimpiarBits();
    aBitsImagen[5] = 1;
    // Only the binary digits of the number are written, so position 5, set just before, stays set.
    srNumeroABits(1, 0);                    // writes only its own digit
    QCOMPARE(aBitsImagen[5], quint8(1));
    QCOMPARE(flBitsANumero(0, 0), qint64(1));
    srNumeroABits(65535, 150);              // runs past the end of the image: stops there
    // The image ends at position 160, so of 65535's 16 bits only the 11 at positions 150-160 are
    // written, giving 2047.
    QCOMPARE(flBitsANumero(150, 160), qint64(2047));
    // 3 is binary 11; its bit 0 would go at position -1 and is dropped, while bit 1 lands at
    // position 0.
    srNumeroABits(3, -1);                   // a position before the image: only bit 1 lands
    QCOMPARE(aBitsImagen[0], quint8(1));
    srNumeroABits(Moneda(-7), 20);          // nothing for a negative number
    QCOMPARE(flBitsANumero(20, 22), qint64(0));
    // Wide fields: at most 63 bits, no overflow.
    for (auto &b : aBitsImagen)
        b = 1;
    // With every position set, a 160-bit range is cut to 63 bits, giving the qint64 maximum.
    QCOMPARE(flBitsANumero(0, 159), std::numeric_limits<qint64>::max());
    // Positions outside the image read as zero: of -5..0 only position 0 is set, and it is bit 5
    // of the result, so 32; 158..32767 keeps only 158-160, giving 7.
    QCOMPARE(flBitsANumero(-5, 0), qint64(32));
    QCOMPARE(flBitsANumero(158, 32767), qint64(7));
    QCOMPARE(flBitsANumero(9, 9, 0, 30), qint64(0x7FFFFFFF));
}

void TstDecodificacion::factor_data()
{
    QTest::addColumn<double>("dLeido");
    QTest::addColumn<double>("dFlotante");
    QTest::addColumn<int>("iOperacion");
    QTest::addColumn<QString>("sFactor");
    QTest::addColumn<int>("iOperacionExterno");
    QTest::addColumn<QString>("sFactorExterno");
    QTest::addColumn<int>("bTCExterno");
    QTest::addColumn<double>("dEsperado");
    QTest::addColumn<double>("dFlotanteEsperado");
    // iOperacion 1 multiplies and 2 divides by the text factor, and 0 leaves the value; 617/3 =
    // 205.666… is kept to four decimals as 205.6667.
    QTest::newRow("/10") << 2305.0 << 0.0 << 2 << "10" << 0 << "0" << 0 << 230.5 << 0.0;
    QTest::newRow("/3") << 617.0 << 0.0 << 2 << "3" << 0 << "0" << 0 << 205.6667 << 0.0;
    QTest::newRow("x0.5") << 5.0 << 0.0 << 1 << "0.5" << 0 << "0" << 0 << 2.5 << 0.0;
    QTest::newRow("/8") << 1.0 << 0.0 << 2 << "8" << 0 << "0" << 0 << 0.125 << 0.0;
    // 1/32 = 0.03125 and 3/32 = 0.09375 are exact ties at the fifth decimal and round half to
    // even, to 0.0312 and 0.0938.
    QTest::newRow("mitad a par abajo") << 1.0 << 0.0 << 2 << "32" << 0 << "0" << 0 << 0.0312 << 0.0;
    QTest::newRow("mitad a par arriba") << 3.0 << 0.0 << 2 << "32" << 0 << "0" << 0 << 0.0938 << 0.0;
    // The float value is scaled with the same operation; a zero multiplier zeroes both values,
    // while dividing by zero changes neither.
    QTest::newRow("flotante x2") << 0.0 << 12.5 << 1 << "2" << 0 << "0" << 0 << 0.0 << 25.0;
    QTest::newRow("x0") << 2305.0 << 12.5 << 1 << "0" << 0 << "0" << 0 << 0.0 << 0.0;
    QTest::newRow("/0 no divide") << 2305.0 << 12.5 << 2 << "0" << 0 << "0" << 0 << 2305.0 << 12.5;
    QTest::newRow("sin operacion") << 2305.0 << 0.0 << 0 << "10" << 0 << "0" << 0 << 2305.0 << 0.0;
    // With the external flag set and an external operation given, only the external factor
    // applies: 2305 × 2.5 = 5762.5; with the flag set and no external operation, the value stays
    // 2305.
    QTest::newRow("TC externo") << 2305.0 << 0.0 << 2 << "10" << 1 << "2.5" << 1 << 5762.5 << 0.0;
    QTest::newRow("TC externo sin factor propio") << 2305.0 << 0.0 << 2 << "10" << 0 << "0" << 1 << 2305.0 << 0.0;
    QTest::newRow("sin TC externo usa el normal") << 2305.0 << 0.0 << 2 << "10" << 1 << "2.5" << 0 << 230.5 << 0.0;
    // 4294967295 × 1e300 is far beyond the fixed-point range; the row expects a clamped value near
    // the top of the range, not an overflow.
    QTest::newRow("producto satura") << 4294967295.0 << 0.0 << 1 << "1e300" << 0 << "0" << 0
                                     << Moneda::desdeUnidades(9200000000000000000).aDouble() << 0.0;
}

void TstDecodificacion::factor()
{
    QFETCH(double, dLeido);
    QFETCH(double, dFlotante);
    QFETCH(int, iOperacion);
    QFETCH(QString, sFactor);
    QFETCH(int, iOperacionExterno);
    QFETCH(QString, sFactorExterno);
    QFETCH(int, bTCExterno);
    QFETCH(double, dEsperado);
    QFETCH(double, dFlotanteEsperado);
    tPropiedad p;
    p.cyValorLeido = dLeido;
    // Read and mask values start equal and must both end at the scaled result, so the factor
    // applies to both.
    p.cyValorMascara = dLeido;
    p.dValorFlotante = dFlotante;
    p.iOperacion = static_cast<qint16>(iOperacion);
    p.sFactor = sFactor;
    p.iOperacionTCExterno = static_cast<qint16>(iOperacionExterno);
    p.sFactorTCExterno = sFactorExterno;
    srAplicarFactor(p, static_cast<qint16>(bTCExterno));
    QCOMPARE(p.cyValorLeido.unidades(), Moneda(dEsperado).unidades());
    QCOMPARE(p.cyValorMascara.unidades(), Moneda(dEsperado).unidades());
    QCOMPARE(p.dValorFlotante, dFlotanteEsperado);
}

void TstDecodificacion::factorSegunIdentificacion()
{
    tPropiedad p;
    p.cyValorLeido = 2305;
    p.cyValorMascara = 2305;
    p.iOperacion = 2;
    p.sFactor = QStringLiteral("10");
    p.iOperacionTCExterno = 1;
    p.sFactorTCExterno = QStringLiteral("4");
    srModeloCon({p, p});
    // By index, the flag in the second argument is ignored: the first call divides property 0 by
    // 10 to 230.5, and the second, with Identificacion.bTCExterno set, multiplies property 1 by 4
    // to 9220.
    srAplicarFactor(0, 0);
    Identificacion.bTCExterno = 1;
    srAplicarFactor(0, 1);
    srAplicarFactor(3, 9);   // no such property: nothing happens
    QCOMPARE(aGrupos[0].Propiedades[0].cyValorLeido.fsTexto(), QStringLiteral("230.5"));
    QCOMPARE(aGrupos[0].Propiedades[1].cyValorMascara.fsTexto(), QStringLiteral("9220"));
}

void TstDecodificacion::numerosConLocaleEspannol()
{
    // The Qt default locale and the C locale are saved here and restored at the end, so later
    // tests run under the locales they started with.
    const QLocale anterior;
    const std::string sAnterior = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The return value is not checked, so if this locale is not installed only the Qt default
    // locale changes.
    std::setlocale(LC_ALL, "es_ES.UTF-8");   // where the system has it
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));   // the setting is in force

    // Under a comma-decimal locale the output must still use a point and no grouping; 1234567.125
    // is an exact binary tie and prints to two decimals as 1234567.12.
    QCOMPARE(fsNumeroConDecimales(1234567.5, 4), QStringLiteral("1234567.5000"));
    QCOMPARE(fsNumeroConDecimales(1234567.125, 2), QStringLiteral("1234567.12"));
    QCOMPARE(Moneda(1234567.25).fsTexto(), QStringLiteral("1234567.25"));
    QCOMPARE(fsTextoEvento(FamiliaEvento::F47A, {0, 605}), QStringLiteral(" 60.5 Hz"));
    tPropiedad p;
    p.sFormato = QStringLiteral("F2");
    p.cyValorLeido = 71;
    double dF43 = 1.0;
    QCOMPARE(fsCalcularValorFormula(p, tIdentificacion(), dF43, (struct tDesbalance){}), QStringLiteral("2.07 "));
    p = tPropiedad();
    p.iTipoValor = 4;
    p.dValorFlotante = 23456.5;
    p.bCargadoEtiquetaValor = true;
    p.sUnidadMostrada = QStringLiteral("V");
    // iTipoValor 4 shows the float value with four decimals followed by the shown unit.
    QCOMPARE(fsMostrarValor(p, nullptr).value_or(QString()), QStringLiteral("23456.5000 V"));

    QLocale::setDefault(anterior);
    std::setlocale(LC_ALL, sAnterior.c_str());
}

// Generates a main that runs these tests under a QCoreApplication with no GUI; the moc include
// that follows is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstDecodificacion)
#include "tst_decodificacion.moc"
