/*
 * The "Acerca De" dialog: a fixed-size window with a drawn banner holding the program name and
 * version, a drawn picture, two description texts and a table of the supported device models. The
 * constructor only places the widgets, giving positions in twips that are converted to pixels.
 * Form_Load fills the texts and the table from the device catalogue. Every way of closing it goes
 * through Command1_Click, which hides the dialog and schedules its deletion.
 */
#include "app/form_acerca_de.h"

#include "catalogue/catalogo.h"
#include "platform/colores.h"
#include "platform/numeros.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"
#include "state/estado.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

using plataforma::twipsAPixeles;

// Width and height of the dialog, and height of the banner across its top, all in twips.
constexpr double kAncho = 7500;
constexpr double kAlto = 6300;
constexpr double kAltoBanner = 960;

// The banner and the small picture are drawn here: the program ships no artwork for them.
QPixmap fpBanner(int iAncho, int iAlto)
{
    // No fill is needed: the gradient below covers the whole pixmap.
    QPixmap p(iAncho, iAlto);
    QPainter g(&p);
    // The gradient runs left to right across the banner's full width.
    QLinearGradient degradado(0, 0, iAncho, 0);
    degradado.setColorAt(0, QColor(0x10, 0x30, 0x60));
    degradado.setColorAt(1, QColor(0x30, 0x70, 0xB0));
    g.fillRect(p.rect(), degradado);
    return p;
}

QPixmap fpImagen(int iLado)
{
    QPixmap p(iLado, iLado);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x10, 0x30, 0x60), 2));
    g.setBrush(QColor(0xE8, 0xEE, 0xF6));
    g.drawRoundedRect(QRectF(3, 3, iLado - 6, iLado - 6), 6, 6);
    // a relay's display and its two LEDs
    g.setBrush(QColor(0x20, 0x40, 0x20));
    g.drawRect(QRectF(iLado * 0.2, iLado * 0.2, iLado * 0.6, iLado * 0.3));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::red);
    g.drawEllipse(QPointF(iLado * 0.35, iLado * 0.72), iLado * 0.07, iLado * 0.07);
    g.setBrush(QColor(0x20, 0xC0, 0x20));
    g.drawEllipse(QPointF(iLado * 0.65, iLado * 0.72), iLado * 0.07, iLado * 0.07);
    return p;
}

}

FormAcercaDe::FormAcercaDe(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Acerca_De");
    setWindowTitle("Acerca De TALMERA");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsAPixeles(kAncho), twipsAPixeles(kAlto));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    // The banner spans the dialog's whole width.
    plataforma::srMoverTwips(Picture1, 0, 0, kAncho, kAltoBanner);
    // The pixmap is made after the move so that it matches the label's pixel size.
    Picture1->setPixmap(fpBanner(Picture1->width(), Picture1->height()));

    auto texto = [](QLabel* l, int iPuntos, qint32 lColor) {
        QFont f = l->font();
        f.setPointSize(iPuntos);
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, plataforma::fcColor(lColor));
        l->setPalette(p);
    };
    // Both labels are children of the banner, so their twip positions are measured from its
    // top-left corner.
    Lbl_Nombre_Programa = new QLabel(Picture1);
    Lbl_Nombre_Programa->setObjectName("Lbl_Nombre_Programa");
    texto(Lbl_Nombre_Programa, 18, 0x00FFFFFF);
    plataforma::srMoverTwips(Lbl_Nombre_Programa, 240, 150, 3600, 600);
    Lbl_Acerca_De_Version = new QLabel(Picture1);
    Lbl_Acerca_De_Version->setObjectName("Lbl_Acerca_De_Version");
    texto(Lbl_Acerca_De_Version, 12, 0x00E0E0E0);
    Lbl_Acerca_De_Version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    plataforma::srMoverTwips(Lbl_Acerca_De_Version, 3840, 240, 3420, 450);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    plataforma::srMoverTwips(Image1, 240, 1140, 720, 720);
    // The picture is square, its side taken from the label's pixel width after the move.
    Image1->setPixmap(fpImagen(Image1->width()));

    Label4 = new QLabel(QString::fromUtf8("Programa para monitorización de relés electónicos digitales."), this);
    Label4->setObjectName("Label4");
    QFont f4 = Label4->font();
    f4.setBold(true);
    Label4->setFont(f4);
    Label4->setWordWrap(true);
    plataforma::srMoverTwips(Label4, 1140, 1080, 6120, 600);

    Label7 = new QLabel(QString::fromUtf8(
        "El programa Talmera permite la monitorización y supervisión de relés electrónicos digitales de QUAREL, "
        "Ventoria. Con Talmera, puede examinar las variables eléctricas, configuraciones, generar reportes, "
        "gráficas y examinar el histórico de fallas de los relés."), this);
    Label7->setObjectName("Label7");
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plataforma::srMoverTwips(Label7, 1140, 1740, 6120, 1140);

    Label5 = new QLabel("Productos soportados:", this);
    Label5->setObjectName("Label5");
    plataforma::srMoverTwips(Label5, 240, 2940, 4000, 285);

    ListView_Productos_Soportados = new QTreeWidget(this);
    ListView_Productos_Soportados->setObjectName("ListView_Productos_Soportados");
    plataforma::srMoverTwips(ListView_Productos_Soportados, 240, 3240, 7020, 2280);
    Label5->setBuddy(ListView_Productos_Soportados);
    // The list's accessible name repeats the label's text.
    ListView_Productos_Soportados->setAccessibleName(Label5->text());

    Command1 = new QPushButton("Aceptar", this);
    Command1->setObjectName("Command1");
    plataforma::srMoverTwips(Command1, 5700, 5700, 1560, 405);
    // Enter triggers Aceptar.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FormAcercaDe::Command1_Click);
}

