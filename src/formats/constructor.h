#pragma once
#include <QtGlobal>

// Builds the property model of the selected model (iModeloSeleccionado) from its register map:
// groups, properties, windows and images, used marks, identification preset, compound split,
// then for every property its format and its widgets (through Paneles()), and the tab strip.
// Expects an unloaded model (iNumeroGrupos 0).
void srCargarPropiedades();

// Registers the subgroup of map register j for property k of group i.
void srAgregarSubgrupo(qint16 i, qint16 j, qint16 k);
// Widens the register window of group i to cover property k.
void srActualizarRangoGrupo(qint16 i, qint16 k);

// The model part of the build (steps up to the compound split), without formats or panels.
// srCargarPropiedades runs it first; tests and tools can run it alone.
void srConstruirModelo();
