#include "platform/texto.h"

#include "platform/archivos.h"
#include "platform/numeros.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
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
    m_sTexto = QString::fromLatin1(f.readAll());
    return true;
}

void LectorRegistros::abrirTexto(const QString& sTexto, const QString& sRuta)
{
    m_sRuta = sRuta;
    m_sTexto = sTexto;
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
    return int(qMin<qsizetype>(m_sTexto.count(QLatin1Char('\n')) + 1, std::numeric_limits<int>::max()));
}

void LectorRegistros::fijarError(const QString& s)
{
    m_sError = s;
}

// Items are views into the text read: nothing is copied until a caller keeps a text.
bool LectorRegistros::siguienteItem(QStringView& item, bool& bEntreComillas)
{
    item = QStringView();
    bEntreComillas = false;
    const QChar* t = m_sTexto.constData();
    const int n = int(m_sTexto.size());
    // Blanks before an item; line ends too unless a comma has just promised an item.
    while (m_iPos < n) {
        const QChar c = t[m_iPos];
        if (esBlanco(c)) {
            ++m_iPos;
        } else if (!m_bTrasComa && esFinDeLinea(c)) {
            if (c == '\r' && m_iPos + 1 < n && t[m_iPos + 1] == '\n')
                ++m_iPos;
            ++m_iPos;
            ++m_iLinea;
        } else {
            break;
        }
    }
    if (m_iPos >= n || (!m_bTrasComa && fin())) {
        if (m_bTrasComa) {   // "a," at the very end: the empty last item
            m_iLineaItem = m_iLinea;
            m_bTrasComa = false;
            return true;
        }
        // The error names the line of the last item read: where the record was cut short.
        m_iPos = n;
        fijarError(QStringLiteral("el archivo termina dentro de un registro"));
        return false;
    }
    m_iLineaItem = m_iLinea;

    if (t[m_iPos] == '"') {
        const int cierre = int(m_sTexto.indexOf('"', m_iPos + 1));
        if (cierre < 0) {
            m_iPos = n;
            m_bTrasComa = false;
            fijarError(QStringLiteral("falta la comilla que cierra un texto"));
            return false;
        }
        item = QStringView(t + m_iPos + 1, cierre - m_iPos - 1);
        // Line ends inside a quoted text still count as lines.
        for (qsizetype i = 0; i < item.size(); ++i) {
            if (item[i] == '\n' || (item[i] == '\r' && (i + 1 >= item.size() || item[i + 1] != '\n')))
                ++m_iLinea;
        }
        m_iPos = cierre + 1;
        while (m_iPos < n && t[m_iPos] != ',' && !esFinDeLinea(t[m_iPos]))
            ++m_iPos;
        bEntreComillas = true;
    } else {
        const int inicio = m_iPos;
        while (m_iPos < n && t[m_iPos] != ',' && !esFinDeLinea(t[m_iPos]))
            ++m_iPos;
        int final = m_iPos;
        while (final > inicio && esBlanco(t[final - 1]))
            --final;
        item = QStringView(t + inicio, final - inicio);
    }

    m_bTrasComa = false;
    if (m_iPos < n) {
        const QChar c = t[m_iPos];
        if (c == ',') {
            ++m_iPos;
            m_bTrasComa = true;
        } else {
            if (c == '\r' && m_iPos + 1 < n && t[m_iPos + 1] == '\n')
                ++m_iPos;
            ++m_iPos;
            ++m_iLinea;
        }
    }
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
    if (bComillas) {
        d = fdValorTexto(item);
    } else if (item.isEmpty()
               || item.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) {
        return true;
    } else if (item.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) {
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
