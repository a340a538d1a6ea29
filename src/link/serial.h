#pragma once
#include <QString>
#include <QObject>

class QSerialPort;

// The hidden window "Serial": a plain serial port, used only to make sure a port is closed before
// the link opens one, and at shut-down.
class FormSerial : public QObject {
    Q_OBJECT
public:
    explicit FormSerial(QObject* parent = nullptr);
    void Form_Load() {}
    bool Abrir_Puerto(qint16& COM);
    void Enviar_Data(const QString& DATA);
    void Cerrar_Puerto();
    bool fbPuertoAbierto() const;

private:
    QSerialPort* MSComm = nullptr;
};

FormSerial& Serial();
void srDescargarSerial();
