// Format table C: the fault-history records, whose fields are renamed, placed in their record and
// sent through the tables again on a base code; the three-register fault value and the weekly
// time switches of that family.
#include "formats/fila.h"
#include "formats/formato.h"

#include <QByteArray>
#include <deque>
#include <vector>

namespace formatos {
namespace {

// Re-map rows set only a name, a register offset, a base code and a few flags, leaving iLectura,
// iEscritura and the rest at tFila's defaults. A field's position is its iDesplazamiento, not its
// place in the list. In F57 the offsets do not rise with the rows: F57.11 sits at offset 24 while
// F57.12 sits at 15. F47B.0 and F47B.1 both use offset 0 through two different bases, one of them
// with bModoLectura12. F47A.4, F47B.1 and F57.1 name F47A_4_A, whose row is defined in this same
// table.
constexpr tFila aTablaC[] = {
    // Record F47A (re-map rows): every field addressed from the group's first record.
    {.sCodigo = "F47A.0", .iOrdinal = 0, .iDesplazamiento = 3, .sNombreNuevo = "Fecha",
     .sCodigoBase = "T4", .bDireccionDeBase = true},
    {.sCodigo = "F47A.1", .iOrdinal = 1, .iDesplazamiento = 5, .sNombreNuevo = "Hora",
     .sCodigoBase = "T1A", .bDireccionDeBase = true},
    {.sCodigo = "F47A.2", .iOrdinal = 2, .iDesplazamiento = 0, .sNombreNuevo = "Tipo de Falla",
     .sCodigoBase = "F51A", .bDireccionDeBase = true},
    {.sCodigo = "F47A.3", .iOrdinal = 3, .iDesplazamiento = 7, .sNombreNuevo = "Duración (min)",
     .sCodigoBase = "F7", .bDireccionDeBase = true},
    {.sCodigo = "F47A.4", .iOrdinal = 4, .iDesplazamiento = 0, .sNombreNuevo = "Valor",
     .sCodigoBase = "F47A_4_A", .bDireccionDeBase = true},

    // Fault value: kind, value and line code in three registers, shown as one text.
    {.sCodigo = "F47A_4_A", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 47), .iBloque = 20},

