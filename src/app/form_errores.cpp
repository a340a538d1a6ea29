#include "app/form_errores.h"

#include "app/form1.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/texto.h"
#include "platform/twips.h"
#include "platform/ubicacion.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <climits>
#include <functional>

namespace {

using plataforma::twipsAPixeles;

const char* const kTiposComunes = "Tipos Comunes";

const char* const kNoConformidades[] = {"Visualización", "Comportamiento", "Entrada",
                                        "Omisión de alguna característica o propiedad", "Otro"};

const char* const kErroresComunes[] = {
    "Error de validación de entradas",
    "Error en visualización",
    "Cierre de la aplicación",
    "Bloqueo",
    "Error de entradas/salidas (I/O)",
    "Error de validación de entradas",
    "Error de archivo",
    "Error de directorio",
    "Error de archivo o directorio",
    "Error en cofiguración",
    "Error de acceso de memoria inválido, índice inválido, desbordamiento de pila o puntero (SIGSEG)",
    "Error desbordamiento de tipo de dato",
    "Error matemático",
    "Error estético (p.e. un tipo de letra muy grande o pequeño)",
    "Otro",
};

// The six groups of the defect classification: caption and first option index.
struct tGrupoError {
    const char* sTitulo;
    int iPrimera;
    int iCuantas;
};
const tGrupoError kGruposError[] = {
    {"Comportamiento cuando ocurre", 0, 11}, {"Frecuencia", 11, 4}, {"Permanencia", 15, 2},
    {"Generación", 17, 4},                   {"Gravedad", 21, 5},   {"Gravedad de las consecuencias", 26, 4},
};

const char* const kErrores[] = {
    "El programa sigue funcionando",
    "El programa queda corriendo parcialmente",
    "El programa queda inútil pero corre",
    "El programa se bloquea",
    "El programa se cierra con aviso de error",
    "El programa se cierra con aviso de error del sistema operativo",
    "El programa se cierra con aviso de error y con aviso del S. O.",
    "El programa se cierra sin aviso de error",
    "Se genera un bloqueo del computador",
    "Se genera un reinicio del equipo",
    "Se genera un error grave del sistema operativo",
    "Permanente, sin importar las entradas o las condiciones",
    "Aparece cuando se dan las mismas condiciones",
    "Esporádicamente ante las mismas condiciones",
    "Esporádicamente, sin relación aparente con las condiciones",
    "El error permanece luego de desaparecer las condiciones",
    "El error desaparece luego de desaparecer las condiciones",
    "Por entrada del usuario",
    "Por entrada intensiva del usuario (estrés)",
    "Por estados del programa",
    "Esporádico, sin causa aparente",
    "Es sólo un aspecto mejorable, no es grave",
    "El error sólo afecta un aspecto del programa pero se puede seguir utilizando",
    "El error entorpece el uso del programa",
    "El error entorpece gravemente el uso del programa",
    "El error deja inútil al programa",
    "No genera consecuencias fuera del programa",
    "Genera consecuencias para el sistema operativo, bases de datos o el equipo",
    "Genera consecuencias graves con perdida de equipos o instalaciones",
    "Genera consecuencias muy graves con lesiones de personas o pérdida de vidas humanas",
};

QString u(const char* s) { return QString::fromUtf8(s); }

// Breaks a caption into lines no wider than iAncho pixels, at blanks.
QString fsAjustar(const QString& s, const QFontMetrics& fm, int iAncho)
{
    QStringList lineas;
    QString actual;
    for (const QString& palabra : s.split(' ')) {
        const QString prueba = actual.isEmpty() ? palabra : actual + ' ' + palabra;
        if (!actual.isEmpty() && fm.horizontalAdvance(prueba) > iAncho) {
            lineas << actual;
            actual = palabra;
        } else {
            actual = prueba;
        }
    }
    lineas << actual;
    return lineas.join('\n');
}

// Lays buttons out one under another inside a group box from y0 (pixels), their captions wrapped to
// the box; returns the height the box needs.
template <class B>
int fiApilar(QGroupBox* g, const QVector<B*>& botones, int y0)
{
    const int iAnchoTexto = g->width() - 40;
    int y = y0;
    for (B* b : botones) {
        const QString s = b->accessibleName();
        b->setText(fsAjustar(s, b->fontMetrics(), iAnchoTexto));
        b->setToolTip(s);
        const int iLineas = b->text().count('\n') + 1;
        const int iAlto = qMax(b->sizeHint().height(), iLineas * b->fontMetrics().lineSpacing() + 4);
        b->setGeometry(8, y, g->width() - 16, iAlto);
        y += iAlto + 1;
    }
    return y + 6;
}

}

