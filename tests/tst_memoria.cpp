// Memory image: the backup file read from a relay (Qt's in-process Modbus server) group by group in
// blocks of 80 registers, nothing written when a read fails, the file reader, and the restore that
// writes the changed registers back with function 6 after its checks; the window's name checks.
#include "app/form1.h"
#include "app/form_guardar_memoria.h"
#include "app/memoria.h"
#include "carpeta_prueba.h"
#include "catalogue/modelo.h"
#include "esclavo_qt.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "mensajes_prueba.h"
#include "platform/selector_archivos.h"
#include "polling/lectura_grupo.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QLabel>
#include <QLineEdit>
#include <QModbusPdu>
#include <QPushButton>
#include <QtTest>

namespace {

// A Qt slave that logs each request (function, wire address, and the value of a write) and, when
// told, answers every request after the first n with a device failure.
class EsclavoRegistrado : public EsclavoQt {
public:
    using EsclavoQt::EsclavoQt;
    QStringList peticionesVistas;
    int iFallarTras = -1;
    // Reads the register straight from the slave's own data store rather than through a request,
    // so it adds nothing to peticionesVistas; v starts at 0, so a failed lookup returns 0.
    quint16 valor(int iDireccionCable)
    {
        quint16 v = 0;
        data(QModbusDataUnit::HoldingRegisters, quint16(iDireccionCable), &v);
        return v;
    }

protected:
    QModbusResponse processRequest(const QModbusPdu& request) override
    {
        const QByteArray d = request.data();
        // Both fields are big-endian, taken from the first four bytes of the PDU data. For
        // function 3 the second field is the register count and for function 6 it is the value
        // written. Example: "3 30 80" is a read of 80 registers from wire address 30.
        const int iDireccion = (quint8(d.at(0)) << 8) | quint8(d.at(1));
        const int iSegundo = (quint8(d.at(2)) << 8) | quint8(d.at(3));
        peticionesVistas << QStringLiteral("%1 %2 %3").arg(int(request.functionCode())).arg(iDireccion).arg(iSegundo);
        // The request is logged before the check, so refused requests appear in the log too. With
        // iFallarTras = 2, the third request makes the size 3, which is greater than 2, so it gets
        // ServerDeviceFailure (exception 4).
        if (iFallarTras >= 0 && peticionesVistas.size() > iFallarTras)
            return QModbusExceptionResponse(request.functionCode(), QModbusExceptionResponse::ServerDeviceFailure);
        return EsclavoQt::processRequest(request);
    }
};

// Builds a property at one register address with both range fields set to -1. sAcceso ("R", "W" or
// "RW") decides in the tests below whether a restore may write the register.
tPropiedad propiedad(qint32 lDireccion, const QString& sAcceso, const QString& sFormato = "F9")
{
    tPropiedad p;
    p.lDireccion = lDireccion;
    p.lDireccionInicio = -1;
    p.lDireccionFin = -1;
    p.sAcceso = sAcceso;
    p.sFormato = sFormato;
    return p;
}

// Three groups: 0 the identification (never saved), 1 registers 10 to 14 with 12 and 13 writable,
// 2 registers 30 to 200 (three blocks: 80, 80, 11) with 31 writable.
void srModeloDePrueba()
{
    // Four slots are allocated, but iNumeroGrupos is 3 below, so slot 3 stays default and lies
    // outside the model's groups.
    aGrupos = QVector<tGrupo>(4);
    auto grupo = [](int g, const QString& sNombre, qint32 lMin, qint32 lMax, const QList<tPropiedad>& props) {
        tGrupo& t = aGrupos[g];
        t.sNombre = sNombre;
        t.lDireccionMinima = lMin;
        t.lDireccionMaxima = lMax;
        // The value arrays hold five more entries than the group spans. Example: group 2 spans 200
        // - 30 = 170, so iLimiteValores is 175 and each array has 176 entries, with index 170
        // being register 200.
        t.iLimiteValores = qint16(lMax - lMin + 5);
        // -7 marks an entry never read: the slave's values (register × 3) are never negative, so a
        // test can tell untouched slots from read ones.
        t.lValores = QVector<qint32>(t.iLimiteValores + 1, -7);
        t.bLeido = QVector<bool>(t.iLimiteValores + 1, false);
        t.bUsado = QVector<bool>(t.iLimiteValores + 1, false);
        t.Propiedades = QVector<tPropiedad>(props.begin(), props.end());
        // A default property is appended after the listed ones, while iNumeroPropiedades counts
        // only the listed ones.
        t.Propiedades.append(tPropiedad());
        t.iNumeroPropiedades = qint16(props.size());
    };
    grupo(0, "ID", 0, 2, {propiedad(0, "R")});
    grupo(1, "CONFIGURACION", 10, 14, {propiedad(10, "R"), propiedad(12, "RW"), propiedad(13, "W"), propiedad(14, "R")});
    grupo(2, "MEDICIONES", 30, 200, {propiedad(30, "R"), propiedad(31, "RW")});
    iNumeroGrupos = 3;
    // The file header and the save window's labels echo these three values.
    Identificacion.sNombreModelo = "ZORVIN I";
    Identificacion.dVersionDispositivo = 2.28;
    iDireccionModbusActual = 1;
}

QByteArray unir(const QStringList& lineas)
{
    QByteArray b;
    // Each line is encoded in Latin-1 and ends in CRLF, the last one included, matching the bytes
    // the save writes.
    for (const QString& s : lineas) b += s.toLatin1() + "\r\n";
    return b;
}

// The file's lines with the date line's minutes left out (the save takes the time of day).
QStringList lineasSinFecha(const QByteArray& b)
{
    // Because the file ends in CRLF, the split leaves a trailing empty string; the expected list
    // in copiaDeSeguridad ends with "" for that reason.
    QStringList l = QString::fromLatin1(b).split("\r\n");
    for (QString& s : l)
        if (s.startsWith("\"#Fecha: ")) s = "\"#Fecha: \"";
    return l;
}

}

