#include "platform/puertos.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/texto.h"

#include <QFileInfo>
#include <QMap>

namespace plataforma {

namespace {
QMap<int, QString>& rutasFijadas()
{
    static QMap<int, QString> m;
    return m;
}

QString fsRutaPorDefecto(int iPuerto)
{
    if (iPuerto >= 1 && iPuerto <= 8) return QStringLiteral("/dev/ttyUSB%1").arg(iPuerto - 1);
    if (iPuerto >= 9 && iPuerto <= 16) return QStringLiteral("/dev/ttyACM%1").arg(iPuerto - 9);
    if (iPuerto >= 17 && iPuerto <= 20) return QStringLiteral("/dev/ttyS%1").arg(iPuerto - 17);
    return QString();
}

// The entry of cfg/puertos.txt for this number; false when the file has none. A bad record is
// reported once with the file and line and ends the reading of the file.
bool fbRutaDelArchivo(int iPuerto, QString& sRuta)
{
    const QString sArchivo = fsRutaPrograma(QStringLiteral("cfg/puertos.txt"));
    if (!QFileInfo::exists(sArchivo)) return false;
    LectorRegistros lector;
    if (!lector.abrir(sArchivo)) return false;
    bool bEncontrado = false;
    while (!lector.fin()) {
        qint16 iNumero = 0;
        QString sDispositivo;
        if (!lector.leerEntero16(iNumero) || !lector.leerTexto(sDispositivo)) {
            static QString sArchivoAvisado;
            if (sArchivoAvisado != sArchivo) {
                sArchivoAvisado = sArchivo;
                MsgBox(QStringLiteral("Error en el archivo %1, línea %2").arg(sArchivo).arg(lector.linea()));
            }
            break;
        }
        if (iNumero == iPuerto) {   // the last entry for a number wins
            sRuta = sDispositivo;
            bEncontrado = true;
        }
    }
    return bEncontrado;
}
}

QString fsRutaPuerto(int iPuerto)
{
    if (iPuerto == 0) return QString();
    auto it = rutasFijadas().constFind(iPuerto);
    if (it != rutasFijadas().constEnd()) return it.value();
    QString sRuta;
    if (fbRutaDelArchivo(iPuerto, sRuta)) return sRuta;
    return fsRutaPorDefecto(iPuerto);
}

void srFijarRutaPuerto(int iPuerto, const QString& sRuta)
{
    if (sRuta.isEmpty())
        rutasFijadas().remove(iPuerto);
    else
        rutasFijadas().insert(iPuerto, sRuta);
}

void srBorrarRutasPuerto() { rutasFijadas().clear(); }

}