FormErrores::FormErrores(QWidget* parent) : DialogoDescargable(parent)
{
    setObjectName("Form_Errores");
    setWindowTitle("Bichos");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* titulo = new QLabel("Reporte de Errores", this);
    titulo->setObjectName("Lbl_Titulo");
    QFont ft = titulo->font();
    ft.setPointSize(14);
    ft.setBold(true);
    titulo->setFont(ft);
    plataforma::srMoverTwips(titulo, 240, 90, 8000, 420);

    Frame_Tipo = new QGroupBox(u("Tipo (Según ISO 9136)"), this);
    Frame_Tipo->setObjectName("Frame_Tipo");
    plataforma::srMoverTwips(Frame_Tipo, 240, 570, 3600, 915);
    Option_Tipo_No_Conformidad = new QRadioButton("No Conformidad", Frame_Tipo);
    Option_Tipo_No_Conformidad->setObjectName("Option_Tipo_No_Conformidad");
    plataforma::srMoverTwips(Option_Tipo_No_Conformidad, 150, 390, 1800, 300);
    Option_Tipo_Defecto = new QRadioButton("Defecto", Frame_Tipo);
    Option_Tipo_Defecto->setObjectName("Option_Tipo_Defecto");
    plataforma::srMoverTwips(Option_Tipo_Defecto, 2040, 390, 1440, 300);

    auto* lblNombre = new QLabel("Persona que reporta", this);
    lblNombre->setObjectName("Lbl_Nombre");
    plataforma::srMoverTwips(lblNombre, 4080, 630, 2040, 285);
    Text_Nombre = new QLineEdit(this);
    Text_Nombre->setObjectName("Text_Nombre");
    Text_Nombre->setAccessibleName(lblNombre->text());
    lblNombre->setBuddy(Text_Nombre);
    plataforma::srMoverTwips(Text_Nombre, 6240, 600, 6700, 345);
    auto* lblDescripcion = new QLabel(u("Descripción del error:"), this);
    lblDescripcion->setObjectName("Lbl_Descripcion");
    plataforma::srMoverTwips(lblDescripcion, 4080, 1050, 2100, 285);
    Text_Descripcion = new QPlainTextEdit(this);
    Text_Descripcion->setObjectName("Text_Descripcion");
    Text_Descripcion->setAccessibleName(lblDescripcion->text());
    Text_Descripcion->setTabChangesFocus(true);
    lblDescripcion->setBuddy(Text_Descripcion);
    plataforma::srMoverTwips(Text_Descripcion, 6240, 1020, 6700, 735);

    // The two detail panels share one place.
    Frame_No_Conformidades = new QGroupBox("No_Conformidad", this);
    Frame_No_Conformidades->setObjectName("Frame_No_Conformidades");
    Frame_Defectos = new QGroupBox("Defectos", this);
    Frame_Defectos->setObjectName("Frame_Defectos");
    const int iX = twipsAPixeles(240);
    const int iY = twipsAPixeles(1860);
    const int iAncho = twipsAPixeles(12700);

    auto grupo = [](const QString& s, QWidget* padre, int x, int y, int ancho) {
        auto* g = new QGroupBox(s, padre);
        g->setObjectName("Frame_" + QString(s).replace(' ', '_'));
        g->setGeometry(x, y, ancho, 100);
        return g;
    };
    const int iTope = 22;   // below a group box's caption

    QGroupBox* gNc = grupo(u(kTiposComunes), Frame_No_Conformidades, 10, iTope, iAncho / 2);
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(gNc);
        o->setObjectName(QStringLiteral("Option_No_Conformidad(%1)").arg(i));
        o->setAccessibleName(u(kNoConformidades[i]));
        Option_No_Conformidad << o;
    }
    gNc->resize(gNc->width(), fiApilar(gNc, Option_No_Conformidad, iTope));
    Frame_No_Conformidades->setGeometry(iX, iY, iAncho, gNc->height() + iTope + 12);

    // Defects: the common types, then the six groups, in columns.
    QGroupBox* gComunes = grupo(u(kTiposComunes), Frame_Defectos, 10, iTope, 100);
    for (int i = 0; i < 15; ++i) {
        auto* c = new QCheckBox(gComunes);
        c->setObjectName(QStringLiteral("Check_Errores_Comunes(%1)").arg(i));
        c->setAccessibleName(u(kErroresComunes[i]));
        Check_Errores_Comunes << c;
    }
    Option_Error.resize(30);
    // Each block: its group box and how it lays its buttons out for a width.
    struct tBloque {
        QGroupBox* g;
        std::function<int()> apilar;
    };
    QVector<tBloque> bloques{{gComunes, [this, gComunes] { return fiApilar(gComunes, Check_Errores_Comunes, iTope); }}};
    for (const tGrupoError& ge : kGruposError) {
        QGroupBox* g = grupo(u(ge.sTitulo), Frame_Defectos, 10, iTope, 100);
        QVector<QRadioButton*> opciones;
        for (int i = ge.iPrimera; i < ge.iPrimera + ge.iCuantas; ++i) {
            auto* o = new QRadioButton(g);
            o->setObjectName(QStringLiteral("Option_Error(%1)").arg(i));
            o->setAccessibleName(u(kErrores[i]));
            Option_Error[i] = o;
            opciones << o;
        }
        bloques.push_back({g, [=] { return fiApilar(g, opciones, iTope); }});
    }

    Btn_Aceptar = new QPushButton("Aceptar", this);
    Btn_Aceptar->setObjectName("Btn_Aceptar");
    Btn_Cancelar = new QPushButton("Cancelar", this);
    Btn_Cancelar->setObjectName("Btn_Cancelar");
    // The window's design size; the buttons along its bottom edge.
    setFixedSize(twipsAPixeles(13185), twipsAPixeles(9825));
    const int iYBotones = height() - twipsAPixeles(200) - twipsAPixeles(405);
    Btn_Aceptar->setGeometry(twipsAPixeles(9660), iYBotones, twipsAPixeles(1560), twipsAPixeles(405));
    Btn_Cancelar->setGeometry(twipsAPixeles(11380), iYBotones, twipsAPixeles(1560), twipsAPixeles(405));
    Btn_Aceptar->setAutoDefault(false);
    Btn_Cancelar->setAutoDefault(false);

    // The blocks in order, in as few columns as fit above the buttons: three, or four when three
    // would run too tall; each column starts a new block.
    const int iAltoLibre = iYBotones - 8 - iY - iTope - 8;
    auto repartir = [&](int iColumnas) {
        const int iColumna = (iAncho - 10 * (iColumnas + 1)) / iColumnas;
        QVector<int> alturas;
        for (tBloque& b : bloques) {
            b.g->resize(iColumna, b.g->height());
            b.g->resize(iColumna, b.apilar());
            alturas << b.g->height() + 4;
        }
        // The first column boundary that keeps the tallest column lowest (blocks stay in order).
        const int n = alturas.size();
        QVector<int> mejor;
        int iMejor = INT_MAX;
        std::function<void(int, int, QVector<int>&)> probar = [&](int iDesde, int iResto, QVector<int>& cortes) {
            if (iResto == 1) {
                int iMax = 0, iCol = 0, iInicio = 0;
                cortes.push_back(n);
                for (int c : cortes) {
                    for (int k = iInicio; k < c; ++k) iCol += alturas[k];
                    iMax = qMax(iMax, iCol);
                    iCol = 0;
                    iInicio = c;
                }
                cortes.pop_back();
                if (iMax < iMejor) {
                    iMejor = iMax;
                    mejor = cortes;
                }
                return;
            }
            for (int c = iDesde + 1; c <= n - iResto + 1; ++c) {
                cortes.push_back(c);
                probar(c, iResto - 1, cortes);
                cortes.pop_back();
            }
        };
        QVector<int> cortes;
        probar(0, iColumnas, cortes);
        mejor.push_back(n);
        int iInicio = 0;
        for (int c = 0; c < mejor.size(); ++c) {
            int y = iTope;
            for (int k = iInicio; k < mejor[c]; ++k) {
                bloques[k].g->move(10 + c * (iColumna + 10), y);
                y += alturas[k];
            }
            iInicio = mejor[c];
        }
        return iMejor;
    };
    int iAltoPanel = 0;
    for (int iColumnas = 3; iColumnas <= 5; ++iColumnas)
        if ((iAltoPanel = repartir(iColumnas)) <= iAltoLibre) break;
    if (iAltoPanel > iAltoLibre) {
        // Too long even so for this screen's font: the captions one point smaller.
        QFont chica = Frame_Defectos->font();
        chica.setPointSizeF(chica.pointSizeF() - 1);
        for (tBloque& b : bloques)
            for (QWidget* w : b.g->findChildren<QWidget*>()) w->setFont(chica);
        for (int iColumnas = 4; iColumnas <= 5; ++iColumnas)
            if ((iAltoPanel = repartir(iColumnas)) <= iAltoLibre) break;
    }
    Frame_Defectos->setGeometry(iX, iY, iAncho, iTope + iAltoPanel + 8);
    Frame_No_Conformidades->resize(Frame_No_Conformidades->width(), qMin(Frame_No_Conformidades->height(), iYBotones - 8 - iY));

    connect(Option_Tipo_Defecto, &QRadioButton::clicked, this, &FormErrores::Option_Tipo_Defecto_Click);
    connect(Option_Tipo_No_Conformidad, &QRadioButton::clicked, this, &FormErrores::Option_Tipo_No_Conformidad_Click);
    connect(Btn_Aceptar, &QPushButton::clicked, this, &FormErrores::Btn_Aceptar_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &FormErrores::Btn_Cancelar_Click);
}

