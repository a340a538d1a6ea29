#include "panels/colores_paneles.h"

namespace paneles {

QVector<tColoresPropiedad> fColoresPaneles(const QVector<tGrupo>& grupos, qint16 iNumeroGrupos,
                                           const struct tPreferencias& pref)
{
    QVector<tColoresPropiedad> colores;
    qint32 p = 0;   // address of the property handled before, across groups
    for (qint16 j = 0; j < iNumeroGrupos && j < grupos.size(); ++j) {
        const tGrupo& g = grupos[j];
        int r = 1, s = 0;
        for (qint16 k = 0; k < g.iNumeroPropiedades && k < g.Propiedades.size(); ++k) {
            const tPropiedad& prop = g.Propiedades[k];
            if (prop.bRango && (prop.iIndiceRango <= -1 || prop.lDireccion == p)) {
                s = 1 - s;
            } else {
                s = 0;
                r = 1 - r;
            }
            tColoresPropiedad c;
            c.lFondoValor = pref.lColorFondo;
            if (!prop.bTipoSinControles) {
                if (pref.bAlternarColores)
                    c.lFondoValor = r == 0 ? (s == 0 ? pref.lColorFondoA : pref.lColorFondoB)
                                           : (s == 0 ? pref.lColorFondoC : pref.lColorFondoD);
                c.bTextos = true;
                c.bLeds = prop.bCargadoLed && prop.iControlLectura == 32;
            }
            colores << c;
            p = prop.lDireccion;
        }
    }
    return colores;
}

}
