// Platform layers: field splitter, quoted record text, numbers, colours, folders, boxes, waits.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include "platform/archivos.h"
#include "platform/campos.h"
#include "platform/carpeta.h"
#include "platform/colores.h"
#include "platform/espera.h"
#include "platform/formulario.h"
#include "platform/lista_imagenes.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/texto.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <clocale>
#include <locale.h>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace plataforma;

// Minimal window used by ventanaCargaAlUsar. Each run of Form_Load raises a counter shared by
// every instance and sets iValor to 7. The test can therefore tell a fresh load, where the counter
// rises and iValor is back at 7, from reuse of the same object, where a value written earlier is
// still there.
class VentanaPrueba : public QWidget {
public:
    // Static, so it counts across every VentanaPrueba ever built; ventanaCargaAlUsar zeroes it
    // before it starts counting.
    static int iCargas;
    int iValor = 0;
    // ventanaCargaAlUsar expects Ventana<> to call this once per load; the value 7 marks an
    // instance that was just loaded.
    void Form_Load() { ++iCargas; iValor = 7; }
};
int VentanaPrueba::iCargas = 0;

// Qt Test runs each private slot as one test case. A slot that has a matching _data slot runs once
// for every row added there, and reads that row's columns by name through QFETCH.
class TstPlataforma : public QObject {
    Q_OBJECT
private slots:
    // Field splitter
    void obtenerCampo_data();
    void obtenerCampo();
    void obtenerCampoTextoLargo();
    void quitarComillas_data();
    void quitarComillas();

    // Quoted record text
    void lectorItemsEntreLineas();
    void lectorComillasYBlancos();
    void lectorVaciosYLineasEnBlanco();
    void lectorBooleanos_data();
    void lectorBooleanos();
    void lectorEnteros_data();
    void lectorEnteros();
    void lectorNumerosExtremos_data();
    void lectorNumerosExtremos();
    void lectorNumeroIlegibleSigue();
    void lectorFinDentroDeRegistro();
    void lectorComillaSinCerrar();
    void lectorLineasYLatin1();
    void escritorLinea();
    void escritorIdaYVuelta();
    void lineasCrLf();

    // Numbers
    void numeroTexto_data();
    void numeroTexto();
    void numeroSinLocale();
    void valorTexto_data();
    void valorTexto();
    void leerNumeroEstricto_data();
    void leerNumeroEstricto();
    void numerosComoStrtod_data();
    void numerosComoStrtod();
    void redondearPar_data();
    void redondearPar();

    // Colours
    void colores();

    // Folder, files, boxes, image lists, windows, waits
    void rutaPrograma();
    void existeArchivo();
    void mensajesGrabados();
    void mensajeReal_data();
    void mensajeReal();
    void listaImagenes();
    void ventanaCargaAlUsar();
    void esperas();
};

// ---- fbObtenerCampo

void TstPlataforma::obtenerCampo_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("separador");
    QTest::addColumn<int>("campo");
    QTest::addColumn<bool>("encontrado");
    QTest::addColumn<QString>("trozo");

    // On an empty line, every field index is missing. Any miss returns false and empties the
    // output, which is why the trozo column is "" on every false row.
    QTest::newRow("vacia campo 0") << "" << "," << 0 << false << "";
    QTest::newRow("vacia campo 3") << "" << "," << 3 << false << "";
    QTest::newRow("un caracter") << "a" << "," << 0 << true << "a";
    QTest::newRow("tres campos, el del medio") << "uno,dos,tres" << "," << 1 << true << "dos";
    QTest::newRow("tres campos, el ultimo") << "uno,dos,tres" << "," << 2 << true << "tres";
    QTest::newRow("tres campos, uno de mas") << "uno,dos,tres" << "," << 3 << false << "";
    // A leading separator makes field 0 an empty field that is still found.
    QTest::newRow("separador al inicio: campo 0 vacio") << ",a" << "," << 0 << true << "";
    QTest::newRow("separador al inicio: campo 1") << ",a" << "," << 1 << true << "a";
    QTest::newRow("separador al final: campo anterior") << "a,b," << "," << 1 << true << "b";
    // A trailing separator adds no empty last field here, unlike LectorRegistros, which does add
    // one (see lectorVaciosYLineasEnBlanco).
    QTest::newRow("separador al final: ningun campo vacio") << "a,b," << "," << 2 << false << "";
    QTest::newRow("dos separadores seguidos") << "a,,b" << "," << 1 << true << "";
    QTest::newRow("dos separadores seguidos, siguiente") << "a,,b" << "," << 2 << true << "b";
    QTest::newRow("separador entre comillas") << "\"x,y\",z" << "," << 0 << true << "x,y";
    QTest::newRow("campo tras comillas") << "\"x,y\",z" << "," << 1 << true << "z";
    // The separador argument is a set of characters, and any of them ends a field. The quotes hide
    // the ';' inside them and are stripped from the result.
    QTest::newRow("comillas al final del texto") << "a,\"b;c\"" << ",;" << 1 << true << "b;c";
    // An opening quote with no closing one makes that field, and any field after it, not found,
    // while the fields before it still read (next row).
    QTest::newRow("comilla sin cerrar") << "a,\"b,c" << "," << 1 << false << "";
    QTest::newRow("comilla sin cerrar, campo previo") << "a,\"b,c" << "," << 0 << true << "a";
    // A quote that does not open the field is kept; only the final quote is dropped, so x"y" gives
    // x"y.
    QTest::newRow("comillas interiores") << "x\"y\"" << "," << 0 << true << "x\"y";
    QTest::newRow("dos separadores: punto y coma") << "a;b,c" << ",;" << 1 << true << "b";
    QTest::newRow("dos separadores: coma") << "a;b,c" << ",;" << 2 << true << "c";
    QTest::newRow("separador unico no corta el otro") << "a;b,c" << ";" << 1 << true << "b,c";
    // When the whole line is quoted, the ';' inside is not a separator, so field 0 is the entire
    // text and field 1 does not exist.
    QTest::newRow("linea de tendencia entera entre comillas") << "\"20240131235959;12.5\"" << ";" << 0 << true << "20240131235959;12.5";
    QTest::newRow("linea de tendencia: sin segundo campo") << "\"20240131235959;12.5\"" << ";" << 1 << false << "";
    QTest::newRow("tendencia sin comillas") << "20240131235959;12.5" << ";" << 1 << true << "12.5";
    // A negative index is reported as not found rather than as field 0.
    QTest::newRow("campo negativo") << "a,b" << "," << -1 << false << "";

    // Builds "0,1,...,15", sixteen fields whose text equals their index, to check both ends and
    // one past the end.
    QStringList dieciseis;
    for (int i = 0; i < 16; ++i)
        dieciseis << QString::number(i);
    const QString linea = dieciseis.join(',');
    QTest::newRow("16 campos: el 14 existe") << linea << "," << 14 << true << "14";
    QTest::newRow("16 campos: el 15 no") << linea << "," << 15 << false << "";
    QTest::newRow("16 campos: el 0") << linea << "," << 0 << true << "0";
}

