#include "platform/archivos.h"

#include <QFileInfo>

bool fbExisteArchivo(const QString& sArchivo)
{
    if (sArchivo.isEmpty())
        return false;
    return QFileInfo::exists(sArchivo);
}

bool fbNombreArchivoPermitido(const QString& sNombre)
{
    return !sNombre.isEmpty() && sNombre != QLatin1String(".") && sNombre != QLatin1String("..")
        && !sNombre.contains('/') && !sNombre.contains('\\') && !sNombre.contains(QChar(0));
}
