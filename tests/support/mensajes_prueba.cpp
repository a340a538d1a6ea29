#include "mensajes_prueba.h"

MensajesPrueba::MensajesPrueba()
{
    plataforma::srFijarManejadorMensajes([this](const QString& sTexto, int iBotones, const QString& sTitulo) {
        return atender(sTexto, iBotones, sTitulo);
    });
}

MensajesPrueba::~MensajesPrueba()
{
    plataforma::srFijarManejadorMensajes({});
}

int MensajesPrueba::atender(const QString& sTexto, int iBotones, const QString& sTitulo)
{
    m_textos.append(sTexto);
    m_botones.append(iBotones);
    m_titulos.append(sTitulo);
    if (m_alMostrar)
        m_alMostrar(sTexto);
    return m_respuestas.isEmpty() ? m_iPorDefecto : m_respuestas.dequeue();
}

bool MensajesPrueba::contiene(const QString& sFragmento) const
{
    return cuantosContienen(sFragmento) > 0;
}

int MensajesPrueba::cuantosContienen(const QString& sFragmento) const
{
    int n = 0;
    for (const QString& s : m_textos)
        if (s.contains(sFragmento))
            ++n;
    return n;
}
