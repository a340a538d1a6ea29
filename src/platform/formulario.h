#pragma once
#include <QPointer>
#include <functional>

// Windows load on first use: reaching a window that is not loaded creates it (hidden) and runs its
// load handler; unloading destroys it, and the next access loads it anew with its design values.
// Variables that must outlive an unload live outside the widget (in the window's module state).
namespace plataforma {
template <class T>
class Ventana {
public:
    T* operator->() { return get(); }
    T& operator*() { return *get(); }
    T* get() {
        if (!m_p) {
            m_p = new T();
            m_p->Form_Load();
        }
        return m_p;
    }
    bool cargada() const { return !m_p.isNull(); }
    void descargar() { delete m_p.data(); m_p = nullptr; }
private:
    QPointer<T> m_p;
};
}
