#include "app/form_detectar_mensaje.h"

bool FormDetectarMensaje::fbCadenaInvalida(const QString& sCadena, bool bAceptarAcentosYEnne)
{
    static const QString sAcentos = QString::fromUtf8("ÁáÉéÍíÓóÚúÜüÑñ´'");
    bool bInvalida = false;
    for (const QChar c : sCadena) {
        const ushort u = c.unicode();
        const bool bAceptado = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || u == '_' || u == ' ' || u == '+' || u == '-' || u == '.'
            || (bAceptarAcentosYEnne && sAcentos.contains(c));
        if (!bAceptado)
            bInvalida = true;
    }
    return bInvalida;
}
