#include "polling/formateo.h"

#include "catalogue/modelo.h"
#include "platform/numeros.h"
#include "polling/decodificacion.h"
#include "polling/historico.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"

#include <charconv>
#include <cmath>

QString fsNumeroConDecimales(double d, int iDecimales)
{
    if (!std::isfinite(d))
        return plataforma::fsNumero(d);
    char buffer[400];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, iDecimales);
    if (r.ec != std::errc())
        return plataforma::fsNumero(d);
    const char *p = buffer;
    if (*p == '-') {
        bool bCero = true;
        for (const char *q = p + 1; q < r.ptr; ++q)
            if (*q >= '1' && *q <= '9') { bCero = false; break; }
        if (bCero)
            ++p;   // -0.00 shows as 0.00
    }
    return QString::fromLatin1(p, int(r.ptr - p));
}

RolColor frColorSegunLectura(const tPropiedad &p, bool bConectado, bool bMostrable)
{
    if (p.bTipoSinControles)
        return RolColor::SinCambio;
    // A history record shows only once read, like any value: the colour and the text it was read
    // with are written together, with no wait for the relay between them.
    return bConectado && p.bInicializado && bMostrable ? RolColor::Letra : RolColor::Fondo;
}

namespace {

int fiIndice(ControlValor c) { return c == ControlValor::Lbl_Valor ? 0 : 1; }

bool fbTieneControl(const tPropiedad &p, ControlValor c)
{
    if (p.bTipoSinControles)
        return false;
    return c == ControlValor::Lbl_Valor ? p.bCargadoEtiquetaValor : p.bCargadoEnumerado;
}

}

void srFijarTextoPropiedad(tPropiedad &p, ControlValor c, qint16 iC, const QString &s)
{
    if (!fbTieneControl(p, c))
        return;
    const int n = fiIndice(c);
    if (p.Mostrado.bTextoConocido[n] && p.Mostrado.sTexto[n] == s)
        return;
    p.Mostrado.sTexto[n] = s;
    p.Mostrado.bTextoConocido[n] = true;
    Vista().srFijarTexto(c, iC, s);
}

void srFijarColorLetraPropiedad(tPropiedad &p, ControlValor c, qint16 iC, qint32 lColor)
{
    if (!fbTieneControl(p, c))
        return;
    const int n = fiIndice(c);
    if (p.Mostrado.bColorConocido[n] && p.Mostrado.lColorLetra[n] == lColor)
        return;
    p.Mostrado.lColorLetra[n] = lColor;
    p.Mostrado.bColorConocido[n] = true;
    Vista().srFijarColorLetra(c, iC, lColor);
}

void srOlvidarVistaMostrada()
{
    for (tGrupo &g : aGrupos)
        for (tPropiedad &p : g.Propiedades)
            p.Mostrado = tVistaMostrada();
}

void srColorSegunLectura(qint16 i, qint16 k, ControlValor c, qint16 iC)
{
    tPropiedad *p = fpPropiedad(i, k);
    if (!p)
        return;
    switch (frColorSegunLectura(*p, bConectado, fbFilaMostrable(i, *p))) {
    case RolColor::Letra:
        srFijarColorLetraPropiedad(*p, c, iC, tPreferencias.lColorLetra);
        break;
    case RolColor::Fondo:
        if (fbTieneControl(*p, c))
            srFijarColorLetraPropiedad(*p, c, iC, Vista().flColorFondo(c, iC));
        break;
    case RolColor::SinCambio:
        break;
    }
    if (!p->bInicializado)
        Vista().srMostrarMensajeLeyendo(true);
}

