// Preferences: the record read from and written to preference files (tables of lines and of
// refusals, the ".bak" copy, a whole file byte for byte), and the window that copies the record to
// its controls and back, with the colour picker answered by the test.
#include "app/form1.h"
#include "reports/form_reporte.h"
#include "app/form_preferencias.h"
#include "carpeta_prueba.h"
#include "catalogue/modelo.h"
#include "mensajes_prueba.h"
#include "platform/selector_archivos.h"
#include "platform/selector_color.h"
#include "platform/traduccion.h"
#include "state/estado.h"
#include "state/preferencias.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QTimer>
#include <QTranslator>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Joins the lines as Latin-1, each ending in "\r\n", which is the framing escrituraExacta expects
// from a saved file; an empty list gives an empty array. Used to build file contents from
// fsLineasPreferencias so they can be compared byte for byte.
QByteArray bytes(const QStringList& lineas)
{
    QByteArray b;
    for (const QString& s : lineas) b += s.toLatin1() + "\r\n";
    return b;
}

// Leaves no preferences window behind, so the next Form_Preferencias().get() builds a fresh one
// that loads from the current folder and record.
void srDescargarVentana()
{
    if (Form_Preferencias().cargada()) Form_Preferencias().descargar();
    // descargar alone is not enough: aceptarTomaLosControles shows the window still counts as
    // loaded until the deferred deletions are run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A colour picker that records the colour it opened on and answers from a queue (no entry: cancel).
struct SelectorPrueba {
    // Initial colour passed on each opening, in order, so a test can check which value the picker
    // started from.
    QList<qint32> abiertos;
    // Answers handed out front first, one per opening; when empty the handler returns false, which
    // the window treats as cancel.
    QList<qint32> respuestas;
    SelectorPrueba()
    {
        // The lambda captures this, so the object must outlive every click that opens the picker;
        // on cancel lElegido is left untouched.
        plataforma::srFijarManejadorColor([this](qint32 lInicial, qint32& lElegido) {
            abiertos << lInicial;
            if (respuestas.isEmpty()) return false;
            lElegido = respuestas.takeFirst();
            return true;
        });
    }
    // Restores an empty handler so later tests, such as selectorDeColorEnEspannol, reach a real
    // QColorDialog.
    ~SelectorPrueba() { plataforma::srFijarManejadorColor({}); }
};

}

// Qt Test fixture: one Form1 lives for the whole run, and init resets the shared globals before
// each test function and each data row.
class TstPreferencias : public QObject {
    Q_OBJECT

    Form1* f = nullptr;

private slots:
    // The main window is needed because the window tests check its port box and its ImageList2.
    void initTestCase() { f = new Form1; }
    void cleanupTestCase()
    {
        // The preferences window is unloaded and its deletion flushed before Form1 is deleted.
        srDescargarVentana();
        delete f;
    }
    void init()
    {
        // Each case starts with no window, a default record and no remembered file name; the
        // window, once loaded, reads from the folder the case sets up.
        srDescargarVentana();
        tPreferencias = {};
        sArchivoPreferencias.clear();
    }

    // Each "_data" function feeds rows to the test of the same name, and QTest runs every row as a
    // separate case with init before it.
    void lectura_data();
    void lectura();
    void archivoFaltante();
    void escrituraExacta();
    void guardarDejaRespaldo();
    void mismoContenidoNoSeReescribe();
    void rechazos_data();
    void rechazos();
    void guardarFalla();

    void ventanaMuestraElArchivoPreferido();
    void aceptarTomaLosControles();
    void tamannoDeFuente_data();
    void tamannoDeFuente();
    void selectorDeColor_data();
    void selectorDeColor();
    void guardarYRecuperarDesdeLaVentana();
    void guardarComoPreferidoSinVentana();
    void captura();
    void selectorDeColorEnEspannol();
};

// ---------------------------------------------------------------------------------------------
// The record and its files

