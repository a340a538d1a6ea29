#include "platform/control_modbus.h"
#include "platform/puertos.h"

#include <QModbusDataUnit>
#include <QModbusReply>
#include <QModbusRtuSerialClient>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace plataforma {

namespace {
constexpr int kMaxResultadosGuardados = 16;
// Qt's RTU client times its requests out itself, from the end of the write; ours is the backstop.
constexpr int kMargenRtuMs = 500;
// A line that never falls quiet holds the next request back this many time-outs at most.
constexpr int kGuardiaMaximaEnPlazos = 5;
// Our framers: no complete frame yet.
constexpr int kTramaIncompleta = -1;

QSerialPort::Parity fParidad(qint16 i)
{
    switch (i) {
    case 1: return QSerialPort::OddParity;
    case 2: return QSerialPort::EvenParity;
    case 3: return QSerialPort::MarkParity;
    case 4: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits fBitsParada(qint16 i)
{
    switch (i) {
    case 1: return QSerialPort::OneAndHalfStop;
    case 2: return QSerialPort::TwoStop;
    default: return QSerialPort::OneStop;
    }
}

QSerialPort::DataBits fBitsDatos(qint16 i)
{
    switch (i) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
    }
}

// Modbus ASCII: the longitudinal redundancy check, two's complement of the byte sum.
quint8 fiLrc(const QByteArray& bytes)
{
    quint8 suma = 0;
    for (char c : bytes) suma = quint8(suma + quint8(c));
    return quint8(-suma);
}

quint16 fiPalabra(const QByteArray& b, int i) { return quint16((quint8(b.at(i)) << 8) | quint8(b.at(i + 1))); }

void srAnadirPalabra(QByteArray& b, quint16 i)
{
    b.append(char(i >> 8));
    b.append(char(i & 0xFF));
}

// A slave address fits the frame's one byte; a larger one would reach another slave.
bool fbEsclavoValido(qint16 iEsclavo) { return iEsclavo >= 0 && iEsclavo <= 255; }

// Address and count of a request, counted from 1 on our side; false when they leave the map.
bool fbDireccionValida(qint32 lDireccion, qint16 iCantidad)
{
    return lDireccion >= 1 && qint64(lDireccion) - 1 + iCantidad <= 65536;
}

// The PDU of a request: function, first wire address, count (read) or value (write).
QByteArray fsPdu(bool bEscritura, qint32 lDireccion, quint16 iDato)
{
    QByteArray pdu;
    pdu.append(char(bEscritura ? 6 : 3));
    srAnadirPalabra(pdu, quint16(lDireccion - 1));
    srAnadirPalabra(pdu, iDato);
    return pdu;
}

// The PDU of a reply against its request: the result code and, for a read, the registers.
qint16 fiLeerPdu(bool bEscritura, qint32 lDireccion, qint16 iCantidad, quint16 iValor, const QByteArray& pdu,
                        QVector<quint16>& aValores)
{
    if (pdu.isEmpty()) return CodigoControl::RespuestaInvalida;
    const quint8 iFuncion = quint8(pdu.at(0));
    if ((iFuncion & 0x7F) != (bEscritura ? 6 : 3)) return CodigoControl::RespuestaInvalida;
    if (iFuncion & 0x80) {
        // function, exception code (1 or more)
        const quint8 iExcepcion = pdu.size() == 2 ? quint8(pdu.at(1)) : 0;
        return iExcepcion != 0 ? qint16(iExcepcion) : CodigoControl::RespuestaInvalida;
    }
    if (bEscritura)   // the echo of the request
        return pdu == fsPdu(true, lDireccion, iValor) ? CodigoControl::Ok : CodigoControl::RespuestaInvalida;
    const int iBytes = pdu.size() >= 2 ? quint8(pdu.at(1)) : -1;
    if (iBytes != 2 * iCantidad || pdu.size() != 2 + iBytes) return CodigoControl::RespuestaInvalida;
    aValores.clear();
    aValores.reserve(iCantidad);
    for (int i = 0; i < iCantidad; ++i) aValores.append(fiPalabra(pdu, 2 + 2 * i));
    return CodigoControl::Ok;
}

// A lost or broken reply leaves the line in doubt: what comes next may be the rest of it.
bool fbPierdeSincronia(qint16 iCodigo)
{
    return iCodigo == CodigoControl::TiempoAgotado || iCodigo == CodigoControl::RespuestaInvalida ||
           iCodigo == CodigoControl::CrcInvalido;
}
}

// ---------------------------------------------------------------------------------------------
// Real control

ControlModbusQt::ControlModbusQt(QObject* parent) : ControlModbus(parent)
{
    m_pPlazo = new QTimer(this);
    m_pPlazo->setSingleShot(true);
    connect(m_pPlazo, &QTimer::timeout, this, &ControlModbusQt::srPlazoCumplido);
    m_pSilencio = new QTimer(this);
    m_pSilencio->setSingleShot(true);
    connect(m_pSilencio, &QTimer::timeout, this, &ControlModbusQt::srFinGuardia);
}

ControlModbusQt::~ControlModbusQt() { srCerrarTodo(); }

qint32 ControlModbusQt::flNuevoManejador()
{
    if (m_lUltimoManejador >= 0x7FFFFFF0) m_lUltimoManejador = 0;
    return ++m_lUltimoManejador;
}

QString ControlModbusQt::fsDireccionDecimal(const QString& sDireccion)
{
    const QStringList partes = sDireccion.trimmed().split(QLatin1Char('.'));
    if (partes.size() != 4) return sDireccion.trimmed();
    QStringList octetos;
    for (const QString& p : partes) {
        bool bOk = false;
        const int i = p.toInt(&bOk, 10);
        if (!bOk || i < 0 || i > 255) return sDireccion.trimmed();
        octetos << QString::number(i);
    }
    return octetos.join(QLatin1Char('.'));
}

// Requests still queued or on the line end without an event.
void ControlModbusQt::srCerrarTodo()
{
    m_lManejador = 0;
    m_pPlazo->stop();
    m_pSilencio->stop();
    m_cola.clear();
    m_bEnLinea = false;
    m_bGuardia = false;
    m_recibido.clear();
    srSoltarRespuestaRtu();
    if (m_pCliente) {
        QModbusClient* p = m_pCliente;
        m_pCliente = nullptr;
        p->disconnect(this);
        p->disconnectDevice();
        p->deleteLater();
    }
    if (m_pPuerto) {
        QSerialPort* p = m_pPuerto;
        m_pPuerto = nullptr;
        p->disconnect(this);
        p->close();
        p->deleteLater();
    }
    srSoltarSocket();
    m_bTcpConectado = false;
    m_bReconectando = false;
    m_bPerdidaAvisada = false;
    m_desdePerdida.invalidate();
    m_transporte = Transporte::Ninguno;
}

qint32 ControlModbusQt::ConectarTCP(qint16 iPuertoTCP)
{
    srCerrarTodo();
    // an address that cannot name a host is a failed start, not a failed connection
    const quint16 iPuerto = quint16(iPuertoTCP);
    const QUrl url = QUrl::fromUserInput(fsDireccionDecimal(IPAddress) + ':' + QString::number(iPuerto));
    if (!url.isValid() || url.host().isEmpty()) return 0;
    m_sHost = url.host();
    m_iPuertoTcp = iPuerto;
    m_iPlazo = qMax<int>(TimeOut, 10);
    m_transporte = Transporte::Tcp;
    m_lManejador = flNuevoManejador();
    srNuevoSocket();
    return m_lManejador;
}

// A fresh socket connecting to the host; the old one, if any, is dropped without a word.
void ControlModbusQt::srNuevoSocket()
{
    srSoltarSocket();
    m_pSocket = new QTcpSocket(this);
    QTcpSocket* pSocket = m_pSocket;
    connect(pSocket, &QTcpSocket::connected, this, [this] {
        m_pSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_bTcpConectado = true;
        if (m_bReconectando) {
            m_bReconectando = false;
            m_pPlazo->stop();
            // back after a loss the link heard of: it hears that it is up again
            if (m_bPerdidaAvisada) {
                m_bPerdidaAvisada = false;
                const qint32 lManejador = m_lManejador;
                emit ConexionTCPEstablecida(lManejador);
                if (lManejador != m_lManejador) return;
            }
            srEnviarSiguiente();
            return;
        }
        emit ConexionTCPEstablecida(m_lManejador);
    });
    // refused, unreachable or lost: the handle stays until the link closes it
    connect(pSocket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState estado) {
        if (estado == QAbstractSocket::UnconnectedState) srConexionTcpPerdida();
    });
    connect(pSocket, &QTcpSocket::readyRead, this, &ControlModbusQt::srLlegaronDatos);
    // from the event loop: a refusal may come at once, and its event must not run inside the open
    // or inside a reply
    QTimer::singleShot(0, pSocket, [this, pSocket] {
        if (pSocket == m_pSocket) pSocket->connectToHost(m_sHost, m_iPuertoTcp);
    });
}