class TstMemoria : public QObject {
    Q_OBJECT

    Form1* f = nullptr;
    EsclavoRegistrado* esclavo = nullptr;

    // Drops any earlier link and starts a fresh slave, which also resets iFallarTras to -1.
    // Register a holds a × 3, so every value shows its address; register 31 holds 93. The log is
    // cleared after the connection so each test sees only its own requests.
    void conectar(int iRegistros = 260)
    {
        srDescargarModbus();
        delete esclavo;
        esclavo = new EsclavoRegistrado(iRegistros);
        QVERIFY(esclavo->iniciar());
        for (int a = 0; a < iRegistros; ++a) esclavo->fijar(a, {quint16(a * 3)});
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = "127.0.0.1";
        Modbus().iPuertoTCP = qint16(esclavo->puerto());
        Modbus().ParamTimeOut = 1000;
        Modbus().srConectar();
        // Waits up to 5 s for the TCP link before any test talks to the slave.
        QTRY_VERIFY_WITH_TIMEOUT(Modbus().bComunicacionTCPEstablecida, 5000);
        esclavo->peticionesVistas.clear();
    }

private slots:
    void initTestCase()
    {
        f = new Form1;
        f->Text_ID->setText("1");   // the slave address the link takes at its connection
        bPresentacionActiva = false;
    }
    void cleanupTestCase()
    {
        srDescargarModbus();
        delete esclavo;
        delete f;
    }
    // Rebuilds the model before every test, so read values, read flags and the -7 markers never
    // carry over from one test to the next.
    void init() { srModeloDePrueba(); }

    void formatoDeLaImagen();
    void copiaDeSeguridad();
    void lecturaFallidaNoEscribe();
    void lecturaDelArchivo_data();
    void lecturaDelArchivo();
    void restaurar();
    void restaurarRechaza_data();
    void restaurarRechaza();
    void ventana();
};