void TstPreferencias::lectura_data()
{
    // Expected results per row; lEtiquetas 777 and the "dat" folder are what remain when the file
    // does not supply a usable value.
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<bool>("bAlternar");
    QTest::addColumn<int>("lColorFondo");
    QTest::addColumn<int>("lLenguetas");
    QTest::addColumn<int>("iTamanno");
    QTest::addColumn<int>("iPuerto");
    QTest::addColumn<int>("lEtiquetas");
    QTest::addColumn<QString>("sDirectorio");   // relative to the program folder
    QTest::addColumn<bool>("bPuertoLeido");
    QTest::addColumn<QStringList>("errores");   // a fragment of each message, in order

    // Value lColorFondo has after srPreferenciasIniciales when no valid COLOR_FONDO line is read;
    // 0x00E0E0E0 is 14737632, the value escrituraExacta sees written for a default record.
    const int fondo = 0x00E0E0E0;
    // Every key once; "@" is replaced by the case folder's path. -2147483639 is 0x80000009 read as
    // a signed 32-bit value: 2147483657 - 4294967296.
    QTest::newRow("archivo completo")
        << QStringList{"\"ALTERNAR_COLORES\",#TRUE#", "\"COLOR_ETIQUETAS\",255", "\"COLOR_FONDO\",65280",
                       "\"COLOR_FONDO_A\",1", "\"COLOR_FONDO_B\",2", "\"COLOR_FONDO_C\",3", "\"COLOR_FONDO_D\",4",
                       "\"COLOR_LETRA\",5", "\"LENGUETAS_COLOR_FONDO\",-2147483639", "\"TAMANNO_LETRA\",10",
                       "\"PUERTO_PREFERIDO\",7", "\"DIRECTORIO_REPORTES\",\"@/reportes\""}
        << true << 65280 << int(0x80000009) << 10 << 7 << 255 << "reportes" << true << QStringList{};
    // Only COLOR_FONDO given: size 8, port 1 and alternation false stay as initialised, and
    // bPuertoLeido stays false.
    QTest::newRow("solo algunas claves")
        << QStringList{"\"COLOR_FONDO\",12"} << false << 12 << 0 << 8 << 1 << 777 << "dat" << false << QStringList{};
    // Keys match case exactly, so "color_fondo" is skipped like the unknown "OTRA", and neither
    // produces an error.
    QTest::newRow("otra caja de letra y clave desconocida se omiten")
        << QStringList{"\"color_fondo\",12", "\"OTRA\",\"x\"", "\"TAMANNO_LETRA\",9"}
        << false << fondo << 0 << 9 << 1 << 777 << "dat" << false << QStringList{};
    // A repeated key is applied in order, so the second value 4 wins and the port counts as read.
    QTest::newRow("la ultima linea gana")
        << QStringList{"\"PUERTO_PREFERIDO\",3", "\"PUERTO_PREFERIDO\",4"}
        << false << fondo << 0 << 8 << 4 << 777 << "dat" << true << QStringList{};
    // A bad number refuses only its own line, reported with its line number and text; the next
    // line is still read.
    QTest::newRow("numero roto: se omite esa linea")
        << QStringList{"\"COLOR_FONDO\",abc", "\"TAMANNO_LETRA\",11"}
        << false << fondo << 0 << 11 << 1 << 777 << "dat" << false
        << QStringList{"línea 1: número no válido: abc"};
    // 16-bit fields accept only -32768 to 32767: 40000 and -40000 are refused, while COLOR_FONDO 9
    // on the third line is taken.
    QTest::newRow("fuera del rango de 16 bits")
        << QStringList{"\"TAMANNO_LETRA\",40000", "\"PUERTO_PREFERIDO\",-40000", "\"COLOR_FONDO\",9"}
        << false << 9 << 0 << 8 << 1 << 777 << "dat" << false
        << QStringList{"línea 1: número fuera de rango: 40000", "línea 2: número fuera de rango: -40000"};
    // 4294967296 is 2^32, one beyond what 32 bits can hold, so the line is refused and the default
    // colour stays.
    QTest::newRow("color fuera de 32 bits")
        << QStringList{"\"COLOR_FONDO\",4294967296"} << false << fondo << 0 << 8 << 1 << 777 << "dat" << false
        << QStringList{"línea 1: número fuera de rango"};
    // The blank second line is counted, as the third line's number shows, but raises no error; a
    // key with no value is reported by name.
    QTest::newRow("valor logico no valido")
        << QStringList{"\"ALTERNAR_COLORES\",quizas", "", "\"ALTERNAR_COLORES\""} << false << fondo << 0 << 8 << 1
        << 777 << "dat" << false
        << QStringList{"línea 1: valor lógico no válido: quizas", "línea 3: falta el valor de ALTERNAR_COLORES"};
    // -1 is accepted for ALTERNAR_COLORES and sets it true.
    QTest::newRow("numero que ALTERNAR toma") << QStringList{"\"ALTERNAR_COLORES\",-1"} << true << fondo << 0 << 8 << 1
                                              << 777 << "dat" << false << QStringList{};
    // A quote never closed, and a third field after the value, each refuse their line.
    QTest::newRow("texto sin cerrar y datos de mas")
        << QStringList{"\"COLOR_FONDO,5", "\"TAMANNO_LETRA\",9,10"} << false << fondo << 0 << 8 << 1 << 777 << "dat"
        << false << QStringList{"línea 1: falta la comilla", "línea 2: la línea tiene más de dos datos"};
    // A folder that does not exist falls back to "dat" without a message.
    QTest::newRow("carpeta de reportes borrada")
        << QStringList{"\"DIRECTORIO_REPORTES\",\"@/no_existe\""} << false << fondo << 0 << 8 << 1 << 777 << "dat"
        << false << QStringList{};
    QTest::newRow("carpeta de reportes vacia")
        << QStringList{"\"DIRECTORIO_REPORTES\",\"\""} << false << fondo << 0 << 8 << 1 << 777 << "dat" << false
        << QStringList{};
    // In C++ this text is "@\reportes", so the folder path is joined by a backslash and is still
    // read as the "reportes" folder.
    QTest::newRow("carpeta con barras invertidas")
        << QStringList{"\"DIRECTORIO_REPORTES\",\"@\\reportes\""} << false << fondo << 0 << 8 << 1 << 777
        << "reportes" << false << QStringList{};
}

void TstPreferencias::lectura()
{
    QFETCH(QStringList, lineas);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(QDir().mkpath(carpeta.ruta("reportes")));
    // Rows name folders by "@" so they can point inside a folder created fresh for each case.
    for (QString& s : lineas) s.replace('@', carpeta.ruta());
    // fsRutaPreferencias resolves bare names into cfg/preferencias of the program folder, as the
    // error prefix check below relies on.
    QVERIFY(carpeta.escribirLineas("cfg/preferencias/p.cfg", lineas));

    struct tPreferencias p;
    // Set before srPreferenciasIniciales, so only values the file supplies or the initialiser sets
    // can replace them.
    p.lColorEtiquetas = 777;   // no default of its own: a file without it keeps it
    p.sDirectorioReportes = "/algo";
    srPreferenciasIniciales(p);
    const tLecturaPreferencias r = fLeerPreferencias(fsRutaPreferencias("p.cfg"), p);

    // bLeido only says the file was found; it stays true for rows with refused lines.
    QVERIFY(r.bLeido);
    QTEST(p.bAlternarColores, "bAlternar");
    QTEST(int(p.lColorFondo), "lColorFondo");
    QTEST(int(p.lLenguetasColorFondo), "lLenguetas");
    QTEST(int(p.iTamannoLetra), "iTamanno");
    QTEST(int(p.iPuertoPreferido), "iPuerto");
    QTEST(int(p.lColorEtiquetas), "lEtiquetas");
    QFETCH(QString, sDirectorio);
    // The folder is stored as an absolute path inside the case folder, never as the text written
    // after "@".
    QCOMPARE(p.sDirectorioReportes, carpeta.ruta(sDirectorio));
    QTEST(r.bPuertoLeido, "bPuertoLeido");
    QFETCH(QStringList, errores);
    // Counting first makes an extra or missing error fail even when every expected fragment is
    // found.
    QCOMPARE(r.errores.size(), errores.size());
    for (int i = 0; i < errores.size(); ++i) {
        QVERIFY2(r.errores[i].contains(errores[i]), qPrintable(r.errores[i]));
        // Every message starts with the full path of the file, so a user can tell which file is
        // damaged.
        QVERIFY(r.errores[i].startsWith("Error en el archivo " + fsRutaPreferencias("p.cfg")));
    }
}

