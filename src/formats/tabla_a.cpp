// Format table A: the model list, the model-variant fields of the configuration word, numeric and
// device-state codes, time-switch and fault-record fields, event-record fields and voltage-fault
// flags.
#include "formats/fila.h"
#include "formats/formato.h"

namespace formatos {
namespace {

// Rows that show a text when the value matches none of their options name it through this alias.
// Not every row uses it: F4 takes kEncriptado and E15.4 gives its own literal. Whatever a row
// names here is the text the driver later copies into the property's sTextoFueraDeRango.
constexpr const char *FDR = kFueraDeRango;

// Rows are keyed by the code in sCodigoFormato. The "F1.<model>.<letter>" rows are reached only
// through fsCodigoFormatoModelo, which turns "F1.n" into letter 'A'+n and only while n is below
// that model's part count. For example, device type 12 with property code "F1.2" becomes
// "F1.ZR3.C", which reads bits 5..6 with aIdiomaZR3. Each model's letters here run from A up to
// its part count there: ZR3 has four, A to D, and ZMR has five, A to E. A new letter row is
// therefore unreachable until the matching iPartes grows. Types 10 and 16 both land on the ZKA_T
// rows. Type 1 reaches only "F1.ZR1.A", and only from a bare "F1".
constexpr tFila aTablaA[] = {
    // Model list.
    {.sCodigo = "F0", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aModelos, .sFueraDeRango = FDR},

    // Model-variant fields of the configuration word: one row per model and field letter.
    {.sCodigo = "F1.ZR1.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 2), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZR1, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR1+.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 2), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZR2, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR1+.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(5, 6), .sSufijo = ".Idioma", .aOpciones = aIdioma3, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR2.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 2), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZR2, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR2.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(5, 6), .sSufijo = ".Idioma", .aOpciones = aIdioma3, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR2.C", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(7, 7), .sSufijo = ".RTC", .aOpciones = aRTC, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR2_LN.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 2), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZR2LN, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR2_LN.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(5, 6), .sSufijo = ".Idioma", .aOpciones = aIdioma3, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR2_LN.C", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(7, 7), .sSufijo = ".RTC", .aOpciones = aRTC, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZKA_T.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 2), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZKAT, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZKA_T.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(3, 5), .sSufijo = ".Corriente", .aOpciones = aCorrienteZKAT, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZKA_S.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 2), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZKAS, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZKA_S.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(3, 5), .sSufijo = ".Corriente", .aOpciones = aCorrienteZKAS, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR3.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 2), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZR3, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR3.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(3, 4), .sSufijo = ".Corriente", .aOpciones = aCorrienteZR3, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR3.C", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(5, 6), .sSufijo = ".Idioma", .aOpciones = aIdiomaZR3, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR3.D", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(7, 7), .sSufijo = ".RTC", .aOpciones = aRTC, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR3_MV.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 1), .sSufijo = ".Voltaje", .aOpciones = aVoltajeMV, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR3_MV.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(3, 4), .sSufijo = ".Corriente", .aOpciones = aCorrienteZR3, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR3_MV.C", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(5, 6), .sSufijo = ".Idioma", .aOpciones = aIdioma2, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZR3_MV.D", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(7, 7), .sSufijo = ".RTC", .aOpciones = aRTC, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZMR.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 1), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZMR, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZMR.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(2, 4), .sSufijo = ".Corriente", .aOpciones = aCorrienteZMR, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZMR.C", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(5, 5), .sSufijo = ".Idioma", .aOpciones = aIdiomaBit, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZMR.D", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(6, 6), .sSufijo = ".Ctl Horario", .aOpciones = aCtlHorario, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZMR.E", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(7, 7), .sSufijo = ".Ctl Temp", .aOpciones = aCtlTemp, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZWB.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 1), .sSufijo = ".Voltaje", .aOpciones = aVoltajeMV, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZWB.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(2, 4), .sSufijo = ".Corriente", .aOpciones = aCorrienteZWB, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZWB.C", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(5, 6), .sSufijo = ".Idioma", .aOpciones = aIdioma2, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZWBT.A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 1), .sSufijo = ".Voltaje", .aOpciones = aVoltajeZWBT, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZWBT.B", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(2, 4), .sSufijo = ".Corriente", .aOpciones = aCorrienteZWBT, .sFueraDeRango = FDR},
    {.sCodigo = "F1.ZWBT.C", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(5, 5), .sSufijo = ".Idioma", .aOpciones = aIdiomaBit, .sFueraDeRango = FDR},

