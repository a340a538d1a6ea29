#pragma once
#include <QString>

// Serial port numbers as the program counts them, and the device each one names.
// 0 names no port; by default 1-8 are /dev/ttyUSB0-7, 9-16 /dev/ttyACM0-7, 17-20 /dev/ttyS0-3.
// An optional "cfg/puertos.txt" in the program folder overrides entries, one record per line:
//     3,"/dev/ttyUSB5"
namespace plataforma {
QString fsRutaPuerto(int iPuerto);                   // "" when the number names no device
// An override kept in memory, ahead of the file (tests map a number to a pseudo-terminal);
// an empty path removes it.
void srFijarRutaPuerto(int iPuerto, const QString& sRuta);
void srBorrarRutasPuerto();
}
