#pragma once
#include <QtGlobal>

// Reads the whole register window of group g (lDireccionMinima to lDireccionMaxima) from the
// selected relay, in blocks of at most 80 registers, into the group's register image lValores
// (marking those registers read). Only a complete read touches the image: when a block fails the
// image and read flags stay as they were, lResultado holds the link's result code of that block and
// the result is false. A group without registers reads as complete.
bool fbLeerGrupoCompleto(qint16 g, qint32& lResultado);

inline constexpr int kRegistrosPorBloque = 80;
