#pragma once
#include <QString>
#include <QStringList>

// The user preferences: how the property panels look, the preferred port and the reports folder.
// One record, named like its type as the rest of the program refers to it: write
// `struct tPreferencias` where the type is meant. Colours are 0x00BBGGRR references; a negative
// value (top bit set) names a system colour.
struct tPreferencias {
    qint32 lLenguetasColorFondo = 0;
    bool bAlternarColores = false;
    qint16 iTamannoLetra = 8;
    qint32 lColorLetra = 0;
    qint32 lColorEtiquetas = 0;
    qint32 lColorFondo = 0x00E0E0E0;
    qint32 lColorFondoA = 0x00C0FFFF;
    qint32 lColorFondoB = 0x0080FFFF;
    qint32 lColorFondoC = 0x00C0FFC0;
    qint32 lColorFondoD = 0x0080FF80;
    qint16 iPuertoPreferido = 1;
    QString sDirectorioReportes;
};
extern struct tPreferencias tPreferencias;

// Full path of the preference file last opened for reading or writing.
extern QString sRutaArchivoPreferencias;
// The name (no folder) saves are written under; kept while the preferences window is unloaded.
extern QString sArchivoPreferencias;

inline constexpr const char* kArchivoPreferido = "_preferido.cfg";
inline constexpr const char* kArchivoPorDefecto = "_por_defecto.cfg";

// <program folder>/cfg/preferencias and a file in it.
QString fsCarpetaPreferencias();
QString fsRutaPreferencias(const QString& sNombre);
// <program folder>/dat: the reports folder when none is set or it does not exist.
QString fsDirectorioReportesPorDefecto();

// The values the preferences start from (lColorEtiquetas and sDirectorioReportes are kept).
void srPreferenciasIniciales(struct tPreferencias& p);

// Reading a preference file: "key",value lines in any order, unknown keys skipped, a later line
// overriding an earlier one. A line whose value does not convert is left out and reported; the
// other lines are taken. The reports folder is reset to the default before the read and falls back
// to it when the file names none or one that does not exist.
struct tLecturaPreferencias {
    bool bLeido = false;          // the file could be opened
    bool bPuertoLeido = false;    // a "PUERTO_PREFERIDO" line was taken
    QStringList errores;          // one text per line left out, naming the file and the line
};
tLecturaPreferencias fLeerPreferencias(const QString& sRuta, struct tPreferencias& p);

// The twelve lines of a preference file, in their fixed order.
QStringList fsLineasPreferencias(const struct tPreferencias& p);

// "" when a save under that name is allowed; otherwise the message that refuses it.
QString fsComprobarArchivoPreferencias(const QString& sNombre);

// Writes p under that name in the preferences folder, keeping the previous file as ".bak". A
// refused name or a failed write shows its message and returns false; nothing is written then.
bool fbGuardarPreferencias(const QString& sNombre, const struct tPreferencias& p);

// Reads the named file of the preferences folder into tPreferencias, with its messages; a taken
// preferred port also becomes the port the link opens (iPuertoActual). Widget-free part of the
// window's "Recuperar".
tLecturaPreferencias srLeerArchivoPreferencias(const QString& sNombre);

// tPreferencias written under sArchivoPreferencias. Reaches no window: the wizard and the report
// dialog call these too.
void srGuardarPreferencias();
void srPreferenciasGuardarComo();
