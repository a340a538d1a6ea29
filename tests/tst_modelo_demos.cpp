// Whole-model builds of the demo models shipped in data/cfg: catalogue, map, type configuration
// and builder together, as the selection of a device runs them.
#include "app/reinicio.h"
#include "paneles_registro.h"
#include "catalogue/catalogo.h"
#include "catalogue/configuracion_tipo.h"
#include "formats/constructor.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"

#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include <QtTest>

namespace {

qint16 fiModelo(const QString &sClave)
{
    for (qint16 m = 0; m < iNumeroTiposDispositivo; ++m)
        if (aTiposDispositivo[m].sTipoInterno == sClave) return m;
    return -1;
}

qint16 fiGrupo(const QString &sNombre)
{
    for (qint16 i = 0; i < iNumeroGrupos; ++i)
        if (aGrupos[i].sNombre == sNombre) return i;
    return -1;
}

const tPropiedad *fpPropiedad(qint16 i, const QString &sFormato)
{
    for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k)
        if (aGrupos[i].Propiedades[k].sFormato == sFormato) return &aGrupos[i].Propiedades[k];
    return nullptr;
}

const tPropiedad *fpPorNombre(qint16 i, const QString &sNombre)
{
    for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k)
        if (aGrupos[i].Propiedades[k].sNombre == sNombre) return &aGrupos[i].Propiedades[k];
    return nullptr;
}

// Selects the model as the selection road does: unloaded model, type configuration, build.
void srSeleccionar(const QString &sClave, bool bSoloModelo)
{
    srVaciarModelo();
    iModeloSeleccionado = fiModelo(sClave);
    QString sArchivo = aTiposDispositivo[iModeloSeleccionado].sArchivoConfiguracion;
    srLeerArchivoConfiguracionTipo(sArchivo);
    if (bSoloModelo)
        srConstruirModelo();
    else
        srCargarPropiedades();
}

} // namespace

class TstModeloDemos : public QObject {
    Q_OBJECT

    CarpetaPrueba *m_pCarpeta = nullptr;

private slots:
    void initTestCase()
    {
        m_pCarpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(m_pCarpeta->valida());
        MensajesPrueba mensajes;
        QVERIFY(fbLeerCatalogo([](int) { return true; }));
        QCOMPARE(mensajes.cuenta(), 0);
        for (const char *s : {"ZR1", "ZR2", "ZR2R", "ZMR", "ZWB"})
            QVERIFY2(fiModelo(QString::fromLatin1(s)) >= 0, s);
    }
    void cleanupTestCase() { delete m_pCarpeta; }

    void init()
    {
        srReiniciarEstado(true);
        srInstalarPanelesDeRegistro();
    }

    // Groups, property counts and windows of every demo model.
    void grupos_data()
    {
        QTest::addColumn<QString>("sModelo");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QList<int>>("propiedades");        // after the compound split
        QTest::addColumn<QList<int>>("propiedadesFinales"); // after the formats (alarm splits)
        QTest::addColumn<QList<int>>("minimas");
        QTest::addColumn<QList<int>>("maximas");
        const QStringList g4{"IDENTIFICACION", "MEDICIONES", "CONFIGURACION", "HISTORICO"};
        QTest::newRow("ZR1") << "ZR1" << g4 << QList<int>{7, 31, 14, 100} << QList<int>{7, 31, 14, 100}
                             << QList<int>{0, 8, 30, 1000} << QList<int>{6, 23, 39, 2599};
        QTest::newRow("ZR2") << "ZR2" << g4 << QList<int>{9, 48, 14, 100} << QList<int>{9, 48, 14, 100}
                             << QList<int>{0, 8, 30, 1000} << QList<int>{6, 29, 39, 2599};
        QTest::newRow("ZR2R") << "ZR2R" << g4 << QList<int>{9, 48, 29, 100} << QList<int>{9, 48, 29, 100}
                              << QList<int>{0, 8, 30, 1000} << QList<int>{6, 29, 51, 2599};
        QTest::newRow("ZMR") << "ZMR" << (g4 + QStringList{"HISTORICO_DETALLE"})
                             << QList<int>{12, 43, 34, 100, 53} << QList<int>{12, 43, 34, 100, 69}
                             << QList<int>{0, 8, 40, 1000, 1000} << QList<int>{7, 37, 61, 2599, 1079};
        QTest::newRow("ZWB") << "ZWB" << g4 << QList<int>{6, 25, 8, 50} << QList<int>{6, 25, 8, 50}
                             << QList<int>{0, 8, 30, 1000} << QList<int>{3, 15, 37, 1799};
    }
    void grupos()
    {
        QFETCH(QString, sModelo);
        QFETCH(QStringList, grupos);
        QFETCH(QList<int>, propiedades);
        QFETCH(QList<int>, propiedadesFinales);
        QFETCH(QList<int>, minimas);
        QFETCH(QList<int>, maximas);
        MensajesPrueba mensajes;
        for (bool bSoloModelo : {true, false}) {
            srSeleccionar(sModelo, bSoloModelo);
            QCOMPARE(mensajes.cuenta(), 0);
            QCOMPARE(int(iNumeroGrupos), grupos.size());
            QCOMPARE(aGrupos.size(), grupos.size() + 1);
            const QList<int> &cuentas = bSoloModelo ? propiedades : propiedadesFinales;
            for (int i = 0; i < grupos.size(); ++i) {
                const tGrupo &g = aGrupos[i];
                QCOMPARE(g.sNombre, grupos[i]);
                QCOMPARE(int(g.iNumeroPropiedades), cuentas[i]);
                QCOMPARE(g.Propiedades.size(), cuentas[i] + 1);
                QCOMPARE(g.lDireccionMinima, minimas[i]);
                QCOMPARE(g.lDireccionMaxima, maximas[i]);
                QCOMPARE(int(g.iLimiteValores), maximas[i] - minimas[i] + 5);
                QCOMPARE(g.lValores.size(), g.iLimiteValores + 1);
                QVERIFY(g.bUsado[0]);
            }
        }
        // The panels saw every property once, numbered over all groups.
        int iTotal = 0;
        for (int n : propiedadesFinales) iTotal += n;
        const QStringList &l = PanelesDeRegistro().llamadas;
        QCOMPARE(int(std::count_if(l.begin(), l.end(),
                                   [](const QString &s) { return s.startsWith("CargarObjetosPropiedad"); })),
                 iTotal);
        QVERIFY(l.contains(QStringLiteral("CargarObjetosPropiedad %1 %2 %3")
                               .arg(grupos.size() - 1).arg(propiedadesFinales.last() - 1).arg(iTotal - 1)));
        QCOMPARE(PanelesDeRegistro().titulos, grupos);
    }

