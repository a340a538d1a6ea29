#include "esclavo_qt.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariant>

quint16 fiPuertoLibre()
{
    QTcpServer sonda;
    if (!sonda.listen(QHostAddress::LocalHost, 0)) return 0;
    const quint16 p = sonda.serverPort();
    sonda.close();
    return p;
}

EsclavoQt::EsclavoQt(int iRegistros, int iUnidad, QObject* parent) : QModbusTcpServer(parent)
{
    QModbusDataUnitMap mapa;
    mapa.insert(QModbusDataUnit::HoldingRegisters, QModbusDataUnit(QModbusDataUnit::HoldingRegisters, 0, iRegistros));
    setMap(mapa);
    setServerAddress(iUnidad);
}

EsclavoQt::~EsclavoQt() { disconnectDevice(); }

bool EsclavoQt::iniciar()
{
    m_iPuerto = fiPuertoLibre();
    if (m_iPuerto == 0) return false;
    setConnectionParameter(QModbusDevice::NetworkAddressParameter, "127.0.0.1");
    setConnectionParameter(QModbusDevice::NetworkPortParameter, m_iPuerto);
    return connectDevice() && state() == QModbusDevice::ConnectedState;
}

void EsclavoQt::fijar(int iDireccionCable, const QVector<quint16>& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        setData(QModbusDataUnit::HoldingRegisters, quint16(iDireccionCable + i), valores.at(i));
}


QModbusResponse EsclavoQt::processRequest(const QModbusPdu& request)
{
    ++m_iPeticiones;
    if (request.functionCode() == QModbusPdu::ReadHoldingRegisters && request.data().size() >= 4) {
        const QByteArray d = request.data();
        m_lecturas.append({(quint8(d[0]) << 8) | quint8(d[1]), (quint8(d[2]) << 8) | quint8(d[3])});
        if (alLeer) alLeer(m_lecturas.last().first, m_lecturas.last().second);
    }
    if (m_bFallar)
        return QModbusExceptionResponse(request.functionCode(), m_eExcepcion);
    return QModbusTcpServer::processRequest(request);
}

EsclavoMudo::EsclavoMudo(QObject* parent) : QObject(parent)
{
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
            auto* recibido = new QByteArray;
            connect(s, &QObject::destroyed, [recibido] { delete recibido; });
            connect(s, &QTcpSocket::readyRead, this, [this, s, recibido] {
                recibido->append(s->readAll());
                // MBAP header: length of the rest in bytes 4-5
                while (recibido->size() >= 6) {
                    const int iLargo = 6 + ((quint8(recibido->at(4)) << 8) | quint8(recibido->at(5)));
                    if (recibido->size() < iLargo) break;
                    recibido->remove(0, iLargo);
                    ++m_iPeticiones;
                }
            });
        }
    });
}

bool EsclavoMudo::iniciar() { return m_servidor.listen(QHostAddress::LocalHost, 0); }
