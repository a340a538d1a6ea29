// Catalogue and register maps: reading, edge cases of the files, bad input, the shipped data.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include "catalogue/catalogo.h"
#include "catalogue/compuesto.h"
#include "formats/formato.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "platform/carpeta.h"

#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Builds one comma-separated catalogue record. The columns are: key, name "Nombre <key>",
// description, map file, "tipo.txt", icon, photo, type, then the two version columns, then 0 and
// 1. sVersiones fills two columns at once; "1,-1" gives minimum 1 and maximum -1. The arg() call
// lists its values as %1 to %6 in order, while the template places them in column order.
QString lineaModelo(const QString& sClave, const QString& sMapa = "mapa.txt", const QString& sTipo = "1",
                    const QString& sVersiones = "1,-1", const QString& sIcono = "i.gif", const QString& sFoto = "f.gif")
{
    return QString("\"%1\",\"Nombre %1\",\"Desc\",\"%2\",\"tipo.txt\",\"%4\",\"%5\",%3,%6,0,1")
        .arg(sClave, sMapa, sTipo, sIcono, sFoto, sVersiones);
}

// Builds one 16-column map record in the column order that mapaDeRegistros checks. Only the
// address, minimum and step vary. The format "F9" is quoted so registroCortadoEnMapa can cut the
// line just before that column.
QString lineaMapa(const QString& sDireccion, const QString& sMin = "0", const QString& sPaso = "1")
{
    return QString("\"MEDICIONES\",\"%1\",\"Desc\",\"N\",\"R\",%2,10,%3,\"V\",\"\",\"\",\"V\",\"F9\",0,\"MEDICIONES\",\"S\"")
        .arg(sDireccion, sMin, sPaso);
}

// Collects the internal keys of the models read so far, in catalogue order, so each test can check
// which records were kept and where.
QStringList claves()
{
    QStringList l;
    for (int i = 0; i < iNumeroTiposDispositivo; ++i)
        l << aTiposDispositivo[i].sTipoInterno;
    return l;
}

}

// The slots are declared here and defined below. Each test builds its own folder and message
// catcher, so no state is carried between tests except the catalogue globals, which each read
// rewrites.
class TstCatalogo : public QObject {
    Q_OBJECT
private slots:
    void casosDelCatalogo();
    void mapaDeRegistros();
    void direccionesDelMapa_data();
    void direccionesDelMapa();
    void catalogoInexistente();
    void mapaSinNombre();
    void catalogoConTabulaciones();
    void catalogoConTabulacionesCorto();
    void numeroIlegibleEnCatalogo();
    void numeroFueraDeRangoEnCatalogo();
    void registroCortadoEnMapa();
    void numeroIlegibleEnMapa();
    void modelo102();
    void claveRepetida();
    void retornoDelLlamadoDetiene();
    void mensajesEnOrdenDelArchivo();
    void pruebaDeImagenes();
    void pruebaDeImagenesIlegibles_data();
    void pruebaDeImagenesIlegibles();
    void datosDelPrograma();
    void mapasDelPrograma();
};

