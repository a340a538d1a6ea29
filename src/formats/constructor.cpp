#include "formats/constructor.h"

#include "catalogue/catalogo.h"
#include "catalogue/compuesto.h"
#include "formats/formato.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace {

bool fbOculto(const tRegistroMapa &r)
{
    return !bMostrarVariablesOcultas && r.sAcceso == QLatin1String("G");
}

const QString &fsClave(const tRegistroMapa &r)
{
    return bAgruparPorSubgrupos ? r.sGrupoInteres : r.sGrupo;
}

// Operation of a scale column: 1 multiply ("x"), 2 divide ("/"), 0 none. Only lower-case x.
qint16 fiOperacion(const QString &sEscala)
{
    if (sEscala.startsWith(QLatin1Char('x'))) return 1;
    if (sEscala.startsWith(QLatin1Char('/'))) return 2;
    return 0;
}

QString fsFactor(const QString &sEscala)
{
    return plataforma::fsNumero(plataforma::fdValorTexto(sEscala.mid(1)));
}

qint32 flEntero32(double d)
{
    if (!std::isfinite(d)) return 0;
    d = std::nearbyint(d);
    if (d > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
    if (d < std::numeric_limits<qint32>::min()) return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(d);
}

// Grows Propiedades of the group so that position n exists with one spare after it.
void srCrecer(tGrupo &g, qint16 n)
{
    if (g.Propiedades.size() < n + 2)
        g.Propiedades.resize(n + 2);
}

// Image of the group: bounds 0..iLimiteValores. A window too long for the 16-bit bound is cut
// at that bound (with a message) rather than overflowing it.
void srCrearImagen(tGrupo &g, const QString &sArchivoMapa)
{
    qint64 lLimite = static_cast<qint64>(g.lDireccionMaxima) - g.lDireccionMinima + 5;
    if (lLimite > std::numeric_limits<qint16>::max()) {
        plataforma::MsgBox(QStringLiteral("El grupo \"%1\" del archivo %2 abarca demasiados registros "
                                          "(%3 a %4); se leen los primeros %5.")
                               .arg(g.sNombre, sArchivoMapa)
                               .arg(g.lDireccionMinima)
                               .arg(g.lDireccionMaxima)
                               .arg(std::numeric_limits<qint16>::max() - 4));
        lLimite = std::numeric_limits<qint16>::max();
    }
    if (lLimite < 0) lLimite = 0;
    g.iLimiteValores = static_cast<qint16>(lLimite);
    g.lValores = QVector<qint32>(g.iLimiteValores + 1, 0);
    g.bUsado = QVector<bool>(g.iLimiteValores + 1, false);
    g.bLeido = QVector<bool>(g.iLimiteValores + 1, false);
}

void srMarcarUsado(tGrupo &g, qint64 lDireccion)
{
    const qint64 lIndice = lDireccion - g.lDireccionMinima;
    if (lIndice >= 0 && lIndice < g.bUsado.size())
        g.bUsado[static_cast<qsizetype>(lIndice)] = true;
}

// Marks every register a property of the group decodes: all of a value of several registers
// (as many as its format code holds; with a known read mode, the two of modes 13 to 15, mode 15
// from the register below), and every register of an address range. Only first registers would
// let the poll pass over a chunk that holds a second one and show the value as read.
void srMarcarRegistrosUsados(tGrupo &g)
{
    for (qint16 k = 0; k < g.iNumeroPropiedades && k < g.Propiedades.size(); ++k) {
        const tPropiedad &p = g.Propiedades[k];
        qint64 lDesde = p.lDireccion;
        qint64 lHasta = qint64(p.lDireccion) + qMax<qint16>(1, fiRegistrosPorFormato(p.sFormato)) - 1;
        if (p.iModoLectura == 13 || p.iModoLectura == 14) lHasta = qMax<qint64>(lHasta, qint64(p.lDireccion) + 1);
        if (p.iModoLectura == 15) lDesde = qint64(p.lDireccion) - 1;
        if (g.lDireccionMinima <= p.lDireccion && p.lDireccion <= g.lDireccionMaxima)
            for (qint64 a = qMax<qint64>(lDesde, g.lDireccionMinima); a <= qMin<qint64>(lHasta, g.lDireccionMaxima); ++a)
                srMarcarUsado(g, a);
        // Every element of a range holds the same span: it is marked once, and only where it
        // meets the image (a mistyped range can reach two thousand million registers).
        if (p.lDireccionInicio != p.lDireccionFin && p.iIndiceRango <= 0) {
            const qint64 lInicio = qMax<qint64>(p.lDireccionInicio, g.lDireccionMinima);
            const qint64 lFin = qMin<qint64>(p.lDireccionFin, qint64(g.lDireccionMinima) + g.bUsado.size() - 1);
            for (qint64 a = lInicio; a <= lFin; ++a)
                srMarcarUsado(g, a);
        }
    }
}

// A value read from the register below its own (mode 15) at the first address of its group's
// window: the window takes that register in, so that it is read too.
void srAbrirVentanaHaciaAbajo(tGrupo &g, const QString &sArchivoMapa)
{
    if (g.lValores.isEmpty()) return;
    for (qint16 k = 0; k < g.iNumeroPropiedades && k < g.Propiedades.size(); ++k) {
        const tPropiedad &p = g.Propiedades[k];
        if (p.iModoLectura == 15 && p.lDireccion == g.lDireccionMinima && p.lDireccion > 0) {
            --g.lDireccionMinima;
            srCrearImagen(g, sArchivoMapa);   // nothing has been read into it yet
            return;
        }
    }
}

} // namespace

