// Format tables: the rows, their search and what a property gets through the driver.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include "catalogue/catalogo.h"
#include "catalogue/compuesto.h"
#include "formats/formato.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "formats/fila.h"

#include <QSet>
#include <QtTest>

using namespace formatos;

namespace {

// Base name given to every property the helpers build; tests compare against kNombre plus a suffix
// to see what the driver appended, and against kNombre alone to see that nothing was appended.
const QString kNombre = QStringLiteral("N");

// One group holding one property per map code, split and expanded in the builder's order (the
// property count is read again before every property, so parts inserted by table C get their turn).
QVector<tPropiedad> faConstruir(const QStringList &aCodigos, qint16 iTipo = 0, qint32 lDireccion = 100)
{
    // The model globals are cleared and the identification is preset with iTipo before any
    // property exists, so the per-type results that callers check come from this type and not from
    // a previous build.
    srVaciarModelo();
    srPresetIdentificacionModelo(QStringLiteral("PRUEBA"), iTipo);
    // Allocates one group more than iNumeroGrupos counts. The property vector below likewise keeps
    // one element past the counted ones.
    aGrupos = QVector<tGrupo>(2);
    iNumeroGrupos = 1;
    tGrupo &g = aGrupos[0];
    g.sNombre = QStringLiteral("G");
    g.Propiedades = QVector<tPropiedad>(aCodigos.size() + 1);
    // The count is what the driver loops over, not the vector size, so the spare element at the
    // end is never assigned.
    g.iNumeroPropiedades = static_cast<qint16>(aCodigos.size());
    for (int k = 0; k < aCodigos.size(); ++k) {
        tPropiedad &p = g.Propiedades[k];
        p.sNombre = kNombre;
        p.sFormato = aCodigos[k];
        p.sTipoFormato = aCodigos[k];
        // Every property starts at the same register lDireccion. The record tests read each
        // field's offset as its address minus this base, e.g. 203 - 200 = 3.
        p.lDireccion = lDireccion;
        // iIndiceRango is set to -1 here, while the tests in this file that fill properties by
        // hand leave it at its default.
        p.iIndiceRango = -1;
    }
    // Runs the split once over the whole group before any format is assigned. Afterwards
    // iNumeroPropiedades can exceed aCodigos.size(): "F41", "E15", "F7" become 8 properties.
    srSeparar(QString(), false, 0);
    // k is qint16 to match the count's type. Each call assigns the format of one property,
    // addressed by group and index.
    for (qint16 k = 0; k < aGrupos[0].iNumeroPropiedades; ++k)
        srAsignarFormato(0, k);
    // Only the counted properties are returned; the spare trailing element is dropped.
    return aGrupos[0].Propiedades.mid(0, aGrupos[0].iNumeroPropiedades);
}

// Builds a single code and returns its first property; value(0) yields a default-constructed
// property if the build produced none.
tPropiedad fpExpandir(const QString &sCodigo, qint16 iTipo = 0)
{
    return faConstruir({sCodigo}, iTipo).value(0);
}

// Renders a property's bit placement in the form used by the "bits" column of familias. A field
// gives "first..last" (F11.2 gives "11..16"), control 32 gives "bit n" (F11.11 gives "bit 31"),
// and anything else gives "-". The field check comes first, so a field is always shown as a range.
QString fsBits(const tPropiedad &p)
{
    if (p.bCampoDeBits)
        return QStringLiteral("%1..%2").arg(p.iBitInicial).arg(p.iBitFinal);
    if (p.iControlLectura == 32)
        return QStringLiteral("bit %1").arg(p.iBit);
    return QStringLiteral("-");
}

// Joins only the first iNumeroOpciones pairs, so the spare entry never shows. The double value
// goes through arg(), so 5.0 prints as "5", giving text such as "1=120 V|2=208/220 V". value()
// yields 0 or an empty text if a vector is shorter than the count.
QString fsOpciones(const tPropiedad &p)
{
    QStringList a;
    for (int m = 0; m < p.iNumeroOpciones; ++m)
        a << QStringLiteral("%1=%2").arg(p.dOpciones.value(m)).arg(p.sOpciones.value(m));
    return a.join(QLatin1Char('|'));
}

// Every code of the four tables (second codes included), with the table letter.
QList<QPair<QString, QChar>> faTodosLosCodigos()
{
    // Collects code and table pairs in table order A to D, each row's first code before its
    // second.
    QList<QPair<QString, QChar>> a;
    const std::pair<std::span<const tFila>, QChar> aTablas[] = {
        {faFilasTablaA(), u'A'}, {faFilasTablaB(), u'B'}, {faFilasTablaC(), u'C'}, {faFilasTablaD(), u'D'}};
    for (const auto &[aFilas, cTabla] : aTablas)
        for (const tFila &f : aFilas) {
            a << qMakePair(QString::fromUtf8(f.sCodigo), cTabla);
            // sCodigo2 is null on rows with a single code; a non-null pointer adds a second entry
            // for the same row.
            if (f.sCodigo2)
                a << qMakePair(QString::fromUtf8(f.sCodigo2), cTabla);
        }
    return a;
}

// Any letter other than 'A', 'B' or 'C' falls to table D.
std::span<const tFila> faFilas(char cTabla)
{
    switch (cTabla) {
    case 'A': return faFilasTablaA();
    case 'B': return faFilasTablaB();
    case 'C': return faFilasTablaC();
    default: return faFilasTablaD();
    }
}

// The highest bit a read mode can deliver (read mode 16: the block's bit image of ten words).
int fiBitMaximo(qint16 iModo)
{
    // Mode 12 allows bits 0..15, modes 13 to 15 allow 0..31, and mode 16 allows 0..159 (10 × 16 -
    // 1).
    switch (iModo) {
    case 12: return 15;
    case 13: case 14: case 15: return 31;
    case 16: return 159;
    // Any other mode gives -1, so any bit of a row with that mode fails bitsCabenEnModoDeLectura.
    default: return -1;
    }
}

} // namespace

// Test cases run in slot order. Every case works on the driver's global model, so each one
// rebuilds what it needs, and cleanup() resets the globals after every slot.
class TstFormatos : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function. It removes rows added through the test hook,
    // empties the model and presets an empty identification with type 0, so no case sees another's
    // leftovers.
    void cleanup();

    // The tables as data.
    void codigosUnicos();
    void codigosPorTabla_data();
    void codigosPorTabla();
    void partesCompletas_data();
    void partesCompletas();
    void reemplazosDeModelo_data();
    void reemplazosDeModelo();
    void filasDeModeloAlcanzables();
    void opcionesSinValoresRepetidos();
    void bitsCabenEnModoDeLectura();
    void clasesCoherentes();

    // Through the driver.
    void familias_data();
    void familias();
    void bloque_data();
    void bloque();
    void composicionDelRegistroDeEventos();
    void codigoExacto_data();
    void codigoExacto();
    void dosCodigosUnaFila();
    void cincoOpcionesConElementoDeReserva();
    void sufijoDeModeloUnaVez();
    void opcionesNoPasanALaSiguiente();
    void f51aConservaModo12();
    void registroHistoricoF47A();
    void filaDePruebaSeparaAlarma();
    void registrosF47ByF57_data();
    void registrosF47ByF57();
    void alarmaDeCadaRegistro();

    // The demo register maps.
    void mapasDeDemostracion();
};

void TstFormatos::cleanup()
{
    srQuitarFilasPrueba();
    srVaciarModelo();
    srPresetIdentificacionModelo(QString(), 0);
}