    void zmr_propiedades()
    {
        MensajesPrueba mensajes;
        srSeleccionar(QStringLiteral("ZMR"), false);
        // Model list and the five fields of the configuration word.
        const qint16 iId = fiGrupo("IDENTIFICACION");
        const tPropiedad *pModelo = fpPorNombre(iId, "Modelo");
        QVERIFY(pModelo);
        QCOMPARE(pModelo->iControlLectura, qint16(16));
        QVERIFY(pModelo->iNumeroOpciones > 0);
        QCOMPARE(pModelo->sOpciones.size(), pModelo->iNumeroOpciones + 1);
        const tPropiedad *pF1 = fpPropiedad(iId, "F1.4");
        QVERIFY(pF1);
        QCOMPARE(pF1->sTipoFormato, QStringLiteral("F1"));
        QCOMPARE(pF1->lDireccion, 1);
        QVERIFY(pF1->bCampoDeBits);
        QVERIFY(pF1->sNombre.startsWith("Configuracion."));
        QCOMPARE(pF1->iColumnaTabla, qint16(-1));   // a part examined again by the split
        // Scaled voltage, in its subgroup.
        const qint16 iMed = fiGrupo("MEDICIONES");
        const tPropiedad *pV1 = fpPorNombre(iMed, "V1");
        QVERIFY(pV1);
        QCOMPARE(pV1->iOperacion, qint16(2));
        QCOMPARE(pV1->sFactor, QStringLiteral("10"));
        QCOMPARE(pV1->iOperacionTCExterno, qint16(2));
        QCOMPARE(pV1->sSubgrupo, QStringLiteral("VOLTAJES"));
        QCOMPARE(pV1->sUnidadMostrada, QStringLiteral("V"));
        const tPropiedad *pPuntero = fpPropiedad(iMed, "F14.1");
        QVERIFY(pPuntero);
        QVERIFY(pPuntero->sNombre.startsWith("Puntero Historico"));
        QCOMPARE(pPuntero->sUnidadMostrada, QString());   // "-1" in the map
        // The hidden register is not in the model.
        QVERIFY(!fpPorNombre(iMed, "Reservado"));
        QVERIFY(!aGrupos[iMed].bUsado[32 - aGrupos[iMed].lDireccionMinima]);
        // The alarm word F58 in 18 flags at one address.
        for (int n = 0; n < 18; ++n) {
            const tPropiedad *p = fpPropiedad(iMed, QStringLiteral("F58.%1").arg(n));
            QVERIFY(p);
            QCOMPARE(p->lDireccion, 24);
        }
        // Subgroups in order of first appearance.
        QCOMPARE(aGrupos[iMed].Subgrupos[0].sNombre, QStringLiteral("HISTORICO"));
        QCOMPARE(aGrupos[iMed].Subgrupos[1].sNombre, QStringLiteral("CORRIENTES"));
        // History table: 20 records of 5 fields; element e, part 0 at position 5e.
        const qint16 iHis = fiGrupo("HISTORICO");
        const tGrupo &h = aGrupos[iHis];
        for (int e : {0, 1, 19}) {
            const tPropiedad &p = h.Propiedades[5 * e];
            QVERIFY(p.bRango);
            QCOMPARE(int(p.iIndiceRango), e);
            QCOMPARE(int(p.iFilaTabla), e);
            QCOMPARE(p.lDireccionInicio, 1000);
            QCOMPARE(p.lDireccionFin, 2599);
            QCOMPARE(p.sTipoFormato, QStringLiteral("F47A"));
            QCOMPARE(p.sSubgrupo, QStringLiteral("REGISTRO DE FALLAS"));
            // The history table placed the field in its record and sent it through again.
            QCOMPARE(p.lDireccion, 1000 + 80 * e + 3);
            QCOMPARE(p.iColumnaTabla, qint16(0));
            QVERIFY(p.bDireccionDeBase);
            QVERIFY(p.sFormato != QStringLiteral("F47A.0"));
        }
        for (int a = 1000; a <= 2599; ++a)
            QVERIFY(h.bUsado[a - h.lDireccionMinima]);
        QCOMPARE(h.iNumeroSubgrupos, qint16(0));   // a range registers no subgroup
        // The complementary group carries the split alarm word of its record.
        const qint16 iDet = fiGrupo("HISTORICO_DETALLE");
        int iAlarmas = 0;
        for (qint16 k = 0; k < aGrupos[iDet].iNumeroPropiedades; ++k)
            if (aGrupos[iDet].Propiedades[k].sFormato.startsWith("F51.")) ++iAlarmas;
        QCOMPARE(iAlarmas, 17);
    }

