#pragma once
#include <QString>
#include <QtGlobal>

// The user preferences. Colours are 0x00BBGGRR references held as 32-bit integers (top bit set:
// a system colour). One record, named like its type (write `struct tPreferencias` for the type).
struct tPreferencias {
    qint32 lLenguetasColorFondo = 0;
    bool bAlternarColores = false;
    qint16 iTamannoLetra = 0;
    qint32 lColorLetra = 0;          // colour of shown values
    qint32 lColorEtiquetas = 0;
    qint32 lColorFondo = 0;
    qint32 lColorFondoA = 0;         // alternating row and cell colours
    qint32 lColorFondoB = 0;
    qint32 lColorFondoC = 0;
    qint32 lColorFondoD = 0;
    qint16 iPuertoPreferido = 0;
    QString sDirectorioReportes;
};

extern struct tPreferencias tPreferencias;
