#include "platform/control_modbus.h"
#include "platform/puertos.h"

#include <QModbusDataUnit>
#include <QModbusReply>
#include <QModbusRtuSerialClient>
#include <QModbusTcpClient>
#include <QSerialPort>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace plataforma {

namespace {
constexpr int kMaxResultadosGuardados = 16;
constexpr int kMaxRegistrosPorPeticion = 125;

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

// A slave address fits the frame's one byte; a larger one would reach another slave.
bool fbEsclavoValido(qint16 iEsclavo) { return iEsclavo >= 0 && iEsclavo <= 255; }

// Address and count of a request, counted from 1 on our side; false when they leave the map.
bool fbDireccionValida(qint32 lDireccion, qint16 iCantidad)
{
    return lDireccion >= 1 && qint64(lDireccion) - 1 + iCantidad <= 65536;
}
}

// ---------------------------------------------------------------------------------------------
// Real control

ControlModbusQt::ControlModbusQt(QObject* parent) : ControlModbus(parent) {}

ControlModbusQt::~ControlModbusQt()
{
    m_bCerrando = true;
    srCerrarTodo();
}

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

// RTU frames carry no transaction number: the answer of a timed-out request that is still waiting
// in the port would be taken for the next one. With nothing on the line, it is dropped first.
void ControlModbusQt::srDescartarEntradaRtu()
{
    if (m_transporte != Transporte::Rtu || m_iEnVuelo > 0 || !m_pCliente) return;
    if (auto* pPuerto = qobject_cast<QSerialPort*>(m_pCliente->device())) pPuerto->clear(QSerialPort::Input);
}

void ControlModbusQt::srCerrarTodo()
{
    m_lManejador = 0;
    m_iEnVuelo = 0;
    m_bTcpConectado = false;
    if (m_pCliente) {
        QModbusClient* p = m_pCliente;
        m_pCliente = nullptr;
        p->disconnect(this);
        p->disconnectDevice();
        p->deleteLater();
    }
    if (m_pTemporizador) m_pTemporizador->stop();
    if (m_pPuerto) {
        QSerialPort* p = m_pPuerto;
        m_pPuerto = nullptr;
        p->disconnect(this);
        p->close();
        p->deleteLater();
    }
    m_colaAscii.clear();
    m_bAsciiEnCurso = false;
    m_bAsciiEnviada = false;
    m_recibido.clear();
    m_transporte = Transporte::Ninguno;
}

qint32 ControlModbusQt::ConectarTCP(qint16 iPuertoTCP)
{
    m_bCerrando = true;
    srCerrarTodo();
    m_bCerrando = false;

    auto* pCliente = new QModbusTcpClient(this);
    pCliente->setConnectionParameter(QModbusDevice::NetworkAddressParameter, fsDireccionDecimal(IPAddress));
    pCliente->setConnectionParameter(QModbusDevice::NetworkPortParameter, int(quint16(iPuertoTCP)));
    pCliente->setTimeout(qMax<int>(TimeOut, 10));
    pCliente->setNumberOfRetries(0);
    const qint32 lManejador = flNuevoManejador();

    // Events only once the connection has started: a start refused at once (an address Qt cannot
    // take) is the failed open, not a failed connection.
    connect(pCliente, &QModbusDevice::stateChanged, this, [this, pCliente](QModbusDevice::State estado) {
        if (pCliente != m_pCliente || m_bCerrando) return;
        if (estado == QModbusDevice::ConnectedState) {
            m_bTcpConectado = true;
            emit ConexionTCPEstablecida(m_lManejador);
        } else if (estado == QModbusDevice::UnconnectedState) {
            // refused, unreachable or lost: the handle stays until the link closes it
            m_bTcpConectado = false;
            emit ConexionTCPFallida(m_lManejador);
        }
    });
    if (!pCliente->connectDevice()) {
        pCliente->disconnect(this);
        pCliente->deleteLater();
        return 0;
    }
    m_pCliente = pCliente;
    m_transporte = Transporte::Tcp;
    m_lManejador = lManejador;
    return lManejador;
}