void TstPreferencias::archivoFaltante()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    // Sentinel values that a missing file must leave untouched.
    tPreferencias.lColorFondo = 42;
    iPuertoActual = 5;
    // Takes a bare name; on a missing file it shows one message and leaves the record and port
    // alone, except for the reports folder and the stored path.
    const tLecturaPreferencias r = srLeerArchivoPreferencias("falta.cfg");
    QVERIFY(!r.bLeido);
    QCOMPARE(mensajes.textos(), QStringList{"No existe el archivo " + carpeta.ruta("cfg/preferencias/falta.cfg")});
    QCOMPARE(tPreferencias.lColorFondo, 42);
    QCOMPARE(iPuertoActual, qint16(5));
    // The reports folder is set to "dat" even though nothing was read.
    QCOMPARE(tPreferencias.sDirectorioReportes, carpeta.ruta("dat"));
    // The path is remembered although the file is missing.
    QCOMPARE(sRutaArchivoPreferencias, carpeta.ruta("cfg/preferencias/falta.cfg"));

    // A damaged file: one box listing its bad lines; the good lines are taken, the port included.
    QVERIFY(carpeta.escribirLineas("cfg/preferencias/mal.cfg",
                                   {"\"COLOR_FONDO\",x", "\"PUERTO_PREFERIDO\",6", "\"TAMANNO_LETRA\",1e9"}));
    mensajes.limpiar();
    srLeerArchivoPreferencias("mal.cfg");
    // All refused lines of one file share a single message box: "x" on the first line and 1e9 on
    // the third.
    QCOMPARE(mensajes.cuenta(), 1);
    QVERIFY(mensajes.ultimo().contains(QString::fromUtf8("línea 1")));
    QVERIFY(mensajes.ultimo().contains(QString::fromUtf8("línea 3")));
    QVERIFY(mensajes.ultimo().endsWith(QString::fromUtf8("Se omiten esas líneas.")));
    // A valid port line reaches the live port iPuertoActual, not only the record.
    QCOMPARE(iPuertoActual, qint16(6));
    // A field whose line is refused keeps its earlier value 42; the read does not reset it to the
    // default.
    QCOMPARE(tPreferencias.lColorFondo, 42);
}

void TstPreferencias::escrituraExacta()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    struct tPreferencias p;
    p.bAlternarColores = true;
    // 12582912 is 0x00C00000, the same label colour the factory file is expected to hold below.
    p.lColorEtiquetas = 12582912;
    p.lLenguetasColorFondo = qint32(0x80000009);
    p.iTamannoLetra = 10;
    p.iPuertoPreferido = 3;
    p.sDirectorioReportes = "/home/u/informes";
    // Takes a bare name and writes into cfg/preferencias; a success shows no message.
    QVERIFY(fbGuardarPreferencias("mia.cfg", p));
    QCOMPARE(mensajes.cuenta(), 0);
    // Fixed key order, CRLF endings, #TRUE# for true and the folder in quotes; unset colours
    // appear with their defaults, such as 14737632 for COLOR_FONDO.
    QCOMPARE(carpeta.leer("cfg/preferencias/mia.cfg"),
             QByteArray("\"ALTERNAR_COLORES\",#TRUE#\r\n"
                        "\"COLOR_ETIQUETAS\",12582912\r\n"
                        "\"COLOR_FONDO\",14737632\r\n"
                        "\"COLOR_FONDO_A\",12648447\r\n"
                        "\"COLOR_FONDO_B\",8454143\r\n"
                        "\"COLOR_FONDO_C\",12648384\r\n"
                        "\"COLOR_FONDO_D\",8454016\r\n"
                        "\"COLOR_LETRA\",0\r\n"
                        "\"LENGUETAS_COLOR_FONDO\",-2147483639\r\n"
                        "\"TAMANNO_LETRA\",10\r\n"
                        "\"PUERTO_PREFERIDO\",3\r\n"
                        "\"DIRECTORIO_REPORTES\",\"/home/u/informes\"\r\n"));
    // The first save of a new name leaves no ".bak", since no earlier file existed to keep.
    QVERIFY(!QFile::exists(carpeta.ruta("cfg/preferencias/mia.cfg.bak")));

    // Read back: the same record (the missing folder falls back, as a read does).
    struct tPreferencias q;
    // "/home/u/informes" is missing here, so the read falls back to "dat"; p is adjusted to match
    // before comparing.
    fLeerPreferencias(fsRutaPreferencias("mia.cfg"), q);
    p.sDirectorioReportes = carpeta.ruta("dat");
    // Comparing the generated lines checks every written field at once.
    QCOMPARE(fsLineasPreferencias(q), fsLineasPreferencias(p));

    // The factory file shipped with the program says what the start-up defaults say.
    struct tPreferencias fabrica;
    // Defaults plus these three fields must produce the shipped factory file exactly, so a changed
    // default requires the file to change with it.
    fabrica.lColorEtiquetas = 0x00C00000;
    fabrica.lLenguetasColorFondo = qint32(0x80000009);
    fabrica.sDirectorioReportes = "";
    QFile f(CarpetaPrueba::carpetaDatos() + "/cfg/preferencias/_por_defecto.cfg");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes(fsLineasPreferencias(fabrica)));
}

