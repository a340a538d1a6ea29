#include "trends/lectura_tendencias.h"

#include "platform/numeros.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr qsizetype kLargoSello = 14;

bool fbDigito(char c) { return c >= '0' && c <= '9'; }
bool fbBlanco(char c) { return c == ' ' || c == '\t'; }

qint32 fiDigitos(const char* p, int n)
{
    qint32 v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// A quote, 14 digits and ";": where a line of the logger's form keeps its stamp. Every sample
// line has this shape, so the order of these stamps bounds the order of the samples.
bool fbConSello(const char* p, qsizetype n)
{
    if (n < kLargoSello + 2 || p[0] != '"' || p[kLargoSello + 1] != ';')
        return false;
    for (qsizetype i = 1; i <= kLargoSello; ++i)
        if (!fbDigito(p[i]))
            return false;
    return true;
}

// The whole value text is one number of the leading-number parse (blanks around it allowed), or
// the logger's text for a value that is not a number (read as 0): true, with its value in d.
bool fbValorEntero(const char* p, qsizetype n, double& d)
{
    qsizetype i = 0, f = n;
    while (i < f && fbBlanco(p[i]))
        ++i;
    while (f > i && fbBlanco(p[f - 1]))
        --f;
    const std::string_view s(p + i, size_t(f - i));
    if (s == "NaN" || s == "Inf" || s == "-Inf") {
        d = 0;
        return true;
    }
    bool bNegativo = false;
    if (i < f && (p[i] == '+' || p[i] == '-'))
        bNegativo = p[i++] == '-';
    const qsizetype iNumero = i;
    bool bComoEnC = true;   // '.' and 'e' only: the C parse takes the text as it stands
    int iDigitos = 0;
    while (i < f && fbDigito(p[i])) { ++i; ++iDigitos; }
    if (i < f && (p[i] == '.' || p[i] == ',')) {
        bComoEnC = p[i] == '.';
        ++i;
        while (i < f && fbDigito(p[i])) { ++i; ++iDigitos; }
    }
    if (iDigitos == 0)
        return false;
    if (i < f && (p[i] == 'E' || p[i] == 'e' || p[i] == 'D' || p[i] == 'd')) {
        bComoEnC = bComoEnC && (p[i] == 'E' || p[i] == 'e');
        ++i;
        if (i < f && (p[i] == '+' || p[i] == '-'))
            ++i;
        int iExponente = 0;
        while (i < f && fbDigito(p[i])) { ++i; ++iExponente; }
        if (iExponente == 0)
            return false;
    }
    if (i != f)
        return false;
    if (bComoEnC) {
        const auto r = std::from_chars(p + iNumero, p + f, d);
        if (r.ec == std::errc() && r.ptr == p + f) {
            d = bNegativo ? -d : d;
            return true;
        }
    }
    d = fdNumeroInicial(p, n);
    return true;
}

}

bool fbLeerLineaTendencia(const char* p, qsizetype n, tMuestraTendencia& m)
{
    // A quote, the stamp, ";", at least one character of value, a quote; no quote inside: a write
    // cut short and glued to the next line always leaves one.
    if (n < kLargoSello + 4 || !fbConSello(p, n) || p[n - 1] != '"' || memchr(p + 1, '"', size_t(n - 2)))
        return false;
    const char* s = p + 1;
    tFechaHora f;
    f.lAnno = fiDigitos(s, 4);
    f.lMes = fiDigitos(s + 4, 2);
    f.lDia = fiDigitos(s + 6, 2);
    f.lHora = fiDigitos(s + 8, 2);
    f.lMinuto = fiDigitos(s + 10, 2);
    f.lSegundo = fiDigitos(s + 12, 2);
    if (f.lAnno < 1 || f.lMes < 1 || f.lMes > 12 || f.lDia < 1 || f.lDia > fiDiasDelMes(f.lMes, f.lAnno) || f.lHora > 23
        || f.lMinuto > 59 || f.lSegundo > 59)
        return false;
    double dValor = 0;
    if (!fbValorEntero(p + kLargoSello + 2, n - kLargoSello - 3, dValor))
        return false;
    m.f = f;
    m.dValor = dValor;
    return true;
}

