#pragma once
#include <QtGlobal>

// The report's read of one group: the whole register window from the relay, then one display pass
// over every property of the group (values decoded from the register image and formatted into the
// property records, no widget touched). False with the link's result code when the read failed;
// the records keep what they held.
bool fbLeerGrupoReporte(qint16 i, qint32& lResultado);

// The display pass alone, over the register image group i holds.
void srPasadaReporte(qint16 i);
