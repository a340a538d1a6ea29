/*
 * Decodes a relay's three identification registers into a tIdentificacion. The type comes from the
 * low byte of register 1 and the version from register 3. Register 2 supplies the rated voltage,
 * current range and RTC flag, read through per-type bit fields and lookup tables.
 * srDecodificarIdentificacion first resets the voltage and current fields, then runs the voltage,
 * current and RTC decoders in turn. Catalogue lookups then match models by type, RTC flag and
 * version range. Versions are compared in whole hundredths so that floating-point noise cannot
 * move a bound.
 */
#include "link/identificacion.h"
#include "catalogue/catalogo.h"
#include "platform/numeros.h"

#include <cmath>


namespace {
// One table entry: a register code, its display text and its number. The number is -1 where the
// text names no single value, as for "CT Ext" or "MV: 200-480".
struct Entrada {
    int iCodigo;
    const char* sTexto;
    int iNumero;
};

// Looks the code up; false leaves text and number to the caller's "other code" value.
template <size_t N>
bool fbBuscar(const Entrada (&tabla)[N], int iCodigo, QString& sTexto, qint16& iNumero)
{
    for (const Entrada& e : tabla) {
        if (e.iCodigo == iCodigo) {
            sTexto = QString::fromUtf8(e.sTexto);
            iNumero = qint16(e.iNumero);
            return true;
        }
    }
    return false;
}

// A type without a table returns early and keeps the caller's presets ("-", -1). A code missing
// from its table gives "N.I." and -1. For example, type 1 with iR2 = 0x0A has c3 = 2, giving
// "208/220" and 208.
void srTensionAPartirDe(int iTipo, int iR2, tIdentificacion& id)
{
    static const Entrada t1[] = {{1, "120", 120}, {2, "208/220", 208}, {3, "400", 400}, {4, "440/480", 440}, {5, "240", 240}};
    static const Entrada t2[] = {{1, "120", 120}, {2, "208/220/240", 240}, {3, "400", 400}, {4, "440/480", 440}};
    static const Entrada t3[] = {{2, "240", 240}, {4, "480", 480}};
    static const Entrada t10[] = {{2, "208/220", 208}, {3, "380", 380}, {4, "440/480", 480}, {5, "240", 240}};
    static const Entrada t11[] = {{1, "120", 120}, {2, "480", 480}};
    static const Entrada t12[] = {{1, "120", 120}, {2, "208/220/240", 208}, {3, "380", 380}, {4, "440/480", 440}};
    static const Entrada t13[] = {{1, "208/220/240", 240}, {2, "400", 400}, {3, "440/480", 480}};
    static const Entrada t14[] = {{0, "MV: 200-480", -1}};

    // c3 is bits 0-2 of register 2 and c2 is bits 0-1. The types that use c2 take their current
    // range from bits 2-4, so the two fields never overlap.
    const int c3 = iR2 & 7;
    const int c2 = iR2 & 3;
    bool bHallado = false;
    switch (iTipo) {
    case 1: bHallado = fbBuscar(t1, c3, id.sTensionNominal, id.iTensionNominal); break;
    case 2:
    case 4: bHallado = fbBuscar(t2, c3, id.sTensionNominal, id.iTensionNominal); break;
    case 3: bHallado = fbBuscar(t3, c3, id.sTensionNominal, id.iTensionNominal); break;
    case 10:
    case 16: bHallado = fbBuscar(t10, c3, id.sTensionNominal, id.iTensionNominal); break;
    case 11: bHallado = fbBuscar(t11, c3, id.sTensionNominal, id.iTensionNominal); break;
    case 12: bHallado = fbBuscar(t12, c3, id.sTensionNominal, id.iTensionNominal); break;
    case 13:
    case 15: bHallado = fbBuscar(t13, c2, id.sTensionNominal, id.iTensionNominal); break;
    case 14: bHallado = fbBuscar(t14, c2, id.sTensionNominal, id.iTensionNominal); break;
    case 17: bHallado = fbBuscar(t14, c3, id.sTensionNominal, id.iTensionNominal); break;
    default: return;   // no table: the presets stay
    }
    if (!bHallado) {
        id.sTensionNominal = "N.I.";
        id.iTensionNominal = -1;
    }
}

void srCorrienteAPartirDe(int iTipo, int iR2, tIdentificacion& id)
{
    // Unlike the voltage decoder, an unknown code gives "-" and -1, and types 1-4 always get "N/A
    // " and 0.
    static const Entrada t10[] = {{1, "1~4", 4}, {2, "3.5~12", 12}, {3, "10~32", 32}, {4, "25~80", 80}};
    static const Entrada t11[] = {{1, "1~4", 4}, {2, "3.5~12", 12}, {3, "10~32", 32}};
    static const Entrada t12[] = {{0, "15~50", 50}, {1, "30~100", 100}, {2, "55~180", 180}, {3, "CT Ext", -1}};
    static const Entrada t13[] = {{1, "1~4", 4}, {2, "3.5~12.5", 12}, {3, "10~32", 32}, {4, "25~80", 80}, {5, "CT Ext", -1}};
    static const Entrada t14[] = {{1, "4", 4}, {2, "100", 100}, {3, "14", 14}, {4, "180", 180}, {5, "40", 40}};
    static const Entrada t15[] = {{1, " 4", 4}, {2, "12", 12}, {3, "32", 32}, {4, "80", 80}};

    // c35 is bits 3-5, c34 is bits 3-4 and c24 is bits 2-4. For example, type 13 with iR2 = 0x14
    // gives c24 = 5, which yields "CT Ext", -1 and bTCExterno = 1.
    const int c35 = (iR2 >> 3) & 7;
    const int c34 = (iR2 >> 3) & 3;
    const int c24 = (iR2 >> 2) & 7;
    bool bHallado = false;
    switch (iTipo) {
    case 1:
    case 2:
    case 3:
    case 4:
        id.sRangoCorriente = "N/A ";
        id.iRangoCorriente = 0;
        return;
    case 10:
    case 16: bHallado = fbBuscar(t10, c35, id.sRangoCorriente, id.iRangoCorriente); break;
    case 11: bHallado = fbBuscar(t11, c35, id.sRangoCorriente, id.iRangoCorriente); break;
    case 12:
    case 17:
        bHallado = fbBuscar(t12, c34, id.sRangoCorriente, id.iRangoCorriente);
        if (c34 == 3) id.bTCExterno = 1;
        break;
    case 13:
        bHallado = fbBuscar(t13, c24, id.sRangoCorriente, id.iRangoCorriente);
        if (c24 == 5) id.bTCExterno = 1;
        break;
    case 14: bHallado = fbBuscar(t14, c24, id.sRangoCorriente, id.iRangoCorriente); break;
    case 15: bHallado = fbBuscar(t15, c24, id.sRangoCorriente, id.iRangoCorriente); break;
    default: return;
    }
    if (!bHallado) {
        id.sRangoCorriente = "-";
        id.iRangoCorriente = -1;
    }
}

// Only the first six types read the RTC flag from bit 7 of register 2. The next six are fixed to
// false, and any other type counts as an RTC variant.
bool fbRtcAPartirDe(int iTipo, int iR2)
{
    switch (iTipo) {
    case 2:
    case 3:
    case 12:
    case 13:
    case 14:
    case 17:
        return (iR2 & 0x80) != 0;
    case 1:
    case 4:
    case 10:
    case 11:
    case 15:
    case 16:
        return false;
    default:
        return true;
    }
}

// Rounds to the nearest hundredth as an integer, so 2.28, which is stored as 2.2799999...,
// multiplied by 100 gives 228 rather than 227.
qint64 flCentesimas(double d) { return std::llround(d * 100.0); }
}

