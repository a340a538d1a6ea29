#pragma once
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// The memory-image file under dat/: a header naming the device, one section per group ("@Grupo g"
// then one register value per line) and "@Fin". Images are appended, so a file may hold several.

using tGruposMemoria = QVector<QPair<qint16, QVector<qint32>>>;   // group number and its registers

// The lines of one image, as the quoted record text writes them.
QStringList fsLineasImagenMemoria(const QString& sModelo, double dVersion, qint16 iDireccion, const QDateTime& fecha,
                                  const tGruposMemoria& aGrupos);

struct tImagenMemoria {
    QString sDispositivo;
    QString sVersion;
    QString sDireccion;
    QString sFecha;
    tGruposMemoria aGrupos;
};
// Reads the last complete image of the file. False, with the message to show, when the file cannot
// be read, holds no complete image, or has a line that is not what its place asks for.
bool fbLeerImagenMemoria(const QString& sRuta, tImagenMemoria& img, QString& sError);

// The registers of group g that some property with write access ("W") covers, by position in the
// group's window.
QVector<bool> faRegistrosEscribibles(qint16 g);

// Backup of the selected device: every group from 1 on read completely, then one image appended to
// sRuta. Nothing is written when a read fails. Messages are shown here; true after a real save.
bool fbGuardarMemoria(const QString& sRuta);

// Restore: the last image of the file checked against the selected device (model, groups and their
// sizes, register values), every group of it read, then the writable registers whose value differs
// written back one by one. Nothing is written when a check or a read fails. Shows its messages.
bool fbRestaurarMemoria(const QString& sRuta);