void TstPreferencias::guardarDejaRespaldo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    struct tPreferencias p;
    // Three saves with sizes 1, 2 and 3 to the same name.
    for (int i = 1; i <= 3; ++i) {
        p.iTamannoLetra = qint16(i);
        QVERIFY(fbGuardarPreferencias("tres.cfg", p));
    }
    QVERIFY(carpeta.leer("cfg/preferencias/tres.cfg").contains("\"TAMANNO_LETRA\",3\r\n"));
    // The backup holds only the content just before the last save (size 2); each save replaces it.
    QVERIFY(carpeta.leer("cfg/preferencias/tres.cfg.bak").contains("\"TAMANNO_LETRA\",2\r\n"));
    QCOMPARE(mensajes.cuenta(), 0);
    // A save also remembers the full path of the written file.
    QCOMPARE(sRutaArchivoPreferencias, carpeta.ruta("cfg/preferencias/tres.cfg"));
}

// Saving what the file already holds writes nothing: the file and the user's own backup stay.
void TstPreferencias::mismoContenidoNoSeReescribe()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    struct tPreferencias p;
    p.iPuertoPreferido = 3;
    // Writes exactly what a save of p would produce.
    QVERIFY(carpeta.escribir("cfg/preferencias/mio.cfg", bytes(fsLineasPreferencias(p))));
    // A backup with unrelated content; it must survive saves that change nothing.
    QVERIFY(carpeta.escribir("cfg/preferencias/mio.cfg.bak", "mi copia"));
    const QDateTime antes = QFileInfo(carpeta.ruta("cfg/preferencias/mio.cfg")).lastModified();
    // The pause lets a rewrite show as a later modification time.
    QTest::qWait(20);
    // Two identical saves still report success even though nothing is written.
    for (int i = 0; i < 2; ++i) QVERIFY(fbGuardarPreferencias("mio.cfg", p));
    QCOMPARE(carpeta.leer("cfg/preferencias/mio.cfg.bak"), QByteArray("mi copia"));
    QCOMPARE(QFileInfo(carpeta.ruta("cfg/preferencias/mio.cfg")).lastModified(), antes);

    // A change is written, and the file of before becomes the backup.
    p.iPuertoPreferido = 4;
    // Now the content differs: the previous file replaces "mi copia" as the backup.
    QVERIFY(fbGuardarPreferencias("mio.cfg", p));
    QVERIFY(carpeta.leer("cfg/preferencias/mio.cfg").contains("\"PUERTO_PREFERIDO\",4\r\n"));
    QVERIFY(carpeta.leer("cfg/preferencias/mio.cfg.bak").contains("\"PUERTO_PREFERIDO\",3\r\n"));
    QCOMPARE(mensajes.cuenta(), 0);
}

void TstPreferencias::rechazos_data()
{
    QTest::addColumn<QString>("sNombre");
    QTest::addColumn<QString>("sMensaje");   // "" when the save goes ahead
    // Refusal shown for the factory file; the other refusals name the rejected text.
    const QString defecto = "No se puede reescribir el archivo '_por_defecto.cfg'";
    auto invalido = [](const QString& s) { return QString::fromUtf8("El nombre de archivo '%1' no es válido.").arg(s); };
    QTest::newRow("por defecto") << "_por_defecto.cfg" << defecto;
    // Empty, ".", "..", and any name with "/" or "\" are refused, so a save cannot leave
    // cfg/preferencias.
    QTest::newRow("vacio") << "" << invalido("");
    QTest::newRow("punto") << "." << invalido(".");
    QTest::newRow("dos puntos") << ".." << invalido("..");
    QTest::newRow("barra") << "../x.cfg" << invalido("../x.cfg");
    QTest::newRow("barra invertida") << "a\\b.cfg" << invalido("a\\b.cfg");
    // The factory name is compared with its exact case, so this spelling is saved like any other.
    QTest::newRow("otra caja no se rechaza") << "_POR_DEFECTO.cfg" << "";
    // No ".cfg" extension is required.
    QTest::newRow("sin extension") << "sin_extension" << "";
}

