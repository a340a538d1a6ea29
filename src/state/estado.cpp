#include "state/estado.h"

#include "state/estado_enlace.h"
#include "state/preferencias.h"

#include <algorithm>

bool bPresentacionActiva = false;
qint16 iContadorPresentacion = 0;
bool bPedidoDetectar = false;
bool bSaltarLectura = false;
bool bPedidoReporte = false;
bool bPedidoAbrirArchivo = false;
bool bArchivoGeneralLeido = false;
bool bRefrescarGraficoAutomatico = false;
qint16 iContadorRefrescoGrafico = 0;
bool bEsperandoConexionTCP = false;
bool bRedibujarRecuadroLupa = false;
bool bPedidoPrevisualizar = false;
bool bPedidoClickLista = false;
std::optional<tItemPulsado> oItemPulsado;

bool bEquipoCargado = false;
bool bPermitirLectura = false;
bool bDetectando = false;
bool bGenerandoReporte = false;
bool bModoActualizacion = false;
bool bCargandoEquipo = false;

bool bRegistrarDatos = false;
qint16 iGrupoMediciones = -1;
qint16 iPuertoActual = 1;
double dValorF43 = 1.0;
bool bGraficoMaximizado = false;
bool bBloqueoEscritura = false;
bool bDetectarPuertosSiempre = false;
QString sEquipoSeleccionado;

void srReiniciarEstadoComun()
{
    bPresentacionActiva = false;
    iContadorPresentacion = 0;
    bPedidoDetectar = false;
    bSaltarLectura = false;
    bPedidoReporte = false;
    bPedidoAbrirArchivo = false;
    bArchivoGeneralLeido = false;
    bRefrescarGraficoAutomatico = false;
    iContadorRefrescoGrafico = 0;
    bEsperandoConexionTCP = false;
    bRedibujarRecuadroLupa = false;
    bPedidoPrevisualizar = false;
    bPedidoClickLista = false;
    oItemPulsado.reset();

    bEquipoCargado = false;
    bPermitirLectura = false;
    bDetectando = false;
    bGenerandoReporte = false;
    bModoActualizacion = false;
    bCargandoEquipo = false;

    bRegistrarDatos = false;
    iGrupoMediciones = -1;
    iPuertoActual = 1;
    dValorF43 = 1.0;
    bGraficoMaximizado = false;
    bBloqueoEscritura = false;
    bDetectarPuertosSiempre = false;
    sEquipoSeleccionado.clear();

    tPreferencias = {};

    bConectado = false;
    iDireccionModbusActual = 0;
    std::fill(std::begin(lRegistros), std::end(lRegistros), 0);
}
