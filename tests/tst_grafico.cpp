// The chart page with real widgets (offscreen): time window, set-up of the series, drawing from
// seeded trend files (read back from the drawing journal, in twips), magnifier and cursor, the
// page's handlers and the export of resampled data.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include "app/form1.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "platform/colores.h"
#include "platform/pestanas.h"
#include "platform/superficie.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "trends/exportacion.h"
#include "trends/form_guardar_datos.h"
#include "platform/selector_archivos.h"
#include "platform/geometria_twips.h"
#include "platform/twips.h"
#include "trends/grafico.h"
#include "trends/pagina_grafico.h"
#include "trends/tendencias.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

#include <memory>

using Trazo = plataforma::SuperficieDibujo::tTrazo;

namespace {

// Colours are held as 0x00BBGGRR, with red in the low byte (the order azulLegibleSobreNegro
// unpacks), so 0x0000FF is pure red; the tests expect it on the first ticked series in list order.
const qint32 kRojo = 0x0000FF;   // RGB(255,0,0): the first ticked series

// The moment the page takes as now, read through fdtHoraActualGrafico on every call; tests that
// move it set it back to 11:00:00 on 01/03/2024 at their end, because the other tests' windows and
// expected labels are built around that hour.
QDateTime gAhora(QDate(2024, 3, 1), QTime(11, 0, 0));

// One measurement variable to seed: its name becomes the check box text and the trend file name,
// and its range is what the page picks an automatic scale from.
struct tVar {
    const char* sNombre;
    double dMin, dMax;
};

// The measurement group of "Motor 1" (model "ZR2") with the variables given.
void srPrepararEquipo(const QList<tVar>& variables)
{
    // The model name and the device name below form the trend folder dat/tendencias/ZR2/Motor 1
    // that rutaTendencia and init use; a change here must be matched there.
    Identificacion.sNombreModelo = "ZR2";
    // Each vector is one element longer than its count (two devices for iNumeroEquipos 1, three
    // groups for iNumeroGrupos 2, one spare property); the counts are what the tests set as in
    // use.
    aEquipos = QVector<tEquipo>(2);
    aEquipos[0].sNombre = "Motor 1";
    aEquipos[0].sTipoDispositivo = "ZR2 Motor";
    iNumeroEquipos = 1;
    iEquipoSeleccionado = 0;
    aGrupos = QVector<tGrupo>(3);
    aGrupos[0].sNombre = "ID";
    // Group 1 is the one iGrupoMediciones points at; sinGrupoDeMediciones renames it and sets the
    // index to -1 to show that the chart then gets no series.
    aGrupos[1].sNombre = "MEDICIONES";
    aGrupos[1].Propiedades = QVector<tPropiedad>(variables.size() + 1);
    aGrupos[1].iNumeroPropiedades = qint16(variables.size());
    for (int i = 0; i < variables.size(); ++i) {
        aGrupos[1].Propiedades[i].sNombre = variables[i].sNombre;
        aGrupos[1].Propiedades[i].dMin = variables[i].dMin;
        aGrupos[1].Propiedades[i].dMax = variables[i].dMax;
    }
    iNumeroGrupos = 2;
    iGrupoMediciones = 1;
}

// Samples "hhmmss;value" of 01/03/2024 as trend lines.
QByteArray muestras(const QStringList& aMuestras)
{
    // Each entry "hhmmss;value" becomes one quoted line with the fixed date and CRLF, e.g.
    // "100030;5" gives "20240301100030;5" in quotes; values go through as written, so a decimal
    // comma or a broken line reaches the reader unchanged.
    QByteArray d;
    for (const QString& m : aMuestras) d += "\"20240301" + m.toLatin1() + "\"\r\n";
    return d;
}

// The twip x of a moment dSegundos into a one-hour window: the plot starts at 1500 and spans 6005
// twips for 3600 s, so 3590 s gives about 7488.3 and 3610 s about 7521.7, which callers round to
// 7488 and 7522.
double xDe(double dSegundos) { return 1500 + dSegundos * 6005 / 3600; }

}

// Qt Test suite on the chart page with real widgets; every private slot is a test run in order,
// with init and cleanup around each so that every test gets its own folder and page, while the
// chart's state lives in globals that the tests set and read directly.
class TstGrafico : public QObject {
    Q_OBJECT
private:
    // The temporary folder that trend and export files are written to; paths such as
    // rutaTendencia's are relative to it.
    std::unique_ptr<CarpetaPrueba> m_carpeta;
    // The page under test; srNuevaPagina replaces it and cleanup destroys it before the folder.
    std::unique_ptr<PaginaGrafico> m_pagina;

    // Relative path of one variable's trend file, built from the model and device names
    // srPrepararEquipo sets; m_carpeta->escribir resolves it inside the folder.
    QString rutaTendencia(const QString& sVariable) const
    {
        return "dat/tendencias/ZR2/Motor 1/" + sVariable + ".txt";
    }

