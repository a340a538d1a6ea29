#pragma once
#include <QString>
#include <QStringList>
#include <array>

// The type configuration of the selected model: its fault history, events and unbalance names.
// One record of each kind, named like its type (as the rest of the program refers to them):
// write `struct tConfiguracionHistorico` where the type is meant.

struct tConfiguracionHistorico {
    bool bUtilizarHistorico = false;
    QString sGrupoHistorico;
    QString sGrupoComplementarioHistorico;
    QString sPunteroHistoricoA;
    QString sPunteroHistoricoB;
    QString sFormatoPunteroHistorico;
    QString sGrupoEventos;
    QString sGrupoEventosA;
    QString sGrupoEventosB;
    qint16 iDireccionPunteroHistorico = 0;
    qint16 iPunteroHistorico = 0;
    qint16 iPunteroHistoricoAnterior = 0;
    QString sTotalFallasA;
    QString sTotalFallasB;
    QString sFormatoTotalFallas;
    qint16 iDireccionTotalFallas = 0;
    qint16 iTotalFallas = 0;
    qint16 iTotalFallasAnterior = 0;
    qint16 iTotalFallasSelector = -1;   // the count the fault selector was last filled for
    qint16 iHistoricoNumColumnasFijas = 0;
    qint16 iNumeroLineasHistorico = 0;
    QString sEstadoA;
    QString sEstadoB;
    QString sFormatoEstado;
    qint16 iDireccionEstado = 0;
    bool bInvertirHistorico = false;
    bool bInvertirEventos = false;
};

struct tDesbalance {
    std::array<QString, 4> sDesbalanceCorriente;   // 0..2 used, 3 spare
    std::array<double, 4> dCorrientes{};
    std::array<QString, 4> sDesbalanceVoltaje;
    std::array<double, 4> dVoltajes{};
};

extern struct tConfiguracionHistorico tConfiguracionHistorico;
extern struct tDesbalance tDesbalance;

// Reads "cfg/" + sArchivo of the program folder into the two records; sArchivo comes back as the
// full path. Starts from empty records (nothing carries over from the model selected before).
// A missing file or a bad line is reported with the file (and line) and the reading goes on with
// what was read. Then fills and shows the fault selector when the model has a complementary
// history group (for the fault count held so far: the selection road reads the relay's own), and
// finds the pointer, fault-count and state registers in the selected map.
void srLeerArchivoConfiguracionTipo(QString &sArchivo);

// Finds the pointer, fault-count and state registers by group and description in the selected
// model's map (the last match wins; no match keeps the previous values).
void srResolverPunterosHistorico();

// Entries of the fault selector for n stored faults, newest first.
QStringList flEntradasComboAuxiliarHistorico(qint16 n);
// Rebuilds the fault selector from tConfiguracionHistorico.iTotalFallas.
void srLlenarComboAuxiliarHistorico();
