// Readers of stored files fed hand-edited and damaged input: the catalogue, the register maps (and
// the model built from them), the type configuration, the device lists and the port table. Each
// case must finish without a crash. Each listed case says whether its file is bad enough for a
// message and which one; such a message names the file. Random damage only has to finish, and
// any message it gives must name the file.
#include "app/reinicio.h"
#include "paneles_registro.h"
#include "catalogue/catalogo.h"
#include "catalogue/configuracion_tipo.h"
#include "formats/constructor.h"
#include "catalogue/equipos.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"
#include "formats/fila.h"
#include "platform/puertos.h"

#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include <QtTest>
#include <random>

namespace {

// A good map line to take apart: 16 columns.
const QStringList kColumnasMapa = {"\"MEDICIONES\"", "\"10\"", "\"Voltaje\"", "\"V1\"", "\"R\"", "0", "100", "1",
                                   "\"-1\"", "\"x0.1\"", "\"\"", "\"V\"", "\"F2\"", "0", "\"MEDICIONES\"",
                                   "\"VOLTAJES\""};

// Bytes of a literal, NULs included.
template <qsizetype N>
QByteArray fBytes(const char (&s)[N])
{
    // N counts the terminating NUL of the literal, so N - 1 is its visible length, and building
    // from pointer plus length keeps embedded NULs. For example, fBytes("A\0B") gives 3 bytes,
    // where a plain C-string constructor would stop after "A".
    return QByteArray(s, N - 1);
}

// Starts from the 16 good columns and replaces each column whose index is a key of cambios. It
// then joins them with commas, encodes as Latin-1 and ends the line with CRLF. For example, {{1,
// "\"20-40\""}} yields the good line with column 1 changed to "20-40"; an empty map yields the
// good line unchanged.
QByteArray fLineaMapa(const QMap<int, QString> &cambios)
{
    QStringList l = kColumnasMapa;
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
        l[it.key()] = it.value();
    return l.join(',').toLatin1() + "\r\n";
}

// The messages name the damaged file (by its name: the builder names the map without its folder).
// Messages that name another file of the program folder (a missing map named by the catalogue)
// count as well; "No se encuentra el tipo" is the list's own message for an unknown model key.
bool fbMensajesNombranArchivo(const MensajesPrueba &m, const QString &sNombre, const QString &sCarpeta)
{
    // No message at all passes, so random damage that still reads cleanly is accepted.
    if (m.cuenta() == 0)
        return true;
    // One matching message is enough; the others may say anything.
    for (const QString &s : m.textos())
        if (s.contains(sNombre) || s.contains(sCarpeta) || s.startsWith(QLatin1String("No se encuentra el tipo ")))
            return true;
    return false;
}

// The case's expectation met: no message when sEsperado is empty; otherwise a message that
// contains sEsperado, and the messages name the file.
bool fbMensajesEsperados(const MensajesPrueba &m, const QString &sEsperado, const QString &sNombre, const QString &sCarpeta)
{
    // An empty expectation demands silence, so a stray warning fails the row.
    if (sEsperado.isEmpty())
        return m.cuenta() == 0;
    // The expected piece must appear in some message, and the messages together must name the
    // file.
    return m.contiene(sEsperado) && fbMensajesNombranArchivo(m, sNombre, sCarpeta);
}

// Builds the failure text that QVERIFY2 prints. It is encoded as UTF-8 because the expected pieces
// and the shown messages carry accented letters.
QByteArray fsDetalle(const MensajesPrueba &m, const QString &sEsperado)
{
    return ("esperado: " + (sEsperado.isEmpty() ? QStringLiteral("ningún mensaje") : sEsperado) + "; mostrados: "
            + m.textos().join(" | "))
        .toUtf8();
}

// Deterministic damage: truncation, byte flips, duplicated or deleted lines, inserted quotes,
// commas, NULs, line ends and long runs.
class Mutador {
public:
    // The fixed seed makes the damage repeat from run to run on a given standard library, so a
    // failing mutation number can be reproduced.
    explicit Mutador(quint32 semilla) : m_gen(semilla) {}

    QByteArray mutar(QByteArray d)
    {
        // Applies one to three damage steps, each working on the result of the previous one.
        const int iVeces = 1 + entero(3);
        for (int v = 0; v < iVeces; ++v)
            d = unaVez(d);
        return d;
    }

private:
    // Returns a value in [0, n-1]. For n <= 0 it returns 0 without building a distribution, since
    // a distribution from 0 to -1 would break its a <= b precondition. For example, entero(1) is
    // always 0.
    int entero(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_gen); }

    // Splits on LF only, so a CR before it stays at the end of its line, and joining with '\n'
    // puts the CRLF pairs back.
    QList<QByteArray> lineas(const QByteArray &d) { return d.split('\n'); }

