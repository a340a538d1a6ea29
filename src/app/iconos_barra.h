#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The toolbar's pictures, drawn by the program itself: one small sketch per button, keyed by the
// button's name ("Btn_Abrir", "Command2", ...). An unknown name gives an empty icon.
QIcon fIconoBarra(const QString& sBoton, int iLado = 24);

// The connection state lamp: a green lamp with a plug for connected, a red one for disconnected.
QPixmap fImagenEstadoConexion(bool bConectado, int iLado = 24);