void TstPreferencias::rechazos()
{
    QFETCH(QString, sNombre);
    QFETCH(QString, sMensaje);
    // A folder holding the program's data files, the factory file among them.
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    // Snapshot of the folder's top level, compared after a refused save.
    const QStringList antes = QDir(carpeta.ruta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray porDefecto = carpeta.leer("cfg/preferencias/_por_defecto.cfg");
    // Returns the refusal text, or an empty string when the name may be used.
    QCOMPARE(fsComprobarArchivoPreferencias(sNombre), sMensaje);

    // srGuardarPreferencias saves the global record under the name in sArchivoPreferencias.
    tPreferencias.iTamannoLetra = 20;
    sArchivoPreferencias = sNombre;
    srGuardarPreferencias();
    if (sMensaje.isEmpty()) {
        QCOMPARE(mensajes.cuenta(), 0);
        QVERIFY(carpeta.leer("cfg/preferencias/" + sNombre).contains("\"TAMANNO_LETRA\",20"));
    } else {
        QCOMPARE(mensajes.textos(), QStringList{sMensaje});
        // A refused name creates nothing: no new top-level entry, the preferences folder keeps its
        // 2 files, and "../x.cfg" never reaches cfg.
        QCOMPARE(QDir(carpeta.ruta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        QCOMPARE(QDir(carpeta.ruta("cfg/preferencias")).entryList(QDir::Files).size(), 2);
        QVERIFY(!QFile::exists(carpeta.ruta("cfg/x.cfg")));
    }
    // The factory file is unchanged in every row, accepted or refused.
    QCOMPARE(carpeta.leer("cfg/preferencias/_por_defecto.cfg"), porDefecto);
}

void TstPreferencias::guardarFalla()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    // A folder where the file should go: nothing can be written there.
    QVERIFY(QDir().mkpath(carpeta.ruta("cfg/preferencias/ocupado.cfg")));
    // The failure returns false and shows a message with the path and the reason.
    QVERIFY(!fbGuardarPreferencias("ocupado.cfg", tPreferencias));
    QCOMPARE(mensajes.textos(),
             QStringList{"No se pudo guardar el archivo " + carpeta.ruta("cfg/preferencias/ocupado.cfg") + "\nEs una carpeta"});
}

// ---------------------------------------------------------------------------------------------
// The window

void TstPreferencias::ventanaMuestraElArchivoPreferido()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    // Every key present, with the reports folder pointing at "doc" inside the case folder.
    QVERIFY(carpeta.escribirLineas("cfg/preferencias/_preferido.cfg",
                                   {"\"ALTERNAR_COLORES\",#TRUE#", "\"COLOR_ETIQUETAS\",255", "\"COLOR_FONDO\",65280",
                                    "\"COLOR_FONDO_A\",1", "\"COLOR_FONDO_B\",2", "\"COLOR_FONDO_C\",3",
                                    "\"COLOR_FONDO_D\",4", "\"COLOR_LETRA\",5", "\"LENGUETAS_COLOR_FONDO\",6",
                                    "\"TAMANNO_LETRA\",12", "\"PUERTO_PREFERIDO\",9",
                                    "\"DIRECTORIO_REPORTES\",\"" + carpeta.ruta("doc") + "\""}));
    // Port set to 1 in both the box and the live value, so the change to 9 on load shows.
    f->Text_Puerto->setText("1");
    iPuertoActual = 1;
    // Loading the window reads _preferido.cfg into its controls without any message.
    FormPreferencias* w = Form_Preferencias().get();
    QCOMPARE(mensajes.cuenta(), 0);
    // After the load the save name is "mi_configuracion.cfg" while the restore label names the
    // file just read.
    QCOMPARE(sArchivoPreferencias, QString("mi_configuracion.cfg"));
    QCOMPARE(w->Lbl_Preferencias_Recuperar->text(), QString("_preferido.cfg"));

    QVERIFY(w->Check_Preferencias_Alternar_Color_Fondo->isChecked());
    // Tab colour 6 matches none of the fixed choices, so "Otro" is selected and its swatch shows
    // 6.
    QVERIFY(w->Option_Preferencias_Fondo_Otro->isChecked());
    QCOMPARE(w->Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro->BackColor(), 6);
    QCOMPARE(w->Text_Preferencias_Tamanno_Fuente->text(), QString("12"));
    QCOMPARE(w->Lbl_Preferencias_Fuente_Color->BackColor(), 5);
    QCOMPARE(w->Lbl_Preferencias_Fuente_Color_Fondo->BackColor(), 65280);
    // The font sample combines the background (65280) and the letter colour (5).
    QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra->BackColor(), 65280);
    QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra->ForeColor(), 5);
    QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra_A->BackColor(), 1);
    QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra_D->BackColor(), 4);
    QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra_B->ForeColor(), 5);
    QCOMPARE(w->Lbl_Preferencias_Etiqueta_Color->BackColor(), 255);
    QCOMPARE(w->Lbl_Preferencias_Etiqueta_Muestra->ForeColor(), 255);
    // Colours keep red in the low byte: 255 is 0x0000FF, shown as pure red.
    QCOMPARE(w->Lbl_Preferencias_Etiqueta_Muestra->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // the preferred port reaches the link and the main window's port box
    QCOMPARE(iPuertoActual, qint16(9));
    QCOMPARE(f->Text_Puerto->text(), QString("9"));
    // the report dialog starts in the reports folder, with its name box's file
    QCOMPARE(Form_Reporte()->sArchivoReporteCompleto, carpeta.ruta("doc/") + Form_Reporte()->Text_Nombre_Archivo->text());
    QCOMPARE(Form_Reporte()->fsCarpetaDir1(), carpeta.ruta("doc"));
    // the lists show the folder's "*.cfg" files, not the backups
    QStringList archivos;
    for (int i = 0; i < w->File_Preferencias_Recuperar->count(); ++i) archivos << w->File_Preferencias_Recuperar->item(i)->text();
    // Only "*.cfg" files are listed, so backups never appear; the factory file is listed too.
    QCOMPARE(archivos, (QStringList{"_por_defecto.cfg", "_preferido.cfg"}));
}