void TstPlataforma::obtenerCampo()
{
    QFETCH(QString, linea);
    QFETCH(QString, separador);
    QFETCH(int, campo);
    QFETCH(bool, encontrado);
    QFETCH(QString, trozo);
    // Starts from junk so the comparison also proves that the output is overwritten, and emptied,
    // when the call returns false.
    QString sTrozo = QStringLiteral("basura");
    QCOMPARE(fbObtenerCampo(campo, linea, sTrozo, separador), encontrado);
    QCOMPARE(sTrozo, trozo);
}

void TstPlataforma::obtenerCampoTextoLargo()
{
    // Beyond 32767 characters the whole text is still scanned.
    const QString largo(40000, 'x');
    QString sTrozo;
    // Field 1 begins after 40000 characters, so finding it needs the scan to go past position
    // 32767.
    QVERIFY(fbObtenerCampo(1, largo + ",fin", sTrozo, ","));
    QCOMPARE(sTrozo, QStringLiteral("fin"));
    QVERIFY(fbObtenerCampo(0, largo + ",fin", sTrozo, ","));
    // Field 0 comes back at its full length, not cut to a shorter limit.
    QCOMPARE(sTrozo.size(), 40000);
}

void TstPlataforma::quitarComillas_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("salida");
    // srQuitarComillas removes at most one quote from each end, and each end on its own. A lone
    // quote is kept, since it cannot be both opening and closing; a quote on just one side is
    // still removed.
    QTest::newRow("vacio") << "" << "";
    QTest::newRow("una comilla sola") << "\"" << "\"";
    QTest::newRow("dos comillas") << "\"\"" << "";
    QTest::newRow("entre comillas") << "\"abc\"" << "abc";
    QTest::newRow("solo inicial") << "\"ab" << "ab";
    QTest::newRow("solo final") << "ab\"" << "ab";
    QTest::newRow("sin comillas") << "ab" << "ab";
    QTest::newRow("solo una de cada lado") << "\"\"a\"\"" << "\"a\"";
}

void TstPlataforma::quitarComillas()
{
    QFETCH(QString, entrada);
    QFETCH(QString, salida);
    // Works in place on its argument, so the same variable is compared afterwards.
    srQuitarComillas(entrada);
    QCOMPARE(entrada, salida);
}

// ---- LectorRegistros

void TstPlataforma::lectorItemsEntreLineas()
{
    // Items are read by type, one call per item. A record is not tied to one line: reading goes
    // straight on across CRLF, and linea() follows the item just read.
    LectorRegistros l;
    l.abrirTexto("\"a\",1\r\n2,\"b\"\r\n\"c\",3,4\r\n");
    QString s;
    qint16 i = 0;
    // A record of four items spread over two lines, then a line with too many items.
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("a"));
    QVERIFY(l.leerEntero16(i));
    QCOMPARE(i, qint16(1));
    QVERIFY(l.leerEntero16(i));
    QCOMPARE(i, qint16(2));
    // linea() counts from 1 and has moved to the second line because the 2 just read sits there.
    QCOMPARE(l.linea(), 2);
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("b"));
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("c"));
    QVERIFY(l.leerEntero16(i));
    // fin() stays false while any item is left; it turns true only after the last item of the
    // input has been consumed.
    QVERIFY(!l.fin());
    QVERIFY(l.leerEntero16(i));
    QCOMPARE(i, qint16(4));
    QVERIFY(l.fin());
}

void TstPlataforma::lectorComillasYBlancos()
{
    LectorRegistros l;
    // Blanks around items are dropped. Text after a closing quote, up to the next comma, is thrown
    // away. An unquoted text is trimmed, and a pair of quotes gives an empty string.
    l.abrirTexto("  \"a, b\"  resto ignorado ,\t 5 ,  texto libre  ,\"\"\r\n");
    QString s;
    double d = 0;
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("a, b"));   // comma and blanks inside quotes kept
    // The tab and spaces around the 5 are ignored when the item is read as a number.
    QVERIFY(l.leerDouble(d));
    QCOMPARE(d, 5.0);
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("texto libre"));
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QString());
    QVERIFY(l.fin());

    // Text where a number belongs (misaligned columns) gives the number it begins with.
    l.abrirTexto("\"12abc\",\"xyz\"");
    QVERIFY(l.leerDouble(d));
    QCOMPARE(d, 12.0);
    QVERIFY(l.leerDouble(d));
    // "xyz" has no leading digits, so the value is 0 and the read still reports success.
    QCOMPARE(d, 0.0);
}

