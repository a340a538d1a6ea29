#include "platform/texto.h"

#include "platform/archivos.h"
#include "platform/numeros.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <cstring>
#include <limits>

namespace plataforma {

namespace {

QByteArray juntarLineas(const QStringList& lineas)
{
    QByteArray datos;
    for (const QString& s : lineas) {
        datos += s.toLatin1();
        datos += "\r\n";
    }
    return datos;
}

bool esBlanco(QChar c) { return c == ' ' || c == '\t'; }
bool esFinDeLinea(QChar c) { return c == '\r' || c == '\n'; }

}

bool fbLeerLineas(const QString& sRuta, QStringList& lineas)
{
    lineas.clear();
    QFile f(sRuta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString texto = QString::fromLatin1(f.readAll());
    int inicio = 0;
    const int n = texto.size();
    for (int i = 0; i < n; ++i) {
        if (texto[i] == '\r' || texto[i] == '\n') {
            lineas.append(texto.mid(inicio, i - inicio));
            if (texto[i] == '\r' && i + 1 < n && texto[i + 1] == '\n')
                ++i;
            inicio = i + 1;
        }
    }
    if (inicio < n)
        lineas.append(texto.mid(inicio));
    return true;
}

bool fbEscribirLineas(const QString& sRuta, const QStringList& lineas)
{
    QSaveFile f(sRuta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray datos = juntarLineas(lineas);
    if (f.write(datos) != datos.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool fbAgregarLineas(const QString& sRuta, const QStringList& lineas)
{
    QFile f(sRuta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray datos = juntarLineas(lineas);
    return f.write(datos) == datos.size();
}

bool fbEscribirConRespaldo(const QString& sRuta, const QByteArray& datos)
{
    return fbGuardarConRespaldo(sRuta, datos, sRuta + QStringLiteral(".bak"));
}

bool fbEscribirLineasConRespaldo(const QString& sRuta, const QStringList& lineas)
{
    return fbEscribirConRespaldo(sRuta, juntarLineas(lineas));
}

// ---- LectorRegistros

bool LectorRegistros::abrir(const QString& sRuta)
{
    abrirTexto(QString(), sRuta);
    QFile f(sRuta);
    if (!f.open(QIODevice::ReadOnly)) {
        fijarError(QStringLiteral("no se puede abrir el archivo"));
        return false;
    }
    const QByteArray datos = f.readAll();
    // Counted on the bytes, where the search is quickest.
    qsizetype iLineas = 1;
    for (const char* p = datos.constData(), *fin = p + datos.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', size_t(fin - p)))) != nullptr; ++p)
        ++iLineas;
    m_sTexto = QString::fromLatin1(datos);
    m_iLineas = iLineas;
    return true;
}

void LectorRegistros::abrirTexto(const QString& sTexto, const QString& sRuta)
{
    m_sRuta = sRuta;
    m_sTexto = sTexto;
    m_iLineas = -1;
    m_iPos = 0;
    m_iLinea = 1;
    m_iLineaItem = 1;
    m_bTrasComa = false;
    m_sError.clear();
}

bool LectorRegistros::fin() const
{
    if (m_bTrasComa)
        return false;
    const QChar* t = m_sTexto.constData();
    for (qsizetype i = m_iPos; i < m_sTexto.size(); ++i) {
        const QChar c = t[i];
        if (!esBlanco(c) && !esFinDeLinea(c) && c != QChar(0x1A))   // Ctrl-Z: old end-of-file mark
            return false;
    }
    return true;
}

int LectorRegistros::cuentaLineas() const
{
    // Line feeds only: a file of lone CRs counts as one line, and its reader grows as it reads.
    if (m_iLineas < 0)
        m_iLineas = m_sTexto.count(QLatin1Char('\n')) + 1;
    return int(qMin<qsizetype>(m_iLineas, std::numeric_limits<int>::max()));
}

void LectorRegistros::fijarError(const QString& s)
{
    m_sError = s;
}

// Items are views into the text read: nothing is copied until a caller keeps a text. Each item is
// one pass over its characters.
bool LectorRegistros::siguienteItem(QStringView& item, bool& bEntreComillas)
{
    item = QStringView();
    bEntreComillas = false;
    const char16_t* const t = reinterpret_cast<const char16_t*>(m_sTexto.constData());
    const qsizetype n = m_sTexto.size();
    qsizetype i = m_iPos;
    // Blanks before an item; line ends too unless a comma has just promised an item.
    for (; i < n; ++i) {
        const char16_t c = t[i];
        if (c == u' ' || c == u'\t')
            continue;
        if (m_bTrasComa || (c != u'\r' && c != u'\n'))
            break;
        if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
            ++i;
        ++m_iLinea;
    }
    m_iPos = int(i);
    if (i >= n || (!m_bTrasComa && fin())) {
        if (m_bTrasComa) {   // "a," at the very end: the empty last item
            m_iLineaItem = m_iLinea;
            m_bTrasComa = false;
            return true;
        }
        // The error names the line of the last item read: where the record was cut short.
        m_iPos = int(n);
        fijarError(QStringLiteral("el archivo termina dentro de un registro"));
        return false;
    }
    m_iLineaItem = m_iLinea;

    if (t[i] == u'"') {
        // Line ends inside a quoted text still count as lines.
        qsizetype j = i + 1;
        int iLineas = 0;
        for (;;) {
            // Most characters sort above the quote and the line ends: one test each.
            while (j < n && t[j] > u'"')
                ++j;
            if (j >= n || t[j] == u'"')
                break;
            if (t[j] == u'\n' || (t[j] == u'\r' && (j + 1 >= n || t[j + 1] != u'\n')))
                ++iLineas;
            ++j;
        }
        if (j >= n) {
            m_iPos = int(n);
            m_bTrasComa = false;
            fijarError(QStringLiteral("falta la comilla que cierra un texto"));
            return false;
        }
        item = QStringView(t + i + 1, j - i - 1);
        m_iLinea += iLineas;
        i = j + 1;
        while (i < n && t[i] != u',' && t[i] != u'\r' && t[i] != u'\n')
            ++i;
        bEntreComillas = true;
    } else {
        const qsizetype inicio = i;
        while (i < n && (t[i] > u',' || (t[i] != u',' && t[i] != u'\r' && t[i] != u'\n')))
            ++i;
        qsizetype final = i;
        while (final > inicio && (t[final - 1] == u' ' || t[final - 1] == u'\t'))
            --final;
        item = QStringView(t + inicio, final - inicio);
    }

    m_bTrasComa = false;
    if (i < n) {
        if (t[i] == u',') {
            ++i;
            m_bTrasComa = true;
        } else {
            if (t[i] == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            ++i;
            ++m_iLinea;
        }
    }
    m_iPos = int(i);
    return true;
}

bool LectorRegistros::leerTexto(QString& s)
{
    QStringView item;
    bool bComillas = false;
    const bool bBien = siguienteItem(item, bComillas);
    s = bBien ? item.toString() : QString();
    return bBien;
}

bool LectorRegistros::leerTexto(QStringView& v)
{
    bool bComillas = false;
    return siguienteItem(v, bComillas);
}

bool LectorRegistros::leerNumero(double& d)
{
    QStringView item;
    bool bComillas = false;
    d = 0;
    if (!siguienteItem(item, bComillas))
        return false;
    // Only an item that starts with '#' can be a logical value.
    if (bComillas) {
        d = fdValorTexto(item);
    } else if (item.isEmpty()
               || (item.front() == u'#' && item.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)) {
        return true;
    } else if (item.front() == u'#' && item.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) {
        d = -1;
        return true;
    } else if (!fbLeerNumero(item, d)) {
        d = 0;
        fijarError(QStringLiteral("número no válido: ") + item.toString());
        return false;
    }
    // Beyond a double: no field holds such a value.
    if (std::isinf(d)) {
        d = 0;
        fijarError(QStringLiteral("número fuera de rango: ") + item.toString());
        return false;
    }
    return true;
}

bool LectorRegistros::leerDouble(double& d)
{
    return leerNumero(d);
}

bool LectorRegistros::leerEntero16(qint16& i)
{
    double d = 0;
    i = 0;
    if (!leerNumero(d))
        return false;
    const qint64 l = flRedondearPar(d);
    if (std::isnan(d) || l < -32768 || l > 32767) {
        fijarError(QStringLiteral("número fuera de rango: ") + fsNumero(d));
        return false;
    }
    i = static_cast<qint16>(l);
    return true;
}

bool LectorRegistros::leerEntero32(qint32& l)
{
    double d = 0;
    l = 0;
    if (!leerNumero(d))
        return false;
    const qint64 r = flRedondearPar(d);
    if (std::isnan(d) || r < -2147483648LL || r > 2147483647LL) {
        fijarError(QStringLiteral("número fuera de rango: ") + fsNumero(d));
        return false;
    }
    l = static_cast<qint32>(r);
    return true;
}

bool LectorRegistros::leerBooleano(bool& b)
{
    QStringView item;
    bool bComillas = false;
    b = false;
    if (!siguienteItem(item, bComillas))
        return false;
    const QStringView s = item.trimmed();
    if (s.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        b = true;
        return true;
    }
    if (s.isEmpty() || s.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return true;
    double d = 0;
    if (!fbLeerNumero(s, d)) {
        fijarError(QStringLiteral("valor lógico no válido: ") + item.toString());
        return false;
    }
    b = d != 0;
    return true;
}

bool LectorRegistros::saltarItems(int iCuantos)
{
    QStringView item;
    bool bComillas = false;
    for (int i = 0; i < iCuantos; ++i)
        if (!siguienteItem(item, bComillas))
            return false;
    return true;
}

int LectorRegistros::linea() const { return m_iLineaItem; }

QString LectorRegistros::error() const { return m_sError; }

QString LectorRegistros::mensajeError() const
{
    return QStringLiteral("Error en el archivo ") + m_sRuta + QStringLiteral(", línea ")
        + fsNumeroEntero(m_iLineaItem) + QStringLiteral(": ") + m_sError;
}

// ---- EscritorRegistro

void EscritorRegistro::separar()
{
    if (!m_bPrimero)
        m_sLinea += ',';
    m_bPrimero = false;
}

EscritorRegistro& EscritorRegistro::texto(const QString& s)
{
    separar();
    QString t = s;
    t.replace('"', '\'');
    // A line break inside a text would split the record in two for any other reader.
    t.replace('\r', ' ');
    t.replace('\n', ' ');
    m_sLinea += '"' + t + '"';
    return *this;
}

EscritorRegistro& EscritorRegistro::entero(qint64 i)
{
    separar();
    m_sLinea += fsNumeroEntero(i);
    return *this;
}

EscritorRegistro& EscritorRegistro::numero(double d)
{
    separar();
    m_sLinea += fsNumero(d);
    return *this;
}

EscritorRegistro& EscritorRegistro::booleano(bool b)
{
    separar();
    m_sLinea += b ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    return *this;
}

}
