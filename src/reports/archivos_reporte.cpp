/*
 * Builds the device report and reads it back. A header and the lines of each group accumulate in
 * two lists: variables, holding name and value pairs, and tables, holding range and history rows.
 * These are merged into a third list, and the three lists are written as files. Lines beginning
 * with '>' open sections, '@' lines are titles and '#' lines are separators; the readers strip
 * these marks to rebuild list rows. fbCrearArchivosReporte drives the whole process, reading each
 * printable group through the caller's reader before srLineasGrupo formats it from the property
 * records.
 */
#include "reports/archivos_reporte.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/compuesto.h"
#include "catalogue/modelo.h"
#include "platform/archivos.h"
#include "platform/campos.h"
#include "platform/texto.h"
#include "link/codigos_enlace.h"
#include "polling/historico.h"
#include "reports/textos_reporte.h"

#include <QFile>

namespace {
// The '@' separator is followed by 49 dashes and the '#' separator by 42.
const QString kSeparadorArroba = QStringLiteral("@") + QString(49, '-');
const QString kSeparadorNumeral = QStringLiteral("#") + QString(42, '-');

bool fbEmpiezaCon(const QString& s, const char* sCaracteres)
{
    // True only when the first character is ASCII and one of the given marks; an empty text gives
    // false.
    return !s.isEmpty() && QByteArray(sCaracteres).contains(s.at(0).toLatin1()) && s.at(0).unicode() < 128;
}
}

QString fsArchivoSinExtension(const QString& sCadena)
{
    // Cuts at the first dot, so "a.b.txt" gives "a".
    const int iPunto = sCadena.indexOf('.');
    return iPunto < 0 ? sCadena : sCadena.left(iPunto);
}

QStringList fsCabeceraVariables(const tCabeceraReporte& c)
{
    QStringList l;
    srEscribir(l, QStringLiteral(">CABECERA"));
    srEscribir(l, QStringLiteral("@Reporte De Dispositivo Quarel Por Conexión ZEL-Port"));
    srEscribir(l, kSeparadorArroba);
    srEscribir2(l, QStringLiteral("Fecha de Creación"), c.sFechaCreacion);
    srEscribir2(l, QStringLiteral("Tipo de Dispositivo"), c.sTipoDispositivo);
    srEscribir2(l, QStringLiteral("Tipo Interno"), c.sTipoInterno);
    srEscribir2(l, QStringLiteral("Nombre"), c.sNombre);
    srEscribir2(l, QStringLiteral("Descripción"), c.sDescripcion);
    srEscribir2(l, QStringLiteral("Dirección Modbus"), QString::number(c.iDireccionModbus));
    srEscribir2(l, QStringLiteral("Comentario"), c.sComentario);
    srEscribir(l, kSeparadorArroba);
    srEscribir(l, QStringLiteral("@"));
    srEscribir(l, QStringLiteral(">VARIABLES"));
    return l;
}

void srLineasGrupo(qint16 i, QStringList& variables, QStringList& tablas, qint32& iDireccionAnterior)
{
    const tGrupo& g = aGrupos[i];
    const int n = qMin<int>(g.iNumeroPropiedades, g.Propiedades.size());
    // The title and separator are written only when the first property is not a range property.
    if (n > 0 && !g.Propiedades[0].bRango) {
        srEscribir(variables, '@' + g.sNombre);
        srEscribir(variables, kSeparadorNumeral);
    }
    for (qint16 k = 0; k < n; ++k) {
        // Range properties are left out of the variables file, but they still move
        // iDireccionAnterior on.
        if (!g.Propiedades[k].bRango) srRutinasReporte(i, k, variables);
        iDireccionAnterior = g.Propiedades[k].lDireccion;
    }
    srEscribir(variables, QStringLiteral("#"));
    srEscribir(variables, QStringLiteral("#"));

    bool bHayRango = false;
    // The tables section gets a title as soon as any property is a range property.
    for (qint16 k = 0; k < n; ++k) bHayRango = bHayRango || g.Propiedades[k].bRango;
    if (bHayRango) {
        srEscribir(tablas, '@' + g.sNombre);
        srEscribir(tablas, kSeparadorNumeral);
    }
    QString sLinea;
    qint16 iColumna = 0;
    qint16 iAuxHistoricoDivisiones = 1;
    // The history group is recognised by the name in the type configuration, and all of its
    // properties go to the tables file whether or not they are range properties.
    const bool bHistorico = g.sNombre == tConfiguracionHistorico.sGrupoHistorico;
    if (bHistorico) {
        srLeerPunteroHistorico();   // the fault count afresh
        // The number of fields per history row comes from the first property's format.
        if (n > 0) iAuxHistoricoDivisiones = fiCamposPorFormato(g.Propiedades[0].sTipoFormato);
    }
    for (qint16 k = 0; k < n; ++k) {
        if (bHistorico || g.Propiedades[k].bRango)
            srRutinaReporteTabla(i, k, tablas, sLinea, iDireccionAnterior, iAuxHistoricoDivisiones, iColumna);
    }
    // Flushes a last row left unfinished in sLinea.
    if (!sLinea.isEmpty()) srEscribir(tablas, sLinea);
    srEscribir(tablas, QStringLiteral("@"));
    srEscribir(tablas, QStringLiteral("#"));
}

