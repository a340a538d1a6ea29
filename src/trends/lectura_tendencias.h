#pragma once
#include "trends/calendario.h"
#include "trends/muestra_tendencia.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// Reading trend files back (the chart, the cursor read-out, the export and its work files).

// y at dX on the line through (dX1, dY1) and (dX2, dY2); 0 when dX1 equals dX2.
double fdInterpolar(double dX1, double dY1, double dX2, double dY2, double dX);

struct tMemoriaTendencia;

// Reads a trend file (or a resampled work file) line by line. What is read of a file goes at once
// into a buffer that is kept for the next file, so a redraw allocates nothing per line.
class LectorTendencia {
public:
    bool abrir(const QString& sArchivo);   // false when the file cannot be read
    // The same for a reader that takes every sample stamped before fDesde as "before the window"
    // (joining nothing, drawing nothing): what it reads gives it exactly what the whole file
    // gives. The file is remembered in stretches whose stamps never go back (a clock set back, a
    // correction, starts another); in each, the lines before fDesde are left unread, but for the
    // first one of a later stretch, which ends what the stretch before drew. The memory holds only
    // while nobody but the logger changed the file: appended by the logger, the file is looked at
    // only in its new bytes; changed in any other way, it is looked at whole again.
    bool abrir(const QString& sArchivo, const tFechaHora& fDesde);
    bool siguiente(tMuestraTendencia& m);  // false at the end; malformed lines are passed over
    // Samples were left unread before the position found: the file holds samples even when none
    // is read (a window after all data).
    bool saltoMuestras() const { return m_bSalto; }
private:
    enum class eLectura { Leido, Fallo, Cambiado };
    eLectura leerDesde(const QString& sArchivo, const char* sDesde);
    eLectura revisar(int iDescriptor, tMemoriaTendencia& o, qint64 iTamano);
    bool leer(int iDescriptor, qint64 iDesde, qint64 iHasta);

    QByteArray m_datos;
    qsizetype m_iPos = 0;
    bool m_bSalto = false;
};

// The logger's word to the reader, so that the reader's memory of a file reaches over the
// logger's own appends and nothing else: after each append to the open file iDescriptor of
// sArchivo (and anything else it did to it, a write cut back included), the file's state just
// before the write. A file the reader remembers is then asked its state after it.
void srTendenciaAgregada(const QString& sArchivo, const struct stat& antes, int iDescriptor);
