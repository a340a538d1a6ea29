#pragma once
#include <QModbusTcpServer>
#include <QVector>
#include <QTcpServer>

#include <functional>

// An in-process Modbus/TCP slave on 127.0.0.1 (Qt's own server) for the fast link tests.
// Registers are set by wire address; a read past them gets exception 2.
// A loopback TCP port that was free a moment ago (the kernel picks it for a probe socket).
quint16 fiPuertoLibre();

class EsclavoQt : public QModbusTcpServer {
    Q_OBJECT
public:
    explicit EsclavoQt(int iRegistros = 200, int iUnidad = 1, QObject* parent = nullptr);
    ~EsclavoQt() override;
    bool iniciar();                           // listens on a free port of 127.0.0.1
    quint16 puerto() const { return m_iPuerto; }
    void fijar(int iDireccionCable, const QVector<quint16>& valores);
    int peticiones() const { return m_iPeticiones; }   // requests that reached the slave
    // The register reads that reached it, as (wire address, count), oldest first.
    QList<QPair<int, int>> lecturas() const { return m_lecturas; }
    void limpiarLecturas() { m_lecturas.clear(); }
    // Run on every register read before it is answered, with its wire address and count: a relay
    // whose registers change at a chosen moment of a sequence of reads.
    std::function<void(int, int)> alLeer;
    // While set, every request gets an exception reply: "server device failure" unless another
    // code is given (for example IllegalDataAddress, 2).
    void fallar(bool b, QModbusPdu::ExceptionCode e = QModbusPdu::ServerDeviceFailure)
    {
        m_bFallar = b;
        m_eExcepcion = e;
    }

protected:
    QModbusResponse processRequest(const QModbusPdu& request) override;

private:
    quint16 m_iPuerto = 0;
    int m_iPeticiones = 0;
    QList<QPair<int, int>> m_lecturas;
    bool m_bFallar = false;
    QModbusPdu::ExceptionCode m_eExcepcion = QModbusPdu::ServerDeviceFailure;
};

// A Modbus/TCP peer that accepts connections and never answers; it counts the request frames it
// receives.
class EsclavoMudo : public QObject {
    Q_OBJECT
public:
    explicit EsclavoMudo(QObject* parent = nullptr);
    bool iniciar();
    quint16 puerto() const { return m_servidor.serverPort(); }
    int peticiones() const { return m_iPeticiones; }

private:
    QTcpServer m_servidor;
    int m_iPeticiones = 0;
};
