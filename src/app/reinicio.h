#pragma once

// Puts the whole program back to where it stands before start-up: every global record and flag of
// every layer reset, every window loaded on first use unloaded (the main window itself is the
// caller's), the link closed and unloaded. With bConservarCatalogo the catalogue and the register
// maps read at start-up stay.
void srReiniciarEstado(bool bConservarCatalogo = false);
