#pragma once
#include <QPixmap>
#include <QString>
#include <functional>

class SalidaReporte;

// The report's header fields, filled from a report's header section and kept from one layout to
// the next (a field the file does not give keeps its value).
struct tCabeceraImpresion {
    QString sNombre;
    QString sDescripcion;
    qint16 iDireccionModbus = 0;
    QString sTipoDispositivo = QStringLiteral("-");
    QString sTipoInterno = QStringLiteral("-");
    QString sFechaCreacion;
    QString sComentario;
};

// The device photo for a model key (null when none).
using FotoModelo = std::function<QPixmap(const QString& sTipoInterno)>;

// Lays the report file sRuta (".csv") out page by page on the output layer: the header block, the
// variables, the boxed tables and every page's frame. False with the reason when the layout had to
// stop (file unreadable, logo missing); what was drawn stays.
bool fbDisponerReporte(SalidaReporte& salida, const QString& sRuta, tCabeceraImpresion& cabecera,
                       const FotoModelo& foto, QString& sError);
