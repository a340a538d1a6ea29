// The layout of a report of about 20 pages (500 variables and a 700-row table), from its file in
// the program folder: shown in the preview page (the first page, and the last page, which draws
// every page before it) and printed to a PDF file. The files are written once, untimed.
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"
#include "propiedades_prueba.h"

#include "catalogue/modelo.h"
#include "reports/archivos_reporte.h"
#include "reports/form_reporte.h"
#include "reports/pagina_previsualizacion.h"
#include "state/estado.h"
#include "state/preferencias.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int kVariables = 500;
constexpr int kFilasTabla = 700;

CarpetaPrueba* g_pCarpeta = nullptr;

// A report's model: a group of values and a group holding one table (a range whose elements have an
// enumerated "Tipo" and a real "Valor").
void srModeloReporte()
{
    QVector<tPropiedad> valores;
    for (int i = 0; i < kVariables; ++i) valores << fpValor(QStringLiteral("Variable %1").arg(i), 1, 4, i, "V");
    srModelo({fgGrupo(QStringLiteral("MEDICIONES"), valores), fgGrupo(QStringLiteral("TABLAS"), faRango(kFilasTabla, 1000))});
}

FormReporte& reporte()
{
    FormReporte& f = *Form_Reporte();
    f.sArchivoReporteSoloRuta = g_pCarpeta->ruta();
    f.sArchivoReporteSoloNombre = QStringLiteral("veinte.csv");
    return f;
}

void srPrevisualizarPagina(benchmark::State& state, bool bUltima)
{
    FormReporte& f = reporte();
    f.Salida.iPaginaPrevisualizacion = 0;
    f.srPrevisualizar();
    const int iPaginas = f.Salida.iNumPaginasPrevisualizacion + 1;
    for (auto _ : state) {
        f.Salida.iPaginaPrevisualizacion = qint16(bUltima ? iPaginas - 1 : 0);
        f.srPrevisualizar();
        QCoreApplication::processEvents();   // the page's repaint
    }
    f.Salida.iPaginaPrevisualizacion = 0;
    state.counters["paginas"] = iPaginas;
}

void BM_Reporte20_PrevisualizarPrimera(benchmark::State& state) { srPrevisualizarPagina(state, false); }
void BM_Reporte20_PrevisualizarUltima(benchmark::State& state) { srPrevisualizarPagina(state, true); }

void BM_Reporte20_Pdf(benchmark::State& state)
{
    FormReporte& f = reporte();
    const QString sPdf = g_pCarpeta->ruta(QStringLiteral("veinte.pdf"));
    FormReporte::fnDialogoImpresora = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(sPdf);
        return true;
    };
    for (auto _ : state) f.srImprimir();
    FormReporte::fnDialogoImpresora = {};
    state.counters["bytes"] = double(QFile(sPdf).size());
}

BENCHMARK(BM_Reporte20_PrevisualizarPrimera)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Reporte20_PrevisualizarUltima)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Reporte20_Pdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaPrueba carpeta(CarpetaPrueba::Datos);
    MensajesPrueba mensajes;
    if (!carpeta.valida()) return 1;
    g_pCarpeta = &carpeta;

    srModeloReporte();
    tCabeceraReporte c;
    c.sFechaCreacion = QStringLiteral("31/01/2024 14:05:09");
    c.sTipoDispositivo = QStringLiteral("ZR2");
    c.sTipoInterno = QStringLiteral("ZR2_K");
    c.sNombre = QStringLiteral("Alimentador 1");
    c.sDescripcion = QStringLiteral("Barra B");
    c.iDireccionModbus = 17;
    QString sError;
    if (!fbCrearArchivosReporte(ftRutasReporte(carpeta.ruta(), QStringLiteral("veinte.csv")), c, {}, {}, sError)) {
        std::fprintf(stderr, "%s\n", qPrintable(sError));
        return 1;
    }

    PaginaPrevisualizacion pagina;
    pagina.resize(900, 700);
    pagina.show();
    ControlesReporte() = tControlesReporte();
    ControlesReporte().Pagina = &pagina;
    tPreferencias.sDirectorioReportes = carpeta.ruta();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (mensajes.cuenta() != 0) std::fprintf(stderr, "mensajes: %s\n", qPrintable(mensajes.ultimo()));
    ControlesReporte() = tControlesReporte();
    Form_Reporte().descargar();
    return 0;
}
