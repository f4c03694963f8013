#pragma once

namespace Vell::Detail {

// Per-frame passes and resets of the timer and tween pools, called by the
// scheduler's phase and reset hooks.
void TickTimers();
void ResetTimers();
void TickTweens();
void ResetTweens();

}  // namespace Vell::Detail
