#pragma once
#include <QString>

// Adds a stamped line ("dd/MM/yyyy hh:mm " + text) at the top of the main window's connection log
// List_Registros, which keeps the 19 newest lines. The caller's text becomes the stamped line.
void srAgregarRegistroConexion(QString& sCadena);
inline void srAgregarRegistroConexion(const QString& sCadena) { QString s = sCadena; srAgregarRegistroConexion(s); }