    // Record F47B (re-map rows): the fault and the settings in force, then the alarm word, split
    // into its flags, then the relay's state and measurements. Registers +64 to +79 hold no field.
    {.sCodigo = "F47B.0", .iOrdinal = 1, .iDesplazamiento = 0, .sNombreNuevo = "Código De La Falla",
     .sCodigoBase = "F51A", .bModoLectura12 = true},
    {.sCodigo = "F47B.1", .iOrdinal = 1, .iDesplazamiento = 0, .sNombreNuevo = "Valor",
     .sCodigoBase = "F47A_4_A"},
    {.sCodigo = "F47B.2", .iOrdinal = 3, .iDesplazamiento = 3, .sNombreNuevo = "Día",
     .sCodigoBase = "T4"},
    {.sCodigo = "F47B.3", .iOrdinal = 4, .iDesplazamiento = 5, .sNombreNuevo = "Hora",
     .sCodigoBase = "T1A"},
    {.sCodigo = "F47B.4", .iOrdinal = 5, .iDesplazamiento = 7, .sNombreNuevo = "Duración",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.5", .iOrdinal = 6, .iDesplazamiento = 9, .sNombreNuevo = "Voltaje Nominal",
     .sCodigoBase = "F46"},
    {.sCodigo = "F47B.6", .iOrdinal = 7, .iDesplazamiento = 10, .sNombreNuevo = "Voltaje Bajo",
     .sCodigoBase = "F35"},
    {.sCodigo = "F47B.7", .iOrdinal = 8, .iDesplazamiento = 11, .sNombreNuevo = "Voltaje Alto",
     .sCodigoBase = "F36"},
    {.sCodigo = "F47B.8", .iOrdinal = 9, .iDesplazamiento = 12, .sNombreNuevo = "Desbalance De Voltaje",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.9", .iOrdinal = 10, .iDesplazamiento = 13, .sNombreNuevo = "Ajuste De Frecuencia",
     .sCodigoBase = "F42"},
    {.sCodigo = "F47B.10", .iOrdinal = 11, .iDesplazamiento = 14, .sNombreNuevo = "Ajuste De Corriemiento De Frecuencia",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.11", .iOrdinal = 12, .iDesplazamiento = 15, .sNombreNuevo = "Tiempo Mínimo De Apagado",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.12", .iOrdinal = 13, .iDesplazamiento = 16, .sNombreNuevo = "Tiempo De Desconexión Por Voltaje",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.13", .iOrdinal = 14, .iDesplazamiento = 17, .sNombreNuevo = "Tiempo De Conexión Por Voltaje",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.14", .iOrdinal = 15, .iDesplazamiento = 20, .sNombreNuevo = "Corriente Nominal",
     .sCodigoBase = "F39"},
    {.sCodigo = "F47B.15", .iOrdinal = 16, .iDesplazamiento = 21, .sNombreNuevo = "Sobrecarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.16", .iOrdinal = 17, .iDesplazamiento = 22, .sNombreNuevo = "Tiempo De Conexión Por Sobrecarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.17", .iOrdinal = 18, .iDesplazamiento = 23, .sNombreNuevo = "Opción Subcarga",
     .sCodigoBase = "F52"},
    {.sCodigo = "F47B.18", .iOrdinal = 19, .iDesplazamiento = 24, .sNombreNuevo = "Tercera Falla",
     .sCodigoBase = "F52"},
    {.sCodigo = "F47B.19", .iOrdinal = 20, .iDesplazamiento = 25, .sNombreNuevo = "Arranques Por Hora",
     .sCodigoBase = "F52"},
    {.sCodigo = "F47B.20", .iOrdinal = 21, .iDesplazamiento = 27, .sNombreNuevo = "Ajuste De Subcarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.21", .iOrdinal = 22, .iDesplazamiento = 28, .sNombreNuevo = "Tiempo De Desconexión Por Subcarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.22", .iOrdinal = 23, .iDesplazamiento = 29, .sNombreNuevo = "Tiempo De Conexión Por Subcarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.23", .iOrdinal = 24, .iDesplazamiento = 31, .sNombreNuevo = "Número De Arranques Por Hora",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.24", .iOrdinal = 25, .iDesplazamiento = 32, .sNombreNuevo = "Opción Temperatura",
     .sCodigoBase = "F52"},
    {.sCodigo = "F47B.25", .iOrdinal = 26, .iDesplazamiento = 33, .sNombreNuevo = "Temperatura Mínima",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.26", .iOrdinal = 27, .iDesplazamiento = 34, .sNombreNuevo = "Temperatura Máxima",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.27", .iOrdinal = 28, .iDesplazamiento = 35, .sNombreNuevo = "Alarma",
     .sCodigoBase = "F51", .bSepararAlarma = true},
    {.sCodigo = "F47B.28", .iOrdinal = 43, .iDesplazamiento = 36, .sNombreNuevo = "Tiempo De Conexión",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.29", .iOrdinal = 44, .iDesplazamiento = 37, .sNombreNuevo = "Estado Del Relé",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.30", .iOrdinal = 45, .iDesplazamiento = 38, .sNombreNuevo = "Modo De Rearme",
     .sCodigoBase = "F19"},
    {.sCodigo = "F47B.31", .iOrdinal = 46, .iDesplazamiento = 39, .sNombreNuevo = "Control On/Off",
     .sCodigoBase = "F10"},
    {.sCodigo = "F47B.32", .iOrdinal = 47, .iDesplazamiento = 40, .sNombreNuevo = "Arranque Total",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.33", .iOrdinal = 48, .iDesplazamiento = 41, .sNombreNuevo = "Contador De Arranque Forzado",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.34", .iOrdinal = 49, .iDesplazamiento = 42, .sNombreNuevo = "Frecuencia",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.35", .iOrdinal = 50, .iDesplazamiento = 43, .sNombreNuevo = "Periodo",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.36", .iOrdinal = 51, .iDesplazamiento = 44, .sNombreNuevo = "VL1L2",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.37", .iOrdinal = 52, .iDesplazamiento = 45, .sNombreNuevo = "VL2L3",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.38", .iOrdinal = 53, .iDesplazamiento = 46, .sNombreNuevo = "VL3L1",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.39", .iOrdinal = 54, .iDesplazamiento = 47, .sNombreNuevo = "Voltaje Promedio",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.40", .iOrdinal = 55, .iDesplazamiento = 48, .sNombreNuevo = "IA",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.41", .iOrdinal = 56, .iDesplazamiento = 49, .sNombreNuevo = "IB",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.42", .iOrdinal = 57, .iDesplazamiento = 50, .sNombreNuevo = "IC",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.43", .iOrdinal = 58, .iDesplazamiento = 51, .sNombreNuevo = "Corriente Promedio",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.44", .iOrdinal = 59, .iDesplazamiento = 52, .sNombreNuevo = "Factor De Potencia",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.45", .iOrdinal = 60, .iDesplazamiento = 53, .sNombreNuevo = "Capacidad De Temperatura",
     .sCodigoBase = "F7"},
    {.sCodigo = "F47B.46", .iOrdinal = 61, .iDesplazamiento = 54, .sNombreNuevo = "Potencia Real",
     .sCodigoBase = "F45"},
    {.sCodigo = "F47B.47", .iOrdinal = 62, .iDesplazamiento = 55, .sNombreNuevo = "Potencia Aparente",
     .sCodigoBase = "F45"},
    {.sCodigo = "F47B.48", .iOrdinal = 63, .iDesplazamiento = 56, .sNombreNuevo = "Acumulador De Energía",
     .sCodigoBase = "F8"},
    {.sCodigo = "F47B.49", .iOrdinal = 64, .iDesplazamiento = 58, .sNombreNuevo = "Acumulador De Horas De Operación",
     .sCodigoBase = "F8"},
    {.sCodigo = "F47B.50", .iOrdinal = 65, .iDesplazamiento = 60, .sNombreNuevo = "Acumulador De Capacidad Térmica",
     .sCodigoBase = "F5"},
    {.sCodigo = "F47B.51", .iOrdinal = 66, .iDesplazamiento = 62, .sNombreNuevo = "Temperatura",
     .sCodigoBase = "F9"},
    {.sCodigo = "F47B.52", .iOrdinal = 67, .iDesplazamiento = 63, .sNombreNuevo = "Clase Dinámica",
     .sCodigoBase = "F7"},

