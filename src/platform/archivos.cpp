#include "platform/archivos.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool fbExisteArchivo(const QString& sArchivo)
{
    if (sArchivo.isEmpty())
        return false;
    return QFileInfo::exists(sArchivo);
}

namespace {

QByteArray ruta(const QString& s) { return QFile::encodeName(s); }

// The file a chain of symbolic links ends at (the path itself when it is no link). A dangling
// link gives the path it names, which the save then creates.
QString fsDestinoDeEnlaces(const QString& sArchivo)
{
    QFileInfo fi(sArchivo);
    for (int i = 0; i < 40 && fi.isSymLink(); ++i)
        fi.setFile(fi.symLinkTarget());
    return fi.isSymLink() ? QString() : fi.filePath();
}

bool fbSincronizarCarpeta(const QString& sArchivo)
{
    const int fd = ::open(ruta(QFileInfo(sArchivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool b = ::fsync(fd) == 0;
    ::close(fd);
    return b;
}

QString fsNombreTemporal(const QString& sBase)
{
    return sBase + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

bool fbEscribirTodo(int fd, const char* p, qint64 n)
{
    while (n > 0) {
        const ssize_t k = ::write(fd, p, size_t(n));
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        p += k;
        n -= k;
    }
    return true;
}

// A copy of sOrigen, complete and on disk, under a new temporary name beside sBase.
QString fsCopiaTemporal(const QString& sOrigen, const QString& sBase)
{
    const int fdOrigen = ::open(ruta(sOrigen).constData(), O_RDONLY | O_CLOEXEC);
    if (fdOrigen < 0)
        return QString();
    struct stat st {};
    const mode_t modo = ::fstat(fdOrigen, &st) == 0 ? (st.st_mode & 0777) : 0644;
    QString sTemporal;
    int fd = -1;
    for (int intento = 0; intento < 20 && fd < 0; ++intento) {
        sTemporal = fsNombreTemporal(sBase);
        fd = ::open(ruta(sTemporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        ::close(fdOrigen);
        return QString();
    }
    bool bBien = true;
    char buffer[65536];
    for (;;) {
        const ssize_t k = ::read(fdOrigen, buffer, sizeof buffer);
        if (k < 0 && errno == EINTR)
            continue;
        if (k == 0)
            break;
        if (k < 0 || !fbEscribirTodo(fd, buffer, k)) {
            bBien = false;
            break;
        }
    }
    bBien = ::fsync(fd) == 0 && bBien;
    bBien = ::close(fd) == 0 && bBien;
    ::close(fdOrigen);
    if (!bBien) {
        ::unlink(ruta(sTemporal).constData());
        return QString();
    }
    return sTemporal;
}

// A second name for the content of sOrigen beside sBase: a hard link, or a copy where links fail.
QString fsOtroNombre(const QString& sOrigen, const QString& sBase)
{
    for (int intento = 0; intento < 20; ++intento) {
        const QString sTemporal = fsNombreTemporal(sBase);
        if (::link(ruta(sOrigen).constData(), ruta(sTemporal).constData()) == 0)
            return sTemporal;
        if (errno != EEXIST)
            break;
    }
    return fsCopiaTemporal(sOrigen, sBase);
}

bool fbRenombrar(const QString& sDe, const QString& sA)
{
    return ::rename(ruta(sDe).constData(), ruta(sA).constData()) == 0;
}

void srBorrar(const QString& s)
{
    if (!s.isEmpty())
        ::unlink(ruta(s).constData());
}

}

bool fbGuardarConRespaldo(const QString& sArchivo, const QByteArray& datos, const QString& sRespaldo)
{
    const QString sDestino = fsDestinoDeEnlaces(sArchivo);
    if (sDestino.isEmpty())
        return false;

    // 1. The new content, complete and on disk, under a temporary name.
    QSaveFile nuevo(sDestino);
    if (!nuevo.open(QIODevice::WriteOnly))
        return false;
    if (nuevo.write(datos) != datos.size() || !nuevo.flush() || ::fsync(nuevo.handle()) != 0) {
        nuevo.cancelWriting();
        return false;
    }

    // 2. The current content becomes the backup; the old backup is kept aside until the end, so
    //    that a save that fails after this step can put it back.
    QString sRespaldoAnterior;
    const bool bHayArchivo = QFileInfo::exists(sDestino);
    if (bHayArchivo && !sRespaldo.isEmpty()) {
        const QString sCopia = fsOtroNombre(sDestino, sRespaldo);
        if (sCopia.isEmpty()) {
            nuevo.cancelWriting();
            return false;
        }
        const QFileInfo respaldo(sRespaldo);
        if (respaldo.isFile() && !respaldo.isSymLink()) {
            sRespaldoAnterior = fsNombreTemporal(sRespaldo);
            if (::link(ruta(sRespaldo).constData(), ruta(sRespaldoAnterior).constData()) != 0)
                sRespaldoAnterior.clear();
        }
        if (!fbRenombrar(sCopia, sRespaldo)) {
            srBorrar(sCopia);
            srBorrar(sRespaldoAnterior);
            nuevo.cancelWriting();
            return false;
        }
        fbSincronizarCarpeta(sRespaldo);
    }

    // 3. The new content takes the file's place in one rename.
    if (!nuevo.commit()) {
        if (!sRespaldoAnterior.isEmpty() && !fbRenombrar(sRespaldoAnterior, sRespaldo))
            srBorrar(sRespaldoAnterior);
        return false;
    }
    srBorrar(sRespaldoAnterior);
    fbSincronizarCarpeta(sDestino);
    return true;
}

bool fbNombreArchivoPermitido(const QString& sNombre)
{
    return !sNombre.isEmpty() && sNombre != QLatin1String(".") && sNombre != QLatin1String("..")
        && !sNombre.contains('/') && !sNombre.contains('\\') && !sNombre.contains(QChar(0));
}
