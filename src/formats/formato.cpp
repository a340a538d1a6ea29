#include "formats/formato.h"

qint16 iIndiceGrupoFormato = 0;
qint16 iIndiceRegistroFormato = 0;
QString sCodigoFormato;
qint16 iControlLecturaFormato = 0;
qint16 iControlEscrituraFormato = 0;
QVector<QString> sOpcionesFormato(1);
QVector<qint32> lValoresOpcionesFormato(1);
qint16 iNumeroOpcionesFormato = 0;
QString sTextoFueraDeRango;
bool bCampoDeBits = false;
qint16 iBitInicial = 0;
qint16 iBitFinal = 0;
qint16 iDesplazamientoRegistro = 0;
bool bEncadenarAnterior = false;
qint16 iMultiplicadorEncadenado = 1;
qint16 iParametro210 = 0;
qint16 iCopiaLongitud = 0;
bool bRedespacharFormato = false;
bool bCeldaTabla = false;

#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"

QString fsCodigoFormatoModelo(const QString &sFormato, qint16 iTipo)
{
    if (!(sFormato.contains(QLatin1String("F1.")) || sFormato == QLatin1String("F1")))
        return sFormato;
    // Model name and number of parts that type has; type 1 keeps a single unsplit "F1".
    const char *sModelo = nullptr;
    int iPartes = 0;
    switch (iTipo) {
    case 1:
        return sFormato == QLatin1String("F1") ? QStringLiteral("F1.ZR1.A") : sFormato;
    case 2: sModelo = "ZR2"; iPartes = 3; break;
    case 3: sModelo = "ZR2_LN"; iPartes = 3; break;
    case 4: sModelo = "ZR1+"; iPartes = 2; break;
    case 10: case 16: sModelo = "ZKA_T"; iPartes = 2; break;
    case 11: sModelo = "ZKA_S"; iPartes = 2; break;
    case 12: sModelo = "ZR3"; iPartes = 4; break;
    case 13: sModelo = "ZMR"; iPartes = 5; break;
    case 14: sModelo = "ZWB"; iPartes = 3; break;
    case 15: sModelo = "ZWBT"; iPartes = 3; break;
    case 17: sModelo = "ZR3_MV"; iPartes = 4; break;
    default: return sFormato;
    }
    for (int n = 0; n < iPartes; ++n)
        if (sFormato == QStringLiteral("F1.") + QString::number(n))
            return QStringLiteral("F1.") + QLatin1String(sModelo) + QLatin1Char('.') + QChar(u'A' + n);
    return sFormato;
}

void srAsignarFormato(qint16 i, qint16 k)
{
    // Reset. The two kinds are reset too: a code that no table knows gets no widgets rather
    // than the kinds of whatever property was expanded before it.
    iIndiceGrupoFormato = i;
    iIndiceRegistroFormato = k;
    iNumeroOpcionesFormato = 0;
    bCeldaTabla = false;
    sCodigoFormato = aGrupos[i].Propiedades[k].sFormato;
    sTextoFueraDeRango.clear();
    bCampoDeBits = false;
    iBitInicial = 0;
    iBitFinal = 0;
    iDesplazamientoRegistro = 0;
    bEncadenarAnterior = false;
    iParametro210 = 0;
    iMultiplicadorEncadenado = 1;
    iControlLecturaFormato = 0;
    iControlEscrituraFormato = 0;

    // Model-variant codes.
    sCodigoFormato = fsCodigoFormatoModelo(sCodigoFormato, fiTipoDispositivoIdentificado());

    // Passes; a table that rewrote sFormato asks for another one on the new code.
    // Indexes only: table C may split a property and grow the array under us.
    // A row whose base code re-maps again would loop for ever; the base codes never do, so a
    // handful of passes is plenty.
    for (int iPasada = 0; iPasada < 8; ++iPasada) {
        bRedespacharFormato = false;
        srTablaFormatosA();
        srTablaFormatosB();
        srTablaFormatosC();
        srTablaFormatosD();
        if (!bRedespacharFormato)
            break;
        sCodigoFormato = aGrupos[iIndiceGrupoFormato].Propiedades[iIndiceRegistroFormato].sFormato;
    }

    tPropiedad &p = aGrupos[iIndiceGrupoFormato].Propiedades[iIndiceRegistroFormato];
    // A table cell gets no widgets.
    if (bCeldaTabla)
        p.bTipoSinControles = true;
    // The results onto the property.
    p.iControlLectura = iControlLecturaFormato;
    p.iControlEscritura = iControlEscrituraFormato;
    p.bCampoDeBits = bCampoDeBits;
    p.iBitInicial = iBitInicial;
    p.iBitFinal = iBitFinal;
    p.iNumeroOpciones = iNumeroOpcionesFormato;
    p.sTextoFueraDeRango = sTextoFueraDeRango;
    p.iDesplazamientoRegistro = iDesplazamientoRegistro;
    p.bEncadenarAnterior = bEncadenarAnterior;
    p.iMultiplicadorEncadenado = iMultiplicadorEncadenado;
    p.iParametro210 = iParametro210;
    // Options with one spare entry. A table that left fewer entries than its count gets
    // empty texts and 0 for the missing ones instead of reading past its arrays.
    const qint16 n = qMax<qint16>(0, iNumeroOpcionesFormato);
    p.sOpciones = QVector<QString>(n + 1);
    p.dOpciones = QVector<double>(n + 1, 0.0);
    for (qint16 m = 0; m < n; ++m) {
        if (m < sOpcionesFormato.size())
            p.sOpciones[m] = sOpcionesFormato[m];
        if (m < lValoresOpcionesFormato.size())
            p.dOpciones[m] = static_cast<double>(lValoresOpcionesFormato[m]);
    }
}
