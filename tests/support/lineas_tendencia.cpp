#include "lineas_tendencia.h"

#include <QFile>
#include <QThread>

#include <sys/stat.h>
#include <time.h>

QStringList flLineas(const QByteArray& datos)
{
    QStringList l;
    for (const QByteArray& x : datos.split('\n')) {
        const QByteArray t = x.trimmed();
        if (t.size() >= 2) l << QString::fromLatin1(t.mid(1, t.size() - 2));
    }
    return l;
}

void srEsperarOtroTick(const QString& sArchivo)
{
    auto nanos = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    for (;;) {
        struct stat st {};
        if (::stat(QFile::encodeName(sArchivo).constData(), &st) != 0) return;
        // The tick as the trend reader counts it: whole seconds (or two) on some file systems, a
        // few milliseconds on the others.
        const bool bFino = st.st_mtim.tv_nsec != 0 || st.st_ctim.tv_nsec != 0;
        const qint64 iTick = bFino ? 50000000 : 3000000000;
        timespec ahora {};
        clock_gettime(CLOCK_REALTIME, &ahora);
        const qint64 iFalta = qMax(nanos(st.st_mtim), nanos(st.st_ctim)) + iTick - nanos(ahora);
        // A file time ahead of the clock is not waited for: the caller sees the file unsettled.
        if (iFalta <= 0 || iFalta > iTick) return;
        QThread::usleep(quint64(iFalta / 1000 + 1));
    }
}