qint32 ControlModbusQt::AbrirPuerto(qint16& iPuerto)
{
    m_bCerrando = true;
    srCerrarTodo();
    m_bCerrando = false;

    const QString sRuta = fsRutaPuerto(iPuerto);
    if (sRuta.isEmpty()) return 0;

    if (TransmissionMode == 0) {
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
        if (!m_pTemporizador) {
            m_pTemporizador = new QTimer(this);
            m_pTemporizador->setSingleShot(true);
            connect(m_pTemporizador, &QTimer::timeout, this,
                    [this] { srTerminarAscii(CodigoControl::TiempoAgotado, {}); });
        }
        connect(pPuerto, &QSerialPort::readyRead, this, &ControlModbusQt::srLeerAscii);
        m_transporte = Transporte::Ascii;
        m_lManejador = flNuevoManejador();
        return m_lManejador;
    }
    if (TransmissionMode != 1) return 0;

    auto* pCliente = new QModbusRtuSerialClient(this);
    pCliente->setConnectionParameter(QModbusDevice::SerialPortNameParameter, sRuta);
    pCliente->setConnectionParameter(QModbusDevice::SerialBaudRateParameter, int(quint16(BaudRate)));
    pCliente->setConnectionParameter(QModbusDevice::SerialParityParameter, int(fParidad(Parity)));
    pCliente->setConnectionParameter(QModbusDevice::SerialDataBitsParameter, int(fBitsDatos(DataBits)));
    pCliente->setConnectionParameter(QModbusDevice::SerialStopBitsParameter, int(fBitsParada(StopBits)));
    pCliente->setTimeout(qMax<int>(TimeOut, 10));
    pCliente->setNumberOfRetries(0);
    if (!pCliente->connectDevice() || pCliente->state() != QModbusDevice::ConnectedState) {
        pCliente->disconnectDevice();
        delete pCliente;
        return 0;
    }
    m_pCliente = pCliente;
    m_transporte = Transporte::Rtu;
    m_lManejador = flNuevoManejador();
    return m_lManejador;
}

