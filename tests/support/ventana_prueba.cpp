#include "ventana_prueba.h"

#include "carpeta_prueba.h"
#include "conductor_modal.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_hechicero.h"
#include "app/reinicio.h"
#include "catalogue/modelo.h"
#include "link/modbus.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"

#include <QCoreApplication>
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

bool fbAbrirListaEnDialogo(CarpetaPrueba& carpeta, const QString& sArchivo, const QStringList& lineas)
{
    if (!carpeta.escribirLineas(QStringLiteral("dat/") + sArchivo, lineas)) return false;
    FormAbrir* a = Form_Abrir().get();
    a->File1->Refresh();
    if (!a->File1->fbFijarFileName(sArchivo)) return false;
    a->Btn_Aceptar->click();
    return true;
}

int fiGrupoPorNombre(const QString& sNombre)
{
    for (int i = 0; i < iNumeroGrupos; ++i)
        if (aGrupos[i].sNombre == sNombre) return i;
    return -1;
}

bool fbMostrarGrupo(Form1* f, const QString& sNombre)
{
    const int i = fiGrupoPorNombre(sNombre);
    if (i < 0) return false;
    f->Tab_Componentes->setTab(1);
    f->Tab_Propiedades->setTab(i);
    return true;
}