namespace {

// How far a trend file is known to be in time order. The lines from the start up to iOrdenado
// have stamps that never go back; iRevisado (a line end) is how far the file has been looked at;
// while bEnOrden the two are the same, and bytes appended later are looked at from there.
struct tOrdenArchivo {
    dev_t iDispositivo = 0;
    ino_t iNodo = 0;
    qint64 iTamano = 0;          // the length when last seen
    timespec modificado {};      // and its time of change then
    qint64 iRevisado = 0;
    qint64 iOrdenado = 0;
    bool bEnOrden = true;
    bool bSello = false;
    char sUltimo[kLargoSello] {}; // the last stamp of the ordered part
    QByteArray huella;           // the bytes just before iRevisado, to know the file again
};

constexpr qsizetype kLargoHuella = 64;

// Looks at the whole lines of d[0, n), the bytes of the file from o.iRevisado on.
void srRevisarOrden(tOrdenArchivo& o, const char* d, qint64 n)
{
    qint64 i = 0;
    while (i < n) {
        const char* fin = static_cast<const char*>(memchr(d + i, '\n', size_t(n - i)));
        if (!fin)
            break;
        const char* l = d + i;
        i = fin - d + 1;
        if (fbConSello(l, fin - l)) {
            if (o.bSello && memcmp(l + 1, o.sUltimo, kLargoSello) < 0) {
                // The clock went back here: the ordered part ends before this line, and what
                // follows is always read.
                o.bEnOrden = false;
                break;
            }
            memcpy(o.sUltimo, l + 1, kLargoSello);
            o.bSello = true;
        }
        o.iOrdenado = o.iRevisado + i;
    }
    o.iRevisado += i;
}

// Reads n bytes at iDesde; fewer at the end of the file; -1 on an error.
qint64 flLeer(int d, qint64 iDesde, char* p, qint64 n)
{
    qint64 iLeido = 0;
    while (iLeido < n) {
        const ssize_t r = ::pread(d, p + iLeido, size_t(n - iLeido), off_t(iDesde + iLeido));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        iLeido += r;
    }
    return iLeido;
}

// Where reading may start for a window from the stamp sDesde: the end of the last sample line
// found before sDesde by bisecting [0, iFin) (0 when none), a part of the file whose stamps never
// go back, so every sample skipped would read as "before the window". The last few kilobytes of
// the search are read rather than bisected further. fLeer(iDesde, p, n) gives the file's bytes.
template <class Leer>
qint64 flInicioDesde(Leer fLeer, qint64 iFin, const char* sDesde)
{
    constexpr qint64 kTramo = 4096;
    char buffer[512];
    qint64 iReanudar = 0;
    qint64 a = 0, b = iFin;
    while (b - a > kTramo) {
        const qint64 iMedio = a + (b - a) / 2;
        // The first sample line starting after iMedio - 1 and ending inside [0, iFin).
        const qint64 n = fLeer(iMedio - 1, buffer, qMin<qint64>(sizeof buffer, iFin - (iMedio - 1)));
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
            tMuestraTendencia m;
            if (!fbLeerLineaTendencia(l, iLargo, m))
                continue;
            bHallada = true;
            bAntes = memcmp(l + 1, sDesde, kLargoSello) < 0;
            iFinLinea = iMedio - 1 + (q - buffer) + 1;
        }
        // No sample there: the search narrows towards the start, which only means reading more.
        if (bHallada && bAntes) {
            iReanudar = iFinLinea;
            a = iFinLinea;
        } else {
            b = iMedio;
        }
    }
    return iReanudar;
}

// What is known of the files read, by path.
class OrdenArchivos {
public:
    std::mutex m;
    QHash<QString, tOrdenArchivo> archivos;
};

OrdenArchivos& Orden()
{
    static OrdenArchivos o;
    return o;
}

// The stamp text of a window start; false when it has none of the logger's form (no date, a
// field beyond its digits): such a window is read from the first line.
bool fbSelloDe(const tFechaHora& f, char* s)
{
    if (f.fbSinFecha() || f.lAnno < 1 || f.lAnno > 9999)
        return false;
    for (const qint32 v : {f.lMes, f.lDia, f.lHora, f.lMinuto, f.lSegundo})
        if (v < 0 || v > 99)
            return false;
    char texto[kLargoSello + 1];
    std::snprintf(texto, sizeof texto, "%04d%02d%02d%02d%02d%02d", int(f.lAnno), int(f.lMes), int(f.lDia), int(f.lHora),
                  int(f.lMinuto), int(f.lSegundo));
    memcpy(s, texto, kLargoSello);
    return true;
}

