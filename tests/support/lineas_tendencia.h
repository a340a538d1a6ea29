#pragma once
#include <QByteArray>
#include <QStringList>

// The lines of a trend file, quotes and line ends dropped.
QStringList flLineas(const QByteArray& datos);
