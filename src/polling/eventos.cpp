#include "polling/eventos.h"

#include "platform/numeros.h"
#include "polling/formateo.h"

std::optional<FamiliaEvento> ffFamiliaEvento(const QString &sFormato)
{
    if (sFormato == QLatin1String("E15.3") || sFormato == QLatin1String("E15A.1"))
        return FamiliaEvento::E15;
    if (sFormato == QLatin1String("M12.4") || sFormato == QLatin1String("M12S.1"))
        return FamiliaEvento::M12;
    if (sFormato == QLatin1String("F50.4"))
        return FamiliaEvento::F50;
    if (sFormato == QLatin1String("F47A_4_A"))
        return FamiliaEvento::F47A;
    return std::nullopt;
}

namespace {

// A register word as its 16-bit value (a negative word counts by its low 16 bits).
qint64 fiPalabra(const QVector<qint32> &lBloque, int n)
{
    return n < lBloque.size() ? (static_cast<qint64>(lBloque[n]) & 0xFFFF) : 0;
}

qint64 fiByteBajo(qint64 w) { return w & 255; }
qint64 fiByteAlto(qint64 w) { return (w / 256) & 255; }

// How a row of a family's table shows the value.
struct tFila {
    bool bOculto = false;
    double dDivisor = 1;
    int iDecimales = -1;         // -1: no mask (plain number)
    QString sPrefijo;
    QString sUnidad;
};

// The n-th character of a line text (empty past its end).
QString fsDigito(const QString &sLinea, int n) { return sLinea.mid(n, 1); }

QString fsUnidadLineas(const QString &sLinea)
{
    return QStringLiteral("VAC L") + fsDigito(sLinea, 0) + QLatin1Char('L') + fsDigito(sLinea, 1);
}

tFila ftFilaE15(qint64 iModo)
{
    tFila f;
    if (iModo == 0) { f.dDivisor = 10; f.iDecimales = 1; f.sUnidad = QStringLiteral("Hz"); }
    else if (iModo == 1) f.bOculto = true;
    else if (iModo <= 4) { f.iDecimales = 0; f.sPrefijo = QStringLiteral("Fase"); }
    else if (iModo == 5) { f.iDecimales = 0; f.sUnidad = QStringLiteral("%"); }
    else if (iModo <= 12) { f.iDecimales = 0; f.sUnidad = QStringLiteral("VAC"); }
    return f;
}

tFila ftFilaM12(qint64 iModo, const QString &sLinea)
{
    tFila f;
    switch (iModo) {
    case 0: f.dDivisor = 10; f.iDecimales = 1; f.sUnidad = QStringLiteral("Hz"); break;
    case 1: case 12: case 13: f.bOculto = true; break;
    case 2: case 11: f.sPrefijo = QStringLiteral("Fase"); break;
    case 3: case 8: f.iDecimales = 0; f.sUnidad = QStringLiteral("%"); break;
    case 4: case 5: f.iDecimales = 0; f.sUnidad = fsUnidadLineas(sLinea); break;
    case 6: f.iDecimales = 0; break;
    case 7: f.dDivisor = 100; f.iDecimales = 2; break;
    case 9: case 10: f.iDecimales = 0; f.sUnidad = QStringLiteral("A"); break;
    default: break;
    }
    return f;
}

tFila ftFilaF50(qint64 iModo, const QString &sLinea)
{
    const QString sRelleno = sLinea + QStringLiteral("  ");
    tFila f;
    switch (iModo) {
    case 0: f.dDivisor = 10; f.iDecimales = 1; f.sUnidad = QStringLiteral("Hz"); break;
    case 1: case 12: case 13: f.bOculto = true; break;
    case 2:
        f.iDecimales = 0;
        f.sPrefijo = QLatin1Char('L') + fsDigito(sRelleno, 0) + QLatin1Char('L') + fsDigito(sRelleno, 1);
        break;
    case 3: case 8: f.iDecimales = 0; f.sUnidad = QStringLiteral("%"); break;
    case 4: case 5: f.iDecimales = 0; f.sUnidad = fsUnidadLineas(sLinea); break;
    case 6: f.iDecimales = 0; break;
    case 7: f.dDivisor = 100; f.iDecimales = 2; break;
    case 9: case 10: f.iDecimales = 0; f.sUnidad = QStringLiteral("A"); break;
    case 11: f.sUnidad = QLatin1Char('L') + fsDigito(sRelleno, 0); break;
    default: break;
    }
    return f;
}

tFila ftFilaF47A(qint64 iModo, const QString &sLinea)
{
    tFila f;
    switch (iModo) {
    case 0: f.dDivisor = 10; f.iDecimales = 1; f.sUnidad = QStringLiteral("Hz"); break;
    case 1: case 13: case 14: case 15: case 16: case 17: f.bOculto = true; break;
    case 2: case 12: f.iDecimales = 0; f.sPrefijo = QStringLiteral("Fase"); break;
    case 3: case 9: f.iDecimales = 0; f.sUnidad = QStringLiteral("%"); break;
    case 4: case 5: f.iDecimales = 0; f.sUnidad = fsUnidadLineas(sLinea); break;
    case 6: case 7: f.iDecimales = 0; break;
    case 8: f.dDivisor = 100; f.iDecimales = 2; break;
    case 10: case 11: f.iDecimales = 0; f.sUnidad = QStringLiteral("A"); break;
    default: break;
    }
    return f;
}

}

QString fsTextoEvento(FamiliaEvento familia, const QVector<qint32> &lBloque)
{
    const qint64 w0 = fiPalabra(lBloque, 0);
    const qint64 w1 = fiPalabra(lBloque, 1);
    const qint64 w2 = fiPalabra(lBloque, 2);
    qint64 iModo = 0, iValor = 0, iLinea = 0;
    switch (familia) {
    case FamiliaEvento::E15: iModo = w0 / 4096; iValor = w0 & 1023; break;
    case FamiliaEvento::M12:
        iModo = fiByteBajo(w0);
        iValor = fiByteBajo(w1) * 256 + fiByteAlto(w0);
        iLinea = fiByteAlto(w1);
        break;
    case FamiliaEvento::F50:
    case FamiliaEvento::F47A: iModo = w0; iValor = w1; iLinea = w2; break;
    }
    const QString sLinea = plataforma::fsNumeroEntero(iLinea);
    tFila f;
    switch (familia) {
    case FamiliaEvento::E15: f = ftFilaE15(iModo); break;
    case FamiliaEvento::M12: f = ftFilaM12(iModo, sLinea); break;
    case FamiliaEvento::F50: f = ftFilaF50(iModo, sLinea); break;
    case FamiliaEvento::F47A: f = ftFilaF47A(iModo, sLinea); break;
    }
    if (f.bOculto)
        return QString();
    const double dMostrado = static_cast<double>(iValor) / f.dDivisor;
    const QString sValor = f.iDecimales < 0 ? plataforma::fsNumero(dMostrado)
                                            : fsNumeroConDecimales(dMostrado, f.iDecimales);
    return f.sPrefijo + QLatin1Char(' ') + sValor + QLatin1Char(' ') + f.sUnidad;
}