void TstMemoria::formatoDeLaImagen()
{
    // The groups are given as number and value list. An empty list yields only the group's header
    // line, and values print as signed decimals (-1 stays -1).
    const QStringList l = fsLineasImagenMemoria("ZKA MR", 2.5, 17, QDateTime(QDate(2026, 3, 4), QTime(9, 5)),
                                                {{1, {0, 65535}}, {2, {}}, {3, {-1}}});
    // \xF3 is the Latin-1 byte for ó. The date appears as day, month, year and then hours:minutes,
    // each zero-padded.
    QCOMPARE(unir(l), QByteArray("\"#Archivo de Recuperaci\xF3n de Memoria\"\r\n"
                                 "\"#Dispositivo: ZKA MR\"\r\n"
                                 "\"#Versi\xF3n: 2.5\"\r\n"
                                 "\"#Direcci\xF3n Modbus: 17\"\r\n"
                                 "\"#Fecha: 04 03 2026, 09:05\"\r\n"
                                 "\"@Grupo 1\"\r\n0\r\n65535\r\n"
                                 "\"@Grupo 2\"\r\n"
                                 "\"@Grupo 3\"\r\n-1\r\n"
                                 "\"@Fin\"\r\n"));
}

void TstMemoria::copiaDeSeguridad()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    conectar();
    const QString sRuta = carpeta.ruta("dat/copia.dat");
    // Success must come with no message shown.
    QVERIFY(fbGuardarMemoria(sRuta));
    QCOMPARE(mensajes.cuenta(), 0);

    // Groups 1 and 2 only; group 2 in blocks of 80, 80 and 11 registers (wire addresses).
    QCOMPARE(esclavo->peticionesVistas, (QStringList{"3 10 5", "3 30 80", "3 110 80", "3 190 11"}));
    // The source literals are compared with the file decoded as Latin-1, so the file must hold
    // Latin-1 accents.
    QStringList esperadas = {"\"#Archivo de Recuperación de Memoria\"", "\"#Dispositivo: ZORVIN I\"",
                             "\"#Versión: 2.28\"", "\"#Dirección Modbus: 1\"", "\"#Fecha: \"", "\"@Grupo 1\""};
    for (int a = 10; a <= 14; ++a) esperadas << QString::number(a * 3);
    esperadas << "\"@Grupo 2\"";
    for (int a = 30; a <= 200; ++a) esperadas << QString::number(a * 3);
    esperadas << "\"@Fin\"" << "";
    const QByteArray contenido = carpeta.leer("dat/copia.dat");
    QCOMPARE(lineasSinFecha(contenido), esperadas);
    // The date line was blanked for the comparison above, so its shape is checked here on its own.
    QVERIFY(QRegularExpression("\"#Fecha: \\d\\d \\d\\d \\d{4}, \\d\\d:\\d\\d\"\r\n").match(QString::fromLatin1(contenido)).hasMatch());
    // the image holds what was read
    QCOMPARE(aGrupos[2].lValores[170], 600);
    // Index 170 is register 200 (200 - 30), whose slave value is 200 × 3 = 600.
    QVERIFY(aGrupos[2].bLeido[170]);
    // Group 0 is never read, so its -7 marker survives the save.
    QCOMPARE(aGrupos[0].lValores[0], -7);

    // A second save appends a second image.
    QVERIFY(fbGuardarMemoria(sRuta));
    const QByteArray doble = carpeta.leer("dat/copia.dat");
    // The header and the end mark each appear twice, and the first image keeps its bytes, so the
    // second save appends rather than overwrites.
    QCOMPARE(doble.count("\"#Archivo de Recuperaci\xF3n de Memoria\""), 2);
    QCOMPARE(doble.count("\"@Fin\"\r\n"), 2);
    QVERIFY(doble.startsWith(contenido));
}

