#pragma once
#include <QImage>
#include <QPixmap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include "link/codigos_enlace.h"
#include "link/configuracion_enlace.h"

class QPainter;
class QTimer;
namespace plataforma { class ControlModbus; }

// "Modbus": the Modbus master link over the control MbMasterV71. It shows itself only through
// PantallaEnlace (link/pantalla_enlace.h). Its public variables are the link settings; they are
// not saved anywhere.
class FormModbus : public QObject {
    Q_OBJECT
public:
    explicit FormModbus(QObject* parent = nullptr);
    ~FormModbus() override;
    void Form_Load();

    // The settings, one plain record (Form_Load sets the defaults), and each setting under the
    // name the rest of the program uses.
    tConfiguracionEnlace Configuracion;
    QString& sDireccionTCPIP = Configuracion.sDireccionTCPIP;
    quint16& iPuertoTCP = Configuracion.iPuertoTCP;
    bool& bUtilizarTCP = Configuracion.bUtilizarTCP;
    qint32& ParamBaudRate = Configuracion.ParamBaudRate;
    qint16& ParamParity = Configuracion.ParamParity;
    qint16& ParamDatabits = Configuracion.ParamDatabits;
    qint16& ParamStopBits = Configuracion.ParamStopBits;
    qint16& ParamTimeOut = Configuracion.ParamTimeOut;
    qint16& ParamTransmissionMode = Configuracion.ParamTransmissionMode;
    qint16& ParamRTSDelay1 = Configuracion.ParamRTSDelay1;   // kept and shown, not applied
    qint16& ParamRTSDelay2 = Configuracion.ParamRTSDelay2;
    qint32 iManejadorTCP = 0;               // declared, never used
    bool bComunicacionTCPEstablecida = false;
    bool bWaitResp = false;                 // a request is outstanding

    QVariant Inicializar_Comunicacion();
    void srConectar();
    bool Abrir_Puerto(qint16& Puerto);
    bool Cerrar_Puerto();
    qint16 LeerRegistros(qint16 ID, qint16 Address, qint16 Longitud);
    qint16 EscribirRegistro(qint16 ID, qint32 Address, qint32 Valor);

    // Result texts and the connection display.
    static QString fsTextoError(qint32 iCodigoError) { return ::fsTextoError(iCodigoError); }
    static bool fbErrorInterruptor(qint32 iCodigoError) { return ::fbErrorInterruptor(iCodigoError); }
    void srMostrarConectado();
    void srMostrarDesconectado(qint32 iError);

    // The activity strip (twips).
    void srPulso(bool bValor);
    void srBorrarPulso(qint16 iPos);
    void srDibujarPulso(qint16 iPos, qint32 lColor);
    void srDibujarSinPulso(qint16 iPos, qint32 lColor);
    qint16 iPosicionPulso() const { return m_iPosicionPulso; }
    const QImage& imagenPulso();   // what the strip shows, with every step taken so far
    bool bCorazonPulso() const { return m_bCorazon; }

    // The control; the window owns it. Tests put a fake one in its place.
    plataforma::ControlModbus* MbMasterV71 = nullptr;
    void srFijarControl(plataforma::ControlModbus* pControl);

    // The link's connection handle: 0 before the first open, > 0 open, -1 after a close.
    qint32 flManejador() const { return m_lManejador; }

private slots:
    void MbMasterV71_RespuestaLectura(qint32 lArgumento);
    void MbMasterV71_RespuestaEscritura(qint32 lArgumento);
    void MbMasterV71_ConexionTCPEstablecida(qint32 lArgumento);
    void MbMasterV71_ConexionTCPFallida(qint32 lArgumento);

private:
    qint32 m_lManejador = 0;
    // The outstanding request.
    qint32 m_lEsclavo = 0;
    qint32 m_lDireccion = 0;
    qint32 m_lFuncion = 0;
    qint32 m_lCantidad = 0;
    qint32 m_lResultado = 0;
    qint16 m_iResultadoControl = 0;
    // A read stays ours until its waiting routine has taken registers and result; a read asked for
    // meanwhile (a tick nested in the wait) is refused with 1.
    bool m_bLecturaEnCurso = false;
    bool m_bRespuestaRecibida = false;
    QVector<qint32> m_aRegistrosPeticion;
    bool m_bEscrituraEnCurso = false;
    qint32 m_lResultadoEscritura = 0;
    // The activity strip. A step keeps its position and heart at once; its drawing waits for the
    // next frame with the steps taken meanwhile, so a burst of replies paints and shows it once.
    struct tPasoPulso {
        qint16 iPos = 0;
        bool bValor = false;
        bool bCorazon = false;
    };
    QImage* fpImagenPulso();
    int fiMitadPulso() const;
    void srMostrarImagenPulso();
    void srDibujarPasosPendientes();
    void srBorrar(QPainter& g, qint16 iPos, int m);
    void srTrazarPulso(QPainter& g, qint16 iPos, qint32 lColor, bool bCorazon, int m, const QPixmap& corazon);
    void srTrazarSinPulso(QPainter& g, qint16 iPos, qint32 lColor, int m);
    qint16 m_iPosicionPulso = 0;
    bool m_bCorazon = false;
    QImage m_imagenPulso;
    QVector<tPasoPulso> m_pasosPendientes;
    QTimer* m_pCuadro = nullptr;
};

// The window object, created on first use.
FormModbus& Modbus();
// Unloads it (shut-down); the next use loads it again with its defaults.
void srDescargarModbus();
