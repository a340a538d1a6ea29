#include "platform/archivos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>

#include <cerrno>
#include <climits>
#include <ctime>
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

// The system's error of the last save that failed (0: none known).
int iErrorUltimoGuardado = 0;

bool fbFallo()
{
    iErrorUltimoGuardado = errno;
    return false;
}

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

// Temporary files of a save are named "." + the file's name + ".talmera-temp-" + the moment they
// were made (seconds since 1970, ten hex digits) + "-" + eight random hex digits: hidden, and a
// name no person gives a file, so that clean-up never takes one of the user's own files (a dated
// copy "lista.zel.20240301" and the like).
const QLatin1String kMarcaTemporal(".talmera-temp-");
constexpr int kDigitosMomento = 10;
constexpr int kDigitosAzar = 8;
constexpr int kDigitosHuella = 8;
// A temporary file younger than this may belong to a save in progress (another instance saving
// the same file): clean-up leaves it.
constexpr qint64 kSegundosTemporalAbandonado = 10 * 60;

// The longest name, in bytes as the system stores it, that the folder takes. Never more than
// NAME_MAX: a file system that counts its limit in other units (UTF-16 on FAT) says more.
int fiLargoMaximoNombre(const QString& sCarpeta)
{
    const long l = ::pathconf(ruta(sCarpeta).constData(), _PC_NAME_MAX);
    return l > 0 && l < NAME_MAX ? int(l) : NAME_MAX;
}

bool fbNombreCabe(const QString& sArchivo)
{
    const QFileInfo fi(sArchivo);
    return ruta(fi.fileName()).size() <= fiLargoMaximoNombre(fi.absolutePath());
}

QString fsNombreTemporal(const QString& sBase)
{
    const QFileInfo fi(sBase);
    const QString sNombre = fsPrefijoTemporal(sBase)
        + QStringLiteral("%1").arg(quint64(::time(nullptr)), kDigitosMomento, 16, QLatin1Char('0')) + QLatin1Char('-')
        + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), kDigitosAzar, 16, QLatin1Char('0'));
    return fi.dir().filePath(sNombre);
}

