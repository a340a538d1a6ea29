#pragma once
#include <QString>

// The prompt of the network scan for each relay found. For now only its text check, which the save
// dialog and the selected-device boxes share; the prompt itself comes with the scan.
class FormDetectarMensaje {
public:
    // True when some character lies outside letters A-Z a-z, digits, "_", " ", "+", "-", "."
    // (plus Á á É é Í í Ó ó Ú ú Ü ü Ñ ñ ´ ' when bAceptarAcentosYEnne). False for the empty text.
    static bool fbCadenaInvalida(const QString& sCadena, bool bAceptarAcentosYEnne);
};
