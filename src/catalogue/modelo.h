#pragma once
#include <QString>
#include <QVector>

#include "catalogue/moneda.h"

// Property model of the selected device: group and property records and their shared state.

// One framed box of a group's tab.
struct tSubgrupo {
    QString sNombre;
    qint16 iIndiceMarco = 0;
    qint32 lLineas = 0;
    qint32 lAncho = 0;
};

// What the formatters last wrote to a property's widgets, so that a refresh writes only what
// changed. Index 0 is its Lbl_Valor, 1 its Enumerado. A new record knows nothing, so the first
// refresh after the widgets are built writes everything.
struct tVistaMostrada {
    QString sTexto[2];
    qint32 lColorLetra[2] = {0, 0};
    bool bTextoConocido[2] = {false, false};
    bool bColorConocido[2] = {false, false};
    qint8 iLed = -1;                 // -1 unknown, 0 off shown, 1 on shown, 2 both hidden
};

// One displayed variable, or one field of a compound register.
struct tPropiedad {
    qint32 lDireccion = 0;
    qint32 lDireccionInicio = 0;
    qint32 lDireccionFin = 0;
    QString sDireccion;
    QString sNombre;
    QString sAcceso;
    double dMin = 0;
    double dMax = 0;
    qint16 iPaso = 0;
    QString sUnidadMostrada;
    QString sFormato;
    QString sTipoFormato;
    double dValorFabrica = 0;
    Moneda cyValor;
    Moneda cyValorLeido;
    Moneda cyValorMascara;
    double dValor = 0;
    double dValorFlotante = 0;
    QString sValorTexto;
    QVector<QString> sOpciones;     // bounds 0..iNumeroOpciones once allocated
    QVector<double> dOpciones;
    QString sTextoFueraDeRango;
    qint16 iNumeroOpciones = 0;
    qint16 iControlLectura = 0;
    qint16 iControlEscritura = 0;
    bool bCampoDeBits = false;
    qint16 iBitInicial = 0;
    qint16 iBitFinal = 0;
    qint16 iBit = 0;
    qint16 iTipoValor = 0;
    qint16 iModoLectura = 0;
    QVector<qint32> lBloque;
    qint16 iLongitudBloque = 0;
    bool bRango = false;
    qint16 iIndiceRango = 0;
    bool bCargadoEtiquetaTexto = false;
    bool bCargadoEtiquetaValor = false;
    bool bCargadoEnumerado = false;
    bool bCargadoLed = false;
    bool bCargadoTexto = false;
    bool bCargadoVerificacion = false;
    bool bCargadoCombo = false;
    bool bCargadoActualizar = false;
    bool bCargadoValorEnBruto = false;
    QString sSubgrupo;
    QString sFactor;
    QString sFactorTCExterno;
    qint16 iOperacion = 0;
    qint16 iOperacionTCExterno = 0;
    double dValorGrafico = 0;
    qint16 iFilaTabla = 0;
    qint16 iColumnaTabla = 0;
    bool bTipoSinControles = false;
    bool bDireccionDeBase = false;
    bool bRegistroPresente = false;
    bool bLedEncendido = false;
    qint16 iDesplazamientoRegistro = 0;
    bool bEncadenarAnterior = false;
    qint16 iMultiplicadorEncadenado = 0;
    qint16 iParametro210 = 0;
    bool bInicializado = false;
    tVistaMostrada Mostrado;         // see tVistaMostrada
};

// One group: one tab of the property panel.
struct tGrupo {
    QString sNombre;
    QVector<tPropiedad> Propiedades;   // bounds 0..iNumeroPropiedades (one spare element)
    qint16 iNumeroPropiedades = 0;
    qint32 lDireccionMinima = 0;
    qint32 lDireccionMaxima = 0;
    QVector<qint32> lValores;          // register image, bounds 0..iLimiteValores
    qint16 iLimiteValores = 0;
    QVector<bool> bUsado;
    QVector<bool> bLeido;
    qint16 iNumeroSubgrupos = 0;
    QVector<tSubgrupo> Subgrupos;      // bounds 0..iNumeroSubgrupos
    bool bImprimible = false;
    bool bPreparado = false;
};

extern QVector<tGrupo> aGrupos;             // bounds 0..iNumeroGrupos (one spare element)
extern qint16 iNumeroGrupos;                // 0 when no model is loaded
extern qint16 iModeloSeleccionado;          // catalogue position of the selected model, -1 none
extern bool bAgruparPorSubgrupos;
extern bool bMostrarVariablesOcultas;
extern qint16 iGrupoConfiguracion;

// Empties the model: aGrupos back to its single empty element, no groups.
// (Widgets are the panels' business; this only resets the records.)
void srVaciarModelo();
