#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The lines of a trend file, quotes and line ends dropped.
QStringList flLineas(const QByteArray& datos);

// Waits until the file's last change lies more than a tick of the file system's clock in the
// past, so that a change made now gives the file other times than its last one did.
void srEsperarOtroTick(const QString& sArchivo);
