#pragma once
#include <QString>
#include <QVector>

// Property model of the selected device: group and property records and their shared state.
// (tGrupo, tPropiedad, tSubgrupo and aGrupos are added with the property model.)

extern qint16 iNumeroGrupos;                // 0 when no model is loaded
extern qint16 iModeloSeleccionado;          // catalogue position of the selected model, -1 none
extern bool bAgruparPorSubgrupos;
extern bool bMostrarVariablesOcultas;
extern qint16 iGrupoConfiguracion;
