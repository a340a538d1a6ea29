#include "app/registro_conexion.h"

#include "app/form1.h"

#include <QDateTime>
#include <QListWidget>
#include <QStyledItemDelegate>

namespace {

class DelegadoSaltos : public QStyledItemDelegate {
public:
    DelegadoSaltos(bool bComoSalto, QObject* parent) : QStyledItemDelegate(parent), m_bComoSalto(bComoSalto) {}
    QString displayText(const QVariant& valor, const QLocale& locale) const override
    {
        // The base turns LF into the line separator it draws as a break.
        if (valor.userType() == QMetaType::QString)
            return QStyledItemDelegate::displayText(fsTextoConSaltos(valor.toString(), m_bComoSalto), locale);
        return QStyledItemDelegate::displayText(valor, locale);
    }
    bool comoSalto() const { return m_bComoSalto; }

private:
    bool m_bComoSalto;
};

}

QString fsTextoConSaltos(const QString& sTexto, bool bComoSalto)
{
    if (!sTexto.contains(QLatin1Char('\r')) && (bComoSalto || !sTexto.contains(QLatin1Char('\n'))))
        return sTexto;
    QString s = sTexto;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!bComoSalto)
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

void srMostrarSaltosDeLinea(QAbstractItemView* vista, bool bComoSalto)
{
    if (!vista)
        return;
    const auto* d = dynamic_cast<DelegadoSaltos*>(vista->itemDelegate());
    if (d && d->comoSalto() == bComoSalto)
        return;
    // The delegate it replaces belongs to the view and goes with it.
    vista->setItemDelegate(new DelegadoSaltos(bComoSalto, vista));
}

void srAgregarRegistroConexion(QString& sCadena)
{
    // 24-hour clock whatever the locale: "hh" with no AP marker is the 24-hour hour.
    sCadena = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm") + " " + sCadena;
    Form1* f = pForm1();
    if (!f || !f->List_Registros) return;
    srMostrarSaltosDeLinea(f->List_Registros, true);
    f->List_Registros->insertItem(0, sCadena);
    while (f->List_Registros->count() >= 20) delete f->List_Registros->takeItem(19);
}
