#pragma once
#include <QtGlobal>

// One poll cycle of the selected relay: identification (except on the chart page), the next chunk
// of the shown group (and of the measurements group while logging with the chart set up), the
// decoding of every live property from its group's image, then the display refresh. A call made
// while a cycle is running (nested in its wait for a reply) does nothing. lReiniciar goes to the
// block reader unchanged (0 from the main loop, True from the report).
void srCicloLectura(qint32 lReiniciar);

// Runs poll cycles until every used register of group i has been received, at most 100.
void srLeerGrupoCompleto(qint16 i, qint32 lReiniciar);

// Whether the properties of group g are live: decoded by the cycle and formatted by the refresh.
// iPagina is the page of Tab_Componentes, iPestana the tab of Tab_Propiedades.
bool fbGrupoVivo(qint16 g, int iPagina, int iPestana);

// Decodes property k of group g from its group's image (read mode, bit field, scale), with the
// history step first; sets the value markers the formatters overwrite.
struct tParametrosAnillo;
void srDecodificarPropiedad(qint16 g, qint16 k, qint16 iC, tParametrosAnillo &anillo);

// True while a poll cycle runs.
bool fbCicloEnCurso();
