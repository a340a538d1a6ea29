// Device-list files: reading, writing with the ".bak" copy, bad input, the save dialog and the
// shared folder picker.
#include "carpeta_prueba.h"
#include "conductor_modal.h"
#include "mensajes_prueba.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_agregar.h"
#include "app/form_detectar_mensaje.h"
#include "app/form_guardar.h"
#include "app/form_preferencias.h"
#include "catalogue/catalogo.h"
#include "catalogue/equipos.h"
#include "platform/archivos.h"
#include "platform/selector_archivos.h"
#include "reports/form_reporte.h"
#include "state/preferencias.h"
#include "state/estado.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A small catalogue of our own: "D" twice (the last one names the model), and "K".
void srCatalogoDePrueba()
{
    for (auto& t : aTiposDispositivo)
        t = tTipoDispositivo();
    const char* claves[][2] = {{"K", "Modelo K"}, {"D", "Primero D"}, {"ZR1", "ZORVIN I"}, {"D", "Segundo D"}};
    iNumeroTiposDispositivo = 4;
    for (int i = 0; i < iNumeroTiposDispositivo; ++i) {
        aTiposDispositivo[i].sTipoInterno = claves[i][0];
        aTiposDispositivo[i].sTipoDispositivo = claves[i][1];
        aTiposDispositivo[i].bHabilitado = true;
    }
}

// "name|model name|address|comment" for each device of the list in memory.
QStringList lista()
{
    QStringList l;
    for (int i = 0; i < iNumeroEquipos; ++i) {
        const tEquipo& t = aEquipos[i];
        l << QStringLiteral("%1|%2|%3|%4").arg(t.sNombre, t.sTipoDispositivo).arg(t.iDireccionModbus).arg(t.sDescripcion);
    }
    return l;
}

void srFijarLista(const QList<tEquipo>& equipos)
{
    aEquipos = QVector<tEquipo>(equipos.size() + 1);
    for (int i = 0; i < equipos.size(); ++i)
        aEquipos[i] = equipos[i];
    iNumeroEquipos = static_cast<qint16>(equipos.size());
}

tEquipo equipo(const QString& sNombre, const QString& sTipo, qint16 iDireccion, const QString& sComentario)
{
    tEquipo t;
    t.sNombre = sNombre;
    t.sTipoInterno = sTipo;
    t.iDireccionModbus = iDireccion;
    t.sDescripcion = sComentario;
    return t;
}

// A list file name of exactly iBytes bytes as the file system stores it (UTF-8): sRelleno over and
// over, then 'x' up to the length, then ".zel".
QString fsNombreDeBytes(const QString& sRelleno, int iBytes)
{
    QString s;
    for (int i = 0;; i = (i + 1) % sRelleno.size()) {
        const QString c = sRelleno.mid(i, 1);
        if (QFile::encodeName(s + c).size() > iBytes - 4)
            break;
        s += c;
    }
    while (QFile::encodeName(s).size() < iBytes - 4)
        s += 'x';
    return s + ".zel";
}

// Everything in a folder, hidden entries too, sorted.
QStringList fsEntradas(const QString& sCarpeta)
{
    QStringList l = QDir(sCarpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    l.sort();
    return l;
}

QStringList fsTextos(const QListWidget* l)
{
    QStringList textos;
    for (int i = 0; i < l->count(); ++i)
        textos << l->item(i)->text();
    return textos;
}

void srBorrarVentanasPendientes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

class TstListas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lectura_data();
    void lectura();
    void lecturaSinNombre();
    void lecturaArchivoInexistente();
    void lineaDeUnEquipo();
    void idaYVuelta();
    void respaldo_data();
    void respaldo();
    void guardadoFallido_data();
    void guardadoFallido();
    void guardadoPorEnlace();
    void nombresLargos_data();
    void nombresLargos();
    void respaldoEnlazadoALaLista();
    void temporalesSueltos_data();
    void temporalesSueltos();
    void temporalesSueltosNombreLargo_data();
    void temporalesSueltosNombreLargo();
    void guardadoInterrumpido();

    void textoValido_data();
    void textoValido();
    void guardarNombrePorDefecto();
    void guardarSinCarpetaDat();
    void guardarArchivoExistente_data();
    void guardarArchivoExistente();
    void guardarNombreRechazado_data();
    void guardarNombreRechazado();
    void guardarFallidoDejaDialogo();
    void cierreDescargaDialogo_data();
    void cierreDescargaDialogo();
    void selectorDeCarpetas();
    void abrirMuestraLaCarpetaComoEsta_data();
    void abrirMuestraLaCarpetaComoEsta();
    void dialogosMuestranLaCarpetaComoEsta_data();
    void dialogosMuestranLaCarpetaComoEsta();
    void reporteCarpetaBorrada_data();
    void reporteCarpetaBorrada();

    void separarNumeroFinal_data();
    void separarNumeroFinal();
    void direccionDeTexto_data();
    void direccionDeTexto();
    void nombrePropuesto_data();
    void nombrePropuesto();
};

void TstListas::init()
{
    srCatalogoDePrueba();
    srFijarLista({});
    sArchivoGeneral.clear();
}

void TstListas::cleanup()
{
    if (Form_Guardar().cargada())
        Form_Guardar().descargar();
    if (Form_Abrir().cargada())
        Form_Abrir().descargar();
    srBorrarVentanasPendientes();
    if (Form_Preferencias().cargada())
        Form_Preferencias().descargar();
    if (Form_Reporte().cargada())
        Form_Reporte().descargar();
    srPreferenciasIniciales(tPreferencias);
    bPedidoAbrirArchivo = false;
}

void TstListas::lectura_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QStringList>("mensajes");   // a fragment of each message, in order

    QTest::newRow("vacio") << QByteArray() << QStringList() << QStringList();
    QTest::newRow("tres, el segundo sin modelo")
        << QByteArray("\"A\",\"K\",1,\"uno\"\r\n\"B\",\"X9\",2,\"dos\"\r\n\"C\",\"ZR1\",3,\"\"\r\n")
        << QStringList{"A|Modelo K|1|uno", "B|Tipo Indefinido|2|dos", "C|ZORVIN I|3|"}
        << QStringList{"No se encuentra el tipo X9"};
    QTest::newRow("clave con otras mayusculas")
        << QByteArray("\"A\",\"zr1\",1,\"\"\r\n") << QStringList{"A|Tipo Indefinido|1|"}
        << QStringList{"No se encuentra el tipo zr1"};
    QTest::newRow("el ultimo modelo con la clave gana")
        << QByteArray("\"A\",\"D\",4,\"\"\r\n") << QStringList{"A|Segundo D|4|"} << QStringList();
    QTest::newRow("coma y blancos en el comentario")
        << QByteArray("\"A\",\"K\",1,\"Sala 2, tablero  B\"\r\n") << QStringList{"A|Modelo K|1|Sala 2, tablero  B"}
        << QStringList();
    QTest::newRow("finales LF, lineas vacias y blancos")
        << QByteArray("\"A\",\"K\",1,\"x\"\n\n  \"B\", \"K\", 2 ,\"y\"\n\n")
        << QStringList{"A|Modelo K|1|x", "B|Modelo K|2|y"} << QStringList();
    QTest::newRow("latin-1") << QByteArray("\"V\xe1lvula\",\"K\",9,\"Ba\xf1o\"\r\n")
                             << QStringList{QString::fromUtf8("Válvula|Modelo K|9|Baño")} << QStringList();
    QTest::newRow("direccion ilegible: se omite ese registro")
        << QByteArray("\"A\",\"K\",1,\"\"\r\n\"B\",\"K\",abc,\"\"\r\n\"C\",\"K\",3,\"\"\r\n")
        << QStringList{"A|Modelo K|1|", "C|Modelo K|3|"} << QStringList{"línea 2"};
    QTest::newRow("direccion fuera de 16 bits")
        << QByteArray("\"A\",\"K\",40000,\"\"\r\n\"C\",\"K\",3,\"\"\r\n") << QStringList{"C|Modelo K|3|"}
        << QStringList{"línea 1"};
    QTest::newRow("registro cortado al final")
        << QByteArray("\"A\",\"K\",1,\"\"\r\n\"B\",\"K\"\r\n") << QStringList{"A|Modelo K|1|"}
        << QStringList{"Se deja de leer el archivo."};
    QTest::newRow("comilla sin cerrar")
        << QByteArray("\"A\",\"K\",1,\"\"\r\n\"B,\"K\",2,\"\"\r\n") << QStringList{"A|Modelo K|1|"}
        << QStringList{"línea 2"};
}

void TstListas::lectura()
{
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, mensajes);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(carpeta.escribir("dat/lista.zel", contenido));
    MensajesPrueba msg;
    srFijarLista({equipo("viejo", "K", 5, "")});
    sArchivoGeneral = carpeta.ruta("dat/lista.zel");

    QVERIFY(fbLeerArchivoGeneral());
    QCOMPARE(lista(), esperado);
    QCOMPARE(msg.cuenta(), mensajes.size());
    for (int i = 0; i < mensajes.size(); ++i) {
        QVERIFY2(msg.textos()[i].contains(mensajes[i]), qPrintable(msg.textos()[i]));
        if (!mensajes[i].startsWith("No se encuentra el tipo"))
            QVERIFY2(msg.textos()[i].contains(sArchivoGeneral), qPrintable(msg.textos()[i]));
    }
    QVERIFY(aEquipos.size() >= iNumeroEquipos + 1);   // the spare element
}