void TstPlataforma::lectorVaciosYLineasEnBlanco()
{
    LectorRegistros l;
    // Empty item between commas; a comma before the line end gives one more empty item;
    // empty lines between records are skipped.
    l.abrirTexto("\"a\",,\"b\",\r\n\"c\"\r\n\r\n   \r\n\"d\"\r\n\r\n");
    QString s;
    // Seeded with 99 so the check shows that an empty item really writes 0.
    qint32 n = 99;
    QVERIFY(l.leerTexto(s));
    // An empty item read as an integer gives 0 and succeeds.
    QVERIFY(l.leerEntero32(n));
    QCOMPARE(n, 0);
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("b"));
    // The comma just before the line end yields this empty text.
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QString());
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("c"));
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("d"));
    QCOMPARE(l.linea(), 5);
    QVERIFY(l.fin());

    // Even with no line end, a final comma still yields one empty item, so fin() stays false until
    // that item is read.
    l.abrirTexto("\"a\",");
    QVERIFY(l.leerTexto(s));
    QVERIFY(!l.fin());
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QString());
    QVERIFY(l.fin());
}

void TstPlataforma::lectorBooleanos_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<bool>("valor");
    // The #TRUE#/#FALSE# markers are accepted; any number counts as true when non-zero; an empty
    // item is false; a word is refused.
    QTest::newRow("#TRUE#") << "#TRUE#" << true << true;
    QTest::newRow("#FALSE#") << "#FALSE#" << true << false;
    QTest::newRow("cero") << "0" << true << false;
    QTest::newRow("menos uno") << "-1" << true << true;
    QTest::newRow("dos") << "2" << true << true;
    QTest::newRow("vacio") << "" << true << false;
    QTest::newRow("palabra") << "quizas" << false << false;
}

void TstPlataforma::lectorBooleanos()
{
    QFETCH(QString, item);
    QFETCH(bool, valido);
    QFETCH(bool, valor);
    LectorRegistros l;
    // A quoted item follows so the test can check that the reader stays on the next item even
    // after a failed boolean.
    l.abrirTexto(item + ",\"siguiente\"");
    // Starts opposite to the expected value, so a read that leaves b untouched cannot pass.
    bool b = !valor;
    QCOMPARE(l.leerBooleano(b), valido);
    if (valido)
        QCOMPARE(b, valor);
    QString s;
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("siguiente"));
}

void TstPlataforma::lectorEnteros_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("valido16");
    QTest::addColumn<int>("valor16");
    QTest::addColumn<bool>("valido32");
    QTest::addColumn<qint64>("valor32");
    // Fractions are rounded half to even before the range check: 2.5 gives 2 and 3.5 gives 4. So
    // 32767.5 becomes 32768, which fails for 16 bits but fits in 32.
    QTest::newRow("2.5 al par") << "2.5" << true << 2 << true << qint64(2);
    QTest::newRow("3.5 al par") << "3.5" << true << 4 << true << qint64(4);
    QTest::newRow("-2.5 al par") << "-2.5" << true << -2 << true << qint64(-2);
    QTest::newRow("0.5 al par") << "0.5" << true << 0 << true << qint64(0);
    QTest::newRow("32767.4") << "32767.4" << true << 32767 << true << qint64(32767);
    QTest::newRow("32767.5 sale de 16 bits") << "32767.5" << false << 0 << true << qint64(32768);
    QTest::newRow("-32768") << "-32768" << true << -32768 << true << qint64(-32768);
    QTest::newRow("70000") << "70000" << false << 0 << true << qint64(70000);
    QTest::newRow("exponente") << "1.5e3" << true << 1500 << true << qint64(1500);
    QTest::newRow("fuera de 32 bits") << "3000000000" << false << 0 << false << qint64(0);
    // The true marker counts as -1 when read as an integer.
    QTest::newRow("#TRUE# vale -1") << "#TRUE#" << true << -1 << true << qint64(-1);
    // An exponent too long to hold is still out of range for both widths, and a tiny value with
    // such an exponent rounds to 0.
    QTest::newRow("exponente de 20 cifras") << "1E99999999999999999999" << false << 0 << false << qint64(0);
    QTest::newRow("diminuto, exponente de 20 cifras") << "81.5E-99999999999999999999" << true << 0 << true << qint64(0);
}

void TstPlataforma::lectorEnteros()
{
    QFETCH(QString, item);
    QFETCH(bool, valido16);
    QFETCH(int, valor16);
    QFETCH(bool, valido32);
    QFETCH(qint64, valor32);
    LectorRegistros l;
    // The same item is written twice: the first copy feeds the 16-bit read and the second feeds
    // the 32-bit one. This relies on a failed read still consuming its item.
    l.abrirTexto(item + "," + item);
    qint16 i = 0;
    qint32 n = 0;
    QCOMPARE(l.leerEntero16(i), valido16);
    if (valido16)
        QCOMPARE(int(i), valor16);
    else
        QVERIFY(l.error().contains(QStringLiteral("fuera de rango")));
    QCOMPARE(l.leerEntero32(n), valido32);
    if (valido32)
        QCOMPARE(qint64(n), valor32);
}

// A number beyond a double is refused as out of range, whatever the length of its exponent; one too
// small for a double is 0. Either way the next item reads.
void TstPlataforma::lectorNumerosExtremos_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<double>("valor");
    QTest::newRow("el mayor double") << "1.7976931348623157e308" << true << 1.7976931348623157e308;
    QTest::newRow("mayor que un double") << "1e400" << false << 0.0;
    QTest::newRow("exponente de 20 cifras") << "1E99999999999999999999" << false << 0.0;
    QTest::newRow("negativo, exponente de 20 cifras") << "-1E+99999999999999999999" << false << 0.0;
    // Quotes around a numeric item do not change how it is parsed. The error text shows the item
    // without them, which is why the quotes are removed before comparing.
    QTest::newRow("entre comillas") << "\"1E99999999999999999999\"" << false << 0.0;
    QTest::newRow("diminuto") << "1e-400" << true << 0.0;
    QTest::newRow("diminuto, exponente de 20 cifras") << "81.5E-99999999999999999999" << true << 0.0;
}

