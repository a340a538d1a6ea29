#include "state/preferencias.h"

#include "platform/archivos.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/texto.h"
#include "state/estado.h"

#include <QDir>
#include <QFileInfo>

struct tPreferencias tPreferencias;
QString sRutaArchivoPreferencias;
QString sArchivoPreferencias;

namespace {

const char* const kAlternar = "ALTERNAR_COLORES";
const char* const kTamanno = "TAMANNO_LETRA";
const char* const kPuerto = "PUERTO_PREFERIDO";
const char* const kDirectorio = "DIRECTORIO_REPORTES";

// The colour keys and their fields, in the order the file is written.
struct tClaveColor {
    const char* sClave;
    qint32 tPreferencias::*campo;
};
const tClaveColor kColores[] = {
    {"COLOR_ETIQUETAS", &tPreferencias::lColorEtiquetas}, {"COLOR_FONDO", &tPreferencias::lColorFondo},
    {"COLOR_FONDO_A", &tPreferencias::lColorFondoA},      {"COLOR_FONDO_B", &tPreferencias::lColorFondoB},
    {"COLOR_FONDO_C", &tPreferencias::lColorFondoC},      {"COLOR_FONDO_D", &tPreferencias::lColorFondoD},
    {"COLOR_LETRA", &tPreferencias::lColorLetra},         {"LENGUETAS_COLOR_FONDO", &tPreferencias::lLenguetasColorFondo},
};

// Takes the value of one "key",value line into p. False, with the reason, when it does not convert.
bool fbTomarLinea(plataforma::LectorRegistros& lector, const QString& sClave, struct tPreferencias& p,
                  bool& bPuerto, QString& sError)
{
    auto fallar = [&] {
        sError = lector.error();
        return false;
    };
    if (sClave == QLatin1String(kAlternar)) {
        bool b = false;
        if (!lector.leerBooleano(b)) return fallar();
        p.bAlternarColores = b;
        return true;
    }
    for (const tClaveColor& c : kColores) {
        if (sClave != QLatin1String(c.sClave)) continue;
        qint32 l = 0;
        if (!lector.leerEntero32(l)) return fallar();
        p.*c.campo = l;
        return true;
    }
    if (sClave == QLatin1String(kTamanno) || sClave == QLatin1String(kPuerto)) {
        qint16 i = 0;
        if (!lector.leerEntero16(i)) return fallar();
        if (sClave == QLatin1String(kTamanno)) {
            p.iTamannoLetra = i;
        } else {
            p.iPuertoPreferido = i;
            bPuerto = true;
        }
        return true;
    }
    if (sClave == QLatin1String(kDirectorio)) {
        QString s;
        if (!lector.leerTexto(s)) return fallar();
        // Paths in our files use '/'; an older file may still hold '\'.
        p.sDirectorioReportes = s.replace('\\', '/');
        return true;
    }
    lector.leerTexto(sError);   // a key of no field: its value is dropped
    sError.clear();
    return true;
}

}

QString fsCarpetaPreferencias() { return plataforma::fsRutaPrograma(QStringLiteral("cfg/preferencias")); }

QString fsRutaPreferencias(const QString& sNombre) { return fsCarpetaPreferencias() + '/' + sNombre; }

QString fsDirectorioReportesPorDefecto() { return plataforma::fsRutaPrograma(QStringLiteral("dat")); }

void srPreferenciasIniciales(struct tPreferencias& p)
{
    const qint32 lEtiquetas = p.lColorEtiquetas;
    const QString sDirectorio = p.sDirectorioReportes;
    p = {};
    p.lColorEtiquetas = lEtiquetas;
    p.sDirectorioReportes = sDirectorio;
}

