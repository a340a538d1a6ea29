#pragma once
#include <QString>
#include <QtGlobal>

// The run-time widgets the formatters write, addressed by the widget counter iC (the index of a
// property's widgets in the main window's control arrays). The property panels implement it and
// install themselves with srFijarVistaValores; until then nothing is shown (tests install a recorder).
enum class ControlValor : quint8 {
    Lbl_Valor,
    Enumerado,
};

class VistaValores {
public:
    virtual ~VistaValores() = default;

    // Caption of element iC. Implementations touch the widget only when the text changed.
    virtual void srFijarTexto(ControlValor c, qint16 iC, const QString &s) = 0;
    // ForeColor of element iC (0x00BBGGRR, or a system colour with the top bit set).
    virtual void srFijarColorLetra(ControlValor c, qint16 iC, qint32 lColor) = 0;
    // BackColor of element iC: the colour rule hides a value by painting it in this colour.
    virtual qint32 flColorFondo(ControlValor c, qint16 iC) const = 0;
    // Image_Led_Encendido(iC) shown and Image_Led_Apagado(iC) hidden, or the reverse.
    virtual void srMostrarLed(qint16 iC, bool bEncendido) = 0;
    // Both pictures of the pair hidden (link down, or the flag not read yet). Does nothing unless
    // the view overrides it.
    virtual void srOcultarLed(qint16 iC);
    // The reading banner Frame_Mensaje_Leyendo of the main window.
    virtual void srMostrarMensajeLeyendo(bool bVisible) = 0;
};

// The view in use; never null (one that shows nothing when none is installed).
VistaValores &Vista();
// Installs the view; nullptr puts the silent one back. The caller keeps ownership.
void srFijarVistaValores(VistaValores *pVista);
