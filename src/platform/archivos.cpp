#include "platform/archivos.h"

#include <QFileInfo>

bool fbExisteArchivo(const QString& sArchivo)
{
    if (sArchivo.isEmpty())
        return false;
    return QFileInfo::exists(sArchivo);
}
