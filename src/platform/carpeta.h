#pragma once
#include <QString>

// The program folder: the executable's folder, or the folder a test points it at.
namespace plataforma {
QString fsCarpetaPrograma();
void srFijarCarpetaPrograma(const QString& sCarpeta);
// "\cfg\dispositivos.txt" or "cfg/dispositivos.txt" -> <program folder>/cfg/dispositivos.txt
QString fsRutaPrograma(const QString& sRelativa);
}
