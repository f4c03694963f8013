/*
 * Runs callbacks after a delay or a number of frames, as routines on the singleton instance. Keyed
 * delays share one handle table, where an entry lasts until its callback is due, it is replaced or
 * the engine resets.
 */
#include "App/Runtime/Battle/Logic/Utils/DelayInvoker.h"

#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Battle {

namespace {

Vell::Routine RunAfter(DelayInvoker::Key key, std::function<void()> action, float seconds,
                       std::unordered_map<DelayInvoker::Key, Vell::RoutineHandle>* dict) {
    co_await Vell::Delay(seconds);
    // The entry goes before the action runs, so the action can delay the same key again without
    // its new entry being erased.
    dict->erase(key);
    action();
}

Vell::Routine RunAfterFrames(std::function<void()> action, int frames) {
    for (int i = 0; i < frames; ++i) co_await Vell::NextFrame();
    action();
}

}  // namespace

std::unordered_map<DelayInvoker::Key, Vell::RoutineHandle>& DelayInvoker::ActionDict() {
    static std::unordered_map<Key, Vell::RoutineHandle> dict;
    static const bool hooked = [] {
        Vell::Engine::AddResetHook([] { dict.clear(); });
        return true;
    }();
    (void)hooked;
    return dict;
}

void DelayInvoker::DelayInvoke(Key key, std::function<void()> action, Vell::FP delay) {
    Vell::Ref<DelayInvoker> self = Instance();
    if (!self.IsAlive() || !action) return;
    auto& dict = ActionDict();
    // Without the stop, the earlier routine would still fire and would erase the newer entry.
    if (auto it = dict.find(key); it != dict.end()) {
        self->StopRoutine(it->second);
        dict.erase(it);
    }
    dict[key] = self->StartRoutine(RunAfter(key, std::move(action), delay.AsFloat(), &dict));
}

void DelayInvoker::NextFrameInvoke(std::function<void()> action, int frameCount) {
    if (!action) return;
    // This path needs no instance: the action has run by the time the call returns.
    if (frameCount <= 0) {
        action();
        return;
    }
    Vell::Ref<DelayInvoker> self = Instance();
    if (!self.IsAlive()) return;
    self->StartRoutine(RunAfterFrames(std::move(action), frameCount));
}

bool DelayInvoker::IsPending(Key key) {
    return ActionDict().count(key) != 0;
}

}  // namespace App::Runtime::Battle
