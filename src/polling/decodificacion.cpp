#include "polling/decodificacion.h"

#include "catalogue/modelo.h"
#include "catalogue/identificacion_modelo.h"
#include "platform/numeros.h"

#include <bit>
#include <limits>
#include <optional>

std::array<quint8, kUltimaPosicionImagen + 1> aBitsImagen{};

tPropiedad *fpPropiedad(qint16 i, qint16 k)
{
    if (i < 0 || i >= aGrupos.size() || k < 0 || k >= aGrupos[i].Propiedades.size())
        return nullptr;
    return &aGrupos[i].Propiedades[k];
}

namespace {

// A register value as its 16-bit pattern; none when it is no 16-bit value either way.
std::optional<quint16> fuPatron16(qint32 lRegistro)
{
    qint64 v = lRegistro;
    if (v > 32767)
        v -= 65536;
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<quint16>(v & 0xFFFF);
}

}

double fdConvertirAFlotante(qint32 lRegistroAlto, qint32 lRegistroBajo, const QString &sNombreModelo,
                            bool bVersion228OMayor)
{
    const auto alto = fuPatron16(lRegistroAlto);
    const auto bajo = fuPatron16(lRegistroBajo);
    if (!alto || !bajo)
        return -1.0;
    quint32 p = (static_cast<quint32>(*alto) << 16) | *bajo;
    if (sNombreModelo == QLatin1String("ZR3") && !bVersion228OMayor)
        p <<= 8;   // old firmware of this model sends the pattern one byte low
    return static_cast<double>(std::bit_cast<float>(p));
}

double fdConvertirAFlotante(qint32 lRegistroAlto, qint32 lRegistroBajo)
{
    return fdConvertirAFlotante(lRegistroAlto, lRegistroBajo, Identificacion.sNombreModelo,
                                Identificacion.bVersion228OMayor);
}

qint32 feElevar(qint16 X, qint16 Y)
{
    if (Y > 30)
        Y = 0;   // 2^31 does not fit the result
    qint64 r = 1;
    for (qint16 n = 0; n < Y; ++n) {
        r *= X;
        if (r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min())
            return (X < 0 && Y % 2 != 0) ? std::numeric_limits<qint32>::min()
                                         : std::numeric_limits<qint32>::max();
    }
    return static_cast<qint32>(r);
}

quint64 fuPatronBits(Moneda v)
{
    constexpr qint64 kPalabra = qint64(65536) * 10000;   // 65536 in ten-thousandths
    const qint64 u = v.unidades();
    if (u < kPalabra)
        return static_cast<quint64>(v.aEntero()) & 0xFFFF;
    const qint64 h = u / kPalabra;
    const qint64 l = Moneda::desdeUnidades(u - h * kPalabra).aEntero();   // 0..65536
    return (static_cast<quint64>(h) << 16) | (static_cast<quint64>(l) & 0xFFFF);
}

qint64 fiCampoDeBits(Moneda v, qint16 iBitInicial, qint16 iBitFinal)
{
    const quint64 p = fuPatronBits(v);
    const int iDesde = iBitInicial < 0 ? 0 : iBitInicial;
    qint64 r = 0;
    for (int m = iDesde; m <= iBitFinal && m < 64 && m - iDesde < 63; ++m)
        if ((p >> m) & 1)
            r |= qint64(1) << (m - iDesde);
    return r;
}

qint64 fiAplicarMascara(const tPropiedad &p)
{
    return fiCampoDeBits(p.cyValorLeido, p.iBitInicial, p.iBitFinal);
}

qint64 fiAplicarMascara(qint16 i, qint16 k)
{
    const tPropiedad *p = fpPropiedad(i, k);
    return p ? fiAplicarMascara(*p) : 0;
}

void srLimpiarBits()
{
    aBitsImagen.fill(0);
}

void srNumeroABits(Moneda cyNumero, qint16 iPosicion)
{
    qint64 n = cyNumero.aEntero();
    if (n <= 0)
        return;
    n &= 0xFFFF;   // a register word holds 16 bits
    for (int d = 0; n > 0 && d < 20; ++d, n /= 2) {
        const int iPos = iPosicion + d;
        if (iPos >= 0 && iPos <= kUltimaPosicionImagen)
            aBitsImagen[iPos] = static_cast<quint8>(n % 2);
    }
}

void srDesglosarRegistrosEnBits(tPropiedad &p)
{
    srLimpiarBits();
    if (p.lBloque.size() < 81)
        p.lBloque.resize(81);
    for (int j = 0; j <= 9; ++j)
        srNumeroABits(p.lBloque[j], static_cast<qint16>(16 * j));
}

void srDesglosarRegistrosEnBits(qint16 i, qint16 k)
{
    if (tPropiedad *p = fpPropiedad(i, k))
        srDesglosarRegistrosEnBits(*p);
}

qint64 flBitsANumero(qint16 iDesde, qint16 iHasta)
{
    qint64 r = 0;
    for (int p = iDesde; p <= iHasta && p - iDesde < 63; ++p)
        if (p >= 0 && p <= kUltimaPosicionImagen && aBitsImagen[p])
            r |= qint64(1) << (p - iDesde);
    return r;
}

qint64 flBitsANumero(qint16, qint16, qint16 iDesde, qint16 iHasta)
{
    return flBitsANumero(iDesde, iHasta);
}

void srAplicarFactor(tPropiedad &p, qint16 bTCExterno)
{
    const bool bExterno = bTCExterno == 1;
    const qint16 iOperacion = bExterno ? p.iOperacionTCExterno : p.iOperacion;
    if (iOperacion != 1 && iOperacion != 2)
        return;
    const double f = plataforma::fdValorTexto(bExterno ? p.sFactorTCExterno : p.sFactor);
    if (iOperacion == 1) {
        p.cyValorLeido = p.cyValorLeido.aDouble() * f;
        p.cyValorMascara = p.cyValorMascara.aDouble() * f;
        p.dValorFlotante *= f;
    } else if (f != 0) {
        p.cyValorLeido = p.cyValorLeido.aDouble() / f;
        p.cyValorMascara = p.cyValorMascara.aDouble() / f;
        p.dValorFlotante /= f;
    }
}

void srAplicarFactor(qint16 i, qint16 k)
{
    if (tPropiedad *p = fpPropiedad(i, k))
        srAplicarFactor(*p, Identificacion.bTCExterno);
}
