#pragma once
#include <QtGlobal>

// One poll cycle of the selected device (stand-in until the poll cycle is built: it keeps the
// busy flag as the real cycle does and reads nothing).
void srCicloLectura(qint32 lReiniciar);
