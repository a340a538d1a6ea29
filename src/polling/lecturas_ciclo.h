#pragma once
#include <QtGlobal>

// What the running poll cycle has fetched from the relay itself. A failed read leaves a group's
// image and read flags as they were, so they cannot tell an old value from one just read; a trend
// sample is written only for a property whose registers all arrived in this cycle, once.

// At a cycle's start and after its refresh: its reads and the samples not taken are forgotten,
// so a refresh outside a cycle (a repaint, a scroll) writes no sample.
void srOlvidarLecturasCiclo();

// Around one call of the block reader: the reads that arrive in full meanwhile are noted, then
// credited to the group the reader actually read (it may continue another group's sequence).
void srEmpezarAnotarLecturas();
void srAnotarLectura(qint16 Address, qint16 Longitud);   // the register reader, for each good read
void srAcreditarLecturas(qint16 g);

// Whether every register of group g from map address lDesde on, lCantidad of them, that some
// property uses (as for the completeness flag) arrived in this cycle; false when none is used.
bool fbLeidoEnCiclo(qint16 g, qint32 lDesde, qint32 lCantidad);

// The sample of the property with widget counter iC: set by the decoding when its registers
// arrived in this cycle; taken (true at most once per such cycle) by the display refresh.
void srFijarMuestraPendiente(qint16 iC, bool bPendiente);
bool fbTomarMuestra(qint16 iC);