void ControlModbusQt::Cerrar(qint32& lManejador)
{
    if (lManejador <= 0 || lManejador != m_lManejador) return;
    m_bCerrando = true;
    srCerrarTodo();
    m_bCerrando = false;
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

void ControlModbusQt::srTerminarPeticion(QModbusReply* pRespuesta, bool bEscritura, qint16 iEsclavo,
                                         qint16 iFuncion, qint32 lDireccion)
{
    Resultado r;
    r.iCodigo = fiCodigoDeError(pRespuesta);
    r.iEsclavo = iEsclavo;
    r.iFuncion = iFuncion;
    r.lDireccion = lDireccion;
    if (r.iCodigo == CodigoControl::Ok && !bEscritura) {
        const QModbusDataUnit u = pRespuesta->result();
        r.aValores = u.values();
    }
    pRespuesta->deleteLater();
    const qint32 lArgumento = flGuardarResultado(std::move(r));
    if (bEscritura)
        emit RespuestaEscritura(lArgumento);
    else
        emit RespuestaLectura(lArgumento);
}

qint16 ControlModbusQt::PedirLectura(qint32& lManejador, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                                     qint16 iCantidad)
{
    if (lManejador <= 0 || lManejador != m_lManejador) return CodigoControl::ManejadorInvalido;
    if (iFuncion != 3) return 261;
    if (!fbEsclavoValido(iEsclavo)) return 259;
    if (iCantidad < 1 || iCantidad > kMaxRegistrosPorPeticion) return CodigoControl::LongitudInvalida;
    if (!fbDireccionValida(lDireccion, iCantidad)) return 258;

    if (m_transporte == Transporte::Ascii)
        return fiEnviarAscii(false, iEsclavo, lDireccion, iCantidad);

    if (!m_pCliente || m_pCliente->state() != QModbusDevice::ConnectedState) return CodigoControl::SinConexion;
    const QModbusDataUnit unidad(QModbusDataUnit::HoldingRegisters, int(lDireccion - 1), quint16(iCantidad));
    srDescartarEntradaRtu();
    QModbusReply* pRespuesta = m_pCliente->sendReadRequest(unidad, quint8(iEsclavo));
    if (!pRespuesta) return CodigoControl::SinConexion;
    ++m_iEnVuelo;
    const qint32 lManejadorPedido = m_lManejador;
    const qint32 lPrimera = lDireccion;
    auto terminar = [this, pRespuesta, lManejadorPedido, iEsclavo, iFuncion, lPrimera] {
        if (lManejadorPedido != m_lManejador) {   // closed meanwhile: no event
            pRespuesta->deleteLater();
            return;
        }
        --m_iEnVuelo;
        srTerminarPeticion(pRespuesta, false, iEsclavo, iFuncion, lPrimera);
    };
    if (pRespuesta->isFinished())
        QTimer::singleShot(0, this, terminar);   // the event always comes after the request returns
    else
        connect(pRespuesta, &QModbusReply::finished, this, terminar);
    return CodigoControl::Ok;
}

void ControlModbusQt::FijarValor(qint32&, qint16 iPosicion, qint32& lValor)
{
    if (iPosicion == 0) m_lValorEscritura = lValor;
}

qint16 ControlModbusQt::PedirEscritura(qint32& lManejador, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                                       qint16 iCantidad)
{
    if (lManejador <= 0 || lManejador != m_lManejador) return CodigoControl::ManejadorInvalido;
    if (iFuncion != 6) return 261;
    if (!fbEsclavoValido(iEsclavo)) return 259;
    if (iCantidad != 1) return CodigoControl::LongitudInvalida;
    if (!fbDireccionValida(lDireccion, 1)) return 258;

    if (m_transporte == Transporte::Ascii) return fiEnviarAscii(true, iEsclavo, lDireccion, 1);

    if (!m_pCliente || m_pCliente->state() != QModbusDevice::ConnectedState) return CodigoControl::SinConexion;
    // one holding register: Qt sends it as function 6
    const QModbusDataUnit unidad(QModbusDataUnit::HoldingRegisters, int(lDireccion - 1),
                                 QList<quint16>{quint16(m_lValorEscritura)});
    srDescartarEntradaRtu();
    QModbusReply* pRespuesta = m_pCliente->sendWriteRequest(unidad, quint8(iEsclavo));
    if (!pRespuesta) return CodigoControl::SinConexion;
    ++m_iEnVuelo;
    const qint32 lManejadorPedido = m_lManejador;
    const qint32 lPrimera = lDireccion;
    auto terminar = [this, pRespuesta, lManejadorPedido, iEsclavo, iFuncion, lPrimera] {
        if (lManejadorPedido != m_lManejador) {
            pRespuesta->deleteLater();
            return;
        }
        --m_iEnVuelo;
        srTerminarPeticion(pRespuesta, true, iEsclavo, iFuncion, lPrimera);
    };
    if (pRespuesta->isFinished())
        QTimer::singleShot(0, this, terminar);
    else
        connect(pRespuesta, &QModbusReply::finished, this, terminar);
    return CodigoControl::Ok;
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

// ---- Modbus ASCII: ':' address function data LRC CR LF, one request on the line at a time ----

qint16 ControlModbusQt::fiEnviarAscii(bool bEscritura, qint16 iEsclavo, qint32 lDireccion, qint16 iCantidad)
{
    if (!m_pPuerto || !m_pPuerto->isOpen()) return CodigoControl::SinConexion;
    PeticionAscii p;
    p.bEscritura = bEscritura;
    p.iEsclavo = iEsclavo;
    p.lDireccion = lDireccion;
    p.iCantidad = iCantidad;
    p.iValor = quint16(m_lValorEscritura);
    m_colaAscii.append(p);
    if (!m_bAsciiEnCurso) QTimer::singleShot(0, this, &ControlModbusQt::srEnviarSiguienteAscii);
    m_bAsciiEnCurso = true;
    return CodigoControl::Ok;
}

void ControlModbusQt::srEnviarSiguienteAscii()
{
    if (!m_pPuerto || m_colaAscii.isEmpty()) {
        m_bAsciiEnCurso = false;
        return;
    }
    m_bAsciiEnCurso = true;
    const PeticionAscii& p = m_colaAscii.first();
    const quint16 iInicio = quint16(p.lDireccion - 1);
    const quint16 iDato = p.bEscritura ? p.iValor : quint16(p.iCantidad);
    QByteArray pdu;
    pdu.append(char(quint8(p.iEsclavo)));
    pdu.append(char(p.bEscritura ? 6 : 3));
    pdu.append(char(iInicio >> 8));
    pdu.append(char(iInicio & 0xFF));
    pdu.append(char(iDato >> 8));
    pdu.append(char(iDato & 0xFF));
    pdu.append(char(fiLrc(pdu)));
    const QByteArray trama = ':' + pdu.toHex().toUpper() + "\r\n";
    // Whatever came in before this request (the late answer of a timed-out one) is not its answer.
    m_pPuerto->clear(QSerialPort::Input);
    m_recibido.clear();
    m_pPuerto->write(trama);
    m_bAsciiEnviada = true;
    m_pTemporizador->start(qMax<int>(TimeOut, 10));
}

void ControlModbusQt::srLeerAscii()
{
    if (!m_pPuerto) return;
    m_recibido.append(m_pPuerto->readAll());
    if (!m_bAsciiEnCurso || !m_bAsciiEnviada || m_colaAscii.isEmpty()) {   // nothing on the line: stray bytes
        m_recibido.clear();
        return;
    }
    const int iInicio = m_recibido.indexOf(':');
    if (iInicio < 0) {
        m_recibido.clear();
        return;
    }
    const int iFin = m_recibido.indexOf("\r\n", iInicio);
    if (iFin < 0) return;   // frame not complete yet
    // a ':' always starts a frame anew: a broken start before it is dropped
    const int iComienzo = m_recibido.lastIndexOf(':', iFin);
    const QByteArray hex = m_recibido.mid(iComienzo + 1, iFin - iComienzo - 1);
    m_recibido.clear();
    m_pTemporizador->stop();

    const PeticionAscii p = m_colaAscii.first();
    // fromHex skips what is not a hex digit; such a frame is bad, not shorter
    const bool bSoloHex = std::all_of(hex.cbegin(), hex.cend(), [](char ch) { return std::isxdigit(uchar(ch)); });
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (!bSoloHex || hex.size() % 2 != 0 || bytes.size() < 4) {
        srTerminarAscii(CodigoControl::RespuestaInvalida, {});
        return;
    }
    if (fiLrc(bytes.left(bytes.size() - 1)) != quint8(bytes.back())) {
        srTerminarAscii(CodigoControl::CrcInvalido, {});
        return;
    }
    const quint8 iEsclavo = quint8(bytes.at(0));
    const quint8 iFuncion = quint8(bytes.at(1));
    const quint8 iFuncionPedida = p.bEscritura ? 6 : 3;
    if (iEsclavo != quint8(p.iEsclavo) || (iFuncion & 0x7F) != iFuncionPedida) {
        srTerminarAscii(CodigoControl::RespuestaInvalida, {});
        return;
    }
    if (iFuncion & 0x80) {
        // slave, function, exception code (1 or more), LRC
        const quint8 iExcepcion = quint8(bytes.at(2));
        srTerminarAscii(bytes.size() == 4 && iExcepcion != 0 ? qint16(iExcepcion) : CodigoControl::RespuestaInvalida, {});
        return;
    }
    if (p.bEscritura) {
        srTerminarAscii(bytes.size() == 7 ? CodigoControl::Ok : CodigoControl::RespuestaInvalida, {});
        return;
    }
    const int iBytes = quint8(bytes.at(2));
    if (iBytes != 2 * p.iCantidad || bytes.size() != 3 + iBytes + 1) {
        srTerminarAscii(CodigoControl::RespuestaInvalida, {});
        return;
    }
    QVector<quint16> aValores;
    aValores.reserve(p.iCantidad);
    for (int i = 0; i < p.iCantidad; ++i)
        aValores.append(quint16((quint8(bytes.at(3 + 2 * i)) << 8) | quint8(bytes.at(4 + 2 * i))));
    srTerminarAscii(CodigoControl::Ok, aValores);
}

void ControlModbusQt::srTerminarAscii(qint16 iCodigo, const QVector<quint16>& aValores)
{
    if (m_colaAscii.isEmpty()) return;
    const PeticionAscii p = m_colaAscii.takeFirst();
    m_bAsciiEnviada = false;
    Resultado r;
    r.iCodigo = iCodigo;
    r.iEsclavo = p.iEsclavo;
    r.iFuncion = p.bEscritura ? 6 : 3;
    r.lDireccion = p.lDireccion;
    r.aValores = aValores;
    const qint32 lArgumento = flGuardarResultado(std::move(r));
    if (!m_colaAscii.isEmpty())
        QTimer::singleShot(0, this, &ControlModbusQt::srEnviarSiguienteAscii);
    else
        m_bAsciiEnCurso = false;
    if (p.bEscritura)
        emit RespuestaEscritura(lArgumento);
    else
        emit RespuestaLectura(lArgumento);
}

// ---------------------------------------------------------------------------------------------
// Fake control

qint32 ControlModbusFalso::ConectarTCP(qint16)
{
    if (bExcepcionAlAbrir) throw std::runtime_error("apertura");
    m_pendientes.clear();
    if (bFallarApertura) return 0;
    m_lManejador = ++m_lUltimoManejador;
    return m_lManejador;
}

qint32 ControlModbusFalso::AbrirPuerto(qint16&)
{
    if (bExcepcionAlAbrir) throw std::runtime_error("apertura");
    m_pendientes.clear();
    if (bFallarApertura) return 0;
    m_lManejador = ++m_lUltimoManejador;
    return m_lManejador;
}

void ControlModbusFalso::Cerrar(qint32& lManejador)
{
    ++iCierres;
    if (lManejador == m_lManejador) {
        m_lManejador = 0;
        m_pendientes.clear();   // requests in flight end without an event
    }
}

void ControlModbusFalso::srEncolar(bool bEscritura)
{
    const qint32 lArgumento = ++m_lUltimoArgumento;
    m_pendientes.append({bEscritura, lArgumento});
    if (bResponder) QTimer::singleShot(0, this, &ControlModbusFalso::srResponderPendiente);
}

void ControlModbusFalso::srResponderPendiente()
{
    if (m_pendientes.isEmpty()) return;
    const Pendiente p = m_pendientes.takeFirst();
    if (p.bEscritura)
        emit RespuestaEscritura(p.lArgumento);
    else
        emit RespuestaLectura(p.lArgumento);
}

qint16 ControlModbusFalso::PedirLectura(qint32& lManejador, qint16, qint16, qint32& lDireccion, qint16 iCantidad)
{
    ++iPedidos;
    aDireccionesPedidas.append(lDireccion);
    if (bExcepcionAlPedir) throw std::runtime_error("lectura");
    if (iCodigoRechazo != 0) return iCodigoRechazo;
    if (lManejador <= 0 || lManejador != m_lManejador) return CodigoControl::ManejadorInvalido;
    if (iCantidad < 1 || iCantidad > kMaxRegistrosPorPeticion) return CodigoControl::LongitudInvalida;
    srEncolar(false);
    return CodigoControl::Ok;
}

void ControlModbusFalso::FijarValor(qint32&, qint16, qint32& lValor) { lUltimoValorEscrito = lValor; }

qint16 ControlModbusFalso::PedirEscritura(qint32& lManejador, qint16, qint16, qint32& lDireccion, qint16)
{
    ++iPedidos;
    aDireccionesPedidas.append(lDireccion);
    if (bExcepcionAlPedir) throw std::runtime_error("escritura");
    if (iCodigoRechazo != 0) return iCodigoRechazo;
    if (lManejador <= 0 || lManejador != m_lManejador) return CodigoControl::ManejadorInvalido;
    srEncolar(true);
    return CodigoControl::Ok;
}

qint16 ControlModbusFalso::ObtenerValor(qint32&, qint16, qint16, qint32 lDireccion, qint32& lValor)
{
    lValor = 0;
    auto it = codigosRegistro.constFind(lDireccion);
    if (it != codigosRegistro.constEnd() && it.value() != 0) return it.value();
    lValor = registros.value(lDireccion, 0);
    return CodigoControl::Ok;
}

qint16 ControlModbusFalso::ResultadoEscritura(qint32&, qint16, qint16, qint32&, qint16) { return iCodigoEscritura; }

}
