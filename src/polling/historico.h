#pragma once
#include <QString>
#include <QtGlobal>

// The relay's fault ring: the history pointer and fault count, and how the properties of the
// history group and of the complementary group are moved onto the right record of the ring.

// Reads the history write pointer and the number of stored faults of the connected relay into
// tConfiguracionHistorico (keeping the previous values in the ...Anterior fields). Returns at once
// when no model is selected or the link is down, unless a network scan is running. A read that
// fails leaves the pointer and the count as they were.
void srLeerPunteroHistorico();

// Ring parameters of a history or complementary group, computed at its first property in a cycle.
struct tParametrosAnillo {
    bool bCalculados = false;
    qint16 R = 0;   // registers per record
    qint16 q = 0;   // fields per record
    qint16 N = 0;   // records in the ring
    qint32 B = 0;   // map address of record 0
};
tParametrosAnillo ftParametrosAnillo(const QString &sTipoFormato, qint16 iTipoDispositivo, qint32 lBase);

// Ring slot of element iElemento for the pointer and a ring of N records: (element + pointer) mod
// N, never negative; the element itself when the ring has no size.
qint16 fiRanuraAnillo(qint32 iElemento, qint32 iPuntero, qint32 N);

// The history step of the poll cycle for live property k of group g (widget counter iC): may move
// the register address a onto the record in the ring, mark the record present or absent, refill
// the fault selector when the fault count changed, and move the complementary group's window.
void srDireccionarHistorico(qint16 g, qint16 k, qint16 iC, qint32 &a, tParametrosAnillo &anillo);

// True for the complementary group while the relay stores no fault: its values are not shown.
bool fbComplementarioSinFallas(qint16 g);
