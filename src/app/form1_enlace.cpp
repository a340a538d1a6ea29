// The main window's connection display, its connect and disconnect commands and the relay
// identification with the detected-device panel.
#include "app/form1.h"
#include "state/estado.h"
#include "app/registro_conexion.h"
#include "catalogue/catalogo.h"
#include "catalogue/modelo.h"
#include "state/estado_enlace.h"
#include "link/identificacion.h"
#include "link/modbus.h"
#include "link/pantalla_enlace.h"
#include "platform/colores.h"
#include "platform/twips.h"
#include "platform/numeros.h"
#include "polling/lectura.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {
int px(int iTwips) { return plataforma::twipsAPixeles(iTwips); }

QLabel* fpEtiqueta(QWidget* padre, const char* sNombre, const QString& sTexto)
{
    auto* l = new QLabel(sTexto, padre);
    l->setObjectName(sNombre);
    return l;
}

// The box layout that holds w, searched from the layout of w's parent down.
QBoxLayout* fpLayoutDe(QLayout* raiz, QWidget* w, int& iIndice)
{
    if (!raiz) return nullptr;
    if (auto* caja = qobject_cast<QBoxLayout*>(raiz)) {
        const int i = caja->indexOf(w);
        if (i >= 0) {
            iIndice = i;
            return caja;
        }
    }
    for (int i = 0; i < raiz->count(); ++i)
        if (QLayout* hijo = raiz->itemAt(i)->layout())
            if (QBoxLayout* c = fpLayoutDe(hijo, w, iIndice)) return c;
    return nullptr;
}

// Puts a new widget in the layout of its neighbour, after it (or before it); without a neighbour
// in a layout, at the end of its parent's top box layout.
void srAgregarJunto(QWidget* w, QWidget* vecino, bool bAntes = false)
{
    QWidget* padre = w->parentWidget();
    if (!padre) return;
    int i = -1;
    if (vecino) {
        if (QBoxLayout* c = fpLayoutDe(padre->layout(), vecino, i)) {
            c->insertWidget(bAntes ? i : i + 1, w);
            return;
        }
    }
    if (auto* c = qobject_cast<QBoxLayout*>(padre->layout())) c->addWidget(w);
}

// A device panel: the photo on the left, one label a row beside it. Missing widgets are made; the
// panel's existing layout, if any, takes them in order.
void srPanelDispositivo(QWidget* marco, QLabel*& foto, const char* sFoto,
                        std::initializer_list<std::pair<QLabel**, const char*>> etiquetas)
{
    auto* rejilla = new QGridLayout();
    if (!foto) {
        foto = fpEtiqueta(marco, sFoto, QString());
        foto->setFixedSize(px(1350), px(1100));
        foto->setScaledContents(true);
    }
    rejilla->addWidget(foto, 0, 0, int(etiquetas.size()), 1);
    int iFila = 0;
    for (const auto& [pp, sNombre] : etiquetas) {
        if (!*pp) *pp = fpEtiqueta(marco, sNombre, QString());
        rejilla->addWidget(*pp, iFila++, 1);
    }
    if (!marco->layout()) {
        marco->setLayout(rejilla);
        return;
    }
    QList<QWidget*> hijos;
    for (int i = 0; i < rejilla->count(); ++i) hijos << rejilla->itemAt(i)->widget();
    delete rejilla;
    for (QWidget* w : hijos) marco->layout()->addWidget(w);
}

// The heart picture of the activity strip: 16 x 8 pixels, a large red heart on the left half and
// a small one on the right, on black.
QPixmap fpCorazones()
{
    QPixmap p(16, 8);
    p.fill(Qt::black);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 0, 0));
    auto corazon = [&g](double cx, double cy, double r) {
        QPainterPath c;
        c.addEllipse(QPointF(cx - r / 2, cy - r / 3), r / 2, r / 2);
        c.addEllipse(QPointF(cx + r / 2, cy - r / 3), r / 2, r / 2);
        c.moveTo(cx - r, cy - r / 4);
        c.lineTo(cx, cy + r);
        c.lineTo(cx + r, cy - r / 4);
        c.closeSubpath();
        g.drawPath(c.simplified());
    };
    corazon(4, 3.5, 3.5);
    corazon(12, 3.5, 2.0);
    return p;
}
}

