#pragma once
#include <QWidget>

// The hidden window "Serial": makes sure a serial port is closed before the link opens it.
class FormSerial : public QWidget {
    Q_OBJECT
public:
    explicit FormSerial(QWidget* parent = nullptr);
    void Form_Load() {}
    void Cerrar_Puerto();
};

FormSerial& Serial();
