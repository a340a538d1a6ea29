#pragma once
#include <QWidget>

// The hidden window "Modbus": the Modbus master link (filled in by the link).
class FormModbus : public QWidget {
    Q_OBJECT
public:
    explicit FormModbus(QWidget* parent = nullptr);
    void Form_Load() {}

    bool bComunicacionTCPEstablecida = false;

    void srMostrarDesconectado(int iCodigoError);
    void srMostrarConectado();
    void Cerrar_Puerto();
};

// The window object, created on first use.
FormModbus& Modbus();