    QByteArray unaVez(QByteArray d)
    {
        // iPos runs from 0 to size inclusive, so insertions can land after the last byte; for an
        // empty array it is 0.
        const int iPos = entero(d.size() + 1);
        // Eleven cases: 0 to 9 are listed and 10 falls to the default swap.
        switch (entero(11)) {
        // When iPos equals the size, the data comes back whole.
        case 0: return d.left(iPos);                                             // cut short
        // The index is clamped to the last byte because iPos may equal the size.
        case 1: if (!d.isEmpty()) d[qMin(iPos, int(d.size()) - 1)] = char(entero(256)); return d;
        // Inserting line i before itself duplicates that line.
        case 2: { auto l = lineas(d); const int i = entero(l.size()); l.insert(i, l.value(i)); return l.join('\n'); }
        // Deletes one randomly chosen line, guarded against an empty list.
        case 3: { auto l = lineas(d); if (!l.isEmpty()) l.removeAt(entero(l.size())); return l.join('\n'); }
        case 4: return d.insert(iPos, '"');
        case 5: return d.insert(iPos, ',');
        case 6: return d.insert(iPos, '\0');
        // The char overload of insert keeps the NUL byte.
        case 7: return d.insert(iPos, entero(2) ? "\r" : "\n");
        // The run is 2000 to 21999 bytes of either letters or digits, to stress field-length
        // handling.
        case 8: return d.insert(iPos, QByteArray(2000 + entero(20000), entero(2) ? 'A' : '9'));
        case 9: {   // a digit run where a number stood: huge, negative or odd values
            static const char *const kValores[] = {"-", "5-", "-5", "a-b", "70000", "-70000", "1e308", "-1e308",
                                                   "2147483647", "0-2147483647", "nan", "F12.", "F12.x", ""};
            // The list includes an empty string, which inserts nothing and leaves this step a
            // no-op.
            return d.insert(iPos, kValores[entero(int(std::size(kValores)))]);
        }
        default: {
            auto l = lineas(d);
            // i and j may be equal, which makes the swap a no-op; the bounds check guards the
            // call.
            const int i = entero(l.size()), j = entero(l.size());
            if (i < l.size() && j < l.size())
                l.swapItemsAt(i, j);
            return l.join('\n');
        }
        }
    }

    // One generator serves all calls of this Mutador, so successive mutar calls from the same base
    // give different damage.
    std::mt19937 m_gen;
};

// The catalogue, device-list and port loops run this many mutations. Each map runs a third of it
// (33 by integer division), and each type file runs half (50).
constexpr int kMutaciones = 100;

} // namespace

// Qt Test runs every private slot as a test function, feeding a slot from its _data twin row by
// row. init and cleanup run around each of those runs, so every row starts from a reset model.
class TstRobustez : public QObject {
    Q_OBJECT

    QByteArray m_base;   // the shipped file the current case damages

    // The state is reset before the register panels are installed again.
    void srReiniciarModelo()
    {
        srReiniciarEstado(true);
        srInstalarPanelesDeRegistro();
    }

    // Reads the catalogue of the folder without the picture test.
    static bool fbLeerCatalogoSinImagenes() { return fbLeerCatalogo([](int) { return true; }); }

    // Linear search of the catalogue read into aTiposDispositivo by map file name. It returns -1
    // when no model uses that map, which the callers reject with QVERIFY.
    static int fiPosicionModelo(const QString &sMapa)
    {
        for (int i = 0; i < iNumeroTiposDispositivo; ++i)
            if (aTiposDispositivo[i].sArchivoMapa == sMapa) return i;
        return -1;
    }

    // A map of model iPos read and built, then its type configuration read over it.
    void srConstruirDesdeMapa(int iPos)
    {
        // The map is read before the model reset, and the reset comes before the selection and
        // build.
        srLeerMapaDeRegistros(static_cast<qint16>(iPos));
        srReiniciarModelo();
        // The selected model is set before the two following calls, which take no model position.
        iModeloSeleccionado = static_cast<qint16>(iPos);
        srCargarPropiedades();
        QString sTipo = aTiposDispositivo[iPos].sArchivoConfiguracion;
        srLeerArchivoConfiguracionTipo(sTipo);
    }

private slots:
    // Runs before each test function and each data row, so catalogue and model globals from an
    // earlier row do not leak in.
    void init() { srReiniciarModelo(); }
    void cleanup()
    {
        // Resets with the default argument after each row, leaving no damaged data for the next
        // one.
        srReiniciarEstado();
    }

    // --- Catalogue ---------------------------------------------------------------------------