void ControlModbusQt::srSoltarSocket()
{
    if (!m_pSocket) return;
    QTcpSocket* p = m_pSocket;
    m_pSocket = nullptr;
    p->disconnect(this);
    p->abort();
    p->deleteLater();
}

// The link hears of a lost connection once; the attempts to open it again fail quietly.
void ControlModbusQt::srConexionTcpPerdida()
{
    srSoltarSocket();
    m_pPlazo->stop();
    m_bTcpConectado = false;
    m_bReconectando = false;
    m_desdePerdida.start();
    const qint32 lManejador = m_lManejador;
    if (!m_bPerdidaAvisada) {
        m_bPerdidaAvisada = true;
        emit ConexionTCPFallida(lManejador);
    }
    // what was asked of the lost connection ends as not connected
    while (lManejador == m_lManejador && !m_cola.isEmpty()) {
        m_bEnLinea = true;
        srTerminar(CodigoControl::SinConexion, {});
    }
}

// A request on a lost connection opens it again (the request waits for it), unless the last try
// ended less than a time-out ago. The window is not held: the connection comes as an event.
bool ControlModbusQt::fbReintentarTcp()
{
    if (m_pSocket || m_lManejador <= 0) return false;   // up, or still on its first try
    if (m_desdePerdida.isValid() && !m_desdePerdida.hasExpired(m_iPlazo)) return false;
    srResincronizarTcp();
    return true;
}

