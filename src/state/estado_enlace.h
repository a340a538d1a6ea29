#pragma once
#include <QtGlobal>

// Link state shared with the main window and the readers.
extern bool bConectado;             // the link counts as connected (a display state)
extern qint16 iDireccionModbusActual;   // slave address of every read

// The read buffer: a read reply puts register (first address + i) of its read in element i.
inline constexpr int kLongitudRegistros = 151;
extern qint32 lRegistros[kLongitudRegistros];