void TstPlataforma::lectorNumerosExtremos()
{
    QFETCH(QString, item);
    QFETCH(bool, valido);
    QFETCH(double, valor);
    LectorRegistros l;
    // The 7 that follows checks that the reader moves on to the next item after an out-of-range
    // refusal.
    l.abrirTexto(item + ",7");
    // Starts at -1. valor is 0.0 on every failing row and is compared every time, so a refused
    // number must still set d to 0.
    double d = -1;
    QCOMPARE(l.leerDouble(d), valido);
    QCOMPARE(d, valor);
    if (!valido)
        QCOMPARE(l.error(), QStringLiteral("número fuera de rango: ") + item.remove('"'));
    qint32 n = 0;
    QVERIFY(l.leerEntero32(n));
    QCOMPARE(n, 7);
}

void TstPlataforma::lectorNumeroIlegibleSigue()
{
    LectorRegistros l;
    // The second argument names the file for mensajeError only; the text itself is read from the
    // string.
    l.abrirTexto("\"a\",abc,7\r\n1.2.3,8\r\n", "/x/mapa.txt");
    QString s;
    double d = 0;
    QVERIFY(l.leerTexto(s));
    QVERIFY(!l.leerDouble(d));
    QVERIFY(l.error().contains(QStringLiteral("abc")));
    // mensajeError joins the file name, the line counted from 1, and the text of error().
    QCOMPARE(l.mensajeError(), QStringLiteral("Error en el archivo /x/mapa.txt, línea 1: número no válido: abc"));
    // The bad item is consumed: reading goes on with the next one.
    QVERIFY(l.leerDouble(d));
    QCOMPARE(d, 7.0);
    QVERIFY(!l.leerDouble(d));
    QCOMPARE(l.linea(), 2);
    QVERIFY(l.leerDouble(d));
    QCOMPARE(d, 8.0);
    QVERIFY(l.fin());
}

void TstPlataforma::lectorFinDentroDeRegistro()
{
    LectorRegistros l;
    // Two items are followed only by blank lines. After them fin() is true, and any further read
    // fails with an error saying the input ends inside a record.
    l.abrirTexto("\"a\",\"b\"\r\n\r\n", "/x/y.txt");
    QString s;
    QVERIFY(l.leerTexto(s));
    QVERIFY(l.leerTexto(s));
    QVERIFY(l.fin());
    QVERIFY(!l.leerTexto(s));
    QVERIFY(l.mensajeError().startsWith(QStringLiteral("Error en el archivo /x/y.txt, línea ")));
    QVERIFY(l.error().contains(QStringLiteral("termina")));
    double d = 1;
    // Once at the end, every typed read and saltarItems fail in the same way.
    QVERIFY(!l.leerDouble(d));
    QVERIFY(!l.saltarItems(1));
}

void TstPlataforma::lectorComillaSinCerrar()
{
    LectorRegistros l;
    // An opening quote with no closing one takes in the rest of the input. The read of that text
    // fails and leaves the reader at the end.
    l.abrirTexto("\"a\",\"sin cierre,1,2\r\n3\r\n");
    QString s;
    QVERIFY(l.leerTexto(s));
    QVERIFY(!l.leerTexto(s));
    QVERIFY(l.fin());
}

void TstPlataforma::lectorLineasYLatin1()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(carpeta.valida());
    // LF-only lines, a quoted text spanning a line end, Latin-1 bytes.
    QVERIFY(carpeta.escribir("cfg/a.txt", QByteArray("\"Configuraci\xf3n\",1\n\"dos\nl\xedneas\",2\r\n\"fin\",3")));
    LectorRegistros l;
    QVERIFY(l.abrir(carpeta.ruta("cfg/a.txt")));
    QString s;
    qint16 i = 0;
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("Configuración"));
    QVERIFY(l.leerEntero16(i));
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("dos\nlíneas"));
    QCOMPARE(l.linea(), 2);
    QVERIFY(l.leerEntero16(i));
    QCOMPARE(l.linea(), 3);
    QVERIFY(l.leerTexto(s));
    QCOMPARE(l.linea(), 4);
    QVERIFY(l.leerEntero16(i));
    QCOMPARE(i, qint16(3));
    QVERIFY(l.fin());

    // A failed open reports false and leaves fin() true, so a loop on fin() stops at once.
    QVERIFY(!l.abrir(carpeta.ruta("cfg/no_existe.txt")));
    QVERIFY(l.fin());
}

void TstPlataforma::escritorLinea()
{
    EscritorRegistro e;
    // Each call appends one item and returns the writer, so calls chain. Texts are quoted, numbers
    // are not, and items are joined by commas with no line end.
    e.texto("Bomba 1").texto("K").entero(7).texto("");
    QCOMPARE(e.linea(), QStringLiteral("\"Bomba 1\",\"K\",7,\"\""));

    EscritorRegistro f;
    // Numbers take their shortest form with no grouping, and booleans become the same markers the
    // reader accepts.
    f.numero(2.28).numero(-0.5).numero(1000000).entero(-12).booleano(true).booleano(false);
    QCOMPARE(f.linea(), QStringLiteral("2.28,-0.5,1000000,-12,#TRUE#,#FALSE#"));

    // A double quote cannot be stored inside a quoted text; it would break every later item.
    EscritorRegistro g;
    g.texto("di \"hola\"").entero(1);
    QCOMPARE(g.linea(), QStringLiteral("\"di 'hola'\",1"));
}

