#pragma once
#include <QString>
#include <QVector>
#include <optional>

// The measured value of a fault or event record, written by the record's fault type: a frequency,
// a line voltage, a phase, a percentage, a current, a power factor, or nothing.

enum class FamiliaEvento : quint8 { E15, M12, F50, F47A };

// The family of a record's value field ("E15.3", "E15A.1", "M12.4", "M12S.1", "F50.4",
// "F47A_4_A"), or nothing for any other code.
std::optional<FamiliaEvento> ffFamiliaEvento(const QString &sFormato);

// The text of the value held in the record's words (word n = lBloque(n), missing words 0).
// Always '.' as the decimal separator.
QString fsTextoEvento(FamiliaEvento f, const QVector<qint32> &lBloque);
