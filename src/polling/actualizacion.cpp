#include "polling/actualizacion.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "polling/ciclo_lectura.h"
#include "polling/formateo.h"
#include "polling/historico.h"
#include "polling/led.h"
#include "polling/lectura.h"
#include "polling/lecturas_ciclo.h"
#include "polling/pantalla_sondeo.h"
#include "polling/tabla_historico.h"
#include "polling/textos_valores.h"
#include "polling/valores_calculados.h"
#include "polling/vista_valores.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {
bool g_bActualizacionPedida = false;

// A property that is not to be seen (the complementary group with no stored fault): its labels
// take their own back colour and both pictures of its LED are hidden.
void srOcultarValores(tPropiedad &p, qint16 iC)
{
    for (ControlValor c : {ControlValor::Lbl_Valor, ControlValor::Enumerado})
        srFijarColorLetraPropiedad(p, c, iC, Vista().flColorFondo(c, iC));
    srFijarLedPropiedad(p, iC, EstadoLed::Oculto);
}
}

void srActualizarPantalla()
{
    // Nested in a cycle's wait, the cycle is still running when this refresh ends.
    const bool bAntes = fbCicloEnCurso() && bModoActualizacion;
    if (bDetectando) {
        bModoActualizacion = bAntes;
        return;
    }
    bModoActualizacion = true;
    PantallaSondeo &pantalla = PantallaDeSondeo();
    // A refresh run inside another read's wait (a paint, a scroll) must not ask the link for a
    // second read: it would be refused and decoded as "no relay".
    if (pantalla.fiPaginaComponentes() != 3 && !fbLecturaPendiente()) pantalla.srDeterminarIDYModelo();

    const QString sFechaHora = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const int iPagina = pantalla.fiPaginaComponentes();
    const int iPestana = pantalla.fiPestanaPropiedades();
    const RegistroTendencia &registrar = fRegistroTendencia();
    int iC = 0;
    for (qint16 i = 0; i < iNumeroGrupos && i < aGrupos.size(); ++i) {
        const qint16 n = qMin<qint16>(aGrupos[i].iNumeroPropiedades, qint16(aGrupos[i].Propiedades.size()));
        // A group not yet prepared still owns its widget indexes.
        if (!aGrupos[i].bPreparado) {
            iC += aGrupos[i].iNumeroPropiedades;
            continue;
        }
        const bool bVivo = fbGrupoVivo(i, iPagina, iPestana);
        const bool bOculto = bVivo && fbComplementarioSinFallas(i);
        // A table is drawn afresh on every pass.
        if (bVivo && n > 0 && aGrupos[i].Propiedades[0].bTipoSinControles) pantalla.srLimpiarTabla();
        bool bTodos = true;
        for (qint16 k = 0; k < n; ++k, ++iC) {
            tPropiedad &p = aGrupos[i].Propiedades[k];
            if (i == iPestana && !p.bInicializado) {
                Vista().srMostrarMensajeLeyendo(true);
                bTodos = false;
            }
            if (!bVivo) continue;
            const qint16 c = qint16(iC);
            if (bOculto) {
                srOcultarValores(p, c);
            } else {
                switch (p.iControlLectura) {
                case 1: srMostrarValor(i, k, c); break;
                case 2: srCalcularValorFormula(i, k, c); break;
                case 8: srFormatearValorTexto(i, k, c); break;
                case 16: srMostrarEnumerado(i, k, c); break;
                case 32: srProcesarValorLed(i, k, c); break;
                default: break;
                }
            }
            if (p.bTipoSinControles) srDibujarCeldaTabla(i, k, c);
            // Only a value read over a live link in this cycle is a sample, once: with the link
            // down, after a refused read, before the registers have arrived, or on a repaint, the
            // value is an old one (or none).
            if (bRegistrarDatos && registrar && bConectado && p.bInicializado && fbTomarMuestra(c))
                registrar(i, k, sFechaHora);
            srTomarValorDesbalance(aGrupos[i].Propiedades[k], tDesbalance);
        }
        if (i == iPestana && bTodos) Vista().srMostrarMensajeLeyendo(false);
    }
    bModoActualizacion = bAntes;
}

void srPedirActualizacionPantalla()
{
    if (g_bActualizacionPedida) return;
    g_bActualizacionPedida = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
        g_bActualizacionPedida = false;
        // A refresh asked for during a cycle is made by that cycle at its end.
        if (!fbCicloEnCurso()) srActualizarPantalla();
    }, Qt::QueuedConnection);
}

void srDibujarCeldaTabla(qint16 i, qint16 k, qint16)
{
    if (i < 0 || i >= aGrupos.size() || k < 0 || k >= aGrupos[i].Propiedades.size()) return;
    PantallaSondeo &pantalla = PantallaDeSondeo();
    const auto celda = ftCeldaTabla(aGrupos[i].Propiedades[k], pantalla.fiDesplazamientoTabla(i, false),
                                    pantalla.fiDesplazamientoTabla(i, true),
                                    tConfiguracionHistorico.iHistoricoNumColumnasFijas);
    if (celda) pantalla.srPintarCeldaTabla(*celda);
}
