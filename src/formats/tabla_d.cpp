// Format table D: status, alarm, fault-record, date and time codes, time switches, named option
// lists and the computed unbalance codes. Holds the base codes that table C's re-map rows land on.
#include "formats/fila.h"
#include "formats/formato.h"

namespace formatos {
namespace {

// Short alias for kFueraDeRango. Every row below that has an aOpciones list also sets
// sFueraDeRango to it: F50.2, F51A, F52, M12.2 and the four F_ named lists. Rows without a list
// leave sFueraDeRango unset.
constexpr const char *FDR = kFueraDeRango;

// Rows are keyed by sCodigo, so they must keep the exact codes that table C's re-map rows name.
// M12.2 and M12.4 also carry sCodigo2, so M12S.0 and M12S.1 share their settings. Any field a row
// does not name takes tFila's default. F51 skips bit 8, so from F51.8 the bit is one above the
// part: F51.8 is Bit(9) and F51.16 is Bit(17). F58.n is always Bit(n). M11.0 and M11.1 are eleven
// bits each (0-10 and 11-21), and the day flags occupy bits 24-31, so bits 22 and 23 belong to no
// row.
constexpr tFila aTablaD[] = {
    // Month and day.
    {.sCodigo = "F49", .iLectura = 8, .iEscritura = 0, .iTipoValor = 3, .iModoLectura = 16,
     .sSufijo = ".Mes/Día", .iBloque = 20},

    // Fault record F50: five fields of a 16-register record.
    {.sCodigo = "F50.0", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .sSufijo = ".Fecha", .iBloque = 16},
    {.sCodigo = "F50.1", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .sSufijo = ".Hora", .iBloque = 16},
    {.sCodigo = "F50.2", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 15), .sSufijo = ".Tipo De Falla", .aOpciones = aTiposFallaF50,
     .sFueraDeRango = FDR, .iBloque = 16},
    {.sCodigo = "F50.3", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(112, 127), .sSufijo = ".Duración (min)", .iBloque = 16},
    {.sCodigo = "F50.4", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(16, 31), .sSufijo = ".Valor", .iBloque = 16},

    // Alarm word F51: the fault kinds of F51A less the power factor, so from F51.8 on bit = part + 1.
    {.sCodigo = "F51.0", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(0), .sSufijo = ".Falla de Frecuencia"},
    {.sCodigo = "F51.1", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(1), .sSufijo = ".Fase Invertida"},
    {.sCodigo = "F51.2", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(2), .sSufijo = ".Perdida de Tensión"},
    {.sCodigo = "F51.3", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(3), .sSufijo = ".Desbalance de Tensión"},
    {.sCodigo = "F51.4", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(4), .sSufijo = ".Voltaje Bajo"},
    {.sCodigo = "F51.5", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(5), .sSufijo = ".Voltaje Alto"},
    {.sCodigo = "F51.6", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(6), .sSufijo = ".Sobre Temperatura"},
    {.sCodigo = "F51.7", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(7), .sSufijo = ".Rotor Bloqueado"},
    {.sCodigo = "F51.8", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(9), .sSufijo = ".Desbalance De Corriente"},
    {.sCodigo = "F51.9", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(10), .sSufijo = ".Subcarga"},
    {.sCodigo = "F51.10", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(11), .sSufijo = ".Sobrecarga"},
    {.sCodigo = "F51.11", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(12), .sSufijo = ".Fase De Corriente Perdida"},
    {.sCodigo = "F51.12", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(13), .sSufijo = ".Relé Desviado"},
    {.sCodigo = "F51.13", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(14), .sSufijo = ".Ausencia Total de Energía"},
    {.sCodigo = "F51.14", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(15), .sSufijo = ".Arranque Forzado"},
    {.sCodigo = "F51.15", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(16), .sSufijo = ".Arranques Por Hora"},
    {.sCodigo = "F51.16", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(17), .sSufijo = ".Tercera Falla"},

    // Fault kind of a history record; a field that already reads one register keeps doing so.
    {.sCodigo = "F51A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 15), .aOpciones = aClasesFalla, .sFueraDeRango = FDR, .iBloque = 20,
     .bConservarModo12 = true},

    {.sCodigo = "F52", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aInactivoActivo, .sFueraDeRango = FDR},

    // Alarm word F58: the eighteen fault kinds on bits 0 to 17.
    {.sCodigo = "F58.0", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(0), .sSufijo = ".Falla de Frecuencia"},
    {.sCodigo = "F58.1", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(1), .sSufijo = ".Fase Invertida"},
    {.sCodigo = "F58.2", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(2), .sSufijo = ".Perdida de Tensión"},
    {.sCodigo = "F58.3", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(3), .sSufijo = ".Desbalance de Tensión"},
    {.sCodigo = "F58.4", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(4), .sSufijo = ".Voltaje Bajo"},
    {.sCodigo = "F58.5", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(5), .sSufijo = ".Voltaje Alto"},
    {.sCodigo = "F58.6", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(6), .sSufijo = ".Sobre Temperatura"},
    {.sCodigo = "F58.7", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(7), .sSufijo = ".Rotor Bloqueado"},
    {.sCodigo = "F58.8", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(8), .sSufijo = ".Factor de Potencia"},
    {.sCodigo = "F58.9", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(9), .sSufijo = ".Desbalance De Corriente"},
    {.sCodigo = "F58.10", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(10), .sSufijo = ".Subcarga"},
    {.sCodigo = "F58.11", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(11), .sSufijo = ".Sobrecarga"},
    {.sCodigo = "F58.12", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(12), .sSufijo = ".Fase De Corriente Perdida"},
    {.sCodigo = "F58.13", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(13), .sSufijo = ".Relé Desviado"},
    {.sCodigo = "F58.14", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(14), .sSufijo = ".Ausencia Total de Energía"},
    {.sCodigo = "F58.15", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(15), .sSufijo = ".Arranque Forzado"},
    {.sCodigo = "F58.16", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(16), .sSufijo = ".Arranques Por Hora"},
    {.sCodigo = "F58.17", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(17), .sSufijo = ".Tercera Falla"},