// A maximum of -1 means there is no upper bound. With no bound, a minimum of 0 gives "Todas" and
// any other minimum gives its number followed by " en adelante". Otherwise the text is fsNumero of
// each end joined by "~"; for example, a minimum of 1 and a maximum of 3 give fsNumero(1) + "~" +
// fsNumero(3).
QString FormAcercaDe::fsTextoVersiones(double dVersionMinima, double dVersionMaxima)
{
    if (dVersionMaxima == -1) {
        if (dVersionMinima == 0) return QStringLiteral("Todas");
        return plataforma::fsNumero(dVersionMinima) + QStringLiteral(" en adelante");
    }
    return plataforma::fsNumero(dVersionMinima) + QStringLiteral("~") + plataforma::fsNumero(dVersionMaxima);
}

void FormAcercaDe::Form_Load()
{
    Lbl_Nombre_Programa->setText(QStringLiteral("TALMERA"));
    Lbl_Acerca_De_Version->setText(QStringLiteral("v ") + QString::fromLatin1(kVersion));

    QTreeWidget* lv = ListView_Productos_Soportados;
    // Clearing first means a repeated load does not duplicate the rows.
    lv->clear();
    lv->setColumnCount(3);
    lv->setHeaderLabels({QStringLiteral("Producto"), QStringLiteral("Versiones"), QString::fromUtf8("Decripción")});
    lv->setColumnWidth(0, twipsAPixeles(1500));
    lv->setColumnWidth(1, twipsAPixeles(1500));
    lv->setColumnWidth(2, twipsAPixeles(3750));
    lv->setRootIsDecorated(false);
    lv->setItemsExpandable(false);
    lv->setUniformRowHeights(true);
    lv->header()->setStretchLastSection(false);
    // The loop stops at the smaller of the catalogue count and kMaxTiposDispositivo. Disabled
    // models get no row.
    for (int i = 0; i < iNumeroTiposDispositivo && i < kMaxTiposDispositivo; ++i) {
        const tTipoDispositivo& t = aTiposDispositivo[i];
        if (!t.bHabilitado) continue;
        auto* fila = new QTreeWidgetItem(lv, {t.sTipoDispositivo, fsTextoVersiones(t.dVersionMinima, t.dVersionMaxima),
                                              t.sDescripcion});
        fila->setToolTip(2, t.sDescripcion);
    }
    // Each column as the design has it, or wider where a text would be cut ("2.28 en adelante").
    const int aAnchos[] = {twipsAPixeles(1500), twipsAPixeles(1500), twipsAPixeles(3750)};
    // Each column is first fitted to its contents and then widened back to the design width if
    // that came out narrower, so a column never ends up narrower than the design.
    for (int c = 0; c < 3; ++c) {
        lv->resizeColumnToContents(c);
        lv->setColumnWidth(c, qMax(aAnchos[c], lv->columnWidth(c)));
    }

    // Centred on the screen.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void FormAcercaDe::Command1_Click()
{
    // The dialog is hidden at once and deleted later by the event loop, which also serves the
    // close event and reject that route here.
    hide();
    deleteLater();
}

void FormAcercaDe::closeEvent(QCloseEvent* e)
{
    // The close is accepted, but deletion still goes through Command1_Click like the button.
    e->accept();
    Command1_Click();
}

// Escape reaches reject; here it deletes the dialog instead of only hiding it.
void FormAcercaDe::reject() { Command1_Click(); }

plataforma::Ventana<FormAcercaDe>& Form_Acerca_De()
{
    static plataforma::Ventana<FormAcercaDe> ventana;
    return ventana;
}