void TstPreferencias::aceptarTomaLosControles()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    FormPreferencias* w = Form_Preferencias().get();
    int iPintadas = 0;
    // Counts panel repaints; the hook is removed right after the click so no later case calls into
    // this closure.
    srFijarAplicarPreferenciasPaneles([&] { ++iPintadas; });
    // One 16x16 image named "FONDO", reached below as imagen(1).
    f->ImageList2.limpiar();
    f->ImageList2.agregar("FONDO", QPixmap(16, 16));

    w->Check_Preferencias_Alternar_Color_Fondo->setChecked(true);
    w->Option_Preferencias_Fondo_Gris->setChecked(true);
    w->Lbl_Preferencias_Fuente_Muestra_C->setBackColor(0x123456);
    w->Option_Preferencias_Mapa_Todo->setChecked(true);
    bAgruparPorSubgrupos = true;
    w->Btn_Preferencias_Aceptar->click();
    srFijarAplicarPreferenciasPaneles({});

    QVERIFY(tPreferencias.bAlternarColores);
    // "Gris" stores 0x00808080.
    QCOMPARE(tPreferencias.lLenguetasColorFondo, 0x00808080);
    // A colour set on the swatch is taken into the record when accepting.
    QCOMPARE(tPreferencias.lColorFondoC, 0x123456);
    QVERIFY(!bAgruparPorSubgrupos);
    // Accepting repaints the panels once.
    QCOMPARE(iPintadas, 1);
    // The image is repainted in the chosen tab grey (0x80, 0x80, 0x80).
    QCOMPARE(f->ImageList2.imagen(1).toImage().pixelColor(3, 3), QColor(0x80, 0x80, 0x80));
    // Accepting hides the window and queues its deletion; once the queue is flushed it no longer
    // counts as loaded.
    QVERIFY(w->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Form_Preferencias().cargada());
    QCOMPARE(mensajes.cuenta(), 0);

    // "Fondo Blanco" stores the system window colour; a save writes it as such and the next load
    // shows it as "Otro".
    bAgruparPorSubgrupos = true;
    w = Form_Preferencias().get();
    w->Option_Preferencias_Fondo_Blanco->setChecked(true);
    // Calling the handler directly behaves as the click above.
    w->Btn_Preferencias_Aceptar_Click();
    QCOMPARE(tPreferencias.lLenguetasColorFondo, qint32(0x80000009));
    QVERIFY(fbGuardarPreferencias("blanco.cfg", tPreferencias));
    // The stored value is written as its signed form, -2147483639.
    QVERIFY(carpeta.leer("cfg/preferencias/blanco.cfg").contains("\"LENGUETAS_COLOR_FONDO\",-2147483639\r\n"));
    // Flushes the deletion queued by the accept so the next get() builds a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = Form_Preferencias().get();
    w->Lbl_Preferencias_Recuperar->setText("blanco.cfg");
    // "Recuperar" reads the file named in the label, so 0x80000009 comes back as an "Otro" colour.
    w->Btn_Preferencias_Recuperar->click();
    QVERIFY(w->Option_Preferencias_Fondo_Otro->isChecked());
    QCOMPARE(w->Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro->BackColor(), qint32(0x80000009));

    // Cancel: the record keeps what the colour buttons stored, nothing else.
    QVERIFY(!tPreferencias.bAlternarColores);
    w->Check_Preferencias_Alternar_Color_Fondo->setChecked(true);
    // Cancel hides the window without copying the check box into the record.
    w->Btn_Preferencias_Cancelar->click();
    QVERIFY(!tPreferencias.bAlternarColores);
    QVERIFY(w->isHidden());
}

void TstPreferencias::tamannoDeFuente_data()
{
    QTest::addColumn<QString>("sTexto");
    QTest::addColumn<int>("iTamanno");
    QTest::addColumn<bool>("bMensaje");
    // A valid integer replaces the size; text, a decimal or 500 are refused with one message and
    // the size stays at 8.
    QTest::newRow("sin cambio") << "8" << 8 << false;
    QTest::newRow("otro tamaño") << "11" << 11 << false;
    QTest::newRow("texto") << "grande" << 8 << true;
    QTest::newRow("decimal") << "9.5" << 8 << true;
    QTest::newRow("demasiado") << "500" << 8 << true;
}

void TstPreferencias::tamannoDeFuente()
{
    QFETCH(QString, sTexto);
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    FormPreferencias* w = Form_Preferencias().get();
    w->Text_Preferencias_Tamanno_Fuente->setText(sTexto);
    // Accepting is what validates the size box and copies it into the record.
    w->Btn_Preferencias_Aceptar_Click();
    QTEST(int(tPreferencias.iTamannoLetra), "iTamanno");
    QTEST(mensajes.cuenta() == 1, "bMensaje");
}

void TstPreferencias::selectorDeColor_data()
{
    QTest::addColumn<QString>("sBoton");
    QTest::addColumn<QString>("sCampo");
    // Each row ties a colour button to the record field it changes.
    QTest::addColumn<QString>("sMuestra");   // the swatch whose background shows the colour
    QTest::newRow("etiquetas") << "Btn_Preferencias_Etiquetas_Color" << "lColorEtiquetas" << "Lbl_Preferencias_Etiqueta_Color";
    QTest::newRow("letra") << "Btn_Preferencias_Fuente_Color" << "lColorLetra" << "Lbl_Preferencias_Fuente_Color";
    QTest::newRow("fondo") << "Btn_Preferencias_Fuente_Color_Fondo" << "lColorFondo" << "Lbl_Preferencias_Fuente_Color_Fondo";
    QTest::newRow("A") << "Btn_Preferencias_Fuente_Color_Fondo_A" << "lColorFondoA" << "Lbl_Preferencias_Fuente_Muestra_A";
    QTest::newRow("B") << "Btn_Preferencias_Fuente_Color_Fondo_B" << "lColorFondoB" << "Lbl_Preferencias_Fuente_Muestra_B";
    QTest::newRow("C") << "Btn_Preferencias_Fuente_Color_Fondo_C" << "lColorFondoC" << "Lbl_Preferencias_Fuente_Muestra_C";
    QTest::newRow("D") << "Btn_Preferencias_Fuente_Color_Fondo_D" << "lColorFondoD" << "Lbl_Preferencias_Fuente_Muestra_D";
    QTest::newRow("lenguetas") << "Btn_Preferencias_Lenguetas_Color_Fondo_Otro" << "lLenguetasColorFondo"
                               << "Lbl_Preferencias_Lenguetas_Color_Fondo_Muestra_Otro";
}

