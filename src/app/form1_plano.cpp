// The network map on page 0: the bus and one icon and label per device of the open list.
#include "app/form1.h"

#include "platform/pestanas.h"

#include <QFrame>

void Form1::srCrearControlesPlano()
{
    Frame_Plano = new QFrame(Tab_Componentes->pagina(0));
    Frame_Plano->setObjectName("Frame_Plano");
}

void Form1::srAjustarLineasPlano() {}
void Form1::srCargarObjetosPlano() {}
void Form1::srDibujarPlano() {}
void Form1::srDescargarPlano() {}