void TstListas::lecturaSinNombre()
{
    MensajesPrueba msg;
    srFijarLista({equipo("A", "K", 1, "")});
    QVERIFY(!fbLeerArchivoGeneral());
    QCOMPARE(msg.textos(), QStringList{"No se especifico un nombre de archivo."});
    QCOMPARE(lista(), QStringList{"A||1|"});
}

void TstListas::lecturaArchivoInexistente()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    srFijarLista({equipo("A", "K", 1, "")});
    sArchivoGeneral = carpeta.ruta("dat/no_esta.zel");
    QVERIFY(fbLeerArchivoGeneral());
    QCOMPARE(msg.textos(), QStringList{"No existe el archivo " + sArchivoGeneral});
    QCOMPARE(iNumeroEquipos, qint16(0));
}

void TstListas::lineaDeUnEquipo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    srFijarLista({equipo("Bomba 1", "K", 7, "")});
    sArchivoGeneral = carpeta.ruta("lista.zel");
    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(carpeta.leer("lista.zel"), QByteArray("\"Bomba 1\",\"K\",7,\"\"\r\n"));
    QCOMPARE(msg.cuenta(), 0);
}

// Open, change, save: the new file holds the change, the ".bak" the old bytes, and the list
// reads back the same.
void TstListas::idaYVuelta()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    // Written by hand: LF line ends and blanks, which the program does not write itself.
    const QByteArray original("\"Bomba 1\", \"K\", 7, \"Pozo norte, nivel 2\"\n\"V\xe1lvula\",\"D\",-3,\"\"\n");
    QVERIFY(carpeta.escribir("dat/red.zel", original));
    sArchivoGeneral = carpeta.ruta("dat/red.zel");
    QVERIFY(fbLeerArchivoGeneral());
    QCOMPARE(lista(), (QStringList{"Bomba 1|Modelo K|7|Pozo norte, nivel 2", QString::fromUtf8("Válvula|Segundo D|-3|")}));

    aEquipos[1].sDescripcion = QString::fromUtf8("Cañería, sector B");
    aEquipos.resize(iNumeroEquipos + 2);
    aEquipos[iNumeroEquipos] = equipo("Nuevo", "ZR1", 255, "");
    ++iNumeroEquipos;
    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(msg.cuenta(), 0);

    QCOMPARE(carpeta.leer("dat/red.zel.bak"), original);
    QCOMPARE(carpeta.leer("dat/red.zel"),
             QByteArray("\"Bomba 1\",\"K\",7,\"Pozo norte, nivel 2\"\r\n"
                        "\"V\xe1lvula\",\"D\",-3,\"Ca\xf1" "er\xed" "a, sector B\"\r\n"
                        "\"Nuevo\",\"ZR1\",255,\"\"\r\n"));

    srFijarLista({});
    QVERIFY(fbLeerArchivoGeneral());
    QCOMPARE(lista(), (QStringList{"Bomba 1|Modelo K|7|Pozo norte, nivel 2",
                                   QString::fromUtf8("Válvula|Segundo D|-3|Cañería, sector B"),
                                   "Nuevo|ZORVIN I|255|"}));
    QCOMPARE(msg.cuenta(), 0);
}

void TstListas::respaldo_data()
{
    QTest::addColumn<bool>("bLista");
    QTest::addColumn<bool>("bRespaldo");
    QTest::addColumn<int>("iEquipos");
    QTest::addColumn<QByteArray>("respaldoEsperado");

    const QByteArray lista("\"Vieja\",\"K\",1,\"\"\r\n");
    const QByteArray respaldo("\"Muy vieja\",\"K\",2,\"\"\r\n");
    QTest::newRow("sin respaldo: la lista pasa a ser el respaldo") << true << false << 1 << lista;
    QTest::newRow("lista y respaldo: el respaldo anterior se pierde") << true << true << 1 << lista;
    QTest::newRow("solo respaldo: queda como estaba") << false << true << 1 << respaldo;
    QTest::newRow("ninguno") << false << false << 1 << QByteArray();
    QTest::newRow("lista vacia: archivo vacio") << true << false << 0 << lista;
}

void TstListas::respaldo()
{
    QFETCH(bool, bLista);
    QFETCH(bool, bRespaldo);
    QFETCH(int, iEquipos);
    QFETCH(QByteArray, respaldoEsperado);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    if (bLista)
        QVERIFY(carpeta.escribir("dat/l.zel", "\"Vieja\",\"K\",1,\"\"\r\n"));
    if (bRespaldo)
        QVERIFY(carpeta.escribir("dat/l.zel.bak", "\"Muy vieja\",\"K\",2,\"\"\r\n"));
    srFijarLista(iEquipos ? QList<tEquipo>{equipo("Nueva", "K", 3, "")} : QList<tEquipo>{});
    sArchivoGeneral = carpeta.ruta("dat/l.zel");

    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(msg.cuenta(), 0);
    QCOMPARE(carpeta.leer("dat/l.zel"), iEquipos ? QByteArray("\"Nueva\",\"K\",3,\"\"\r\n") : QByteArray());
    QVERIFY(QFile::exists(carpeta.ruta("dat/l.zel")));
    QCOMPARE(QFile::exists(carpeta.ruta("dat/l.zel.bak")), !respaldoEsperado.isEmpty());
    QCOMPARE(carpeta.leer("dat/l.zel.bak"), respaldoEsperado);
    // No temporary file is left behind.
    QCOMPARE(QDir(carpeta.ruta("dat")).entryList(QDir::Files | QDir::Hidden).size(), respaldoEsperado.isEmpty() ? 1 : 2);
}

// A save that cannot be completed leaves the old list file as it was and says so.
void TstListas::guardadoFallido_data()
{
    QTest::addColumn<QString>("sCaso");
    QTest::addColumn<QString>("sMotivo");   // the system's reason, on the message's second line
    QTest::newRow("el respaldo no se puede reemplazar") << "respaldo" << "Es una carpeta";
    QTest::newRow("carpeta inexistente") << "carpeta" << "No existe el archivo o la carpeta";
    QTest::newRow("la lista es una carpeta") << "lista" << "Es una carpeta";
}

void TstListas::guardadoFallido()
{
    QFETCH(QString, sCaso);
    QFETCH(QString, sMotivo);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    const QByteArray viejo("\"Vieja\",\"K\",1,\"\"\r\n");
    QVERIFY(carpeta.escribir("dat/l.zel", viejo));
    if (sCaso == "respaldo") {
        // A folder where the backup goes: the old file cannot become the backup.
        QVERIFY(carpeta.escribir("dat/l.zel.bak/x.txt", "x"));
        sArchivoGeneral = carpeta.ruta("dat/l.zel");
    } else if (sCaso == "lista") {
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/m.zel")));
        sArchivoGeneral = carpeta.ruta("dat/m.zel");
    } else {
        sArchivoGeneral = carpeta.ruta("no_existe/l.zel");
    }
    srFijarLista({equipo("Nueva", "K", 3, "")});

    QVERIFY(!fbEscribirArchivoGeneral());
    QCOMPARE(msg.textos(), QStringList{"No se pudo guardar el archivo " + sArchivoGeneral + "\n" + sMotivo});
    QCOMPARE(carpeta.leer("dat/l.zel"), viejo);
    QCOMPARE(QDir(carpeta.ruta("dat")).entryList(QDir::Files | QDir::Hidden), QStringList{"l.zel"});
}