void FormErrores::Form_Load()
{
    Frame_No_Conformidades->hide();
    Frame_Defectos->hide();
    // A fresh window has nothing chosen; the options of a group are exclusive only once one is chosen.
    for (QRadioButton* o : Option_No_Conformidad + Option_Error) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    for (QCheckBox* c : Check_Errores_Comunes) c->setChecked(false);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void FormErrores::Option_Tipo_Defecto_Click()
{
    const bool b = Option_Tipo_Defecto->isChecked();
    Frame_Defectos->setVisible(b);
    if (b) Frame_No_Conformidades->hide();
}

void FormErrores::Option_Tipo_No_Conformidad_Click()
{
    const bool b = Option_Tipo_No_Conformidad->isChecked();
    Frame_No_Conformidades->setVisible(b);
    if (b) Frame_Defectos->hide();
}

void FormErrores::srQuitarComas(QString& sTexto) { sTexto.replace(',', ' '); }

QString FormErrores::fsItem(const QString& sGrupo, const QString& sTitulo)
{
    QString s = "+" + sGrupo + "(" + sTitulo + ") ";
    srQuitarComas(s);
    return s;
}

QString FormErrores::fsRegistro(const QDateTime& fecha, bool bDefecto, const QString& sNombre, QString sDescripcion,
                                const QString& sItems)
{
    srQuitarComas(sDescripcion);
    // The file's lines end in CR LF, those inside a description too.
    sDescripcion.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    sDescripcion.replace('\n', QLatin1String("\r\n"));
    return fecha.toString(QStringLiteral("yyyy.MM.dd.hh.mm")) + (bDefecto ? ",Defecto" : ",No_Conformidad") + ","
        + sNombre + "," + sDescripcion + "," + sItems;
}

QString FormErrores::fsArchivoErrores() { return plataforma::fsRutaPrograma(QStringLiteral("dat/errores.txt")); }

void FormErrores::Btn_Aceptar_Click()
{
    const bool bNoConformidad = Option_Tipo_No_Conformidad->isChecked();
    const bool bDefecto = Option_Tipo_Defecto->isChecked();
    if (!bNoConformidad && !bDefecto) {
        plataforma::MsgBox(QStringLiteral("Debe seleccionar un tipo de error (No Conformidad o Defecto)"));
        return;
    }
    if (Text_Nombre->text().size() < 2) {
        plataforma::MsgBox(QStringLiteral("Debe colocar su nombre para poder reportar el error"));
        return;
    }
    if (Text_Descripcion->toPlainText().size() < 20) {
        plataforma::MsgBox(QString::fromUtf8("Debe colocar una descripción del error (20 caracteres mínimo)"));
        return;
    }

    QString sItems;
    int iCuenta = 0;
    int iNecesarias = 0;
    if (bNoConformidad) {
        Frame_No_Conformidades->show();
        Frame_Defectos->hide();
        iNecesarias = 1;
        for (int i = 0; i < Option_No_Conformidad.size(); ++i) {
            if (!Option_No_Conformidad[i]->isChecked()) continue;
            sItems += fsItem(u(kTiposComunes), u(kNoConformidades[i]));
            ++iCuenta;
        }
    } else {
        Frame_Defectos->show();
        Frame_No_Conformidades->hide();
        iNecesarias = 6;
        for (int i = 0; i < Check_Errores_Comunes.size(); ++i)
            if (Check_Errores_Comunes[i]->isChecked()) sItems += fsItem(u(kTiposComunes), u(kErroresComunes[i]));
        for (const tGrupoError& ge : kGruposError) {
            for (int i = ge.iPrimera; i < ge.iPrimera + ge.iCuantas; ++i) {
                if (!Option_Error[i]->isChecked()) continue;
                sItems += fsItem(u(ge.sTitulo), u(kErrores[i]));
                ++iCuenta;
            }
        }
    }
    // A refused report leaves the file as it was (not even an empty one).
    if (iCuenta < iNecesarias) {
        plataforma::MsgBox(QStringLiteral("Debe llenar todos los campos para guardar el reporte de error."));
        return;
    }

    const QString sRuta = fsArchivoErrores();
    QDir().mkpath(plataforma::fsRutaPrograma(QStringLiteral("dat")));
    const QString sRegistro =
        fsRegistro(QDateTime::currentDateTime(), bDefecto, Text_Nombre->text(), Text_Descripcion->toPlainText(), sItems);
    if (!plataforma::fbAgregarLineas(sRuta, {sRegistro, QString()})) {
        plataforma::MsgBox(QStringLiteral("No se pudo guardar el archivo ") + sRuta);
        return;
    }
    // The file exists now: its button may show.
    if (Form1* f = pForm1()) f->Btn_Errores->show();
    srDescargar();
}

void FormErrores::Btn_Cancelar_Click() { srDescargar(); }

plataforma::Ventana<FormErrores>& Form_Errores()
{
    static plataforma::Ventana<FormErrores> ventana;
    return ventana;
}