void TstPlataforma::escritorIdaYVuelta()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QStringList lineas;
    // The lines hold a comma inside a text and non-ASCII letters, to check that both survive
    // writing to disk and reading back.
    lineas << EscritorRegistro().texto("Bomba, sur").texto("ZMR").entero(7).texto("Pozo ñandú").linea();
    lineas << EscritorRegistro().texto("").numero(0.1).booleano(true).numero(-3.25).linea();
    QVERIFY(fbEscribirLineas(carpeta.ruta("dat/lista.zel"), lineas));
    const QByteArray bytes = carpeta.leer("dat/lista.zel");
    // fbEscribirLineas ends every line with CRLF, the last one included.
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(bytes.contains("Pozo \xf1" "and\xfa"));   // Latin-1 on disk

    LectorRegistros l;
    QVERIFY(l.abrir(carpeta.ruta("dat/lista.zel")));
    QString s;
    qint16 i = 0;
    double d = 0;
    bool b = false;
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("Bomba, sur"));
    QVERIFY(l.leerTexto(s));
    QVERIFY(l.leerEntero16(i));
    QCOMPARE(i, qint16(7));
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QStringLiteral("Pozo ñandú"));
    QVERIFY(l.leerTexto(s));
    QCOMPARE(s, QString());
    QVERIFY(l.leerDouble(d));
    // An exact comparison with 0.1 works because numbers are written in a form that reads back to
    // the same double (see numeroTexto).
    QCOMPARE(d, 0.1);
    QVERIFY(l.leerBooleano(b));
    QVERIFY(b);
    QVERIFY(l.leerDouble(d));
    QCOMPARE(d, -3.25);
    QVERIFY(l.fin());
}

void TstPlataforma::lineasCrLf()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    const QString ruta = carpeta.ruta("dat/errores.txt");
    // fbAgregarLineas appends to the file; an empty string becomes an empty line.
    QVERIFY(fbAgregarLineas(ruta, {"uno", ""}));
    QVERIFY(fbAgregarLineas(ruta, {"dos"}));
    QCOMPARE(carpeta.leer("dat/errores.txt"), QByteArray("uno\r\n\r\ndos\r\n"));
    QStringList lineas;
    // Lines are split at CRLF, and the final line end does not produce an extra empty line.
    QVERIFY(fbLeerLineas(ruta, lineas));
    QCOMPARE(lineas, QStringList({"uno", "", "dos"}));

    // Mixed LF and CRLF ends, plus a last line with no end, give the same three lines.
    QVERIFY(carpeta.escribir("dat/mixto.txt", "a\nb\r\nc"));
    QVERIFY(fbLeerLineas(carpeta.ruta("dat/mixto.txt"), lineas));
    QCOMPARE(lineas, QStringList({"a", "b", "c"}));
    QVERIFY(!fbLeerLineas(carpeta.ruta("dat/no.txt"), lineas));

    // A whole-file write into a missing folder fails and says so.
    QVERIFY(!fbEscribirLineas(carpeta.ruta("no_existe/x.txt"), {"a"}));
    // Unlike fbAgregarLineas, this call replaces the whole content of the file.
    QVERIFY(fbEscribirLineas(ruta, {"nuevo"}));
    QCOMPARE(carpeta.leer("dat/errores.txt"), QByteArray("nuevo\r\n"));
}

// ---- Numbers

void TstPlataforma::numeroTexto_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    // fsNumero gives the shortest text that reads back to the same double, with no grouping.
    // Negative zero is written as "0", and very large or very small values use exponent form.
    QTest::newRow("entero") << 92.0 << "92";
    QTest::newRow("version") << 2.28 << "2.28";
    QTest::newRow("negativo") << -0.5 << "-0.5";
    QTest::newRow("cero") << 0.0 << "0";
    QTest::newRow("menos cero") << -0.0 << "0";
    QTest::newRow("sin agrupar") << 1234567.0 << "1234567";
    QTest::newRow("decimales") << 123456.789 << "123456.789";
    QTest::newRow("el mas corto") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("pequeno") << 0.0001 << "0.0001";
    QTest::newRow("muy grande") << 1e20 << "1e+20";
    QTest::newRow("muy pequeno") << 1e-7 << "1e-07";
}

void TstPlataforma::numeroTexto()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(fsNumero(valor), texto);
    // Reading the text back must give the value that was written.
    QCOMPARE(fdValorTexto(texto), valor);
}

void TstPlataforma::numeroSinLocale()
{
    // Saves the default QLocale so it can be restored at the end.
    const QLocale anterior;
    // German uses a comma as the decimal mark and groups thousands, so any use of the default
    // locale would show up in the texts.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* sAnterior = std::setlocale(LC_ALL, nullptr);
    const std::string guardado = sAnterior ? sAnterior : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");   // may not exist; the default QLocale already differs
    QCOMPARE(fsNumero(1234.5), QStringLiteral("1234.5"));
    QCOMPARE(fsNumeroEntero(-1234567), QStringLiteral("-1234567"));
    QCOMPARE(fdValorTexto("1234.5"), 1234.5);
    double d = 0;
    QVERIFY(fbLeerNumero("2.75", d));
    QCOMPARE(d, 2.75);
    // The comma is refused even with a German locale in force; only '.' is ever a decimal mark.
    QVERIFY(!fbLeerNumero("2,75", d));
    // Restores both the C and the Qt locales so that later tests are not run under German rules.
    std::setlocale(LC_ALL, guardado.c_str());
    QLocale::setDefault(anterior);
}

