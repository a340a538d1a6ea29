// Opening device lists and the selection road: a list of one device loads it on the next ticks
// (model built, link connected to its address, relay identified); a list of several waits for a
// click; the refusals; a click that arrives while a poll waits for its reply waits its turn.
#include "app/reinicio.h"
#include "conductor_modal.h"
#include "carpeta_prueba.h"
#include "mensajes_prueba.h"

#include "state/estado.h"
#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_agregar.h"
#include "app/form_hechicero.h"
#include "app/form_presentacion.h"
#include "catalogue/catalogo.h"
#include "catalogue/configuracion_tipo.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "state/estado_enlace.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "polling/ciclo_lectura.h"
#include "platform/pestanas.h"
#include "platform/selector_archivos.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

// A Modbus/TCP relay on 127.0.0.1 that answers function 3 for any unit from its registers, and
// can hold its replies back until the test lets them go (a slow relay under the test's control).
class EsclavoRetenido : public QObject {
    Q_OBJECT
public:
    EsclavoRetenido()
    {
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { srLeer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    bool iniciar() { return m_servidor.listen(QHostAddress::LocalHost, 0); }
    quint16 puerto() const { return m_servidor.serverPort(); }
    void fijar(int iDireccion, const QVector<quint16>& v)
    {
        for (int i = 0; i < v.size(); ++i) m_registros[iDireccion + i] = v[i];
    }
    void retener(bool b) { m_bRetener = b; }
    void agrandar(int iRegistros) { m_registros.resize(iRegistros); }
    void liberar()
    {
        m_bRetener = false;
        for (auto& p : m_retenidas)
            if (p.first) p.first->write(p.second);
        m_retenidas.clear();
    }
    int peticiones() const { return m_iPeticiones; }
    QList<int> unidades() const { return m_unidades; }
    int retenidas() const { return m_retenidas.size(); }
signals:
    void peticionRetenida();

private:
    void srLeer(QTcpSocket* s)
    {
        QByteArray& b = m_recibido[s];
        b += s->readAll();
        while (b.size() >= 7) {
            const int iLargo = (quint8(b[4]) << 8) | quint8(b[5]);
            if (b.size() < 6 + iLargo) break;
            const QByteArray trama = b.left(6 + iLargo);
            b.remove(0, 6 + iLargo);
            ++m_iPeticiones;
            m_unidades << quint8(trama[6]);
            QByteArray pdu;
            const int iFuncion = quint8(trama[7]);
            const int iInicio = (quint8(trama[8]) << 8) | quint8(trama[9]);
            const int iCantidad = (quint8(trama[10]) << 8) | quint8(trama[11]);
            if (iFuncion != 3 || iCantidad < 1 || iInicio + iCantidad > m_registros.size()) {
                pdu.append(char(iFuncion | 0x80)).append(char(2));
            } else {
                pdu.append(char(3)).append(char(2 * iCantidad));
                for (int i = 0; i < iCantidad; ++i)
                    pdu.append(char(m_registros[iInicio + i] >> 8)).append(char(m_registros[iInicio + i] & 0xFF));
            }
            QByteArray r = trama.left(4);
            r.append(char((pdu.size() + 1) >> 8)).append(char((pdu.size() + 1) & 0xFF)).append(trama[6]).append(pdu);
            if (m_bRetener) {
                m_retenidas.append({QPointer<QTcpSocket>(s), r});
                emit peticionRetenida();
            } else {
                s->write(r);
            }
        }
    }
    QTcpServer m_servidor;
    QHash<QTcpSocket*, QByteArray> m_recibido;
    QVector<quint16> m_registros = QVector<quint16>(300, 0);
    bool m_bRetener = false;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_retenidas;
    int m_iPeticiones = 0;
    QList<int> m_unidades;
};

class TstSeleccion : public QObject {
    Q_OBJECT

    CarpetaPrueba* carpeta = nullptr;
    MensajesPrueba* mensajes = nullptr;
    EsclavoRetenido* esclavo = nullptr;
    Form1* f = nullptr;
    ConductorModal<FormHechicero>* vigia = nullptr;
    QList<int> progreso;

    static bool esperar(const std::function<bool()>& cond, int iMs = 10000)
    {
        QDeadlineTimer limite(iMs);
        while (!cond() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return cond();
    }

    // Runs n ticks of the main loop through its timer.
    void ticks(int n)
    {
        int i = 0;
        auto c = connect(f->Timer1, &QTimer::timeout, this, [&i] { ++i; });
        esperar([&] { return i >= n; });
        disconnect(c);
        QCoreApplication::processEvents();
    }

    int indiceModelo(const QString& sClave)
    {
        for (int i = 0; i < iNumeroTiposDispositivo; ++i)
            if (aTiposDispositivo[i].sTipoInterno == sClave) return i;
        return -1;
    }

    // Chooses the list file in the open dialog and accepts it, as the operator does.
    void abrirLista(const QString& sNombre, const QStringList& lineas)
    {
        QVERIFY(carpeta->escribirLineas("dat/" + sNombre, lineas));
        FormAbrir* a = Form_Abrir().get();
        a->File1->Refresh();
        QVERIFY(a->File1->fbFijarFileName(sNombre));
        a->Btn_Aceptar->click();
        QVERIFY(bPedidoAbrirArchivo);
        QVERIFY(a->isHidden());
    }

    QTreeWidgetItem* fila(const QString& sNombre)
    {
        const auto l = f->ListView1->findItems(sNombre, Qt::MatchExactly, 0);
        return l.isEmpty() ? nullptr : l.first();
    }

    bool equipoListo() { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == "ZORVIN I"; }

private slots:
    void init()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        esclavo = new EsclavoRetenido;
        QVERIFY(esclavo->iniciar());
        // Identification of a ZORVIN I, firmware 1.00.
        esclavo->fijar(0, {1, 0, 0x20});

        vigia = new ConductorModal<FormHechicero>([](FormHechicero* w) {
            w->Btn_Cerrar->click();
        });
        f = new Form1;
        f->Timer1->setInterval(1);
        QVERIFY(f->Form_Load());
        delete vigia;
        vigia = nullptr;

        // The real poll cycle starts by identifying the relay; that is the part these tests need.
        f->oOperaciones.cicloLectura = [this] { f->srDeterminarIDYModelo(); };
        Modbus().bUtilizarTCP = true;
        Modbus().sDireccionTCPIP = "127.0.0.1";
        Modbus().iPuertoTCP = qint16(esclavo->puerto());
        Modbus().ParamTimeOut = 5000;
        progreso.clear();
        connect(f->ProgressBar_Info_Carga, &QProgressBar::valueChanged, this, [this](int v) { progreso << v; });
        mensajes->limpiar();
    }

    void cleanup()
    {
        delete vigia;
        vigia = nullptr;
        Modbus().Cerrar_Puerto();
        delete f;
        f = nullptr;
        srReiniciarEstado();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete esclavo;
        esclavo = nullptr;
        delete carpeta;
        carpeta = nullptr;
        delete mensajes;
        mensajes = nullptr;
    }

    // A list of one device: the next ticks open it, select its only device, build its model,
    // connect to its address and identify the relay.
    void listaDeUnEquipo()
    {
        // Values computed for another device must not carry over to this one.
        dValorF43 = 5.0;
        tDesbalance.dVoltajes = {231, 229, 230, 0};
        abrirLista("uno.zel", {R"("Bomba 1","ZR1",7,"Pozo norte, nivel 2")"});
        QVERIFY(esperar([this] { return equipoListo(); }));
        QCOMPARE(dValorF43, 1.0);
        QCOMPARE(tDesbalance.dVoltajes[0], 0.0);

        QCOMPARE(sArchivoGeneral, carpeta->ruta("dat/uno.zel"));
        QCOMPARE(f->ListView1->topLevelItemCount(), 1);
        QTreeWidgetItem* item = f->ListView1->topLevelItem(0);
        QCOMPARE(QStringList({item->text(0), item->text(1), item->text(2), item->text(3)}),
                 QStringList({"Bomba 1", "ZORVIN I", "7", "Pozo norte, nivel 2"}));
        QVERIFY(!item->icon(0).isNull());
        QCOMPARE(iModeloSeleccionado, qint16(indiceModelo("ZR1")));
        QCOMPARE(iEquipoSeleccionado, qint16(0));
        QCOMPARE(sEquipoSeleccionado, QString("Bomba 1"));
        QVERIFY(iNumeroGrupos > 0);
        QCOMPARE(f->Text_ID->text(), QString("7"));
        QCOMPARE(iDireccionModbusActual, qint16(7));
        QVERIFY(esclavo->peticiones() > 0);
        QVERIFY(!esclavo->unidades().isEmpty());
        for (int u : esclavo->unidades()) QCOMPARE(u, 7);
        QCOMPARE(Identificacion.iTipoDispositivo, qint16(1));
        QCOMPARE(progreso, QList<int>({0, 25, 50, 75, 100}));
        QVERIFY(f->Frame_Info_Carga->isHidden());
        QVERIFY(f->Tab_Componentes->isEnabled());
        QVERIFY(!bCargandoEquipo && bPermitirLectura);
        QVERIFY(f->Frame_Mensaje_Ayuda_Inicial->isHidden());
        QVERIFY(f->windowTitle().endsWith("uno.zel"));
        QCOMPARE(mensajes->cuenta(), 0);
        // A new connection marks every value of the device as not yet read.
        for (int i = 0; i < iNumeroGrupos; ++i) {
            for (tPropiedad& p : aGrupos[i].Propiedades) p.bInicializado = true;
            aGrupos[i].bLeido.fill(true);
        }
        f->srMarcarNoInicializado();
        int iMarcados = 0;
        for (int i = 0; i < iNumeroGrupos; ++i) {
            for (const tPropiedad& p : aGrupos[i].Propiedades) iMarcados += p.bInicializado;
            iMarcados += aGrupos[i].bLeido.count(true);
        }
        QCOMPARE(iMarcados, 0);
        // The memory-map list got one row per map line.
        QCOMPARE(f->ListView_Memoria->topLevelItemCount(), int(aTiposDispositivo[iModeloSeleccionado].iNumeroRegistros));
    }

    // The whole road as an operator sees it: a list of one relay opened, the measurements tab shown,
    // and the relay's registers appear decoded in the panels' value labels on the following ticks.
    void valoresDelReleEnLosPaneles()
    {
        f->oOperaciones.cicloLectura = [] { srCicloLectura(0); };
        esclavo->fijar(10, {2305, 2291, 2310, 6001});   // V1-V3 in tenths of a volt, 60.01 Hz
        abrirLista("uno.zel", {R"("Bomba 1","ZR1",7,"")"});
        QVERIFY(esperar([this] { return equipoListo(); }));
        int iMediciones = -1;
        for (int i = 0; i < iNumeroGrupos; ++i)
            if (aGrupos[i].sNombre == "MEDICIONES") iMediciones = i;
        QVERIFY(iMediciones >= 0);
        f->Tab_Componentes->setTab(1);
        f->Tab_Propiedades->setTab(iMediciones);
        auto textos = [this] {
            QStringList l;
            for (QLabel* e : f->findChildren<QLabel*>())
                if (e->objectName().startsWith("Lbl_Valor(") && e->isVisibleTo(f)) l << e->text();
            return l;
        };
        QVERIFY2(esperar([&] { return textos().contains("230.5 V") && textos().contains("231 V"); }),
                 qPrintable(textos().join(" | ")));
        QVERIFY(textos().contains("229.1 V"));
        QVERIFY(f->Frame_Mensaje_Leyendo->isHidden());
        QCOMPARE(mensajes->cuenta(), 0);
        f->grab().save(QCoreApplication::applicationDirPath() + "/seleccion_mediciones.png");
    }

    // A motor relay's fault history: with two faults stored, the history page shows two records,
    // read through the ring from the relay's pointer.
    void historicoDelRele()
    {
        f->oOperaciones.cicloLectura = [] { srCicloLectura(0); };
        esclavo->agrandar(2700);
        esclavo->fijar(0, {13, 0x80, 0x20});   // ZKA MR with real-time clock, firmware 1.00
        esclavo->fijar(8, {quint16(3 << 8), 2});   // ring pointer 3, two stored faults
        for (int a = 1000; a < 1400; ++a) esclavo->fijar(a, {quint16(a % 97)});
        abrirLista("motor.zel", {R"("Motor 1","ZMR",7,"")"});
        QVERIFY(esperar([] { return bEquipoCargado && bConectado && Identificacion.sNombreModelo == "ZKA MR"; }));
        int iHistorico = -1;
        for (int i = 0; i < iNumeroGrupos; ++i)
            if (aGrupos[i].sNombre == "HISTORICO") iHistorico = i;
        QVERIFY(iHistorico >= 0);
        f->Tab_Componentes->setTab(1);
        f->Tab_Propiedades->setTab(iHistorico);
        auto registrosVisibles = [this] {
            QSet<int> y;
            for (QLabel* e : f->findChildren<QLabel*>())
                if (e->objectName().startsWith("Enumerado(") && e->isVisibleTo(f) && !e->text().isEmpty()
                    && e->palette().color(QPalette::WindowText) != e->palette().color(QPalette::Window))
                    y.insert(e->mapTo(f, QPoint(0, 0)).y());
            return y.size();
        };
        QVERIFY2(esperar([&] { return tConfiguracionHistorico.iTotalFallas == 2 && registrosVisibles() == 2; }),
                 qPrintable(QString::number(registrosVisibles())));
        QCOMPARE(mensajes->cuenta(), 0);
        f->grab().save(QCoreApplication::applicationDirPath() + "/seleccion_historico.png");
    }

    // A list of several devices, opened while another device is loaded and polled: the old device
    // is unloaded and its link closed; the new list is shown and waits; a click loads the clicked one.
    void listaDeVariosEsperaUnClick()
    {
        abrirLista("uno.zel", {R"("Bomba 1","ZR1",7,"")"});
        QVERIFY(esperar([this] { return equipoListo(); }));

        abrirLista("varios.zel", {R"("Bomba 1","ZR1",7,"")", R"("Bomba 2","ZR1",9,"")", R"("Tablero","ZMR",3,"")"});
        QVERIFY(esperar([] { return !bPedidoAbrirArchivo; }));
        const int iAntes = esclavo->peticiones();
        QVERIFY(!bEquipoCargado);
        QCOMPARE(Modbus().flManejador(), -1);   // closed
        ticks(5);
        QCOMPARE(esclavo->peticiones(), iAntes);
        QCOMPARE(iNumeroGrupos, qint16(0));
        QCOMPARE(f->ListView1->topLevelItemCount(), 3);
        QVERIFY(!f->Frame_Mensaje_Ayuda_Inicial->isHidden());
        const QLabel* aviso = f->Frame_Mensaje_Ayuda_Inicial->findChild<QLabel*>();
        QVERIFY(aviso && aviso->text().startsWith("Ha cargado una lista de varios dispositivos."));
        QCOMPARE(iModeloSeleccionado, qint16(-1));
        QVERIFY(!bEquipoCargado);

        QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {},
                          f->ListView1->visualItemRect(fila("Bomba 2")).center());
        QVERIFY(bPedidoClickLista);
        QVERIFY(!f->Tab_Componentes->isEnabled());
        QVERIFY(esperar([this] { return equipoListo(); }));
        QCOMPARE(iEquipoSeleccionado, qint16(1));
        QCOMPARE(f->Text_ID->text(), QString("9"));
        QCOMPARE(esclavo->unidades().last(), 9);
        QVERIFY(f->Frame_Mensaje_Ayuda_Inicial->isHidden());
        QVERIFY(f->Tab_Componentes->isEnabled());
    }

    // The three refusals: after a good device was loaded, a click on the refused one gives the
    // text, tears the old device down and loads nothing; no poll runs afterwards.
    void rechazos_data()
    {
        QTest::addColumn<QString>("sLinea");
        QTest::addColumn<QString>("sMensaje");
        QTest::newRow("modelo deshabilitado")
            << R"("Bomba 3","ZWB",4,"")"
            << QString::fromUtf8("El modelo de dispositivo 'ZWB' no está habilitado en esta versión del programa.");
        QTest::newRow("tipo desconocido") << R"("Bomba 3","XX9",4,"")"
                                          << "El Tipo de Dispositivo 'Tipo Indefinido' no se encuentra registrado.";
        QTest::newRow("nombre no registrado") << QString()
                                              << "El nombre del equipo no se encuentra registrado. No se puede cargar.";
    }
    void rechazos()
    {
        QFETCH(QString, sLinea);
        QFETCH(QString, sMensaje);
        QStringList lineas{R"("Bomba 1","ZR1",7,"")"};
        if (!sLinea.isEmpty()) lineas << sLinea;
        lineas << R"("Bomba 2","ZR1",8,"")";
        abrirLista("rechazo.zel", lineas);
        QVERIFY(esperar([] { return !bPedidoAbrirArchivo; }));
        f->ListView1_ItemClick(fila("Bomba 1"));
        QVERIFY(esperar([this] { return equipoListo(); }));
        mensajes->limpiar();

        QTreeWidgetItem* item = fila("Bomba 3");
        if (!item) {
            // A row whose device is no longer in the list.
            item = new QTreeWidgetItem(f->ListView1, {"Bomba 3", "ZORVIN I", "4", ""});
        }
        progreso.clear();
        f->ListView1_ItemClick(item);
        QVERIFY(!f->Tab_Componentes->isEnabled());
        QVERIFY(esperar([] { return !bPedidoClickLista; }));
        QCOMPARE(mensajes->textos(), QStringList{sMensaje});
        QCOMPARE(iModeloSeleccionado, qint16(-1));
        QCOMPARE(iNumeroGrupos, qint16(0));
        QVERIFY(f->Tab_Componentes->isEnabled());
        QVERIFY(f->Frame_Info_Carga->isHidden());
        QCOMPARE(progreso, QList<int>({0}));
        QVERIFY(bCargandoEquipo);
        QVERIFY(!bConectado);
        // The link stays closed and nothing polls the relay.
        const int iAntes = esclavo->peticiones();
        ticks(10);
        QCOMPARE(esclavo->peticiones(), iAntes);
        QCOMPARE(iModeloSeleccionado, qint16(-1));

        // A later good selection works again.
        f->ListView1_ItemClick(fila("Bomba 2"));
        QVERIFY(esperar([this] { return equipoListo(); }));
        QCOMPARE(f->Text_ID->text(), QString("8"));
    }

    // A click served while a poll waits for the relay's reply would tear down the records the
    // poll is using: the nested ticks leave it raised, and a tick after the read serves it.
    void seleccionDuranteLecturaSeDifiere()
    {
        abrirLista("dos.zel", {R"("Bomba 1","ZR1",7,"")", R"("Bomba 2","ZR1",9,"")"});
        QVERIFY(esperar([] { return !bPedidoAbrirArchivo; }));
        f->ListView1_ItemClick(fila("Bomba 1"));
        QVERIFY(esperar([this] { return equipoListo(); }));

        // From now on the relay holds its replies; the next poll waits inside its tick.
        const tGrupo* pGruposAntes = aGrupos.constData();
        const qint16 iGruposAntes = iNumeroGrupos;
        bool bClickado = false, bSeguiaPedido = false, bGruposIntactos = false, bLecturaEnCurso = false;
        int iTicksAnidados = 0;
        QMetaObject::Connection cTicks;
        connect(esclavo, &EsclavoRetenido::peticionRetenida, this, [&] {
            if (bClickado) return;
            bClickado = true;
            f->ListView1_ItemClick(fila("Bomba 2"));
            // Let several ticks run nested in the poll's wait, then answer.
            cTicks = connect(f->Timer1, &QTimer::timeout, this, [&] {
                if (++iTicksAnidados < 10) return;
                disconnect(cTicks);
                bSeguiaPedido = bPedidoClickLista;
                bGruposIntactos = aGrupos.constData() == pGruposAntes && iNumeroGrupos == iGruposAntes
                                  && iModeloSeleccionado == indiceModelo("ZR1") && iEquipoSeleccionado == 0;
                bLecturaEnCurso = Modbus().bWaitResp;
                esclavo->liberar();
            });
        });
        esclavo->retener(true);
        QVERIFY(esperar([&] { return bClickado && iTicksAnidados >= 10; }));
        QVERIFY(bSeguiaPedido);
        QVERIFY(bGruposIntactos);
        QVERIFY(bLecturaEnCurso);
        // The read got its reply and the deferred click is then served.
        QVERIFY(esperar([] { return iEquipoSeleccionado == 1 && bEquipoCargado && !bCargandoEquipo; }));
        QVERIFY(esperar([this] { return equipoListo(); }));
        QCOMPARE(f->Text_ID->text(), QString("9"));
        QCOMPARE(mensajes->cuenta(), 0);
    }

    // A click still waiting when another list is opened in the same tick: its row is gone with the
    // old list, so nothing is loaded (and the gone row is not touched).
    void clickPendienteAlAbrirOtraLista()
    {
        abrirLista("tres.zel", {R"("A","ZR1",1,"")", R"("B","ZR1",2,"")", R"("C","ZR1",3,"")"});
        QVERIFY(esperar([] { return !bPedidoAbrirArchivo; }));
        f->Timer1->stop();
        f->ListView1_ItemClick(fila("B"));
        abrirLista("dos_mas.zel", {R"("D","ZR1",4,"")", R"("E","ZR1",5,"")"});
        f->Timer1_Timer();
        QVERIFY(!bPedidoAbrirArchivo && !bPedidoClickLista);
        QCOMPARE(f->ListView1->topLevelItemCount(), 2);
        QCOMPARE(iModeloSeleccionado, qint16(-1));
        QVERIFY(f->Tab_Componentes->isEnabled());
        QCOMPARE(mensajes->cuenta(), 0);
        f->Timer1->start();
    }

    // The open dialog keeps its folder after an accepted opening and starts in "dat" again after
    // a cancel; accepting without a file says so and stays.
    void dialogoAbrir()
    {
        QVERIFY(carpeta->escribirLineas("dat/otra/x.zel", {R"("X","ZR1",1,"")"}));
        FormAbrir* a = Form_Abrir().get();
        QCOMPARE(a->windowTitle(), QString("Abrir"));
        QCOMPARE(a->Dir1->Path(), carpeta->ruta("dat"));
        a->Btn_Aceptar->click();
        QCOMPARE(mensajes->textos(), QStringList{"Debe Seleccionar Un Archivo"});
        QVERIFY(!bPedidoAbrirArchivo);

        QVERIFY(a->Dir1->fbFijarPath(carpeta->ruta("dat/otra")));
        a->Selector->Dir1_Change();
        QVERIFY(a->File1->fbFijarFileName("x.zel"));
        a->Btn_Aceptar->click();
        QVERIFY(bPedidoAbrirArchivo);
        QVERIFY(esperar([] { return !bPedidoAbrirArchivo; }));
        QCOMPARE(sArchivoGeneral, carpeta->ruta("dat/otra/x.zel"));
        QCOMPARE(Form_Abrir()->Dir1->Path(), carpeta->ruta("dat/otra"));

        Form_Abrir()->Btn_Cancelar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Form_Abrir()->Dir1->Path(), carpeta->ruta("dat"));
    }

