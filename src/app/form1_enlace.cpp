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
#include "platform/geometria_twips.h"
#include "app/disposicion_principal.h"
#include "platform/numeros.h"
#include "platform/pestanas.h"
#include "polling/lectura.h"

#include <QEvent>
#include <QFrame>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>

namespace {
// Creates a label owned by its parent widget. The object name is what `rotulo` later looks up with
// `findChild`, so a label made once is found again rather than made twice.
QLabel* fpEtiqueta(QWidget* padre, const char* sNombre, const QString& sTexto)
{
    auto* l = new QLabel(sTexto, padre);
    l->setObjectName(sNombre);
    return l;
}

// Places a widget in twips in its parent.
void srUbicar(QWidget* w, double l, double t, double a, double h) { plataforma::srFijarGeometriaTwips(w, l, t, a, h); }

// The heart picture of the activity strip: 16 x 8 pixels, a large red heart on the left half and
// a small one on the right, on black.
QPixmap fpCorazones()
{
    QPixmap p(16, 8);
    p.fill(Qt::black);
    QPainter g(&p);
    // With antialiasing off, every pixel is either pure red or black; at 16 x 8 any blending would
    // leave dark-red edge pixels.
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 0, 0));
    // Each heart is two circles of radius r/2, centred r/2 either side of cx and raised by r/3,
    // joined to a triangle whose point is at cy + r. For the large heart (4, 3.5, 3.5) the circles
    // sit at (2.25, 2.33) and (5.75, 2.33), and the point is at (4, 7), inside the 8-pixel height.
    auto corazon = [&g](double cx, double cy, double r) {
        QPainterPath c;
        c.addEllipse(QPointF(cx - r / 2, cy - r / 3), r / 2, r / 2);
        c.addEllipse(QPointF(cx + r / 2, cy - r / 3), r / 2, r / 2);
        c.moveTo(cx - r, cy - r / 4);
        c.lineTo(cx, cy + r);
        c.lineTo(cx + r, cy - r / 4);
        c.closeSubpath();
        // `simplified()` merges the overlapping circles and triangle into one outline. Without it,
        // the path's default odd-even fill would leave the overlaps unpainted.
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
    // The form is the QObject parent, so the display is destroyed with the form; `m_f` is not
    // owned.
    explicit PantallaEnlaceForm1(Form1* f) : QObject(f), m_f(f) {}

    // The write buttons are enabled only while `bBloqueoEscritura` is false. Each button is
    // null-checked because the window may lack some of them.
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

    // The error code argument is ignored; only the text reaches the message line. The warning
    // frame is shown here, but `srMostrarConectado` does not hide it again.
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

    // The `::` qualifier is needed: unqualified, the name would resolve to this member and call
    // itself.
    void srAgregarRegistroConexion(const QString& sLinea) override { ::srAgregarRegistroConexion(sLinea); }

    // The address the link uses is whatever is typed in the Dir MB box. It is an empty string when
    // the box has not been made.
    QString fsDireccionElegida() const override { return m_f->Text_ID ? m_f->Text_ID->text() : QString(); }

    void srMarcarNoInicializado() override { m_f->srMarcarNoInicializado(); }

    // The size is held to at least 1 x 1 pixel, so a label not yet laid out still gives a usable
    // size. It is an empty size when the label does not exist.
    QSize fTamanoPulso() const override
    {
        QLabel* l = m_f->Picture_Pulso;
        return l ? QSize(qMax(1, l->width()), qMax(1, l->height())) : QSize();
    }

    // This is the pixmap that `srCrearControlesEnlace` set from `fpCorazones`; the label itself
    // stays hidden.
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
        // The filter is installed once per label. If the label is replaced, the new one gets the
        // filter on the next step.
        if (m_pEtiquetaPulso != l) {
            m_pEtiquetaPulso = l;
            l->installEventFilter(this);
        }
        m_imagenPulso = imagen;
        l->update();
    }

protected:
    // While an image is held, the label's paint event draws only that image at the origin and
    // returns true, so QLabel's own painting is skipped. Before the first image, the label paints
    // normally.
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
    // The last step's image is kept, so repaints caused by anything else draw the same picture
    // again.
    QImage m_imagenPulso;
};

