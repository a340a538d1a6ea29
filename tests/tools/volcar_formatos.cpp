// Prints, for every code of the format tables, the attributes a property gets from the driver:
// the review sheet of the tables. The model-variant rows are reached through "F1" and its parts
// under each device type code, as the builder reaches them.
//   volcar_formatos            all codes
//   volcar_formatos F12 T4     only these map codes (compound codes are split first)
#include "catalogue/compuesto.h"
#include "formats/formato.h"
#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"
#include "formats/fila.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

QTextStream out(stdout);

QString fsPropiedad(const tPropiedad &p)
{
    QString s = QStringLiteral("lect=%1 escr=%2 tipo=%3 modo=%4")
                    .arg(p.iControlLectura).arg(p.iControlEscritura).arg(p.iTipoValor).arg(p.iModoLectura);
    if (p.bCampoDeBits)
        s += QStringLiteral(" bits=%1..%2").arg(p.iBitInicial).arg(p.iBitFinal);
    if (p.iControlLectura == 32 || p.iBit != 0)
        s += QStringLiteral(" bit=%1").arg(p.iBit);
    s += QStringLiteral(" nombre=\"%1\"").arg(p.sNombre);
    if (!p.lBloque.isEmpty())
        s += QStringLiteral(" bloque=0..%1").arg(p.lBloque.size() - 1);
    if (p.iDesplazamientoRegistro || p.bEncadenarAnterior || p.iMultiplicadorEncadenado != 1)
        s += QStringLiteral(" desplazamiento=%1 encadenar=%2 multiplicador=%3")
                 .arg(p.iDesplazamientoRegistro).arg(p.bEncadenarAnterior ? 1 : 0).arg(p.iMultiplicadorEncadenado);
    if (p.sFormato != p.sTipoFormato && !p.sFormato.startsWith(p.sTipoFormato + QLatin1Char('.')))
        s += QStringLiteral(" base=%1 direccion=%2 columna=%3 dirBase=%4")
                 .arg(p.sFormato).arg(p.lDireccion).arg(p.iColumnaTabla).arg(p.bDireccionDeBase ? 1 : 0);
    if (p.iNumeroOpciones > 0) {
        QStringList a;
        for (int m = 0; m < p.iNumeroOpciones; ++m)
            a << QStringLiteral("%1 \"%2\"").arg(p.dOpciones.value(m)).arg(p.sOpciones.value(m));
        s += QStringLiteral(" opciones[%1]={%2} fueraDeRango=\"%3\"")
                 .arg(p.iNumeroOpciones).arg(a.join(QStringLiteral(", ")), p.sTextoFueraDeRango);
    }
    return s;
}

// Builds a one-group model of one map code, split and expanded as the builder does; prints each part.
void srVolcar(const QString &sMapa, qint16 iTipo, const QString &sEtiqueta)
{
    srVaciarModelo();
    srPresetIdentificacionModelo(QStringLiteral("VOLCADO"), iTipo);
    aGrupos = QVector<tGrupo>(2);
    iNumeroGrupos = 1;
    aGrupos[0].Propiedades = QVector<tPropiedad>(2);
    aGrupos[0].iNumeroPropiedades = 1;
    tPropiedad &p = aGrupos[0].Propiedades[0];
    p.sNombre = QStringLiteral("N");
    p.sFormato = p.sTipoFormato = sMapa;
    p.lDireccion = 0;
    srSeparar(QString(), false, 0);
    for (qint16 k = 0; k < aGrupos[0].iNumeroPropiedades; ++k)
        srAsignarFormato(0, k);
    for (qint16 k = 0; k < aGrupos[0].iNumeroPropiedades; ++k) {
        const tPropiedad &q = aGrupos[0].Propiedades[k];
        const bool bPropio = q.sFormato == sMapa || q.sFormato.startsWith(sMapa + QLatin1Char('.'));
        const QString sCodigo = bPropio ? q.sFormato : sMapa + QStringLiteral(" -> ") + q.sFormato;
        out << sEtiqueta << sCodigo << "  " << fsPropiedad(q) << '\n';
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList aPedidos = app.arguments().mid(1);
    if (!aPedidos.isEmpty()) {
        for (const QString &s : aPedidos)
            srVolcar(s, 0, QString());
        return 0;
    }

    out << "# Model-variant fields: \"F1\" under each device type code\n";
    for (qint16 t = 0; t <= 20; ++t)
        srVolcar(QStringLiteral("F1"), t, QStringLiteral("[tipo %1] ").arg(t, 2));

    const std::pair<const char *, std::span<const formatos::tFila>> aTablas[] = {
        {"A", formatos::faFilasTablaA()}, {"B", formatos::faFilasTablaB()},
        {"C", formatos::faFilasTablaC()}, {"D", formatos::faFilasTablaD()}};
    for (const auto &[sTabla, aFilas] : aTablas) {
        out << "# Table " << sTabla << '\n';
        for (const formatos::tFila &f : aFilas) {
            for (const char *s : {f.sCodigo, f.sCodigo2}) {
                if (!s || QByteArray(s).startsWith("F1."))
                    continue;
                srVolcar(QString::fromUtf8(s), 0, QString());
            }
        }
    }
    srVaciarModelo();
    return 0;
}
