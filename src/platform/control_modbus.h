#pragma once
#include <QObject>
#include <QString>
#include <QMap>
#include <QVector>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <memory>

class QModbusClient;
class QModbusReply;
class QSerialPort;
class QTcpSocket;
class QTimer;

// The Modbus master control the link drives: transport settings, open/close, read and write
// requests and four events. Registers are counted from 1 as relay documentation does: the
// control's address n goes on the wire as Modbus address n - 1.
//
// Result codes: 0 success; 1..254 exception code of the slave's exception response; 256 bad handle;
// 258 address outside the map; 259 slave address outside 0..255; 260 invalid length; 261 function;
// 262 unknown/configuration error; 263 slave time-out; 265 bad LRC/CRC;
// 266 not connected (or the connection broke); 267 invalid slave response.
namespace plataforma {

// The most registers one read may ask for on the wire.
inline constexpr int kMaxRegistrosPorPeticion = 125;

namespace CodigoControl {
constexpr int Ok = 0;
constexpr int ManejadorInvalido = 256;
constexpr int LongitudInvalida = 260;
constexpr int ErrorDesconocido = 262;
constexpr int TiempoAgotado = 263;
constexpr int ModoInvalido = 264;
constexpr int CrcInvalido = 265;
constexpr int SinConexion = 266;
constexpr int RespuestaInvalida = 267;
}

// The operations are virtual so a fake control can stand in for fault paths no real peer produces.
// Any operation may throw std::exception for a run-time failure; the link traps it.
class ControlModbus : public QObject {
    Q_OBJECT
public:
    explicit ControlModbus(QObject* parent = nullptr) : QObject(parent) {}

    // Settings (put before an open; an open takes all of them).
    qint16 BaudRate = 9600;
    qint16 Parity = 0;              // 0 none, 1 odd, 2 even, 3 mark, 4 space
    qint16 DataBits = 8;
    qint16 StopBits = 0;            // 0 one, 1 one and a half, 2 two
    qint16 TimeOut = 1000;          // ms
    qint16 TransmissionMode = 1;    // 1 RTU (and Modbus/TCP), 0 ASCII
    qint16 RTSDelay1 = 0;           // kept, not applied
    qint16 RTSDelay2 = 0;           // kept, not applied
    QString IPAddress;

    // Starts a Modbus/TCP connection; a handle > 0 when started. Completion comes as an event.
    virtual qint32 ConectarTCP(qint16 iPuertoTCP) = 0;
    // Opens a serial port by its number; a handle > 0 when the port is open.
    virtual qint32 AbrirPuerto(qint16& iPuerto) = 0;
    // Closes the connection of the handle. Requests in flight end without a reply event.
    virtual void Cerrar(qint32& lManejador) = 0;

    // Queues a request (function 3 reads iCantidad registers from lDireccion; function 6 writes
    // the value handed over with FijarValor). 0: queued and its reply event follows; otherwise the
    // refusal code and no event.
    virtual qint16 PedirLectura(qint32& lManejador, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                                qint16 iCantidad) = 0;
    virtual void FijarValor(qint32& lManejador, qint16 iPosicion, qint32& lValor) = 0;
    virtual qint16 PedirEscritura(qint32& lManejador, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                                  qint16 iCantidad) = 0;

    // Inside a reply event, with the event's argument: one register of the reply (0 and the value,
    // or the result code for that register), and the write's result.
    virtual qint16 ObtenerValor(qint32& lArgumento, qint16 iEsclavo, qint16 iFuncion, qint32 lDireccion,
                                qint32& lValor) = 0;
    virtual qint16 ResultadoEscritura(qint32& lArgumento, qint16 iEsclavo, qint16 iFuncion, qint32& lDireccion,
                                      qint16 iCantidad) = 0;

signals:
    void RespuestaLectura(qint32 lArgumento);
    void RespuestaEscritura(qint32 lArgumento);
    void ConexionTCPEstablecida(qint32 lArgumento);
    void ConexionTCPFallida(qint32 lArgumento);
};

// The real control: Qt SerialBus for RTU, our own framers for Modbus ASCII over a serial port and
// for Modbus/TCP over a TCP socket (Qt's client checks neither the protocol nor the unit id, and
// stops its timer once a reply has begun). One request is on the line at a time; the others wait
// in the queue. Every request ends with its event by the time-out, whatever the peer sends.
class ControlModbusQt : public ControlModbus {
    Q_OBJECT
public:
    explicit ControlModbusQt(QObject* parent = nullptr);
    ~ControlModbusQt() override;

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