// Bits 5-7 give the major number and bits 0-4 the hundredths, so the minor part can only reach
// .31. For example, register 3 = 92 gives (64 / 32) * 100 + 28 = 228, which is 2.28. Bits above 7
// are ignored.
double fdVersionRegistro(quint16 iRegistro3)
{
    // major + hundredths, as the nearest double to the exact hundredths (2.28, not 2.2800000000000002)
    return double((iRegistro3 & 224) / 32 * 100 + (iRegistro3 & 31)) / 100.0;
}

void srDecodificarIdentificacion(quint16 iRegistro1, quint16 iRegistro2, quint16 iRegistro3, tIdentificacion& id)
{
    const int iTipo = iRegistro1 & 255;
    id.iTipoDispositivo = qint16(iTipo);
    id.dVersionDispositivo = fdVersionRegistro(iRegistro3);
    // The comparison is done in integer hundredths so that a version of exactly 2.28 counts.
    id.bVersion228OMayor = flCentesimas(id.dVersionDispositivo) >= 228;
    id.sTensionNominal = "-";
    id.iTensionNominal = -1;
    id.sRangoCorriente = "-";
    id.iRangoCorriente = -1;
    id.bTCExterno = 0;
    id.bVarianteRTC = true;
    srTensionAPartirDe(iTipo, iRegistro2, id);
    srCorrienteAPartirDe(iTipo, iRegistro2, id);
    id.bVarianteRTC = fbRtcAPartirDe(iTipo, iRegistro2);
}

// The loop does not stop at a match, so the last catalogue entry with this type and RTC flag wins.
// "-*-" is returned when none matches.
QString fsNombreModeloCatalogo(qint16 iTipoDispositivo, bool bVarianteRTC)
{
    QString s = "-*-";
    for (int i = 0; i < iNumeroTiposDispositivo && i < kMaxTiposDispositivo; ++i) {
        const tTipoDispositivo& m = aTiposDispositivo[i];
        if (m.iTipoDispositivo == iTipoDispositivo && m.bVarianteRTC == bVarianteRTC) s = m.sTipoDispositivo;
    }
    return s;
}

bool fbCoincideModelo(const tTipoDispositivo& m, const tIdentificacion& id)
{
    // The relay's version is a whole number of hundredths; the catalogue's bounds are taken as
    // written (a maximum of 2.284 admits 2.28, a minimum of 2.284 does not).
    const double v = double(flCentesimas(id.dVersionDispositivo)) / 100.0;
    if (m.dVersionMaxima != -1 && v >= m.dVersionMaxima) return false;
    if (id.iTipoDispositivo != m.iTipoDispositivo) return false;
    if (id.bVarianteRTC != m.bVarianteRTC) return false;
    if (v < m.dVersionMinima) return false;
    return true;
}

QString fsTextoVersion(double dVersion)
{
    // The shortest text that reads back as the same number: the relay's 2.28 as "2.28", a
    // catalogue bound of 2.284 as "2.284".
    return plataforma::fsNumero(dVersion);
}

// A function-local static initialised to 0 on first use. Because the reference is returned, every
// caller reads and writes the same value.
qint16& iTipoDispositivoAnterior()
{
    static qint16 i = 0;
    return i;
}
