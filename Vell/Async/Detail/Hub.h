#pragma once

namespace Vell::Detail {

// Per-frame passes and resets of the timer and tween pools and of the calls
// posted to the main thread, called by the scheduler's phase and reset hooks.
void TickTimers();
void ResetTimers();
void TickTweens();
void ResetTweens();
void RunPostedCalls();
void DropPostedCalls();

}  // namespace Vell::Detail
