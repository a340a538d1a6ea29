// The about box (version texts of the catalogue models) and the error report (its record, its
// refusals and the file it appends to).
#include "app/form1.h"
#include "app/form_acerca_de.h"
#include "app/form_errores.h"
#include "carpeta_prueba.h"
#include "catalogue/catalogo.h"
#include "mensajes_prueba.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

QStringList filas(QTreeWidget* lv)
{
    QStringList l;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lv->topLevelItem(i);
        l << it->text(0) + "|" + it->text(1) + "|" + it->text(2);
    }
    return l;
}

// The stamp "yyyy.MM.dd.hh.mm" at the start of a record.
const QRegularExpression kSello("^\\d{4}\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d");

}

class TstAcerca : public QObject {
    Q_OBJECT

    Form1* f = nullptr;

    FormErrores* abrirErrores()
    {
        if (Form_Errores().cargada()) Form_Errores().descargar();
        FormErrores* w = Form_Errores().get();
        w->show();
        return w;
    }
    // A defect with the first option of every group chosen, unless told to leave group iSinElegir out.
    void llenarDefecto(FormErrores* w, int iSinElegir = -1)
    {
        w->Option_Tipo_Defecto->click();
        w->Text_Nombre->setText("Ana");
        w->Text_Descripcion->setPlainText("No abre la lista, dice error");
        const int primeras[] = {0, 11, 15, 17, 21, 26};
        for (int g = 0; g < 6; ++g)
            if (g != iSinElegir) w->Option_Error[primeras[g]]->click();
    }

private slots:
    void initTestCase() { f = new Form1; }
    void cleanupTestCase()
    {
        if (Form_Errores().cargada()) Form_Errores().descargar();
        if (Form_Acerca_De().cargada()) Form_Acerca_De().descargar();
        delete f;
    }

    void textoVersiones_data();
    void textoVersiones();
    void productosDelCatalogo();
    void catalogoSinModelosHabilitados();
    void columnasASuTexto();

    void registro();
    void reporteDeDefecto();
    void reporteDeNoConformidad();
    void rechazos_data();
    void rechazos();
    void archivoQueNoSePuedeEscribir();
};

void TstAcerca::textoVersiones_data()
{
    QTest::addColumn<double>("dMin");
    QTest::addColumn<double>("dMax");
    QTest::addColumn<QString>("sTexto");
    QTest::newRow("todas") << 0.0 << -1.0 << "Todas";
    QTest::newRow("desde 2.28") << 2.28 << -1.0 << "2.28 en adelante";
    QTest::newRow("desde 1") << 1.0 << -1.0 << "1 en adelante";
    QTest::newRow("0 a 3") << 0.0 << 3.0 << "0~3";
    QTest::newRow("con decimales") << 1.5 << 2.25 << "1.5~2.25";
    QTest::newRow("maximo 0") << 0.0 << 0.0 << "0~0";
}

void TstAcerca::textoVersiones()
{
    QFETCH(double, dMin);
    QFETCH(double, dMax);
    QTEST(FormAcercaDe::fsTextoVersiones(dMin, dMax), "sTexto");
}

void TstAcerca::productosDelCatalogo()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    QVERIFY(fbLeerCatalogo([](int) { return true; }));
    FormAcercaDe* w = Form_Acerca_De().get();
    QCOMPARE(w->windowTitle(), QString("Acerca De TALMERA"));
    QCOMPARE(w->Lbl_Nombre_Programa->text(), QString("TALMERA"));
    QCOMPARE(w->Lbl_Acerca_De_Version->text(), QString("v 1.2.2 comp 0"));
    QTreeWidget* lv = w->ListView_Productos_Soportados;
    QCOMPARE(lv->headerItem()->text(0), QString("Producto"));
    QCOMPARE(lv->headerItem()->text(1), QString("Versiones"));
    QCOMPARE(lv->headerItem()->text(2), QString::fromUtf8("Decripción"));
    QVERIFY(lv->columnWidth(0) >= 100 && lv->columnWidth(1) >= 100 && lv->columnWidth(2) >= 250);   // the design's
    // The demo catalogue: the disabled "ZORVIN III" is not listed.
    QCOMPARE(filas(lv), (QStringList{QString::fromUtf8("ZORVIN I|1 en adelante|Monitor de voltaje trifásico"),
                                     QString::fromUtf8("ZORVIN II|1~2|Monitor de voltaje trifásico con registro de fallas"),
                                     QString::fromUtf8("ZORVIN II RTC|2 en adelante|Monitor de voltaje trifásico con reloj de tiempo real"),
                                     QString::fromUtf8("ZKA MR|1 en adelante|Relé de protección de motores")}));
    QCOMPARE(mensajes.cuenta(), 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->grab().save(QCoreApplication::applicationDirPath() + "/acerca_de.png"));
    w->Command1->click();
    QVERIFY(w->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Form_Acerca_De().cargada());
}