void ControlModbusQt::srResincronizarTcp()
{
    m_bReconectando = true;
    m_recibido.clear();
    srNuevoSocket();
    m_pPlazo->start(m_iPlazo);
}

qint32 ControlModbusQt::AbrirPuerto(qint16& iPuerto)
{
    srCerrarTodo();
    const QString sRuta = fsRutaPuerto(iPuerto);
    if (sRuta.isEmpty()) return 0;
    m_iPlazo = qMax<int>(TimeOut, 10);
    if (TransmissionMode == 0) return flAbrirAscii(sRuta);
    if (TransmissionMode == 1) return flAbrirRtu(sRuta);
    return 0;
}

qint32 ControlModbusQt::flAbrirAscii(const QString& sRuta)
{
    auto* pPuerto = new QSerialPort(this);
    pPuerto->setPortName(sRuta);
    if (!pPuerto->open(QIODevice::ReadWrite)) {
        delete pPuerto;
        return 0;
    }
    pPuerto->setBaudRate(quint16(BaudRate));
    pPuerto->setParity(fParidad(Parity));
    pPuerto->setDataBits(fBitsDatos(DataBits));
    pPuerto->setStopBits(fBitsParada(StopBits));
    pPuerto->setFlowControl(QSerialPort::NoFlowControl);
    m_pPuerto = pPuerto;
    connect(pPuerto, &QSerialPort::readyRead, this, &ControlModbusQt::srLlegaronDatos);
    m_transporte = Transporte::Ascii;
    m_lManejador = flNuevoManejador();
    return m_lManejador;
}