    void zmr_configuracionTipo()
    {
        PanelesDeRegistro().srLimpiar();
        srSeleccionar(QStringLiteral("ZMR"), true);
        const auto &c = tConfiguracionHistorico;
        QVERIFY(c.bUtilizarHistorico);   // "Sí" in the file (Latin-1)
        QCOMPARE(c.sGrupoHistorico, QStringLiteral("HISTORICO"));
        QCOMPARE(c.sGrupoComplementarioHistorico, QStringLiteral("HISTORICO_DETALLE"));
        QCOMPARE(c.iDireccionPunteroHistorico, qint16(8));
        QCOMPARE(c.sFormatoPunteroHistorico, QStringLiteral("F14.1"));
        QCOMPARE(c.iDireccionTotalFallas, qint16(9));
        QCOMPARE(c.iDireccionEstado, qint16(23));
        QCOMPARE(c.sFormatoEstado, QStringLiteral("F10"));
        QCOMPARE(c.iNumeroLineasHistorico, qint16(20));
        QCOMPARE(tDesbalance.sDesbalanceCorriente[0], QStringLiteral("I1"));
        QCOMPARE(tDesbalance.sDesbalanceVoltaje[2], QStringLiteral("V3"));
        QVERIFY(PanelesDeRegistro().bComboVisible);
        // The unbalance names are property names of the model.
        const qint16 iMed = fiGrupo("MEDICIONES");
        for (const QString &s : tDesbalance.sDesbalanceCorriente)
            if (!s.isEmpty()) QVERIFY2(fpPorNombre(iMed, s), qPrintable(s));
        // A model without a complementary group after it: nothing of ZMR stays.
        PanelesDeRegistro().srLimpiar();
        srSeleccionar(QStringLiteral("ZR1"), true);
        QCOMPARE(tConfiguracionHistorico.sGrupoComplementarioHistorico, QString());
        QCOMPARE(tDesbalance.sDesbalanceCorriente[0], QString());
        QCOMPARE(tConfiguracionHistorico.sFormatoPunteroHistorico, QStringLiteral("F14.0"));
        QVERIFY(!PanelesDeRegistro().bComboVisible);
    }

    void agruparPorColumna1_yOcultas()
    {
        bAgruparPorSubgrupos = false;
        bMostrarVariablesOcultas = true;
        srSeleccionar(QStringLiteral("ZR1"), true);
        QCOMPARE(iNumeroGrupos, qint16(4));
        QCOMPARE(aGrupos[fiGrupo("MEDICIONES")].iNumeroPropiedades, qint16(32));   // "Reservado" shown
        QCOMPARE(aGrupos[fiGrupo("CONFIGURACION")].iNumeroPropiedades, qint16(15));
        // Grouped by column 1, only range elements carry a subgroup name.
        QCOMPARE(aGrupos[fiGrupo("MEDICIONES")].Propiedades[0].sSubgrupo, QString());
        QCOMPARE(aGrupos[fiGrupo("HISTORICO")].Propiedades[0].sSubgrupo, QStringLiteral("REGISTRO DE FALLAS"));
    }
};

QTEST_MAIN(TstModeloDemos)
#include "tst_modelo_demos.moc"
