#include "trends/tendencias.h"

#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/pantalla_enlace.h"
#include "platform/archivos.h"
#include "platform/carpeta.h"
#include "platform/numeros.h"
#include "state/estado.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const QString kMarcaSinModelo = QStringLiteral("-*-");
}

QString fsNombreArchivoSeguro(const QString& sNombre)
{
    QString s = sNombre;
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == '/' || u == '\\' || u == ':' || u == '*' || u == '?' || u == '"'
            || u == '<' || u == '>' || u == '|')
            c = QLatin1Char('_');
    }
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
        return QString();
    return s;
}

QString fsCarpetaTendencias() { return plataforma::fsRutaPrograma(QStringLiteral("dat/tendencias")); }

QString fsCarpetaTendenciasEquipo(const QString& sNombreModelo, const QString& sEquipo)
{
    if (sNombreModelo == kMarcaSinModelo)
        return QString();
    const QString sModelo = fsNombreArchivoSeguro(sNombreModelo);
    const QString sDispositivo = fsNombreArchivoSeguro(sEquipo);
    if (sModelo.isEmpty() || sDispositivo.isEmpty())
        return QString();
    return fsCarpetaTendencias() + '/' + sModelo + '/' + sDispositivo;
}

QString fsArchivoTendencia(const QString& sCarpetaEquipo, const QString& sVariable)
{
    const QString sNombre = fsNombreArchivoSeguro(sVariable);
    if (sCarpetaEquipo.isEmpty() || sNombre.isEmpty())
        return QString();
    return sCarpetaEquipo + '/' + sNombre + QStringLiteral(".txt");
}

QString fsCarpetaTendenciasActual()
{
    if (iEquipoSeleccionado < 0 || iEquipoSeleccionado >= aEquipos.size())
        return QString();
    return fsCarpetaTendenciasEquipo(Identificacion.sNombreModelo, aEquipos[iEquipoSeleccionado].sNombre);
}

QString fsTextoValorTendencia(double dValor)
{
    if (!std::isfinite(dValor))
        return plataforma::fsNumero(dValor);
    // 15 significant digits, as a person would write the value: 230.1, not 230.10000000000002.
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, dValor, std::chars_format::general, 15);
    double d = 0;
    std::from_chars(buffer, r.ptr, d);
    return plataforma::fsNumero(d);
}

