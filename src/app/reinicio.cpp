#include "app/reinicio.h"

#include "app/form_abrir.h"
#include "app/form_agregar.h"
#include "app/form_detectar.h"
#include "app/form_guardar.h"
#include "app/form_hechicero.h"
#include "app/form_preferencias.h"
#include "app/form_presentacion.h"
#include "catalogue/catalogo.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/equipos.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"
#include "formats/fila.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "link/serial.h"
#include "platform/puertos.h"
#include "polling/historico.h"
#include "polling/lectura_grupo.h"
#include "reports/form_reporte.h"
#include "state/estado.h"
#include "trends/grafico.h"
#include "trends/tendencias.h"

void srReiniciarEstado(bool bConservarCatalogo)
{
    // Windows first: their teardown may still read the records below.
    Form_Abrir().descargar();
    Form_Agregar().descargar();
    Form_Detectar().descargar();
    Form_Guardar().descargar();
    Form_Hechicero().descargar();
    Form_Preferencias().descargar();
    Form_Presentacion().descargar();
    Form_Reporte().descargar();
    srDescargarModbus();
    srDescargarSerial();
    plataforma::srBorrarRutasPuerto();

    srReiniciarEstadoComun();

    if (!bConservarCatalogo) {
        aTiposDispositivo.fill(tTipoDispositivo{});
        iNumeroTiposDispositivo = 0;
    }
    srVaciarModelo();
    iModeloSeleccionado = -1;
    bAgruparPorSubgrupos = true;
    bMostrarVariablesOcultas = false;
    iGrupoConfiguracion = 0;
    aEquipos = QVector<tEquipo>(1);
    iNumeroEquipos = 0;
    sArchivoGeneral.clear();
    iEquipoSeleccionado = -1;
    tConfiguracionHistorico = {};
    tDesbalance = {};
    Identificacion = {};
    iTipoDispositivoAnterior() = 0;
    formatos::srQuitarFilasPrueba();
    srReiniciarLectorBloques();
    srOlvidarAnillo();

    iNumeroVariablesGrafico = 0;
    srCerrarArchivosTendencia();
    lXInicio = lYInicio = lXFin = lYFin = 0;
}
