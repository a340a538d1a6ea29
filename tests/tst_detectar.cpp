// The network scan: its window and prompt driven as the operator does, against pymodbus relays on
// several unit ids (Modbus/TCP and RTU on a pseudo-terminal); the list it writes, reads back and
// shows; the refusals; a cancel that leaves the list as it was; the address restored.
#include "carpeta_prueba.h"
#include "esclavo_pymodbus.h"
#include "mensajes_prueba.h"

#include "app/form1.h"
#include "app/form_abrir.h"
#include "app/form_agregar.h"
#include "app/form_detectar.h"
#include "app/form_detectar_mensaje.h"
#include "app/form_guardar.h"
#include "app/form_hechicero.h"
#include "app/form_presentacion.h"
#include "catalogue/catalogo.h"
#include "catalogue/equipos.h"
#include "catalogue/modelo.h"
#include "link/configuracion_enlace.h"
#include "link/detectar.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "platform/control_modbus.h"
#include "platform/puertos.h"
#include "state/estado.h"
#include "state/estado_enlace.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Clicks later, from the event loop: a click made inside a watcher's own timer slot would run the
// whole scan there, and the watcher would not fire again to answer the prompt.
void srClicLuego(QPushButton* b)
{
    QTimer::singleShot(0, b, [b] {
        if (b->isVisible() && b->isEnabled()) b->click();
    });
}

bool esperar(const std::function<bool()>& cond, int iMs = 60000)
{
    QDeadlineTimer limite(iMs);
    while (!cond() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return cond();
}

void srCaptura(QWidget* w, const QString& sNombre)
{
    w->grab().save(QCoreApplication::applicationDirPath() + "/" + sNombre + ".png");
}

// The identification registers (wire 0 to 2) of the demo relays.
const QString kZR1 = "0:1,1,32";          // ZORVIN I, 120 V, firmware 1.00
const QString kZR2R = "0:2,129,74";       // ZORVIN II RTC, firmware 2.10
const QString kZMR = "0:13,129,32";       // ZKA MR (RTC), firmware 1.00
const QString kSinModelo = "0:7,0,32";    // a type no catalogue model has
}

class TstDetectar : public QObject {
    Q_OBJECT

    CarpetaPrueba* carpeta = nullptr;
    MensajesPrueba* mensajes = nullptr;
    Form1* f = nullptr;
    QTimer* vigia = nullptr;

    // What the watcher does while a scan runs.
    QString sInicio = "1", sFinal = "6";
    bool bListaNueva = true;
    QString sArchivoNuevo = "red.zel";                   // "": the save dialog is cancelled
    bool bAtenderGuardar = true;                         // false: the save dialog is left to the test
    QStringList avisos;                                  // Lbl_Dispositivo of each prompt
    std::function<bool(FormDetectarMensaje*)> alPreguntar;   // false: leave the prompt to the test
    std::function<void(FormDetectar*)> alDetectar;          // extra step once the scan runs
    bool bAceptado = false;