    void catalogo_danado_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        // Each row pairs file bytes with the piece of message the reader must show.
        QTest::addColumn<QString>("sMensaje");   // a piece of the expected message, "" for none
        // A well-formed catalogue line with 12 fields; most rows are edited copies of it.
        const QByteArray bueno = "\"ZR1\",\"ZORVIN I\",\"x\",\"mapa_ZR1.txt\",\"tipo_ZR1.txt\",\"ZR1_icono.gif\",\"ZR1.gif\",1,1,-1,0,1\r\n";
        const QString sCortado = QStringLiteral("el archivo termina dentro de un registro");
        QTest::newRow("vacio") << QByteArray() << "";
        QTest::newRow("soloBOM") << QByteArray("\xEF\xBB\xBF") << sCortado;
        QTest::newRow("soloCR") << QByteArray("\r") << "";
        QTest::newRow("soloNUL") << QByteArray(3, '\0') << sCortado;
        // The first 40 bytes end inside the quoted "tipo_ZR1.txt": 6 + 11 + 4 + 15 = 36 bytes of
        // complete fields, then 4 bytes of the next, so a quote is left open.
        QTest::newRow("cortado") << bueno.left(40) << "falta la comilla que cierra un texto";
        QTest::newRow("comillaAbierta") << QByteArray("\"ZR1,\"ZORVIN I\r\n") << sCortado;
        // Every comma becomes a tab, so the reader should recognise the wrong separator rather
        // than see one long field.
        QTest::newRow("tabulaciones") << QByteArray(bueno).replace(',', '\t') << "separado por comas y no por tabulaciones";
        // The text ",1,1,-1" occurs once in the good line, so only the first numeric field
        // changes.
        QTest::newRow("numeroNoValido") << QByteArray(bueno).replace(",1,1,-1", ",x,1,-1") << QString::fromUtf8("número no válido: x");
        QTest::newRow("codigoFueraDeRango") << QByteArray(bueno).replace(",1,1,-1", ",70000,1,-1")
                                            << QString::fromUtf8("número fuera de rango: 70000");
        QTest::newRow("repetido") << bueno + bueno << QString::fromUtf8("El modelo ZR1 está repetido");
        QTest::newRow("sinMapa") << QByteArray(bueno).replace("mapa_ZR1.txt", "") << "No se pudo leer el archivo ";
        QTest::newRow("mapaCarpeta") << QByteArray(bueno).replace("mapa_ZR1.txt", "../cfg") << "No se pudo leer el archivo ";
        // A 200000-byte name must read without any message.
        QTest::newRow("lineaLarga") << QByteArray(bueno).replace("ZORVIN I", QByteArray(200000, 'Z')) << "";
        QTest::newRow("bytesAltos") << QByteArray(bueno).replace("ZORVIN I", "\xFF\xFE\x80\xC3\xA1") << "";
        // Extra trailing commas are expected to be reported the same way as a record cut short.
        QTest::newRow("comasDeMas") << QByteArray(bueno).replace(",1,1,-1,0,1", ",1,1,-1,0,1,,,,") << sCortado;
        QByteArray muchos;
        // Gives each of the 120 lines its own key from M0 to M119, so the limit on models is hit
        // before the duplicate-model check.
        for (int i = 0; i < 120; ++i)
            muchos += QByteArray(bueno).replace("\"ZR1\"", "\"M" + QByteArray::number(i) + "\"");
        QTest::newRow("masDe101Modelos") << muchos << QString::fromUtf8("tiene más de 101 modelos");
    }

    void catalogo_danado()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, sMensaje);
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        // The damaged bytes replace the catalogue in the temporary folder before the read.
        QVERIFY(carpeta.escribir("cfg/dispositivos.txt", contenido));
        MensajesPrueba m;
        // The result is ignored because a damaged catalogue may rightly fail to load; only the
        // count bound and the messages are checked.
        fbLeerCatalogoSinImagenes();
        // However broken the file, the number of models read must stay within the fixed table
        // size.
        QVERIFY(iNumeroTiposDispositivo <= kMaxTiposDispositivo);
        QVERIFY2(fbMensajesEsperados(m, sMensaje, "dispositivos.txt", carpeta.ruta()), fsDetalle(m, sMensaje));
    }

    void catalogo_mutaciones()
    {
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        // The base is the folder's own catalogue, and it must be non-empty so the mutations work
        // on real content.
        const QByteArray base = carpeta.leer("cfg/dispositivos.txt");
        QVERIFY(!base.isEmpty());
        Mutador mutador(1001);
        for (int n = 0; n < kMutaciones; ++n) {
            const QByteArray d = mutador.mutar(base);
            QVERIFY(carpeta.escribir("cfg/dispositivos.txt", d));
            MensajesPrueba m;
            fbLeerCatalogoSinImagenes();
            // The mutation number leads the failure text, so the failing case can be reproduced
            // from the fixed seed.
            QVERIFY2(fbMensajesNombranArchivo(m, "dispositivos.txt", carpeta.ruta()),
                     qPrintable(QString::number(n) + ": " + m.textos().join(" | ")));
        }
    }

    // --- Register maps and the model built from them -----------------------------------------

    void mapa_danado_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("sMensaje");   // a piece of the expected message, "" for none
        // The good map line is unchanged and placed first in most rows, so the damage sits after
        // valid content.
        const QByteArray bueno = fLineaMapa({});
        const QString sCortado = QStringLiteral("el archivo termina dentro de un registro");
        const QString sDemasiados = QStringLiteral("abarca demasiados registros");
        QTest::newRow("vacio") << QByteArray() << "";
        QTest::newRow("soloBOM") << QByteArray("\xEF\xBB\xBF") << sCortado;
        QTest::newRow("soloCR") << QByteArray("\r") << "";
        // The second line has a quoted field with a NUL inside and only two columns, which is
        // expected to read as a record cut short.
        QTest::newRow("NUL") << bueno + fBytes("\"A\0B\",\"1\"") + "\r\n" + bueno << sCortado;
        // The first 30 bytes of a line end inside the quoted "V1": 13 + 5 + 10 = 28 bytes of
        // complete fields, then the 2 bytes "\"V". This leaves a quote open at the end of the
        // file.
        QTest::newRow("cortado") << bueno + bueno.left(30) << "falta la comilla que cierra un texto";
        QTest::newRow("comillaSinCerrar") << bueno + "\"MEDICIONES,\"11\r\n" + bueno << sCortado;
        // An address is the number its text begins with (0 when none), a range two such numbers
        // around the first "-": odd texts give odd addresses, not errors; an address range past
        // what a group can hold is cut with a message.
        auto direccion = [&](const char *s, const char *f, const QString &sMensaje) {
            // The row is named after the address and format, and its content is the good line plus
            // a line whose column 1 holds the address and column 12 the format.
            QTest::newRow(qPrintable(QStringLiteral("direccion %1 %2").arg(s, f)))
                << bueno + fLineaMapa({{1, QStringLiteral("\"%1\"").arg(s)}, {12, QStringLiteral("\"%1\"").arg(f)}})
                << sMensaje;
        };
        const char *const kDirecciones[] = {"-", "5-", "-5", "a-b", "100-90", " ", "10-20-30"};
        const char *const kDireccionesLejanas[] = {"70000", "2147483647", "99999999999", "1e308"};
        // Every odd and every far address is tried with each of the three formats.
        for (const char *f : {"F2", "F47", "F12"}) {
            for (const char *s : kDirecciones)
                direccion(s, f, QString());
            for (const char *s : kDireccionesLejanas)
                direccion(s, f, sDemasiados);
        }
        // Ranges that fill a whole group (each costs a full build): a range marked register by
        // register for every element, and thousands of compound elements split in place, hung.
        direccion("0-70000", "F2", sDemasiados);
        direccion("-70000", "F12", sDemasiados);
        direccion("0-2147483647", "F47", sDemasiados);
        direccion("-2147483648-2147483647", "F12", sDemasiados);
        direccion("1e308-1e309", "F2", QString());   // both ends at the largest address: one register
        // Minimum, maximum and factory value are doubles; beyond a double is out of range.
        const char *const kMinMax[] = {"1e308", "-1e308", "1e400", "-9223372036854775808", "99999999999999999999",
                                       "1E99999999999999999999", "81.5E-99999999999999999999"};
        // Each value is tried in column 5, column 6 and column 13. The last two also set column 4
        // to "RW".
        for (const char *s : kMinMax) {
            // Only these two exceed the largest double; the other values fit in a double, or
            // shrink towards zero, and must read silently.
            const bool bFuera = QLatin1String(s) == QLatin1String("1e400") || QLatin1String(s) == QLatin1String("1E99999999999999999999");
            const QString sMensaje = bFuera ? QString::fromUtf8("fuera de rango") : QString();
            QTest::newRow(qPrintable(QStringLiteral("min %1").arg(s))) << bueno + fLineaMapa({{5, s}}) << sMensaje;
            QTest::newRow(qPrintable(QStringLiteral("max %1").arg(s))) << bueno + fLineaMapa({{6, s}, {4, "\"RW\""}}) << sMensaje;
            QTest::newRow(qPrintable(QStringLiteral("fabrica %1").arg(s))) << bueno + fLineaMapa({{13, s}, {4, "\"RW\""}})
                                                                             << sMensaje;
        }
        // Column 7 holds 70000, which the reader must report as out of range.
        QTest::newRow("pasoFueraDeRango") << bueno + fLineaMapa({{7, "70000"}}) << QString::fromUtf8("número fuera de rango: 70000");
        // A format code that names no format gives no widgets, silently.
        const char *const kFormatos[] = {"", "F", "F12.", "F12.x", "F12.99", "F12.-1", "F1.", ".", "..", "F47.0.1",
                                         "F47A.", "E15A.x", "Z99", "F0.5", "F14.1"};
        for (const char *f : kFormatos)
            QTest::newRow(qPrintable(QStringLiteral("formato '%1'").arg(f)))
                << bueno + fLineaMapa({{12, QStringLiteral("\"%1\"").arg(f)}})
                       + fLineaMapa({{1, "\"20-40\""}, {12, QStringLiteral("\"%1\"").arg(f)}})
                << "";
        QTest::newRow("grupoVacio") << bueno + fLineaMapa({{0, "\"\""}, {14, "\"\""}}) << "";
        QTest::newRow("subgrupoVacio") << bueno + fLineaMapa({{15, "\"\""}}) << "";
        // Two lines with odd scale texts in columns 9 and 10: "x" with "/0", then "/" with
        // "x1e400".
        QTest::newRow("escalas") << bueno + fLineaMapa({{9, "\"x\""}, {10, "\"/0\""}}) + fLineaMapa({{9, "\"/\""}, {10, "\"x1e400\""}}) << "";
        QTest::newRow("lineaLarga") << bueno + fLineaMapa({{2, "\"" + QString(300000, 'D') + "\""}}) << "";
        QTest::newRow("bytesAltos") << bueno + QByteArray(bueno).replace("MEDICIONES", "\xFF\xFE\x80") << "";
        // A three-column line between good lines is expected to be reported as a record cut short.
        QTest::newRow("columnasDeMenos") << bueno + "\"MEDICIONES\",\"11\",\"V\"\r\n" + bueno << sCortado;
        // The good line with two extra columns, 18 in all.
        QTest::newRow("columnasDeMas") << bueno + bueno.trimmed() + ",\"extra\",5\r\n" + bueno << sCortado;
    }

    void mapa_danado()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, sMensaje);
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        // The catalogue must be read first, so the map's model position and its type file are
        // known.
        QVERIFY(fbLeerCatalogoSinImagenes());
        const int iPos = fiPosicionModelo(QStringLiteral("mapa_ZR1.txt"));
        QVERIFY(iPos >= 0);
        // Only the ZR1 map is overwritten; the other files of the folder stay as shipped.
        QVERIFY(carpeta.escribir("cfg/mapa_ZR1.txt", contenido));
        MensajesPrueba m;
        srConstruirDesdeMapa(iPos);
        QVERIFY2(fbMensajesEsperados(m, sMensaje, "mapa_ZR1.txt", carpeta.ruta()), fsDetalle(m, sMensaje));
    }

    void mapa_maximoDeRegistros()
    {
        // A map longer than the 16-bit record count is cut at the count, and what was read is built.
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        QVERIFY(fbLeerCatalogoSinImagenes());
        const int iPos = fiPosicionModelo(QStringLiteral("mapa_ZR1.txt"));
        QVERIFY(iPos >= 0);
        QByteArray contenido;
        // Each line gets its own address, and all share group "MEDICIONES". The 32800 lines exceed
        // 32767, the largest qint16, by 33, so 33 lines are dropped and the rest build into one
        // group.
        for (int i = 0; i < 32800; ++i)
            contenido += fLineaMapa({{1, QStringLiteral("\"%1\"").arg(i)}});
        QVERIFY(carpeta.escribir("cfg/mapa_ZR1.txt", contenido));
        MensajesPrueba m;
        srConstruirDesdeMapa(iPos);
        QCOMPARE(aTiposDispositivo[iPos].iNumeroRegistros, qint16(32767));
        // The message must give the full path of the map in the folder, not only its name.
        QVERIFY(m.contiene(carpeta.ruta("cfg/mapa_ZR1.txt")));
        QCOMPARE(iNumeroGrupos, qint16(1));
        QVERIFY(aGrupos[0].iNumeroPropiedades > 0);
    }

    void mapa_mutaciones_data()
    {
        QTest::addColumn<QString>("sMapa");
        // One row per shipped map file.
        for (const char *s : {"mapa_ZR1.txt", "mapa_ZR2.txt", "mapa_ZR2R.txt", "mapa_ZMR.txt", "mapa_ZWB.txt"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void mapa_mutaciones()
    {
        QFETCH(QString, sMapa);
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        QVERIFY(fbLeerCatalogoSinImagenes());
        const int iPos = fiPosicionModelo(sMapa);
        QVERIFY(iPos >= 0);
        const QByteArray base = carpeta.leer("cfg/" + sMapa);
        // The seed depends on the model position, so each map gets its own damage sequence.
        Mutador mutador(2000 + iPos);
        // 100 / 3 gives 33 mutations per map, since each one costs a full build.
        for (int n = 0; n < kMutaciones / 3; ++n) {
            QVERIFY(carpeta.escribir("cfg/" + sMapa, mutador.mutar(base)));
            MensajesPrueba m;
            srConstruirDesdeMapa(iPos);
            QVERIFY2(fbMensajesNombranArchivo(m, sMapa, carpeta.ruta()),
                     qPrintable(QString::number(n) + ": " + m.textos().join(" | ")));
        }
    }

    // --- Type configuration ------------------------------------------------------------------

    void tipo_danado_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("sMensaje");   // a piece of the expected message, "" for none
        const QString sCortado = QStringLiteral("el archivo termina dentro de un registro");
        QTest::newRow("vacio") << QByteArray() << "";
        QTest::newRow("soloBOM") << QByteArray("\xEF\xBB\xBF") << sCortado;
        QTest::newRow("soloCR") << QByteArray("\r") << "";
        // A key with no value is expected to be reported as a record cut short.
        QTest::newRow("claveSola") << QByteArray("\"Utilizar_Historico\"") << sCortado;
        QTest::newRow("comillaSinCerrar") << QByteArray("\"Grupo_Historico\",\"HIST\r\n\"Estado\",\"A.B\"\r\n") << sCortado;
        // Three lines with 70000, -1e308 and nan. The message must name the key
        // Numero_Lineas_Historico; the case only needs one of the messages to contain that text.
        QTest::newRow("lineasFueraDeRango") << QByteArray("\"Numero_Lineas_Historico\",\"70000\"\r\n"
                                                          "\"Historico_Num_Columnas_Fijas\",\"-1e308\"\r\n"
                                                          "\"Numero_Lineas_Historico\",\"nan\"\r\n")
                                            << QString::fromUtf8("número fuera de rango en Numero_Lineas_Historico");
        // A pointer without "." leaves group and description empty; unknown names and keys are
        // ignored: none of these is an error of the file.
        QTest::newRow("punterosSinPunto") << QByteArray("\"Puntero_Historico\",\"\"\r\n\"Estado\",\".\"\r\n"
                                                        "\"Numero_Total_Fallas\",\"..\"\r\n") << "";
        // Names a group that no map defines; the reader must stay silent.
        QTest::newRow("complementarioSinMapa") << QByteArray("\"Grupo_Complementario_Historico\",\"NADA\"\r\n") << "";
        QTest::newRow("NUL") << fBytes("\"Grupo_Historico\",\"A\0B\"\r\n") << "";
        QTest::newRow("lineaLarga") << "\"Grupo_Eventos\",\"" + QByteArray(300000, 'E') + "\"\r\n" << "";
        QTest::newRow("bytesAltos") << QByteArray("\"Utilizar_Historico\",\"S\xCD\"\r\n\"\xFF\",\"\x80\"\r\n") << "";
    }

    void tipo_danado()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, sMensaje);
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        QVERIFY(fbLeerCatalogoSinImagenes());
        // The ZMR model is located through its map name; its type file is then written directly.
        const int iPos = fiPosicionModelo(QStringLiteral("mapa_ZMR.txt"));
        QVERIFY(iPos >= 0);
        QVERIFY(carpeta.escribir("cfg/tipo_ZMR.txt", contenido));
        // The selected model is set before the read, since the read is given only a file name.
        iModeloSeleccionado = static_cast<qint16>(iPos);
        MensajesPrueba m;
        QString sArchivo = QStringLiteral("tipo_ZMR.txt");
        srLeerArchivoConfiguracionTipo(sArchivo);
        QVERIFY2(fbMensajesEsperados(m, sMensaje, "tipo_ZMR.txt", carpeta.ruta()), fsDetalle(m, sMensaje));
    }

    void tipo_mutaciones()
    {
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        QVERIFY(fbLeerCatalogoSinImagenes());
        // One Mutador serves every type file, so the damage sequence continues from one file to
        // the next.
        Mutador mutador(3003);
        // Every model's type file gets 50 mutations.
        for (int iPos = 0; iPos < iNumeroTiposDispositivo; ++iPos) {
            const QString sNombre = aTiposDispositivo[iPos].sArchivoConfiguracion;
            const QByteArray base = carpeta.leer("cfg/" + sNombre);
            // Selects the model whose type file is being damaged before each read.
            iModeloSeleccionado = static_cast<qint16>(iPos);
            for (int n = 0; n < kMutaciones / 2; ++n) {
                QVERIFY(carpeta.escribir("cfg/" + sNombre, mutador.mutar(base)));
                MensajesPrueba m;
                QString sArchivo = sNombre;
                srLeerArchivoConfiguracionTipo(sArchivo);
                QVERIFY2(fbMensajesNombranArchivo(m, sNombre, carpeta.ruta()),
                         qPrintable(QString::number(n) + ": " + m.textos().join(" | ")));
            }
        }
    }

    // --- Device lists ------------------------------------------------------------------------

    void lista_danada_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("sMensaje");   // a piece of the expected message, "" for none
        // A good device-list line: name, model key, address 5 and a quoted text.
        const QByteArray bueno = "\"Sala 1\",\"ZR1\",5,\"tablero\"\r\n";
        const QString sCortado = QStringLiteral("el archivo termina dentro de un registro");
        QTest::newRow("vacio") << QByteArray() << "";
        QTest::newRow("soloBOM") << QByteArray("\xEF\xBB\xBF") << sCortado;
        QTest::newRow("soloCR") << QByteArray("\r") << "";
        QTest::newRow("soloComas") << QByteArray(",,,,,,,\r\n,\r\n") << sCortado;
        // The first 15 bytes of the good line, 9 + 6, stop just after the model key's comma. The
        // last record therefore ends early.
        QTest::newRow("cortado") << bueno + bueno.left(15) << sCortado;
        QTest::newRow("comillaSinCerrar") << bueno + "\"Sala 2,\"ZR1\",6,\"x\"\r\n" + bueno << sCortado;
        QTest::newRow("direccionNoValida") << bueno + "\"Sala 2\",\"ZR1\",cinco,\"x\"\r\n" + bueno
                                           << QString::fromUtf8("número no válido: cinco");
        // Two bad addresses, 70000 and -1e308; the case asks only that some message contain the
        // 70000 one.
        QTest::newRow("direccionFueraDeRango") << bueno + "\"Sala 2\",\"ZR1\",70000,\"x\"\r\n\"S\",\"ZR1\",-1e308,\"\"\r\n"
                                               << QString::fromUtf8("número fuera de rango: 70000");
        QTest::newRow("tipoDesconocido") << bueno + "\"Sala 2\",\"??\",6,\"x\"\r\n" << "No se encuentra el tipo ??";
        // The address field is a lone NUL byte, which must be reported as an invalid number.
        QTest::newRow("NUL") << bueno + fBytes("\"A\0\",\"ZR1\",\0,\"\"\r\n") + bueno << QString::fromUtf8("número no válido");
        QTest::newRow("lineaLarga") << bueno + "\"" + QByteArray(300000, 'N') + "\",\"ZR1\",1,\"\"\r\n" << "";
        QTest::newRow("bytesAltos") << QByteArray("\"\xFF\xFE\",\"ZR1\",1,\"\x80\"\r\n") << "";
        QByteArray muchos;
        // 2000 good lines, well under the 16-bit count, must read without a message.
        for (int i = 0; i < 2000; ++i)
            muchos += bueno;
        QTest::newRow("muchos") << muchos << "";
    }

    void lista_danada()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, sMensaje);
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        QVERIFY(fbLeerCatalogoSinImagenes());
        QVERIFY(carpeta.escribir("dat/lista.zel", contenido));
        // fbLeerArchivoGeneral takes no argument, so the list path is set in this global first.
        sArchivoGeneral = carpeta.ruta("dat/lista.zel");
        MensajesPrueba m;
        // The read must report success even for a damaged list, and the device count must stay
        // inside aEquipos.
        QVERIFY(fbLeerArchivoGeneral());
        QVERIFY(iNumeroEquipos >= 0 && iNumeroEquipos < aEquipos.size());
        QVERIFY2(fbMensajesEsperados(m, sMensaje, "lista.zel", carpeta.ruta()), fsDetalle(m, sMensaje));
    }

    void lista_masDeLaCuenta()
    {
        // The device count is 16-bit: the rest of a longer list is dropped with a message.
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        QVERIFY(fbLeerCatalogoSinImagenes());
        QByteArray contenido;
        // 32770 lines are 3 more than 32767, so exactly 3 are dropped and one message is shown.
        for (int i = 0; i < 32770; ++i)
            contenido += "\"E\",\"ZR1\",1,\"\"\r\n";
        QVERIFY(carpeta.escribir("dat/lista.zel", contenido));
        sArchivoGeneral = carpeta.ruta("dat/lista.zel");
        MensajesPrueba m;
        QVERIFY(fbLeerArchivoGeneral());
        QCOMPARE(iNumeroEquipos, qint16(32767));
        QCOMPARE(m.cuenta(), 1);
        QVERIFY(m.contiene(sArchivoGeneral));
    }

    void lista_mutaciones()
    {
        CarpetaPrueba carpeta;
        QVERIFY(carpeta.valida());
        QVERIFY(fbLeerCatalogoSinImagenes());
        QByteArray base;
        // One line per catalogue model, using its internal key and address i + 1. The quoted
        // comment holds a comma, so damage that breaks the quoting shifts the fields.
        for (int i = 0; i < iNumeroTiposDispositivo; ++i)
            base += "\"Equipo " + QByteArray::number(i) + "\",\"" + aTiposDispositivo[i].sTipoInterno.toLatin1() + "\","
                    + QByteArray::number(i + 1) + ",\"comentario, con coma\"\r\n";
        // The path is set once; each mutation rewrites the same file.
        sArchivoGeneral = carpeta.ruta("dat/lista.zel");
        Mutador mutador(4004);
        for (int n = 0; n < kMutaciones; ++n) {
            QVERIFY(carpeta.escribir("dat/lista.zel", mutador.mutar(base)));
            MensajesPrueba m;
            QVERIFY(fbLeerArchivoGeneral());
            QVERIFY(iNumeroEquipos >= 0 && iNumeroEquipos < aEquipos.size());
            QVERIFY2(fbMensajesNombranArchivo(m, "lista.zel", carpeta.ruta()),
                     qPrintable(QString::number(n) + ": " + m.textos().join(" | ")));
        }
    }

    // --- Port table --------------------------------------------------------------------------

    void puertos_danado_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("sMensaje");   // a piece of the expected message, "" for none
        QTest::newRow("vacio") << QByteArray() << "";
        // Port-table messages give a line number, so the rows expect the line that holds the
        // fault.
        QTest::newRow("soloBOM") << QByteArray("\xEF\xBB\xBF") << QString::fromUtf8("línea 1");
        QTest::newRow("soloCR") << QByteArray("\r") << "";
        QTest::newRow("numeroSolo") << QByteArray("3") << QString::fromUtf8("línea 1");
        QTest::newRow("fueraDeRango") << QByteArray("70000,\"/dev/x\"\r\n") << QString::fromUtf8("línea 1");
        QTest::newRow("noNumero") << QByteArray("tres,\"/dev/x\"\r\n") << QString::fromUtf8("línea 1");
        // Port 3's path would run over the line end and swallow port 4's line.
        QTest::newRow("comillaSinCerrar") << QByteArray("3,\"/dev/x\r\n4,\"/dev/y\"\r\n") << "Error en el archivo ";
        QTest::newRow("NUL") << fBytes("3,\"/dev/\0x\"\r\n\0") << QString::fromUtf8("línea 2");
        QTest::newRow("lineaLarga") << "3,\"" + QByteArray(300000, 'p') + "\"\r\n" << "";
        QTest::newRow("bytesAltos") << QByteArray("3,\"/dev/\xFF\"\r\n") << "";
    }

    void puertos_danado()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, sMensaje);
        // An empty folder, so the table written here is the only file present.
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(carpeta.valida());
        QVERIFY(carpeta.escribir("cfg/puertos.txt", contenido));
        MensajesPrueba m;
        // The lookups, with their return values ignored, make the table read its file. They cover
        // port numbers from -1 to 21, past both ends of the range used elsewhere.
        for (int i = -1; i <= 21; ++i)
            plataforma::fsRutaPuerto(i);
        // For this row only, a failing check is counted as an expected failure, and Continue keeps
        // the function running. An unexpected pass is reported by Qt Test.
        QEXPECT_FAIL("comillaSinCerrar", "the port table takes a path that runs over the line end without a message", Continue);
        QVERIFY2(fbMensajesEsperados(m, sMensaje, "puertos.txt", carpeta.ruta()), fsDetalle(m, sMensaje));
    }

    void puertos_mutaciones()
    {
        QByteArray base;
        // Twenty well-formed lines mapping port i to a path ending in i.
        for (int i = 1; i <= 20; ++i)
            base += QByteArray::number(i) + ",\"/dev/pts/" + QByteArray::number(i) + "\"\r\n";
        Mutador mutador(5005);
        for (int n = 0; n < kMutaciones; ++n) {
            // A fresh folder each time: the table reports a bad file once per path.
            CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
            QVERIFY(carpeta.valida());
            QVERIFY(carpeta.escribir("cfg/puertos.txt", mutador.mutar(base)));
            MensajesPrueba m;
            // Looks up ports 1, 4, 7, 10, 13, 16 and 19 to make the table read the damaged file.
            for (int i = 1; i <= 20; i += 3)
                plataforma::fsRutaPuerto(i);
            QVERIFY2(fbMensajesNombranArchivo(m, "puertos.txt", carpeta.ruta()),
                     qPrintable(QString::number(n) + ": " + m.textos().join(" | ")));
        }
    }
};

// QTEST_MAIN supplies main, which runs every test slot of TstRobustez. The moc include is needed
// because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstRobustez)
#include "tst_robustez.moc"