    // Numeric and device-state codes.
    {.sCodigo = "F2", .iLectura = 2, .iEscritura = 0, .iTipoValor = 4, .iModoLectura = 12},
    {.sCodigo = "F3", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12},
    {.sCodigo = "F4", .iLectura = 16, .iEscritura = 16, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aProteccion, .sFueraDeRango = kEncriptado},
    {.sCodigo = "F5", .iLectura = 1, .iEscritura = 1, .iTipoValor = 4, .iModoLectura = 14},
    {.sCodigo = "F6", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 7)},
    {.sCodigo = "F7", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12},
    {.sCodigo = "F8", .iLectura = 1, .iEscritura = 1, .iTipoValor = 3, .iModoLectura = 13},
    {.sCodigo = "F8R", .iLectura = 1, .iEscritura = 1, .iTipoValor = 5, .iModoLectura = 15},
    {.sCodigo = "F9", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12},
    {.sCodigo = "F9_TEMP", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12},
    {.sCodigo = "F10", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aEstadoF10, .sFueraDeRango = FDR},
    {.sCodigo = "F10A", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 12,
     .aOpciones = aEstadoF10A, .sFueraDeRango = FDR},

    // Time switch: on and off times, then the day flags of the second register's high byte.
    {.sCodigo = "F11.0", .iLectura = 1, .iEscritura = 1, .iTipoValor = 3, .iModoLectura = 13,
     .bits = Campo(0, 5), .sSufijo = ".ON Minutos"},
    {.sCodigo = "F11.1", .iLectura = 1, .iEscritura = 1, .iTipoValor = 3, .iModoLectura = 13,
     .bits = Campo(6, 10), .sSufijo = ".ON Hora"},
    {.sCodigo = "F11.2", .iLectura = 1, .iEscritura = 1, .iTipoValor = 3, .iModoLectura = 13,
     .bits = Campo(11, 16), .sSufijo = ".OFF Minutos"},
    {.sCodigo = "F11.3", .iLectura = 1, .iEscritura = 1, .iTipoValor = 3, .iModoLectura = 13,
     .bits = Campo(17, 21), .sSufijo = ".OFF Hora"},
    {.sCodigo = "F11.4", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(24), .sSufijo = ".Lun"},
    {.sCodigo = "F11.5", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(25), .sSufijo = ".Mar"},
    {.sCodigo = "F11.6", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(26), .sSufijo = ".Mie"},
    {.sCodigo = "F11.7", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(27), .sSufijo = ".Jue"},
    {.sCodigo = "F11.8", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(28), .sSufijo = ".Vie"},
    {.sCodigo = "F11.9", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(29), .sSufijo = ".Sáb"},
    {.sCodigo = "F11.10", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(30), .sSufijo = ".Dom"},
    {.sCodigo = "F11.11", .iLectura = 32, .iEscritura = 32, .iTipoValor = 1, .iModoLectura = 13,
     .bits = Bit(31), .sSufijo = ".Fer"},

    // Fault record: eight fields over five registers, read as a block.
    {.sCodigo = "F12.0", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 7), .sSufijo = ".Tipo De Falla", .aOpciones = aTiposFalla, .sFueraDeRango = FDR},
    {.sCodigo = "F12.1", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(8, 23), .sSufijo = ".Magnitud"},
    {.sCodigo = "F12.2", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(24, 31), .sSufijo = ".Fase"},
    {.sCodigo = "F12.3", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(32, 39), .sSufijo = ".Día"},
    {.sCodigo = "F12.4", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(40, 47), .sSufijo = ".Mes"},
    {.sCodigo = "F12.5", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(48, 55), .sSufijo = ".Hora"},
    {.sCodigo = "F12.6", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(56, 63), .sSufijo = ".Minuto"},
    {.sCodigo = "F12.7", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(64, 79), .sSufijo = ".Duración (min)"},

    // Day and month in one register.
    {.sCodigo = "F13.0", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(0, 7), .sSufijo = ".Día", .iBloque = 20},
    {.sCodigo = "F13.1", .iLectura = 1, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 12,
     .bits = Campo(8, 15), .sSufijo = ".Mes", .iBloque = 20},

    // Fault count and history pointer.
    {.sCodigo = "F14.0", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 7), .sSufijo = ".CANTIDAD"},
    {.sCodigo = "F14.1", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(8, 15), .sSufijo = ".PUNTERO"},

    // Voltage-fault record: type in the top four bits, value, duration.
    {.sCodigo = "F15.0", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(12, 15), .sSufijo = ".Tipo", .aOpciones = aTiposFallaVoltaje, .sFueraDeRango = FDR},
    {.sCodigo = "F15.1", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 9), .sSufijo = ".Valor"},
    {.sCodigo = "F15.2", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(10, 11), .sSufijo = ".Duración"},

    // Event-log entry: a word (type, value, state) and a pair (date, time, duration) 22 registers on.
    {.sCodigo = "E15.0", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Apagado, .sSufijo = ".Fecha", .bSinOpciones = true, .iDesplazamientoRegistro = 22},
    {.sCodigo = "E15.1", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Apagado, .sSufijo = ".Hora", .bSinOpciones = true, .iDesplazamientoRegistro = 22},
    {.sCodigo = "E15.2", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(12, 15), .sSufijo = ".Tipo", .aOpciones = aTiposEvento, .sFueraDeRango = FDR},
    {.sCodigo = "E15.3", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 15), .sSufijo = ".Valor"},
    {.sCodigo = "E15.4", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(10, 11), .sSufijo = ".Estado De La Falla", .aOpciones = aEstadoFalla,
     .sFueraDeRango = ""},
    {.sCodigo = "E15.5", .iLectura = 1, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(20, 31), .sSufijo = ".Duración (min)", .iDesplazamientoRegistro = 22,
     .bEncadenarAnterior = true, .iMultiplicadorEncadenado = 4096},
    {.sCodigo = "E15A.0", .iLectura = 16, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(12, 15), .sSufijo = ".Tipo", .aOpciones = aTiposEvento, .sFueraDeRango = FDR},
    {.sCodigo = "E15A.1", .iLectura = 8, .iEscritura = 0, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Campo(0, 15), .sSufijo = ".Valor"},

    // Entry of date, time and duration.
    {.sCodigo = "F16.0", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Apagado, .sSufijo = ".Fecha", .bSinOpciones = true},
    {.sCodigo = "F16.1", .iLectura = 8, .iEscritura = 1, .iTipoValor = 2, .iModoLectura = 16,
     .bits = Apagado, .sSufijo = ".Hora", .bSinOpciones = true},
    {.sCodigo = "F16.2", .iLectura = 1, .iEscritura = 1, .iTipoValor = 4, .iModoLectura = 16,
     .bits = Campo(20, 31), .sSufijo = ".Duración"},

    // Voltage-fault flags.
    {.sCodigo = "F17.0", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(0), .sSufijo = ".Frecuencia"},
    {.sCodigo = "F17.1", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(1), .sSufijo = ".Fase Invertida-PR"},
    {.sCodigo = "F17.2", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(2), .sSufijo = ".Fase Perdida de Tension-VSP"},
    {.sCodigo = "F17.3", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(3), .sSufijo = ".Desbalance de Tension-VUB"},
    {.sCodigo = "F17.4", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(4), .sSufijo = ".Voltaje Bajo"},
    {.sCodigo = "F17.5", .iLectura = 32, .iEscritura = 0, .iTipoValor = 1, .iModoLectura = 12,
     .bits = Bit(5), .sSufijo = ".Voltaje Alto"},
};

} // namespace

// Hands the rows out as a span over the constexpr array. The array has static storage, so the span
// stays valid for the whole run and no rows are copied. This accessor is the only way the array,
// kept in an anonymous namespace, is reached outside this file.
std::span<const tFila> faFilasTablaA() { return aTablaA; }

} // namespace formatos

// srAsignarFormato calls this first on every pass, before tables B, C and D. By then it has reset
// the shared result variables and applied the model-variant remapping to sCodigoFormato. The reset
// happens once, before the first pass only. On a re-dispatch pass, anything an earlier pass wrote
// stays in the shared variables unless a table overwrites it. Rows here therefore run after
// earlier passes' results, not from a clean start.
void srTablaFormatosA()
{
    // The table's rows are passed to the shared lookup routine. Any return value is dropped.
    // srAsignarFormato sees the outcome only through the shared variables it copies onto the
    // property after the last pass: iControlLecturaFormato, the bit range, the options, and the
    // rest.
    formatos::fbBuscarYAplicar(formatos::faFilasTablaA());
}
