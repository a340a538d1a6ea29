#pragma once
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// What the link shows of itself. The link knows no window: the main window implements this and
// installs itself with srFijarPantallaEnlace; until then nothing is shown (tests install a recorder).
class PantallaEnlace {
public:
    virtual ~PantallaEnlace() = default;

    // The connection display: pictures, state label, error text, the buttons that need a link.
    virtual void srMostrarConectado() = 0;
    virtual void srMostrarDesconectado(qint32 iError, const QString &sTextoError) = 0;
    // A line of the connection log.
    virtual void srAgregarRegistroConexion(const QString &sLinea) = 0;
    // The slave address typed for the selected device (Text_ID); empty when there is none.
    virtual QString fsDireccionElegida() const = 0;
    // Every property counts as unread again (a fresh connection).
    virtual void srMarcarNoInicializado() = 0;
    // The activity strip: its size in pixels (empty: no strip), the heart pictures, and the
    // strip's picture after each step.
    virtual QSize fTamanoPulso() const = 0;
    virtual QPixmap fImagenCorazon() const = 0;
    virtual void srMostrarPulso(const QImage &imagen) = 0;
};

// The display in use; never null (one that shows nothing when none is installed).
PantallaEnlace &PantallaDelEnlace();
// Installs the display; nullptr puts the silent one back. The caller keeps ownership.
void srFijarPantallaEnlace(PantallaEnlace *pPantalla);
