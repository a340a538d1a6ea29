#pragma once
#include <QString>
#include <QtGlobal>

struct tIdentificacion;

// The network scan's road without its windows: it probes each address of a range, identifies every
// relay that answers, asks for its name and description, and adds it to the device list. The scan
// window and the main window take part through InterfazDetectar.

// The catalogue model the scan gives a relay: the last entry whose type code equals the whole
// register 1 (v), whose version range holds the identified version and whose RTC flag matches;
// -1 when none does.
int fiModeloDetectado(quint16 v, const tIdentificacion& id);

// What the scan needs of the windows above the link.
class InterfazDetectar {
public:
    virtual ~InterfazDetectar() = default;
    virtual void srMostrarDireccion(qint16 a) = 0;                  // the address being probed
    virtual void srFijarRangoProgreso(int iMinimo, int iMaximo) = 0;
    virtual void srFijarProgreso(int iValor) = 0;
    virtual void srLeerRegistros(qint16 ID, qint16 Address, qint16 Longitud) = 0;
    virtual void srDeterminarIDYModelo() = 0;
    // The prompt for one relay: shows the text, proposes name and description and returns what
    // the operator accepted; false when the operator closed it (the scan then stops there, keeping
    // the relays already named).
    virtual bool fbPedirNombre(const QString& sDispositivo, QString& sNombre, QString& sDescripcion) = 0;
    virtual void srRegistro(const QString& sLinea) = 0;             // the connection log
    virtual void srCerrarEnlace() = 0;                              // the main window's disconnect
    // A new list: map, panels, list and list view emptied, the empty map drawn, no list file.
    virtual void srEmpezarListaNueva() = 0;
    virtual void srDescargarPlano() = 0;
    // The list after a scan that found relays: saved (false when it was not), read back, map drawn.
    virtual bool fbGuardarLista() = 0;
    virtual void srLeerListaYDibujar() = 0;
    // The list as it was before the scan, shown again (list view and map).
    virtual void srMostrarListaRestaurada() = 0;
    // The list after a scan whose list was not saved: kept in memory and shown (list view and map);
    // with no list file, "No se especifico un nombre de archivo.".
    virtual void srMostrarListaSinGuardar() = 0;
    virtual bool fbCancelado() = 0;                                 // the operator asked to stop
};

// One run of the scan over the range iPrimera..iUltima (as rounded from the address boxes).
// Returns the number of relays added; -1 when the scan was cancelled (or its first prompt closed),
// in which case the device list, the list file name and iDireccionModbusActual are as they were
// before. Relays found and named are never dropped: a list that could not be saved stays in memory.
int fiDetectarRed(InterfazDetectar& ui, qint16 iPrimera, qint16 iUltima, bool bListaNueva);
