#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QByteArray>
#include <QVariant>

// Stored files are Windows ANSI text (read and written as Latin-1), lines end in CR LF
// (CR LF, LF or a lone CR accepted when reading).
namespace plataforma {

bool fbLeerLineas(const QString& sRuta, QStringList& lineas);
// Whole-file write through QSaveFile: the old content stays until the new one is complete.
bool fbEscribirLineas(const QString& sRuta, const QStringList& lineas);
bool fbAgregarLineas(const QString& sRuta, const QStringList& lineas);  // append (error report)
// A save that keeps the previous file as sRuta + ".bak" (fbGuardarConRespaldo of platform/archivos.h:
// the file is whole, old or new, at every moment; a symbolic link keeps pointing at its target).
// False when anything fails; the old file is then as it was.
bool fbEscribirConRespaldo(const QString& sRuta, const QByteArray& datos);
bool fbEscribirLineasConRespaldo(const QString& sRuta, const QStringList& lineas);

// Reader of the quoted record text: items separated by commas, text in double quotes, numbers bare,
// #TRUE#/#FALSE#; items are taken in order across line ends.
//  - Blanks (spaces, tabs) before an item are skipped; empty lines between records are skipped too,
//    but a comma followed by a line end gives one empty item.
//  - A quoted item runs to the next double quote (line ends inside belong to it); what follows the
//    closing quote up to the next comma or line end is dropped.
//  - A bare item runs to the next comma or line end; trailing blanks are not part of it.
//  - A bare item read as a number must be a number and nothing else (an empty item is 0). A quoted
//    item read as a number gives the number its text begins with, 0 when none: text where a number
//    belongs means the columns are misaligned, which the readers report by their own checks.
class LectorRegistros {
public:
    bool abrir(const QString& sRuta);          // false when the file cannot be read
    void abrirTexto(const QString& sTexto, const QString& sRuta = QString());   // read from memory
    bool fin() const;                           // no item left (only blanks and line ends remain)
    int cuentaLineas() const;                   // lines in the text: a bound for records one a line
    // Each returns false (and sets error()) at the end of the file or on an unreadable number.
    // The item is consumed either way, so a caller can skip the rest of a bad record.
    bool leerTexto(QString& s);
    // The same item as a view into the text read, valid until the reader is opened again: for a
    // caller that keeps only some texts, or shares a text equal to one it already holds.
    bool leerTexto(QStringView& v);
    bool leerDouble(double& d);
    bool leerEntero16(qint16& i);               // rounded half to even; out of 16-bit range is an error
    bool leerEntero32(qint32& l);
    bool leerBooleano(bool& b);                 // #TRUE#/#FALSE# (or a number: non-zero is true)
    bool saltarItems(int iCuantos);             // drops items (the rest of a bad record)
    int linea() const;                          // 1-based line of the last item read
    QString error() const;
    // "Error en el archivo <ruta>, línea <n>: <error>"
    QString mensajeError() const;
    QString ruta() const { return m_sRuta; }
private:
    bool siguienteItem(QStringView& item, bool& bEntreComillas);
    bool leerNumero(double& d);
    void fijarError(const QString& s);
    QString m_sRuta;
    QString m_sTexto;
    mutable qsizetype m_iLineas = -1;           // counted on opening a file, else when first asked
    int m_iPos = 0;
    int m_iLinea = 1;
    int m_iLineaItem = 1;
    bool m_bTrasComa = false;                   // the last item ended at a comma: one more item follows
    QString m_sError;
};

// Writer of one record line (without the line end). Texts are quoted with no escape; a double
// quote inside a text is written as a single quote and a CR or LF as a blank, since they would
// break the line form.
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
