/*
 * Keeps one process-wide set of hooks; an engine reset empties it in place, so references handed
 * out earlier stay valid.
 */
#include "App/Runtime/BattleModes/ProgressionHooks.h"

#include "Vell/Core/Engine.h"

namespace App::Runtime::BattleModes {

ProgressionHooks& Hooks() {
    static ProgressionHooks* hooks = [] {
        auto* h = new ProgressionHooks();
        Vell::Engine::AddResetHook([h] { *h = ProgressionHooks(); });
        return h;
    }();
    return *hooks;
}

}  // namespace App::Runtime::BattleModes