void TstCatalogo::casosDelCatalogo()
{
    CarpetaPrueba carpeta("catalogo_casos");
    QVERIFY(carpeta.valida());
    MensajesPrueba mensajes;
    QList<int> posiciones;
    // The callback receives each model's position. Returning true keeps the read going;
    // retornoDelLlamadoDetiene shows that a false return stops it. Here it returns true only while
    // the count still equals the position, so the count must not yet be raised when the callback
    // runs.
    QVERIFY(fbLeerCatalogo([&](int i) {
        posiciones << i;
        // The count is raised after the model's own step, as the pictures are loaded.
        return iNumeroTiposDispositivo == i;
    }));
    // Two comment records (one of them across two lines) take no position.
    QCOMPARE(posiciones, QList<int>({0, 1, 2}));
    // Three models are read from the fixture folder, including a disabled one and one whose map
    // file is missing.
    QCOMPARE(iNumeroTiposDispositivo, qint16(3));
    QCOMPARE(claves(), QStringList({"AAA", "BBB", "CCC"}));

    const tTipoDispositivo& a = aTiposDispositivo[0];
    QCOMPARE(a.sTipoDispositivo, QStringLiteral("Modelo A"));
    QCOMPARE(a.sDescripcion, QStringLiteral("Descripción A"));
    QCOMPARE(a.sArchivoMapa, QStringLiteral("mapa_A.txt"));
    QCOMPARE(a.sArchivoConfiguracion, QStringLiteral("tipo_A.txt"));
    QCOMPARE(a.sArchivoIcono, QStringLiteral("A_icono.gif"));
    QCOMPARE(a.sArchivoFoto, QStringLiteral("A.gif"));
    QCOMPARE(a.iTipoDispositivo, qint16(1));
    QCOMPARE(a.dVersionMinima, 1.5);
    QCOMPARE(a.dVersionMaxima, -1.0);     // no bound
    QVERIFY(a.bVarianteRTC);              // column 11 of 2
    QVERIFY(a.bHabilitado);

    const tTipoDispositivo& b = aTiposDispositivo[1];
    QCOMPARE(b.iTipoDispositivo, qint16(13));
    QCOMPARE(b.dVersionMinima, 2.28);
    QCOMPARE(b.dVersionMaxima, 3.0);
    QVERIFY(!b.bVarianteRTC);
    QVERIFY(!b.bHabilitado);              // disabled models are read too
    QCOMPARE(b.iNumeroRegistros, qint16(0));   // empty map file
    QCOMPARE(b.Registros.size(), 1);

    const tTipoDispositivo& c = aTiposDispositivo[2];
    QVERIFY(c.bVarianteRTC);              // -1 is non-zero
    // Missing map: one message, the model stays with an empty map.
    QCOMPARE(c.iNumeroRegistros, qint16(0));
    QCOMPARE(c.Registros.size(), 1);
    QCOMPARE(mensajes.textos(),
             QStringList({"No existe el archivo " + plataforma::fsRutaPrograma("cfg/mapa_inexistente.txt")}));
}

// The first model's map in the fixture holds five records. These cover every column, a range
// address, empty numbers, a record split over two lines, and a hidden row.
void TstCatalogo::mapaDeRegistros()
{
    CarpetaPrueba carpeta("catalogo_casos");
    MensajesPrueba mensajes;
    QVERIFY(fbLeerCatalogo({}));
    const tTipoDispositivo& a = aTiposDispositivo[0];
    // N records: count N, N + 1 elements.
    QCOMPARE(a.iNumeroRegistros, qint16(5));
    QCOMPARE(a.Registros.size(), 6);

    const tRegistroMapa& r = a.Registros[0];
    QCOMPARE(r.sGrupo, QStringLiteral("MEDICIONES"));
    // A plain numeric address fills both the number and the text, and is not a range.
    QCOMPARE(r.lDireccion, 10);
    QCOMPARE(r.sDireccion, QStringLiteral("10"));
    QVERIFY(!r.bRango);
    QCOMPARE(r.sDescripcion, QStringLiteral("Voltaje L1"));
    QCOMPARE(r.sNombre, QStringLiteral("V1"));
    QCOMPARE(r.sAcceso, QStringLiteral("R"));
    QCOMPARE(r.dMin, 0.0);
    QCOMPARE(r.dMax, 600.0);
    QCOMPARE(r.iPaso, qint16(1));
    QCOMPARE(r.sUnidad, QStringLiteral("V"));
    QCOMPARE(r.sEscala, QStringLiteral("/10"));
    QCOMPARE(r.sEscalaTCExterno, QStringLiteral("x2"));
    QCOMPARE(r.sUnidadMostrada, QStringLiteral("V"));
    QCOMPARE(r.sTipoFormato, QStringLiteral("F9"));
    QCOMPARE(r.dValorFabrica, 0.0);
    QCOMPARE(r.sGrupoInteres, QStringLiteral("MEDICIONES"));
    QCOMPARE(r.sSubgrupo, QStringLiteral("VOLTAJES"));

    // A range address gives -1 as its number, sets bRango, and keeps the written text for later
    // parsing.
    QCOMPARE(a.Registros[1].lDireccion, -1);
    QVERIFY(a.Registros[1].bRango);
    QCOMPARE(a.Registros[1].sDireccion, QStringLiteral("100-109"));
    QCOMPARE(a.Registros[1].sUnidadMostrada, QStringLiteral("-1"));   // kept as written

    // Empty address and group-of-interest cells give 0 and an empty string. The signed and
    // fractional limits are read as written.
    const tRegistroMapa& vacio = a.Registros[2];
    QCOMPARE(vacio.lDireccion, 0);
    QVERIFY(!vacio.bRango);
    QCOMPARE(vacio.dMin, -5.0);
    QCOMPARE(vacio.dMax, 5.5);
    QCOMPARE(vacio.dValorFabrica, 1.25);
    QCOMPARE(vacio.sGrupoInteres, QString());

    // A record split over two lines reads whole.
    const tRegistroMapa& partido = a.Registros[3];
    QCOMPARE(partido.lDireccion, 20);
    QCOMPARE(partido.iPaso, qint16(3));
    QCOMPARE(partido.sEscala, QStringLiteral("x10"));
    QCOMPARE(partido.sSubgrupo, QStringLiteral("TIEMPOS"));

    QCOMPARE(a.Registros[4].sAcceso, QStringLiteral("G"));
    QCOMPARE(a.Registros[4].lDireccion, 21);   // a bare address item
    QCOMPARE(a.Registros[5].sGrupo, QString());   // the spare element
}