// Temporary files of a save: hidden, ".<name>.talmera-temp-<seconds since 1970, 10 hex
// digits>-<8 hex digits>". A save removes those of its list and its backup that a stopped save
// left behind once they are old; the user's own files beside the list stay, whatever they look
// like, and so does what another instance saving the same list is writing right now.
void TstListas::temporalesSueltos_data()
{
    QTest::addColumn<QString>("sNombre");   // in dat/; {viejo}, {ahora}, {futuro}: a moment in hex
    QTest::addColumn<int>("iMinutos");      // age of its last write
    QTest::addColumn<bool>("bCarpeta");
    QTest::addColumn<bool>("bQueda");

    QTest::newRow("copia fechada") << "l.zel.20240301" << 60 << false << true;
    QTest::newRow("ocho cifras hex") << "l.zel.0a1b2c3d" << 60 << false << true;
    QTest::newRow("respaldo y ocho cifras hex") << "l.zel.bak.9f00e1d2" << 60 << false << true;
    QTest::newRow("notas junto al respaldo") << "l.zel.bak.notas" << 60 << false << true;
    QTest::newRow("contenido nuevo abandonado") << ".l.zel.talmera-temp-{viejo}-5e6f7a8b" << 60 << false << false;
    QTest::newRow("respaldo anterior abandonado") << ".l.zel.bak.talmera-temp-{viejo}-0a1b2c3d" << 60 << false << false;
    QTest::newRow("otra instancia escribiendo") << ".l.zel.talmera-temp-{ahora}-5e6f7a8b" << 0 << false << true;
    // A hard link to the list made just now carries the list's own old write time.
    QTest::newRow("otra instancia enlazando") << ".l.zel.bak.talmera-temp-{ahora}-11223344" << 60 << false << true;
    QTest::newRow("nombre viejo, escrito ahora") << ".l.zel.talmera-temp-{viejo}-22334455" << 0 << false << true;
    QTest::newRow("momento por delante del reloj") << ".l.zel.talmera-temp-{futuro}-33445566" << 60 << false << true;
    QTest::newRow("sin punto inicial") << "l.zel.talmera-temp-{viejo}-5e6f7a8b" << 60 << false << true;
    QTest::newRow("con extension") << ".l.zel.talmera-temp-{viejo}-5e6f7a8b.txt" << 60 << false << true;
    QTest::newRow("hex mayusculas") << ".l.zel.talmera-temp-{viejo}-5E6F7A8B" << 60 << false << true;
    QTest::newRow("azar corto") << ".l.zel.talmera-temp-{viejo}-5e6f7a8" << 60 << false << true;
    QTest::newRow("otra marca") << ".l.zel.talmera-tmp-{viejo}-5e6f7a8b" << 60 << false << true;
    QTest::newRow("de otra lista") << ".otra.zel.talmera-temp-{viejo}-5e6f7a8b" << 60 << false << true;
    QTest::newRow("carpeta") << ".l.zel.talmera-temp-{viejo}-99aabbcc" << 60 << true << true;
}

