#include "platform/espera.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace plataforma {

void srCederEventos(int iMaxMs)
{
    if (!QCoreApplication::instance())
        return;
    // processEvents with a time limit drops WaitForMoreEvents and would spin; a timer wakes the
    // blocking wait instead when nothing else arrives.
    QTimer despertador;
    despertador.setSingleShot(true);
    despertador.start(std::max(0, iMaxMs));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void srEsperarSegundos(double dSegundos)
{
    if (!(dSegundos > 0))
        return;
    const qint64 lTotalMs = static_cast<qint64>(std::ceil(dSegundos * 1000.0));
    QElapsedTimer reloj;
    reloj.start();
    for (qint64 lFalta = lTotalMs; lFalta > 0; lFalta = lTotalMs - reloj.elapsed()) {
        if (!QCoreApplication::instance())
            break;
        srCederEventos(static_cast<int>(std::min<qint64>(lFalta, 50)));
    }
}

}
