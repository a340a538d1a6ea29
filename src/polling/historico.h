#pragma once
#include <QString>
#include <QtGlobal>

struct tPropiedad;

// The relay's fault ring: the history pointer and fault count, and how the properties of the
// history group and of the complementary group are moved onto the right record of the ring.

// Reads the history write pointer and the number of stored faults of the connected relay into
// tConfiguracionHistorico (keeping the previous values in the ...Anterior fields). Returns at once
// when no model is selected or the link is down, unless a network scan is running. A read that
// fails leaves the pointer and the count as they were.
void srLeerPunteroHistorico();
// Whether the count and the pointer are the selected relay's as last read over the link: false
// before the first read, after a read that failed, and when a read was wanted with the link down
// (a connection being made).
bool fbAnilloConocido();
// For the block reader, before it passes over chunks of the history ring by the count: reads the
// pointer and the count when they are not known (the link came up with the reader's own read),
// with the pointer rule of the relays that keep it at 0 until the ring is full.
void srConocerAnillo();

// Ring parameters of a history or complementary group, computed when its pointer is read in a cycle.
struct tParametrosAnillo {
    bool bCalculados = false;
    qint16 R = 0;   // registers per record
    qint16 q = 0;   // fields per record
    qint16 N = 0;   // records in the ring
    qint32 B = 0;   // map address of record 0
    qint16 iGrupo = -1;   // the group whose pointer was read for them
};
tParametrosAnillo ftParametrosAnillo(const QString &sTipoFormato, qint16 iTipoDispositivo, qint32 lBase);

// The history group (the first group named by "Grupo_Historico"), -1 when there is none.
qint16 fiGrupoHistorico();
// Whether the history step reads the ring's pointer and count at group g's first property: the
// complementary group, and the history group when "Utilizar_Historico" is on and its table
// starts at record 0.
bool fbLeeAnillo(qint16 g);
// Reads the pointer and the count for group g (iC0: the widget counter of its first property) and
// computes its ring parameters. In the history group, the labels of every record that the new
// pointer or count moves to another ring position or drops are hidden at once and count as unread:
// what they hold is another record's (or none), and the relay may be waited for before they are
// decoded again. The poll cycle calls it before it reads the history group's registers, so that the
// block reader passes over the ring's chunks by the relay's current count; the history step calls
// it when that was not done in the cycle.
void srLeerAnillo(qint16 g, qint16 iC0, tParametrosAnillo &anillo);

// Whether property p of group g is shown at all: false for an element of the history table whose
// record the relay does not store.
bool fbRegistroGuardado(qint16 g, const tPropiedad &p);

// Ring slot of element iElemento for the pointer and a ring of N records: (element + pointer) mod
// N, never negative; the element itself when the ring has no size.
qint16 fiRanuraAnillo(qint32 iElemento, qint32 iPuntero, qint32 N);

// The history step of the poll cycle for live property k of group g (widget counter iC): may move
// the register address a onto the record in the ring, mark the record present or absent (an
// absent one's labels are hidden; a stored one's are shown by the formatters once it is read),
// refill the fault selector when the fault count changed, and move the complementary group's window.
void srDireccionarHistorico(qint16 g, qint16 k, qint16 iC, qint32 &a, tParametrosAnillo &anillo);

// True for the complementary group while the relay stores no fault: its values are not shown.
bool fbComplementarioSinFallas(qint16 g);
