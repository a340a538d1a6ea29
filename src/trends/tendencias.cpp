#include "trends/tendencias.h"

#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "platform/carpeta.h"
#include "platform/numeros.h"
#include "state/estado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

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

void srRegistrarTendencia(qint16 i, qint16 k, const QString& sFechaHora)
{
    if (i < 0 || i >= iNumeroGrupos || i >= aGrupos.size())
        return;
    if (iEquipoSeleccionado < 0 || iEquipoSeleccionado >= aEquipos.size())
        return;
    const QString& sNombreModelo = Identificacion.sNombreModelo;
    if (sNombreModelo == kMarcaSinModelo)
        return;
    const QString sModelo = fsNombreArchivoSeguro(sNombreModelo);
    const QString sDispositivo = fsNombreArchivoSeguro(aEquipos[iEquipoSeleccionado].sNombre);
    if (sModelo.isEmpty() || sDispositivo.isEmpty())
        return;
    // The trend root is part of the installed tree: mkdir (not mkpath) leaves a missing root missing.
    QDir raiz(fsCarpetaTendencias());
    if (!raiz.exists())
        return;
    if (!raiz.exists(sModelo) && !raiz.mkdir(sModelo))
        return;
    const QString sCarpetaModelo = raiz.filePath(sModelo);
    QDir modelo(sCarpetaModelo);
    if (!modelo.exists(sDispositivo) && !modelo.mkdir(sDispositivo))
        return;

    const tGrupo& g = aGrupos[i];
    if (g.sNombre != QLatin1String("MONITOREO") && g.sNombre != QLatin1String("MEDICIONES") && i != iGrupoMediciones)
        return;
    if (k < 0 || k >= g.iNumeroPropiedades || k >= g.Propiedades.size())
        return;
    const tPropiedad& p = g.Propiedades[k];
    const QString sArchivo = fsArchivoTendencia(modelo.filePath(sDispositivo), p.sNombre);
    if (sArchivo.isEmpty())
        return;
    fbAgregarMuestraTendencia(sArchivo, sFechaHora, p.dValorGrafico);
}

bool fbAgregarMuestraTendencia(const QString& sArchivo, const QString& sFechaHora, double dValor)
{
    srLimitarArchivoTendencia(sArchivo);
    QFile f(sArchivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray linea = '"' + sFechaHora.toLatin1() + ';' + fsTextoValorTendencia(dValor).toLatin1() + "\"\r\n";
    const bool bBien = f.write(linea) == linea.size();
    f.close();
    return bBien && f.error() == QFileDevice::NoError;
}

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
    // The quotes go; field 0 runs to the first ';', field 1 to the next one.
    const char* s = p + 1;
    const qsizetype l = n - 2;
    qsizetype iPuntoYComa = 0;
    while (iPuntoYComa < l && s[iPuntoYComa] != ';')
        ++iPuntoYComa;
    const char* sello = s;
    const qsizetype lSello = iPuntoYComa;
    const char* valor = s + iPuntoYComa + 1;
    qsizetype lValor = 0;
    if (iPuntoYComa < l)
        while (iPuntoYComa + 1 + lValor < l && valor[lValor] != ';')
            ++lValor;
    auto pieza = [&](qsizetype iDesde, qsizetype iLargo) -> qint32 {
        if (iDesde >= lSello)
            return 0;
        return piezaSello(sello + iDesde, qMin(iLargo, lSello - iDesde));
    };
    m.f.lAnno = pieza(0, 4);
    m.f.lMes = pieza(4, 2);
    m.f.lDia = pieza(6, 2);
    m.f.lHora = pieza(8, 2);
    m.f.lMinuto = pieza(10, 2);
    m.f.lSegundo = pieza(12, 2);
    if (lValor >= 2 && valor[0] == '"' && valor[lValor - 1] == '"') {
        ++valor;
        lValor -= 2;
    }
    m.dValor = fdNumeroInicial(valor, lValor);
    return true;
}

bool LectorTendencia::abrir(const QString& sArchivo)
{
    m_iPos = 0;
    QFile f(sArchivo);
    if (!f.open(QIODevice::ReadOnly)) {
        m_datos.resize(0);
        return false;
    }
    // The buffer keeps its capacity from file to file.
    const qint64 iTamano = f.size();
    m_datos.resize(iTamano);
    const qint64 iLeido = iTamano > 0 ? f.read(m_datos.data(), iTamano) : 0;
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