    // Qt's error of a reply as a result code of this control.
    static qint16 fiCodigoDeError(QModbusReply* pRespuesta);
    // "192.168.001.010" -> "192.168.1.10": dotted octets are decimal.
    static QString fsDireccionDecimal(const QString& sDireccion);

private:
    struct Resultado {
        qint16 iCodigo = 0;           // for the whole reply
        qint16 iEsclavo = 0;
        qint16 iFuncion = 0;
        qint32 lDireccion = 0;        // first register, counted from 1
        QVector<quint16> aValores;
    };
    // One request; the first of the queue is on the line while m_bEnLinea is set.
    struct Peticion {
        bool bEscritura = false;
        qint16 iEsclavo = 0;
        qint32 lDireccion = 0;        // counted from 1
        qint16 iCantidad = 0;
        quint16 iValor = 0;           // of a write
        quint16 iTransaccion = 0;     // Modbus/TCP only
    };
    enum class Transporte { Ninguno, Tcp, Rtu, Ascii };

    qint32 flNuevoManejador();
    void srCerrarTodo();
    qint32 flGuardarResultado(Resultado r);
    qint32 flAbrirAscii(const QString& sRuta);
    qint32 flAbrirRtu(const QString& sRuta);
    void srNuevoSocket();
    void srSoltarSocket();
    QSerialPort* fpPuertoSerie() const;

    qint16 fiComprobarPedido(qint32 lManejador, qint16 iEsclavo, qint16 iFuncion, qint16 iFuncionPropia,
                             qint32 lDireccion, qint16 iCantidad, qint16 iCantidadMaxima) const;
    qint16 fiEncolar(Peticion p);
    void srEnviarSiguiente();
    void srEnviarRtu(const Peticion& p);
    void srTerminarRtu();
    void srSoltarRespuestaRtu();
    void srLlegaronDatos();
    int fiLeerTramaAscii(const Peticion& p, QVector<quint16>& aValores);
    int fiLeerTramaTcp(const Peticion& p, QVector<quint16>& aValores);
    void srTerminar(qint16 iCodigo, const QVector<quint16>& aValores);
    void srEmitirResultado(const Peticion& p, qint16 iCodigo, const QVector<quint16>& aValores);
    void srEmitirEvento(bool bEscritura, qint32 lArgumento);
    void srVaciarEntrada();
    void srPlazoCumplido();
    // After a lost reply a serial line is kept quiet until nothing has arrived for the time-out;
    // a Modbus/TCP stream is dropped and opened again without telling the link.
    void srIniciarGuardia();
    void srActividadEnGuardia();
    void srFinGuardia();
    void srResincronizarTcp();
    void srConexionTcpPerdida();
    bool fbReintentarTcp();

    Transporte m_transporte = Transporte::Ninguno;
    qint32 m_lManejador = 0;            // the open connection's handle, 0 none
    qint32 m_lUltimoManejador = 0;
    int m_iPlazo = 1000;                // reply time-out in ms, taken at the open
    qint32 m_lValorEscritura = 0;

    // Replies kept for the fetches of their event (the newest few).
    QMap<qint32, Resultado> m_resultados;
    qint32 m_lUltimoArgumento = 0;

    QVector<Peticion> m_cola;
    bool m_bEnLinea = false;
    bool m_bEnPedido = false;           // inside a request call: no event may come from there
    QTimer* m_pPlazo = nullptr;         // the request on the line, or a quiet reconnection
    QByteArray m_recibido;
    bool m_bGuardia = false;
    QTimer* m_pSilencio = nullptr;
    QDeadlineTimer m_limiteGuardia;

    QModbusClient* m_pCliente = nullptr;            // RTU
    QModbusReply* m_pRespuestaRtu = nullptr;       // the RTU request on the line
    QSerialPort* m_pPuerto = nullptr;               // ASCII
    QTcpSocket* m_pSocket = nullptr;                // Modbus/TCP
    QString m_sHost;
    quint16 m_iPuertoTcp = 0;
    bool m_bTcpConectado = false;
    bool m_bReconectando = false;
    // The link has heard of the lost connection and hears again when it is back.
    bool m_bPerdidaAvisada = false;
    // A lost connection is opened again by the next request, at most once per time-out.
    QElapsedTimer m_desdePerdida;
    quint16 m_iUltimaTransaccion = 0;
};


}
