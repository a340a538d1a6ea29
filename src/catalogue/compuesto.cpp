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
    // Only indexes are kept across the inserts: the property array may be reallocated.
    const qint16 iGrupos = iNumeroGrupos;
    for (qint16 i = 0; i < iGrupos; ++i) {
        for (qint16 k = 0; k < aGrupos[i].iNumeroPropiedades; ++k) {
            if (!(aGrupos[i].Propiedades[k].sFormato == sFormato || sFormato.isEmpty()))
                continue;
            qint16 n = 0;
            if (fbFormatoMultiple(i, k, n)) {
                tGrupo &g = aGrupos[i];
                // The count is a 16-bit number: a group that cannot take the parts (a mistyped
                // map range) keeps the property whole rather than overflowing the count.
                if (static_cast<qint32>(g.iNumeroPropiedades) + n - 1 > kMaximoPropiedades)
                    continue;
                const tPropiedad original = g.Propiedades[k];
                for (qint16 j = n - 1; j >= 1; --j) {
                    ++g.iNumeroPropiedades;
                    g.Propiedades.resize(g.iNumeroPropiedades + 1);
                    // Shift k+1..last up by one, then put the copy at k+1.
                    for (qint16 m = g.iNumeroPropiedades - 1; m > k + 1; --m)
                        g.Propiedades[m] = std::move(g.Propiedades[m - 1]);
                    tPropiedad copia = original;
                    copia.sFormato = original.sFormato + QLatin1Char('.') + QString::number(j);
                    copia.bTipoSinControles = false;
                    if (bMarcarComoTipoSinControles) {
                        copia.bTipoSinControles = true;
                        copia.iColumnaTabla = static_cast<qint16>(iIndiceInicio + j);
                    }
                    g.Propiedades[k + 1] = std::move(copia);
                }
                g.Propiedades[k].sFormato = original.sFormato + QStringLiteral(".0");
                if (bMarcarComoTipoSinControles) {
                    g.Propiedades[k].bTipoSinControles = true;
                    g.Propiedades[k].iColumnaTabla = iIndiceInicio;
                }
            } else {
                aGrupos[i].Propiedades[k].iColumnaTabla = -1;
            }
        }
    }
}
