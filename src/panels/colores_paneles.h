#pragma once
#include "catalogue/modelo.h"
#include "state/preferencias.h"

#include <QVector>

// The preference colours of the property panels, decided without widgets: for every property, by
// its widget number (the properties of all groups in order), the background of its value and
// option labels and whether its texts and LEDs take the preference colours.
namespace paneles {

struct tColoresPropiedad {
    qint32 lFondoValor = 0;     // Lbl_Valor / Enumerado background
    bool bTextos = false;       // value, option and name text colours (not on table cells)
    bool bLeds = false;         // the LED pictures are composed again
};

// The row state runs on from group to group (the address of the previous property is not reset).
QVector<tColoresPropiedad> fColoresPaneles(const QVector<tGrupo>& grupos, qint16 iNumeroGrupos,
                                           const struct tPreferencias& pref);

}
