/*
 * Holds the trend chart's state in globals: the time window fields, the series list, the three
 * value scales and their colours, the plot margins, and the magnifier stack. The page returned by
 * pPaginaGrafico may be null, and every routine checks it. Its combos and boxes mirror the globals
 * and are mostly written with signals blocked. srInicializarGrafico builds the series from the
 * measurement groups. srDibujarGrafico reads the date combos, falls back to the last hour for a
 * start without a date, takes the span, then draws the grid, axes, legend and each ticked series
 * from its trend file. The magnifier pushes the state and narrows the window and scales to a
 * dragged box; reducing pops it. The cursor interpolates each series at a clicked x.
 */
#include "trends/grafico.h"

#include "catalogue/modelo.h"
#include "platform/carpeta.h"
#include "platform/colores.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "platform/twips.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "trends/pagina_grafico.h"
#include "trends/tendencias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>
#include <limits>

using plataforma::RGB;

// ---------------------------------------------------------------------------------------------
// Time window

qint32 lDiaInicio = 0, lMesInicio = 0, lAnnoInicio = 0, lHoraInicio = 0, lMinutoInicio = 0, lSegundoInicio = 0;
qint32 lDiaFin = 0, lMesFin = 0, lAnnoFin = 0, lHoraFin = 0, lMinutoFin = 0, lSegundoFin = 0;
// The window's span in seconds, as used by the drawing. It is 15 whenever the window has no
// positive span.
qint32 lLapsoGrafico = 15;

// fAhora reads the time only through this callable, so another clock can be put in its place.
std::function<QDateTime()> fdtHoraActualGrafico = [] { return QDateTime::currentDateTime(); };

tFechaHora fInicioGrafico() { return {lAnnoInicio, lMesInicio, lDiaInicio, lHoraInicio, lMinutoInicio, lSegundoInicio}; }
tFechaHora fFinGrafico() { return {lAnnoFin, lMesFin, lDiaFin, lHoraFin, lMinutoFin, lSegundoFin}; }

void srFijarInicioGrafico(const tFechaHora& f)
{
    lAnnoInicio = f.lAnno; lMesInicio = f.lMes; lDiaInicio = f.lDia;
    lHoraInicio = f.lHora; lMinutoInicio = f.lMinuto; lSegundoInicio = f.lSegundo;
}

void srFijarFinGrafico(const tFechaHora& f)
{
    lAnnoFin = f.lAnno; lMesFin = f.lMes; lDiaFin = f.lDia;
    lHoraFin = f.lHora; lMinutoFin = f.lMinuto; lSegundoFin = f.lSegundo;
}

