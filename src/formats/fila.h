#pragma once
#include "formats/opciones.h"
#include <QString>
#include <span>

// Rows of the four format tables and the code that searches them and applies a row.
//
// A row is data: a code (two for the rows that answer two codes) and the constant attributes it
// assigns. Display kind, write kind, bit field, options, out-of-range text and composition go to
// the hand-over variables of the driver (copied onto the property after its last pass); value type,
// read mode, single bit, block buffer and name suffix are written on the property at once.
// A re-map row (table C only) gives a history field its new name, ordinal, offset and base code
// and asks the driver for another pass.
namespace formatos {

inline constexpr qint16 kSinValor = -1;   // "the row assigns nothing here"

enum class eBits : quint8 {
    Ninguno,   // the row stores nothing about bits
    Campo,     // bit field iInicial..iFinal (bCampoDeBits true)
    Bit,       // single flag: iBit on the property
    Apagado,   // stores the bit-field flag false
};

struct tBits {
    eBits eTipo = eBits::Ninguno;
    qint16 iInicial = 0;   // first bit, or the single bit
    qint16 iFinal = 0;
};
constexpr tBits Campo(qint16 a, qint16 b) { return {eBits::Campo, a, b}; }
constexpr tBits Bit(qint16 n) { return {eBits::Bit, n, n}; }
inline constexpr tBits Apagado{eBits::Apagado, 0, 0};

struct tFila {
    const char *sCodigo = nullptr;
    const char *sCodigo2 = nullptr;          // a second code answered by the same row
    // Format row, in the columns of the tables.
    qint16 iLectura = kSinValor;             // display kind
    qint16 iEscritura = kSinValor;           // write kind
    qint16 iTipoValor = kSinValor;
    qint16 iModoLectura = kSinValor;
    tBits bits{};
    const char *sSufijo = nullptr;           // appended to sNombre
    tListaOpciones aOpciones{};              // empty: the row stores no list
    const char *sFueraDeRango = nullptr;     // nullptr: not stored
    bool bSinOpciones = false;               // stores an option count of 0 and no list
    qint16 iBloque = kSinValor;              // lBloque re-created with bounds 0..iBloque
    bool bConservarModo12 = false;           // read mode 12 already on the property stays (F51A)
    qint16 iDesplazamientoRegistro = kSinValor;
    bool bEncadenarAnterior = false;
    qint16 iMultiplicadorEncadenado = kSinValor;
    // Re-map row (table C), in the columns Ordinal, Offset, New name, Base code, Other.
    qint16 iOrdinal = 0;                     // becomes iColumnaTabla
    qint16 iDesplazamiento = 0;              // added to lDireccion
    const char *sNombreNuevo = nullptr;      // replaces sNombre
    const char *sCodigoBase = nullptr;       // becomes sFormato; set on every re-map row
    bool bDireccionDeBase = false;
    bool bModoLectura12 = false;             // stores read mode 12 before the next pass
    bool bSepararAlarma = false;             // splits the alarm word (srSeparar(base, false, 28))
    bool bQuitarCeldaTabla = false;          // writes false into bCeldaTabla

    constexpr bool fbRemapeo() const { return sCodigoBase != nullptr; }
    bool fbCoincide(const QString &s) const;
};

// The rows of each table, in table order (table C without the test rows).
std::span<const tFila> faFilasTablaA();
std::span<const tFila> faFilasTablaB();
std::span<const tFila> faFilasTablaC();
std::span<const tFila> faFilasTablaD();

// First row of the span whose code (or second code) equals sCodigo exactly; nullptr when none.
const tFila *fpBuscarFila(std::span<const tFila> aFilas, const QString &sCodigo);

// The search of a table: compares a copy of sCodigoFormato with the rows in table order and applies
// the first row whose code equals it. Returns whether a row applied.
bool fbBuscarYAplicar(std::span<const tFila> aFilas);

// Applies a row to the property being expanded (iIndiceGrupoFormato, iIndiceRegistroFormato).
void srAplicarFila(const tFila &fila);

// Finds the row of sCodigo in any of the four tables (table C's test rows included); nullptr when
// none. For tools and tests: the driver searches table by table.
const tFila *fpBuscarEnTablas(const QString &sCodigo);

// Test hook: extra rows of table C, searched after its own rows. The row's texts are copied.
void srAgregarFilaPrueba(const tFila &fila);
void srQuitarFilasPrueba();

} // namespace formatos