void TstMemoria::lecturaFallidaNoEscribe()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    conectar();
    // The relay fails from the third request on: group 1 and the first block of group 2 arrive.
    esclavo->iFallarTras = 2;
    const QString sRuta = carpeta.ruta("dat/copia.dat");
    // Neither a false return nor the message is enough on its own; the file must not exist either.
    QVERIFY(!fbGuardarMemoria(sRuta));
    QVERIFY(!QFile::exists(sRuta));
    QCOMPARE(mensajes.textos(), QStringList{QString::fromUtf8("No se pudo leer el grupo 2 (MEDICIONES): ")
                                            + Modbus().fsTextoError(4) + QString::fromUtf8(". No se guardó la memoria.")});
    // The failed group's image is as it was.
    QCOMPARE(aGrupos[2].lValores[0], -7);
    // Group 2's first block (registers 30 to 109) did arrive, yet index 0 is still unread. The
    // group's image is therefore only filled when every block of the group succeeds.
    QVERIFY(!aGrupos[2].bLeido[0]);

    // An earlier file is left as it was.
    QVERIFY(carpeta.escribir("dat/copia.dat", "antes\r\n"));
    esclavo->peticionesVistas.clear();
    QVERIFY(!fbGuardarMemoria(sRuta));
    QCOMPARE(carpeta.leer("dat/copia.dat"), QByteArray("antes\r\n"));

    // A window past the relay's registers fails the same way (exception 2).
    conectar(100);
    mensajes.limpiar();
    QVERIFY(!fbGuardarMemoria(sRuta));
    QVERIFY(mensajes.ultimo().startsWith("No se pudo leer el grupo 2 (MEDICIONES): " + Modbus().fsTextoError(2)));
    qint32 lResultado = 0;
    // Group 1 reads fine from the smaller slave, and lResultado comes back 0.
    QVERIFY(fbLeerGrupoCompleto(1, lResultado));
    QCOMPARE(lResultado, 0);

    // A relay that does not answer at all: the time-out, and still no file.
    srDescargarModbus();
    EsclavoMudo mudo;
    QVERIFY(mudo.iniciar());
    Modbus().bUtilizarTCP = true;
    Modbus().sDireccionTCPIP = "127.0.0.1";
    Modbus().iPuertoTCP = qint16(mudo.puerto());
    // The short time-out keeps the wait for the silent slave brief.
    Modbus().ParamTimeOut = 200;
    Modbus().srConectar();
    QTRY_VERIFY_WITH_TIMEOUT(Modbus().bComunicacionTCPEstablecida, 5000);
    mensajes.limpiar();
    QVERIFY(!fbGuardarMemoria(carpeta.ruta("dat/mudo.dat")));
    QVERIFY(!QFile::exists(carpeta.ruta("dat/mudo.dat")));
    QCOMPARE(mensajes.textos(), QStringList{"No se pudo leer el grupo 1 (CONFIGURACION): " + Modbus().fsTextoError(263)
                                            + QString::fromUtf8(". No se guardó la memoria.")});
    // The first group's failure ends the save after a single request; no other group is tried.
    QCOMPARE(mudo.peticiones(), 1);
    srDescargarModbus();
}