// Fails on an empty code and on any code that appears twice, whether in one table or across
// tables, second codes included. The message names both tables.
void TstFormatos::codigosUnicos()
{
    QHash<QString, QChar> vistos;
    for (const auto &[sCodigo, cTabla] : faTodosLosCodigos()) {
        QVERIFY2(!sCodigo.isEmpty(), qPrintable(QStringLiteral("fila sin código en la tabla %1").arg(cTabla)));
        QVERIFY2(!vistos.contains(sCodigo),
                 qPrintable(QStringLiteral("%1 en las tablas %2 y %3").arg(sCodigo).arg(vistos.value(sCodigo)).arg(cTabla)));
        vistos.insert(sCodigo, cTabla);
    }
}

void TstFormatos::codigosPorTabla_data()
{
    QTest::addColumn<char>("tabla");
    QTest::addColumn<int>("codigos");
    // Expected code counts per table, with a row's second code counted as a separate code.
    QTest::newRow("A") << 'A' << 89;
    QTest::newRow("B") << 'B' << 67;
    QTest::newRow("C") << 'C' << 142;
    QTest::newRow("D") << 'D' << 74;
}

// The number of codes of each whole table: a dropped or duplicated row shows here.
void TstFormatos::codigosPorTabla()
{
    QFETCH(char, tabla);
    QFETCH(int, codigos);
    int n = 0;
    for (const tFila &f : faFilas(tabla))
        n += f.sCodigo2 ? 2 : 1;
    QCOMPARE(n, codigos);
}

void TstFormatos::partesCompletas_data()
{
    // The data rows are the fixed list plus one row per compound base found in the tables. The
    // derived rows carry a " (filas)" tag, so their names never collide with the fixed ones even
    // when the base is the same.
    QTest::addColumn<QString>("compuesto");
    // Compound codes split by the builder whose parts the tables decode.
    for (const char *s : {"F11", "F12", "F13", "F14", "F15", "E15", "E15A", "F16", "F17", "F18", "F18A",
                          "F27", "F30", "F47A", "F47B", "F57", "F48", "F48A", "F50", "F51", "M11", "M12", "M12S", "F58"})
        QTest::newRow(s) << QString::fromLatin1(s);
    // And every compound code that some row names a part of.
    QSet<QString> vistos;
    for (const auto &par : faTodosLosCodigos()) {
        // lastIndexOf returns -1 when there is no dot. The iPunto > 0 guard leaves bNumero false
        // in that case, so codes such as "F9_TEMP" are skipped even though left(-1) returns the
        // whole string.
        const qsizetype iPunto = par.first.lastIndexOf(QLatin1Char('.'));
        bool bNumero = false;
        if (iPunto > 0)
            par.first.mid(iPunto + 1).toInt(&bNumero);
        const QString sBase = par.first.left(iPunto);
        // The base is added once, and only if fiCamposPorFormato for type 0 reports more than one
        // field.
        if (bNumero && !vistos.contains(sBase) && fiCamposPorFormato(sBase, 0) > 1) {
            vistos.insert(sBase);
            QTest::newRow(qPrintable(sBase + QStringLiteral(" (filas)"))) << sBase;
        }
    }
}

void TstFormatos::partesCompletas()
{
    QFETCH(QString, compuesto);
    // Part counts use type 0. Every part index from 0 to n - 1 must have its own row.
    const qint16 n = fiCamposPorFormato(compuesto, 0);
    QVERIFY2(n > 1, qPrintable(compuesto + QStringLiteral(" no es compuesto")));
    for (qint16 j = 0; j < n; ++j) {
        const QString sParte = compuesto + QLatin1Char('.') + QString::number(j);
        QVERIFY2(fpBuscarEnTablas(sParte), qPrintable(sParte + QStringLiteral(" sin fila")));
    }
}

void TstFormatos::reemplazosDeModelo_data()
{
    QTest::addColumn<int>("tipo");
    // Type codes 0 through 20 inclusive.
    for (int t = 0; t <= 20; ++t)
        QTest::newRow(qPrintable(QStringLiteral("tipo %1").arg(t))) << t;
}

// Every part the split gives "F1" on a model type lands on a row after the driver's remapping,
// or, for the types without model-variant rows, stays a code that no table knows.
void TstFormatos::reemplazosDeModelo()
{
    QFETCH(int, tipo);
    const qint16 n = fiCamposPorFormato(QStringLiteral("F1"), static_cast<qint16>(tipo));
    // The types with model-variant rows: 1 to 4 and 10 to 17.
    const bool bConFilas = tipo == 1 || tipo == 2 || tipo == 3 || tipo == 4 || (tipo >= 10 && tipo <= 17);
    QStringList aPartes;
    // When F1 is not split for this type (n == 1), the whole code is remapped instead of parts.
    if (n == 1)
        aPartes << QStringLiteral("F1");
    else
        for (int j = 0; j < n; ++j)
            aPartes << QStringLiteral("F1.%1").arg(j);
    for (const QString &sParte : aPartes) {
        // Maps a part and a type to the code looked up in the tables. For types with rows the
        // result must start with "F1.Z" and be found; for the others it must come back unchanged
        // and be unknown.
        const QString sCodigo = fsCodigoFormatoModelo(sParte, static_cast<qint16>(tipo));
        const tFila *pFila = fpBuscarEnTablas(sCodigo);
        if (bConFilas) {
            QVERIFY2(pFila, qPrintable(QStringLiteral("%1 -> %2 sin fila").arg(sParte, sCodigo)));
            QVERIFY(sCodigo.startsWith(QLatin1String("F1.Z")));
        } else {
            QCOMPARE(sCodigo, sParte);
            QVERIFY(!pFila);
        }
    }
    // The whole map through the driver: one property per part, each with its field's suffix.
    const QVector<tPropiedad> a = faConstruir({QStringLiteral("F1")}, static_cast<qint16>(tipo));
    QCOMPARE(a.size(), int(n));
    for (const tPropiedad &p : a) {
        QCOMPARE(p.sFormato, n == 1 ? QStringLiteral("F1") : p.sFormato);
        // Properties of types with rows get read control 16, and the others stay at 0.
        QCOMPARE(p.iControlLectura, qint16(bConFilas ? 16 : 0));
        // The name gains a suffix exactly when the type has rows.
        QCOMPARE(p.sNombre != kNombre, bConFilas);
    }
}

// No model-variant row is dead: each is reached by some type code and part.
void TstFormatos::filasDeModeloAlcanzables()
{
    // Every code that some type from 0 to 20 reaches, whether the whole "F1" or one of its parts.
    QSet<QString> alcanzados;
    for (qint16 t = 0; t <= 20; ++t) {
        const qint16 n = fiCamposPorFormato(QStringLiteral("F1"), t);
        if (n == 1)
            alcanzados << fsCodigoFormatoModelo(QStringLiteral("F1"), t);
        for (int j = 0; j < n; ++j)
            alcanzados << fsCodigoFormatoModelo(QStringLiteral("F1.%1").arg(j), t);
    }
    int iFilasModelo = 0;
    for (const tFila &f : faFilasTablaA()) {
        const QString s = QString::fromUtf8(f.sCodigo);
        if (!s.startsWith(QLatin1String("F1.")))
            continue;
        ++iFilasModelo;
        QVERIFY2(alcanzados.contains(s), qPrintable(s + QStringLiteral(" no lo alcanza ningún tipo")));
    }
    // Table A holds exactly 32 rows starting with "F1.", and each must be reached by at least one
    // type.
    QCOMPARE(iFilasModelo, 32);
}

void TstFormatos::opcionesSinValoresRepetidos()
{
    for (char c : {'A', 'B', 'C', 'D'})
        for (const tFila &f : faFilas(c)) {
            // Values are checked per row, so two rows may share a value but options within one row
            // may not.
            QSet<qint32> valores;
            for (const tOpcion &o : f.aOpciones) {
                QVERIFY2(!valores.contains(o.lValor),
                         qPrintable(QStringLiteral("%1 repite el valor %2").arg(f.sCodigo).arg(o.lValor)));
                valores << o.lValor;
                // Each option text must be non-null and non-empty.
                QVERIFY2(o.sTexto && *o.sTexto, qPrintable(QStringLiteral("%1: opción sin texto").arg(f.sCodigo)));
            }
        }
}

