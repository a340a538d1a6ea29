#include "catalogue/catalogo.h"

#include "platform/archivos.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/texto.h"

#include <QFile>
#include <QImageReader>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

std::array<tTipoDispositivo, kMaxTiposDispositivo> aTiposDispositivo;
qint16 iNumeroTiposDispositivo = 0;

namespace {

constexpr int kItemsCatalogo = 12;
constexpr int kItemsMapa = 16;
constexpr int kMaxRegistrosMapa = 32767;   // the record count is 16-bit

const QString kSugerenciaSeparador =
    QStringLiteral("Revise que el archivo dispositivos.txt sea separado por comas y no por tabulaciones.");

// A bad record: the reader's message (added to the ones to show), then the rest of the record is skipped. False when the file
// ended inside the record (nothing more to read).
bool fbInformarRegistroErroneo(plataforma::LectorRegistros& lector, int iLeidos, int iItems, QStringList& avisos,
                                bool bSugerirSeparador = false)
{
    const bool bFinDeArchivo = lector.fin();
    QString sTexto = lector.mensajeError();
    if (bSugerirSeparador)
        sTexto += QStringLiteral("\n\n") + kSugerenciaSeparador;
    if (bFinDeArchivo)
        sTexto += QStringLiteral("\n\nSe deja de leer el archivo.");
    else
        sTexto += QStringLiteral("\n\nSe omite ese registro.");
    avisos << sTexto;
    if (bFinDeArchivo)
        return false;
    return lector.saltarItems(iItems - iLeidos);
}

// Reads the items of one model record into t. Returns the number of items read before the first
// failure, or kItemsCatalogo when the whole record is good.
int fiLeerRegistroCatalogo(plataforma::LectorRegistros& lector, tTipoDispositivo& t, bool& bComentario, int& iLinea)
{
    bComentario = false;
    if (!lector.leerTexto(t.sTipoInterno))
        return 0;
    iLinea = lector.linea();
    if (t.sTipoInterno.startsWith('#')) {
        // A comment takes its 12 items whatever they hold.
        bComentario = true;
        return lector.saltarItems(kItemsCatalogo - 1) ? kItemsCatalogo : 1;
    }
    QString* textos[] = {&t.sTipoDispositivo, &t.sDescripcion, &t.sArchivoMapa, &t.sArchivoConfiguracion,
                         &t.sArchivoIcono, &t.sArchivoFoto};
    int iLeidos = 1;
    for (QString* s : textos) {
        if (!lector.leerTexto(*s))
            return iLeidos;
        ++iLeidos;
    }
    if (!lector.leerEntero16(t.iTipoDispositivo))
        return iLeidos;
    ++iLeidos;
    if (!lector.leerDouble(t.dVersionMinima))
        return iLeidos;
    ++iLeidos;
    if (!lector.leerDouble(t.dVersionMaxima))
        return iLeidos;
    ++iLeidos;
    qint16 iRTC = 0, iHabilitado = 0;
    if (!lector.leerEntero16(iRTC))
        return iLeidos;
    ++iLeidos;
    if (!lector.leerEntero16(iHabilitado))
        return iLeidos;
    t.bVarianteRTC = iRTC != 0;
    t.bHabilitado = iHabilitado != 0;
    return kItemsCatalogo;
}

// The sizes first, then the bytes: these texts are short, and most differ in size.
bool fbIguales(QStringView v, const QString& s)
{
    return v.size() == s.size() && std::memcmp(v.data(), s.constData(), size_t(v.size()) * sizeof(QChar)) == 0;
}

// Texts that repeat down a column (group, access, units, scales, format, subgroups) share one
// string: each such column keeps its last few different texts while a map is read. Fewer
// allocations leave less memory for the start-up's first read to fault in.
class TextosDeColumna {
public:
    QString texto(QStringView v)
    {
        if (v.isEmpty())
            return v.toString();
        for (const QString& s : m_textos)
            if (fbIguales(v, s))
                return s;
        QString& s = m_textos[m_iSiguiente];
        m_iSiguiente = (m_iSiguiente + 1) % kTextos;
        s = v.toString();
        return s;
    }

private:
    static constexpr int kTextos = 8;
    std::array<QString, kTextos> m_textos;
    int m_iSiguiente = 0;
};

struct ColumnasMapa {
    TextosDeColumna grupo, acceso, unidad, escala, escalaTC, unidadMostrada, formato, grupoInteres, subgrupo;
};

// Reads one map row into r. A text of the other columns equal to the one of the previous row
// shares its string as well.
int fiLeerRegistroMapa(plataforma::LectorRegistros& lector, tRegistroMapa& r, const tRegistroMapa& anterior,
                       ColumnasMapa& columnas)
{
    int iLeidos = 0;
    QStringView v;
    auto repetido = [&](QString& s, TextosDeColumna& columna) {
        if (!lector.leerTexto(v))
            return false;
        s = columna.texto(v);
        ++iLeidos;
        return true;
    };
    auto texto = [&](QString& s, const QString& sAnterior) {
        if (!lector.leerTexto(v))
            return false;
        if (!v.isEmpty() && fbIguales(v, sAnterior))
            s = sAnterior;
        else
            s = v.toString();
        ++iLeidos;
        return true;
    };
    auto numero = [&](double& d) { if (!lector.leerDouble(d)) return false; ++iLeidos; return true; };

    if (!repetido(r.sGrupo, columnas.grupo) || !texto(r.sDireccion, anterior.sDireccion))
        return iLeidos;
    if (r.sDireccion.contains('-')) {
        r.lDireccion = -1;
        r.bRango = true;
    } else {
        const qint64 l = plataforma::flRedondearPar(plataforma::fdValorTexto(r.sDireccion));
        r.lDireccion = static_cast<qint32>(qBound<qint64>(-2147483647LL - 1, l, 2147483647LL));
        r.bRango = false;
    }
    if (!texto(r.sDescripcion, anterior.sDescripcion) || !texto(r.sNombre, anterior.sNombre)
        || !repetido(r.sAcceso, columnas.acceso) || !numero(r.dMin) || !numero(r.dMax))
        return iLeidos;
    if (!lector.leerEntero16(r.iPaso))
        return iLeidos;
    ++iLeidos;
    if (!repetido(r.sUnidad, columnas.unidad) || !repetido(r.sEscala, columnas.escala)
        || !repetido(r.sEscalaTCExterno, columnas.escalaTC) || !repetido(r.sUnidadMostrada, columnas.unidadMostrada)
        || !repetido(r.sTipoFormato, columnas.formato) || !numero(r.dValorFabrica)
        || !repetido(r.sGrupoInteres, columnas.grupoInteres) || !repetido(r.sSubgrupo, columnas.subgrupo))
        return iLeidos;
    return kItemsMapa;
}

// A map read: its rows (with the spare element) and the messages to show, in order.
struct tMapaLeido {
    QVector<tRegistroMapa> Registros{1};
    qint16 iNumeroRegistros = 0;
    QStringList avisos;
};

// Reads one map file. It touches nothing shared and shows nothing, so maps can be read side by side.
void srLeerMapa(const QString& sRuta, tMapaLeido& m)
{
    if (!fbExisteArchivo(sRuta)) {
        m.avisos << QStringLiteral("No existe el archivo ") + sRuta;
        return;
    }
    plataforma::LectorRegistros lector;
    if (!lector.abrir(sRuta)) {
        m.avisos << QStringLiteral("No se pudo leer el archivo ") + sRuta;
        return;
    }
    // Rows are one a line: room for them all and the spare element, so nothing is copied on the way.
    m.Registros.reserve(qMin(lector.cuentaLineas(), kMaxRegistrosMapa) + 1);
    static const tRegistroMapa kSinAnterior;
    ColumnasMapa columnas;
    while (!lector.fin()) {
        if (m.iNumeroRegistros >= kMaxRegistrosMapa) {
            m.avisos << QStringLiteral("El archivo ") + sRuta + QStringLiteral(" tiene más de ")
                            + plataforma::fsNumeroEntero(kMaxRegistrosMapa)
                            + QStringLiteral(" registros; los siguientes no se leen.");
            break;
        }
        // The row is read into the spare element after the last record; a new spare follows.
        tRegistroMapa& r = m.Registros[m.iNumeroRegistros];
        const int iLeidos = fiLeerRegistroMapa(
            lector, r, m.iNumeroRegistros > 0 ? m.Registros.at(m.iNumeroRegistros - 1) : kSinAnterior, columnas);
        if (iLeidos < kItemsMapa) {
            r = tRegistroMapa();
            if (!fbInformarRegistroErroneo(lector, iLeidos + 1, kItemsMapa, m.avisos))
                break;
            continue;
        }
        m.Registros.emplaceBack();
        ++m.iNumeroRegistros;
    }
}

// Reads the maps side by side on a few threads: the start-up waits for the slowest share rather
// than for the sum. Each thread takes the next map not yet taken.
void srLeerMapas(const QStringList& rutas, std::vector<tMapaLeido>& mapas)
{
    constexpr int kMaxHilos = 4;
    std::atomic<qsizetype> siguiente{0};
    auto trabajar = [&] {
        for (qsizetype i = siguiente++; i < rutas.size(); i = siguiente++)
            srLeerMapa(rutas[i], mapas[size_t(i)]);
    };
    const qsizetype iAyudantes = qMin<qsizetype>(qMin(QThread::idealThreadCount(), kMaxHilos), rutas.size()) - 1;
    std::vector<std::thread> hilos;
    for (qsizetype k = 0; k < iAyudantes; ++k) {
        try {
            hilos.emplace_back(trabajar);
        } catch (const std::system_error&) {
            break;   // no more threads: the others, this one included, read the rest
        }
    }
    trabajar();
    for (std::thread& h : hilos)
        h.join();
}

void srMostrar(const QStringList& avisos)
{
    for (const QString& s : avisos)
        plataforma::MsgBox(s);
}

}

