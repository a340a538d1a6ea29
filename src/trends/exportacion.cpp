#include "trends/exportacion.h"

#include "platform/mensajes.h"
#include "platform/texto.h"
#include "trends/form_guardar_datos.h"
#include "trends/grafico.h"
#include "trends/tendencias.h"

#include <QFile>
#include <QVector>

#include <limits>
#include <memory>
#include <tuple>
#include <vector>

qint32 lPasoExportacion = 60;
QString sArchivoExportacion;

namespace {
// A cell as a record text (quoted, no quote or line break inside), then its comma.
QByteArray celda(const QString& s) { return plataforma::EscritorRegistro().texto(s).linea().toLatin1() + ','; }
}

QString fsValorExportado(double d)
{
    QString s = QString::number(d, 'f', 5);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

void srRemuestrearTendencias(qint32 lDia, qint32 lMes, qint32 lAnno, qint32 lHora, qint32 lMinuto)
{
    if (lPasoExportacion < 1)
        return;
    const tFechaHora inicio{lAnno, lMes, lDia, lHora, lMinuto, 0};
    const QString sCarpeta = fsCarpetaTendenciasActual();
    LectorTendencia lector;
    for (int i = 0; i < iNumeroVariablesGrafico && i < aVariablesGrafico.size(); ++i) {
        const tVariableGrafico& v = aVariablesGrafico[i];
        if (!v.bSeleccionada)
            continue;
        const QString sArchivo = fsArchivoTendencia(sCarpeta, v.sNombre);
        if (sArchivo.isEmpty())
            continue;
        QFile trabajo(sArchivo + QStringLiteral(".res"));
        if (!trabajo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;   // no device folder: the series counts as one without lines
        if (!lector.abrir(sArchivo))
            continue;
        QByteArray salida;
        qint64 tc = 0;
        bool bAncla = false;
        double dTiempoAncla = 0, dValorAncla = 0;
        tMuestraTendencia m;
        SegundosDesde segundos(inicio);
        while (lector.siguiente(m)) {
            const qint32 t = segundos(m.f);
            if (t == -1)
                continue;
            if (!bAncla) {
                bAncla = true;
                dTiempoAncla = t;
                dValorAncla = m.dValor;
            } else if (dTiempoAncla <= tc && tc <= t) {
                const double dValor = fdInterpolar(dTiempoAncla, dValorAncla, t, m.dValor, double(tc));
                const qint32 lOffset = static_cast<qint32>(qMin<qint64>(tc, std::numeric_limits<qint32>::max()));
                salida += '"' + fsSumarSegundos(lOffset, inicio, false).toLatin1() + ';'
                    + fsTextoValorTendencia(dValor).toLatin1() + "\"\r\n";
                tc += lPasoExportacion;
                dTiempoAncla = t;
                dValorAncla = m.dValor;
            } else if (tc < dTiempoAncla) {
                // Whole steps up to the anchor, in one go.
                const qint64 lFalta = qint64(dTiempoAncla) - tc;
                tc += (lFalta + lPasoExportacion - 1) / lPasoExportacion * lPasoExportacion;
            }
        }
        trabajo.write(salida);
    }
}

bool fbGuardarDatosGrafico()
{
    if (iNumeroVariablesGrafico < 1)
        return true;
    // The window as the chart draws it: the combos read, and a start without a date taken as the
    // last hour, or no sample would lie after it and the export would hold no data.
    srLeerFechasGrafico();
    if (fbVolverAUltimaHora())
        srDibujarGrafico();
    srRemuestrearTendencias(lDiaInicio, lMesInicio, lAnnoInicio, lHoraInicio, lMinutoInicio);
    const QString sCarpeta = fsCarpetaTendenciasActual();

    struct tColumna {
        std::unique_ptr<LectorTendencia> lector;
        tMuestraTendencia m;
        bool bTiene = false;   // m holds the series' next work line
    };
    std::vector<tColumna> columnas;
    QByteArray salida = celda(QStringLiteral("Fecha"));
    for (int i = 0; i < iNumeroVariablesGrafico && i < aVariablesGrafico.size(); ++i) {
        const tVariableGrafico& v = aVariablesGrafico[i];
        if (!v.bSeleccionada)
            continue;
        tColumna c;
        c.lector = std::make_unique<LectorTendencia>();
        const QString sArchivo = fsArchivoTendencia(sCarpeta, v.sNombre);
        c.bTiene = !sArchivo.isEmpty() && c.lector->abrir(sArchivo + QStringLiteral(".res")) && c.lector->siguiente(c.m);
        columnas.push_back(std::move(c));
        salida += celda(v.sNombre);
    }
    salida += "\r\n";
    // One row per grid time, oldest first: every work file runs on the same grid from the start
    // minute, so a row joins the values stamped with its time, and a series without a value at
    // that time (a gap, a later start, its end) gets "----" there.
    const auto fbAntes = [](const tFechaHora& a, const tFechaHora& b) {
        return std::tie(a.lAnno, a.lMes, a.lDia, a.lHora, a.lMinuto, a.lSegundo)
            < std::tie(b.lAnno, b.lMes, b.lDia, b.lHora, b.lMinuto, b.lSegundo);
    };
    qint64 lFilas = 0;
    for (;;) {
        const tFechaHora* pHora = nullptr;
        for (const tColumna& c : columnas)
            if (c.bTiene && (!pHora || fbAntes(c.m.f, *pHora)))
                pHora = &c.m.f;
        if (!pHora)
            break;
        const tFechaHora f = *pHora;
        salida += celda(fsTextoFecha(f, true));
        for (tColumna& c : columnas) {
            if (c.bTiene && c.m.f == f) {
                salida += celda(fsValorExportado(c.m.dValor));
                c.bTiene = c.lector->siguiente(c.m);
            } else {
                salida += celda(QStringLiteral("----"));
            }
        }
        salida += "\r\n";
        ++lFilas;
    }
    // The closing row: every series ended.
    for (std::size_t k = 0; k < columnas.size(); ++k)
        salida += celda(QStringLiteral("----"));
    salida += "\r\n";
    QFile f(sArchivoExportacion);
    const bool bBien = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(salida) == salida.size();
    f.close();
    if (!bBien || f.error() != QFileDevice::NoError) {
        plataforma::MsgBox("No se pudo guardar el archivo " + sArchivoExportacion);
        return false;
    }
    if (lFilas == 0 && !columnas.empty())
        plataforma::MsgBox(QStringLiteral("El archivo ") + sArchivoExportacion
                           + QStringLiteral(" no tiene datos: las variables seleccionadas no tienen muestras desde el inicio del gráfico."));
    return true;
}

void srGuardarDatosGrafico() { fbGuardarDatosGrafico(); }

void srMostrarGuardarDatos(const QString& sDirectorioReportes)
{
    FormGuardarDatos dialogo(sDirectorioReportes);
    dialogo.exec();
}
