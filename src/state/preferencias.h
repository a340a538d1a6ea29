#pragma once
#include <QString>
#include <QtGlobal>

// The user preferences: how the property panels look, the preferred port, the reports folder.
// One record named like its type, as the rest of the program refers to it: write
// `struct tPreferencias` where the type is meant. Colours are 0x00BBGGRR references (a value
// with the top bit set names a system colour); they are always whole numbers, so 32 bits hold them.
struct tPreferencias {
    qint32 lLenguetasColorFondo = 0;          // background of the property pages and their widgets
    bool bAlternarColores = false;            // value backgrounds alternate by row
    qint16 iTamannoLetra = 8;
    qint32 lColorLetra = 0;                   // value text
    qint32 lColorEtiquetas = 0;               // property names and subgroup captions
    qint32 lColorFondo = 0x00E0E0E0;          // value background when rows do not alternate
    qint32 lColorFondoA = 0x00C0FFFF;         // the four row colours
    qint32 lColorFondoB = 0x0080FFFF;
    qint32 lColorFondoC = 0x00C0FFC0;
    qint32 lColorFondoD = 0x0080FF80;
    qint16 iPuertoPreferido = 1;
    QString sDirectorioReportes;
};

extern struct tPreferencias tPreferencias;
