/*
 * Reads the selected model's type configuration, a file of key and value pairs, into the two
 * shared records tConfiguracionHistorico and tDesbalance. The history and event keys fill the
 * first record and the unbalance keys fill the second. After the file, it builds the fault
 * selector for a model with a complementary history group. Then srResolverPunterosHistorico
 * matches the group and description pairs from the file against the selected model's register map,
 * so it must run after the file is read. The selector's entries come from
 * flEntradasComboAuxiliarHistorico, built for the count in iTotalFallas.
 */
#include "catalogue/configuracion_tipo.h"

#include "catalogue/catalogo.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/texto.h"

#include <cmath>
#include <limits>

// The object has the same name as its type, so from here on the bare name means the object, and
// the type must be written with `struct` in front of it.
struct tConfiguracionHistorico tConfiguracionHistorico;
struct tDesbalance tDesbalance;

namespace {

bool fbPalabraSi(const QString &s)
{
    // Only these six spellings count as yes; any other value, an empty one included, gives false.
    static const QStringList kSi = {QStringLiteral("Si"), QStringLiteral("SI"), QStringLiteral("si"),
                                    QStringLiteral("SÍ"), QStringLiteral("Sí"), QStringLiteral("sí")};
    return kSi.contains(s);
}

// Splits "group.description" at its first point; without a point both stay as they are.
void srSepararGrupoDescripcion(const QString &sValor, QString &sGrupo, QString &sDescripcion)
{
    // "a.b.c" gives group "a" and description "b.c". A value without a point leaves both outputs
    // unchanged, which after the reset at the start of the read means empty.
    const qsizetype iPunto = sValor.indexOf(QLatin1Char('.'));
    if (iPunto < 0) return;
    sGrupo = sValor.left(iPunto);
    sDescripcion = sValor.mid(iPunto + 1);
}

// Leading number rounded half to even; false when it does not fit 16 bits.
bool fbNumero16(const QString &sValor, qint16 &iValor)
{
    // nearbyint follows the current rounding mode, which by default rounds half to even: "2.5"
    // gives 2 and "3.5" gives 4. A NaN fails both comparisons, so it is rejected too, and iValor
    // is left unchanged on every failure.
    const double d = std::nearbyint(plataforma::fdValorTexto(sValor));
    if (!(d >= std::numeric_limits<qint16>::min() && d <= std::numeric_limits<qint16>::max()))
        return false;
    iValor = static_cast<qint16>(d);
    return true;
}

QString fsMensajeLinea(const QString &sRuta, int iLinea, const QString &sQue)
{
    return QStringLiteral("Error en el archivo %1, línea %2: %3.").arg(sRuta).arg(iLinea).arg(sQue);
}

} // namespace

void srLeerArchivoConfiguracionTipo(QString &sArchivo)
{
    // Every model starts from empty records: no history, event or unbalance setting of the model
    // selected before may stay behind.
    tConfiguracionHistorico = {};
    tDesbalance = {};

    // sArchivo is overwritten before opening, so the caller gets the full path even when the file
    // is missing.
    const QString sRuta = plataforma::fsRutaPrograma(QStringLiteral("cfg/") + sArchivo);
    sArchivo = sRuta;

    plataforma::LectorRegistros lector;
    // A missing file is only reported; the selector and the register lookup below still run, on
    // the empty records.
    if (!lector.abrir(sRuta)) {
        plataforma::MsgBox(QStringLiteral("No existe el archivo ") + sRuta);
    } else {
        auto &c = tConfiguracionHistorico;
        while (!lector.fin()) {
            QString sClave, sValor;
            // Each record is a key and then its value. A pair that cannot be read whole ends the
            // reading after the message, and the keys read before it stay.
            if (!lector.leerTexto(sClave) || !lector.leerTexto(sValor)) {
                plataforma::MsgBox(fsMensajeLinea(sRuta, lector.linea(), lector.error()));
                break;
            }
            if (sClave == QLatin1String("Utilizar_Historico")) c.bUtilizarHistorico = fbPalabraSi(sValor);
            else if (sClave == QLatin1String("Grupo_Historico")) c.sGrupoHistorico = sValor;
            else if (sClave == QLatin1String("Grupo_Complementario_Historico")) c.sGrupoComplementarioHistorico = sValor;
            else if (sClave == QLatin1String("Puntero_Historico"))
                srSepararGrupoDescripcion(sValor, c.sPunteroHistoricoA, c.sPunteroHistoricoB);
            else if (sClave == QLatin1String("Numero_Total_Fallas"))
                srSepararGrupoDescripcion(sValor, c.sTotalFallasA, c.sTotalFallasB);
            else if (sClave == QLatin1String("Grupo_Eventos")) c.sGrupoEventos = sValor;
            else if (sClave == QLatin1String("Grupo_Eventos_A")) c.sGrupoEventosA = sValor;
            else if (sClave == QLatin1String("Grupo_Eventos_B")) c.sGrupoEventosB = sValor;
            else if (sClave == QLatin1String("Estado")) srSepararGrupoDescripcion(sValor, c.sEstadoA, c.sEstadoB);
            else if (sClave == QLatin1String("Historico_Num_Columnas_Fijas")
                     || sClave == QLatin1String("Numero_Lineas_Historico")) {
                // One reference picks the target field, so both keys share one range check. A
                // value out of range leaves the field as it was: 0 after the reset, or an earlier
                // line's value.
                qint16 &iCampo = sClave == QLatin1String("Historico_Num_Columnas_Fijas")
                                     ? c.iHistoricoNumColumnasFijas : c.iNumeroLineasHistorico;
                if (!fbNumero16(sValor, iCampo))
                    plataforma::MsgBox(fsMensajeLinea(sRuta, lector.linea(),
                                                      QStringLiteral("número fuera de rango en ") + sClave));
            }
            else if (sClave == QLatin1String("DESBALANCE_CORRIENTE_1")) tDesbalance.sDesbalanceCorriente[0] = sValor;
            else if (sClave == QLatin1String("DESBALANCE_CORRIENTE_2")) tDesbalance.sDesbalanceCorriente[1] = sValor;
            else if (sClave == QLatin1String("DESBALANCE_CORRIENTE_3")) tDesbalance.sDesbalanceCorriente[2] = sValor;
            else if (sClave == QLatin1String("DESBALANCE_VOLTAJE_1")) tDesbalance.sDesbalanceVoltaje[0] = sValor;
            else if (sClave == QLatin1String("DESBALANCE_VOLTAJE_2")) tDesbalance.sDesbalanceVoltaje[1] = sValor;
            else if (sClave == QLatin1String("DESBALANCE_VOLTAJE_3")) tDesbalance.sDesbalanceVoltaje[2] = sValor;
            else if (sClave == QLatin1String("Invertir_Historico")) c.bInvertirHistorico = fbPalabraSi(sValor);
            else if (sClave == QLatin1String("Invertir_Eventos")) c.bInvertirEventos = fbPalabraSi(sValor);
            // any other key is ignored
        }
    }

    if (!tConfiguracionHistorico.sGrupoComplementarioHistorico.isEmpty()) {
        srLlenarComboAuxiliarHistorico();
        Paneles().srMostrarComboAuxiliarHistorico();
    }
    srResolverPunterosHistorico();
}

