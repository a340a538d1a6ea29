#include "state/estado.h"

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