void TstMemoria::lecturaDelArchivo_data()
{
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<QString>("sError");   // fragment; "" when read
    QTest::addColumn<QString>("sGrupos");  // "g:v,v;g:..." of the image read
    const QString cab = "\"#Archivo de Recuperación de Memoria\"";
    // Group 2 has no values, so it shows as "2:" in the expected summary.
    QTest::newRow("una imagen") << QStringList{cab, "\"#Dispositivo: X\"", "\"@Grupo 1\"", "5", "6", "\"@Grupo 2\"", "\"@Fin\""}
                                << "" << "1:5,6;2:;";
    // Two complete images precede a third that lacks "@Fin". The reader takes the last complete
    // one, whose single value is 2.
    QTest::newRow("la ultima imagen completa")
        << QStringList{cab, "\"@Grupo 1\"", "1", "\"@Fin\"", cab, "\"@Grupo 1\"", "2", "\"@Fin\"", cab, "\"@Grupo 1\"", "3"}
        << "" << "1:2;";
    QTest::newRow("sin @Fin") << QStringList{cab, "\"@Grupo 1\"", "1"} << "No hay una imagen de memoria completa" << "";
    QTest::newRow("archivo ajeno") << QStringList{"hola"} << "No hay una imagen de memoria completa" << "";
    QTest::newRow("valor roto") << QStringList{cab, "\"@Grupo 1\"", "1x", "\"@Fin\""}
                                << "línea 3: valor de registro no válido: 1x" << "";
    QTest::newRow("valor con exponente enorme") << QStringList{cab, "\"@Grupo 1\"", "1E99999999999999999999", "\"@Fin\""}
                                                << "línea 3: valor de registro no válido: 1E99999999999999999999" << "";
    // A value whose exponent drives it toward zero is accepted and stored as 0, unlike the huge
    // exponent in the row above.
    QTest::newRow("valor diminuto") << QStringList{cab, "\"@Grupo 1\"", "81.5E-99999999999999999999", "\"@Fin\""} << ""
                                    << "1:0;";
    QTest::newRow("grupo con exponente enorme") << QStringList{cab, "\"@Grupo 1E99999999999999999999\"", "\"@Fin\""}
                                                << "línea 2: número de grupo" << "";
    QTest::newRow("valor antes de un grupo") << QStringList{cab, "7", "\"@Fin\""} << "línea 2: valor de registro" << "";
    QTest::newRow("grupo roto") << QStringList{cab, "\"@Grupo uno\"", "\"@Fin\""} << "línea 2: número de grupo" << "";
    // Numbers beyond the field are refused before any conversion to a whole number.
    QTest::newRow("grupo enorme") << QStringList{cab, "\"@Grupo 1e31\"", "\"@Fin\""} << "línea 2: número de grupo" << "";
    // 32768 is one past the largest 16-bit signed number, and 6242210000 further down is past the
    // 32-bit range.
    QTest::newRow("grupo fuera de 16 bits") << QStringList{cab, "\"@Grupo 32768\"", "\"@Fin\""}
                                            << "línea 2: número de grupo" << "";
    QTest::newRow("grupo con fraccion") << QStringList{cab, "\"@Grupo 1.5\"", "\"@Fin\""} << "línea 2: número de grupo" << "";
    QTest::newRow("valor fuera de 32 bits") << QStringList{cab, "\"@Grupo 1\"", "6242210000", "\"@Fin\""}
                                            << "línea 3: valor de registro no válido: 6242210000" << "";
    QTest::newRow("valor enorme negativo") << QStringList{cab, "\"@Grupo 1\"", "-1e300", "\"@Fin\""}
                                           << "línea 3: valor de registro no válido" << "";
    // The exact 16-bit group limits and 32-bit value limits are accepted, as is an empty group
    // 32767.
    QTest::newRow("extremos de los campos")
        << QStringList{cab, "\"@Grupo -32768\"", "-2147483648", "2147483647", "\"@Grupo 32767\"", "\"@Fin\""}
        << "" << "-32768:-2147483648,2147483647;32767:;";
}

void TstMemoria::lecturaDelArchivo()
{
    QFETCH(QStringList, lineas);
    QFETCH(QString, sError);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    QVERIFY(carpeta.escribirLineas("dat/m.dat", lineas));
    tImagenMemoria img;
    QString s;
    const bool bLeido = fbLeerImagenMemoria(carpeta.ruta("dat/m.dat"), img, s);
    // A row reads successfully exactly when it names no error fragment.
    QCOMPARE(bLeido, sError.isEmpty());
    if (!bLeido) {
        // A substring match, so each row gives only the telling part of the message.
        QVERIFY2(s.contains(sError), qPrintable(s));
        return;
    }
    QString sGrupos;
    // Each entry pairs a group number with its values in file order. They are flattened to
    // "g:v,v;" so a whole image compares as one string.
    for (const auto& g : img.aGrupos) {
        QStringList v;
        for (qint32 x : g.second) v << QString::number(x);
        sGrupos += QString::number(g.first) + ":" + v.join(',') + ";";
    }
    QTEST(sGrupos, "sGrupos");
}

