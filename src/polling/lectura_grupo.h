#pragma once
#include <QtGlobal>

// The group block reader: a group's register window read into its register image (lValores,
// with bLeido per register) one chunk of at most 80 registers per call, plus the window's
// remainder, carrying on from one call to the next.

inline constexpr int kRegistrosPorBloque = 80;

// Reads the next chunk of group iGrupo (or of the group whose chunk sequence is in progress) and
// the remainder of its window; chunks no property needs are passed over and stay unread.
// lReiniciar != 0 ends a sequence in progress. A read that fails keeps the image's values but
// marks its registers unread (bLeido false), and the next call goes on with the next chunk; the
// remainder is not read after a failed chunk.
void srLeerBloqueGrupo(qint16 iGrupo, qint32 lReiniciar);

// Whether the chunk of iCantidad registers starting at link address iInicio must be read for
// group i: it holds a register some property uses (bUsado) or a property address; for the "F47A"
// history group, the stored part of the fault ring decides (every chunk while the ring has no size
// or is full).
bool fbBloqueNecesario(qint16 i, qint16 iInicio, qint16 iCantidad);

// Copies iCantidad registers of group i's image from map address iDireccion on into lDestino
// (lRegistros when none is given), 0 outside the image; bCompleto tells whether every copied
// register that a property uses has been read, false when a register below the window is asked. A
// block of the fault-history group counts only the registers of its own record.
void srCopiarRegistrosDeGrupo(qint16 i, qint16 k, qint16 iDireccion, qint16 iCantidad, bool &bCompleto,
                              qint32 *lDestino = nullptr);

// The reader's state, kept from call to call for the whole run (the shown tab's change restarts it).
struct tEstadoLectorBloques {
    qint16 iBloqueActual = 0;
    bool bLecturaEnCurso = false;
    qint16 iGrupoEnLectura = 0;
    qint16 iPestanaActual = 0;
    qint16 iPestanaAnterior = 0;
};
extern tEstadoLectorBloques tEstadoLector;
// Back to the state at program start (a new model, and tests).
void srReiniciarLectorBloques();

// The whole-group reader of the report and the memory backup: reads the register window of
// group g (70 registers for an "E15" record, as the block reader) from the selected relay, in
// blocks of at most 80 registers, into the group's image lValores, marking those registers read.
// Only a complete read changes the image's values: when a block fails, lResultado holds the
// link's result code of that block, that block's registers count as unread and the result is
// false. A group without registers reads as complete.
bool fbLeerGrupoCompleto(qint16 g, qint32& lResultado);