    // Dates and times: texts built from a block.
    {.sCodigo = "T1", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16, .iBloque = 20},
    {.sCodigo = "T1A", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16, .iBloque = 20},
    {.sCodigo = "T2", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16, .iBloque = 20},
    {.sCodigo = "T3", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16, .iBloque = 20},
    {.sCodigo = "T4", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16, .iBloque = 20},

    // Time switch M11: on and off times, then the day flags.
    {.sCodigo = "M11.0", .iLectura = 8, .iEscritura = 1, .iTipoValor = 3, .iModoLectura = 13,
     .bits = Campo(0, 10), .sSufijo = ".ON Hora:Min"},
    {.sCodigo = "M11.1", .iLectura = 8, .iEscritura = 1, .iTipoValor = 3, .iModoLectura = 13,
     .bits = Campo(11, 21), .sSufijo = ".OFF Hora:Min"},
    {.sCodigo = "M11.2", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 16,
     .bits = Bit(24), .sSufijo = ".Lun"},
    {.sCodigo = "M11.3", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 16,
     .bits = Bit(25), .sSufijo = ".Mar"},
    {.sCodigo = "M11.4", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 16,
     .bits = Bit(26), .sSufijo = ".Mie"},
    {.sCodigo = "M11.5", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 16,
     .bits = Bit(27), .sSufijo = ".Jue"},
    {.sCodigo = "M11.6", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 16,
     .bits = Bit(28), .sSufijo = ".Vie"},
    {.sCodigo = "M11.7", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 16,
     .bits = Bit(29), .sSufijo = ".Sáb"},
    {.sCodigo = "M11.8", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 16,
     .bits = Bit(30), .sSufijo = ".Dom"},
    {.sCodigo = "M11.9", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 16,
     .bits = Bit(31), .sSufijo = ".Fer"},

    // Fault record M12 and its short form M12S.
    {.sCodigo = "M12.0", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .sSufijo = ".Día/Mes"},
    {.sCodigo = "M12.1", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .sSufijo = ".Hora:Minuto"},
    {.sCodigo = "M12.2", .sCodigo2 = "M12S.0", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2,
     .iModoLectura = 16, .bits = Campo(0, 7), .sSufijo = ".Tipo De Falla", .aOpciones = aTiposFalla,
     .sFueraDeRango = FDR},
    {.sCodigo = "M12.3", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(64, 79), .sSufijo = ".Duración (min)"},
    {.sCodigo = "M12.4", .sCodigo2 = "M12S.1", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2,
     .iModoLectura = 16, .bits = Campo(0, 31), .sSufijo = ".Valor"},

    // Computed from the current range of the identified relay.
    {.sCodigo = "F_ZMR_I", .iLectura = 2, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 12},

    // Named option lists.
    {.sCodigo = "F_RELE", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aEstadoRele, .sFueraDeRango = FDR},
    {.sCodigo = "F_TIPO_SUBCARGA", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aTipoSubcarga, .sFueraDeRango = FDR},
    {.sCodigo = "F_ACTIVADO_DESACTIVADO", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2,
     .iModoLectura = 12, .aOpciones = aActivadoDesactivado, .sFueraDeRango = FDR},
    {.sCodigo = "F_MODO_RELE_AUXILIAR", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2,
     .iModoLectura = 12, .aOpciones = aModoReleAuxiliar, .sFueraDeRango = FDR},

    // Unbalance of the three currents or voltages, as an amount or a percentage of their mean.
    {.sCodigo = "DESBALANCE_I", .iLectura = 2, .iEscritura = 1, .iTipoValor = 4, .iModoLectura = 14},
    {.sCodigo = "DESBALANCE_V", .iLectura = 2, .iEscritura = 1, .iTipoValor = 4, .iModoLectura = 14},
    {.sCodigo = "DESBALANCE_I_%", .iLectura = 2, .iEscritura = 1, .iTipoValor = 4, .iModoLectura = 14},
    {.sCodigo = "DESBALANCE_V_%", .iLectura = 2, .iEscritura = 1, .iTipoValor = 4, .iModoLectura = 14},
};

} // namespace

// The view covers the whole static array, so it stays valid for the rest of the run. Its length
// comes from the initializer list, so adding or removing a row needs no count updated anywhere.
std::span<const tFila> faFilasTablaD() { return aTablaD; }

} // namespace formatos

// Global entry point for table D. It hands every row of the table to formatos::fbBuscarYAplicar in
// a single call, taking them through the same view that faFilasTablaD gives other callers.
void srTablaFormatosD()
{
    formatos::fbBuscarYAplicar(formatos::faFilasTablaD());
}
