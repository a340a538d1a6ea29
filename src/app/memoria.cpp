/*
 * Saves the device's register memory to a text file and writes it back. fbGuardarMemoria reads
 * every group from 1 up over Modbus, formats the header and the values with fsLineasImagenMemoria,
 * and adds them to the file. fbRestaurarMemoria parses the last complete image with
 * fbLeerImagenMemoria and checks the model, each group's size and the value range. It then rereads
 * those groups so aGrupos holds the device's current values, and writes only writable registers
 * whose values differ. Both report failures by message box and return false. The reader takes
 * double-quoted lines as text and bare lines as register values.
 */
#include "app/memoria.h"

#include "catalogue/compuesto.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "platform/archivos.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/texto.h"
#include "polling/lectura_grupo.h"
#include "state/estado_enlace.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// A whole number within the bounds; the range is checked on the double, before any conversion.
bool fbEnteroEnRango(double d, double dMinimo, double dMaximo)
{
    // A NaN fails every comparison and is rejected too. Example: 12.0 passes the group bounds, but
    // 12.5 and 40000.0 do not.
    return d >= dMinimo && d <= dMaximo && std::trunc(d) == d;
}

// These markers are written as text lines. A header line starts an image, and "@Fin" completes it.
const QString kCabecera = QString::fromUtf8("#Archivo de Recuperación de Memoria");
const QString kDispositivo = QStringLiteral("#Dispositivo: ");
const QString kLineaVersion = QString::fromUtf8("#Versión: ");
const QString kDireccion = QString::fromUtf8("#Dirección Modbus: ");
const QString kFecha = QStringLiteral("#Fecha: ");
const QString kGrupo = QStringLiteral("@Grupo ");
const QString kFin = QStringLiteral("@Fin");

QString fsLinea(const QString& sRuta, int iLinea, const QString& sDetalle)
{
    // n + 1 is passed by the reader, so the message shows a 1-based line number.
    return QStringLiteral("Error en el archivo ") + sRuta + QStringLiteral(", línea ") + plataforma::fsNumeroEntero(iLinea)
        + QStringLiteral(": ") + sDetalle;
}

QString fsNombreGrupo(qint16 g)
{
    // aGrupos is indexed directly, so g must already be a valid group number.
    return plataforma::fsNumeroEntero(g) + QStringLiteral(" (") + aGrupos[g].sNombre + QStringLiteral(")");
}

// Reads the groups, all of them before anything is written. False (message shown) on a failure.
bool fbLeerGrupos(const QVector<qint16>& aNumeros, const QString& sConsecuencia)
{
    for (qint16 g : aNumeros) {
        qint32 lResultado = 0;
        // Stops at the first group that fails. fbLeerGrupoCompleto's result code is turned into
        // the error text.
        if (!fbLeerGrupoCompleto(g, lResultado)) {
            plataforma::MsgBox(QStringLiteral("No se pudo leer el grupo ") + fsNombreGrupo(g) + QStringLiteral(": ")
                               + Modbus().fsTextoError(lResultado) + QStringLiteral(". ") + sConsecuencia);
            return false;
        }
    }
    return true;
}

qint64 flCantidad(const tGrupo& grupo)
{
    // The address span is capped by the number of values actually held, and never drops below
    // zero. Example: addresses 100 to 109 give 10, but only 8 values give 8. A maximum below the
    // minimum gives 0.
    return qMax<qint64>(0, qMin<qint64>(qint64(grupo.lDireccionMaxima) - grupo.lDireccionMinima + 1, grupo.lValores.size()));
}

}

QStringList fsLineasImagenMemoria(const QString& sModelo, double dVersion, qint16 iDireccion, const QDateTime& fecha,
                                  const tGruposMemoria& aGruposImagen)
{
    auto texto = [](const QString& s) { return plataforma::EscritorRegistro().texto(s).linea(); };
    QStringList l;
    l << texto(kCabecera) << texto(kDispositivo + sModelo) << texto(kLineaVersion + plataforma::fsNumero(dVersion))
      << texto(kDireccion + plataforma::fsNumeroEntero(iDireccion))
      << texto(kFecha + fecha.toString(QStringLiteral("dd MM yyyy, hh:mm")));
    for (const auto& g : aGruposImagen) {
        // Each group is written as its number line followed by one bare line per register value,
        // in address order.
        l << texto(kGrupo + plataforma::fsNumeroEntero(g.first));
        for (qint32 v : g.second) l << plataforma::fsNumeroEntero(v);
    }
    l << texto(kFin);
    return l;
}

