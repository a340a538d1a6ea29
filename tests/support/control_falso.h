#pragma once
#include "platform/control_modbus.h"

#include <QMap>
#include <QVector>

namespace plataforma {

// A control for the fault paths no real peer produces: refusals, failing fetches, run-time
// failures, Modbus/TCP events on demand. Registers come from a table; nothing goes on a wire.
class ControlModbusFalso : public ControlModbus {
    Q_OBJECT
public:
    explicit ControlModbusFalso(QObject* parent = nullptr) : ControlModbus(parent) {}

    // What the test sets.
    QMap<qint32, quint16> registros;          // address counted from 1 -> value
    QMap<qint32, qint16> codigosRegistro;     // address -> result code of its fetch
    qint16 iCodigoRechazo = 0;                // refusal code of the next requests (0 queue them)
    qint16 iCodigoEscritura = 0;              // result of write replies
    bool bFallarApertura = false;             // open gives handle 0
    bool bExcepcionAlPedir = false;           // queueing throws (run-time failure)
    bool bExcepcionAlAbrir = false;
    bool bResponder = true;                   // false: requests stay without a reply

    // What the test reads.
    int iPedidos = 0;
    int iCierres = 0;
    QVector<qint32> aDireccionesPedidas;
    qint32 lUltimoValorEscrito = 0;

    // Modbus/TCP events on demand.
    void srEmitirConexionEstablecida() { emit ConexionTCPEstablecida(0); }
    void srEmitirConexionFallida() { emit ConexionTCPFallida(0); }
    // Delivers the reply of the oldest unanswered request.
    void srResponderPendiente();
    int iPendientes() const { return m_pendientes.size(); }

    qint32 ConectarTCP(qint16 iPuertoTCP) override;
    qint32 AbrirPuerto(qint16& iPuerto) override;
    void Cerrar(qint32& lManejador) override;
    qint16 PedirLectura(qint32& lManejador, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                        qint16 iCantidad) override;
    void FijarValor(qint32& lManejador, qint16 iPosicion, qint32& lValor) override;
    qint16 PedirEscritura(qint32& lManejador, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                          qint16 iCantidad) override;
    qint16 ObtenerValor(qint32& lArgumento, qint16 iEsclavo, qint16 iFuncion, qint32 lDireccion,
                        qint32& lValor) override;
    qint16 ResultadoEscritura(qint32& lArgumento, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                              qint16 iCantidad) override;

private:
    struct Pendiente { bool bEscritura; qint32 lArgumento; };
    void srEncolar(bool bEscritura);
    qint32 m_lManejador = 0;
    qint32 m_lUltimoManejador = 0;
    qint32 m_lUltimoArgumento = 0;
    QVector<Pendiente> m_pendientes;
};

}
