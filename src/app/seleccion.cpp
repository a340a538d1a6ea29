// The device selection road: a click on ListView1 is served by the main loop's tick, which loads
// the device's model, builds its records and panels, and connects to it.
#include "app/form1.h"

#include "state/estado.h"
#include "app/form_preferencias.h"
#include "catalogue/catalogo.h"
#include "catalogue/configuracion_tipo.h"
#include "formats/constructor.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "catalogue/paneles.h"
#include "link/identificacion.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/pestanas.h"
#include "panels/pagina_propiedades.h"
#include "polling/historico.h"
#include "trends/grafico.h"
#include "trends/pagina_grafico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

void srProgreso(Form1* f, int iValor)
{
    f->ProgressBar_Info_Carga->setValue(iValor);
    f->Frame_Info_Carga->repaint();
}

// The memory-map row of a register-map line (the list stays hidden; numbers in the program's form).
QStringList filaMemoria(const tRegistroMapa& r)
{
    return {r.sGrupo,
            r.lDireccion == -1 ? r.sDireccion : plataforma::fsNumeroEntero(r.lDireccion),
            r.sDescripcion,
            r.sAcceso,
            plataforma::fsNumero(r.dMin),
            plataforma::fsNumero(r.dMax),
            plataforma::fsNumeroEntero(r.iPaso),
            r.sUnidad,
            r.sTipoFormato,
            plataforma::fsNumero(r.dValorFabrica)};
}

}

void Form1::srProcesarListView1_ItemClick()
{
    bCargandoEquipo = true;
    Btn_Desconectar_Click();
    bPermitirLectura = false;
    Identificacion.sNombreModelo.clear();
    Identificacion.iTensionNominal = -1;
    // Values computed from another device's readings must not carry over.
    dValorF43 = 1.0;
    tDesbalance.dCorrientes.fill(0);
    tDesbalance.dVoltajes.fill(0);
    Frame_Info_Carga->show();
    srProgreso(this, 0);
    srDescargarPropiedades();
    // Nothing of the device shown before stays while this one loads, nor when it is refused.
    srOlvidarEquipoSeleccionado();

    // The rows were refilled after the click (another list was opened): nothing to load.
    if (!oItemPulsado) {
        bPermitirLectura = true;
        Frame_Info_Carga->hide();
        Tab_Componentes->setEnabled(true);
        return;
    }
    srSeleccionarDispositivo(*oItemPulsado);
    if (iModeloSeleccionado == -1) {
        bPermitirLectura = true;
        Frame_Info_Carga->hide();
        Tab_Componentes->setEnabled(true);
        return;
    }
    const tTipoDispositivo& modelo = aTiposDispositivo[iModeloSeleccionado];
    const QString sClave = modelo.sTipoInterno;
    if (!modelo.bHabilitado) {
        // Nothing of the model is loaded: it is not the selected model, nor the device selected.
        iModeloSeleccionado = -1;
        srOlvidarEquipoSeleccionado();
        bPermitirLectura = true;
        Frame_Info_Carga->hide();
        plataforma::MsgBox("El modelo de dispositivo '" + sClave
                           + QString::fromUtf8("' no está habilitado en esta versión del programa."));
        Tab_Componentes->setEnabled(true);
        return;
    }
    ListView_Reporte->clear();
    ListView_Tablas->clear();
    Frame_Mensaje_Ayuda_Inicial->hide();
    QString sArchivo = modelo.sArchivoConfiguracion;
    srLeerArchivoConfiguracionTipo(sArchivo);
    srProgreso(this, 25);
    srCargarPropiedades();
    srProgreso(this, 50);
    srDibujarPlano();
    srProgreso(this, 75);
    bPermitirLectura = true;
    Btn_Conectar_Click();
    // The relay's own fault count, once the pointer registers are known and the link is up.
    if (!tConfiguracionHistorico.sGrupoComplementarioHistorico.isEmpty()) {
        srLeerPunteroHistorico();
        srLlenarComboAuxiliarHistorico();
    }
    srProgreso(this, 100);
    Form_Preferencias()->Btn_Preferencias_Aceptar_Click();
    Frame_Info_Carga->hide();
    bEquipoCargado = true;
    srInicializarGrafico();
    bCargandoEquipo = false;
    Tab_Componentes->setEnabled(true);
}

