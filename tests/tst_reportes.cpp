#include <QtTest>

#include "carpeta_prueba.h"
#include "app/form1.h"
#include "conductor_modal.h"
#include "esclavo_qt.h"
#include "link/modbus.h"
#include "state/estado_enlace.h"
#include "mensajes_prueba.h"
#include "propiedades_prueba.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "catalogue/equipos.h"
#include "state/estado.h"
#include "reports/archivos_reporte.h"
#include "reports/form_reporte.h"
#include "reports/lectura_reporte.h"
#include "polling/historico.h"
#include "catalogue/identificacion_modelo.h"
#include "reports/pagina_previsualizacion.h"
#include "state/preferencias.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include "reports/textos_reporte.h"
#include "catalogue/catalogo.h"
#include "platform/lista_imagenes.h"
#include "platform/geometria_twips.h"
#include "platform/pestanas.h"
#include "platform/twips.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
QString fsTexto(const QByteArray& b) { return QString::fromLatin1(b); }

tCabeceraReporte ftCabecera()
{
    tCabeceraReporte c;
    c.sFechaCreacion = "31/01/2024 14:05:09";
    c.sTipoDispositivo = "ZR2";
    c.sTipoInterno = "ZR2_K";
    c.sNombre = "Alimentador 1";
    c.sDescripcion = "Barra B";
    c.iDireccionModbus = 17;
    c.sComentario = "Prueba, con coma; y punto y coma";
    return c;
}

const char* kCabecera =
    "\">CABECERA\"\r\n"
    "\"@Reporte De Dispositivo Quarel Por Conexi\xf3n ZEL-Port\"\r\n"
    "\"@-------------------------------------------------\"\r\n"
    "\"Fecha de Creaci\xf3n\",\"31/01/2024 14:05:09\"\r\n"
    "\"Tipo de Dispositivo\",\"ZR2\"\r\n"
    "\"Tipo Interno\",\"ZR2_K\"\r\n"
    "\"Nombre\",\"Alimentador 1\"\r\n"
    "\"Descripci\xf3n\",\"Barra B\"\r\n"
    "\"Direcci\xf3n Modbus\",\"17\"\r\n"
    "\"Comentario\",\"Prueba, con coma; y punto y coma\"\r\n"
    "\"@-------------------------------------------------\"\r\n"
    "\"@\"\r\n"
    "\">VARIABLES\"\r\n";

// A report file laid out by hand: the header, then one table "NUMEROS" with its header row and
// iFilas copies of a row (cells separated by ';').
QByteArray fsReporteConTabla(const QString& sEncabezado, const QString& sFila, int iFilas)
{
    QByteArray b = QByteArray(kCabecera) + "\"#\"\r\n\">TABLAS\"\r\n\"@NUMEROS\"\r\n\"#-----\"\r\n";
    b += '"' + sEncabezado.toLatin1() + "\"\r\n";
    for (int i = 0; i < iFilas; ++i) b += '"' + sFila.toLatin1() + "\"\r\n";
    return b + "\"@\"\r\n\"#\"\r\n";
}

// The report named in the form printed to a PDF through the dialog hook; the frame's left and
// right edges in the PDF's points (the layout maps the printable area to 12240 units).
bool fbImprimirPdf(FormReporte& f, const QString& sPdf, double& dMarcoIzquierdo, double& dMarcoDerecho)
{
    FormReporte::fnDialogoImpresora = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(sPdf);
        const QRectF r = p.pageLayout().paintRectPoints();
        dMarcoIzquierdo = r.left() + 400 * r.width() / 12240;
        dMarcoDerecho = r.left() + 11840 * r.width() / 12240;
        return true;
    };
    f.srImprimir();
    FormReporte::fnDialogoImpresora = {};
    return QFile::exists(sPdf);
}

// The link to the relay on 127.0.0.1 at iPuerto, connected.
void srConectarA(quint16 iPuerto, qint16 iTimeOut)
{
    srDescargarModbus();
    Modbus().bUtilizarTCP = true;
    Modbus().sDireccionTCPIP = "127.0.0.1";
    Modbus().iPuertoTCP = qint16(iPuerto);
    Modbus().ParamTimeOut = iTimeOut;
    Modbus().srConectar();
    QTRY_VERIFY_WITH_TIMEOUT(Modbus().bComunicacionTCPEstablecida, 5000);
}

// A group's register window and its image, every register used and none read yet.
void srVentana(tGrupo& g, qint32 lMinima, qint32 lMaxima)
{
    g.lDireccionMinima = lMinima;
    g.lDireccionMaxima = lMaxima;
    g.iLimiteValores = qint16(lMaxima - lMinima + 1 + 4);
    g.lValores = QVector<qint32>(g.iLimiteValores + 1, 0);
    g.bLeido = QVector<bool>(g.iLimiteValores + 1, false);
    g.bUsado = QVector<bool>(g.iLimiteValores + 1, true);
}

QString fsPdfATexto(const QString& sPdf, const QStringList& opciones = {})
{
    QProcess texto;
    texto.start("pdftotext", opciones + QStringList{sPdf, "-"});
    texto.waitForFinished();
    return QString::fromUtf8(texto.readAllStandardOutput());
}
}

