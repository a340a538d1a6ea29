#include "esclavo_guionado.h"

#include <QTcpSocket>
#include <memory>

EsclavoGuionado::EsclavoGuionado(QObject* parent) : QObject(parent)
{
    m_guion = &EsclavoGuionado::fsRespuestaBuena;
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
            ++m_iConexiones;
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            auto recibido = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::readyRead, this, [this, s, recibido] {
                recibido->append(s->readAll());
                while (recibido->size() >= 6) {
                    const int iLargo = 6 + ((quint8(recibido->at(4)) << 8) | quint8(recibido->at(5)));
                    if (recibido->size() < iLargo) break;
                    const QByteArray pedido = recibido->left(iLargo);
                    recibido->remove(0, iLargo);
                    ++m_iPeticiones;
                    const QByteArray respuesta = m_guion ? m_guion(pedido) : QByteArray();
                    if (!respuesta.isEmpty()) s->write(respuesta);
                }
            });
        }
    });
}

bool EsclavoGuionado::iniciar() { return m_servidor.listen(QHostAddress::LocalHost, 0); }

QByteArray EsclavoGuionado::fsRespuestaBuena(const QByteArray& pedido)
{
    // request: tid(2) protocol(2) length(2) unit(1) function(1) address(2) count(2)
    if (pedido.size() < 12 || quint8(pedido.at(7)) != 3) return QByteArray();
    const int iDireccion = (quint8(pedido.at(8)) << 8) | quint8(pedido.at(9));
    const int iCantidad = (quint8(pedido.at(10)) << 8) | quint8(pedido.at(11));
    QByteArray r = pedido.left(4);
    const int iLargo = 3 + 2 * iCantidad;   // unit, function, byte count, registers
    r.append(char(iLargo >> 8));
    r.append(char(iLargo & 0xFF));
    r.append(pedido.at(6));
    r.append(char(3));
    r.append(char(2 * iCantidad));
    for (int i = 0; i < iCantidad; ++i) {
        const quint16 v = fiValorDe(iDireccion + i);
        r.append(char(v >> 8));
        r.append(char(v & 0xFF));
    }
    return r;
}