void Form1::srInstalarPantallaEnlace()
{
    // The display is owned by the form and handed to the link, which sends its display calls here
    // from then on.
    m_pPantallaEnlace = new PantallaEnlaceForm1(this);
    srFijarPantallaEnlace(m_pPantallaEnlace);
}

void Form1::srQuitarPantallaEnlace()
{
    // The link is cleared only if it still points at this form's display, so a display installed
    // afterwards by someone else is left in place.
    if (&PantallaDelEnlace() == m_pPantallaEnlace) srFijarPantallaEnlace(nullptr);
}

void Form1::srCrearControlesEnlace()
{
    using namespace disposicion::diseno;
    // Without a client area, the controls go straight onto the form.
    QWidget* cliente = Cliente ? Cliente : this;
    // The cast gives both branches of the conditional the same type.
    QWidget* conexion = Frame_Datos_Conexion ? static_cast<QWidget*>(Frame_Datos_Conexion) : cliente;

    // The connection bar's controls are made with the window's toolbar; the link's display
    // completes them here.
    connect(Btn_Conectar, &QPushButton::clicked, this, [this] { Btn_Conectar_Click(); });
    connect(Btn_Desconectar, &QPushButton::clicked, this, [this] { Btn_Desconectar_Click(); });
    Picture_Conectado->setToolTip("Estado Conectado");
    // The borderless frame holds the state word and the text of the last result, one a line.
    Frame_Advertencia_Desconectado->setFlat(true);
    Frame_Advertencia_Desconectado->setStyleSheet("QGroupBox { border: none; margin: 0px; }");
    // The frame's width in twips is read once, so the state line and the message line both span
    // the whole frame.
    const double dAnchoAviso = plataforma::fGeometriaTwips(Frame_Advertencia_Desconectado).width();
    // These labels are created and placed only when missing. The frames below, however, are placed
    // again on every call.
    if (!Lbl_Estado_Conexion) {
        Lbl_Estado_Conexion = fpEtiqueta(Frame_Advertencia_Desconectado, "Lbl_Estado_Conexion", "Desconectado");
        QFont fuente = Lbl_Estado_Conexion->font();
        fuente.setBold(true);
        Lbl_Estado_Conexion->setFont(fuente);
        QPalette p = Lbl_Estado_Conexion->palette();
        p.setColor(QPalette::WindowText, plataforma::fcColor(plataforma::RGB(255, 0, 0)));
        Lbl_Estado_Conexion->setPalette(p);
        srUbicar(Lbl_Estado_Conexion, 0, 0, dAnchoAviso, 210);
    }
    if (!Lbl_Mensaje_Error) {
        Lbl_Mensaje_Error = fpEtiqueta(Frame_Advertencia_Desconectado, "Lbl_Mensaje_Error", "----");
        srUbicar(Lbl_Mensaje_Error, 0, 210, dAnchoAviso, 210);
    }
    if (!Picture_Corazon) {
        Picture_Corazon = fpEtiqueta(conexion, "Picture_Corazon", QString());
        // The heart label is never shown. It serves as the image source that `fImagenCorazon`
        // hands to the link.
        srUbicar(Picture_Corazon, 480, 480, 240, 120);
        Picture_Corazon->setPixmap(fpCorazones());
        Picture_Corazon->hide();
    }

    // The detected device: its photo, four lines of identification and the model's description.
    if (!Frame_Dispositivo_Detectado) {
        Frame_Dispositivo_Detectado = new QGroupBox(cliente);
        Frame_Dispositivo_Detectado->setObjectName("Frame_Dispositivo_Detectado");
        // Out of sight until a relay has answered and filled it.
        Frame_Dispositivo_Detectado->hide();
    }
    srUbicar(Frame_Dispositivo_Detectado, kLeftDetectado, kTopInformacion, kAnchoDetectado, kAltoInformacion);
    // Each photo fills a 660 x 870 twip box near the frame's top left, scaled to fit whatever its
    // pixmap size.
    auto foto = [](QLabel*& l, QWidget* marco, const char* sNombre) {
        if (!l) l = fpEtiqueta(marco, sNombre, QString());
        l->setScaledContents(true);
        srUbicar(l, 75, 135, 660, 870);
    };
    // Line `iLinea` starts at 165 + 210·iLinea twips, so the fourth line (iLinea 3) starts at 795.
    auto linea = [](QLabel*& l, QWidget* marco, const char* sNombre, int iLinea, double dAncho) {
        if (!l) l = fpEtiqueta(marco, sNombre, QString());
        srUbicar(l, 810, 165 + 210 * iLinea, dAncho, 210);
    };
    QWidget* fd = Frame_Dispositivo_Detectado;
    foto(Image_Foto_Dispositivo_Detectado, fd, "Image_Foto_Dispositivo_Detectado");
    linea(Lbl_Info_Equipo_Detectado_Tipo, fd, "Lbl_Info_Equipo_Detectado_Tipo", 0, 1800);
    linea(Lbl_Info_Equipo_Detectado_Voltaje, fd, "Lbl_Info_Equipo_Detectado_Voltaje", 1, 1800);
    linea(Lbl_Info_Equipo_Detectado_Corriente, fd, "Lbl_Info_Equipo_Detectado_Corriente", 2, 1800);
    linea(LbL_Info_Equipo_Detectado_Version, fd, "LbL_Info_Equipo_Detectado_Version", 3, 1800);
    if (!Lbl_Descripcion_Automatica) Lbl_Descripcion_Automatica = fpEtiqueta(fd, "Lbl_Descripcion_Automatica", QString());
    Lbl_Descripcion_Automatica->setWordWrap(true);
    Lbl_Descripcion_Automatica->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The description fills from x = 2670 to 75 twips short of the frame's right edge, and from
    // 165 twips down to 45 twips above its bottom.
    srUbicar(Lbl_Descripcion_Automatica, 2670, 165, kAnchoDetectado - 2670 - 75, kAltoInformacion - 165 - 45);

    // The selected model, shown instead of the selected device's boxes on a mismatch.
    if (!Frame_Dispositivo_Seleccionado) {
        Frame_Dispositivo_Seleccionado = new QGroupBox(cliente);
        Frame_Dispositivo_Seleccionado->setObjectName("Frame_Dispositivo_Seleccionado");
        Frame_Dispositivo_Seleccionado->hide();
    }
    srUbicar(Frame_Dispositivo_Seleccionado, kLeftSeleccionado, kTopInformacion, kAnchoSeleccionado, kAltoInformacion);
    QWidget* fs = Frame_Dispositivo_Seleccionado;
    foto(Image_Foto_Dispositivo_Seleccionado, fs, "Image_Foto_Dispositivo_Seleccionado");
    // These lines run from 810 twips to 75 twips short of the frame's right edge.
    linea(Lbl_Info_Equipo_Seleccionado_Tipo, fs, "Lbl_Info_Equipo_Seleccionado_Tipo", 0, kAnchoSeleccionado - 810 - 75);
    linea(Lbl_Info_Equipo_Seleccionado_Version, fs, "Lbl_Info_Equipo_Seleccionado_Version", 1, kAnchoSeleccionado - 810 - 75);

    // Each frame's caption on its top edge, over the frame's line, in red.
    if (!Lbl_Info_Mensaje_1) Lbl_Info_Mensaje_1 = fpEtiqueta(cliente, "Lbl_Info_Mensaje_1", "Equipo Detectado");
    if (!Lbl_Info_Mensaje_2) Lbl_Info_Mensaje_2 = fpEtiqueta(cliente, "Lbl_Info_Mensaje_2", "Equipo Seleccionado");
    struct tRotulo {
        QLabel* l;
        double dLeft;
    };
    // Each caption sits 90 twips inside its frame's left edge and 75 twips above its top, across
    // the border line. Its filled background hides the line behind the text.
    for (const tRotulo& r : {tRotulo{Lbl_Info_Mensaje_1, kLeftDetectado + 90}, tRotulo{Lbl_Info_Mensaje_2, kLeftSeleccionado + 90}}) {
        QPalette p = r.l->palette();
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        r.l->setPalette(p);
        r.l->setAutoFillBackground(true);
        QFont fuente = r.l->font();
        fuente.setBold(true);
        r.l->setFont(fuente);
        // The width is the caption text's advance in pixels plus 8 pixels of margin, converted to
        // twips.
        const double dAncho = plataforma::pixelesATwips(QFontMetrics(fuente).horizontalAdvance(r.l->text()) + 8);
        srUbicar(r.l, r.dLeft, kTopInformacion - 75, dAncho, 225);
        // Captions stay hidden until a model mismatch shows them. `raise` keeps them above the
        // frames created earlier.
        r.l->hide();
        r.l->raise();
    }

    // The selected device's own boxes lie where the selected model is shown.
    if (!Frame_Dispositivo_Seleccionado_Info) {
        // This frame is not hidden, unlike the other two. The device's boxes are visible by
        // default until a mismatch swaps them for the model frame.
        Frame_Dispositivo_Seleccionado_Info = new QGroupBox(cliente);
        Frame_Dispositivo_Seleccionado_Info->setObjectName("Frame_Dispositivo_Seleccionado_Info");
    }
    srUbicar(Frame_Dispositivo_Seleccionado_Info, kLeftSeleccionado, kTopInformacion, kAnchoSeleccionado, kAltoInformacion);
    QWidget* fi = Frame_Dispositivo_Seleccionado_Info;
    QFont negrita("Arial");
    negrita.setPointSizeF(11.25);
    negrita.setBold(true);
    // A box is created with its initial text only when missing. The frameless look and the
    // window-coloured base are reapplied on every call.
    auto caja = [fi](QLineEdit*& t, const char* sNombre, const QString& sTexto) {
        if (!t) {
            t = new QLineEdit(sTexto, fi);
            t->setObjectName(sNombre);
        }
        // Borderless, on the frame's own background.
        t->setFrame(false);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, fi->palette().color(QPalette::Window));
        t->setPalette(p);
    };
    // The buddy lets the label's shortcut move focus to the box. The accessible name drops the
    // label's trailing colon, so "Nombre:" becomes "Nombre".
    auto rotulo = [fi](const char* sNombre, const QString& sTexto, QLineEdit* t) {
        auto* l = fi->findChild<QLabel*>(sNombre);
        if (!l) l = fpEtiqueta(fi, sNombre, sTexto);
        l->setBuddy(t);
        t->setAccessibleName(sTexto.chopped(1));
        return l;
    };
    caja(Text_Info_Dispositivo_Nombre, "Text_Info_Dispositivo_Nombre", QString::fromUtf8("Nombre"));
    Text_Info_Dispositivo_Nombre->setFont(negrita);
    caja(Text_ID, "Text_ID", "----");
    Text_ID->setFont(negrita);
    caja(Text_Info_Dispositivo_Descripcion, "Text_Info_Dispositivo_Descripcion", QString::fromUtf8("Descripción"));
    // Name and Dir MB sit side by side with their boxes at 255 twips; the description's label and
    // box sit below, the box at 810.
    srUbicar(rotulo("Label_Nombre", "Nombre:", Text_Info_Dispositivo_Nombre), 105, 60, 1500, 195);
    srUbicar(Text_Info_Dispositivo_Nombre, 105, 255, 2400, 345);
    srUbicar(rotulo("Label_Dir_MB", "Dir MB:", Text_ID), 2595, 60, 960, 195);
    srUbicar(Text_ID, 2595, 255, 960, 345);
    srUbicar(rotulo("Label_Descripcion", "Descripcion:", Text_Info_Dispositivo_Descripcion), 105, 615, 1500, 195);
    srUbicar(Text_Info_Dispositivo_Descripcion, 105, 810, kAnchoSeleccionado - 105 - 105, 210);
    // Keyboard focus goes from the register list to name, address, description and then the tabs,
    // matching the on-screen order.
    if (List_Registros) setTabOrder(List_Registros, Text_Info_Dispositivo_Nombre);
    setTabOrder(Text_Info_Dispositivo_Nombre, Text_ID);
    setTabOrder(Text_ID, Text_Info_Dispositivo_Descripcion);
    if (Tab_Componentes) {
        setTabOrder(Text_Info_Dispositivo_Descripcion, Tab_Componentes);
        // The tab widget is raised to the top of its siblings' stacking order.
        Tab_Componentes->raise();
    }
}

