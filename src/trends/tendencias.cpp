#include "trends/tendencias.h"

#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "platform/campos.h"
#include "platform/carpeta.h"
#include "platform/numeros.h"
#include "state/estado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QHash>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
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
};

// What the logger keeps between samples: the device whose folders it checked or made, and the
// files it keeps open with their lengths. Once per refresh pass the device folder is looked at:
// a folder deleted, moved or replaced is made again, and a folder changed by anyone but the
// logger (a trend file deleted, renamed or replaced changes the folder's times) has its files
// opened anew.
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
    // Without it (a file outside the logger's device folder) the open file itself is asked each
    // time whether it still has a name. bCarpetaTocada: the logger made or replaced a file.
    bool fbEscribir(tArchivoAbierto& a, const QString& sArchivo, const QByteArray& linea, bool& bCarpetaTocada,
                    const std::function<bool()>& fRehacerCarpetas = {});

    // The device folder as the logger last left it. A change made within the same tick of the
    // file system's clock (up to 2 s on some) leaves the folder's times as they were: until a
    // pass has looked at a folder whose time is older than that, each open file is also asked
    // whether it still has a name.
    void fijarCarpeta()
    {
        m_bIdentidad = ::stat(sCarpetaSistema.constData(), &m_carpeta) == 0;
        m_bVigilarArchivos = true;
        m_bCarpetaAsentada = false;
    }
    bool fbCarpetaIntacta()
    {
        struct stat st {};
        const bool bIntacta = m_bIdentidad && ::stat(sCarpetaSistema.constData(), &st) == 0
            && st.st_dev == m_carpeta.st_dev && st.st_ino == m_carpeta.st_ino
            && st.st_mtim.tv_sec == m_carpeta.st_mtim.tv_sec && st.st_mtim.tv_nsec == m_carpeta.st_mtim.tv_nsec
            && st.st_ctim.tv_sec == m_carpeta.st_ctim.tv_sec && st.st_ctim.tv_nsec == m_carpeta.st_ctim.tv_nsec;
        // Once a pass saw the folder's time settled, any later change gives it a new time.
        m_bVigilarArchivos = !m_bCarpetaAsentada;
        timespec ahora {};
        clock_gettime(CLOCK_REALTIME, &ahora);
        m_bCarpetaAsentada = qint64(ahora.tv_sec) - qint64(m_carpeta.st_mtim.tv_sec) >= 3;
        return bIntacta;
    }

    // The device these folders were made for: the names as read, and as made.
    bool bCarpetas = false;
    QString sCarpetaPrograma, sRaiz, sModeloLeido, sEquipoLeido;
    QHash<QString, QString> aRutas;   // a variable's name as read -> its trend file ("" refused)
    QString sModelo, sDispositivo, sCarpetaEquipo;
    QByteArray sCarpetaSistema;

