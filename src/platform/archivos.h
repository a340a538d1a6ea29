#pragma once
#include <QString>

// fbExisteArchivo: a file or a folder of that path exists; an empty path gives false.
bool fbExisteArchivo(const QString& sArchivo);

// A file name typed by the operator that may be joined to a folder: not empty, not "." or "..",
// and without a path separator ('/' or '\').
bool fbNombreArchivoPermitido(const QString& sNombre);