void TstAcerca::catalogoSinModelosHabilitados()
{
    for (auto& t : aTiposDispositivo) t = tTipoDispositivo();
    iNumeroTiposDispositivo = 2;
    aTiposDispositivo[0].sTipoDispositivo = "A";
    aTiposDispositivo[1].sTipoDispositivo = "B";
    FormAcercaDe* w = Form_Acerca_De().get();
    QCOMPARE(w->ListView_Productos_Soportados->columnCount(), 3);
    QCOMPARE(w->ListView_Productos_Soportados->topLevelItemCount(), 0);
    Form_Acerca_De().descargar();
}

// Every text of the list shows whole: a column is as wide as the design says or as its longest text.
void TstAcerca::columnasASuTexto()
{
    for (auto& t : aTiposDispositivo) t = tTipoDispositivo();
    iNumeroTiposDispositivo = 2;
    aTiposDispositivo[0] = {};
    aTiposDispositivo[0].bHabilitado = true;
    aTiposDispositivo[0].sTipoDispositivo = "ZORVIN II RTC PLUS";
    aTiposDispositivo[0].dVersionMinima = 2.28;
    aTiposDispositivo[0].dVersionMaxima = -1;
    aTiposDispositivo[0].sDescripcion = QString::fromUtf8("Monitor de voltaje trifásico con reloj de tiempo real y registro de fallas");
    aTiposDispositivo[1].bHabilitado = true;
    aTiposDispositivo[1].sTipoDispositivo = "ZKA";
    aTiposDispositivo[1].dVersionMinima = 10.125;
    aTiposDispositivo[1].dVersionMaxima = 12.75;
    FormAcercaDe* w = Form_Acerca_De().get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTreeWidget* lv = w->ListView_Productos_Soportados;
    QCOMPARE(lv->topLevelItem(0)->text(1), QString("2.28 en adelante"));
    // A cell's text has the column less a small margin each side.
    const QFontMetrics fm(lv->font());
    for (int c = 0; c < 3; ++c) {
        QVERIFY(lv->columnWidth(c) >= lv->header()->sectionSizeHint(c));
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            const QString s = lv->topLevelItem(i)->text(c);
            QVERIFY2(fm.horizontalAdvance(s) + 6 <= lv->columnWidth(c),
                     qPrintable(QStringLiteral("%1: %2 in %3").arg(s).arg(fm.horizontalAdvance(s)).arg(lv->columnWidth(c))));
        }
    }
    QVERIFY(w->grab().save(QCoreApplication::applicationDirPath() + "/acerca_de_columnas.png"));
    Form_Acerca_De().descargar();
}

void TstAcerca::registro()
{
    QCOMPARE(FormErrores::fsItem("Tipos Comunes", "Error de acceso, de memoria"),
             QString("+Tipos Comunes(Error de acceso  de memoria) "));
    const QString s = FormErrores::fsRegistro(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), true, "Ana, P.",
                                              "Falla, grave\nsegunda linea", "+G(a) +H(b) ");
    QCOMPARE(s, QString("2026.01.02.03.04,Defecto,Ana, P.,Falla  grave\r\nsegunda linea,+G(a) +H(b) "));
    QCOMPARE(FormErrores::fsRegistro(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), false, "Li", "d", ""),
             QString("2026.12.31.23.59,No_Conformidad,Li,d,"));
}

