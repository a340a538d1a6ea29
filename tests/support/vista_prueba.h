#pragma once
#include "polling/vista_valores.h"

#include <QHash>
#include <QPair>
#include <QString>

// A value view that records what the formatters write: the last caption and text colour of each
// Lbl_Valor/Enumerado element, the LED pairs and the reading banner, and how many writes were made.
// Installs itself on construction and puts the silent view back on destruction.
class VistaPrueba : public VistaValores {
public:
    enum Led { LedSinTocar = -1, LedApagado = 0, LedEncendido = 1, LedOculto = 2 };

    VistaPrueba();
    ~VistaPrueba() override;
    VistaPrueba(const VistaPrueba &) = delete;
    VistaPrueba &operator=(const VistaPrueba &) = delete;

    void srFijarTexto(ControlValor c, qint16 iC, const QString &s) override;
    void srFijarColorLetra(ControlValor c, qint16 iC, qint32 lColor) override;
    qint32 flColorFondo(ControlValor c, qint16 iC) const override;
    void srMostrarLed(qint16 iC, bool bEncendido) override;
    void srOcultarLed(qint16 iC) override;
    void srMostrarMensajeLeyendo(bool bVisible) override;

    void fijarColorFondo(ControlValor c, qint16 iC, qint32 lColor) { m_fondos[clave(c, iC)] = lColor; }
    bool tieneTexto(ControlValor c, qint16 iC) const { return m_textos.contains(clave(c, iC)); }
    QString texto(ControlValor c, qint16 iC) const { return m_textos.value(clave(c, iC)); }
    bool tieneColor(ControlValor c, qint16 iC) const { return m_colores.contains(clave(c, iC)); }
    qint32 colorLetra(ControlValor c, qint16 iC) const { return m_colores.value(clave(c, iC)); }
    Led led(qint16 iC) const { return m_leds.value(iC, LedSinTocar); }
    bool mensajeLeyendo() const { return m_bLeyendo; }

    int escriturasTexto() const { return m_iTextos; }     // srFijarTexto calls
    int escriturasColor() const { return m_iColores; }    // srFijarColorLetra calls
    int escriturasLed() const { return m_iLeds; }          // srMostrarLed and srOcultarLed calls
    void limpiarCuentas() { m_iTextos = m_iColores = m_iLeds = 0; }
    void ocultarMensajeLeyendo() { m_bLeyendo = false; }

private:
    using Clave = QPair<int, qint16>;
    static Clave clave(ControlValor c, qint16 iC) { return {static_cast<int>(c), iC}; }
    QHash<Clave, QString> m_textos;
    QHash<Clave, qint32> m_colores;
    QHash<Clave, qint32> m_fondos;
    QHash<qint16, Led> m_leds;
    bool m_bLeyendo = false;
    int m_iTextos = 0;
    int m_iColores = 0;
    int m_iLeds = 0;
};
