#include "trends/lectura_tendencias.h"

#include <QFile>
#include <QHash>
#include <QVarLengthArray>
#include <QtAlgorithms>
#include <QtEndian>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

double fdInterpolar(double dX1, double dY1, double dX2, double dY2, double dX)
{
    if (dX1 == dX2)
        return 0;
    return dY1 + (dX - dX1) * (dY2 - dY1) / (dX2 - dX1);
}

namespace {

// A file as the system tells it: which file, how long, and when its data and its entry last
// changed. A change by anyone gives a file another state, except one made within the same tick
// of the file system's clock as the change before it (same length, same times).
struct tEstado {
    dev_t iDispositivo = 0;
    ino_t iNodo = 0;
    qint64 iTamano = -1;
    timespec modificado {};
    timespec cambiado {};
};

bool operator==(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool operator==(const tEstado& a, const tEstado& b)
{
    return a.iDispositivo == b.iDispositivo && a.iNodo == b.iNodo && a.iTamano == b.iTamano
        && a.modificado == b.modificado && a.cambiado == b.cambiado;
}

tEstado fEstado(const struct stat& st) { return {st.st_dev, st.st_ino, qint64(st.st_size), st.st_mtim, st.st_ctim}; }

// Times with parts of a second: the file system keeps them to the clock's tick (a few
// milliseconds at most). Without, it may keep whole seconds, or two.
bool fbTiemposFinos(const tEstado& e) { return e.modificado.tv_nsec != 0 || e.cambiado.tv_nsec != 0; }

// Whether every change made from the moment tAhora on gives the file a state other than e: the
// tick of the file system's clock in which it last changed had passed by then.
bool fbAsentado(const tEstado& e, const timespec& tAhora)
{
    const qint64 iTick = fbTiemposFinos(e) ? 50000000 : 3000000000;
    auto nanos = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return nanos(tAhora) - qMax(nanos(e.modificado), nanos(e.cambiado)) >= iTick;
}

constexpr qint64 kTramo = 4096;        // the search for a window's start reads this much rather than bisect it
constexpr qint64 kTramoCorto = 16384;  // a stretch in order shorter than this is read whole

// A stretch of a file, from iInicio to the next stretch's start (or to how far the file was looked
// at): while bOrdenado, its stamps never go back.
struct tTramo {
    qint64 iInicio = 0;
    bool bOrdenado = true;
};

}

// What is known of one trend file: the reader's memory of it and the logger's last word on it.
struct tMemoriaTendencia {
    // The reader's memory holds for the file in state `estado`. It is trusted while the file is in
    // that state and bConfiable: any later change would have given it another state.
    bool bValida = false;
    tEstado estado;
    bool bConfiable = false;
    qint64 iRevisado = 0;            // how far the file has been looked at (a line end)
    std::vector<tTramo> tramos;      // its stretches over [0, iRevisado), the last one still open
    quint64 aUltimo[2] {};           // the last stamp looked at (bytes 1-8 and 7-14 of its line)
    // The state the logger's last append left the file in, while the reader remembers it.
    bool bRegistrado = false;
    tEstado registrado;