qint32 ControlModbusQt::flAbrirRtu(const QString& sRuta)
{
    auto* pCliente = new QModbusRtuSerialClient(this);
    pCliente->setConnectionParameter(QModbusDevice::SerialPortNameParameter, sRuta);
    pCliente->setConnectionParameter(QModbusDevice::SerialBaudRateParameter, int(quint16(BaudRate)));
    pCliente->setConnectionParameter(QModbusDevice::SerialParityParameter, int(fParidad(Parity)));
    pCliente->setConnectionParameter(QModbusDevice::SerialDataBitsParameter, int(fBitsDatos(DataBits)));
    pCliente->setConnectionParameter(QModbusDevice::SerialStopBitsParameter, int(fBitsParada(StopBits)));
    pCliente->setTimeout(m_iPlazo);
    pCliente->setNumberOfRetries(0);
    if (!pCliente->connectDevice() || pCliente->state() != QModbusDevice::ConnectedState) {
        pCliente->disconnectDevice();
        delete pCliente;
        return 0;
    }
    m_pCliente = pCliente;
    // Qt reads the port; we only need to know that something arrived while the line is guarded
    if (QSerialPort* pPuerto = fpPuertoSerie())
        connect(pPuerto, &QSerialPort::readyRead, this, &ControlModbusQt::srActividadEnGuardia);
    m_transporte = Transporte::Rtu;
    m_lManejador = flNuevoManejador();
    return m_lManejador;
}

QSerialPort* ControlModbusQt::fpPuertoSerie() const
{
    if (m_transporte == Transporte::Ascii || m_pPuerto) return m_pPuerto;
    return m_pCliente ? qobject_cast<QSerialPort*>(m_pCliente->device()) : nullptr;
}

void ControlModbusQt::Cerrar(qint32& lManejador)
{
    if (lManejador <= 0 || lManejador != m_lManejador) return;
    srCerrarTodo();
}

qint16 ControlModbusQt::fiCodigoDeError(QModbusReply* pRespuesta)
{
    switch (pRespuesta->error()) {
    case QModbusDevice::NoError:
        return CodigoControl::Ok;
    case QModbusDevice::ProtocolError: {
        const QModbusResponse r = pRespuesta->rawResult();
        if (r.isException()) return qint16(r.exceptionCode());
        return CodigoControl::RespuestaInvalida;
    }
    case QModbusDevice::TimeoutError:
        return CodigoControl::TiempoAgotado;
    case QModbusDevice::ReplyAbortedError:
    case QModbusDevice::ConnectionError:
    case QModbusDevice::ReadError:
    case QModbusDevice::WriteError:
        return CodigoControl::SinConexion;
    default:
        return CodigoControl::ErrorDesconocido;
    }
}

qint32 ControlModbusQt::flGuardarResultado(Resultado r)
{
    if (m_lUltimoArgumento >= 0x7FFFFFF0) m_lUltimoArgumento = 0;
    const qint32 lArgumento = ++m_lUltimoArgumento;
    m_resultados.insert(lArgumento, std::move(r));
    while (m_resultados.size() > kMaxResultadosGuardados) m_resultados.erase(m_resultados.begin());
    return lArgumento;
}

// ---- requests: checked, queued, one on the line at a time ----

qint16 ControlModbusQt::fiComprobarPedido(qint32 lManejador, qint16 iEsclavo, qint16 iFuncion, qint16 iFuncionPropia,
                                          qint32 lDireccion, qint16 iCantidad, qint16 iCantidadMaxima) const
{
    if (lManejador <= 0 || lManejador != m_lManejador) return CodigoControl::ManejadorInvalido;
    if (iFuncion != iFuncionPropia) return 261;
    if (!fbEsclavoValido(iEsclavo)) return 259;
    if (iCantidad < 1 || iCantidad > iCantidadMaxima) return CodigoControl::LongitudInvalida;
    if (!fbDireccionValida(lDireccion, iCantidad)) return 258;
    return CodigoControl::Ok;
}

qint16 ControlModbusQt::PedirLectura(qint32& lManejador, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                                     qint16 iCantidad)
{
    const qint16 i =
        fiComprobarPedido(lManejador, iEsclavo, iFuncion, 3, lDireccion, iCantidad, kMaxRegistrosPorPeticion);
    if (i != CodigoControl::Ok) return i;
    Peticion p;
    p.iEsclavo = iEsclavo;
    p.lDireccion = lDireccion;
    p.iCantidad = iCantidad;
    return fiEncolar(p);
}

void ControlModbusQt::FijarValor(qint32&, qint16 iPosicion, qint32& lValor)
{
    if (iPosicion == 0) m_lValorEscritura = lValor;
}

