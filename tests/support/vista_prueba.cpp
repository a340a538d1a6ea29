#include "vista_prueba.h"

VistaPrueba::VistaPrueba() { srFijarVistaValores(this); }

VistaPrueba::~VistaPrueba() { srFijarVistaValores(nullptr); }

void VistaPrueba::srFijarTexto(ControlValor c, qint16 iC, const QString &s)
{
    m_textos[clave(c, iC)] = s;
    ++m_iTextos;
}

void VistaPrueba::srFijarColorLetra(ControlValor c, qint16 iC, qint32 lColor)
{
    m_colores[clave(c, iC)] = lColor;
    ++m_iColores;
}

qint32 VistaPrueba::flColorFondo(ControlValor c, qint16 iC) const
{
    // The design back colours of the two label arrays unless a test set another.
    return m_fondos.value(clave(c, iC), c == ControlValor::Lbl_Valor ? 0x00404000 : 0x00000000);
}

void VistaPrueba::srMostrarLed(qint16 iC, bool bEncendido)
{
    m_leds[iC] = bEncendido ? LedEncendido : LedApagado;
    ++m_iLeds;
}

void VistaPrueba::srOcultarLed(qint16 iC)
{
    m_leds[iC] = LedOculto;
    ++m_iLeds;
}

void VistaPrueba::srMostrarMensajeLeyendo(bool bVisible) { m_bLeyendo = bVisible; }
