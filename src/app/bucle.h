#pragma once
#include <QObject>
#include <functional>

class QTimer;

// The 250 ms main loop: Timer1, the tick with its steps in order, and the guard that keeps a tick
// nested in another tick's yielding work (a modal dialog, a wait for a reply) from starting long
// work of its own. It knows no window: what a step does is an operation the main window fills in,
// so the loop can be driven alone.
class BuclePrincipal : public QObject {
    Q_OBJECT
public:
    explicit BuclePrincipal(QObject* parent = nullptr);

    // The work of the tick's steps. An empty operation is skipped.
    struct tOperacionesBucle {
        std::function<void()> ocultarPresentacion;   // the splash's time is up
        std::function<void()> antesDeDetectar;       // the device list is shown
        std::function<void()> mostrarDetectar;       // Form_Detectar shown modally
        std::function<void()> despuesDeDetectar;     // the scan command is offered again
        std::function<void()> cicloLectura;          // srCicloLectura(0)
        std::function<void()> generarReportes;       // Form_Reporte.srGenerarReportes
        std::function<void()> abrirArchivo;          // Form_Abrir.srAbrirArchivo
        std::function<void()> seleccionarUnicoEquipo;   // a list just read with one device: click it
        std::function<void()> refrescarGrafico;      // srFechaFinAhora, srAplicarRangoTiempo, srDibujarGrafico
        std::function<void()> mostrarConexionTCP;    // shows the Modbus/TCP link up
        std::function<void()> dibujarRecuadroLupa;   // the magnifier rectangle
        std::function<void()> previsualizar;         // Form_Reporte.srPrevisualizar
        std::function<void()> procesarClickLista;    // srProcesarListView1_ItemClick
    };
    tOperacionesBucle oOperaciones;
    // Asked before the TCP step; the step runs only when it answers true.
    std::function<bool()> fbConexionTCPEstablecida;

    QTimer* Timer1 = nullptr;

    // One tick. The timer delivers it as a queued call so that ticks also run nested inside modal
    // dialogs and yielding waits.
    void Timer1_Timer();
    // True while a tick's yielding work (scan, poll, report, list opening, selection) runs.
    bool fbTrabajoEnCurso() const { return m_bTrabajoEnCurso; }
    // The same interval is left alone, so the running period is not restarted.
    void srFijarIntervaloTimer1(int iMilisegundos);
    // After the program has ended no tick does anything.
    void srTerminar() { m_bTerminado = true; }
    bool fbTerminado() const { return m_bTerminado; }

private:
    void srTickDiferido();
    void srEjecutar(const std::function<void()>& f, bool bLargo);

    bool m_bTrabajoEnCurso = false;
    bool m_bTickPendiente = false;
    bool m_bTerminado = false;
};
