/*
 * Wraps one QSerialPort for the hidden Serial window. It opens a numbered port at 9600 baud, no
 * parity, 8 data bits and 1 stop bit; it sends Latin-1 text and waits until the bytes have left;
 * and it closes the port.
 */
#include "link/serial.h"
#include "platform/espera.h"
#include "platform/formulario.h"
#include "platform/puertos.h"

#include <QSerialPort>

namespace {
plataforma::Ventana<FormSerial>& ventanaSerial()
{
    static plataforma::Ventana<FormSerial> ventana;
    return ventana;
}
}

FormSerial::FormSerial(QObject* parent) : QObject(parent)
{
    setObjectName("Serial");
    MSComm = new QSerialPort(this);
    MSComm->setObjectName("MSComm");
}

bool FormSerial::Abrir_Puerto(qint16& COM)
{
    // Opening again first closes whatever port was open.
    if (MSComm->isOpen()) MSComm->close();
    const QString sRuta = plataforma::fsRutaPuerto(COM);
    // A number with no matching port path fails without touching the port.
    if (sRuta.isEmpty()) return false;
    MSComm->setPortName(sRuta);
    if (!MSComm->open(QIODevice::ReadWrite)) return false;
    // "9600,n,8,1"
    MSComm->setBaudRate(9600);
    MSComm->setParity(QSerialPort::NoParity);
    MSComm->setDataBits(QSerialPort::Data8);
    MSComm->setStopBits(QSerialPort::OneStop);
    return true;
}

void FormSerial::Enviar_Data(const QString& DATA)
{
    // A closed port or a failed write closes the port and sends nothing.
    if (!MSComm->isOpen() || MSComm->write(DATA.toLatin1()) < 0) {
        Cerrar_Puerto();
        return;
    }
    // Events are pumped until the output buffer is empty; any port error on the way closes the
    // port.
    while (MSComm->isOpen() && MSComm->bytesToWrite() > 0) {
        if (MSComm->error() != QSerialPort::NoError) {
            Cerrar_Puerto();
            return;
        }
        plataforma::srCederEventos();
    }
}

void FormSerial::Cerrar_Puerto()
{
    if (MSComm->isOpen()) MSComm->close();
}

bool FormSerial::fbPuertoAbierto() const { return MSComm->isOpen(); }

FormSerial& Serial() { return *ventanaSerial(); }

void srDescargarSerial() { ventanaSerial().descargar(); }
