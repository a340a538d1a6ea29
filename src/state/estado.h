#pragma once
#include <QString>
#include <optional>

// Request and busy flags of the main loop and the selection state set at start-up.
// Booleans are plain bool here; files store them as #TRUE#/#FALSE#.

// Requests, in the order of the tick steps that serve them
extern bool bPresentacionActiva;
extern qint16 iContadorPresentacion;
extern bool bPedidoDetectar;
extern bool bSaltarLectura;
extern bool bPedidoReporte;
extern bool bPedidoAbrirArchivo;
extern bool bArchivoGeneralLeido;
extern bool bRefrescarGraficoAutomatico;
extern qint16 iContadorRefrescoGrafico;
extern bool bEsperandoConexionTCP;
extern bool bRedibujarRecuadroLupa;
extern bool bPedidoPrevisualizar;
extern bool bPedidoClickLista;
// The device row of ListView1 clicked and waiting for the tick: its name and model columns. Held
// by value, so a list refilled meanwhile leaves nothing dangling.
struct tItemPulsado {
    QString sNombre;
    QString sTipoDispositivo;
};
extern std::optional<tItemPulsado> oItemPulsado;

// Busy and state flags
extern bool bEquipoCargado;
extern bool bPermitirLectura;
extern bool bDetectando;
extern bool bGenerandoReporte;
extern bool bModoActualizacion;
extern bool bCargandoEquipo;

// Other start-up state
extern bool bRegistrarDatos;
extern qint16 iGrupoMediciones;
extern qint16 iPuertoActual;
extern double dValorF43;
extern bool bGraficoMaximizado;
extern bool bBloqueoEscritura;
extern bool bDetectarPuertosSiempre;
extern QString sEquipoSeleccionado;

// Puts every flag above and the link's shared state back to its value before start-up.
void srReiniciarEstadoComun();

// The version text of the system.
inline constexpr const char* kVersion = "1.2.2 comp 0";