qint16 ControlModbusQt::PedirEscritura(qint32& lManejador, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                                       qint16 iCantidad)
{
    const qint16 i = fiComprobarPedido(lManejador, iEsclavo, iFuncion, 6, lDireccion, iCantidad, 1);
    if (i != CodigoControl::Ok) return i;
    Peticion p;
    p.bEscritura = true;
    p.iEsclavo = iEsclavo;
    p.lDireccion = lDireccion;
    p.iCantidad = 1;
    p.iValor = quint16(m_lValorEscritura);
    return fiEncolar(p);
}

qint16 ControlModbusQt::fiEncolar(Peticion p)
{
    bool bAbierto = false;
    switch (m_transporte) {
    case Transporte::Ascii: bAbierto = m_pPuerto && m_pPuerto->isOpen(); break;
    case Transporte::Rtu: bAbierto = m_pCliente && m_pCliente->state() == QModbusDevice::ConnectedState; break;
    case Transporte::Tcp: bAbierto = m_bTcpConectado || m_bReconectando || fbReintentarTcp(); break;
    case Transporte::Ninguno: break;
    }
    if (!bAbierto) return CodigoControl::SinConexion;
    m_cola.append(p);
    // On the line at once; an event this raises waits until the request call has returned.
    if (!m_bEnLinea) {
        m_bEnPedido = true;
        srEnviarSiguiente();
        m_bEnPedido = false;
    }
    return CodigoControl::Ok;
}

void ControlModbusQt::srEnviarSiguiente()
{
    if (m_bEnLinea || m_bGuardia || m_bReconectando || m_cola.isEmpty() || m_lManejador <= 0) return;
    Peticion& p = m_cola.first();
    m_bEnLinea = true;
    srVaciarEntrada();   // whatever came before this request is not its answer
    if (m_transporte == Transporte::Rtu) {
        m_pPlazo->start(m_iPlazo + kMargenRtuMs);
        srEnviarRtu(p);
        return;
    }
    const QByteArray pdu = fsPdu(p.bEscritura, p.lDireccion, p.bEscritura ? p.iValor : quint16(p.iCantidad));
    m_pPlazo->start(m_iPlazo);
    if (m_transporte == Transporte::Ascii && m_pPuerto) {
        const QByteArray adu = char(quint8(p.iEsclavo)) + pdu;
        m_pPuerto->write(':' + (adu + char(fiLrc(adu))).toHex().toUpper() + "\r\n");
    } else if (m_transporte == Transporte::Tcp && m_pSocket) {
        p.iTransaccion = ++m_iUltimaTransaccion;
        QByteArray adu;
        srAnadirPalabra(adu, p.iTransaccion);
        srAnadirPalabra(adu, 0);                       // protocol: Modbus
        srAnadirPalabra(adu, quint16(pdu.size() + 1));  // unit and PDU
        adu.append(char(quint8(p.iEsclavo)));
        m_pSocket->write(adu + pdu);
    } else {
        srTerminar(CodigoControl::SinConexion, {});
    }
}

void ControlModbusQt::srEnviarRtu(const Peticion& p)
{
    const int iInicio = int(p.lDireccion - 1);
    const QModbusDataUnit unidad = p.bEscritura
        ? QModbusDataUnit(QModbusDataUnit::HoldingRegisters, iInicio, QList<quint16>{p.iValor})   // sent as function 6
        : QModbusDataUnit(QModbusDataUnit::HoldingRegisters, iInicio, quint16(p.iCantidad));
    QModbusReply* pRespuesta = p.bEscritura ? m_pCliente->sendWriteRequest(unidad, quint8(p.iEsclavo))
                                            : m_pCliente->sendReadRequest(unidad, quint8(p.iEsclavo));
    if (!pRespuesta) {
        srTerminar(CodigoControl::SinConexion, {});
        return;
    }
    m_pRespuestaRtu = pRespuesta;
    if (pRespuesta->isFinished())
        QTimer::singleShot(0, this, &ControlModbusQt::srTerminarRtu);
    else
        connect(pRespuesta, &QModbusReply::finished, this, &ControlModbusQt::srTerminarRtu);
}

void ControlModbusQt::srSoltarRespuestaRtu()
{
    if (!m_pRespuestaRtu) return;
    m_pRespuestaRtu->disconnect(this);
    m_pRespuestaRtu->deleteLater();
    m_pRespuestaRtu = nullptr;
}

