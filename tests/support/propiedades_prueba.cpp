#include "propiedades_prueba.h"

tPropiedad fpValor(const QString& sNombre, qint16 iControl, qint16 iTipo, double dValor, const QString& sUnidad)
{
    tPropiedad p;
    p.sNombre = sNombre;
    p.iControlLectura = iControl;
    p.iTipoValor = iTipo;
    p.cyValor = Moneda(dValor);
    p.dValor = dValor;
    p.sUnidadMostrada = sUnidad;
    p.lDireccion = 10;
    p.iIndiceRango = -1;
    return p;
}

tGrupo fgGrupo(const QString& sNombre, const QVector<tPropiedad>& props, bool bImprimible)
{
    tGrupo g;
    g.sNombre = sNombre;
    g.Propiedades = props;
    g.Propiedades.append(tPropiedad());
    g.iNumeroPropiedades = qint16(props.size());
    g.bImprimible = bImprimible;
    return g;
}

void srModelo(const QVector<tGrupo>& grupos)
{
    aGrupos = grupos;
    aGrupos.append(tGrupo());
    iNumeroGrupos = qint16(grupos.size());
}

QVector<tPropiedad> faRango(int n, qint32 lDireccion)
{
    QVector<tPropiedad> v;
    for (int e = 0; e < n; ++e) {
        tPropiedad a = fpValor(QStringLiteral("Rango.Tipo"), 16, 2, 1);
        a.iNumeroOpciones = 1;
        a.dOpciones = {1};
        a.sOpciones = {QStringLiteral("V")};
        tPropiedad b = fpValor(QStringLiteral("Rango.Valor"), 1, 4, 12.5 + e);
        for (tPropiedad* p : {&a, &b}) {
            p->bRango = true;
            p->iIndiceRango = qint16(e);
            p->lDireccion = lDireccion + e;
        }
        v << a << b;
    }
    return v;
}
