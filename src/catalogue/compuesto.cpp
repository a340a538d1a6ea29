#include "catalogue/compuesto.h"

#include "catalogue/identificacion_modelo.h"
#include "catalogue/modelo.h"

#include <QHash>

namespace {

struct tCampos {
    const char *sCodigo;
    qint16 iCampos;
};

// Codes that stand for a record of several fields ("F1" is by device type, below).
constexpr tCampos kCampos[] = {
    {"F11", 12}, {"F12", 8},  {"F13", 2},  {"F14", 2},  {"F15", 2},  {"E15", 6},  {"E15A", 2},
    {"F16", 3},  {"F17", 6},  {"F18", 12}, {"F18A", 14}, {"F27", 5}, {"F27A", 1}, {"F30", 8},
    {"F47", 80}, {"F47A", 5}, {"F47B", 53}, {"F48", 10}, {"F48A", 10}, {"F49", 1}, {"F50", 5},
    {"F51", 17}, {"M11", 10}, {"M12", 5},  {"M12S", 2}, {"F57", 63}, {"F58", 18},
};

struct tRegistros {
    const char *sCodigo;
    qint16 iRegistros;
};

constexpr tRegistros kRegistros[] = {
    {"F5", 2},   {"F8", 2},   {"F11", 2},  {"F16", 2},  {"F31", 2},  {"F37", 2},  {"F38", 2},
    {"F49", 2},  {"T1", 2},   {"T4", 2},   {"M11", 2},  {"T2", 3},   {"F12", 5},  {"F48A", 5},
    {"M12", 5},  {"M12S", 5}, {"F48", 8},  {"F50", 16}, {"F47", 80}, {"F47A", 80}, {"F47B", 80},
    {"F57", 80},
};

} // namespace

qint16 fiCamposPorFormato(const QString &sFormato, qint16 iTipoDispositivo)
{
    if (sFormato == QLatin1String("F1")) {
        switch (iTipoDispositivo) {
        case 2: case 3: case 14: case 15: return 3;
        case 4: case 10: case 11: case 16: return 2;
        case 12: case 17: return 4;
        case 13: return 5;
        default: return 1;
        }
    }
    for (const auto &c : kCampos)
        if (sFormato == QLatin1String(c.sCodigo))
            return c.iCampos;
    return 1;
}

qint16 fiCamposPorFormato(const QString &sFormato)
{
    return fiCamposPorFormato(sFormato, fiTipoDispositivoIdentificado());
}

qint16 fiRegistrosPorFormato(const QString &sFormato)
{
    // A view of the caller's text: the caller's code keeps its part suffix.
    const qsizetype iPunto = sFormato.indexOf(QLatin1Char('.'));
    const QStringView sBase = iPunto >= 0 ? QStringView(sFormato).left(iPunto) : QStringView(sFormato);
    for (const auto &r : kRegistros)
        if (sBase == QLatin1String(r.sCodigo))
            return r.iRegistros;
    return 1;
}

bool fbFormatoMultiple(qint16 i, qint16 k, qint16 &iNumCampos)
{
    iNumCampos = fiCamposPorFormato(aGrupos[i].Propiedades[k].sFormato);
    return iNumCampos > 1;
}

void srSeparar(const QString &sFormato, bool bMarcarComoTipoSinControles, qint16 iIndiceInicio)
{
    // Each group is rebuilt in one pass: inserting the parts one by one in place costs a shift of
    // the whole rest of the group per part, which a long mistyped map range makes endless.
    const qint16 iGrupos = iNumeroGrupos;
    for (qint16 i = 0; i < iGrupos; ++i) {
        tGrupo &g = aGrupos[i];
        const qint16 iOriginales = g.iNumeroPropiedades;
        qint32 lCuenta = iOriginales;
        QVector<tPropiedad> nuevas;
        bool bSeparada = false;
        for (qint16 k = 0; k < iOriginales; ++k) {
            tPropiedad &p = g.Propiedades[k];
            if (!(p.sFormato == sFormato || sFormato.isEmpty())) {
                if (bSeparada) nuevas.append(std::move(p));
                continue;
            }
            qint16 n = 0;
            // The count is a 16-bit number: a group that cannot take the parts (a mistyped
            // map range) keeps the property whole rather than overflowing the count.
            if (!fbFormatoMultiple(i, k, n) || lCuenta + n - 1 > kMaximoPropiedades) {
                if (n <= 1) p.iColumnaTabla = -1;
                if (bSeparada) nuevas.append(std::move(p));
                continue;
            }
            if (!bSeparada) {
                nuevas.reserve(iOriginales + n);
                for (qint16 m = 0; m < k; ++m)
                    nuevas.append(std::move(g.Propiedades[m]));
                bSeparada = true;
            }
            lCuenta += n - 1;
            const tPropiedad original = p;
            for (qint16 j = 0; j < n; ++j) {
                tPropiedad parte = original;
                parte.sFormato = original.sFormato + QLatin1Char('.') + QString::number(j);
                if (j > 0) parte.bTipoSinControles = false;
                if (bMarcarComoTipoSinControles) {
                    parte.bTipoSinControles = true;
                    parte.iColumnaTabla = static_cast<qint16>(iIndiceInicio + j);
                }
                // With every code asked for, the parts after the first are looked at again as plain codes.
                if (j > 0 && sFormato.isEmpty()) parte.iColumnaTabla = -1;
                nuevas.append(std::move(parte));
            }
        }
        if (!bSeparada) continue;
        // The spare element after the last property stays.
        nuevas.append(g.Propiedades.size() > iOriginales ? g.Propiedades[iOriginales] : tPropiedad());
        g.Propiedades = std::move(nuevas);
        g.iNumeroPropiedades = static_cast<qint16>(lCuenta);
    }
}
