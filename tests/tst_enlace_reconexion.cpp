// A Modbus/TCP relay that restarts, seen through the whole program: the main window polls a
// pymodbus relay on 127.0.0.1; the relay stops and listens again on the same port. Polling takes
// up again by itself, and no value of the old connection is shown while the relay is away.
#include "app/reinicio.h"
#include "carpeta_prueba.h"
#include "cierre_prueba.h"
#include "esclavo_pymodbus.h"
#include "mensajes_prueba.h"
#include "ventana_prueba.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "catalogue/modelo.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "panels/pagina_propiedades.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"
#include "polling/ciclo_lectura.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
constexpr int kUnidad = 7;
// Identification of a 120 V "ZORVIN I", V1 at wire address 10 (tenths of a volt).
QStringList flRegistros(int iV1) { return {"0:1,1,32", "10:" + QString::number(iV1) + ",2300,2200,6001", "17:5"}; }
}

class TstEnlaceReconexion : public QObject {
    Q_OBJECT

    EsclavoPymodbus *esclavo = nullptr;
    CarpetaPrueba *carpeta = nullptr;
    MensajesPrueba *mensajes = nullptr;
    Form1 *f = nullptr;

    static bool esperar(const std::function<bool()> &cond, int iMs = 15000) { return QTest::qWaitFor(cond, iMs); }

    QLabel *etiquetaV1() const
    {
        int iC = 0;
        for (int i = 0; i < iNumeroGrupos; ++i)
            for (int k = 0; k < aGrupos[i].iNumeroPropiedades; ++k, ++iC)
                if (aGrupos[i].sNombre == "MEDICIONES" && aGrupos[i].Propiedades[k].sNombre == "V1")
                    return f->Pagina_Propiedades->Lbl_Valor[iC];
        return nullptr;
    }

    // What the operator sees of V1: "" while its text is painted in the label's back colour.
    QString vistoV1() const
    {
        QLabel *l = etiquetaV1();
        if (!l || !l->isVisibleTo(f)) return QStringLiteral("<sin etiqueta>");
        const QPalette pal = l->palette();
        return pal.color(QPalette::WindowText) == pal.color(QPalette::Window) ? QString() : l->text();
    }

    int lineasRegistro(const QString &sLinea) const
    {
        int n = 0;
        for (int i = 0; i < f->List_Registros->count(); ++i)
            if (f->List_Registros->item(i)->text().endsWith(' ' + sLinea)) ++n;   // after its time stamp
        return n;
    }

private slots:
    void initTestCase()
    {
        if (!EsclavoPymodbus::fbDisponible()) QSKIP("pymodbus is not installed");
    }

    void init()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        esclavo = new EsclavoPymodbus;
        QVERIFY2(esclavo->iniciar(EsclavoPymodbus::Tcp, QString(), flRegistros(2300), kUnidad),
                 qPrintable(esclavo->salida()));
    }

    void cleanup()
    {
        srCerrarPruebaVentana(f, esclavo, carpeta, mensajes);
    }

    void releQueReinicia();
};

void TstEnlaceReconexion::releQueReinicia()
{
    f = fpCargarVentanaPrincipal();
    QVERIFY(f);
    Modbus().bUtilizarTCP = true;
    Modbus().sDireccionTCPIP = QStringLiteral("127.0.0.1");
    Modbus().iPuertoTCP = esclavo->puerto();
    Modbus().ParamTimeOut = 500;
    mensajes->limpiar();

    // A list of one device, opened through the open dialog; the main loop selects and polls it.
    QVERIFY(fbAbrirListaEnDialogo(*carpeta, "uno.zel", {QStringLiteral("\"Bomba 1\",\"ZR1\",%1,\"\"").arg(kUnidad)}));
    QVERIFY(esperar([] { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == "ZORVIN I"; }));
    QVERIFY(fbMostrarGrupo(f, "MEDICIONES"));
    QVERIFY(esperar([this] { return vistoV1() == "230 V"; }));

    // What V1 shows at every tick from now on.
    QStringList vistos;
    connect(f->Timer1, &QTimer::timeout, this, [&] { vistos << vistoV1(); });

    // The relay stops: the link shows disconnected and V1 is hidden while polling goes on.
    const quint16 iPuerto = esclavo->puerto();
    // The first good reply of the first connection may already have been logged as one.
    const int iReconexiones = lineasRegistro("Reconexión");
    esclavo->detener();
    QVERIFY(esperar([this] { return !bConectado && f->Lbl_Estado_Conexion->text() == "Desconectado"; }));
    QVERIFY(esperar([this] { return vistoV1().isEmpty(); }, 2000));   // at the next refresh
    vistos.clear();
    QVERIFY(esperar([&] { return vistos.size() >= 8; }));
    QCOMPARE(vistoV1(), QString());

    // It listens again on the same port with another reading; nobody presses "Conectar".
    esclavo->agregarArgumentos({"--tcp", QString::number(iPuerto)});
    QVERIFY2(esclavo->iniciar(EsclavoPymodbus::Tcp, QString(), flRegistros(2400), kUnidad),
             qPrintable(esclavo->salida()));
    QVERIFY(esperar([this] { return bConectado && vistoV1() == "240 V"; }));
    QCOMPARE(f->Lbl_Estado_Conexion->text(), QString("Conectado"));
    QCOMPARE(lineasRegistro("Reconexión"), iReconexiones + 1);
    QCOMPARE(lineasRegistro("Falla en la conexión"), 1);   // the loss is told once, not at every try
    // Nothing of the old connection came back while the relay was away or once it was back.
    QVERIFY2(!vistos.contains("230 V"), qPrintable(vistos.join('|')));
    QCOMPARE(mensajes->cuenta(), 0);
}

QTEST_MAIN(TstEnlaceReconexion)
#include "tst_enlace_reconexion.moc"
