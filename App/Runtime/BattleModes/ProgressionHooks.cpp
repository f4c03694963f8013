#include "App/Runtime/Battle/Modes/ProgressionHooks.h"

#include "Vell/Core/Engine.h"

namespace App::Runtime::Progression {

ProgressionHooks& Hooks() {
    static ProgressionHooks* hooks = [] {
        auto* h = new ProgressionHooks();
        Vell::Engine::AddResetHook([h] { *h = ProgressionHooks(); });
        return h;
    }();
    return *hooks;
}

}  // namespace App::Runtime::Progression
