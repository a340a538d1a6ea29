#include "trends/exportacion.h"

#include "platform/mensajes.h"
#include "trends/form_guardar_datos.h"
#include "trends/grafico.h"
#include "trends/tendencias.h"

#include <QFile>
#include <QVector>

#include <limits>
#include <memory>
#include <vector>

qint32 lPasoExportacion = 60;
QString sArchivoExportacion;

namespace {
QByteArray celda(const QString& s) { return '"' + s.toLatin1() + "\","; }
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
    srRemuestrearTendencias(lDiaInicio, lMesInicio, lAnnoInicio, lHoraInicio, lMinutoInicio);
    const QString sCarpeta = fsCarpetaTendenciasActual();

    struct tColumna {
        std::unique_ptr<LectorTendencia> lector;
        bool bAbierto = false;
        bool bTerminada = false;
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
        c.bAbierto = !sArchivo.isEmpty() && c.lector->abrir(sArchivo + QStringLiteral(".res"));
        columnas.push_back(std::move(c));
        salida += celda(v.sNombre);
    }
    salida += "\r\n";
    // Rows by line position, until a row in which every series has ended.
    for (;;) {
        QByteArray fila;
        QByteArray valores;
        bool bFecha = false;
        bool bTodas = true;
        for (tColumna& c : columnas) {
            tMuestraTendencia m;
            if (c.bTerminada || !c.bAbierto || !c.lector->siguiente(m)) {
                c.bTerminada = true;
                valores += celda(QStringLiteral("----"));
                continue;
            }
            bTodas = false;
            // The date comes from the first series that still has a line, so the columns stay put.
            if (!bFecha) {
                bFecha = true;
                fila += celda(fsTextoFecha(m.f, true));
            }
            valores += celda(fsValorExportado(m.dValor));
        }
        salida += fila + valores + "\r\n";
        if (bTodas)
            break;
    }
    QFile f(sArchivoExportacion);
    const bool bBien = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(salida) == salida.size();
    f.close();
    if (!bBien || f.error() != QFileDevice::NoError) {
        plataforma::MsgBox("No se pudo guardar el archivo " + sArchivoExportacion);
        return false;
    }
    return true;
}

void srGuardarDatosGrafico() { fbGuardarDatosGrafico(); }

void srMostrarGuardarDatos(const QString& sDirectorioReportes)
{
    FormGuardarDatos dialogo(sDirectorioReportes);
    dialogo.exec();
}