void srActualizarRangoGrupo(qint16 i, qint16 k)
{
    tGrupo &g = aGrupos[i];
    const tPropiedad &p = g.Propiedades[k];
    if (p.lDireccionFin == -1) {
        if (p.lDireccion > g.lDireccionMaxima) {
            const qint16 r = fiRegistrosPorFormato(p.sFormato);
            // Saturates: a register at the top of the 32-bit range cannot overflow the window.
            g.lDireccionMaxima = flEntero32(static_cast<double>(p.lDireccion) + (r >= 2 ? r - 1 : 0));
        }
    } else if (p.lDireccionFin > g.lDireccionMaxima) {
        g.lDireccionMaxima = p.lDireccionFin;
    }
    if (p.lDireccionInicio == -1) {
        if (p.lDireccion < g.lDireccionMinima) g.lDireccionMinima = p.lDireccion;
    } else if (p.lDireccionInicio < g.lDireccionMinima) {
        g.lDireccionMinima = p.lDireccionInicio;
    }
}

void srAgregarSubgrupo(qint16 i, qint16 j, qint16 k)
{
    const QString &sNombre = aTiposDispositivo[iModeloSeleccionado].Registros[j].sSubgrupo;
    tGrupo &g = aGrupos[i];
    bool bExiste = false;
    for (qint16 m = 0; m < g.iNumeroSubgrupos; ++m)
        if (g.Subgrupos[m].sNombre == sNombre) { bExiste = true; break; }
    if (!bExiste) {
        if (g.Subgrupos.size() < g.iNumeroSubgrupos + 2)
            g.Subgrupos.resize(g.iNumeroSubgrupos + 2);
        tSubgrupo &s = g.Subgrupos[g.iNumeroSubgrupos];
        s = tSubgrupo();
        s.sNombre = sNombre;
        ++g.iNumeroSubgrupos;
    }
    g.Propiedades[k].sSubgrupo = sNombre;
}