void TstListas::temporalesSueltos()
{
    QFETCH(QString, sNombre);
    QFETCH(int, iMinutos);
    QFETCH(bool, bCarpeta);
    QFETCH(bool, bQueda);
    const qint64 lAhora = QDateTime::currentSecsSinceEpoch();
    auto hex = [](qint64 l) { return QStringLiteral("%1").arg(l, 10, 16, QLatin1Char('0')); };
    sNombre.replace("{viejo}", hex(lAhora - 3600)).replace("{ahora}", hex(lAhora)).replace("{futuro}", hex(lAhora + 86400));

    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    QVERIFY(carpeta.escribir("dat/l.zel", "\"Vieja\",\"K\",1,\"\"\r\n"));
    QVERIFY(carpeta.escribir("dat/l.zel.bak", "\"Muy vieja\",\"K\",2,\"\"\r\n"));
    const QString sRuta = carpeta.ruta("dat/" + sNombre);
    if (bCarpeta)
        QVERIFY(QDir().mkpath(sRuta));
    else
        QVERIFY(carpeta.escribir("dat/" + sNombre, "de alguien"));
    const timespec momento{time_t(lAhora - 60 * iMinutos), 0};
    const timespec tiempos[2] = {momento, momento};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(sRuta).constData(), tiempos, AT_SYMLINK_NOFOLLOW) == 0);
    QVERIFY(QFile::setPermissions(carpeta.ruta("dat/l.zel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    srFijarLista({equipo("Nueva", "K", 3, "")});
    sArchivoGeneral = carpeta.ruta("dat/l.zel");

    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(msg.cuenta(), 0);
    QStringList esperados{"l.zel", "l.zel.bak"};
    if (bQueda)
        esperados << sNombre;
    esperados.sort();
    QStringList hay = QDir(carpeta.ruta("dat")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    hay.sort();
    QCOMPARE(hay, esperados);
    if (bQueda && !bCarpeta)
        QCOMPARE(carpeta.leer("dat/" + sNombre), QByteArray("de alguien"));
    QCOMPARE(carpeta.leer("dat/l.zel.bak"), QByteArray("\"Vieja\",\"K\",1,\"\"\r\n"));
    QCOMPARE(carpeta.leer("dat/l.zel"), QByteArray("\"Nueva\",\"K\",3,\"\"\r\n"));
    // The new file keeps the permissions of the one it replaces.
    QCOMPARE(int(QFile::permissions(carpeta.ruta("dat/l.zel"))) & 0x7077,
             int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
}

// The same for a list whose name is too long to go whole into its temporary names: clean-up knows
// them in their shortened form, and leaves those of another long list that starts alike.
void TstListas::temporalesSueltosNombreLargo_data()
{
    QTest::addColumn<QString>("sDe");        // whose temporary: lista, lista.bak, otra, otra.bak, corte
    QTest::addColumn<int>("iMinutosNombre"); // age of the moment in its name
    QTest::addColumn<int>("iMinutos");       // age of its last write
    QTest::addColumn<bool>("bQueda");

    QTest::newRow("contenido nuevo abandonado") << "lista" << 60 << 60 << false;
    QTest::newRow("respaldo anterior abandonado") << "lista.bak" << 60 << 60 << false;
    QTest::newRow("otra instancia escribiendo") << "lista" << 0 << 0 << true;
    QTest::newRow("otra instancia enlazando") << "lista.bak" << 0 << 60 << true;
    QTest::newRow("nombre viejo, escrito ahora") << "lista" << 60 << 0 << true;
    QTest::newRow("de otra lista del mismo comienzo") << "otra" << 60 << 60 << true;
    QTest::newRow("del respaldo de otra lista del mismo comienzo") << "otra.bak" << 60 << 60 << true;
    QTest::newRow("de la lista que se llama como el corte") << "corte" << 60 << 60 << true;
}

void TstListas::temporalesSueltosNombreLargo()
{
    QFETCH(QString, sDe);
    QFETCH(int, iMinutosNombre);
    QFETCH(int, iMinutos);
    QFETCH(bool, bQueda);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    // Two lists that differ only past where their temporary names cut them.
    const QString sComienzo = fsNombreDeBytes(QString::fromUtf8("Tablero de la sala de bombas, línea "), 236).chopped(4);
    const QString sLista = sComienzo + "_v1.zel";
    const QString sOtra = sComienzo + "_v2.zel";
    QVERIFY(carpeta.escribir("dat/" + sLista, "\"Vieja\",\"K\",1,\"\"\r\n"));
    QVERIFY(carpeta.escribir("dat/" + sLista + ".bak", "\"Muy vieja\",\"K\",2,\"\"\r\n"));
    QVERIFY(carpeta.escribir("dat/" + sOtra, "\"De otra\",\"K\",5,\"\"\r\n"));
    const QString sPrefijoLista = fsPrefijoTemporal(carpeta.ruta("dat/" + sLista));
    const QString sCorte = sPrefijoLista.mid(1, sPrefijoLista.indexOf('~') - 1);
    QVERIFY(sLista.startsWith(sCorte) && sOtra.startsWith(sCorte));
    const QString sBase = sDe == "corte" ? sCorte : QString(sDe).replace("lista", sLista).replace("otra", sOtra);
    const qint64 lAhora = QDateTime::currentSecsSinceEpoch();
    const QString sNombre = fsPrefijoTemporal(carpeta.ruta("dat/" + sBase))
        + QStringLiteral("%1").arg(lAhora - 60 * iMinutosNombre, 10, 16, QLatin1Char('0')) + "-5e6f7a8b";
    QVERIFY(carpeta.escribir("dat/" + sNombre, "de alguien"));
    const QString sRuta = carpeta.ruta("dat/" + sNombre);
    const timespec momento{time_t(lAhora - 60 * iMinutos), 0};
    const timespec tiempos[2] = {momento, momento};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(sRuta).constData(), tiempos, AT_SYMLINK_NOFOLLOW) == 0);
    srFijarLista({equipo("Nueva", "K", 3, "")});
    sArchivoGeneral = carpeta.ruta("dat/" + sLista);

    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(msg.cuenta(), 0);
    QStringList esperados{sLista, sLista + ".bak", sOtra};
    if (bQueda)
        esperados << sNombre;
    esperados.sort();
    QCOMPARE(fsEntradas(carpeta.ruta("dat")), esperados);
    if (bQueda)
        QCOMPARE(carpeta.leer("dat/" + sNombre), QByteArray("de alguien"));
    QCOMPARE(carpeta.leer("dat/" + sLista), QByteArray("\"Nueva\",\"K\",3,\"\"\r\n"));
    QCOMPARE(carpeta.leer("dat/" + sLista + ".bak"), QByteArray("\"Vieja\",\"K\",1,\"\"\r\n"));
}

// A list opened through a symbolic link: the link stays, its target receives the list, and the
// backup beside the link holds the old content.
void TstListas::guardadoPorEnlace()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    const QByteArray viejo("\"Vieja\",\"K\",1,\"\"\r\n");
    QVERIFY(carpeta.escribir("otra/real.zel", viejo));
    QVERIFY(QDir().mkpath(carpeta.ruta("dat")));
    QVERIFY(QFile::link("../otra/real.zel", carpeta.ruta("dat/red.zel")));
    srFijarLista({equipo("Nueva", "K", 3, "")});
    sArchivoGeneral = carpeta.ruta("dat/red.zel");

    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(msg.cuenta(), 0);
    const QFileInfo enlace(sArchivoGeneral);
    QVERIFY(enlace.isSymLink());
    QCOMPARE(enlace.symLinkTarget(), carpeta.ruta("otra/real.zel"));
    QCOMPARE(carpeta.leer("otra/real.zel"), QByteArray("\"Nueva\",\"K\",3,\"\"\r\n"));
    QVERIFY(!QFileInfo(carpeta.ruta("dat/red.zel.bak")).isSymLink());
    QCOMPARE(carpeta.leer("dat/red.zel.bak"), viejo);
    QCOMPARE(QDir(carpeta.ruta("otra")).entryList(QDir::Files | QDir::Hidden), QStringList{"real.zel"});
    QCOMPARE(QDir(carpeta.ruta("dat")).entryList(QDir::Files | QDir::Hidden | QDir::System), (QStringList{"red.zel", "red.zel.bak"}));
}

// Lists whose own name and ".bak" name fit the file system (255 bytes a name) save as any other,
// whatever letters they hold; one whose ".bak" would not fit is refused whole and leaves nothing.
void TstListas::nombresLargos_data()
{
    QTest::addColumn<QString>("sNombre");
    QTest::addColumn<bool>("bExiste");   // the list is already on disk, with its backup where it fits
    QTest::addColumn<bool>("bGuarda");

    const QString sEnies = QString::fromUtf8("Válvula de la cañería, señal ");
    // Three-byte signs and a tilde written as a mark of its own after the letter.
    const QString sOtros = QString::fromUtf8("Peñón 5€ ni\u0303o ");
    QTest::newRow("250 bytes") << fsNombreDeBytes("Lista de la planta norte ", 250) << true << true;
    QTest::newRow("250 bytes, nueva") << fsNombreDeBytes("Lista de la planta norte ", 250) << false << true;
    QTest::newRow("251 bytes: el .bak justo cabe") << fsNombreDeBytes("Lista ", 251) << true << true;
    QTest::newRow("251 bytes con enies y acentos") << fsNombreDeBytes(sEnies, 251) << true << true;
    QTest::newRow("250 bytes con enies, nueva") << fsNombreDeBytes(sEnies, 250) << false << true;
    QTest::newRow("251 bytes con signos de tres bytes") << fsNombreDeBytes(sOtros, 251) << true << true;
    // The longest name whose temporary files keep the whole name, and the shortest that cannot.
    QTest::newRow("221 bytes") << fsNombreDeBytes("Lista ", 221) << true << true;
    QTest::newRow("222 bytes") << fsNombreDeBytes("Lista ", 222) << true << true;
    // Where the temporary names cut the name: inside an "ñ", between "n" and its tilde, inside "€".
    QTest::newRow("corte en una enie") << fsNombreDeBytes(QString(211, 'x') + QString::fromUtf8("ñ"), 250) << true << true;
    QTest::newRow("corte entre letra y tilde") << fsNombreDeBytes(QString(211, 'x') + QString::fromUtf8("n\u0303"), 250) << true << true;
    QTest::newRow("corte en un signo de tres bytes") << fsNombreDeBytes(QString(210, 'x') + QString::fromUtf8("€"), 250) << true << true;
    QTest::newRow("252 bytes: el .bak no cabe") << fsNombreDeBytes("Lista ", 252) << true << false;
    QTest::newRow("252 bytes, nueva") << fsNombreDeBytes("Lista ", 252) << false << false;
    QTest::newRow("252 bytes con enies") << fsNombreDeBytes(sEnies, 252) << true << false;
    QTest::newRow("255 bytes") << fsNombreDeBytes("Lista ", 255) << true << false;
}

void TstListas::nombresLargos()
{
    QFETCH(QString, sNombre);
    QFETCH(bool, bExiste);
    QFETCH(bool, bGuarda);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    QVERIFY(QDir().mkpath(carpeta.ruta("dat")));
    const QByteArray viejo("\"Vieja\",\"K\",1,\"\"\r\n");
    const QByteArray muyViejo("\"Muy vieja\",\"K\",2,\"\"\r\n");
    if (bExiste) {
        QVERIFY(carpeta.escribir("dat/" + sNombre, viejo));
        if (bGuarda)
            QVERIFY(carpeta.escribir("dat/" + sNombre + ".bak", muyViejo));
    }
    const QStringList antes = fsEntradas(carpeta.ruta("dat"));
    sArchivoGeneral = carpeta.ruta("dat/" + sNombre);
    const QByteArray nueva("\"Nueva\",\"K\",3,\"\"\r\n");
    srFijarLista({equipo("Nueva", "K", 3, "")});

    if (!bGuarda) {
        QVERIFY(!fbEscribirArchivoGeneral());
        QCOMPARE(msg.textos(), QStringList{"No se pudo guardar el archivo " + sArchivoGeneral
                                           + "\nEl nombre del archivo es demasiado largo"});
        QCOMPARE(fsEntradas(carpeta.ruta("dat")), antes);
        QCOMPARE(carpeta.leer("dat/" + sNombre), bExiste ? viejo : QByteArray());
        return;
    }
    // The temporary files' names: the program's own form, the whole name where it fits, else the
    // name cut between letters and a mark of the whole name.
    for (const QString& sArchivo : {sArchivoGeneral, sArchivoGeneral + ".bak"}) {
        const QString sPrefijo = fsPrefijoTemporal(sArchivo);
        const QString sEntero = QFileInfo(sArchivo).fileName();
        QVERIFY2(QFile::encodeName(sPrefijo).size() + 19 <= 255, qPrintable(sPrefijo));
        QVERIFY(sPrefijo.startsWith('.'));
        QVERIFY(sPrefijo.endsWith(".talmera-temp-"));
        const QString sMedio = sPrefijo.mid(1, sPrefijo.size() - 15);
        if (QFile::encodeName(sEntero).size() + 34 <= 255) {
            QCOMPARE(sMedio, sEntero);
            continue;
        }
        QVERIFY2(QRegularExpression("~[0-9a-f]{8}$").match(sMedio).hasMatch(), qPrintable(sMedio));
        const QString sCorte = sMedio.chopped(9);
        QVERIFY(sEntero.startsWith(sCorte));
        QVERIFY2(QFile::encodeName(sCorte).size() >= 210, qPrintable(sCorte));
        const QChar cSiguiente = sEntero.at(sCorte.size());
        QVERIFY(!cSiguiente.isMark() && !cSiguiente.isLowSurrogate());
    }

    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(msg.textos(), QStringList());
    QStringList esperados{sNombre};
    if (bExiste)
        esperados << sNombre + ".bak";
    esperados.sort();
    QCOMPARE(fsEntradas(carpeta.ruta("dat")), esperados);
    QCOMPARE(carpeta.leer("dat/" + sNombre), nueva);
    QCOMPARE(carpeta.leer("dat/" + sNombre + ".bak"), bExiste ? viejo : QByteArray());

    // Once more: the list becomes the backup, and still nothing else is left.
    srFijarLista({equipo("Otra", "K", 4, "")});
    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(msg.textos(), QStringList());
    esperados = QStringList{sNombre, sNombre + ".bak"};
    esperados.sort();
    QCOMPARE(fsEntradas(carpeta.ruta("dat")), esperados);
    QCOMPARE(carpeta.leer("dat/" + sNombre + ".bak"), nueva);
    srFijarLista({});
    QVERIFY(fbLeerArchivoGeneral());
    QCOMPARE(lista(), QStringList{"Otra|Modelo K|4|"});
}

// A backup that is the list itself under a second name (a hard link: a save stopped between its
// two renames, or two instances saving at once): the save parts them and leaves nothing else.
void TstListas::respaldoEnlazadoALaLista()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    const QByteArray viejo("\"Vieja\",\"K\",1,\"\"\r\n");
    QVERIFY(carpeta.escribir("dat/l.zel", viejo));
    QVERIFY(::link(QFile::encodeName(carpeta.ruta("dat/l.zel")).constData(),
                   QFile::encodeName(carpeta.ruta("dat/l.zel.bak")).constData()) == 0);
    srFijarLista({equipo("Nueva", "K", 3, "")});
    sArchivoGeneral = carpeta.ruta("dat/l.zel");

    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(msg.cuenta(), 0);
    QCOMPARE(fsEntradas(carpeta.ruta("dat")), (QStringList{"l.zel", "l.zel.bak"}));
    QCOMPARE(carpeta.leer("dat/l.zel"), QByteArray("\"Nueva\",\"K\",3,\"\"\r\n"));
    QCOMPARE(carpeta.leer("dat/l.zel.bak"), viejo);

    // The next save finds them apart, as usual.
    srFijarLista({equipo("Otra", "K", 4, "")});
    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(fsEntradas(carpeta.ruta("dat")), (QStringList{"l.zel", "l.zel.bak"}));
    QCOMPARE(carpeta.leer("dat/l.zel.bak"), QByteArray("\"Nueva\",\"K\",3,\"\"\r\n"));
    QCOMPARE(msg.cuenta(), 0);
}

