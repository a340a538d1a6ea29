// Trend files in a temporary program folder: the logger's folders and lines, what it refuses to
// log, the size cap, the reading rule and the number parse every reader uses.
#include "carpeta_prueba.h"

#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "state/estado.h"
#include "trends/tendencias.h"

#include <QDir>
#include <QFile>
#include <QtTest>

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

}

class TstTendencias : public QObject {
    Q_OBJECT
private slots:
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

    void valorConPunto_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<double>("dValor");
        QTest::addColumn<QString>("sDespues");
        QTest::newRow("coma") << "12,5" << 12.5 << "12.5";
        QTest::newRow("punto") << "12.5" << 12.5 << "12.5";
        QTest::newRow("vacío") << "" << 0.0 << "";
        QTest::newRow("sin dígitos") << "abc" << 0.0 << "abc";
        QTest::newRow("exponente con coma") << "1,5E-05" << 0.000015 << "1.5E-05";
        QTest::newRow("exponente D") << "1.5D2" << 150.0 << "1.5D2";
        QTest::newRow("blancos y signo") << "  -3x" << -3.0 << "  -3x";
        QTest::newRow("exponente sin dígitos") << "2E" << 2.0 << "2E";
        QTest::newRow("miles con coma") << "1.234,5" << 1.234 << "1.234.5";
        QTest::newRow("cien dígitos") << "1" + QString(99, '0') << 1e99 << "1" + QString(99, '0');
        QTest::newRow("fuera de un double") << "-1e999" << -HUGE_VAL << "-1e999";
        QTest::newRow("diminuto, exponente de 20 cifras") << "81.5E-99999999999999999999" << 0.0 << "81.5E-99999999999999999999";
        QTest::newRow("exponente de 20 cifras") << "1E99999999999999999999" << HUGE_VAL << "1E99999999999999999999";
    }
    void valorConPunto()
    {
        QFETCH(QString, sTexto);
        QFETCH(double, dValor);
        QFETCH(QString, sDespues);
        QCOMPARE(fdValorConPunto(sTexto), dValor);
        QCOMPARE(sTexto, sDespues);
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
        QTest::newRow("sin valor") << QByteArray("\"20240301102030\"\r\n") << QList<double>{0};
        QTest::newRow("vacío") << QByteArray() << QList<double>{};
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

    void selloRaro()
    {
        tMuestraTendencia m;
        const QByteArray l = "\"2024x3010930;7\"";
        QVERIFY(fbLeerLineaTendencia(l.constData(), l.size(), m));
        QCOMPARE(m.f, (tFechaHora{2024, 0, 1, 9, 30, 0}));
        QCOMPARE(m.dValor, 7.0);
    }
};

QTEST_GUILESS_MAIN(TstTendencias)
#include "tst_tendencias.moc"