// The rows trace how the address text becomes a number. A hyphen, as in 100-109 or a lone "-",
// marks a range and gives -1. "12.5" gives 12, its even neighbour. Leading digits ("7a") give 7.
// Text with no leading digit gives 0. The text itself is always kept.
void TstCatalogo::direccionesDelMapa_data()
{
    QTest::addColumn<QString>("direccion");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("rango");
    QTest::newRow("numero") << "100" << 100 << false;
    QTest::newRow("rango") << "100-109" << -1 << true;
    QTest::newRow("vacio") << "" << 0 << false;
    QTest::newRow("decimal al par") << "12.5" << 12 << false;
    QTest::newRow("numero y texto") << "7a" << 7 << false;
    QTest::newRow("texto") << "abc" << 0 << false;
    QTest::newRow("guion solo") << "-" << -1 << true;
}

// Each row writes a one-model catalogue with a one-record map. The test expects no message, so
// none of these address forms counts as an error.
void TstCatalogo::direccionesDelMapa()
{
    QFETCH(QString, direccion);
    QFETCH(int, numero);
    QFETCH(bool, rango);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    carpeta.escribirLineas("cfg/dispositivos.txt", {lineaModelo("M")});
    carpeta.escribirLineas("cfg/mapa.txt", {lineaMapa(direccion)});
    QVERIFY(fbLeerCatalogo({}));
    QCOMPARE(mensajes.cuenta(), 0);
    QCOMPARE(aTiposDispositivo[0].iNumeroRegistros, qint16(1));
    QCOMPARE(aTiposDispositivo[0].Registros[0].lDireccion, numero);
    QCOMPARE(aTiposDispositivo[0].Registros[0].bRango, rango);
    QCOMPARE(aTiposDispositivo[0].Registros[0].sDireccion, direccion);
}

// A missing catalogue makes the read return false before any callback runs. It shows one message
// naming the file, and leaves the count at zero.
void TstCatalogo::catalogoInexistente()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    bool bLlamado = false;
    QVERIFY(!fbLeerCatalogo([&](int) { bLlamado = true; return true; }));
    QVERIFY(!bLlamado);
    QCOMPARE(mensajes.textos(), QStringList({"No existe el archivo " + carpeta.ruta("cfg/dispositivos.txt")}));
    QCOMPARE(iNumeroTiposDispositivo, qint16(0));
}

void TstCatalogo::mapaSinNombre()
{
    // An empty map name names the cfg folder itself, which exists but is no map.
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    carpeta.escribirLineas("cfg/dispositivos.txt", {lineaModelo("A", ""), lineaModelo("B")});
    carpeta.escribirLineas("cfg/mapa.txt", {lineaMapa("1")});
    QVERIFY(fbLeerCatalogo({}));
    QCOMPARE(claves(), QStringList({"A", "B"}));
    QCOMPARE(aTiposDispositivo[0].iNumeroRegistros, qint16(0));
    QCOMPARE(aTiposDispositivo[0].Registros.size(), 1);
    QCOMPARE(aTiposDispositivo[1].iNumeroRegistros, qint16(1));
    // Only model A, with the empty map name, shows a message. B reads its single record from
    // mapa.txt.
    QCOMPARE(mensajes.cuenta(), 1);
    QVERIFY(mensajes.ultimo().contains(carpeta.ruta("cfg/")));
}