// A save stopped at any moment (the process killed) leaves the list and its backup whole: each
// holds one of the two lists the child saves in turn, never nothing and never a part.
void TstListas::guardadoInterrumpido()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    QVERIFY(QDir().mkpath(carpeta.ruta("dat")));
    sArchivoGeneral = carpeta.ruta("dat/grande.zel");
    const QString sRespaldo = sArchivoGeneral + ".bak";

    // Two large lists of different lengths, and their bytes as saved.
    QList<tEquipo> listas[2];
    QByteArray bytes[2];
    for (int v = 0; v < 2; ++v) {
        for (int i = 0; i < 12000 + 3000 * v; ++i)
            listas[v] << equipo(QString("Equipo %1 %2").arg(v).arg(i), "K", qint16(i % 250 + 1), "Sala, tablero");
        srFijarLista(listas[v]);
        QVERIFY(fbEscribirArchivoGeneral());
        bytes[v] = carpeta.leer("dat/grande.zel");
    }
    QCOMPARE(carpeta.leer("dat/grande.zel.bak"), bytes[0]);

    // How long one save takes here, so that the kills fall all over the save.
    QElapsedTimer reloj;
    reloj.start();
    QVERIFY(fbEscribirArchivoGeneral());
    const qint64 iMicrosGuardado = qMax<qint64>(reloj.nsecsElapsed() / 1000, 200);

    auto entero = [&](const QByteArray& d) { return d == bytes[0] || d == bytes[1]; };
    QElapsedTimer total;
    total.start();
    int iPruebas = 0;
    for (; iPruebas < 120 && (iPruebas < 40 || total.elapsed() < 20000); ++iPruebas) {
        int tubo[2];
        QVERIFY(::pipe(tubo) == 0);
        const pid_t hijo = ::fork();
        QVERIFY(hijo >= 0);
        if (hijo == 0) {
            // The child saves the two lists in turn until it is killed; a failed save ends it.
            ::close(tubo[0]);
            plataforma::srFijarManejadorMensajes([](const QString&, int, const QString&) -> int { ::_exit(3); });
            const char c = 1;
            if (::write(tubo[1], &c, 1) != 1)
                ::_exit(4);
            for (int v = 0;; v ^= 1) {
                srFijarLista(listas[v]);
                fbEscribirArchivoGeneral();
            }
        }
        ::close(tubo[1]);
        char c = 0;
        QVERIFY(::read(tubo[0], &c, 1) == 1);
        ::close(tubo[0]);
        ::usleep(useconds_t(QRandomGenerator::global()->bounded(3 * iMicrosGuardado)));
        ::kill(hijo, SIGKILL);
        int iEstado = 0;
        QVERIFY(::waitpid(hijo, &iEstado, 0) == hijo);
        QVERIFY2(WIFSIGNALED(iEstado), "the child stopped saving by itself");

        QVERIFY2(QFile::exists(sArchivoGeneral), qPrintable(QString("prueba %1: no hay lista").arg(iPruebas)));
        QVERIFY2(entero(carpeta.leer("dat/grande.zel")), qPrintable(QString("prueba %1: lista incompleta").arg(iPruebas)));
        QVERIFY2(entero(carpeta.leer("dat/grande.zel.bak")), qPrintable(QString("prueba %1: respaldo incompleto").arg(iPruebas)));
    }
    QVERIFY(iPruebas >= 40);
    qInfo("%d saves stopped at random moments (one save: %lld us)", iPruebas, iMicrosGuardado);
    // The next whole save leaves nothing the user sees beside the list; what the stopped saves
    // left is hidden under temporary names, which a later save removes once they are old.
    QVERIFY(fbEscribirArchivoGeneral());
    QCOMPARE(QDir(carpeta.ruta("dat")).entryList(QDir::Files, QDir::Name).join(' '), QString("grande.zel grande.zel.bak"));
    const QRegularExpression temporal(R"(^\.grande\.zel(\.bak)?\.talmera-temp-[0-9a-f]{10}-[0-9a-f]{8}$)");
    for (const QString& s : QDir(carpeta.ruta("dat")).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(s.startsWith("grande.zel") || temporal.match(s).hasMatch(), qPrintable(s));
    QCOMPARE(msg.cuenta(), 0);
}

void TstListas::textoValido_data()
{
    QTest::addColumn<QString>("sTexto");
    QTest::addColumn<bool>("bNombre");
    QTest::addColumn<bool>("bDescripcion");
    QTest::newRow("letras, digitos, - y .") << "Lista-1.zel" << true << true;
    QTest::newRow("vacio") << "" << true << true;
    QTest::newRow("numeral") << "a#b" << false << false;
    QTest::newRow("coma") << "a,b" << false << false;
    QTest::newRow("acento agudo") << QString::fromUtf8("Válvula") << false << true;
    QTest::newRow("enie") << QString::fromUtf8("Baño") << false << true;
    QTest::newRow("acento grave") << QString::fromUtf8("è") << false << false;
    QTest::newRow("cedilla") << QString::fromUtf8("ç") << false << false;
    QTest::newRow("barra") << "a/b" << false << false;
}

void TstListas::textoValido()
{
    QFETCH(QString, sTexto);
    QFETCH(bool, bNombre);
    QFETCH(bool, bDescripcion);
    QCOMPARE(!FormDetectarMensaje::fbCadenaInvalida(sTexto, false), bNombre);
    QCOMPARE(!FormDetectarMensaje::fbCadenaInvalida(sTexto, true), bDescripcion);
}

// Never opening the selector saves into "dat" under the default name, without a question.
void TstListas::guardarNombrePorDefecto()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(carpeta.escribir("dat/dispositivos_red_zelnet.zel", "\"Vieja\",\"K\",1,\"\"\r\n"));
    MensajesPrueba msg;
    srFijarLista({equipo("Nueva", "K", 3, "")});

    FormGuardar* f = Form_Guardar().get();
    QCOMPARE(f->windowTitle(), QString("Guardar"));
    QVERIFY(f->Frame_Seleccion_Archivo->isHidden());
    QCOMPARE(f->height(), 178);   // 2670 twips
    QCOMPARE(f->Btn_Aceptar->y() + f->Btn_Aceptar->height(), f->height() - 34);
    f->Btn_Aceptar->click();
    srBorrarVentanasPendientes();

    QCOMPARE(msg.cuenta(), 0);
    QVERIFY(!Form_Guardar().cargada());
    QCOMPARE(sArchivoGeneral, carpeta.ruta("dat/dispositivos_red_zelnet.zel"));
    QCOMPARE(carpeta.leer("dat/dispositivos_red_zelnet.zel"), QByteArray("\"Nueva\",\"K\",3,\"\"\r\n"));
    QCOMPARE(carpeta.leer("dat/dispositivos_red_zelnet.zel.bak"), QByteArray("\"Vieja\",\"K\",1,\"\"\r\n"));
}

// A fresh program folder without "dat": the dialog makes it and saves there.
void TstListas::guardarSinCarpetaDat()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    srFijarLista({equipo("Nueva", "K", 3, "")});
    Form_Guardar()->Btn_Aceptar->click();
    QCOMPARE(msg.cuenta(), 0);
    QCOMPARE(carpeta.leer("dat/dispositivos_red_zelnet.zel"), QByteArray("\"Nueva\",\"K\",3,\"\"\r\n"));
}

void TstListas::guardarArchivoExistente_data()
{
    QTest::addColumn<int>("iRespuesta");
    QTest::addColumn<bool>("bEscrito");
    QTest::addColumn<bool>("bAbierto");
    QTest::newRow("Si") << int(plataforma::vbYes) << true << false;
    QTest::newRow("No") << int(plataforma::vbNo) << false << true;
    QTest::newRow("Cancelar") << int(plataforma::vbCancel) << false << false;
}

void TstListas::guardarArchivoExistente()
{
    QFETCH(int, iRespuesta);
    QFETCH(bool, bEscrito);
    QFETCH(bool, bAbierto);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    const QByteArray viejo("\"Vieja\",\"K\",1,\"\"\r\n");
    QVERIFY(carpeta.escribir("dat/planta.zel", viejo));
    QVERIFY(carpeta.escribir("dat/otra.txt", "x"));
    MensajesPrueba msg;
    msg.responder(iRespuesta);
    srFijarLista({equipo("Nueva", "K", 3, "")});
    sArchivoGeneral = "anterior.zel";

    FormGuardar* f = Form_Guardar().get();
    f->Btn_Cambiar->click();
    QVERIFY(f->bSeleccionArchivo);
    QVERIFY(!f->Frame_Seleccion_Archivo->isHidden());
    QVERIFY(f->Btn_Cambiar->isHidden());
    QCOMPARE(f->height(), 382);   // 5730 twips
    QCOMPARE(f->Btn_Cancelar->y() + f->Btn_Cancelar->height(), f->height() - 34);
    // The file list shows only the lists; a click copies the name into the name box.
    QCOMPARE(f->File1->count(), 1);
    QTest::mouseClick(f->File1->viewport(), Qt::LeftButton, {}, f->File1->visualItemRect(f->File1->item(0)).center());
    QCOMPARE(f->Text_Nombre_Archivo->text(), QString("planta.zel"));
    f->Btn_Aceptar->click();
    srBorrarVentanasPendientes();

    QCOMPARE(msg.textos(), QStringList{QString::fromUtf8("El Archivo Ya Existe. ¿Desea Reemplazarlo?")});
    QCOMPARE(msg.titulos(), QStringList{"ADVERTENCIA"});
    QCOMPARE(msg.botones().value(0) & 7, int(plataforma::vbYesNoCancel));
    QCOMPARE(Form_Guardar().cargada(), bAbierto);
    QCOMPARE(carpeta.leer("dat/planta.zel"), bEscrito ? QByteArray("\"Nueva\",\"K\",3,\"\"\r\n") : viejo);
    QCOMPARE(QFile::exists(carpeta.ruta("dat/planta.zel.bak")), bEscrito);
    QCOMPARE(sArchivoGeneral, bEscrito ? carpeta.ruta("dat/planta.zel") : QString("anterior.zel"));
}

