// Property model: records, compound codes, format driver, type configuration and the builder.
#include "app/reinicio.h"
#include "paneles_registro.h"
#include "catalogue/catalogo.h"
#include "catalogue/compuesto.h"
#include "catalogue/configuracion_tipo.h"
#include "formats/constructor.h"
#include "formats/formato.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "catalogue/moneda.h"
#include "catalogue/paneles.h"
#include "formats/fila.h"

#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include <QtTest>

// Map lines are written with only the columns a case needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// One register-map line; columns not given stay as an ordinary visible register.
struct Reg {
    // The fields are positional for aggregate initialisation. The brace lists in the cases fill,
    // in order, group, address, name, format, access, interest group, subgroup, scale, external
    // scale, unit and description. Reordering these fields silently changes what every case
    // builds.
    QString sGrupo;
    QString sDireccion;
    QString sNombre;
    QString sFormato = QStringLiteral("F2");
    QString sAcceso = QStringLiteral("R");
    QString sGrupoInteres;       // defaults to the group
    QString sSubgrupo = QStringLiteral("SUB");
    QString sEscala;
    // Copied into the record's sEscalaTCExterno rather than into a field of the same name.
    QString sEscalaTC;
    QString sUnidadMostrada = QStringLiteral("V");
    // Left empty, the record's description falls back to the name (see fRegistro). The
    // configuration cases set it to look registers up by description.
    QString sDescripcion;
};

// Turns one test line into the catalogue's register record. Columns the cases never vary get fixed
// values: range 0..100, step 1 and factory value 7. constructor_propiedadPresets reads the 7 and
// the 100 back after the build.
tRegistroMapa fRegistro(const Reg &r)
{
    tRegistroMapa m;
    m.sGrupo = r.sGrupo;
    m.sDireccion = r.sDireccion;
    // A dash marks a written range such as 100-109. A range gets -1 as its single address and
    // keeps the written text in sDireccion.
    m.bRango = r.sDireccion.contains(QLatin1Char('-'));
    // An address that does not parse as a number gives 0, as QString::toInt returns on failure.
    m.lDireccion = m.bRango ? -1 : r.sDireccion.toInt();
    m.sDescripcion = r.sDescripcion.isEmpty() ? r.sNombre : r.sDescripcion;
    m.sNombre = r.sNombre;
    m.sAcceso = r.sAcceso;
    m.dMin = 0;
    m.dMax = 100;
    m.iPaso = 1;
    m.sEscala = r.sEscala;
    m.sEscalaTCExterno = r.sEscalaTC;
    m.sUnidadMostrada = r.sUnidadMostrada;
    m.sTipoFormato = r.sFormato;
    m.dValorFabrica = 7;
    // The test uses isNull, not isEmpty. Reg{"ID","6","SinInteres","F2","R",""} passes an explicit
    // empty string, which is not null, so that line gets an empty interest group. Only a column
    // left out of the brace list takes the group.
    m.sGrupoInteres = r.sGrupoInteres.isNull() ? r.sGrupo : r.sGrupoInteres;
    m.sSubgrupo = r.sSubgrupo;
    return m;
}

// Puts a map into catalogue position 0 and selects it, with the model unloaded.
void srFijarMapa(const QVector<Reg> &registros, qint16 iTipo = 5, const QString &sClave = QStringLiteral("PRUEBA"))
{
    // Entry 0 is overwritten in place with a default-constructed type first, so records and counts
    // from an earlier case cannot survive into this one.
    tTipoDispositivo &t = aTiposDispositivo[0];
    t = tTipoDispositivo();
    t.sTipoInterno = sClave;
    t.sArchivoMapa = QStringLiteral("mapa_prueba.txt");
    t.iTipoDispositivo = iTipo;
    t.Registros.clear();
    for (const Reg &r : registros)
        t.Registros << fRegistro(r);
    // An empty record is appended after the real ones while iNumeroRegistros counts only the real
    // ones. The list therefore holds one more entry than the count: the same one-spare layout the
    // cases check on groups and properties.
    t.Registros << tRegistroMapa();
    t.iNumeroRegistros = static_cast<qint16>(registros.size());
    iModeloSeleccionado = 0;
    // The model is emptied after the map is selected. The next srCargarPropiedades or
    // srConstruirModelo then builds from this map instead of finding groups left by an earlier
    // case.
    srVaciarModelo();
}

// A group of properties with the given codes, built by hand (for the split and the driver).
void srFijarGrupos(const QVector<QStringList> &grupos)
{
    // Emptied first, so only the groups described here exist before the split or the driver runs.
    srVaciarModelo();
    // The +1 keeps a spare group after the last counted one, the layout the builder leaves
    // (constructor_gruposEnOrdenDelMapa expects aGrupos.size() to be iNumeroGrupos + 1).
    aGrupos.resize(grupos.size() + 1);
    for (int i = 0; i < grupos.size(); ++i) {
        tGrupo &g = aGrupos[i];
        g.sNombre = QStringLiteral("G%1").arg(i);
        // One spare property after the counted ones. separar_insertaPartesEnSuSitio checks that
        // this spare is still empty after the split.
        g.Propiedades.resize(grupos[i].size() + 1);
        for (int k = 0; k < grupos[i].size(); ++k) {
            // sFormato and sTipoFormato start equal. The split and the driver rewrite sFormato,
            // while sTipoFormato keeps the code first given (asignar_dosPasadas expects "PRUEBA.0"
            // there after sFormato became "F0").
            g.Propiedades[k].sFormato = grupos[i][k];
            g.Propiedades[k].sTipoFormato = grupos[i][k];
            g.Propiedades[k].sNombre = QStringLiteral("P%1").arg(k);
            // Every column starts at 0. A case can then tell which properties the split reset to
            // -1 and which it left alone.
            g.Propiedades[k].iColumnaTabla = 0;
        }
        g.iNumeroPropiedades = static_cast<qint16>(grupos[i].size());
    }
    iNumeroGrupos = static_cast<qint16>(grupos.size());
}

// Reads only up to iNumeroPropiedades, so the spare element after the counted properties never
// appears in the returned list.
QStringList flCodigos(qint16 i)
{
    QStringList l;
    for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k)
        l << aGrupos[i].Propiedades[k].sFormato;
    return l;
}

} // namespace

