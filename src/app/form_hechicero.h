#pragma once
#include "platform/formulario.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "Asistente": the connection wizard. Its menu leads to detecting the devices of a network or to
// opening a device list; its port page picks the COM port (optionally found by trying every port)
// or a Modbus/TCP address and port; its connection page tests the link. Shown modally at start-up
// and from the menu, modeless in its connection-only mode (srSoloConectar). Closing unloads it.
class FormHechicero : public QDialog {
    Q_OBJECT
public:
    explicit FormHechicero(QWidget* parent = nullptr);
    void Form_Load();

    // Panels
    QGroupBox* Frame_Menu = nullptr;
    QGroupBox* Frame_Puerto = nullptr;
    QGroupBox* Frame_Direccion = nullptr;
    QGroupBox* Frame_Conectar = nullptr;
    // Menu
    QPushButton* Btn_Examinar = nullptr;
    QPushButton* Btn_Abrir = nullptr;
    QPushButton* Btn_Agregar = nullptr;          // outside the visible area; disabled under the write lock
    QPushButton* Btn_Un_Dispositivo = nullptr;   // outside the visible area; no action
    // Port
    QLabel* Label_Titulo_Puerto = nullptr;
    QLabel* Label_Seleccion_Del_Puerto = nullptr;
    QCheckBox* Check_Detectar_Puertos_Siempre = nullptr;
    QPushButton* Btn_Config_Avanzada = nullptr;
    QCheckBox* Check_Utilizar_TCP_IP = nullptr;
    QLabel* Label_Texto_Puerto_COM = nullptr;
    QComboBox* Combo_Puerto = nullptr;
    QPushButton* Btn_Detectar_Puertos = nullptr;
    QFrame* Frame_TCP_IP = nullptr;
    QLineEdit* Text_Dir_IP_A = nullptr;
    QLineEdit* Text_Dir_IP_B = nullptr;
    QLineEdit* Text_Dir_IP_C = nullptr;
    QLineEdit* Text_Dir_IP_D = nullptr;
    QLineEdit* Text_TCP_Puerto = nullptr;
    QLabel* Label_Mensaje_Puerto_Detectado = nullptr;
    // Address
    QLineEdit* Text_ID = nullptr;
    // Connection
    QPushButton* Btn_Conectar = nullptr;
    QPushButton* Btn_Desconectar = nullptr;
    QFrame* Frame_Mensaje_Conexion_Lista = nullptr;
    QTimer* Timer_Modo_Deteccion = nullptr;
    // Navigation
    QPushButton* Btn_Anterior = nullptr;
    QPushButton* Btn_Ayuda = nullptr;
    QPushButton* Btn_Cerrar = nullptr;
    QPushButton* Btn_Siguiente = nullptr;

    // Window state
    qint16 iModo = 0;
    qint16 iPasoActual = 0;
    qint16 iPasoFinal = 0;
    QVector<qint16> aPuertosDetectados;
    qint16 iNumeroPuertosDetectados = 0;

    void srSoloConectar();
    // Needs none of the wizard's widgets: the main window's port box calls it without loading the
    // wizard, whose load would put the preferred port back into that box.
    static void srActualizarPuerto(QWidget* Objeto);
    void srDetectarPuertos();
    void srAjustarModoConexion();
    void srMostrarPaso();

    void Btn_Examinar_Click();
    void Btn_Abrir_Click();
    void Btn_Agregar_Click();
    void Btn_Anterior_Click();
    void Btn_Siguiente_Click();
    void Btn_Cerrar_Click();
    void Btn_Ayuda_Click();
    void Btn_Config_Avanzada_Click();
    void Btn_Conectar_Click();
    void Btn_Desconectar_Click();
    void Check_Detectar_Puertos_Siempre_Click();
    void Timer_Modo_Deteccion_Timer();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void srIniciarModo(qint16 iNuevoModo, qint16 iPaso, qint16 iFinal);
    void srHabilitarBotonesPaso();
    void srMostrarPaneles(bool bMenu, bool bPuerto, bool bDireccion, bool bConectar);
    void srPuertoDesdeCaja();
    void srFijarTextoPuerto(const QString& s);   // through the box's change handling
    void srColorPuerto(qint32 lColor);
    void srCerrarVentana();
};

plataforma::Ventana<FormHechicero>& Form_Hechicero();

// The preferred COM port of the preferences, which the wizard shows at load and saves, with the
// other preferences, as the preferred preferences file whenever the port changes.
qint16 fiPuertoPreferido();
void srGuardarPuertoPreferido(qint16 iPuerto);
