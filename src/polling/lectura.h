#pragma once
#include <QtGlobal>

// The register reader every read of the relay goes through: clears elements 0 to 120 of the read
// buffer lRegistros, then reads Longitud holding registers from link address Address (map address
// + 1) of slave ID through the link, which yields to the event loop until the reply is handled.
// Only the buffer tells what arrived: element i holds register Address + i, 0 where no value
// arrived.
void srLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud);
// The same read, returning the link's result code: 0 when every register arrived, 1 when another
// read is still waiting for its reply (nothing was read), otherwise the failure's code.
qint16 fiLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud);
// Sets lRegistros(0) to lRegistros(120) to 0; the elements above are left as they are.
void srLimpiarBufferRegistros();
// True while a read of srLeerRegistros waits for its reply (code running now is nested in it).
bool fbLecturaPendiente();
// Returns after Segundos seconds, yielding to the event loop meanwhile.
void srEsperar(float Segundos);