void TstPlataforma::valorTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    // fdValorTexto reads the longest number at the start of the text, after leading blanks, and
    // gives 0 when there is none. The comma ends the number, so "1,5" gives 1. A bare "e" is left
    // out, so "1e" gives 1. Overflow gives infinity and underflow gives 0.
    QTest::newRow("numero y letras") << "  12.5abc" << 12.5;
    QTest::newRow("exponente") << "-3e2x" << -300.0;
    QTest::newRow("exponente incompleto") << "1e" << 1.0;
    QTest::newRow("sin numero") << "abc" << 0.0;
    QTest::newRow("vacio") << "" << 0.0;
    QTest::newRow("signo mas") << "+7" << 7.0;
    QTest::newRow("solo fraccion") << ".5" << 0.5;
    QTest::newRow("coma no decimal") << "1,5" << 1.0;
    QTest::newRow("tabulacion delante") << "\t4" << 4.0;
    QTest::newRow("signo solo") << "-" << 0.0;
    QTest::newRow("rango") << "100-109" << 100.0;
    QTest::newRow("desbordado") << "1e999" << std::numeric_limits<double>::infinity();
    QTest::newRow("diminuto") << "1e-999" << 0.0;
    // An exponent too long for any integer: the value's order of magnitude still decides.
    QTest::newRow("exponente de 20 cifras") << "1E99999999999999999999" << std::numeric_limits<double>::infinity();
    QTest::newRow("negativo, exponente de 20 cifras") << "-2.5e+99999999999999999999x" << -std::numeric_limits<double>::infinity();
    QTest::newRow("diminuto, exponente de 20 cifras") << "81.5E-99999999999999999999" << 0.0;
    // Thirty leading digits make the value near 1.2e29, but an exponent of minus twenty digits
    // still drives it to 0.
    QTest::newRow("cifras delante, exponente de 20 cifras") << "123456789012345678901234567890E-99999999999999999999" << 0.0;
    QTest::newRow("ceros delante, exponente de 20 cifras") << "0.00000000000000000000001E99999999999999999999"
                                                           << std::numeric_limits<double>::infinity();
    QTest::newRow("cero, exponente de 20 cifras") << "0.000E99999999999999999999" << 0.0;
    // The exponent digits read as -1 however many leading zeros they carry: 5e-1 is 0.5.
    QTest::newRow("exponente de 30 cifras con ceros") << "5e-000000000000000000000000000001" << 0.5;
}

void TstPlataforma::valorTexto()
{
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QCOMPARE(fdValorTexto(texto), valor);
}

void TstPlataforma::leerNumeroEstricto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<double>("valor");
    // fbLeerNumero is strict. After trimming, the whole text must be a number: trailing letters, a
    // second point, an empty text and "inf" are all refused.
    QTest::newRow("entero") << "12" << true << 12.0;
    QTest::newRow("blancos alrededor") << " 12 " << true << 12.0;
    QTest::newRow("negativo con fraccion") << "-0.25" << true << -0.25;
    QTest::newRow("letras detras") << "12a" << false << 0.0;
    QTest::newRow("dos puntos") << "1.2.3" << false << 0.0;
    QTest::newRow("vacio") << "" << false << 0.0;
    QTest::newRow("palabra") << "inf" << false << 0.0;
    // A too-long exponent is accepted here and gives infinity, while LectorRegistros refuses the
    // same item as out of range.
    QTest::newRow("exponente de 20 cifras") << " 1E99999999999999999999 " << true << std::numeric_limits<double>::infinity();
    QTest::newRow("diminuto, exponente de 20 cifras") << "81.5E-99999999999999999999" << true << 0.0;
}

void TstPlataforma::leerNumeroEstricto()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(double, valor);
    double d = 0;
    QCOMPARE(fbLeerNumero(texto, d), valido);
    if (valido)
        QCOMPARE(d, valor);
}

// Every decimal text reads as the C library reads it in the C locale, to the last bit (the sign of
// zero too): short numbers take a quicker road than long ones, and both must agree with it. The
// reference is pinned to the C locale: once Qt has set the system's, plain strtod would stop at the
// '.' under a Spanish locale.
void TstPlataforma::numerosComoStrtod_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("bordes") << QStringList{"0", "-0", "-0.0", "+7", "1.", ".5", "-.5", "0.1", "0.3", "2.675",
                                           "999999999999999", "9999999999999999", "0.000000000000001",
                                           "123456789012345.6", "12345678.9012345", "65535", "12.5", "1e3",
                                           "000000000000000000001", "9007199254740993"};
    // Random digits, every place of the point, both signs, 1 to 18 digits.
    QStringList azar;
    // A fixed seed makes the 20000 texts the same on every run, so any failure can be repeated.
    quint32 x = 12345;
    // Each step advances x and drops its low 8 bits.
    auto siguiente = [&x] { x = x * 1664525u + 1013904223u; return x >> 8; };
    for (int k = 0; k < 20000; ++k) {
        const int iDigitos = 1 + int(siguiente() % 18);
        QString s = siguiente() % 2 ? QStringLiteral("-") : QString();
        // iPunto ranges over 0..iDigitos, and a point is only added when 0 < iPunto < iDigitos.
        // With 3 digits and iPunto 1 the text is "d.dd"; with iPunto 0 or 3 it has no point.
        const int iPunto = int(siguiente() % (iDigitos + 1));
        for (int i = 0; i < iDigitos; ++i) {
            if (i == iPunto && i > 0)
                s += '.';
            s += QChar('0' + int(siguiente() % 10));
        }
        azar << s;
    }
    QTest::newRow("al azar") << azar;
}

void TstPlataforma::numerosComoStrtod()
{
    QFETCH(QStringList, textos);
    // A separate C locale object is used with strtod_l, so the reference does not depend on the
    // process locale. The scope guard frees it even when a QVERIFY returns early.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    QVERIFY(c != locale_t(0));
    const auto liberar = qScopeGuard([c] { freelocale(c); });
    for (const QString& s : textos) {
        const double dEsperado = strtod_l(s.toLatin1().constData(), nullptr, c);
        // Starts at 1 so that a read which left d untouched could not match a 0 result.
        double d = 1;
        QVERIFY2(fbLeerNumero(s, d), qPrintable(s));
        // Compares raw bits, so 0 against -0, or a difference in the last bit, fails where a plain
        // == would pass.
        QVERIFY2(std::memcmp(&d, &dEsperado, sizeof d) == 0, qPrintable(s + " -> " + QString::number(d, 'g', 17)));
        const double dValor = fdValorTexto(s);
        QVERIFY2(std::memcmp(&dValor, &dEsperado, sizeof d) == 0, qPrintable(s));
    }
}

void TstPlataforma::redondearPar_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("redondeado");
    // Halves go to the even neighbour, in both signs. A value beyond qint64 is clamped to its
    // maximum, and NaN gives 0.
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("4.5") << 4.5 << qint64(4);
    QTest::newRow("5.5") << 5.5 << qint64(6);
    QTest::newRow("-1.5") << -1.5 << qint64(-2);
    QTest::newRow("-0.5") << -0.5 << qint64(0);
    QTest::newRow("2.4999") << 2.4999 << qint64(2);
    QTest::newRow("enorme") << 1e300 << std::numeric_limits<qint64>::max();
    QTest::newRow("NaN") << std::nan("") << qint64(0);
}

