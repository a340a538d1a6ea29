#pragma once
#include "esclavo_pymodbus.h"
#include "platform/control_modbus.h"

#include <QByteArray>
#include <QSerialPort>
#include <QVector>

// Reads through the Modbus control as the link does: queue, wait for the event, fetch each register.
struct LecturaControl {
    qint16 iRechazo = -1;        // the request call's answer
    bool bEvento = false;
    QVector<qint16> codigos;
    QVector<qint32> valores;
};

LecturaControl leerControl(plataforma::ControlModbus& c, qint32 lManejador, qint16 iEsclavo, qint32 lDireccion,
                           qint16 iCantidad, int iEsperaMs = 5000);

// Opens a Modbus/TCP connection to 127.0.0.1 and waits until it is up; the handle, 0 on failure.
qint32 flConectarTcpPrueba(plataforma::ControlModbusQt& c, quint16 iPuerto, int iTimeOut = 1000);

// A serial frame around a PDU with its slave address: RTU with its CRC, ASCII with its LRC.
QByteArray fsTramaRtu(QByteArray pdu);
QByteArray fsTramaAscii(QByteArray pdu);

// A serial line for a peer written in the test: the control opens one end of a pty pair as port 4
// (iModo 1 RTU, 0 ASCII), the test reads and writes the other end through 'otro'.
struct LineaSerieManual {
    ParPty par;
    QSerialPort otro;
    qint32 lManejador = 0;
    bool abrir(plataforma::ControlModbusQt& c, qint16 iModo, qint16 iTimeOut);
};
