#pragma once
#include <QtGlobal>

// One poll cycle of the selected relay: identification (except on the chart page), the next chunk
// of the shown group (and of the measurements group while logging with the chart set up), the
// decoding of every live property from its group's image, then the display refresh. A call made
// while a cycle is running (nested in its wait for a reply) does nothing. lReiniciar goes to the
// block reader unchanged (0 from the main loop, True from the report).
void srCicloLectura(qint32 lReiniciar);

// Whether the properties of group g are live: decoded by the cycle and formatted by the refresh.
// iPagina is the page of Tab_Componentes, iPestana the tab of Tab_Propiedades.
bool fbGrupoVivo(qint16 g, int iPagina, int iPestana);

// Decodes property k of group g from its group's image (read mode, bit field, scale), with the
// history step first; sets the value markers the formatters overwrite. bInicializado becomes
// whether every register the value decodes holds a read that has not failed since; a record of
// the history group that the relay does not store counts as read (it is shown as absent), and a
// table cell whose registers are unread is not drawn (bRegistroPresente false).
struct tParametrosAnillo;
void srDecodificarPropiedad(qint16 g, qint16 k, qint16 iC, tParametrosAnillo &anillo);

// True while a poll cycle runs.
bool fbCicloEnCurso();