void TstPlataforma::redondearPar()
{
    QFETCH(double, valor);
    QFETCH(qint64, redondeado);
    QCOMPARE(flRedondearPar(valor), redondeado);
}

// ---- Colours

void TstPlataforma::colores()
{
    // The colour integer keeps red in the low byte and blue in the third byte, so 0x00D8E9EC
    // becomes (0xEC, 0xE9, 0xD8).
    QCOMPARE(fcColor(RGB(255, 0, 0)), QColor(255, 0, 0));
    QCOMPARE(fcColor(0x00FF0000), QColor(0, 0, 255));       // blue in the high byte
    QCOMPARE(fcColor(0x00D8E9EC), QColor(0xEC, 0xE9, 0xD8));
    // flColor packs the other way: (1, 2, 3) gives 0x030201.
    QCOMPARE(flColor(QColor(1, 2, 3)), qint32(0x00030201));
    QCOMPARE(flColor(fcColor(0x0040C0)), qint32(0x0040C0));
    QCOMPARE(RGB(255, 255, 255), qint32(0xFFFFFF));
    // Top bit: a system colour, taken from the palette.
    QCOMPARE(fcColor(qint32(0x8000000F)), QGuiApplication::palette().color(QPalette::Button));
    QCOMPARE(fcColor(qint32(0x80000005)), QGuiApplication::palette().color(QPalette::Base));
    QCOMPARE(fcColor(qint32(0x80000012)), QGuiApplication::palette().color(QPalette::ButtonText));
    // The preferences' "Fondo Blanco" swatch stores -2147483639 (0x80000009): the window background,
    // told apart here from the caption and highlight texts by a palette of our own.
    const QPalette anterior = QGuiApplication::palette();
    QPalette paleta = anterior;
    paleta.setColor(QPalette::Base, QColor(250, 250, 240));
    paleta.setColor(QPalette::HighlightedText, QColor(10, 20, 30));
    QGuiApplication::setPalette(paleta);
    QCOMPARE(fcColor(-2147483639), QColor(250, 250, 240));
    // Restores the application palette for the tests that follow.
    QGuiApplication::setPalette(anterior);
}

// ---- Folder and files

void TstPlataforma::rutaPrograma()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    // While this folder object lives, fsCarpetaPrograma returns its path.
    const QString base = carpeta.ruta();
    QCOMPARE(fsCarpetaPrograma(), base);
    // Backslashes become '/', a leading separator is optional, and an empty argument gives the
    // folder itself.
    QCOMPARE(fsRutaPrograma("\\cfg\\dispositivos.txt"), base + "/cfg/dispositivos.txt");
    QCOMPARE(fsRutaPrograma("cfg/dispositivos.txt"), base + "/cfg/dispositivos.txt");
    QCOMPARE(fsRutaPrograma("/imag/lupa.gif"), base + "/imag/lupa.gif");
    QCOMPARE(fsRutaPrograma(""), base);
    {
        // A nested folder takes over as the program folder; when it is destroyed, the outer one is
        // current again.
        CarpetaPrueba otra(CarpetaPrueba::Vacia);
        QCOMPARE(fsCarpetaPrograma(), otra.ruta());
    }
    QCOMPARE(fsCarpetaPrograma(), base);   // restored by the inner folder
}

void TstPlataforma::existeArchivo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(carpeta.escribir("dat/a.txt", "x"));
    QVERIFY(fbExisteArchivo(carpeta.ruta("dat/a.txt")));
    // A folder counts as existing with or without a trailing '/'. An empty path, or a path under
    // missing folders, does not.
    QVERIFY(fbExisteArchivo(carpeta.ruta("dat")));        // folder without trailing separator
    QVERIFY(fbExisteArchivo(carpeta.ruta("dat") + "/"));
    QVERIFY(!fbExisteArchivo(carpeta.ruta("dat/b.txt")));
    QVERIFY(!fbExisteArchivo(QString()));
    QVERIFY(!fbExisteArchivo(carpeta.ruta("no/hay/tal")));
}

// ---- Message boxes

void TstPlataforma::mensajesGrabados()
{
    MensajesPrueba mensajes;
    // The answer given here serves the next MsgBox call; the call after it gets the default
    // answer, which is vbOK until changed.
    mensajes.responder(vbNo);
    QCOMPARE(MsgBox("¿Seguro?", vbYesNo), int(vbNo));
    QCOMPARE(MsgBox("Hecho"), int(vbOK));   // default answer
    mensajes.fijarRespuestaPorDefecto(vbCancel);
    QCOMPARE(MsgBox("Otra", vbOKCancel + vbExclamation), int(vbCancel));
    QCOMPARE(mensajes.textos(), QStringList({"¿Seguro?", "Hecho", "Otra"}));
    // A call with no buttons argument is recorded as vbOKOnly, and style flags stay added to the
    // button value.
    QCOMPARE(mensajes.botones(), QList<int>({vbYesNo, vbOKOnly, vbOKCancel + vbExclamation}));
    QVERIFY(mensajes.contiene("Hec"));
    // The search is case-sensitive: "¿Seguro?" and "Hecho" contain "o", but "Otra" has only a
    // capital O, so the count is 2.
    QCOMPARE(mensajes.cuantosContienen("o"), 2);
}