void TstFormatos::bitsCabenEnModoDeLectura()
{
    // The alarm flags of bits 16 and 17 exist on a one-register word and never light: kept as the
    // relays' record layout names them.
    const QSet<QString> aBanderasAltas = {QStringLiteral("F51.15"), QStringLiteral("F51.16"),
                                          QStringLiteral("F58.16"), QStringLiteral("F58.17")};
    for (char c : {'A', 'B', 'C', 'D'})
        for (const tFila &f : faFilas(c)) {
            // Rows without a field or single bit have no range to check.
            if (f.bits.eTipo != eBits::Campo && f.bits.eTipo != eBits::Bit)
                continue;
            const QString s = QString::fromUtf8(f.sCodigo);
            QVERIFY2(f.iModoLectura != kSinValor, qPrintable(s + QStringLiteral(": bits sin modo de lectura")));
            // Ranges start at 0 or above and never run backwards.
            QVERIFY2(f.bits.iInicial >= 0 && f.bits.iInicial <= f.bits.iFinal, qPrintable(s));
            if (aBanderasAltas.contains(s))
                continue;
            // For example, F12.7 spans bits 64..79 in mode 16 (limit 159), and F11.11 uses bit 31
            // in mode 13 (limit 31).
            QVERIFY2(f.bits.iFinal <= fiBitMaximo(f.iModoLectura),
                     qPrintable(QStringLiteral("%1: bit %2 con modo %3").arg(s).arg(f.bits.iFinal).arg(f.iModoLectura)));
        }
}

// The kinds and what they need: an LED has a single bit, an enumerated label has options, a
// re-map row assigns nothing but its own columns, and every format row sets both kinds.
void TstFormatos::clasesCoherentes()
{
    for (char c : {'A', 'B', 'C', 'D'})
        for (const tFila &f : faFilas(c)) {
            const QString s = QString::fromUtf8(f.sCodigo);
            // Re-map rows may appear only in table C, carry no read or write control and no
            // options, and need a base code with its own row unless they split an alarm word.
            if (f.fbRemapeo()) {
                QVERIFY2(c == 'C', qPrintable(s));
                QVERIFY2(f.iLectura == kSinValor && f.iEscritura == kSinValor && f.aOpciones.empty(), qPrintable(s));
                QVERIFY2(fpBuscarEnTablas(QString::fromUtf8(f.sCodigoBase)) || f.bSepararAlarma,
                         qPrintable(s + QStringLiteral(": código base sin fila")));
                continue;
            }
            // Every other row must set both controls, a value type and a read mode.
            QVERIFY2(f.iLectura != kSinValor && f.iEscritura != kSinValor, qPrintable(s));
            QVERIFY2(f.iTipoValor != kSinValor && f.iModoLectura != kSinValor, qPrintable(s));
            // Control 32 goes with a single-bit row and nothing else.
            QCOMPARE(f.iLectura == 32, f.bits.eTipo == eBits::Bit);
            // Control 16 is set exactly when the row has options.
            QVERIFY2((f.iLectura == 16) == !f.aOpciones.empty(), qPrintable(s));
            // Write control 16 also needs options.
            QVERIFY2(f.iEscritura != 16 || !f.aOpciones.empty(), qPrintable(s));
            // Value type 5 and mode 15 always come together: F8R has 5 and 15, while F8 has 3 and
            // 13.
            QVERIFY2((f.iTipoValor == 5) == (f.iModoLectura == 15), qPrintable(s));
            // A suffix, when present, starts with '.' so that it can be appended to a name.
            QVERIFY2(!f.sSufijo || f.sSufijo[0] == '.', qPrintable(s));
        }
}