void TstListas::guardarNombreRechazado_data()
{
    QTest::addColumn<QString>("sNombre");
    QTest::addColumn<bool>("bAceptado");
    QTest::newRow("dos puntos") << "a:b.zel" << false;
    QTest::newRow("barra invertida") << "a\\b.zel" << false;
    QTest::newRow("barra") << "../b.zel" << false;
    QTest::newRow("acento") << QString::fromUtf8("planta_é.zel") << false;
    QTest::newRow("vacio") << "" << false;
    QTest::newRow("punto") << "." << false;
    QTest::newRow("dos puntos seguidos") << ".." << false;
    QTest::newRow("permitidos") << "Red 2_a+b-c.zel" << true;
}

void TstListas::guardarNombreRechazado()
{
    QFETCH(QString, sNombre);
    QFETCH(bool, bAceptado);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(QDir().mkpath(carpeta.ruta("dat")));
    MensajesPrueba msg;
    srFijarLista({equipo("Nueva", "K", 3, "")});

    FormGuardar* f = Form_Guardar().get();
    f->Btn_Cambiar->click();
    f->Text_Nombre_Archivo->setText(sNombre);
    f->Btn_Aceptar->click();
    srBorrarVentanasPendientes();

    if (bAceptado) {
        QCOMPARE(msg.cuenta(), 0);
        QVERIFY(!Form_Guardar().cargada());
        QVERIFY(QFile::exists(carpeta.ruta("dat/" + sNombre)));
    } else {
        QCOMPARE(msg.textos(), QStringList{QString::fromUtf8("El nombre del archivo debe ser alfanumérico")});
        QVERIFY(Form_Guardar().cargada());
        QCOMPARE(f->Text_Nombre_Archivo->text(), sNombre);
        QCOMPARE(sArchivoGeneral, QString());
        QCOMPARE(QDir(carpeta.ruta("dat")).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }
}

// A failed write keeps the dialog open and the open list's file name.
void TstListas::guardarFallidoDejaDialogo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(carpeta.escribir("dat/dispositivos_red_zelnet.zel.bak/x", "x"));
    QVERIFY(carpeta.escribir("dat/dispositivos_red_zelnet.zel", "\"Vieja\",\"K\",1,\"\"\r\n"));
    MensajesPrueba msg;
    srFijarLista({equipo("Nueva", "K", 3, "")});
    sArchivoGeneral = "anterior.zel";
    FormGuardar* f = Form_Guardar().get();
    f->Btn_Aceptar->click();
    srBorrarVentanasPendientes();
    QCOMPARE(msg.textos(),
             QStringList{"No se pudo guardar el archivo " + carpeta.ruta("dat/dispositivos_red_zelnet.zel") + "\nEs una carpeta"});
    QVERIFY(Form_Guardar().cargada());
    QCOMPARE(sArchivoGeneral, QString("anterior.zel"));
    QCOMPARE(carpeta.leer("dat/dispositivos_red_zelnet.zel"), QByteArray("\"Vieja\",\"K\",1,\"\"\r\n"));
}

// Escape and the title-bar close unload the list dialogs as their Cancelar does: the next opening
// starts from the design values, not from what the operator left in them.
void TstListas::cierreDescargaDialogo_data()
{
    QTest::addColumn<QString>("sDialogo");
    QTest::addColumn<bool>("bEscape");
    for (const char* d : {"Guardar", "Agregar", "Abrir"}) {
        QTest::newRow(qPrintable(QString("%1, Escape").arg(d))) << QString(d) << true;
        QTest::newRow(qPrintable(QString("%1, cierre").arg(d))) << QString(d) << false;
    }
}

void TstListas::cierreDescargaDialogo()
{
    QFETCH(QString, sDialogo);
    QFETCH(bool, bEscape);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(carpeta.escribir("dat/sub/a.zel", ""));
    MensajesPrueba msg;
    srFijarLista({equipo("Dispositivo", "K", 1, "")});
    bPedidoAbrirArchivo = false;
    auto cerrar = [&](QDialog* d) {
        QVERIFY(d->isVisible());
        if (bEscape)
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->close();
        QVERIFY(!d->isVisible());
        srBorrarVentanasPendientes();
    };

    if (sDialogo == "Guardar") {
        FormGuardar* g = Form_Guardar().get();
        g->show();
        g->Btn_Cambiar->click();
        g->Text_Nombre_Archivo->setText("otra.zel");
        cerrar(g);
        QVERIFY(!Form_Guardar().cargada());
        g = Form_Guardar().get();
        QCOMPARE(g->Text_Nombre_Archivo->text(), QString("dispositivos_red_zelnet.zel"));
        QVERIFY(g->Frame_Seleccion_Archivo->isHidden());
        QVERIFY(!g->Btn_Cambiar->isHidden());
        QVERIFY(!g->bSeleccionArchivo);
        QCOMPARE(g->height(), 178);
        QCOMPARE(sArchivoGeneral, QString());
    } else if (sDialogo == "Agregar") {
        Form_Agregar().descargar();
        FormAgregar* a = Form_Agregar().get();
        a->show();
        QCOMPARE(a->Text_Nuevo_Dispositivo_Dispositivo->text(), QString("Dispositivo1"));
        a->Text_Nuevo_Dispositivo_Dispositivo->setText("Otro");
        srFijarLista({equipo("Dispositivo", "K", 1, ""), equipo("Dispositivo1", "K", 2, "")});
        cerrar(a);
        QVERIFY(!Form_Agregar().cargada());
        QCOMPARE(iNumeroEquipos, qint16(2));   // nothing added
        QCOMPARE(Form_Agregar()->Text_Nuevo_Dispositivo_Dispositivo->text(), QString("Dispositivo2"));
        Form_Agregar().descargar();
    } else {
        FormAbrir* a = Form_Abrir().get();
        a->show();
        for (int i = 0; i < a->Dir1->count(); ++i)
            if (plataforma::ListaCarpetas::fsRutaEntrada(a->Dir1->item(i)) == carpeta.ruta("dat/sub"))
                emit a->Dir1->itemActivated(a->Dir1->item(i));
        QVERIFY(a->File1->fbFijarFileName("a.zel"));
        cerrar(a);
        QVERIFY(!Form_Abrir().cargada());
        QVERIFY(!bPedidoAbrirArchivo);
        QCOMPARE(Form_Abrir()->Dir1->Path(), carpeta.ruta("dat"));
        QCOMPARE(Form_Abrir()->File1->FileName(), QString());
    }
    QCOMPARE(msg.cuenta(), 0);
}

// The picker starts in "dat", lists only the pattern's files, and follows a folder change.
void TstListas::selectorDeCarpetas()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(carpeta.escribir("dat/b.zel", ""));
    QVERIFY(carpeta.escribir("dat/A.ZEL", ""));
    QVERIFY(carpeta.escribir("dat/c.txt", ""));
    QVERIFY(carpeta.escribir("dat/sub/d.zel", ""));

    plataforma::SelectorArchivos s;
    s.srIniciar("*.zel", carpeta.ruta("dat"));
    QCOMPARE(s.Dir1->Path(), carpeta.ruta("dat"));
    QCOMPARE(s.File1->Path(), carpeta.ruta("dat"));
    QCOMPARE(s.Drive1->Drive(), QString("/"));
    QStringList archivos;
    for (int i = 0; i < s.File1->count(); ++i)
        archivos << s.File1->item(i)->text();
    QCOMPARE(archivos, (QStringList{"A.ZEL", "b.zel"}));
    QCOMPARE(s.fsArchivoElegido(), QString());
    QVERIFY(s.File1->fbFijarFileName("b.zel"));
    QCOMPARE(s.fsArchivoElegido(), carpeta.ruta("dat/b.zel"));

    // Opening the subfolder from the folder list.
    QListWidgetItem* sub = nullptr;
    for (int i = 0; i < s.Dir1->count(); ++i)
        if (plataforma::ListaCarpetas::fsRutaEntrada(s.Dir1->item(i)) == carpeta.ruta("dat/sub"))
            sub = s.Dir1->item(i);
    QVERIFY(sub);
    emit s.Dir1->itemActivated(sub);
    QCOMPARE(s.Dir1->Path(), carpeta.ruta("dat/sub"));
    QCOMPARE(s.File1->count(), 1);
    QCOMPARE(s.File1->item(0)->text(), QString("d.zel"));

    // A missing starting folder opens the program folder.
    plataforma::SelectorArchivos s2;
    s2.srIniciar("*.zel", carpeta.ruta("no_esta"));
    QCOMPARE(s2.Dir1->Path(), carpeta.ruta());
}