namespace {

// One trend file the logger has written to.
struct tArchivoAbierto {
    QByteArray sRuta;         // the path as the system takes it
    int iDescriptor = -1;     // open for appending; -1 closed
    qint64 iTamano = 0;       // its length while open: at the opening, plus what was written since
    quint64 iPasada = 0;      // the refresh pass of its last sample
    bool bLineaAbierta = false;   // the file ends inside a line: the next sample starts a new one
    int iError = 0;           // why its last sample was not written (errno)
    bool bLimite = false;     // and whether it was the size cap that failed
    // Its owner and permissions when opened, and the last time of change of its entry that the
    // logger answered by opening it anew.
    mode_t iModo = 0;
    uid_t iDueno = 0;
    gid_t iGrupo = 0;
    timespec cambioVisto {};
};

bool operator==(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Whether whoever may write the open file may have changed since it was opened: its owner or
// permissions differ, or its entry changed after its data last did (a change of permissions,
// of the access list, of owner) at a time not answered yet. The logger's own writes change the
// two times together.
bool fbPermisosQuizaCambiados(const tArchivoAbierto& a, const struct stat& st)
{
    return st.st_mode != a.iModo || st.st_uid != a.iDueno || st.st_gid != a.iGrupo
        || (!(st.st_ctim == st.st_mtim) && !(st.st_ctim == a.cambioVisto));
}

// The operator is told in the connection log when samples cannot be written: the file (or the
// folder) and the system's reason, once, and again only after a sample of that file was written.
// A file failing for a reason already told for another (a full disk fails every file) is not told
// on its own. Another device starts afresh.
class AvisosTendencia {
public:
    void fallo(const QString& sRuta, int iError, const QString& sTexto)
    {
        if (m_fallos.contains(sRuta))
            return;
        bool bDicho = false;
        for (const int e : std::as_const(m_fallos))
            bDicho = bDicho || e == iError;
        m_fallos.insert(sRuta, iError);
        if (!bDicho)
            PantallaDelEnlace().srAgregarRegistroConexion(sTexto);
    }
    void bien(const QString& sRuta)
    {
        if (!m_fallos.isEmpty())
            m_fallos.remove(sRuta);
    }
    void olvidar() { m_fallos.clear(); }
private:
    QHash<QString, int> m_fallos;   // the paths in an episode, with its reason
};

AvisosTendencia& Avisos()
{
    static AvisosTendencia a;
    return a;
}

QString fsTextoFalloArchivo(const QString& sArchivo, int iError, bool bLimite)
{
    QString s = QStringLiteral("No se pudieron registrar muestras en el archivo ") + sArchivo + QStringLiteral(": ");
    if (bLimite)
        return s + QStringLiteral("llegó a su tamaño máximo y no se pudo acortar (") + fsMotivoError(iError) + QStringLiteral(").");
    return s + fsMotivoError(iError) + '.';
}

QString fsTextoFalloCarpeta(const QString& sCarpeta, int iError)
{
    return QStringLiteral("No se pudieron registrar muestras: no se pudo crear la carpeta ") + sCarpeta + QStringLiteral(": ")
        + fsMotivoError(iError) + '.';
}

// The size cap; 0 when done or not needed, else the system's reason (errno) and the file is as it
// was. What it needs is checked before the file is read, so a folder that cannot take the new
// file or a full disk cost nothing at each retry.
int fiLimitarArchivoTendencia(const QString& sArchivo);

// What the logger keeps between samples: the device whose folders it checked or made, and the
// files it keeps open with their lengths. Once per refresh pass the device folder is looked at:
// a folder deleted, moved or replaced is made again, and a folder changed by anyone but the
// logger (a trend file deleted, renamed or replaced changes the folder's times) has its files
// opened anew. Before each sample the open file itself is asked whether it still has a name and
// whether its permissions may have changed.
class ArchivosTendencia {
public:
    ~ArchivosTendencia() { cerrar(); }
    void cerrar()
    {
        cerrarDescriptores();
        m_archivos.clear();
        aRutas.clear();
        bCarpetas = false;
        sCarpetaPrograma.clear();
        sRaiz.clear();
        sModeloLeido.clear();
        sEquipoLeido.clear();
        m_sUltimoSello.clear();
        m_iPasada = 1;
        m_iPasadaCorte = 0;
    }
    void cerrarDescriptores()
    {
        for (tArchivoAbierto& a : m_archivos)
            cerrarArchivo(a);
    }
    tArchivoAbierto& archivo(const QString& sArchivo)
    {
        auto it = m_archivos.find(sArchivo);
        if (it == m_archivos.end()) {
            it = m_archivos.insert(sArchivo, tArchivoAbierto{});
            it->sRuta = QFile::encodeName(sArchivo);
        }
        return *it;
    }
    // A file written twice under one stamp, or a new stamp, starts the next refresh pass. True
    // when this sample starts one.
    bool fbPasadaNueva(tArchivoAbierto& a, const QString& sFechaHora)
    {
        const bool bNueva = sFechaHora != m_sUltimoSello || a.iPasada == m_iPasada;
        if (bNueva) {
            ++m_iPasada;
            m_sUltimoSello = sFechaHora;
        }
        a.iPasada = m_iPasada;
        return bNueva;
    }
    // fRehacerCarpetas, when given, makes the folders again for a file whose folder went away.
    // bCarpetaTocada: the logger made or replaced a file.
    bool fbEscribir(tArchivoAbierto& a, const QString& sArchivo, const QByteArray& linea, bool& bCarpetaTocada,
                    const std::function<bool()>& fRehacerCarpetas = {});

    // The device folder as the logger last left it. (A change made within the same tick of the
    // file system's clock leaves the folder's times as they were; a file deleted or replaced then
    // is still seen, by its open file having no name.)
    void fijarCarpeta() { m_bIdentidad = ::stat(sCarpetaSistema.constData(), &m_carpeta) == 0; }
    bool fbCarpetaIntacta()
    {
        struct stat st {};
        return m_bIdentidad && ::stat(sCarpetaSistema.constData(), &st) == 0 && st.st_dev == m_carpeta.st_dev
            && st.st_ino == m_carpeta.st_ino && st.st_mtim == m_carpeta.st_mtim && st.st_ctim == m_carpeta.st_ctim;
    }

    // The device these folders were made for: the names as read, and as made.
    bool bCarpetas = false;
    QString sCarpetaPrograma, sRaiz, sModeloLeido, sEquipoLeido;
    QHash<QString, QString> aRutas;   // a variable's name as read -> its trend file ("" refused)
    QString sModelo, sDispositivo, sCarpetaEquipo;
    QByteArray sCarpetaSistema;
    QString sCarpetaAvisada;   // the device whose failures the operator was told of

private:
    static void cerrarArchivo(tArchivoAbierto& a)
    {
        if (a.iDescriptor >= 0)
            ::close(a.iDescriptor);
        a.iDescriptor = -1;
    }
    // Open for reading too, to see how the file ends; a file that may only be written is written.
    static int fiAbrir(const tArchivoAbierto& a)
    {
        const int d = ::open(a.sRuta.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (d >= 0 || errno != EACCES)
            return d;
        return ::open(a.sRuta.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    }

    QHash<QString, tArchivoAbierto> m_archivos;
    QString m_sUltimoSello;
    quint64 m_iPasada = 1;
    quint64 m_iPasadaCorte = 0;   // the pass that capped a file
    bool m_bIdentidad = false;
    struct stat m_carpeta {};
};

ArchivosTendencia& Archivos()
{
    static ArchivosTendencia a;
    return a;
}

// Open files kept: a quarter of what the process may hold, and never more than 256.
qsizetype fiMaximoArchivosAbiertos()
{
    static const qsizetype iMaximo = [] {
        rlimit r {};
        if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY)
            return qsizetype(256);
        return qsizetype(qMin<rlim_t>(r.rlim_cur / 4, 256));
    }();
    return iMaximo;
}

bool ArchivosTendencia::fbEscribir(tArchivoAbierto& a, const QString& sArchivo, const QByteArray& linea,
                                   bool& bCarpetaTocada, const std::function<bool()>& fRehacerCarpetas)
{
    // The file as it is before this sample: one that lost its name is made anew, and one whose
    // permissions may have changed is opened anew, which asks the system whether this process may
    // still write it (a file made read-only takes no more samples).
    struct stat st {};
    if (a.iDescriptor >= 0) {
        if (::fstat(a.iDescriptor, &st) != 0 || st.st_nlink == 0 || fbPermisosQuizaCambiados(a, st))
            cerrarArchivo(a);
        else
            a.iTamano = st.st_size;
    }
    a.bLimite = false;
    auto abrir = [&]() -> bool {
        int d = fiAbrir(a);
        if (d < 0 && errno == ENOENT && fRehacerCarpetas && fRehacerCarpetas())
            d = fiAbrir(a);
        a.iError = errno;
        bCarpetaTocada = true;
        if (d < 0)
            return false;
        a.iDescriptor = d;
        if (::fstat(d, &st) != 0) {
            a.iError = errno;
            cerrarArchivo(a);
            return false;
        }
        a.iTamano = st.st_size;
        a.iModo = st.st_mode;
        a.iDueno = st.st_uid;
        a.iGrupo = st.st_gid;
        a.cambioVisto = st.st_ctim;
        // A file left ending inside a line (a person's edit, a system stopped while writing)
        // gets its line ended before the next sample, so no sample is glued to it.
        char c = '\n';
        a.bLineaAbierta = a.iTamano > 0 && ::pread(d, &c, 1, off_t(a.iTamano - 1)) == 1 && c != '\n';
        return true;
    };
    if (a.iDescriptor < 0 && !abrir())
        return false;
    if (a.iTamano > kLimiteArchivoTendencia && m_iPasadaCorte != m_iPasada) {
        // The cap replaces the file with a new one. When it cannot, the sample is not written:
        // the file does not grow past its cap.
        cerrarArchivo(a);
        const int iError = fiLimitarArchivoTendencia(sArchivo);
        if (iError != 0) {
            a.iError = iError;
            a.bLimite = true;
            return false;
        }
        m_iPasadaCorte = m_iPasada;
        if (!abrir())
            return false;
    }
    const QByteArray* pLinea = &linea;
    QByteArray lineaTrasCorte;
    if (a.bLineaAbierta) {
        lineaTrasCorte = "\r\n" + linea;
        pLinea = &lineaTrasCorte;
    }
    // One write per line: it is the system's at once, however the program ends.
    qsizetype iEscrito = 0;
    int iError = 0;
    while (iEscrito < pLinea->size()) {
        const ssize_t r = ::write(a.iDescriptor, pLinea->constData() + iEscrito, size_t(pLinea->size() - iEscrito));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            iError = r < 0 ? errno : EIO;
            break;
        }
        iEscrito += r;
    }
    const bool bBien = iEscrito == pLinea->size();
    if (bBien) {
        a.iTamano += iEscrito;
        a.bLineaAbierta = false;
    } else {
        a.iError = iError;
        // A write cut short (full disk, quota, size limit) is taken back: the file stays made of
        // whole lines. Appending leaves the position at the end of what was written.
        if (iEscrito > 0) {
            const off_t iFin = ::lseek(a.iDescriptor, 0, SEEK_CUR);
            if (iFin >= iEscrito && ::ftruncate(a.iDescriptor, iFin - iEscrito) == 0)
                a.iTamano = iFin - iEscrito;
            else
                a.bLineaAbierta = true;
        }
    }
    // The reader's memory of the file reaches over this append, and only while nobody else
    // changed the file: st is the file as it was before the line, whether it was open already or
    // just opened.
    srTendenciaAgregada(sArchivo, st, a.iDescriptor);
    if (!bBien || m_archivos.size() > fiMaximoArchivosAbiertos())
        cerrarArchivo(a);
    return bBien;
}

// The line of a sample, in a buffer kept from call to call.
const QByteArray& flLineaTendencia(const QString& sFechaHora, double dValor)
{
    static QByteArray linea;
    auto agregar = [](const QString& s) {
        for (const QChar c : s)
            linea.append(char(c.unicode()));
    };
    linea.resize(0);
    linea.append('"');
    agregar(sFechaHora);
    linea.append(';');
    agregar(fsTextoValorTendencia(dValor));
    linea.append("\"\r\n", 3);
    return linea;
}

// Steps 1 to 3 of the logger: the model and device folders, made when missing. 0 when they are
// there; -1 when the trend root is missing (it belongs to the installed tree and is never made);
// else the system's reason, with the folder that could not be made in sFallida.
int fiPrepararCarpetas(const QString& sRaiz, const QString& sModelo, const QString& sDispositivo, QString* pFallida = nullptr)
{
    struct stat st {};
    if (::stat(QFile::encodeName(sRaiz).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return -1;
    const QString sCarpetaModelo = sRaiz + '/' + sModelo;
    for (const QString& sCarpeta : {sCarpetaModelo, sCarpetaModelo + '/' + sDispositivo}) {
        const QByteArray sRuta = QFile::encodeName(sCarpeta);
        if (::stat(sRuta.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        if (::mkdir(sRuta.constData(), 0777) != 0) {
            if (pFallida)
                *pFallida = sCarpeta;
            return errno;
        }
    }
    return 0;
}

// After a sample was handed to the file: the operator hears of a failure once.
void srAvisarEscritura(const tArchivoAbierto& a, const QString& sArchivo, bool bBien)
{
    if (bBien)
        Avisos().bien(sArchivo);
    else
        Avisos().fallo(sArchivo, a.iError, fsTextoFalloArchivo(sArchivo, a.iError, a.bLimite));
}

}

void srRegistrarTendencia(qint16 i, qint16 k, const QString& sFechaHora)
{
    if (i < 0 || i >= iNumeroGrupos || i >= aGrupos.size())
        return;
    if (iEquipoSeleccionado < 0 || iEquipoSeleccionado >= aEquipos.size())
        return;
    const QString& sNombreModelo = Identificacion.sNombreModelo;
    if (sNombreModelo == kMarcaSinModelo)
        return;
    const QString& sEquipo = aEquipos[iEquipoSeleccionado].sNombre;
    // The folders are made once per device: another device (or program folder) closes the files
    // of the last one.
    ArchivosTendencia& r = Archivos();
    const QString sCarpetaPrograma = plataforma::fsCarpetaPrograma();
    if (!r.bCarpetas || r.sModeloLeido != sNombreModelo || r.sEquipoLeido != sEquipo
        || r.sCarpetaPrograma != sCarpetaPrograma) {
        r.cerrar();
        const QString sRaiz = fsCarpetaTendencias();
        const QString sModelo = fsNombreArchivoSeguro(sNombreModelo);
        const QString sDispositivo = fsNombreArchivoSeguro(sEquipo);
        if (sModelo.isEmpty() || sDispositivo.isEmpty())
            return;
        const QString sCarpetaEquipo = sRaiz + '/' + sModelo + '/' + sDispositivo;
        if (sCarpetaEquipo != r.sCarpetaAvisada) {
            // Another device: its failures are new.
            Avisos().olvidar();
            r.sCarpetaAvisada = sCarpetaEquipo;
        }
        QString sFallida;
        const int iError = fiPrepararCarpetas(sRaiz, sModelo, sDispositivo, &sFallida);
        if (iError > 0)
            Avisos().fallo(sCarpetaEquipo + '/', iError, fsTextoFalloCarpeta(sFallida, iError));
        if (iError != 0)
            return;
        Avisos().bien(sCarpetaEquipo + '/');
        r.bCarpetas = true;
        r.sCarpetaPrograma = sCarpetaPrograma;
        r.sRaiz = sRaiz;
        r.sModeloLeido = sNombreModelo;
        r.sEquipoLeido = sEquipo;
        r.sModelo = sModelo;
        r.sDispositivo = sDispositivo;
        r.sCarpetaEquipo = sCarpetaEquipo;
        r.sCarpetaSistema = QFile::encodeName(r.sCarpetaEquipo);
        r.fijarCarpeta();
    }

    const tGrupo& g = aGrupos[i];
    if (g.sNombre != QLatin1String("MONITOREO") && g.sNombre != QLatin1String("MEDICIONES") && i != iGrupoMediciones)
        return;
    if (k < 0 || k >= g.iNumeroPropiedades || k >= g.Propiedades.size())
        return;
    const tPropiedad& p = g.Propiedades[k];
    auto itRuta = r.aRutas.find(p.sNombre);
    if (itRuta == r.aRutas.end())
        itRuta = r.aRutas.insert(p.sNombre, fsArchivoTendencia(r.sCarpetaEquipo, p.sNombre));
    const QString sArchivo = *itRuta;
    if (sArchivo.isEmpty())
        return;
    auto rehacer = [&r] { return fiPrepararCarpetas(r.sRaiz, r.sModelo, r.sDispositivo) == 0; };
    tArchivoAbierto& a = r.archivo(sArchivo);
    if (r.fbPasadaNueva(a, sFechaHora) && !r.fbCarpetaIntacta()) {
        // The folder went away, is another one, or someone changed its files: they are opened
        // anew, in it.
        r.cerrarDescriptores();
        rehacer();
        r.fijarCarpeta();
    }
    bool bCarpetaTocada = false;
    const bool bBien = r.fbEscribir(a, sArchivo, flLineaTendencia(sFechaHora, p.dValorGrafico), bCarpetaTocada, rehacer);
    if (bCarpetaTocada)
        r.fijarCarpeta();
    srAvisarEscritura(a, sArchivo, bBien);
}

bool fbAgregarMuestraTendencia(const QString& sArchivo, const QString& sFechaHora, double dValor)
{
    ArchivosTendencia& r = Archivos();
    tArchivoAbierto& a = r.archivo(sArchivo);
    r.fbPasadaNueva(a, sFechaHora);
    bool bCarpetaTocada = false;
    const bool bBien = r.fbEscribir(a, sArchivo, flLineaTendencia(sFechaHora, dValor), bCarpetaTocada);
    srAvisarEscritura(a, sArchivo, bBien);
    return bBien;
}

void srCerrarArchivosTendencia()
{
    Archivos().cerrar();
    Archivos().sCarpetaAvisada.clear();
    Avisos().olvidar();
}

void srLimitarArchivoTendencia(const QString& sArchivo) { fiLimitarArchivoTendencia(sArchivo); }

namespace {

// Reads a whole file; the system's reason (errno) when it cannot.
int fiLeerArchivo(int d, QByteArray& datos)
{
    struct stat st {};
    if (::fstat(d, &st) != 0)
        return errno;
    datos.resize(st.st_size);
    qint64 iLeido = 0;
    while (iLeido < datos.size()) {
        const ssize_t r = ::read(d, datos.data() + iLeido, size_t(datos.size() - iLeido));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return errno;
        if (r == 0)
            break;
        iLeido += r;
    }
    datos.resize(iLeido);
    return 0;
}

int fiEscribirTodo(int d, const QByteArray& datos)
{
    qint64 iEscrito = 0;
    while (iEscrito < datos.size()) {
        const ssize_t r = ::write(d, datos.constData() + iEscrito, size_t(datos.size() - iEscrito));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r < 0 ? errno : EIO;
        iEscrito += r;
    }
    return 0;
}

int fiLimitarArchivoTendencia(const QString& sArchivo)
{
    const QByteArray sRuta = QFile::encodeName(sArchivo);
    struct stat st {};
    if (::stat(sRuta.constData(), &st) != 0 || st.st_size <= kLimiteArchivoTendencia)
        return 0;
    // The new file first: a folder that cannot take it, or a disk without room for the half that
    // is kept, fails here before anything is read.
    const QByteArray sTemporal = sRuta + ".tmp";
    const int t = ::open(sTemporal.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (t < 0)
        return errno;
    auto fallar = [&](int iError) {
        ::close(t);
        ::unlink(sTemporal.constData());
        return iError;
    };
    struct statvfs disco {};
    if (::fstatvfs(t, &disco) == 0 && disco.f_blocks > 0) {   // a file system that tells its room
        const unsigned long long iLibre = (::geteuid() == 0 ? disco.f_bfree : disco.f_bavail) * (unsigned long long)disco.f_frsize;
        if (iLibre < (unsigned long long)(st.st_size / 2))
            return fallar(ENOSPC);
    }
    const int f = ::open(sRuta.constData(), O_RDONLY | O_CLOEXEC);
    if (f < 0)
        return fallar(errno);
    QByteArray datos;
    const int iErrorLectura = fiLeerArchivo(f, datos);
    ::close(f);
    if (iErrorLectura != 0)
        return fallar(iErrorLectura);

    // Lines end in CR LF (LF alone accepted); a last line without its end counts too.
    auto finDeLinea = [&](qsizetype i) { return datos.indexOf('\n', i); };
    qsizetype n = 0;
    for (qsizetype i = 0; i < datos.size();) {
        const qsizetype j = finDeLinea(i);
        ++n;
        i = j < 0 ? datos.size() : j + 1;
    }
    const qsizetype iPrimera = n / 2 + 1;   // lines 0 .. n div 2 are dropped
    QByteArray salida;
    salida.reserve(datos.size() / 2 + 2);
    qsizetype iLinea = 0;
    for (qsizetype i = 0; i < datos.size(); ++iLinea) {
        const qsizetype j = finDeLinea(i);
        const qsizetype iFin = j < 0 ? datos.size() : j;
        qsizetype iLargo = iFin - i;
        if (iLargo > 0 && datos[i + iLargo - 1] == '\r')
            --iLargo;
        // Survivors are kept byte for byte; empty lines carry nothing and go.
        if (iLinea >= iPrimera && iLargo > 0) {
            salida.append(datos.constData() + i, iLargo);
            salida.append("\r\n", 2);
        }
        i = iFin + 1;
    }

    const int iErrorEscritura = fiEscribirTodo(t, salida);
    if (iErrorEscritura != 0)
        return fallar(iErrorEscritura);
    if (::close(t) != 0) {
        const int iError = errno;
        ::unlink(sTemporal.constData());
        return iError;
    }
    // rename() replaces the old file in one step: there is never a moment without a trend file.
    if (::rename(sTemporal.constData(), sRuta.constData()) != 0) {
        const int iError = errno;
        ::unlink(sTemporal.constData());
        return iError;
    }
    return 0;
}

}
