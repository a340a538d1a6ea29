#pragma once

// An interface that a higher layer implements and installs; until then (and after nullptr) a
// stand-in that does nothing answers, so callers never test for null.
namespace plataforma {
template <class Interfaz, class Muda>
class Instalable {
public:
    Interfaz &get() { return m_p ? *m_p : m_muda; }
    void fijar(Interfaz *p) { m_p = p; }

private:
    Interfaz *m_p = nullptr;
    Muda m_muda;
};
}
