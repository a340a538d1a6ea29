#pragma once
#include "link/pantalla_enlace.h"

#include <QStringList>

// Records what the link shows, in order: "Conectado", "Desconectado <code> <text>", "Registro <line>",
// "NoInicializado", "Pulso". Installs itself while it lives.
class PantallaEnlaceRegistro : public PantallaEnlace {
public:
    PantallaEnlaceRegistro();
    ~PantallaEnlaceRegistro() override;

    void srMostrarConectado() override;
    void srMostrarDesconectado(qint32 iError, const QString &sTextoError) override;
    void srAgregarRegistroConexion(const QString &sLinea) override;
    QString fsDireccionElegida() const override { return sDireccion; }
    void srMarcarNoInicializado() override;
    QSize fTamanoPulso() const override { return tamPulso; }
    QPixmap fImagenCorazon() const override { return {}; }
    void srMostrarPulso(const QImage &imagen) override;

    // Only the log lines, oldest first.
    QStringList lineas() const;

    QStringList llamadas;
    QString sDireccion;            // what Text_ID holds; null: no selection window
    QSize tamPulso{53, 9};
    QImage ultimoPulso;
    bool bConectadoMostrado = false;
};