void TstAcerca::reporteDeDefecto()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    f->Btn_Errores->hide();
    FormErrores* w = abrirErrores();
    QCOMPARE(w->windowTitle(), QString("Bichos"));
    QVERIFY(w->Frame_Defectos->isHidden() && w->Frame_No_Conformidades->isHidden());
    llenarDefecto(w);
    QVERIFY(w->Frame_Defectos->isVisible());
    w->Text_Descripcion->setPlainText("Se cierra, sin aviso\nal abrir una lista");
    w->Check_Errores_Comunes[0]->click();
    w->Check_Errores_Comunes[5]->click();
    w->Check_Errores_Comunes[10]->click();
    w->Option_Error[3]->click();   // replaces option 0 in its group
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->grab().save(QCoreApplication::applicationDirPath() + "/errores_defecto.png"));
    w->Btn_Aceptar->click();
    QCOMPARE(mensajes.cuenta(), 0);
    QVERIFY(w->isHidden());
    QVERIFY(f->Btn_Errores->isVisibleTo(f));

    const QString sEsperado = QString::fromUtf8(
        ",Defecto,Ana,Se cierra  sin aviso\r\nal abrir una lista,"
        "+Tipos Comunes(Error de validación de entradas) "
        "+Tipos Comunes(Error de validación de entradas) "
        "+Tipos Comunes(Error de acceso de memoria inválido  índice inválido  desbordamiento de pila o puntero (SIGSEG)) "
        "+Comportamiento cuando ocurre(El programa se bloquea) "
        "+Frecuencia(Permanente  sin importar las entradas o las condiciones) "
        "+Permanencia(El error permanece luego de desaparecer las condiciones) "
        "+Generación(Por entrada del usuario) "
        "+Gravedad(Es sólo un aspecto mejorable  no es grave) "
        "+Gravedad de las consecuencias(No genera consecuencias fuera del programa) \r\n\r\n");
    const QByteArray b = carpeta.leer("dat/errores.txt");
    QVERIFY(QString::fromLatin1(b).contains(kSello));
    QCOMPARE(b.mid(16), sEsperado.toLatin1());

    // A second report is appended after the first, with its own empty line.
    w = abrirErrores();
    llenarDefecto(w);
    w->Btn_Aceptar->click();
    const QByteArray dos = carpeta.leer("dat/errores.txt");
    QVERIFY(dos.startsWith(b));
    QVERIFY(dos.endsWith(") \r\n\r\n"));
    QCOMPARE(dos.count(",Defecto,"), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstAcerca::reporteDeNoConformidad()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    FormErrores* w = abrirErrores();
    w->Option_Tipo_No_Conformidad->click();
    QVERIFY(w->Frame_No_Conformidades->isVisible());
    QVERIFY(w->Frame_Defectos->isHidden());
    w->Text_Nombre->setText("Lu");
    w->Text_Descripcion->setPlainText("12345678901234567890");   // exactly 20 characters
    w->Option_No_Conformidad[3]->click();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->grab().save(QCoreApplication::applicationDirPath() + "/errores_no_conformidad.png"));
    w->Btn_Aceptar->click();
    QCOMPARE(mensajes.cuenta(), 0);
    QCOMPARE(carpeta.leer("dat/errores.txt").mid(16),
             QString::fromUtf8(",No_Conformidad,Lu,12345678901234567890,"
                               "+Tipos Comunes(Omisión de alguna característica o propiedad) \r\n\r\n")
                 .toLatin1());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstAcerca::rechazos_data()
{
    QTest::addColumn<QString>("sCaso");
    QTest::addColumn<QString>("sMensaje");
    const QString llenar = "Debe llenar todos los campos para guardar el reporte de error.";
    QTest::newRow("sin tipo") << "sin tipo" << "Debe seleccionar un tipo de error (No Conformidad o Defecto)";
    QTest::newRow("nombre de 1") << "nombre" << "Debe colocar su nombre para poder reportar el error";
    QTest::newRow("descripcion de 19") << "descripcion"
                                       << QString::fromUtf8("Debe colocar una descripción del error (20 caracteres mínimo)");
    QTest::newRow("defecto con 5 grupos") << "grupo" << llenar;
    QTest::newRow("no conformidad sin clase") << "clase" << llenar;
}

void TstAcerca::rechazos()
{
    QFETCH(QString, sCaso);
    QFETCH(QString, sMensaje);
    for (const bool bArchivoPrevio : {false, true}) {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        MensajesPrueba mensajes;
        if (bArchivoPrevio) QVERIFY(carpeta.escribir("dat/errores.txt", "previo\r\n\r\n"));
        FormErrores* w = abrirErrores();
        if (sCaso == "clase") {
            w->Option_Tipo_No_Conformidad->click();
            w->Text_Nombre->setText("Ana");
            w->Text_Descripcion->setPlainText("Una descripcion larga bastante");
        } else {
            llenarDefecto(w, sCaso == "grupo" ? 4 : -1);
            // common types do not count for the groups
            for (QCheckBox* c : w->Check_Errores_Comunes) c->setChecked(true);
        }
        if (sCaso == "sin tipo") {
            w->Option_Tipo_Defecto->setAutoExclusive(false);
            w->Option_Tipo_Defecto->setChecked(false);
        }
        if (sCaso == "nombre") w->Text_Nombre->setText("A");
        if (sCaso == "descripcion") w->Text_Descripcion->setPlainText("1234567890123456789");
        w->Btn_Aceptar->click();
        QCOMPARE(mensajes.textos(), QStringList{sMensaje});
        QVERIFY(w->isVisible());
        QCOMPARE(carpeta.leer("dat/errores.txt"), bArchivoPrevio ? QByteArray("previo\r\n\r\n") : QByteArray());
        QCOMPARE(QFile::exists(carpeta.ruta("dat/errores.txt")), bArchivoPrevio);
        Form_Errores().descargar();
    }
}

void TstAcerca::archivoQueNoSePuedeEscribir()
{
    CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
    MensajesPrueba mensajes;
    QVERIFY(QDir().mkpath(carpeta.ruta("dat/errores.txt")));
    FormErrores* w = abrirErrores();
    llenarDefecto(w);
    w->Btn_Aceptar->click();
    QCOMPARE(mensajes.textos(), QStringList{"No se pudo guardar el archivo " + carpeta.ruta("dat/errores.txt")});
    QVERIFY(w->isVisible());
    Form_Errores().descargar();
}

QTEST_MAIN(TstAcerca)
#include "tst_acerca.moc"