    QStringList registro() const
    {
        QStringList l;
        for (int i = f->List_Registros->count() - 1; i >= 0; --i)
            l << f->List_Registros->item(i)->text().remove(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d "));
        return l;
    }

    QStringList filas() const
    {
        QStringList l;
        for (int i = 0; i < f->ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = f->ListView1->topLevelItem(i);
            l << it->text(0) + "|" + it->text(1) + "|" + it->text(2) + "|" + it->text(3);
        }
        return l;
    }

    void srVigilar()
    {
        if (Form_Detectar_Mensaje().cargada() && Form_Detectar_Mensaje()->isVisible()) {
            FormDetectarMensaje* m = Form_Detectar_Mensaje().get();
            if (m->property("visto").toBool()) return;
            m->setProperty("visto", true);
            avisos << m->Lbl_Dispositivo->text();
            if (avisos.size() == 1) srCaptura(m, "form_detectar_mensaje");
            if (!alPreguntar || alPreguntar(m)) srClicLuego(m->Btn_Aceptar);
            return;
        }
        if (bAtenderGuardar && Form_Guardar().cargada() && Form_Guardar()->isVisible()) {
            FormGuardar* g = Form_Guardar().get();
            if (sArchivoNuevo.isEmpty()) {
                srClicLuego(g->Btn_Cancelar);
                return;
            }
            if (g->Text_Nombre_Archivo->text() != sArchivoNuevo) g->Text_Nombre_Archivo->setText(sArchivoNuevo);
            srClicLuego(g->Btn_Aceptar);
            return;
        }
        if (Form_Detectar().cargada() && Form_Detectar()->isVisible()) {
            FormDetectar* d = Form_Detectar().get();
            if (d->fbDetectando()) {
                if (alDetectar) alDetectar(d);
                return;
            }
            if (bAceptado) return;
            bAceptado = true;
            d->Text_Deteccion_Direccion_Inicial->setText(sInicio);
            d->Text_Deteccion_Direccion_Final->setText(sFinal);
            (bListaNueva ? d->Option_Detectar_Lista_Nueva_Si : d->Option_Detectar_Lista_Nueva_No)->setChecked(true);
            srCaptura(d, "form_detectar");
            srClicLuego(d->Btn_Aceptar);
        }
    }

    // The scan through the toolbar button and the main loop, until its window has gone.
    bool detectar()
    {
        bAceptado = false;
        avisos.clear();
        f->Command2->click();
        // The scan runs nested inside this wait: the watcher notes that it started it.
        if (!esperar([this] { return bAceptado && (!Form_Detectar().cargada() || !Form_Detectar()->isVisible()); },
                     120000)) {
            qWarning() << "the scan window did not close; prompts:" << avisos << registro();
            return false;
        }
        return esperar([this] { return f->Command2->isEnabled(); });
    }

    // The link over Modbus/TCP to a peer, with a short time-out so silent addresses pass quickly.
    void enlaceTcp(quint16 iPuerto)
    {
        tConfiguracionEnlace c = fConfiguracionEnlaceActual();
        c.bUtilizarTCP = true;
        c.sDireccionTCPIP = "127.000.000.001";
        c.iPuertoTCP = iPuerto;
        c.ParamTimeOut = 150;
        srAplicarConfiguracionEnlace(c);
    }

    bool iniciarRed(EsclavoPymodbus& e, EsclavoPymodbus::Modo modo = EsclavoPymodbus::Tcp, const QString& sPty = {})
    {
        e.agregarEsclavos({"2:" + kZR2R, "5:" + kZMR, "4:" + kSinModelo});
        return e.iniciar(modo, sPty, {kZR1}, 1);
    }

    // One letter per request the slave saw for unit u over TCP, in order: "s" a probe (one
    // register), "i" an identification read (three registers), "?" anything else.
    static QString formaDePeticiones(EsclavoPymodbus& red, int u)
    {
        QString s;
        for (const EsclavoPymodbus::Peticion& p : red.registro()) {
            if (p.iUnidad != u) continue;
            s += p.iDireccion == 0 && p.iCantidad == 1 ? 's' : p.iDireccion == 0 && p.iCantidad == 3 ? 'i' : '?';
        }
        return s;
    }

    void abrirLista(const QString& sNombre, const QStringList& lineas)
    {
        QVERIFY(carpeta->escribirLineas("dat/" + sNombre, lineas));
        sArchivoGeneral = carpeta->ruta("dat/" + sNombre);
        f->srLeerArchivoGeneral();
        bArchivoGeneralLeido = false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) o->setProperty("visto", false);
        return QObject::eventFilter(o, e);
    }

private slots:
    void initTestCase()
    {
        if (!EsclavoPymodbus::fbDisponible()) QSKIP("python3-pymodbus is not installed");
    }

    void init()
    {
        mensajes = new MensajesPrueba;
        carpeta = new CarpetaPrueba(CarpetaPrueba::Datos);
        QVERIFY(carpeta->valida());
        QTimer cerrarAsistente;
        connect(&cerrarAsistente, &QTimer::timeout, this, [] {
            auto* w = qobject_cast<FormHechicero*>(QApplication::activeModalWidget());
            if (w && w->isVisible()) w->Btn_Cerrar->click();
        });
        cerrarAsistente.start(1);
        f = new Form1;
        f->Timer1->setInterval(5);
        QVERIFY(f->Form_Load());
        cerrarAsistente.stop();
        // No device is loaded here: the poll step has nothing to do.
        f->oOperaciones.cicloLectura = [] {};
        // Each showing of the prompt is answered once, however fast the next one follows.
        Form_Detectar_Mensaje()->installEventFilter(this);
        vigia = new QTimer;
        connect(vigia, &QTimer::timeout, this, &TstDetectar::srVigilar);
        vigia->start(5);
        sInicio = "1";
        sFinal = "6";
        bListaNueva = true;
        sArchivoNuevo = "red.zel";
        bAtenderGuardar = true;
        alPreguntar = nullptr;
        alDetectar = nullptr;
        iDireccionModbusActual = 9;
        mensajes->limpiar();
    }

