/*
 * Each tab has an entry at the same index in three vectors: its data, its page in the stacked
 * widget and its checkable header button in the grid. Any change to a tab's data ends in
 * srActualizarBoton, which copies that data onto the button. Changes to the tab count, visibility,
 * row width or corner go through srReordenar, which rebuilds the grid and reruns the geometry in
 * resizeEvent. Click is emitted only after m_iTab has changed, and it carries the previous tab.
 */
#include "platform/pestanas.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>

namespace plataforma {

Pestanas::Pestanas(QWidget* parent, int iTabs) : QWidget(parent)
{
    m_pEncabezado = new QWidget(this);
    m_pRejilla = new QGridLayout(m_pEncabezado);
    m_pRejilla->setContentsMargins(0, 0, 0, 0);
    m_pRejilla->setSpacing(0);
    m_pPaginas = new QStackedWidget(this);
    m_pPaginas->setFrameShape(QFrame::StyledPanel);
    // This builds the first tabs and lays out the header; m_iTab starts at 0.
    setTabs(iTabs);
}

void Pestanas::setTabs(int iTabs)
{
    if (iTabs < 1) iTabs = 1;   // the control always keeps one tab
    // Tabs are removed from the end, page and button together, so the three vectors keep the same
    // length; deleting a page also destroys the controls on it.
    while (m_aPaginas.size() > iTabs) {
        delete m_aPaginas.takeLast();
        delete m_aBotones.takeLast();
        m_aDatos.removeLast();
    }
    while (m_aPaginas.size() < iTabs) {
        auto* pagina = new QWidget(m_pPaginas);
        m_pPaginas->addWidget(pagina);
        m_aPaginas.append(pagina);
        // No caption until the program gives one: a made-up name never reaches the screen.
        m_aDatos.append(tPestana());
        auto* boton = new QToolButton(m_pEncabezado);
        boton->setCheckable(true);
        boton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Clicking the current tab unchecks its button, and setTab then refreshes every button,
        // which checks it again without emitting Click. A tab that is not enabled is only
        // refreshed, so its checked state returns to match m_iTab.
        connect(boton, &QToolButton::clicked, this, [this, boton] {
            const int iPos = m_aBotones.indexOf(boton);
            if (iPos >= 0 && m_aDatos[iPos].bHabilitada) setTab(iPos);
            else srActualizarBoton(iPos);
        });
        m_aBotones.append(boton);
    }
    // When the current tab was removed, the last remaining tab becomes current. For example, with
    // m_iTab 4, setTabs(3) makes it 2 and emits Click(4).
    if (m_iTab >= iTabs) {
        const int iAnterior = m_iTab;
        m_iTab = iTabs - 1;
        m_pPaginas->setCurrentIndex(m_iTab);
        srReordenar();
        emit Click(iAnterior);
        return;
    }
    m_pPaginas->setCurrentIndex(m_iTab);
    srReordenar();
}

void Pestanas::setTab(int iTab)
{
    // Visibility and enabled state are not checked here, so code can show any tab; every button is
    // refreshed so that only the current one is checked.
    if (iTab < 0 || iTab >= m_aPaginas.size()) return;
    const int iAnterior = m_iTab;
    m_iTab = iTab;
    m_pPaginas->setCurrentIndex(iTab);
    for (int i = 0; i < m_aBotones.size(); ++i) srActualizarBoton(i);
    if (iAnterior != iTab) emit Click(iAnterior);
}

void Pestanas::setTabsPerRow(int iTabs)
{
    // Values below 1 become 1, which keeps the divisions in filas and srReordenar from dividing by
    // zero.
    m_iTabsPorFila = qMax(1, iTabs);
    srReordenar();
}

QString Pestanas::TabCaption(int i) const { return (i >= 0 && i < m_aDatos.size()) ? m_aDatos[i].sTitulo : QString(); }
bool Pestanas::TabVisible(int i) const { return i >= 0 && i < m_aDatos.size() && m_aDatos[i].bVisible; }
bool Pestanas::TabEnabled(int i) const { return i >= 0 && i < m_aDatos.size() && m_aDatos[i].bHabilitada; }
QPixmap Pestanas::TabPicture(int i) const { return (i >= 0 && i < m_aDatos.size()) ? m_aDatos[i].imagen : QPixmap(); }
QWidget* Pestanas::pagina(int i) const { return (i >= 0 && i < m_aPaginas.size()) ? m_aPaginas[i] : nullptr; }
QToolButton* Pestanas::botonPestana(int i) const { return (i >= 0 && i < m_aBotones.size()) ? m_aBotones[i] : nullptr; }

void Pestanas::setTabCaption(int i, const QString& s)
{
    if (i < 0 || i >= m_aDatos.size()) return;
    m_aDatos[i].sTitulo = s;
    srActualizarBoton(i);
}

void Pestanas::setTabVisible(int i, bool b)
{
    if (i < 0 || i >= m_aDatos.size() || m_aDatos[i].bVisible == b) return;
    m_aDatos[i].bVisible = b;
    srReordenar();
    // The search wraps around. For example, with 4 tabs, hiding tab 3 tries tabs 0, 1 and 2 in
    // that order; if none is visible, the hidden tab stays current.
    if (!b && i == m_iTab) {
        // The shown tab went away: show the next visible one, else the previous one.
        for (int k = 1; k < m_aDatos.size(); ++k) {
            const int j = (i + k) % m_aDatos.size();
            if (m_aDatos[j].bVisible) { setTab(j); break; }
        }
    }
}

void Pestanas::setTabEnabled(int i, bool b)
{
    if (i < 0 || i >= m_aDatos.size()) return;
    // No reordering is done here: a disabled tab keeps its place and its button only turns grey.
    m_aDatos[i].bHabilitada = b;
    srActualizarBoton(i);
}

void Pestanas::setTabPicture(int i, const QPixmap& p)
{
    if (i < 0 || i >= m_aDatos.size()) return;
    m_aDatos[i].imagen = p;
    srActualizarBoton(i);
}

void Pestanas::setEsquina(QWidget* w)
{
    m_pEsquina = w;
    // setParent hides the widget, so the shown state it had before is put back.
    if (w && w->parentWidget() != this) {
        const bool bVisible = !w->isHidden();
        w->setParent(this);
        w->setVisible(bVisible);
    }
    srReordenar();
}

int Pestanas::filas() const
{
    int iVisibles = 0;
    for (const auto& d : m_aDatos)
        if (d.bVisible) ++iVisibles;
    // This is a rounded-up division. For example, 7 visible tabs at 3 per row take 3 rows, and no
    // visible tabs still count as one row.
    return qMax(1, (iVisibles + m_iTabsPorFila - 1) / m_iTabsPorFila);
}

int Pestanas::altoEncabezado() const
{
    return qMax(altoFilas(), m_pEsquina ? m_pEsquina->height() : 0);
}

int Pestanas::altoFilas() const
{
    // The row height is the tallest button size hint, with 22 pixels as the minimum; hidden
    // buttons count too.
    int iAlto = 22;
    for (auto* b : m_aBotones) iAlto = qMax(iAlto, b->sizeHint().height());
    return filas() * iAlto;
}

QRect Pestanas::areaPaginas() const
{
    // The pages are inset by the stacked widget's frame. For example, a 200x150 control with a
    // 22-pixel header and a frame of 1 gives (1, 23, 198, 126).
    const int f = m_pPaginas->frameWidth();
    const int iAlto = altoEncabezado();
    return QRect(f, iAlto + f, qMax(0, width() - 2 * f), qMax(0, height() - iAlto - 2 * f));
}

void Pestanas::srActualizarBoton(int i)
{
    if (i < 0 || i >= m_aBotones.size()) return;
    QToolButton* b = m_aBotones[i];
    b->setText(m_aDatos[i].sTitulo);
    b->setIcon(m_aDatos[i].imagen.isNull() ? QIcon() : QIcon(m_aDatos[i].imagen));
    b->setEnabled(m_aDatos[i].bHabilitada);
    b->setChecked(i == m_iTab);
    b->setVisible(m_aDatos[i].bVisible);
}

void Pestanas::srReordenar()
{
    // Every button is taken out and only the visible ones are placed again, in order. For example,
    // at 3 per row with tab 1 hidden, tab 3 lands in row 0, column 2.
    for (auto* b : m_aBotones) m_pRejilla->removeWidget(b);
    int iPos = 0;
    for (int i = 0; i < m_aBotones.size(); ++i) {
        srActualizarBoton(i);
        if (!m_aDatos[i].bVisible) continue;
        m_pRejilla->addWidget(m_aBotones[i], iPos / m_iTabsPorFila, iPos % m_iTabsPorFila);
        ++iPos;
    }
    // The geometry is redone at once with an unchanged size, so the pages follow the new number of
    // rows without waiting for a real resize.
    QResizeEvent e(size(), size());
    resizeEvent(&e);
}

void Pestanas::resizeEvent(QResizeEvent*)
{
    const int iAlto = altoEncabezado();
    const int iFilas = altoFilas();
    int iAncho = width();
    if (m_pEsquina) {
        // The corner sits at the top right above the header, and the tab rows narrow by its width.
        m_pEsquina->move(width() - m_pEsquina->width(), 0);
        m_pEsquina->raise();
        iAncho -= m_pEsquina->width();
    }
    // The rows are aligned to the bottom of the header height. For example, with a 30-pixel corner
    // and 22-pixel rows, the rows start at y 8.
    m_pEncabezado->setGeometry(0, iAlto - iFilas, qMax(0, iAncho), iFilas);
    m_pPaginas->setGeometry(0, iAlto, width(), qMax(0, height() - iAlto));
}

}
