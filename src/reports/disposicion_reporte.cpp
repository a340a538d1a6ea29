#include "reports/disposicion_reporte.h"

#include "platform/campos.h"
#include "platform/carpeta.h"
#include "platform/numeros.h"
#include "platform/texto.h"
#include "reports/salida_reporte.h"
#include "state/estado.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QVector>
#include <cmath>

namespace {
constexpr double L = 400, R = 400, T = 400, B = 1200;
constexpr double lAncho = SalidaReporte::kAnchoPagina - L - R;   // 11440
constexpr double lAlto = SalidaReporte::kAltoPagina - B;         // 14640
constexpr int kLineasPorPagina = 599;

double fdRedondear(double d) { return std::nearbyint(d); }

struct Disposicion {
    SalidaReporte& s;
    tCabeceraImpresion& c;
    const FotoModelo& foto;
    QString& sError;

    enum class Seccion { Ninguna, Cabecera, Variables, Tablas } seccion = Seccion::Ninguna;
    int iPagina = 1;
    int iLineas = 0;
    // The next row is a table's header row (the first after its title): only it restarts the
    // column widths and is cut at its first "-". A row continued on a new page is data.
    bool bFilaEncabezado = true;
    QVector<QStringList> sCeldas;
    int iColumnaMaxima = 0;
    QVector<double> lAnchosColumna;
    double lYTabla = 0;
    double iAltoFila = 0;

    bool fbMarco(int iPaginaMarco)
    {
        const QString sLogo = plataforma::fsRutaPrograma(QStringLiteral("imag/quarel.bmp"));
        QPixmap logo(sLogo);
        if (logo.isNull()) {
            sError = QStringLiteral("No se encuentra el archivo ") + sLogo;
            return false;
        }
        s.srImprimirImagen(logo, L + 200, T + 20);
        s.srImprimirLinea(L, T + 900, L + lAncho, T + 900);
        s.srImprimirLinea(L, T, L + lAncho, T);
        s.srImprimirLinea(L, T + lAlto, L + lAncho, T + lAlto);
        s.srImprimirLinea(L, T, L, T + lAlto);
        s.srImprimirLinea(L + lAncho, T, L + lAncho, T + lAlto);
        s.srImprimirEstablecerCoordenadaY(T + 20);
        const QString sAhora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        for (const QString& sTexto : {QStringLiteral("Programa TALMERA v ") + kVersion, c.sNombre,
                                      QStringLiteral("Fecha de Impresión:") + sAhora,
                                      QStringLiteral("Fecha de Creación:") + c.sFechaCreacion}) {
            s.srImprimirEstablecerCoordenadaX(fdRedondear(L + lAncho - s.fdAnchoTexto(sTexto) - R / 2));
            s.srImprimirTexto(sTexto);
        }
        const QString sPagina = QStringLiteral("pag ") + QString::number(iPaginaMarco);
        s.srImprimirEstablecerCoordenadaY(T + lAlto);
        s.srImprimirEstablecerCoordenadaX(fdRedondear((lAncho - s.fdAnchoTexto(sPagina)) / 2));
        s.srImprimirTexto(sPagina);
        s.srImprimirEstablecerCoordenadaX(0);
        s.srImprimirEstablecerCoordenadaY(T + 1000);
        return true;
    }

    bool fbNuevaPagina()
    {
        s.srImprimirNuevaPagina();
        ++iPagina;
        if (!fbMarco(iPagina)) return false;
        iLineas = 0;
        if (seccion == Seccion::Tablas) lYTabla = T + 1000;
        return true;
    }

    bool fbBloqueCabecera()
    {
        const double N = fdRedondear(s.fdAltoTexto(QStringLiteral("A")));
        const double x1 = 2 * L, x2 = lAncho + L - R, y1 = T + 1000, y2 = T + 1000 + 10 * N;
        s.srImprimirLinea(x1, y1, x2, y1);
        s.srImprimirLinea(x1, y1, x1, y2);
        s.srImprimirLinea(x2, y1, x2, y2);
        s.srImprimirLinea(x1, y2, x2, y2);
        s.srImprimirEstablecerCoordenadaX(3 * L);
        s.srImprimirEstablecerCoordenadaY(T + 1200);
        // The photo stays inside the box: as far below its top as it starts, and left of the texts.
        if (foto) s.srImprimirImagen(foto(c.sTipoInterno), 3 * L, T + 1200, s.fdColumna(50) - 3 * L - 200, y2 - T - 1400);
        s.srImprimirEstablecerCoordenadaX(0);
        s.srImprimirEstablecerCoordenadaY(T + 1200);
        s.srImprimirTextoTab(50, QStringLiteral("Nombre: ") + c.sNombre);
        s.srImprimirTextoTab(50, QStringLiteral("Descripción: ") + c.sDescripcion);
        s.srImprimirTextoTab(50, QStringLiteral("Tipo: ") + c.sTipoDispositivo);
        s.srImprimirTextoTab(50, QStringLiteral("Dirección Modbus: ") + QString::number(c.iDireccionModbus));
        s.srImprimirTextoTabL(50, QStringLiteral("Comentario: "));
        for (const QChar ch : c.sComentario) {
            const double x = s.flImprimirXActual();
            if (x > lAncho + L - 2 * R || (ch == ' ' && x > lAncho + L - 3 * R)) {
                s.srImprimirTexto(ch);
                s.srImprimirTextoTabL(55, QString());
            } else {
                s.srImprimirTextoL(ch);
            }
        }
        if (!fbMarco(1)) return false;
        s.srImprimirEstablecerCoordenadaX(0);
        s.srImprimirEstablecerCoordenadaY(T + 1000 + 11 * N);
        return true;
    }

