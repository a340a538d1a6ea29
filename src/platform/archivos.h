#pragma once
#include <QByteArray>
#include <QString>

// fbExisteArchivo: a file or a folder of that path exists; an empty path gives false.
bool fbExisteArchivo(const QString& sArchivo);

// Saves a file that keeps its previous content in a backup copy (device lists, preference files).
// The new content is written completely and flushed to disk in a temporary file beside the file;
// then the current content becomes sRespaldo (a hard link to it, or a copy where the file system
// has none), replacing the old backup in one rename; then the temporary file replaces the file in
// one rename. Whatever moment the program is stopped at, the file is whole, old or new, and so is
// the backup. A symbolic link stays a link: its target receives the new content. With no current
// file the backup is left as it is. False when anything fails: the file is then as it was, and so
// is the backup wherever the system allows. Temporary files are hidden and named
// ".<file or backup name>.talmera-temp-<10 hex digits: seconds since 1970>-<8 random hex digits>"
// (see fsPrefijoTemporal for names too long for that); a save that succeeds removes the ones a
// stopped save of this file or its backup left behind, and nothing else: only names of exactly
// that form, and only once they are ten minutes old (another instance may be saving). A file or
// backup name longer than the folder takes fails at once (ENAMETOOLONG), with nothing written.
bool fbGuardarConRespaldo(const QString& sArchivo, const QByteArray& datos, const QString& sRespaldo);

// The start of the hidden names of sArchivo's temporary files, which the moment and the random
// digits follow: "." + the file's name + ".talmera-temp-"; where that would make them longer than
// the folder takes, "." + the name cut to fit + "~" + 8 hex digits of the whole name + ".talmera-temp-".
QString fsPrefijoTemporal(const QString& sArchivo);

// Why the last failed save failed, as the system said it ("Permiso denegado"); "" when unknown.
QString fsMotivoUltimoGuardado();
// The system's reason for an error number (errno), as the program says it; "" for 0.
QString fsMotivoError(int iError);
// "No se pudo guardar el archivo " + the path, and on a second line the reason when known.
QString fsMensajeNoSeGuardo(const QString& sArchivo);

// A file name typed by the operator that may be joined to a folder: not empty, not "." or "..",
// and without a path separator ('/' or '\').
bool fbNombreArchivoPermitido(const QString& sNombre);
