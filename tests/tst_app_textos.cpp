// Texts with line breaks in the main window's lists: the connection log shows each break (the
// link logs "Error Leyendo:" CR text CR "Se desconectará el dispositivo."), the device list keeps a
// comment with breaks on one row.
#include "app/form1.h"
#include "app/form_agregar.h"
#include "app/registro_conexion.h"
#include "carpeta_prueba.h"
#include "catalogue/equipos.h"
#include "mensajes_prueba.h"

#include <QAbstractItemDelegate>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QtTest>

namespace {
// A bare carriage return, the break the link puts between its lines; the "CR LF" and "LF" rows
// cover the other two line endings.
const QString CR(QChar(0x000D));

// The text the view draws for an index: what its delegate makes of the item's text.
QString fsMostrado(QAbstractItemView* v, const QModelIndex& i)
{
    // When the view's delegate is not a QStyledItemDelegate this falls back to the item's raw
    // text, so the checks would then see the breaks unprocessed.
    auto* d = qobject_cast<QStyledItemDelegate*>(v->itemDelegate());
    return d ? d->displayText(i.data(), QLocale::c()) : i.data().toString();
}
}

// One window is built for the whole case; each test clears or reloads the list it checks, so tests
// do not see each other's rows.
class TstAppTextos : public QObject {
    Q_OBJECT
    MensajesPrueba* mensajes = nullptr;
    CarpetaPrueba* carpeta = nullptr;
    Form1* f = nullptr;

private slots:
    // The message catcher and the data folder exist before the window is built; an invalid folder
    // fails initTestCase and QtTest then runs none of the tests.
    void initTestCase()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        f = new Form1;
        // Shown at a fixed size so the row heights measured below come from a laid-out list.
        f->resize(1000, 700);
        f->show();
    }
    void cleanupTestCase()
    {
        // Freed in reverse order of creation: the window first, then the folder and the message
        // catcher.
        delete f;
        delete carpeta;
        delete mensajes;
    }

    void registroConSaltos_data()
    {
        QTest::addColumn<QString>("sTexto");
        QTest::addColumn<QStringList>("lineas");
        // The disconnect message with a device reply in the middle: three lines joined by bare CR.
        QTest::newRow("corte del enlace")
            << "Error Leyendo:" + CR + "Slave Device Time-Out" + CR + QString::fromUtf8("Se desconectará el dispositivo.")
            << QStringList{"Error Leyendo:", "Slave Device Time-Out", QString::fromUtf8("Se desconectará el dispositivo.")};
        QTest::newRow("CR LF") << "uno\r\ndos" << QStringList{"uno", "dos"};
        QTest::newRow("LF") << "uno\ndos" << QStringList{"uno", "dos"};
        // The control row: text without breaks stays one drawn line.
        QTest::newRow("sin salto") << "Reconexión" << QStringList{"Reconexión"};
    }
    void registroConSaltos()
    {
        QFETCH(QString, sTexto);
        QFETCH(QStringList, lineas);
        // Cleared so the new entry is item 0.
        f->List_Registros->clear();
        QString s = sTexto;
        // The call rewrites s. Afterwards s equals the item's whole text, which is some prefix, a
        // space and then the original text, as the next two checks show.
        srAgregarRegistroConexion(s);
        QListWidgetItem* item = f->List_Registros->item(0);
        QCOMPARE(item->text(), s);                 // the log keeps the text as it came
        QVERIFY(s.endsWith(" " + sTexto));

        // The delegate turns each break into QChar::LineSeparator, so splitting on it gives the
        // drawn lines. "uno\r\ndos" gives two lines, so CR LF counts as one break, not two.
        const QStringList mostradas = fsMostrado(f->List_Registros, f->List_Registros->model()->index(0, 0)).split(QChar::LineSeparator);
        QCOMPARE(mostradas.size(), lineas.size());
        // Only the first drawn line carries the prefix, so it is matched by its ending; the later
        // lines must match exactly.
        QVERIFY(mostradas[0].endsWith(" " + lineas[0]));
        QCOMPARE(mostradas.mid(1), lineas.mid(1));
        // One row of the list holds every line.
        const int iAlto = f->List_Registros->visualItemRect(item).height();
        // With three lines the row must be at least three font heights tall; on failure the
        // measured height is printed.
        QVERIFY2(iAlto >= lineas.size() * f->List_Registros->fontMetrics().height(), qPrintable(QString::number(iAlto)));
        // Only the disconnect row adds a plain second entry and saves a picture of the list next
        // to the test executable for a visual check; a failed save fails the test.
        if (lineas.size() == 3) {
            srAgregarRegistroConexion(QString("Reconexión"));
            QVERIFY(f->List_Registros->grab().save(QCoreApplication::applicationDirPath() + "/registro_conexion.png"));
        }
    }

    void comentarioConSaltosEnLaLista()
    {
        // The list is filled from the globals aEquipos and iNumeroEquipos; with the count at 2 the
        // third slot is not loaded.
        aEquipos = QVector<tEquipo>(3);
        aEquipos[0].sNombre = "Bomba";
        // CR LF and a bare CR in one comment.
        aEquipos[0].sDescripcion = "Sala 1\r\ntablero" + CR + "B";
        aEquipos[1].sNombre = "Pozo";
        aEquipos[1].sDescripcion = "norte";
        iNumeroEquipos = 2;
        QTreeWidget* l = f->ListView1;
        // Four columns so that column 3, the comment, exists.
        l->setColumnCount(4);
        Form_Agregar()->srCargarEquiposEnLista();
        QCOMPARE(l->topLevelItemCount(), 2);
        // The item keeps the comment with its breaks; only the drawn text flattens them, each
        // break, CR LF included, becoming one space.
        QCOMPARE(l->topLevelItem(0)->text(3), aEquipos[0].sDescripcion);
        QCOMPARE(fsMostrado(l, l->model()->index(0, 3)), QString("Sala 1 tablero B"));
        // The row with the three-line comment is as tall as the one-line row below it.
        QCOMPARE(l->visualItemRect(l->topLevelItem(0)).height(), l->visualItemRect(l->topLevelItem(1)).height());
        // Globals restored so later code sees no devices.
        iNumeroEquipos = 0;
        aEquipos = QVector<tEquipo>(1);
    }
};

QTEST_MAIN(TstAppTextos)
#include "tst_app_textos.moc"
