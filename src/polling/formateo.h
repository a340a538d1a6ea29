#pragma once
#include "polling/vista_valores.h"

#include <QString>
#include <optional>

struct tPropiedad;

// Formatters of value labels and enumerated labels, the colour rule they share, and the writes to
// a property's widgets. The f... functions work on the property record alone (what is shown comes
// back, the shown values are stored on the property); the sr... routines named (i, k, iC) are the
// thin wrappers that the display refresh calls for property k of group i with widget counter iC.

// A number written with iDecimales fixed decimals (the masks "#######0.0000", "#######0.00",
// "##0.0", "0.00", and "0" for none): '.' separator, no grouping, every integer digit, a minus
// sign before a negative value unless it rounds to zero.
QString fsNumeroConDecimales(double d, int iDecimales);

// Colour rule: the value colour while the link is up and the property has been read, and it may be
// shown at all (bMostrable: a history row's record is stored, within the table and placed, as the
// history step says, fbFilaMostrable); otherwise the label's own back colour, so the text is there
// but not seen. Table cells keep theirs (they are drawn).
enum class RolColor : quint8 { SinCambio, Letra, Fondo };
RolColor frColorSegunLectura(const tPropiedad &p, bool bConectado, bool bMostrable = true);
// Applies it to Lbl_Valor(iC) or Enumerado(iC), and raises the reading banner for an unread property.
void srColorSegunLectura(qint16 i, qint16 k, ControlValor c, qint16 iC);

// The only way the formatters (and the history addressing) write a property's caption and text
// colour: the widget is touched only when it exists and the value differs from what was written last.
void srFijarTextoPropiedad(tPropiedad &p, ControlValor c, qint16 iC, const QString &s);
void srFijarColorLetraPropiedad(tPropiedad &p, ControlValor c, qint16 iC, qint32 lColor);
// Forgets what was written to every property's widgets, so the next refresh writes all again
// (after something else has written them, such as newly applied colour preferences).
void srOlvidarVistaMostrada();

// Value label: sets cyValor (integer types and blocks, with the chained sum of a block field) or
// dValor (reals), and dValorGrafico; gives the caption, or nothing when none is written.
// pAnterior is the property before it in its group (nullptr for the first).
std::optional<QString> fsMostrarValor(tPropiedad &p, tPropiedad *pAnterior);
void srMostrarValor(qint16 i, qint16 k, qint16 iC);

// Enumerated label: the text of the option whose value is cyValor (the last such option),
// "v:text" with the out-of-range text, or "<Indefinido>". A block field (read mode 16) takes its
// value from the bit image.
QString fsMostrarEnumerado(tPropiedad &p);
void srMostrarEnumerado(qint16 i, qint16 k, qint16 iC);
