#pragma once
#include "trends/calendario.h"

#include <QByteArray>
#include <QString>

// Trend files: one text file per measured variable under
//   <program folder>/dat/tendencias/<model>/<device>/<variable>.txt
// one line per sample, oldest first: "yyyyMMddhhmmss;value" in double quotes, CR LF. The trend root
// belongs to the installed folder tree; model and device folders are made on demand.

inline constexpr qint64 kLimiteArchivoTendencia = 2000000;   // bytes, tested before each append

// A name the program builds a file or folder name from (model, device, variable): '/', '\' and the
// characters a file name cannot hold become '_'. Empty, "." and ".." are refused: "" comes back.
QString fsNombreArchivoSeguro(const QString& sNombre);

QString fsCarpetaTendencias();   // the trend root
// The device folder for a model and a device name; "" when a name is refused or the model is the
// "-*-" mark of a relay no catalogue model matched.
QString fsCarpetaTendenciasEquipo(const QString& sNombreModelo, const QString& sEquipo);
// The trend file of a variable in a device folder; "" when the folder or the name is refused.
QString fsArchivoTendencia(const QString& sCarpetaEquipo, const QString& sVariable);
// The device folder of the selected device under the identified model ("" when there is none).
QString fsCarpetaTendenciasActual();

// The value text of a sample: up to 15 significant digits, '.' as separator, no grouping.
QString fsTextoValorTendencia(double dValor);

// Appends one sample of property k of group i (its dValorGrafico) stamped sFechaHora, if the group
// is the measurement group ("MONITOREO", "MEDICIONES" or iGrupoMediciones). Model and device folders
// are made as needed; nothing is made for the "-*-" model. Failures drop the sample silently.
// The folders are made once per device; once per refresh pass the device folder is looked at, and
// a folder or file that went away (deleted, moved, replaced) is made again for the next sample.
void srRegistrarTendencia(qint16 i, qint16 k, const QString& sFechaHora);
// The file half of the logger: size cap, then one line appended. False when the line was not written.
// The file stays open for the next sample (each line goes to the system with one write, so a killed
// program loses nothing written); a file deleted meanwhile is made anew.
// Only one file is capped per refresh pass (a pass ends when a file gets its second line, or the
// stamp changes): files that fill in step are capped in turn, each a few samples over the limit.
bool fbAgregarMuestraTendencia(const QString& sArchivo, const QString& sFechaHora, double dValor);
// Closes the files the logger keeps open and forgets its folder checks (another device, a reset).
void srCerrarArchivosTendencia();

// Size cap: a file over the limit keeps only its newer lines (those numbered above n div 2, of n),
// rewritten through "<file>.tmp" which then replaces it.
void srLimitarArchivoTendencia(const QString& sArchivo);

// The number a value text begins with, after every ',' in it became '.' (in place).
double fdValorConPunto(QString& sTexto);
// y at dX on the line through (dX1, dY1) and (dX2, dY2); 0 when dX1 equals dX2.
double fdInterpolar(double dX1, double dY1, double dX2, double dY2, double dX);

// One sample read back by the reading rule.
struct tMuestraTendencia {
    tFechaHora f;
    double dValor = 0;
};

// The reading rule on one line (without its line end): the first and last characters (the quotes)
// dropped, fields 0 (the stamp) and 1 (the value) taken by the quote-aware field reader with ";" as
// separator. False for a line too short to hold a sample.
bool fbLeerLineaTendencia(const char* p, qsizetype n, tMuestraTendencia& m);
// The leading-number parse of a value text ("," read as "."; E or D exponent); 0 when none.
double fdNumeroInicial(const char* p, qsizetype n);

// Reads a trend file (or a resampled work file) line by line. The file is read at once into a
// buffer that is kept for the next file, so a redraw allocates nothing per line.
class LectorTendencia {
public:
    bool abrir(const QString& sArchivo);   // false when the file cannot be read
    // The same from fDesde on: lines are in time order, so the lines before fDesde (each of which
    // would read as "before the window" and join nothing) are found by bisection and not read. The
    // reading resumes on the line after the last stamped line found before fDesde; what follows is
    // read whole, lines out of order included. A start without a date reads the whole file.
    bool abrir(const QString& sArchivo, const tFechaHora& fDesde);
    bool siguiente(tMuestraTendencia& m);  // false at the end; lines too short are passed over
    // Lines were left unread before the position found: the file holds samples even when none
    // is read (a window after all data).
    bool saltoMuestras() const { return m_bSalto; }
private:
    QByteArray m_datos;
    qsizetype m_iPos = 0;
    bool m_bSalto = false;
};