// The open dialog stays loaded, hidden, after a list is opened from it. Each time it shows again it
// lists its folder as it is now (lists saved by the program or copied in since, removed ones gone),
// in the folder the operator left it, with the file he chose still chosen while it is there.
void TstListas::abrirMuestraLaCarpetaComoEsta_data()
{
    QTest::addColumn<QString>("sCarpeta");        // where the operator opens a list the first time
    QTest::addColumn<QString>("sElegido");
    QTest::addColumn<QString>("sCambio");         // what happens while the dialog is hidden
    QTest::addColumn<QString>("sCarpetaLuego");   // what the dialog shows the second time
    QTest::addColumn<QStringList>("subcarpetas");
    QTest::addColumn<QStringList>("archivos");
    QTest::addColumn<QString>("sElegidoLuego");

    QTest::newRow("guardada por el programa, copiada, borrada")
        << "dat" << "a.zel" << "nuevas" << "dat" << QStringList{"nueva", "sub"} << QStringList{"a.zel", "b.zel", "e.zel"} << "a.zel";
    QTest::newRow("en una subcarpeta")
        << "dat/sub" << "c.zel" << "copia en sub" << "dat/sub" << QStringList() << QStringList{"c.zel", "f.zel"} << "c.zel";
    QTest::newRow("la elegida se borro")
        << "dat" << "a.zel" << "borrar a" << "dat" << QStringList{"sub"} << QStringList{"d.zel"} << "";
    QTest::newRow("la carpeta se borro")
        << "dat/sub" << "c.zel" << "borrar sub" << "dat" << QStringList() << QStringList{"a.zel", "d.zel"} << "";
    // The file chosen in the removed folder is not taken for another one of the same name.
    QTest::newRow("la carpeta se borro, arriba otra del mismo nombre")
        << "dat/sub" << "c.zel" << "borrar sub, c en dat" << "dat" << QStringList() << QStringList{"a.zel", "c.zel", "d.zel"} << "";
}

void TstListas::abrirMuestraLaCarpetaComoEsta()
{
    QFETCH(QString, sCarpeta);
    QFETCH(QString, sElegido);
    QFETCH(QString, sCambio);
    QFETCH(QString, sCarpetaLuego);
    QFETCH(QStringList, subcarpetas);
    QFETCH(QStringList, archivos);
    QFETCH(QString, sElegidoLuego);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    const QByteArray lista("\"A\",\"K\",1,\"\"\r\n");
    for (const char* s : {"dat/a.zel", "dat/d.zel", "dat/notas.txt", "dat/sub/c.zel"})
        QVERIFY(carpeta.escribir(s, lista));
    bPedidoAbrirArchivo = false;

    // First opening: the operator goes to the folder, chooses the list and accepts.
    {
        ConductorModal<FormAbrir> conductor([&](FormAbrir* a) {
            for (int i = 0; i < a->Dir1->count() && a->Dir1->Path() != carpeta.ruta(sCarpeta); ++i)
                if (plataforma::ListaCarpetas::fsRutaEntrada(a->Dir1->item(i)) == carpeta.ruta(sCarpeta))
                    emit a->Dir1->itemActivated(a->Dir1->item(i));
            QTest::mouseClick(a->File1->viewport(), Qt::LeftButton, {},
                              a->File1->visualItemRect(a->File1->findItems(sElegido, Qt::MatchExactly).value(0)).center());
            a->Btn_Aceptar->click();
        });
        Form1::srAbrirVentana(Form_Abrir().get(), true);
    }
    QVERIFY(bPedidoAbrirArchivo);
    bPedidoAbrirArchivo = false;
    QVERIFY(Form_Abrir().cargada());
    QVERIFY(!Form_Abrir()->isVisible());
    QCOMPARE(Form_Abrir()->Selector->fsArchivoElegido(), carpeta.ruta(sCarpeta + "/" + sElegido));

    if (sCambio == "nuevas") {
        // Saved under a new name by the program, copied in by another program, one removed.
        srFijarLista({equipo("Nueva", "K", 3, "")});
        FormGuardar* g = Form_Guardar().get();
        g->Btn_Cambiar->click();
        g->Text_Nombre_Archivo->setText("b.zel");
        g->Btn_Aceptar->click();
        srBorrarVentanasPendientes();
        QCOMPARE(sArchivoGeneral, carpeta.ruta("dat/b.zel"));
        QVERIFY(carpeta.escribir("dat/e.zel", lista));
        QVERIFY(carpeta.borrar("dat/d.zel"));
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/nueva")));
    } else if (sCambio == "copia en sub") {
        QVERIFY(carpeta.escribir("dat/sub/f.zel", lista));
    } else if (sCambio == "borrar a") {
        QVERIFY(carpeta.borrar("dat/a.zel"));
    } else {
        QVERIFY(carpeta.borrar("dat/sub"));
        if (sCambio.endsWith("c en dat"))
            QVERIFY(carpeta.escribir("dat/c.zel", lista));
    }

    // Second opening: what the operator sees.
    QString sCarpetaVista, sElegidoVisto;
    QStringList subcarpetasVistas, archivosVistos;
    {
        ConductorModal<FormAbrir> conductor([&](FormAbrir* a) {
            sCarpetaVista = a->Dir1->Path();
            for (int i = a->Dir1->currentRow() + 1; i < a->Dir1->count(); ++i)
                subcarpetasVistas << a->Dir1->item(i)->text().trimmed();
            archivosVistos = fsTextos(a->File1);
            sElegidoVisto = a->File1->FileName();
            a->Btn_Aceptar->click();
            if (a->isVisible())
                a->Btn_Cancelar->click();
        });
        Form1::srAbrirVentana(Form_Abrir().get(), true);
    }
    QCOMPARE(sCarpetaVista, carpeta.ruta(sCarpetaLuego));
    QCOMPARE(subcarpetasVistas, subcarpetas);
    QCOMPARE(archivosVistos, archivos);
    QCOMPARE(sElegidoVisto, sElegidoLuego);
    // Accepting opens the chosen list; with none chosen the dialog says so and stays.
    QCOMPARE(bPedidoAbrirArchivo, !sElegidoLuego.isEmpty());
    QCOMPARE(msg.textos(), sElegidoLuego.isEmpty() ? QStringList{"Debe Seleccionar Un Archivo"} : QStringList());
}

// The other dialogs with a file list show their folder as it is each time they show: the
// preferences (loaded hidden at start-up), the report file dialog (kept hidden between reports),
// and the save dialog when its folder picker is opened.
void TstListas::dialogosMuestranLaCarpetaComoEsta_data()
{
    QTest::addColumn<QString>("sDialogo");
    QTest::newRow("preferencias") << "preferencias";
    QTest::newRow("reporte") << "reporte";
    QTest::newRow("guardar lista") << "guardar";
}

void TstListas::dialogosMuestranLaCarpetaComoEsta()
{
    QFETCH(QString, sDialogo);
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba msg;
    QStringList vistos, esperados;
    if (sDialogo == "preferencias") {
        QVERIFY(carpeta.escribir("cfg/preferencias/vieja.cfg", ""));
        FormPreferencias* w = Form_Preferencias().get();
        QVERIFY(fsTextos(w->File_Preferencias_Recuperar).contains("vieja.cfg"));
        QVERIFY(carpeta.escribir("cfg/preferencias/planta.cfg", ""));
        QVERIFY(carpeta.borrar("cfg/preferencias/vieja.cfg"));
        QStringList recuperar;
        {
            ConductorModal<FormPreferencias> conductor([&](FormPreferencias* p) {
                vistos = fsTextos(p->File_Preferencias_Guardar);
                recuperar = fsTextos(p->File_Preferencias_Recuperar);
                p->Btn_Preferencias_Cancelar->click();
            });
            Form1::srAbrirVentana(w, true);
        }
        esperados = QStringList{"_por_defecto.cfg", "_preferido.cfg", "planta.cfg"};
        QCOMPARE(recuperar, esperados);
    } else if (sDialogo == "reporte") {
        tPreferencias.sDirectorioReportes = carpeta.ruta("doc");
        QVERIFY(carpeta.escribir("doc/viejo.csv", ""));
        FormReporte* r = Form_Reporte().get();
        QCOMPARE(fsTextos(r->File1), QStringList{"viejo.csv"});
        QVERIFY(carpeta.escribir("doc/reporte_1.csv", ""));
        QVERIFY(carpeta.borrar("doc/viejo.csv"));
        ConductorModal<FormReporte> conductor([&](FormReporte* d) {
            vistos = fsTextos(d->File1);
            d->Btn_Cancelar->click();
        });
        r->exec();
        esperados = QStringList{"reporte_1.csv"};
    } else {
        QVERIFY(carpeta.escribir("dat/vieja.zel", ""));
        srFijarLista({equipo("Nueva", "K", 3, "")});
        ConductorModal<FormGuardar> conductor([&](FormGuardar* g) {
            // Another program copies a list in while the dialog is open, before its picker shows.
            QVERIFY(carpeta.escribir("dat/copiada.zel", ""));
            QVERIFY(carpeta.borrar("dat/vieja.zel"));
            g->Btn_Cambiar->click();
            vistos = fsTextos(g->File1);
            g->Btn_Cancelar->click();
        });
        Form1::srAbrirVentana(Form_Guardar().get(), true);
        esperados = QStringList{"copiada.zel"};
    }
    QCOMPARE(vistos, esperados);
    QCOMPARE(msg.cuenta(), 0);
}