    void cleanup()
    {
        delete vigia;
        vigia = nullptr;
        Modbus().Cerrar_Puerto();
        delete f;
        f = nullptr;
        for (auto* v : {&Form_Detectar_Mensaje()}) v->descargar();
        Form_Detectar().descargar();
        Form_Guardar().descargar();
        Form_Abrir().descargar();
        Form_Agregar().descargar();
        Form_Hechicero().descargar();
        Form_Presentacion().descargar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        srDescargarModbus();
        plataforma::srBorrarRutasPuerto();
        delete carpeta;
        carpeta = nullptr;
        delete mensajes;
        mensajes = nullptr;
    }

    // Units 1, 2, 4 and 5 answer (4 with a type no model has); 3 and 6 stay silent. The scan finds
    // four relays, asks four times, saves the new list through the save dialog, reads it back and
    // shows it; each answering address is probed once and identified once.
    void detectaUnaRedPorTcp()
    {
        EsclavoPymodbus red;
        QVERIFY2(iniciarRed(red), qPrintable(red.salida()));
        enlaceTcp(red.puerto());
        alPreguntar = [](FormDetectarMensaje* m) {
            if (m->Lbl_Dispositivo->text().startsWith("Encontrado 2:")) {
                m->Text_Nombre->setText("Bomba Norte");
                m->Text_Descripcion->setText("Pozo ñandú");
            }
            return true;
        };
        alDetectar = [](FormDetectar* d) {
            if (d->Lbl_Detectar_Cuenta->text() == "3") srCaptura(d, "form_detectar_en_curso");
        };
        // Reads that ended with nothing (a time-out, the link's handler having run first).
        int iLecturasVacias = 0;
        connect(Modbus().MbMasterV71, &plataforma::ControlModbus::RespuestaLectura, this,
                [&] { iLecturasVacias += lRegistros[0] == 0; });
        QVERIFY(detectar());

        QCOMPARE(avisos, QStringList({"Encontrado 1: ZORVIN I", "Encontrado 2: ZORVIN II RTC",
                                      "Encontrado 4: Tipo Indefinido", "Encontrado 5: ZKA MR"}));
        const QString sArchivo = carpeta->ruta("dat/red.zel");
        QCOMPARE(sArchivoGeneral, sArchivo);
        QCOMPARE(QString::fromLatin1(carpeta->leer("dat/red.zel")),
                 QString::fromLatin1("\"Dispositivo 1\",\"ZR1\",1,\"Equipo ZORVIN I Detectado.\"\r\n"
                                     "\"Bomba Norte\",\"ZR2R\",2,\"Pozo \xf1\x61nd\xfa\"\r\n"
                                     "\"Dispositivo 3\",\"\",4,\"Equipo Tipo Indefinido Detectado.\"\r\n"
                                     "\"Dispositivo 4\",\"ZMR\",5,\"Equipo ZKA MR Detectado.\"\r\n"));
        QCOMPARE(filas(), QStringList({"Dispositivo 1|ZORVIN I|1|Equipo ZORVIN I Detectado.",
                                       "Bomba Norte|ZORVIN II RTC|2|Pozo ñandú",
                                       "Dispositivo 3|Tipo Indefinido|4|Equipo Tipo Indefinido Detectado.",
                                       "Dispositivo 4|ZKA MR|5|Equipo ZKA MR Detectado."}));
        QCOMPARE(iNumeroEquipos, qint16(4));
        QVERIFY(f->Frame_Mensaje_Ayuda_Inicial->isVisibleTo(f));
        // One probe and one identification read for each relay; four probes for each silent unit.
        // Each unit's requests in the order they came: "s" a probe, "i" an identification read. A
        // relay is probed until it answers, then identified once; a reply that comes after the
        // time-out (a busy machine) counts as none, so a relay may be probed again, never more
        // than four times. A silent unit is probed four times.
        // A probe is repeated only after one that brought nothing: every probe beyond the first
        // of an answering relay matches an empty read, as do the silent units' eight.
        const QRegularExpression rRespuesta("^s{1,4}i$");
        int iSondeosRepetidos = 0;
        for (int u : {1, 2, 4, 5}) {
            const QString sForma = formaDePeticiones(red, u);
            QVERIFY2(rRespuesta.match(sForma).hasMatch(), qPrintable(sForma));
            iSondeosRepetidos += int(sForma.size()) - 2;
        }
        for (int u : {3, 6}) QCOMPARE(formaDePeticiones(red, u), QString("ssss"));
        QCOMPARE(red.peticiones(7), 0);
        QCOMPARE(iLecturasVacias, iSondeosRepetidos + 8);
        QVERIFY(registro().contains("Se encontraron 4 elementos."));
        // The read-back names the key it does not know; nothing else is asked.
        QCOMPARE(mensajes->textos(), QStringList({"No se encuentra el tipo "}));
        QCOMPARE(iDireccionModbusActual, qint16(9));
        QVERIFY(!bDetectando && bPermitirLectura && !bConectado);
        QVERIFY(f->windowTitle().endsWith("red.zel"));
        QCOMPARE(Identificacion.iTipoDispositivo, qint16(13));
    }

