/*
 * Gives the options window a single entry point for reading and replacing the link's settings on
 * the Modbus object, plus the checks and clamps for its entry boxes. The numeric checks share two
 * helpers: a digits-only test, and a reader that clamps the parsed value and rounds it. Each box
 * routine returns the value it accepted and, where it says so, rewrites the text to the bound it
 * enforced.
 */
#include "link/configuracion_enlace.h"

#include "link/modbus.h"
#include "platform/numeros.h"

#include <algorithm>

// Returns a copy, so editing the result has no effect on the link until it is passed to
// srAplicarConfiguracionEnlace.
tConfiguracionEnlace fConfiguracionEnlaceActual() { return Modbus().Configuracion; }

void srAplicarConfiguracionEnlace(const tConfiguracionEnlace& c) { Modbus().Configuracion = c; }

namespace {
// Accepts only ASCII 0-9, so a sign, point or space fails. An empty text passes, because all_of is
// true over no characters.
bool fbSoloDigitos(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// The d != d test catches NaN and maps it to 0. Otherwise the value is clamped first and then
// rounded halves-to-even, so "40000" with bounds of ±32000 gives 32000.
qint64 flEnteroAcotado(const QString& sTexto, qint64 lMinimo, qint64 lMaximo)
{
    const double d = plataforma::fdValorTexto(sTexto);
    if (d != d) return 0;
    return plataforma::flRedondearPar(std::clamp(d, double(lMinimo), double(lMaximo)));
}
}

// The ±32000 bounds lie inside the qint16 range, so the narrowing cast cannot wrap.
qint16 fiEnteroDeTexto(const QString& sTexto) { return qint16(flEnteroAcotado(sTexto, -32000, 32000)); }

eValidacionEntero fValidarEntero(const QString& sTexto, const tCampoEntero& campo, QString& sMensaje,
                                 QString& sCorregido)
{
    const QString sCampo = QString::fromUtf8(campo.sNombre);
    sMensaje.clear();
    // sCorregido starts as the input, so on a Valido or CaracteresInvalidos result it is still the
    // typed text.
    sCorregido = sTexto;
    if (!fbSoloDigitos(sTexto)) {
        sMensaje = "La entrada " + sCampo + " Posee Caracteres inválidos";
        return eValidacionEntero::CaracteresInvalidos;
    }
    // An empty text passed the digit test and reads as 0. For kCampoTiempoDesconexion that gives
    // BajoMinimo with sCorregido "100", and "50000" gives SobreMaximo with "10000".
    const qint64 v = fiEnteroDeTexto(sTexto);
    if (v < campo.iMinimo) {
        sCorregido = plataforma::fsNumeroEntero(campo.iMinimo);
        sMensaje = "La entrada " + sCampo + " Tiene un mínimo de " + sCorregido;
        return eValidacionEntero::BajoMinimo;
    }
    if (v > campo.iMaximo) {
        sCorregido = plataforma::fsNumeroEntero(campo.iMaximo);
        sMensaje = "La entrada " + sCampo + " Tiene un máximo de " + sCorregido;
        return eValidacionEntero::SobreMaximo;
    }
    return eValidacionEntero::Valido;
}

QString fsAdvertenciaTiempoDesconexion(qint64 v)
{
    // Both limits are strict, so 3000 and 800 themselves return the empty string and 799 gets the
    // warning.
    if (v > 3000)
        return "Atención: Un valor del Tiempo Para Desconexión mayor a 3000 ms hará que la detección de puertos "
               "del Asistente sea lenta.";
    if (v < 800)
        return "Atención: Un valor del Tiempo Para Desconexión menor a 800 ms puede generar problemas de "
               "desconexiones repetitivas.";
    return QString();
}

bool fbPuertoTCPValido(const QString& sTexto, quint16& iPuerto, QString& sMensaje)
{
    const QString s = sTexto.trimmed();
    // Trimming first lets " 502 " pass. The five-character cap keeps toInt within int range before
    // the 1..65535 check, which rejects "0" and "65536". iPuerto is only written on success.
    bool bValido = !s.isEmpty() && fbSoloDigitos(s) && s.size() <= 5;
    const int v = bValido ? s.toInt() : 0;
    bValido = bValido && v >= 1 && v <= 65535;
    if (!bValido) {
        sMensaje = "El puerto TCP debe ser un número entero entre 1 y 65535";
        return false;
    }
    iPuerto = quint16(v);
    sMensaje.clear();
    return true;
}

bool fbPuertoSerieValido(const QString& sTexto, qint16& iPuerto)
{
    if (!fbSoloDigitos(sTexto)) return false;
    // Clamping to 99999 lets a long digit string such as "123456" be rejected by the 32767 test
    // instead of overflowing. An empty text yields port 0.
    const qint64 v = flEnteroAcotado(sTexto, 0, 99999);
    if (v > 32767) return false;   // a port number is 16-bit
    iPuerto = qint16(v);
    return true;
}

QString fsFiltrarOctetoIP(const QString& sTexto)
{
    QString t = sTexto;
    // The tests run in order and each may replace t. The digit test comes last, so any text it
    // fails ends as "0". "300" becomes "255", and "007" is kept as typed.
    if (t.isEmpty()) t = "0";
    const double d = plataforma::fdValorTexto(t);
    if (d < 0) t = "0";
    if (plataforma::fdValorTexto(t) > 255) t = "255";
    if (!fbSoloDigitos(t)) t = "0";
    return t;
}

qint16 fiLimitarDireccion(QString& sTexto)
{
    // Anything below 1, including an empty text read as 0, is rewritten to "1". "300" becomes
    // "255" and returns 255.
    const qint64 n = flEnteroAcotado(sTexto, -1e9, 1e9);
    if (n < 1) {
        sTexto = "1";
        return 1;
    }
    if (n > 255) {
        sTexto = "255";
        return 255;
    }
    return qint16(n);
}
