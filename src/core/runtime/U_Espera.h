#pragma once

namespace Espera {

// Waits `ms` milliseconds; with an application on this thread its event loop runs meanwhile, so
// the windows keep painting and timers keep firing.
void Pausar(int ms);

}  // namespace Espera
