#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary program folder for a test: a copy of the shipped data/ folder, of a fixture folder
// under tests/fixtures/, or both (the fixture laid over the data), or an empty one. While the object
// lives, plataforma::fsCarpetaPrograma() points at it; the destructor restores the previous folder
// and removes the copy.
class CarpetaPrueba {
public:
    enum Origen { Datos, Fixture, DatosMasFixture, Vacia };

    CarpetaPrueba();                                            // copy of data/
    explicit CarpetaPrueba(const QString& sFixture, Origen origen = Fixture);
    explicit CarpetaPrueba(Origen origen);                      // Datos or Vacia
    ~CarpetaPrueba();
    CarpetaPrueba(const CarpetaPrueba&) = delete;
    CarpetaPrueba& operator=(const CarpetaPrueba&) = delete;

    bool valida() const { return m_bValida; }
    QString ruta() const;                                       // the folder, no trailing '/'
    QString ruta(const QString& sRelativa) const;               // "cfg/x.txt" or "\cfg\x.txt"

    // Writes a file inside the folder (folders created as needed), bytes as given.
    bool escribir(const QString& sRelativa, const QByteArray& contenido);
    // Writes lines as the program stores them: Latin-1, CR LF after every line.
    bool escribirLineas(const QString& sRelativa, const QStringList& lineas);
    QByteArray leer(const QString& sRelativa) const;            // empty when missing
    bool borrar(const QString& sRelativa);                      // a file or a whole folder

    static QString carpetaDatos();                              // the source data/ folder
    static QString carpetaFixtures();                           // tests/fixtures
    // Copies a folder tree into another (created as needed).
    static bool fbCopiarCarpeta(const QString& sOrigen, const QString& sDestino);

private:
    void iniciar(const QString& sFixture, Origen origen);
    QTemporaryDir m_dir;
    QString m_sCarpetaAnterior;
    bool m_bValida = false;
};