// What the link shows, on the main window's connection display.
class PantallaEnlaceForm1 : public QObject, public PantallaEnlace {
public:
    explicit PantallaEnlaceForm1(Form1* f) : QObject(f), m_f(f) {}

    void srMostrarConectado() override
    {
        m_f->Picture_Conectado->setVisible(true);
        m_f->Picture_Desconectado->setVisible(false);
        m_f->Lbl_Estado_Conexion->setText("Conectado");
        srColorTexto(m_f->Lbl_Estado_Conexion, plataforma::RGB(0, 128, 0));
        m_f->Lbl_Mensaje_Error->setText("Ok");
        for (QWidget* w : {m_f->Btn_Reporte, m_f->Btn_Configurar, m_f->Btn_Datos_Ajustes})
            if (w) w->setEnabled(true);
        if (!bBloqueoEscritura)
            for (QWidget* w : {m_f->Btn_Escribir, m_f->Btn_Guardar_Memoria, m_f->Btn_Restaurar_Memoria})
                if (w) w->setEnabled(true);
    }

    void srMostrarDesconectado(qint32, const QString& sTextoError) override
    {
        m_f->Picture_Conectado->setVisible(false);
        m_f->Picture_Desconectado->setVisible(true);
        m_f->Frame_Advertencia_Desconectado->setVisible(true);
        m_f->Lbl_Estado_Conexion->setText("Desconectado");
        srColorTexto(m_f->Lbl_Estado_Conexion, plataforma::RGB(255, 0, 0));
        m_f->Lbl_Mensaje_Error->setText(sTextoError);
        for (QWidget* w : {m_f->Btn_Reporte, m_f->Btn_Escribir, m_f->Btn_Configurar, m_f->Btn_Datos_Ajustes,
                           m_f->Btn_Guardar_Memoria, m_f->Btn_Restaurar_Memoria})
            if (w) w->setEnabled(false);
    }

    void srAgregarRegistroConexion(const QString& sLinea) override { ::srAgregarRegistroConexion(sLinea); }

    QString fsDireccionElegida() const override { return m_f->Text_ID ? m_f->Text_ID->text() : QString(); }

    void srMarcarNoInicializado() override { m_f->srMarcarNoInicializado(); }

    QSize fTamanoPulso() const override
    {
        QLabel* l = m_f->Picture_Pulso;
        return l ? QSize(qMax(1, l->width()), qMax(1, l->height())) : QSize();
    }

    QPixmap fImagenCorazon() const override
    {
        return m_f->Picture_Corazon ? m_f->Picture_Corazon->pixmap() : QPixmap();
    }

    // The strip is painted from the link's picture on the label's own paint events, so a step
    // costs a repaint request and no pixmap hand-over.
    void srMostrarPulso(const QImage& imagen) override
    {
        QLabel* l = m_f->Picture_Pulso;
        if (!l) return;
        if (m_pEtiquetaPulso != l) {
            m_pEtiquetaPulso = l;
            l->installEventFilter(this);
        }
        m_imagenPulso = imagen;
        l->update();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_pEtiquetaPulso && e->type() == QEvent::Paint && !m_imagenPulso.isNull()) {
            QPainter g(m_pEtiquetaPulso.data());
            g.drawImage(0, 0, m_imagenPulso);
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    static void srColorTexto(QLabel* l, qint32 lColor)
    {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, plataforma::fcColor(lColor));
        l->setPalette(p);
    }

    Form1* m_f;
    QPointer<QWidget> m_pEtiquetaPulso;   // QWidget: events reach the filter while the label is being destroyed
    QImage m_imagenPulso;
};

void Form1::srInstalarPantallaEnlace()
{
    m_pPantallaEnlace = new PantallaEnlaceForm1(this);
    srFijarPantallaEnlace(m_pPantallaEnlace);
}

void Form1::srQuitarPantallaEnlace()
{
    if (&PantallaDelEnlace() == m_pPantallaEnlace) srFijarPantallaEnlace(nullptr);
}

