#include "reports/textos_reporte.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "platform/texto.h"
#include "polling/formateo.h"
#include "polling/historico.h"

qint16 iColumnaTablaAnterior = 0;

namespace {
QString fsEnumeracion(const tPropiedad& p)
{
    QString sTexto;
    bool bHallado = false;
    const double dValor = p.cyValor.aDouble();
    for (int j = 0; j < p.iNumeroOpciones && j < p.dOpciones.size() && j < p.sOpciones.size(); ++j) {
        // Every equal option replaces the text found so far: the later one wins.
        if (p.dOpciones[j] == dValor) {
            sTexto = p.sOpciones[j];
            bHallado = true;
        }
    }
    if (bHallado) return sTexto;
    return p.sTextoFueraDeRango.isEmpty() ? QStringLiteral("<Indefinido>") : p.sTextoFueraDeRango;
}
}

std::optional<QString> fsTextoReporte(const tPropiedad& p, bool bCelda)
{
    switch (p.iControlLectura) {
    case 8:
        return p.sValorTexto;
    case 1: case 2: case 16: case 32:
        break;
    default:
        return std::nullopt;
    }
    switch (p.iTipoValor) {
    case 1: {
        const bool bActivo = p.cyValor.unidades() != 0;
        if (bCelda) return bActivo ? QStringLiteral("V") : QStringLiteral("F");
        return bActivo ? QStringLiteral("Activo") : QStringLiteral("Inactivo");
    }
    case 4: {
        const QString s = fsNumeroConDecimales(p.dValor, 2);
        return bCelda ? s : s + ' ' + p.sUnidadMostrada;
    }
    case 2: case 3: case 5:
        if (p.iControlLectura == 16) return fsEnumeracion(p);
        return bCelda ? p.cyValor.fsTexto() : p.cyValor.fsTexto() + ' ' + p.sUnidadMostrada;
    default:
        return std::nullopt;
    }
}

void srEscribir(QStringList& archivo, const QString& sCadena)
{
    archivo << plataforma::EscritorRegistro().texto(sCadena).linea();
}

void srEscribir2(QStringList& archivo, const QString& sCadena, const QString& sCadena2)
{
    archivo << plataforma::EscritorRegistro().texto(sCadena).texto(sCadena2).linea();
}

void srRutinasReporte(qint16 i, qint16 k, QStringList& archivo)
{
    const tPropiedad& p = aGrupos[i].Propiedades[k];
    const std::optional<QString> sTexto = fsTextoReporte(p, false);
    if (!sTexto) return;
    srEscribir2(archivo, p.sNombre, *sTexto);
}

void srRutinaReporteTabla(qint16 i, qint16 k, QStringList& archivo, QString& sLinea, qint32& iDireccionAnterior,
                          qint16 iAuxHistoricoDivisiones, qint16& iColumna)
{
    const tGrupo& g = aGrupos[i];
    const tPropiedad& p = g.Propiedades[k];

    bool bNuevaFila = false;
    if (p.lDireccion != -1) {
        if (p.bDireccionDeBase)
            bNuevaFila = p.iColumnaTabla < iColumnaTablaAnterior;
        else
            bNuevaFila = p.bRango && p.lDireccion != iDireccionAnterior;
    }
    if (bNuevaFila) {
        if (k > 0 && !sLinea.isEmpty() && g.Propiedades[k - 1].iIndiceRango == 0) {
            QString sEncabezado;
            for (int j = qMax(0, k - iColumna); j <= k - 1; ++j) {
                const QString& sNombre = g.Propiedades[j].sNombre;
                const int iPunto = sNombre.indexOf('.');
                sEncabezado += (iPunto < 0 ? sNombre : sNombre.mid(iPunto + 1)) + ';';
            }
            srEscribir(archivo, sEncabezado);
        }
        if (!sLinea.isEmpty()) srEscribir(archivo, sLinea);
        sLinea.clear();
        iColumna = 0;
    }

    // In the history table a record is printed only as read after the ring's last change, and only
    // from within the table, as its row shows on screen.
    const bool bFueraDeHistorico = g.sNombre == tConfiguracionHistorico.sGrupoHistorico
        && (k / qMax<qint16>(1, iAuxHistoricoDivisiones) >= tConfiguracionHistorico.iTotalFallas
            || !(p.bInicializado && fbFilaMostrable(i, p)));
    if (!bFueraDeHistorico) {
        if (const std::optional<QString> sCelda = fsTextoReporte(p, true)) sLinea += *sCelda + ';';
    }

    ++iColumna;
    iDireccionAnterior = p.lDireccion;
    iColumnaTablaAnterior = p.iColumnaTabla;
}
