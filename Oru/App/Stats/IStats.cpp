/*
 * Gives back ends without their own startup a one-frame wait.
 */
#include "Oru/App/Stats/IStats.h"

#include "Vell/Async/Waits.h"

namespace Oru::App::Stats {

Vell::Task<void> IStats::Startup() {
    co_await Vell::NextFrame();
}

}  // namespace Oru::App::Stats
