// The chart page over trend files whose clock went back (the hour repeated at the end of summer
// time, a clock set a day back) and that hold malformed lines: the drawing, the cursor read-out and
// the export show what the whole file gives, and a malformed line changes none of them.
#include "carpeta_prueba.h"
#include "lineas_tendencia.h"

#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "trends/exportacion.h"
#include "trends/grafico.h"
#include "trends/pagina_grafico.h"
#include "trends/tendencias.h"

#include <QCheckBox>
#include <QToolButton>
#include <QDir>
#include <QtTest>

#include <memory>

using Trazo = plataforma::SuperficieDibujo::tTrazo;

namespace {

// One sample a second from t0 for iCuantas seconds; the values run through -1 (not drawn) to 11.
QByteArray porSegundo(const QDateTime& t0, int iCuantas)
{
    QByteArray d;
    for (int i = 0; i < iCuantas; ++i)
        d += '"' + t0.addSecs(i).toString("yyyyMMddHHmmss").toLatin1() + ';' + QByteArray::number((i * 7) % 13 - 1) + "\"\r\n";
    return d;
}

QDateTime el5(int h, int m, int s = 0) { return QDateTime(QDate(2024, 3, 5), QTime(h, m, s), Qt::UTC); }

// The same samples with malformed lines among them: a torn piece near the start whose stamp falls
// in the window, a value in letters just before a sample of the same stamp, a stamp cut short.
QByteArray conLineasMalas(QByteArray d)
{
    d.insert(d.indexOf("\"20240305000100"), "\"20240305024500;7\r\n");
    d.insert(d.indexOf("\"20240305023100"), "\"20240305023100;abc\"\r\n");
    d.insert(d.indexOf("\"20240305023300"), "\"202403\"\r\n");
    return d;
}

tFechaHora fFecha(const QDateTime& t)
{
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()};
}

struct tCursor {
    bool bValor = false;
    double dValor = -1;
};

}

class TstTendenciasReloj : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<CarpetaPrueba> m_carpeta;
    std::unique_ptr<PaginaGrafico> m_pagina;

    QString rutaTendencia(const QString& sVariable) const
    {
        return m_carpeta->ruta("dat/tendencias/ZR2/Motor 1/" + sVariable + ".txt");
    }

    QList<QLineF> lineasDeColor(qint32 lColor) const
    {
        QList<QLineF> l;
        for (const Trazo& t : m_pagina->Picture_Grafico->diario())
            if (t.tipo == Trazo::Linea && t.lColor == lColor) l << QLineF(t.x1, t.y1, t.x2, t.y2);
        return l;
    }

    // What the drawing makes of the whole file, read from its first line: a stroke between two
    // samples when the first lies in the window, neither value is -1 or below, and they are at
    // most 30 s apart (values stay inside the scale here, so nothing is cut at its bottom).
    QList<QLineF> lineasDelArchivoEntero(const QString& sArchivo, int iSerie) const
    {
        QList<QLineF> l;
        LectorTendencia lector;
        if (!lector.abrir(sArchivo)) return l;
        const tFechaHora inicio = fInicioGrafico();
        auto r = [](double d) { return double(plataforma::flRedondearPar(d)); };
        double tp = -1, vp = 0;
        tMuestraTendencia m;
        while (lector.siguiente(m)) {
            const double t = flSegundosEntreFechas(inicio, m.f);
            if (tp != -1 && m.dValor > -1 && vp > -1 && tp <= lLapsoGrafico && t - tp <= 30)
                l << QLineF(r(fdPosicionX(tp)), r(fdPosicionY(vp, qint16(iSerie))), r(fdPosicionX(t)),
                            r(fdPosicionY(m.dValor, qint16(iSerie))));
            tp = t;
            vp = m.dValor;
        }
        return l;
    }

    // The cursor read-out from the whole file at tc seconds into a window of T seconds: the last
    // pair of samples around tc whose first lies in the window, interpolated; shown when the two
    // are less than 30 s apart.
    static tCursor cursorDelArchivoEntero(const QString& sArchivo, const tFechaHora& inicio, double T, double tc)
    {
        tCursor c;
        LectorTendencia lector;
        if (!lector.abrir(sArchivo)) return c;
        double tp = -1, vp = 0;
        tMuestraTendencia m;
        while (lector.siguiente(m)) {
            const double t = flSegundosEntreFechas(inicio, m.f);
            if (tp != -1 && m.dValor > -1 && vp > -1 && tp <= T && tp < tc && tc <= t) {
                c.dValor = fdInterpolar(tp, vp, t, m.dValor, tc);
                c.bValor = t - tp < 30;
            }
            tp = t;
            vp = m.dValor;
        }
        return c;
    }

    // The chart page with the first iSeries series ticked, the window 02:30 to 03:30 of 05/03/2024.
    bool fbMostrarPagina(int iSeries)
    {
        m_pagina = std::make_unique<PaginaGrafico>();
        m_pagina->fbPaginaMostrada = [] { return true; };
        m_pagina->resize(800, 560);
        m_pagina->show();
        if (!QTest::qWaitForWindowExposed(m_pagina.get())) return false;
        srInicializarGrafico();
        for (int i = 0; i < iSeries; ++i) m_pagina->Check_Grafico_Variable[i]->setChecked(true);
        srFijarInicioGrafico(fFecha(el5(2, 30)));
        srFijarFinGrafico(fFecha(el5(3, 30)));
        srMostrarFechasGrafico();
        return true;
    }

    // The cursor put on the chart at about lSegundos into the window; the second it stands on.
    double fdPonerCursor(qint32 lSegundos)
    {
        const qint32 w = m_pagina->Picture_Grafico->Width() - lIzquierdaGrafico - lMargenDerechoGrafico;
        const qint32 x = lIzquierdaGrafico + qint32(qint64(lSegundos) * w / lLapsoGrafico);
        m_pagina->Picture_Grafico_MouseDown(Qt::LeftButton, x, 1000);
        m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, x, 1000);
        return double(x - lIzquierdaGrafico) * lLapsoGrafico / w;
    }

