#pragma once
#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QVector>
#include <functional>

// A Modbus/TCP peer on 127.0.0.1 that answers each request frame with whatever its script makes
// of it (nothing, a good reply, a broken one). Requests are cut by their MBAP length.
class EsclavoGuionado : public QObject {
    Q_OBJECT
public:
    // The bytes to send back for one request frame (MBAP header and PDU); empty: stay silent.
    using Guion = std::function<QByteArray(const QByteArray& pedido)>;

    explicit EsclavoGuionado(QObject* parent = nullptr);
    bool iniciar();
    quint16 puerto() const { return m_servidor.serverPort(); }
    void fijarGuion(Guion guion) { m_guion = std::move(guion); }
    void dejarDeEscuchar() { m_servidor.close(); }   // new connections are refused
    int peticiones() const { return m_iPeticiones; }
    int conexiones() const { return m_iConexiones; }

    // The good reply to a read request frame: register at wire address a holds 1000 + a.
    static QByteArray fsRespuestaBuena(const QByteArray& pedido);
    static quint16 fiValorDe(int iDireccionCable) { return quint16(1000 + iDireccionCable); }

private:
    QTcpServer m_servidor;
    Guion m_guion;
    int m_iPeticiones = 0;
    int m_iConexiones = 0;
};
