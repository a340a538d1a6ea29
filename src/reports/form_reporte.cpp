#include "reports/form_reporte.h"

#include "state/estado.h"
#include "app/form1.h"
#include "catalogue/modelo.h"
#include "platform/campos.h"
#include "platform/mensajes.h"
#include "platform/pestanas.h"

FormReporte::FormReporte(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form_Reporte");
}

void FormReporte::srGenerarReportes()
{
    if (iNumeroGrupos <= 0) {
        plataforma::MsgBox("Debe seleccionar un equipo en la LISTA DE EQUIPOS para poder generar un reporte.");
        if (Form1* f = pForm1()) f->Tab_Componentes->setTab(0);
        return;
    }
    bGenerandoReporte = false;
}

void FormReporte::srPrevisualizar() {}
void FormReporte::srImprimir() {}

void FormReporte::srQuitarComillas(QString& sCadena) { ::srQuitarComillas(sCadena); }

plataforma::Ventana<FormReporte>& Form_Reporte()
{
    static plataforma::Ventana<FormReporte> ventana;
    return ventana;
}
