// The multi-row tab control: tabs wrap into rows, hidden tabs leave no gap, the page of the current
// tab is the one shown, and a change of tab reports the tab shown before.
#include "platform/pestanas.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TstPestanas : public QObject {
    Q_OBJECT
private slots:
    // A tab nobody named shows no caption of its own making, and a tab added later neither.
    void pestanasSinTitulo()
    {
        plataforma::Pestanas p(nullptr, 3);
        p.setTabs(5);
        for (int i = 0; i < p.Tabs(); ++i) {
            QCOMPARE(p.TabCaption(i), QString());
            QCOMPARE(p.botonPestana(i)->text(), QString());
        }
    }

    // A widget at the right end of the tab rows: the tabs keep clear of it, the row is as tall as
    // it with the tabs along its bottom, and its place stays while it is hidden, so the pages do
    // not move when it comes and goes.
    void esquina_data()
    {
        QTest::addColumn<int>("iAltoEsquina");
        QTest::newRow("taller than a tab") << 60;
        QTest::newRow("lower than a tab") << 8;
    }
    void esquina()
    {
        QFETCH(int, iAltoEsquina);
        plataforma::Pestanas p(nullptr, 4);
        p.setTabsPerRow(4);
        for (int i = 0; i < 4; ++i) p.setTabCaption(i, QStringLiteral("Pagina %1").arg(i));
        p.resize(800, 400);
        p.show();
        const int iAltoTab = qMax(22, p.botonPestana(0)->sizeHint().height());
        auto* w = new QWidget(&p);
        w->resize(300, iAltoEsquina);
        p.setEsquina(w);
        QCoreApplication::processEvents();
        QCOMPARE(w->parentWidget(), &p);
        QCOMPARE(p.altoEncabezado(), qMax(iAltoTab, iAltoEsquina));
        QCOMPARE(w->geometry().topRight(), QPoint(p.width() - 1, 0));
        const QRect area = p.areaPaginas();
        for (int i = 0; i < 4; ++i) {
            QToolButton* b = p.botonPestana(i);
            const QRect r(b->mapTo(&p, QPoint(0, 0)), b->size());
            QVERIFY2(!r.intersects(w->geometry()), qPrintable(QString::number(i)));
            QVERIFY(r.bottom() < p.altoEncabezado() && r.top() >= p.altoEncabezado() - iAltoTab);
            QVERIFY(r.width() >= b->sizeHint().width());
        }
        QVERIFY(area.top() >= p.altoEncabezado());
        w->hide();
        QCOMPARE(p.areaPaginas(), area);
        p.resize(1200, 400);
        QCOMPARE(w->geometry().topRight(), QPoint(p.width() - 1, 0));
    }

    void filasYVisibilidad()
    {
        plataforma::Pestanas p(nullptr, 7);
        p.resize(600, 400);
        p.setTabsPerRow(3);
        QCOMPARE(p.filas(), 3);
        p.setTabVisible(6, false);
        QCOMPARE(p.filas(), 2);
        p.setTabsPerRow(6);
        QCOMPARE(p.filas(), 1);
        QVERIFY(p.botonPestana(6)->isHidden());
    }

    void pestanaActualYPaginas()
    {
        plataforma::Pestanas p(nullptr, 3);
        p.show();
        QSignalSpy clic(&p, &plataforma::Pestanas::Click);
        p.setTab(2);
        QCOMPARE(p.Tab(), 2);
        QCOMPARE(clic.size(), 1);
        QCOMPARE(clic.at(0).at(0).toInt(), 0);
        QVERIFY(p.pagina(2)->isVisible());
        QVERIFY(!p.pagina(0)->isVisible());
        p.setTab(7);                       // out of range: nothing changes
        QCOMPARE(p.Tab(), 2);
        p.setTab(2);                       // the same tab: no change reported
        QCOMPARE(clic.size(), 1);
        // Hiding the shown tab shows another one.
        p.setTabVisible(2, false);
        QCOMPARE(p.Tab(), 0);
    }

    void menosPestanasDestruyeSusPaginas()
    {
        plataforma::Pestanas p(nullptr, 5);
        QPointer<QWidget> w = new QWidget(p.pagina(4));
        p.setTab(4);
        p.setTabs(3);
        QCOMPARE(p.Tabs(), 3);
        QVERIFY(w.isNull());
        QCOMPARE(p.Tab(), 2);
        QCOMPARE(p.pagina(3), nullptr);
        p.setTabs(4);
        QVERIFY(p.pagina(3));
        QVERIFY(p.pagina(3)->children().isEmpty());
    }

    void pestanaDeshabilitadaNoSeEligeConElRaton()
    {
        plataforma::Pestanas p(nullptr, 3);
        p.show();
        p.setTabCaption(1, "  EQUIPO EN LÍNEA");
        QCOMPARE(p.botonPestana(1)->text(), QString("  EQUIPO EN LÍNEA"));
        p.setTabEnabled(1, false);
        p.botonPestana(1)->click();
        QCOMPARE(p.Tab(), 0);
        p.setTab(1);                       // from code it still works
        QCOMPARE(p.Tab(), 1);
        QVERIFY(p.botonPestana(1)->isChecked());
        QVERIFY(!p.botonPestana(0)->isChecked());
    }
};

QTEST_MAIN(TstPestanas)
#include "tst_pestanas.moc"