void ControlModbusQt::srTerminarRtu()
{
    if (!m_pRespuestaRtu || !m_bEnLinea || m_cola.isEmpty()) return;
    const Peticion& p = m_cola.first();
    qint16 iCodigo = fiCodigoDeError(m_pRespuestaRtu);
    QVector<quint16> aValores;
    if (iCodigo == CodigoControl::Ok && !p.bEscritura) {
        aValores = m_pRespuestaRtu->result().values();
        // Qt takes as many registers as the reply brings
        if (aValores.size() != p.iCantidad) {
            iCodigo = CodigoControl::RespuestaInvalida;
            aValores.clear();
        }
    }
    srTerminar(iCodigo, aValores);
}

void ControlModbusQt::srPlazoCumplido()
{
    if (m_bReconectando) {
        srConexionTcpPerdida();
        return;
    }
    if (m_bEnLinea) srTerminar(CodigoControl::TiempoAgotado, {});
}

void ControlModbusQt::srVaciarEntrada()
{
    m_recibido.clear();
    if (m_pSocket) m_pSocket->readAll();
    if (QSerialPort* pPuerto = fpPuertoSerie()) pPuerto->clear(QSerialPort::Input);
}

// The request on the line ends: its event, then the next request (after a guard or a reconnection
// when this reply was lost or broken).
void ControlModbusQt::srTerminar(qint16 iCodigo, const QVector<quint16>& aValores)
{
    if (!m_bEnLinea || m_cola.isEmpty()) return;
    m_pPlazo->stop();
    const Peticion p = m_cola.takeFirst();
    m_bEnLinea = false;
    m_recibido.clear();
    srSoltarRespuestaRtu();
    if (fbPierdeSincronia(iCodigo) && m_transporte == Transporte::Tcp)
        srResincronizarTcp();
    else if (fbPierdeSincronia(iCodigo) && m_transporte != Transporte::Ninguno)
        srIniciarGuardia();
    else if (!m_cola.isEmpty())
        QTimer::singleShot(0, this, &ControlModbusQt::srEnviarSiguiente);
    srEmitirResultado(p, iCodigo, aValores);
}

void ControlModbusQt::srEmitirResultado(const Peticion& p, qint16 iCodigo, const QVector<quint16>& aValores)
{
    Resultado r;
    r.iCodigo = iCodigo;
    r.iEsclavo = p.iEsclavo;
    r.iFuncion = p.bEscritura ? 6 : 3;
    r.lDireccion = p.lDireccion;
    r.aValores = aValores;
    const qint32 lArgumento = flGuardarResultado(std::move(r));
    const bool bEscritura = p.bEscritura;
    if (m_bEnPedido) {
        // after the request call, unless the connection is closed by then
        const qint32 lManejador = m_lManejador;
        QTimer::singleShot(0, this, [this, bEscritura, lArgumento, lManejador] {
            if (lManejador == m_lManejador) srEmitirEvento(bEscritura, lArgumento);
        });
        return;
    }
    srEmitirEvento(bEscritura, lArgumento);
}

void ControlModbusQt::srEmitirEvento(bool bEscritura, qint32 lArgumento)
{
    if (bEscritura)
        emit RespuestaEscritura(lArgumento);
    else
        emit RespuestaLectura(lArgumento);
}

// ---- the guard of a serial line ----

void ControlModbusQt::srIniciarGuardia()
{
    m_bGuardia = true;
    m_limiteGuardia.setRemainingTime(qint64(kGuardiaMaximaEnPlazos) * m_iPlazo);
    m_pSilencio->start(m_iPlazo);
}

void ControlModbusQt::srActividadEnGuardia()
{
    if (!m_bGuardia) return;
    m_pSilencio->start(int(std::clamp<qint64>(m_limiteGuardia.remainingTime(), 0, m_iPlazo)));
}

void ControlModbusQt::srFinGuardia()
{
    m_bGuardia = false;
    srVaciarEntrada();
    srEnviarSiguiente();
}

// ---- our framers: Modbus ASCII and Modbus/TCP ----

