#pragma once
#include <QString>

// Field number lCampo (0-based) of sCadena; every character of sSeparador separates. Double quotes
// protect separators and are stripped from the returned field. Only fields 0 to 14 can be found;
// a field left open by an unclosed quote is not found. Texts of any length are scanned whole.
bool fbObtenerCampo(qint32 lCampo, const QString& sCadena, QString& sTrozo, const QString& sSeparador);

// Removes one leading and then one trailing double quote from a text of two or more characters.
void srQuitarComillas(QString& sCadena);