namespace {

// A time range choice: its combo text, its length in seconds, and whether it is offered in the
// range combo.
struct tRango {
    const char* sTexto;
    qint32 lSegundos;
    bool bListado;
};
// The first three are not listed in the combo, but flSegundosRango still recognises their text.
const tRango kRangos[] = {
    {"15 segundos", 15, false}, {"30 segundos", 30, false}, {"1 minuto", 60, false},
    {"5 minutos", 300, true},   {"10 minutos", 600, true},  {"15 minutos", 900, true},
    {"30 minutos", 1800, true}, {"1 hora", 3600, true},     {"2 horas", 7200, true},
    {"4 horas", 14400, true},   {"8 horas", 28800, true},   {"12 horas", 43200, true},
    {"1 día", 86400, true},     {"2 días", 172800, true},   {"3 días", 259200, true},
    {"7 días", 604800, true},   {"15 días", 1296000, true}, {"30 días", 2592000, true},
};

tFechaHora fAhora()
{
    const QDateTime ahora = fdtHoraActualGrafico();
    const QDate d = ahora.date();
    const QTime t = ahora.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// Writes a combo's text without running its handling (the value written is the field's own).
void srTextoCombo(QComboBox* c, qint32 l)
{
    // Writes the combo only when its text differs, and blocks signals while doing so so that the
    // combo's change handling does not run.
    if (!c)
        return;
    const QString s = plataforma::fsNumeroEntero(l);
    if (c->currentText() != s) {
        const QSignalBlocker b(c);
        c->setEditText(s);
    }
}

// The seconds are not shown, as there is no seconds combo; lSegundoInicio keeps its own value.
void srMostrarInicio()
{
    PaginaGrafico* p = pPaginaGrafico();
    if (!p)
        return;
    srTextoCombo(p->Combo_Dia_1, lDiaInicio);
    srTextoCombo(p->Combo_Mes_1, lMesInicio);
    srTextoCombo(p->Combo_Anno_1, lAnnoInicio);
    srTextoCombo(p->Combo_Hora_1, lHoraInicio);
    srTextoCombo(p->Combo_Min_1, lMinutoInicio);
}

void srMostrarFin()
{
    PaginaGrafico* p = pPaginaGrafico();
    if (!p)
        return;
    srTextoCombo(p->Combo_Dia_2, lDiaFin);
    srTextoCombo(p->Combo_Mes_2, lMesFin);
    srTextoCombo(p->Combo_Anno_2, lAnnoFin);
    srTextoCombo(p->Combo_Hora_2, lHoraFin);
    srTextoCombo(p->Combo_Min_2, lMinutoFin);
}

// Fills a combo with iDesde to iHasta, then empties the edit text so that no value appears chosen.
void srLlenar(QComboBox* c, int iDesde, int iHasta)
{
    const QSignalBlocker b(c);
    c->clear();
    for (int i = iDesde; i <= iHasta; ++i)
        c->addItem(plataforma::fsNumeroEntero(i));
    c->setEditText(QString());
}

}

// Gives -1 for text that is not one of the ranges, including empty text.
qint32 flSegundosRango(const QString& sTexto)
{
    for (const tRango& r : kRangos)
        if (sTexto == QString::fromUtf8(r.sTexto))
            return r.lSegundos;
    return -1;
}

QStringList fsRangosListados()
{
    QStringList l;
    for (const tRango& r : kRangos)
        if (r.bListado)
            l << QString::fromUtf8(r.sTexto);
    return l;
}

// Text that is not a number reads as fdValorTexto gives it, and is then rounded and clamped to the
// 32-bit range.
qint32 flNumeroCombo(const QString& sTexto)
{
    const qint64 l = plataforma::flRedondearPar(plataforma::fdValorTexto(sTexto));
    // A number beyond 32 bits typed into a combo keeps to the nearest end.
    return static_cast<qint32>(qBound(qint64(std::numeric_limits<qint32>::min()), l, qint64(std::numeric_limits<qint32>::max())));
}

// Fills the date combos (days 1–31, months 1–12, years 2000–2040, hours 0–23, minutes 0–59) and
// the listed ranges, then sets a one-hour window ending at the present minute.
void srInicializarFechasGrafico()
{
    if (PaginaGrafico* p = pPaginaGrafico()) {
        for (QComboBox* c : {p->Combo_Dia_1, p->Combo_Dia_2}) srLlenar(c, 1, 31);
        for (QComboBox* c : {p->Combo_Mes_1, p->Combo_Mes_2}) srLlenar(c, 1, 12);
        for (QComboBox* c : {p->Combo_Anno_1, p->Combo_Anno_2}) srLlenar(c, 2000, 2040);
        for (QComboBox* c : {p->Combo_Hora_1, p->Combo_Hora_2}) srLlenar(c, 0, 23);
        for (QComboBox* c : {p->Combo_Min_1, p->Combo_Min_2}) srLlenar(c, 0, 59);
        const QSignalBlocker b(p->Combo_Grafico_Rangos_Tiempo);
        p->Combo_Grafico_Rangos_Tiempo->clear();
        p->Combo_Grafico_Rangos_Tiempo->addItems(fsRangosListados());
        p->Combo_Grafico_Rangos_Tiempo->setEditText(QString());
    }
    tFechaHora fin = fAhora();
    fin.lSegundo = 0;
    srFijarFinGrafico(fin);
    // One hour earlier, borrowing a day (and a month, and a year) when the hour falls below 0.
    tFechaHora inicio = fin;
    inicio.lHora -= 1;
    // Borrowing a day: 00:20 on 1 January becomes 23:20 on 31 December of the year before.
    if (inicio.lHora < 0) {
        inicio.lHora = 23;
        inicio.lDia -= 1;
        if (inicio.lDia < 1) {
            inicio.lMes -= 1;
            if (inicio.lMes < 1) {
                inicio.lMes = 12;
                inicio.lAnno -= 1;
            }
            inicio.lDia = fiDiasDelMes(inicio.lMes, inicio.lAnno);
        }
    }
    inicio.lSegundo = 0;
    srFijarInicioGrafico(inicio);
    srMostrarFechasGrafico();
}

// Sets the end to the present second and copies that second into the start as well, because the
// combos carry no seconds. Only the end combos are written.
void srFechaFinAhora()
{
    srFijarFinGrafico(fAhora());
    lSegundoInicio = lSegundoFin;
    srMostrarFin();
}

// A known range sets the start that many seconds before the end. Any other text sets a start
// without a date that keeps only the seconds, which fbVolverAUltimaHora later turns into the last
// hour.
void srAplicarRangoTiempo()
{
    srFechaFinAhora();
    PaginaGrafico* p = pPaginaGrafico();
    const qint32 lSegundos = p ? flSegundosRango(p->Combo_Grafico_Rangos_Tiempo->currentText()) : -1;
    if (lSegundos >= 0) {
        srFijarInicioGrafico(fSumarSegundos(-lSegundos, fFinGrafico()));
    } else {
        srFijarInicioGrafico({0, 0, 0, 0, 0, lSegundoFin});
    }
    srMostrarInicio();
}

// Reads only the day to minute fields. Both second fields keep whatever they held.
void srLeerFechasGrafico()
{
    PaginaGrafico* p = pPaginaGrafico();
    if (!p)
        return;
    lDiaInicio = flNumeroCombo(p->Combo_Dia_1->currentText());
    lMesInicio = flNumeroCombo(p->Combo_Mes_1->currentText());
    lAnnoInicio = flNumeroCombo(p->Combo_Anno_1->currentText());
    lHoraInicio = flNumeroCombo(p->Combo_Hora_1->currentText());
    lMinutoInicio = flNumeroCombo(p->Combo_Min_1->currentText());
    lDiaFin = flNumeroCombo(p->Combo_Dia_2->currentText());
    lMesFin = flNumeroCombo(p->Combo_Mes_2->currentText());
    lAnnoFin = flNumeroCombo(p->Combo_Anno_2->currentText());
    lHoraFin = flNumeroCombo(p->Combo_Hora_2->currentText());
    lMinutoFin = flNumeroCombo(p->Combo_Min_2->currentText());
}

void srMostrarFechasGrafico()
{
    srMostrarInicio();
    srMostrarFin();
}

// Replaces only a start without a date (year, month or day 0) with the hour before now. With the
// page, this goes through srAplicarRangoTiempo after the range combo is set to "1 hora" under a
// signal blocker; without the page, the hour is set directly. A true result tells the caller the
// window has changed.
bool fbVolverAUltimaHora()
{
    if (!fInicioGrafico().fbSinFecha())
        return false;
    if (PaginaGrafico* p = pPaginaGrafico()) {
        const QSignalBlocker b(p->Combo_Grafico_Rangos_Tiempo);
        p->Combo_Grafico_Rangos_Tiempo->setEditText(QStringLiteral("1 hora"));
        srAplicarRangoTiempo();
    } else {
        srFechaFinAhora();
        srFijarInicioGrafico(fSumarSegundos(-3600, fFinGrafico()));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Chart state and set-up

QVector<tVariableGrafico> aVariablesGrafico(1);
// The number of series taken from the chosen group; aVariablesGrafico may be longer than this.
qint16 iNumeroVariablesGrafico = 0;
QVector<tEscalaGrafico> aEscalasGrafico(4);
// The colours of the three scales' axes and texts. srInicializarGrafico resets the first three.
qint32 aColoresEscalas[4] = {RGB(0, 255, 255), RGB(255, 128, 0), RGB(128, 128, 0), 0};
// Margins of the plot inside the picture, in the picture's units. lAltoGrafico and lAnchoGrafico
// are the picture's size less these margins.
qint32 lIzquierdaGrafico = 1500, lArribaGrafico = 250, lMargenInferiorGrafico = 2000, lMargenDerechoGrafico = 850;
qint32 lAltoGrafico = 0, lAnchoGrafico = 0;
bool bModoLupa = false, bModoCursor = false, bArrastrando = false, bUtilizarLineas = true, bUtilizarTopos = false;
// The number of states on the magnifier stack, which is also the number of icons drawn.
qint16 vProfundidadLupa = 0;
qint32 lXInicio = 0, lYInicio = 0, lXFin = 0, lYFin = 0;

namespace {

// Entry 7 is a lighter blue than pure blue, which hardly reads on the black chart.
const qint32 kPaleta[20] = {
    RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(0, 255, 255),
    RGB(128, 128, 255), RGB(255, 255, 255), RGB(64, 96, 255),   RGB(255, 128, 128), RGB(0, 128, 128),
    RGB(255, 128, 0),   RGB(128, 128, 0),   RGB(128, 0, 64),    RGB(0, 128, 255),   RGB(192, 192, 192),
    RGB(255, 255, 128), RGB(0, 255, 255),   RGB(255, 0, 0),     RGB(230, 255, 230), RGB(230, 230, 255),
};

// Sets the label, text and button-text colours together, and changes nothing when all three
// already match.
void srColorTexto(QWidget* w, qint32 lColor)
{
    if (!w)
        return;
    const QColor c = plataforma::fcColor(lColor);
    QPalette pal = w->palette();
    if (pal.color(QPalette::WindowText) == c && pal.color(QPalette::Text) == c && pal.color(QPalette::ButtonText) == c)
        return;
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

// A group qualifies by the name "MONITOREO" or "MEDICIONES", or by being the group at
// iGrupoMediciones.
bool fbGrupoDeMediciones(qint16 i)
{
    const QString& s = aGrupos[i].sNombre;
    return s == QLatin1String("MONITOREO") || s == QLatin1String("MEDICIONES") || i == iGrupoMediciones;
}

}

// Starts at row 1: only rows made by srCrearFila are removed, and row 0 stays on the page.
void srDescargarVariablesGrafico()
{
    PaginaGrafico* p = pPaginaGrafico();
    for (int b = 1; b < iNumeroVariablesGrafico && b < aVariablesGrafico.size(); ++b) {
        if (!aVariablesGrafico[b].bCargada)
            continue;
        if (p)
            p->srQuitarFila(b);
        aVariablesGrafico[b].bCargada = false;
    }
}

void srInicializarGrafico()
{
    PaginaGrafico* p = pPaginaGrafico();
    // 1. The previous series go first, so no handler meets a half-removed row.
    for (int b = 1; b < aVariablesGrafico.size(); ++b)
        if (aVariablesGrafico[b].bCargada && p)
            p->srQuitarFila(b);
    // Starts again from a single entry with no series, after the old rows are off the page.
    aVariablesGrafico = QVector<tVariableGrafico>(1);
    iNumeroVariablesGrafico = 0;
    if (p) {
        // 2.
        QComboBox* c = p->Combo_Grafico_Variable_Escala[0];
        const QSignalBlocker bl(c);
        c->clear();
        c->addItems({"1", "2", "3"});
        c->setEditText("1");
    }
    // 3.
    aColoresEscalas[0] = RGB(0, 255, 255);
    aColoresEscalas[1] = RGB(255, 128, 0);
    aColoresEscalas[2] = RGB(128, 128, 0);
    if (p)
        for (int i = 0; i < 3; ++i) {
            srColorTexto(p->Label_Titulo_Escala[i], aColoresEscalas[i]);
            srColorTexto(p->Text_Grafico_Minimo[i], aColoresEscalas[i]);
            srColorTexto(p->Text_Grafico_Maximo[i], aColoresEscalas[i]);
        }
    // 4, 5.
    srInicializarAreaGrafico();
    srInicializarFechasGrafico();
    // 6.
    if (p) {
        p->Scroll_Grafico_Variables->setRange(0, 50);
        p->Scroll_Grafico_Variables->setSingleStep(10);
        p->Scroll_Grafico_Variables->setPageStep(25);
        p->Scroll_Grafico_Variables_Vertical->setRange(0, 50);
        p->Scroll_Grafico_Variables_Vertical->setSingleStep(2);
        p->Scroll_Grafico_Variables_Vertical->setPageStep(10);
    }
    // 7. The last qualifying group gives the series.
    for (qint16 i = 0; i < iNumeroGrupos && i < aGrupos.size(); ++i) {
        if (!fbGrupoDeMediciones(i))
            continue;
        const tGrupo& g = aGrupos[i];
        const int iAnterior = iNumeroVariablesGrafico;
        // The count is bounded by the properties actually present. Rows left over from an earlier
        // group beyond that count are removed next.
        iNumeroVariablesGrafico = qMin<qint16>(g.iNumeroPropiedades, qint16(g.Propiedades.size()));
        for (int b = iNumeroVariablesGrafico; b < iAnterior; ++b)
            if (p && b >= 1)
                p->srQuitarFila(b);
        for (int b = 0; b < iNumeroVariablesGrafico; ++b) {
            const tPropiedad& prop = g.Propiedades[b];
            // The vector is kept one entry longer than the series filled so far.
            aVariablesGrafico.resize(b + 2);
            tVariableGrafico& v = aVariablesGrafico[b];
            // bCargada stays false while the row is built and is set only once the row is
            // complete, since srDescargarVariablesGrafico acts only on loaded rows.
            v.bCargada = false;
            v.sNombre = prop.sNombre;
            v.dValorCursor = 0;
            if (p && b >= 1)
                p->srCrearFila(b);
            if (p) {
                QCheckBox* ch = p->Check_Grafico_Variable[b];
                ch->setText(v.sNombre);
                ch->setToolTip(v.sNombre);
                p->srUbicarFila(b);
                ch->setChecked(false);
                ch->show();
                p->Combo_Grafico_Variable_Escala[b]->show();
            }
            v.bSeleccionada = false;
            v.dMin = prop.dMin;
            v.dMax = prop.dMax;
            const double dRango = v.dMax - v.dMin;
            // The scale is chosen by the width of the range, matching the default scales 0–10,
            // 0–100 and 0–1000. A property from 0 to 50 has width 50, so it takes scale index 1
            // and its combo shows "2".
            v.iEscala = dRango < 10 ? 0 : (dRango < 100 ? 1 : 2);
            if (p) {
                QComboBox* c = p->Combo_Grafico_Variable_Escala[b];
                {
                    const QSignalBlocker bl(c);
                    c->setEditText(plataforma::fsNumeroEntero(v.iEscala + 1));
                }
                // The combo write above is blocked, so the change handling for row b is run once
                // here directly.
                p->Combo_Grafico_Variable_Escala_Change(b);
            }
            v.bCargada = true;
        }
        // Nothing is ticked now, so one pass gives every series and its box their colour: a pass
        // per series would recolour every box again each time.
        for (int b = 0; b < iNumeroVariablesGrafico; ++b)
            aVariablesGrafico[b].bSeleccionada = false;
        flColorVariable(0);
    }
    // 8.
    if (p) {
        const QCheckBox* ch0 = p->Check_Grafico_Variable[0];
        // The background is sized for n rows of the first box's height H under its top T, plus
        // 375. With H 255, T 120 and 10 series: 2550 + 120 + 375 = 3045 twips.
        const int H = plataforma::pixelesATwips(ch0->height());
        const int T = plataforma::pixelesATwips(ch0->y());
        p->Frame_Grafico_Variables_Fondo->resize(p->Frame_Grafico_Variables_Fondo->width(),
                                                 plataforma::twipsAPixeles(iNumeroVariablesGrafico * H + T + 375));
        // The vertical scroll can move one step per series.
        p->Scroll_Grafico_Variables_Vertical->setMaximum(iNumeroVariablesGrafico);
        // The column takes the width the new names need.
        p->srAjustarColumnaVariables();
    }
    // 9.
    srReiniciarLupa();
    bModoLupa = false;
    bModoCursor = false;
    bUtilizarLineas = true;
    bUtilizarTopos = false;
    // Lines on and markers off, with the boxes set under blockers so their handlers do not run.
    // The range combo goes back to its first item.
    if (p) {
        const QSignalBlocker b1(p->Check_Utilizar_Lineas);
        const QSignalBlocker b2(p->Check_Utilizar_Topos);
        p->Check_Utilizar_Lineas->setChecked(true);
        p->Check_Utilizar_Topos->setChecked(false);
        const QSignalBlocker b3(p->Combo_Grafico_Rangos_Tiempo);
        p->Combo_Grafico_Rangos_Tiempo->setCurrentIndex(0);
    }
}

void srInicializarAreaGrafico()
{
    lIzquierdaGrafico = 1500;
    lArribaGrafico = 250;
    lMargenInferiorGrafico = 2000;
    lMargenDerechoGrafico = 850;
    srRedimensionarGrafico();
    // The three scales start at 0–10, 0–100 and 0–1000. The fourth entry keeps its default.
    aEscalasGrafico = QVector<tEscalaGrafico>(4);
    for (int i = 0; i < 3; ++i) {
        aEscalasGrafico[i].dMin = 0;
        aEscalasGrafico[i].dMax = std::pow(10.0, i + 1);
    }
    srMostrarEscalas();
}

QString fsNumeroGrafico(double d) { return fsTextoValorTendencia(d); }

void srMostrarEscalas()
{
    PaginaGrafico* p = pPaginaGrafico();
    if (!p)
        return;
    // Writing a box runs its change handling, which reads the number back into the scale.
    for (int i = 0; i < 3; ++i) {
        // The scale is copied first, because each setText runs the box's handling, which writes
        // back into aEscalasGrafico.
        const tEscalaGrafico e = aEscalasGrafico[i];
        p->Text_Grafico_Minimo[i]->setText(fsNumeroGrafico(e.dMin));
        p->Text_Grafico_Maximo[i]->setText(fsNumeroGrafico(e.dMax));
    }
}

qint32 flColorVariable(qint16 iVariable)
{
    PaginaGrafico* p = pPaginaGrafico();
    // The result stays kColorSinSeleccion when iVariable is not ticked or lies beyond the series.
    qint32 lResultado = kColorSinSeleccion;
    int n = 0;
    for (int i = 0; i < iNumeroVariablesGrafico && i < aVariablesGrafico.size(); ++i) {
        tVariableGrafico& v = aVariablesGrafico[i];
        if (v.bSeleccionada) {
            // The n-th ticked series, counting from 0, takes palette entry n mod 20. With series 0
            // and 2 ticked, 0 is red and 2 is green, and series 1 gets kColorSinSeleccion.
            v.lColor = kPaleta[n % 20];
            ++n;
            if (i == iVariable)
                lResultado = v.lColor;
        } else {
            v.lColor = kColorSinSeleccion;
        }
        if (p && i < p->Check_Grafico_Variable.size())
            srColorTexto(p->Check_Grafico_Variable[i], v.lColor);
    }
    return lResultado;
}

void srReiniciarLupa() { vProfundidadLupa = 0; }

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

plataforma::SuperficieDibujo* pPicture()
{
    PaginaGrafico* p = pPaginaGrafico();
    return p ? p->Picture_Grafico : nullptr;
}

qint32 flRedondear(double d) { return static_cast<qint32>(plataforma::flRedondearPar(d)); }

QPixmap& iconoLupa()
{
    // A single pixmap shared by every draw; srDibujarGrafico loads it on first need.
    static QPixmap icono;
    return icono;
}

}

void srRedimensionarGrafico()
{
    plataforma::SuperficieDibujo* pic = pPicture();
    const qint32 lAlto = pic ? pic->Height() : 0;
    // Without a picture the sizes are 0, so the plot size comes out as the negative sum of the
    // margins.
    const qint32 lAncho = pic ? pic->Width() : 0;
    lAltoGrafico = lAlto - lArribaGrafico - lMargenInferiorGrafico;
    lAnchoGrafico = lAncho - lIzquierdaGrafico - lMargenDerechoGrafico;
}

double fdPosicionX(double dSegundos)
{
    // With a span of 3600 s, a width of 7200 and a left margin of 1500, a sample at 1800 s lands
    // at 3600 + 1500 = 5100.
    return dSegundos / lLapsoGrafico * lAnchoGrafico + lIzquierdaGrafico;
}

double fdPosicionY(double dValorVariable, qint16 iVariable)
{
    const tEscalaGrafico& e = aEscalasGrafico[aVariablesGrafico[iVariable].iEscala];
    // dMin sits on the plot's bottom and dMax on its top. With scale 0–100, top 250 and height
    // 4000, a value of 25 gives 4250 − 1000 = 3250.
    return (lArribaGrafico + lAltoGrafico) - (dValorVariable - e.dMin) * lAltoGrafico / (e.dMax - e.dMin);
}

// Gives the x where the segment's line reaches height dYCorte. A vertical segment gives dX1; a
// level segment never reaches it and gives dX2.
double fdCorteHorizontal(double dX1, double dY1, double dX2, double dY2, double dYCorte)
{
    if (dX2 == dX1)
        return dX1;
    const double m = (dY2 - dY1) / (dX2 - dX1);
    if (m == 0)
        return dX2;
    return dX1 + (dYCorte - dY1) / m;
}

void srDibujarCuadricula()
{
    plataforma::SuperficieDibujo* pic = pPicture();
    if (!pic)
        return;
    pic->setBackColor(RGB(0, 0, 0));
    pic->setForeColor(RGB(100, 100, 100));
    const double L = lIzquierdaGrafico, T = lArribaGrafico, W = lAnchoGrafico, H = lAltoGrafico;
    const double R = L + W, B = T + H;
    for (int k = 1; k <= 8; ++k)
        pic->Line(L, B - k * H / 8, R, B - k * H / 8);
    for (int k = 1; k <= 8; ++k)
        pic->Line(L + k * W / 8, T, L + k * W / 8, B);
}

void srDibujarEjes()
{
    plataforma::SuperficieDibujo* pic = pPicture();
    if (!pic)
        return;
    const double L = lIzquierdaGrafico, T = lArribaGrafico, W = lAnchoGrafico, H = lAltoGrafico;
    const double R = L + W, B = T + H;
    for (int s = 0; s < 3; ++s) {
        // Each scale's axis sits 500 further left than the last, in that scale's colour, with a
        // 45-wide, 75-deep arrowhead at the top.
        const double x = L - 500 * s;
        const qint32 lColor = aColoresEscalas[s];
        pic->setForeColor(lColor);
        pic->Line(x, T, x, B);
        pic->Line(x, T, x - 45, T + 75);
        pic->Line(x, T, x + 45, T + 75);
        const tEscalaGrafico& e = aEscalasGrafico[s];
        for (int j = 0; j <= 8; ++j) {
            const double y = B - j * H / 8;
            // Nine labels run from dMin at the bottom to dMax at the top, but only the lower eight
            // positions get a tick. Each label ends 105 left of its axis.
            if (j <= 7)
                pic->Line(x - 75, y, x + 75, y);
            const QString s = fsNumeroGrafico(e.dMin + j * (e.dMax - e.dMin) / 8);
            pic->CurrentX = x - 105 - pic->TextWidth(s);
            pic->CurrentY = y;
            pic->Print(s);
        }
    }
    // The time axis runs along the bottom in the third scale's colour, with its arrowhead at the
    // right end.
    pic->setForeColor(aColoresEscalas[2]);
    pic->Line(L, B, R, B);
    pic->Line(R, B, R - 75, B - 45);
    pic->Line(R, B, R - 75, B + 45);
    pic->setForeColor(RGB(0, 255, 255));
    const tFechaHora inicio = fInicioGrafico();
    // Each time label starts at its tick, the last ones moved left to stay inside the picture; on
    // a narrow chart only every second, fourth or eighth label is printed, so none overlap.
    QString aFechas[9], aHoras[9];
    double aX[9], aAncho[9];
    for (int j = 0; j <= 8; ++j) {
        const double x = L + j * W / 8;
        pic->Line(x, B - 75, x, B + 75);
        const QString s = fsSumarSegundos(flRedondear(double(j) * lLapsoGrafico / 8), inicio, true);
        const int iBlanco = s.indexOf(' ');
        aFechas[j] = iBlanco < 0 ? s : s.left(iBlanco);
        aHoras[j] = iBlanco < 0 ? QString() : s.mid(iBlanco + 1);
        aAncho[j] = qMax(pic->TextWidth(aFechas[j]), pic->TextWidth(aHoras[j]));
        // A label starts at its tick unless that would take it past the picture's width less 30;
        // it never starts left of 0.
        aX[j] = qMax(0.0, qMin(x, pic->Width() - aAncho[j] - 30.0));
    }
    int iPaso = 1;
    // Two labels touch when one's start plus its width plus a gap of 60 passes the start of the
    // next one printed.
    const auto fbSeTocan = [&](int iPasoProbado) {
        for (int j = 0; j + iPasoProbado <= 8; j += iPasoProbado)
            if (aX[j] + aAncho[j] + 60 > aX[j + iPasoProbado])
                return true;
        return false;
    };
    while (iPaso < 8 && fbSeTocan(iPaso))
        iPaso *= 2;
    // If even labels 0 and 8 touch at step 8, only label 0 is printed: the step of 9 ends the loop
    // after it.
    const bool bSoloElPrimero = fbSeTocan(iPaso);
    for (int j = 0; j <= 8; j += bSoloElPrimero ? 9 : iPaso) {
        pic->CurrentX = aX[j];
        pic->CurrentY = B + 75;
        pic->Print(aFechas[j]);
        pic->CurrentX = aX[j];
        // The time goes one text height lower, with that height measured on the date and time
        // together.
        pic->CurrentY = B + 75 + pic->TextHeight(aFechas[j] + ' ' + aHoras[j]);
        pic->Print(aHoras[j]);
    }
    for (int s = 0; s < 3; ++s) {
        int k = 0;
        for (int i = 0; i < iNumeroVariablesGrafico; ++i) {
            const tVariableGrafico& v = aVariablesGrafico[i];
            if (!v.bSeleccionada || v.iEscala != s)
                continue;
            // Under each axis goes a filled swatch 300 wide for each ticked series on that scale,
            // stacked 150 apart starting 250 below the plot.
            pic->CajaLlena(L - 500 * s - 30, B + 250 + 150 * k, L - 500 * s - 330, B + 400 + 150 * k, v.lColor);
            ++k;
        }
    }
}

void srDibujarLeyenda()
{
    plataforma::SuperficieDibujo* pic = pPicture();
    if (!pic)
        return;
    const double L = lIzquierdaGrafico, W = lAnchoGrafico, B = lArribaGrafico + lAltoGrafico;
    int aCuenta[3] = {0, 0, 0};
    int iDesborde = 0;
    for (int i = 0; i < iNumeroVariablesGrafico; ++i) {
        const tVariableGrafico& v = aVariablesGrafico[i];
        if (!v.bSeleccionada)
            continue;
        QString s = v.sNombre;
        // In cursor mode each name carries its value at the cursor with two decimals, or "Sin
        // Valor" when bValorCursor is false.
        if (bModoCursor)
            s += v.bValorCursor ? QStringLiteral(": ") + QString::number(v.dValorCursor, 'f', 2) : QStringLiteral(": Sin Valor");
        const double h = flRedondear(pic->TextHeight(s));
        const int e = qBound(0, int(v.iEscala), 2);
        double x, y;
        // Each scale has a column for up to six names: scale 0 at 0.6 of the width, scale 1 at 0.3
        // and scale 2 at the left edge, starting three text lines below the plot. The seventh and
        // later names of any scale share one column at 0.9.
        if (aCuenta[e] < 6) {
            x = L + (2 - e) * W * 0.3;
            y = B + (aCuenta[e] + 3) * h;
        } else {
            x = L + 3 * W * 0.3;
            y = B + (iDesborde + 3) * h;
            ++iDesborde;
        }
        pic->CurrentX = flRedondear(x);
        pic->CurrentY = y;
        pic->setForeColor(v.lColor);
        pic->Print(s);
        ++aCuenta[e];
    }
}

namespace {

void srDibujarVariable(int i, const QString& sCarpeta, LectorTendencia& lector, QVector<QLineF>& aLineas,
                       QVector<QLineF>& aCruces)
{
    plataforma::SuperficieDibujo* pic = pPicture();
    tVariableGrafico& v = aVariablesGrafico[i];
    // Recolours every box and gives this series' colour, which is the colour its lines use.
    const qint32 lColor = flColorVariable(qint16(i));
    const QString sArchivo = fsArchivoTendencia(sCarpeta, v.sNombre);
    const tFechaHora inicio = fInicioGrafico();
    // The samples before the window draw nothing and join nothing: they are not read.
    if (sArchivo.isEmpty() || !lector.abrir(sArchivo, inicio))
        return;
    aLineas.clear();
    aCruces.clear();
    const double B = lArribaGrafico + lAltoGrafico;
    tEscalaGrafico& e = aEscalasGrafico[qBound(0, int(v.iEscala), 2)];
    // A scale without width is widened by the first sample read, whether or not it is read here.
    if (lector.saltoMuestras() && e.dMax == e.dMin)
        e.dMax = e.dMin + 1;
    // -1 means there is no earlier sample. A sample before the start also gets -1 from
    // SegundosDesde, so it begins no pair either.
    double dTiempoAnterior = -1;
    double dValorAnterior = 0;
    tMuestraTendencia m;
    SegundosDesde segundos(inicio);
    while (lector.siguiente(m)) {
        const qint32 t = segundos(m.f);
        // A scale left with dMax equal to dMin is widened by 1 before fdPosicionY divides by its
        // width.
        if (e.dMax == e.dMin)
            e.dMax = e.dMin + 1;
        const double dValor = m.dValor;
        // Only pairs that begin inside the window can draw: skip the placing work for the rest.
        const bool bPar = dTiempoAnterior != -1 && dValor > -1 && dValorAnterior > -1 && dTiempoAnterior <= lLapsoGrafico;
        if (bPar) {
            double x0 = flRedondear(fdPosicionX(dTiempoAnterior));
            double x1 = flRedondear(fdPosicionX(t));
            double y0 = flRedondear(fdPosicionY(dValorAnterior, qint16(i)));
            double y1 = flRedondear(fdPosicionY(dValor, qint16(i)));
            // Samples more than 30 s apart form a gap: no line joins them, though a marker can
            // still appear.
            const bool bHueco = t - dTiempoAnterior > 30;
            bool bCorteAnterior = false;
            bool bCorteActual = false;
            // A point below the plot's bottom is moved along the segment to where the segment
            // crosses the bottom.
            if (y0 > B) {
                x0 = flRedondear(fdCorteHorizontal(x0, y0, x1, y1, B));
                y0 = B;
                bCorteAnterior = true;
            }
            if (y1 > B) {
                x1 = flRedondear(fdCorteHorizontal(x0, y0, x1, y1, B));
                y1 = B;
                bCorteActual = true;
            }
            // When both ends are below the bottom, the segment is left out.
            if (bUtilizarLineas && !bHueco && !(bCorteAnterior && bCorteActual))
                aLineas.append(QLineF(x0, y0, x1, y1));
            // The marker is an X 160 wide centred on the earlier point. It is left out when that
            // point was moved to the bottom.
            if (bUtilizarTopos && !bCorteAnterior) {
                aCruces.append(QLineF(x0 - 80, y0 - 80, x0 + 80, y0 + 80));
                aCruces.append(QLineF(x0 - 80, y0 + 80, x0 + 80, y0 - 80));
            }
        }
        dTiempoAnterior = t;
        dValorAnterior = dValor;
    }
    // Each series sends all its segments, then all its markers, in one call each.
    pic->Lineas(aLineas, lColor);
    pic->Lineas(aCruces, lColor);
}

}

void srDibujarGrafico()
{
    PaginaGrafico* p = pPaginaGrafico();
    plataforma::SuperficieDibujo* pic = pPicture();
    if (!p || !pic)
        return;
    // 1, 2.
    if (!p->fbMostrada()) {
        // A hidden page only clears the picture.
        pic->Cls();
        return;
    }
    // With no series the picture is left as it was, not even cleared.
    if (iNumeroVariablesGrafico < 1)
        return;
    // 3 - 5. A start without a date becomes the last hour before the span is taken.
    srLeerFechasGrafico();
    srRedimensionarGrafico();
    fbVolverAUltimaHora();
    // An end that is not after the start gives 0 or -1, and the chart then spans 15 seconds.
    lLapsoGrafico = flSegundosEntreFechas(fInicioGrafico(), fFinGrafico());
    if (lLapsoGrafico < 1)
        lLapsoGrafico = 15;
    // 6.
    pic->Cls();
    srDibujarCuadricula();
    srDibujarEjes();
    srDibujarLeyenda();
    // 7.
    if (iconoLupa().isNull())
        iconoLupa().load(plataforma::fsRutaPrograma(QStringLiteral("imag/lupa.gif")));
    // One magnifier icon per zoom level, 375 apart along the top from the left.
    for (int c = 0; c < vProfundidadLupa; ++c)
        pic->PaintPicture(iconoLupa(), 375 * c, 0);
    // 8, 9.
    const QString sCarpeta = fsCarpetaTendenciasActual();
    // Kept across draws, so the reader and both line vectors are reused instead of built again.
    static LectorTendencia lector;
    static QVector<QLineF> aLineas, aCruces;
    for (int i = 0; i < iNumeroVariablesGrafico; ++i)
        if (aVariablesGrafico[i].bSeleccionada)
            srDibujarVariable(i, sCarpeta, lector, aLineas, aCruces);
}

// ---------------------------------------------------------------------------------------------
// Magnifier and cursor

QVector<tEstadoLupa> aPilaLupa;

namespace {

// The state being pushed or popped. srLupaGuardarEstado fills it and srLupaRecuperarEstado loads
// into it.
tEstadoLupa oEstadoLupa;   // every push and pop passes through it

// Unticks automatic refresh on the page, which runs the box's click handling, and clears the flag
// itself, so it is off even without the page.
void srApagarRefrescoAutomatico()
{
    if (PaginaGrafico* p = pPaginaGrafico())
        p->Check_Refrescar_Grafico_Automatico->setChecked(false);   // its click handling runs
    bRefrescarGraficoAutomatico = false;
}

}

void srLupaGuardarEstado()
{
    PaginaGrafico* p = pPaginaGrafico();
    for (int i = 0; i < 3; ++i) {
        // The boxes are what the operator sees; a box without a number reads as 0.
        oEstadoLupa.Escalas[i].dMin = p ? plataforma::fdValorTexto(p->Text_Grafico_Minimo[i]->text()) : aEscalasGrafico[i].dMin;
        oEstadoLupa.Escalas[i].dMax = p ? plataforma::fdValorTexto(p->Text_Grafico_Maximo[i]->text()) : aEscalasGrafico[i].dMax;
    }
    srLeerFechasGrafico();
    oEstadoLupa.fInicio = fInicioGrafico();
    oEstadoLupa.fFin = fFinGrafico();
    // The stack is kept one entry longer than the depth. The state goes in at the old depth, so
    // the first push fills entry 0.
    aPilaLupa.resize(vProfundidadLupa + 2);
    aPilaLupa[vProfundidadLupa] = oEstadoLupa;
    ++vProfundidadLupa;
}

void srLupaRecuperarEstado()
{
    // An empty stack gives nothing to restore, and neither the window nor the scales change.
    if (vProfundidadLupa <= 0)
        return;
    --vProfundidadLupa;
    if (vProfundidadLupa >= aPilaLupa.size())
        return;
    // Writing the boxes runs their change handling. Without the page, the scales are set directly
    // instead.
    oEstadoLupa = aPilaLupa[vProfundidadLupa];
    if (PaginaGrafico* p = pPaginaGrafico()) {
        // Each write runs the box's change handling, which restores that bound of the scale.
        for (int i = 0; i < 3; ++i) {
            p->Text_Grafico_Minimo[i]->setText(fsNumeroGrafico(oEstadoLupa.Escalas[i].dMin));
            p->Text_Grafico_Maximo[i]->setText(fsNumeroGrafico(oEstadoLupa.Escalas[i].dMax));
        }
    } else {
        for (int i = 0; i < 3; ++i) aEscalasGrafico[i] = oEstadoLupa.Escalas[i];
    }
    srFijarInicioGrafico(oEstadoLupa.fInicio);
    srFijarFinGrafico(oEstadoLupa.fFin);
    // Shrinks the stack back to one entry past the new depth, dropping the state just restored.
    aPilaLupa.resize(vProfundidadLupa + 1);
}

void srLupaAmpliar()
{
    // At kProfundidadMaximaLupa nothing is pushed, but the scales and chart are still shown again.
    if (vProfundidadLupa < kProfundidadMaximaLupa) {
        if (lXFin < lXInicio) std::swap(lXFin, lXInicio);
        if (lYFin < lYInicio) std::swap(lYFin, lYInicio);
        // A box under 10 units wide or high, such as a plain click, changes nothing and draws
        // nothing.
        if (lXFin - lXInicio < 10 || lYFin - lYInicio < 10)
            return;
        srApagarRefrescoAutomatico();
        srRedimensionarGrafico();
        srLeerFechasGrafico();
        fbVolverAUltimaHora();
        lLapsoGrafico = flSegundosEntreFechas(fInicioGrafico(), fFinGrafico());
        // A plot without width cannot be divided: nothing to zoom into.
        if (lAnchoGrafico <= 0 || lAltoGrafico <= 0) {
            srMostrarEscalas();
            srDibujarGrafico();
            return;
        }
        // The box is read against the chart as drawn, which shows a window without span as 15 s.
        if (lLapsoGrafico < 1)
            lLapsoGrafico = 15;
        // Box edges become seconds from the start. With left margin 1500, width 6000 and a span of
        // 3600, x values of 3000 and 4500 give 900 and 1800 s.
        qint32 s1 = flRedondear(double(lXInicio - lIzquierdaGrafico) * lLapsoGrafico / lAnchoGrafico);
        qint32 s2 = flRedondear(double(lXFin - lIzquierdaGrafico) * lLapsoGrafico / lAnchoGrafico);
        // Samples carry whole seconds: the window narrows to one second and no further, while the
        // value scales go on zooming, so every level of the magnifier stays usable.
        if (s2 - s1 < 1) {
            if (s2 >= lLapsoGrafico)
                s1 = s2 - 1;
            else
                s2 = s1 + 1;
        }
        const tFechaHora inicio = fInicioGrafico();
        const tFechaHora fNuevoInicio = fSumarSegundos(s1, inicio);
        const tFechaHora fNuevoFin = fSumarSegundos(s2, inicio);
        // The current state is pushed before the window changes, so srLupaReducir returns to it.
        srLupaGuardarEstado();
        srFijarInicioGrafico(fNuevoInicio);
        srFijarFinGrafico(fNuevoFin);
        srMostrarFechasGrafico();
        const qint64 B = lArribaGrafico + lAltoGrafico;
        for (int i = 0; i < 3; ++i) {
            tEscalaGrafico& e = aEscalasGrafico[i];
            // Box heights become new bounds, rounded to whole numbers. For scale 0–100 with top
            // 250 and height 4000 (bottom 4250), a box from y 1250 to 3250 gives a maximum of 3000
            // × 100 / 4000 = 75 and a minimum of 25.
            const qint64 R = plataforma::flRedondearPar(e.dMax - e.dMin);
            const double dMaximo = double(plataforma::flRedondearPar(double((B - lYInicio) * R) / lAltoGrafico + e.dMin));
            const double dMinimo = double(plataforma::flRedondearPar(double((B - lYFin) * R) / lAltoGrafico + e.dMin));
            e.dMin = dMinimo;
            e.dMax = dMaximo;
        }
    }
    srMostrarEscalas();
    srDibujarGrafico();
}

// Pops one level, then shows the restored dates and scales and redraws.
void srLupaReducir()
{
    srLupaRecuperarEstado();
    srMostrarFechasGrafico();
    srMostrarEscalas();
    srDibujarGrafico();
}

void srCursorGrafico()
{
    // Nothing happens at all unless bConectado is set.
    if (!bConectado)
        return;
    srApagarRefrescoAutomatico();
    plataforma::SuperficieDibujo* pic = pPicture();
    // The plot width is taken straight from the picture less the margins.
    const qint32 w = (pic ? pic->Width() : 0) - lIzquierdaGrafico - lMargenDerechoGrafico;
    srLeerFechasGrafico();
    fbVolverAUltimaHora();
    const tFechaHora inicio = fInicioGrafico();
    const qint32 T = flSegundosEntreFechas(inicio, fFinGrafico());
    // The seconds at the cursor's x. A plot without width gives -1, which no pair of samples can
    // contain.
    const double tc = w != 0 ? double(lXInicio - lIzquierdaGrafico) * T / w : -1;
    QString sEtiqueta;
    const QString sCarpeta = fsCarpetaTendenciasActual();
    LectorTendencia lector;
    for (int n = 0; n < iNumeroVariablesGrafico; ++n) {
        tVariableGrafico& v = aVariablesGrafico[n];
        if (!v.bSeleccionada)
            continue;
        v.dValorCursor = -1;
        v.bValorCursor = false;
        const QString sArchivo = fsArchivoTendencia(sCarpeta, v.sNombre);
        if (sArchivo.isEmpty() || !lector.abrir(sArchivo, inicio))
            continue;
        double tp = -1, vp = 0;
        tMuestraTendencia m;
        SegundosDesde segundos(inicio);
        while (lector.siguiente(m)) {
            const double t = segundos(m.f);
            // The pair around the cursor: the earlier sample before it and this one at or after
            // it, both values above -1, and the pair starting inside the span.
            if (tp != -1 && m.dValor > -1 && vp > -1 && tp <= T && tp < tc && tc <= t) {
                v.dValorCursor = fdInterpolar(tp, vp, t, m.dValor, tc);
                // A value across a gap of 30 s or more is kept but marked as having no value, so
                // the legend shows "Sin Valor".
                v.bValorCursor = t - tp < 30;
                // The label gives the time of the sample at or after the cursor, taken from the
                // last series that found a pair.
                sEtiqueta = fsSumarSegundos(flRedondear(t), inicio, true);
            }
            tp = t;
            vp = m.dValor;
        }
    }
    // The chart is redrawn first so the legend shows the cursor values; the cursor line, its end
    // circles and the label then go on top.
    srDibujarGrafico();
    if (!pic)
        return;
    const double x = lXInicio, y0 = lArribaGrafico, y1 = lArribaGrafico + lAltoGrafico;
    pic->Line(x, y0, x, y1, RGB(255, 255, 255));
    pic->setFillColor(RGB(255, 255, 0));
    pic->Circle(x, y0, 45, RGB(255, 0, 0), true);
    pic->Circle(x, y1, 45, RGB(255, 0, 0), true);
    if (!sEtiqueta.isEmpty()) {
        pic->setForeColor(RGB(255, 255, 255));
        pic->CurrentX = x - pic->TextWidth(sEtiqueta) / 2;
        pic->CurrentY = y0 - pic->TextHeight(sEtiqueta);
        pic->Print(sEtiqueta);
    }
}

// ---------------------------------------------------------------------------------------------
// Main window services

void srRestaurarGraficoMaximizado()
{
    // When maximized, the page's own maximize button handling restores the chart. Without the
    // page, only the flag is cleared.
    if (!bGraficoMaximizado)
        return;
    if (PaginaGrafico* p = pPaginaGrafico())
        p->Btn_Maximizar_Click();
    else
        bGraficoMaximizado = false;
}

void srDibujarRecuadroLupa()
{
    PaginaGrafico* p = pPaginaGrafico();
    if (!p)
        return;
    // The box is drawn over the image copied from Picture_Grafico_Aux, not over what the picture
    // held before.
    p->Picture_Grafico->setPicture(p->Picture_Grafico_Aux->Image());
    p->Picture_Grafico->setForeColor(RGB(255, 255, 255));
    p->Picture_Grafico->Recuadro(lXInicio, lYInicio, lXFin, lYFin);
}
