#include "app/registro_conexion.h"

#include "app/form1.h"

#include <QDateTime>
#include <QListWidget>

void srAgregarRegistroConexion(QString& sCadena)
{
    // 24-hour clock whatever the locale: "hh" with no AP marker is the 24-hour hour.
    sCadena = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm") + " " + sCadena;
    Form1* f = pForm1();
    if (!f || !f->List_Registros) return;
    f->List_Registros->insertItem(0, sCadena);
    while (f->List_Registros->count() >= 20) delete f->List_Registros->takeItem(19);
}
