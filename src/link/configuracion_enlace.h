#pragma once
#include <QString>
#include <QtGlobal>

// The link's settings as one plain record: the transport (serial or Modbus/TCP, address and port)
// and the serial timing. Nothing is saved to a file: the settings last until the program ends.
struct tConfiguracionEnlace {
    QString sDireccionTCPIP;            // dotted IPv4; leading zeros allowed ("192.168.001.010")
    quint16 iPuertoTCP = 0;             // 1 to 65535 when used
    bool bUtilizarTCP = false;
    qint32 ParamBaudRate = 9600;
    qint16 ParamParity = 0;             // 0 none, 1 odd, 2 even, 3 mark, 4 space
    qint16 ParamDatabits = 8;
    qint16 ParamStopBits = 0;           // 0 one, 1 one and a half, 2 two
    qint16 ParamTimeOut = 1200;         // reply time-out, ms
    qint16 ParamTransmissionMode = 1;   // 1 RTU, 0 ASCII
    qint16 ParamRTSDelay1 = 0;          // ms; kept and shown, not applied (Qt has no portable way)
    qint16 ParamRTSDelay2 = 10;
};

// The settings the link holds now, and the one place that hands settings to the link.
tConfiguracionEnlace fConfiguracionEnlaceActual();
void srAplicarConfiguracionEnlace(const tConfiguracionEnlace& c);

// ---- checks ----

// An integer box of the options: its field name in messages and its bounds.
struct tCampoEntero {
    const char* sNombre;
    int iMinimo;
    int iMaximo;
};
inline constexpr tCampoEntero kCampoTiempoDesconexion{"Tiempo Para Desconexion", 100, 10000};
inline constexpr tCampoEntero kCampoRTS1{"RTS1", 0, 20};
inline constexpr tCampoEntero kCampoRTS2{"RTS2", 0, 20};

// The check of one integer box. Digits only; then the value (0 for an empty text, held to
// -32000..32000) against the bounds. On a failure sMensaje is the message to show and, for a bound,
// sCorregido the text the box takes (the bound); a box with other characters keeps its text.
enum class eValidacionEntero { Valido, CaracteresInvalidos, BajoMinimo, SobreMaximo };
eValidacionEntero fValidarEntero(const QString& sTexto, const tCampoEntero& campo, QString& sMensaje,
                                 QString& sCorregido);

// The time-out warning: the message for a value above 3000 or below 800 ms, "" from 800 to 3000.
QString fsAdvertenciaTiempoDesconexion(qint64 v);

// The integer a box stands for: the number its text begins with, rounded halves to even and held
// to -32000..32000 (a leading number beyond the 16-bit range does not overflow).
qint16 fiEnteroDeTexto(const QString& sTexto);

// The Modbus/TCP port text: digits only and 1 to 65535. False with the message otherwise.
bool fbPuertoTCPValido(const QString& sTexto, quint16& iPuerto, QString& sMensaje);

// The serial port text of the wizard: digits only (an empty text counts, as port 0).
bool fbPuertoSerieValido(const QString& sTexto, qint16& iPuerto);

// One octet box of an IPv4 address: empty -> "0", below 0 -> "0", above 255 -> "255", any
// character other than a digit -> "0"; leading zeros stay.
QString fsFiltrarOctetoIP(const QString& sTexto);

// The Modbus address box: the integer value held to 1..255; sTexto is replaced by the bound when
// it lies outside (a text within the bounds is left as typed).
qint16 fiLimitarDireccion(QString& sTexto);