void TstCatalogo::catalogoConTabulaciones()
{
    // Tabs do not separate: each line is one item, so the first model's columns come from the
    // first twelve lines, and its icon name is the key of line 6.
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    QStringList lineas;
    for (int i = 1; i <= 12; ++i)
        lineas << QString("\"K%1\"\t\"Nombre\"\t\"Desc\"\t\"mapa.txt\"\t\"tipo.txt\"\t\"i.gif\"\t\"f.gif\"\t1\t1\t-1\t0\t1").arg(i);
    carpeta.escribirLineas("cfg/dispositivos.txt", lineas);
    carpeta.escribir("imag/i.gif", "GIF89a");
    carpeta.escribir("imag/f.gif", "GIF89a");
    QVERIFY(!fbLeerCatalogo([](int i) { return fbProbarImagenesModelo(i); }));
    QCOMPARE(mensajes.cuenta(), 2);
    QCOMPARE(mensajes.textos()[0], "No existe el archivo " + carpeta.ruta("cfg/K4"));
    QCOMPARE(mensajes.textos()[1], "No se encuentra el archivo del icono: " + carpeta.ruta("imag/K6") + "\n\n"
                                       "Revise que el archivo dispositivos.txt sea separado por comas y no por tabulaciones.");
}

void TstCatalogo::catalogoConTabulacionesCorto()
{
    // Too few lines for one record: the message names the file and line and the likely cause.
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    carpeta.escribirLineas("cfg/dispositivos.txt",
                           {"\"# Clave\"\t\"Nombre\"", "\"ZR1\"\t\"ZORVIN I\"\t1", "\"ZR2\"\t\"ZORVIN II\"\t2"});
    // Three lines hold fewer than the twelve items of one record. No model is read, yet the read
    // still returns true after one message.
    QVERIFY(fbLeerCatalogo({}));
    QCOMPARE(iNumeroTiposDispositivo, qint16(0));
    QCOMPARE(mensajes.cuenta(), 1);
    QVERIFY(mensajes.ultimo().startsWith("Error en el archivo " + carpeta.ruta("cfg/dispositivos.txt") + ", línea "));
    QVERIFY(mensajes.ultimo().contains("separado por comas y no por tabulaciones"));
}

void TstCatalogo::numeroIlegibleEnCatalogo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    carpeta.escribirLineas("cfg/dispositivos.txt",
                           {lineaModelo("A"), lineaModelo("B", "mapa.txt", "x1"), lineaModelo("C")});
    carpeta.escribirLineas("cfg/mapa.txt", {lineaMapa("1")});
    QList<int> posiciones;
    QVERIFY(fbLeerCatalogo([&](int i) { posiciones << i; return true; }));
    // The bad record is skipped whole; the next one takes its position.
    QCOMPARE(claves(), QStringList({"A", "C"}));
    QCOMPARE(posiciones, QList<int>({0, 1}));
    QCOMPARE(aTiposDispositivo[1].iNumeroRegistros, qint16(1));
    QCOMPARE(mensajes.cuenta(), 1);
    // The message names the file, the line of the bad record and the unreadable text, in that
    // order.
    QVERIFY(mensajes.ultimo().startsWith("Error en el archivo " + carpeta.ruta("cfg/dispositivos.txt")
                                         + ", línea 2: número no válido: x1"));
}

// 70000 does not fit the 16-bit type field. Model A is dropped with a range message, and B moves
// to position 0.
void TstCatalogo::numeroFueraDeRangoEnCatalogo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    carpeta.escribirLineas("cfg/dispositivos.txt", {lineaModelo("A", "mapa.txt", "70000"), lineaModelo("B")});
    carpeta.escribirLineas("cfg/mapa.txt", {});
    QVERIFY(fbLeerCatalogo({}));
    QCOMPARE(claves(), QStringList({"B"}));
    QCOMPARE(mensajes.cuenta(), 1);
    QVERIFY(mensajes.ultimo().contains(", línea 1: número fuera de rango: 70000"));
}

// The third map record is cut just before its format column. Both models name mapa.txt, so each
// reads the same cut file.
void TstCatalogo::registroCortadoEnMapa()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    carpeta.escribirLineas("cfg/dispositivos.txt", {lineaModelo("A"), lineaModelo("B")});
    QString cortada = lineaMapa("3");
    cortada.truncate(cortada.indexOf(",\"F9\""));
    carpeta.escribirLineas("cfg/mapa.txt", {lineaMapa("1"), lineaMapa("2"), cortada});
    QVERIFY(fbLeerCatalogo({}));
    // Records read before the cut stay; the catalogue goes on with the next model.
    QCOMPARE(claves(), QStringList({"A", "B"}));
    QCOMPARE(aTiposDispositivo[0].iNumeroRegistros, qint16(2));
    QCOMPARE(aTiposDispositivo[0].Registros.size(), 3);
    // Nothing of the cut record is left in the spare element.
    QVERIFY(aTiposDispositivo[0].Registros[2].sGrupo.isEmpty());
    QCOMPARE(aTiposDispositivo[0].Registros[2].lDireccion, 0);
    QCOMPARE(mensajes.cuantosContienen("Error en el archivo " + carpeta.ruta("cfg/mapa.txt") + ", línea 3"), 2);
}

