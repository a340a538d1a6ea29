#pragma once
#include <QPixmap>
#include <QString>
#include <QVector>

// An image list: pictures addressed by a key or by their position, counted from 1.
namespace plataforma {
class ListaImagenes {
public:
    // Adds the picture under the key; false (and nothing added) when the file cannot be loaded.
    bool agregar(const QString& sClave, const QString& sArchivo);
    void agregar(const QString& sClave, const QPixmap& imagen);
    void reemplazar(int iIndice, const QPixmap& imagen);
    QPixmap imagen(const QString& sClave) const;   // null pixmap when the key is unknown
    QPixmap imagen(int iIndice) const;             // 1-based
    int indice(const QString& sClave) const;       // 0 when unknown
    QString clave(int iIndice) const;              // 1-based; "" when there is no such picture
    int cuenta() const { return m_aImagenes.size(); }
    void limpiar() { m_aImagenes.clear(); m_aClaves.clear(); }
    void setColorMascara(qint32 lColor) { m_lColorMascara = lColor; }
    qint32 colorMascara() const { return m_lColorMascara; }
private:
    QVector<QPixmap> m_aImagenes;
    QVector<QString> m_aClaves;
    qint32 m_lColorMascara = -1;
};
}
