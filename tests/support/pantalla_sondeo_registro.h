#pragma once
#include "polling/pantalla_sondeo.h"
#include "polling/tabla_historico.h"

#include <QList>

#include <functional>

// Records what polling asks of the main window and answers with the page, tab, chart state and
// fault choice a test sets. Installs itself on construction and puts the silent one back on
// destruction.
class PantallaSondeoRegistro : public PantallaSondeo {
public:
    PantallaSondeoRegistro();
    ~PantallaSondeoRegistro() override;
    PantallaSondeoRegistro(const PantallaSondeoRegistro &) = delete;
    PantallaSondeoRegistro &operator=(const PantallaSondeoRegistro &) = delete;

    int fiPaginaComponentes() const override { return iPagina; }
    int fiPestanaPropiedades() const override { return iPestana; }
    void srDeterminarIDYModelo() override;
    bool fbGraficoPreparado() const override { return bGraficoPreparado; }
    void srMostrarProgresoLectura(bool bVisible) override { bProgresoVisible = bVisible; }
    void srFijarProgresoLectura(int iMin, int iMax, int iValor) override;
    void srFijarTextoActualizando(const QString &s) override { sTextoActualizando = s; }
    void srFijarTextoReporteAux(const QString &s) override { sTextoReporteAux = s; }
    void srFijarIntervaloTimer1(int iMilisegundos) override { iIntervalo = iMilisegundos; }
    void srReiniciarTimer1() override { ++iReiniciosTimer; }
    int fiIndiceComboAuxiliarHistorico() const override { return iIndiceCombo; }
    int fiDesplazamientoTabla(qint16, bool bVertical) const override { return bVertical ? iFilasDesplazadas : iColumnasDesplazadas; }
    void srLimpiarTabla() override { ++iLimpiezasTabla; celdas.clear(); }
    void srPintarCeldaTabla(const tCeldaTabla &c) override { celdas.append(c); }

    // Answers
    int iPagina = 1;
    int iPestana = 0;
    bool bGraficoPreparado = false;
    int iIndiceCombo = -1;
    std::function<void()> alIdentificar;   // run inside each identification
    int iColumnasDesplazadas = 0;
    int iFilasDesplazadas = 0;

    // What was asked
    int iIdentificaciones = 0;
    bool bProgresoVisible = false;
    int iProgresoMin = 0, iProgresoMax = 0, iProgresoValor = 0;
    QString sTextoActualizando;
    QString sTextoReporteAux;
    int iIntervalo = 250;
    int iReiniciosTimer = 0;
    int iLimpiezasTabla = 0;
    QList<tCeldaTabla> celdas;              // painted since the last clearing
};