void TstFormatos::familias_data()
{
    QTest::addColumn<QString>("mapa");       // the map's code
    QTest::addColumn<int>("tipo");           // device type code
    QTest::addColumn<int>("parte");          // property after the split
    QTest::addColumn<int>("lectura");
    QTest::addColumn<int>("escritura");
    QTest::addColumn<int>("tipoValor");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("sufijo");
    QTest::addColumn<QString>("opciones");
    // Expected out-of-range text; rows built with FDR expect it, the others expect an empty
    // string.
    QTest::addColumn<QString>("fueraDeRango");

    // The out-of-range text expected for most option rows. F4 expects a different one, and E15.4
    // has options but expects none.
    const QString FDR = QStringLiteral("F.D.Rango");
    // Adds one data row; parte indexes the property list after the split.
    auto fila = [](const char *nombre, const char *mapa, int tipo, int parte, int l, int e, int tv, int m,
                   const char *bits, const char *sufijo, const char *opciones, const QString &fdr) {
        QTest::newRow(nombre) << QString::fromUtf8(mapa) << tipo << parte << l << e << tv << m
                              << QString::fromUtf8(bits) << QString::fromUtf8(sufijo)
                              << QString::fromUtf8(opciones) << fdr;
    };
    // Options come out in table order, not value order: 4, 15 and 17 follow 16.
    fila("F0", "F0", 0, 0, 16, 0, 2, 12, "-", "",
         "1=ZR1|2=ZR2|3=ZR2 LN|10=ZKA|11=ZKA|12=ZR3|13=ZMRT|14=ZWBTMV|16=ZKA|4=ZR1+|15=ZWBT|17=ZR3MV", FDR);
    // F1 on type 1 is not split, so part 0 is the whole map with a field at bits 0..2.
    fila("F1 tipo 1", "F1", 1, 0, 16, 0, 2, 12, "0..2", ".Voltaje",
         "1=120 V|2=208/220 V|3=400 V|4=440/480 V|5=240 V", FDR);
    // Type 2 splits F1 into at least three parts, each with its own bits, suffix and options.
    fila("F1 tipo 2 A", "F1", 2, 0, 16, 0, 2, 12, "0..2", ".Voltaje",
         "1=120 V|2=208/220/240|3=400 V|4=440/480 V", FDR);
    fila("F1 tipo 2 B", "F1", 2, 1, 16, 0, 2, 12, "5..6", ".Idioma", "1=Español|2=Inglés|3=Portugues", FDR);
    fila("F1 tipo 2 C", "F1", 2, 2, 16, 0, 2, 12, "7..7", ".RTC", "0=Sin RTC|1=Con RTC", FDR);
    fila("F1 tipo 13 A", "F1", 13, 0, 16, 0, 2, 12, "0..1", ".Voltaje", "1=208/220/240 V|2=400 V|3=440/480 V", FDR);
    fila("F1 tipo 13 B", "F1", 13, 1, 16, 0, 2, 12, "2..4", ".Corriente",
         "1=1~4 A|2=3.5~12.5 A|3=10~32 A|4=25~80 A|5=CT", FDR);
    fila("F1 tipo 13 C", "F1", 13, 2, 16, 0, 2, 12, "5..5", ".Idioma", "0=Inglés|1=Español", FDR);
    fila("F1 tipo 13 D", "F1", 13, 3, 16, 0, 2, 12, "6..6", ".Ctl Horario", "0=Sin Ctl Horario|1=Con Crl Horario", FDR);
    fila("F1 tipo 13 E", "F1", 13, 4, 16, 0, 2, 12, "7..7", ".Ctl Temp", "0=Sin Temperatura|1=Con Temperatura", FDR);
    fila("F1 tipo 14 A", "F1", 14, 0, 16, 0, 2, 12, "0..1", ".Voltaje", "0=MV: 200-480 V", FDR);
    // The option values are deliberately unsorted (1, 3, 5, 2, 4); fsOpciones keeps table order.
    fila("F1 tipo 14 B", "F1", 14, 1, 16, 0, 2, 12, "2..4", ".Corriente", "1=4 A|3=14 A|5=40 A|2=100 A|4=180 A", FDR);
    fila("F1 tipo 14 C", "F1", 14, 2, 16, 0, 2, 12, "5..6", ".Idioma", "1=Español|2=Inglés", FDR);
    // The leading blank in " 4 A" must survive as written.
    fila("F1 tipo 15 B", "F1", 15, 1, 16, 0, 2, 12, "2..4", ".Corriente", "1= 4 A|2=12 A|3=32 A|4=80 A", FDR);
    fila("F1 tipo 16 B", "F1", 16, 1, 16, 0, 2, 12, "3..5", ".Corriente", "1=1~4 A|2=3.5~12.5 A|3=10~32 A|4=25~80 A", FDR);
    fila("F1 tipo 11 B", "F1", 11, 1, 16, 0, 2, 12, "3..5", ".Corriente", "1=1~4 A|2=3.5~12.5 A|3=10~32 A", FDR);
    fila("F2", "F2", 0, 0, 2, 0, 4, 12, "-", "", "", QString());
    fila("F4", "F4", 0, 0, 16, 16, 2, 12, "-", "",
         "0=Param Desproteg/Calib Proteg|1=Param Proteg/Calib Proteg|65535=Param Proteg/Calib Desproteg",
         QStringLiteral("Encriptado"));
    fila("F5", "F5", 0, 0, 1, 1, 4, 14, "-", "", "", QString());
    fila("F6", "F6", 0, 0, 1, 1, 2, 12, "0..7", "", "", QString());
    fila("F8", "F8", 0, 0, 1, 1, 3, 13, "-", "", "", QString());
    fila("F8R", "F8R", 0, 0, 1, 1, 5, 15, "-", "", "", QString());
    fila("F9_TEMP", "F9_TEMP", 0, 0, 8, 1, 2, 12, "-", "", "", QString());
    fila("F10", "F10", 0, 0, 16, 0, 2, 12, "-", "",
         "0=ON|1=OFF FALLA|2=OFF TIEMPO DE CONEXIÓN|3=OFF MODBUS|4=OFF MANUAL|5=OFF TERCERA FALLA|6=OFF HORARIO"
         "|7=TMP CONEX SOBRECARGA|8=TMP CONEX SUBCARGA", FDR);
    fila("F10A", "F10A", 0, 0, 16, 0, 2, 12, "-", "",
         "0=ON|1=OFF FALLA|2=TEMPORIZANDO|3=OFF MODBUS|4=OFF MANUAL|5=OFF TERCERA FALLA|6=OFF RELÉ DESVIADO", FDR);
    fila("F11.2", "F11", 0, 2, 1, 1, 3, 13, "11..16", ".OFF Minutos", "", QString());
    fila("F11.11", "F11", 0, 11, 32, 32, 1, 13, "bit 31", ".Fer", "", QString());
    fila("F12.0", "F12", 0, 0, 16, 0, 2, 16, "0..7", ".Tipo De Falla",
         "0=Falla En Frecuencia|1=PR-Fase Invertida|2=VSP-Fase Perdida De Tensión|3=VUB-Desbalance De Voltaje"
         "|4=UV-Voltaje Bajo|5=OV-Voltaje Alto|6=RT-Falla Del Rotor|7=PF-Falla Por El Factor De Potencia"
         "|8=CUB-Desbalance De Corriente|9=UC-Subcarga De Corriente|10=OL-Sobrecarga De Corriente"
         "|11=CSP-Fase Perdida De Corriente|12=AF-Arranque Forzado|13=TEF-Falla Total de Energía", FDR);
    // A range beyond bit 31 is possible because mode 16 reads the ten-word block.
    fila("F12.7", "F12", 0, 7, 1, 0, 2, 16, "64..79", ".Duración (min)", "", QString());
    fila("F14.1", "F14", 0, 1, 1, 0, 2, 16, "8..15", ".PUNTERO", "", QString());
    fila("F15.0", "F15", 0, 0, 16, 0, 2, 16, "12..15", ".Tipo",
         "0=FREC-Falla de Frecuencia|1=PR-Fase Invertida|2=VSP3-Fase Perdida L3|3=VSP1-Fase Perdida L1"
         "|4=VSP2-Fase Perdida L2|5=VUB-Desbalance de Voltaje|6=UV12-Voltaje Bajo Línea L1L2"
         "|7=UV23-Voltaje Bajo Línea L2L3|8=UV31-Voltaje Bajo Línea L3L1|9=OV12-Voltaje Alto Línea L1L2"
         "|10=OV23-Voltaje Alto Línea L2L3|11=OV31-Voltaje Alto Línea L3L1|12=LN-Perdida de Neutro", FDR);
    // Options without an out-of-range text: the two are set independently.
    fila("E15.4", "E15", 0, 4, 16, 0, 2, 16, "10..11", ".Estado De La Falla",
         "0=Falla Finalizada|1=Falla Finalizada|2=Falla Finalizada|3=Falla Activa", QString());
    fila("E15A.0", "E15A", 0, 0, 16, 0, 2, 16, "12..15", ".Tipo",
         "0=Falla de Frecuencia|1=Fase Invertida|2=Fase Perdida|3=Fase Perdida|4=Fase Perdida"
         "|5=Desbalance de Voltaje|6=Voltaje Bajo Línea L1L2|7=Voltaje Bajo Línea L2L3"
         "|8=Voltaje Bajo Línea L3L1|9=Voltaje Alto Línea L1L2|10=Voltaje Alto Línea L2L3"
         "|11=Voltaje Alto Línea L3L1|12=Perdida de Neutro", FDR);
    fila("F16.2", "F16", 0, 2, 1, 1, 4, 16, "20..31", ".Duración", "", QString());
    fila("F17.3", "F17", 0, 3, 32, 0, 1, 12, "bit 3", ".Desbalance de Tension-VUB", "", QString());
    fila("F18.3", "F18", 0, 3, 32, 0, 1, 12, "bit 3", ".Desbalance de Tensión-VUB", "", QString());
    fila("F18A.13", "F18A", 0, 13, 32, 0, 1, 12, "bit 13", ".Falla Total de Energía", "", QString());
    fila("F19", "F19", 0, 0, 16, 16, 2, 12, "-", "", "0=Manual|1=Automático", QString());
    fila("F21", "F21", 0, 0, 2, 2, 4, 12, "-", "", "", QString());
    fila("F27.2", "F27", 0, 2, 32, 0, 2, 12, "bit 2", ".Desbalance de Tension-VUB", "", QString());
    fila("F27A", "F27A", 0, 0, 8, 0, 2, 12, "0..7", ".Tipo de Falla", "", QString());
    fila("F28", "F28", 0, 0, 2, 0, 2, 16, "0..31", "", "", QString());
    fila("F30.7", "F30", 0, 7, 32, 0, 1, 12, "bit 7", ".OL", "", QString());
    fila("F31", "F31", 0, 0, 2, 0, 4, 13, "-", "", "", QString());
    fila("F39", "F39", 0, 0, 1, 0, 2, 12, "-", "", "", QString());
    fila("F41", "F41", 0, 0, 16, 16, 2, 12, "-", "",
         "1=Lunes|2=Martes|3=Miercoles|4=Jueves|5=Viernes|6=Sábado|7=Domingo", FDR);
    fila("F42", "F42", 0, 0, 16, 16, 2, 12, "-", "", "0=50 Hz|1=60 Hz", FDR);
    fila("F44", "F44", 0, 0, 16, 16, 2, 12, "-", "",
         "0=400|1=500|2=600|3=750|4=800|5=1000|6=1200|7=1500|8=2000", FDR);
    fila("F46", "F46", 0, 0, 16, 16, 2, 12, "-", "",
         "0=200|1=208|2=220|3=230|4=240|5=400|6=420|7=440|8=460|9=480", FDR);
    fila("F47A_4_A", "F47A_4_A", 0, 0, 8, 0, 2, 16, "0..47", "", "", QString());
    fila("F48.0", "F48", 0, 0, 8, 1, 2, 16, "-", ".ON Hora/Min", "", QString());
    fila("F48A.3", "F48A", 0, 3, 32, 32, 1, 13, "bit 1", ".Mar", "", QString());
    fila("F49", "F49", 0, 0, 8, 0, 3, 16, "-", ".Mes/Día", "", QString());
    fila("F50.2", "F50", 0, 2, 16, 0, 2, 16, "0..15", ".Tipo De Falla",
         "0=Falla En Frecuencia|1=Fase Invertida|2=Fase Perdida De Tensión|3=Desbalance De Voltaje"
         "|4=Voltaje Bajo|5=OV-Voltaje Alto|6=RT-Falla Del Rotor|7=PF-Falla Por El Factor De Potencia"
         "|8=CUB-Desbalance De Corriente|9=UC-Subcarga De Corriente|10=OL-Sobrecarga De Corriente"
         "|11=CSP-Fase Perdida De Corriente|12=AF-Arranque Forzado|13=TEF-Falla Total de Energía", FDR);
    fila("F50.3", "F50", 0, 3, 1, 0, 2, 16, "112..127", ".Duración (min)", "", QString());
    fila("F51.0", "F51", 0, 0, 32, 0, 1, 12, "bit 0", ".Falla de Frecuencia", "", QString());
    fila("F51.7", "F51", 0, 7, 32, 0, 1, 12, "bit 7", ".Rotor Bloqueado", "", QString());
    // The part index and the bit differ: part 8 reads bit 9.
    fila("F51.8", "F51", 0, 8, 32, 0, 1, 12, "bit 9", ".Desbalance De Corriente", "", QString());
    // Bit 17 in mode 12 is one of the exceptions listed in bitsCabenEnModoDeLectura.
    fila("F51.16", "F51", 0, 16, 32, 0, 1, 12, "bit 17", ".Tercera Falla", "", QString());
    fila("F58.8", "F58", 0, 8, 32, 0, 1, 12, "bit 8", ".Factor de Potencia", "", QString());
    fila("F58.17", "F58", 0, 17, 32, 0, 1, 12, "bit 17", ".Tercera Falla", "", QString());
    fila("F51A", "F51A", 0, 0, 16, 0, 2, 16, "0..15", "",
         "0=Falla de Frecuencia|1=Fase Invertida|2=Fase Perdida de Tensión|3=Desbalance de Tensión"
         "|4=Voltaje Bajo|5=Voltaje Alto|6=Sobre Temperatura|7=Rotor Bloqueado|8=Factor de Potencia"
         "|9=Desbalance de Corriente|10=Subcarga|11=Sobrecarga|12=Fase Perdida Corriente|13=Relé Desviado"
         "|14=Ausencia Total de Energía|15=Arranque Forzado|16=Arranques por Hora|17=Tercera Falla", FDR);
    fila("F52", "F52", 0, 0, 16, 16, 2, 12, "-", "", "0=Inactivo|1=Activo", FDR);
    fila("F_RELE", "F_RELE", 0, 0, 16, 16, 2, 12, "-", "", "0=Relé Desactivado|1=Relé Activado", FDR);
    fila("F_TIPO_SUBCARGA", "F_TIPO_SUBCARGA", 0, 0, 16, 16, 2, 12, "-", "", "0=I Nominal|1=Factor Pot", FDR);
    fila("F_ACTIVADO_DESACTIVADO", "F_ACTIVADO_DESACTIVADO", 0, 0, 16, 16, 2, 12, "-", "",
         "0=Desactivado|1=Activado", FDR);
    fila("F_MODO_RELE_AUXILIAR", "F_MODO_RELE_AUXILIAR", 0, 0, 16, 16, 2, 12, "-", "",
         "0=Durante Falla|1=Sigue Relé|2=Remoto Modbus", FDR);
    fila("T1", "T1", 0, 0, 8, 1, 2, 16, "-", "", "", QString());
    fila("T1A", "T1A", 0, 0, 8, 1, 2, 16, "-", "", "", QString());
    fila("T2", "T2", 0, 0, 8, 1, 2, 16, "-", "", "", QString());
    fila("T3", "T3", 0, 0, 8, 1, 2, 16, "-", "", "", QString());
    fila("T4", "T4", 0, 0, 8, 1, 2, 16, "-", "", "", QString());
    fila("M11.0", "M11", 0, 0, 8, 1, 3, 13, "0..10", ".ON Hora:Min", "", QString());
    fila("M11.1", "M11", 0, 1, 8, 1, 3, 13, "11..21", ".OFF Hora:Min", "", QString());
    // M11 switches read mode between parts: 13 for the times and 16 for the day flags.
    fila("M11.2", "M11", 0, 2, 32, 32, 1, 16, "bit 24", ".Lun", "", QString());
    fila("M11.9", "M11", 0, 9, 32, 32, 1, 16, "bit 31", ".Fer", "", QString());
    fila("M12.3", "M12", 0, 3, 1, 0, 2, 16, "64..79", ".Duración (min)", "", QString());
    fila("M12S.1", "M12S", 0, 1, 8, 0, 2, 16, "0..31", ".Valor", "", QString());
    fila("F_ZMR_I", "F_ZMR_I", 0, 0, 2, 0, 4, 12, "-", "", "", QString());
    fila("DESBALANCE_I_%", "DESBALANCE_I_%", 0, 0, 2, 1, 4, 14, "-", "", "", QString());
    fila("DESBALANCE_V", "DESBALANCE_V", 0, 0, 2, 1, 4, 14, "-", "", "", QString());
}

