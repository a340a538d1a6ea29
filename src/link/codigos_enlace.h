#pragma once
#include <QString>

// The text of a link result code (0 success, 1-254 slave exceptions, 256-272 the control's own
// codes, 1000-1005 ours).
QString fsTextoError(qint32 iCodigoError);
// Whether the code marks the link disconnected (the port stays open and polling goes on).
bool fbErrorInterruptor(qint32 iCodigoError);