void Form1::srCrearControlesEnlace()
{
    QWidget* conexion = Frame_Datos_Conexion ? static_cast<QWidget*>(Frame_Datos_Conexion) : this;

    if (!Btn_Conectar) {
        Btn_Conectar = new QPushButton("Conectar", conexion);
        Btn_Conectar->setObjectName("Btn_Conectar");
        srAgregarJunto(Btn_Conectar, nullptr);
    }
    if (!Btn_Desconectar) {
        Btn_Desconectar = new QPushButton("Desconectar", conexion);
        Btn_Desconectar->setObjectName("Btn_Desconectar");
        srAgregarJunto(Btn_Desconectar, Btn_Conectar);
    }
    connect(Btn_Conectar, &QPushButton::clicked, this, [this] { Btn_Conectar_Click(); });
    connect(Btn_Desconectar, &QPushButton::clicked, this, [this] { Btn_Desconectar_Click(); });

    if (!Picture_Conectado) {
        Picture_Conectado = fpEtiqueta(conexion, "Picture_Conectado", QString());
        srAgregarJunto(Picture_Conectado, Btn_Desconectar);
    }
    Picture_Conectado->setToolTip("Estado Conectado");
    if (!Picture_Desconectado) {
        Picture_Desconectado = fpEtiqueta(conexion, "Picture_Desconectado", QString());
        srAgregarJunto(Picture_Desconectado, Picture_Conectado);
    }
    if (!Picture_Pulso) {
        Picture_Pulso = fpEtiqueta(conexion, "Picture_Pulso", QString());
        Picture_Pulso->setFixedSize(px(795), px(135));
        srAgregarJunto(Picture_Pulso, Picture_Desconectado);
    }
    if (!Frame_Advertencia_Desconectado) {
        Frame_Advertencia_Desconectado = new QGroupBox(conexion);
        Frame_Advertencia_Desconectado->setObjectName("Frame_Advertencia_Desconectado");
        srAgregarJunto(Frame_Advertencia_Desconectado, Picture_Pulso);
    }
    // The borderless frame holds the state word and the text of the last result.
    Frame_Advertencia_Desconectado->setFlat(true);
    Frame_Advertencia_Desconectado->setStyleSheet("QGroupBox { border: none; margin: 0px; }");
    if (!Frame_Advertencia_Desconectado->layout()) new QVBoxLayout(Frame_Advertencia_Desconectado);
    if (!Lbl_Estado_Conexion) {
        Lbl_Estado_Conexion = fpEtiqueta(Frame_Advertencia_Desconectado, "Lbl_Estado_Conexion", "Desconectado");
        QFont fuente = Lbl_Estado_Conexion->font();
        fuente.setBold(true);
        Lbl_Estado_Conexion->setFont(fuente);
        QPalette p = Lbl_Estado_Conexion->palette();
        p.setColor(QPalette::WindowText, plataforma::fcColor(plataforma::RGB(255, 0, 0)));
        Lbl_Estado_Conexion->setPalette(p);
        Frame_Advertencia_Desconectado->layout()->addWidget(Lbl_Estado_Conexion);
    }
    if (!Lbl_Mensaje_Error) {
        Lbl_Mensaje_Error = fpEtiqueta(Frame_Advertencia_Desconectado, "Lbl_Mensaje_Error", "----");
        Frame_Advertencia_Desconectado->layout()->addWidget(Lbl_Mensaje_Error);
    }
    if (!Picture_Corazon) {
        Picture_Corazon = fpEtiqueta(conexion, "Picture_Corazon", QString());
        Picture_Corazon->setFixedSize(px(240), px(120));
        Picture_Corazon->setPixmap(fpCorazones());
        Picture_Corazon->hide();
    }

    // The detected-device panel, first in the information row.
    if (!Frame_Dispositivo_Detectado) {
        Frame_Dispositivo_Detectado = new QGroupBox(this);
        Frame_Dispositivo_Detectado->setObjectName("Frame_Dispositivo_Detectado");
        srAgregarJunto(Frame_Dispositivo_Detectado, Frame_Dispositivo_Seleccionado, true);
    }
    if (!Lbl_Info_Mensaje_1) {
        Lbl_Info_Mensaje_1 = fpEtiqueta(this, "Lbl_Info_Mensaje_1", "Equipo Detectado");
        srAgregarJunto(Lbl_Info_Mensaje_1, Frame_Dispositivo_Detectado, true);
        Lbl_Info_Mensaje_1->hide();
    }
    srPanelDispositivo(Frame_Dispositivo_Detectado, Image_Foto_Dispositivo_Detectado, "Image_Foto_Dispositivo_Detectado",
                       {{&Lbl_Info_Equipo_Detectado_Tipo, "Lbl_Info_Equipo_Detectado_Tipo"},
                        {&Lbl_Info_Equipo_Detectado_Voltaje, "Lbl_Info_Equipo_Detectado_Voltaje"},
                        {&Lbl_Info_Equipo_Detectado_Corriente, "Lbl_Info_Equipo_Detectado_Corriente"},
                        {&LbL_Info_Equipo_Detectado_Version, "LbL_Info_Equipo_Detectado_Version"},
                        {&Lbl_Descripcion_Automatica, "Lbl_Descripcion_Automatica"}});

    // The selected model, shown beside the detected one on a mismatch.
    if (!Frame_Dispositivo_Seleccionado) {
        Frame_Dispositivo_Seleccionado = new QGroupBox(this);
        Frame_Dispositivo_Seleccionado->setObjectName("Frame_Dispositivo_Seleccionado");
        srAgregarJunto(Frame_Dispositivo_Seleccionado, Frame_Dispositivo_Detectado);
        Frame_Dispositivo_Seleccionado->hide();
    }
    if (!Lbl_Info_Mensaje_2) {
        Lbl_Info_Mensaje_2 = fpEtiqueta(this, "Lbl_Info_Mensaje_2", "Equipo Seleccionado");
        srAgregarJunto(Lbl_Info_Mensaje_2, Frame_Dispositivo_Seleccionado, true);
        Lbl_Info_Mensaje_2->hide();
    }
    srPanelDispositivo(Frame_Dispositivo_Seleccionado, Image_Foto_Dispositivo_Seleccionado,
                       "Image_Foto_Dispositivo_Seleccionado",
                       {{&Lbl_Info_Equipo_Seleccionado_Tipo, "Lbl_Info_Equipo_Seleccionado_Tipo"},
                        {&Lbl_Info_Equipo_Seleccionado_Version, "Lbl_Info_Equipo_Seleccionado_Version"}});
    for (QLabel* l : {Lbl_Info_Mensaje_1, Lbl_Info_Mensaje_2}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        l->setPalette(p);
    }

    // The selected device's own boxes lie where the selected model is shown.
    if (!Frame_Dispositivo_Seleccionado_Info) {
        Frame_Dispositivo_Seleccionado_Info = new QGroupBox(this);
        Frame_Dispositivo_Seleccionado_Info->setObjectName("Frame_Dispositivo_Seleccionado_Info");
        srAgregarJunto(Frame_Dispositivo_Seleccionado_Info, Lbl_Info_Mensaje_2);
    }
    if (!Text_ID) {
        Text_ID = new QLineEdit("----", Frame_Dispositivo_Seleccionado_Info);
        Text_ID->setObjectName("Text_ID");
        QFont fuente("Arial");
        fuente.setPointSizeF(11.25);
        fuente.setBold(true);
        Text_ID->setFont(fuente);
        if (!Frame_Dispositivo_Seleccionado_Info->layout()) {
            auto* l = new QHBoxLayout(Frame_Dispositivo_Seleccionado_Info);
            l->addWidget(new QLabel("Dir MB:", Frame_Dispositivo_Seleccionado_Info));
            l->addWidget(Text_ID);
        }
    }
}

