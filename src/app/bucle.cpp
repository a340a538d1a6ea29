#include "app/bucle.h"

#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "state/estado.h"

#include <QTimer>

BuclePrincipal::BuclePrincipal(QObject* parent) : QObject(parent)
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(250);
    // The tick is posted, not run in the slot: the timer then keeps firing while a tick waits
    // inside a modal dialog or a yielding loop, and the later ticks run nested there.
    connect(Timer1, &QTimer::timeout, this, &BuclePrincipal::srTickDiferido);
}

void BuclePrincipal::srTickDiferido()
{
    // One tick waiting is enough: missed ticks are not queued.
    if (m_bTickPendiente) return;
    m_bTickPendiente = true;
    QMetaObject::invokeMethod(this, [this] {
        m_bTickPendiente = false;
        Timer1_Timer();
    }, Qt::QueuedConnection);
}

void BuclePrincipal::srFijarIntervaloTimer1(int iMilisegundos)
{
    if (Timer1->interval() != iMilisegundos) Timer1->setInterval(iMilisegundos);
}

// Runs one operation; long work is marked as running while it lasts, so that nested ticks leave
// their own long work for later.
void BuclePrincipal::srEjecutar(const std::function<void()>& f, bool bLargo)
{
    if (!f) return;
    if (!bLargo) {
        f();
        return;
    }
    m_bTrabajoEnCurso = true;
    f();
    m_bTrabajoEnCurso = false;
}

void BuclePrincipal::Timer1_Timer()
{
    if (m_bTerminado) return;

    // Splash: only count while it is shown.
    if (bPresentacionActiva) {
        ++iContadorPresentacion;
        if (iContadorPresentacion >= 12) {
            srEjecutar(oOperaciones.ocultarPresentacion, false);
            bPresentacionActiva = false;
        }
        return;
    }

    // A tick nested in an earlier tick's yielding work leaves the long requests for later.
    const bool bLibre = !m_bTrabajoEnCurso;

    // Network scan, unless a report is being generated.
    if (bLibre && bPedidoDetectar && !bGenerandoReporte) {
        bPedidoDetectar = false;
        bGenerandoReporte = false;
        bModoActualizacion = false;
        srEjecutar(oOperaciones.antesDeDetectar, false);
        srEjecutar(oOperaciones.mostrarDetectar, true);
        srEjecutar(oOperaciones.despuesDeDetectar, false);
        if (m_bTerminado) return;
    }

    // Poll; the one-tick skip is used up either way.
    if (bLibre && iModeloSeleccionado != -1 && bPermitirLectura && !bDetectando && !bGenerandoReporte
        && !bSaltarLectura && bEquipoCargado)
        srEjecutar(oOperaciones.cicloLectura, true);
    bSaltarLectura = false;
    if (m_bTerminado) return;

    // Report.
    if (bLibre && bPedidoReporte) {
        bPedidoReporte = false;
        bGenerandoReporte = true;
        srEjecutar(oOperaciones.generarReportes, true);
        bGenerandoReporte = false;
        if (m_bTerminado) return;
    }

    // Open the chosen list.
    if (bLibre && bPedidoAbrirArchivo) {
        srEjecutar(oOperaciones.abrirArchivo, true);
        bPedidoAbrirArchivo = false;
        if (m_bTerminado) return;
    }

    // A list just read with one device selects it (served by the selection step of this tick).
    // Nested, it waits too: it would replace the device the running selection is using.
    if (bLibre && bArchivoGeneralLeido) {
        if (iNumeroEquipos == 1) srEjecutar(oOperaciones.seleccionarUnicoEquipo, false);
        bArchivoGeneralLeido = false;
    }

    // Chart refresh on every 11th tick.
    if (bRefrescarGraficoAutomatico) {
        ++iContadorRefrescoGrafico;
        if (iContadorRefrescoGrafico > 10) {
            iContadorRefrescoGrafico = 0;
            srEjecutar(oOperaciones.refrescarGrafico, false);
        }
    }

    // Modbus/TCP link up.
    if (bEsperandoConexionTCP && fbConexionTCPEstablecida && fbConexionTCPEstablecida()) {
        bEsperandoConexionTCP = false;
        srEjecutar(oOperaciones.mostrarConexionTCP, false);
    }

    // Magnifier rectangle: redrawn every tick while dragged; the chart clears the flag.
    if (bRedibujarRecuadroLupa) srEjecutar(oOperaciones.dibujarRecuadroLupa, false);

    // Preview repaint.
    if (bPedidoPrevisualizar) {
        bPedidoPrevisualizar = false;
        srEjecutar(oOperaciones.previsualizar, false);
    }

    // Deferred device selection.
    if (bLibre && bPedidoClickLista) {
        bPedidoClickLista = false;
        srEjecutar(oOperaciones.procesarClickLista, true);
    }
}
