/*
 * Extracts one field from a separated text line, where double quotes shield separators, and strips
 * the quotes from the field returned.
 */
#include "platform/campos.h"

void srQuitarComillas(QString& sCadena)
{
    if (sCadena.size() < 2)
        return;
    if (sCadena.startsWith('"'))
        sCadena.remove(0, 1);
    if (sCadena.endsWith('"'))
        sCadena.chop(1);
}

bool fbObtenerCampo(qint32 lCampo, const QString& sCadena, QString& sTrozo, const QString& sSeparador)
{
    constexpr int kMaxCampos = 15;
    sTrozo.clear();
    bool bEncontrado = false;
    const int n = sCadena.size();
    int iInicio = 0;          // 0-based start of the current field
    int iFinal = -2;          // last position of the field; -2 unset, -1 "before the first character"
    int iCampo = 0;
    bool bEntreComillas = false;
    // Scanning stops once 15 fields have closed, so later fields are never found.
    for (int i = 0; i < n && iCampo < kMaxCampos; ++i) {
        const QChar c = sCadena[i];
        if (c == '"')
            bEntreComillas = !bEntreComillas;
        if (bEntreComillas)
            continue;
        const bool bSeparador = sSeparador.contains(c);
        // For "a,\"b,c\",d" and field 1, the quoted comma is skipped; the comma at 7 closes the
        // field at 6, giving "\"b,c\"", stripped to b,c.
        if (bSeparador)
            iFinal = i - 1;
        else if (i == n - 1)
            iFinal = i;
        // Adjacent separators close an empty field: iFinal is iInicio - 1, a length of 0.
        if (iFinal != -2) {
            if (iCampo == lCampo) {
                sTrozo = sCadena.mid(iInicio, iFinal - iInicio + 1);
                bEncontrado = true;
            }
            ++iCampo;
        }
        if (bSeparador) {
            iInicio = i + 1;
            iFinal = -2;
        }
    }
    srQuitarComillas(sTrozo);
    return bEncontrado;
}