std::optional<QString> fsMostrarValor(tPropiedad &p, tPropiedad *pAnterior)
{
    std::optional<QString> sTexto;
    const bool bEtiqueta = p.bCargadoEtiquetaValor && !p.bTipoSinControles;
    const QString sUnidad = QLatin1Char(' ') + p.sUnidadMostrada;
    switch (p.iTipoValor) {
    case 4:
        p.dValor = p.dValorFlotante;
        if (bEtiqueta)
            sTexto = fsNumeroConDecimales(p.dValor, 4) + sUnidad;
        p.dValorGrafico = p.dValor;
        break;
    case 2:
    case 3:
    case 5:
        p.cyValor = p.cyValorMascara;
        if (bEtiqueta)
            sTexto = p.cyValor.fsTexto() + sUnidad;
        p.dValorGrafico = p.cyValor.aDouble();
        break;
    default:
        break;
    }
    if (p.iModoLectura == 16) {
        srDesglosarRegistrosEnBits(p);
        p.cyValor = flBitsANumero(p.iBitInicial, p.iBitFinal);
        if (pAnterior && p.bEncadenarAnterior) {
            const qint64 m = p.iMultiplicadorEncadenado;
            p.cyValorLeido = Moneda::fcSumar(p.cyValorLeido, pAnterior->cyValorLeido.fcPorEntero(m));
            p.cyValorMascara = Moneda::fcSumar(p.cyValorMascara, pAnterior->cyValorMascara.fcPorEntero(m));
            p.cyValor = Moneda::fcSumar(p.cyValor, pAnterior->cyValor.fcPorEntero(m));
        }
        // In this record a duration of exactly 12288 means none.
        if (p.sFormato == QLatin1String("E15.5") && p.cyValor.unidades() == qint64(12288) * 10000) {
            p.cyValor = Moneda();
            p.cyValorLeido = Moneda();
            p.cyValorMascara = Moneda();
        }
        if (bEtiqueta)
            sTexto = p.cyValor.fsTexto() + sUnidad;
        p.dValorGrafico = p.cyValor.aDouble();
    }
    return sTexto;
}

void srMostrarValor(qint16 i, qint16 k, qint16 iC)
{
    tPropiedad *p = fpPropiedad(i, k);
    if (!p)
        return;
    srColorSegunLectura(i, k, ControlValor::Lbl_Valor, iC);
    tPropiedad *pAnterior = k > 0 ? &aGrupos[i].Propiedades[k - 1] : nullptr;
    if (const auto s = fsMostrarValor(*p, pAnterior))
        srFijarTextoPropiedad(*p, ControlValor::Lbl_Valor, iC, *s);
}

QString fsMostrarEnumerado(tPropiedad &p)
{
    // A field of a block record lives in the block, whether or not it is a range element.
    if (p.iModoLectura == 16) {
        srDesglosarRegistrosEnBits(p);
        p.cyValor = flBitsANumero(p.iBitInicial, p.iBitFinal);
    } else {
        p.cyValor = p.cyValorMascara;
    }
    const double v = p.cyValor.aDouble();
    const int n = qMin<qsizetype>(p.iNumeroOpciones, qMin(p.dOpciones.size(), p.sOpciones.size()));
    QString sTexto;
    bool bHallado = false;
    for (int j = 0; j < n; ++j) {
        if (p.dOpciones[j] == v) {   // the last matching option wins
            sTexto = p.sOpciones[j];
            bHallado = true;
        }
    }
    if (!bHallado)
        sTexto = p.sTextoFueraDeRango.isEmpty()
            ? QStringLiteral("<Indefinido>")
            : p.cyValor.fsTexto() + QLatin1Char(':') + p.sTextoFueraDeRango;
    p.dValorGrafico = v;
    return sTexto;
}

void srMostrarEnumerado(qint16 i, qint16 k, qint16 iC)
{
    tPropiedad *p = fpPropiedad(i, k);
    if (!p)
        return;
    // The value first: the colour rule does not depend on it, and the caption follows it.
    const QString s = fsMostrarEnumerado(*p);
    srColorSegunLectura(i, k, ControlValor::Enumerado, iC);
    srFijarTextoPropiedad(*p, ControlValor::Enumerado, iC, s);
}