    // Weekly time switches F48 and F48A: identical fields, different lengths.
    {.sCodigo = "F48.0", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Apagado, .sSufijo = ".ON Hora/Min", .iBloque = 20},
    {.sCodigo = "F48.1", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Apagado, .sSufijo = ".OFF Hora/Min", .iBloque = 20},
    {.sCodigo = "F48.2", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(0), .sSufijo = ".Lun"},
    {.sCodigo = "F48.3", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(1), .sSufijo = ".Mar"},
    {.sCodigo = "F48.4", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(2), .sSufijo = ".Mie"},
    {.sCodigo = "F48.5", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(3), .sSufijo = ".Jue"},
    {.sCodigo = "F48.6", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(4), .sSufijo = ".Vie"},
    {.sCodigo = "F48.7", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(5), .sSufijo = ".Sáb"},
    {.sCodigo = "F48.8", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(6), .sSufijo = ".Dom"},
    {.sCodigo = "F48.9", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(7), .sSufijo = ".Fer"},
    {.sCodigo = "F48A.0", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Apagado, .sSufijo = ".ON Hora/Min", .iBloque = 20},
    {.sCodigo = "F48A.1", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Apagado, .sSufijo = ".OFF Hora/Min", .iBloque = 20},
    {.sCodigo = "F48A.2", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(0), .sSufijo = ".Lun"},
    {.sCodigo = "F48A.3", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(1), .sSufijo = ".Mar"},
    {.sCodigo = "F48A.4", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(2), .sSufijo = ".Mie"},
    {.sCodigo = "F48A.5", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(3), .sSufijo = ".Jue"},
    {.sCodigo = "F48A.6", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(4), .sSufijo = ".Vie"},
    {.sCodigo = "F48A.7", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(5), .sSufijo = ".Sáb"},
    {.sCodigo = "F48A.8", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(6), .sSufijo = ".Dom"},
    {.sCodigo = "F48A.9", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(7), .sSufijo = ".Fer"},