void srConstruirModelo()
{
    iGrupoConfiguracion = 0;
    if (iModeloSeleccionado < 0 || iModeloSeleccionado >= static_cast<qint16>(aTiposDispositivo.size()))
        return;
    const tTipoDispositivo &modelo = aTiposDispositivo[iModeloSeleccionado];
    const auto &mapa = modelo.Registros;
    // Compared as int: a full map holds 32768 elements (with its spare), which a qint16 cannot.
    const qint16 iRegistros = static_cast<qint16>(qMin<qint32>(modelo.iNumeroRegistros, mapa.size()));

    // Open the groups in the order the map first names them.
    QHash<QString, qint16> posicionGrupo;
    for (qint16 j = 0; j < iRegistros; ++j) {
        const tRegistroMapa &r = mapa[j];
        const QString &sClave = fsClave(r);
        if (posicionGrupo.contains(sClave)) continue;
        if (bAgruparPorSubgrupos && (sClave.isEmpty() || fbOculto(r))) continue;
        if (aGrupos.size() < iNumeroGrupos + 2) aGrupos.resize(iNumeroGrupos + 2);
        tGrupo &g = aGrupos[iNumeroGrupos];
        g = tGrupo();
        g.sNombre = sClave;
        g.lDireccionMinima = 10000;
        g.lDireccionMaxima = 0;
        g.Propiedades.resize(1);
        g.Subgrupos.resize(1);
        posicionGrupo.insert(sClave, iNumeroGrupos);
        ++iNumeroGrupos;
    }

    // Fill them.
    QVector<bool> bLleno(iNumeroGrupos, false);   // the group could not take every property
    for (qint16 i = 0; i < iNumeroGrupos; ++i) {
        aGrupos[i].iNumeroSubgrupos = 0;
        bool bConRegistros = false;
        for (qint16 j = 0; j < iRegistros; ++j) {
            const tRegistroMapa &r = mapa[j];
            if (fsClave(r) != aGrupos[i].sNombre || fbOculto(r)) continue;
            // The property count is a 16-bit number (a mistyped range can ask for more).
            if (aGrupos[i].iNumeroPropiedades >= kMaximoPropiedades) {
                bLleno[i] = true;
                continue;
            }
            bConRegistros = true;
            tGrupo &g = aGrupos[i];
            const qint16 n = g.iNumeroPropiedades;
            srCrecer(g, n);
            tPropiedad &p = g.Propiedades[n];
            p = tPropiedad();
            p.dMax = r.dMax;
            p.dMin = r.dMin;
            p.dValorFabrica = r.dValorFabrica;
            p.lDireccion = r.lDireccion;
            p.iPaso = r.iPaso;
            p.sAcceso = r.sAcceso;
            p.sNombre = r.sNombre;
            p.sFormato = r.sTipoFormato;
            p.sTipoFormato = r.sTipoFormato;
            p.sUnidadMostrada = r.sUnidadMostrada == QLatin1String("-1") ? QString() : r.sUnidadMostrada;
            p.cyValorLeido = 2;
            p.iNumeroOpciones = 0;
            p.bRango = r.bRango;
            p.sDireccion = r.sDireccion;
            p.lDireccionInicio = -1;
            p.lDireccionFin = -1;
            p.iIndiceRango = -1;
            p.iLongitudBloque = 80;
            p.iOperacionTCExterno = 0;
            p.iOperacion = 0;
            p.sFactorTCExterno = QStringLiteral("0");
            p.sFactor = QStringLiteral("0");
            p.bTipoSinControles = false;
            p.bDireccionDeBase = false;
            p.bInicializado = false;

            p.iOperacionTCExterno = fiOperacion(r.sEscalaTCExterno);
            p.iOperacion = fiOperacion(r.sEscala);
            if (p.iOperacionTCExterno != 0) p.sFactorTCExterno = fsFactor(r.sEscalaTCExterno);
            if (p.iOperacion != 0) p.sFactor = fsFactor(r.sEscala);

            qint16 iUltima = n;
            if (p.bRango) {
                const qsizetype iGuion = p.sDireccion.indexOf(QLatin1Char('-'));
                p.lDireccionInicio = flEntero32(plataforma::fdValorTexto(p.sDireccion.left(iGuion)));
                p.lDireccionFin = flEntero32(plataforma::fdValorTexto(p.sDireccion.mid(iGuion + 1)));
                const qint16 iPorValor = fiRegistrosPorFormato(p.sFormato);
                const double dCuenta =
                    std::nearbyint((static_cast<double>(p.lDireccionFin) - p.lDireccionInicio + 1) / iPorValor);
                // Elements beyond the 16-bit property count cannot be held; the range stops there.
                const qint32 lCuenta = static_cast<qint32>(
                    qBound(0.0, dCuenta, static_cast<double>(kMaximoPropiedades - n)));
                if (dCuenta > lCuenta) bLleno[i] = true;
                p.lDireccion = p.lDireccionInicio;
                p.iIndiceRango = 0;
                p.iFilaTabla = 0;
                p.sSubgrupo = r.sSubgrupo;
                for (qint32 e = 1; e < lCuenta; ++e) {
                    ++g.iNumeroPropiedades;
                    const qint16 m = g.iNumeroPropiedades;
                    srCrecer(g, m);
                    g.Propiedades[m] = g.Propiedades[m - 1];
                    g.Propiedades[m].iIndiceRango = static_cast<qint16>(e);
                    g.Propiedades[m].iFilaTabla = static_cast<qint16>(e);
                    g.Propiedades[m].lDireccion =
                        flEntero32(static_cast<double>(g.Propiedades[m - 1].lDireccion) + iPorValor);
                    srActualizarRangoGrupo(i, m);
                }
                iUltima = g.iNumeroPropiedades;
            }
            srActualizarRangoGrupo(i, iUltima);
            if (!r.bRango && bAgruparPorSubgrupos)
                srAgregarSubgrupo(i, j, iUltima);
            ++aGrupos[i].iNumeroPropiedades;
        }
        // The image matches the window reached after the group's last register; a group that
        // received no register has none.
        if (bConRegistros)
            srCrearImagen(aGrupos[i], modelo.sArchivoMapa);
    }

    for (qint16 i = 0; i < iNumeroGrupos; ++i) srMarcarRegistrosUsados(aGrupos[i]);

    // The "F1" counts and the driver's remapping read the type code from here.
    srPresetIdentificacionModelo(modelo.sTipoInterno, modelo.iTipoDispositivo);

    srSeparar(QString(), false, 0);

    // A compound property still whole found no room for its parts.
    for (qint16 i = 0; i < iNumeroGrupos; ++i) {
        for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades && !bLleno[i]; ++k)
            if (fiCamposPorFormato(aGrupos[i].Propiedades[k].sFormato) > 1) bLleno[i] = true;
        if (bLleno[i])
            plataforma::MsgBox(QStringLiteral("El grupo \"%1\" del archivo %2 tiene más variables de las que "
                                              "se pueden mostrar; se cargan las primeras %3.")
                                   .arg(aGrupos[i].sNombre, modelo.sArchivoMapa)
                                   .arg(aGrupos[i].iNumeroPropiedades));
    }
}