bool fbLeerImagenMemoria(const QString& sRuta, tImagenMemoria& img, QString& sError)
{
    QStringList lineas;
    if (!plataforma::fbLeerLineas(sRuta, lineas)) {
        // The message tells a file that does not exist from one that exists but could not be read.
        sError = fbExisteArchivo(sRuta) ? QStringLiteral("No se pudo leer el archivo ") + sRuta
                                        : QStringLiteral("No existe el archivo ") + sRuta;
        return false;
    }
    bool bCompleta = false;
    bool bDentro = false;
    tImagenMemoria actual;
    for (int n = 0; n < lineas.size(); ++n) {
        QString s = lineas[n].trimmed();
        if (s.isEmpty()) continue;
        const bool bTexto = s.startsWith('"');
        if (bTexto) {
            // A lone quote has size 1, so it is rejected here instead of being cut to a negative
            // length.
            if (s.size() < 2 || !s.endsWith('"')) {
                sError = fsLinea(sRuta, n + 1, QStringLiteral("falta la comilla que cierra un texto"));
                return false;
            }
            s = s.mid(1, s.size() - 2);
        }
        // A new header drops any partial image still being read, so an image without "@Fin" is
        // ignored.
        if (bTexto && s == kCabecera) {
            actual = tImagenMemoria();
            bDentro = true;
            continue;
        }
        if (!bDentro) continue;   // text before the first image, or between images
        if (bTexto) {
            if (s.startsWith(kDispositivo)) actual.sDispositivo = s.mid(kDispositivo.size());
            else if (s.startsWith(kLineaVersion)) actual.sVersion = s.mid(kLineaVersion.size());
            else if (s.startsWith(kDireccion)) actual.sDireccion = s.mid(kDireccion.size());
            else if (s.startsWith(kFecha)) actual.sFecha = s.mid(kFecha.size());
            else if (s == kFin) {
                // Each complete image overwrites img, so in a file holding several images the last
                // complete one wins.
                img = actual;
                bCompleta = true;
                bDentro = false;
            } else if (s.startsWith(kGrupo)) {
                double d = 0;
                if (!plataforma::fbLeerNumero(s.mid(kGrupo.size()), d) || !fbEnteroEnRango(d, -32768, 32767)) {
                    sError = fsLinea(sRuta, n + 1, QStringLiteral("número de grupo no válido: ") + s);
                    return false;
                }
                // A group starts with no values; the bare lines that follow fill it.
                actual.aGrupos.append(qMakePair(qint16(d), QVector<qint32>()));
            } else {
                sError = fsLinea(sRuta, n + 1, QStringLiteral("línea desconocida: ") + s);
                return false;
            }
            continue;
        }
        double d = 0;
        // A value line before any "@Grupo" line, or one not a whole 32-bit number, is an error.
        if (actual.aGrupos.isEmpty() || !plataforma::fbLeerNumero(s, d)
            || !fbEnteroEnRango(d, -2147483648.0, 2147483647.0)) {
            sError = fsLinea(sRuta, n + 1, QStringLiteral("valor de registro no válido: ") + s);
            return false;
        }
        actual.aGrupos.last().second.append(qint32(d));
    }
    // A file whose images all lack "@Fin" ends up here.
    if (!bCompleta) {
        sError = QStringLiteral("No hay una imagen de memoria completa en el archivo ") + sRuta;
        return false;
    }
    return true;
}

// Marks, per register offset from lDireccionMinima, the registers covered by a property whose
// access contains 'W'. A property covers its address plus as many registers as its format needs,
// at least 1, or its start-to-end range when lDireccionFin is not -1. Example: minimum 100 and a
// two-register property at 102 mark offsets 2 and 3. Addresses below the minimum or past the array
// are skipped.
QVector<bool> faRegistrosEscribibles(qint16 g)
{
    const tGrupo& grupo = aGrupos[g];
    QVector<bool> a(flCantidad(grupo), false);
    // Bounded by both iNumeroPropiedades and the vector's size, so a count larger than the vector
    // cannot index past it.
    for (qint16 k = 0; k < grupo.iNumeroPropiedades && k < grupo.Propiedades.size(); ++k) {
        const tPropiedad& p = grupo.Propiedades[k];
        if (!p.sAcceso.contains('W')) continue;
        qint64 lDesde = p.lDireccion;
        qint64 lHasta = p.lDireccion + qMax<qint16>(1, fiRegistrosPorFormato(p.sFormato)) - 1;
        if (p.lDireccionFin != -1) {
            lDesde = p.lDireccionInicio;
            lHasta = p.lDireccionFin;
        }
        for (qint64 r = qMax<qint64>(lDesde, grupo.lDireccionMinima); r <= lHasta && r - grupo.lDireccionMinima < a.size(); ++r)
            a[r - grupo.lDireccionMinima] = true;
    }
    return a;
}