void TstFormatos::familias()
{
    QFETCH(QString, mapa);
    QFETCH(int, tipo);
    QFETCH(int, parte);
    // Each data row builds its map alone on the given type.
    const QVector<tPropiedad> a = faConstruir({mapa}, static_cast<qint16>(tipo));
    // A part index past the split fails here instead of indexing out of range.
    QVERIFY(parte < a.size());
    const tPropiedad &p = a[parte];
    QTEST(int(p.iControlLectura), "lectura");
    QTEST(int(p.iControlEscritura), "escritura");
    QTEST(int(p.iTipoValor), "tipoValor");
    QTEST(int(p.iModoLectura), "modo");
    QTEST(fsBits(p), "bits");
    QFETCH(QString, sufijo);
    // The suffix is appended to the property's own name; an empty suffix leaves kNombre as is.
    QCOMPARE(p.sNombre, kNombre + sufijo);
    QTEST(fsOpciones(p), "opciones");
    QTEST(p.sTextoFueraDeRango, "fueraDeRango");
    // One spare option entry after the last, empty and 0.
    QCOMPARE(p.sOpciones.size(), p.iNumeroOpciones + 1);
    QCOMPARE(p.dOpciones.size(), p.iNumeroOpciones + 1);
    QCOMPARE(p.sOpciones.last(), QString());
    QCOMPARE(p.dOpciones.last(), 0.0);
    // The map's code stays on the property; the split adds the part number only.
    QCOMPARE(p.sTipoFormato, mapa);
}