    // The same road over RTU on a pseudo-terminal pair, adding to the open list: the default names
    // go on from the list's count and the open file is rewritten.
    void detectaPorRtuAgregandoALaLista()
    {
        if (!ParPty::fbDisponible()) QSKIP("socat is not installed");
        ParPty par;
        QVERIFY(par.iniciar());
        EsclavoPymodbus red;
        QVERIFY2(iniciarRed(red, EsclavoPymodbus::Rtu, par.b()), qPrintable(red.salida()));
        plataforma::srFijarRutaPuerto(3, par.a());
        iPuertoActual = 3;
        tConfiguracionEnlace c = fConfiguracionEnlaceActual();
        c.bUtilizarTCP = false;
        c.ParamTransmissionMode = 1;
        c.ParamTimeOut = 150;
        srAplicarConfiguracionEnlace(c);
        abrirLista("planta.zel", {R"("A","ZR1",7,"uno")", R"("B","ZR1",8,"dos")", R"("C","ZMR",9,"tres")"});
        const QByteArray antes = carpeta->leer("dat/planta.zel");
        sInicio = "4";
        sFinal = "5";
        bListaNueva = false;
        // A loaded device stays loaded while its list grows: ticks keep coming during the scan, but
        // none polls it until the scan is over.
        iModeloSeleccionado = 0;
        bEquipoCargado = true;
        int iTicksEnDeteccion = 0, iLecturasEnDeteccion = 0;
        auto conexion = connect(f->Timer1, &QTimer::timeout, this, [&] { iTicksEnDeteccion += bDetectando; });
        int iLecturas = 0;
        f->oOperaciones.cicloLectura = [&] {
            ++iLecturas;
            iLecturasEnDeteccion += bDetectando;
        };
        bPermitirLectura = true;
        QVERIFY(esperar([&] { return iLecturas > 0; }));
        QVERIFY(detectar());
        disconnect(conexion);
        QVERIFY(iTicksEnDeteccion > 10);
        QCOMPARE(iLecturasEnDeteccion, 0);
        const int iAntes = iLecturas;
        QVERIFY(esperar([&] { return iLecturas > iAntes; }));
        f->oOperaciones.cicloLectura = [] {};
        iModeloSeleccionado = -1;
        bEquipoCargado = false;

        QCOMPARE(avisos, QStringList({"Encontrado 4: Tipo Indefinido", "Encontrado 5: ZKA MR"}));
        QCOMPARE(filas().mid(3), QStringList({"Dispositivo 4|Tipo Indefinido|4|Equipo Tipo Indefinido Detectado.",
                                              "Dispositivo 5|ZKA MR|5|Equipo ZKA MR Detectado."}));
        QCOMPARE(filas().size(), 5);
        QCOMPARE(carpeta->leer("dat/planta.zel.bak"), antes);
        QVERIFY(mensajes->contiene("Lista De Dispositivos Guardada"));
        // A probe and an identification read each; a probe answered after the time-out (a busy
        // machine) is asked again, at most four probes in all.
        for (int u : {4, 5}) QVERIFY2(red.peticiones(u) >= 2 && red.peticiones(u) <= 5, qPrintable(QString::number(u)));
        QCOMPARE(iDireccionModbusActual, qint16(9));
    }

    // The menu's "Examinar" opens the scan at once, without the main loop; twice in a row, each
    // time a fresh window.
    void examinarDesdeElMenu()
    {
        EsclavoPymodbus red;
        QVERIFY2(iniciarRed(red), qPrintable(red.salida()));
        enlaceTcp(red.puerto());
        sInicio = sFinal = "5";
        for (int i = 0; i < 2; ++i) {
            bAceptado = false;
            avisos.clear();
            f->MnuItem_Examinar->trigger();
            QVERIFY(bAceptado);
            QCOMPARE(avisos, QStringList({"Encontrado 5: ZKA MR"}));
            QVERIFY(esperar([] { return !Form_Detectar().cargada(); }));
            QVERIFY(!bDetectando && bPermitirLectura);
        }
        QCOMPARE(filas(), QStringList({"Dispositivo 1|ZKA MR|5|Equipo ZKA MR Detectado."}));
        QCOMPARE(red.peticiones(5), 4);
    }

