#pragma once
#include "trends/calendario.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <functional>

// The chart module: the time window, the series and scales, the drawing from the trend files, the
// magnifier and the cursor. The widgets are those of the chart page (trends/pagina_grafico.h);
// without a page the routines keep the state consistent and draw nothing.

// ---- time window ----
extern qint32 lDiaInicio, lMesInicio, lAnnoInicio, lHoraInicio, lMinutoInicio, lSegundoInicio;
extern qint32 lDiaFin, lMesFin, lAnnoFin, lHoraFin, lMinutoFin, lSegundoFin;
extern qint32 lLapsoGrafico;   // span in seconds; 15 when the window has no length

tFechaHora fInicioGrafico();
tFechaHora fFinGrafico();
void srFijarInicioGrafico(const tFechaHora& f);
void srFijarFinGrafico(const tFechaHora& f);

// The clock the window reads (local time); tests put a fixed time here.
extern std::function<QDateTime()> fdtHoraActualGrafico;

// The range combo's texts: seconds of a text (-1 when it is not in the table, compared exactly)
// and the 15 texts of its list.
qint32 flSegundosRango(const QString& sTexto);
QStringList fsRangosListados();
// A date combo's text as a number: the number it begins with, halves to even; 0 when none.
qint32 flNumeroCombo(const QString& sTexto);

void srInicializarFechasGrafico();
void srFechaFinAhora();
void srAplicarRangoTiempo();
void srLeerFechasGrafico();
void srMostrarFechasGrafico();
// A window start without a date falls back to the last hour: the range text becomes "1 hora" and
// is applied. True when it did.
bool fbVolverAUltimaHora();

// ---- chart state ----
struct tVariableGrafico {
    QString sNombre;
    bool bSeleccionada = false;
    double dMin = 0;
    double dMax = 0;
    qint32 lColor = 0;
    bool bCargada = false;
    qint16 iEscala = 0;
    double dValorCursor = 0;
    bool bValorCursor = false;
};
struct tEscalaGrafico {
    double dMin = 0;
    double dMax = 0;
};

extern QVector<tVariableGrafico> aVariablesGrafico;   // 0 .. iNumeroVariablesGrafico (one spare)
extern qint16 iNumeroVariablesGrafico;
extern QVector<tEscalaGrafico> aEscalasGrafico;       // 0 .. 3, of which 0 .. 2 are used
extern qint32 aColoresEscalas[4];
extern qint32 lIzquierdaGrafico, lArribaGrafico, lMargenInferiorGrafico, lMargenDerechoGrafico;
extern qint32 lAltoGrafico, lAnchoGrafico;
extern bool bModoLupa, bModoCursor, bArrastrando, bUtilizarLineas, bUtilizarTopos;
extern qint16 vProfundidadLupa;
extern qint32 lXInicio, lYInicio, lXFin, lYFin;   // the magnifier box / the cursor point (twips)

inline constexpr qint32 kColorSinSeleccion = 100 | (100 << 8) | (100 << 16);   // RGB(100,100,100)

void srInicializarGrafico();
void srInicializarAreaGrafico();
void srMostrarEscalas();
qint32 flColorVariable(qint16 iVariable);
void srReiniciarLupa();
// The series' part of tearing a device's panels down: rows 1 and up removed, series not set up.
void srDescargarVariablesGrafico();

// ---- drawing ----
void srDibujarGrafico();
void srRedimensionarGrafico();
void srDibujarCuadricula();
void srDibujarEjes();
void srDibujarLeyenda();
double fdPosicionX(double dSegundos);
double fdPosicionY(double dValorVariable, qint16 iVariable);
double fdCorteHorizontal(double dX1, double dY1, double dX2, double dY2, double dYCorte);
// The shortest text of a number (up to 15 significant digits, '.'), as axes and scale boxes show it.
QString fsNumeroGrafico(double d);

// ---- magnifier and cursor ----
struct tEstadoLupa {
    tEscalaGrafico Escalas[4];
    tFechaHora fInicio;
    tFechaHora fFin;
};
extern QVector<tEstadoLupa> aPilaLupa;
inline constexpr int kProfundidadMaximaLupa = 8;

void srLupaAmpliar();
void srLupaReducir();
void srLupaGuardarEstado();
void srLupaRecuperarEstado();
void srCursorGrafico();

// ---- main window services ----
// Restores a maximised chart (every menu command runs it first).
void srRestaurarGraficoMaximizado();
// The main loop's magnifier step: the chart as it was at the press, the box outline in white.
void srDibujarRecuadroLupa();
