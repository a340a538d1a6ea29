// Trend files in a temporary program folder: the logger's folders and lines, what it refuses to
// log, the size cap, and the reader: lines read back, windows read from their start, files changed
// after they were read. (One line read as a sample: tst_tendencias_muestras.)
#include "carpeta_prueba.h"
#include "lineas_tendencia.h"
#include "pantalla_enlace_registro.h"

#include "app/reinicio.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "state/estado.h"
#include "trends/tendencias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cstring>
#include <optional>

#include <csignal>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <ctime>

namespace {

// One device "Motor 1" of model "ZR2" with a measurement group and a configuration group.
void srPrepararEquipo(const QString& sModelo = "ZR2", const QString& sEquipo = "Motor 1")
{
    Identificacion.sNombreModelo = sModelo;
    aEquipos = QVector<tEquipo>(2);
    aEquipos[0].sNombre = sEquipo;
    iNumeroEquipos = 1;
    iEquipoSeleccionado = 0;
    aGrupos = QVector<tGrupo>(4);
    const char* kGrupos[] = {"MEDICIONES", "CONFIGURACIÓN", "OTRO"};
    for (int g = 0; g < 3; ++g) {
        aGrupos[g].sNombre = QString::fromUtf8(kGrupos[g]);
        aGrupos[g].Propiedades = QVector<tPropiedad>(3);
        aGrupos[g].iNumeroPropiedades = 2;
        aGrupos[g].Propiedades[0].sNombre = "V1";
        aGrupos[g].Propiedades[0].dValorGrafico = 12.5;
        aGrupos[g].Propiedades[1].sNombre = "Estado";
        aGrupos[g].Propiedades[1].dValorGrafico = -1;
    }
    iNumeroGrupos = 3;
    iGrupoMediciones = 0;
}

QByteArray lineasTendencia(int iDesde, int iCuantas, int iRelleno)
{
    QByteArray datos;
    for (int i = iDesde; i < iDesde + iCuantas; ++i)
        datos += "\"20240301" + QByteArray::number(100000 + i) + ';' + QByteArray(iRelleno, '7') + "\"\r\n";
    return datos;
}

// How many files this process holds open under a folder.
int fiAbiertosBajo(const QString& sCarpeta)
{
    int n = 0;
    const QString sBase = QFileInfo(sCarpeta).canonicalFilePath() + '/';
    for (const QFileInfo& f : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (f.symLinkTarget().startsWith(sBase)) ++n;
    return n;
}

// Trend lines one a second from 01/03/2024 10:00:00 + iDesde seconds; every 7th value -1.
QByteArray lineasPorSegundo(int iDesde, int iCuantas, const char* fin = "\r\n")
{
    QByteArray d;
    const QDateTime t0(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    for (int i = iDesde; i < iDesde + iCuantas; ++i)
        d += '"' + t0.addSecs(i).toString("yyyyMMddHHmmss").toLatin1() + ';'
            + (i % 7 == 0 ? QByteArray("-1") : QByteArray::number(100 + i % 50) + ",5") + '"' + fin;
    return d;
}

// Trend lines one a second from t0 (a local clock time, written as the logger stamps it); the
// values run through -1 (not drawn) to 11.
QByteArray porSegundo(const QDateTime& t0, int iCuantas)
{
    QByteArray d;
    for (int i = 0; i < iCuantas; ++i)
        d += '"' + t0.addSecs(i).toString("yyyyMMddHHmmss").toLatin1() + ';' + QByteArray::number(i % 13 - 1) + "\"\r\n";
    return d;
}
QDateTime el5(int h, int m, int s = 0) { return QDateTime(QDate(2024, 3, 5), QTime(h, m, s), Qt::UTC); }
tFechaHora fFecha(const QDateTime& t)
{
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
}

// While it lives, files this process writes may not grow past iTamano bytes (the system then cuts
// a write short, as a full disk does); the signal such a write raises is ignored.
class LimiteDeTamano {
public:
    explicit LimiteDeTamano(qint64 iTamano)
    {
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_anterior;
        r.rlim_cur = rlim_t(iTamano);
        m_bBien = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~LimiteDeTamano()
    {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_senal);
    }
    bool bien() const { return m_bBien; }
private:
    rlimit m_anterior {};
    void (*m_senal)(int) = nullptr;
    bool m_bBien = false;
};

// While it lives, this thread obeys file permissions even when run as root: a folder without
// write permission is then read-only to it, as it is to an operator.
class SinPrivilegiosDeArchivo {
public:
    SinPrivilegiosDeArchivo()
    {
        m_bBien = syscall(SYS_capget, &m_cabecera, m_antes) == 0;
        if (!m_bBien) return;
        __user_cap_data_struct d[2] = {m_antes[0], m_antes[1]};
        d[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_bBien = syscall(SYS_capset, &m_cabecera, d) == 0;
    }
    ~SinPrivilegiosDeArchivo()
    {
        if (m_bBien) syscall(SYS_capset, &m_cabecera, m_antes);
    }
    bool bien() const { return m_bBien; }
private:
    __user_cap_header_struct m_cabecera {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_antes[2] {};
    bool m_bBien = false;
};

// Bytes this process has read from files so far.
qint64 fiBytesLeidos()
{
    QFile f("/proc/self/io");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("rchar:")) return l.mid(6).trimmed().toLongLong();
    return -1;
}

// What a chart or cursor takes from a file read from fDesde: the pairs of samples that may be
// joined (the previous sample inside the window, neither value at or below -1), as seconds from
// fDesde and values; and whether any sample was there (a scale without width widens on it).
struct tLectura {
    QList<QList<double>> pares;
    bool bMuestras = false;
};
tLectura leer(const QString& sArchivo, const tFechaHora& fDesde, qint32 lLapso, bool bDesde, int* pLeidas = nullptr)
{
    tLectura r;
    LectorTendencia lector;
    if (!(bDesde ? lector.abrir(sArchivo, fDesde) : lector.abrir(sArchivo)))
        return r;
    r.bMuestras = lector.saltoMuestras();
    double tp = -1, vp = 0;
    tMuestraTendencia m;
    int n = 0;
    while (lector.siguiente(m)) {
        ++n;
        r.bMuestras = true;
        const double t = flSegundosEntreFechas(fDesde, m.f);
        if (tp != -1 && m.dValor > -1 && vp > -1 && tp <= lLapso)
            r.pares << QList<double>{tp, vp, t, m.dValor};
        tp = t;
        vp = m.dValor;
    }
    if (pLeidas) *pLeidas = n;
    return r;
}

// Whether the reader trusts what it remembers of a file of three hours from 00:00 on 05/03/2024:
// a reading of its last minute then takes a small part of it, not the whole.
bool fbMemoriaConfiable(const QString& sArchivo)
{
    const qint64 iTamano = QFileInfo(sArchivo).size();
    const qint64 iAntes = fiBytesLeidos();
    leer(sArchivo, fFecha(el5(2, 59)), 600, true);
    return fiBytesLeidos() - iAntes < iTamano / 4;
}

}

class TstTendencias : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { srCerrarArchivosTendencia(); }

    void registroCreaCarpetasYAgrega()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        srPrepararEquipo();
        srRegistrarTendencia(0, 0, "20240301102030");
        aGrupos[0].Propiedades[0].dValorGrafico = 230.1;   // 2301 x 0.1 would print 17 digits
        srRegistrarTendencia(0, 0, "20240301102030");
        srRegistrarTendencia(0, 1, "20240301102031");
        QCOMPARE(carpeta.leer("dat/tendencias/ZR2/Motor 1/V1.txt"),
                 QByteArray("\"20240301102030;12.5\"\r\n\"20240301102030;230.1\"\r\n"));
        // A variable shown as text is logged as -1.
        QCOMPARE(carpeta.leer("dat/tendencias/ZR2/Motor 1/Estado.txt"), QByteArray("\"20240301102031;-1\"\r\n"));
        // Read back by the reading rule.
        LectorTendencia lector;
        QVERIFY(lector.abrir(carpeta.ruta("dat/tendencias/ZR2/Motor 1/V1.txt")));
        tMuestraTendencia m;
        QVERIFY(lector.siguiente(m));
        QCOMPARE(m.f, (tFechaHora{2024, 3, 1, 10, 20, 30}));
        QCOMPARE(m.dValor, 12.5);
        QVERIFY(lector.siguiente(m));
        QCOMPARE(m.dValor, 230.1);
        QVERIFY(!lector.siguiente(m));
    }

    void loQueNoSeRegistra()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        // A relay no model matched: no folder at all.
        srPrepararEquipo("-*-");
        srRegistrarTendencia(0, 0, "20240301102030");
        QVERIFY(QDir(carpeta.ruta("dat/tendencias")).isEmpty());
        // No model name yet (start-up): nothing either.
        srPrepararEquipo("");
        srRegistrarTendencia(0, 0, "20240301102030");
        QVERIFY(QDir(carpeta.ruta("dat/tendencias")).isEmpty());
        // Another group: folders made, no file written.
        srPrepararEquipo();
        srRegistrarTendencia(1, 0, "20240301102030");
        QVERIFY(QDir(carpeta.ruta("dat/tendencias/ZR2/Motor 1")).exists());
        QVERIFY(QDir(carpeta.ruta("dat/tendencias/ZR2/Motor 1")).isEmpty());
        // A group of another name logs when it is the measurement group.
        iGrupoMediciones = 2;
        srRegistrarTendencia(2, 0, "20240301102030");
        QVERIFY(QFile::exists(carpeta.ruta("dat/tendencias/ZR2/Motor 1/V1.txt")));
        // Indexes out of range change nothing.
        srRegistrarTendencia(7, 0, "20240301102030");
        srRegistrarTendencia(0, 9, "20240301102030");
        iEquipoSeleccionado = -1;
        srRegistrarTendencia(0, 0, "20240301102030");
    }