    void olvidar()
    {
        bValida = false;
        bConfiable = false;
        estado = tEstado {};
        iRevisado = 0;
        tramos.assign(1, tTramo {});
        aUltimo[0] = aUltimo[1] = 0;
    }
};

namespace {

// A stamp's 8 bytes at p as a number that orders as the text does.
Q_ALWAYS_INLINE quint64 fiClave(const char* p)
{
    quint64 v;
    memcpy(&v, p, sizeof v);
    return qFromBigEndian(v);
}

// A stamp went back at iInicio: the stretch before ends there. A short stretch is read whole,
// together with short ones next to it, so a file whose clock goes back and forth keeps few
// stretches.
[[gnu::noinline]] void srNuevoTramo(tMemoriaTendencia& o, qint64 iInicio)
{
    tTramo& t = o.tramos.back();
    if (iInicio - t.iInicio < kTramoCorto) {
        t.bOrdenado = false;
        if (o.tramos.size() > 1 && !o.tramos[o.tramos.size() - 2].bOrdenado)
            o.tramos.pop_back();
    }
    o.tramos.push_back({iInicio, true});
}

// A line's stamp (its bytes 1-14) as a number that orders as the text does.
#ifdef __SIZEOF_INT128__
using tClave = unsigned __int128;
Q_ALWAYS_INLINE tClave fClave(const char* l) { return tClave(fiClave(l + 1)) << 64 | fiClave(l + 7); }
tClave fClave(const quint64 a[2]) { return tClave(a[0]) << 64 | a[1]; }
void srGuardarClave(tClave k, quint64 a[2])
{
    a[0] = quint64(k >> 64);
    a[1] = quint64(k);
}
#else
using tClave = std::pair<quint64, quint64>;
Q_ALWAYS_INLINE tClave fClave(const char* l) { return {fiClave(l + 1), fiClave(l + 7)}; }
tClave fClave(const quint64 a[2]) { return {a[0], a[1]}; }
void srGuardarClave(tClave k, quint64 a[2])
{
    a[0] = k.first;
    a[1] = k.second;
}
#endif

// A line [l, fin) framed as a sample line is: a quote, 14 characters, ";". Every sample line is
// so framed, so the order of the stamps of all framed lines bounds the order of the samples.
Q_ALWAYS_INLINE bool fbEnmarcada(const char* l, const char* fin)
{
    return fin - l >= kLargoSello + 2 && l[0] == '"' && l[kLargoSello + 1] == ';';
}

// Looks at the whole lines of d[0, n), the file's bytes from o.iRevisado on: a framed line whose
// stamp goes back from the framed line before (whose stamp u holds, and is given the last one)
// starts a stretch. The bytes looked at: up to the last line feed. (This runs over every byte of
// a file seen anew: the line feeds are found 64 bytes at a time, and a stamp is compared as one
// number.)
qint64 flRevisarLineas(tMemoriaTendencia& o, const char* d, qint64 n, tClave& u)
{
    const char* l = d;   // the line looked at
    auto linea = [&](const char* fin) __attribute__((always_inline)) {
        if (fbEnmarcada(l, fin)) {
            const tClave k = fClave(l);
            if (k < u) [[unlikely]]
                srNuevoTramo(o, o.iRevisado + (l - d));
            u = k;
        }
        l = fin + 1;
    };
    const char* const fin = d + n;
    const char* q = d;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    auto mascara = [&](const char* x) __attribute__((always_inline)) {
        return quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x)), lf))));
    };
    for (; fin - q >= 64; q += 64) {
        quint64 m = mascara(q) | mascara(q + 16) << 16 | mascara(q + 32) << 32 | mascara(q + 48) << 48;
        while (m) {
            linea(q + std::countr_zero(m));
            m &= m - 1;
        }
    }
#endif
    while (q < fin) {
        const char* x = static_cast<const char*>(memchr(q, '\n', size_t(fin - q)));
        if (!x)
            break;
        linea(x);
        q = x + 1;
    }
    return l - d;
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

constexpr qint64 kBloque = 256 * 1024;   // read at once, then looked at while the processor holds it

// The line from l to its line feed q (a CR before it left out) read as a sample.
inline bool fbMuestraHasta(const char* l, const char* q, tMuestraTendencia& m)
{
    qsizetype iLargo = q - l;
    if (iLargo > 0 && l[iLargo - 1] == '\r')
        --iLargo;
    return fbLeerLineaTendencia(l, iLargo, m);
}

