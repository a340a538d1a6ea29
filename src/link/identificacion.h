#pragma once
#include <QString>
#include <QtGlobal>

#include "catalogue/identificacion_modelo.h"

struct tTipoDispositivo;

// Register 1 to 3 of a relay (type, ratings, firmware) decoded into the record: type code,
// version, rated voltage and current with their texts, RTC flag, external-CT flag. The model name
// is not touched. The caller handles a type code of 0 (no relay) before calling.
void srDecodificarIdentificacion(quint16 iRegistro1, quint16 iRegistro2, quint16 iRegistro3, tIdentificacion& id);

// Version from register 3: bits 5-7 major, bits 0-4 hundredths.
double fdVersionRegistro(quint16 iRegistro3);

// The display name of the last catalogue model of this type code and RTC flag; "-*-" for none.
QString fsNombreModeloCatalogo(qint16 iTipoDispositivo, bool bVarianteRTC);

// The relay against a catalogue model: version range (minimum inclusive, maximum exclusive, -1 no
// maximum), type code and RTC flag. The relay's version (whole hundredths) is compared with the
// catalogue's bounds as they are written, not rounded.
bool fbCoincideModelo(const tTipoDispositivo& m, const tIdentificacion& id);

// Version as shown and logged, the relay's or a catalogue bound: the shortest decimal text that
// reads back as the same number, '.' as separator (2.10 -> "2.1", 2.284 -> "2.284").
QString fsTextoVersion(double dVersion);

// The type code the previous identification found (0 at start); the description and photo of the
// detected model are refreshed only when it changes.
qint16& iTipoDispositivoAnterior();