void TstFormatos::bloque_data()
{
    QTest::addColumn<QString>("mapa");
    QTest::addColumn<int>("parte");
    // Block sizes expected after the build; every element must be 0.
    QTest::addColumn<int>("elementos");   // 0: the row leaves the buffer alone
    QTest::newRow("F13.0") << "F13" << 0 << 21;
    QTest::newRow("F12.0") << "F12" << 0 << 0;
    QTest::newRow("F50.4") << "F50" << 4 << 17;
    QTest::newRow("F51A") << "F51A" << 0 << 21;
    QTest::newRow("T4") << "T4" << 0 << 21;
    QTest::newRow("F49") << "F49" << 0 << 21;
    QTest::newRow("F48.1") << "F48" << 1 << 21;
    QTest::newRow("F48.2") << "F48" << 2 << 0;
    QTest::newRow("M12.0") << "M12" << 0 << 0;
    QTest::newRow("F28") << "F28" << 0 << 0;
}

void TstFormatos::bloque()
{
    QFETCH(QString, mapa);
    QFETCH(int, parte);
    QFETCH(int, elementos);
    // Builds at type 0 and takes the requested part.
    const tPropiedad p = faConstruir({mapa}).value(parte);
    QCOMPARE(p.lBloque.size(), elementos);
    for (qint32 l : p.lBloque)
        QCOMPARE(l, 0);
}

void TstFormatos::composicionDelRegistroDeEventos()
{
    // E15 after an F41 property and before an F7: nothing of the neighbours leaks.
    const QVector<tPropiedad> a = faConstruir({QStringLiteral("F41"), QStringLiteral("E15"), QStringLiteral("F7")});
    // F41 gives 1 property, E15 gives 6 parts and F7 gives 1, for 8 in total.
    QCOMPARE(a.size(), 8);
    const QStringList aSufijos = {".Fecha", ".Hora", ".Tipo", ".Valor", ".Estado De La Falla", ".Duración (min)"};
    for (int j = 0; j < 6; ++j) {
        const tPropiedad &p = a[1 + j];
        QCOMPARE(p.sNombre, kNombre + aSufijos[j]);
        // Parts 0, 1 and 5 sit 22 registers on. Only part 5 is chained to the previous part, with
        // multiplier 4096; every other part keeps multiplier 1.
        const bool bPar = j == 0 || j == 1 || j == 5;
        QCOMPARE(p.iDesplazamientoRegistro, qint16(bPar ? 22 : 0));
        QCOMPARE(p.bEncadenarAnterior, j == 5);
        QCOMPARE(p.iMultiplicadorEncadenado, qint16(j == 5 ? 4096 : 1));
    }
    // The first E15 part follows F41, which has 7 options, yet has none of its own and no bit
    // field.
    QCOMPARE(a[1].iNumeroOpciones, qint16(0));
    QCOMPARE(a[1].bCampoDeBits, false);
    // The F7 after the record keeps the defaults: no offset, no chaining, multiplier 1.
    QCOMPARE(a[7].iDesplazamientoRegistro, qint16(0));
    QCOMPARE(a[7].bEncadenarAnterior, false);
    QCOMPARE(a[7].iMultiplicadorEncadenado, qint16(1));
}

void TstFormatos::codigoExacto_data()
{
    QTest::addColumn<QString>("codigo");
    // Lookup is case- and blank-sensitive.
    QTest::newRow("minúsculas") << "f0";
    QTest::newRow("blanco antes") << " F0";
    QTest::newRow("blanco después") << "F0 ";
    // A compound code has rows only for its parts, not for itself.
    QTest::newRow("compuesto F51 sin parte") << "F51";
    // F18 has parts 0..11, so 12 is one past the end; E15 has parts 0..5, so 6 is one past the
    // end.
    QTest::newRow("F18.12") << "F18.12";
    QTest::newRow("E15.6") << "E15.6";
    QTest::newRow("F42.0") << "F42.0";
    // Model-variant rows are reached only through the type remapping, never by the part code
    // itself.
    QTest::newRow("F1.0 sin tipo") << "F1.0";
    QTest::newRow("parte de F47") << "F47.3";
}

void TstFormatos::codigoExacto()
{
    QFETCH(QString, codigo);
    QVERIFY(!fpBuscarEnTablas(codigo));
    // After a property with options and kinds, the unknown code gets nothing of them.
    srVaciarModelo();
    aGrupos = QVector<tGrupo>(2);
    iNumeroGrupos = 1;
    aGrupos[0].Propiedades = QVector<tPropiedad>(3);
    aGrupos[0].iNumeroPropiedades = 2;
    // F46 is assigned first so that its options and controls would be the ones to leak.
    aGrupos[0].Propiedades[0].sFormato = QStringLiteral("F46");
    aGrupos[0].Propiedades[1].sFormato = codigo;
    aGrupos[0].Propiedades[1].sNombre = kNombre;
    // A read mode preset before assignment must survive the unknown code.
    aGrupos[0].Propiedades[1].iModoLectura = 13;
    srAsignarFormato(0, 0);
    srAsignarFormato(0, 1);
    const tPropiedad &p = aGrupos[0].Propiedades[1];
    QCOMPARE(p.iControlLectura, qint16(0));
    QCOMPARE(p.iControlEscritura, qint16(0));
    QCOMPARE(p.iNumeroOpciones, qint16(0));
    // Even with no options, the single spare entry is present.
    QCOMPARE(p.sOpciones.size(), 1);
    QCOMPARE(p.sTextoFueraDeRango, QString());
    QCOMPARE(p.bCampoDeBits, false);
    QCOMPARE(p.iMultiplicadorEncadenado, qint16(1));
    QCOMPARE(p.sNombre, kNombre);
    QCOMPARE(p.iModoLectura, qint16(13));
}

void TstFormatos::dosCodigosUnaFila()
{
    // F18 splits into 12 parts. Each part of F18 and F18A must match in name, bit and read
    // settings, with the bit equal to the part index.
    for (int j = 0; j < 12; ++j) {
        const tPropiedad a = faConstruir({QStringLiteral("F18")}).value(j);
        const tPropiedad b = faConstruir({QStringLiteral("F18A")}).value(j);
        QCOMPARE(a.sNombre, b.sNombre);
        QCOMPARE(a.iBit, b.iBit);
        QCOMPARE(a.iBit, qint16(j));
        QCOMPARE(a.iControlLectura, b.iControlLectura);
        QCOMPARE(a.iTipoValor, b.iTipoValor);
        QCOMPARE(a.iModoLectura, b.iModoLectura);
    }
    // Pointer equality: both codes are the two codes of one row.
    QCOMPARE(fpBuscarEnTablas(QStringLiteral("F18.3")), fpBuscarEnTablas(QStringLiteral("F18A.3")));
    // M12 parts 2 and 4 share rows with M12S parts 0 and 1.
    QCOMPARE(fpBuscarEnTablas(QStringLiteral("M12.2")), fpBuscarEnTablas(QStringLiteral("M12S.0")));
    QCOMPARE(fpBuscarEnTablas(QStringLiteral("M12.4")), fpBuscarEnTablas(QStringLiteral("M12S.1")));
}

void TstFormatos::cincoOpcionesConElementoDeReserva()
{
    // F1 on type 1 is a single property with the ".Voltaje" options.
    const tPropiedad p = fpExpandir(QStringLiteral("F1"), 1);
    QCOMPARE(p.iNumeroOpciones, qint16(5));
    QCOMPARE(p.sOpciones.size(), 6);
    QCOMPARE(p.dOpciones.size(), 6);
    QCOMPARE(p.sOpciones[5], QString());
    QCOMPARE(p.dOpciones[5], 0.0);
    // The last real option, at index 4, is "240 V" with value 5; index 5 is the spare.
    QCOMPARE(p.sOpciones[4], QStringLiteral("240 V"));
    QCOMPARE(p.dOpciones[4], 5.0);
}