    // Record F57 (re-map rows): as F47B with more settings and relay state, and an alarm word of
    // eighteen flags. Several fields share an ordinal.
    {.sCodigo = "F57.0", .iOrdinal = 1, .iDesplazamiento = 0, .sNombreNuevo = "Codigo De La Falla",
     .sCodigoBase = "F51A", .bModoLectura12 = true},
    {.sCodigo = "F57.1", .iOrdinal = 1, .iDesplazamiento = 0, .sNombreNuevo = "Valor",
     .sCodigoBase = "F47A_4_A"},
    {.sCodigo = "F57.2", .iOrdinal = 3, .iDesplazamiento = 3, .sNombreNuevo = "Día",
     .sCodigoBase = "T4"},
    {.sCodigo = "F57.3", .iOrdinal = 4, .iDesplazamiento = 5, .sNombreNuevo = "Hora",
     .sCodigoBase = "T1A"},
    {.sCodigo = "F57.4", .iOrdinal = 5, .iDesplazamiento = 7, .sNombreNuevo = "Duración",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.5", .iOrdinal = 6, .iDesplazamiento = 9, .sNombreNuevo = "Voltaje Nominal",
     .sCodigoBase = "F46"},
    {.sCodigo = "F57.6", .iOrdinal = 7, .iDesplazamiento = 10, .sNombreNuevo = "Voltaje Bajo",
     .sCodigoBase = "F35"},
    {.sCodigo = "F57.7", .iOrdinal = 8, .iDesplazamiento = 11, .sNombreNuevo = "Voltaje Alto",
     .sCodigoBase = "F36"},
    {.sCodigo = "F57.8", .iOrdinal = 9, .iDesplazamiento = 12, .sNombreNuevo = "Desbalance De Voltaje",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.9", .iOrdinal = 10, .iDesplazamiento = 13, .sNombreNuevo = "Ajuste De Frecuencia",
     .sCodigoBase = "F42"},
    {.sCodigo = "F57.10", .iOrdinal = 11, .iDesplazamiento = 14, .sNombreNuevo = "Ajuste De Corriemiento De Frecuencia",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.11", .iOrdinal = 12, .iDesplazamiento = 24, .sNombreNuevo = "Tiempo Mínimo De Apagado",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.12", .iOrdinal = 13, .iDesplazamiento = 15, .sNombreNuevo = "Tiempo De Desconexión Por Voltaje",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.13", .iOrdinal = 14, .iDesplazamiento = 16, .sNombreNuevo = "Tiempo De Conexión Por Voltaje",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.14", .iOrdinal = 15, .iDesplazamiento = 19, .sNombreNuevo = "Corriente Nominal",
     .sCodigoBase = "F39"},
    {.sCodigo = "F57.15", .iOrdinal = 15, .iDesplazamiento = 20, .sNombreNuevo = "Clase del Motor",
     .sCodigoBase = "F39"},
    {.sCodigo = "F57.16", .iOrdinal = 16, .iDesplazamiento = 21, .sNombreNuevo = "Sobrecarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.17", .iOrdinal = 17, .iDesplazamiento = 22, .sNombreNuevo = "Tiempo De Conexión Por Sobrecarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.18", .iOrdinal = 18, .iDesplazamiento = 23, .sNombreNuevo = "Opción Subcarga",
     .sCodigoBase = "F52"},
    {.sCodigo = "F57.19", .iOrdinal = 19, .iDesplazamiento = 27, .sNombreNuevo = "Tercera Falla",
     .sCodigoBase = "F52"},
    {.sCodigo = "F57.20", .iOrdinal = 20, .iDesplazamiento = 28, .sNombreNuevo = "Arranques Por Hora",
     .sCodigoBase = "F52"},
    {.sCodigo = "F57.21", .iOrdinal = 20, .iDesplazamiento = 25, .sNombreNuevo = "Larga Aceleración (Alta Inercia)",
     .sCodigoBase = "F52"},
    {.sCodigo = "F57.22", .iOrdinal = 20, .iDesplazamiento = 26, .sNombreNuevo = "Rotor Bloqueado",
     .sCodigoBase = "F52"},
    {.sCodigo = "F57.23", .iOrdinal = 21, .iDesplazamiento = 34, .sNombreNuevo = "Ajuste Subcarga (Factor de Potencia)",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.24", .iOrdinal = 21, .iDesplazamiento = 35, .sNombreNuevo = "Ajuste Subcarga (Corriente Nominal)",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.25", .iOrdinal = 21, .iDesplazamiento = 36, .sNombreNuevo = "Ajuste de Tiempo de Larga Aceleración",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.26", .iOrdinal = 22, .iDesplazamiento = 30, .sNombreNuevo = "Tipo de Subcarga",
     .sCodigoBase = "F_TIPO_SUBCARGA"},
    {.sCodigo = "F57.27", .iOrdinal = 22, .iDesplazamiento = 31, .sNombreNuevo = "Tiempo De Desconexión Por Subcarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.28", .iOrdinal = 23, .iDesplazamiento = 32, .sNombreNuevo = "Tiempo De Conexión Por Subcarga",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.29", .iOrdinal = 24, .iDesplazamiento = 37, .sNombreNuevo = "Número De Arranques Por Hora",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.30", .iOrdinal = 25, .iDesplazamiento = 38, .sNombreNuevo = "Opción Temperatura",
     .sCodigoBase = "F52"},
    {.sCodigo = "F57.31", .iOrdinal = 26, .iDesplazamiento = 39, .sNombreNuevo = "Temperatura Mínima",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.32", .iOrdinal = 27, .iDesplazamiento = 40, .sNombreNuevo = "Temperatura Máxima",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.33", .iOrdinal = 28, .iDesplazamiento = 41, .sNombreNuevo = "Alarma",
     .sCodigoBase = "F58", .bSepararAlarma = true},
    {.sCodigo = "F57.34", .iOrdinal = 43, .iDesplazamiento = 43, .sNombreNuevo = "Tiempo De Conexión",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.35", .iOrdinal = 43, .iDesplazamiento = 44, .sNombreNuevo = "Modo del Relé Auxiliar",
     .sCodigoBase = "F_MODO_RELE_AUXILIAR"},
    {.sCodigo = "F57.36", .iOrdinal = 44, .iDesplazamiento = 45, .sNombreNuevo = "Estado Del Relé",
     .sCodigoBase = "F_RELE"},
    {.sCodigo = "F57.37", .iOrdinal = 44, .iDesplazamiento = 46, .sNombreNuevo = "Estado Del Relé Auxiliar",
     .sCodigoBase = "F_RELE"},
    {.sCodigo = "F57.38", .iOrdinal = 45, .iDesplazamiento = 47, .sNombreNuevo = "Modo De Rearme",
     .sCodigoBase = "F19"},
    {.sCodigo = "F57.39", .iOrdinal = 46, .iDesplazamiento = 48, .sNombreNuevo = "Control On/Off",
     .sCodigoBase = "F10"},
    {.sCodigo = "F57.40", .iOrdinal = 47, .iDesplazamiento = 49, .sNombreNuevo = "Entrada Digital 1",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.41", .iOrdinal = 47, .iDesplazamiento = 50, .sNombreNuevo = "Entrada Digital 2",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.42", .iOrdinal = 47, .iDesplazamiento = 51, .sNombreNuevo = "Arranque Total",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.43", .iOrdinal = 48, .iDesplazamiento = 52, .sNombreNuevo = "Contador De Arranque Forzado",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.44", .iOrdinal = 49, .iDesplazamiento = 53, .sNombreNuevo = "Frecuencia",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.45", .iOrdinal = 50, .iDesplazamiento = 54, .sNombreNuevo = "Periodo",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.46", .iOrdinal = 51, .iDesplazamiento = 55, .sNombreNuevo = "VL1L2",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.47", .iOrdinal = 52, .iDesplazamiento = 56, .sNombreNuevo = "VL2L3",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.48", .iOrdinal = 53, .iDesplazamiento = 57, .sNombreNuevo = "VL3L1",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.49", .iOrdinal = 54, .iDesplazamiento = 58, .sNombreNuevo = "Voltaje Promedio",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.50", .iOrdinal = 55, .iDesplazamiento = 59, .sNombreNuevo = "IA",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.51", .iOrdinal = 56, .iDesplazamiento = 60, .sNombreNuevo = "IB",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.52", .iOrdinal = 57, .iDesplazamiento = 61, .sNombreNuevo = "IC",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.53", .iOrdinal = 58, .iDesplazamiento = 62, .sNombreNuevo = "Corriente Promedio",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.54", .iOrdinal = 59, .iDesplazamiento = 63, .sNombreNuevo = "Factor De Potencia",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.55", .iOrdinal = 60, .iDesplazamiento = 64, .sNombreNuevo = "Capacidad De Temperatura",
     .sCodigoBase = "F7"},
    {.sCodigo = "F57.56", .iOrdinal = 61, .iDesplazamiento = 65, .sNombreNuevo = "Potencia Real",
     .sCodigoBase = "F45"},
    {.sCodigo = "F57.57", .iOrdinal = 62, .iDesplazamiento = 66, .sNombreNuevo = "Potencia Aparente",
     .sCodigoBase = "F45"},
    {.sCodigo = "F57.58", .iOrdinal = 63, .iDesplazamiento = 67, .sNombreNuevo = "Acumulador De Energía",
     .sCodigoBase = "F8"},
    {.sCodigo = "F57.59", .iOrdinal = 64, .iDesplazamiento = 69, .sNombreNuevo = "Acumulador De Horas De Operación",
     .sCodigoBase = "F8"},
    {.sCodigo = "F57.60", .iOrdinal = 65, .iDesplazamiento = 71, .sNombreNuevo = "Acumulador De Capacidad Térmica",
     .sCodigoBase = "F5"},
    {.sCodigo = "F57.61", .iOrdinal = 66, .iDesplazamiento = 73, .sNombreNuevo = "Temperatura",
     .sCodigoBase = "F9"},
    {.sCodigo = "F57.62", .iOrdinal = 67, .iDesplazamiento = 74, .sNombreNuevo = "Clase Dinámica",
     .sCodigoBase = "F7"},
};

// Rows added by tests, with their own copies of every text and option.
struct tFilasPrueba {
    // Owns a copy of every text the test rows point to. A deque is used because adding at its end
    // never moves existing elements. The constData pointer handed out for an earlier text
    // therefore keeps pointing into a live QByteArray while more texts are added. A vector could
    // reallocate its elements on growth and move those buffers' owners.
    std::deque<QByteArray> aTextos;
    // Owns the option lists of test rows, one vector for each added row that has options. A stored
    // row's aOpciones refers to one of these vectors. The deque keeps each vector in place, and no
    // vector is changed after it is stored.
    std::deque<std::vector<tOpcion>> aListas;
    // The test rows themselves, stored by value in the order they were added. Their non-null text
    // fields and non-empty option lists refer into aTextos and aListas, not into the caller's
    // memory.
    std::vector<tFila> aFilas;