void srLeerMapaDeRegistros(qint16 iPosicion)
{
    if (iPosicion < 0 || iPosicion >= kMaxTiposDispositivo)
        return;
    tTipoDispositivo& t = aTiposDispositivo[iPosicion];
    tMapaLeido m;
    srLeerMapa(plataforma::fsRutaPrograma(QStringLiteral("cfg/") + t.sArchivoMapa), m);
    t.Registros = std::move(m.Registros);
    t.iNumeroRegistros = m.iNumeroRegistros;
    srMostrar(m.avisos);
}

bool fbLeerCatalogo(const std::function<bool(int iPosicion)>& alLeerModelo)
{
    iNumeroTiposDispositivo = 0;
    aTiposDispositivo.fill(tTipoDispositivo());

    const QString sRuta = plataforma::fsRutaPrograma(QStringLiteral("cfg/dispositivos.txt"));
    if (!fbExisteArchivo(sRuta)) {
        plataforma::MsgBox(QStringLiteral("No existe el archivo ") + sRuta);
        return false;
    }
    QFile archivo(sRuta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        plataforma::MsgBox(QStringLiteral("No se pudo leer el archivo ") + sRuta);
        return false;
    }
    const QString sTexto = QString::fromLatin1(archivo.readAll());
    archivo.close();
    // A catalogue saved with tabs reads as misaligned records: say so with every error.
    const bool bTieneTabulaciones = sTexto.contains('\t');
    plataforma::LectorRegistros lector;
    lector.abrirTexto(sTexto, sRuta);

    // The records first, with the messages each brings, then every map at once, then the models in
    // order: the messages come out as if each map were read after its record.
    struct tPaso {
        QStringList avisos;          // shown before the model
        tTipoDispositivo modelo;
        bool bModelo = false;        // false: the messages of the end of the file only
    };
    std::vector<tPaso> pasos;
    QStringList avisos, claves, rutas;
    while (!lector.fin()) {
        tTipoDispositivo t;
        bool bComentario = false;
        int iLineaRegistro = 0;
        const int iLeidos = fiLeerRegistroCatalogo(lector, t, bComentario, iLineaRegistro);
        if (iLeidos < kItemsCatalogo) {
            if (!fbInformarRegistroErroneo(lector, iLeidos + 1, kItemsCatalogo, avisos, bTieneTabulaciones))
                break;
            continue;
        }
        if (bComentario)
            continue;
        if (claves.size() >= kMaxTiposDispositivo) {
            avisos << QStringLiteral("El archivo ") + sRuta + QStringLiteral(" tiene más de ")
                          + plataforma::fsNumeroEntero(kMaxTiposDispositivo)
                          + QStringLiteral(" modelos; desde el modelo ") + t.sTipoInterno
                          + QStringLiteral(" (línea ") + plataforma::fsNumeroEntero(iLineaRegistro)
                          + QStringLiteral(") no se leen más modelos.");
            break;
        }
        // Keys name the pictures and are looked up by the device lists: a repeated key is refused.
        if (claves.contains(t.sTipoInterno)) {
            avisos << QStringLiteral("El modelo ") + t.sTipoInterno + QStringLiteral(" está repetido en el archivo ")
                          + sRuta + QStringLiteral(", línea ") + plataforma::fsNumeroEntero(iLineaRegistro)
                          + QStringLiteral("; se usa solo el primero.");
            continue;
        }
        claves << t.sTipoInterno;
        rutas << plataforma::fsRutaPrograma(QStringLiteral("cfg/") + t.sArchivoMapa);
        pasos.push_back({std::move(avisos), std::move(t), true});
        avisos.clear();
    }
    pasos.push_back({std::move(avisos), tTipoDispositivo(), false});

    std::vector<tMapaLeido> mapas(size_t(rutas.size()));
    srLeerMapas(rutas, mapas);

    int iCuenta = 0;
    for (tPaso& p : pasos) {
        srMostrar(p.avisos);
        if (!p.bModelo)
            continue;
        tTipoDispositivo& t = aTiposDispositivo[iCuenta];
        tMapaLeido& m = mapas[size_t(iCuenta)];
        t = std::move(p.modelo);
        t.Registros = std::move(m.Registros);
        t.iNumeroRegistros = m.iNumeroRegistros;
        srMostrar(m.avisos);
        if (alLeerModelo && !alLeerModelo(iCuenta))
            return false;
        ++iCuenta;
        iNumeroTiposDispositivo = static_cast<qint16>(iCuenta);
    }
    return true;
}

