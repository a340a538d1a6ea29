#include "ventana_prueba.h"

#include "conductor_modal.h"

#include "app/form1.h"
#include "app/form_hechicero.h"
#include "app/reinicio.h"
#include "link/modbus.h"

#include <QPushButton>
#include <QTimer>

Form1* fpCargarVentanaPrincipal()
{
    ConductorModal<FormHechicero> vigia([](FormHechicero* w) { w->Btn_Cerrar->click(); });
    auto* f = new Form1;
    f->Timer1->setInterval(1);
    if (f->Form_Load()) return f;
    delete f;
    return nullptr;
}

void srDescargarVentanaPrincipal(Form1*& f)
{
    Modbus().Cerrar_Puerto();
    delete f;
    f = nullptr;
    srReiniciarEstado();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
