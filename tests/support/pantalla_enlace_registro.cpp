#include "pantalla_enlace_registro.h"

PantallaEnlaceRegistro::PantallaEnlaceRegistro() { srFijarPantallaEnlace(this); }

PantallaEnlaceRegistro::~PantallaEnlaceRegistro()
{
    if (&PantallaDelEnlace() == this) srFijarPantallaEnlace(nullptr);
}

void PantallaEnlaceRegistro::srMostrarConectado()
{
    llamadas << QStringLiteral("Conectado");
    bConectadoMostrado = true;
}

void PantallaEnlaceRegistro::srMostrarDesconectado(qint32 iError, const QString &sTextoError)
{
    llamadas << QStringLiteral("Desconectado %1 %2").arg(iError).arg(sTextoError);
    bConectadoMostrado = false;
}

void PantallaEnlaceRegistro::srAgregarRegistroConexion(const QString &sLinea)
{
    llamadas << QStringLiteral("Registro ") + sLinea;
}

void PantallaEnlaceRegistro::srMarcarNoInicializado() { llamadas << QStringLiteral("NoInicializado"); }

void PantallaEnlaceRegistro::srMostrarPulso(const QImage &imagen)
{
    ultimoPulso = imagen;
    if (llamadas.isEmpty() || llamadas.last() != QLatin1String("Pulso")) llamadas << QStringLiteral("Pulso");
}

QStringList PantallaEnlaceRegistro::lineas() const
{
    QStringList l;
    for (const QString &s : llamadas)
        if (s.startsWith(QLatin1String("Registro "))) l << s.mid(9);
    return l;
}
