/*
 * Defines the shared identification record. The preset fills the model name and type from the
 * catalogue and clears the voltage, the version and the version flag.
 */
#include "catalogue/identificacion_modelo.h"

tIdentificacion Identificacion;

qint16 fiTipoDispositivoIdentificado() { return Identificacion.iTipoDispositivo; }

void srPresetIdentificacionModelo(const QString &sTipoInterno, qint16 iTipoDispositivo)
{
    Identificacion.sNombreModelo = sTipoInterno;
    Identificacion.iTipoDispositivo = iTipoDispositivo;
    // The current range, the texts, bVarianteRTC and bTCExterno keep their values from the last
    // identification.
    Identificacion.iTensionNominal = 0;
    Identificacion.dVersionDispositivo = 0;
    Identificacion.bVersion228OMayor = false;
}