void Form1::Btn_Conectar_Click() { Modbus().srConectar(); }

// Also called from `Text_Puerto_Change`, so every accepted port change closes the port.
void Form1::Btn_Desconectar_Click() { Modbus().Cerrar_Puerto(); }

void Form1::srDeterminarIDYModelo()
{
    // No identification happens while a report is being generated. Otherwise it runs only while
    // detecting, or when connected with a model selected.
    if (bGenerandoReporte) return;
    if (!bDetectando && !(iModeloSeleccionado != -1 && bConectado)) return;

    // Only the first three values of `lRegistros` are decoded afterwards.
    srLeerRegistros(iDireccionModbusActual, 1, 3);
    // The device type is the low byte of the first register. For example, a register of 0x0305
    // gives type 5.
    const qint16 iTipo = qint16(lRegistros[0] & 255);
    Identificacion.iTipoDispositivo = iTipo;
    // A type of 0 is treated as no identifiable device: the display shows disconnected with code
    // 1002, and nothing else is updated.
    if (iTipo == 0) {
        Modbus().srMostrarDesconectado(1002);
        return;
    }
    srDecodificarIdentificacion(quint16(lRegistros[0]), quint16(lRegistros[1]), quint16(lRegistros[2]), Identificacion);
    const tIdentificacion& id = Identificacion;
    Identificacion.sNombreModelo = fsNombreModeloCatalogo(iTipo, id.bVarianteRTC);

    // The model check applies only outside detection, and only for a selected index inside the
    // catalogue table.
    if (!bDetectando && iModeloSeleccionado >= 0 && iModeloSeleccionado < kMaxTiposDispositivo) {
        const tTipoDispositivo& m = aTiposDispositivo[iModeloSeleccionado];
        // On a mismatch, the two log lines are written, the port is closed and the display shows
        // code 1004. The model's panel and both captions then replace the device's boxes.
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
            // A maximum of -1 means no upper bound, so the range reads as the minimum followed by
            // " ~ oo".
            Lbl_Info_Equipo_Seleccionado_Version->setText(
                fsTextoVersion(m.dVersionMinima) +
                " ~ " + (m.dVersionMaxima == -1 ? QString("oo") : fsTextoVersion(m.dVersionMaxima)));
            const QPixmap foto = ImageList_Fotos_Dispositivos.imagen(m.sTipoInterno);
            // Without a catalogue photo, the model panel keeps whatever photo it had.
            if (!foto.isNull()) Image_Foto_Dispositivo_Seleccionado->setPixmap(foto);
            Lbl_Info_Mensaje_1->setVisible(true);
            Lbl_Info_Mensaje_2->setVisible(true);
            Frame_Dispositivo_Seleccionado->setVisible(true);
            Frame_Dispositivo_Seleccionado_Info->setVisible(false);
        } else {
            // On a match, the device's own boxes come back and the model panel and captions are
            // hidden.
            Lbl_Info_Mensaje_1->setVisible(false);
            Lbl_Info_Mensaje_2->setVisible(false);
            Frame_Dispositivo_Seleccionado->setVisible(false);
            Frame_Dispositivo_Seleccionado_Info->setVisible(true);
        }
    }

    // The detected panel is filled on every call, whether or not the model matched.
    Lbl_Info_Equipo_Detectado_Tipo->setText(id.sNombreModelo + (id.bVarianteRTC ? "   (RTC)" : ""));
    Frame_Dispositivo_Detectado->show();
    Lbl_Info_Equipo_Detectado_Voltaje->setText(id.sTensionNominal + " V");
    // The " A" unit is added only when the current range code is nonzero.
    Lbl_Info_Equipo_Detectado_Corriente->setText(id.sRangoCorriente + (id.iRangoCorriente != 0 ? " A" : ""));
    LbL_Info_Equipo_Detectado_Version->setText(fsTextoVersion(id.dVersionDispositivo));
    // Description and photo are refreshed only when the type differs from the last one shown, so
    // polling the same relay does not reload them.
    if (iTipo != iTipoDispositivoAnterior()) {
        bool bFoto = false;
        // Every catalogue entry of this type is visited. The last one sets the description, and
        // the last one with a photo sets the picture.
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
        // When no matching entry has a photo, the "SIN_IMAGEN" picture is shown instead.
        if (!bFoto) Image_Foto_Dispositivo_Detectado->setPixmap(ImageList_Fotos_Dispositivos.imagen("SIN_IMAGEN"));
        // The type is remembered so the next call with the same type skips the catalogue search.
        iTipoDispositivoAnterior() = iTipo;
    }
}
