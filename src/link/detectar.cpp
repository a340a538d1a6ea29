#include "link/detectar.h"

#include "catalogue/catalogo.h"
#include "catalogue/equipos.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "platform/espera.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

int fiModeloDetectado(quint16 v, const tIdentificacion& id)
{
    int iModelo = -1;
    for (int i = 0; i < iNumeroTiposDispositivo && i < kMaxTiposDispositivo; ++i) {
        const tTipoDispositivo& m = aTiposDispositivo[i];
        if (int(m.iTipoDispositivo) != int(v)) continue;
        // The version range and RTC flag as the identification's model check compares them.
        tIdentificacion comparado = id;
        comparado.iTipoDispositivo = m.iTipoDispositivo;
        if (fbCoincideModelo(m, comparado)) iModelo = i;
    }
    return iModelo;
}

namespace {
// What the scan may have to give back when it is cancelled.
struct tListaAnterior {
    QVector<tEquipo> aEquipos;
    qint16 iNumeroEquipos;
    QString sArchivoGeneral;
    qint16 iEquipoSeleccionado;
    QString sEquipoSeleccionado;
};
}

int fiDetectarRed(InterfazDetectar& ui, qint16 iPrimera, qint16 iUltima, bool bListaNueva)
{
    const tListaAnterior anterior{aEquipos, iNumeroEquipos, sArchivoGeneral, iEquipoSeleccionado, sEquipoSeleccionado};
    const qint16 iDireccionAnterior = iDireccionModbusActual;
    Identificacion.sNombreModelo.clear();
    Identificacion.iTensionNominal = -1;

    // A cancelled scan leaves the list as it found it.
    auto cancelar = [&]() {
        iDireccionModbusActual = iDireccionAnterior;
        ui.srCerrarEnlace();
        aEquipos = anterior.aEquipos;
        iNumeroEquipos = anterior.iNumeroEquipos;
        sArchivoGeneral = anterior.sArchivoGeneral;
        iEquipoSeleccionado = anterior.iEquipoSeleccionado;
        sEquipoSeleccionado = anterior.sEquipoSeleccionado;
        ui.srMostrarListaRestaurada();
        ui.srRegistro(QStringLiteral("Detección cancelada."));
        return -1;
    };

    // The link, with the transport the wizard chose.
    if (Modbus().bUtilizarTCP) {
        Modbus().srConectar();
        plataforma::srEsperarSegundos(4.0);   // the main loop completes the TCP connection meanwhile
    } else {
        ui.srCerrarEnlace();
        plataforma::srEsperarSegundos(0.2);
        Modbus().srConectar();
    }
    if (ui.fbCancelado()) return cancelar();

    if (bListaNueva)
        ui.srEmpezarListaNueva();
    else
        ui.srDescargarPlano();

    const qint16 iEquiposAntes = iNumeroEquipos;
    ui.srFijarRangoProgreso(iPrimera, iUltima > iPrimera ? iUltima : iPrimera + 1);

    int iEncontrados = 0;
    for (int a = iPrimera; a <= iUltima; ++a) {
        ui.srMostrarDireccion(qint16(a));
        // A silent address is read four times, 0.2 s apart.
        ui.srLeerRegistros(qint16(a), 1, 1);
        quint16 v = quint16(lRegistros[0]);
        for (int iReintentos = 0; v == 0 && iReintentos < 3 && !ui.fbCancelado(); ++iReintentos) {
            plataforma::srEsperarSegundos(0.2);
            ui.srLeerRegistros(qint16(a), 1, 1);
            v = quint16(lRegistros[0]);
        }
        if (ui.fbCancelado()) return cancelar();

        if (v != 0) {
            iDireccionModbusActual = qint16(a);
            ui.srDeterminarIDYModelo();
            if (ui.fbCancelado()) return cancelar();
            const int iModelo = fiModeloDetectado(v, Identificacion);
            // A relay no model matches is still added, with no model key.
            const QString sModelo =
                iModelo >= 0 ? aTiposDispositivo[iModelo].sTipoDispositivo : QStringLiteral("Tipo Indefinido");
            QString sNombre = "Dispositivo " + plataforma::fsNumeroEntero(iEquiposAntes + iEncontrados + 1);
            QString sDescripcion = "Equipo " + sModelo + " Detectado.";
            const bool bNombrado =
                ui.fbPedirNombre("Encontrado " + plataforma::fsNumeroEntero(a) + ": " + sModelo, sNombre, sDescripcion);
            if (ui.fbCancelado()) return cancelar();
            // A closed prompt stops the scan at this relay; those already named are kept.
            if (!bNombrado) {
                if (iEncontrados == 0) return cancelar();
                break;
            }
            ++iEncontrados;
            tEquipo t;
            t.sNombre = sNombre;
            t.iDireccionModbus = qint16(a);
            t.sDescripcion = sDescripcion;
            t.sTipoInterno = iModelo >= 0 ? aTiposDispositivo[iModelo].sTipoInterno : QString();
            t.sTipoDispositivo = sModelo;
            aEquipos.resize(iNumeroEquipos + 2);
            aEquipos[iNumeroEquipos] = t;
            ++iNumeroEquipos;
        }
        ui.srFijarProgreso(a);
    }

    iDireccionModbusActual = iDireccionAnterior;
    if (iEncontrados == 0) {
        ui.srRegistro(QStringLiteral("No se encontro ningún elemento."));
        plataforma::MsgBox(QStringLiteral("No se encontro ningún elemento."));
    } else if (iEncontrados == 1) {
        ui.srRegistro(QStringLiteral("Se encontró un elemento."));
    } else {
        ui.srRegistro("Se encontraron " + plataforma::fsNumeroEntero(iEncontrados) + " elementos.");
    }
    ui.srCerrarEnlace();
    bDetectando = false;

    // Nothing added to the open list: its map, taken down for the scan, is shown again.
    if (iEncontrados == 0 && !bListaNueva) ui.srMostrarListaRestaurada();
    if (iEncontrados > 0) {
        // A list that was not saved (the save dialog cancelled or already open, or the write
        // failed) stays in memory and on screen, so that the operator can save it afterwards.
        if (ui.fbGuardarLista())
            ui.srLeerListaYDibujar();
        else
            ui.srMostrarListaSinGuardar();
    }
    return iEncontrados;
}
