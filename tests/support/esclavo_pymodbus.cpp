#include "esclavo_pymodbus.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {
const char* kPython = "/usr/bin/python3";

// An absolute path from the build: __FILE__ is relative when the compiler is run through a cache.
QString fsGuion() { return QStringLiteral(TALMERA_SUPPORT_DIR "/esclavo_pymodbus.py"); }
}

bool EsclavoPymodbus::fbDisponible()
{
    QProcess p;
    p.start(kPython, {"-c", "import pymodbus, serial_asyncio"});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

EsclavoPymodbus::~EsclavoPymodbus() { detener(); }

void EsclavoPymodbus::detener()
{
    if (m_proceso.state() != QProcess::NotRunning) {
        m_proceso.write("fin\n");
        if (!m_proceso.waitForFinished(3000)) {
            m_proceso.kill();
            m_proceso.waitForFinished(3000);
        }
    }
}

QString EsclavoPymodbus::fsLinea(int iMs)
{
    QDeadlineTimer plazo(iMs);
    while (!m_proceso.canReadLine()) {
        if (m_proceso.state() == QProcess::NotRunning || plazo.hasExpired()) return QString();
        m_proceso.waitForReadyRead(int(qMax<qint64>(1, plazo.remainingTime())));
    }
    const QString s = QString::fromUtf8(m_proceso.readLine()).trimmed();
    m_sSalida += s + '\n';
    return s;
}

bool EsclavoPymodbus::iniciar(Modo modo, const QString& sDispositivo, const QStringList& registros, int iUnidad)
{
    QStringList args{fsGuion(), "--modo", modo == Tcp ? "tcp" : modo == Rtu ? "rtu" : "ascii", "--unidad",
                     QString::number(iUnidad)};
    if (modo != Tcp) args << "--dispositivo" << sDispositivo;
    for (const QString& r : registros) args << "--reg" << r;
    for (const QString& e : m_esclavos) args << "--esclavo" << e;
    args << m_argumentos;
    m_proceso.setProcessChannelMode(QProcess::SeparateChannels);
    m_proceso.start(kPython, args);
    if (!m_proceso.waitForStarted(10000)) return false;
    const QString s = fsLinea(20000);
    if (!s.startsWith("listo ")) {
        m_sSalida += QString::fromUtf8(m_proceso.readAllStandardError());
        return false;
    }
    m_iPuerto = quint16(s.mid(6).toInt());
    return true;
}

bool EsclavoPymodbus::orden(const QString& sOrden)
{
    m_proceso.write((sOrden + "\n").toUtf8());
    return fsLinea(10000).startsWith("ok");
}

int EsclavoPymodbus::peticiones()
{
    m_proceso.write("cuenta\n");
    const QString s = fsLinea(10000);
    return s.startsWith("cuenta ") ? s.mid(7).toInt() : -1;
}

int EsclavoPymodbus::peticiones(int iUnidad)
{
    m_proceso.write(QStringLiteral("cuenta %1\n").arg(iUnidad).toUtf8());
    const QString s = fsLinea(10000);
    return s.startsWith("cuenta ") ? s.mid(7).toInt() : -1;
}

QList<EsclavoPymodbus::Peticion> EsclavoPymodbus::registro()
{
    m_proceso.write("registro\n");
    const QString s = fsLinea(10000);
    QList<Peticion> l;
    if (!s.startsWith("registro")) return l;
    for (const QString& item : s.mid(8).split(' ', Qt::SkipEmptyParts)) {
        const QStringList c = item.split(':');
        if (c.size() == 4) l.append({c[0].toInt(), c[1].toInt(), c[2].toInt(), c[3].toInt()});
    }
    return l;
}

bool ParPty::fbDisponible() { return !QStandardPaths::findExecutable("socat").isEmpty(); }

ParPty::~ParPty()
{
    if (m_proceso.state() != QProcess::NotRunning) {
        m_proceso.terminate();
        if (!m_proceso.waitForFinished(3000)) {
            m_proceso.kill();
            m_proceso.waitForFinished(3000);
        }
    }
}

bool ParPty::iniciar()
{
    if (!m_dir.isValid()) return false;
    m_proceso.setReadChannel(QProcess::StandardError);
    m_proceso.start("socat", {"-d", "-d", "pty,raw,echo=0,link=" + a(), "pty,raw,echo=0,link=" + b()});
    if (!m_proceso.waitForStarted(10000)) return false;
    // socat says so on stderr once both ends exist
    QDeadlineTimer plazo(10000);
    QByteArray err;
    while (!err.contains("starting data transfer loop")) {
        if (m_proceso.state() == QProcess::NotRunning || plazo.hasExpired()) return false;
        m_proceso.waitForReadyRead(100);
        err += m_proceso.readAllStandardError();
    }
    return QFileInfo::exists(a()) && QFileInfo::exists(b());
}