void TstMemoria::restaurar()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    conectar();
    const QString sRuta = carpeta.ruta("dat/r.dat");
    // The backup holds register × 3 for every register of groups 1 and 2.
    QVERIFY(fbGuardarMemoria(sRuta));

    // The relay's settings change after the backup: writable 12 and 31, read-only 10 and 30.
    esclavo->fijar(10, {1});
    esclavo->fijar(12, {2});
    esclavo->fijar(30, {3});
    esclavo->fijar(31, {4});
    esclavo->peticionesVistas.clear();
    // All four reads come first. Register 12 (backup 36, now 2) and register 31 (backup 93, now 4)
    // are writable and changed, so they are written. Registers 10 and 30 changed but are "R", so
    // they stay at 1 and 3. Register 13 ("W") still holds 39, so it is skipped.
    QVERIFY(fbRestaurarMemoria(sRuta));
    QCOMPARE(mensajes.textos(), QStringList{"Memoria restaurada: registros escritos: 2."});
    // every group read first, then function 6 for the changed writable registers only
    QCOMPARE(esclavo->peticionesVistas,
             (QStringList{"3 10 5", "3 30 80", "3 110 80", "3 190 11", "6 12 36", "6 31 93"}));
    QCOMPARE(esclavo->valor(12), quint16(36));
    QCOMPARE(esclavo->valor(31), quint16(93));
    QCOMPARE(esclavo->valor(10), quint16(1));
    QCOMPARE(esclavo->valor(30), quint16(3));

    // Nothing changed: nothing written.
    mensajes.limpiar();
    esclavo->peticionesVistas.clear();
    // The relay now matches the backup on every writable register, so the reads happen but no
    // function 6 follows.
    QVERIFY(fbRestaurarMemoria(sRuta));
    QCOMPARE(esclavo->peticionesVistas.filter(QRegularExpression("^6 ")), QStringList{});
    QCOMPARE(mensajes.textos(), QStringList{"Memoria restaurada: registros escritos: 0."});

    // A refused write stops the restore and says how far it went.
    esclavo->fijar(12, {2});
    esclavo->fijar(13, {2});
    esclavo->peticionesVistas.clear();
    // Registers 12 and 13 both differ now and are written in address order. The four reads and the
    // write of 12 make five requests; the write of 13 is the sixth and is refused.
    esclavo->iFallarTras = 5;   // the four reads and the first write pass
    mensajes.limpiar();
    QVERIFY(!fbRestaurarMemoria(sRuta));
    QCOMPARE(mensajes.ultimo(), "No se pudo escribir el registro 13: " + Modbus().fsTextoError(4)
                                    + ". Registros escritos antes del error: 1.");
}

void TstMemoria::restaurarRechaza_data()
{
    QTest::addColumn<QString>("sCambio");
    QTest::addColumn<QString>("sMensaje");
    // Each row gives "old|new". The first occurrence of old must be in the saved file, and every
    // occurrence is replaced before the restore.
    QTest::newRow("otro modelo") << "\"#Dispositivo: ZORVIN I\"|\"#Dispositivo: ZORVIN II\""
                                 << "La imagen de memoria es de un dispositivo ZORVIN II y el dispositivo conectado es "
                                    "ZORVIN I. No se restaura la memoria.";
    // Group 3 lies outside the model's three groups (0 to 2) even though aGrupos has a slot for
    // it.
    QTest::newRow("grupo que el modelo no tiene")
        << "\"@Grupo 2\"|\"@Grupo 3\""
        << "La imagen de memoria no corresponde al mapa de registros del dispositivo (grupo 3). No se restaura la memoria.";
    QTest::newRow("grupo de otro largo") << "\"@Grupo 2\"\r\n90\r\n|\"@Grupo 2\"\r\n"
                                         << "La imagen de memoria no corresponde al mapa de registros del dispositivo "
                                            "(grupo 2). No se restaura la memoria.";
    // Only register 12 holds 36, so 70000 lands in group 1, above the 65535 a 16-bit register can
    // hold.
    QTest::newRow("valor fuera de rango") << "\r\n36\r\n|\r\n70000\r\n"
                                          << "La imagen de memoria tiene un valor fuera de rango (70000) en el grupo 1. "
                                             "No se restaura la memoria.";
}

void TstMemoria::restaurarRechaza()
{
    QFETCH(QString, sCambio);
    QFETCH(QString, sMensaje);
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    conectar();
    const QString sRuta = carpeta.ruta("dat/r.dat");
    QVERIFY(fbGuardarMemoria(sRuta));
    QByteArray contenido = carpeta.leer("dat/r.dat");
    const QStringList partes = sCambio.split('|');
    QVERIFY(contenido.contains(partes[0].toLatin1()));
    contenido.replace(partes[0].toLatin1(), partes[1].toLatin1());
    QVERIFY(carpeta.escribir("dat/r.dat", contenido));
    esclavo->fijar(12, {2});
    esclavo->peticionesVistas.clear();

    QVERIFY(!fbRestaurarMemoria(sRuta));
    QCOMPARE(mensajes.textos(), QStringList{sMensaje});
    // Every rejection is decided from the file and the model alone, before any request reaches the
    // relay.
    QCOMPARE(esclavo->peticionesVistas, QStringList{});   // nothing read, nothing written
    // Register 12 was changed to 2 just above and must keep that value, proving the rejected
    // restore wrote nothing.
    QCOMPARE(esclavo->valor(12), quint16(2));
}

