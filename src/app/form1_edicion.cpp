// The selected device's boxes on the main window: name, description, address and the port box.
#include "app/form1.h"

bool Form1::fbElemento(int, const QString&, const QString&, QString& sTrozo)
{
    sTrozo.clear();
    return false;
}
