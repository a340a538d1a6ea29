/*
 * Runs the Modbus master link through the control MbMasterV71: it opens a serial port or a TCP
 * connection, sends one read (function 3) or one write (function 6) at a time, and waits for the
 * answer by pumping the event loop. The control's reply signals land in the slots, which store
 * registers and result codes and clear bWaitResp to end the wait. bWaitResp, m_bLecturaEnCurso,
 * m_bRespuestaRecibida and m_bEscrituraEnCurso are shared by the callers, the slots and
 * Cerrar_Puerto; a close ends any waiting request with SinConexion. Replies also update the
 * connection display and queue steps on the activity strip, which a timer draws once per frame.
 */
#include "link/modbus.h"
#include "link/codigos_enlace.h"
#include "link/pantalla_enlace.h"
#include "link/serial.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "platform/colores.h"
#include "platform/control_modbus.h"
#include "platform/formulario.h"
#include "platform/numeros.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <exception>

using plataforma::RGB;
using plataforma::kTwipsPorPixel;

namespace {
// Separates the lines of one connection-log entry.
const QChar CR(0x000D);

void srAgregarRegistroConexion(const QString& s) { PantallaDelEnlace().srAgregarRegistroConexion(s); }

// The wait for a reply: yields to the event loop, sleeping until something arrives. The control's
// time-out always ends a request with an event, so the wait cannot hang.
template <class F>
void srEsperarRespuesta(F bSigue)
{
    while (bSigue()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// A function-local static, created on the first call; Modbus() dereferences it and
// srDescargarModbus unloads it.
plataforma::Ventana<FormModbus>& ventanaModbus()
{
    static plataforma::Ventana<FormModbus> ventana;
    return ventana;
}
}

// Each window starts with its own ControlModbusQt, parented to it; srFijarControl wires the
// control's signals to the slots.
FormModbus::FormModbus(QObject* parent) : QObject(parent)
{
    setObjectName("Modbus");
    srFijarControl(new plataforma::ControlModbusQt(this));
}

FormModbus::~FormModbus()
{
    // Closes only a handle that was actually opened, since 0 means never opened and -1 means
    // closed. Exceptions are swallowed so the destructor cannot throw.
    if (MbMasterV71 && m_lManejador > 0) {
        try {
            MbMasterV71->Cerrar(m_lManejador);
        } catch (...) {
        }
    }
}

void FormModbus::Form_Load()
{
    // Assigning the record replaces only its values, so the reference members such as
    // ParamBaudRate stay bound to Configuracion's fields.
    Configuracion = tConfiguracionEnlace{};
}

void FormModbus::srFijarControl(plataforma::ControlModbus* pControl)
{
    // Re-installing the same control would connect every signal twice.
    if (MbMasterV71 == pControl) return;
    if (MbMasterV71) {
        MbMasterV71->disconnect(this);
        // The old control's late signals no longer reach this window. It is deleted through the
        // event loop, and only when this window owns it; a control owned elsewhere is left to its
        // owner.
        if (MbMasterV71->parent() == this) MbMasterV71->deleteLater();
    }
    MbMasterV71 = pControl;
    m_lManejador = 0;
    bWaitResp = false;
    m_bLecturaEnCurso = false;
    // With no control, the state is still reset, but nothing is connected.
    if (!pControl) return;
    if (!pControl->parent()) pControl->setParent(this);
    connect(pControl, &plataforma::ControlModbus::RespuestaLectura, this, &FormModbus::MbMasterV71_RespuestaLectura);
    connect(pControl, &plataforma::ControlModbus::RespuestaEscritura, this,
            &FormModbus::MbMasterV71_RespuestaEscritura);
    connect(pControl, &plataforma::ControlModbus::ConexionTCPEstablecida, this,
            &FormModbus::MbMasterV71_ConexionTCPEstablecida);
    connect(pControl, &plataforma::ControlModbus::ConexionTCPFallida, this,
            &FormModbus::MbMasterV71_ConexionTCPFallida);
}

QVariant FormModbus::Inicializar_Comunicacion() { return QVariant(true); }

// ---------------------------------------------------------------------------------------------
// Connect, open, close

void FormModbus::srConectar()
{
    // A null address keeps the previous one. Otherwise the text is rounded by flRedondearPar and
    // clamped to the qint16 range, so "40000" becomes 32767.
    const QString sDireccion = PantallaDelEnlace().fsDireccionElegida();
    if (!sDireccion.isNull())
        iDireccionModbusActual = qint16(
            std::clamp<qint64>(plataforma::flRedondearPar(plataforma::fdValorTexto(sDireccion)), -32768, 32767));
    // The plain serial port is closed so it cannot hold the port, and the link's own close resets
    // its state before reopening.
    Serial().Cerrar_Puerto();
    Cerrar_Puerto();
    // There are three outcomes. Failure shows error 1001. TCP waits for ConexionTCPEstablecida. A
    // serial port counts as connected at once, and every property is marked unread.
    if (!Abrir_Puerto(iPuertoActual)) {
        srAgregarRegistroConexion("Error abriendo el puerto " + plataforma::fsNumeroEntero(iPuertoActual));
        srMostrarDesconectado(1001);
    } else if (bUtilizarTCP) {
        srAgregarRegistroConexion("Esperando conexión TCP/IP");
        bEsperandoConexionTCP = true;
    } else {
        srAgregarRegistroConexion("Se abrió el puerto.");
        srMostrarConectado();
        PantallaDelEnlace().srMarcarNoInicializado();
    }
}

bool FormModbus::Abrir_Puerto(qint16& Puerto)
{
    // A read still waiting for its reply ends with "not connected". Clearing bWaitResp lets its
    // wait loop return.
    if (bWaitResp && m_bLecturaEnCurso && !m_bRespuestaRecibida) m_lResultado = plataforma::CodigoControl::SinConexion;
    bWaitResp = false;
    try {
        // A rate above 32767 does not fit a qint16: 38400 is passed as -27136, which the control
        // reads back as 38400.
        MbMasterV71->BaudRate = qint16(quint16(ParamBaudRate));   // the control reads it back unsigned
        MbMasterV71->Parity = ParamParity;
        MbMasterV71->DataBits = ParamDatabits;
        MbMasterV71->StopBits = ParamStopBits;
        MbMasterV71->TimeOut = ParamTimeOut;
        MbMasterV71->TransmissionMode = ParamTransmissionMode;
        MbMasterV71->RTSDelay1 = ParamRTSDelay1;
        MbMasterV71->RTSDelay2 = ParamRTSDelay2;
        if (bUtilizarTCP) {
            bComunicacionTCPEstablecida = false;
            MbMasterV71->IPAddress = sDireccionTCPIP;
            // Modbus/TCP always uses transmission mode 1, whatever ParamTransmissionMode says.
            MbMasterV71->TransmissionMode = 1;
            // The result is true only for a handle greater than 0; a port such as 50200 is passed
            // as a negative qint16.
            m_lManejador = MbMasterV71->ConectarTCP(qint16(iPuertoTCP));   // read back unsigned
            if (m_lManejador > 0) {
                srAgregarRegistroConexion("Se estableció comunicación Modbus/TCP.");
                return true;
            }
            srAgregarRegistroConexion("No se pudo establecer comunicación Modbus/TCP.");
            return false;
        }
        m_lManejador = MbMasterV71->AbrirPuerto(Puerto);
        if (m_lManejador > 0) {
            srAgregarRegistroConexion("Se abrió el puerto " + plataforma::fsNumeroEntero(Puerto));
            return true;
        }
        srAgregarRegistroConexion("No se pudo abrir el puerto " + plataforma::fsNumeroEntero(Puerto));
        return false;
    } catch (const std::exception&) {
        // Any std::exception from the control is logged with a short tag and reported as a failed
        // open.
        srAgregarRegistroConexion("oe");
        return false;
    }
}

bool FormModbus::Cerrar_Puerto()
{
    // A read waiting on this link ends with "not connected", not with success.
    if (bWaitResp && m_bLecturaEnCurso && !m_bRespuestaRecibida) m_lResultado = plataforma::CodigoControl::SinConexion;
    // A waiting write gets the same result.
    if (bWaitResp && m_bEscrituraEnCurso) m_lResultadoEscritura = plataforma::CodigoControl::SinConexion;
    bWaitResp = false;
    try {
        if (MbMasterV71) MbMasterV71->Cerrar(m_lManejador);
    } catch (...) {
    }
    // The handle becomes -1, so the destructor will not close it a second time. The routine always
    // returns false.
    m_lManejador = -1;
    bConectado = false;
    srMostrarDesconectado(0);
    bEsperandoConexionTCP = false;
    bComunicacionTCPEstablecida = false;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Read and write

qint16 FormModbus::LeerRegistros(qint16 ID, qint16 Address, qint16 Longitud)
{
    // A second read is refused with 1 while a request is outstanding, or while a read is still
    // collecting its registers (a call nested inside the wait below).
    if (bWaitResp || m_bLecturaEnCurso) return 1;
    if (Longitud > kLongitudRegistros) return plataforma::CodigoControl::LongitudInvalida;   // never past the buffer

    m_lEsclavo = ID;
    m_lDireccion = Address;
    m_lCantidad = Longitud;
    // The slave, address, count and function are kept so the reply slot can fetch each register
    // with ObtenerValor.
    m_lFuncion = 3;
    bWaitResp = true;
    m_bLecturaEnCurso = true;
    m_bRespuestaRecibida = false;
    m_lResultado = 0;
    // Cleared so that a read that ends without a reply copies nothing stale.
    m_aRegistrosPeticion.clear();

    try {
        qint32 lDireccion = Address;
        m_iResultadoControl = MbMasterV71->PedirLectura(m_lManejador, ID, 3, lDireccion, Longitud);
    } catch (const std::exception&) {
        srAgregarRegistroConexion("re");
        bConectado = false;
        srMostrarDesconectado(1003);
        bWaitResp = false;
        m_bLecturaEnCurso = false;
        return 77;
    }
    // A non-zero code means the request was not sent, so there is nothing to wait for; the code
    // goes back to the caller as it is.
    if (m_iResultadoControl != 0) {
        bWaitResp = false;
        m_bLecturaEnCurso = false;
        return m_iResultadoControl;
    }
    // Returns once the reply slot or a close clears bWaitResp.
    srEsperarRespuesta([this] { return bWaitResp; });

    // Our registers and result, whatever a nested read did to the shared buffer meanwhile.
    if (m_bRespuestaRecibida)
        for (int i = 0; i < m_aRegistrosPeticion.size(); ++i) lRegistros[i] = m_aRegistrosPeticion.at(i);
    // Taken before m_bLecturaEnCurso is cleared; after that, another read may overwrite
    // m_lResultado.
    const qint32 lResultado = m_lResultado;
    m_bLecturaEnCurso = false;
    return qint16(lResultado);
}

void FormModbus::MbMasterV71_RespuestaLectura(qint32 lArgumento)
{
    // Also drops a second reply for the same read.
    if (!m_bLecturaEnCurso || m_bRespuestaRecibida) return;   // no read of ours is waiting
    qint32 lResultado = 0;
    m_aRegistrosPeticion.resize(m_lCantidad);
    for (qint32 i = 0; i < m_lCantidad; ++i) {
        qint32 lValor = 0;
        qint16 iCodigo = 0;
        try {
            iCodigo = MbMasterV71->ObtenerValor(lArgumento, qint16(m_lEsclavo), qint16(m_lFuncion), m_lDireccion + i,
                                                lValor);
        } catch (const std::exception&) {
            iCodigo = plataforma::CodigoControl::ErrorDesconocido;
        }
        // A register that failed is stored as 0. The read's result is the code of the last
        // register, so codes 0, 5, 0 for three registers give 0. A count of 0 gives 0 with no
        // registers.
        const qint32 lRegistro = iCodigo == 0 ? lValor : 0;
        lRegistros[i] = lRegistro;
        m_aRegistrosPeticion[i] = lRegistro;
        lResultado = iCodigo;
    }
    m_lResultado = lResultado;
    m_bRespuestaRecibida = true;

    // While bBDetectando is set, only the registers and result are stored: nothing is logged, no
    // step is drawn and the connection state is left alone.
    if (!bDetectando) {
        if (lResultado != 0) {
            const QString t = fsTextoError(lResultado);
            // Codes that fbErrorInterruptor accepts mark the link disconnected. Other errors are
            // only logged, and only while connected.
            if (fbErrorInterruptor(lResultado)) {
                if (bConectado)
                    srAgregarRegistroConexion(QString("Error Leyendo:") + CR + t + CR + "Se desconectará el dispositivo.");
                srMostrarDesconectado(lResultado);
            } else if (bConectado) {
                srAgregarRegistroConexion(QString("Error Leyendo:") + CR + t);
            }
            srPulso(false);
        } else {
            srPulso(true);
        }
        // A successful read on a link shown as disconnected brings it back to connected.
        if (lResultado == 0 && !bConectado) {
            srAgregarRegistroConexion("Reconexión");
            srMostrarConectado();
        }
    }
    // Cleared last: the waiting LeerRegistros may return as soon as this is false.
    bWaitResp = false;
}

qint16 FormModbus::EscribirRegistro(qint16 ID, qint32 Address, qint32 Valor)
{
    // Unlike a read, a write waits for any outstanding request to finish instead of being refused.
    srEsperarRespuesta([this] { return bWaitResp; });
    m_bEscrituraEnCurso = true;
    bWaitResp = true;
    m_lResultadoEscritura = 0;
    try {
        // The value goes into slot 0 of the control, then a single-register function 6 request is
        // sent. A refused request returns 1 and an exception returns 99.
        MbMasterV71->FijarValor(m_lManejador, 0, Valor);
        qint32 lDireccion = Address;
        if (MbMasterV71->PedirEscritura(m_lManejador, ID, 6, lDireccion, 1) != 0) {
            bWaitResp = false;
            m_bEscrituraEnCurso = false;
            return 1;
        }
    } catch (const std::exception&) {
        srAgregarRegistroConexion("we");
        bWaitResp = false;
        m_bEscrituraEnCurso = false;
        return 99;
    }
    // Ends when the reply slot clears m_bEscrituraEnCurso, or when a close clears bWaitResp; in
    // that case the result is SinConexion.
    srEsperarRespuesta([this] { return bWaitResp && m_bEscrituraEnCurso; });
    m_bEscrituraEnCurso = false;
    return qint16(m_lResultadoEscritura);
}

void FormModbus::MbMasterV71_RespuestaEscritura(qint32 lArgumento)
{
    // A reply that arrives with no write waiting is ignored.
    if (!m_bEscrituraEnCurso) return;
    try {
        qint32 lDireccion = 0;
        m_lResultadoEscritura = MbMasterV71->ResultadoEscritura(lArgumento, 0, 6, lDireccion, 1);
    } catch (const std::exception&) {
        m_lResultadoEscritura = plataforma::CodigoControl::ErrorDesconocido;
    }
    m_bEscrituraEnCurso = false;
    bWaitResp = false;
}

// Also when the control opened a lost connection again by itself: what was read before counts as
// unread until it is read on this connection.
void FormModbus::MbMasterV71_ConexionTCPEstablecida(qint32)
{
    bComunicacionTCPEstablecida = true;
    PantallaDelEnlace().srMarcarNoInicializado();
}

void FormModbus::MbMasterV71_ConexionTCPFallida(qint32)
{
    srAgregarRegistroConexion("Falla en la conexión");
    // Code 1000 is shown as the reason for the disconnection.
    srMostrarDesconectado(1000);
    bComunicacionTCPEstablecida = false;
}

// ---------------------------------------------------------------------------------------------
// Connection display

void FormModbus::srMostrarConectado()
{
    // bConectado follows the display; the read slot uses it to choose between logging and
    // reconnecting.
    bConectado = true;
    PantallaDelEnlace().srMostrarConectado();
}

void FormModbus::srMostrarDesconectado(qint32 iError)
{
    bConectado = false;
    PantallaDelEnlace().srMostrarDesconectado(iError, fsTextoError(iError));
}

// ---------------------------------------------------------------------------------------------
// Activity strip: drawn in twips on the strip's picture (15 twips to the pixel), which the display
// shows. The steps of srPulso are drawn together once a frame, in the order they were taken, so the
// picture ends the same as when each is drawn at once; the three drawing routines draw at once.

namespace {
// The rectangle is normalized from any two opposite corners: (240, 60) and (120, -60) give left
// 120, top -60, right 240, bottom 60.
QRectF frRectangulo(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(qMin(x1, x2), qMin(y1, y2)), QPointF(qMax(x1, x2), qMax(y1, y2)));
}

// A step waits at most this long to be drawn (a frame at 60 Hz).
constexpr int kCuadroMs = 16;

// After this, every coordinate is in twips; 795 twips are 53 pixels.
void srEscalaTwips(QPainter& g) { g.scale(1.0 / kTwipsPorPixel, 1.0 / kTwipsPorPixel); }
}

// The strip's picture, sized to the display's strip (black where nothing was drawn yet); null
// when there is no strip.
QImage* FormModbus::fpImagenPulso()
{
    const QSize tam = PantallaDelEnlace().fTamanoPulso();
    if (tam.isEmpty()) return nullptr;
    // On a resize, the old picture is copied into the top-left corner of a black one, so it is
    // cropped or padded but not scaled.
    if (m_imagenPulso.size() != tam) {
        QImage nueva(tam, QImage::Format_RGB32);
        nueva.fill(Qt::black);
        if (!m_imagenPulso.isNull()) {
            QPainter g(&nueva);
            g.drawImage(0, 0, m_imagenPulso);
        }
        m_imagenPulso = nueva;
    }
    return &m_imagenPulso;
}

int FormModbus::fiMitadPulso() const
{
    // The strip's vertical middle, in twips: a strip 20 pixels high gives 20 * 15 / 2 = 150.
    return int(std::nearbyint(m_imagenPulso.height() * kTwipsPorPixel / 2.0));
}

void FormModbus::srMostrarImagenPulso()
{
    // A null picture is never handed to the display.
    if (!m_imagenPulso.isNull()) PantallaDelEnlace().srMostrarPulso(m_imagenPulso);
}

const QImage& FormModbus::imagenPulso()
{
    // Steps still waiting for their frame are drawn first, so the picture includes every step
    // taken.
    srDibujarPasosPendientes();
    return m_imagenPulso;
}

void FormModbus::srPulso(bool bValor)
{
    const qint16 p = m_iPosicionPulso;
    // The step keeps the heart state from before the toggle, so its drawing matches the order in
    // which it was taken.
    m_pasosPendientes.append({p, bValor, m_bCorazon});
    // The heart alternates only on successful replies.
    if (bValor) m_bCorazon = !m_bCorazon;
    if (!m_pCuadro) {
        m_pCuadro = new QTimer(this);
        m_pCuadro->setSingleShot(true);
        m_pCuadro->setInterval(kCuadroMs);
        connect(m_pCuadro, &QTimer::timeout, this, &FormModbus::srDibujarPasosPendientes);
    }
    // Left running if already started, so a burst of steps shares one frame.
    if (!m_pCuadro->isActive()) m_pCuadro->start();
    const QSize tam = PantallaDelEnlace().fTamanoPulso();
    // The position advances by 120 twips and wraps past the strip's width. With no strip, the
    // width is 795: after 720 the next position is 840, which is past 795, so it wraps to 0.
    const int iAncho = tam.isEmpty() ? 795 : plataforma::pixelesATwips(tam.width());
    m_iPosicionPulso = qint16(p + 120);
    if (m_iPosicionPulso > iAncho) m_iPosicionPulso = 0;
}

// The steps taken since the last frame, on one painter, then one hand-over to the display.
void FormModbus::srDibujarPasosPendientes()
{
    // Stopped so that a direct call leaves no second frame pending.
    if (m_pCuadro) m_pCuadro->stop();
    if (m_pasosPendientes.isEmpty()) return;
    // The list is taken whole and left empty. Without a strip, its steps are dropped.
    const QVector<tPasoPulso> pasos = std::move(m_pasosPendientes);
    m_pasosPendientes.clear();
    QImage* img = fpImagenPulso();
    if (!img) return;
    const int m = fiMitadPulso();
    QPixmap corazon;
    bool bCorazonLeido = false;
    {
        QPainter g(img);
        srEscalaTwips(g);
        for (const tPasoPulso& paso : pasos) {
            srBorrar(g, paso.iPos, m);
            if (paso.bValor) {
                // The heart picture is fetched at most once per frame, and only if a successful
                // step needs it.
                if (!bCorazonLeido) {
                    corazon = PantallaDelEnlace().fImagenCorazon();
                    bCorazonLeido = true;
                }
                srTrazarPulso(g, paso.iPos, RGB(0, 255, 0), paso.bCorazon, m, corazon);
            } else {
                srTrazarSinPulso(g, paso.iPos, RGB(255, 255, 0), m);
            }
        }
    }
    // The painter has ended with its scope before the picture is handed over.
    srMostrarImagenPulso();
}

void FormModbus::srBorrar(QPainter& g, qint16 iPos, int m)
{
    // Clears this step's segment (iPos+120 to iPos+240) and the next step's (up to iPos+360), 60
    // twips on either side of the middle, so the previous pass around the strip is wiped ahead of
    // the trace.
    g.fillRect(frRectangulo(iPos + 120, m + 60, iPos + 360, m - 60), Qt::black);
}

void FormModbus::srTrazarPulso(QPainter& g, qint16 iPos, qint32 lColor, bool bCorazon, int m, const QPixmap& corazon)
{
    // The two heart states give a spike of 30 or 60 twips and pick the picture's first or second
    // frame.
    const int t = bCorazon ? 1 : 0;
    const int a = 30 * (t + 1);
    // The heart sits in the top-left 120 × 120 twips (8 × 8 pixels) and is blanked before each
    // redraw.
    g.fillRect(frRectangulo(0, 0, 120, 120), Qt::black);
    if (!corazon.isNull()) {
        // The source rectangle is in the heart picture's pixels: frame t starts at 8·t and is 8
        // wide, so frame 1 covers x 8 to 16.
        const QRectF origen(120.0 * t / kTwipsPorPixel, 0, 120.0 / kTwipsPorPixel, 120.0 / kTwipsPorPixel);
        g.drawPixmap(QRectF(0, 0, 120, 120), corazon, origen);
    }
    // A pen of width 0 is cosmetic in Qt: one pixel wide, whatever the twip scaling.
    g.setPen(QPen(plataforma::fcColor(lColor), 0));
    const int p = iPos;
    // The spike goes down-right to middle+a, straight back up to middle−a, returns to the middle,
    // then runs flat to iPos+240.
    g.drawLine(QPointF(p + 120, m), QPointF(p + 150, m + a));
    g.drawLine(QPointF(p + 150, m + a), QPointF(p + 150, m - a));
    g.drawLine(QPointF(p + 150, m - a), QPointF(p + 180, m));
    g.drawLine(QPointF(p + 180, m), QPointF(p + 240, m));
}

void FormModbus::srTrazarSinPulso(QPainter& g, qint16 iPos, qint32 lColor, int m)
{
    g.setPen(QPen(plataforma::fcColor(lColor), 0));
    // A flat line over the step's 120 twips marks a failed reply.
    g.drawLine(QPointF(iPos + 120, m), QPointF(iPos + 240, m));
}

void FormModbus::srBorrarPulso(qint16 iPos)
{
    // Pending steps are drawn first, so this erase lands after them, in the order the calls were
    // made.
    srDibujarPasosPendientes();
    QImage* img = fpImagenPulso();
    if (!img) return;
    {
        QPainter g(img);
        srEscalaTwips(g);
        srBorrar(g, iPos, fiMitadPulso());
    }
    srMostrarImagenPulso();
}

void FormModbus::srDibujarPulso(qint16 iPos, qint32 lColor)
{
    srDibujarPasosPendientes();
    if (QImage* img = fpImagenPulso()) {
        {
            QPainter g(img);
            srEscalaTwips(g);
            srTrazarPulso(g, iPos, lColor, m_bCorazon, fiMitadPulso(), PantallaDelEnlace().fImagenCorazon());
        }
        srMostrarImagenPulso();
    }
    // Toggled even when there is no strip, as srPulso does for a successful step.
    m_bCorazon = !m_bCorazon;
}

void FormModbus::srDibujarSinPulso(qint16 iPos, qint32 lColor)
{
    srDibujarPasosPendientes();
    QImage* img = fpImagenPulso();
    if (!img) return;
    {
        QPainter g(img);
        srEscalaTwips(g);
        srTrazarSinPulso(g, iPos, lColor, fiMitadPulso());
    }
    srMostrarImagenPulso();
}

// ---------------------------------------------------------------------------------------------

FormModbus& Modbus() { return *ventanaModbus(); }

// The next call to Modbus() creates the window again.
void srDescargarModbus() { ventanaModbus().descargar(); }