void srResolverPunterosHistorico()
{
    // With no selected model in range nothing is looked up, and the addresses and formats found
    // before stay.
    if (iModeloSeleccionado < 0 || iModeloSeleccionado >= static_cast<qint16>(aTiposDispositivo.size()))
        return;
    const tTipoDispositivo &modelo = aTiposDispositivo[iModeloSeleccionado];
    auto &c = tConfiguracionHistorico;
    // Addresses above 32767 do not fit the 16-bit fields: such a register is not taken.
    auto direccion16 = [](qint32 l, qint16 &iCampo) {
        if (l < std::numeric_limits<qint16>::min() || l > std::numeric_limits<qint16>::max()) return false;
        iCampo = static_cast<qint16>(l);
        return true;
    };
    // Compared as int: a full map holds 32768 elements (with its spare), which a qint16 cannot.
    const qint16 n = static_cast<qint16>(qMin<qint32>(modelo.iNumeroRegistros, modelo.Registros.size()));
    // The three checks are independent, so one row can fill several targets. Every row is visited,
    // so the last match in the map wins.
    for (qint16 j = 0; j < n; ++j) {
        const tRegistroMapa &r = modelo.Registros[j];
        if (r.sGrupo == c.sPunteroHistoricoA && r.sDescripcion == c.sPunteroHistoricoB
            && direccion16(r.lDireccion, c.iDireccionPunteroHistorico))
            c.sFormatoPunteroHistorico = r.sTipoFormato;
        if (r.sGrupo == c.sTotalFallasA && r.sDescripcion == c.sTotalFallasB
            && direccion16(r.lDireccion, c.iDireccionTotalFallas))
            c.sFormatoTotalFallas = r.sTipoFormato;
        if (r.sGrupo == c.sEstadoA && r.sDescripcion == c.sEstadoB
            && direccion16(r.lDireccion, c.iDireccionEstado))
            c.sFormatoEstado = r.sTipoFormato;
    }
}

QStringList flEntradasComboAuxiliarHistorico(qint16 n)
{
    // Picked by k % 10 after the number: k = 4 gives "4ta" and k = 7 gives "7ma".
    static const char *const kSufijos[] = {"ma", "ra", "da", "ra", "ta", "ta", "ta", "ma", "va", "na"};
    QStringList entradas;
    if (n > 0) entradas << QStringLiteral("Última Falla");
    if (n > 1) entradas << QStringLiteral("Penúltima Falla");
    if (n > 2) entradas << QStringLiteral("Antepenúltima Falla");
    // m is how many faults remain after the three named newest ones. For n = 5, m = 2 and the loop
    // adds "2da" and "1ra" after the three names, 5 entries. For n = 12, m = 9, so the loop adds 9
    // down to 4, and the oldest three get the "Más Antigua" names, 12 entries. For n <= 3 the loop
    // adds nothing, and for n <= 0 the list is empty.
    const int m = n - 3;
    const int iInferior = m > 6 ? 4 : 1;
    for (int k = m; k >= iInferior; --k)
        entradas << QString::number(k) + QLatin1String(kSufijos[k % 10]);
    if (m > 6) {
        if (n > 5) entradas << QStringLiteral("Tercera Más Antigua");
        if (n > 4) entradas << QStringLiteral("Segunda Más Antigua");
        if (n > 3) entradas << QStringLiteral("Primera Más Antigua");
    }
    return entradas;
}

void srLlenarComboAuxiliarHistorico()
{
    // Set before filling, so it always holds the count the entries just shown were built for.
    tConfiguracionHistorico.iTotalFallasSelector = tConfiguracionHistorico.iTotalFallas;
    Paneles().srLlenarComboAuxiliarHistorico(flEntradasComboAuxiliarHistorico(tConfiguracionHistorico.iTotalFallas),
                                             QStringLiteral("N# Falla"));
}