    void srTabla(int iColumnas)
    {
        double total = 0;
        for (int j = 0; j < iColumnas; ++j) total += j < lAnchosColumna.size() ? lAnchosColumna[j] : 800;
        // A table wider than the frame is drawn smaller, widths and letters alike, so that it stays
        // inside the frame (the tables are centred on lAncho / 2, not on the frame's middle).
        const double dAnchoMaximo = lAncho - 2 * L - 200;
        const double f = total > dAnchoMaximo ? dAnchoMaximo / total : 1.0;
        if (f < 1) {
            s.srFijarEscalaLetra(f);
            total = dAnchoMaximo;
        }
        const double p = fdRedondear(s.fdAnchoTexto(QStringLiteral("o")));
        for (int i = 0; i < sCeldas.size(); ++i) {
            double x = fdRedondear((lAncho - total) / 2);
            for (int j = 0; j < iColumnas; ++j) {
                const double w = (j < lAnchosColumna.size() ? lAnchosColumna[j] : 800) * f;
                const double h = iAltoFila, top = lYTabla + i * h;
                s.srImprimirEstablecerCoordenadaX(x + p);
                s.srImprimirEstablecerCoordenadaY(top);
                s.srImprimirTexto(j < sCeldas[i].size() ? sCeldas[i][j] : QString());
                s.srImprimirLinea(x, top, x + w, top);
                s.srImprimirLinea(x, top, x, top + h);
                s.srImprimirLinea(x + w, top, x + w, top + h);
                s.srImprimirLinea(x, top + h, x + w, top + h);
                x += w;
            }
        }
        if (f < 1) s.srFijarEscalaLetra(1);
    }

    bool fbFila(const QString& sItem)
    {
        QStringList celdas;
        QString sCelda;
        for (int n = 0; fbObtenerCampo(n, sItem, sCelda, QStringLiteral(",;")); ++n) celdas << sCelda;
        const bool bPrimera = bFilaEncabezado;
        bFilaEncabezado = false;
        for (int k = 0; k < celdas.size(); ++k) {
            iColumnaMaxima = qMax(iColumnaMaxima, k);
            if (bPrimera) {
                if (lAnchosColumna.size() < k + 2) lAnchosColumna.resize(k + 2);
                lAnchosColumna[k] = 800;
                const int iGuion = celdas[k].indexOf('-');
                if (iGuion >= 0) celdas[k] = celdas[k].mid(iGuion + 1);
            }
            // A row wider than its table's first row gets columns of its own instead of failing.
            while (lAnchosColumna.size() <= k) lAnchosColumna << 800;
            const double w = fdRedondear(s.fdAnchoTexto(QStringLiteral("oooo")) + s.fdAnchoTexto(celdas[k]));
            if (lAnchosColumna[k] < w) lAnchosColumna[k] = w;
        }
        sCeldas << celdas;
        ++iLineas;
        if (s.flImprimirYActual() >= T + lAlto - iAltoFila) {
            if (!fbNuevaPagina()) return false;
            lYTabla = T + 1000;
        }
        if (lYTabla + iAltoFila * sCeldas.size() >= T + lAlto - iAltoFila || iLineas > kLineasPorPagina) {
            srTabla(iColumnaMaxima + 1);
            if (!fbNuevaPagina()) return false;
            lYTabla = T + 1000;
            sCeldas.clear();
            iColumnaMaxima = 0;
        }
        return true;
    }

