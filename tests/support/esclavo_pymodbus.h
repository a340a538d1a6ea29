#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A pymodbus slave in its own process (tests/support/esclavo_pymodbus.py), over Modbus/TCP on
// 127.0.0.1 or over RTU/ASCII on a serial device. iniciar() returns once the script has said it
// listens. Registers are given by wire address.
class EsclavoPymodbus {
public:
    enum Modo { Tcp, Rtu, Ascii };
    EsclavoPymodbus() = default;
    ~EsclavoPymodbus();
    bool iniciar(Modo modo, const QString& sDispositivo = QString(), const QStringList& registros = {},
                 int iUnidad = 1);
    quint16 puerto() const { return m_iPuerto; }
    bool orden(const QString& sOrden);        // "silencio", "responder", "fijar 0 1 2"
    int peticiones();                         // requests that reached the slave, -1 on failure
    int peticiones(int iUnidad);              // those addressed to one unit, -1 on failure
    // More slaves on the same peer: "unidad:dir:v1,v2,..." each (before iniciar).
    void agregarEsclavos(const QStringList& esclavos) { m_esclavos += esclavos; }
    // More command-line options for the script (before iniciar), e.g. {"--tcp", "5020"}.
    void agregarArgumentos(const QStringList& args) { m_argumentos += args; }
    // The requests the slave saw over TCP, in order; iOtras counts those still unanswered when
    // each one arrived. An empty list on failure too.
    struct Peticion {
        int iUnidad = 0, iDireccion = 0, iCantidad = 0, iOtras = 0;
    };
    QList<Peticion> registro();
    bool olvidar() { return orden("olvidar"); }
    // Ends the slave's process (its port closes); iniciar may start it again.
    void detener();
    QString salida() const { return m_sSalida; }
    static bool fbDisponible();               // python3 with pymodbus is there

private:
    QString fsLinea(int iMs);
    QProcess m_proceso;
    quint16 m_iPuerto = 0;
    QString m_sSalida;
    QStringList m_esclavos;
    QStringList m_argumentos;
};

// A socat pseudo-terminal pair: two device paths wired to each other.
class ParPty {
public:
    ParPty() = default;
    ~ParPty();
    bool iniciar();
    QString a() const { return m_dir.path() + "/a"; }
    QString b() const { return m_dir.path() + "/b"; }
    static bool fbDisponible();

private:
    QTemporaryDir m_dir;
    QProcess m_proceso;
};