void TstMemoria::ventana()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    conectar();
    bPermitirLectura = true;
    // Getting the window loads it, and the load runs a poll cycle, which the log checks below.
    FormGuardarMemoria* w = Form_Guardar_Memoria().get();
    QCOMPARE(w->windowTitle(), QString("Guardar Memoria"));
    QCOMPARE(w->Lbl_Guardar_Memoria_Tipo_Dispositivo->text(), QString("ZORVIN I"));
    QCOMPARE(w->Lbl_Guardar_Memoria_Version_Dispositivo->text(), QString("2.28"));
    QCOMPARE(w->Lbl_Guardar_Memoria_Direccion_Modbus->text(), QString("1"));
    QVERIFY(!esclavo->peticionesVistas.isEmpty());   // the load ran a poll cycle
    // After the load's poll cycle the reading flag must be true again.
    QVERIFY(bPermitirLectura);

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Screenshots are saved next to the test executable.
    QVERIFY(w->grab().save(QCoreApplication::applicationDirPath() + "/guardar_memoria.png"));

    // Names refused before anything is read or written (the load's own poll cycle aside).
    esclavo->peticionesVistas.clear();
    // Three refused names: an empty name, "..", and a name containing a path separator. Each one
    // shows its own message.
    const QStringList rechazados = {"", "..", "a/b.dat"};
    for (const QString& s : rechazados) {
        w->Text_Guardar_Memoria_Archivo->setText(s);
        w->Btn_Guardar_Memoria_Aceptar->click();
    }
    QCOMPARE(mensajes.textos(), (QStringList{"Debe especificar un nombre de archivo.",
                                             QString::fromUtf8("El nombre de archivo '..' no es válido."),
                                             QString::fromUtf8("El nombre de archivo 'a/b.dat' no es válido.")}));
    QCOMPARE(esclavo->peticionesVistas, QStringList{});
    QVERIFY(w->isVisible());

    // A good name saves (the name is taken as typed) and closes the window.
    w->Text_Guardar_Memoria_Archivo->setText("planta");
    w->Btn_Guardar_Memoria_Aceptar->click();
    // The file lands under dat with no extension added, since the name "planta" is taken exactly
    // as typed.
    QVERIFY(carpeta.leer("dat/planta").startsWith("\"#Archivo de Recuperaci\xF3n de Memoria\"\r\n"));
    QVERIFY(w->isHidden());
    QVERIFY(bPermitirLectura);
    // Running the deferred deletions destroys the closed window, so cargada() then reports it
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Form_Guardar_Memoria().cargada());

    // The restore window lists the ".dat" files and writes back what a file holds.
    QVERIFY(fbGuardarMemoria(carpeta.ruta("dat/copia.dat")));
    // Register 13 is "W", so the restore must put back its backup value, 13 × 3 = 39.
    esclavo->fijar(13, {5});
    FormRecuperarMemoria* r = Form_Recuperar_Memoria().get();
    QCOMPARE(r->windowTitle(), QString("Recuperar Memoria"));
    QVERIFY(r->File_Guardar_Memoria->fbFijarFileName("copia.dat"));
    // The selector's Click signal copies the chosen file name into the window's text field.
    emit r->File_Guardar_Memoria->Click();
    QCOMPARE(r->Text_Guardar_Memoria_Archivo->text(), QString("copia.dat"));
    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    QVERIFY(r->grab().save(QCoreApplication::applicationDirPath() + "/recuperar_memoria.png"));
    mensajes.limpiar();
    r->Btn_Guardar_Memoria_Aceptar->click();
    // Only register 13 differs from copia.dat, so exactly one register is written.
    QCOMPARE(mensajes.textos(), QStringList{"Memoria restaurada: registros escritos: 1."});
    QCOMPARE(esclavo->valor(13), quint16(39));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Creates the application object and runs every private slot in order, with init before each test
// function.
QTEST_MAIN(TstMemoria)
#include "tst_memoria.moc"
