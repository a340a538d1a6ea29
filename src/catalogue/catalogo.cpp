#include "catalogue/catalogo.h"

#include "platform/archivos.h"
#include "platform/carpeta.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/texto.h"

#include <QFile>
#include <QImageReader>

#include <cstring>

std::array<tTipoDispositivo, kMaxTiposDispositivo> aTiposDispositivo;
qint16 iNumeroTiposDispositivo = 0;

namespace {

constexpr int kItemsCatalogo = 12;
constexpr int kItemsMapa = 16;
constexpr int kMaxRegistrosMapa = 32767;   // the record count is 16-bit

const QString kSugerenciaSeparador =
    QStringLiteral("Revise que el archivo dispositivos.txt sea separado por comas y no por tabulaciones.");

// A bad record: the reader's message, then the rest of the record is skipped. False when the file
// ended inside the record (nothing more to read).
bool fbInformarRegistroErroneo(plataforma::LectorRegistros& lector, int iLeidos, int iItems,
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
    plataforma::MsgBox(sTexto);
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

// Short texts: a size test and a byte compare, without a library call for most.
bool fbIguales(QStringView v, const QString& s)
{
    return v.size() == s.size() && std::memcmp(v.data(), s.constData(), size_t(v.size()) * sizeof(QChar)) == 0;
}

// Texts that repeat down a column (group, access, units, scales, format, subgroups) share one
// string: each such column keeps its last few different texts while a map is read. Fewer and
// smaller allocations make the start-up's first read cheaper.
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

}

void srLeerMapaDeRegistros(qint16 iPosicion)
{
    if (iPosicion < 0 || iPosicion >= kMaxTiposDispositivo)
        return;
    tTipoDispositivo& t = aTiposDispositivo[iPosicion];
    t.Registros = QVector<tRegistroMapa>(1);
    t.iNumeroRegistros = 0;

    const QString sRuta = plataforma::fsRutaPrograma(QStringLiteral("cfg/") + t.sArchivoMapa);
    if (!fbExisteArchivo(sRuta)) {
        plataforma::MsgBox(QStringLiteral("No existe el archivo ") + sRuta);
        return;
    }
    plataforma::LectorRegistros lector;
    if (!lector.abrir(sRuta)) {
        plataforma::MsgBox(QStringLiteral("No se pudo leer el archivo ") + sRuta);
        return;
    }
    // Rows are one a line: room for them all and the spare element, so nothing is copied on the way.
    t.Registros.reserve(qMin(lector.cuentaLineas(), kMaxRegistrosMapa) + 1);
    static const tRegistroMapa kSinAnterior;
    ColumnasMapa columnas;
    while (!lector.fin()) {
        if (t.iNumeroRegistros >= kMaxRegistrosMapa) {
            plataforma::MsgBox(QStringLiteral("El archivo ") + sRuta + QStringLiteral(" tiene más de ")
                               + plataforma::fsNumeroEntero(kMaxRegistrosMapa)
                               + QStringLiteral(" registros; los siguientes no se leen."));
            break;
        }
        // The row is read into the spare element after the last record; a new spare follows.
        tRegistroMapa& r = t.Registros[t.iNumeroRegistros];
        const int iLeidos = fiLeerRegistroMapa(
            lector, r, t.iNumeroRegistros > 0 ? t.Registros.at(t.iNumeroRegistros - 1) : kSinAnterior, columnas);
        if (iLeidos < kItemsMapa) {
            r = tRegistroMapa();
            if (!fbInformarRegistroErroneo(lector, iLeidos + 1, kItemsMapa))
                break;
            continue;
        }
        t.Registros.emplaceBack();
        ++t.iNumeroRegistros;
    }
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

    int iCuenta = 0;
    while (!lector.fin()) {
        tTipoDispositivo t;
        bool bComentario = false;
        int iLineaRegistro = 0;
        const int iLeidos = fiLeerRegistroCatalogo(lector, t, bComentario, iLineaRegistro);
        if (iLeidos < kItemsCatalogo) {
            if (!fbInformarRegistroErroneo(lector, iLeidos + 1, kItemsCatalogo, bTieneTabulaciones))
                break;
            continue;
        }
        if (bComentario)
            continue;
        if (iCuenta >= kMaxTiposDispositivo) {
            plataforma::MsgBox(QStringLiteral("El archivo ") + sRuta + QStringLiteral(" tiene más de ")
                               + plataforma::fsNumeroEntero(kMaxTiposDispositivo)
                               + QStringLiteral(" modelos; desde el modelo ") + t.sTipoInterno
                               + QStringLiteral(" (línea ") + plataforma::fsNumeroEntero(iLineaRegistro)
                               + QStringLiteral(") no se leen más modelos."));
            break;
        }
        // Keys name the pictures and are looked up by the device lists: a repeated key is refused.
        bool bRepetido = false;
        for (int i = 0; i < iCuenta && !bRepetido; ++i)
            bRepetido = aTiposDispositivo[i].sTipoInterno == t.sTipoInterno;
        if (bRepetido) {
            plataforma::MsgBox(QStringLiteral("El modelo ") + t.sTipoInterno + QStringLiteral(" está repetido en el archivo ")
                               + sRuta + QStringLiteral(", línea ") + plataforma::fsNumeroEntero(iLineaRegistro)
                               + QStringLiteral("; se usa solo el primero."));
            continue;
        }

        aTiposDispositivo[iCuenta] = std::move(t);
        aTiposDispositivo[iCuenta].Registros = QVector<tRegistroMapa>(1);
        aTiposDispositivo[iCuenta].iNumeroRegistros = 0;
        srLeerMapaDeRegistros(static_cast<qint16>(iCuenta));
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
