#pragma once
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QVariant>

// Stored files are Windows ANSI text (read and written as Latin-1), lines end in CR LF
// (CR LF or LF accepted when reading).
namespace plataforma {

bool fbLeerLineas(const QString& sRuta, QStringList& lineas);
// Whole-file write through QSaveFile: the old content stays until the new one is complete.
bool fbEscribirLineas(const QString& sRuta, const QStringList& lineas);
bool fbAgregarLineas(const QString& sRuta, const QStringList& lineas);  // append (error report)

// Reader of the quoted record text: items separated by commas, text in double quotes, numbers bare,
// #TRUE#/#FALSE#; items are taken in order across line ends.
class LectorRegistros {
public:
    bool abrir(const QString& sRuta);          // false when the file cannot be read
    bool fin() const;                           // no item left (only blanks and line ends remain)
    // Each returns false (and sets error()) at the end of the file or on an unreadable number.
    bool leerTexto(QString& s);
    bool leerDouble(double& d);
    bool leerEntero16(qint16& i);               // rounded half to even; out of 16-bit range is an error
    bool leerEntero32(qint32& l);
    bool leerBooleano(bool& b);                 // #TRUE#/#FALSE# (or a number: non-zero is true)
    int linea() const;                          // 1-based line of the last item read
    QString error() const;
    QString ruta() const { return m_sRuta; }
private:
    bool siguienteItem(QString& item, bool& bEntreComillas);
    QString m_sRuta;
    QString m_sTexto;
    int m_iPos = 0;
    int m_iLinea = 1;
    int m_iLineaItem = 1;
    QString m_sError;
};

// Writer of one record line (without the line end).
class EscritorRegistro {
public:
    EscritorRegistro& texto(const QString& s);
    EscritorRegistro& entero(qint64 i);
    EscritorRegistro& numero(double d);
    EscritorRegistro& booleano(bool b);
    QString linea() const { return m_sLinea; }
private:
    void separar();
    QString m_sLinea;
    bool m_bPrimero = true;
};

}
