/*
 * Finds format-table rows by code and applies them to the property selected by iIndiceGrupoFormato
 * and iIndiceRegistroFormato. fbBuscarYAplicar copies sCodigoFormato, fpBuscarFila returns the
 * first matching row, and srAplicarFila either re-maps the property or writes the row's
 * attributes. Some attributes go straight onto the property, and others go into the driver's
 * hand-over variables (bCampoDeBits, sOpcionesFormato, iControlLecturaFormato and the like). A
 * re-map sets bRedespacharFormato so that the driver runs another pass with the new base code.
 */
#include "formats/fila.h"

#include "catalogue/compuesto.h"
#include "formats/formato.h"
#include "catalogue/modelo.h"

namespace formatos {

// A null second code never matches, so single-code rows answer only sCodigo.
bool tFila::fbCoincide(const QString &s) const
{
    // Codes are ASCII; the comparison is whole and exact (case and blanks count).
    return (sCodigo && s == QLatin1String(sCodigo)) || (sCodigo2 && s == QLatin1String(sCodigo2));
}

const tFila *fpBuscarFila(std::span<const tFila> aFilas, const QString &sCodigo)
{
    // Rows are tried in span order, so a later row with the same code is never reached.
    for (const tFila &f : aFilas)
        if (f.fbCoincide(sCodigo))
            return &f;
    return nullptr;
}

namespace {

void srAplicarRemapeo(const tFila &f)
{
    tPropiedad &p = aGrupos[iIndiceGrupoFormato].Propiedades[iIndiceRegistroFormato];
    const QString sBase = QString::fromUtf8(f.sCodigoBase);
    p.sFormato = sBase;
    bRedespacharFormato = true;
    p.iColumnaTabla = f.iOrdinal;
    p.sNombre = QString::fromUtf8(f.sNombreNuevo);
    p.lDireccion += f.iDesplazamiento;
    if (f.bDireccionDeBase)
        p.bDireccionDeBase = true;
    if (f.bModoLectura12)
        p.iModoLectura = 12;
    if (f.bQuitarCeldaTabla)
        bCeldaTabla = false;
    // Last: the split inserts copies of this property and may move the group's array.
    if (f.bSepararAlarma)
        srSeparar(sBase, false, 28);
}

} // namespace

void srAplicarFila(const tFila &f)
{
    if (f.fbRemapeo()) {
        srAplicarRemapeo(f);
        return;
    }
    tPropiedad &p = aGrupos[iIndiceGrupoFormato].Propiedades[iIndiceRegistroFormato];

    // The buffer has iBloque + 1 zeroed elements: a row with 79 gives 80.
    if (f.iBloque != kSinValor)
        p.lBloque = QVector<qint32>(f.iBloque + 1, 0);
    if (f.iTipoValor != kSinValor)
        p.iTipoValor = f.iTipoValor;
    // bConservarModo12 keeps a read mode 12 already stored, such as the one a re-map row with
    // bModoLectura12 wrote before this pass.
    if (f.iModoLectura != kSinValor && !(f.bConservarModo12 && p.iModoLectura == 12))
        p.iModoLectura = f.iModoLectura;
    if (f.iLectura != kSinValor)
        iControlLecturaFormato = f.iLectura;
    if (f.iEscritura != kSinValor)
        iControlEscrituraFormato = f.iEscritura;

    // Campo and Apagado write only the hand-over flag and bounds, while Bit writes iBit on the
    // property at once.
    switch (f.bits.eTipo) {
    case eBits::Ninguno:
        break;
    case eBits::Campo:
        bCampoDeBits = true;
        iBitInicial = f.bits.iInicial;
        iBitFinal = f.bits.iFinal;
        break;
    case eBits::Bit:
        p.iBit = f.bits.iInicial;
        break;
    case eBits::Apagado:
        bCampoDeBits = false;
        break;
    }

    if (!f.aOpciones.empty()) {
        const qint16 n = static_cast<qint16>(f.aOpciones.size());
        iNumeroOpcionesFormato = n;
        // Both lists get one spare element past the count, following the 0..n bounds: three
        // options give four elements, and the last is empty or 0.
        sOpcionesFormato = QVector<QString>(n + 1);
        lValoresOpcionesFormato = QVector<qint32>(n + 1, 0);
        for (qint16 m = 0; m < n; ++m)
            sOpcionesFormato[m] = QString::fromUtf8(f.aOpciones[m].sTexto);
        for (qint16 m = 0; m < n; ++m)
            lValoresOpcionesFormato[m] = f.aOpciones[m].lValor;
    } else if (f.bSinOpciones) {
        iNumeroOpcionesFormato = 0;
    }
    if (f.sFueraDeRango)
        sTextoFueraDeRango = QString::fromUtf8(f.sFueraDeRango);

    if (f.iDesplazamientoRegistro != kSinValor)
        iDesplazamientoRegistro = f.iDesplazamientoRegistro;
    if (f.bEncadenarAnterior)
        bEncadenarAnterior = true;
    if (f.iMultiplicadorEncadenado != kSinValor)
        iMultiplicadorEncadenado = f.iMultiplicadorEncadenado;

    if (f.sSufijo)
        p.sNombre += QString::fromUtf8(f.sSufijo);
}

bool fbBuscarYAplicar(std::span<const tFila> aFilas)
{
    // A copy: the row may rewrite what the driver's variables hold, never the code compared.
    const QString sCodigo = sCodigoFormato;
    const tFila *pFila = fpBuscarFila(aFilas, sCodigo);
    if (!pFila)
        return false;
    srAplicarFila(*pFila);
    return true;
}

} // namespace formatos