void TstPlataforma::mensajeReal_data()
{
    QTest::addColumn<int>("botones");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("pulsar");
    QTest::addColumn<int>("respuesta");
    // Each row gives the button flags, the button labels the box is expected to show, the label to
    // click, and the value MsgBox must return.
    QTest::newRow("aceptar") << int(vbOKOnly) << QStringList({"Aceptar"}) << "Aceptar" << int(vbOK);
    QTest::newRow("cancelar") << int(vbOKCancel) << QStringList({"Aceptar", "Cancelar"}) << "Cancelar" << int(vbCancel);
    QTest::newRow("si") << int(vbYesNo + vbQuestion) << QStringList({"Sí", "No"}) << "Sí" << int(vbYes);
    QTest::newRow("no") << int(vbYesNoCancel) << QStringList({"Sí", "No", "Cancelar"}) << "No" << int(vbNo);
}

void TstPlataforma::mensajeReal()
{
    QFETCH(int, botones);
    QFETCH(QStringList, textos);
    QFETCH(QString, pulsar);
    QFETCH(int, respuesta);
    // The real box, answered by a click from the event loop it runs.
    QString titulo, texto;
    QStringList encontrados;
    // A zero-delay timer fires once MsgBox's modal loop is running, when the box is the active
    // modal widget. The slot records the title, text and labels, then clicks the matching button,
    // which closes the box and lets MsgBox return.
    QTimer::singleShot(0, this, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja)
            return;
        titulo = caja->windowTitle();
        texto = caja->text();
        for (QAbstractButton* b : caja->buttons())
            encontrados << b->text();
        for (QAbstractButton* b : caja->buttons())
            if (b->text() == pulsar)
                b->click();
    });
    QCOMPARE(MsgBox("Mensaje de prueba", botones), respuesta);
    QCOMPARE(titulo, QStringLiteral("TALMERA"));
    QCOMPARE(texto, QStringLiteral("Mensaje de prueba"));
    // Both lists are sorted so that only the set of labels is compared; QMessageBox orders buttons
    // by platform style.
    std::sort(encontrados.begin(), encontrados.end());
    std::sort(textos.begin(), textos.end());
    QCOMPARE(encontrados, textos);
}

// ---- Image lists

void TstPlataforma::listaImagenes()
{
    // The images are read from the test data folder, not from the program folder.
    const QString imag = CarpetaPrueba::carpetaDatos() + "/imag/";
    ListaImagenes lista;
    QVERIFY(lista.agregar("FONDO", imag + "led_rojo_apagado_16x16.bmp"));
    QVERIFY(!lista.agregar("NADA", imag + "no_existe.gif"));
    QVERIFY(lista.agregar("LUPA", imag + "lupa.gif"));
    QCOMPARE(lista.cuenta(), 2);
    // Indexes start at 1 and a failed add takes no slot: FONDO is 1 and LUPA is 2. An unknown name
    // gives 0.
    QCOMPARE(lista.indice("LUPA"), 2);
    QCOMPARE(lista.indice("NADA"), 0);
    QVERIFY(lista.imagen(0).isNull());
    // Index 0 and indexes past the end give a null pixmap instead of failing.
    QVERIFY(lista.imagen(3).isNull());
    QCOMPARE(lista.imagen(1).size(), QSize(16, 16));
    QVERIFY(lista.imagen("desconocida").isNull());
    QPixmap azul(4, 4);
    azul.fill(Qt::blue);
    // reemplazar uses the same 1-based index; an index out of range changes nothing.
    lista.reemplazar(1, azul);
    QCOMPARE(lista.imagen("FONDO").size(), QSize(4, 4));
    lista.reemplazar(9, azul);   // out of range: nothing
    QCOMPARE(lista.cuenta(), 2);

    // White as mask colour: the LED's white corners become transparent.
    ListaImagenes leds;
    // The mask colour uses the same packed integer form as fcColor. Pixels of that colour become
    // transparent, so the corner at (0,0) has alpha 0 while the centre stays visible.
    leds.setColorMascara(0xFFFFFF);
    QVERIFY(leds.agregar("LED_ENCENDIDO", imag + "led_rojo_encendido_16x16.bmp"));
    const QImage img = leds.imagen(1).toImage();
    QCOMPARE(img.pixelColor(0, 0).alpha(), 0);
    QVERIFY(img.pixelColor(8, 8).alpha() > 0);
    // limpiar removes every image, leaving the count at 0.
    leds.limpiar();
    QCOMPARE(leds.cuenta(), 0);
}

// ---- Windows that load on first use

void TstPlataforma::ventanaCargaAlUsar()
{
    // The counter is static, so it is reset before counting loads.
    VentanaPrueba::iCargas = 0;
    Ventana<VentanaPrueba> v;
    QVERIFY(!v.cargada());
    // The first use of -> builds the window and runs Form_Load, which sets iValor to 7.
    QCOMPARE(v->iValor, 7);           // first access loads it
    v->iValor = 3;
    QCOMPARE(v->iValor, 3);
    QCOMPARE(VentanaPrueba::iCargas, 1);
    // descargar drops the window; the next -> builds a new one, so iValor is 7 again and the load
    // count reaches 2.
    v.descargar();
    QVERIFY(!v.cargada());
    QCOMPARE(v->iValor, 7);           // loaded anew with its design values
    QCOMPARE(VentanaPrueba::iCargas, 2);
    // Leaves the window unloaded when the test ends.
    v.descargar();
}

// ---- Waits

void TstPlataforma::esperas()
{
    bool bServido = false;
    QTimer::singleShot(0, this, [&] { bServido = true; });
    // A zero wait returns without processing events, so the zero-delay timer has not fired yet.
    srEsperarSegundos(0);            // returns at once, serves nothing
    QVERIFY(!bServido);
    // A real wait processes events while it waits, so the pending timer runs.
    srEsperarSegundos(0.05);
    QVERIFY(bServido);

    bool bCola = false;
    // A queued call runs only when events are processed; srCederEventos does that.
    QMetaObject::invokeMethod(this, [&] { bCola = true; }, Qt::QueuedConnection);
    srCederEventos();
    QVERIFY(bCola);
    srCederEventos(1);               // nothing pending: wakes by itself
}

// QTEST_MAIN creates the QApplication that the palette, message box and widget tests need, then
// runs every slot. The .moc include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstPlataforma)
#include "tst_plataforma.moc"
