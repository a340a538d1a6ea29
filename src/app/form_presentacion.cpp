/*
 * Builds the fixed-size, borderless splash window: a picture stretched over the whole window, the
 * product name along the top edge and a right-aligned version label along the bottom. Form_Load
 * fills in the version text and centres the window on its screen. Form_Presentacion hands out one
 * shared Ventana for it.
 */
#include "app/form_presentacion.h"

#include "state/estado.h"
#include "platform/carpeta.h"
#include "platform/twips.h"
#include "platform/colores.h"

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QScreen>

FormPresentacion::FormPresentacion(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form_Presentacion");
    // Borderless, no minimise or maximise, not in the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // The size is given in twips and converted, so the later geometry taken from rect(), width()
    // and height() depends on this call coming first.
    setFixedSize(plataforma::twipsAPixeles(7680), plataforma::twipsAPixeles(4170));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, plataforma::fcColor(0x00D8E9EC));
    setPalette(pal);

    // The picture that fills the window (artwork; the window keeps its colour without it).
    auto* fondo = new QLabel(this);
    fondo->setObjectName("Image_Presentacion");
    // The picture covers the whole window because it takes rect() after the fixed size has been
    // set.
    fondo->setGeometry(rect());
    fondo->setScaledContents(true);
    const QString sImagen = plataforma::fsRutaPrograma("imag/presentacion.gif");
    // If the image file is missing, the label stays empty and the palette colour set above shows
    // through.
    if (QFile::exists(sImagen)) fondo->setPixmap(QPixmap(sImagen));

    // One palette is shared by both labels, so the product name and the version are drawn in the
    // same text colour.
    QPalette texto = palette();
    texto.setColor(QPalette::WindowText, plataforma::fcColor(0x000040C0));
    Label_Producto = new QLabel("TALMERA", this);
    Label_Producto->setObjectName("Label_Producto");
    Label_Producto->setPalette(texto);
    QFont fuente = Label_Producto->font();
    fuente.setPointSize(28);
    fuente.setBold(true);
    Label_Producto->setFont(fuente);
    // Along the top edge: the picture carries its own large title in the middle.
    Label_Producto->setGeometry(24, 8, width() - 48, 56);

    Label_version = new QLabel(this);
    Label_version->setObjectName("Label_version");
    Label_version->setPalette(texto);
    Label_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_version->setGeometry(24, height() - 40, width() - 48, 24);
}

void FormPresentacion::Form_Load()
{
    Label_version->setText(kVersion);
    // Centres on the screen's available area, which leaves out task bars. With no screen, the
    // window stays where it is.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

plataforma::Ventana<FormPresentacion>& Form_Presentacion()
{
    // A function-local static, so the Ventana is built on the first call and every later call
    // returns that same object.
    static plataforma::Ventana<FormPresentacion> ventana;
    return ventana;
}