// Qt Test runs each private slot as one case, with init before each. The cases share the
// module-wide model (aGrupos, iNumeroGrupos, aTiposDispositivo, the configuration records and
// flags), so each case relies on init putting that state back to its defaults.
class TstModelo : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // State is reset before the recording panels are installed. Each case therefore starts
        // from default flags such as bAgruparPorSubgrupos, and the panel calls the builder cases
        // inspect go to the recorder.
        srReiniciarEstado();
        srInstalarPanelesDeRegistro();
    }

    // --- Currency --------------------------------------------------------------------------

    void moneda_redondeaAMitadPar()
    {
        // Amounts are kept in ten-thousandths. 1.23456 gives 12345.6 units, which rounds to 12346.
        // -1.23454 gives -12345.4, which rounds to -12345.
        QCOMPARE(Moneda(1.23456).unidades(), qint64(12346));
        QCOMPARE(Moneda(-1.23454).unidades(), qint64(-12345));
        QCOMPARE(Moneda(2).unidades(), qint64(20000));
        // The integer constructors scale exactly: 65535 times 10000 gives 655350000.
        QCOMPARE(Moneda(quint16(65535)).unidades(), qint64(655350000));
        QCOMPARE(Moneda(4294967295u).aDouble(), 4294967295.0);   // a two-register word, exact
        // aEntero rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
        QCOMPARE(Moneda(2.5).aEntero(), qint64(2));
        QCOMPARE(Moneda(3.5).aEntero(), qint64(4));
        // desdeUnidades takes raw ten-thousandths, so 5 units read back as 0.0005.
        QCOMPARE(Moneda::desdeUnidades(5).aDouble(), 0.0005);
        // Nonsense doubles do not overflow the fixed point.
        QCOMPARE(Moneda(std::numeric_limits<double>::quiet_NaN()).unidades(), qint64(0));
        QVERIFY(Moneda(1e300).unidades() > 0);
    }

    // --- Field and register counts ---------------------------------------------------------

    void camposPorFormato_data()
    {
        QTest::addColumn<QString>("sCodigo");
        QTest::addColumn<int>("iTipo");
        QTest::addColumn<int>("iCampos");
        // The F1 rows vary only the device type, and the expected count changes with it: 1 field
        // for type 1, 3 for type 2, 5 for type 13. Every other row uses type 1.
        QTest::newRow("F1 tipo 1") << "F1" << 1 << 1;
        QTest::newRow("F1 tipo 2") << "F1" << 2 << 3;
        QTest::newRow("F1 tipo 16") << "F1" << 16 << 2;
        QTest::newRow("F1 tipo 12") << "F1" << 12 << 4;
        QTest::newRow("F1 tipo 13") << "F1" << 13 << 5;
        QTest::newRow("F1 tipo 15") << "F1" << 15 << 3;
        QTest::newRow("F1 tipo 9") << "F1" << 9 << 1;
        QTest::newRow("F12") << "F12" << 1 << 8;
        // A code that already names a part, such as F12.3, counts as one field, while plain F12
        // counts 8.
        QTest::newRow("F12.3 parte") << "F12.3" << 1 << 1;
        QTest::newRow("F18A") << "F18A" << 1 << 14;
        QTest::newRow("F27A") << "F27A" << 1 << 1;
        QTest::newRow("F47") << "F47" << 1 << 80;
        QTest::newRow("F47B") << "F47B" << 1 << 53;
        QTest::newRow("F57") << "F57" << 1 << 63;
        QTest::newRow("M12S") << "M12S" << 1 << 2;
        // Matching is exact. Lower case and a trailing blank fall back to 1 field, like the
        // unknown F99.
        QTest::newRow("minusculas") << "f12" << 1 << 1;
        QTest::newRow("blanco") << "F12 " << 1 << 1;
        QTest::newRow("desconocido") << "F99" << 1 << 1;
    }
    void camposPorFormato()
    {
        QFETCH(QString, sCodigo);
        QFETCH(int, iTipo);
        QFETCH(int, iCampos);
        // The explicit-type form is checked first. After srPresetIdentificacionModelo, the
        // one-argument form must give the same count from the identified model's type.
        QCOMPARE(int(fiCamposPorFormato(sCodigo, static_cast<qint16>(iTipo))), iCampos);
        srPresetIdentificacionModelo(QStringLiteral("X"), static_cast<qint16>(iTipo));
        QCOMPARE(int(fiCamposPorFormato(sCodigo)), iCampos);
    }

    void registrosPorFormato_data()
    {
        QTest::addColumn<QString>("sCodigo");
        QTest::addColumn<int>("iRegistros");
        // The part suffix is dropped before lookup, so F14.1 counts as F14 and F47A.3 as F47A.
        QTest::newRow("F14.1 cuenta como F14") << "F14.1" << 1;
        QTest::newRow("F47A.3") << "F47A.3" << 80;
        QTest::newRow("F52") << "F52" << 1;
        QTest::newRow("F5") << "F5" << 2;
        QTest::newRow("T2") << "T2" << 3;
        QTest::newRow("M12S.1") << "M12S.1" << 5;
        QTest::newRow("F48") << "F48" << 8;
        QTest::newRow("F50.4") << "F50.4" << 16;
        // Only the first point cuts: F12.0.1 is looked up as F12, which gives 5 registers, a
        // different table from the 8 fields that fiCamposPorFormato gives F12.
        QTest::newRow("F12.0.1 corta en el primer punto") << "F12.0.1" << 5;
        // An empty code gives 1. A leading point leaves nothing before the cut, so ".F5" also
        // gives 1 rather than F5's 2.
        QTest::newRow("vacio") << "" << 1;
        QTest::newRow("punto inicial") << ".F5" << 1;
    }
    void registrosPorFormato()
    {
        QFETCH(QString, sCodigo);
        QFETCH(int, iRegistros);
        // A copy is taken before the call, so a lookup that stripped the suffix through the
        // reference would fail the next comparison.
        const QString sAntes = sCodigo;
        QCOMPARE(int(fiRegistrosPorFormato(sCodigo)), iRegistros);
        QCOMPARE(sCodigo, sAntes);   // the caller's code keeps its suffix
    }

    // --- Split ------------------------------------------------------------------------------

    void separar_insertaPartesEnSuSitio()
    {
        // Only F12, at index 2, is compound here. Its 8 parts F12.0..F12.7 replace it in place, so
        // 4 codes become 4 - 1 + 8 = 11.
        srFijarGrupos({{"F2", "F3", "F12", "F4"}});
        aGrupos[0].Propiedades[2].lDireccion = 300;
        aGrupos[0].Propiedades[2].sNombre = QStringLiteral("Falla");
        // The address, name and block are set on the original so the loop below can check that
        // every part inherits them.
        aGrupos[0].Propiedades[2].lBloque = {1, 2, 3};
        // An empty code asks for every compound code in every group, with table-cell marking off
        // and a base column of 0.
        srSeparar(QString(), false, 0);
        QCOMPARE(aGrupos[0].iNumeroPropiedades, qint16(11));
        QCOMPARE(aGrupos[0].Propiedades.size(), 12);   // one spare
        QCOMPARE(flCodigos(0), QStringList({"F2", "F3", "F12.0", "F12.1", "F12.2", "F12.3", "F12.4",
                                            "F12.5", "F12.6", "F12.7", "F4"}));
        for (int k = 2; k <= 9; ++k) {
            QCOMPARE(aGrupos[0].Propiedades[k].lDireccion, 300);
            QCOMPARE(aGrupos[0].Propiedades[k].sNombre, QStringLiteral("Falla"));
            QCOMPARE(aGrupos[0].Propiedades[k].lBloque, QVector<qint32>({1, 2, 3}));
        }
        // Part 0 keeps its column, every other property examined gets -1.
        QCOMPARE(aGrupos[0].Propiedades[2].iColumnaTabla, qint16(0));
        // Indexes 0 and 1 sit before the split and 10 after it, while 3 and 9 are later parts. All
        // are examined and reset, while part 0 at index 2 keeps its column.
        for (int k : {0, 1, 3, 9, 10})
            QCOMPARE(aGrupos[0].Propiedades[k].iColumnaTabla, qint16(-1));
        QCOMPARE(aGrupos[0].Propiedades[11].sFormato, QString());
    }

    void separar_F1SegunTipo_data()
    {
        QTest::addColumn<int>("iTipo");
        QTest::addColumn<QStringList>("codigos");
        // The split of F1 follows the identified type, matching fiCamposPorFormato: type 1 stays
        // one property, type 13 gives five parts and type 10 gives two.
        QTest::newRow("tipo 1 sin partir") << 1 << QStringList{"F1"};
        QTest::newRow("tipo 13 cinco partes") << 13 << QStringList{"F1.0", "F1.1", "F1.2", "F1.3", "F1.4"};
        QTest::newRow("tipo 10 dos partes") << 10 << QStringList{"F1.0", "F1.1"};
    }
    void separar_F1SegunTipo()
    {
        QFETCH(int, iTipo);
        QFETCH(QStringList, codigos);
        srPresetIdentificacionModelo(QStringLiteral("X"), static_cast<qint16>(iTipo));
        srFijarGrupos({{"F1"}});
        srSeparar(QString(), false, 0);
        QCOMPARE(flCodigos(0), codigos);
        // An F1 that is not split is still examined, so its column is reset to -1.
        if (codigos.size() == 1)
            QCOMPARE(aGrupos[0].Propiedades[0].iColumnaTabla, qint16(-1));
    }

    void separar_registrosYCompuestosSimples()
    {
        srFijarGrupos({{"F47", "F27", "F27A", "F49", "F12.3"}});
        srSeparar(QString(), false, 0);
        const QStringList c = flCodigos(0);
        // F47 becomes 80 parts and F27 five. F27A, F49 and the already-suffixed F12.3 stay single,
        // adding 3.
        QCOMPARE(c.size(), 80 + 5 + 3);
        QCOMPARE(c.first(), QStringLiteral("F47.0"));
        QCOMPARE(c[79], QStringLiteral("F47.79"));
        QCOMPARE(c[80], QStringLiteral("F27.0"));
        QCOMPARE(c[84], QStringLiteral("F27.4"));
        QCOMPARE(c.mid(85), QStringList({"F27A", "F49", "F12.3"}));
    }

    void separar_unCodigoEnTodosLosGrupos()
    {
        // Only F51 is named, and it appears in both groups. Every occurrence is split into
        // F51.0..F51.16, 17 parts each.
        srFijarGrupos({{"F2", "F51", "F58"}, {"F51", "F12"}});
        aGrupos[0].Propiedades[1].iColumnaTabla = 4;
        aGrupos[1].Propiedades[0].iColumnaTabla = 9;
        aGrupos[1].Propiedades[0].bTipoSinControles = true;
        // With marking off, parts take the original's column (4 in group 0, 9 in group 1). The
        // parts after the first do not inherit bTipoSinControles.
        srSeparar(QStringLiteral("F51"), false, 28);
        // Group 0 goes from 3 properties to F2, 17 parts and F58. Group 1 goes from 2 to 17 parts
        // and F12.
        QCOMPARE(aGrupos[0].iNumeroPropiedades, qint16(1 + 17 + 1));
        QCOMPARE(aGrupos[1].iNumeroPropiedades, qint16(17 + 1));
        QCOMPARE(aGrupos[0].Propiedades[1].sFormato, QStringLiteral("F51.0"));
        QCOMPARE(aGrupos[0].Propiedades[17].sFormato, QStringLiteral("F51.16"));
        for (int k = 1; k <= 17; ++k)
            QCOMPARE(aGrupos[0].Propiedades[k].iColumnaTabla, qint16(4));
        for (int k = 1; k < 17; ++k) {
            QCOMPARE(aGrupos[1].Propiedades[k].iColumnaTabla, qint16(9));
            QVERIFY(!aGrupos[1].Propiedades[k].bTipoSinControles);
        }
        // Other codes untouched: not split, column not reset.
        QCOMPARE(aGrupos[0].Propiedades[18].sFormato, QStringLiteral("F58"));
        // F2's column stays 0. With a named code, properties of other codes are not reset, unlike
        // the empty-code split.
        QCOMPARE(aGrupos[0].Propiedades[0].iColumnaTabla, qint16(0));
        QCOMPARE(aGrupos[1].Propiedades[17].sFormato, QStringLiteral("F12"));
    }

    void separar_marcaCeldasDeTabla()
    {
        srFijarGrupos({{"F13", "F2"}});
        // With marking on and base 28, each part is flagged as a table cell and its column counts
        // up from the base: F13.0 at 28, F13.1 at 29.
        srSeparar(QStringLiteral("F13"), true, 28);
        QCOMPARE(flCodigos(0), QStringList({"F13.0", "F13.1", "F2"}));
        QVERIFY(aGrupos[0].Propiedades[0].bTipoSinControles);
        QVERIFY(aGrupos[0].Propiedades[1].bTipoSinControles);
        QCOMPARE(aGrupos[0].Propiedades[0].iColumnaTabla, qint16(28));
        QCOMPARE(aGrupos[0].Propiedades[1].iColumnaTabla, qint16(29));
        QVERIFY(!aGrupos[0].Propiedades[2].bTipoSinControles);
    }

    void separar_codigoAusenteNoCambiaNada()
    {
        srFijarGrupos({{"F2", "F12"}});
        // F51 is absent, so neither the codes nor the columns change.
        srSeparar(QStringLiteral("F51"), false, 28);
        QCOMPARE(flCodigos(0), QStringList({"F2", "F12"}));
        QCOMPARE(aGrupos[0].Propiedades[1].iColumnaTabla, qint16(0));
    }

    // --- Driver -----------------------------------------------------------------------------

    void codigoModelo_data()
    {
        QTest::addColumn<QString>("sFormato");
        QTest::addColumn<int>("iTipo");
        QTest::addColumn<QString>("sTablas");
        // A converted code has the form F1.<table name>.<letter>, and the letter follows the part:
        // .0 gives A, .1 B, .2 C, .3 D, .4 E. Plain F1 converts only under type 1, which does not
        // split it, while a part code converts under the types listed below.
        QTest::newRow("tipo 1 F1") << "F1" << 1 << "F1.ZR1.A";
        QTest::newRow("tipo 1 F1.0 sin cambio") << "F1.0" << 1 << "F1.0";
        QTest::newRow("tipo 2 F1 sin cambio") << "F1" << 2 << "F1";
        QTest::newRow("tipo 2 F1.2") << "F1.2" << 2 << "F1.ZR2.C";
        QTest::newRow("tipo 3 F1.0") << "F1.0" << 3 << "F1.ZR2_LN.A";
        QTest::newRow("tipo 4 F1.1") << "F1.1" << 4 << "F1.ZR1+.B";
        // Type 4 has no entry for part 2, so the code comes back unchanged.
        QTest::newRow("tipo 4 F1.2 no listado") << "F1.2" << 4 << "F1.2";
        QTest::newRow("tipo 10 F1.1") << "F1.1" << 10 << "F1.ZKA_T.B";
        // Type 16 converts exactly as type 10 does.
        QTest::newRow("tipo 16 como 10") << "F1.1" << 16 << "F1.ZKA_T.B";
        QTest::newRow("tipo 11 F1.0") << "F1.0" << 11 << "F1.ZKA_S.A";
        QTest::newRow("tipo 12 F1.3") << "F1.3" << 12 << "F1.ZR3.D";
        QTest::newRow("tipo 13 F1.4") << "F1.4" << 13 << "F1.ZMR.E";
        QTest::newRow("tipo 14 F1.2") << "F1.2" << 14 << "F1.ZWB.C";
        QTest::newRow("tipo 15 F1.0") << "F1.0" << 15 << "F1.ZWBT.A";
        QTest::newRow("tipo 17 F1.3") << "F1.3" << 17 << "F1.ZR3_MV.D";
        // Type 7 has no table, and codes other than F1 are never converted, even under type 13.
        QTest::newRow("tipo 7 sin cambio") << "F1.0" << 7 << "F1.0";
        QTest::newRow("F12 nunca") << "F12" << 13 << "F12";
        QTest::newRow("F11.1 nunca") << "F11.1" << 13 << "F11.1";
    }
    void codigoModelo()
    {
        QFETCH(QString, sFormato);
        QFETCH(int, iTipo);
        QFETCH(QString, sTablas);
        QCOMPARE(fsCodigoFormatoModelo(sFormato, static_cast<qint16>(iTipo)), sTablas);
    }

    void asignar_F1DeTipo1()
    {
        srPresetIdentificacionModelo(QStringLiteral("ZR1"), 1);
        srFijarGrupos({{"F1"}});
        aGrupos[0].Propiedades[0].sNombre = QStringLiteral("Config");
        // The arguments are the group index and the property index within it.
        srAsignarFormato(0, 0);
        const tPropiedad &p = aGrupos[0].Propiedades[0];
        // sFormato keeps the map's code. The converted code used for the lookup is left in the
        // global sCodigoFormato.
        QCOMPARE(p.sFormato, QStringLiteral("F1"));   // the map's code stays
        QCOMPARE(sCodigoFormato, QStringLiteral("F1.ZR1.A"));
        // The driver appends a part name to the map's name instead of replacing it.
        QCOMPARE(p.sNombre, QStringLiteral("Config.Voltaje"));
        QCOMPARE(p.iControlLectura, qint16(16));
        QVERIFY(p.bCampoDeBits);
        QVERIFY(p.iNumeroOpciones > 0);
        // The options arrays hold the counted options plus one spare at the end, with an empty
        // text and a zero value.
        QCOMPARE(p.sOpciones.size(), p.iNumeroOpciones + 1);
        QCOMPARE(p.sOpciones.last(), QString());
        QCOMPARE(p.dOpciones.last(), 0.0);
    }

    void asignar_codigoDesconocidoNoHeredaLosTipos()
    {
        // F0 is assigned first so the options it sets are present when F47.3, which no table row
        // matches, is assigned next.
        srFijarGrupos({{"F0", "F47.3"}});
        aGrupos[0].Propiedades[1].iTipoValor = 3;
        aGrupos[0].Propiedades[1].iModoLectura = 13;
        srAsignarFormato(0, 0);
        QCOMPARE(aGrupos[0].Propiedades[0].iControlLectura, qint16(16));
        QVERIFY(aGrupos[0].Propiedades[0].iNumeroOpciones > 0);
        srAsignarFormato(0, 1);
        const tPropiedad &p = aGrupos[0].Propiedades[1];
        // Every field the driver owns goes back to its default rather than keeping F0's values: no
        // controls, no options (but still one spare slot), no out-of-range text, multiplier 1 and
        // offset 0.
        QCOMPARE(p.iControlLectura, qint16(0));
        QCOMPARE(p.iControlEscritura, qint16(0));
        QCOMPARE(p.iNumeroOpciones, qint16(0));
        QCOMPARE(p.sOpciones.size(), 1);
        QCOMPARE(p.dOpciones.size(), 1);
        QCOMPARE(p.sTextoFueraDeRango, QString());
        QVERIFY(!p.bCampoDeBits);
        QCOMPARE(p.iMultiplicadorEncadenado, qint16(1));
        QCOMPARE(p.iDesplazamientoRegistro, qint16(0));
        QVERIFY(!p.bEncadenarAnterior);
        // Record fields no row wrote keep what the record had.
        QCOMPARE(p.iTipoValor, qint16(3));
        QCOMPARE(p.iModoLectura, qint16(13));
    }

    void asignar_opcionesConUnaDeReserva()
    {
        srFijarGrupos({{"F0"}});
        srAsignarFormato(0, 0);
        const tPropiedad &p = aGrupos[0].Propiedades[0];
        const int n = p.iNumeroOpciones;
        // The property's options are compared one by one with the driver's global tables for the
        // last code, iNumeroOpcionesFormato, sOpcionesFormato and lValoresOpcionesFormato. Values
        // are compared as doubles.
        QCOMPARE(n, int(iNumeroOpcionesFormato));
        QCOMPARE(p.sOpciones.size(), n + 1);
        QCOMPARE(p.dOpciones.size(), n + 1);
        for (int m = 0; m < n; ++m) {
            QCOMPARE(p.sOpciones[m], sOpcionesFormato[m]);
            QCOMPARE(p.dOpciones[m], double(lValoresOpcionesFormato[m]));
        }
        QCOMPARE(p.sOpciones[n], QString());
        QCOMPARE(p.dOpciones[n], 0.0);
    }

    void asignar_dosPasadas()
    {
        // A re-map row sends the property through the tables again on its base code.
        formatos::tFila fila;
        // A test row for code PRUEBA.0 with ordinal 3, register offset 5, a new name and base code
        // F0, registered with srAgregarFilaPrueba.
        fila.sCodigo = "PRUEBA.0";
        fila.iOrdinal = 3;
        fila.iDesplazamiento = 5;
        fila.sNombreNuevo = "Campo Nuevo";
        fila.sCodigoBase = "F0";
        formatos::srAgregarFilaPrueba(fila);
        srPresetIdentificacionModelo(QStringLiteral("X"), 13);
        srFijarGrupos({{"PRUEBA.0", "F2"}});
        aGrupos[0].Propiedades[0].lDireccion = 100;
        srAsignarFormato(0, 0);
        const tPropiedad &p = aGrupos[0].Propiedades[0];
        QCOMPARE(p.sFormato, QStringLiteral("F0"));
        QCOMPARE(sCodigoFormato, QStringLiteral("F0"));
        QCOMPARE(p.sNombre, QStringLiteral("Campo Nuevo"));
        // The offset is added to the map address: 100 + 5 = 105. The ordinal becomes the table
        // column.
        QCOMPARE(p.lDireccion, 105);
        QCOMPARE(p.iColumnaTabla, qint16(3));
        QCOMPARE(p.iControlLectura, qint16(16));   // F0's attributes, from the second pass
        QVERIFY(p.iNumeroOpciones > 0);
        QCOMPARE(p.sTipoFormato, QStringLiteral("PRUEBA.0"));
        // A re-map that does not split adds no properties, so the count stays 2.
        QCOMPARE(aGrupos[0].iNumeroPropiedades, qint16(2));
    }

    void asignar_dosPasadasConSeparacion()
    {
        // A re-map row that splits the alarm word: the property array grows under the driver.
        formatos::tFila fila;
        fila.sCodigo = "PRUEBA.1";
        fila.sNombreNuevo = "Alarmas";
        fila.sCodigoBase = "F51";
        // The split flag asks the second pass to expand base code F51 into its 17 parts at the
        // property's position.
        fila.bSepararAlarma = true;
        formatos::srAgregarFilaPrueba(fila);
        QVector<QStringList> grupos{{"PRUEBA.1"}};
        for (int m = 0; m < 40; ++m) grupos[0] << "F2";   // enough to force a reallocation
        srFijarGrupos(grupos);
        // squeeze trims capacity to exactly the 42 elements (41 counted plus the spare). The 16
        // extra parts cannot fit in place, so the vector must reallocate during the call.
        aGrupos[0].Propiedades.squeeze();
        srAsignarFormato(0, 0);
        // The one re-mapped property becomes 17 parts: 41 - 1 + 17 = 57.
        QCOMPARE(aGrupos[0].iNumeroPropiedades, qint16(41 + 16));
        QCOMPARE(aGrupos[0].Propiedades[0].sFormato, QStringLiteral("F51.0"));
        QCOMPARE(aGrupos[0].Propiedades[16].sFormato, QStringLiteral("F51.16"));
        QCOMPARE(aGrupos[0].Propiedades[17].sFormato, QStringLiteral("F2"));
        // Only the first seven characters are compared, because each part's name may carry a
        // suffix after the new name.
        QCOMPARE(aGrupos[0].Propiedades[0].sNombre.left(7), QStringLiteral("Alarmas"));
    }

    void asignar_celdaDeTablaNoSeArrastra()
    {
        // A table-cell request left over from an earlier expansion does not mark this property.
        srFijarGrupos({{"F0"}});
        // The global flag is set by hand as if an earlier expansion had left it on.
        bCeldaTabla = true;
        srAsignarFormato(0, 0);
        QVERIFY(!aGrupos[0].Propiedades[0].bTipoSinControles);
    }

    // --- Builder ----------------------------------------------------------------------------

    void constructor_gruposEnOrdenDelMapa()
    {
        // With subgroup grouping off, groups come from the map's group column, in order of first
        // appearance. The later ID line "Version" still joins group 0.
        bAgruparPorSubgrupos = false;
        srFijarMapa({{"ID", "1", "Tipo"}, {"MEDICIONES", "10", "V1"}, {"ID", "2", "Version"},
                     {"CONFIGURACION", "20", "Ajuste"}});
        srCargarPropiedades();
        QCOMPARE(iNumeroGrupos, qint16(3));
        QCOMPARE(aGrupos.size(), 4);
        QCOMPARE(aGrupos[0].sNombre, QStringLiteral("ID"));
        QCOMPARE(aGrupos[1].sNombre, QStringLiteral("MEDICIONES"));
        QCOMPARE(aGrupos[2].sNombre, QStringLiteral("CONFIGURACION"));
        QCOMPARE(aGrupos[0].iNumeroPropiedades, qint16(2));
        QCOMPARE(aGrupos[0].Propiedades[1].sNombre, QStringLiteral("Version"));
        QCOMPARE(aGrupos[0].Propiedades.size(), 3);
        // Grouping by column 1: subgroups are not registered and no subgroup name is set.
        QCOMPARE(aGrupos[0].iNumeroSubgrupos, qint16(0));
        QCOMPARE(aGrupos[0].Propiedades[0].sSubgrupo, QString());
        const PanelesRegistro &r = PanelesDeRegistro();
        QCOMPARE(r.iTabs, 3);
        // Tabs are laid out 16 to a row, whatever the group count.
        QCOMPARE(r.iTabsPorFila, 16);
        QCOMPARE(r.titulos, QStringList({"ID", "MEDICIONES", "CONFIGURACION"}));
        QVERIFY(r.bVisible);
        QCOMPARE(r.iTab, 0);
        // iC runs over all groups.
        QVERIFY(r.llamadas.contains("CargarObjetosPropiedad 1 0 2"));
        QVERIFY(r.llamadas.contains("CargarObjetosPropiedad 2 0 3"));
        // Order of the panel calls for one group.
        const int a = r.llamadas.indexOf("PrepararPestanaGrupo 1");
        QCOMPARE(r.llamadas.mid(a, 5), QStringList({"PrepararPestanaGrupo 1", "TabCaption 1 MEDICIONES",
                                                    "NumerarSubgrupos 1", "CargarObjetosPropiedad 1 0 2",
                                                    "UbicarSubgrupos 1"}));
    }

    void constructor_agrupandoPorInteres()
    {
        // With subgroup grouping on, groups come from the interest-group column. Lines whose
        // access is "G" or whose interest group is empty are left out.
        bAgruparPorSubgrupos = true;
        // Fields in order: group, address, name, format, access "G", interest group OCULTOS. The
        // subgroup stays at its default.
        Reg oculto{"ID", "5", "Oculta", "F2", "G", "OCULTOS"};
        Reg sinInteres{"ID", "6", "SinInteres", "F2", "R", ""};
        srFijarMapa({sinInteres, oculto, {"ID", "1", "Tipo", "F2", "R", "IDENT", "S1"},
                     {"ID", "2", "Otra", "F2", "R", "IDENT", "S2"}, {"ID", "3", "Mas", "F2", "R", "IDENT", "S1"},
                     {"MED", "4", "V", "F2", "RG", "MEDIDAS", ""}});
        srCargarPropiedades();
        QCOMPARE(iNumeroGrupos, qint16(2));
        QCOMPARE(aGrupos[0].sNombre, QStringLiteral("IDENT"));
        QCOMPARE(aGrupos[1].sNombre, QStringLiteral("MEDIDAS"));   // "RG" is not hidden
        // S1 is registered once although two lines use it, so IDENT has S1 and S2, in order of
        // first appearance, plus a spare.
        QCOMPARE(aGrupos[0].iNumeroSubgrupos, qint16(2));
        QCOMPARE(aGrupos[0].Subgrupos[0].sNombre, QStringLiteral("S1"));
        QCOMPARE(aGrupos[0].Subgrupos[1].sNombre, QStringLiteral("S2"));
        QCOMPARE(aGrupos[0].Subgrupos.size(), 3);
        // Within IDENT the properties keep map order (Tipo, Otra, Mas), so index 2 is Mas in S1.
        QCOMPARE(aGrupos[0].Propiedades[2].sSubgrupo, QStringLiteral("S1"));
        // An empty subgroup name registers like any other.
        QCOMPARE(aGrupos[1].iNumeroSubgrupos, qint16(1));
        QCOMPARE(aGrupos[1].Subgrupos[0].sNombre, QString());
    }

    void constructor_ocultasVisiblesSiSePide()
    {
        // With hidden variables shown, the "G" line is no longer left out and its interest group
        // OCULTOS becomes a group.
        bMostrarVariablesOcultas = true;
        srFijarMapa({{"ID", "5", "Oculta", "F2", "G", "OCULTOS"}});
        srCargarPropiedades();
        QCOMPARE(iNumeroGrupos, qint16(1));
        QCOMPARE(aGrupos[0].sNombre, QStringLiteral("OCULTOS"));
    }

    void constructor_grupoSinPropiedades()
    {
        bAgruparPorSubgrupos = false;
        // In group-column mode, the hidden SECRETO line still creates its group but contributes no
        // property.
        srFijarMapa({{"ID", "1", "Tipo"}, {"SECRETO", "50", "X", "F2", "G"}, {"MED", "10", "V"}});
        srCargarPropiedades();
        QCOMPARE(iNumeroGrupos, qint16(3));
        const tGrupo &g = aGrupos[1];
        QCOMPARE(g.sNombre, QStringLiteral("SECRETO"));
        QCOMPARE(g.iNumeroPropiedades, qint16(0));
        // An empty group keeps the window's start values, with the minimum 10000 above the maximum
        // 0, and no value or used-register arrays.
        QCOMPARE(g.lDireccionMinima, 10000);
        QCOMPARE(g.lDireccionMaxima, 0);
        QCOMPARE(g.iLimiteValores, qint16(0));
        QVERIFY(g.lValores.isEmpty());
        QVERIFY(g.bUsado.isEmpty());
        const QStringList &l = PanelesDeRegistro().llamadas;
        // No property of group 1 is loaded, yet its subgroups are still placed. MED's property is
        // running number 1 because the hidden line took none.
        for (const QString &s : l)
            QVERIFY2(!s.startsWith("CargarObjetosPropiedad 1 "), qPrintable(s));
        QVERIFY(l.contains("UbicarSubgrupos 1"));
        QVERIFY(l.contains("CargarObjetosPropiedad 2 0 1"));
    }

    void constructor_propiedadPresets()
    {
        // The first line scales by x10, its external scale divides by 1000, and its unit is "-1".
        // The second uses capital X10 and an unsigned 10, with unit "-".
        srFijarMapa({{"ID", "120", "Tension", "F5", "RW", "ID", "S", "x10", "/1000", "-1"},
                     {"ID", "200", "Otra", "F2", "R", "ID", "S", "X10", "10", "-"}});
        srConstruirModelo();
        const tPropiedad &p = aGrupos[0].Propiedades[0];
        // A unit of "-1" is cleared, while the second line shows that "-" alone is kept.
        QCOMPARE(p.sUnidadMostrada, QString());
        QCOMPARE(p.iOperacion, qint16(1));
        QCOMPARE(p.sFactor, QStringLiteral("10"));
        QCOMPARE(p.iOperacionTCExterno, qint16(2));
        QCOMPARE(p.sFactorTCExterno, QStringLiteral("1000"));
        QCOMPARE(double(p.cyValorLeido), 2.0);
        QCOMPARE(p.iLongitudBloque, qint16(80));
        QCOMPARE(p.iIndiceRango, qint16(-1));
        QCOMPARE(p.lDireccionInicio, -1);
        QCOMPARE(p.lDireccionFin, -1);
        QCOMPARE(p.sTipoFormato, QStringLiteral("F5"));
        QCOMPARE(p.sFormato, QStringLiteral("F5"));
        QCOMPARE(p.dValorFabrica, 7.0);
        QCOMPARE(p.dMax, 100.0);
        QCOMPARE(p.iColumnaTabla, qint16(-1));   // examined by the split
        const tPropiedad &q = aGrupos[0].Propiedades[1];
        QCOMPARE(q.sUnidadMostrada, QStringLiteral("-"));
        // Capital X and a bare number are not recognised, which gives operation 0 and factor text
        // "0".
        QCOMPARE(q.iOperacion, qint16(0));
        QCOMPARE(q.sFactor, QStringLiteral("0"));
        QCOMPARE(q.iOperacionTCExterno, qint16(0));
        QCOMPARE(q.sFactorTCExterno, QStringLiteral("0"));
    }

    void constructor_escalas_data()
    {
        QTest::addColumn<QString>("sEscala");
        QTest::addColumn<int>("iOperacion");
        QTest::addColumn<QString>("sFactor");
        // A lower-case x gives operation 1 and a slash operation 2. The factor is the leading
        // number after the sign, skipping blanks and ignoring trailing text ("x 2.5abc" gives
        // "2.5"), or "0" if there is none.
        QTest::newRow("x10") << "x10" << 1 << "10";
        QTest::newRow("/1000") << "/1000" << 2 << "1000";
        QTest::newRow("x solo") << "x" << 1 << "0";
        QTest::newRow("X10") << "X10" << 0 << "0";
        QTest::newRow("10") << "10" << 0 << "0";
        QTest::newRow("x0.5") << "x0.5" << 1 << "0.5";
        QTest::newRow("x 2.5abc") << "x 2.5abc" << 1 << "2.5";
    }
    void constructor_escalas()
    {
        QFETCH(QString, sEscala);
        QFETCH(int, iOperacion);
        QFETCH(QString, sFactor);
        Reg r{"ID", "1", "V"};
        r.sEscala = sEscala;
        srFijarMapa({r});
        srConstruirModelo();
        QCOMPARE(int(aGrupos[0].Propiedades[0].iOperacion), iOperacion);
        QCOMPARE(aGrupos[0].Propiedades[0].sFactor, sFactor);
    }

    void constructor_rangos_data()
    {
        QTest::addColumn<QString>("sRango");
        QTest::addColumn<QString>("sFormato");
        QTest::addColumn<QList<int>>("direcciones");
        QTest::addColumn<int>("iMaxima");
        // A range is cut into parts of the format's register count. 100-109 holds 10 registers,
        // which in F5's 2-register parts gives 5 parts at 100, 102, 104, 106 and 108.
        QTest::newRow("100-109 de 2") << "100-109" << "F5" << QList<int>{100, 102, 104, 106, 108} << 109;
        // 100-108 holds 9 registers, so 4.5 parts round half to even to 4, and the last part is at
        // 106.
        QTest::newRow("100-108 de 2 (4.5 a 4)") << "100-108" << "F5" << QList<int>{100, 102, 104, 106} << 108;
        // 100-110 holds 11 registers, so 5.5 parts round to 6, and the last starts at 110.
        QTest::newRow("100-110 de 2 (5.5 a 6)") << "100-110" << "F5" << QList<int>{100, 102, 104, 106, 108, 110} << 110;
        QTest::newRow("100-100") << "100-100" << "F5" << QList<int>{100} << 100;
        // F14.1 counts as F14's one register, so 100-102 gives three parts.
        QTest::newRow("F14.1 cuenta F14") << "100-102" << "F14.1" << QList<int>{100, 101, 102} << 102;
        // A reversed range still yields one part at its first address, and with the range alone
        // the maximum is the written end, 100.
        QTest::newRow("al reves, sin fallar") << "110-100" << "F2" << QList<int>{110} << 100;
    }
    void constructor_rangos()
    {
        QFETCH(QString, sRango);
        QFETCH(QString, sFormato);
        QFETCH(QList<int>, direcciones);
        QFETCH(int, iMaxima);
        // Fields in order: group, range, name, format, access, interest group ID, subgroup TABLA.
        Reg r{"ID", sRango, "Tabla", sFormato, "R", "ID", "TABLA"};
        srFijarMapa({r, {"ID", "300", "Suelta"}});
        srConstruirModelo();
        const tGrupo &g = aGrupos[0];
        QCOMPARE(int(g.iNumeroPropiedades), direcciones.size() + 1);
        for (int e = 0; e < direcciones.size(); ++e) {
            const tPropiedad &p = g.Propiedades[e];
            QCOMPARE(p.lDireccion, direcciones[e]);
            // Each part's range index and table row equal its position within the range.
            QCOMPARE(int(p.iIndiceRango), e);
            QCOMPARE(int(p.iFilaTabla), e);
            QVERIFY(p.bRango);
            QCOMPARE(p.sFormato, sFormato);
            QCOMPARE(p.sSubgrupo, QStringLiteral("TABLA"));
            QCOMPARE(p.sDireccion, sRango);
        }
        QCOMPARE(g.lDireccionMinima, direcciones.first());
        // The loose line at 300 sets the maximum, since it lies above the range's end.
        QCOMPARE(g.lDireccionMaxima, 300);
        // Every register of the range is marked used.
        const int iInicio = g.Propiedades[0].lDireccionInicio, iFin = g.Propiedades[0].lDireccionFin;
        for (int a = iInicio; a <= iFin; ++a)
            QVERIFY(g.bUsado[a - g.lDireccionMinima]);
        QVERIFY(g.bUsado[300 - g.lDireccionMinima]);
        Q_UNUSED(iMaxima);
        // A range alone widens the window to the range as written.
        srFijarMapa({r});
        srConstruirModelo();
        QCOMPARE(aGrupos[0].lDireccionMaxima, iMaxima);
        // A range registers no subgroup, in both grouping modes.
        QCOMPARE(aGrupos[0].iNumeroSubgrupos, qint16(0));
    }

    void constructor_ventanas()
    {
        // One property of 2 registers: window 120..121, image 0..6, both registers used.
        srFijarMapa({{"ID", "120", "V", "F5"}});
        srConstruirModelo();
        tGrupo g = aGrupos[0];
        QCOMPARE(g.lDireccionMinima, 120);
        QCOMPARE(g.lDireccionMaxima, 121);
        // In both windows of this case, the limit is five more than the maximum minus the minimum:
        // 1 + 5 = 6 here and 10 + 5 = 15 below. The arrays hold limit + 1 entries.
        QCOMPARE(g.iLimiteValores, qint16(6));
        QCOMPARE(g.lValores.size(), 7);
        QCOMPARE(g.bLeido.size(), 7);
        QVERIFY(g.bUsado[0]);
        QVERIFY(g.bUsado[1]);
        QVERIFY(!g.bUsado[2]);
        // 120 then 121, both of 2 registers: the second does not extend the window.
        srFijarMapa({{"ID", "120", "V", "F5"}, {"ID", "121", "W", "F5"}});
        srConstruirModelo();
        QCOMPARE(aGrupos[0].lDireccionMaxima, 121);
        // Registers above 10000: the window starts at 10000 at most.
        srFijarMapa({{"ID", "10005", "V"}, {"ID", "10010", "W"}});
        srConstruirModelo();
        QCOMPARE(aGrupos[0].lDireccionMinima, 10000);
        QCOMPARE(aGrupos[0].lDireccionMaxima, 10010);
        QCOMPARE(aGrupos[0].iLimiteValores, qint16(15));
        QVERIFY(!aGrupos[0].bUsado[0]);
        QVERIFY(aGrupos[0].bUsado[5]);
    }

    void constructor_ventanaDemasiadoLarga()
    {
        // MensajesPrueba captures the messages the model shows, so the case can count them and
        // read their text.
        MensajesPrueba mensajes;
        // Registers 1 and 40000 ask for a window too long. A single message naming the map file is
        // expected, and the model is still built with a positive limit and register 1 marked used.
        srFijarMapa({{"ID", "1", "V"}, {"ID", "40000", "W"}});
        srConstruirModelo();
        QCOMPARE(mensajes.cuenta(), 1);
        QVERIFY(mensajes.ultimo().contains("mapa_prueba.txt"));
        QVERIFY(aGrupos[0].iLimiteValores > 0);
        QCOMPARE(aGrupos[0].bUsado.size(), aGrupos[0].iLimiteValores + 1);
        QVERIFY(aGrupos[0].bUsado[0]);
    }

    // A mistyped history range (one digit too many) asks for more parts than a group can count:
    // the model is built with what fits, nothing overflows.
    void constructor_rangoEnorme()
    {
        // The range reaches 259900, far above what the other ranges in these cases span.
        MensajesPrueba mensajes;
        srFijarMapa({{"HISTORICO", "1000-259900", "Historia", "F47B", "R", "HISTORICO", "H"},
                     {"HISTORICO", "50", "Suelta", "F2", "R", "HISTORICO", "H"}});
        srCargarPropiedades();
        const tGrupo &g = aGrupos[0];
        QVERIFY(g.iNumeroPropiedades > 0);
        // Even cut short, the property array keeps the count-plus-one-spare layout.
        QCOMPARE(g.Propiedades.size(), g.iNumeroPropiedades + 1);
        QVERIFY(mensajes.cuenta() >= 1);
        // Every property the panels were given exists, with its own running number.
        const QStringList &l = PanelesDeRegistro().llamadas;
        // The number of load calls must equal the property count, and the last call must carry
        // running number count - 1. A property beyond the array would break either check.
        QCOMPARE(l.filter(QStringLiteral("CargarObjetosPropiedad ")).size(), int(g.iNumeroPropiedades));
        QVERIFY(l.contains(QStringLiteral("CargarObjetosPropiedad 0 %1 %1").arg(g.iNumeroPropiedades - 1)));
    }

    void constructor_compuestosYFormatos()
    {
        // Type 13 with key ZMR: F1 splits into 5 parts, F12 into 8, and F0 stays one, so the group
        // holds 14 properties.
        srFijarMapa({{"ID", "1", "Config", "F1"}, {"ID", "2", "Falla", "F12"}, {"ID", "9", "Modelo", "F0"}},
                    13, QStringLiteral("ZMR"));
        srCargarPropiedades();
        QCOMPARE(fiTipoDispositivoIdentificado(), qint16(13));
        const tGrupo &g = aGrupos[0];
        QCOMPARE(g.iNumeroPropiedades, qint16(5 + 8 + 1));
        QCOMPARE(g.Propiedades[0].sFormato, QStringLiteral("F1.0"));
        // After the split, sTipoFormato keeps the map's code F1 while sFormato names the part.
        QCOMPARE(g.Propiedades[0].sTipoFormato, QStringLiteral("F1"));
        QCOMPARE(g.Propiedades[4].sFormato, QStringLiteral("F1.4"));
        QCOMPARE(g.Propiedades[5].sFormato, QStringLiteral("F12.0"));
        // Every property went through the driver: model-variant fields got their options.
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(g.Propiedades[k].iControlLectura, qint16(16));
            QVERIFY(g.Propiedades[k].bCampoDeBits);
            QVERIFY(g.Propiedades[k].sNombre.startsWith("Config."));
        }
        // Index 13 is F0, after the 5 + 8 parts.
        QCOMPARE(g.Propiedades[13].iControlLectura, qint16(16));
        // Each part is loaded with its own running number.
        const QStringList &l = PanelesDeRegistro().llamadas;
        // Part loading numbers the 14 properties 0 to 13, so the last call ends in 13 13.
        QVERIFY(l.contains("CargarObjetosPropiedad 0 13 13"));
        QVERIFY(!aGrupos[0].bPreparado);
    }

    void constructor_masDe16Grupos()
    {
        // Twenty lines, each in its own group, give twenty groups in map order.
        bAgruparPorSubgrupos = false;
        QVector<Reg> regs;
        for (int i = 0; i < 20; ++i)
            regs << Reg{QStringLiteral("G%1").arg(i), QString::number(i + 1), QStringLiteral("V%1").arg(i)};
        srFijarMapa(regs);
        srCargarPropiedades();
        QCOMPARE(iNumeroGrupos, qint16(20));
        QCOMPARE(PanelesDeRegistro().iTabs, 20);
        // The strip keeps 16 tabs per row even with more groups than fit in one row.
        QCOMPARE(PanelesDeRegistro().iTabsPorFila, 16);
        QCOMPARE(PanelesDeRegistro().titulos.last(), QStringLiteral("G19"));
    }

    void constructor_mapaVacio()
    {
        // With no registers there are no groups, and the model keeps only its spare.
        srFijarMapa({});
        srCargarPropiedades();
        QCOMPARE(iNumeroGrupos, qint16(0));
        QCOMPARE(aGrupos.size(), 1);
        QCOMPARE(PanelesDeRegistro().iTabs, 1);   // the strip keeps one tab
    }

    void vaciar_dejaUnElemento()
    {
        srFijarMapa({{"ID", "1", "V"}});
        srConstruirModelo();
        // Emptying after a build keeps one spare group, itself with no counted properties, so
        // index 0 stays valid.
        srVaciarModelo();
        QCOMPARE(aGrupos.size(), 1);
        QCOMPARE(iNumeroGrupos, qint16(0));
        QCOMPARE(aGrupos[0].iNumeroPropiedades, qint16(0));
    }

    // --- Type configuration -----------------------------------------------------------------

    void configuracion_claves()
    {
        // An empty scratch folder; the configuration file is written under its cfg directory.
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        MensajesPrueba mensajes;
        srFijarMapa({{"HISTORICO", "50", "Puntero", "F14.1", "R", "HISTORICO", "S", "", "", "", "Puntero Historico"},
                     {"HISTORICO", "51", "Fallas", "F2", "R", "HISTORICO", "S", "", "", "", "Total.Fallas"},
                     {"HISTORICO", "52", "Fallas2", "F3", "R", "HISTORICO", "S", "", "", "", "Total.Fallas"},
                     {"ESTADO", "60", "Est", "F10", "R", "ESTADO", "S", "", "", "", "Estado Rele"}});
        // Each line is a quoted key and a quoted value, separated by a comma. Clave_Rara is not a
        // key the reader knows.
        carpeta.escribirLineas("cfg/tipo.txt", {
            "\"Utilizar_Historico\",\"Sí\"",
            "\"Grupo_Historico\",\"HISTORICO\"",
            "\"Puntero_Historico\",\"HISTORICO.Puntero Historico\"",
            "\"Numero_Total_Fallas\",\"HISTORICO.Total.Fallas\"",
            "\"Estado\",\"ESTADO.Estado Rele\"",
            "\"Grupo_Eventos\",\"EVENTOS\"",
            "\"Historico_Num_Columnas_Fijas\",\"2.5\"",
            "\"Numero_Lineas_Historico\",\"3.5\"",
            "\"DESBALANCE_CORRIENTE_2\",\"I2\"",
            "\"DESBALANCE_VOLTAJE_3\",\"V3\"",
            "\"Invertir_Eventos\",\"si\"",
            "\"invertir_historico\",\"Si\"",
            "\"Clave_Rara\",\"x\"",
        });
        QString sArchivo = QStringLiteral("tipo.txt");
        // Only the file name is passed. The reader looks under cfg/ and writes the full path back
        // into the argument.
        srLeerArchivoConfiguracionTipo(sArchivo);
        QCOMPARE(sArchivo, carpeta.ruta("cfg/tipo.txt"));
        // No messages are expected, so the unknown key Clave_Rara is skipped silently.
        QCOMPARE(mensajes.cuenta(), 0);
        const auto &c = tConfiguracionHistorico;
        QVERIFY(c.bUtilizarHistorico);
        QCOMPARE(c.sGrupoHistorico, QStringLiteral("HISTORICO"));
        // A register reference is split at its first point into a group part (A) and a description
        // part (B).
        QCOMPARE(c.sPunteroHistoricoA, QStringLiteral("HISTORICO"));
        QCOMPARE(c.sPunteroHistoricoB, QStringLiteral("Puntero Historico"));
        QCOMPARE(c.sTotalFallasB, QStringLiteral("Total.Fallas"));   // split at the first point only
        // Numbers round half to even: 2.5 gives 2 and 3.5 gives 4.
        QCOMPARE(c.iHistoricoNumColumnasFijas, qint16(2));          // halves to even
        QCOMPARE(c.iNumeroLineasHistorico, qint16(4));
        QCOMPARE(c.sGrupoEventos, QStringLiteral("EVENTOS"));
        QVERIFY(c.bInvertirEventos);
        QVERIFY(!c.bInvertirHistorico);                              // key in another case: ignored
        // The key suffixes count from 1 while the arrays count from 0, so _2 fills [1] and _3
        // fills [2].
        QCOMPARE(tDesbalance.sDesbalanceCorriente[1], QStringLiteral("I2"));
        QCOMPARE(tDesbalance.sDesbalanceVoltaje[2], QStringLiteral("V3"));
        // Registers found by group and description; the later of two matches wins.
        QCOMPARE(c.iDireccionPunteroHistorico, qint16(50));
        QCOMPARE(c.sFormatoPunteroHistorico, QStringLiteral("F14.1"));
        // Total.Fallas matches registers 51 and 52, and the later one, 52 with F3, is kept.
        QCOMPARE(c.iDireccionTotalFallas, qint16(52));
        QCOMPARE(c.sFormatoTotalFallas, QStringLiteral("F3"));
        QCOMPARE(c.iDireccionEstado, qint16(60));
        // No complementary group: the selector stays hidden.
        QVERIFY(!PanelesDeRegistro().bComboVisible);
    }

    void configuracion_palabraSi_data()
    {
        QTest::addColumn<QString>("sValor");
        QTest::addColumn<bool>("bSi");
        // Si is accepted in any case pattern except sI, with or without the accented I. Nothing
        // else counts, not even a trailing blank.
        for (const char *s : {"Si", "SI", "si", "SÍ", "Sí", "sí"})
            QTest::newRow(s) << QString::fromUtf8(s) << true;
        for (const char *s : {"Yes", "S", "1", "", "sI", "Si "})
            QTest::newRow(qPrintable(QStringLiteral("no '%1'").arg(QString::fromUtf8(s)))) << QString::fromUtf8(s) << false;
    }
    void configuracion_palabraSi()
    {
        QFETCH(QString, sValor);
        QFETCH(bool, bSi);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        // An empty map is selected so the reader has a current model without registers.
        srFijarMapa({});
        carpeta.escribirLineas("cfg/tipo.txt", {QStringLiteral("\"Utilizar_Historico\",\"%1\"").arg(sValor)});
        QString sArchivo = QStringLiteral("tipo.txt");
        srLeerArchivoConfiguracionTipo(sArchivo);
        QCOMPARE(tConfiguracionHistorico.bUtilizarHistorico, bSi);
    }

    void configuracion_empiezaVacia()
    {
        // A model without events, history or unbalance names after one that had them.
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        srFijarMapa({});
        carpeta.escribirLineas("cfg/a.txt", {"\"Grupo_Eventos\",\"EVENTOS\"", "\"Numero_Lineas_Historico\",\"20\"",
                                             "\"DESBALANCE_VOLTAJE_1\",\"V1\"", "\"Puntero_Historico\",\"H.P\""});
        carpeta.escribirLineas("cfg/b.txt", {"\"Utilizar_Historico\",\"No\"", "\"Puntero_Historico\",\"sin punto\""});
        QString s = QStringLiteral("a.txt");
        srLeerArchivoConfiguracionTipo(s);
        QCOMPARE(tConfiguracionHistorico.sGrupoEventos, QStringLiteral("EVENTOS"));
        // Fields no key touches are set by hand, so the second read must reset the whole record
        // and not only the keys it finds.
        tConfiguracionHistorico.iTotalFallas = 4;
        tDesbalance.dVoltajes[0] = 230;
        s = QStringLiteral("b.txt");
        // b.txt lacks the keys a.txt set, so events, lines, voltage names and the history group
        // must all come back empty or zero.
        srLeerArchivoConfiguracionTipo(s);
        const auto &c = tConfiguracionHistorico;
        QCOMPARE(c.sGrupoEventos, QString());
        QCOMPARE(c.iNumeroLineasHistorico, qint16(0));
        QCOMPARE(c.iTotalFallas, qint16(0));
        QCOMPARE(tDesbalance.sDesbalanceVoltaje[0], QString());
        QCOMPARE(tDesbalance.dVoltajes[0], 0.0);
        QVERIFY(!c.bUtilizarHistorico);
        QCOMPARE(c.sPunteroHistoricoA, QString());   // no point: both parts empty
        QCOMPARE(c.sPunteroHistoricoB, QString());
        QCOMPARE(c.sGrupoHistorico, QString());
    }

    void configuracion_errores()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        MensajesPrueba mensajes;
        srFijarMapa({});
        // Missing file: a message naming it; the records stay empty.
        QString s = QStringLiteral("no_hay.txt");
        srLeerArchivoConfiguracionTipo(s);
        QCOMPARE(mensajes.cuenta(), 1);
        QVERIFY(mensajes.ultimo().contains(carpeta.ruta("cfg/no_hay.txt")));
        // A number out of the 16-bit range and a record cut short: messages with file and line,
        // what was read stays.
        mensajes.limpiar();
        carpeta.escribirLineas("cfg/malo.txt", {"\"Grupo_Eventos\",\"EV\"", "\"Numero_Lineas_Historico\",\"70000\"",
                                                "\"Grupo_Historico\""});
        s = QStringLiteral("malo.txt");
        srLeerArchivoConfiguracionTipo(s);
        QCOMPARE(mensajes.cuenta(), 2);
        QVERIFY(mensajes.textos()[0].contains("malo.txt"));
        QVERIFY(mensajes.textos()[0].contains("2"));
        QCOMPARE(tConfiguracionHistorico.sGrupoEventos, QStringLiteral("EV"));
        QCOMPARE(tConfiguracionHistorico.iNumeroLineasHistorico, qint16(0));
        // A record split over two lines takes its value from the next line.
        mensajes.limpiar();
        // A key alone on a line takes its value from the following line, without a message.
        carpeta.escribirLineas("cfg/partido.txt", {"\"Grupo_Historico\"", "\"HIST\""});
        s = QStringLiteral("partido.txt");
        srLeerArchivoConfiguracionTipo(s);
        QCOMPARE(mensajes.cuenta(), 0);
        QCOMPARE(tConfiguracionHistorico.sGrupoHistorico, QStringLiteral("HIST"));
    }

    void configuracion_grupoComplementarioMuestraSelector()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        srFijarMapa({});
        // Naming a complementary history group makes the selector visible with its caption.
        carpeta.escribirLineas("cfg/c.txt", {"\"Grupo_Complementario_Historico\",\"FALLA\""});
        QString s = QStringLiteral("c.txt");
        srLeerArchivoConfiguracionTipo(s);
        const PanelesRegistro &r = PanelesDeRegistro();
        QVERIFY(r.bComboVisible);
        QCOMPARE(r.sTextoCombo, QStringLiteral("N# Falla"));
        // The selector gets no entries, since no fault total was read.
        QVERIFY(r.entradasCombo.isEmpty());   // no fault count carried over
    }

    void selector_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("entradas");
        const QString u = QStringLiteral("Última Falla"), p = QStringLiteral("Penúltima Falla"),
                      a = QStringLiteral("Antepenúltima Falla");
        // Zero or a negative count gives an empty list.
        QTest::newRow("0") << 0 << QStringList();
        QTest::newRow("-2") << -2 << QStringList();
        // Entries run from newest to oldest. The three newest have names, then ordinals count down
        // from n - 3 to 1ra (n = 9 gives 6ta down to 1ra).
        QTest::newRow("3") << 3 << QStringList{u, p, a};
        QTest::newRow("5") << 5 << QStringList{u, p, a, "2da", "1ra"};
        QTest::newRow("9") << 9 << QStringList{u, p, a, "6ta", "5ta", "4ta", "3ra", "2da", "1ra"};
        // From 10 on, the three oldest also get names, so the ordinals stop at 4ta (n = 10 gives
        // 7ma down to 4ta).
        QTest::newRow("10") << 10 << QStringList{u, p, a, "7ma", "6ta", "5ta", "4ta",
                                                 QStringLiteral("Tercera Más Antigua"),
                                                 QStringLiteral("Segunda Más Antigua"),
                                                 QStringLiteral("Primera Más Antigua")};
    }
    void selector()
    {
        QFETCH(int, n);
        QFETCH(QStringList, entradas);
        const QStringList l = flEntradasComboAuxiliarHistorico(static_cast<qint16>(n));
        QCOMPARE(l, entradas);
        // For any positive count the list has exactly n entries.
        if (n > 0) QCOMPARE(l.size(), n);
    }

    void selector_sufijos()
    {
        // With 31 faults the ordinals run from 28 down to 4, and the suffix follows the last
        // digit: 28va, 20ma, 21ra, 19na.
        const QStringList l = flEntradasComboAuxiliarHistorico(31);
        // From 28 down to 4: last digits 8, 0, 1, 9.
        QVERIFY(l.contains("28va"));
        QVERIFY(l.contains("20ma"));
        QVERIFY(l.contains("21ra"));
        QVERIFY(l.contains("19na"));
        QCOMPARE(l.size(), 31);
    }
};

// QTEST_MAIN supplies main for this case class. Because the class declares Q_OBJECT in this file,
// the moc output is included at the end.
QTEST_MAIN(TstModelo)
#include "tst_modelo.moc"