void srCargarPropiedades()
{
    srConstruirModelo();

    PanelesPropiedades &paneles = Paneles();
    // The tab strip cannot have no tab: a model without groups keeps one empty tab.
    paneles.setTabs(qMax<int>(1, iNumeroGrupos));
    paneles.setTab(0);
    paneles.setTabsPerRow(16);
    qint32 iC = 0;   // a 16-bit widget index: properties past its range get no widgets
    for (qint16 i = 0; i < iNumeroGrupos; ++i) {
        paneles.srPrepararPestanaGrupo(i);
        paneles.setTabCaption(i, aGrupos[i].sNombre);
        qint32 iColumna = 0, iLinea = 0, iColumnaBloque = 0;
        paneles.srNumerarSubgrupos(i);
        // The count is read anew every time: the driver may insert parts after k.
        for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k) {
            srAsignarFormato(i, k);
            if (iC <= std::numeric_limits<qint16>::max())
                paneles.srCargarObjetosPropiedad(i, k, static_cast<qint16>(iC), iColumna, iLinea, iColumnaBloque);
            ++iC;
        }
        paneles.srUbicarSubgrupos(i);
        aGrupos[i].bPreparado = false;
        // The read modes are known now.
        srAbrirVentanaHaciaAbajo(aGrupos[i], aTiposDispositivo[iModeloSeleccionado].sArchivoMapa);
        srMarcarRegistrosUsados(aGrupos[i]);
    }
    paneles.setTab(0);
    paneles.setVisible(true);
}
