#pragma once
#include <QString>

class QAbstractItemView;

// Adds a stamped line ("dd/MM/yyyy hh:mm " + text) at the top of the main window's connection log
// List_Registros, which keeps the 19 newest lines. The caller's text becomes the stamped line.
// A line break in the text (CR, LF or CR LF) shows as a break in the log.
void srAgregarRegistroConexion(QString& sCadena);
inline void srAgregarRegistroConexion(const QString& sCadena) { QString s = sCadena; srAgregarRegistroConexion(s); }

// Item views draw a lone CR as nothing, so "a" CR "b" shows as "ab". These make a view show every
// line break of its items' texts (CR LF, CR or LF) as a break, or as one blank; the items keep
// their texts as they are.
QString fsTextoConSaltos(const QString& sTexto, bool bComoSalto);
void srMostrarSaltosDeLinea(QAbstractItemView* vista, bool bComoSalto);