bool fbHexMinuscula(QStringView s)
{
    for (const QChar c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return !s.isEmpty();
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

// datos, complete and on disk, in a new file under a temporary name beside sArchivo, with the
// permissions of sArchivo when it exists; "" (errno set) when that fails.
QString fsEscribirTemporal(const QString& sArchivo, const QByteArray& datos)
{
    struct stat st {};
    const bool bExiste = ::stat(ruta(sArchivo).constData(), &st) == 0;
    QString sTemporal;
    int fd = -1;
    for (int intento = 0; intento < 20 && fd < 0; ++intento) {
        sTemporal = fsNombreTemporal(sArchivo);
        fd = ::open(ruta(sTemporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, bExiste ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return QString();
    bool bBien = (!bExiste || ::fchmod(fd, st.st_mode & 07777) == 0)
        && fbEscribirTodo(fd, datos.constData(), datos.size()) && ::fsync(fd) == 0;
    int iError = bBien ? 0 : errno;
    if (::close(fd) != 0 && bBien) {
        bBien = false;
        iError = errno;
    }
    if (!bBien) {
        ::unlink(ruta(sTemporal).constData());
        errno = iError ? iError : EIO;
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

void srBorrar(const QString& s)
{
    if (!s.isEmpty())
        ::unlink(ruta(s).constData());
}

bool fbMismoArchivo(const QString& sA, const QString& sB)
{
    struct stat a {}, b {};
    return ::lstat(ruta(sA).constData(), &a) == 0 && ::lstat(ruta(sB).constData(), &b) == 0
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Moves the temporary sDe to sA. Where both already name the same file (a backup hard-linked to
// the list) the system does nothing and says it did: the temporary name goes then.
bool fbRenombrar(const QString& sDe, const QString& sA)
{
    if (::rename(ruta(sDe).constData(), ruta(sA).constData()) != 0)
        return false;
    if (fbMismoArchivo(sDe, sA))
        srBorrar(sDe);
    return true;
}

// Removes the temporary files of sBase that a stopped save left behind: only names of exactly the
// temporary form, regular files, made long enough ago (by the moment in the name and by the last
// write) that no save can still be using them.
void srBorrarTemporalesSueltos(const QString& sBase)
{
    const QFileInfo fi(sBase);
    const QString sPrefijo = fsPrefijoTemporal(sBase);
    const QDir carpeta = fi.absoluteDir();
    const qint64 lAhora = qint64(::time(nullptr));
    const QStringList nombres = carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& s : nombres) {
        if (s.size() != sPrefijo.size() + kDigitosMomento + 1 + kDigitosAzar || !s.startsWith(sPrefijo))
            continue;
        const QStringView sMomento = QStringView(s).mid(sPrefijo.size(), kDigitosMomento);
        const QStringView sAzar = QStringView(s).mid(sPrefijo.size() + kDigitosMomento + 1);
        if (!fbHexMinuscula(sMomento) || s.at(sPrefijo.size() + kDigitosMomento) != QLatin1Char('-') || !fbHexMinuscula(sAzar))
            continue;
        // A moment ahead of the clock (the clock set back since) proves nothing: the file stays.
        const qint64 lMomento = sMomento.toLongLong(nullptr, 16);
        if (lMomento > lAhora || lAhora - lMomento < kSegundosTemporalAbandonado)
            continue;
        const QString sRuta = carpeta.filePath(s);
        struct stat st {};
        if (::lstat(ruta(sRuta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (qint64(st.st_mtime) > lAhora || lAhora - qint64(st.st_mtime) < kSegundosTemporalAbandonado)
            continue;
        srBorrar(sRuta);
    }
}

}

// Where the whole name would make the temporary names too long for the folder, the name is cut
// between letters (never inside one, nor between a letter and its accent), and the SHA-256 of the
// whole name tells apart two long names that start alike.
QString fsPrefijoTemporal(const QString& sArchivo)
{
    const QFileInfo fi(sArchivo);
    const QString sNombre = fi.fileName();
    const int iMaximo = fiLargoMaximoNombre(fi.absolutePath());
    const int iCola = kMarcaTemporal.size() + kDigitosMomento + 1 + kDigitosAzar;
    const QByteArray bytes = ruta(sNombre);
    if (1 + bytes.size() + iCola <= iMaximo)
        return QLatin1Char('.') + sNombre + kMarcaTemporal;
    const int iLibre = iMaximo - 1 - 1 - kDigitosHuella - iCola;
    int iCorte = 0;
    QTextBoundaryFinder letras(QTextBoundaryFinder::Grapheme, sNombre);
    for (qsizetype i = letras.toNextBoundary(); i > 0; i = letras.toNextBoundary()) {
        if (ruta(sNombre.left(i)).size() > iLibre)
            break;
        iCorte = int(i);
    }
    const QString sHuella = QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(kDigitosHuella));
    return QLatin1Char('.') + sNombre.left(iCorte) + QLatin1Char('~') + sHuella + kMarcaTemporal;
}

bool fbGuardarConRespaldo(const QString& sArchivo, const QByteArray& datos, const QString& sRespaldo)
{
    iErrorUltimoGuardado = 0;
    errno = 0;
    const QString sDestino = fsDestinoDeEnlaces(sArchivo);
    if (sDestino.isEmpty()) {
        errno = ELOOP;
        return fbFallo();
    }

    if (QFileInfo(sDestino).isDir()) {
        errno = EISDIR;
        return fbFallo();
    }

    // A name the folder cannot hold, the file's or its backup's, fails before anything is written:
    // a temporary name would be shortened to fit, the final rename would not.
    if (!fbNombreCabe(sDestino) || (!sRespaldo.isEmpty() && !fbNombreCabe(sRespaldo))) {
        errno = ENAMETOOLONG;
        return fbFallo();
    }

    // 1. The new content, complete and on disk, under a temporary name beside the file (with the
    //    file's permissions when it exists).
    const QString sNuevo = fsEscribirTemporal(sDestino, datos);
    if (sNuevo.isEmpty())
        return fbFallo();

    // 2. The current content becomes the backup; the old backup is kept aside until the end, so
    //    that a save that fails after this step can put it back.
    QString sRespaldoAnterior;
    const bool bHayArchivo = QFileInfo::exists(sDestino);
    if (bHayArchivo && !sRespaldo.isEmpty()) {
        errno = 0;
        const QString sCopia = fsOtroNombre(sDestino, sRespaldo);
        if (sCopia.isEmpty()) {
            fbFallo();
            srBorrar(sNuevo);
            return false;
        }
        const QFileInfo respaldo(sRespaldo);
        if (respaldo.isFile() && !respaldo.isSymLink()) {
            sRespaldoAnterior = fsNombreTemporal(sRespaldo);
            if (::link(ruta(sRespaldo).constData(), ruta(sRespaldoAnterior).constData()) != 0)
                sRespaldoAnterior.clear();
        }
        if (!fbRenombrar(sCopia, sRespaldo)) {
            fbFallo();
            srBorrar(sCopia);
            srBorrar(sRespaldoAnterior);
            srBorrar(sNuevo);
            return false;
        }
        fbSincronizarCarpeta(sRespaldo);
    }

    // 3. The new content takes the file's place in one rename.
    if (!fbRenombrar(sNuevo, sDestino)) {
        fbFallo();
        srBorrar(sNuevo);
        if (!sRespaldoAnterior.isEmpty() && !fbRenombrar(sRespaldoAnterior, sRespaldo))
            srBorrar(sRespaldoAnterior);
        return false;
    }
    srBorrar(sRespaldoAnterior);
    fbSincronizarCarpeta(sDestino);
    // A save stopped before its end leaves its temporary files (the new content, the older
    // backup): this save has made both anew, so such leftovers go.
    srBorrarTemporalesSueltos(sDestino);
    if (!sRespaldo.isEmpty())
        srBorrarTemporalesSueltos(sRespaldo);
    return true;
}

QString fsMotivoUltimoGuardado() { return fsMotivoError(iErrorUltimoGuardado); }

QString fsMotivoError(int iError)
{
    switch (iError) {
    case 0: return QString();
    case EACCES: return QStringLiteral("Permiso denegado");
    case EPERM: return QStringLiteral("Operación no permitida");
    case ENOENT: return QStringLiteral("No existe el archivo o la carpeta");
    case ENOTDIR: return QStringLiteral("Una parte de la ruta no es una carpeta");
    case EISDIR: return QStringLiteral("Es una carpeta");
    case ENOSPC: return QStringLiteral("No queda espacio en el disco");
    case EDQUOT: return QStringLiteral("Se ha excedido la cuota de disco");
    case EFBIG: return QStringLiteral("El archivo es demasiado grande");
    case EROFS: return QStringLiteral("El sistema de archivos es de solo lectura");
    case EIO: return QStringLiteral("Error de entrada/salida");
    case ENAMETOOLONG: return QStringLiteral("El nombre del archivo es demasiado largo");
    case ELOOP: return QStringLiteral("Demasiados niveles de enlaces simbólicos");
    case EMFILE:
    case ENFILE: return QStringLiteral("Demasiados archivos abiertos");
    case EBUSY: return QStringLiteral("El archivo o dispositivo está ocupado");
    default: return QStringLiteral("Error del sistema número ") + QString::number(iError);
    }
}

QString fsMensajeNoSeGuardo(const QString& sArchivo)
{
    const QString sMotivo = fsMotivoUltimoGuardado();
    return QStringLiteral("No se pudo guardar el archivo ") + sArchivo + (sMotivo.isEmpty() ? QString() : "\n" + sMotivo);
}

bool fbNombreArchivoPermitido(const QString& sNombre)
{
    return !sNombre.isEmpty() && sNombre != QLatin1String(".") && sNombre != QLatin1String("..")
        && !sNombre.contains('/') && !sNombre.contains('\\') && !sNombre.contains(QChar(0));
}