class Descriptor {
public:
    explicit Descriptor(const QString& sArchivo) : d(::open(QFile::encodeName(sArchivo).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor()
    {
        if (d >= 0)
            ::close(d);
    }
    const int d;
};

}

bool LectorTendencia::abrir(const QString& sArchivo) { return abrir(sArchivo, tFechaHora{}); }

bool LectorTendencia::abrir(const QString& sArchivo, const tFechaHora& fDesde)
{
    m_iPos = 0;
    m_bSalto = false;
    const Descriptor f(sArchivo);
    struct stat st {};
    if (f.d < 0 || ::fstat(f.d, &st) != 0) {
        m_datos.resize(0);
        return false;
    }
    const qint64 iTamano = st.st_size;
    // The buffer keeps its capacity from file to file.
    auto leerDesde = [&](qint64 iDesde) {
        m_datos.resize(iTamano - iDesde);
        const qint64 n = flLeer(f.d, iDesde, m_datos.data(), m_datos.size());
        m_datos.resize(qMax<qint64>(n, 0));
        return n >= 0;
    };
    char sDesde[kLargoSello];
    if (!fbSelloDe(fDesde, sDesde))
        return leerDesde(0);

    OrdenArchivos& orden = Orden();
    const std::lock_guard<std::mutex> bloqueo(orden.m);
    if (orden.archivos.size() > 1024)
        orden.archivos.clear();
    tOrdenArchivo& o = orden.archivos[sArchivo];
    // The file as it was seen, or grown from it: the same file, no shorter, not rewritten at the
    // same length, and the bytes before the part looked at unchanged.
    bool bConocido = o.iNodo == st.st_ino && o.iDispositivo == st.st_dev && iTamano >= o.iTamano
        && !(iTamano == o.iTamano
             && (st.st_mtim.tv_sec != o.modificado.tv_sec || st.st_mtim.tv_nsec != o.modificado.tv_nsec));
    if (bConocido && !o.huella.isEmpty()) {
        char huella[kLargoHuella];
        bConocido = flLeer(f.d, o.iRevisado - o.huella.size(), huella, o.huella.size()) == o.huella.size()
            && memcmp(huella, o.huella.constData(), size_t(o.huella.size())) == 0;
    }
    if (!bConocido) {
        o = tOrdenArchivo{};
        o.iDispositivo = st.st_dev;
        o.iNodo = st.st_ino;
    }

    qint64 iInicio = 0;
    if (o.iRevisado == 0) {
        // First seen: the whole file is read, looked at, and the window's start found in it.
        if (!leerDesde(0)) {
            o = tOrdenArchivo{};
            return false;
        }
        srRevisarOrden(o, m_datos.constData(), m_datos.size());
        const char* d = m_datos.constData();
        const qint64 n = m_datos.size();
        iInicio = flInicioDesde(
            [d, n](qint64 i, char* p, qint64 l) {
                const qint64 c = qBound<qint64>(0, n - i, l);
                memcpy(p, d + i, size_t(c));
                return c;
            },
            o.iOrdenado, sDesde);
        m_iPos = iInicio;
    } else {
        if (o.bEnOrden && iTamano > o.iRevisado) {
            // Only the bytes appended since are looked at.
            if (!leerDesde(o.iRevisado)) {
                o = tOrdenArchivo{};
                return false;
            }
            srRevisarOrden(o, m_datos.constData(), m_datos.size());
        }
        const int d = f.d;
        iInicio = flInicioDesde([d](qint64 i, char* p, qint64 l) { return flLeer(d, i, p, l); }, o.iOrdenado, sDesde);
        if (!leerDesde(iInicio)) {
            o = tOrdenArchivo{};
            return false;
        }
    }
    m_bSalto = iInicio > 0;
    o.iTamano = iTamano;
    o.modificado = st.st_mtim;
    o.huella.resize(qMin<qint64>(kLargoHuella, o.iRevisado));
    if (flLeer(f.d, o.iRevisado - o.huella.size(), o.huella.data(), o.huella.size()) != o.huella.size())
        o = tOrdenArchivo{};
    return true;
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