void ControlModbusQt::srLlegaronDatos()
{
    QIODevice* pDispositivo = m_transporte == Transporte::Tcp ? static_cast<QIODevice*>(m_pSocket) : m_pPuerto;
    if (!pDispositivo) return;
    m_recibido.append(pDispositivo->readAll());
    if (m_bGuardia) srActividadEnGuardia();
    if (!m_bEnLinea || m_cola.isEmpty()) {   // nothing asked: stray bytes
        m_recibido.clear();
        return;
    }
    QVector<quint16> aValores;
    const int iCodigo = m_transporte == Transporte::Tcp ? fiLeerTramaTcp(m_cola.first(), aValores)
                                                        : fiLeerTramaAscii(m_cola.first(), aValores);
    if (iCodigo != kTramaIncompleta) srTerminar(qint16(iCodigo), aValores);
}

// ':' address function data LRC CR LF
int ControlModbusQt::fiLeerTramaAscii(const Peticion& p, QVector<quint16>& aValores)
{
    const int iInicio = m_recibido.indexOf(':');
    if (iInicio < 0) {
        m_recibido.clear();
        return kTramaIncompleta;
    }
    const int iFin = m_recibido.indexOf("\r\n", iInicio);
    if (iFin < 0) return kTramaIncompleta;
    // a ':' always starts a frame anew: a broken start before it is dropped
    const int iComienzo = m_recibido.lastIndexOf(':', iFin);
    const QByteArray hex = m_recibido.mid(iComienzo + 1, iFin - iComienzo - 1);
    m_recibido.clear();

    // fromHex skips what is not a hex digit; such a frame is bad, not shorter
    const bool bSoloHex = std::all_of(hex.cbegin(), hex.cend(), [](char ch) { return std::isxdigit(uchar(ch)); });
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (!bSoloHex || hex.size() % 2 != 0 || bytes.size() < 4) return CodigoControl::RespuestaInvalida;
    if (fiLrc(bytes.left(bytes.size() - 1)) != quint8(bytes.back())) return CodigoControl::CrcInvalido;
    if (quint8(bytes.at(0)) != quint8(p.iEsclavo)) return CodigoControl::RespuestaInvalida;
    return fiLeerPdu(p.bEscritura, p.lDireccion, p.iCantidad, p.iValor, bytes.mid(1, bytes.size() - 2), aValores);
}

// MBAP header (transaction, protocol 0, length of unit and PDU, unit) and PDU. A header that does
// not belong to the request ends it at once: waiting for the length it names could take for ever.
int ControlModbusQt::fiLeerTramaTcp(const Peticion& p, QVector<quint16>& aValores)
{
    constexpr int kCabecera = 7;
    constexpr int kLargoMaximo = 254;   // unit and the largest PDU
    if (m_recibido.size() < kCabecera) return kTramaIncompleta;
    const int iLargo = fiPalabra(m_recibido, 4);
    if (fiPalabra(m_recibido, 0) != p.iTransaccion || fiPalabra(m_recibido, 2) != 0 || iLargo < 3 ||
        iLargo > kLargoMaximo || quint8(m_recibido.at(6)) != quint8(p.iEsclavo))
        return CodigoControl::RespuestaInvalida;
    if (m_recibido.size() < 6 + iLargo) return kTramaIncompleta;
    const QByteArray pdu = m_recibido.mid(kCabecera, iLargo - 1);
    m_recibido.clear();
    return fiLeerPdu(p.bEscritura, p.lDireccion, p.iCantidad, p.iValor, pdu, aValores);
}

qint16 ControlModbusQt::ObtenerValor(qint32& lArgumento, qint16, qint16, qint32 lDireccion, qint32& lValor)
{
    lValor = 0;
    auto it = m_resultados.constFind(lArgumento);
    if (it == m_resultados.constEnd()) return CodigoControl::ErrorDesconocido;
    const Resultado& r = it.value();
    if (r.iCodigo != CodigoControl::Ok) return r.iCodigo;
    const qint64 i = qint64(lDireccion) - r.lDireccion;
    if (i < 0 || i >= r.aValores.size()) return 258;
    lValor = r.aValores.at(int(i));
    return CodigoControl::Ok;
}

qint16 ControlModbusQt::ResultadoEscritura(qint32& lArgumento, qint16, qint16, qint32&, qint16)
{
    auto it = m_resultados.constFind(lArgumento);
    if (it == m_resultados.constEnd()) return CodigoControl::ErrorDesconocido;
    return it.value().iCodigo;
}


}
