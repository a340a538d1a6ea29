#pragma once
#include "platform/ubicacion.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

// Control arrays: element 0 is made with the window from its design values, further elements are
// loaded and unloaded at run time. Elements are addressed by index (a vector, never a search by
// name); each carries the array's name and its index as objectName, "Lbl_Valor(12)".
namespace plataforma {


template <class T>
class ArregloControles {
public:
    // Makes one element with the design values, inside the container given.
    using Diseno = std::function<T*(QWidget* pContenedor)>;

    ArregloControles() = default;
    ArregloControles(const ArregloControles&) = delete;
    ArregloControles& operator=(const ArregloControles&) = delete;

    // Element 0, made inside pContenedor; it keeps the visibility its design gives it.
    void iniciar(const QString& sNombre, Diseno diseno, QWidget* pContenedor)
    {
        m_sNombre = sNombre;
        m_diseno = std::move(diseno);
        m_aElementos = {nuevo(0, pContenedor)};
    }

    const QString& nombre() const { return m_sNombre; }
    // One past the highest index that may hold an element.
    int limite() const { return m_aElementos.size(); }
    T* operator[](int i) const { return (i >= 0 && i < m_aElementos.size()) ? m_aElementos[i].data() : nullptr; }
    bool cargado(int i) const { return (*this)[i] != nullptr; }

    // Loads element i (i >= 1) hidden, in the container given or else in element 0's container.
    // An element already loaded is returned as it is.
    T* cargar(int i, QWidget* pContenedor = nullptr)
    {
        if (i < 1) return (*this)[0];
        if (i >= m_aElementos.size()) m_aElementos.resize(i + 1);
        if (!m_aElementos[i]) {
            if (!pContenedor && m_aElementos[0]) pContenedor = m_aElementos[0]->parentWidget();
            T* w = nuevo(i, pContenedor);
            w->hide();
            m_aElementos[i] = w;
        }
        return m_aElementos[i].data();
    }

    // Unloads element i (i >= 1); element 0 stays.
    void descargar(int i)
    {
        if (i < 1 || i >= m_aElementos.size()) return;
        delete m_aElementos[i].data();
        m_aElementos[i] = nullptr;
        while (m_aElementos.size() > 1 && !m_aElementos.last()) m_aElementos.removeLast();
    }

    // Elements loaded beyond element 0.
    int cargados() const
    {
        int n = 0;
        for (int i = 1; i < m_aElementos.size(); ++i)
            if (m_aElementos[i]) ++n;
        return n;
    }

    static QString fsNombreElemento(const QString& sNombre, int i)
    {
        return sNombre + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
    }

private:
    T* nuevo(int i, QWidget* pContenedor)
    {
        T* w = m_diseno(pContenedor);
        w->setObjectName(fsNombreElemento(m_sNombre, i));
        return w;
    }
    QString m_sNombre;
    Diseno m_diseno;
    // Guarded: an element deleted with its container (a page, a frame) reads as not loaded.
    QVector<QPointer<T>> m_aElementos;
};
}
