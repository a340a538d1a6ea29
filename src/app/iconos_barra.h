#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The toolbar's pictures, drawn by the program itself: one small sketch per button, keyed by the
// button's name ("Btn_Abrir", "Command2", ...). An unknown name gives an empty icon.
QIcon fIconoBarra(const QString& sBoton, int iLado = 24);

// The connection state lamp: a green lamp with a plug for connected, a red one for disconnected.
QPixmap fImagenEstadoConexion(bool bConectado, int iLado = 24);

// The dialogs' decorative pictures, drawn like the toolbar's on a 48 x 48 grid and scaled to the
// size asked: "Abrir" (a folder of devices), "Guardar" (a list onto a disk), "Detectar" (the
// magnifier over a relay), "Red" (a PC and relays on a bus, twice as wide as high), "Rele" (one relay), "Nuevo" (a
// relay just found, with its name tag). An unknown name gives an empty picture.
QPixmap fImagenDecorativa(const QString& sNombre, QSize tamano);
