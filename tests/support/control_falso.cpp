#include "control_falso.h"

#include <QTimer>
#include <stdexcept>

namespace plataforma {

// ---------------------------------------------------------------------------------------------
// Fake control

qint32 ControlModbusFalso::ConectarTCP(qint16)
{
    if (bExcepcionAlAbrir) throw std::runtime_error("apertura");
    m_pendientes.clear();
    if (bFallarApertura) return 0;
    m_lManejador = ++m_lUltimoManejador;
    return m_lManejador;
}

qint32 ControlModbusFalso::AbrirPuerto(qint16&)
{
    if (bExcepcionAlAbrir) throw std::runtime_error("apertura");
    m_pendientes.clear();
    if (bFallarApertura) return 0;
    m_lManejador = ++m_lUltimoManejador;
    return m_lManejador;
}

void ControlModbusFalso::Cerrar(qint32& lManejador)
{
    ++iCierres;
    if (lManejador == m_lManejador) {
        m_lManejador = 0;
        m_pendientes.clear();   // requests in flight end without an event
    }
}

void ControlModbusFalso::srEncolar(bool bEscritura)
{
    const qint32 lArgumento = ++m_lUltimoArgumento;
    m_pendientes.append({bEscritura, lArgumento});
    if (bResponder) QTimer::singleShot(0, this, &ControlModbusFalso::srResponderPendiente);
}

void ControlModbusFalso::srResponderPendiente()
{
    if (m_pendientes.isEmpty()) return;
    const Pendiente p = m_pendientes.takeFirst();
    if (p.bEscritura)
        emit RespuestaEscritura(p.lArgumento);
    else
        emit RespuestaLectura(p.lArgumento);
}

qint16 ControlModbusFalso::PedirLectura(qint32& lManejador, qint16, qint16, qint32& lDireccion, qint16 iCantidad)
{
    ++iPedidos;
    aDireccionesPedidas.append(lDireccion);
    if (bExcepcionAlPedir) throw std::runtime_error("lectura");
    if (iCodigoRechazo != 0) return iCodigoRechazo;
    if (lManejador <= 0 || lManejador != m_lManejador) return CodigoControl::ManejadorInvalido;
    if (iCantidad < 1 || iCantidad > kMaxRegistrosPorPeticion) return CodigoControl::LongitudInvalida;
    srEncolar(false);
    return CodigoControl::Ok;
}

void ControlModbusFalso::FijarValor(qint32&, qint16, qint32& lValor) { lUltimoValorEscrito = lValor; }

qint16 ControlModbusFalso::PedirEscritura(qint32& lManejador, qint16, qint16, qint32& lDireccion, qint16)
{
    ++iPedidos;
    aDireccionesPedidas.append(lDireccion);
    if (bExcepcionAlPedir) throw std::runtime_error("escritura");
    if (iCodigoRechazo != 0) return iCodigoRechazo;
    if (lManejador <= 0 || lManejador != m_lManejador) return CodigoControl::ManejadorInvalido;
    srEncolar(true);
    return CodigoControl::Ok;
}

qint16 ControlModbusFalso::ObtenerValor(qint32&, qint16, qint16, qint32 lDireccion, qint32& lValor)
{
    lValor = 0;
    auto it = codigosRegistro.constFind(lDireccion);
    if (it != codigosRegistro.constEnd() && it.value() != 0) return it.value();
    lValor = registros.value(lDireccion, 0);
    return CodigoControl::Ok;
}

qint16 ControlModbusFalso::ResultadoEscritura(qint32&, qint16, qint16, qint32&, qint16) { return iCodigoEscritura; }

}
