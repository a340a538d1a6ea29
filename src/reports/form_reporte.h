#pragma once
#include "platform/formulario.h"

#include <QString>
#include <QWidget>

// The report window: the report road and the preview the main loop runs. Stand-in until the
// reports are built: the road keeps the busy flags as the real one does and writes nothing.
class FormReporte : public QWidget {
    Q_OBJECT
public:
    explicit FormReporte(QWidget* parent = nullptr);
    void Form_Load() {}

    QString sArchivoReporteCompleto;

    // False when there is nothing to report (no device loaded, already said): the main window
    // then shows its device list.
    bool srGenerarReportes();
    void srPrevisualizar();
    void srImprimir();
    void srQuitarComillas(QString& sCadena);
};

plataforma::Ventana<FormReporte>& Form_Reporte();
