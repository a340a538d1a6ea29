#pragma once
#include <QString>
#include <QtGlobal>

struct tPropiedad;

// The relay's fault ring: the history pointer and fault count, and how the properties of the
// history group and of the complementary group are moved onto the right record of the ring.

// Reads the history write pointer and the number of stored faults of the connected relay into
// tConfiguracionHistorico (keeping the previous values in the ...Anterior fields), and places the
// history rows by them (srColocarAnillo). Returns at once when no model is selected or the link is
// down, unless a network scan is running. A read that fails leaves the pointer and the count as
// they were.
void srLeerPunteroHistorico();
// Whether the count and the pointer are the selected relay's as last read over the link: false
// before the first read, after a read that failed, and when a read was wanted with the link down
// (a connection being made).
bool fbAnilloConocido();
// For the block reader, before it passes over chunks of the history ring by the count: reads the
// pointer and the count when they are not known (the link came up with the reader's own read).
void srConocerAnillo();

// The history rows' placement on the relay's ring. The rows are placed by the pair (pointer,
// count) just read, the pointer taken as 0 for the relays that keep it there until their ring has
// been filled once. When the pair differs from the one the rows were placed by (or on the first
// placement), every register of the history group and of the complementary group counts as unread
// and their labels are hidden at once: what they hold may be another record's, and the relay may
// be waited for before the rows are read again.
void srColocarAnillo(qint16 iPuntero, qint16 iTotalFallas);
// Forgets the placement (a new connection, another model): the next pair read places the rows anew.
void srOlvidarAnillo();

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
// Whether group g is the history group or the complementary group: what they show depends on the
// ring's pair.
bool fbGrupoDelAnillo(qint16 g);
// Whether the history step reads the ring's pointer and count at group g's first property: the
// complementary group, and the history group when "Utilizar_Historico" is on and its table
// starts at record 0.
bool fbLeeAnillo(qint16 g);
// Reads the pointer and the count for group g (which places the rows) and computes its ring
// parameters. The poll cycle calls it before it reads the history group's registers, so that the
// block reader passes over the ring's chunks by the relay's current count and the rows are read
// after their placement; the history step calls it when that was not done in the cycle.
void srLeerAnillo(qint16 g, tParametrosAnillo &anillo);

// Where a property stands in the history table as the rows were last placed.
enum class EstadoFila : quint8 {
    NoEsFila,       // not an element of the history table
    SinColocar,     // the ring's pair has not been read on this connection
    NoGuardada,     // its record is not stored in the relay
    FueraDeTabla,   // its record lies past the registers the register map gives the table
    Guardada        // its record is stored and within the table
};
EstadoFila feEstadoFila(qint16 g, const tPropiedad &p);
// Whether what p holds may be shown at all: any property but a history row whose record is not
// stored, not within the table, or not placed yet. It is shown once read (bInicializado).
bool fbFilaMostrable(qint16 g, const tPropiedad &p);
// Whether a row with nothing to read is not waited for: not stored, or past the table.
bool fbFilaSinRegistro(qint16 g, const tPropiedad &p);

// Ring slot of element iElemento for the pointer and a ring of N records: (element + pointer) mod
// N, never negative; the element itself when the ring has no size.
qint16 fiRanuraAnillo(qint32 iElemento, qint32 iPuntero, qint32 N);

// The history step of the poll cycle for live property k of group g (widget counter iC): reads the
// ring's pair at the group's first property when the cycle has not, moves the register address a
// onto the property's record in the ring as the rows are placed, refills the fault selector when
// the fault count changed, and moves the complementary group's window. Whether a row is shown is
// left to the formatters, by feEstadoFila and the row's read state.
void srDireccionarHistorico(qint16 g, qint16 k, qint16 iC, qint32 &a, tParametrosAnillo &anillo);

// True for the complementary group while the relay stores no fault: its values are not shown.
bool fbComplementarioSinFallas(qint16 g);