// An unreadable minimum ("cero") and a step beyond 16 bits (40000) each drop their own record and
// give one message. The record after them is still read, so the count is 2 with addresses 1 and 4.
void TstCatalogo::numeroIlegibleEnMapa()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    carpeta.escribirLineas("cfg/dispositivos.txt", {lineaModelo("A")});
    carpeta.escribirLineas("cfg/mapa.txt", {lineaMapa("1"), lineaMapa("2", "cero"), lineaMapa("3", "0", "40000"),
                                            lineaMapa("4")});
    QVERIFY(fbLeerCatalogo({}));
    const tTipoDispositivo& a = aTiposDispositivo[0];
    QCOMPARE(a.iNumeroRegistros, qint16(2));
    QCOMPARE(a.Registros[0].lDireccion, 1);
    QCOMPARE(a.Registros[1].lDireccion, 4);
    QCOMPARE(mensajes.cuenta(), 2);
    QVERIFY(mensajes.textos()[0].contains(", línea 2: número no válido: cero"));
    QVERIFY(mensajes.textos()[1].contains(", línea 3: número fuera de rango: 40000"));
}

// The 103 lines hold models M0 to M102. Only kMaxTiposDispositivo models are read and passed to
// the callback. One message names the first model left out and its line; the models after it add
// nothing.
void TstCatalogo::modelo102()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    QStringList lineas;
    for (int i = 0; i < 103; ++i)
        lineas << lineaModelo(QString("M%1").arg(i));
    carpeta.escribirLineas("cfg/dispositivos.txt", lineas);
    carpeta.escribirLineas("cfg/mapa.txt", {lineaMapa("1")});
    int iLlamados = 0;
    QVERIFY(fbLeerCatalogo([&](int) { ++iLlamados; return true; }));
    QCOMPARE(iNumeroTiposDispositivo, qint16(kMaxTiposDispositivo));
    QCOMPARE(iLlamados, 101);
    QCOMPARE(aTiposDispositivo[100].sTipoInterno, QStringLiteral("M100"));
    QCOMPARE(mensajes.cuenta(), 1);
    QCOMPARE(mensajes.ultimo(), "El archivo " + carpeta.ruta("cfg/dispositivos.txt")
                                    + " tiene más de 101 modelos; desde el modelo M101 (línea 102) no se leen más modelos.");
}

void TstCatalogo::claveRepetida()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    carpeta.escribirLineas("cfg/dispositivos.txt", {lineaModelo("A", "mapa.txt", "1"), lineaModelo("A", "mapa.txt", "2"),
                                                    lineaModelo("B")});
    carpeta.escribirLineas("cfg/mapa.txt", {});
    QVERIFY(fbLeerCatalogo({}));
    QCOMPARE(claves(), QStringList({"A", "B"}));
    QCOMPARE(aTiposDispositivo[0].iTipoDispositivo, qint16(1));
    QCOMPARE(mensajes.cuenta(), 1);
    QVERIFY(mensajes.ultimo().startsWith("El modelo A está repetido en el archivo "));
    QVERIFY(mensajes.ultimo().contains(", línea 2"));
}

// The callback returns true for position 0 and false for position 1. Reading stops there, the read
// returns false, and the model whose callback said false is not counted.
void TstCatalogo::retornoDelLlamadoDetiene()
{
    CarpetaPrueba carpeta("catalogo_casos");
    MensajesPrueba mensajes;
    QList<int> posiciones;
    QVERIFY(!fbLeerCatalogo([&](int i) { posiciones << i; return i < 1; }));
    QCOMPARE(posiciones, QList<int>({0, 1}));
    QCOMPARE(iNumeroTiposDispositivo, qint16(1));
}

