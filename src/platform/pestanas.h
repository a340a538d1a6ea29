#pragma once
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QStackedWidget;
class QToolButton;
class QGridLayout;

// A tabbed control whose tabs wrap into rows of TabsPerRow, one page widget per tab. Controls are
// put on a tab by giving them its page as parent. Hidden tabs leave no gap in their row; a tab
// that is disabled cannot be chosen by the user but can still be made current from code.
namespace plataforma {
class Pestanas : public QWidget {
    Q_OBJECT
public:
    explicit Pestanas(QWidget* parent = nullptr, int iTabs = 3);

    int Tabs() const { return m_aPaginas.size(); }
    // Adding tabs appends empty pages; removing tabs destroys the removed pages and what is on them.
    void setTabs(int iTabs);

    int Tab() const { return m_iTab; }
    void setTab(int iTab);                    // out of range is ignored

    int TabsPerRow() const { return m_iTabsPorFila; }
    void setTabsPerRow(int iTabs);            // 1 or more

    QString TabCaption(int i) const;
    void setTabCaption(int i, const QString& s);
    bool TabVisible(int i) const;
    void setTabVisible(int i, bool b);
    bool TabEnabled(int i) const;
    void setTabEnabled(int i, bool b);
    QPixmap TabPicture(int i) const;
    void setTabPicture(int i, const QPixmap& p);

    QWidget* pagina(int i) const;             // nullptr out of range
    int filas() const;                        // rows the visible tabs take
    int altoEncabezado() const;               // pixels taken by the tab rows above the pages
    int altoFilas() const;                    // of which the rows of tabs themselves
    // Where the pages lie in the control, in pixels, from the control's own size (a page that is
    // not shown may still have an older size).
    QRect areaPaginas() const;
    QToolButton* botonPestana(int i) const;   // the tab's header button (for tests and styling)
    // A widget of the control kept at the right end of the tab rows, at its own size: the tabs
    // keep clear of it, the rows run along its bottom when it is the taller, and its place stays
    // while it is hidden, so the pages do not move when it comes and goes. Null: none.
    void setEsquina(QWidget* w);
    QWidget* esquina() const { return m_pEsquina; }

signals:
    // The current tab changed (by the user or by code); the argument is the tab shown before.
    void Click(int iPestanaAnterior);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct tPestana {
        QString sTitulo;
        QPixmap imagen;
        bool bVisible = true;
        bool bHabilitada = true;
    };
    void srReordenar();
    void srActualizarBoton(int i);
    QVector<tPestana> m_aDatos;
    QVector<QWidget*> m_aPaginas;
    QVector<QToolButton*> m_aBotones;
    QWidget* m_pEncabezado = nullptr;
    QGridLayout* m_pRejilla = nullptr;
    QStackedWidget* m_pPaginas = nullptr;
    int m_iTab = 0;
    int m_iTabsPorFila = 3;
    QPointer<QWidget> m_pEsquina;
};
}
