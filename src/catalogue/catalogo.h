#pragma once
#include <QString>
#include <QVector>
#include <array>
#include <functional>

// The catalogue of relay models and their register maps, read once at start-up.

// The numbers that are not doubles sit together at the end: a catalogue holds tens of thousands of
// rows, and padding between them would take a twentieth of it.
struct tRegistroMapa {
    QString sGrupo;
    QString sDireccion;
    QString sDescripcion;
    QString sNombre;
    QString sAcceso;
    double dMin = 0;
    double dMax = 0;
    QString sUnidad;
    QString sEscala;
    QString sEscalaTCExterno;
    QString sUnidadMostrada;
    QString sTipoFormato;
    double dValorFabrica = 0;
    QString sGrupoInteres;
    QString sSubgrupo;
    qint32 lDireccion = 0;          // -1 when sDireccion is an address range
    qint16 iPaso = 0;
    bool bRango = false;
};
static_assert(sizeof(tRegistroMapa) <= 12 * sizeof(QString) + 3 * sizeof(double) + 8);
// Texts and numbers only: a growing map moves its rows as bytes.
Q_DECLARE_TYPEINFO(tRegistroMapa, Q_RELOCATABLE_TYPE);

struct tTipoDispositivo {
    QString sTipoInterno;
    QString sTipoDispositivo;
    QString sDescripcion;
    QString sArchivoConfiguracion;
    QString sArchivoIcono;
    QString sArchivoFoto;
    QString sArchivoMapa;
    qint16 iTipoDispositivo = 0;
    double dVersionMinima = 0;
    double dVersionMaxima = 0;      // exclusive; -1 no bound
    bool bVarianteRTC = false;
    bool bHabilitado = false;
    QVector<tRegistroMapa> Registros{1};   // 0 .. iNumeroRegistros, one spare element
    qint16 iNumeroRegistros = 0;
};

inline constexpr int kMaxTiposDispositivo = 101;
extern std::array<tTipoDispositivo, kMaxTiposDispositivo> aTiposDispositivo;
extern qint16 iNumeroTiposDispositivo;

// Reads "cfg/dispositivos.txt" and every model's register map (widget-free part of
// Form1.srLeerArchivoDispositivos). For each model stored, after its map is read, calls
// alLeerModelo(position); the callback fills the window's lists and tests the pictures and
// returns false to stop (the program then ends). Returns false when the program must end: a missing
// catalogue file ("No existe el archivo " + path) or a callback that said stop. Bad records are
// reported with the file and line and skipped (reading goes on with what was read). The maps are read
// on a few threads at once; the messages and the callback come on the calling thread, in the order
// of the file, as if each map were read right after its record.
bool fbLeerCatalogo(const std::function<bool(int iPosicion)>& alLeerModelo);

// Reads the register map of the model at that position into its record.
void srLeerMapaDeRegistros(qint16 iPosicion);

// The picture test of a model just read: its icon and its photo in "imag/" must exist. A missing one
// shows "No se encuentra el archivo del icono: " (or "... de la imágen: ") with the path and the hint
// about tab separators, and gives false: the program then ends. One that exists but cannot be
// decoded shows "No se pudo cargar la imagen: " with the path and gives false as well.
bool fbProbarImagenesModelo(int iPosicion);
