#pragma once
#include <QString>
#include <optional>

struct tPropiedad;
struct tConfiguracionHistorico;

// LEDs: a one-bit flag of the relay shown by the property's pair of pictures.

enum class EstadoLed : quint8 { Apagado, Encendido, Oculto };

// The flag: bit iBit of the value (read modes 12 and 13, where cyValor takes cyValorMascara; bits
// 0 to 31 of its unsigned 32-bit pattern) or position iBit of the block's bit image (mode 16).
// Any other read mode gives a clear flag.
bool fbBanderaLed(tPropiedad &p);

// Whether the LEDs of a group show inverted: the history group and the three event groups when
// the type configuration asks for it.
bool fbInvertirLed(const QString &sGrupo, const struct tConfiguracionHistorico &c);

// Sets cyValor (the LED state 0 or 1 for a property with an LED pair), bLedEncendido of a table
// cell (the flag as read) and dValorGrafico; gives what the pair shows (hidden while the link is
// down or the flag unread), or nothing for a property without a pair.
std::optional<EstadoLed> feProcesarValorLed(tPropiedad &p, bool bInvertir, bool bConectado);

// The wrapper for property k of group i and widget counter iC; raises the reading banner for a
// pair not read yet.
void srProcesarValorLed(qint16 i, qint16 k, qint16 iC);
// Shows a state on the pair, only when it differs from the one shown last.
void srFijarLedPropiedad(tPropiedad &p, qint16 iC, EstadoLed e);