void TstPreferencias::selectorDeColor()
{
    QFETCH(QString, sBoton);
    QFETCH(QString, sCampo);
    QFETCH(QString, sMuestra);
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    FormPreferencias* w = Form_Preferencias().get();
    // Maps names to the global record's fields so one test body covers all eight buttons.
    const QMap<QString, qint32*> campos = {
        {"lColorEtiquetas", &tPreferencias.lColorEtiquetas}, {"lColorLetra", &tPreferencias.lColorLetra},
        {"lColorFondo", &tPreferencias.lColorFondo},         {"lColorFondoA", &tPreferencias.lColorFondoA},
        {"lColorFondoB", &tPreferencias.lColorFondoB},       {"lColorFondoC", &tPreferencias.lColorFondoC},
        {"lColorFondoD", &tPreferencias.lColorFondoD},       {"lLenguetasColorFondo", &tPreferencias.lLenguetasColorFondo}};
    // A reference into tPreferencias itself, so the asserts see what the button stored.
    qint32& campo = *campos.value(sCampo);
    auto* boton = w->findChild<QPushButton*>(sBoton);
    auto* muestra = w->findChild<MuestraColor*>(sMuestra);
    QVERIFY(boton && muestra);
    // The same seed in the record and the swatch, to check which one the picker opens on.
    campo = 0x010203;
    muestra->setBackColor(campo);
    const bool bOtroAntes = w->Option_Preferencias_Fondo_Otro->isChecked();

    // No answers queued yet, so the first opening is a cancel.
    SelectorPrueba selector;
    boton->click();   // cancelled
    // The picker opened on the field's current value.
    QCOMPARE(selector.abiertos, QList<qint32>{0x010203});
    // Cancelling leaves both the field and the swatch unchanged.
    QCOMPARE(campo, 0x010203);
    QCOMPARE(muestra->BackColor(), 0x010203);

    // One answer queued, so the next opening returns this colour.
    selector.respuestas << 0x00FF8000;
    boton->click();
    QCOMPARE(selector.abiertos.last(), 0x010203);
    QCOMPARE(campo, 0x00FF8000);
    QCOMPARE(muestra->BackColor(), 0x00FF8000);
    // Red is the low byte: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    QCOMPARE(muestra->palette().color(QPalette::Window), QColor(0x00, 0x80, 0xFF));
    QCOMPARE(w->Option_Preferencias_Fondo_Otro->isChecked(), bOtroAntes);   // the option is not chosen by it
    // Changing the letter colour also updates the text of the shared samples.
    if (sCampo == "lColorLetra") {
        QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra->ForeColor(), 0x00FF8000);
        QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra_C->ForeColor(), 0x00FF8000);
    }
    if (sCampo == "lColorFondo") QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra->BackColor(), 0x00FF8000);
    if (sCampo == "lColorEtiquetas") QCOMPARE(w->Lbl_Preferencias_Etiqueta_Muestra->ForeColor(), 0x00FF8000);
    QCOMPARE(mensajes.cuenta(), 0);
}

void TstPreferencias::guardarYRecuperarDesdeLaVentana()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    FormPreferencias* w = Form_Preferencias().get();
    tPreferencias.lColorFondoB = 99;
    w->Text_Preferencias_Guardar->setText("planta.cfg");
    // Saving writes the current record under the typed name and adds the name to both file lists.
    w->Btn_Preferencias_Guardar->click();
    QVERIFY(carpeta.leer("cfg/preferencias/planta.cfg").contains("\"COLOR_FONDO_B\",99\r\n"));
    QVERIFY(!w->File_Preferencias_Guardar->findItems("planta.cfg", Qt::MatchExactly).isEmpty());
    QVERIFY(!w->File_Preferencias_Recuperar->findItems("planta.cfg", Qt::MatchExactly).isEmpty());

    // The factory file is never written.
    const QByteArray porDefecto = carpeta.leer("cfg/preferencias/_por_defecto.cfg");
    w->Text_Preferencias_Guardar->setText("_por_defecto.cfg");
    // The factory name is refused with one message and the file stays byte for byte.
    w->Btn_Preferencias_Guardar->click();
    QCOMPARE(mensajes.textos(), QStringList{"No se puede reescribir el archivo '_por_defecto.cfg'"});
    QCOMPARE(carpeta.leer("cfg/preferencias/_por_defecto.cfg"), porDefecto);

    // A click in the save list names the file; one in the restore list names what "Recuperar" reads.
    w->File_Preferencias_Guardar->fbFijarFileName("planta.cfg");
    emit w->File_Preferencias_Guardar->Click();
    QCOMPARE(w->Text_Preferencias_Guardar->text(), QString("planta.cfg"));
    // The save list's click also sets the name a later save will use.
    QCOMPARE(sArchivoPreferencias, QString("planta.cfg"));
    w->File_Preferencias_Recuperar->fbFijarFileName("planta.cfg");
    emit w->File_Preferencias_Recuperar->Click();
    QCOMPARE(w->Lbl_Preferencias_Recuperar->text(), QString("planta.cfg"));
    tPreferencias.lColorFondoB = 1;
    // "Recuperar" reads the file the restore label names, bringing back 99 and updating its
    // swatch.
    w->Btn_Preferencias_Recuperar->click();
    QCOMPARE(tPreferencias.lColorFondoB, 99);
    QCOMPARE(w->Lbl_Preferencias_Fuente_Muestra_B->BackColor(), 99);

    // "Restablecer Por Defecto" reads the factory file and keeps naming it.
    w->Btn_Preferencias_Recuperar_Por_Defecto->click();
    QCOMPARE(w->Lbl_Preferencias_Recuperar->text(), QString("_por_defecto.cfg"));
    // Factory values: 0x0080FFFF is 8454143, as written for a default record, and labels are
    // 0x00C00000.
    QCOMPARE(tPreferencias.lColorFondoB, 0x0080FFFF);
    QCOMPARE(tPreferencias.lColorEtiquetas, 0x00C00000);

    // "Guardar Como Preferido" names the box and writes "_preferido.cfg".
    tPreferencias.iPuertoPreferido = 4;
    // Writes the record under "_preferido.cfg" and shows that name in the save box.
    w->Btn_Preferencias_Guardar_Como_Preferido->click();
    QCOMPARE(w->Text_Preferencias_Guardar->text(), QString("_preferido.cfg"));
    QVERIFY(carpeta.leer("cfg/preferencias/_preferido.cfg").contains("\"PUERTO_PREFERIDO\",4\r\n"));
    // The earlier _preferido.cfg is kept as the backup.
    QVERIFY(QFile::exists(carpeta.ruta("cfg/preferencias/_preferido.cfg.bak")));
    // The only message in this case is the factory-file refusal.
    QCOMPARE(mensajes.cuenta(), 1);
}

