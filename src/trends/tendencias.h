#pragma once
#include "trends/calendario.h"
#include "trends/lectura_tendencias.h"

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
// are made as needed; nothing is made for the "-*-" model. A sample that cannot be written (a
// folder or file that cannot be made, a full disk, a size cap that cannot be applied) leaves no
// piece of itself in the file; the connection log tells the operator once, with the file and the
// system's reason, and again only after writing to it has worked in between.
// The folders are made once per device; once per refresh pass the device folder is looked at, and
// a folder or file that went away (deleted, moved, replaced) is made again for the next sample.
void srRegistrarTendencia(qint16 i, qint16 k, const QString& sFechaHora);
// The file half of the logger: size cap, then one line appended. False when the line was not
// written (told in the connection log as above); a file over the cap whose cap fails gets no line.
// The file stays open for the next sample (each line goes to the system with one write, so a killed
// program loses nothing written); a file deleted meanwhile is made anew, and one whose permissions
// changed is opened anew, so a file made read-only takes no more samples (told as above).
// Only one file is capped per refresh pass (a pass ends when a file gets its second line, or the
// stamp changes): files that fill in step are capped in turn, each a few samples over the limit.
bool fbAgregarMuestraTendencia(const QString& sArchivo, const QString& sFechaHora, double dValor);
// Closes the files the logger keeps open and forgets its folder checks and the failures it told
// (another device, a reset).
void srCerrarArchivosTendencia();

// Size cap: a file over the limit keeps only its newer lines (those numbered above n div 2, of n),
// rewritten through "<file>.tmp" which then replaces it. A cap that cannot be done (the folder
// cannot take the new file, no room on the disk) leaves the file as it was.
void srLimitarArchivoTendencia(const QString& sArchivo);
