#pragma once
#include <QString>
#include <QVector>

// Format-code driver and the variables it shares with the four format tables.
//
// The driver sets these up for one property, the tables (src/formats/) read the code and write
// the results, and the driver copies the results onto the property after the last pass.
// Not reentrant: one expansion at a time.

extern qint16 iIndiceGrupoFormato;          // group of the property being expanded
extern qint16 iIndiceRegistroFormato;       // its position in the group's Propiedades
extern QString sCodigoFormato;              // the code the tables look up
extern qint16 iControlLecturaFormato;       // display kind (reset to 0 at the driver's first step)
extern qint16 iControlEscrituraFormato;     // write kind (reset to 0 at the driver's first step)
extern QVector<QString> sOpcionesFormato;   // option texts, bounds 0..count
extern QVector<qint32> lValoresOpcionesFormato; // option values, same positions
extern qint16 iNumeroOpcionesFormato;       // 0: not an enumeration
extern QString sTextoFueraDeRango;          // text shown when the value matches no option
extern bool bCampoDeBits;
extern qint16 iBitInicial;
extern qint16 iBitFinal;
extern qint16 iDesplazamientoRegistro;
extern bool bEncadenarAnterior;
extern qint16 iMultiplicadorEncadenado;
extern qint16 iParametro210;
extern qint16 iCopiaLongitud;               // scratch of some table branches; the driver ignores it
extern bool bRedespacharFormato;            // a table rewrote sFormato: run the tables again
extern bool bCeldaTabla;                    // the property becomes a cell of the drawn table

// The same result variables under the names the format tables use.
inline QString &sTextoFueraDeRangoFormato = sTextoFueraDeRango;
inline bool &bCampoDeBitsFormato = bCampoDeBits;
inline qint16 &iBitInicialFormato = iBitInicial;
inline qint16 &iBitFinalFormato = iBitFinal;
inline qint16 &iDesplazamientoRegistroFormato = iDesplazamientoRegistro;
inline bool &bEncadenarAnteriorFormato = bEncadenarAnterior;
inline qint16 &iMultiplicadorEncadenadoFormato = iMultiplicadorEncadenado;
inline qint16 &iParametro210Formato = iParametro210;

// The four format tables, searched in this order on every pass (implemented in src/formats/).
void srTablaFormatosA();
void srTablaFormatosB();
void srTablaFormatosC();
void srTablaFormatosD();

// Expands property k of group i of aGrupos: sets its display, write and decoding attributes.
void srAsignarFormato(qint16 i, qint16 k);

// The code the tables receive for sFormato on a device of type iTipo (model-variant remapping);
// a code not listed for the type comes back unchanged.
QString fsCodigoFormatoModelo(const QString &sFormato, qint16 iTipo);