    bool fbTitulo(const QString& sItem)
    {
        if (s.flImprimirYActual() >= T + lAlto - 3 * iAltoFila) {
            if (!fbNuevaPagina()) return false;
            lYTabla = T + 1000;
        }
        if (lYTabla + iAltoFila * sCeldas.size() >= T + lAlto - iAltoFila || iLineas > kLineasPorPagina) {
            if (!sCeldas.isEmpty()) srTabla(iColumnaMaxima + 1);
            if (!fbNuevaPagina()) return false;
            lYTabla = T + 1000;
            sCeldas.clear();
        } else if (!sCeldas.isEmpty()) {
            srTabla(iColumnaMaxima + 1);
        }
        const QString sTitulo = sItem.mid(1);
        s.srImprimirEstablecerCoordenadaX(fdRedondear((lAncho - s.fdAnchoTexto(sTitulo)) / 2));
        s.srImprimirTexto(sTitulo);
        s.srImprimirEstablecerCoordenadaX(0);
        lYTabla = s.flImprimirYActual();
        sCeldas.clear();
        iColumnaMaxima = 0;
        bFilaEncabezado = true;
        return true;
    }

    bool fbControlPagina()
    {
        if (iLineas > kLineasPorPagina || s.flImprimirYActual() > lAlto - 2 * s.iAltoLineas) return fbNuevaPagina();
        return true;
    }

    void srCampoCabecera(const QString& sClave, const QString& sValor)
    {
        if (sClave == QStringLiteral("Nombre")) c.sNombre = sValor;
        else if (sClave == QStringLiteral("Descripción")) c.sDescripcion = sValor;
        else if (sClave == QStringLiteral("Dirección Modbus")) c.iDireccionModbus = qint16(plataforma::flRedondearPar(plataforma::fdValorTexto(sValor)));
        else if (sClave == QStringLiteral("Tipo de Dispositivo")) c.sTipoDispositivo = sValor;
        else if (sClave == QStringLiteral("Tipo Interno")) c.sTipoInterno = sValor;
        else if (sClave == QStringLiteral("Fecha de Creación")) c.sFechaCreacion = sValor;
        else if (sClave == QStringLiteral("Comentario")) c.sComentario = sValor;
    }

    bool fbDisponer(plataforma::LectorRegistros& lector)
    {
        while (!lector.fin()) {
            QString sItem;
            lector.leerTexto(sItem);
            const QChar c0 = sItem.isEmpty() ? QChar() : sItem.at(0);
            if (c0 == '>') {
                if (sItem == QStringLiteral(">CABECERA")) {
                    seccion = Seccion::Cabecera;
                } else if (sItem == QStringLiteral(">VARIABLES")) {
                    if (!fbBloqueCabecera()) return false;
                    seccion = Seccion::Variables;
                } else if (sItem == QStringLiteral(">TABLAS")) {
                    iAltoFila = fdRedondear(s.fdAltoTexto(sItem));
                    lYTabla = s.flImprimirYActual();
                    sCeldas.clear();
                    bFilaEncabezado = true;
                    seccion = Seccion::Tablas;
                }
                continue;
            }
            if (c0 == '#') continue;
            switch (seccion) {
            case Seccion::Cabecera:
                if (c0 != '@') {
                    QString sValor;
                    lector.leerTexto(sValor);
                    srCampoCabecera(sItem, sValor);
                    ++iLineas;
                }
                break;
            case Seccion::Variables:
                if (c0 == '@') {
                    if (iLineas != 0) {
                        s.srImprimirTexto(QString());
                        s.srImprimirTexto(QString());
                    } else {
                        s.srImprimirEstablecerCoordenadaX(s.vMargenX);
                    }
                    s.srImprimirTexto(QStringLiteral(" >>>> ") + sItem.mid(1));
                } else {
                    QString sValor;
                    lector.leerTexto(sValor);
                    s.srImprimirTextoTabL(10, sItem);
                    s.srImprimirTextoTab(70, sValor);
                }
                ++iLineas;
                if (!fbControlPagina()) return false;
                break;
            case Seccion::Tablas:
                if (!(c0 == '@' ? fbTitulo(sItem) : fbFila(sItem))) return false;
                break;
            case Seccion::Ninguna:
                break;
            }
        }
        return true;
    }
};
}

bool fbDisponerReporte(SalidaReporte& salida, const QString& sRuta, tCabeceraImpresion& cabecera,
                       const FotoModelo& foto, QString& sError)
{
    plataforma::LectorRegistros lector;
    if (!QFileInfo(sRuta).isFile() || !lector.abrir(sRuta)) {
        sError = QStringLiteral("No se pudo leer el archivo ") + sRuta;
        return false;
    }
    salida.srImprimirEstablecerCoordenadaX(0);
    salida.srImprimirEstablecerCoordenadaY(0);
    salida.vMargenX = 400;
    salida.iAltoLineas = salida.fiMedirAltoLineas();
    salida.srFijarAnchoLinea(5);
    Disposicion d{salida, cabecera, foto, sError, Disposicion::Seccion::Ninguna, 1, 0, true, {}, 0, {}, 0, 0};
    return d.fbDisponer(lector);
}
