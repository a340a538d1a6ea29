#pragma once

// Waits that yield to the event loop: timer ticks, control events and Modbus replies are served
// inside them, and the wait sleeps instead of spinning a core.
namespace plataforma {
void srCederEventos(int iMaxMs = 50);          // one yield: processEvents(WaitForMoreEvents), bounded
void srEsperarSegundos(double dSegundos);      // returns at once for 0 or less
}
