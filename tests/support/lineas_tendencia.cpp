#include "lineas_tendencia.h"

QStringList flLineas(const QByteArray& datos)
{
    QStringList l;
    for (const QByteArray& x : datos.split('\n')) {
        const QByteArray t = x.trimmed();
        if (t.size() >= 2) l << QString::fromLatin1(t.mid(1, t.size() - 2));
    }
    return l;
}