    // A fresh page shown at a known size: the picture is 557 x 483 pixels, 8355 x 7245 twips, so
    // the plot is 6005 twips wide and 4995 high with its bottom edge at 5245.
    void srNuevaPagina(const QList<tVar>& variables)
    {
        // The old page goes first, so no earlier page exists while the device globals are
        // rewritten and the new page is built.
        m_pagina.reset();
        srPrepararEquipo(variables);
        m_pagina = std::make_unique<PaginaGrafico>();
        // Report the page as shown: paginaOcultaSoloLimpia shows that drawing on a hidden page
        // only clears the picture.
        m_pagina->fbPaginaMostrada = [] { return true; };
        m_pagina->resize(800, 560);
        m_pagina->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pagina.get()));
        // 557 x 483 pixels at 15 twips a pixel give the 8355 x 7245 twips that the check below and
        // the tests' twip coordinates assume.
        m_pagina->Picture_Grafico->setGeometry(m_pagina->Picture_Grafico->x(), m_pagina->Picture_Grafico->y(), 557, 483);
        // Lets the new geometry settle before the chart reads the picture's size.
        QCoreApplication::processEvents();
        // Builds the series rows from the device globals prepared above.
        srInicializarGrafico();
        QCOMPARE(m_pagina->Picture_Grafico->Width(), 8355);
    }

    // Ticks or unticks series i through its check box, so the page's own handler gives it a
    // palette colour or grey.
    void srMarcar(int i, bool b = true) { m_pagina->Check_Grafico_Variable[i]->setChecked(b); }

    // The window start and end, written into the date combos as the operator would.
    void srVentana(const tFechaHora& inicio, const tFechaHora& fin)
    {
        // Start before end, then the combos are refreshed from them, as the page would show a
        // window set by the operator.
        srFijarInicioGrafico(inicio);
        srFijarFinGrafico(fin);
        srMostrarFechasGrafico();
    }

    QList<QLineF> lineasDeColor(qint32 lColor) const { return lineasDeColorEn(m_pagina->Picture_Grafico, lColor); }
    // Picks out line strokes of one colour from the drawing journal in drawing order, so expected
    // lists must follow the order in which the chart draws them.
    static QList<QLineF> lineasDeColorEn(const plataforma::SuperficieDibujo* pic, qint32 lColor)
    {
        QList<QLineF> l;
        for (const Trazo& t : pic->diario())
            if (t.tipo == Trazo::Linea && t.lColor == lColor) l << QLineF(t.x1, t.y1, t.x2, t.y2);
        return l;
    }

    // Returns the first text stroke with exactly that text, or nullptr; the pointer is into the
    // journal and goes stale once the journal is restarted.
    const Trazo* texto(const QString& s) const
    {
        const auto& diario = m_pagina->Picture_Grafico->diario();
        for (const Trazo& t : diario)
            if (t.tipo == Trazo::Texto && t.sTexto == s) return &t;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run; the lambda reads gAhora on each call, so a test changes now
        // just by assigning gAhora.
        fdtHoraActualGrafico = [] { return gAhora; };
    }

    void init()
    {
        // A fresh temporary folder per test, with the device's trend folder already made so tests
        // only need to write files.
        m_carpeta = std::make_unique<CarpetaPrueba>();
        QVERIFY(m_carpeta->valida());
        QVERIFY(QDir().mkpath(m_carpeta->ruta("dat/tendencias/ZR2/Motor 1")));
        // Connected, no automatic refresh and not maximised are the state every test starts from;
        // cursor shows that a disconnected page ignores clicks.
        bConectado = true;
        bRefrescarGraficoAutomatico = false;
        bGraficoMaximizado = false;
    }

    void cleanup()
    {
        // The page is destroyed before the folder it may still read from.
        m_pagina.reset();
        m_carpeta.reset();
    }

    // ---- time window ----

    void ventanaInicial_data()
    {
        // Each row gives now and the combo texts expected for the initial window: the hour ending
        // at now's minute, e.g. 00:20:45 on 01/03/2024 gives 29/02/2024 23:20 to 01/03/2024 0:20,
        // crossing the leap day.
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<QStringList>("inicio");
        QTest::addColumn<QStringList>("fin");
        QTest::newRow("cruza el 29 de febrero") << QDateTime(QDate(2024, 3, 1), QTime(0, 20, 45))
                                               << QStringList{"29", "2", "2024", "23", "20"}
                                               << QStringList{"1", "3", "2024", "0", "20"};
        QTest::newRow("cruza el año") << QDateTime(QDate(2025, 1, 1), QTime(0, 5, 10))
                                      << QStringList{"31", "12", "2024", "23", "5"}
                                      << QStringList{"1", "1", "2025", "0", "5"};
    }
    void ventanaInicial()
    {
        QFETCH(QDateTime, ahora);
        QFETCH(QStringList, inicio);
        QFETCH(QStringList, fin);
        // now is set before the page is built because the initial window is taken when the page is
        // set up.
        gAhora = ahora;
        srNuevaPagina({{"V1", 0, 9}});
        PaginaGrafico* p = m_pagina.get();
        QStringList sInicio, sFin;
        for (QComboBox* c : {p->Combo_Dia_1, p->Combo_Mes_1, p->Combo_Anno_1, p->Combo_Hora_1, p->Combo_Min_1})
            sInicio << c->currentText();
        for (QComboBox* c : {p->Combo_Dia_2, p->Combo_Mes_2, p->Combo_Anno_2, p->Combo_Hora_2, p->Combo_Min_2})
            sFin << c->currentText();
        QCOMPARE(sInicio, inicio);
        QCOMPARE(sFin, fin);
        // Both second fields are 0, though now has 45 or 10 seconds.
        QCOMPARE(lSegundoInicio, 0);
        QCOMPARE(lSegundoFin, 0);
        // The range list holds 15 entries with "5 minutos" shown at first, and the year combo
        // holds 41 years.
        QCOMPARE(p->Combo_Grafico_Rangos_Tiempo->count(), 15);
        QCOMPARE(p->Combo_Grafico_Rangos_Tiempo->currentText(), QString("5 minutos"));
        QCOMPARE(p->Combo_Anno_1->count(), 41);
        // Back to the hour the other tests assume.
        gAhora = QDateTime(QDate(2024, 3, 1), QTime(11, 0, 0));
    }

    void rangos_data()
    {
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<QString>("sRango");
        QTest::addColumn<QString>("sInicio");
        // Each range counts back from now to the second: one day from 10:15:37 on 1 March 2024
        // lands on 29 February, thirty days from 15 March on 14 February, fifteen seconds from
        // 10:00:10 on 09:59:55.
        QTest::newRow("1 día") << QDateTime(QDate(2024, 3, 1), QTime(10, 15, 37)) << "1 día" << "20240229101537";
        QTest::newRow("30 días") << QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)) << "30 días" << "20240214100000";
        QTest::newRow("15 segundos") << QDateTime(QDate(2024, 3, 1), QTime(10, 0, 10)) << "15 segundos" << "20240301095955";
        // "1 Hora" with a capital H is not in the range list; the expected start then has every
        // field 0 except now's 10 seconds, printed as "10" and padded to fourteen digits.
        QTest::newRow("fuera de la tabla") << QDateTime(QDate(2024, 3, 1), QTime(10, 0, 10)) << "1 Hora" << "00000000000010";
    }
    void rangos()
    {
        QFETCH(QDateTime, ahora);
        QFETCH(QString, sRango);
        QFETCH(QString, sInicio);
        srNuevaPagina({{"V1", 0, 9}});
        // now changes after the page is built, so only the range applied below takes it.
        gAhora = ahora;
        m_pagina->Combo_Grafico_Rangos_Tiempo->setEditText(sRango);
        srAplicarRangoTiempo();
        // Padding lets a zero-date start, whose stamp prints shorter, compare as fourteen digits.
        QCOMPARE(fsTextoFecha(fInicioGrafico(), false).rightJustified(14, '0'), sInicio);
        // Whatever the range, the end is now itself, seconds included.
        QCOMPARE(fFinGrafico(), fFechaDeSello(ahora.toString("yyyyMMddHHmmss")));
        gAhora = QDateTime(QDate(2024, 3, 1), QTime(11, 0, 0));
    }

    void ahoraLlevaSusSegundosAlInicio()
    {
        srNuevaPagina({{"V1", 0, 9}});
        srMarcar(0);
        srVentana({2024, 3, 1, 9, 0, 0}, {2024, 3, 1, 9, 30, 0});
        gAhora = QDateTime(QDate(2024, 3, 1), QTime(10, 15, 37));
        // The end becomes now, 10:15:37, and the start keeps its 9:00 but takes now's 37 seconds,
        // so the span is 1 h 15 min, the 4500 s checked after drawing.
        srFechaFinAhora();
        QCOMPARE(fInicioGrafico(), (tFechaHora{2024, 3, 1, 9, 0, 37}));
        QCOMPARE(fFinGrafico(), (tFechaHora{2024, 3, 1, 10, 15, 37}));
        QCOMPARE(m_pagina->Combo_Min_2->currentText(), QString("15"));
        srDibujarGrafico();
        QCOMPARE(lLapsoGrafico, 4500);
        gAhora = QDateTime(QDate(2024, 3, 1), QTime(11, 0, 0));
    }

    void inicioSinFechaVuelveALaUltimaHora()
    {
        srNuevaPagina({{"V1", 0, 9}});
        srMarcar(0);
        // Letters in the start day read as a day of 0 once the combo handler runs.
        m_pagina->Combo_Dia_1->setEditText("abc");
        m_pagina->srComboFechaCambiado(m_pagina->Combo_Dia_1);
        QCOMPARE(lDiaInicio, 0);
        // Drawing replaces a start with no date by the last hour before now (11:00), rewriting the
        // range combo and the day combo.
        srDibujarGrafico();
        // The last hour, drawn with its full span (not 15 seconds).
        QCOMPARE(m_pagina->Combo_Grafico_Rangos_Tiempo->currentText(), QString("1 hora"));
        QCOMPARE(fInicioGrafico(), (tFechaHora{2024, 3, 1, 10, 0, 0}));
        QCOMPARE(lLapsoGrafico, 3600);
        QCOMPARE(m_pagina->Combo_Dia_1->currentText(), QString("1"));
        // An end before the start: 15 seconds.
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 9, 0, 0});
        srDibujarGrafico();
        QCOMPARE(lLapsoGrafico, 15);
    }

    void combosDeFecha()
    {
        srNuevaPagina({{"V1", 0, 9}});
        // flNumeroCombo reads the leading digits, rounds halves to even (7.5 to 8, 6.5 to 6),
        // gives 0 for empty text and caps at qint32's maximum when the digits overflow.
        QCOMPARE(flNumeroCombo("12abc"), 12);
        QCOMPARE(flNumeroCombo("7.5"), 8);
        QCOMPARE(flNumeroCombo("6.5"), 6);
        QCOMPARE(flNumeroCombo(""), 0);
        QCOMPARE(flNumeroCombo("99999999999"), std::numeric_limits<qint32>::max());
        m_pagina->Combo_Hora_2->setCurrentIndex(5);
        // setCurrentIndex does not emit activated, which Qt sends only on a user pick, so the test
        // emits it to reach the page's handler.
        emit m_pagina->Combo_Hora_2->activated(5);
        QCOMPARE(lHoraFin, 5);
    }

    // ---- set-up ----

    void escalasAutomaticasYColores()
    {
        // Expected automatic scales from each range: 0..9.99 gives 1, 0..10 gives 2, 5..105 gives
        // 3, and a reversed 10..0 gives 1.
        srNuevaPagina({{"A", 0, 9.99}, {"B", 0, 10}, {"C", 5, 105}, {"D", 10, 0}});
        QCOMPARE(iNumeroVariablesGrafico, qint16(4));
        const QStringList esperado{"1", "2", "3", "1"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(m_pagina->Combo_Grafico_Variable_Escala[i]->currentText(), esperado[i]);
            QCOMPARE(aVariablesGrafico[i].lColor, kColorSinSeleccion);
            QVERIFY(aVariablesGrafico[i].bCargada);
            QCOMPARE(m_pagina->Check_Grafico_Variable[i]->text(), QString(QChar('A' + i)));
        }
        // Ticking B makes it red; ticking A then makes A red and B green.
        srMarcar(1);
        QCOMPARE(aVariablesGrafico[1].lColor, kRojo);
        srMarcar(0);
        QCOMPARE(aVariablesGrafico[0].lColor, kRojo);
        // Colours follow list order among ticked rows, not the order of ticking, so B moves from
        // red to green once A is ticked.
        QCOMPARE(aVariablesGrafico[1].lColor, 0x00FF00);
        // An unticked row stays grey.
        QCOMPARE(flColorVariable(2), kColorSinSeleccion);
        // A second device with fewer variables leaves no rows behind.
        srPrepararEquipo({{"X", 0, 1}});
        srInicializarGrafico();
        QCOMPARE(iNumeroVariablesGrafico, qint16(1));
        // Only one check box remains as a child of the page, and the vertical bar's maximum drops
        // to 1.
        QCOMPARE(m_pagina->findChildren<QCheckBox*>().size(), 1);
        QCOMPARE(m_pagina->Scroll_Grafico_Variables_Vertical->maximum(), 1);
    }

    // The blue of the palette reads on the black chart: a blue still, at least 3:1 against black.
    void azulLegibleSobreNegro()
    {
        QList<tVar> v;
        // Eight series are ticked so the eighth palette colour, the blue, is handed out.
        for (int i = 0; i < 8; ++i) v << tVar{"S", 0, 1};
        srNuevaPagina(v);
        for (int i = 0; i < 8; ++i) srMarcar(i);
        const qint32 l = aVariablesGrafico[7].lColor;
        // Unpacked in the 0x00BBGGRR order: red from the low byte, blue from the third.
        const QColor c(l & 0xFF, (l >> 8) & 0xFF, (l >> 16) & 0xFF);
        QVERIFY2(c.hue() >= 210 && c.hue() <= 250, qPrintable(c.name()));
        // sRGB channel to linear light, then relative luminance from the linear channels.
        const auto lineal = [](int i) { const double d = i / 255.0; return d <= 0.03928 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4); };
        const double dLuminancia = 0.2126 * lineal(c.red()) + 0.7152 * lineal(c.green()) + 0.0722 * lineal(c.blue());
        // Contrast against black is (L + 0.05) / 0.05, so the ratio of 3 needs a luminance of at
        // least 0.1.
        QVERIFY2((dLuminancia + 0.05) / 0.05 >= 3, qPrintable(c.name()));
    }

    void veintiunaSeriesRepitenElRojo()
    {
        QList<tVar> v;
        // Twenty-one series: the test expects the 21st (index 20) red again and the 17th (index
        // 16) in the 5th's colour.
        for (int i = 0; i < 21; ++i) v << tVar{"S", 0, 1};
        srNuevaPagina(v);
        for (int i = 0; i < 21; ++i) srMarcar(i);
        QCOMPARE(aVariablesGrafico[20].lColor, kRojo);
        QCOMPARE(aVariablesGrafico[16].lColor, aVariablesGrafico[4].lColor);
    }

    // Each series' check box shows its series' colour: grey until ticked, then the palette's in list
    // order; a new set-up turns every box grey again, row 0 (which stays) as well.
    void coloresMostrados_data()
    {
        QTest::addColumn<QList<int>>("antes");     // ticked before the new set-up
        QTest::addColumn<QList<int>>("despues");   // ticked after it
        QTest::newRow("ninguna") << QList<int>{} << QList<int>{2};
        QTest::newRow("la primera") << QList<int>{0} << QList<int>{1, 3};
        QTest::newRow("todas") << QList<int>{0, 1, 2, 3, 4} << QList<int>{4, 0};
    }
    void coloresMostrados()
    {
        QFETCH(QList<int>, antes);
        QFETCH(QList<int>, despues);
        using plataforma::RGB;
        // The first five palette colours, in the order ticked rows receive them down the list.
        const qint32 kPrimeros[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};
        srNuevaPagina({{"A", 0, 1}, {"B", 0, 1}, {"C", 0, 1}, {"D", 0, 1}, {"E", 0, 1}});
        // For each row, the stored colour and the check box's three text colours must be the next
        // palette colour if the row is in marcadas, else grey; n advances only on ticked rows.
        auto comprobar = [&](const QList<int>& marcadas) {
            int n = 0;
            for (int i = 0; i < 5; ++i) {
                const qint32 l = marcadas.contains(i) ? kPrimeros[n++] : kColorSinSeleccion;
                QCOMPARE(aVariablesGrafico[i].lColor, l);
                const QPalette& pal = m_pagina->Check_Grafico_Variable[i]->palette();
                for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                    QCOMPARE(pal.color(r), plataforma::fcColor(l));
            }
        };
        comprobar({});
        // In "todas" with despues {4, 0}, row 0 still gets red and row 4 green, because comprobar
        // hands colours out in row order.
        for (int i : antes) srMarcar(i);
        comprobar(antes);
        // Running the set-up again with the same device must turn every colour back to grey.
        srInicializarGrafico();
        comprobar({});
        for (int i : despues) srMarcar(i);
        comprobar(despues);
    }

    void sinGrupoDeMediciones()
    {
        srNuevaPagina({{"V1", 0, 9}});
        // The group is renamed and the index set to -1, so the set-up finds no measurement group.
        aGrupos[1].sNombre = "Mediciones";
        iGrupoMediciones = -1;
        srInicializarGrafico();
        QCOMPARE(iNumeroVariablesGrafico, qint16(0));
        QCOMPARE(m_pagina->Scroll_Grafico_Variables_Vertical->maximum(), 0);
        // Nothing is cleared or drawn.
        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        QVERIFY(m_pagina->Picture_Grafico->diario().isEmpty());
    }

    // ---- drawing ----

    void segmentos_data()
    {
        QTest::addColumn<QStringList>("aMuestras");
        QTest::addColumn<QList<QLineF>>("lineas");
        const double y5 = 2748;   // 5 on the scale 0 to 10: 5245 - 2497.5, halves to even
        // 30 s is 30 × 6005 / 3600 ≈ 50.04 twips, so the joined pair runs from 1500 to 1550.
        QTest::newRow("unidas a 30 s") << QStringList{"100000;5", "100030;5"}
                                       << QList<QLineF>{QLineF(1500, y5, 1550, y5)};
        // A 31 s gap between samples breaks the line.
        QTest::newRow("hueco de 31 s") << QStringList{"100000;5", "100031;5"} << QList<QLineF>{};
        // A value of -1 or -2 breaks the line on both of its sides.
        QTest::newRow("valor -1") << QStringList{"100000;5", "100010;-1", "100020;5"} << QList<QLineF>{};
        QTest::newRow("valor -2") << QStringList{"100000;5", "100010;-2", "100020;5"} << QList<QLineF>{};
        // A pair that starts before the window's start draws nothing.
        QTest::newRow("antes del inicio") << QStringList{"095950;5", "100000;5"} << QList<QLineF>{};
        // "-0,5" uses a decimal comma; the line from 5 is cut at the bottom edge 5245 where it
        // reaches 0, after 10 × 5 / 5.5 ≈ 9.09 s, so x ≈ 1500 + 15.2, rounded to 1515.
        QTest::newRow("cortada abajo") << QStringList{"100000;5", "100010;-0,5"}
                                       << QList<QLineF>{QLineF(1500, y5, 1515, 5245)};
        // Both ends below the scale draw nothing.
        QTest::newRow("ambas abajo") << QStringList{"100000;-0.5", "100010;-0.5"} << QList<QLineF>{};
        // The pair across the window's end (10:59:50 to 11:00:10) is drawn in full to x 7522, past
        // the plot's right edge at 7505, and the pair wholly after the end is not drawn.
        QTest::newRow("una tras el fin") << QStringList{"105950;5", "110010;5", "110020;5"}
                                         << QList<QLineF>{QLineF(qRound(xDe(3590)), y5, qRound(xDe(3610)), y5)};
        // Time running backwards still draws the pair: 20 s is about 33.4 twips, so from 1533 back
        // to 1500.
        QTest::newRow("reloj atrasado") << QStringList{"100020;5", "100000;5"}
                                        << QList<QLineF>{QLineF(1533, y5, 1500, y5)};
    }
    void segmentos()
    {
        QFETCH(QStringList, aMuestras);
        QFETCH(QList<QLineF>, lineas);
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras(aMuestras)));
        // V1's range 0..9 puts it on scale 1, the 0 to 10 scale that y5 is computed for.
        srNuevaPagina({{"V1", 0, 9}});
        srMarcar(0);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        // Journal restarted just before drawing so only this drawing's strokes are compared.
        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        // Plot size in twips, matching the figures in srNuevaPagina's comment.
        QCOMPARE(lAnchoGrafico, 6005);
        QCOMPARE(lAltoGrafico, 4995);
        QCOMPARE(lineasDeColor(kRojo), lineas);
    }

    // A long file is read from the window's start on: the chart and the cursor take from it what
    // they take from the same file without the lines before the window.
    void archivoLargoLeidoDesdeLaVentana()
    {
        QStringList antes, dentro;
        // Three hours of one-second samples before the window, with values such as "3,5" in
        // decimal comma.
        for (int s = 7 * 3600; s < 10 * 3600; ++s)
            antes << QTime(0, 0).addSecs(s).toString("hhmmss") + ";" + QString::number(s % 9) + ",5";
        // A line with no time stamp among the early lines, which reading must get past.
        antes.insert(5000, "sin sello");
        // Samples every 3 s over the window's first half hour; values s % 11 - 1 run from -1 to 9,
        // so some are the -1 that breaks a line.
        for (int s = 10 * 3600; s < 10 * 3600 + 1800; s += 3)
            dentro << QTime(0, 0).addSecs(s).toString("hhmmss") + ";" + QString::number(s % 11 - 1);
        dentro << "100100;4" << "100050;6";   // the clock set back inside the window
        QByteArray cola = muestras(dentro);
        // A stray line with only a year, inserted at the tail's byte middle and so possibly
        // splitting a sample line; both files get the same tail and so the same damage.
        cola.insert(cola.size() / 2, "\r\n\"2024\"\r\n");
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras(antes) + cola));
        // V2 holds only the tail: the reference for what V1 must draw from the window's start on.
        QVERIFY(m_carpeta->escribir(rutaTendencia("V2"), cola));
        srNuevaPagina({{"V1", 0, 9}, {"V2", 0, 9}});
        srMarcar(0);
        srMarcar(1);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 10, 20, 0});
        m_pagina->Check_Utilizar_Topos->setChecked(true);
        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        // The two series differ only by colour, so their strokes are compared by coordinates.
        const QList<QLineF> v1 = lineasDeColor(aVariablesGrafico[0].lColor);
        QVERIFY2(v1.size() > 500, qPrintable(QString::number(v1.size())));
        QCOMPARE(v1, lineasDeColor(aVariablesGrafico[1].lColor));
        // Cursor clicks near the left edge, mid plot and near the right end; the values found for
        // both series must match each time.
        for (const qint32 x : {1600, 3000, 7000}) {
            m_pagina->Picture_Grafico->srIniciarDiario();
            m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, x, 1000);
            QCOMPARE(aVariablesGrafico[0].bValorCursor, aVariablesGrafico[1].bValorCursor);
            QCOMPARE(aVariablesGrafico[0].dValorCursor, aVariablesGrafico[1].dValorCursor);
        }
        // After the last click, V1 must have a shown value or a dValorCursor other than -1, so the
        // comparisons were not between two empty results.
        QVERIFY(aVariablesGrafico[0].bValorCursor || aVariablesGrafico[0].dValorCursor != -1);
    }

    // A window after all the data reads no sample, yet a scale without width is widened as the
    // whole file would have widened it.
    void ventanaTrasLosDatos()
    {
        QStringList antes;
        // Two hours of samples ending at 9:00, all before the 10:00 to 11:00 window.
        for (int s = 7 * 3600; s < 9 * 3600; ++s) antes << QTime(0, 0).addSecs(s).toString("hhmmss") + ";5";
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras(antes)));
        srNuevaPagina({{"V1", 0, 9}});
        srMarcar(0);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        // Minimum and maximum both 5 give scale 1 no width; the expected maximum of 6 after
        // drawing shows it is widened by one although no sample falls in the window.
        m_pagina->Text_Grafico_Minimo[0]->setText("5");
        m_pagina->Text_Grafico_Maximo[0]->setText("5");
        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        QCOMPARE(aEscalasGrafico[0].dMax, 6.0);
        QVERIFY(lineasDeColor(kRojo).isEmpty());
    }

    void crucesYEscalaSinAncho()
    {
        // Samples at 0, 31 and 40 s: the 31 s gap breaks the line between the first two.
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras({"100000;5", "100031;5", "100040;5"})));
        srNuevaPagina({{"V1", 0, 9}});
        srMarcar(0);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        m_pagina->Check_Utilizar_Topos->setChecked(true);
        m_pagina->Check_Utilizar_Lineas->setChecked(false);
        m_pagina->Text_Grafico_Minimo[0]->setText("5");
        m_pagina->Text_Grafico_Maximo[0]->setText("5");
        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        // The scale is widened to 5..6 as soon as a sample is read; crosses across the gap, none
        // for the last sample.
        QCOMPARE(aEscalasGrafico[0].dMax, 6.0);
        // Four line strokes are expected from the crosses, with lines turned off.
        QCOMPARE(lineasDeColor(kRojo).size(), 4);
        // The widened maximum stays internal: the text box still reads 5.
        QCOMPARE(m_pagina->Text_Grafico_Maximo[0]->text(), QString("5"));
    }

    void ejesLeyendaEIconos()
    {
        srNuevaPagina({{"V1", 0, 9}, {"I1", 0, 50}, {"P", 0, 1000}});
        srMarcar(0);
        srMarcar(1);
        srMarcar(2);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        // A depth of 3 makes the drawing put three magnifier icons along the top; it is reset
        // right after so later tests start at depth 0.
        vProfundidadLupa = 3;
        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        vProfundidadLupa = 0;
        const double B = 5245;
        const Trazo* fecha = texto("01/03/2024");
        QVERIFY(fecha);
        QCOMPARE(fecha->x1, 1500.0);
        // The date label sits at the plot's left edge, 75 twips below its bottom.
        QCOMPARE(fecha->y1, B + 75);
        // At this width a label per eighth would touch its neighbours: every second one is printed.
        QVERIFY(!texto("10:07:30"));
        const Trazo* hora = texto("10:15:00");
        QVERIFY(hora);
        // A quarter of the hour, 10:15, at a quarter of 6005 twips from the left edge.
        QCOMPARE(hora->x1, 1500 + 6005.0 / 4);
        QVERIFY(texto("11:00:00"));
        // Scale labels end 105 twips left of their axis.
        const Trazo* diez = texto("1000");
        QVERIFY(diez);
        // "1000" is P's top value on scale 3; its right end at 395 is 105 twips left of x 500,
        // which is 1000 twips left of the plot edge.
        QCOMPARE(diez->x2, 1500.0 - 1000 - 105);
        QCOMPARE(diez->lColor, aColoresEscalas[2]);
        // Legend: scale 1 at 60 % of the width, scale 2 at 30 %, scale 3 at the left edge.
        const Trazo* v1 = texto("V1");
        const Trazo* i1 = texto("I1");
        const Trazo* p = texto("P");
        QVERIFY(v1 && i1 && p);
        // Legend x by scale: V1 (scale 1) at 1500 + 3603 = 5103; I1 (scale 2) at 1500 + 1801.5,
        // which nearbyint rounds to the even 3302.
        QCOMPARE(v1->x1, std::nearbyint(1500 + 2 * 6005 * 0.3));
        QCOMPARE(i1->x1, std::nearbyint(1500 + 6005 * 0.3));
        QCOMPARE(p->x1, 1500.0);
        // Three magnifier icons along the top; one colour key per series.
        QList<double> iconos, cajas;
        for (const Trazo& t : m_pagina->Picture_Grafico->diario()) {
            if (t.tipo == Trazo::Imagen) iconos << t.x1;
            if (t.tipo == Trazo::Caja) cajas << t.x1;
        }
        // Icons at 375-twip steps from the left; colour keys 30 twips left of 1500, 1000 and 500.
        QCOMPARE(iconos, (QList<double>{0, 375, 750}));
        QCOMPARE(cajas, (QList<double>{1470, 970, 470}));
    }

    void leyendaDesbordada()
    {
        QList<tVar> v;
        for (int i = 0; i < 7; ++i) v << tVar{"S", 0, 1};
        srNuevaPagina(v);
        // All seven names start as "S", so they are made distinct and the rows rebuilt, letting
        // texto find each legend entry.
        for (int i = 0; i < 7; ++i) {
            aGrupos[1].Propiedades[i].sNombre = QString("S%1").arg(i);
        }
        srInicializarGrafico();
        // All seven share scale 1 (range 0..1).
        for (int i = 0; i < 7; ++i) srMarcar(i);
        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        // The sixth and seventh scale-1 entries are expected at 60 % and 90 % of the width: 5103,
        // and 1500 + 5404.5, which nearbyint rounds to 6904.
        QCOMPARE(texto("S5")->x1, std::nearbyint(1500 + 2 * 6005 * 0.3));
        QCOMPARE(texto("S6")->x1, std::nearbyint(1500 + 3 * 6005 * 0.3));
    }

    void paginaOcultaSoloLimpia()
    {
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras({"100000;5", "100010;5"})));
        srNuevaPagina({{"V1", 0, 9}});
        srMarcar(0);
        // The page now reports itself hidden.
        m_pagina->fbPaginaMostrada = [] { return false; };
        m_pagina->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        // A single Limpiar stroke: cleared, nothing drawn.
        QCOMPARE(m_pagina->Picture_Grafico->diario().size(), 1);
        QCOMPARE(m_pagina->Picture_Grafico->diario()[0].tipo, Trazo::Limpiar);
    }

    void captura()
    {
        // Three series over the last hour, a gap, an interruption and crosses on one of them.
        QStringList v1, i1, p;
        // Samples from a minute before to a minute after the hour, every 20 s.
        for (int s = -60; s <= 3660; s += 20) {
            const QString hhmmss = QTime(10, 0).addSecs(s).toString("HHmmss");
            // Skipping 1200 < s < 1500 leaves a 300 s gap, well over the 30 s that still joins
            // samples.
            if (s > 1200 && s < 1500) continue;   // a gap
            v1 << hhmmss + ";" + QString::number(5 + 3 * std::sin(s / 400.0), 'f', 3);
            // A -1 at 40 minutes interrupts I1.
            i1 << hhmmss + ";" + (s == 2400 ? QString("-1") : QString::number(25 + 15 * std::cos(s / 700.0), 'f', 2));
            p << hhmmss + ";" + QString::number(400 + s / 10.0, 'f', 1);
        }
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras(v1)));
        QVERIFY(m_carpeta->escribir(rutaTendencia("I1"), muestras(i1)));
        QVERIFY(m_carpeta->escribir(rutaTendencia("P"), muestras(p)));
        srNuevaPagina({{"V1", 0, 9}, {"I1", 0, 50}, {"P", 0, 1000}});
        // A larger page for the saved picture; the events let the resize land before drawing.
        m_pagina->resize(1000, 640);
        QCoreApplication::processEvents();
        srMarcar(0);
        srMarcar(1);
        srMarcar(2);
        m_pagina->Check_Utilizar_Topos->setChecked(true);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        srDibujarGrafico();
        bConectado = true;
        m_pagina->Check_Grafico_Cursor->setChecked(true);
        // A click at the plot's middle, half of lAnchoGrafico from the left edge, puts the cursor
        // and its values into the grab.
        m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, 1500 + lAnchoGrafico / 2.0, 1000);
        // No series line is drawn below -1 in the picture either: checked in the journal tests.
        const QString sRuta = QCoreApplication::applicationDirPath() + "/grafico.png";
        // The picture is written next to the test binary for a visual check; only the save itself
        // is asserted.
        QVERIFY(m_pagina->grab().save(sRuta));
        // Cursor mode off again, since the mode is a global that would reach later tests.
        m_pagina->Check_Grafico_Cursor->setChecked(false);
    }

    // ---- magnifier and cursor ----

    // The time labels stay inside the picture and never print over each other: at the page's
    // design size and on a main window of 800 x 600.
    void etiquetasDeTiempo_data()
    {
        QTest::addColumn<bool>("bVentanaPrincipal");
        QTest::newRow("tamano de diseno") << false;
        QTest::newRow("ventana de 800 x 600") << true;
    }
    void etiquetasDeTiempo()
    {
        QFETCH(bool, bVentanaPrincipal);
        QStringList v1;
        // One hour of samples every 20 s.
        for (int s = 0; s <= 3600; s += 20)
            v1 << QTime(10, 0).addSecs(s).toString("HHmmss") + ";" + QString::number(5 + 3 * std::sin(s / 400.0), 'f', 3);
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras(v1)));
        std::unique_ptr<Form1> f;
        plataforma::SuperficieDibujo* pic = nullptr;
        QWidget* ventana = nullptr;
        if (bVentanaPrincipal) {
            // Main window path: the device is prepared before Form1 is built, then the set-up runs
            // and the chart tab (index 3) is shown.
            srPrepararEquipo({{"V1", 0, 9}});
            f = std::make_unique<Form1>();
            f->resize(800, 600);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            srInicializarGrafico();
            f->Tab_Componentes->setTab(3);
            QCoreApplication::processEvents();
            pic = f->Picture_Grafico;
            ventana = f.get();
        } else {
            srNuevaPagina({{"V1", 0, 9}});
            pic = m_pagina->Picture_Grafico;
            // Design path: the picture set to 8000 x 7000 twips, converted to pixels.
            pic->setGeometry(pic->x(), pic->y(), plataforma::twipsAPixeles(8000), plataforma::twipsAPixeles(7000));
            QCoreApplication::processEvents();
            ventana = m_pagina.get();
        }
        // pPaginaGrafico() reaches whichever page exists, the test page or Form1's.
        pPaginaGrafico()->Check_Grafico_Variable[0]->setChecked(true);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        pic->srIniciarDiario();
        srDibujarGrafico();
        // Bottom edge of the plot in twips; text below it is the axis labels.
        const double B = lArribaGrafico + lAltoGrafico;
        struct tEtiqueta { double x1, x2, y; QString s; };
        QList<tEtiqueta> etiquetas;
        // Keeps texts below the plot that start with two digits, a slash or colon, two digits and
        // another: dates (dd/mm/) and times (hh:mm:), measured with the picture's own text width
        // in twips.
        for (const Trazo& t : pic->diario())
            if (t.tipo == Trazo::Texto && t.y1 > B && t.sTexto.contains(QRegularExpression("^\\d\\d[/:]\\d\\d[/:]")))
                etiquetas << tEtiqueta{t.x1, t.x1 + pic->TextWidth(t.sTexto), t.y1, t.sTexto};
        QVERIFY(etiquetas.size() >= 4);   // a date and a time at both ends at least
        QVERIFY2(etiquetas.last().s == "11:00:00", qPrintable(etiquetas.last().s));
        for (const tEtiqueta& e : etiquetas)
            QVERIFY2(e.x1 >= 0 && e.x2 <= pic->Width(), qPrintable(e.s + QString(" %1..%2 / %3").arg(e.x1).arg(e.x2).arg(pic->Width())));
        // Labels on the same row (same y) must not overlap; labels on different rows may.
        for (int a = 0; a < etiquetas.size(); ++a)
            for (int b = a + 1; b < etiquetas.size(); ++b)
                if (etiquetas[a].y == etiquetas[b].y)
                    QVERIFY2(etiquetas[a].x2 <= etiquetas[b].x1 || etiquetas[b].x2 <= etiquetas[a].x1,
                             qPrintable(etiquetas[a].s + " / " + etiquetas[b].s));
        const QString sNombre = bVentanaPrincipal ? "/grafico_800x600.png" : "/grafico_diseno.png";
        QVERIFY(ventana->grab().save(QCoreApplication::applicationDirPath() + sNombre));
    }

    void lupaEjemplo()
    {
        srNuevaPagina({{"V1", 0, 9}});
        MensajesPrueba mensajes;
        // Ticking the magnifier shows a how-to message and turns bModoLupa on.
        m_pagina->Check_Grafico_Lupa->setChecked(true);
        QVERIFY(mensajes.contiene("Para Aumentar Arrastre el Cursor"));
        QVERIFY(bModoLupa);
        // The automatic refresh is ticked, then the magnifier again, so the zoom below starts with
        // both on; the zoom is expected to turn the refresh off.
        m_pagina->Check_Refrescar_Grafico_Automatico->setChecked(true);
        m_pagina->Check_Grafico_Lupa->setChecked(true);
        // The window spans 6005 s so that one second is one twip of the 6005-twip plot.
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 40, 5});
        // A drag from (4500, 3247) to (3000, 1249), right to left: 1500 to 3000 twips from the
        // left edge are 1500 to 3000 s, 10:25 to 10:50; heights (5245 - 3247) / 4995 = 0.4 and
        // (5245 - 1249) / 4995 = 0.8 of each scale.
        m_pagina->Picture_Grafico_MouseDown(Qt::LeftButton, 4500, 3247);
        // A move with the button held marks the box for redrawing; the release clears the mark.
        m_pagina->Picture_Grafico_MouseMove(Qt::LeftButton, 3500, 2000);
        QVERIFY(bRedibujarRecuadroLupa);
        m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, 3000, 1249);
        QVERIFY(!bRedibujarRecuadroLupa);
        QCOMPARE(fInicioGrafico(), (tFechaHora{2024, 3, 1, 10, 25, 0}));
        QCOMPARE(fFinGrafico(), (tFechaHora{2024, 3, 1, 10, 50, 0}));
        QCOMPARE(m_pagina->Combo_Min_1->currentText(), QString("25"));
        // 0.4 and 0.8 of scales 0..10, 0..100 and 0..1000.
        const double aEsperado[3][2] = {{4, 8}, {40, 80}, {400, 800}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(aEscalasGrafico[i].dMin, aEsperado[i][0]);
            QCOMPARE(aEscalasGrafico[i].dMax, aEsperado[i][1]);
        }
        QCOMPARE(m_pagina->Text_Grafico_Maximo[2]->text(), QString("800"));
        // One level deep, and the refresh turned off.
        QCOMPARE(vProfundidadLupa, qint16(1));
        QVERIFY(!bRefrescarGraficoAutomatico);
        QVERIFY(!m_pagina->Check_Refrescar_Grafico_Automatico->isChecked());
        // A right click restores the window and the scales.
        m_pagina->Picture_Grafico_MouseDown(Qt::RightButton, 100, 100);
        m_pagina->Picture_Grafico_MouseUp(Qt::RightButton, 100, 100);
        QCOMPARE(fInicioGrafico(), (tFechaHora{2024, 3, 1, 10, 0, 0}));
        QCOMPARE(fFinGrafico(), (tFechaHora{2024, 3, 1, 11, 40, 5}));
        QCOMPARE(aEscalasGrafico[1].dMax, 100.0);
        QCOMPARE(aEscalasGrafico[2].dMin, 0.0);
        QCOMPARE(vProfundidadLupa, qint16(0));
    }

    void ratonRealEnTwips()
    {
        // Real mouse events reach the handlers in twips: a left drag in magnifier mode zooms.
        srNuevaPagina({{"V1", 0, 9}});
        MensajesPrueba mensajes;
        m_pagina->Check_Grafico_Lupa->setChecked(true);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        QWidget* pic = m_pagina->Picture_Grafico;
        QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(200, 50));
        // 200 and 50 pixels at 15 twips a pixel.
        QCOMPARE(lXInicio, 3000);
        QCOMPARE(lYInicio, 750);
        QVERIFY(bArrastrando);
        // The move is built by hand with the left button among the held buttons, as a drag
        // arrives; 300 pixels reach the handler as 4500 twips.
        QMouseEvent mover(QEvent::MouseMove, QPointF(300, 150), pic->mapToGlobal(QPointF(300, 150)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pic, &mover);
        QCOMPARE(lXFin, 4500);
        QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(300, 150));
        // The release finishes the drag and zooms one level.
        QCOMPARE(vProfundidadLupa, qint16(1));
        QVERIFY(!bArrastrando);
    }

    void lupaOchoNiveles()
    {
        srNuevaPagina({{"V1", 0, 9}});
        MensajesPrueba mensajes;
        m_pagina->Check_Grafico_Lupa->setChecked(true);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        // Scale 3 set wide and shown so the restore after eight levels can be checked against this
        // value.
        aEscalasGrafico[2] = {0, 1000000};
        srMostrarEscalas();
        // Press then release with the same button; the release point closes the box.
        auto caja = [&](int iBoton, double x1, double y1, double x2, double y2) {
            m_pagina->Picture_Grafico_MouseDown(iBoton, x1, y1);
            m_pagina->Picture_Grafico_MouseUp(iBoton, x2, y2);
        };
        // 9 twips wide: nothing. 10 by 10: a zoom.
        caja(Qt::LeftButton, 2000, 2000, 2009, 3000);
        QCOMPARE(vProfundidadLupa, qint16(0));
        // Almost the whole plot each time.
        for (int k = 0; k < 8; ++k) caja(Qt::LeftButton, 1500, 250, 7000, 5000);
        QCOMPARE(vProfundidadLupa, qint16(8));
        const tFechaHora fOctavo = fInicioGrafico();
        caja(Qt::LeftButton, 2000, 1000, 3000, 2000);   // a ninth box only redraws
        QCOMPARE(vProfundidadLupa, qint16(8));
        QCOMPARE(fInicioGrafico(), fOctavo);
        // Eight right clicks step back through all eight levels to the first window and scales.
        for (int k = 0; k < 8; ++k) caja(Qt::RightButton, 0, 0, 0, 0);
        QCOMPARE(vProfundidadLupa, qint16(0));
        QCOMPARE(fInicioGrafico(), (tFechaHora{2024, 3, 1, 10, 0, 0}));
        QCOMPARE(fFinGrafico(), (tFechaHora{2024, 3, 1, 11, 0, 0}));
        QCOMPARE(aEscalasGrafico[2].dMax, 1000000.0);
        // A right click at depth 0 stays at 0.
        caja(Qt::RightButton, 0, 0, 0, 0);
        QCOMPARE(vProfundidadLupa, qint16(0));
        // A middle button does nothing in magnifier mode.
        caja(Qt::MiddleButton, 2000, 1000, 3000, 2000);
        QCOMPARE(vProfundidadLupa, qint16(0));
    }

    // Under one second the time window stops narrowing while the value scales go on: all eight
    // levels can be reached, and every level keeps a window of at least one second.
    void lupaPorDebajoDeUnSegundo()
    {
        srNuevaPagina({{"V1", 0, 9}});
        MensajesPrueba mensajes;
        m_pagina->Check_Grafico_Lupa->setChecked(true);
        // A window of 4 s.
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 10, 0, 4});
        aEscalasGrafico[2] = {0, 1000000};
        srMostrarEscalas();
        const double W = lAnchoGrafico;
        for (int k = 1; k <= 8; ++k) {
            const double dMaximoAntes = aEscalasGrafico[2].dMax;
            // Each box spans the first quarter of the width: a quarter of 4 s is 1 s at the first
            // level, and the window stays at 1 s from then on while the value scale keeps
            // narrowing.
            m_pagina->Picture_Grafico_MouseDown(Qt::LeftButton, 1500, 1000);
            m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, 1500 + W / 4, 4000);
            QCOMPARE(vProfundidadLupa, qint16(k));
            QVERIFY(flSegundosEntreFechas(fInicioGrafico(), fFinGrafico()) >= 1);
            QVERIFY(fInicioGrafico() == (tFechaHora{2024, 3, 1, 10, 0, 0}));
            QVERIFY(aEscalasGrafico[2].dMax < dMaximoAntes);
        }
        // After eight levels the window is still 10:00:00 to 10:00:01.
        QCOMPARE(fFinGrafico(), (tFechaHora{2024, 3, 1, 10, 0, 1}));
    }

    void cursor()
    {
        // V1 goes from 5 to 15 in 20 s, I1 from 5 to 15 in 30 s, and P has no file.
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras({"100000;5", "100020;15"})));
        QVERIFY(m_carpeta->escribir(rutaTendencia("I1"), muestras({"100000;5", "100030;15"})));
        srNuevaPagina({{"V1", 0, 9}, {"I1", 0, 10}, {"P", 0, 10}});
        srMarcar(0);
        srMarcar(1);
        srMarcar(2);
        // A ten-minute window: 600 s over 6005 twips, about 10 twips a second.
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 10, 10, 0});
        // Checking the automatic refresh ends the cursor mode; checking the cursor leaves the refresh on.
        m_pagina->Check_Grafico_Cursor->setChecked(true);
        m_pagina->Check_Refrescar_Grafico_Automatico->setChecked(true);
        QVERIFY(!bModoCursor && !m_pagina->Check_Grafico_Cursor->isChecked());
        m_pagina->Check_Grafico_Cursor->setChecked(true);
        QVERIFY(bModoCursor && bRefrescarGraficoAutomatico);
        // Disconnected: nothing at all, and the refresh stays on.
        bConectado = false;
        m_pagina->Picture_Grafico->srIniciarDiario();
        m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, 1550, 1000);
        QVERIFY(m_pagina->Picture_Grafico->diario().isEmpty());
        QVERIFY(bRefrescarGraficoAutomatico);
        bConectado = true;
        m_pagina->Picture_Grafico_MouseDown(Qt::LeftButton, 1700, 1000);
        m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, 1550, 1000);   // the release point counts
        QCOMPARE(lXInicio, 1550);
        // x 1550 is 50 twips in, about 5 s: V1 is 5 + 10 × 5 / 20 = 7.5.
        QVERIFY(texto("V1: 7.50"));
        QVERIFY(texto("I1: Sin Valor"));   // 30 s apart: computed, not shown
        QVERIFY(texto("P: Sin Valor"));    // no trend file
        QVERIFY(texto("01/03/2024 10:00:30"));   // the later sample of the last pair that counted
        // The cursor click turns the automatic refresh off, box included.
        QVERIFY(!bRefrescarGraficoAutomatico && !m_pagina->Check_Refrescar_Grafico_Automatico->isChecked());
        // I1 at about 5 s is 5 + 10 × 5 / 30 ≈ 6.66, computed though not shown.
        QVERIFY(aVariablesGrafico[1].dValorCursor > 6.6 && aVariablesGrafico[1].dValorCursor < 6.7);
        // A click before the first sample: no value, no label.
        m_pagina->Picture_Grafico->srIniciarDiario();
        // x 1400 lies left of the plot's edge, before the window's start.
        m_pagina->Picture_Grafico_MouseUp(Qt::LeftButton, 1400, 1000);
        QVERIFY(texto("V1: Sin Valor"));
        // No date and time label among the strokes.
        for (const Trazo& t : m_pagina->Picture_Grafico->diario()) QVERIFY(!(t.sTexto.startsWith("01/03") && t.sTexto.contains(':')));
    }

    // ---- handlers ----

    void modosYLineas()
    {
        srNuevaPagina({{"V1", 0, 9}});
        MensajesPrueba mensajes;
        m_pagina->Check_Grafico_Cursor->setChecked(true);
        m_pagina->Check_Grafico_Lupa->setChecked(true);
        // Magnifier and cursor exclude each other.
        QVERIFY(bModoLupa && !bModoCursor && !m_pagina->Check_Grafico_Cursor->isChecked());
        m_pagina->Check_Grafico_Cursor->setChecked(true);
        QVERIFY(!bModoLupa && bModoCursor && !m_pagina->Check_Grafico_Lupa->isChecked());
        m_pagina->Check_Utilizar_Lineas->setChecked(false);
        // Lines and crosses: unticking one ticks the other, so one way of drawing stays on.
        QVERIFY(bUtilizarTopos && m_pagina->Check_Utilizar_Topos->isChecked());
        m_pagina->Check_Utilizar_Topos->setChecked(false);
        QVERIFY(bUtilizarLineas && m_pagina->Check_Utilizar_Lineas->isChecked());
        // The refresh button in magnifier mode: the message, the window stays.
        m_pagina->Check_Grafico_Lupa->setChecked(true);
        srVentana({2024, 3, 1, 9, 0, 0}, {2024, 3, 1, 9, 30, 0});
        mensajes.limpiar();
        m_pagina->Btn_Grafico_Refrescar->click();
        QCOMPARE(mensajes.ultimo(), QString("Atención: En modo Lupa no se actualiza el rango de tiempo"));
        QCOMPARE(fFinGrafico(), (tFechaHora{2024, 3, 1, 9, 30, 0}));
        // Btn_Grafico_Ahora moves only the end.
        m_pagina->Btn_Grafico_Ahora->click();
        QCOMPARE(fInicioGrafico(), (tFechaHora{2024, 3, 1, 9, 0, 0}));
        // now is 11:00:00; its 0 seconds leave the start at 9:00:00.
        QCOMPARE(fFinGrafico(), (tFechaHora{2024, 3, 1, 11, 0, 0}));
    }

    void selectoresYCajasDeEscala_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<QString>("sCorregido");
        QTest::addColumn<int>("iEscala");
        // Each row: text typed in the scale selector, text expected after the change handler, and
        // the 0-based scale expected; 0 and letters become 1, 7 is brought down to 3, and 2.5
        // keeps its text but reads as 2 (halves to even).
        QTest::newRow("0") << "0" << "1" << 0;
        QTest::newRow("letras") << "x" << "1" << 0;
        QTest::newRow("7") << "7" << "3" << 2;
        QTest::newRow("2.5") << "2.5" << "2.5" << 1;
        QTest::newRow("2") << "2" << "2" << 1;
    }
    void selectoresYCajasDeEscala()
    {
        QFETCH(QString, sTexto);
        QFETCH(QString, sCorregido);
        QFETCH(int, iEscala);
        srNuevaPagina({{"V1", 0, 1000}});
        QComboBox* c = m_pagina->Combo_Grafico_Variable_Escala[0];
        c->setEditText(sTexto);
        // The change handler is called directly for row 0.
        m_pagina->Combo_Grafico_Variable_Escala_Change(0);
        QCOMPARE(c->currentText(), sCorregido);
        QCOMPARE(int(aVariablesGrafico[0].iEscala), iEscala);
        // The scale boxes write into aEscalasGrafico on each text change; text that is not a
        // number gives 0.
        m_pagina->Text_Grafico_Maximo[1]->setText("12.5");
        QCOMPARE(aEscalasGrafico[1].dMax, 12.5);
        m_pagina->Text_Grafico_Minimo[1]->setText("abc");
        QCOMPARE(aEscalasGrafico[1].dMin, 0.0);
    }

    // A series' scale selector as the operator uses it: its list opened and "3" picked, then "1"
    // typed and confirmed; the series takes the scale and the box shows the scale's colour.
    void selectorDeEscalaDeUnaFila()
    {
        srNuevaPagina({{"A", 0, 1}, {"B", 0, 1}, {"C", 0, 1}});
        QComboBox* c = m_pagina->Combo_Grafico_Variable_Escala[2];
        QVERIFY(c->isVisible() && c->isEditable());
        // The list is opened and the third entry clicked with the mouse, as the operator would.
        c->showPopup();
        QAbstractItemView* lista = c->view();
        QTRY_VERIFY(lista->isVisible());
        QCOMPARE(lista->model()->rowCount(), 3);
        const QModelIndex tres = lista->model()->index(2, 0);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(tres).center());
        QTRY_VERIFY(!lista->isVisible());
        QCOMPARE(c->currentText(), QString("3"));
        QCOMPARE(aVariablesGrafico[2].iEscala, qint16(2));
        // The selector's text takes the chosen scale's colour.
        QCOMPARE(c->lineEdit()->palette().color(QPalette::Text), plataforma::fcColor(aColoresEscalas[2]));
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), "1");
        // Return confirms the typed entry; it is an existing entry, and the list must stay at
        // three.
        QTest::keyClick(c->lineEdit(), Qt::Key_Return);
        QCOMPARE(c->currentText(), QString("1"));
        QCOMPARE(aVariablesGrafico[2].iEscala, qint16(0));
        QCOMPARE(c->lineEdit()->palette().color(QPalette::Text), plataforma::fcColor(aColoresEscalas[0]));
        QCOMPARE(c->count(), 3);
    }

    void barrasDeDesplazamiento()
    {
        srNuevaPagina({{"A", 0, 1}, {"B", 0, 1}, {"C", 0, 1}, {"D", 0, 1}});
        // The horizontal bar at 50 shifts the list 100 pixels (1500 twips) left: 2 pixels a step.
        m_pagina->Scroll_Grafico_Variables->setValue(50);
        QCOMPARE(m_pagina->Frame_Grafico_Variables_Fondo->x(), -100);   // 1500 twips
        // The vertical bar at 3 shifts the list up by three row heights.
        m_pagina->Scroll_Grafico_Variables_Vertical->setValue(3);
        QCOMPARE(m_pagina->Frame_Grafico_Variables_Fondo->y(), -3 * m_pagina->Check_Grafico_Variable[0]->height());
    }

    void maximizar()
    {
        srNuevaPagina({{"V1", 0, 9}});
        QList<bool> aVistos;
        // Records each call of the show-maximised hook in place of changing a window.
        m_pagina->srMostrarMaximizado = [&](bool b) { aVistos << b; };
        m_pagina->Btn_Maximizar->click();
        QVERIFY(bGraficoMaximizado);
        QVERIFY(m_pagina->Btn_Maximizar->isHidden() && !m_pagina->Btn_Minimizar->isHidden());
        // Restores once; the second call, with nothing maximised, must not call the hook again, so
        // only true and false are recorded.
        srRestaurarGraficoMaximizado();
        QVERIFY(!bGraficoMaximizado);
        srRestaurarGraficoMaximizado();
        QCOMPARE(aVistos, (QList<bool>{true, false}));
    }

    void enLaVentanaPrincipal()
    {
        // The page on the main window's chart tab: the window's names lead to the page's controls,
        // and maximising hides the toolbar and the tab row, every menu command restoring it.
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras({"100000;5", "100030;6", "100100;4"})));
        // The device must be prepared before Form1 is built.
        srPrepararEquipo({{"V1", 0, 9}});
        auto f = std::make_unique<Form1>();
        f->resize(1100, 760);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // The main window's page is the one the globals reach, and its Picture_Grafico is the
        // page's picture.
        QCOMPARE(pPaginaGrafico(), f->Pagina_Grafico);
        QCOMPARE(f->Picture_Grafico, f->Pagina_Grafico->Picture_Grafico);
        srInicializarGrafico();
        f->Pagina_Grafico->Check_Grafico_Variable[0]->setChecked(true);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 10, 5, 0});
        f->Tab_Componentes->setTab(3);
        QCoreApplication::processEvents();
        f->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        // Three samples 30 s apart give two joined lines.
        QCOMPARE(lineasDeColorEn(f->Picture_Grafico, kRojo).size(), 2);
        const int iArribaAntes = f->Tab_Componentes->y();
        f->Btn_Maximizar->click();
        QCoreApplication::processEvents();
        QVERIFY(bGraficoMaximizado);
        QVERIFY(f->Toolbar1->isHidden());
        // Maximised: the tab area moves up and fills all but 60 pixels of the window's height.
        QVERIFY(f->Tab_Componentes->y() < iArribaAntes);
        QVERIFY(f->Tab_Componentes->height() > f->height() - 60);
        srDibujarGrafico();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/grafico_maximizado.png"));
        srRestaurarGraficoMaximizado();
        QCoreApplication::processEvents();
        QVERIFY(!bGraficoMaximizado);
        QVERIFY(!f->Toolbar1->isHidden());
        // Restoring puts the tab area back where it was.
        QCOMPARE(f->Tab_Componentes->y(), iArribaAntes);
        QVERIFY(!f->Btn_Maximizar->isHidden());
        // The tab shown elsewhere: the picture is only cleared.
        f->Tab_Componentes->setTab(0);
        f->Picture_Grafico->srIniciarDiario();
        srDibujarGrafico();
        // One stroke: the clear alone.
        QCOMPARE(f->Picture_Grafico->diario().size(), 1);
        // Destroying the main window clears the global page pointer.
        f.reset();
        QVERIFY(!pPaginaGrafico());
    }

    // ---- series list ----

    // Long names on the main window: where the window has room the list is as wide as they need,
    // never behind a sideways bar; at 800 x 600 the chart keeps its room and a name too long for
    // its row shows cut. Every row's tooltip holds the whole name.
    void nombresLargosDeVariables_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<bool>("bCabenEnteros");
        QTest::newRow("800x600") << QSize(800, 600) << false;
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
        QTest::newRow("1600x1000") << QSize(1600, 1000) << true;
    }
    void nombresLargosDeVariables()
    {
        QFETCH(QSize, tamano);
        QFETCH(bool, bCabenEnteros);
        // Four names longer than the list's design width.
        const char* const aNombres[] = {"Factor De Potencia Total", "Capacidad Termica Utilizada",
                                        "Fallas.Desbalance de Corriente", "Corriente Fase A"};
        QList<tVar> variables;
        for (const char* s : aNombres) variables << tVar{s, 0, 100};
        srPrepararEquipo(variables);
        auto f = std::make_unique<Form1>();
        f->resize(tamano);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->Tab_Componentes->setTab(3);
        QCoreApplication::processEvents();
        srInicializarGrafico();
        QCoreApplication::processEvents();
        PaginaGrafico* p = f->Pagina_Grafico;
        // No sideways bar at any of the sizes.
        QVERIFY(!p->Scroll_Grafico_Variables->isVisible());
        const QWidget* lista = p->Frame_Grafico_Variables_Contenedor;
        for (int i = 0; i < variables.size(); ++i) {
            const QCheckBox* ch = p->Check_Grafico_Variable[i];
            QCOMPARE(ch->toolTip(), QString(aNombres[i]));
            // Right edge of each check box mapped into the list; it must not pass the list's
            // width.
            const int iDerecha = ch->mapTo(lista, QPoint(ch->width(), 0)).x();
            QVERIFY2(iDerecha <= lista->width(), qPrintable(QString("%1 > %2").arg(iDerecha).arg(lista->width())));
            // Where names fit, each box is at least as wide as its text asks.
            if (bCabenEnteros)
                QVERIFY2(ch->width() >= ch->sizeHint().width(), aNombres[i]);
        }
        // The list beside the chart, the chart to the frame's right edge and still wide.
        QVERIFY(p->Frame_Grafico_Variables->geometry().right() < p->Picture_Grafico->x());
        // The picture reaches the frame's right edge within one pixel.
        QVERIFY(qAbs(p->Picture_Grafico->x() + p->Picture_Grafico->width() - p->Frame_Grafico->width()) <= 1);
        QVERIFY2(p->Picture_Grafico->width() >= 500, qPrintable(QString::number(p->Picture_Grafico->width())));
        for (int i = 0; i < 2; ++i) p->Check_Grafico_Variable[i]->setChecked(true);
        srDibujarGrafico();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath()
                               + QString("/grafico_nombres_%1x%2.png").arg(tamano.width()).arg(tamano.height())));
    }

    // A device with short names after one with long names: the list goes back to its design width
    // and the chart takes the room again.
    void columnaVuelveAlAnchoDeDiseno()
    {
        // A single very long name first widens the list.
        srPrepararEquipo({{"Fallas.Desbalance de Corriente de Secuencia Negativa", 0, 1}});
        auto f = std::make_unique<Form1>();
        f->resize(1024, 768);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->Tab_Componentes->setTab(3);
        QCoreApplication::processEvents();
        srInicializarGrafico();
        PaginaGrafico* p = f->Pagina_Grafico;
        const int iAnchoGrafico = p->Picture_Grafico->width();
        srPrepararEquipo({{"V1", 0, 1}});
        srInicializarGrafico();
        QCoreApplication::processEvents();
        // Back to the design width of 3015 twips and the picture's design left edge at 3120 twips,
        // both in pixels.
        QCOMPARE(p->Frame_Grafico_Variables->width(), plataforma::twipsAPixeles(3015));
        QCOMPARE(p->Picture_Grafico->x(), plataforma::twipsAPixeles(3120));
        QVERIFY(p->Picture_Grafico->width() > iAnchoGrafico);
        QVERIFY(qAbs(p->Picture_Grafico->x() + p->Picture_Grafico->width() - p->Frame_Grafico->width()) <= 1);
    }

    // ---- export ----

    void exportacion()
    {
        // V1 every 20 s from the start minute, I1 every minute from 10:00:30.
        QStringList v1;
        // V1 from 10:00:00 to 10:03:00 every 20 s, valued 0.5, 1.5 and so on; the minute marks
        // hold 0.5, 3.5, 6.5 and 9.5.
        for (int s = 0; s <= 180; s += 20)
            v1 << QTime(10, 0).addSecs(s).toString("HHmmss") + ";" + QString::number(s / 20.0 + 0.5);
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras(v1)));
        QVERIFY(m_carpeta->escribir(rutaTendencia("I1"), muestras({"100030;10", "100130;20", "100230;30"})));
        srNuevaPagina({{"V1", 0, 9}, {"I1", 0, 100}, {"P", 0, 10}});
        srMarcar(0);
        srMarcar(1);
        // A start with seconds (after a zoom) counts from its whole minute.
        srVentana({2024, 3, 1, 10, 0, 40}, {2024, 3, 1, 11, 0, 0});
        // Step and output file are set in the globals the dialog would fill.
        lPasoExportacion = 60;
        sArchivoExportacion = m_carpeta->ruta("exportado.csv");
        QVERIFY(fbGuardarDatosGrafico());
        // The resampled series is written beside each trend file with ".res" added, one quoted
        // stamp;value line per grid time.
        QCOMPARE(m_carpeta->leer(rutaTendencia("V1") + ".res"),
                 QByteArray("\"20240301100000;0.5\"\r\n\"20240301100100;3.5\"\r\n\"20240301100200;6.5\"\r\n"
                            "\"20240301100300;9.5\"\r\n"));
        // I1's one row, 15 at 10:01:00, lies halfway between its samples 10 at 10:00:30 and 20 at
        // 10:01:30.
        QCOMPARE(m_carpeta->leer(rutaTendencia("I1") + ".res"), QByteArray("\"20240301100100;15\"\r\n"));
        // I1 starts a minute later: its value stands in the row of its own time.
        QCOMPARE(m_carpeta->leer("exportado.csv"),
                 QByteArray("\"Fecha\",\"V1\",\"I1\",\r\n"
                            "\"01/03/2024 10:00:00\",\".50000\",\"----\",\r\n"
                            "\"01/03/2024 10:01:00\",\"3.50000\",\"15.00000\",\r\n"
                            "\"01/03/2024 10:02:00\",\"6.50000\",\"----\",\r\n"
                            "\"01/03/2024 10:03:00\",\"9.50000\",\"----\",\r\n"
                            "\"----\",\"----\",\r\n"));
        // Nothing ticked: the header alone and an empty row.
        srMarcar(0, false);
        srMarcar(1, false);
        QVERIFY(fbGuardarDatosGrafico());
        // The header and an empty line.
        QCOMPARE(m_carpeta->leer("exportado.csv"), QByteArray("\"Fecha\",\r\n\r\n"));
        // Values print with five decimals and no zero before the point: -0.25 as "-.25000", and
        // 0.5 as ".50000" above.
        QCOMPARE(fsValorExportado(-0.25), QString("-.25000"));
        QCOMPARE(fsValorExportado(230.5), QString("230.50000"));
    }

    // Rows are joined by their grid time: a series with a gap has no value in the rows of the gap,
    // and the rows after it keep their own times.
    void exportacionConHueco()
    {
        QStringList v1, i1;
        // V1 every 20 s for five minutes; I1 missing from 100 s to 200 s, a gap that covers the
        // 10:03:00 row only.
        for (int s = 0; s <= 300; s += 20) {
            const QString hhmmss = QTime(10, 0).addSecs(s).toString("HHmmss");
            v1 << hhmmss + ";" + QString::number(s / 20);
            if (s <= 80 || s >= 220) i1 << hhmmss + ";" + QString::number(100 + s / 20);
        }
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras(v1)));
        QVERIFY(m_carpeta->escribir(rutaTendencia("I1"), muestras(i1)));
        srNuevaPagina({{"V1", 0, 20}, {"I1", 0, 200}});
        srMarcar(0);
        srMarcar(1);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        lPasoExportacion = 60;
        sArchivoExportacion = m_carpeta->ruta("hueco.csv");
        MensajesPrueba mensajes;
        QVERIFY(fbGuardarDatosGrafico());
        // No message: data were found.
        QCOMPARE(mensajes.cuenta(), 0);
        QCOMPARE(m_carpeta->leer("hueco.csv"),
                 QByteArray("\"Fecha\",\"V1\",\"I1\",\r\n"
                            "\"01/03/2024 10:00:00\",\".00000\",\"100.00000\",\r\n"
                            "\"01/03/2024 10:01:00\",\"3.00000\",\"103.00000\",\r\n"
                            "\"01/03/2024 10:02:00\",\"6.00000\",\"106.00000\",\r\n"
                            "\"01/03/2024 10:03:00\",\"9.00000\",\"----\",\r\n"
                            "\"01/03/2024 10:04:00\",\"12.00000\",\"112.00000\",\r\n"
                            "\"01/03/2024 10:05:00\",\"15.00000\",\"115.00000\",\r\n"
                            "\"----\",\"----\",\r\n"));
    }

    // A window start without a date (letters, or a day, month or year of 0 in its combos) is taken
    // as the last hour before the resampling, as the drawing takes it: the data are exported.
    void exportacionConInicioSinFecha_data()
    {
        QTest::addColumn<QString>("sCombo");
        QTest::addColumn<QString>("sTexto");
        QTest::newRow("letras en el dia") << "Combo_Dia_1" << "abc";
        QTest::newRow("mes 0") << "Combo_Mes_1" << "0";
        QTest::newRow("anno 0") << "Combo_Anno_1" << "0";
    }
    void exportacionConInicioSinFecha()
    {
        QFETCH(QString, sCombo);
        QFETCH(QString, sTexto);
        // A sample at 9:59, before the last hour, that must not be exported.
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras({"095900;7", "100000;1", "100100;2", "100200;3"})));
        srNuevaPagina({{"V1", 0, 9}});
        srMarcar(0);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        // The combo is found by the object name in the row.
        auto* combo = m_pagina->findChild<QComboBox*>(sCombo);
        QVERIFY(combo);
        combo->setEditText(sTexto);
        // The handler reads the edited combo as an operator's change would.
        m_pagina->srComboFechaCambiado(combo);
        lPasoExportacion = 60;
        sArchivoExportacion = m_carpeta->ruta("sin_fecha.csv");
        MensajesPrueba mensajes;
        QVERIFY(fbGuardarDatosGrafico());
        QCOMPARE(mensajes.cuenta(), 0);
        QCOMPARE(m_carpeta->leer("sin_fecha.csv"),
                 QByteArray("\"Fecha\",\"V1\",\r\n"
                            "\"01/03/2024 10:00:00\",\"1.00000\",\r\n"
                            "\"01/03/2024 10:01:00\",\"2.00000\",\r\n"
                            "\"----\",\r\n"));
        // Exporting rewrote the window to the last hour before now, as drawing does.
        QCOMPARE(m_pagina->Combo_Grafico_Rangos_Tiempo->currentText(), QString("1 hora"));
        QCOMPARE(fInicioGrafico(), (tFechaHora{2024, 3, 1, 10, 0, 0}));
        // A window that holds no sample still writes its file, and says that it has no data.
        srVentana({2024, 3, 1, 10, 30, 0}, {2024, 3, 1, 11, 0, 0});
        QVERIFY(fbGuardarDatosGrafico());
        // Only the header and the closing row of dashes.
        QCOMPARE(m_carpeta->leer("sin_fecha.csv"), QByteArray("\"Fecha\",\"V1\",\r\n\"----\",\r\n"));
        QVERIFY2(mensajes.ultimo().contains("no tiene datos"), qPrintable(mensajes.ultimo()));
    }

    // The export dialog at its design size and places (twips): every control whole inside it.
    void disposicionDelDialogoDeExportacion_data()
    {
        QTest::addColumn<QString>("sControl");
        QTest::addColumn<QRectF>("lugar");
        // Each row: object name and its expected rectangle in twips.
        QTest::newRow("Image1") << "Image1" << QRectF(120, 120, 300, 300);
        QTest::newRow("Label1") << "Label1" << QRectF(600, 120, 4215, 495);
        QTest::newRow("Label2") << "Label2" << QRectF(4560, 360, 495, 255);
        QTest::newRow("Text_Paso") << "Text_Paso" << QRectF(5040, 360, 375, 285);
        QTest::newRow("Label3") << "Label3" << QRectF(5520, 360, 855, 255);
        QTest::newRow("Text_Nombre_Archivo") << "Text_Nombre_Archivo" << QRectF(120, 720, 6255, 375);
        QTest::newRow("Dir1") << "Dir1" << QRectF(120, 1200, 3255, 2340);
        QTest::newRow("File1") << "File1" << QRectF(3480, 1080, 2895, 2430);
        QTest::newRow("Btn_Aceptar") << "Btn_Aceptar" << QRectF(120, 3600, 1215, 495);
        QTest::newRow("Btn_Cancelar") << "Btn_Cancelar" << QRectF(5040, 3600, 1335, 495);
    }
    void disposicionDelDialogoDeExportacion()
    {
        QFETCH(QString, sControl);
        QFETCH(QRectF, lugar);
        srPrepararEquipo({{"V1", 0, 9}});
        FormGuardarDatos d(m_carpeta->ruta("dat"));
        // The dialog at its design size, 6510 x 4185 twips converted to pixels.
        QCOMPARE(d.size(), QSize(plataforma::twipsAPixeles(6510), plataforma::twipsAPixeles(4185)));
        auto* w = d.findChild<QWidget*>(sControl);
        QVERIFY(w);
        QCOMPARE(plataforma::fGeometriaTwips(w), lugar);
        // Each control lies whole inside the dialog.
        QVERIFY(d.rect().contains(w->geometry()));
        // The picture is saved once, from the last row.
        if (sControl == "Btn_Cancelar") {
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QVERIFY(d.grab().save(QCoreApplication::applicationDirPath() + "/guardar_datos.png"));
        }
    }

    void dialogoDeExportacion()
    {
        QVERIFY(m_carpeta->escribir(rutaTendencia("V1"), muestras({"100000;1", "100100;2"})));
        srNuevaPagina({{"V1", 0, 9}});
        srMarcar(0);
        srVentana({2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 0, 0});
        // A slash in the device name must not reach the file name: it becomes "_".
        aEquipos[0].sNombre = "Motor/1";
        // Default name: "reporte_", the device type, the device name, the date as ddMMyyyy and the
        // time as HHmm, joined by "_".
        QCOMPARE(FormGuardarDatos::fsNombrePorDefecto(QDateTime(QDate(2024, 3, 5), QTime(7, 8))),
                 QString("reporte_ZR2 Motor_Motor_1_05032024_0708.csv"));
        aEquipos[0].sNombre = "Motor 1";
        MensajesPrueba mensajes;
        FormGuardarDatos d(m_carpeta->ruta("dat"));
        // The dialog opens on the "gra" folder inside the given data folder, with a step of 60.
        QCOMPARE(d.Dir1->Path(), m_carpeta->ruta("dat/gra"));
        QCOMPARE(d.Text_Paso->text(), QString("60"));
        d.Text_Nombre_Archivo->setText("datos.csv");
        // A step of 0 (or no number) is refused; nothing is written.
        for (const char* sPaso : {"0", "-5", "abc"}) {
            d.Text_Paso->setText(sPaso);
            mensajes.limpiar();
            d.Btn_Aceptar_Click();
            QCOMPARE(mensajes.ultimo(), QString("El paso debe ser un número entero de segundos mayor que 0."));
            QVERIFY(!QFile::exists(m_carpeta->ruta("dat/gra/datos.csv")));
        }
        // An empty name, the parent folder and a name with a folder part are refused.
        for (const char* sNombre : {"", "..", "a/b.csv"}) {
            d.Text_Nombre_Archivo->setText(sNombre);
            mensajes.limpiar();
            d.Btn_Aceptar_Click();
            QCOMPARE(mensajes.ultimo(), QString("El nombre del archivo no es válido."));
        }
        d.Text_Nombre_Archivo->setText("datos.csv");
        d.Text_Paso->setText("60");
        d.Btn_Aceptar_Click();
        // A valid name and step write the file into dat/gra.
        QVERIFY(m_carpeta->leer("dat/gra/datos.csv").startsWith("\"Fecha\",\"V1\",\r\n\"01/03/2024 10:00:00\",\"1.00000\""));
        // An existing file: No keeps it and the dialog; Yes replaces it.
        QVERIFY(m_carpeta->escribir("dat/gra/datos.csv", "viejo"));
        d.show();
        // The next message box answers No: the old file and the dialog stay.
        mensajes.responder(plataforma::vbNo);
        d.Btn_Aceptar_Click();
        QCOMPARE(m_carpeta->leer("dat/gra/datos.csv"), QByteArray("viejo"));
        QVERIFY(d.isVisible());
        QVERIFY(mensajes.ultimo().contains("El Archivo Ya Existe"));
        // Cancel keeps the file but closes the dialog.
        mensajes.responder(plataforma::vbCancel);
        d.Btn_Aceptar_Click();
        QCOMPARE(m_carpeta->leer("dat/gra/datos.csv"), QByteArray("viejo"));
        QVERIFY(!d.isVisible());
        // Yes overwrites the old content.
        mensajes.responder(plataforma::vbYes);
        d.Btn_Aceptar_Click();
        QVERIFY(m_carpeta->leer("dat/gra/datos.csv").startsWith("\"Fecha\""));
    }
};

// Builds the application object and runs every private slot in order, each data function feeding
// its test's rows.
QTEST_MAIN(TstGrafico)
#include "tst_grafico.moc"
