/*
 * Defines the connected flag shared with the main window; it starts false.
 */
#include "link/estado_enlace.h"

bool bConectado = false;
