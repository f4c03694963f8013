/*
 * Runs a callback later: after a delay, once a condition holds, or at the end of the frame. Each
 * public function drops the call silently if the owner is dead or a callable is empty, and
 * otherwise starts a coroutine on the owner. The coroutines take their callables by value, so
 * these stay valid after the caller has returned.
 */
#include "App/MiniGame/DelayToInvoke.h"

#include "Vell/Async/Routine.h"
#include "Vell/Async/Waits.h"

namespace Pinewick::Game {

namespace {

Vell::Routine AfterSeconds(std::function<void()> action, float seconds) {
    co_await Vell::Delay(seconds);
    action();
}

// Tests before it waits, so a predicate that already holds runs the action without a NextFrame
// wait.
Vell::Routine WhenHolds(std::function<void()> action, std::function<bool()> predicate) {
    // The predicate is held by this frame, which outlives the wait.
    while (!predicate()) co_await Vell::NextFrame();
    action();
}

Vell::Routine AtEndOfFrame(std::function<void()> action) {
    co_await Vell::EndOfFrame();
    action();
}

}  // namespace

void DelayToInvoke::DelayToInvokeDo(const Vell::Ref<Vell::Component>& owner, std::function<void()> action,
                                    float delaySeconds) {
    if (!owner.IsAlive() || !action) return;
    owner->StartRoutine(AfterSeconds(std::move(action), delaySeconds));
}

void DelayToInvoke::DelayToInvokeDo(const Vell::Ref<Vell::Component>& owner, std::function<void()> action,
                                    std::function<bool()> predicate) {
    if (!owner.IsAlive() || !action || !predicate) return;
    owner->StartRoutine(WhenHolds(std::move(action), std::move(predicate)));
}

void DelayToInvoke::DelayToInvokeDo_EndOfFrame(const Vell::Ref<Vell::Component>& owner,
                                               std::function<void()> action) {
    if (!owner.IsAlive() || !action) return;
    owner->StartRoutine(AtEndOfFrame(std::move(action)));
}

}  // namespace Pinewick::Game