    // Stores a new copy of s and returns a pointer to its bytes. Nothing is shared between calls,
    // so copying the text "Valor" twice stores two separate entries.
    const char *fsCopia(const char *s)
    {
        // A null text stays null. Optional fields the caller left unset, such as sCodigo2 on most
        // rows, are not given a stored copy.
        if (!s)
            return nullptr;
        // QByteArray copies the characters up to the terminating zero, so the caller's buffer may
        // be freed as soon as this returns.
        aTextos.emplace_back(s);
        // The pointer stays valid until srQuitarFilasPrueba clears aTextos. The stored QByteArray
        // is never modified afterwards, so its buffer is not reallocated.
        return aTextos.back().constData();
    }
};

// Returns the single shared store of test rows. The function-local static is built on the first
// call, from whichever function reaches it first. It keeps its rows across calls and across tests
// until srQuitarFilasPrueba empties it.
tFilasPrueba &filasPrueba()
{
    static tFilasPrueba f;
    return f;
}

} // namespace

// View over the fixed rows of table C only. Test rows are kept apart in filasPrueba and are
// searched separately by fpBuscarEnTablas and srTablaFormatosC.
std::span<const tFila> faFilasTablaC() { return aTablaC; }

// Adds a row that fpBuscarEnTablas searches after tables A, B and C and before table D. The row is
// copied, and every text and option list is re-pointed at copies owned by filasPrueba. The caller
// may therefore build the row from temporaries, for example a QByteArray that goes out of scope
// right after the call.
void srAgregarFilaPrueba(const tFila &fila)
{
    tFilasPrueba &t = filasPrueba();
    // Copying the whole row first carries every non-pointer field (bits, offsets, ordinals, flags)
    // over unchanged. Only the fields below that point at caller memory are replaced.
    tFila f = fila;
    // Every text field goes through fsCopia, which leaves nulls as null. A text field added to
    // tFila must be copied here too, or the stored row keeps pointing at the caller's buffer.
    f.sCodigo = t.fsCopia(fila.sCodigo);
    f.sCodigo2 = t.fsCopia(fila.sCodigo2);
    f.sSufijo = t.fsCopia(fila.sSufijo);
    f.sFueraDeRango = t.fsCopia(fila.sFueraDeRango);
    f.sNombreNuevo = t.fsCopia(fila.sNombreNuevo);
    f.sCodigoBase = t.fsCopia(fila.sCodigoBase);
    // An empty list keeps the caller's empty view, which refers to no elements, so no vector is
    // stored for it.
    if (!fila.aOpciones.empty()) {
        std::vector<tOpcion> aLista;
        // Each option keeps its value and gets its own copy of its text. The braces fill lValor
        // first, then sTexto.
        for (const tOpcion &o : fila.aOpciones)
            aLista.push_back({o.lValor, t.fsCopia(o.sTexto)});
        // Moving the vector into the deque keeps its element buffer. The aOpciones taken from
        // back() therefore refers to the stored list, not to the moved-from local.
        t.aListas.push_back(std::move(aLista));
        f.aOpciones = t.aListas.back();
    }
    // Appended after earlier test rows with no check for a repeated code, so adding the same code
    // twice stores two rows.
    t.aFilas.push_back(f);
}

