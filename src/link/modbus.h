#pragma once
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include "link/codigos_enlace.h"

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

    // Settings, in interface order (Form_Load sets the defaults).
    QString sDireccionTCPIP;
    qint16 iPuertoTCP = 0;
    bool bUtilizarTCP = false;
    qint32 iManejadorTCP = 0;               // declared, never used
    bool bComunicacionTCPEstablecida = false;
    qint16 ParamBaudRate = 0;
    qint16 ParamParity = 0;
    qint16 ParamDatabits = 0;
    qint16 ParamStopBits = 0;
    qint16 ParamTimeOut = 0;
    qint16 ParamTransmissionMode = 0;
    qint16 ParamRTSDelay1 = 0;              // kept and shown, not applied
    qint16 ParamRTSDelay2 = 0;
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
    const QImage& imagenPulso() const { return m_imagenPulso; }   // what the strip shows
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
    // The activity strip.
    QImage* fpImagenPulso();
    int fiMitadPulso() const;
    void srMostrarImagenPulso();
    qint16 m_iPosicionPulso = 0;
    bool m_bCorazon = false;
    QImage m_imagenPulso;
    bool m_bDentroDePulso = false;
};

// The window object, created on first use.
FormModbus& Modbus();
// Unloads it (shut-down); the next use loads it again with its defaults.
void srDescargarModbus();