// Many maps, several with faults, and faults between the records: each map's messages come right
// after its record's, before that model's callback, and nothing of a map after a stop is shown.
void TstCatalogo::mensajesEnOrdenDelArchivo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    QStringList catalogo;
    for (int m = 0; m < 30; ++m) {
        const QString sClave = QString("M%1").arg(m);
        catalogo << lineaModelo(sClave, "mapa_" + sClave + ".txt");
        if (m % 7 == 3)
            catalogo << lineaModelo("M0");                              // a repeated key
        QStringList mapa;
        for (int r = 0; r < 200; ++r)
            mapa << lineaMapa(QString::number(r), m % 4 == 1 && r == 150 ? "malo" : "0");
        carpeta.escribirLineas("cfg/mapa_" + sClave + ".txt", mapa);
    }
    carpeta.escribirLineas("cfg/dispositivos.txt", catalogo);
    QStringList sucesos;
    mensajes.alMostrar([&](const QString& s) {
        // The text between "mapa_" and ".txt" names the map a message is about. A repeated-key
        // message is recorded as "repetido".
        const QString sMapa = s.section("mapa_", 1).section(".txt", 0, 0);
        sucesos << (s.startsWith("El modelo M0 está repetido") ? QString("repetido") : "mapa " + sMapa);
    });
    QVERIFY(!fbLeerCatalogo([&](int i) { sucesos << QString("modelo %1").arg(i); return i < 25; }));
    // Trace of the expected events. Models with m % 4 == 1 have an unreadable record 150, so their
    // map message comes just before their callback. After models 3, 10, 17 and 24 a repeated M0
    // line follows. The callback stops at 25, after that model's map message and callback.
    QStringList esperados;
    for (int m = 0; m <= 25; ++m) {
        if (m % 4 == 1)
            esperados << QString("mapa M%1").arg(m);
        esperados << QString("modelo %1").arg(m);
        if (m % 7 == 3 && m < 25)
            esperados << "repetido";
    }
    QCOMPARE(sucesos, esperados);
    QCOMPARE(iNumeroTiposDispositivo, qint16(25));
    // Model 24 keeps all 200 records. Model 25 loses the bad record and keeps 199. Position 26 was
    // never filled.
    QCOMPARE(aTiposDispositivo[24].iNumeroRegistros, qint16(200));
    QCOMPARE(aTiposDispositivo[25].iNumeroRegistros, qint16(199));
    QVERIFY(aTiposDispositivo[26].sTipoInterno.isEmpty());
}

void TstCatalogo::pruebaDeImagenes()
{
    CarpetaPrueba carpeta("catalogo_casos");
    MensajesPrueba mensajes;
    QVERIFY(fbLeerCatalogo([](int i) { return fbProbarImagenesModelo(i); }));
    mensajes.limpiar();

    // With every picture present, the check passes without a message.
    QVERIFY(fbProbarImagenesModelo(0));
    QCOMPARE(mensajes.cuenta(), 0);

    carpeta.borrar("imag/B.gif");
    QVERIFY(!fbProbarImagenesModelo(1));
    QCOMPARE(mensajes.ultimo(), "No se encuentra el archivo de la imágen: " + carpeta.ruta("imag/B.gif") + "\n\n"
                                    "Revise que el archivo dispositivos.txt sea separado por comas y no por tabulaciones.");

    // An empty name would name the picture folder, which exists.
    aTiposDispositivo[2].sArchivoIcono.clear();
    QVERIFY(!fbProbarImagenesModelo(2));
    QVERIFY(mensajes.ultimo().startsWith("No se encuentra el archivo del icono: "));
    // Positions outside 0 to kMaxTiposDispositivo - 1 fail the check.
    QVERIFY(!fbProbarImagenesModelo(-1));
    QVERIFY(!fbProbarImagenesModelo(kMaxTiposDispositivo));
}

// A picture file that is there but cannot be decoded ends the start-up like a missing one.
void TstCatalogo::pruebaDeImagenesIlegibles_data()
{
    QTest::addColumn<bool>("bIcono");
    QTest::addColumn<QString>("sArchivo");
    QTest::addColumn<QByteArray>("contenido");   // empty: the first bytes of a real picture
    QTest::newRow("icono gif con basura") << true << "A_icono.gif" << QByteArray("no es una imagen\r\n");
    QTest::newRow("foto gif con basura") << false << "A.gif" << QByteArray(64, '\xAA');
    QTest::newRow("icono bmp con basura") << true << "A_icono.bmp" << QByteArray("BM\x10\0\0\0basura", 12);
    QTest::newRow("foto bmp vacia") << false << "A.bmp" << QByteArray("");
    QTest::newRow("foto gif cortada") << false << "A.gif" << QByteArray();
}