// Empties the store so the next test starts with none of the previous rows. The rows are cleared
// before the texts and lists they point into. After this call, any row pointer from
// fpBuscarEnTablas or text pointer from fsCopia that referred to test data no longer refers to
// live data.
void srQuitarFilasPrueba()
{
    tFilasPrueba &t = filasPrueba();
    t.aFilas.clear();
    t.aListas.clear();
    t.aTextos.clear();
}

// Asks tables A, B and C, then the test rows, then table D, and returns the first row found; the
// loop stops at the first non-null result. A test row is therefore returned only when tables A, B
// and C give no row for the code. When that holds, it is returned ahead of any match in table D.
const tFila *fpBuscarEnTablas(const QString &sCodigo)
{
    // The span over aFilas is made afresh at each call, so it covers every test row added up to
    // this moment, including rows added after earlier lookups.
    for (auto aFilas : {faFilasTablaA(), faFilasTablaB(), faFilasTablaC(),
                        std::span<const tFila>(filasPrueba().aFilas), faFilasTablaD()})
        if (const tFila *p = fpBuscarFila(aFilas, sCodigo))
            return p;
    // Reached only when none of the five tables, fixed or test, gave a row for the code.
    return nullptr;
}

} // namespace formatos

// Runs the table search over table C, then over the test rows only when that first call returns
// false. When table C's search returns true, test rows are not searched. srTablaFormatosB never
// reaches them at all.
void srTablaFormatosC()
{
    // filasPrueba lives in this file's unnamed namespace, so only code here can pass the test rows
    // on. The vector converts to a view of the rows it holds at this moment.
    if (!formatos::fbBuscarYAplicar(formatos::faFilasTablaC()))
        formatos::fbBuscarYAplicar(formatos::filasPrueba().aFilas);
}