void Form1::Btn_Conectar_Click() { Modbus().srConectar(); }

void Form1::Btn_Desconectar_Click() { Modbus().Cerrar_Puerto(); }

void Form1::srDeterminarIDYModelo()
{
    if (bGenerandoReporte) return;
    if (!bDetectando && !(iModeloSeleccionado != -1 && bConectado)) return;

    srLeerRegistros(iDireccionModbusActual, 1, 3);
    const qint16 iTipo = qint16(lRegistros[0] & 255);
    Identificacion.iTipoDispositivo = iTipo;
    if (iTipo == 0) {
        Modbus().srMostrarDesconectado(1002);
        return;
    }
    srDecodificarIdentificacion(quint16(lRegistros[0]), quint16(lRegistros[1]), quint16(lRegistros[2]), Identificacion);
    const tIdentificacion& id = Identificacion;
    Identificacion.sNombreModelo = fsNombreModeloCatalogo(iTipo, id.bVarianteRTC);

    if (!bDetectando && iModeloSeleccionado >= 0 && iModeloSeleccionado < kMaxTiposDispositivo) {
        const tTipoDispositivo& m = aTiposDispositivo[iModeloSeleccionado];
        if (!fbCoincideModelo(m, id)) {
            srAgregarRegistroConexion("EL MODELO NO COINCIDE");
            srAgregarRegistroConexion("Error Modelo: detectado " + plataforma::fsNumeroEntero(iTipo) + "  version " +
                                      fsTextoVersion(id.dVersionDispositivo) + " contra valores seleccionado: " +
                                      plataforma::fsNumeroEntero(m.iTipoDispositivo) + ", ver desde " +
                                      fsTextoVersion(m.dVersionMinima) +
                                      (m.dVersionMaxima == -1 ? QString(" e Infinito")
                                                              : " y menor a " + fsTextoVersion(m.dVersionMaxima)));
            Btn_Desconectar_Click();
            Modbus().srMostrarDesconectado(1004);
            Lbl_Info_Equipo_Seleccionado_Tipo->setText(m.sTipoDispositivo);
            Lbl_Info_Equipo_Seleccionado_Version->setText(
                fsTextoVersion(m.dVersionMinima) +
                " ~ " + (m.dVersionMaxima == -1 ? QString("oo") : fsTextoVersion(m.dVersionMaxima)));
            const QPixmap foto = ImageList_Fotos_Dispositivos.imagen(m.sTipoInterno);
            if (!foto.isNull()) Image_Foto_Dispositivo_Seleccionado->setPixmap(foto);
            Lbl_Info_Mensaje_1->setVisible(true);
            Lbl_Info_Mensaje_2->setVisible(true);
            Frame_Dispositivo_Seleccionado->setVisible(true);
            Frame_Dispositivo_Seleccionado_Info->setVisible(false);
        } else {
            Lbl_Info_Mensaje_1->setVisible(false);
            Lbl_Info_Mensaje_2->setVisible(false);
            Frame_Dispositivo_Seleccionado->setVisible(false);
            Frame_Dispositivo_Seleccionado_Info->setVisible(true);
        }
    }

    Lbl_Info_Equipo_Detectado_Tipo->setText(id.sNombreModelo + (id.bVarianteRTC ? "   (RTC)" : ""));
    Lbl_Info_Equipo_Detectado_Voltaje->setText(id.sTensionNominal + " V");
    Lbl_Info_Equipo_Detectado_Corriente->setText(id.sRangoCorriente + (id.iRangoCorriente != 0 ? " A" : ""));
    LbL_Info_Equipo_Detectado_Version->setText(fsTextoVersion(id.dVersionDispositivo));
    if (iTipo != iTipoDispositivoAnterior()) {
        bool bFoto = false;
        for (int i = 0; i < iNumeroTiposDispositivo && i < kMaxTiposDispositivo; ++i) {
            const tTipoDispositivo& e = aTiposDispositivo[i];
            if (e.iTipoDispositivo != iTipo) continue;
            Lbl_Descripcion_Automatica->setText(e.sDescripcion);
            const QPixmap foto = ImageList_Fotos_Dispositivos.imagen(e.sTipoInterno);
            if (!foto.isNull()) {
                Image_Foto_Dispositivo_Detectado->setPixmap(foto);
                bFoto = true;
            }
        }
        if (!bFoto) Image_Foto_Dispositivo_Detectado->setPixmap(ImageList_Fotos_Dispositivos.imagen("SIN_IMAGEN"));
        iTipoDispositivoAnterior() = iTipo;
    }
}