bool fbProbarImagenesModelo(int iPosicion)
{
    if (iPosicion < 0 || iPosicion >= kMaxTiposDispositivo)
        return false;
    const tTipoDispositivo& t = aTiposDispositivo[iPosicion];
    // An empty name would name the picture folder itself, which exists.
    const QString sIcono = plataforma::fsRutaPrograma(QStringLiteral("imag/") + t.sArchivoIcono);
    if (t.sArchivoIcono.isEmpty() || !fbExisteArchivo(sIcono)) {
        plataforma::MsgBox(QStringLiteral("No se encuentra el archivo del icono: ") + sIcono + QStringLiteral("\n\n")
                           + kSugerenciaSeparador);
        return false;
    }
    const QString sFoto = plataforma::fsRutaPrograma(QStringLiteral("imag/") + t.sArchivoFoto);
    if (t.sArchivoFoto.isEmpty() || !fbExisteArchivo(sFoto)) {
        plataforma::MsgBox(QStringLiteral("No se encuentra el archivo de la imágen: ") + sFoto + QStringLiteral("\n\n")
                           + kSugerenciaSeparador);
        return false;
    }
    // A file that is there but is no picture would show as an empty one: the same ending.
    for (const QString& sImagen : {sIcono, sFoto}) {
        if (QImageReader(sImagen).read().isNull()) {
            plataforma::MsgBox(QStringLiteral("No se pudo cargar la imagen: ") + sImagen);
            return false;
        }
    }
    return true;
}
