#pragma once

// Reads the history write pointer and the number of stored faults of the connected relay into
// tConfiguracionHistorico (keeping the previous values in the ...Anterior fields). Returns at once
// when no model is selected or the link is down, unless a network scan is running.
void srLeerPunteroHistorico();
