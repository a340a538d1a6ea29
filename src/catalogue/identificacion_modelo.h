#pragma once
#include <QString>
#include <QtGlobal>

// What the last identification read found.
struct tIdentificacion {
    QString sNombreModelo;
    qint16 iTipoDispositivo = 0;
    qint16 iTensionNominal = 0;
    qint16 iRangoCorriente = 0;
    QString sTensionNominal;
    QString sRangoCorriente;
    double dVersionDispositivo = 0;
    bool bVarianteRTC = false;
    bool bVersion228OMayor = false;
    qint16 bTCExterno = 0;          // 1 for an external current transformer, else 0
};

extern tIdentificacion Identificacion;


// What the property model needs of the identification record: the device type code that the
// "F1" field counts and the driver's remapping read, and the preset the builder makes from the
// catalogue before the first split.
qint16 fiTipoDispositivoIdentificado();
void srPresetIdentificacionModelo(const QString &sTipoInterno, qint16 iTipoDispositivo);