    // Nothing answers: the message and the log line, no list written, the new list left empty.
    void sinRespuesta()
    {
        EsclavoPymodbus red;
        red.agregarEsclavos({"9:" + kZR1});
        QVERIFY2(red.iniciar(EsclavoPymodbus::Tcp, QString(), {kZR1}, 1), qPrintable(red.salida()));
        enlaceTcp(red.puerto());
        sInicio = sFinal = "2";
        QVERIFY(detectar());
        QCOMPARE(mensajes->textos(), QStringList({"No se encontro ningún elemento."}));
        QVERIFY(registro().contains("No se encontro ningún elemento."));
        QCOMPARE(red.peticiones(2), 4);
        QVERIFY(avisos.isEmpty());
        QVERIFY(carpeta->leer("dat/red.zel").isEmpty());
        QCOMPARE(iDireccionModbusActual, qint16(9));
    }

    // Nothing answers while adding to the open list: the list, its file and its map stay.
    void agregarSinRespuestaConservaLaLista()
    {
        EsclavoPymodbus red;
        QVERIFY2(red.iniciar(EsclavoPymodbus::Tcp, QString(), {kZR1}, 1), qPrintable(red.salida()));
        enlaceTcp(red.puerto());
        abrirLista("planta.zel", {R"("A","ZR1",7,"uno")", R"("B","ZMR",9,"dos")"});
        const QByteArray antes = carpeta->leer("dat/planta.zel");
        const QStringList filasAntes = filas();
        bListaNueva = false;
        sInicio = sFinal = "2";
        QVERIFY(detectar());
        QCOMPARE(mensajes->textos(), QStringList({"No se encontro ningún elemento."}));
        QCOMPARE(filas(), filasAntes);
        QCOMPARE(carpeta->leer("dat/planta.zel"), antes);
        QCOMPARE(f->Lbl_Plano_Dispositivo.limite(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(f->Lbl_Plano_Dispositivo[i] && !f->Lbl_Plano_Dispositivo[i]->isHidden());
            QVERIFY(f->Lbl_Plano_Dispositivo[i]->text().contains(i == 0 ? "7" : "9"));
        }
    }

    // Closing the first prompt, or Cancelar while a unit is probed, stops the scan: the list, its
    // file and the list view are as before, and the address is restored.
    void cancelarDejaLaLista_data()
    {
        QTest::addColumn<bool>("bCerrarAviso");
        QTest::addColumn<int>("iAvisos");
        QTest::newRow("cierre del primer aviso") << true << 1;
        QTest::newRow("Cancelar durante el sondeo") << false << 2;
    }
    void cancelarDejaLaLista()
    {
        QFETCH(bool, bCerrarAviso);
        QFETCH(int, iAvisos);
        EsclavoPymodbus red;
        QVERIFY2(iniciarRed(red), qPrintable(red.salida()));
        enlaceTcp(red.puerto());
        abrirLista("planta.zel", {R"("A","ZR1",7,"uno")", R"("B","ZMR",9,"dos")"});
        const QByteArray antes = carpeta->leer("dat/planta.zel");
        const QStringList filasAntes = filas();
        if (bCerrarAviso) {
            alPreguntar = [](FormDetectarMensaje* m) {
                QTimer::singleShot(0, m, [m] { m->close(); });
                return false;
            };
        } else {
            // Cancel while the silent unit 3 is being probed.
            alDetectar = [](FormDetectar* d) {
                if (d->Lbl_Detectar_Cuenta->text() == "3") srClicLuego(d->Btn_Cancelar);
            };
        }
        QVERIFY(detectar());
        QCOMPARE(avisos.size(), iAvisos);
        QCOMPARE(filas(), filasAntes);
        QCOMPARE(iNumeroEquipos, qint16(2));
        QCOMPARE(sArchivoGeneral, carpeta->ruta("dat/planta.zel"));
        QCOMPARE(carpeta->leer("dat/planta.zel"), antes);
        QVERIFY(carpeta->leer("dat/planta.zel.bak").isEmpty());
        QVERIFY(registro().contains("Detección cancelada."));
        QCOMPARE(iDireccionModbusActual, qint16(9));
        QVERIFY(!bDetectando && bPermitirLectura && !bConectado);
        QCOMPARE(mensajes->cuenta(), 0);
    }

    // Closing the prompt of the second relay stops the scan there but keeps the relay already
    // named: the new list holds it and is saved as any list the scan ends with.
    void cerrarAvisoConservaLosNombrados()
    {
        EsclavoPymodbus red;
        QVERIFY2(iniciarRed(red), qPrintable(red.salida()));
        enlaceTcp(red.puerto());
        abrirLista("planta.zel", {R"("A","ZR1",7,"uno")"});
        const QByteArray antes = carpeta->leer("dat/planta.zel");
        alPreguntar = [this](FormDetectarMensaje* m) {
            if (avisos.size() < 2) return true;
            QTimer::singleShot(0, m, [m] { m->close(); });
            return false;
        };
        QVERIFY(detectar());
        QCOMPARE(avisos, QStringList({"Encontrado 1: ZORVIN I", "Encontrado 2: ZORVIN II RTC"}));
        QCOMPARE(filas(), QStringList({"Dispositivo 1|ZORVIN I|1|Equipo ZORVIN I Detectado."}));
        QCOMPARE(sArchivoGeneral, carpeta->ruta("dat/red.zel"));
        QCOMPARE(carpeta->leer("dat/red.zel"), QByteArray("\"Dispositivo 1\",\"ZR1\",1,\"Equipo ZORVIN I Detectado.\"\r\n"));
        QCOMPARE(carpeta->leer("dat/planta.zel"), antes);
        QVERIFY(registro().contains("Se encontró un elemento."));
        QVERIFY(!registro().contains("Detección cancelada."));
        QCOMPARE(red.peticiones(4), 0);   // nothing probed after the closed prompt
        QVERIFY(!bDetectando && bPermitirLectura);
    }

    // A scan whose new list is not saved (its save dialog cancelled, or one already open) keeps
    // what it found in memory and on screen, says that no file name was given, and the operator
    // saves it afterwards; the list that was open stays untouched on disk.
    void sinGuardarSeConservaLoDetectado_data()
    {
        QTest::addColumn<bool>("bDialogoAbierto");
        QTest::newRow("guardado cancelado") << false;
        QTest::newRow("dialogo de guardar ya abierto") << true;
    }
    void sinGuardarSeConservaLoDetectado()
    {
        QFETCH(bool, bDialogoAbierto);
        EsclavoPymodbus red;
        QVERIFY2(iniciarRed(red), qPrintable(red.salida()));
        enlaceTcp(red.puerto());
        abrirLista("planta.zel", {R"("A","ZR1",7,"uno")"});
        const QByteArray antes = carpeta->leer("dat/planta.zel");
        sInicio = "1";
        sFinal = "2";
        if (bDialogoAbierto) {
            bAtenderGuardar = false;
            f->Btn_Guardar_Como->click();
            QVERIFY(Form_Guardar().cargada() && Form_Guardar()->isVisible());
        } else {
            sArchivoNuevo.clear();
        }
        QVERIFY(detectar());
        const QStringList encontrados = {"Dispositivo 1|ZORVIN I|1|Equipo ZORVIN I Detectado.",
                                         "Dispositivo 2|ZORVIN II RTC|2|Equipo ZORVIN II RTC Detectado."};
        QCOMPARE(avisos.size(), 2);
        QCOMPARE(mensajes->textos(), QStringList({"No se especifico un nombre de archivo."}));
        QCOMPARE(filas(), encontrados);
        QCOMPARE(iNumeroEquipos, qint16(2));
        QVERIFY(sArchivoGeneral.isEmpty());
        QCOMPARE(f->Lbl_Plano_Dispositivo.limite(), 2);
        QVERIFY(f->Lbl_Plano_Dispositivo[1] && !f->Lbl_Plano_Dispositivo[1]->isHidden());
        QVERIFY(f->Frame_Mensaje_Ayuda_Inicial->isVisibleTo(f));
        QCOMPARE(carpeta->leer("dat/planta.zel"), antes);
        QVERIFY(!registro().contains("Detección cancelada."));

        // Saved afterwards, through the dialog that was open or through "Guardar".
        if (bDialogoAbierto) {
            FormGuardar* g = Form_Guardar().get();
            g->Btn_Cambiar->click();
            g->Text_Nombre_Archivo->setText("red.zel");
            g->Btn_Aceptar->click();
        } else {
            // The cancelled dialog goes as it would on the way back to the main event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!Form_Guardar().cargada());
            sArchivoNuevo = "red.zel";
            f->Btn_Guardar->click();
        }
        QVERIFY(esperar([this] { return !carpeta->leer("dat/red.zel").isEmpty(); }));
        QCOMPARE(carpeta->leer("dat/red.zel"),
                 QByteArray("\"Dispositivo 1\",\"ZR1\",1,\"Equipo ZORVIN I Detectado.\"\r\n"
                            "\"Dispositivo 2\",\"ZR2R\",2,\"Equipo ZORVIN II RTC Detectado.\"\r\n"));
        QCOMPARE(sArchivoGeneral, carpeta->ruta("dat/red.zel"));
    }

    // A scan started while a poll cycle runs is refused with its log line; the window stays.
    // A range that needs bounding is corrected and shown before anything is probed.
    void rechazos_data()
    {
        QTest::addColumn<bool>("bActualizando");
        QTest::addColumn<QString>("sInicioCaja");
        QTest::addColumn<QString>("sFinalCaja");
        QTest::addColumn<QString>("sInicioEsperado");
        QTest::addColumn<QString>("sFinalEsperado");
        QTest::newRow("lectura en curso") << true << "1" << "2" << "1" << "2";
        QTest::newRow("fuera de rango") << false << "0" << "300" << "1" << "255";
        QTest::newRow("texto") << false << "abc" << "2" << "1" << "2";
        QTest::newRow("final antes del inicio") << false << "10" << "5" << "10" << "10";
    }
    void rechazos()
    {
        QFETCH(bool, bActualizando);
        QFETCH(QString, sInicioCaja);
        QFETCH(QString, sFinalCaja);
        QFETCH(QString, sInicioEsperado);
        QFETCH(QString, sFinalEsperado);
        delete vigia;
        vigia = nullptr;
        QVERIFY(carpeta->escribirLineas("dat/planta.zel", {R"("A","ZR1",7,"uno")"}));
        FormDetectar* d = Form_Detectar().get();
        QVERIFY(bDetectando && !bPermitirLectura);
        d->Text_Deteccion_Direccion_Inicial->setText(sInicioCaja);
        d->Text_Deteccion_Direccion_Final->setText(sFinalCaja);
        bModoActualizacion = bActualizando;
        d->Btn_Aceptar->click();
        bModoActualizacion = false;
        if (bActualizando) {
            QCOMPARE(registro().last(), QString("Modo de Actualización"));
            QCOMPARE(mensajes->cuenta(), 0);
        } else {
            QCOMPARE(mensajes->textos(), QStringList({"Las direcciones deben estar entre 1 y 255, y la final no puede "
                                                      "ser menor que la inicial. Se corrigió el rango: revíselo y "
                                                      "oprima Aceptar."}));
        }
        QCOMPARE(d->Text_Deteccion_Direccion_Inicial->text(), sInicioEsperado);
        QCOMPARE(d->Text_Deteccion_Direccion_Final->text(), sFinalEsperado);
        QVERIFY(d->Btn_Aceptar->isEnabled() && d->Btn_Cancelar->isEnabled());
        QVERIFY(!d->fbDetectando());
        QVERIFY(bDetectando);
        QCOMPARE(d->Lbl_Detectar_Cuenta->text(), QString());
        QCOMPARE(carpeta->leer("dat/planta.zel"), QByteArray("\"A\",\"ZR1\",7,\"uno\"\r\n"));
        QVERIFY(carpeta->leer("dat/planta.zel.bak").isEmpty());
        d->Btn_Cancelar->click();
        QVERIFY(!bDetectando && bPermitirLectura);
        QVERIFY(d->isHidden());
    }

    // The address boxes when left: bounded to 1..255, a text within them kept as typed, the other
    // box following when the range would run backwards.
    void cajasDeDireccion_data()
    {
        QTest::addColumn<QString>("sEscrito");
        QTest::addColumn<QString>("sOtra");
        QTest::addColumn<QString>("sQueda");
        QTest::addColumn<QString>("sOtraQueda");
        QTest::newRow("cero") << "0" << "1" << "1" << "1";
        QTest::newRow("300") << "300" << "1" << "255" << "255";
        QTest::newRow("abc") << "abc" << "1" << "1" << "1";
        QTest::newRow("3.7") << "3.7" << "9" << "3.7" << "9";
        QTest::newRow("10 contra 5") << "10" << "5" << "10" << "10";
    }
    void cajasDeDireccion()
    {
        QFETCH(QString, sEscrito);
        QFETCH(QString, sOtra);
        QFETCH(QString, sQueda);
        QFETCH(QString, sOtraQueda);
        delete vigia;
        vigia = nullptr;
        FormDetectar* d = Form_Detectar().get();
        d->Text_Deteccion_Direccion_Final->setText(sOtra);
        d->Text_Deteccion_Direccion_Inicial->setText(sEscrito);
        d->Text_Deteccion_Direccion_Inicial_LostFocus();
        QCOMPARE(d->Text_Deteccion_Direccion_Inicial->text(), sQueda);
        QCOMPARE(d->Text_Deteccion_Direccion_Final->text(), sOtraQueda);
        // With no list file the new-list option is shown disabled but selected.
        QVERIFY(!d->Option_Detectar_Lista_Nueva_Si->isEnabled());
        QVERIFY(d->Option_Detectar_Lista_Nueva_Si->isChecked());
        d->Btn_Cancelar->click();
    }

    // The catalogue match of the scan: the whole register 1, the version range and the RTC flag.
    void modeloDetectado_data()
    {
        QTest::addColumn<int>("iRegistro1");
        QTest::addColumn<int>("iRegistro2");
        QTest::addColumn<int>("iRegistro3");
        QTest::addColumn<QString>("sClave");
        QTest::newRow("ZORVIN I") << 1 << 1 << 32 << "ZR1";
        QTest::newRow("ZORVIN II sin RTC, 1.00") << 2 << 1 << 32 << "ZR2";
        QTest::newRow("ZORVIN II sin RTC, 2.00: fuera de rango") << 2 << 1 << 64 << "";
        QTest::newRow("ZORVIN II RTC, 2.00") << 2 << 129 << 64 << "ZR2R";
        QTest::newRow("ZORVIN II RTC, 1.31: fuera de rango") << 2 << 129 << 63 << "";
        QTest::newRow("268: byte bajo 12, ningun modelo") << 268 << 0 << 32 << "";
        QTest::newRow("tipo 7") << 7 << 0 << 32 << "";
    }
    void modeloDetectado()
    {
        QFETCH(int, iRegistro1);
        QFETCH(int, iRegistro2);
        QFETCH(int, iRegistro3);
        QFETCH(QString, sClave);
        tIdentificacion id;
        srDecodificarIdentificacion(quint16(iRegistro1), quint16(iRegistro2), quint16(iRegistro3), id);
        const int i = fiModeloDetectado(quint16(iRegistro1), id);
        QCOMPARE(i >= 0 ? aTiposDispositivo[i].sTipoInterno : QString(), sClave);
    }

    // The prompt's checks, in order, each with its message; the prompt stays until they pass.
    void avisoComprueba_data()
    {
        QTest::addColumn<QString>("sNombre");
        QTest::addColumn<QString>("sDescripcion");
        QTest::addColumn<QString>("sMensaje");
        QTest::newRow("sin nombre") << "" << "x" << "Debe ingresar un nombre para el dispositivo";
        QTest::newRow("nombre con eñe")
            << "Bomba ñ" << "x"
            << "El Nombre del dispositivo solo puede contener los caracteres a..z, A..Z, 0..9, _, +, - y espacio";
        QTest::newRow("sin descripcion") << "B-1.2" << "" << "Debe ingresar una descripción para el dispositivo";
        QTest::newRow("descripcion con coma")
            << "B" << "Pozo, norte"
            << "La descripción del dispositivo solo puede contener los caracteres a..z, A..Z, 0..9, ñ, _, +, -, acentos y "
               "espacio";
        QTest::newRow("valido") << "B 1" << "Pozo ñandú ´'" << "";
    }
    void avisoComprueba()
    {
        QFETCH(QString, sNombre);
        QFETCH(QString, sDescripcion);
        QFETCH(QString, sMensaje);
        delete vigia;
        vigia = nullptr;
        FormDetectarMensaje* m = Form_Detectar_Mensaje().get();
        m->show();
        m->Text_Nombre->setText(sNombre);
        m->Text_Descripcion->setText(sDescripcion);
        m->Btn_Aceptar->click();
        QCOMPARE(mensajes->textos(), sMensaje.isEmpty() ? QStringList() : QStringList({sMensaje}));
        QCOMPARE(m->isVisible(), !sMensaje.isEmpty());
        m->hide();
    }
};

QTEST_MAIN(TstDetectar)
#include "tst_detectar.moc"
