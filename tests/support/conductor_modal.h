#pragma once
#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

// Drives modal windows in tests: while it lives it looks at the active modal window every
// millisecond and, when it is a visible T, hands it to the handler (which clicks a button, types,
// or closes it). So no test ever waits on a window a person would have to answer.
template <class T>
class ConductorModal {
public:
    explicit ConductorModal(std::function<void(T*)> alVerla) : m_alVerla(std::move(alVerla))
    {
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (w && w->isVisible()) m_alVerla(w);
        });
        m_vigia.start(1);
    }

private:
    std::function<void(T*)> m_alVerla;
    QTimer m_vigia;
};
