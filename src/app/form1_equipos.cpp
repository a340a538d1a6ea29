// The main window's device-list methods: thin forwards to the list file's reader and writer, and
// the list's unloading.
#include "app/form1.h"

#include "state/estado.h"
#include "app/form_agregar.h"
#include "catalogue/equipos.h"
#include "link/identificacion.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void Form1::srLeerArchivoGeneral()
{
    if (!fbLeerArchivoGeneral())
        return;
    Form_Agregar()->srCargarEquiposEnLista();
    bArchivoGeneralLeido = true;
}

void Form1::srEscribirArchivoGeneral()
{
    fbEscribirArchivoGeneral();
}

void Form1::srDescargarEquipos()
{
    iNumeroEquipos = 0;
    aEquipos = QVector<tEquipo>(1);
    srOlvidarEquipoSeleccionado();
}

void Form1::srOlvidarEquipoSeleccionado()
{
    // The boxes' change handlers write into the selected device: there is none before they change.
    sEquipoSeleccionado.clear();
    iEquipoSeleccionado = -1;
    const std::pair<QLineEdit*, QString> cajas[] = {{Text_Info_Dispositivo_Nombre, QStringLiteral("Nombre")},
                                                    {Text_ID, QStringLiteral("----")},
                                                    {Text_Info_Dispositivo_Descripcion, QString::fromUtf8("Descripción")}};
    for (const auto& c : cajas) {
        if (!c.first) continue;
        c.first->setText(c.second);
        c.first->setCursorPosition(0);
    }
    // What was identified belonged to that device; the next identification fills it all again.
    for (QLabel* l : {Lbl_Info_Equipo_Detectado_Tipo, Lbl_Info_Equipo_Detectado_Voltaje, Lbl_Info_Equipo_Detectado_Corriente,
                      LbL_Info_Equipo_Detectado_Version, Lbl_Descripcion_Automatica, Lbl_Mapa})
        if (l) l->clear();
    if (Image_Foto_Dispositivo_Detectado) Image_Foto_Dispositivo_Detectado->clear();
    iTipoDispositivoAnterior() = 0;
    for (QWidget* w : {static_cast<QWidget*>(Frame_Dispositivo_Detectado), static_cast<QWidget*>(Frame_Dispositivo_Seleccionado),
                       static_cast<QWidget*>(Lbl_Info_Mensaje_1), static_cast<QWidget*>(Lbl_Info_Mensaje_2),
                       static_cast<QWidget*>(Frame_Mensaje_Leyendo)})
        if (w) w->hide();
    if (Frame_Dispositivo_Seleccionado_Info) Frame_Dispositivo_Seleccionado_Info->show();
}