void Form1::srSeleccionarDispositivo(const tItemPulsado& Item0)
{
    ListView_Memoria->clear();
    const QString sNombre = Item0.sNombre;

    // The last device of that name wins.
    int iEquipo = -1;
    for (int i = 0; i < iNumeroEquipos && i < aEquipos.size(); ++i)
        if (aEquipos[i].sNombre == sNombre)
            iEquipo = i;
    if (iEquipo < 0) {
        plataforma::MsgBox("El nombre del equipo no se encuentra registrado. No se puede cargar.");
        return;
    }
    const QString sTipo = aEquipos[iEquipo].sTipoInterno;

    iModeloSeleccionado = -1;
    for (int i = 0; i < iNumeroTiposDispositivo && i < kMaxTiposDispositivo; ++i) {
        const tTipoDispositivo& t = aTiposDispositivo[i];
        if (t.sTipoInterno != sTipo)
            continue;
        iModeloSeleccionado = qint16(i);
        sEquipoSeleccionado = sNombre;
        Lbl_Descripcion_Automatica->setText(t.sDescripcion);
        if (Lbl_Mapa)
            Lbl_Mapa->setText("Mapa de Memoria " + t.sTipoInterno);
    }
    if (iModeloSeleccionado == -1) {
        plataforma::MsgBox("El Tipo de Dispositivo '" + Item0.sTipoDispositivo + "' no se encuentra registrado.");
        return;
    }

    // The index first: the boxes' change handlers write back into the selected device.
    iEquipoSeleccionado = qint16(iEquipo);
    const tEquipo t = aEquipos[iEquipo];
    Text_ID->setText(plataforma::fsNumeroEntero(t.iDireccionModbus));
    if (Text_Info_Dispositivo_Nombre)
        Text_Info_Dispositivo_Nombre->setText(t.sNombre);
    if (Text_Info_Dispositivo_Descripcion)
        Text_Info_Dispositivo_Descripcion->setText(t.sDescripcion);
    // A long name or comment shows its beginning.
    for (QLineEdit* caja : {Text_ID, Text_Info_Dispositivo_Nombre, Text_Info_Dispositivo_Descripcion})
        if (caja)
            caja->setCursorPosition(0);

    const tTipoDispositivo& modelo = aTiposDispositivo[iModeloSeleccionado];
    for (int j = 0; j < modelo.iNumeroRegistros && j < modelo.Registros.size(); ++j)
        new QTreeWidgetItem(ListView_Memoria, filaMemoria(modelo.Registros[j]));
}

void Form1::srMarcarNoInicializado()
{
    for (int i = 0; i < iNumeroGrupos && i < aGrupos.size(); ++i) {
        tGrupo& g = aGrupos[i];
        for (tPropiedad& p : g.Propiedades)
            p.bInicializado = false;
        g.bLeido.fill(false);
    }
    // The fault ring's pair is read again on this connection before its rows show anything.
    srOlvidarAnillo();
}

// The panels' teardown: it leaves no model loaded, which is what the builder expects when it starts.
void Form1::srDescargarPropiedades()
{
    Pagina_Propiedades->srDescargarPropiedades();
    srOlvidarAnillo();
    srDescargarVariablesGrafico();
    // No device is read any more, and its pages show nothing of it: no property tabs, no series.
    Frame_Mensaje_Leyendo->hide();
    Tab_Propiedades->hide();
    if (!Pagina_Grafico->Check_Grafico_Variable.isEmpty()) {
        Pagina_Grafico->Check_Grafico_Variable[0]->setText(QString());
        Pagina_Grafico->Check_Grafico_Variable[0]->hide();
        Pagina_Grafico->Combo_Grafico_Variable_Escala[0]->hide();
    }
}