// The reports folder of the preferences is removed while the program runs: the report file dialog
// shows its nearest remaining parent, and makes nothing. The preferences keep the removed folder
// until the operator accepts the one shown; the report then goes there, and so do the preferences.
void TstListas::reporteCarpetaBorrada_data()
{
    QTest::addColumn<QString>("sPreferida");
    QTest::addColumn<QString>("sBorrar");
    QTest::addColumn<bool>("bArchivoEnSuLugar");
    QTest::addColumn<bool>("bAceptar");
    QTest::newRow("borrada, cancelar") << "doc/informes" << "doc/informes" << false << false;
    QTest::newRow("borrada, aceptar") << "doc/informes" << "doc/informes" << false << true;
    QTest::newRow("borrada con su padre, aceptar") << "doc/planta/informes" << "doc/planta" << false << true;
    QTest::newRow("un archivo en su lugar, cancelar") << "doc/informes" << "doc/informes" << true << false;
}

void TstListas::reporteCarpetaBorrada()
{
    QFETCH(QString, sPreferida);
    QFETCH(QString, sBorrar);
    QFETCH(bool, bArchivoEnSuLugar);
    QFETCH(bool, bAceptar);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba msg;
    QVERIFY(carpeta.escribir(sPreferida + "/viejo.csv", ""));
    QVERIFY(carpeta.escribir("doc/hermano.csv", ""));
    QVERIFY(carpeta.escribir("doc/notas.txt", ""));
    QVERIFY(carpeta.escribir("doc/otra/a.csv", ""));
    QLabel etiqueta;
    ControlesReporte().Lbl_Reporte_Archivo = &etiqueta;
    const QString sArchivoAntes = sArchivoPreferencias, sDirectorioAntes = tPreferencias.sDirectorioReportes;
    const auto restaurar = qScopeGuard([&] {
        ControlesReporte().Lbl_Reporte_Archivo = nullptr;
        sArchivoPreferencias = sArchivoAntes;
        tPreferencias.sDirectorioReportes = sDirectorioAntes;
    });
    sArchivoPreferencias = "planta.cfg";
    tPreferencias.sDirectorioReportes = carpeta.ruta(sPreferida);

    FormReporte* r = Form_Reporte().get();
    QCOMPARE(r->fsCarpetaDir1(), carpeta.ruta(sPreferida));
    QCOMPARE(fsTextos(r->File1), QStringList{"viejo.csv"});
    const QString sRutaAntes = r->sArchivoReporteSoloRuta;
    const QString sCompletoAntes = r->sArchivoReporteCompleto;
    QVERIFY(carpeta.borrar(sBorrar));
    if (bArchivoEnSuLugar)
        QVERIFY(carpeta.escribir(sPreferida, "del operador"));

    QString sCarpetaVista;
    QStringList carpetasVistas, archivosVistos;
    {
        ConductorModal<FormReporte> conductor([&](FormReporte* d) {
            sCarpetaVista = d->fsCarpetaDir1();
            carpetasVistas = fsTextos(d->Dir1);
            archivosVistos = fsTextos(d->File1);
            QString sPng = QTest::currentDataTag();
            sPng.replace(QRegularExpression("[^a-z]+"), "_");
            d->grab().save(QCoreApplication::applicationDirPath() + "/reporte_carpeta_" + sPng + ".png");
            if (bAceptar) {
                d->Text_Nombre_Archivo->setText("mensual.csv");
                d->Btn_Aceptar->click();
            }
            if (d->isVisible())
                d->Btn_Cancelar->click();
        });
        r->exec();
    }
    QCOMPARE(sCarpetaVista, carpeta.ruta("doc"));
    QCOMPARE(carpetasVistas, (QStringList{carpeta.ruta("doc"), "..", "otra"}));
    QCOMPARE(archivosVistos, QStringList{"hermano.csv"});
    QCOMPARE(msg.textos(), QStringList());

    // Nothing of the operator's is made or touched.
    QVERIFY(!QFileInfo(carpeta.ruta(sPreferida)).isDir());
    if (bArchivoEnSuLugar)
        QCOMPARE(carpeta.leer(sPreferida), QByteArray("del operador"));
    QStringList entradas{"hermano.csv", "notas.txt", "otra"};
    if (bArchivoEnSuLugar)
        entradas.insert(1, "informes");
    QCOMPARE(fsEntradas(carpeta.ruta("doc")), entradas);

    const QString sPreferencias = carpeta.ruta("cfg/preferencias/planta.cfg");
    if (bAceptar) {
        QCOMPARE(r->sArchivoReporteSoloRuta, carpeta.ruta("doc"));
        QCOMPARE(r->sArchivoReporteCompleto, carpeta.ruta("doc/mensual.csv"));
        QCOMPARE(etiqueta.text(), carpeta.ruta("doc/mensual.csv"));
        QCOMPARE(tPreferencias.sDirectorioReportes, carpeta.ruta("doc"));
        struct tPreferencias guardadas;
        QVERIFY(fLeerPreferencias(sPreferencias, guardadas).bLeido);
        QCOMPARE(guardadas.sDirectorioReportes, carpeta.ruta("doc"));
    } else {
        QCOMPARE(r->sArchivoReporteSoloRuta, sRutaAntes);
        QCOMPARE(r->sArchivoReporteCompleto, sCompletoAntes);
        QCOMPARE(tPreferencias.sDirectorioReportes, carpeta.ruta(sPreferida));
        QVERIFY(!QFileInfo::exists(sPreferencias));
    }
}

void TstListas::separarNumeroFinal_data()
{
    QTest::addColumn<QString>("sNombre");
    QTest::addColumn<int>("iNumero");
    QTest::addColumn<QString>("sTexto");
    QTest::newRow("termina en 12") << "Bomba12" << 12 << "Bomba";
    QTest::newRow("sin digito final") << "Bomba" << 0 << "Bomba";
    QTest::newRow("digitos en medio") << "B2omba" << 0 << "B2omba";
    QTest::newRow("solo digitos") << "123" << 123 << "";
    QTest::newRow("vacio") << "" << 0 << "";
}

void TstListas::separarNumeroFinal()
{
    QFETCH(QString, sNombre);
    QFETCH(int, iNumero);
    QFETCH(QString, sTexto);
    QString s;
    QCOMPARE(FormAgregar::fiSepararNumeroFinal(sNombre, s), iNumero);
    QCOMPARE(s, sTexto);
}

void TstListas::direccionDeTexto_data()
{
    QTest::addColumn<QString>("sTexto");
    QTest::addColumn<int>("iDireccion");
    QTest::newRow("12 y letras") << "12abc" << 12;
    QTest::newRow("sin numero") << "abc" << 0;
    QTest::newRow("2.5 al par") << "2.5" << 2;
    QTest::newRow("3.5 al par") << "3.5" << 4;
    QTest::newRow("negativo") << "-5" << -5;
    QTest::newRow("sobre 16 bits") << "99999" << 32767;
}

void TstListas::direccionDeTexto()
{
    QFETCH(QString, sTexto);
    QFETCH(int, iDireccion);
    QCOMPARE(int(FormAgregar::fiDireccionDeTexto(sTexto)), iDireccion);
}

// The add dialog proposes a name in one pass over the list, in list order.
void TstListas::nombrePropuesto_data()
{
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QString>("sPropuesto");
    QTest::newRow("lista vacia") << QStringList() << "Dispositivo";
    QTest::newRow("Dispositivo") << QStringList{"Dispositivo"} << "Dispositivo1";
    QTest::newRow("Dispositivo, Dispositivo1") << QStringList{"Dispositivo", "Dispositivo1"} << "Dispositivo2";
    QTest::newRow("Dispositivo1, Dispositivo") << QStringList{"Dispositivo1", "Dispositivo"} << "Dispositivo1";
}

void TstListas::nombrePropuesto()
{
    QFETCH(QStringList, nombres);
    QFETCH(QString, sPropuesto);
    QList<tEquipo> l;
    for (const QString& s : nombres) l << equipo(s, "K", 1, "");
    srFijarLista(l);
    Form_Agregar().descargar();
    FormAgregar* a = Form_Agregar().get();
    QCOMPARE(a->windowTitle(), QString("Nuevo Dispositivo"));
    QCOMPARE(a->Text_Nuevo_Dispositivo_Dispositivo->text(), sPropuesto);
    // The type list holds the catalogue's keys, once each, in catalogue order.
    QStringList tipos;
    for (int i = 0; i < a->Combo_Nuevo_Dispositivo_Tipo->count(); ++i) tipos << a->Combo_Nuevo_Dispositivo_Tipo->itemText(i);
    QCOMPARE(tipos, (QStringList{"K", "D", "ZR1", "D"}));
    QCOMPARE(a->Combo_Nuevo_Dispositivo_Tipo->currentText(), QString("Zorvin ZR3+"));
    Form_Agregar().descargar();
}

QTEST_MAIN(TstListas)
#include "tst_listas.moc"
