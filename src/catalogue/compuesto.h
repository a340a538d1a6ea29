#pragma once
#include <QString>
#include <QtGlobal>

// Compound format codes: how many fields a code stands for, how many registers one value of a
// code takes, and the split of compound properties into one property per field.
// Plain functions over aGrupos; no window needed.

// Fields a code stands for ("F12" -> 8; a code with a part suffix such as "F12.3" -> 1).
// "F1" depends on the device type code; the one-argument form takes it from the identification record.
qint16 fiCamposPorFormato(const QString &sFormato);
qint16 fiCamposPorFormato(const QString &sFormato, qint16 iTipoDispositivo);

// Registers one value of the code occupies, looked up by the part before the first "."; at least 1.
qint16 fiRegistrosPorFormato(const QString &sFormato);

// Property k of group i has a compound code; iNumCampos receives its field count.
bool fbFormatoMultiple(qint16 i, qint16 k, qint16 &iNumCampos);

// Most properties a group can count (its array has one spare element after them).
inline constexpr qint16 kMaximoPropiedades = 32766;

// Splits every property whose sFormato equals sFormato ("" for every code) into its parts
// "code.0" .. "code.n-1", inserted in place. With bMarcarComoTipoSinControles the parts become
// cells of the group's drawn table, columns counted from iIndiceInicio.
void srSeparar(const QString &sFormato, bool bMarcarComoTipoSinControles, qint16 iIndiceInicio);