void TstFormatos::sufijoDeModeloUnaVez()
{
    const tPropiedad p = fpExpandir(QStringLiteral("F1"), 1);
    // The suffix is applied once; the name is not "N.Voltaje.Voltaje".
    QCOMPARE(p.sNombre, QStringLiteral("N.Voltaje"));
    QCOMPARE(p.sFormato, QStringLiteral("F1"));
    // Type 1 with a part code, or type 2 with the whole code: no replacement, no row.
    QCOMPARE(fsCodigoFormatoModelo(QStringLiteral("F1.0"), 1), QStringLiteral("F1.0"));
    QCOMPARE(fsCodigoFormatoModelo(QStringLiteral("F1"), 2), QStringLiteral("F1"));
}

void TstFormatos::opcionesNoPasanALaSiguiente()
{
    const QVector<tPropiedad> a = faConstruir({QStringLiteral("F41"), QStringLiteral("F21"), QStringLiteral("F6")});
    // F41 has 7 options, and F21 right after it must start from none.
    QCOMPARE(a[0].iNumeroOpciones, qint16(7));
    QCOMPARE(a[1].iNumeroOpciones, qint16(0));
    QCOMPARE(a[1].sOpciones.size(), 1);
    QCOMPARE(a[1].sTextoFueraDeRango, QString());
    QCOMPARE(a[1].bCampoDeBits, false);
    // The bit field of F6 (bits 0..7) is set on F6 alone and not carried back to F21.
    QCOMPARE(a[2].bCampoDeBits, true);
}

void TstFormatos::f51aConservaModo12()
{
    // Three presets: 12 must be kept, while 0 and 13 both turn into 16.
    for (qint16 iModo : {qint16(12), qint16(0), qint16(13)}) {
        srVaciarModelo();
        aGrupos = QVector<tGrupo>(2);
        iNumeroGrupos = 1;
        aGrupos[0].Propiedades = QVector<tPropiedad>(2);
        aGrupos[0].iNumeroPropiedades = 1;
        aGrupos[0].Propiedades[0].sFormato = QStringLiteral("F51A");
        aGrupos[0].Propiedades[0].iModoLectura = iModo;
        srAsignarFormato(0, 0);
        const tPropiedad &p = aGrupos[0].Propiedades[0];
        QCOMPARE(p.iModoLectura, qint16(iModo == 12 ? 12 : 16));
        QCOMPARE(p.iNumeroOpciones, qint16(18));
        // The 21-element block is present whichever mode results.
        QCOMPARE(p.lBloque.size(), 21);
        QCOMPARE(fsBits(p), QStringLiteral("0..15"));
    }
}

void TstFormatos::registroHistoricoF47A()
{
    // A property written after the record, to see that it keeps its own attributes.
    const QVector<tPropiedad> a = faConstruir({QStringLiteral("F47A"), QStringLiteral("F52")}, 0, 200);
    // F47A expands to 5 fields, plus 1 for F52.
    QCOMPARE(a.size(), 6);
    struct tEsperado { const char *sNombre; qint32 lDireccion; const char *sBase; qint16 iLectura; qint16 iModo; };
    // Expected per field: name without the base name, address as 200 plus the field's offset, base
    // code, read control and mode.
    const tEsperado aEsperado[] = {
        {"Fecha", 203, "T4", 8, 16},
        {"Hora", 205, "T1A", 8, 16},
        {"Tipo de Falla", 200, "F51A", 16, 16},
        {"Duración (min)", 207, "F7", 1, 12},
        {"Valor", 200, "F47A_4_A", 8, 16},
    };
    for (int j = 0; j < 5; ++j) {
        const tPropiedad &p = a[j];
        QCOMPARE(p.sNombre, QString::fromUtf8(aEsperado[j].sNombre));
        QCOMPARE(p.lDireccion, aEsperado[j].lDireccion);
        // Each field takes its base row's code as its format, while sTipoFormato keeps "F47A".
        QCOMPARE(p.sFormato, QString::fromUtf8(aEsperado[j].sBase));
        // The table column equals the field's position, 0 to 4.
        QCOMPARE(p.iColumnaTabla, qint16(j));
        QCOMPARE(p.bDireccionDeBase, true);
        QCOMPARE(p.iControlLectura, aEsperado[j].iLectura);
        QCOMPARE(p.iModoLectura, aEsperado[j].iModo);
        QCOMPARE(p.sTipoFormato, QStringLiteral("F47A"));
    }
    // The fault-type field carries the 18 options of F51A.
    QCOMPARE(a[2].iNumeroOpciones, qint16(18));
    QCOMPARE(a[4].iControlEscritura, qint16(0));
    // F52 after the record keeps its own name, address and 2 options.
    QCOMPARE(a[5].sNombre, kNombre);
    QCOMPARE(a[5].lDireccion, 200);
    QCOMPARE(a[5].iNumeroOpciones, qint16(2));
}

// The test hook of table C: a re-map row that splits an alarm word, as the history records do.
void TstFormatos::filaDePruebaSeparaAlarma()
{
    {
        // The buffer is overwritten after registration, so a later match on "ZPRUEBA_ALARMA" can
        // only come from the hook's copy.
        std::string sCodigo = "ZPRUEBA_ALARMA";   // the hook keeps its own copy of the texts
        // Ordinal 28 becomes the table column, and offset 35 added to base 1000 gives address
        // 1035. The alarm word comes from base F51 and is split into its flags.
        srAgregarFilaPrueba({.sCodigo = sCodigo.c_str(), .iOrdinal = 28, .iDesplazamiento = 35,
                             .sNombreNuevo = "Alarma", .sCodigoBase = "F51", .bSepararAlarma = true});
        sCodigo.assign(sCodigo.size(), 'x');
    }
    const QVector<tPropiedad> a = faConstruir({QStringLiteral("ZPRUEBA_ALARMA"), QStringLiteral("F7")}, 0, 1000);
    // 17 flags (F51.0 to F51.16) plus F7 make 18 properties.
    QCOMPARE(a.size(), 18);
    for (int j = 0; j < 17; ++j) {
        QCOMPARE(a[j].sFormato, QStringLiteral("F51.%1").arg(j));
        QVERIFY(a[j].sNombre.startsWith(QLatin1String("Alarma.")));
        QCOMPARE(a[j].iColumnaTabla, qint16(28));
        QCOMPARE(a[j].lDireccion, 1035);
        QCOMPARE(a[j].iControlLectura, qint16(32));
        // Split flags keep their read controls.
        QCOMPARE(a[j].bTipoSinControles, false);
    }
    QCOMPARE(a[0].sNombre, QStringLiteral("Alarma.Falla de Frecuencia"));
    QCOMPARE(a[8].sNombre, QStringLiteral("Alarma.Desbalance De Corriente"));
    // Flag 8 reads bit 9, as in familias' F51.8 row.
    QCOMPARE(a[8].iBit, qint16(9));
    QCOMPARE(a[17].sNombre, kNombre);
    // The F7 after the flags keeps its own name and read control 1.
    QCOMPARE(a[17].iControlLectura, qint16(1));

    // The test row is removed here as well as in cleanup(), so that the lookup can be checked to
    // fail once it is gone.
    srQuitarFilasPrueba();
    QVERIFY(!fpBuscarEnTablas(QStringLiteral("ZPRUEBA_ALARMA")));
}

