#pragma once
#include <QtGlobal>
#include <span>

// Option lists of the enumerated formats: value and text, in the order the rows store them.
// A list used by several rows is defined once here and named by what it lists; texts are UTF-8.
namespace formatos {

struct tOpcion {
    qint32 lValor;
    const char *sTexto;
};

using tListaOpciones = std::span<const tOpcion>;

// --- Model list and configuration word -------------------------------------------------------

inline constexpr tOpcion aModelos[] = {
    {1, "ZR1"}, {2, "ZR2"}, {3, "ZR2 LN"}, {10, "ZKA"}, {11, "ZKA"}, {12, "ZR3"},
    {13, "ZMRT"}, {14, "ZWBTMV"}, {16, "ZKA"}, {4, "ZR1+"}, {15, "ZWBT"}, {17, "ZR3MV"},
};

inline constexpr tOpcion aVoltajeZR1[] = {
    {1, "120 V"}, {2, "208/220 V"}, {3, "400 V"}, {4, "440/480 V"}, {5, "240 V"},
};
// ZR1+ and ZR2 share this voltage list.
inline constexpr tOpcion aVoltajeZR2[] = {
    {1, "120 V"}, {2, "208/220/240"}, {3, "400 V"}, {4, "440/480 V"},
};
inline constexpr tOpcion aVoltajeZR2LN[] = {{2, "240 V"}, {4, "480 V"}};
inline constexpr tOpcion aVoltajeZKAT[] = {
    {2, "208/220 V"}, {3, "400 V"}, {4, "440/480 V"}, {5, "240 V"},
};
inline constexpr tOpcion aVoltajeZKAS[] = {{1, "120 V"}, {2, "240 V"}};
inline constexpr tOpcion aVoltajeZR3[] = {
    {1, "120 V"}, {2, "208/220/240 V"}, {3, "380 V"}, {4, "440/480 V"},
};
// ZR3_MV and ZWB: one voltage range only.
inline constexpr tOpcion aVoltajeMV[] = {{0, "MV: 200-480 V"}};
inline constexpr tOpcion aVoltajeZMR[] = {{1, "208/220/240 V"}, {2, "400 V"}, {3, "440/480 V"}};
inline constexpr tOpcion aVoltajeZWBT[] = {{1, "208/220/240 V"}, {2, "400 V"}, {3, "480 V"}};

inline constexpr tOpcion aCorrienteZKAT[] = {
    {1, "1~4 A"}, {2, "3.5~12.5 A"}, {3, "10~32 A"}, {4, "25~80 A"},
};
inline constexpr tOpcion aCorrienteZKAS[] = {{1, "1~4 A"}, {2, "3.5~12.5 A"}, {3, "10~32 A"}};
// ZR3 and ZR3_MV share this current list.
inline constexpr tOpcion aCorrienteZR3[] = {{0, "50 A"}, {1, "100 A"}, {2, "180 A"}, {3, "CT"}};
inline constexpr tOpcion aCorrienteZMR[] = {
    {1, "1~4 A"}, {2, "3.5~12.5 A"}, {3, "10~32 A"}, {4, "25~80 A"}, {5, "CT"},
};
inline constexpr tOpcion aCorrienteZWB[] = {
    {1, "4 A"}, {3, "14 A"}, {5, "40 A"}, {2, "100 A"}, {4, "180 A"},
};
inline constexpr tOpcion aCorrienteZWBT[] = {{1, " 4 A"}, {2, "12 A"}, {3, "32 A"}, {4, "80 A"}};

// ZR1+, ZR2 and ZR2_LN: three languages ("Portugues" without accent).
inline constexpr tOpcion aIdioma3[] = {{1, "Español"}, {2, "Inglés"}, {3, "Portugues"}};
inline constexpr tOpcion aIdiomaZR3[] = {{1, "Español"}, {2, "Inglés"}, {3, "Portugués"}};
// ZR3_MV and ZWB.
inline constexpr tOpcion aIdioma2[] = {{1, "Español"}, {2, "Inglés"}};
// ZMR and ZWBT: one bit, English first.
inline constexpr tOpcion aIdiomaBit[] = {{0, "Inglés"}, {1, "Español"}};

inline constexpr tOpcion aRTC[] = {{0, "Sin RTC"}, {1, "Con RTC"}};
inline constexpr tOpcion aCtlHorario[] = {{0, "Sin Ctl Horario"}, {1, "Con Crl Horario"}};
inline constexpr tOpcion aCtlTemp[] = {{0, "Sin Temperatura"}, {1, "Con Temperatura"}};

// --- Numeric and device-state codes ----------------------------------------------------------

inline constexpr tOpcion aProteccion[] = {
    {0, "Param Desproteg/Calib Proteg"},
    {1, "Param Proteg/Calib Proteg"},
    {65535, "Param Proteg/Calib Desproteg"},
};
inline constexpr tOpcion aEstadoF10[] = {
    {0, "ON"}, {1, "OFF FALLA"}, {2, "OFF TIEMPO DE CONEXIÓN"}, {3, "OFF MODBUS"},
    {4, "OFF MANUAL"}, {5, "OFF TERCERA FALLA"}, {6, "OFF HORARIO"},
    {7, "TMP CONEX SOBRECARGA"}, {8, "TMP CONEX SUBCARGA"},
};
inline constexpr tOpcion aEstadoF10A[] = {
    {0, "ON"}, {1, "OFF FALLA"}, {2, "TEMPORIZANDO"}, {3, "OFF MODBUS"},
    {4, "OFF MANUAL"}, {5, "OFF TERCERA FALLA"}, {6, "OFF RELÉ DESVIADO"},
};

// --- Fault records and event log -------------------------------------------------------------

// Fault types with their letter codes: F12.0, M12.2 and M12S.0.
inline constexpr tOpcion aTiposFalla[] = {
    {0, "Falla En Frecuencia"},
    {1, "PR-Fase Invertida"},
    {2, "VSP-Fase Perdida De Tensión"},
    {3, "VUB-Desbalance De Voltaje"},
    {4, "UV-Voltaje Bajo"},
    {5, "OV-Voltaje Alto"},
    {6, "RT-Falla Del Rotor"},
    {7, "PF-Falla Por El Factor De Potencia"},
    {8, "CUB-Desbalance De Corriente"},
    {9, "UC-Subcarga De Corriente"},
    {10, "OL-Sobrecarga De Corriente"},
    {11, "CSP-Fase Perdida De Corriente"},
    {12, "AF-Arranque Forzado"},
    {13, "TEF-Falla Total de Energía"},
};
// The same fault types as F50.2 words them: no letter code on values 1 to 4.
inline constexpr tOpcion aTiposFallaF50[] = {
    {0, "Falla En Frecuencia"},
    {1, "Fase Invertida"},
    {2, "Fase Perdida De Tensión"},
    {3, "Desbalance De Voltaje"},
    {4, "Voltaje Bajo"},
    {5, "OV-Voltaje Alto"},
    {6, "RT-Falla Del Rotor"},
    {7, "PF-Falla Por El Factor De Potencia"},
    {8, "CUB-Desbalance De Corriente"},
    {9, "UC-Subcarga De Corriente"},
    {10, "OL-Sobrecarga De Corriente"},
    {11, "CSP-Fase Perdida De Corriente"},
    {12, "AF-Arranque Forzado"},
    {13, "TEF-Falla Total de Energía"},
};
inline constexpr tOpcion aTiposFallaVoltaje[] = {
    {0, "FREC-Falla de Frecuencia"},
    {1, "PR-Fase Invertida"},
    {2, "VSP3-Fase Perdida L3"},
    {3, "VSP1-Fase Perdida L1"},
    {4, "VSP2-Fase Perdida L2"},
    {5, "VUB-Desbalance de Voltaje"},
    {6, "UV12-Voltaje Bajo Línea L1L2"},
    {7, "UV23-Voltaje Bajo Línea L2L3"},
    {8, "UV31-Voltaje Bajo Línea L3L1"},
    {9, "OV12-Voltaje Alto Línea L1L2"},
    {10, "OV23-Voltaje Alto Línea L2L3"},
    {11, "OV31-Voltaje Alto Línea L3L1"},
    {12, "LN-Perdida de Neutro"},
};
// Event types of the event log: E15.2 and E15A.0.
inline constexpr tOpcion aTiposEvento[] = {
    {0, "Falla de Frecuencia"},
    {1, "Fase Invertida"},
    {2, "Fase Perdida"},
    {3, "Fase Perdida"},
    {4, "Fase Perdida"},
    {5, "Desbalance de Voltaje"},
    {6, "Voltaje Bajo Línea L1L2"},
    {7, "Voltaje Bajo Línea L2L3"},
    {8, "Voltaje Bajo Línea L3L1"},
    {9, "Voltaje Alto Línea L1L2"},
    {10, "Voltaje Alto Línea L2L3"},
    {11, "Voltaje Alto Línea L3L1"},
    {12, "Perdida de Neutro"},
};
inline constexpr tOpcion aEstadoFalla[] = {
    {0, "Falla Finalizada"}, {1, "Falla Finalizada"}, {2, "Falla Finalizada"}, {3, "Falla Activa"},
};
// Fault kinds of a history record (F51A): value n is the alarm flag at bit n.
inline constexpr tOpcion aClasesFalla[] = {
    {0, "Falla de Frecuencia"},
    {1, "Fase Invertida"},
    {2, "Fase Perdida de Tensión"},
    {3, "Desbalance de Tensión"},
    {4, "Voltaje Bajo"},
    {5, "Voltaje Alto"},
    {6, "Sobre Temperatura"},
    {7, "Rotor Bloqueado"},
    {8, "Factor de Potencia"},
    {9, "Desbalance de Corriente"},
    {10, "Subcarga"},
    {11, "Sobrecarga"},
    {12, "Fase Perdida Corriente"},
    {13, "Relé Desviado"},
    {14, "Ausencia Total de Energía"},
    {15, "Arranque Forzado"},
    {16, "Arranques por Hora"},
    {17, "Tercera Falla"},
};

// --- Settings lists of table B ----------------------------------------------------------------

inline constexpr tOpcion aModoReposicion[] = {{0, "Manual"}, {1, "Automático"}};
inline constexpr tOpcion aDiasSemana[] = {
    {1, "Lunes"}, {2, "Martes"}, {3, "Miercoles"}, {4, "Jueves"},
    {5, "Viernes"}, {6, "Sábado"}, {7, "Domingo"},
};
inline constexpr tOpcion aFrecuencia[] = {{0, "50 Hz"}, {1, "60 Hz"}};
inline constexpr tOpcion aListaF44[] = {
    {0, "400"}, {1, "500"}, {2, "600"}, {3, "750"}, {4, "800"},
    {5, "1000"}, {6, "1200"}, {7, "1500"}, {8, "2000"},
};
inline constexpr tOpcion aVoltajeNominal[] = {
    {0, "200"}, {1, "208"}, {2, "220"}, {3, "230"}, {4, "240"},
    {5, "400"}, {6, "420"}, {7, "440"}, {8, "460"}, {9, "480"},
};

// --- Named lists of table D -------------------------------------------------------------------

inline constexpr tOpcion aInactivoActivo[] = {{0, "Inactivo"}, {1, "Activo"}};
inline constexpr tOpcion aEstadoRele[] = {{0, "Relé Desactivado"}, {1, "Relé Activado"}};
inline constexpr tOpcion aTipoSubcarga[] = {{0, "I Nominal"}, {1, "Factor Pot"}};
inline constexpr tOpcion aActivadoDesactivado[] = {{0, "Desactivado"}, {1, "Activado"}};
inline constexpr tOpcion aModoReleAuxiliar[] = {
    {0, "Durante Falla"}, {1, "Sigue Relé"}, {2, "Remoto Modbus"},
};

// Out-of-range texts the rows use.
inline constexpr const char *kFueraDeRango = "F.D.Rango";
inline constexpr const char *kEncriptado = "Encriptado";

} // namespace formatos
