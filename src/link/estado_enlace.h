#pragma once

// Link state shared with the main window.
extern bool bConectado;             // the link counts as connected