void TstPreferencias::guardarComoPreferidoSinVentana()
{
    // The wizard's call: the window is not loaded, and the record is written as the caller left it.
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    tPreferencias.iPuertoPreferido = 12;
    // Static: it works with no window loaded and does not load one.
    FormPreferencias::Btn_Preferencias_Guardar_Como_Preferido_Click();
    QVERIFY(!Form_Preferencias().cargada());
    // It also leaves "_preferido.cfg" as the remembered name.
    QCOMPARE(sArchivoPreferencias, QString("_preferido.cfg"));
    QVERIFY(carpeta.leer("cfg/preferencias/_preferido.cfg").contains("\"PUERTO_PREFERIDO\",12\r\n"));

    // The report dialog's call writes under the name of the window's last use.
    sArchivoPreferencias = "informes.cfg";
    tPreferencias.sDirectorioReportes = carpeta.ruta("dat");
    // srPreferenciasGuardarComo saves under whatever sArchivoPreferencias holds.
    srPreferenciasGuardarComo();
    QVERIFY(carpeta.leer("cfg/preferencias/informes.cfg").contains(("\"DIRECTORIO_REPORTES\",\"" + carpeta.ruta("dat") + "\"").toLatin1()));
    QCOMPARE(mensajes.cuenta(), 0);
}

void TstPreferencias::captura()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    FormPreferencias* w = Form_Preferencias().get();
    w->show();
    // Waits until the window is on screen so the grab shows its real layout.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The image is saved next to the executable.
    const QString sRuta = QCoreApplication::applicationDirPath() + "/preferencias.png";
    QVERIFY(w->grab().save(sRuta));
    // Every control lies inside the window and inside its frame.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Hidden controls and the top-level window are skipped.
        if (!c->isVisibleTo(w) || !c->parentWidget()) continue;
        // A control reaching outside its parent is named in the failure.
        QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), qPrintable(c->objectName()));
    }
    w->hide();
}

// With Qt's Spanish translation loaded as the program loads it at start-up, the real colour
// picker speaks Spanish; the window's own captions stay as they are.
void TstPreferencias::selectorDeColorEnEspannol()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    // The load succeeds, and calling it again still reports true without loading a second
    // translation.
    QVERIFY(plataforma::fbCargarTraduccionQt());
    QVERIFY(plataforma::fbCargarTraduccionQt());   // a second call loads nothing more
    FormPreferencias* w = Form_Preferencias().get();
    QStringList textos;
    QTimer vigia;
    // click() blocks inside the dialog's modal loop, so a timer polling every 5 ms reads the
    // dialog while it is open.
    connect(&vigia, &QTimer::timeout, this, [&] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        // "&" marks keyboard shortcuts, so it is removed before comparing captions.
        for (auto* b : d->findChildren<QAbstractButton*>()) textos << b->text().remove('&');
        for (auto* l : d->findChildren<QLabel*>()) textos << l->text().remove('&');
        d->grab().save(QCoreApplication::applicationDirPath() + "/selector_color_es.png");
        // Rejecting ends the modal loop, which lets click() return.
        d->reject();
    });
    vigia.start(5);
    w->findChild<QPushButton*>("Btn_Preferencias_Fuente_Color")->click();
    vigia.stop();
    QVERIFY2(textos.contains("Cancelar"), qPrintable(textos.join('|')));
    QVERIFY2(textos.contains("Aceptar"), qPrintable(textos.join('|')));
    QVERIFY2(textos.contains(QString::fromUtf8("Colores básicos")), qPrintable(textos.join('|')));
    // No English captions may remain beside the Spanish ones.
    QVERIFY(!textos.contains("Cancel") && !textos.contains("OK"));
    // The window's own button caption is not translated.
    QCOMPARE(w->findChild<QPushButton*>("Btn_Preferencias_Fuente_Color")->text(), QString("Color"));
    QCOMPARE(mensajes.cuenta(), 0);
    // The translator is found by object name as a direct child of the application; deleting it
    // removes it, so later cases run untranslated.
    delete qApp->findChild<QTranslator*>("traduccion_qtbase_es", Qt::FindDirectChildrenOnly);
}

// Builds the application object that the widgets need and runs every private slot in declaration
// order.
QTEST_MAIN(TstPreferencias)
#include "tst_preferencias.moc"
