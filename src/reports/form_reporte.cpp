#include "reports/form_reporte.h"

#include "state/estado.h"
#include "catalogue/modelo.h"
#include "platform/campos.h"
#include "platform/mensajes.h"
#include "platform/pestanas.h"

FormReporte::FormReporte(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form_Reporte");
}

bool FormReporte::srGenerarReportes()
{
    if (iNumeroGrupos <= 0) {
        plataforma::MsgBox("Debe seleccionar un equipo en la LISTA DE EQUIPOS para poder generar un reporte.");
        return false;
    }
    bGenerandoReporte = false;
    return true;
}

void FormReporte::srPrevisualizar() {}
void FormReporte::srImprimir() {}

void FormReporte::srQuitarComillas(QString& sCadena) { ::srQuitarComillas(sCadena); }

plataforma::Ventana<FormReporte>& Form_Reporte()
{
    static plataforma::Ventana<FormReporte> ventana;
    return ventana;
}