void TstCatalogo::pruebaDeImagenesIlegibles()
{
    QFETCH(bool, bIcono);
    QFETCH(QString, sArchivo);
    QFETCH(QByteArray, contenido);
    CarpetaPrueba carpeta("catalogo_casos");
    MensajesPrueba mensajes;
    QVERIFY(fbLeerCatalogo([](int i) { return fbProbarImagenesModelo(i); }));
    mensajes.limpiar();
    QVERIFY(fbProbarImagenesModelo(0));

    // For this row the file gets the first 20 bytes of the fixture's real A.gif. Its header is
    // real, but the picture is cut short.
    if (QTest::currentDataTag() == QLatin1String("foto gif cortada"))
        contenido = carpeta.leer("imag/A.gif").left(20);
    QVERIFY(carpeta.escribir("imag/" + sArchivo, contenido));
    (bIcono ? aTiposDispositivo[0].sArchivoIcono : aTiposDispositivo[0].sArchivoFoto) = sArchivo;
    QVERIFY(!fbProbarImagenesModelo(0));
    QCOMPARE(mensajes.textos(), QStringList{"No se pudo cargar la imagen: " + carpeta.ruta("imag/" + sArchivo)});
}

void TstCatalogo::datosDelPrograma()
{
    CarpetaPrueba carpeta;
    QVERIFY(carpeta.valida());
    MensajesPrueba mensajes;
    // The folder is made with no arguments. In it, the catalogue and every model's picture check
    // pass with no message at all.
    QVERIFY(fbLeerCatalogo([](int i) { return fbProbarImagenesModelo(i); }));
    QCOMPARE(mensajes.textos(), QStringList());
    QCOMPARE(claves(), QStringList({"ZR1", "ZR2", "ZR2R", "ZMR", "ZWB"}));

    struct Esperado { const char* sNombre; int iTipo; bool bRTC; bool bHabilitado; };
    const Esperado esperados[] = {{"ZORVIN I", 1, false, true}, {"ZORVIN II", 2, false, true},
                                  {"ZORVIN II RTC", 2, true, true}, {"ZKA MR", 13, true, true},
                                  {"ZORVIN III", 14, false, false}};
    for (int i = 0; i < iNumeroTiposDispositivo; ++i) {
        const tTipoDispositivo& t = aTiposDispositivo[i];
        QCOMPARE(t.sTipoDispositivo, QString::fromUtf8(esperados[i].sNombre));
        QCOMPARE(int(t.iTipoDispositivo), esperados[i].iTipo);
        QCOMPARE(t.bVarianteRTC, esperados[i].bRTC);
        QCOMPARE(t.bHabilitado, esperados[i].bHabilitado);
        QCOMPARE(t.sArchivoMapa, "mapa_" + t.sTipoInterno + ".txt");
        QCOMPARE(t.sArchivoConfiguracion, "tipo_" + t.sTipoInterno + ".txt");
        // Each map must hold at least 15 records; the model's key names any that fails.
        QVERIFY2(t.iNumeroRegistros >= 15, qPrintable(t.sTipoInterno));

        // Every picture the main window loads for the model is a real picture.
        for (const QString& s : {t.sArchivoIcono, t.sArchivoFoto, "mini_" + t.sArchivoFoto, "iconofoto_" + t.sArchivoFoto})
            QVERIFY2(!QPixmap(carpeta.ruta("imag/" + s)).isNull(), qPrintable(s));

        // Identification at addresses 0, 1 and 2; the four main groups; a hidden row.
        QSet<QString> grupos;
        QMap<int, QString> identificacion;
        bool bOculto = false;
        for (int k = 0; k < t.iNumeroRegistros; ++k) {
            const tRegistroMapa& r = t.Registros[k];
            grupos << r.sGrupo;
            if (r.sGrupo == "IDENTIFICACION" && r.lDireccion <= 2)
                identificacion[r.lDireccion] = r.sTipoFormato;
            bOculto = bOculto || r.sAcceso == "G";
            // Every row needs a format code and a group of interest equal to its own group.
            QVERIFY2(!r.sTipoFormato.isEmpty() && r.sGrupoInteres == r.sGrupo, qPrintable(r.sDescripcion));
        }
        QCOMPARE(identificacion, (QMap<int, QString>{{0, "F0"}, {1, "F1"}, {2, "F2"}}));
        for (const char* g : {"IDENTIFICACION", "MEDICIONES", "CONFIGURACION", "HISTORICO"})
            QVERIFY2(grupos.contains(g), g);
        QVERIFY(bOculto);
    }

    // The fixed pictures of the main window, the splash and the report logo.
    for (const char* s : {"led_rojo_apagado_16x16.bmp", "led_rojo_encendido_16x16.bmp", "ZKA_peq.gif",
                          "ZORVIN_I_peq.gif", "ZORVIN_II_peq.gif", "ZORVIN_III_peq.gif", "identificación.gif",
                          "mediciones.gif", "configuración.bmp", "histórico_reloj.bmp", "lupa.gif", "sin_imagen.gif",
                          "presentacion.gif", "quarel.bmp"})
        QVERIFY2(!QPixmap(carpeta.ruta("imag/" + QString::fromUtf8(s))).isNull(), s);
    QVERIFY(QFile::exists(carpeta.ruta("doc/programa talmera.htm")));
}

