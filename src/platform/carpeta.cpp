/*
 * Resolves the program folder, which a test may fix, and joins stored relative names with either
 * separator under it.
 */
#include "platform/carpeta.h"

#include <QCoreApplication>
#include <QDir>

namespace plataforma {

namespace {
QString sCarpetaFijada;
}

QString fsCarpetaPrograma()
{
    if (!sCarpetaFijada.isEmpty())
        return sCarpetaFijada;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void srFijarCarpetaPrograma(const QString& sCarpeta)
{
    QString s = QDir::fromNativeSeparators(sCarpeta);
    // Trailing slashes go, but a lone "/" stays.
    while (s.size() > 1 && s.endsWith('/'))
        s.chop(1);
    sCarpetaFijada = s;
}

QString fsRutaPrograma(const QString& sRelativa)
{
    // The stored names use Windows separators ("\cfg\x"); the program folder is always the root.
    QString s = sRelativa;
    s.replace('\\', '/');
    // Leading separators are dropped, so the name is always joined under the program folder, never
    // taken as absolute.
    while (s.startsWith('/'))
        s.remove(0, 1);
    const QString sCarpeta = fsCarpetaPrograma();
    if (s.isEmpty())
        return sCarpeta;
    return sCarpeta.endsWith('/') ? sCarpeta + s : sCarpeta + "/" + s;
}

}
