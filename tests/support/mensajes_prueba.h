#pragma once
#include "platform/mensajes.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

// Records every message box shown while it lives and answers it: first from the queue of answers,
// then with the default answer (vbOK unless changed). Installs itself on construction and restores
// the real box on destruction.
class MensajesPrueba {
public:
    MensajesPrueba();
    ~MensajesPrueba();
    MensajesPrueba(const MensajesPrueba&) = delete;
    MensajesPrueba& operator=(const MensajesPrueba&) = delete;

    void responder(int iRespuesta) { m_respuestas.enqueue(iRespuesta); }   // next answer
    void fijarRespuestaPorDefecto(int iRespuesta) { m_iPorDefecto = iRespuesta; }
    // Called with each text before it is answered (for example to act while a box is "open").
    void alMostrar(std::function<void(const QString&)> f) { m_alMostrar = std::move(f); }

    const QStringList& textos() const { return m_textos; }
    const QList<int>& botones() const { return m_botones; }   // the buttons argument of each box
    const QStringList& titulos() const { return m_titulos; }  // the title each box carried
    int cuenta() const { return m_textos.size(); }
    QString ultimo() const { return m_textos.isEmpty() ? QString() : m_textos.last(); }
    bool contiene(const QString& sFragmento) const;          // some text contains it
    int cuantosContienen(const QString& sFragmento) const;
    void limpiar() { m_textos.clear(); m_botones.clear(); m_titulos.clear(); }

private:
    int atender(const QString& sTexto, int iBotones, const QString& sTitulo);
    QStringList m_textos;
    QList<int> m_botones;
    QStringList m_titulos;
    QQueue<int> m_respuestas;
    int m_iPorDefecto = plataforma::vbOK;
    std::function<void(const QString&)> m_alMostrar;
};