bool fbGuardarMemoria(const QString& sRuta)
{
    QVector<qint16> aNumeros;
    // Groups run from 1 to iNumeroGrupos - 1; group 0 is never saved.
    for (qint16 g = 1; g < iNumeroGrupos; ++g) aNumeros << g;
    // Every group is read before the file is touched, so a failed read leaves no partial image
    // behind.
    if (!fbLeerGrupos(aNumeros, QString::fromUtf8("No se guardó la memoria.")))
        return false;
    tGruposMemoria aImagen;
    // Values past flCantidad are cut off, so each saved group has exactly the length the restore
    // checks for.
    for (qint16 g : aNumeros) aImagen.append({g, aGrupos[g].lValores.mid(0, flCantidad(aGrupos[g]))});
    const QStringList lineas = fsLineasImagenMemoria(Identificacion.sNombreModelo, Identificacion.dVersionDispositivo,
                                                     iDireccionModbusActual, QDateTime::currentDateTime(), aImagen);
    QDir().mkpath(QFileInfo(sRuta).absolutePath());
    // The parent folder is created first. A directory at the path itself is reported as a failed
    // save.
    if (QFileInfo(sRuta).isDir() || !plataforma::fbAgregarLineas(sRuta, lineas)) {
        plataforma::MsgBox(QStringLiteral("No se pudo guardar el archivo ") + sRuta);
        return false;
    }
    return true;
}

bool fbRestaurarMemoria(const QString& sRuta)
{
    tImagenMemoria img;
    QString sError;
    if (!fbLeerImagenMemoria(sRuta, img, sError)) {
        plataforma::MsgBox(sError);
        return false;
    }
    const QString sNo = QStringLiteral(" No se restaura la memoria.");
    // The model name must match exactly. An image from another model is refused before anything is
    // read or written.
    if (img.sDispositivo != Identificacion.sNombreModelo) {
        plataforma::MsgBox(QString::fromUtf8("La imagen de memoria es de un dispositivo ") + img.sDispositivo
                           + QString::fromUtf8(" y el dispositivo conectado es ")
                           + (Identificacion.sNombreModelo.isEmpty() ? QStringLiteral("desconocido")
                                                                    : Identificacion.sNombreModelo)
                           + "." + sNo);
        return false;
    }
    QVector<qint16> aNumeros;
    for (const auto& g : img.aGrupos) {
        // The range test comes first, and || stops there, so aGrupos is only indexed with a group
        // that exists.
        const bool bExiste = g.first >= 1 && g.first < iNumeroGrupos;
        if (!bExiste || g.second.size() != flCantidad(aGrupos[g.first])) {
            plataforma::MsgBox(QStringLiteral("La imagen de memoria no corresponde al mapa de registros del dispositivo (grupo ")
                               + plataforma::fsNumeroEntero(g.first) + ")." + sNo);
            return false;
        }
        for (qint32 v : g.second) {
            // Each value must fit an unsigned 16-bit register; the check runs over the whole image
            // before any write.
            if (v < 0 || v > 65535) {
                plataforma::MsgBox(QStringLiteral("La imagen de memoria tiene un valor fuera de rango (")
                                   + plataforma::fsNumeroEntero(v) + QStringLiteral(") en el grupo ")
                                   + plataforma::fsNumeroEntero(g.first) + "." + sNo);
                return false;
            }
        }
        aNumeros << g.first;
    }
    // Rereading gives the current device values for the comparison below, and a failed read stops
    // the restore before any write.
    if (!fbLeerGrupos(aNumeros, sNo.trimmed()))
        return false;

    int iEscritos = 0;
    for (const auto& g : img.aGrupos) {
        const tGrupo& grupo = aGrupos[g.first];
        const QVector<bool> aEscribible = faRegistrosEscribibles(g.first);
        for (int i = 0; i < g.second.size(); ++i) {
            // Registers that cannot be written, or already hold the saved value, are skipped and
            // not counted.
            if (!aEscribible[i] || grupo.lValores[i] == g.second[i]) continue;
            const qint32 lDireccion = grupo.lDireccionMinima + i;
            // EscribirRegistro gets the address one above the map address, while the error message
            // shows the map address.
            const qint16 iResultado = Modbus().EscribirRegistro(iDireccionModbusActual, lDireccion + 1, g.second[i]);
            if (iResultado != 0) {
                plataforma::MsgBox(QStringLiteral("No se pudo escribir el registro ") + plataforma::fsNumeroEntero(lDireccion)
                                   + QStringLiteral(": ") + Modbus().fsTextoError(iResultado)
                                   + QStringLiteral(". Registros escritos antes del error: ")
                                   + plataforma::fsNumeroEntero(iEscritos) + ".");
                // Writes already made are not undone; the message reports how many succeeded
                // before the failure.
                return false;
            }
            // Keeps aGrupos in step with the device, so it matches what was just written.
            aGrupos[g.first].lValores[i] = g.second[i];
            ++iEscritos;
        }
    }
    plataforma::MsgBox(QStringLiteral("Memoria restaurada: registros escritos: ") + plataforma::fsNumeroEntero(iEscritos) + ".");
    return true;
}
