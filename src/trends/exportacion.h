#pragma once
#include <QString>
#include <QtGlobal>

// Export of the chart's selected series: each trend file is resampled onto a grid of whole steps
// from the window's start minute into "<variable>.txt.res" beside it, and the work files are joined
// side by side, one row per grid time, into a comma-separated file.

extern qint32 lPasoExportacion;        // grid step in seconds (1 or more)
extern QString sArchivoExportacion;    // full path of the export file

// One work file per selected series, from the start minute given (its seconds count as 0).
// A step below 1 writes nothing (it would never move past a sample).
void srRemuestrearTendencias(qint32 lDia, qint32 lMes, qint32 lAnno, qint32 lHora, qint32 lMinuto);
// Resamples from the chart window's start (a start without a date falls back to the last hour, as
// the drawing does) and writes sArchivoExportacion. False (with the message "No se pudo guardar el
// archivo " + path) when the export file cannot be written; a file without data rows is said.
bool fbGuardarDatosGrafico();
void srGuardarDatosGrafico();

// A value cell: five decimals, no digit before the point below 1 (".50000", "230.50000").
QString fsValorExportado(double d);

// Shows the export dialog modally; the export folder is <sDirectorioReportes>/gra.
void srMostrarGuardarDatos(const QString& sDirectorioReportes);
