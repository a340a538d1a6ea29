#pragma once
#include "catalogue/modelo.h"

#include <QString>
#include <QVector>

// Small property models for the report tests and benchmarks.

// A read value: its name, read mode (iControlLectura), value type, value and shown unit, at
// register 10 and outside any range.
tPropiedad fpValor(const QString& sNombre, qint16 iControl, qint16 iTipo, double dValor, const QString& sUnidad = {});

// A group of those properties, with the spare element after them.
tGrupo fgGrupo(const QString& sNombre, const QVector<tPropiedad>& props, bool bImprimible = true);

// The model shown: these groups and the spare group.
void srModelo(const QVector<tGrupo>& grupos);

// A range of n elements from register lDireccion, each split into the sub-fields Tipo (an
// enumeration with the one option "V") and Valor (a real, 12.5 + its element).
QVector<tPropiedad> faRango(int n, qint32 lDireccion);
