#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The lines of a trend file, quotes and line ends dropped.
QStringList flLineas(const QByteArray& datos);

// Waits until the file's last change lies one tick of the file system's clock in the past, as the
// trend reader counts it (50 ms where file times have parts of a second, 3 s where they are whole):
// a change made now gives the file other times than its last one did, and the reader trusts what
// it then sees of the file.
void srEsperarOtroTick(const QString& sArchivo);
