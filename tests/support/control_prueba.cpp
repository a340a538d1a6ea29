#include "control_prueba.h"

#include "platform/puertos.h"

#include <QSignalSpy>

using namespace plataforma;

LecturaControl leerControl(ControlModbus& c, qint32 lManejador, qint16 iEsclavo, qint32 lDireccion, qint16 iCantidad,
                           int iEsperaMs)
{
    LecturaControl r;
    QSignalSpy espia(&c, &ControlModbus::RespuestaLectura);
    r.iRechazo = c.PedirLectura(lManejador, iEsclavo, 3, lDireccion, iCantidad);
    if (r.iRechazo != 0) return r;
    r.bEvento = espia.wait(iEsperaMs);
    if (!r.bEvento) return r;
    qint32 lArgumento = espia.first().first().toInt();
    for (int i = 0; i < iCantidad; ++i) {
        qint32 v = 0;
        r.codigos << c.ObtenerValor(lArgumento, iEsclavo, 3, lDireccion + i, v);
        r.valores << v;
    }
    return r;
}

qint32 flConectarTcpPrueba(ControlModbusQt& c, quint16 iPuerto, int iTimeOut)
{
    c.IPAddress = "127.0.0.1";
    c.TimeOut = qint16(iTimeOut);
    QSignalSpy establecida(&c, &ControlModbus::ConexionTCPEstablecida);
    const qint32 h = c.ConectarTCP(qint16(iPuerto));
    if (h <= 0 || !establecida.wait(5000)) return 0;
    return h;
}

QByteArray fsTramaRtu(QByteArray pdu)
{
    quint16 crc = 0xFFFF;
    for (char ch : pdu) {
        crc ^= quint8(ch);
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    pdu.append(char(crc & 0xFF));
    pdu.append(char(crc >> 8));
    return pdu;
}

QByteArray fsTramaAscii(QByteArray pdu)
{
    quint8 suma = 0;
    for (char ch : pdu) suma = quint8(suma + quint8(ch));
    pdu.append(char(quint8(-suma)));
    return ':' + pdu.toHex().toUpper() + "\r\n";
}

bool LineaSerieManual::abrir(ControlModbusQt& c, qint16 iModo, qint16 iTimeOut)
{
    if (!par.iniciar()) return false;
    otro.setPortName(par.b());
    if (!otro.open(QIODevice::ReadWrite)) return false;
    srFijarRutaPuerto(4, par.a());
    c.TransmissionMode = iModo;
    c.TimeOut = iTimeOut;
    qint16 iPuerto = 4;
    lManejador = c.AbrirPuerto(iPuerto);
    return lManejador > 0;
}
