// Format table B: the fault-flag words and the numeric, computed and option-list codes from F18 on.
#include "formats/fila.h"
#include "formats/formato.h"

namespace formatos {
namespace {

// Short local name for the shared out-of-range text kFueraDeRango. Only the option-list rows F41,
// F42, F44 and F46 set it. F19 also has an option list but leaves sFueraDeRango unset. A new
// option-list row therefore behaves like F19 unless it names FDR explicitly.
constexpr const char *FDR = kFueraDeRango;

// Each row uses designated initializers, and C++ requires them to follow the member order of
// tFila. A field added to a row must sit in the same relative order as the other rows here, or the
// row will not compile. Fields a row does not name take tFila's defaults, which is why F20 to F26
// carry no bits, suffix or options. The F27 and F30 groups share fault names but not bit
// positions: UV is bit 0 in F27 and bit 1 in F30, and OV is the reverse. A row copied from one
// group to the other needs its Bit() argument changed.
constexpr tFila aTablaB[] = {
    // Fault-flag words F18 and F18A: flags 0 to 11 answer both codes; only F18A has 12 and 13.
    {.sCodigo = "F18A.0", .sCodigo2 = "F18.0", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(0), .sSufijo = ".Falla de Frecuencia"},
    {.sCodigo = "F18A.1", .sCodigo2 = "F18.1", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(1), .sSufijo = ".Fase Invertida-PR"},
    {.sCodigo = "F18A.2", .sCodigo2 = "F18.2", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(2), .sSufijo = ".Perdida de Tensión-VSP"},
    {.sCodigo = "F18A.3", .sCodigo2 = "F18.3", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(3), .sSufijo = ".Desbalance de Tensión-VUB"},
    {.sCodigo = "F18A.4", .sCodigo2 = "F18.4", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(4), .sSufijo = ".Bajo Voltaje-UV"},
    {.sCodigo = "F18A.5", .sCodigo2 = "F18.5", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(5), .sSufijo = ".Sobrevoltaje-OV"},
    {.sCodigo = "F18A.6", .sCodigo2 = "F18.6", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(6), .sSufijo = ".Rotor Bloqueado"},
    {.sCodigo = "F18A.7", .sCodigo2 = "F18.7", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(7), .sSufijo = ".Falla en el Factor de Potencia"},
    {.sCodigo = "F18A.8", .sCodigo2 = "F18.8", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(8), .sSufijo = ".Desbalance de Corriente-CUB"},
    {.sCodigo = "F18A.9", .sCodigo2 = "F18.9", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(9), .sSufijo = ".Baja Corriente-UC"},
    {.sCodigo = "F18A.10", .sCodigo2 = "F18.10", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(10), .sSufijo = ".Sobrecorriente-OL"},
    {.sCodigo = "F18A.11", .sCodigo2 = "F18.11", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(11), .sSufijo = ".Fase de Corriente Perdida-CSP"},
    {.sCodigo = "F18A.12", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(12), .sSufijo = ".Arranque Forzado"},
    {.sCodigo = "F18A.13", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1,
     .iModoLectura = 12, .bits = Bit(13), .sSufijo = ".Falla Total de Energía"},

    {.sCodigo = "F19", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aModoReposicion},   // no out-of-range text: "<Indefinido>" is shown
    {.sCodigo = "F20", .iLectura = 2, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F21", .iLectura = 2, .iEscritura = 2, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F22", .iLectura = 2, .iEscritura = 2, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F23", .iLectura = 2, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F24", .iLectura = 2, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F25", .iLectura = 2, .iEscritura = 2, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F26", .iLectura = 2, .iEscritura = 2, .iTipoValor = 4, .iModoLectura = 12},

    // Fault word F27: flags of value type 2, and the same faults as one text.
    {.sCodigo = "F27.0", .iLectura = 32, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Bit(0), .sSufijo = ".UV"},
    {.sCodigo = "F27.1", .iLectura = 32, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Bit(1), .sSufijo = ".OV"},
    {.sCodigo = "F27.2", .iLectura = 32, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Bit(2), .sSufijo = ".Desbalance de Tension-VUB"},
    {.sCodigo = "F27.3", .iLectura = 32, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Bit(3), .sSufijo = ".Fase Invertida-PR"},
    {.sCodigo = "F27.4", .iLectura = 32, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Bit(4), .sSufijo = ".Fase de Tensión Perdida-VSP"},
    {.sCodigo = "F27A", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 7), .sSufijo = ".Tipo de Falla"},

    {.sCodigo = "F28", .iLectura = 2, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 31)},
    {.sCodigo = "F29", .iLectura = 2, .iEscritura = 2, .iTipoValor = 4, .iModoLectura = 12},

    // Fault word F30 (OV at bit 0, UV at bit 1), and the same faults as one text.
    {.sCodigo = "F30.0", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(0), .sSufijo = ".OV"},
    {.sCodigo = "F30.1", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(1), .sSufijo = ".UV"},
    {.sCodigo = "F30.2", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(2), .sSufijo = ".Desbalance de Corriente-CUB"},
    {.sCodigo = "F30.3", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(3), .sSufijo = ".Desbalance de Tensión-VUB"},
    {.sCodigo = "F30.4", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(4), .sSufijo = ".Fase de Tensión Perdida-VSP"},
    {.sCodigo = "F30.5", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(5), .sSufijo = ".Fase Perdida de Corriente-CSP"},
    {.sCodigo = "F30.6", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(6), .sSufijo = ".Fase Invertida-PR"},
    {.sCodigo = "F30.7", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(7), .sSufijo = ".OL"},
    {.sCodigo = "M30", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 7), .sSufijo = ".Tipo de Falla"},

    {.sCodigo = "F31", .iLectura = 2, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 13},
    {.sCodigo = "F32", .iLectura = 2, .iEscritura = 2, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F33", .iLectura = 2, .iEscritura = 2, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F34", .iLectura = 2, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F35", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12},
    {.sCodigo = "F36", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12},
    {.sCodigo = "F37", .iLectura = 1, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 14},
    {.sCodigo = "F38", .iLectura = 1, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 14},
    {.sCodigo = "F39", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12},
    {.sCodigo = "F40", .iLectura = 2, .iEscritura = 2, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F41", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aDiasSemana, .sFueraDeRango = FDR},
    {.sCodigo = "F42", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aFrecuencia, .sFueraDeRango = FDR},
    {.sCodigo = "F43", .iLectura = 2, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F44", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aListaF44, .sFueraDeRango = FDR},
    {.sCodigo = "F45", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12},
    {.sCodigo = "F46", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aVoltajeNominal, .sFueraDeRango = FDR},
};

} // namespace

// Returns a view over the whole of aTablaB. The array has static storage, so the view stays valid
// for the life of the program. Its length comes from the array, so adding or removing a row needs
// no count updated anywhere else. fpBuscarEnTablas reads this view second, after table A and
// before table C, and stops at the first hit. A code that table A also gives a row for therefore
// resolves to table A's row, never to this one.
std::span<const tFila> faFilasTablaB() { return aTablaB; }

} // namespace formatos

// The fault-word rows answer either of their two codes; no row changes the code, so searching the
// whole table against one copy of it finds the same single row.
void srTablaFormatosB()
{
    // The result of fbBuscarYAplicar is dropped here. srTablaFormatosC falls back to the test rows
    // when its search returns false, but this routine searches table B alone. It never looks at
    // rows added by srAgregarFilaPrueba.
    formatos::fbBuscarYAplicar(formatos::faFilasTablaB());
}
