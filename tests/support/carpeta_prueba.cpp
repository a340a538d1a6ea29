#include "carpeta_prueba.h"

#include "platform/carpeta.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

CarpetaPrueba::CarpetaPrueba() { iniciar(QString(), Datos); }

CarpetaPrueba::CarpetaPrueba(const QString& sFixture, Origen origen) { iniciar(sFixture, origen); }

CarpetaPrueba::CarpetaPrueba(Origen origen) { iniciar(QString(), origen); }

CarpetaPrueba::~CarpetaPrueba()
{
    plataforma::srFijarCarpetaPrograma(m_sCarpetaAnterior);
}

QString CarpetaPrueba::carpetaDatos() { return QStringLiteral(TALMERA_DATA_DIR); }

QString CarpetaPrueba::carpetaFixtures() { return QStringLiteral(TALMERA_FIXTURES_DIR); }

void CarpetaPrueba::iniciar(const QString& sFixture, Origen origen)
{
    m_sCarpetaAnterior = plataforma::fsCarpetaPrograma();
    if (!m_dir.isValid())
        return;
    bool bBien = true;
    if (origen == Datos || origen == DatosMasFixture)
        bBien = fbCopiarCarpeta(carpetaDatos(), m_dir.path()) && bBien;
    if (origen == Fixture || origen == DatosMasFixture) {
        const QString sOrigen = carpetaFixtures() + "/" + sFixture;
        bBien = !sFixture.isEmpty() && QFileInfo(sOrigen).isDir() && fbCopiarCarpeta(sOrigen, m_dir.path()) && bBien;
    }
    // Every program folder has these; a fixture need not carry them.
    for (const char* s : {"cfg/preferencias", "dat", "imag", "doc"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(s));
    m_bValida = bBien;
    plataforma::srFijarCarpetaPrograma(m_dir.path());
}

QString CarpetaPrueba::ruta() const { return m_dir.path(); }

QString CarpetaPrueba::ruta(const QString& sRelativa) const
{
    QString s = sRelativa;
    s.replace('\\', '/');
    while (s.startsWith('/'))
        s.remove(0, 1);
    return m_dir.path() + "/" + s;
}

bool CarpetaPrueba::escribir(const QString& sRelativa, const QByteArray& contenido)
{
    const QString sRuta = ruta(sRelativa);
    QDir().mkpath(QFileInfo(sRuta).absolutePath());
    QFile f(sRuta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(contenido) == contenido.size();
}

bool CarpetaPrueba::escribirLineas(const QString& sRelativa, const QStringList& lineas)
{
    QByteArray contenido;
    for (const QString& s : lineas)
        contenido += s.toLatin1() + "\r\n";
    return escribir(sRelativa, contenido);
}

QByteArray CarpetaPrueba::leer(const QString& sRelativa) const
{
    QFile f(ruta(sRelativa));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool CarpetaPrueba::borrar(const QString& sRelativa)
{
    const QString sRuta = ruta(sRelativa);
    QFileInfo fi(sRuta);
    if (fi.isDir())
        return QDir(sRuta).removeRecursively();
    return QFile::remove(sRuta);
}

bool CarpetaPrueba::fbCopiarCarpeta(const QString& sOrigen, const QString& sDestino)
{
    QDir origen(sOrigen);
    if (!origen.exists())
        return false;
    bool bBien = QDir().mkpath(sDestino);
    QDirIterator it(sOrigen, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sArchivo = it.next();
        const QFileInfo fi = it.fileInfo();
        const QString sRelativa = origen.relativeFilePath(sArchivo);
        const QString sNuevo = sDestino + "/" + sRelativa;
        if (fi.isDir()) {
            bBien = QDir().mkpath(sNuevo) && bBien;
        } else {
            QDir().mkpath(QFileInfo(sNuevo).absolutePath());
            QFile::remove(sNuevo);
            bBien = QFile::copy(sArchivo, sNuevo) && bBien;
            QFile(sNuevo).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    return bBien;
}
