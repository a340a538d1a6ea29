#pragma once
#include "catalogue/moneda.h"

#include <QString>
#include <QVector>
#include <array>

struct tPropiedad;

// Decoders of register values: IEEE singles, bit fields of a value, the bit image of a block,
// and the scale factors. Each routine named (i, k) works on property k of group i of aGrupos and
// does nothing (or gives 0) for indexes that name no property.

// Property k of group i, or nullptr.
tPropiedad *fpPropiedad(qint16 i, qint16 k);

// The IEEE single whose high 16 bits are lRegistroAlto and low 16 bits lRegistroBajo, widened to
// double. Registers are taken as 16-bit patterns (0..65535 or -32768..32767); anything else gives
// -1. The model "ZR3" with firmware below 2.28 sends the pattern one byte low: it is moved up.
double fdConvertirAFlotante(qint32 lRegistroAlto, qint32 lRegistroBajo, const QString &sNombreModelo,
                            bool bVersion228OMayor);
// The same for the relay last identified.
double fdConvertirAFlotante(qint32 lRegistroAlto, qint32 lRegistroBajo);

// X to the power Y in 32 bits; an exponent above 30 (or below 1) gives 1. Saturates instead of
// overflowing for other bases.
qint32 feElevar(qint16 X, qint16 Y);

// The bit pattern of a decoded value: below 65536 the low 16 bits of its two's complement, from
// 65536 on the value itself (high word above bit 15, low word below).
quint64 fuPatronBits(Moneda v);
// Bits iBitInicial..iBitFinal of that pattern moved down to bit 0 (at most 63 bits wide).
qint64 fiCampoDeBits(Moneda v, qint16 iBitInicial, qint16 iBitFinal);
// The bit field of the property's cyValorLeido.
qint64 fiAplicarMascara(const tPropiedad &p);
qint64 fiAplicarMascara(qint16 i, qint16 k);

// The bit image of a block: words 0 to 9 of a property's lBloque, bit b of word j at 16*j + b.
// Shared scratch: unpack, then read at once.
inline constexpr int kUltimaPosicionImagen = 160;
extern std::array<quint8, kUltimaPosicionImagen + 1> aBitsImagen;
void srLimpiarBits();
// Writes the bits of cyNumero from iPosicion on, least significant first. Nothing for 0 or less;
// a number beyond 16 bits writes its low 16 bits.
void srNumeroABits(Moneda cyNumero, qint16 iPosicion);
// Grows lBloque to words 0..80 (zeros added) and unpacks words 0..9.
void srDesglosarRegistrosEnBits(tPropiedad &p);
void srDesglosarRegistrosEnBits(qint16 i, qint16 k);
// The number whose bits, least significant first, are image positions iDesde..iHasta (0 for an
// empty range; positions outside the image count as 0; at most 63 bits wide).
qint64 flBitsANumero(qint16 iDesde, qint16 iHasta);
qint64 flBitsANumero(qint16 i, qint16 k, qint16 iDesde, qint16 iHasta);   // i, k unused

// Scales cyValorLeido, cyValorMascara and dValorFlotante by the normal factor, or by the external
// current transformer's when bTCExterno is 1. Operation 1 multiplies, 2 divides (not by 0).
void srAplicarFactor(tPropiedad &p, qint16 bTCExterno);
void srAplicarFactor(qint16 i, qint16 k);   // with the relay last identified