    void sinRaizNoSeCreaNada()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        srPrepararEquipo();
        srRegistrarTendencia(0, 0, "20240301102030");
        QVERIFY(!QDir(carpeta.ruta("dat/tendencias")).exists());
    }

    void nombresDeArchivo_data()
    {
        QTest::addColumn<QString>("sNombre");
        QTest::addColumn<QString>("sSeguro");
        QTest::newRow("normal") << "V1" << "V1";
        QTest::newRow("con punto") << "A.B" << "A.B";
        QTest::newRow("barras") << "I/A\\B" << "I_A_B";
        QTest::newRow("reservados") << "a:b*c?d\"e<f>g|h" << "a_b_c_d_e_f_g_h";
        QTest::newRow("control") << QString("a\tb") << "a_b";
        QTest::newRow("vacío") << "" << "";
        QTest::newRow("punto") << "." << "";
        QTest::newRow("dos puntos") << ".." << "";
        QTest::newRow("acentos") << "Tensión" << "Tensión";
    }
    void nombresDeArchivo()
    {
        QFETCH(QString, sNombre);
        QFETCH(QString, sSeguro);
        QCOMPARE(fsNombreArchivoSeguro(sNombre), sSeguro);
    }

    void nombresConSeparadores()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        srPrepararEquipo("ZR2", "../Motor/2");
        aGrupos[0].Propiedades[0].sNombre = "I/A";
        aGrupos[0].Propiedades[1].sNombre = "..";
        srRegistrarTendencia(0, 0, "20240301102030");
        srRegistrarTendencia(0, 1, "20240301102030");
        QCOMPARE(QDir(carpeta.ruta("dat/tendencias/ZR2")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{".._Motor_2"});
        QCOMPARE(QDir(carpeta.ruta("dat/tendencias/ZR2/.._Motor_2")).entryList(QDir::Files), QStringList{"I_A.txt"});
    }

    void limiteDeTamano()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        const QString sArchivo = carpeta.ruta("t.txt");
        // 10 lines of 200,000 bytes each (with the new sample's line the cap must leave 5 lines).
        const int iRelleno = 200000 - 19;
        const QByteArray diez = lineasTendencia(0, 10, iRelleno);
        QCOMPARE(diez.size(), 2000000);
        QVERIFY(carpeta.escribir("t.txt", diez));
        // Exactly at the limit: not capped.
        srLimitarArchivoTendencia(sArchivo);
        QCOMPARE(carpeta.leer("t.txt"), diez);
        // One byte more: the newer lines 6 to 9 stay, byte for byte, and the sample follows them.
        QVERIFY(carpeta.escribir("t.txt", lineasTendencia(0, 9, iRelleno) + lineasTendencia(9, 1, iRelleno + 1)));
        QVERIFY(fbAgregarMuestraTendencia(sArchivo, "20240301110000", 5));
        QCOMPARE(carpeta.leer("t.txt"), lineasTendencia(6, 3, iRelleno) + lineasTendencia(9, 1, iRelleno + 1)
                                            + "\"20240301110000;5\"\r\n");
        QVERIFY(!QFile::exists(sArchivo + ".tmp"));
    }

    void limiteConImpares()
    {
        // 11 lines keep 5; a file of 1 or 2 lines ends empty.
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(carpeta.escribir("t.txt", lineasTendencia(0, 11, 200000)));
        srLimitarArchivoTendencia(carpeta.ruta("t.txt"));
        QCOMPARE(carpeta.leer("t.txt"), lineasTendencia(6, 5, 200000));
        QVERIFY(carpeta.escribir("u.txt", lineasTendencia(0, 2, 1100000)));
        srLimitarArchivoTendencia(carpeta.ruta("u.txt"));
        QCOMPARE(carpeta.leer("u.txt"), QByteArray());
        // A missing file is left missing.
        srLimitarArchivoTendencia(carpeta.ruta("no.txt"));
        QVERIFY(!QFile::exists(carpeta.ruta("no.txt")));
    }

    // The logger keeps its files open between samples; whatever happens to a file or its folders
    // meanwhile, the next sample lands in a file at the right path, and each sample is in the
    // file as soon as the call returns.
    void registroTrasCambiosEnLasCarpetas_data()
    {
        QTest::addColumn<QString>("sCambio");
        QTest::newRow("archivo borrado") << "archivo borrado";
        QTest::newRow("carpeta del equipo borrada") << "equipo borrado";
        QTest::newRow("carpeta del modelo borrada") << "modelo borrado";
        QTest::newRow("carpeta del equipo movida") << "equipo movido";
        QTest::newRow("carpeta del equipo reemplazada") << "equipo reemplazado";
        QTest::newRow("nada") << "nada";
    }
    void registroTrasCambiosEnLasCarpetas()
    {
        QFETCH(QString, sCambio);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        srPrepararEquipo();
        const QString sEquipo = "dat/tendencias/ZR2/Motor 1";
        srRegistrarTendencia(0, 0, "20240301102030");
        const QByteArray primera = "\"20240301102030;12.5\"\r\n";
        QCOMPARE(carpeta.leer(sEquipo + "/V1.txt"), primera);
        if (sCambio == "archivo borrado") QVERIFY(QFile::remove(carpeta.ruta(sEquipo + "/V1.txt")));
        if (sCambio == "equipo borrado") QVERIFY(carpeta.borrar(sEquipo));
        if (sCambio == "modelo borrado") QVERIFY(carpeta.borrar("dat/tendencias/ZR2"));
        if (sCambio == "equipo movido" || sCambio == "equipo reemplazado")
            QVERIFY(QDir().rename(carpeta.ruta(sEquipo), carpeta.ruta("dat/tendencias/ZR2/Motor 1 viejo")));
        if (sCambio == "equipo reemplazado") QVERIFY(carpeta.escribir(sEquipo + "/V1.txt", "\"20240301000000;1\"\r\n"));
        aGrupos[0].Propiedades[0].dValorGrafico = 13;
        srRegistrarTendencia(0, 0, "20240301102031");
        const QByteArray segunda = "\"20240301102031;13\"\r\n";
        QByteArray esperado = segunda;
        if (sCambio == "nada") esperado = primera + segunda;
        if (sCambio == "equipo reemplazado") esperado = "\"20240301000000;1\"\r\n" + segunda;
        QCOMPARE(carpeta.leer(sEquipo + "/V1.txt"), esperado);
        if (sCambio.startsWith("equipo m") || sCambio == "equipo reemplazado")
            QCOMPARE(carpeta.leer("dat/tendencias/ZR2/Motor 1 viejo/V1.txt"), primera);
        // Still one file open for it, and none once the logger is reset.
        QCOMPARE(fiAbiertosBajo(carpeta.ruta("dat/tendencias")), 1);
        srReiniciarEstado(true);
        QCOMPARE(fiAbiertosBajo(carpeta.ruta("dat/tendencias")), 0);
    }

    // A folder whose time is old: the logger looks only at the folder once per pass, and a file
    // deleted from it still gets its next sample.
    void archivoBorradoEnCarpetaQuieta()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        srPrepararEquipo();
        const QString sEquipo = "dat/tendencias/ZR2/Motor 1";
        srRegistrarTendencia(0, 0, "20240301102030");
        srRegistrarTendencia(0, 1, "20240301102030");
        const timespec hace[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(carpeta.ruta(sEquipo)).constData(), hace, 0), 0);
        srRegistrarTendencia(0, 0, "20240301102031");   // the changed folder is taken as it is now
        srRegistrarTendencia(0, 1, "20240301102031");
        QVERIFY(QFile::remove(carpeta.ruta(sEquipo + "/V1.txt")));
        srRegistrarTendencia(0, 0, "20240301102032");
        srRegistrarTendencia(0, 1, "20240301102032");
        QCOMPARE(carpeta.leer(sEquipo + "/V1.txt"), QByteArray("\"20240301102032;12.5\"\r\n"));
        QCOMPARE(carpeta.leer(sEquipo + "/Estado.txt"),
                 QByteArray("\"20240301102030;-1\"\r\n\"20240301102031;-1\"\r\n\"20240301102032;-1\"\r\n"));
    }

    void otroEquipoCierraLosArchivos()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        srPrepararEquipo();
        srRegistrarTendencia(0, 0, "20240301102030");
        srRegistrarTendencia(0, 1, "20240301102030");
        QCOMPARE(fiAbiertosBajo(carpeta.ruta("dat/tendencias/ZR2/Motor 1")), 2);
        aEquipos[0].sNombre = "Motor 2";
        srRegistrarTendencia(0, 0, "20240301102031");
        QCOMPARE(fiAbiertosBajo(carpeta.ruta("dat/tendencias/ZR2/Motor 1")), 0);
        QCOMPARE(fiAbiertosBajo(carpeta.ruta("dat/tendencias/ZR2/Motor 2")), 1);
        // Another model under the same device name: its own folder too.
        Identificacion.sNombreModelo = "ZR3";
        srRegistrarTendencia(0, 0, "20240301102032");
        QCOMPARE(fiAbiertosBajo(carpeta.ruta("dat/tendencias/ZR2")), 0);
        QCOMPARE(carpeta.leer("dat/tendencias/ZR3/Motor 2/V1.txt"), QByteArray("\"20240301102032;12.5\"\r\n"));
    }

    // Files that fill in step are capped one per refresh pass, in turn: each waits its pass with
    // its new samples appended over the limit, and is then capped by the same rule.
    void unLimitePorPasada()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        const int iRelleno = 200000 - 19;
        const QByteArray lleno = lineasTendencia(0, 9, iRelleno) + lineasTendencia(9, 1, iRelleno + 1);   // 2,000,001 bytes
        const QStringList archivos{"a.txt", "b.txt", "c.txt"};
        for (const QString& a : archivos) QVERIFY(carpeta.escribir(a, lleno));
        auto muestra = [](int i) { return "\"2024030111000" + QByteArray::number(i) + ";" + QByteArray::number(i) + "\"\r\n"; };
        for (int iPasada = 1; iPasada <= 3; ++iPasada) {
            for (const QString& a : archivos)
                QVERIFY(fbAgregarMuestraTendencia(carpeta.ruta(a), "2024030111000" + QString::number(iPasada), iPasada));
            // After pass p the first p files are capped, the others only grew.
            for (int f = iPasada; f < archivos.size(); ++f) {
                QByteArray esperado = lleno;
                for (int i = 1; i <= iPasada; ++i) esperado += muestra(i);
                QCOMPARE(carpeta.leer(archivos[f]), esperado);
            }
        }
        // a: 10 lines, 6 to 9 kept, then samples 1 to 3. b: 11 lines (sample 1 the last), 6 to 10
        // kept. c: 12 lines, 7 to 11 kept.
        const QByteArray seis = lineasTendencia(6, 3, iRelleno) + lineasTendencia(9, 1, iRelleno + 1);
        QCOMPARE(carpeta.leer("a.txt"), seis + muestra(1) + muestra(2) + muestra(3));
        QCOMPARE(carpeta.leer("b.txt"), seis + muestra(1) + muestra(2) + muestra(3));
        QCOMPARE(carpeta.leer("c.txt"), seis.mid(200000) + muestra(1) + muestra(2) + muestra(3));
        for (const QString& a : archivos) QVERIFY(!QFile::exists(carpeta.ruta(a + ".tmp")));
        // The same stamp again starts a pass when a file comes round again.
        QVERIFY(carpeta.escribir("a.txt", lleno));
        QVERIFY(carpeta.escribir("b.txt", lleno));
        QVERIFY(fbAgregarMuestraTendencia(carpeta.ruta("a.txt"), "20240301120000", 1));
        QVERIFY(fbAgregarMuestraTendencia(carpeta.ruta("b.txt"), "20240301120000", 1));
        QVERIFY(carpeta.leer("a.txt").size() < 1000000);
        QCOMPARE(carpeta.leer("b.txt").size(), lleno.size() + 20);
        QVERIFY(fbAgregarMuestraTendencia(carpeta.ruta("a.txt"), "20240301120000", 2));
        QVERIFY(fbAgregarMuestraTendencia(carpeta.ruta("b.txt"), "20240301120000", 2));
        QVERIFY(carpeta.leer("b.txt").size() < 1000000);
    }

    // A write cut short (here by a file-size limit, as a full disk or a quota cut it) leaves no
    // piece of a line in the file, and the operator reads it once per episode in the connection
    // log: the file and the reason. Writing again works, and a new episode is told again.
    void escrituraCortada()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        srPrepararEquipo();
        PantallaEnlaceRegistro pantalla;
        const QString sArchivo = carpeta.ruta("dat/tendencias/ZR2/Motor 1/V1.txt");
        auto registrar = [&](const char* sSello, double dValor, bool bLimitado) {
            aGrupos[0].Propiedades[0].dValorGrafico = dValor;
            std::optional<LimiteDeTamano> limite;
            if (bLimitado) {
                limite.emplace(QFileInfo(sArchivo).size() + 10);   // room for part of a line only
                if (!limite->bien()) return false;
            }
            srRegistrarTendencia(0, 0, sSello);
            return true;
        };
        QVERIFY(registrar("20240302100039", 1010, false));
        const QByteArray primera = "\"20240302100039;1010\"\r\n";
        QCOMPARE(carpeta.leer("dat/tendencias/ZR2/Motor 1/V1.txt"), primera);
        QVERIFY(registrar("20240302100040", 1020, true));
        QVERIFY(registrar("20240302100041", 1030, true));
        QCOMPARE(carpeta.leer("dat/tendencias/ZR2/Motor 1/V1.txt"), primera);
        QCOMPARE(pantalla.lineas().size(), 1);
        QVERIFY2(pantalla.lineas()[0].contains(sArchivo), qPrintable(pantalla.lineas()[0]));
        QVERIFY2(pantalla.lineas()[0].contains("demasiado grande"), qPrintable(pantalla.lineas()[0]));
        QVERIFY(registrar("20240302100042", 1040, false));
        QVERIFY(registrar("20240302100043", 1050, true));
        QVERIFY(registrar("20240302100044", 1060, true));
        QVERIFY(registrar("20240302100045", 1070, false));
        QCOMPARE(carpeta.leer("dat/tendencias/ZR2/Motor 1/V1.txt"),
                 primera + "\"20240302100042;1040\"\r\n\"20240302100045;1070\"\r\n");
        QCOMPARE(pantalla.lineas().size(), 2);
    }

    // A file left ending inside a line (a program stopped while writing, an edit by hand): the
    // next sample starts a line of its own instead of being glued to that piece.
    void lineaAbiertaAntesDeAgregar_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("despues");
        QTest::addColumn<QList<double>>("valores");
        const QByteArray muestra = "\"20240301110000;5\"\r\n";
        QTest::newRow("vacío") << QByteArray() << muestra << QList<double>{5};
        QTest::newRow("entero") << QByteArray("\"20240301102030;1\"\r\n") << "\"20240301102030;1\"\r\n" + muestra << QList<double>{1, 5};
        QTest::newRow("muestra sin fin de línea") << QByteArray("\"20240301102030;1\"") << "\"20240301102030;1\"\r\n" + muestra
                                                  << QList<double>{1, 5};
        QTest::newRow("línea rota") << QByteArray("\"20240301102030;1\"\r\n\"202403") << "\"20240301102030;1\"\r\n\"202403\r\n" + muestra
                                    << QList<double>{1, 5};
    }
    void lineaAbiertaAntesDeAgregar()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, despues);
        QFETCH(QList<double>, valores);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        if (!antes.isEmpty()) QVERIFY(carpeta.escribir("t.txt", antes));
        QVERIFY(fbAgregarMuestraTendencia(carpeta.ruta("t.txt"), "20240301110000", 5));
        QCOMPARE(carpeta.leer("t.txt"), despues);
        LectorTendencia lector;
        QVERIFY(lector.abrir(carpeta.ruta("t.txt")));
        QList<double> leidos;
        tMuestraTendencia m;
        while (lector.siguiente(m)) leidos << m.dValor;
        QCOMPARE(leidos, valores);
    }

    // Samples that cannot be written because the device folder is read-only: the file cannot be
    // made, or the size cap cannot make its new file. Told once; a file over the cap does not grow
    // and is not read again at every pass; once the folder is writable the samples go on.
    void carpetaDeSoloLectura_data()
    {
        QTest::addColumn<bool>("bLleno");
        QTest::newRow("archivo que no se puede crear") << false;
        QTest::newRow("límite que no se puede aplicar") << true;
    }
    void carpetaDeSoloLectura()
    {
        QFETCH(bool, bLleno);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        const QString sEquipo = "dat/tendencias/ZR2/Motor 1";
        QVERIFY(QDir().mkpath(carpeta.ruta(sEquipo)));
        const QByteArray lleno = lineasTendencia(0, 9, 200000 - 19) + lineasTendencia(9, 1, 200000 - 18);   // 2,000,001 bytes
        if (bLleno) QVERIFY(carpeta.escribir(sEquipo + "/V1.txt", lleno));
        srPrepararEquipo();
        PantallaEnlaceRegistro pantalla;
        const QByteArray sCarpeta = QFile::encodeName(carpeta.ruta(sEquipo));
        QCOMPARE(chmod(sCarpeta.constData(), 0555), 0);
        {
            SinPrivilegiosDeArchivo sinPrivilegios;
            QVERIFY(sinPrivilegios.bien());
            const qint64 iLeidos = fiBytesLeidos();
            for (int s = 30; s < 35; ++s) srRegistrarTendencia(0, 0, "202403011020" + QString::number(s));
            if (bLleno) QVERIFY2(fiBytesLeidos() - iLeidos < 1000000, qPrintable(QString::number(fiBytesLeidos() - iLeidos)));
        }
        QCOMPARE(carpeta.leer(sEquipo + "/V1.txt"), bLleno ? lleno : QByteArray());
        QCOMPARE(pantalla.lineas().size(), 1);
        QVERIFY2(pantalla.lineas()[0].contains(carpeta.ruta(sEquipo + "/V1.txt")), qPrintable(pantalla.lineas()[0]));
        QVERIFY2(pantalla.lineas()[0].contains("Permiso denegado"), qPrintable(pantalla.lineas()[0]));
        QCOMPARE(chmod(sCarpeta.constData(), 0755), 0);
        srRegistrarTendencia(0, 0, "20240301102040");
        const QByteArray ultima = "\"20240301102040;12.5\"\r\n";
        QCOMPARE(carpeta.leer(sEquipo + "/V1.txt"), bLleno ? lineasTendencia(6, 3, 200000 - 19) + lineasTendencia(9, 1, 200000 - 18) + ultima : ultima);
        QCOMPARE(pantalla.lineas().size(), 1);
    }

    // A folder that cannot be made is told once too.
    void carpetaQueNoSePuedeCrear()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        srPrepararEquipo();
        PantallaEnlaceRegistro pantalla;
        const QByteArray sRaiz = QFile::encodeName(carpeta.ruta("dat/tendencias"));
        QCOMPARE(chmod(sRaiz.constData(), 0555), 0);
        {
            SinPrivilegiosDeArchivo sinPrivilegios;
            QVERIFY(sinPrivilegios.bien());
            for (int s = 30; s < 33; ++s) srRegistrarTendencia(0, 0, "202403011020" + QString::number(s));
        }
        QCOMPARE(chmod(sRaiz.constData(), 0755), 0);
        QCOMPARE(pantalla.lineas().size(), 1);
        QVERIFY2(pantalla.lineas()[0].contains(carpeta.ruta("dat/tendencias/ZR2")), qPrintable(pantalla.lineas()[0]));
        QVERIFY2(pantalla.lineas()[0].contains("Permiso denegado"), qPrintable(pantalla.lineas()[0]));
        srRegistrarTendencia(0, 0, "20240301102040");
        QCOMPARE(carpeta.leer("dat/tendencias/ZR2/Motor 1/V1.txt"), QByteArray("\"20240301102040;12.5\"\r\n"));
        QCOMPARE(pantalla.lineas().size(), 1);
    }

    // A trend file whose permissions change while the logger keeps it open: made read-only, it
    // takes no more samples and the operator is told once; made write-only, samples go on.
    // Writable again, the samples go on.
    void archivoQueCambiaDePermisos_data()
    {
        QTest::addColumn<int>("iModo");
        QTest::addColumn<bool>("bEscribe");
        QTest::newRow("solo lectura") << 0444 << false;
        QTest::newRow("solo escritura") << 0222 << true;
    }
    void archivoQueCambiaDePermisos()
    {
        QFETCH(int, iModo);
        QFETCH(bool, bEscribe);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(QDir().mkpath(carpeta.ruta("dat/tendencias")));
        srPrepararEquipo();
        PantallaEnlaceRegistro pantalla;
        const QString sV1 = "dat/tendencias/ZR2/Motor 1/V1.txt";
        srRegistrarTendencia(0, 0, "20240301102030");
        srRegistrarTendencia(0, 0, "20240301102031");
        QCOMPARE(fiAbiertosBajo(carpeta.ruta("dat/tendencias")), 1);
        const QByteArray sRuta = QFile::encodeName(carpeta.ruta(sV1));
        QCOMPARE(chmod(sRuta.constData(), mode_t(iModo)), 0);
        {
            SinPrivilegiosDeArchivo sinPrivilegios;
            QVERIFY(sinPrivilegios.bien());
            for (int s = 32; s < 35; ++s) srRegistrarTendencia(0, 0, "202403011020" + QString::number(s));
        }
        QCOMPARE(chmod(sRuta.constData(), 0644), 0);
        QByteArray esperado = "\"20240301102030;12.5\"\r\n\"20240301102031;12.5\"\r\n";
        if (bEscribe)
            esperado += "\"20240301102032;12.5\"\r\n\"20240301102033;12.5\"\r\n\"20240301102034;12.5\"\r\n";
        QCOMPARE(carpeta.leer(sV1), esperado);
        QCOMPARE(pantalla.lineas().size(), bEscribe ? 0 : 1);
        if (!bEscribe) {
            QVERIFY2(pantalla.lineas()[0].contains(carpeta.ruta(sV1)), qPrintable(pantalla.lineas()[0]));
            QVERIFY2(pantalla.lineas()[0].contains("Permiso denegado"), qPrintable(pantalla.lineas()[0]));
        }
        srRegistrarTendencia(0, 0, "20240301102040");
        QCOMPARE(carpeta.leer(sV1), esperado + "\"20240301102040;12.5\"\r\n");
        QCOMPARE(pantalla.lineas().size(), bEscribe ? 0 : 1);
    }

    void interpolar()
    {
        QCOMPARE(fdInterpolar(0, 10, 10, 20, 5), 15.0);
        QCOMPARE(fdInterpolar(0, 10, 10, 20, 15), 25.0);
        QCOMPARE(fdInterpolar(3, 10, 3, 20, 7), 0.0);
    }

    void reglaDeLectura_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QList<double>>("valores");
        QTest::newRow("CR LF") << QByteArray("\"20240301102030;1\"\r\n\"20240301102031;2,5\"\r\n") << QList<double>{1, 2.5};
        QTest::newRow("LF y sin fin") << QByteArray("\"20240301102030;1\"\n\"20240301102031;3\"") << QList<double>{1, 3};
        QTest::newRow("líneas cortas") << QByteArray("\r\n\"\r\n\"20240301102030;4\"\r\n") << QList<double>{4};
        QTest::newRow("vacío") << QByteArray() << QList<double>{};
        // Malformed lines are passed over: none of them is a value.
        QTest::newRow("sin valor") << QByteArray("\"20240301102030\"\r\n\"20240301102031;6\"\r\n") << QList<double>{6};
        QTest::newRow("escritura cortada y pegada") << QByteArray("\"20240302100039;1020\"\r\n\"202403\"20240302100040;1020\"\r\n"
                                                                  "\"20240302100041;1030\"\r\n")
                                                    << QList<double>{1020, 1030};
        QTest::newRow("cortada en el valor") << QByteArray("\"20240302100039;10\"20240302100040;1020\"\r\n\"20240302100041;7\"\r\n")
                                             << QList<double>{7};
        QTest::newRow("cortada tras la comilla") << QByteArray("\"20240302100039;5\"\"20240302100040;6\"\r\n") << QList<double>{};
        QTest::newRow("cortada tras CR") << QByteArray("\"20240302100039;5\"\r\"20240302100040;6\"\r\n") << QList<double>{};
    }
    void reglaDeLectura()
    {
        QFETCH(QByteArray, datos);
        QFETCH(QList<double>, valores);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(carpeta.escribir("t.txt", datos));
        LectorTendencia lector;
        QVERIFY(lector.abrir(carpeta.ruta("t.txt")));
        QList<double> leidos;
        tMuestraTendencia m;
        while (lector.siguiente(m)) leidos << m.dValor;
        QCOMPARE(leidos, valores);
        QVERIFY(!lector.abrir(carpeta.ruta("no.txt")));
        QVERIFY(!lector.siguiente(m));
    }

    // Stamps that go back (the hour repeated at the end of summer time, a clock corrected by some
    // minutes or set a day back, a torn or malformed line near the start): read from any window
    // start, the chart and the cursor take from the file exactly what the whole file gives.
    void relojAtrasado_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QDateTime>("inicio");
        const QByteArray repetida = porSegundo(el5(0, 0), 3 * 3600) + porSegundo(el5(2, 0), 5401);
        for (const QDateTime& t : {el5(1, 0), el5(2, 0), el5(2, 15), el5(2, 30), el5(2, 59, 59), el5(3, 0), el5(3, 30), el5(4, 0)})
            QTest::newRow(qPrintable("hora repetida, desde " + t.toString("HH:mm:ss"))) << repetida << t;
        // About 2 MB: 40,000 s, then the clock 10 minutes back and 40,000 s more.
        const QByteArray correccion = porSegundo(el5(0, 0), 40000) + porSegundo(el5(0, 0).addSecs(40000 - 600), 40000);
        for (const int s : {5000, 39400, 39700, 40500, 70000})
            QTest::newRow(qPrintable("diez minutos atrás, desde " + QString::number(s))) << correccion << el5(0, 0).addSecs(s);
        const QByteArray diaAtras = porSegundo(el5(0, 0), 3 * 3600) + porSegundo(el5(0, 0).addDays(-1), 20000);
        QTest::newRow("un día atrás, desde 02:30") << diaAtras << el5(2, 30);
        QTest::newRow("un día atrás, desde el día antes") << diaAtras << el5(2, 30).addDays(-1);
        // The clock set back again and again: every stretch in order is searched on its own,
        // and the window's samples lie in several of them.
        QByteArray vueltas;
        for (int h = 0; h < 4; ++h) vueltas += porSegundo(el5(0, 30 * h), 3600);
        for (const QDateTime& t : {el5(0, 45), el5(1, 15), el5(1, 45), el5(2, 20)})
            QTest::newRow(qPrintable("cuatro vueltas, desde " + t.toString("HH:mm:ss"))) << vueltas << t;
        // Short stretches between long ones, and a run of them: they are read whole.
        QByteArray cortos = porSegundo(el5(0, 0), 4000);
        cortos += porSegundo(el5(0, 30), 100) + porSegundo(el5(0, 20), 5000);
        for (int i = 0; i < 40; ++i) cortos += porSegundo(el5(1, 0).addSecs(-30 * (i % 3)), 40);
        cortos += porSegundo(el5(1, 30), 6000);
        for (const QDateTime& t : {el5(0, 50), el5(1, 0, 10), el5(1, 40), el5(2, 59)})
            QTest::newRow(qPrintable("tramos cortos, desde " + t.toString("HH:mm:ss"))) << cortos << t;
        // Every stamp a second before the one above it.
        QByteArray alReves;
        for (int i = 0; i < 8000; ++i) alReves += porSegundo(el5(3, 0).addSecs(-i), 1);
        QTest::newRow("siempre hacia atrás") << alReves << el5(2, 0);
        const QByteArray rota = "\"20240305023500;1" + porSegundo(el5(0, 0), 20000);
        const QByteArray mala = porSegundo(el5(0, 0), 3) + "\"20240305023500;abc\"\r\n\"20240305000003;5\"\r\n"
            + porSegundo(el5(0, 0, 4), 20000);
        for (const QDateTime& t : {el5(2, 0), el5(2, 34, 59), el5(4, 0)}) {
            QTest::newRow(qPrintable("línea rota al principio, desde " + t.toString("HH:mm:ss"))) << rota << t;
            QTest::newRow(qPrintable("línea mala al principio, desde " + t.toString("HH:mm:ss"))) << mala << t;
        }
    }
    void relojAtrasado()
    {
        QFETCH(QByteArray, datos);
        QFETCH(QDateTime, inicio);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(carpeta.escribir("t.txt", datos));
        for (const qint32 lLapso : {15, 600, 3600}) {
            const tLectura todo = leer(carpeta.ruta("t.txt"), fFecha(inicio), lLapso, false);
            for (int iVez = 0; iVez < 2; ++iVez) {   // the first reading, and one that remembers the file
                const tLectura desde = leer(carpeta.ruta("t.txt"), fFecha(inicio), lLapso, true);
                QCOMPARE(desde.pares.size(), todo.pares.size());
                QCOMPARE(desde.pares, todo.pares);
                QCOMPARE(desde.bMuestras, todo.bMuestras);
            }
        }
    }

    // A file read once and changed afterwards, as the logger, another program or a person may
    // change it: read again from the window start, it gives what the whole file gives. A stamp
    // corrected in place (the same length) moves a sample of the hour before the window into it;
    // the file then grows, through another program or through the logger, or keeps its length
    // and its time of change (an edit within one tick of the file system's clock), after the
    // reader read it settled or read it again over the logger's appends. (Another program's
    // appends leave true what the reader remembers: those rows hold even where it missed them.)
    void archivoCambiadoTrasLeerlo_data()
    {
        QTest::addColumn<QString>("sCambio");
        for (const char* c : {"agregado en orden", "agregado hacia atrás", "reescrito del mismo tamaño", "reemplazado",
                              "acortado y crecido", "línea a medias completada hacia atrás", "corregido y crecido",
                              "corregido y crecido por el registro", "corregido en el mismo instante",
                              "corregido en el mismo instante tras el registro"})
            QTest::newRow(c) << QString(c);
    }
    void archivoCambiadoTrasLeerlo()
    {
        QFETCH(QString, sCambio);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        const QString sArchivo = carpeta.ruta("t.txt");
        QByteArray datos = porSegundo(el5(0, 0), 3 * 3600);
        if (sCambio == "línea a medias completada hacia atrás")
            datos += "\"2024030503";
        QVERIFY(carpeta.escribir("t.txt", datos));
        const QList<QDateTime> inicios{el5(1, 0), el5(2, 30), el5(2, 59), el5(3, 30)};
        const bool bRegistro = sCambio.contains("registro");
        // Until the file's last change lies one tick of the file system's clock back, the reader
        // does not trust what it saw and reads the file whole, whatever changed. Each row lets the
        // file settle first, so the change below meets a memory the reader trusts and only the
        // file's state tells the reader of it. The tick is 50 ms where file times have parts of a
        // second; where they are whole seconds it is 3 s, and a row takes 3 s (6 s with the
        // logger's appends).
        srEsperarOtroTick(sArchivo);
        for (const QDateTime& t : inicios) leer(sArchivo, fFecha(t), 600, true);
        if (bRegistro) {
            // The logger appends to the file the reader knows, and the reader reads it again.
            QVERIFY(fbAgregarMuestraTendencia(sArchivo, "20240305030000", 5));
            for (const QDateTime& t : inicios) leer(sArchivo, fFecha(t), 600, true);
            QVERIFY(fbAgregarMuestraTendencia(sArchivo, "20240305030001", 6));
            for (const QDateTime& t : inicios) leer(sArchivo, fFecha(t), 600, true);
            // An edit within the tick of the logger's append would look like that append: the
            // change waits a tick. (Where file times are whole seconds the reader trusts no
            // append of the logger; it trusts the file again once read settled.)
            srEsperarOtroTick(sArchivo);
            for (const QDateTime& t : inicios) leer(sArchivo, fFecha(t), 600, true);
        }
        QVERIFY(fbMemoriaConfiable(sArchivo));

        // The stamp of 00:30:00 corrected to 02:35:00, the file's length and the lines around it
        // unchanged.
        auto corregir = [&] {
            QFile g(sArchivo);
            QVERIFY(g.open(QIODevice::ReadWrite));
            const qsizetype i = datos.indexOf("\"20240305003000");
            QVERIFY(i > 0);
            QVERIFY(g.seek(i + 1));
            QCOMPARE(g.write("20240305023500"), qint64(14));
        };
        QFile f(sArchivo);
        if (sCambio == "agregado en orden") {
            QVERIFY(f.open(QIODevice::Append));
            f.write(porSegundo(el5(3, 0), 600));
        } else if (sCambio == "agregado hacia atrás") {
            QVERIFY(f.open(QIODevice::Append));
            f.write(porSegundo(el5(2, 0), 2400));
        } else if (sCambio == "reescrito del mismo tamaño") {
            // The same lines, an hour of them stamped a day back: only the middle changes.
            QByteArray otro = datos;
            const qsizetype i = otro.indexOf("\"20240305013000");
            const QByteArray hora = porSegundo(el5(1, 30).addDays(-1), 3600);
            otro.replace(i, hora.size(), hora);
            QCOMPARE(otro.size(), datos.size());
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.write(otro);
            f.close();
            // The edit came later than the reading.
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(sArchivo).constData(), &st), 0);
            const timespec t[2] = {st.st_atim, {st.st_mtim.tv_sec + 2, st.st_mtim.tv_nsec}};
            QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(sArchivo).constData(), t, 0), 0);
        } else if (sCambio == "reemplazado") {
            QVERIFY(carpeta.escribir("nuevo.txt", porSegundo(el5(2, 40), 1200) + datos));
            QVERIFY(::rename(QFile::encodeName(carpeta.ruta("nuevo.txt")).constData(), QFile::encodeName(sArchivo).constData()) == 0);
        } else if (sCambio == "acortado y crecido") {
            // Cut inside the line of about 01:30 and grown again from 00:00: the stamps go back
            // where the file was cut.
            QVERIFY(f.resize(datos.size() / 2));
            QVERIFY(f.open(QIODevice::Append));
            f.write(porSegundo(el5(0, 0), 3 * 3600));
        } else if (sCambio == "línea a medias completada hacia atrás") {
            QVERIFY(f.open(QIODevice::Append));
            f.write("0000;5\"\r\n" + porSegundo(el5(0, 0, 1), 3 * 3600));
        } else if (sCambio == "corregido y crecido") {
            corregir();
            QVERIFY(f.open(QIODevice::Append));
            f.write(porSegundo(el5(3, 0), 60));
        } else if (sCambio == "corregido y crecido por el registro") {
            corregir();
            QVERIFY(fbAgregarMuestraTendencia(sArchivo, "20240305030002", 7));
        } else if (sCambio.startsWith("corregido en el mismo instante")) {
            // The file's time of change is set back to what it was: only the system's own time
            // of the change tells.
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(sArchivo).constData(), &st), 0);
            corregir();
            const timespec t[2] = {st.st_atim, st.st_mtim};
            QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(sArchivo).constData(), t, 0), 0);
        }
        f.close();
        for (const QDateTime& t : inicios) {
            const tLectura todo = leer(sArchivo, fFecha(t), 600, false);
            const tLectura desde = leer(sArchivo, fFecha(t), 600, true);
            QCOMPARE(desde.pares, todo.pares);
            QCOMPARE(desde.bMuestras, todo.bMuestras);
        }
    }

    // The logger's own appends to a file the reader knows are looked at alone: the file is not
    // read whole again, and the reader still gives what the whole file gives.
    void agregadosDelRegistro()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        const QString sArchivo = carpeta.ruta("t.txt");
        const QByteArray datos = porSegundo(el5(0, 0), 3 * 3600);
        QVERIFY(carpeta.escribir("t.txt", datos));
        const tFechaHora inicio = fFecha(el5(2, 50));
        QVERIFY(fbAgregarMuestraTendencia(sArchivo, "20240305030000", 5));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(sArchivo).constData(), &st), 0);
        if (st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0)
            QSKIP("File times of whole seconds: an edit just after an append would not show, so the file is read whole");
        leer(sArchivo, inicio, 600, true);
        QVERIFY(fbAgregarMuestraTendencia(sArchivo, "20240305030001", 6));
        leer(sArchivo, inicio, 600, true);
        for (int s = 2; s < 5; ++s) {
            QVERIFY(fbAgregarMuestraTendencia(sArchivo, "2024030503000" + QString::number(s), s));
            const qint64 iAntes = fiBytesLeidos();
            const tLectura desde = leer(sArchivo, inicio, 600, true);
            const qint64 iLeidos = fiBytesLeidos() - iAntes;
            QVERIFY2(iLeidos < datos.size() / 4, qPrintable(QString::number(iLeidos)));
            const tLectura todo = leer(sArchivo, inicio, 600, false);
            QCOMPARE(desde.pares, todo.pares);
            QVERIFY(desde.pares.size() > 500);
        }
    }

    // Reading from a window's start leaves out lines before it, and what a chart or cursor takes
    // from the file is what the whole file gives.
    void lecturaDesdeLaVentana_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<int>("iInicio");   // seconds after 10:00:00 of the window's start
        QTest::addColumn<bool>("bSalta");   // lines before the start are left unread
        const QByteArray orden = lineasPorSegundo(0, 3000);
        QTest::newRow("en orden") << orden << 2000 << true;
        QTest::newRow("inicio en la primera") << orden << 0 << false;
        QTest::newRow("ventana antes de todo") << orden << -500 << false;
        QTest::newRow("ventana tras todo") << orden << 5000 << true;
        QTest::newRow("inicio en la última") << orden << 2999 << true;
        QTest::newRow("LF") << lineasPorSegundo(0, 3000, "\n") << 1500 << true;
        QTest::newRow("CR LF y LF") << lineasPorSegundo(0, 1000) + lineasPorSegundo(1000, 1000, "\n") + lineasPorSegundo(2000, 1000)
                                    << 1700 << true;
        QTest::newRow("sin fin de línea al final") << orden + lineasPorSegundo(3000, 1).chopped(2) << 2999 << true;
        QTest::newRow("diminuto") << lineasPorSegundo(0, 3) << 1 << false;
        QTest::newRow("vacío") << QByteArray() << 10 << false;
        QByteArray malas;
        for (int i = 0; i < 3000; i += 10)
            malas += lineasPorSegundo(i, 10) + (i % 30 == 0 ? QByteArray("\r\n") : i % 30 == 10 ? QByteArray("basura sin comillas\r\n") : QByteArray("\"2024\"\r\n"));
        QTest::newRow("líneas malas") << malas << 2005 << true;
        QByteArray largas = orden.left(orden.indexOf("\"20240301103000"));
        largas += "\"20240301103000;" + QByteArray(3000, '5') + "\"\r\n" + orden.mid(orden.indexOf("\"20240301103001"));
        QTest::newRow("línea larga en el inicio") << largas << 1800 << true;
        // The clock set back: after the start the file is read whole, whatever its order.
        QTest::newRow("atrás tras el inicio") << lineasPorSegundo(0, 2500) + lineasPorSegundo(1000, 2000) << 2000 << true;
        QTest::newRow("atrás antes del inicio") << lineasPorSegundo(0, 1500) + lineasPorSegundo(500, 2500) << 2500 << true;
        QTest::newRow("atrás al inicio exacto") << lineasPorSegundo(0, 2000) + lineasPorSegundo(1999, 1000) << 1999 << true;
        QTest::newRow("sellos iguales al inicio") << lineasPorSegundo(0, 1000) + lineasPorSegundo(1000, 1).repeated(300) + lineasPorSegundo(1001, 100)
                                                  << 1000 << true;
    }
    void lecturaDesdeLaVentana()
    {
        QFETCH(QByteArray, datos);
        QFETCH(int, iInicio);
        QFETCH(bool, bSalta);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(carpeta.escribir("t.txt", datos));
        const QDateTime t = QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).addSecs(iInicio);
        const tFechaHora inicio{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
        for (const qint32 lLapso : {15, 600, 3600}) {
            int iTodas = 0, iDesde = 0;
            const tLectura todo = leer(carpeta.ruta("t.txt"), inicio, lLapso, false, &iTodas);
            const tLectura desde = leer(carpeta.ruta("t.txt"), inicio, lLapso, true, &iDesde);
            QCOMPARE(desde.pares, todo.pares);
            QCOMPARE(desde.bMuestras, todo.bMuestras);
            QCOMPARE(iDesde < iTodas, bSalta);
        }
    }
};

QTEST_GUILESS_MAIN(TstTendencias)
#include "tst_tendencias.moc"
