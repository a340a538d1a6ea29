#pragma once
#include <QtGlobal>

// The register reader every read of the relay goes through: clears elements 0 to 120 of the read
// buffer lRegistros, then reads Longitud holding registers from Address of slave ID through the
// link and drops its result. Only the buffer tells what arrived: element i holds register
// Address + i, 0 where no value arrived.
void srLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud);
// The same read, returning the link's result code (0 when every register arrived).
qint16 fiLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud);