// Where reading may start for a window from the stamp sDesde in [a0, iFin), a stretch whose stamps
// never go back: the end of the last sample line found before sDesde by bisecting it (a0 when
// none), so every sample skipped would read as "before the window". The last few kilobytes of the
// search are read rather than bisected further. fLeer(iDesde, p, n) gives the file's bytes.
template <class Leer>
qint64 flInicioDesde(Leer& fLeer, qint64 a0, qint64 iFin, const char* sDesde)
{
    char buffer[512];
    qint64 iReanudar = a0;
    qint64 a = a0, b = iFin;
    while (b - a > kTramo) {
        const qint64 iMedio = a + (b - a) / 2;
        // The first sample line starting after iMedio - 1 and ending inside [a0, iFin).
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
            tMuestraTendencia m;
            if (!fbMuestraHasta(l, q, m))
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

// The end of the first sample line in [iDesde, iHasta), looked for in its first bytes; iHasta
// when none is found there.
template <class Leer>
qint64 flFinPrimeraMuestra(Leer& fLeer, qint64 iDesde, qint64 iHasta)
{
    char buffer[512];
    const qint64 n = fLeer(iDesde, buffer, qMin<qint64>(sizeof buffer, iHasta - iDesde));
    const char* l = buffer;
    const char* fin = buffer + qMax<qint64>(n, 0);
    while (l < fin) {
        const char* q = static_cast<const char*>(memchr(l, '\n', size_t(fin - l)));
        if (!q)
            break;
        tMuestraTendencia m;
        if (fbMuestraHasta(l, q, m))
            return iDesde + (q - buffer) + 1;
        l = q + 1;
    }
    return iHasta;
}

// The parts of a file of iTamano bytes to read for a window from sDesde, in file order, and
// whether samples were left unread before the first. Each stretch in order is read from the
// last sample before the window on; a later stretch keeps its first sample too, which ends the
// line drawn from the stretch before (a sample before the window joins nothing, so one of a row
// of them does what all do). Unordered stretches and the bytes not yet looked at are read whole.
template <class Leer>
void srPartesDesde(const tMemoriaTendencia& o, Leer& fLeer, qint64 iTamano, const char* sDesde,
                   QVarLengthArray<std::pair<qint64, qint64>, 8>& partes, bool& bSalto)
{
    partes.clear();
    bSalto = false;
    auto agregar = [&](qint64 a, qint64 b) {
        if (a >= b)
            return;
        if (!partes.isEmpty() && partes.back().second == a)
            partes.back().second = b;
        else
            partes.append({a, b});
    };
    for (size_t j = 0; j < o.tramos.size(); ++j) {
        const qint64 s = o.tramos[j].iInicio;
        const qint64 e = j + 1 < o.tramos.size() ? o.tramos[j + 1].iInicio : o.iRevisado;
        const qint64 p = o.tramos[j].bOrdenado ? flInicioDesde(fLeer, s, e, sDesde) : s;
        if (p == s) {
            agregar(s, e);
        } else if (j == 0) {
            bSalto = true;
            agregar(p, e);
        } else {
            agregar(s, qMin(p, flFinPrimeraMuestra(fLeer, s, p)));
            agregar(p, e);
        }
    }
    agregar(o.iRevisado, iTamano);
}

// What is known of the files read, by path.
class Memorias {
public:
    std::mutex m;
    QHash<QString, tMemoriaTendencia> archivos;
};

Memorias& LasMemorias()
{
    static Memorias o;
    return o;
}

// The stamp text of a window start; false when it has none of the logger's form (no date, a
// field beyond its digits): such a window is read from the first line. A stamp orders before
// this text exactly when its date-time lies before the start.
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

void srTendenciaAgregada(const QString& sArchivo, const struct stat& antes, int iDescriptor)
{
    Memorias& memorias = LasMemorias();
    const std::lock_guard<std::mutex> bloqueo(memorias.m);
    const auto it = memorias.archivos.find(sArchivo);
    struct stat despues {};
    if (it == memorias.archivos.end() || !it->bValida || ::fstat(iDescriptor, &despues) != 0)
        return;
    const tEstado a = fEstado(antes), d = fEstado(despues);
    // On a clock of whole seconds another program's edit just after this append would leave the
    // file's state as the logger saw it: there the reader looks at the file anew.
    const bool bFino = fbTiemposFinos(d);
    if (it->bConfiable && it->estado == a) {
        // Nobody changed the file since the reader saw it, and the logger only appended: the
        // reader's memory holds, and the bytes appended are looked at at the next reading.
        it->estado = d;
        it->bConfiable = bFino;
    }
    it->registrado = d;
    it->bRegistrado = bFino;
}

bool LectorTendencia::abrir(const QString& sArchivo) { return abrir(sArchivo, tFechaHora{}); }

bool LectorTendencia::abrir(const QString& sArchivo, const tFechaHora& fDesde)
{
    m_iPos = 0;
    m_bSalto = false;
    char sDesde[kLargoSello];
    if (fbSelloDe(fDesde, sDesde)) {
        // A file that another program changes while it is read is read again.
        for (int iVez = 0; iVez < 3; ++iVez) {
            const eLectura r = leerDesde(sArchivo, sDesde);
            if (r != eLectura::Cambiado)
                return r == eLectura::Leido;
        }
    }
    m_bSalto = false;
    const Descriptor f(sArchivo);
    struct stat st {};
    if (f.d < 0 || ::fstat(f.d, &st) != 0) {
        m_datos.resize(0);
        return false;
    }
    return leer(f.d, 0, st.st_size);
}

bool LectorTendencia::leer(int d, qint64 iDesde, qint64 iHasta)
{
    // The buffer keeps its capacity from file to file.
    m_datos.resize(iHasta - iDesde);
    const qint64 n = flLeer(d, iDesde, m_datos.data(), m_datos.size());
    m_datos.resize(qMax<qint64>(n, 0));
    return n >= 0;
}

LectorTendencia::eLectura LectorTendencia::leerDesde(const QString& sArchivo, const char* sDesde)
{
    // The moment before the file is looked at: a state already settled then holds against any
    // later change.
    timespec tAhora {};
    clock_gettime(CLOCK_REALTIME, &tAhora);
    const Descriptor f(sArchivo);
    struct stat st {};
    if (f.d < 0 || ::fstat(f.d, &st) != 0) {
        m_datos.resize(0);
        return eLectura::Fallo;
    }
    const tEstado estado = fEstado(st);
    const qint64 iTamano = estado.iTamano;

    Memorias& memorias = LasMemorias();
    const std::lock_guard<std::mutex> bloqueo(memorias.m);
    if (memorias.archivos.size() > 1024)
        memorias.archivos.clear();
    tMemoriaTendencia& o = memorias.archivos[sArchivo];
    // The memory holds only for the file in the state it knows, reached by nobody but the
    // logger's appends: a file changed in any other way (edited in place, replaced, cut, grown
    // by another program) is looked at whole again.
    const bool bConocida = o.bValida && o.bConfiable && o.estado == estado;
    if (!bConocida) {
        o.olvidar();
        o.bValida = true;
        o.estado = estado;
    }
    // A file seen anew is looked at whole; a known one only in the bytes the logger appended.
    if (iTamano > o.iRevisado) {
        const eLectura r = revisar(f.d, o, iTamano);
        if (r != eLectura::Leido) {
            o.olvidar();
            m_datos.resize(0);
            return r;
        }
    }
    const int d = f.d;
    auto fLeer = [d](qint64 i, char* p, qint64 l) { return flLeer(d, i, p, l); };
    QVarLengthArray<std::pair<qint64, qint64>, 8> partes;
    srPartesDesde(o, fLeer, iTamano, sDesde, partes, m_bSalto);
    qint64 iLargo = 0;
    for (const auto& [a, b] : partes)
        iLargo += b - a;
    m_datos.resize(iLargo);
    iLargo = 0;
    for (const auto& [a, b] : partes) {
        const qint64 n = flLeer(f.d, a, m_datos.data() + iLargo, b - a);
        if (n < 0) {
            o.olvidar();
            m_datos.resize(0);
            return eLectura::Fallo;
        }
        iLargo += n;
        if (n < b - a)
            break;
    }
    m_datos.resize(iLargo);
    // What was read is the file as it was looked at, if nobody changed it meanwhile.
    struct stat stDespues {};
    if (::fstat(f.d, &stDespues) != 0 || !(fEstado(stDespues) == estado)) {
        o.olvidar();
        return eLectura::Cambiado;
    }
    // A state seen just after a change may hide another made within the same tick of the file
    // system's clock; unless that change was the logger's own append, the file is looked at
    // whole again next time.
    if (!bConocida)
        o.bConfiable = fbAsentado(estado, tAhora) || (o.bRegistrado && o.registrado == estado);
    return eLectura::Leido;
}

LectorTendencia::eLectura LectorTendencia::revisar(int iDescriptor, tMemoriaTendencia& o, qint64 iTamano)
{
    // Block by block, each looked at while the processor still holds it from its copy; a line
    // that runs past a block's end is carried on to the next.
    thread_local QByteArray bloque;
    if (bloque.size() < kBloque)
        bloque.resize(kBloque);
    tClave u = fClave(o.aUltimo);   // 0 before the first stamp
    qint64 iLeido = o.iRevisado, iArrastre = 0;
    while (iLeido < iTamano) {
        if (iArrastre == bloque.size())
            bloque.resize(bloque.size() * 2);   // a line longer than a block
        char* b = bloque.data();
        const qint64 n = flLeer(iDescriptor, iLeido, b + iArrastre, qMin<qint64>(bloque.size() - iArrastre, iTamano - iLeido));
        if (n <= 0)
            return n < 0 ? eLectura::Fallo : eLectura::Cambiado;   // an error, or a file cut while read
        iLeido += n;
        const qint64 iVisto = flRevisarLineas(o, b, iArrastre + n, u);
        o.iRevisado += iVisto;
        iArrastre += n - iVisto;
        memmove(b, b + iVisto, size_t(iArrastre));
    }
    srGuardarClave(u, o.aUltimo);
    return eLectura::Leido;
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
