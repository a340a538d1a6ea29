#pragma once
#include <QtGlobal>

// The display refresh: every live property of every prepared group goes to the formatter of its
// display kind, to the table painter when it is a table cell, to the trend logger while logging
// is on, and to the unbalance inputs; the reading banner follows the shown group. It identifies
// the relay first, except on the chart page and while another read waits for its reply.
void srActualizarPantalla();

// For paint and scroll handlers: the refresh is posted and runs once from the event loop, never
// inside the handler; requests made meanwhile are served by that one run.
void srPedirActualizacionPantalla();

// One cell of the drawn history table (property k of group i).
void srDibujarCeldaTabla(qint16 i, qint16 k, qint16 iC);
