#pragma once
#include <QString>

// What the property model needs of the identification record: the device type code that the
// "F1" field counts and the driver's remapping read, and the preset the builder makes from the
// catalogue before the first split.
qint16 fiTipoDispositivoIdentificado();
void srPresetIdentificacionModelo(const QString &sTipoInterno, qint16 iTipoDispositivo);