private slots:
    void init()
    {
        m_carpeta = std::make_unique<CarpetaPrueba>();
        QVERIFY(m_carpeta->valida());
        QVERIFY(QDir().mkpath(m_carpeta->ruta("dat/tendencias/ZR2/Motor 1")));
        fdtHoraActualGrafico = [] { return el5(3, 30); };
        bConectado = true;
        bRefrescarGraficoAutomatico = false;
        bGraficoMaximizado = false;
        Identificacion.sNombreModelo = "ZR2";
        aEquipos = QVector<tEquipo>(2);
        aEquipos[0].sNombre = "Motor 1";
        iNumeroEquipos = 1;
        iEquipoSeleccionado = 0;
        aGrupos = QVector<tGrupo>(1);
        aGrupos[0].sNombre = "MEDICIONES";
        aGrupos[0].Propiedades = QVector<tPropiedad>(3);
        aGrupos[0].iNumeroPropiedades = 2;
        aGrupos[0].Propiedades[0].sNombre = "IA";
        aGrupos[0].Propiedades[1].sNombre = "IB";
        for (int i = 0; i < 2; ++i) {
            aGrupos[0].Propiedades[i].dMin = 0;
            aGrupos[0].Propiedades[i].dMax = 12;
        }
        iNumeroGrupos = 1;
        iGrupoMediciones = 0;
    }

    void cleanup()
    {
        srCerrarArchivosTendencia();
        m_pagina.reset();
        m_carpeta.reset();
    }

    // IA holds the samples, IB the same ones with malformed lines among them; the window is
    // 02:30 to 03:30 of 05/03/2024.
    void relojAtrasadoEnLaPagina_data()
    {
        QTest::addColumn<QByteArray>("datos");
        // One sample a second from 00:00:00 to 02:59:59, then again from 02:00:00 to 03:30:00.
        QTest::newRow("hora repetida") << porSegundo(el5(0, 0), 3 * 3600) + porSegundo(el5(2, 0), 5401);
        // From 00:00:00 to 02:59:59, then the clock set a day back.
        QTest::newRow("un día atrás") << porSegundo(el5(0, 0), 3 * 3600) + porSegundo(el5(0, 0).addDays(-1), 6 * 3600);
    }
    void relojAtrasadoEnLaPagina()
    {
        QFETCH(QByteArray, datos);
        QVERIFY(m_carpeta->escribir("dat/tendencias/ZR2/Motor 1/IA.txt", datos));
        QVERIFY(m_carpeta->escribir("dat/tendencias/ZR2/Motor 1/IB.txt", conLineasMalas(datos)));
        QVERIFY(fbMostrarPagina(2));

        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        QCOMPARE(lLapsoGrafico, 3600);
        const QList<QLineF> esperadas = lineasDelArchivoEntero(rutaTendencia("IA"), 0);
        QVERIFY(esperadas.size() > 1000);
        const QList<QLineF> ia = lineasDeColor(aVariablesGrafico[0].lColor);
        const QList<QLineF> ib = lineasDeColor(aVariablesGrafico[1].lColor);
        QCOMPARE(ia.size(), esperadas.size());
        QCOMPARE(ia, esperadas);
        QCOMPARE(ib, esperadas);
        QVERIFY(m_pagina->grab().save(QCoreApplication::applicationDirPath() + "/grafico_reloj_atrasado_"
                                      + QString(QTest::currentDataTag()).replace(' ', '_') + ".png"));

        // The cursor at several places: each series reads what its whole file gives.
        m_pagina->Check_Grafico_Cursor->setChecked(true);
        const qint32 w = m_pagina->Picture_Grafico->Width() - lIzquierdaGrafico - lMargenDerechoGrafico;
        for (const double dFraccion : {0.05, 0.25, 0.45, 0.5, 0.75, 0.99}) {
            const qint32 x = lIzquierdaGrafico + qint32(w * dFraccion);
            m_pagina->Picture_Grafico_MouseDown(Qt::LeftButton, x, 1000);
            m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, x, 1000);
            const tCursor c = cursorDelArchivoEntero(rutaTendencia("IA"), fInicioGrafico(), 3600, double(x - lIzquierdaGrafico) * 3600 / w);
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(aVariablesGrafico[i].bValorCursor, c.bValor);
                QCOMPARE(aVariablesGrafico[i].dValorCursor, c.dValor);
            }
        }
        m_pagina->Check_Grafico_Cursor->setChecked(false);

        // The export: the same work file and the same column for both series.
        lPasoExportacion = 60;
        sArchivoExportacion = m_carpeta->ruta("exportado.csv");
        QVERIFY(fbGuardarDatosGrafico());
        const QByteArray res = m_carpeta->leer("dat/tendencias/ZR2/Motor 1/IA.txt.res");
        QVERIFY(res.count('\n') >= 30);
        QCOMPARE(m_carpeta->leer("dat/tendencias/ZR2/Motor 1/IB.txt.res"), res);
        const QList<QByteArray> filas = m_carpeta->leer("exportado.csv").split('\n');
        QCOMPARE(filas.size(), res.count('\n') + 3);
        for (const QByteArray& f : filas.mid(1)) {
            const QList<QByteArray> celdas = f.split(',');
            if (celdas.size() == 4) QCOMPARE(celdas[2], celdas[1]);   // date, IA, IB and the line end
        }
    }

    // A trend file that the chart has drawn while the logger appends to it; another program
    // corrects two stamps of 01:00 in place (the same length) to 03:10:00 and 03:10:10, where the
    // file has no other sample, and the logger appends again: the drawing and the cursor show
    // what the whole file gives.
    void archivoCorregidoEnLaPagina()
    {
        const QString sIA = rutaTendencia("IA");
        const QByteArray datos = porSegundo(el5(0, 0), 3 * 3600);
        QVERIFY(m_carpeta->escribir("dat/tendencias/ZR2/Motor 1/IA.txt", datos));
        QVERIFY(fbMostrarPagina(1));
        aGrupos[0].Propiedades[0].dValorGrafico = 4;
        auto dibujar = [&] {
            m_pagina->Picture_Grafico->srIniciarDiario();
            srDibujarGrafico();
        };
        dibujar();
        for (int s = 0; s < 2; ++s) {
            srRegistrarTendencia(0, 0, "2024030503000" + QString::number(s));
            dibujar();
        }
        srEsperarOtroTick(sIA);
        {
            QFile f(sIA);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(datos.indexOf("\"20240305010002") + 1));
            QCOMPARE(f.write("20240305031000"), qint64(14));
            QVERIFY(f.seek(datos.indexOf("\"20240305010003") + 1));
            QCOMPARE(f.write("20240305031010"), qint64(14));
        }
        srRegistrarTendencia(0, 0, "20240305030002");
        dibujar();
        QCOMPARE(lLapsoGrafico, 3600);
        const QList<QLineF> esperadas = lineasDelArchivoEntero(sIA, 0);
        QCOMPARE(lineasDeColor(aVariablesGrafico[0].lColor), esperadas);

        m_pagina->Check_Grafico_Cursor->setChecked(true);
        const double tc = fdPonerCursor(40 * 60 + 5);
        const tCursor c = cursorDelArchivoEntero(sIA, fInicioGrafico(), 3600, tc);
        QVERIFY(c.bValor);
        QCOMPARE(aVariablesGrafico[0].bValorCursor, c.bValor);
        QCOMPARE(aVariablesGrafico[0].dValorCursor, c.dValor);
        m_pagina->Check_Grafico_Cursor->setChecked(false);
    }
};

QTEST_MAIN(TstTendenciasReloj)
#include "tst_tendencias_reloj.moc"