tLecturaPreferencias fLeerPreferencias(const QString& sRuta, struct tPreferencias& p)
{
    tLecturaPreferencias r;
    p.sDirectorioReportes = fsDirectorioReportesPorDefecto();
    QStringList lineas;
    r.bLeido = plataforma::fbLeerLineas(sRuta, lineas);

    for (int n = 0; n < lineas.size(); ++n) {
        if (lineas[n].trimmed().isEmpty()) continue;
        plataforma::LectorRegistros lector;
        lector.abrirTexto(lineas[n], sRuta);
        QString sClave;
        QString sError;
        bool bPuerto = false;
        struct tPreferencias nuevo = p;
        if (!lector.leerTexto(sClave)) {
            sError = lector.error();
        } else if (lector.fin()) {
            sError = QStringLiteral("falta el valor de ") + sClave;
        } else if (fbTomarLinea(lector, sClave, nuevo, bPuerto, sError) && !lector.fin()) {
            sError = QStringLiteral("la línea tiene más de dos datos");
        }
        if (!sError.isEmpty()) {
            r.errores << QStringLiteral("Error en el archivo ") + sRuta + QStringLiteral(", línea ")
                             + plataforma::fsNumeroEntero(n + 1) + QStringLiteral(": ") + sError;
            continue;
        }
        p = nuevo;
        r.bPuertoLeido = r.bPuertoLeido || bPuerto;
    }

    if (p.sDirectorioReportes.isEmpty() || !fbExisteArchivo(p.sDirectorioReportes))
        p.sDirectorioReportes = fsDirectorioReportesPorDefecto();
    return r;
}

QStringList fsLineasPreferencias(const struct tPreferencias& p)
{
    QStringList l;
    l << plataforma::EscritorRegistro().texto(kAlternar).booleano(p.bAlternarColores).linea();
    for (const tClaveColor& c : kColores)
        l << plataforma::EscritorRegistro().texto(c.sClave).entero(p.*c.campo).linea();
    l << plataforma::EscritorRegistro().texto(kTamanno).entero(p.iTamannoLetra).linea();
    l << plataforma::EscritorRegistro().texto(kPuerto).entero(p.iPuertoPreferido).linea();
    l << plataforma::EscritorRegistro().texto(kDirectorio).texto(p.sDirectorioReportes).linea();
    return l;
}

QString fsComprobarArchivoPreferencias(const QString& sNombre)
{
    if (sNombre == QLatin1String(kArchivoPorDefecto))
        return QStringLiteral("No se puede reescribir el archivo '_por_defecto.cfg'");
    if (!fbNombreArchivoPermitido(sNombre))
        return QStringLiteral("El nombre de archivo '") + sNombre + QStringLiteral("' no es válido.");
    return QString();
}

bool fbGuardarPreferencias(const QString& sNombre, const struct tPreferencias& p)
{
    const QString sMensaje = fsComprobarArchivoPreferencias(sNombre);
    if (!sMensaje.isEmpty()) {
        plataforma::MsgBox(sMensaje);
        return false;
    }
    const QString sRuta = fsRutaPreferencias(sNombre);
    sRutaArchivoPreferencias = sRuta;
    QDir().mkpath(fsCarpetaPreferencias());
    const QStringList lineas = fsLineasPreferencias(p);
    // A file that already holds these preferences is left alone, and so is its backup.
    QStringList actuales;
    if (QFileInfo(sRuta).isFile() && plataforma::fbLeerLineas(sRuta, actuales) && actuales == lineas)
        return true;
    if (!plataforma::fbEscribirLineasConRespaldo(sRuta, lineas)) {
        plataforma::MsgBox(fsMensajeNoSeGuardo(sRuta));
        return false;
    }
    return true;
}

tLecturaPreferencias srLeerArchivoPreferencias(const QString& sNombre)
{
    const QString sRuta = fsRutaPreferencias(sNombre);
    sRutaArchivoPreferencias = sRuta;
    tLecturaPreferencias r = fLeerPreferencias(sRuta, tPreferencias);
    if (!r.bLeido) {
        plataforma::MsgBox(fbExisteArchivo(sRuta) ? QStringLiteral("No se pudo leer el archivo ") + sRuta
                                                  : QStringLiteral("No existe el archivo ") + sRuta);
    } else if (!r.errores.isEmpty()) {
        plataforma::MsgBox(r.errores.join('\n')
                           + (r.errores.size() == 1 ? QStringLiteral("\n\nSe omite esa línea.")
                                                    : QStringLiteral("\n\nSe omiten esas líneas.")));
    }
    if (r.bPuertoLeido) iPuertoActual = tPreferencias.iPuertoPreferido;
    return r;
}

void srGuardarPreferencias() { fbGuardarPreferencias(sArchivoPreferencias, tPreferencias); }

void srPreferenciasGuardarComo() { srGuardarPreferencias(); }