class TstReportes : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        tConfiguracionHistorico = {};
        srOlvidarAnillo();
        iColumnaTablaAnterior = 0;
    }

    void textos_data()
    {
        QTest::addColumn<int>("iControl");
        QTest::addColumn<int>("iTipo");
        QTest::addColumn<double>("dValor");
        QTest::addColumn<QString>("sUnidad");
        QTest::addColumn<QString>("sFuera");
        QTest::addColumn<QString>("sVariable");   // "-" for none
        QTest::addColumn<QString>("sCelda");
        QTest::newRow("bandera 0") << 32 << 1 << 0.0 << "" << "" << "Inactivo" << "F";
        QTest::newRow("bandera -1 sin leer") << 1 << 1 << -1.0 << "" << "" << "Activo" << "V";
        QTest::newRow("enumerado de tipo bandera") << 16 << 1 << 1.0 << "" << "" << "Activo" << "V";
        QTest::newRow("real con unidad") << 1 << 4 << 12.5 << "V" << "" << "12.50 V" << "12.50";
        QTest::newRow("real sin unidad") << 2 << 4 << 12.5 << "" << "" << "12.50 " << "12.50";
        QTest::newRow("real de diez cifras") << 1 << 4 << 1234567890.0 << "A" << "" << "1234567890.00 A" << "1234567890.00";
        QTest::newRow("real negativo") << 1 << 4 << -1.1 << "" << "" << "-1.10 " << "-1.10";
        QTest::newRow("entero sin unidad") << 1 << 2 << 7.0 << "" << "" << "7 " << "7";
        QTest::newRow("entero con fraccion") << 2 << 3 << 12.5 << "Hz" << "" << "12.5 Hz" << "12.5";
        QTest::newRow("opcion") << 16 << 2 << 2.0 << "" << "" << "Dos bis" << "Dos bis";
        QTest::newRow("fuera de rango") << 16 << 5 << 9.0 << "" << "Fuera" << "Fuera" << "Fuera";
        QTest::newRow("indefinido") << 16 << 2 << 9.0 << "" << "" << "<Indefinido>" << "<Indefinido>";
        QTest::newRow("tipo 0") << 1 << 0 << 5.0 << "" << "" << "-" << "-";
        QTest::newRow("clase 0") << 0 << 4 << 5.0 << "" << "" << "-" << "-";
    }
    void textos()
    {
        QFETCH(int, iControl);
        QFETCH(int, iTipo);
        QFETCH(double, dValor);
        QFETCH(QString, sUnidad);
        QFETCH(QString, sFuera);
        QFETCH(QString, sVariable);
        QFETCH(QString, sCelda);
        tPropiedad p = fpValor("X", qint16(iControl), qint16(iTipo), dValor, sUnidad);
        p.iNumeroOpciones = 3;
        p.dOpciones = {1, 2, 2};
        p.sOpciones = {"Uno", "Dos", "Dos bis"};   // the later of two equal values wins
        p.sTextoFueraDeRango = sFuera;
        const auto v = fsTextoReporte(p, false);
        const auto c = fsTextoReporte(p, true);
        QCOMPARE(v.value_or("-"), sVariable);
        QCOMPARE(c.value_or("-"), sCelda);
    }

    void textoDeClase8()
    {
        tPropiedad p = fpValor("Fecha", 8, 0, 0);
        p.sValorTexto = "01/02/2024";
        QCOMPARE(fsTextoReporte(p, false).value_or("-"), QString("01/02/2024"));
        QCOMPARE(fsTextoReporte(p, true).value_or("-"), QString("01/02/2024"));
    }

    void filasDeTabla_data()
    {
        QTest::addColumn<int>("iElementos");
        QTest::addColumn<bool>("bOtraTabla");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("tres elementos") << 3 << false
            << QStringList{"\"Tipo;Valor;\"", "\"V;12.50;\"", "\"V;13.50;\"", "\"V;14.50;\""};
        QTest::newRow("un elemento, ultima tabla") << 1 << false << QStringList{"\"V;12.50;\""};
        QTest::newRow("un elemento, otra tabla detras") << 1 << true
            << QStringList{"\"Tipo;Valor;\"", "\"V;12.50;\"", "\"V;22.50;\""};
    }
    void filasDeTabla()
    {
        QFETCH(int, iElementos);
        QFETCH(bool, bOtraTabla);
        QFETCH(QStringList, lineas);
        QVector<tPropiedad> props = faRango(iElementos, 100);
        if (bOtraTabla) {
            QVector<tPropiedad> otra = faRango(1, 200);
            otra[1].dValor = 22.5;
            props += otra;
        }
        srModelo({fgGrupo("G", props)});
        QStringList archivo;
        QString sLinea;
        qint32 iDireccionAnterior = -1;
        qint16 iColumna = 0;
        for (qint16 k = 0; k < props.size(); ++k)
            srRutinaReporteTabla(0, k, archivo, sLinea, iDireccionAnterior, 1, iColumna);
        if (!sLinea.isEmpty()) srEscribir(archivo, sLinea);
        QCOMPARE(archivo, lineas);
    }

    void historicoLimitadoPorFallas_data()
    {
        QTest::addColumn<int>("iTotalFallas");
        QTest::addColumn<int>("iSinLeer");   // a record whose registers were not read, -1 none
        QTest::addColumn<int>("iFilas");
        QTest::newRow("tres fallas") << 3 << -1 << 3;
        QTest::newRow("ninguna") << 0 << -1 << 0;
        QTest::newRow("la segunda sin leer") << 3 << 1 << 2;
    }
    void historicoLimitadoPorFallas()
    {
        QFETCH(int, iTotalFallas);
        QFETCH(int, iSinLeer);
        QFETCH(int, iFilas);
        QVector<tPropiedad> props;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                tPropiedad p = fpValor(QString("F47A.C%1").arg(c), 1, 2, r * 10 + c);
                p.bDireccionDeBase = true;
                p.bRango = true;
                p.iIndiceRango = qint16(r);
                p.iColumnaTabla = qint16(c);
                p.lDireccion = 300 + r * 5;
                p.sTipoFormato = "F47A";
                props << p;
            }
        srModelo({fgGrupo("HISTORICO", props)});
        tConfiguracionHistorico.sGrupoHistorico = "HISTORICO";
        // The rows placed by the relay's pair, then their records read (but one).
        srColocarAnillo(0, qint16(iTotalFallas));
        for (tPropiedad& p : aGrupos[0].Propiedades) p.bInicializado = p.iIndiceRango != iSinLeer;
        QStringList variables, tablas;
        qint32 iDireccionAnterior = -1;
        srLineasGrupo(0, variables, tablas, iDireccionAnterior);
        const QStringList filas = tablas.filter(QRegularExpression("^\"\\d"));
        QCOMPARE(filas.size(), iFilas);
        if (iFilas) QCOMPARE(filas.last(), QString("\"20;21;22;23;24;\""));
    }

    void archivosDelReporte()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QDir().mkpath(carpeta.ruta("rep"));
        // An alarm word split into its flag lines, a value with its unit, a table of one element.
        QVector<tPropiedad> props;
        props << fpValor("Alarma.Sobrecorriente", 32, 1, 1) << fpValor("Alarma.Falla Tierra", 32, 1, 0)
              << fpValor("Corriente A", 1, 4, 230.25, "A");
        QVector<tPropiedad> rango = faRango(1, 400);
        props += rango;
        srModelo({fgGrupo("MEDICIONES", props), fgGrupo("OTRO", {fpValor("Y", 1, 2, 3)}, false)});
        const tRutasReporte rutas = ftRutasReporte(carpeta.ruta("rep"), "a.b.csv");
        QCOMPARE(rutas.sCompleto, carpeta.ruta("rep") + "/a.csv");
        QString sError;
        QVector<qint16> leidos;
        QVERIFY(fbCrearArchivosReporte(rutas, ftCabecera(), [&](qint16 g, qint32&) { leidos << g; return true; },
                                       {}, sError));
        QCOMPARE(leidos, QVector<qint16>{0});
        const QByteArray var = QByteArray(kCabecera)
            + "\"@MEDICIONES\"\r\n\"#------------------------------------------\"\r\n"
              "\"Alarma.Sobrecorriente\",\"Activo\"\r\n\"Alarma.Falla Tierra\",\"Inactivo\"\r\n"
              "\"Corriente A\",\"230.25 A\"\r\n\"#\"\r\n\"#\"\r\n";
        const QByteArray tbl = "\"#\"\r\n\">TABLAS\"\r\n\"@MEDICIONES\"\r\n\"#------------------------------------------\"\r\n"
                               "\"V;12.50;\"\r\n\"@\"\r\n\"#\"\r\n";
        QCOMPARE(fsTexto(carpeta.leer("rep/a.var.txt")), fsTexto(var));
        QCOMPARE(fsTexto(carpeta.leer("rep/a.tbl.txt")), fsTexto(tbl));
        QCOMPARE(fsTexto(carpeta.leer("rep/a.csv")), fsTexto(var + tbl));
    }

    void reporteSinGrupos()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        srModelo({fgGrupo("MEDICIONES", {fpValor("X", 1, 2, 3)}, false)});
        QString sError;
        QVERIFY(fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta(), "informe"), ftCabecera(), {}, {}, sError));
        QCOMPARE(carpeta.leer("informe.var.txt"), QByteArray(kCabecera));
        QCOMPARE(carpeta.leer("informe.tbl.txt"), QByteArray("\"#\"\r\n\">TABLAS\"\r\n"));
        QCOMPARE(carpeta.leer("informe.csv").count("\r\n"), 15);
    }

    // A line break typed into a description or a comment must not split its record: every line of
    // the file is one whole record, and the text reads back on one line.
    void saltoDeLineaEnUnTexto()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        srModelo({fgGrupo("MEDICIONES", {fpValor("X", 1, 2, 3)}, false)});
        tCabeceraReporte c = ftCabecera();
        c.sDescripcion = "Barra\r\nB";
        c.sComentario = "linea 1\nlinea 2\r\"fin\"";
        QString sError;
        QVERIFY(fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta(), "saltos"), c, {}, {}, sError));
        const QString sVar = fsTexto(carpeta.leer("saltos.var.txt"));
        QVERIFY2(sVar.contains("\"Descripci\u00f3n\",\"Barra  B\"\r\n"), qPrintable(sVar));
        QVERIFY2(sVar.contains("\"Comentario\",\"linea 1 linea 2 'fin'\"\r\n"), qPrintable(sVar));
        const QStringList lineas = sVar.split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), 13);
        for (const QString& l : lineas) QVERIFY2(l.startsWith('"') && l.endsWith('"') && !l.contains('\n') && !l.contains('\r'), qPrintable(l));
    }

    void lecturaFallidaNoDejaArchivos()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        srModelo({fgGrupo("ID", {fpValor("X", 1, 2, 3)}), fgGrupo("MEDICIONES", {fpValor("Y", 1, 2, 3)})});
        QString sError;
        const bool b = fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta(), "r.csv"), ftCabecera(),
            [](qint16 g, qint32& l) { l = 263; return g == 0; }, {}, sError);
        QVERIFY(!b);
        QVERIFY2(sError.startsWith("No se pudo leer el grupo 1 (MEDICIONES): ") && sError.endsWith(". No se generó el reporte."),
                 qPrintable(sError));
        QVERIFY(QDir(carpeta.ruta()).entryList(QDir::Files).isEmpty());
    }

    void carpetaInexistente()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        srModelo({});
        QString sError;
        QVERIFY(!fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta("no/existe"), "r"), ftCabecera(), {}, {}, sError));
        QVERIFY(sError.startsWith("No se pudo guardar el archivo "));
    }

    void lecturaDeVuelta()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        srModelo({fgGrupo("MEDICIONES", QVector<tPropiedad>{fpValor("Corriente A", 1, 4, 5, "A")} + faRango(2, 50))});
        QString sError;
        const tRutasReporte rutas = ftRutasReporte(carpeta.ruta(), "r.csv");
        QVERIFY(fbCrearArchivosReporte(rutas, ftCabecera(), {}, {}, sError));
        QVector<QStringList> filas;
        QVERIFY(fbLeerReporteVariables(rutas.sVariables, filas));
        QCOMPARE(filas.first(), (QStringList{"Reporte De Dispositivo Quarel Por Conexión ZEL-Port", ""}));
        QVERIFY(filas.contains(QStringList{"Comentario", "Prueba, con coma; y punto y coma"}));
        QVERIFY(filas.contains(QStringList{"Corriente A", "5.00 A"}));
        QVERIFY(filas.contains(QStringList{QString(42, '-'), ""}));
        QCOMPARE(filas.last(), (QStringList{"", ""}));   // the two "#" ending the group
        QCOMPARE(filas[filas.size() - 2], (QStringList{"", ""}));
        QVERIFY(fbLeerReporteTablas(rutas.sTablas, filas));
        QCOMPARE(filas, (QVector<QStringList>{{">TABLAS"}, {"MEDICIONES"}, {QString(42, '-')}, {"Tipo", "Valor"},
                                              {"V", "12.50"}, {"V", "13.50"}}));
        QVERIFY(QFile::remove(rutas.sTablas));
        QVERIFY(!fbLeerReporteTablas(rutas.sTablas, filas));
        QVERIFY(filas.isEmpty());
    }
    // A report of several pages: many variables and a table, written into the program folder.
    void previsualizacionEImpresion()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        QVector<tPropiedad> props;
        for (int i = 0; i < 130; ++i) props << fpValor(QString("Corriente %1").arg(i), 1, 4, i * 1.5, "A");
        srModelo({fgGrupo("MEDICIONES", props), fgGrupo("TABLAS", faRango(40, 500))});
        QString sError;
        QVERIFY(fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta(), "largo.csv"), ftCabecera(), {}, {}, sError));

        PaginaPrevisualizacion pagina;
        pagina.resize(900, 700);
        ControlesReporte() = tControlesReporte();
        ControlesReporte().Pagina = &pagina;
        tPreferencias.sDirectorioReportes = carpeta.ruta();
        FormReporte& f = *Form_Reporte();
        f.sArchivoReporteSoloRuta = carpeta.ruta();
        f.sArchivoReporteSoloNombre = "largo.csv";
        f.Salida.iPaginaPrevisualizacion = 0;
        MensajesPrueba mensajes;

        f.srPrevisualizar();
        QCOMPARE(mensajes.cuenta(), 0);
        const int iPaginas = f.Salida.iNumPaginasPrevisualizacion + 1;
        QVERIFY2(iPaginas >= 3, qPrintable(QString::number(iPaginas)));
        QCOMPARE(pagina.Lbl_Reporte_Previsualizacion_Pagina->text(), QString("1/%1").arg(iPaginas));
        QVERIFY(!f.Salida.bPrevisualizar);
        pagina.show();
        pagina.grab().save(QCoreApplication::applicationDirPath() + "/reporte_previsualizacion_1.png");
        f.Salida.iPaginaPrevisualizacion = 0;

        // Paging: the label follows, the last page stays at the bound.
        for (int i = 2; i <= iPaginas + 1; ++i) pagina.Btn_Reporte_Previsualizacion_AvPag->click();
        QCOMPARE(pagina.Lbl_Reporte_Previsualizacion_Pagina->text(), QString("%1/%1").arg(iPaginas));
        pagina.grab().save(QCoreApplication::applicationDirPath() + "/reporte_previsualizacion_ultima.png");
        pagina.Btn_Reporte_Previsualizacion_PrevPag->click();
        QCOMPARE(pagina.Lbl_Reporte_Previsualizacion_Pagina->text(), QString("%1/%2").arg(iPaginas - 1).arg(iPaginas));
        f.Salida.iPaginaPrevisualizacion = 0;
        const QImage primera = [&] { f.srPrevisualizar(); return pagina.Picture_Reporte_Previsualizacion->Imagen; }();

        // Print to PDF through the dialog hook: as many pages as the preview counted.
        const QString sPdf = carpeta.ruta("largo.pdf");
        FormReporte::fnDialogoImpresora = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(sPdf);
            return true;
        };
        f.srImprimir();
        FormReporte::fnDialogoImpresora = {};
        QCOMPARE(mensajes.cuenta(), 0);
        QProcess info;
        info.start("pdfinfo", {sPdf});
        QVERIFY(info.waitForFinished());
        const QString sInfo = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(sInfo.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(iPaginas))), qPrintable(sInfo));
        QProcess texto;
        texto.start("pdftotext", {"-layout", sPdf, "-"});
        QVERIFY(texto.waitForFinished());
        const QString sTexto = QString::fromUtf8(texto.readAllStandardOutput());
        for (const char* s : {"Nombre: Alimentador 1", "Dirección Modbus: 17", "Corriente 0", "1.50 A", ">>>> MEDICIONES",
                              "Tipo", "Valor", "pag 1", "Programa TALMERA v 1.2.2 comp 0", "Fecha de Creación:31/01/2024 14:05:09"})
            QVERIFY2(sTexto.contains(QString::fromUtf8(s)), s);
        QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", sPdf,
                                       QCoreApplication::applicationDirPath() + "/reporte_pdf"});
        QVERIFY(!primera.isNull());

        // A cancelled dialog prints nothing.
        QFile::remove(sPdf);
        FormReporte::fnDialogoImpresora = [](QPrinter&) { return false; };
        f.srImprimir();
        FormReporte::fnDialogoImpresora = {};
        QCOMPARE(mensajes.ultimo(), QString("Se canceló la impresión."));
        QVERIFY(!QFile::exists(sPdf));
        ControlesReporte() = tControlesReporte();
    }

    // A table that goes on to a new page keeps its rows whole there: only the header row after the
    // title is cut at its first "-", the negative values of a continued page keep their sign.
    void tablaContinuadaConservaSignos()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        QVERIFY(carpeta.escribir("neg.csv", fsReporteConTabla("Rango-Tipo;Rango-Valor;Rango-Otro;", "-59.00;-59.25;-59.50;", 160)));
        FormReporte& f = *Form_Reporte();
        f.sArchivoReporteSoloRuta = carpeta.ruta();
        f.sArchivoReporteSoloNombre = "neg.csv";
        f.Salida.iPaginaPrevisualizacion = 0;
        MensajesPrueba mensajes;
        f.srPrevisualizar();
        QVERIFY2(f.Salida.iNumPaginasPrevisualizacion >= 2, "the table runs over three pages");
        double dIzquierda = 0, dDerecha = 0;
        QVERIFY(fbImprimirPdf(f, carpeta.ruta("neg.pdf"), dIzquierda, dDerecha));
        QCOMPARE(mensajes.cuenta(), 0);
        const QString sTexto = fsPdfATexto(carpeta.ruta("neg.pdf"));
        QCOMPARE(sTexto.count("-59.00"), 160);
        QCOMPARE(sTexto.count("-59.50"), 160);
        QCOMPARE(sTexto.count(QRegularExpression("(^|[^-])59\\.\\d\\d")), 0);
        QVERIFY(sTexto.contains("Tipo") && !sTexto.contains("Rango"));
    }

    // A table of 15 columns is drawn inside the frame, in the preview and on paper.
    void tablaAnchaDentroDelMarco()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        QStringList encabezado, fila;
        for (int c = 1; c <= 15; ++c) {
            encabezado << QString("Rango-Columna %1").arg(c);
            fila << QString("-%1.50").arg(1000 + c);
        }
        QVERIFY(carpeta.escribir("ancha.csv", fsReporteConTabla(encabezado.join(';') + ';', fila.join(';') + ';', 40)));
        FormReporte& f = *Form_Reporte();
        f.sArchivoReporteSoloRuta = carpeta.ruta();
        f.sArchivoReporteSoloNombre = "ancha.csv";
        f.Salida.iPaginaPrevisualizacion = 0;
        PaginaPrevisualizacion pagina;
        pagina.resize(900, 700);
        ControlesReporte() = tControlesReporte();
        ControlesReporte().Pagina = &pagina;
        MensajesPrueba mensajes;
        f.srPrevisualizar();
        pagina.show();
        QVERIFY(pagina.grab().save(QCoreApplication::applicationDirPath() + "/reporte_tabla_ancha.png"));
        // Nothing of the page picture is drawn beyond the frame's sides but its own lines.
        const QImage& img = pagina.Picture_Reporte_Previsualizacion->Imagen;
        const double k = img.width() / 12240.0;
        int iFuera = 0;
        for (int y = int(1400 * k); y < int(15000 * k); ++y)
            for (int x : {int(200 * k), int(12000 * k)})
                if (qGray(img.pixel(x, y)) < 200) ++iFuera;
        QCOMPARE(iFuera, 0);
        ControlesReporte() = tControlesReporte();

        double dIzquierda = 0, dDerecha = 0;
        QVERIFY(fbImprimirPdf(f, carpeta.ruta("ancha.pdf"), dIzquierda, dDerecha));
        QCOMPARE(mensajes.cuenta(), 0);
        const QString sCajas = fsPdfATexto(carpeta.ruta("ancha.pdf"), {"-bbox"});
        const QRegularExpression palabra("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>");
        int iPalabras = 0, iValores = 0;
        for (auto it = palabra.globalMatch(sCajas); it.hasNext();) {
            const auto m = it.next();
            ++iPalabras;
            if (m.captured(3).startsWith("-10")) ++iValores;
            QVERIFY2(m.captured(1).toDouble() >= dIzquierda && m.captured(2).toDouble() <= dDerecha,
                     qPrintable(m.captured(3) + " " + m.captured(1) + ".." + m.captured(2)));
        }
        QVERIFY(iPalabras > 100);
        QCOMPARE(iValores, 15 * 40);
    }

    // The device photo is shrunk into the header box: nothing of it below the box or over the texts.
    void fotoDentroDelRecuadro()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        QVERIFY(carpeta.escribir("foto.csv", fsReporteConTabla("Rango-Tipo;", "1;", 1)));
        QPixmap alta(120, 400);
        alta.fill(Qt::red);
        plataforma::ListaImagenes fotos;
        fotos.agregar("ZR2_K", alta);
        const qint16 iTiposAntes = iNumeroTiposDispositivo;
        const QString sTipoAntes = aTiposDispositivo[0].sTipoInterno;
        aTiposDispositivo[0].sTipoInterno = "ZR2_K";
        iNumeroTiposDispositivo = 1;
        PaginaPrevisualizacion pagina;
        ControlesReporte() = tControlesReporte();
        ControlesReporte().Pagina = &pagina;
        ControlesReporte().ImageList_Fotos_Dispositivos = &fotos;
        FormReporte& f = *Form_Reporte();
        f.sArchivoReporteSoloRuta = carpeta.ruta();
        f.sArchivoReporteSoloNombre = "foto.csv";
        f.Salida.iPaginaPrevisualizacion = 0;
        MensajesPrueba mensajes;
        f.srPrevisualizar();
        ControlesReporte() = tControlesReporte();
        aTiposDispositivo[0].sTipoInterno = sTipoAntes;
        iNumeroTiposDispositivo = iTiposAntes;
        QCOMPARE(mensajes.cuenta(), 0);
        const QImage& img = pagina.Picture_Reporte_Previsualizacion->Imagen;
        const double k = img.width() / 12240.0;
        const double dFondoRecuadro = 1400 + 10 * std::nearbyint(f.Salida.fdAltoTexto("A"));
        int iRojos = 0, yMaximo = 0, xMaximo = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) {
                    ++iRojos;
                    yMaximo = qMax(yMaximo, y);
                    xMaximo = qMax(xMaximo, x);
                }
            }
        QVERIFY(iRojos > 100);
        QVERIFY2(yMaximo < dFondoRecuadro * k, qPrintable(QString::number(yMaximo)));
        QVERIFY2(xMaximo < f.Salida.fdColumna(50) * k, qPrintable(QString::number(xMaximo)));
    }

    void dialogoDeArchivo()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        srModelo({fgGrupo("MEDICIONES", QVector<tPropiedad>{fpValor("Corriente A", 1, 4, 5, "A")} + faRango(2, 50))});
        QString sError;
        QVERIFY(QDir().mkpath(carpeta.ruta("rep")));
        QVERIFY(fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta("rep"), "viejo.csv"), ftCabecera(), {}, {}, sError));
        QTreeWidget variables, tablas, completo;
        QLabel archivo;
        ControlesReporte() = tControlesReporte();
        ControlesReporte().ListView_Reporte = &variables;
        ControlesReporte().ListView_Tablas = &tablas;
        ControlesReporte().ListView_Reporte_Completo = &completo;
        ControlesReporte().Lbl_Reporte_Archivo = &archivo;
        FormReporte& f = *Form_Reporte();
        f.srIrACarpeta(carpeta.ruta("rep"));
        QCOMPARE(f.File1->count(), 1);
        MensajesPrueba mensajes;

        for (const char* sMalo : {"../x", "sub/x", "", ".csv", ".."}) {
            f.Text_Nombre_Archivo->setText(sMalo);
            f.Btn_Aceptar_Click();
            QVERIFY2(mensajes.ultimo().startsWith("El nombre del archivo de reporte no es válido"), sMalo);
        }
        QCOMPARE(mensajes.cuenta(), 5);
        QVERIFY(f.sArchivoReporteCompleto != carpeta.ruta("rep") + "/x.csv");

        // Picking the existing report shows it at once.
        mensajes.limpiar();
        f.Text_Nombre_Archivo->setText("viejo.csv");
        f.Btn_Aceptar_Click();
        QCOMPARE(mensajes.cuantosContienen("Falta"), 0);   // the factory preferences file refuses the save: its own message
        QCOMPARE(f.sArchivoReporteCompleto, carpeta.ruta("rep") + "/viejo.csv");
        QCOMPARE(archivo.text(), f.sArchivoReporteCompleto);
        QCOMPARE(tPreferencias.sDirectorioReportes, carpeta.ruta("rep"));
        QVERIFY(variables.topLevelItemCount() > 10);
        QCOMPARE(tablas.topLevelItemCount(), 6);
        QCOMPARE(completo.topLevelItemCount(), variables.topLevelItemCount() + tablas.topLevelItemCount());
        QCOMPARE(tablas.topLevelItem(3)->text(0), QString("Tipo"));
        QCOMPARE(tablas.topLevelItem(4)->text(1), QString("12.50"));

        // Its tables file gone: the variables still show, the message says what is missing.
        QVERIFY(carpeta.borrar("rep/viejo.tbl.txt"));
        f.Btn_Aceptar_Click();
        QCOMPARE(mensajes.cuantosContienen("Falta un componente en los datos"), 1);
        QVERIFY(variables.topLevelItemCount() > 10);
        QCOMPARE(tablas.topLevelItemCount(), 0);
        ControlesReporte() = tControlesReporte();
    }

    // The road's writer: a failed group read stops the report with its message and leaves no file.
    void crearReporteConLecturaFallida()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        srModelo({fgGrupo("ID", {fpValor("X", 1, 2, 3)}), fgGrupo("MEDICIONES", {fpValor("Y", 1, 2, 3)})});
        FormReporte& f = *Form_Reporte();
        f.sArchivoReporteSoloRuta = carpeta.ruta();
        f.sArchivoReporteSoloNombre = "fallido.csv";
        MensajesPrueba mensajes;
        FormReporte::fnLeerGrupo = [](qint16 g, qint32& l) { l = 263; return g == 0; };
        bPermitirLectura = true;
        QVERIFY(!f.srCrearReporte());
        FormReporte::fnLeerGrupo = {};
        QVERIFY(bPermitirLectura);
        QCOMPARE(mensajes.cuenta(), 1);
        QVERIFY(mensajes.ultimo().contains("MEDICIONES"));
        QVERIFY(QDir(carpeta.ruta()).entryList({"fallido*"}, QDir::Files).isEmpty());
    }
    // The road: comment, file dialog, groups dialog, then the files, the lists and the preview.
    void caminoDelReporte()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        srModelo({fgGrupo("ID", {fpValor("Modelo", 1, 2, 7)}), fgGrupo("MEDICIONES", {fpValor("Corriente A", 1, 4, 5, "A")})});
        aEquipos = {tEquipo{"Rele 1", "ZR2_K", "ZR2", 3, "Barra"}, tEquipo()};
        iNumeroEquipos = 1;
        iEquipoSeleccionado = 0;
        PaginaPrevisualizacion pagina;
        QTreeWidget variables, tablas, completo;
        QPushButton generar;
        ControlesReporte() = tControlesReporte();
        ControlesReporte().Pagina = &pagina;
        ControlesReporte().ListView_Reporte = &variables;
        ControlesReporte().ListView_Tablas = &tablas;
        ControlesReporte().ListView_Reporte_Completo = &completo;
        ControlesReporte().Btn_Datos_Generar_Informe = &generar;
        FormReporte& f = *Form_Reporte();
        f.srIrACarpeta(carpeta.ruta());
        FormReporte::fnLeerGrupo = [](qint16, qint32&) { return true; };
        MensajesPrueba mensajes;
        bool bGruposVistos = false;
        {
            ConductorModal<FormReporteComentario> c1([](FormReporteComentario* d) {
                d->Text_Comentario->setText("Hola, mundo");
                d->grab().save(QCoreApplication::applicationDirPath() + "/reporte_comentario.png");
                d->Btn_Aceptar->click();
            });
            ConductorModal<FormReporte> c2([](FormReporte* d) {
                d->Text_Nombre_Archivo->setText("nuevo");
                d->grab().save(QCoreApplication::applicationDirPath() + "/reporte_archivo.png");
                d->Btn_Aceptar->click();
            });
            ConductorModal<FormReporteGrupos> c3([&](FormReporteGrupos* d) {
                bGruposVistos = true;
                QCOMPARE(d->Check_Grupo_Impresion.size(), 2);
                d->Check_Grupo_Impresion[0]->setChecked(false);
                d->Check_Grupo_Impresion[1]->setChecked(true);
                d->grab().save(QCoreApplication::applicationDirPath() + "/reporte_grupos.png");
                d->Btn_Aceptar->click();
            });
            QVERIFY(f.srGenerarReportes());
        }
        FormReporte::fnLeerGrupo = {};
        QVERIFY(bGruposVistos);
        QVERIFY(!aGrupos[0].bImprimible && aGrupos[1].bImprimible);
        const QString sVar = QString::fromLatin1(carpeta.leer("nuevo.var.txt"));
        QVERIFY(sVar.contains("\"Comentario\",\"Hola, mundo\"\r\n"));
        QVERIFY(sVar.contains("\"Nombre\",\"Rele 1\"\r\n"));
        QVERIFY(sVar.contains("\"Corriente A\",\"5.00 A\""));
        QVERIFY(!sVar.contains("Modelo"));
        QVERIFY(QFile::exists(carpeta.ruta("nuevo.csv")));
        QVERIFY(variables.topLevelItemCount() > 0);
        QCOMPARE(pagina.Lbl_Reporte_Previsualizacion_Pagina->text(), QString("1/1"));
        QVERIFY(generar.isEnabled());
        QVERIFY(!bGenerandoReporte);
        QCOMPARE(f.File1->findItems("nuevo.csv", Qt::MatchExactly).size(), 1);

        // Cancelled at the comment: no other dialog, no files, the buttons enabled again.
        QVERIFY(carpeta.borrar("nuevo.csv"));
        bGruposVistos = false;
        {
            ConductorModal<FormReporteComentario> c1([](FormReporteComentario* d) { d->Btn_Cancelar->click(); });
            ConductorModal<FormReporteGrupos> c3([&](FormReporteGrupos* d) { bGruposVistos = true; d->reject(); });
            QVERIFY(f.srGenerarReportes());
        }
        QVERIFY(!bGruposVistos);
        QVERIFY(!QFile::exists(carpeta.ruta("nuevo.csv")));
        QVERIFY(generar.isEnabled());
        ControlesReporte() = tControlesReporte();
        iNumeroEquipos = 0;
        iEquipoSeleccionado = -1;
    }

    // A road cancelled at the comment or at the file dialog leaves the report it found: its name,
    // its paths, the name box and the label, so that printing still finds the earlier report.
    void caminoCanceladoConservaElReporte_data()
    {
        QTest::addColumn<bool>("bEnElArchivo");
        QTest::newRow("cancelado en el comentario") << false;
        QTest::newRow("cancelado en el archivo") << true;
    }
    void caminoCanceladoConservaElReporte()
    {
        QFETCH(bool, bEnElArchivo);
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        srModelo({fgGrupo("MEDICIONES", {fpValor("Corriente A", 1, 4, 5, "A")})});
        aEquipos = {tEquipo{"Rele 1", "ZR2_K", "ZR2", 3, "Barra"}, tEquipo()};
        iNumeroEquipos = 1;
        iEquipoSeleccionado = 0;
        QString sError;
        QVERIFY(fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta(), "previo.csv"), ftCabecera(), {}, {}, sError));
        QLabel etiqueta;
        ControlesReporte() = tControlesReporte();
        ControlesReporte().Lbl_Reporte_Archivo = &etiqueta;
        FormReporte& f = *Form_Reporte();
        f.srIrACarpeta(carpeta.ruta());
        f.sArchivoReporteSoloRuta = carpeta.ruta();
        f.sArchivoReporteSoloNombre = "previo.csv";
        f.sArchivoReporteCompleto = carpeta.ruta("previo.csv");
        f.Text_Nombre_Archivo->setText("previo.csv");
        etiqueta.setText(f.sArchivoReporteCompleto);
        MensajesPrueba mensajes;
        {
            ConductorModal<FormReporteComentario> c1([&](FormReporteComentario* d) {
                (bEnElArchivo ? d->Btn_Aceptar : d->Btn_Cancelar)->click();
            });
            ConductorModal<FormReporte> c2([](FormReporte* d) { d->Btn_Cancelar->click(); });
            ConductorModal<FormReporteGrupos> c3([](FormReporteGrupos* d) { d->Btn_Aceptar->click(); });
            QVERIFY(f.srGenerarReportes());
        }
        QCOMPARE(f.sArchivoReporteSoloNombre, QString("previo.csv"));
        QCOMPARE(f.sArchivoReporteSoloRuta, carpeta.ruta());
        QCOMPARE(f.sArchivoReporteCompleto, carpeta.ruta("previo.csv"));
        QCOMPARE(f.Text_Nombre_Archivo->text(), QString("previo.csv"));
        QCOMPARE(etiqueta.text(), carpeta.ruta("previo.csv"));
        double dIzquierda = 0, dDerecha = 0;
        QVERIFY(fbImprimirPdf(f, carpeta.ruta("previo.pdf"), dIzquierda, dDerecha));
        QCOMPARE(mensajes.cuenta(), 0);
        ControlesReporte() = tControlesReporte();
        iNumeroEquipos = 0;
        iEquipoSeleccionado = -1;
    }

    // A reports folder that cannot be made (a file stands in its way) is named in a message; the
    // dialog then points at the program's own reports folder, or at none, and never at another place.
    void carpetaDeReportesImposible_data()
    {
        QTest::addColumn<bool>("bDefectoPosible");
        QTest::newRow("vuelve a la carpeta del programa") << true;
        QTest::newRow("ninguna carpeta posible") << false;
    }
    void carpetaDeReportesImposible()
    {
        QFETCH(bool, bDefectoPosible);
        CarpetaPrueba carpeta(CarpetaPrueba::Vacia);
        QVERIFY(carpeta.escribir("archivo", "no es una carpeta"));
        if (!bDefectoPosible) QVERIFY(carpeta.borrar("dat") && carpeta.escribir("dat", "tampoco"));
        const QString sImposible = carpeta.ruta("archivo/reportes");
        tPreferencias.sDirectorioReportes = sImposible;
        FormReporte& f = *Form_Reporte();
        MensajesPrueba mensajes;
        f.Form_Load();
        QVERIFY2(mensajes.contiene("No se puede crear la carpeta de reportes " + sImposible), qPrintable(mensajes.ultimo()));
        const QString sEsperada = bDefectoPosible ? carpeta.ruta("dat") : QString();
        QCOMPARE(f.fsCarpetaDir1(), sEsperada);
        QCOMPARE(f.sArchivoReporteSoloRuta, sEsperada);
        mensajes.limpiar();
        f.Text_Nombre_Archivo->setText("nuevo.csv");
        const QString sCompletoAntes = f.sArchivoReporteCompleto;
        f.Btn_Aceptar_Click();
        if (bDefectoPosible) {
            QCOMPARE(f.sArchivoReporteCompleto, carpeta.ruta("dat/nuevo.csv"));
        } else {
            QVERIFY2(mensajes.contiene("No hay una carpeta de reportes"), qPrintable(mensajes.ultimo()));
            QCOMPARE(f.sArchivoReporteCompleto, sCompletoAntes);
            // The writer refuses a report without a folder instead of writing it at the root.
            srModelo({fgGrupo("MEDICIONES", {fpValor("X", 1, 2, 3)})});
            f.sArchivoReporteSoloNombre = "nuevo.csv";
            FormReporte::fnLeerGrupo = [](qint16, qint32&) { return true; };
            QVERIFY(!f.srCrearReporte());
            FormReporte::fnLeerGrupo = {};
            QVERIFY(!QFile::exists("/nuevo.csv") && !QFile::exists("/nuevo.var.txt"));
        }
        tPreferencias.sDirectorioReportes.clear();
    }

    // Figures for the closing note (no assertion on time): files of a 500-property model, and one
    // layout of a report of about 20 pages.
    void tiempos()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        QVector<tPropiedad> props;
        for (int i = 0; i < 500; ++i) props << fpValor(QString("Variable %1").arg(i), 1, 4, i, "V");
        srModelo({fgGrupo("MEDICIONES", props), fgGrupo("TABLAS", faRango(700, 1000))});
        QString sError;
        QElapsedTimer t;
        t.start();
        QVERIFY(fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta(), "b.csv"), ftCabecera(), {}, {}, sError));
        const qint64 iArchivos = t.elapsed();
        PaginaPrevisualizacion pagina;
        ControlesReporte() = tControlesReporte();
        ControlesReporte().Pagina = &pagina;
        FormReporte& f = *Form_Reporte();
        f.sArchivoReporteSoloRuta = carpeta.ruta();
        f.sArchivoReporteSoloNombre = "b.csv";
        f.Salida.iPaginaPrevisualizacion = 30;   // past the last page: every page drawn and wiped
        t.restart();
        f.srPrevisualizar();
        const qint64 iDisposicion = t.elapsed();
        qInfo("files of 500 properties: %lld ms; layout of %d pages: %lld ms", iArchivos,
              f.Salida.iNumPaginasPrevisualizacion + 1, iDisposicion);
        f.Salida.iPaginaPrevisualizacion = 0;
        ControlesReporte() = tControlesReporte();
    }
    // Against an in-process relay: the values read go into the report; a relay that stops answering
    // leaves no report and says so.
    // The report file's label on the main window, 800 and 1024 pixels wide: a path longer than
    // the label is cut at its beginning, so that the end of the file's name stays in sight (at
    // 1024 the whole name); the tooltip holds the whole path.
    void etiquetaDelArchivoDeReporte_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<bool>("bNombreEntero");
        QTest::newRow("800x600") << QSize(800, 600) << false;
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
    }
    void etiquetaDelArchivoDeReporte()
    {
        QFETCH(QSize, tamano);
        QFETCH(bool, bNombreEntero);
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        const QString sCarpeta = carpeta.ruta("reportes/Subestacion Norte/Tablero General de Entrada");
        QVERIFY(QDir().mkpath(sCarpeta));
        const QString sRuta = sCarpeta + "/reporte_20240301_1000.csv";
        {
            Form1 ventana;
            ventana.resize(tamano);
            ventana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ventana));
            FormReporte& f = *Form_Reporte();
            f.srIrACarpeta(sCarpeta);
            f.Text_Nombre_Archivo->setText("reporte_20240301_1000.csv");
            MensajesPrueba mensajes;
            f.Btn_Aceptar_Click();
            ventana.Tab_Componentes->setTab(2);
            QCoreApplication::processEvents();
            const QLabel* l = ventana.Lbl_Reporte_Archivo;
            QCOMPARE(l->text(), sRuta);
            QCOMPARE(l->toolTip(), sRuta);
            const QString sVisible = fsArchivoReporteVisible(l);
            QVERIFY2(sVisible.startsWith(QChar(0x2026)), qPrintable(sVisible));   // the path was too long: cut
            const QString sFinal = sVisible.mid(1);
            QVERIFY2(sRuta.endsWith(sFinal) && sFinal.endsWith("1000.csv"), qPrintable(sVisible));
            if (bNombreEntero) QVERIFY2(sFinal.endsWith("/reporte_20240301_1000.csv"), qPrintable(sVisible));
            QVERIFY(l->fontMetrics().horizontalAdvance(sVisible) <= l->contentsRect().width());
            QVERIFY(ventana.grab().save(QCoreApplication::applicationDirPath()
                                        + QString("/reporte_archivo_%1.png").arg(tamano.width())));
        }
        ControlesReporte() = tControlesReporte();
        tPreferencias.sDirectorioReportes.clear();
    }

    // The preview on the main window: where the page is larger than its frame (800 x 600) every
    // part of it can be brought into sight, its four corners at the scroll bars' ends; where it
    // is as narrow as the frame, it stays centred beside the vertical bar by the layout's rule,
    // with no bar across.
    void previsualizacionEnLaVentana_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<bool>("bCabeAncho");
        QTest::newRow("800x600") << QSize(800, 600) << false;
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
        QTest::newRow("1600x1000") << QSize(1600, 1000) << true;
    }
    void previsualizacionEnLaVentana()
    {
        QFETCH(QSize, tamano);
        QFETCH(bool, bCabeAncho);
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        QStringList encabezado, fila;
        for (int c = 1; c <= 15; ++c) {
            encabezado << QString("Rango-Columna %1").arg(c);
            fila << QString("-%1.50").arg(1000 + c);
        }
        QVERIFY(carpeta.escribir("ancha.csv", fsReporteConTabla(encabezado.join(';') + ';', fila.join(';') + ';', 40)));
        MensajesPrueba mensajes;
        {
            Form1 ventana;
            ventana.resize(tamano);
            ventana.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ventana));
            FormReporte& f = *Form_Reporte();
            f.sArchivoReporteSoloRuta = carpeta.ruta();
            f.sArchivoReporteSoloNombre = "ancha.csv";
            f.Salida.iPaginaPrevisualizacion = 0;
            ventana.Tab_Componentes->setTab(2);
            ventana.Tab_Datos->setTab(4);
            QCoreApplication::processEvents();
            f.srPrevisualizar();
            QCoreApplication::processEvents();
            QCOMPARE(mensajes.cuenta(), 0);
            const QString sNombre = QString("/reporte_ventana_%1x%2").arg(tamano.width()).arg(tamano.height());
            QVERIFY(ventana.grab().save(QCoreApplication::applicationDirPath() + sNombre + ".png"));

            QWidget* imagen = ventana.Picture_Reporte_Previsualizacion;
            QScrollBar* v = ventana.VScroll_Reporte_Previsualizacion;
            auto* h = ventana.Frame_Reporte_Previsualizacion->findChild<QScrollBar*>("HScroll_Reporte_Previsualizacion");
            const bool bBarraAncho = h && h->isVisible();
            QCOMPARE(bBarraAncho, !bCabeAncho);
            QCOMPARE(v->minimum(), 0);
            // The frame in the window, the bars inside it, the corner between them left free.
            auto enVentana = [&](QWidget* w) { return QRect(w->mapTo(&ventana, QPoint(0, 0)), w->size()); };
            const QRect marco = enVentana(ventana.Frame_Reporte_Previsualizacion);
            QVERIFY(ventana.Cliente->geometry().contains(marco));
            if (bBarraAncho) {
                QVERIFY(marco.contains(enVentana(h)));
                QVERIFY(!enVentana(h).intersects(enVentana(v)));
                QCOMPARE(enVentana(h).bottom(), marco.bottom());
            }
            // Each corner of the page in sight at the bars' ends.
            for (bool bAbajo : {false, true})
                for (bool bDerecha : {false, true}) {
                    v->setValue(bAbajo ? v->maximum() : v->minimum());
                    if (bBarraAncho) h->setValue(bDerecha ? h->maximum() : h->minimum());
                    QCoreApplication::processEvents();
                    const QPoint esquina = imagen->mapTo(&ventana, QPoint(bDerecha ? imagen->width() - 1 : 0,
                                                                         bAbajo ? imagen->height() - 1 : 0));
                    QVERIFY2(ventana.childAt(esquina) == imagen,
                             qPrintable(QString("%1 %2: %3,%4").arg(bAbajo ? "abajo" : "arriba", bDerecha ? "derecha" : "izquierda")
                                            .arg(esquina.x()).arg(esquina.y())));
                }
            QVERIFY(ventana.grab().save(QCoreApplication::applicationDirPath() + sNombre + "_final.png"));
            if (bCabeAncho) {
                // Centred as the layout's rule puts it.
                const double c = plataforma::fGeometriaTwips(ventana.Tab_Datos).width() - 375;
                const double dLeft = c / 2 - plataforma::fGeometriaTwips(imagen).width() / 2
                                     - plataforma::fGeometriaTwips(v).width() / 2;
                QCOMPARE(imagen->x(), plataforma::twipsAPixeles(dLeft));
                QCOMPARE(v->maximum(), 40);
            }
            v->setValue(0);
            QCOMPARE(mensajes.cuenta(), 0);
        }
        ControlesReporte() = tControlesReporte();
    }

    // The printer dialog proposes a PDF named as the report in the reports folder of the
    // preferences, or in the program's own reports folder when the preferences name none.
    void impresionPropuestaEnLaCarpetaDeReportes_data()
    {
        QTest::addColumn<QString>("sPreferida");   // in the program folder; empty: none
        QTest::addColumn<QString>("sEsperada");
        QTest::newRow("carpeta de las preferencias") << "informes" << "informes";
        QTest::newRow("sin carpeta en las preferencias") << "" << "dat";
    }
    void impresionPropuestaEnLaCarpetaDeReportes()
    {
        QFETCH(QString, sPreferida);
        QFETCH(QString, sEsperada);
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        QVERIFY(QDir().mkpath(carpeta.ruta("informes")));
        tPreferencias.sDirectorioReportes = sPreferida.isEmpty() ? QString() : carpeta.ruta(sPreferida);
        FormReporte& f = *Form_Reporte();
        f.sArchivoReporteSoloRuta = carpeta.ruta(sEsperada);
        f.sArchivoReporteSoloNombre = "reporte_20240301_1000.csv";
        QStringList textos;
        FormReporte::fnDialogoImpresora = [&](QPrinter& p) {
            QPrintDialog d(&p);
            d.show();
            for (const QLineEdit* e : d.findChildren<QLineEdit*>()) textos << QDir::cleanPath(e->text());
            d.reject();
            return false;
        };
        MensajesPrueba mensajes;
        f.srImprimir();
        FormReporte::fnDialogoImpresora = {};
        tPreferencias.sDirectorioReportes.clear();
        QCOMPARE(mensajes.ultimo(), QString("Se canceló la impresión."));
        const QString sPropuesta = QDir::cleanPath(carpeta.ruta(sEsperada) + "/reporte_20240301_1000.pdf");
        QVERIFY2(textos.contains(sPropuesta), qPrintable(textos.join(" | ")));
    }

    // The history table of a report read from the relay: a motor relay (type 13, a ring of 80
    // records of 80 registers) whose pointer (high byte) and fault count share register 8, and a
    // table of 5 records from 1000 with five one-register fields each. Field c of the record in
    // slot s of generation g holds 1000 * g + 10 * s + c.
    void historicoDelRele_data()
    {
        QTest::addColumn<int>("iPuntero");
        QTest::addColumn<int>("iFallas");
        QTest::addColumn<bool>("bBorradoAlLeer");   // cleared and one new fault stored while read
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("three faults") << 0 << 3 << false << QStringList{"1000;1001;1002;1003;1004;", "1010;1011;1012;1013;1014;", "1020;1021;1022;1023;1024;"};
        // Slots 1 to 4; the last row's record lies past the table's registers.
        QTest::newRow("full ring moved on") << 1 << 80 << false << QStringList{"1010;1011;1012;1013;1014;", "1020;1021;1022;1023;1024;", "1030;1031;1032;1033;1034;", "1040;1041;1042;1043;1044;"};
        QTest::newRow("cleared and refilled while read") << 0 << 3 << true << QStringList{"2000;2001;2002;2003;2004;"};
    }
    void historicoDelRele()
    {
        QFETCH(int, iPuntero);
        QFETCH(int, iFallas);
        QFETCH(bool, bBorradoAlLeer);
        QFETCH(QStringList, filas);
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        Form1 ventana;
        ventana.Text_ID->setText("1");
        bPresentacionActiva = false;
        EsclavoQt esclavo(1600);
        QVERIFY(esclavo.iniciar());
        auto registro = [&](int s, int g) {
            QVector<quint16> v;
            for (int c = 0; c < 5; ++c) v << quint16(1000 * g + 10 * s + c);
            esclavo.fijar(1000 + 80 * s, v);
        };
        for (int s = 0; s < 8; ++s) registro(s, 1);
        esclavo.fijar(8, {quint16(iPuntero * 256 + iFallas)});
        srConectarA(esclavo.puerto(), 1000);
        Modbus().srMostrarConectado();
        iDireccionModbusActual = 1;
        iModeloSeleccionado = 0;
        Identificacion.iTipoDispositivo = 13;

        QVector<tPropiedad> props;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                tPropiedad p = fpValor(QString("Falla.C%1").arg(c), 1, 2, -1);
                p.sTipoFormato = "F47A";
                p.bRango = p.bDireccionDeBase = true;
                p.iIndiceRango = qint16(r);
                p.iColumnaTabla = qint16(c);
                p.lDireccion = 1000 + 80 * r + c;
                p.iModoLectura = 12;
                p.sFactor = p.sFactorTCExterno = "0";
                props << p;
            }
        tGrupo g = fgGrupo("HISTORICO", props);
        srVentana(g, 1000, 1399);
        srModelo({g});
        auto& h = tConfiguracionHistorico;
        h.bUtilizarHistorico = true;
        h.sGrupoHistorico = "HISTORICO";
        h.iDireccionPunteroHistorico = 8;
        h.sFormatoPunteroHistorico = "F14.1";
        h.iDireccionTotalFallas = 8;
        h.iNumeroLineasHistorico = 80;
        // The relay's history cleared and a new fault stored in slot 0 once the table's last
        // block has been read, before the pair is read again.
        bool bVentanaLeida = false, bBorrado = false;
        esclavo.alLeer = [&](int iDireccion, int) {
            if (!bBorradoAlLeer || bBorrado) return;
            if (iDireccion == 1320) bVentanaLeida = true;
            if (iDireccion == 8 && bVentanaLeida) {
                registro(0, 2);
                esclavo.fijar(8, {1});
                bBorrado = true;
            }
        };

        QString sError;
        const tRutasReporte rutas = ftRutasReporte(carpeta.ruta(), "historico.csv");
        QVERIFY2(fbCrearArchivosReporte(rutas, ftCabecera(), fbLeerGrupoReporte, {}, sError), qPrintable(sError));
        QCOMPARE(bBorrado, bBorradoAlLeer);
        const QStringList tablas = QString::fromLatin1(carpeta.leer("historico.tbl.txt")).split("\r\n");
        QStringList leidas;
        for (const QString& l : tablas)
            if (QRegularExpression("^\"\\d").match(l).hasMatch()) leidas << l.mid(1, l.size() - 2);
        QCOMPARE(leidas, filas);
        esclavo.alLeer = {};
        srDescargarModbus();
    }

    void reporteDesdeElRele()
    {
        CarpetaPrueba carpeta(CarpetaPrueba::Datos);
        Form1 ventana;
        ventana.Text_ID->setText("1");
        bPresentacionActiva = false;
        auto conectar = [](quint16 iPuerto) { srConectarA(iPuerto, 300); };
        EsclavoQt esclavo(100);
        QVERIFY(esclavo.iniciar());
        // 230.5 as an IEEE single at 32-33, the first register holding the low word.
        esclavo.fijar(30, {230, 1, 0x8000, 0x4366});
        conectar(esclavo.puerto());
        iDireccionModbusActual = 1;

        tPropiedad v = fpValor("Tension", 1, 2, -1, "V");
        v.lDireccion = 30;
        v.iModoLectura = 12;
        tPropiedad b = fpValor("Alarma.Disparo", 32, 1, -1);
        b.lDireccion = 31;
        b.iModoLectura = 12;
        b.iBit = 0;
        tPropiedad r = fpValor("Potencia", 1, 4, -1, "kW");
        r.lDireccion = 32;
        r.iModoLectura = 14;
        tGrupo g = fgGrupo("MEDICIONES", {v, b, r});
        srVentana(g, 30, 33);
        srModelo({g});
        QString sError;
        const tRutasReporte rutas = ftRutasReporte(carpeta.ruta(), "rele.csv");
        QVERIFY2(fbCrearArchivosReporte(rutas, ftCabecera(), fbLeerGrupoReporte, {}, sError), qPrintable(sError));
        const QString sVar = QString::fromLatin1(carpeta.leer("rele.var.txt"));
        QVERIFY2(sVar.contains("\"Tension\",\"230 V\"\r\n"), qPrintable(sVar));
        QVERIFY2(sVar.contains("\"Alarma.Disparo\",\"Activo\"\r\n"), qPrintable(sVar));
        QVERIFY2(sVar.contains("\"Potencia\",\"230.5"), qPrintable(sVar));   // the words in the relay's order

        // The relay stops answering.
        EsclavoMudo mudo;
        QVERIFY(mudo.iniciar());
        conectar(mudo.puerto());
        const tRutasReporte rutas2 = ftRutasReporte(carpeta.ruta(), "mudo.csv");
        QVERIFY(!fbCrearArchivosReporte(rutas2, ftCabecera(), fbLeerGrupoReporte, {}, sError));
        QCOMPARE(sError, "No se pudo leer el grupo 0 (MEDICIONES): " + Modbus().fsTextoError(263) + ". No se generó el reporte.");
        QVERIFY(QDir(carpeta.ruta()).entryList({"mudo*"}, QDir::Files).isEmpty());
        srDescargarModbus();
    }
};

QTEST_MAIN(TstReportes)
#include "tst_reportes.moc"
