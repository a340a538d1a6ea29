/*
 * Pictures and their keys sit in two parallel vectors that are appended to in step, so position k
 * of one matches position k of the other. Callers use positions counted from 1, and each accessor
 * subtracts 1 only when it reads the vectors.
 */
#include "platform/lista_imagenes.h"

#include "platform/colores.h"

#include <QBitmap>

namespace plataforma {

bool ListaImagenes::agregar(const QString& sClave, const QString& sArchivo)
{
    QPixmap imagen;
    if (sArchivo.isEmpty() || !imagen.load(sArchivo))
        return false;
    agregar(sClave, imagen);
    return true;
}

void ListaImagenes::agregar(const QString& sClave, const QPixmap& imagen)
{
    QPixmap copia = imagen;
    // The mask is taken from the copy when the picture is added, so changing the mask colour later
    // leaves earlier pictures as they are.
    if (m_lColorMascara != -1 && !copia.isNull())
        copia.setMask(copia.createMaskFromColor(fcColor(m_lColorMascara), Qt::MaskInColor));
    m_aImagenes.append(copia);
    m_aClaves.append(sClave);
}

void ListaImagenes::reemplazar(int iIndice, const QPixmap& imagen)
{
    if (iIndice < 1 || iIndice > m_aImagenes.size())
        return;
    // The picture is stored as given, with no mask applied, and the key at that position is kept.
    m_aImagenes[iIndice - 1] = imagen;
}

QPixmap ListaImagenes::imagen(const QString& sClave) const
{
    const int i = indice(sClave);
    return i == 0 ? QPixmap() : m_aImagenes[i - 1];
}

QPixmap ListaImagenes::imagen(int iIndice) const
{
    if (iIndice < 1 || iIndice > m_aImagenes.size())
        return QPixmap();
    return m_aImagenes[iIndice - 1];
}

QString ListaImagenes::clave(int iIndice) const
{
    if (iIndice < 1 || iIndice > m_aClaves.size())
        return QString();
    return m_aClaves[iIndice - 1];
}

int ListaImagenes::indice(const QString& sClave) const
{
    // The first picture under a key wins when two share it.
    const int i = m_aClaves.indexOf(sClave);
    // For example, with keys "a" and "b", indexOf("b") gives 1, which is returned as 2.
    return i < 0 ? 0 : i + 1;
}

}