    // The add dialog: proposed name, duplicate refusal, the new row with its icon.
    void agregarEquipo()
    {
        abrirLista("agregar.zel", {R"("Dispositivo","ZR1",7,"")", R"("Dispositivo1","ZMR",8,"")"});
        QVERIFY(esperar([] { return !bPedidoAbrirArchivo; }));
        // The catalogue reading filled the type list at start-up, every key once.
        QStringList claves;
        for (int i = 0; i < iNumeroTiposDispositivo; ++i) claves << aTiposDispositivo[i].sTipoInterno;
        auto tiposDe = [](FormAgregar* a) {
            QStringList l;
            for (int i = 0; i < a->Combo_Nuevo_Dispositivo_Tipo->count(); ++i) l << a->Combo_Nuevo_Dispositivo_Tipo->itemText(i);
            return l;
        };
        QVERIFY(Form_Agregar().cargada());
        QCOMPARE(tiposDe(Form_Agregar().get()), claves);
        // Loaded at start-up against an empty list; a new opening proposes a name for this list.
        Form_Agregar().descargar();
        FormAgregar* a = Form_Agregar().get();
        QCOMPARE(tiposDe(a), claves);
        QCOMPARE(a->Text_Nuevo_Dispositivo_Dispositivo->text(), QString("Dispositivo2"));

        a->Text_Nuevo_Dispositivo_Dispositivo->setText("Dispositivo1");
        a->Aceptar->click();
        QCOMPARE(mensajes->textos(),
                 QStringList{QString::fromUtf8("Ese Nombre De Equipo Ya Está Registrado. Por Favor Ingrese Un Nombre Nuevo.")});
        QCOMPARE(iNumeroEquipos, qint16(2));

        a->Text_Nuevo_Dispositivo_Dispositivo->setText("Nuevo");
        a->Combo_Nuevo_Dispositivo_Tipo->setEditText("NOEXISTE");
        a->Text_Nuevo_Dispositivo_Numero->setText("12abc");
        a->Aceptar->click();
        QCOMPARE(iNumeroEquipos, qint16(3));
        QCOMPARE(aEquipos[2].sTipoInterno, QString("NOEXISTE"));
        QCOMPARE(aEquipos[2].iDireccionModbus, qint16(12));
        QCOMPARE(f->ListView1->topLevelItemCount(), 3);
        QTreeWidgetItem* item = f->ListView1->topLevelItem(2);
        QCOMPARE(QStringList({item->text(0), item->text(1), item->text(2)}), QStringList({"Nuevo", "", "12"}));
        // An unknown key shows the first model's icon.
        QCOMPARE(FormAgregar::fsClaveImagenTipo("NOEXISTE"), aTiposDispositivo[0].sTipoInterno);
        QVERIFY(!item->icon(0).isNull());
        QCOMPARE(f->Text_ID->text(), QString("12"));
        QCOMPARE(mensajes->cuenta(), 1);
    }
};

QTEST_MAIN(TstSeleccion)
#include "tst_seleccion.moc"
