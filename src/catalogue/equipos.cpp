/*
 * Holds the open device list and reads and writes it as one record per line: name, model key,
 * Modbus address and comment. Reading empties the list, takes each record item by item, and names
 * its model by looking the key up in the catalogue through fbNombreDeTipo, so the catalogue must
 * be read before a list. Writing builds the whole file in memory and hands it to
 * fbEscribirConRespaldo in one call.
 */
#include "catalogue/equipos.h"

#include "catalogue/catalogo.h"
#include "platform/archivos.h"
#include "platform/mensajes.h"
#include "platform/texto.h"


// Starts with one element: the spare kept after the last device, which the reader's resize to
// count + 2 preserves.
QVector<tEquipo> aEquipos(1);
qint16 iNumeroEquipos = 0;
QString sArchivoGeneral;
qint16 iEquipoSeleccionado = -1;

namespace {
// Items per record. When a record is bad, the number of items still to skip is derived from this
// count.
constexpr int kItemsEquipo = 4;
}

QString fsArchivoRespaldo(const QString& sArchivo)
{
    return sArchivo + QStringLiteral(".bak");
}

bool fbNombreDeTipo(const QString& sTipoInterno, QString& sTipoDispositivo)
{
    bool bEncontrado = false;
    // Every model is compared: the last one with the key wins.
    for (int i = 0; i < iNumeroTiposDispositivo; ++i) {
        if (aTiposDispositivo[i].sTipoInterno == sTipoInterno) {
            sTipoDispositivo = aTiposDispositivo[i].sTipoDispositivo;
            bEncontrado = true;
        }
    }
    return bEncontrado;
}

bool fbLeerArchivoGeneral()
{
    if (sArchivoGeneral.isEmpty()) {
        plataforma::MsgBox(QStringLiteral("No se especifico un nombre de archivo."));
        return false;
    }
    // The list is cleared only after the name check, so a call with no name leaves it intact. From
    // here on, any failure leaves an empty list.
    iNumeroEquipos = 0;
    aEquipos = QVector<tEquipo>(1);

    plataforma::LectorRegistros lector;
    if (!lector.abrir(sArchivoGeneral)) {
        plataforma::MsgBox(fbExisteArchivo(sArchivoGeneral)
                               ? QStringLiteral("No se pudo leer el archivo ") + sArchivoGeneral
                               : QStringLiteral("No existe el archivo ") + sArchivoGeneral);
        // An unopenable file still returns true, with the empty list.
        return true;
    }

    while (!lector.fin()) {
        tEquipo t;
        int iLeidos = 0;
        // The nested reads stop at the first item that fails, and iLeidos counts the items taken
        // before it.
        if (lector.leerTexto(t.sNombre)) {
            ++iLeidos;
            if (lector.leerTexto(t.sTipoInterno)) {
                ++iLeidos;
                if (lector.leerEntero16(t.iDireccionModbus)) {
                    ++iLeidos;
                    if (lector.leerTexto(t.sDescripcion))
                        ++iLeidos;
                }
            }
        }
        if (iLeidos < kItemsEquipo) {
            // A hand-edited file: say where, keep what was read, skip the record.
            const bool bFinDeArchivo = lector.fin();
            plataforma::MsgBox(lector.mensajeError()
                               + (bFinDeArchivo ? QStringLiteral("\n\nSe deja de leer el archivo.")
                                                : QStringLiteral("\n\nSe omite ese registro.")));
            // The -1 accounts for the item whose read failed. Failing on the address (iLeidos 2)
            // skips 4 - 2 - 1 = 1 item, the comment. If the skip itself fails, reading stops.
            if (bFinDeArchivo || !lector.saltarItems(kItemsEquipo - iLeidos - 1))
                break;
            continue;
        }
        if (!fbNombreDeTipo(t.sTipoInterno, t.sTipoDispositivo)) {
            plataforma::MsgBox(QStringLiteral("No se encuentra el tipo ") + t.sTipoInterno);
            t.sTipoDispositivo = QStringLiteral("Tipo Indefinido");
        }
        // Stops before the count would pass the qint16 maximum.
        if (iNumeroEquipos == 32767) {   // the count is 16-bit
            plataforma::MsgBox(QStringLiteral("El archivo ") + sArchivoGeneral
                               + QStringLiteral(" tiene más de 32767 dispositivos; los siguientes no se leen."));
            break;
        }
        // Count + 2 leaves room for the new device plus the spare element after it.
        aEquipos.resize(iNumeroEquipos + 2);
        aEquipos[iNumeroEquipos] = t;
        ++iNumeroEquipos;
    }
    return true;
}

bool fbEscribirArchivoGeneral()
{
    if (sArchivoGeneral.isEmpty()) {
        plataforma::MsgBox(QStringLiteral("No se especifico un nombre de archivo."));
        return false;
    }
    QByteArray datos;
    // Both bounds are checked, so writing never goes past either the count or the vector.
    for (int i = 0; i < iNumeroEquipos && i < aEquipos.size(); ++i) {
        const tEquipo& t = aEquipos[i];
        plataforma::EscritorRegistro r;
        r.texto(t.sNombre).texto(t.sTipoInterno).entero(t.iDireccionModbus).texto(t.sDescripcion);
        // Each record becomes one Latin-1 line ended with CR LF.
        datos += r.linea().toLatin1();
        datos += "\r\n";
    }
    if (!plataforma::fbEscribirConRespaldo(sArchivoGeneral, datos)) {
        plataforma::MsgBox(fsMensajeNoSeGuardo(sArchivoGeneral));
        return false;
    }
    return true;
}