QStringList fsMezclarReporte(const QStringList& variables, const QStringList& tablas)
{
    QStringList l;
    for (const QString& sLinea : variables) {
        QString sCampo0, sCampo1, sCampo;
        // Splits on commas or semicolons, removes quotes, and keeps only the first two fields.
        for (int n = 0; fbObtenerCampo(n, sLinea, sCampo, QStringLiteral(",;")); ++n) {
            srQuitarComillas(sCampo);
            if (n == 0) sCampo0 = sCampo;
            if (n == 1) sCampo1 = sCampo;
        }
        // Marker lines keep only their first field; every other line is rewritten as a name and
        // value pair.
        if (fbEmpiezaCon(sCampo0, ">@#"))
            srEscribir(l, sCampo0);
        else
            srEscribir2(l, sCampo0, sCampo1);
    }
    // Table lines follow all the variable lines, with their quotes removed.
    for (QString sLinea : tablas) {
        srQuitarComillas(sLinea);
        srEscribir(l, sLinea);
    }
    return l;
}

tRutasReporte ftRutasReporte(const QString& sCarpeta, const QString& sNombre)
{
    // The typed extension is dropped, so "x.csv" in folder d gives d/x.var.txt, d/x.tbl.txt and
    // d/x.csv.
    const QString sBase = sCarpeta + '/' + fsArchivoSinExtension(sNombre);
    return {sBase + QStringLiteral(".var.txt"), sBase + QStringLiteral(".tbl.txt"), sBase + QStringLiteral(".csv")};
}

bool fbCrearArchivosReporte(const tRutasReporte& rutas, const tCabeceraReporte& cabecera, const LectorGrupo& leer,
                            const AvanceReporte& avance, QString& sError)
{
    QStringList variables = fsCabeceraVariables(cabecera);
    QStringList tablas;
    srEscribir(tablas, QStringLiteral("#"));
    srEscribir(tablas, QStringLiteral(">TABLAS"));
    qint32 iDireccionAnterior = -1;
    // Both the group count and the container size bound the loop.
    for (qint16 i = 0; i < iNumeroGrupos && i < aGrupos.size(); ++i) {
        if (!aGrupos[i].bImprimible) continue;
        // Progress is reported before each read, so it names the group that is about to be read.
        if (avance) avance(i);
        qint32 lResultado = 0;
        // Without a reader, groups are formatted from whatever values the records already hold.
        if (leer && !leer(i, lResultado)) {
            sError = QStringLiteral("No se pudo leer el grupo %1 (%2): %3. No se generó el reporte.")
                         .arg(QString::number(i), aGrupos[i].sNombre, fsTextoError(lResultado));
            return false;
        }
        srLineasGrupo(i, variables, tablas, iDireccionAnterior);
    }
    const QStringList completo = fsMezclarReporte(variables, tablas);

    // Three whole-file writes; when one fails the others of this report are taken away again, so no
    // report is left with parts from two runs.
    const QVector<QPair<QString, const QStringList*>> archivos = {
        {rutas.sVariables, &variables}, {rutas.sTablas, &tablas}, {rutas.sCompleto, &completo}};
    for (const auto& a : archivos) {
        if (!plataforma::fbEscribirLineas(a.first, *a.second)) {
            // All three paths are removed, including those not yet written in this run.
            for (const auto& b : archivos) QFile::remove(b.first);
            sError = QStringLiteral("No se pudo guardar el archivo ") + a.first;
            return false;
        }
    }
    return true;
}

bool fbLeerReporteVariables(const QString& sRuta, QVector<QStringList>& filas)
{
    filas.clear();
    plataforma::LectorRegistros lector;
    // A missing or unreadable file gives false with the row list empty.
    if (!fbExisteArchivo(sRuta) || !lector.abrir(sRuta)) return false;
    while (!lector.fin()) {
        QString sNombre, sValor;
        lector.leerTexto(sNombre);
        // A marker line is a single record; any other name is followed by its value record.
        if (!lector.fin() && !fbEmpiezaCon(sNombre, ">#@")) lector.leerTexto(sValor);
        // Strips one '@' and then one '#'; for example "@Grupo" gives the row ("Grupo", ""), while
        // section lines such as ">VARIABLES" are dropped.
        if (sNombre.startsWith('@')) sNombre.remove(0, 1);
        if (sNombre.startsWith('#')) sNombre.remove(0, 1);
        if (!sNombre.startsWith('#') && !sNombre.startsWith('>')) filas << QStringList{sNombre, sValor};
    }
    return true;
}

bool fbLeerReporteTablas(const QString& sRuta, QVector<QStringList>& filas)
{
    filas.clear();
    plataforma::LectorRegistros lector;
    if (!fbExisteArchivo(sRuta) || !lector.abrir(sRuta)) return false;
    while (!lector.fin()) {
        QString sTexto;
        lector.leerTexto(sTexto);
        // A line containing '@' loses its first character, and likewise for '#'; a line that still
        // contains '#' after that is skipped.
        if (sTexto.contains('@')) sTexto.remove(0, 1);
        if (sTexto.contains('#')) sTexto.remove(0, 1);
        if (sTexto.contains('#')) continue;
        QStringList celdas;
        QString sCampo;
        // Cells are split on commas or semicolons, and a line that yields no cells adds no row.
        for (int n = 0; fbObtenerCampo(n, sTexto, sCampo, QStringLiteral(",;")); ++n) celdas << sCampo;
        if (!celdas.isEmpty()) filas << celdas;
    }
    return true;
}
