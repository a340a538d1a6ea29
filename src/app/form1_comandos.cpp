// The main window's commands: toolbar, connection bar, report page and menus.
#include "app/form1.h"

#include "state/estado.h"
#include "platform/pestanas.h"

#include <QGroupBox>
#include <QPushButton>

void Form1::Btn_Registrar_Datos_Click() { bRegistrarDatos = !bRegistrarDatos; }

void Form1::Command2_Click()
{
    bPedidoDetectar = true;
    Command2->setEnabled(false);
    Tab_Componentes->setTab(0);
}

void Form1::Frame_Mensaje_Ayuda_Inicial_Click() { Frame_Mensaje_Ayuda_Inicial->hide(); }

void Form1::Btn_Guardar_Click() {}
void Form1::Btn_Configurar_Click() {}
void Form1::Btn_Reporte_Click() {}
void Form1::MnuItem_Temas_De_Ayuda_Click() {}
