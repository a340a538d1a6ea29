#pragma once
#include <QString>

// fbExisteArchivo: a file or a folder of that path exists; an empty path gives false.
bool fbExisteArchivo(const QString& sArchivo);