void TstCatalogo::mapasDelPrograma()
{
    // The shipped maps describe real relays: access letters and scale markers the builder knows, no
    // register claimed by two rows, ranges that hold whole records, and format codes the tables know.
    CarpetaPrueba carpeta;
    MensajesPrueba mensajes;
    QVERIFY(fbLeerCatalogo({}));
    for (int m = 0; m < iNumeroTiposDispositivo; ++m) {
        const tTipoDispositivo& t = aTiposDispositivo[m];
        QMap<qint32, QString> ocupados;
        for (int j = 0; j < t.iNumeroRegistros; ++j) {
            const tRegistroMapa& r = t.Registros[j];
            const QString sFila = t.sTipoInterno + " " + r.sDireccion + " " + r.sDescripcion;
            // Access: "R" read, "W" write, "G" hidden; nothing else is looked for.
            QVERIFY2(!r.sAcceso.isEmpty() && QRegularExpression("^[RWG]+$").match(r.sAcceso).hasMatch(), qPrintable(sFila));
            for (const QString& sEscala : {r.sEscala, r.sEscalaTCExterno})
                QVERIFY2(sEscala.isEmpty() || sEscala.startsWith('x') || sEscala.startsWith('/'), qPrintable(sFila));
            QVERIFY2(r.dMin <= r.dMax && r.dValorFabrica >= r.dMin && r.dValorFabrica <= r.dMax, qPrintable(sFila));

            // fiRegistrosPorFormato gives how many registers one record of the format takes. A
            // single address therefore covers lDireccion to lDireccion + n - 1; for example,
            // address 10 with n = 2 covers 10 and 11. A range such as 100-109 holds 10 registers,
            // so n must divide 10.
            const int iRegistros = fiRegistrosPorFormato(r.sTipoFormato);
            qint32 lPrimera = r.lDireccion, lUltima = r.lDireccion + iRegistros - 1;
            if (r.bRango) {
                const QStringList partes = r.sDireccion.split('-');
                QCOMPARE(partes.size(), 2);
                lPrimera = partes[0].toInt();
                lUltima = partes[1].toInt();
                QVERIFY2((lUltima - lPrimera + 1) % iRegistros == 0, qPrintable(sFila));
            }
            // The detail record of a stored fault lies over the history records by design.
            if (r.sTipoFormato != "F47B" && r.sTipoFormato != "F57") {
                // ocupados keeps which row first took each register, so a clash names both rows.
                for (qint32 a = lPrimera; a <= lUltima; ++a) {
                    QVERIFY2(!ocupados.contains(a),
                             qPrintable(sFila + QString(" pisa el registro %1 de ").arg(a) + ocupados.value(a)));
                    ocupados[a] = r.sDescripcion;
                }
            }

            // Every part of the code gets a display or a write kind from the tables.
            srVaciarModelo();
            srPresetIdentificacionModelo(t.sTipoInterno, t.iTipoDispositivo);
            aGrupos = QVector<tGrupo>(2);
            iNumeroGrupos = 1;
            aGrupos[0].Propiedades = QVector<tPropiedad>(2);
            aGrupos[0].iNumeroPropiedades = 1;
            tPropiedad& p = aGrupos[0].Propiedades[0];
            p.sNombre = r.sNombre;
            p.sFormato = p.sTipoFormato = r.sTipoFormato;
            p.lDireccion = lPrimera;
            srSeparar(QString(), false, 0);
            // The property count is read after srSeparar, so every property present then gets a
            // format assigned and is checked.
            for (qint16 k = 0; k < aGrupos[0].iNumeroPropiedades; ++k) {
                srAsignarFormato(0, k);
                const tPropiedad& q = aGrupos[0].Propiedades[k];
                // A property passes when it has either a read control or a write control.
                QVERIFY2(q.iControlLectura != 0 || q.iControlEscritura != 0, qPrintable(sFila + " " + q.sFormato));
            }
        }
    }
    // Empties the shared model, so the last row's model is not left behind.
    srVaciarModelo();
    QCOMPARE(mensajes.cuenta(), 0);
}

// The full application object is built, which QPixmap needs in the picture checks.
QTEST_MAIN(TstCatalogo)
#include "tst_catalogo.moc"