void TstFormatos::registrosF47ByF57_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("desplazamiento");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("lectura");
    QTest::addColumn<int>("modo");
    // Adds one field: d is the offset from the record's register, c the table column, base the row
    // code, l the read control and m the read mode.
    auto fila = [](const char *registro, const char *nombre, int d, int c, const char *base, int l, int m) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(registro, QString::fromUtf8(nombre))))
            << QString::fromLatin1(registro) << QString::fromUtf8(nombre) << d << c << QString::fromLatin1(base) << l << m;
    };
    // The code field of F47B reads F51A in mode 12, while the F47A row of the same base reads in
    // mode 16.
    fila("F47B", "Código De La Falla", 0, 1, "F51A", 16, 12);
    fila("F47B", "Valor", 0, 1, "F47A_4_A", 8, 16);
    fila("F47B", "Día", 3, 3, "T4", 8, 16);
    fila("F47B", "Voltaje Nominal", 9, 6, "F46", 16, 12);
    fila("F47B", "Corriente Nominal", 20, 15, "F39", 1, 12);
    fila("F47B", "Ajuste De Subcarga", 27, 21, "F7", 1, 12);
    fila("F47B", "Número De Arranques Por Hora", 31, 24, "F7", 1, 12);
    fila("F47B", "Tiempo De Conexión", 36, 43, "F7", 1, 12);
    fila("F47B", "Modo De Rearme", 38, 45, "F19", 16, 12);
    fila("F47B", "Acumulador De Horas De Operación", 58, 64, "F8", 1, 13);
    fila("F47B", "Acumulador De Capacidad Térmica", 60, 65, "F5", 1, 14);
    fila("F47B", "Clase Dinámica", 63, 67, "F7", 1, 12);
    fila("F57", "Codigo De La Falla", 0, 1, "F51A", 16, 12);
    fila("F57", "Tiempo Mínimo De Apagado", 24, 12, "F7", 1, 12);
    fila("F57", "Clase del Motor", 20, 15, "F39", 1, 12);
    fila("F57", "Tipo de Subcarga", 30, 22, "F_TIPO_SUBCARGA", 16, 12);
    fila("F57", "Modo del Relé Auxiliar", 44, 43, "F_MODO_RELE_AUXILIAR", 16, 12);
    fila("F57", "Estado Del Relé", 45, 44, "F_RELE", 16, 12);
    fila("F57", "Clase Dinámica", 74, 67, "F7", 1, 12);
}

void TstFormatos::registrosF47ByF57()
{
    QFETCH(QString, registro);
    QFETCH(QString, nombre);
    QFETCH(int, desplazamiento);
    // Base register of the record; each field's address must be r plus its offset.
    const qint32 r = 500;
    const QVector<tPropiedad> a = faConstruir({registro}, 0, r);
    int iEncontrados = 0;
    for (const tPropiedad &p : a) {
        // Fields are matched by name, since their positions in the expansion are not fixed by this
        // test.
        if (p.sNombre != nombre)
            continue;
        ++iEncontrados;
        QCOMPARE(p.lDireccion, r + desplazamiento);
        QTEST(int(p.iColumnaTabla), "columna");
        QTEST(p.sFormato, "base");
        QTEST(int(p.iControlLectura), "lectura");
        QTEST(int(p.iModoLectura), "modo");
        // Unlike F47A, these fields do not take their address from the base.
        QCOMPARE(p.bDireccionDeBase, false);
        QCOMPARE(p.sTipoFormato, registro);
    }
    // The name must occur exactly once in the record.
    QCOMPARE(iEncontrados, 1);
}

// Each record's alarm word becomes its flags at its own record's register + 35 (F47B) or + 41 (F57),
// in place, with the fields after it moved on.
void TstFormatos::alarmaDeCadaRegistro()
{
    struct tCaso { const char *sRegistro; int iCampos; int iBanderas; int iDesplazamiento; const char *sBandera; };
    // Per record: number of fields, number of alarm flags, alarm offset and the code the flags are
    // split from.
    for (const tCaso &c : {tCaso{"F47B", 53, 17, 35, "F51"}, tCaso{"F57", 63, 18, 41, "F58"}}) {
        const QString sRegistro = QString::fromLatin1(c.sRegistro);
        // Two copies of the same record and a trailing F7, all at register 1000.
        const QVector<tPropiedad> a = faConstruir({sRegistro, sRegistro, QStringLiteral("F7")}, 0, 1000);
        // The alarm word is replaced by its flags: 53 - 1 + 17 = 69 for F47B and 63 - 1 + 18 = 80
        // for F57.
        const int iPorRegistro = c.iCampos - 1 + c.iBanderas;
        // 2 × 69 + 1 = 139 for F47B and 2 × 80 + 1 = 161 for F57.
        QCOMPARE(a.size(), 2 * iPorRegistro + 1);
        for (int iRegistro = 0; iRegistro < 2; ++iRegistro) {
            int iBanderas = 0;
            for (int j = 0; j < iPorRegistro; ++j) {
                const tPropiedad &p = a[iRegistro * iPorRegistro + j];
                // Only flag properties are checked; the other fields are skipped.
                if (!p.sFormato.startsWith(QString::fromLatin1(c.sBandera) + QLatin1Char('.')))
                    continue;
                // Flags appear in order, numbered from 0 with no gaps, within each record.
                QCOMPARE(p.sFormato, QStringLiteral("%1.%2").arg(c.sBandera).arg(iBanderas));
                ++iBanderas;
                QVERIFY(p.sNombre.startsWith(QLatin1String("Alarma.")));
                // Both copies were built at register 1000, so every flag lands at 1035 for F47B or
                // 1041 for F57.
                QCOMPARE(p.lDireccion, 1000 + c.iDesplazamiento);
                QCOMPARE(p.iColumnaTabla, qint16(28));
                QCOMPARE(p.iControlLectura, qint16(32));
            }
            QCOMPARE(iBanderas, c.iBanderas);
        }
        // The F7 after both records keeps its own name and control.
        QCOMPARE(a.last().sNombre, kNombre);
        QCOMPARE(a.last().iControlLectura, qint16(1));
    }
}

// Every code of the demo register maps has a row, or is a compound code whose parts have rows.
void TstFormatos::mapasDeDemostracion()
{
    CarpetaPrueba carpeta;
    // Stops the test if the test folder is unusable.
    QVERIFY(carpeta.valida());
    MensajesPrueba mensajes;
    // Reads the catalogue with a callback that returns true for every argument.
    fbLeerCatalogo([](int) { return true; });
    // Without device types there is nothing to check, so the test is skipped rather than failed.
    if (iNumeroTiposDispositivo == 0)
        QSKIP("no demo models in data/cfg");
    QStringList aFaltan;
    int iCodigos = 0;
    for (int m = 0; m < iNumeroTiposDispositivo; ++m) {
        const tTipoDispositivo &t = aTiposDispositivo[m];
        for (int r = 0; r < t.iNumeroRegistros; ++r) {
            const QString sCodigo = t.Registros[r].sTipoFormato;
            ++iCodigos;
            // Part counts use the device's own type code, so model-split maps expand as they would
            // for that device.
            const qint16 n = fiCamposPorFormato(sCodigo, t.iTipoDispositivo);
            QStringList aPartes;
            if (n > 1)
                for (int j = 0; j < n; ++j)
                    aPartes << sCodigo + QLatin1Char('.') + QString::number(j);
            else
                aPartes << sCodigo;
            for (const QString &sParte : aPartes) {
                // Each part is remapped for the device type before lookup, as the driver does.
                const QString sBuscado = fsCodigoFormatoModelo(sParte, t.iTipoDispositivo);
                if (!fpBuscarEnTablas(sBuscado))
                    aFaltan << QStringLiteral("%1 (%2, línea %3): %4").arg(t.sArchivoMapa).arg(t.sTipoInterno)
                                   .arg(r + 1).arg(sBuscado);
            }
        }
    }
    // Fails if the catalogue had device types but none had registers to check.
    QVERIFY(iCodigos > 0);
    QVERIFY2(aFaltan.isEmpty(), qPrintable(aFaltan.join(QLatin1Char('\n'))));
}

// Generates main() to run every private slot. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_MAIN(TstFormatos)
#include "tst_formatos.moc"