private:
    static void cerrarArchivo(tArchivoAbierto& a)
    {
        if (a.iDescriptor >= 0)
            ::close(a.iDescriptor);
        a.iDescriptor = -1;
    }
    static int fiAbrir(const tArchivoAbierto& a)
    {
        return ::open(a.sRuta.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    }

    QHash<QString, tArchivoAbierto> m_archivos;
    QString m_sUltimoSello;
    quint64 m_iPasada = 1;
    quint64 m_iPasadaCorte = 0;   // the pass that capped a file
    bool m_bIdentidad = false;
    bool m_bVigilarArchivos = true;
    bool m_bCarpetaAsentada = false;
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
    struct stat st {};
    const bool bVigilar = !fRehacerCarpetas || m_bVigilarArchivos;
    if (a.iDescriptor >= 0 && bVigilar) {
        if (::fstat(a.iDescriptor, &st) != 0 || st.st_nlink == 0)
            cerrarArchivo(a);
        else
            a.iTamano = st.st_size;
    }
    auto abrir = [&]() -> bool {
        int d = fiAbrir(a);
        if (d < 0 && errno == ENOENT && fRehacerCarpetas && fRehacerCarpetas())
            d = fiAbrir(a);
        bCarpetaTocada = true;
        if (d < 0)
            return false;
        a.iDescriptor = d;
        if (::fstat(d, &st) != 0) {
            cerrarArchivo(a);
            return false;
        }
        a.iTamano = st.st_size;
        return true;
    };
    if (a.iDescriptor < 0 && !abrir())
        return false;
    if (a.iTamano > kLimiteArchivoTendencia && m_iPasadaCorte != m_iPasada) {
        // The cap replaces the file with a new one.
        m_iPasadaCorte = m_iPasada;
        cerrarArchivo(a);
        srLimitarArchivoTendencia(sArchivo);
        if (!abrir())
            return false;
    }
    // One write per line: it is the system's at once, however the program ends.
    qsizetype iEscrito = 0;
    while (iEscrito < linea.size()) {
        const ssize_t r = ::write(a.iDescriptor, linea.constData() + iEscrito, size_t(linea.size() - iEscrito));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        iEscrito += r;
    }
    a.iTamano += iEscrito;
    const bool bBien = iEscrito == linea.size();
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

// Steps 1 to 3 of the logger: the model and device folders, made when missing.
bool fbPrepararCarpetas(const QString& sRaiz, const QString& sModelo, const QString& sDispositivo)
{
    // The trend root is part of the installed tree: mkdir (not mkpath) leaves a missing root missing.
    QDir raiz(sRaiz);
    if (!raiz.exists())
        return false;
    if (!raiz.exists(sModelo) && !raiz.mkdir(sModelo))
        return false;
    QDir modelo(raiz.filePath(sModelo));
    return modelo.exists(sDispositivo) || modelo.mkdir(sDispositivo);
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
        if (sModelo.isEmpty() || sDispositivo.isEmpty() || !fbPrepararCarpetas(sRaiz, sModelo, sDispositivo))
            return;
        r.bCarpetas = true;
        r.sCarpetaPrograma = sCarpetaPrograma;
        r.sRaiz = sRaiz;
        r.sModeloLeido = sNombreModelo;
        r.sEquipoLeido = sEquipo;
        r.sModelo = sModelo;
        r.sDispositivo = sDispositivo;
        r.sCarpetaEquipo = sRaiz + '/' + sModelo + '/' + sDispositivo;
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
    auto rehacer = [&r] { return fbPrepararCarpetas(r.sRaiz, r.sModelo, r.sDispositivo); };
    tArchivoAbierto& a = r.archivo(sArchivo);
    if (r.fbPasadaNueva(a, sFechaHora) && !r.fbCarpetaIntacta()) {
        // The folder went away, is another one, or someone changed its files: they are opened
        // anew, in it.
        r.cerrarDescriptores();
        rehacer();
        r.fijarCarpeta();
    }
    bool bCarpetaTocada = false;
    r.fbEscribir(a, sArchivo, flLineaTendencia(sFechaHora, p.dValorGrafico), bCarpetaTocada, rehacer);
    if (bCarpetaTocada)
        r.fijarCarpeta();
}

bool fbAgregarMuestraTendencia(const QString& sArchivo, const QString& sFechaHora, double dValor)
{
    ArchivosTendencia& r = Archivos();
    tArchivoAbierto& a = r.archivo(sArchivo);
    r.fbPasadaNueva(a, sFechaHora);
    bool bCarpetaTocada = false;
    return r.fbEscribir(a, sArchivo, flLineaTendencia(sFechaHora, dValor), bCarpetaTocada);
}

void srCerrarArchivosTendencia() { Archivos().cerrar(); }

void srLimitarArchivoTendencia(const QString& sArchivo)
{
    const QFileInfo info(sArchivo);
    if (!info.exists() || info.size() <= kLimiteArchivoTendencia)
        return;
    QFile f(sArchivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray datos = f.readAll();
    f.close();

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

    const QString sTemporal = sArchivo + QStringLiteral(".tmp");
    QFile t(sTemporal);
    if (!t.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool bEscrito = t.write(salida) == salida.size();
    t.close();
    if (!bEscrito || t.error() != QFileDevice::NoError) {
        QFile::remove(sTemporal);
        return;
    }
    // rename() replaces the old file in one step: there is never a moment without a trend file.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(sTemporal).toStdString(), QFile::encodeName(sArchivo).toStdString(), ec);
    if (ec)
        QFile::remove(sTemporal);
}

double fdNumeroInicial(const char* p, qsizetype n)
{
    qsizetype i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\t'))
        ++i;
    // The number is copied in C form ('.' and 'e') to a buffer on the stack; a longer one than it
    // holds (no logger writes one) goes to a string instead.
    char buffer[80];
    std::string largo;
    int b = 0;
    auto poner = [&](char c) {
        if (b < int(sizeof buffer)) {
            buffer[b++] = c;
            return;
        }
        if (largo.empty())
            largo.assign(buffer, b);
        largo.push_back(c);
    };
    bool bNegativo = false;
    if (i < n && (p[i] == '+' || p[i] == '-'))
        bNegativo = p[i++] == '-';
    int iDigitos = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') { poner(p[i++]); ++iDigitos; }
    if (i < n && (p[i] == '.' || p[i] == ',')) {
        poner('.');
        ++i;
        while (i < n && p[i] >= '0' && p[i] <= '9') { poner(p[i++]); ++iDigitos; }
    }
    if (iDigitos == 0)
        return 0;
    if (i < n && (p[i] == 'E' || p[i] == 'e' || p[i] == 'D' || p[i] == 'd')) {
        qsizetype j = i + 1;
        char signo = 0;
        if (j < n && (p[j] == '+' || p[j] == '-'))
            signo = p[j++];
        if (j < n && p[j] >= '0' && p[j] <= '9') {
            poner('e');
            if (signo == '-')
                poner('-');
            while (j < n && p[j] >= '0' && p[j] <= '9')
                poner(p[j++]);
        }
    }
    const char* inicio = largo.empty() ? buffer : largo.data();
    const char* fin = largo.empty() ? buffer + b : largo.data() + largo.size();
    double d = 0;
    const auto r = std::from_chars(inicio, fin, d);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double: the platform parse knows which way it went.
        d = std::fabs(plataforma::fdValorTexto(QString::fromLatin1(inicio, int(fin - inicio))));
    }
    return bNegativo ? -d : d;
}

double fdValorConPunto(QString& sTexto)
{
    sTexto.replace(QLatin1Char(','), QLatin1Char('.'));
    const QByteArray s = sTexto.toLatin1();
    return fdNumeroInicial(s.constData(), s.size());
}

double fdInterpolar(double dX1, double dY1, double dX2, double dY2, double dX)
{
    if (dX1 == dX2)
        return 0;
    return dY1 + (dX - dX1) * (dY2 - dY1) / (dX2 - dX1);
}

namespace {

// One piece of the stamp: all digits is the common case; anything else takes the slow parse.
qint32 piezaSello(const char* p, qsizetype n)
{
    qint32 v = 0;
    bool bDigitos = n > 0;
    for (qsizetype i = 0; i < n && bDigitos; ++i) {
        if (p[i] < '0' || p[i] > '9')
            bDigitos = false;
        else
            v = v * 10 + (p[i] - '0');
    }
    if (bDigitos)
        return v;
    return static_cast<qint32>(plataforma::flRedondearPar(fdNumeroInicial(p, n)));
}

}

bool fbLeerLineaTendencia(const char* p, qsizetype n, tMuestraTendencia& m)
{
    if (n < 2)
        return false;
    // The quotes go; fields 0 and 1 are the field reader's, with ";" the separator.
    const char* s = p + 1;
    const qsizetype l = n - 2;
    const char* sello = s;
    qsizetype lSello = 0;
    const char* valor = s;
    qsizetype lValor = 0;
    thread_local QString sLinea, sSello, sValor;
    thread_local QByteArray aSello, aValor;
    if (!memchr(s, '"', size_t(l))) {
        // Without quotes inside, the reader's fields are the text up to the first ";" and from
        // there up to the next one: taken here without copying the line (a redraw reads many).
        while (lSello < l && s[lSello] != ';')
            ++lSello;
        if (lSello < l) {
            valor = s + lSello + 1;
            while (lSello + 1 + lValor < l && valor[lValor] != ';')
                ++lValor;
        }
    } else {
        sLinea = QLatin1String(s, l);
        const QString sSeparador = QStringLiteral(";");
        fbObtenerCampo(0, sLinea, sSello, sSeparador);
        fbObtenerCampo(1, sLinea, sValor, sSeparador);
        // The texts came from Latin-1 bytes: back to them for the number parse.
        aSello = sSello.toLatin1();
        aValor = sValor.toLatin1();
        sello = aSello.constData();
        lSello = aSello.size();
        valor = aValor.constData();
        lValor = aValor.size();
    }
    auto numero = [&](qsizetype iDesde, qsizetype iLargo) -> qint32 {
        if (iDesde >= lSello)
            return 0;
        return piezaSello(sello + iDesde, qMin(iLargo, lSello - iDesde));
    };
    m.f.lAnno = numero(0, 4);
    m.f.lMes = numero(4, 2);
    m.f.lDia = numero(6, 2);
    m.f.lHora = numero(8, 2);
    m.f.lMinuto = numero(10, 2);
    m.f.lSegundo = numero(12, 2);
    m.dValor = fdNumeroInicial(valor, lValor);
    return true;
}

namespace {

// A line as the logger writes it: a quote, 14 digits and ";". Its stamp orders by time.
bool fbLineaConSello(const char* p, qsizetype n)
{
    if (n < 16 || p[0] != '"' || p[15] != ';')
        return false;
    for (int i = 1; i <= 14; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

// Where reading from fDesde may start: the line after the last stamped line that the bisection
// finds before fDesde (0 when none), so that every line skipped would have read as "before the
// window". The last few kilobytes of the search are read rather than bisected further.
qint64 flInicioDesde(QFile& f, qint64 iTamano, const tFechaHora& fDesde)
{
    constexpr qint64 kTramo = 4096;
    char buffer[512];
    qint64 iReanudar = 0;
    qint64 a = 0, b = iTamano;
    while (b - a > kTramo) {
        const qint64 iMedio = a + (b - a) / 2;
        // The first whole line starting after iMedio - 1 whose stamp can be taken.
        qint64 n = -1;
        if (f.seek(iMedio - 1))
            n = f.read(buffer, sizeof buffer);
        bool bAntes = false, bHallada = false;
        qint64 iFinLinea = 0;
        const char* fin = buffer + qMax<qint64>(n, 0);
        const char* q = n > 0 ? static_cast<const char*>(memchr(buffer, '\n', size_t(n))) : nullptr;
        while (q && !bHallada) {
            const char* l = q + 1;
            q = static_cast<const char*>(memchr(l, '\n', size_t(fin - l)));
            if (!q)
                break;
            qsizetype iLargo = q - l;
            if (iLargo > 0 && l[iLargo - 1] == '\r')
                --iLargo;
            if (!fbLineaConSello(l, iLargo))
                continue;
            tMuestraTendencia m;
            fbLeerLineaTendencia(l, iLargo, m);
            bHallada = true;
            bAntes = flSegundosEntreFechas(fDesde, m.f) == -1;
            iFinLinea = iMedio - 1 + (q - buffer) + 1;
        }
        // No stamp there: the search narrows towards the start, which only means reading more.
        if (bHallada && bAntes) {
            iReanudar = iFinLinea;
            a = iFinLinea;
        } else {
            b = iMedio;
        }
    }
    return iReanudar;
}

}

bool LectorTendencia::abrir(const QString& sArchivo) { return abrir(sArchivo, tFechaHora{}); }

bool LectorTendencia::abrir(const QString& sArchivo, const tFechaHora& fDesde)
{
    m_iPos = 0;
    m_bSalto = false;
    QFile f(sArchivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_datos.resize(0);
        return false;
    }
    const qint64 iTamano = f.size();
    const qint64 iDesde = fDesde.fbSinFecha() ? 0 : flInicioDesde(f, iTamano, fDesde);
    m_bSalto = iDesde > 0;
    // The buffer keeps its capacity from file to file.
    qint64 iLeido = -1;
    if (f.seek(iDesde)) {
        m_datos.resize(iTamano - iDesde);
        iLeido = m_datos.size() > 0 ? f.read(m_datos.data(), m_datos.size()) : 0;
    }
    m_datos.resize(iLeido < 0 ? 0 : iLeido);
    return iLeido >= 0;
}

bool LectorTendencia::siguiente(tMuestraTendencia& m)
{
    const char* d = m_datos.constData();
    const qsizetype n = m_datos.size();
    while (m_iPos < n) {
        const char* inicio = d + m_iPos;
        const char* fin = static_cast<const char*>(memchr(inicio, '\n', n - m_iPos));
        qsizetype iLargo = fin ? fin - inicio : n - m_iPos;
        m_iPos += iLargo + 1;
        if (iLargo > 0 && inicio[iLargo - 1] == '\r')
            --iLargo;
        if (fbLeerLineaTendencia(inicio, iLargo, m))
            return true;
    }
    return false;
}
