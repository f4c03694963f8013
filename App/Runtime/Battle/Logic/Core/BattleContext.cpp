/*
 * Handles the end of a context's life: a dying context stops being the current one, and a shared
 * fallback context is built on demand and dropped when the engine resets.
 */
#include "App/Runtime/Battle/Logic/Core/BattleContext.h"

#include <memory>

#include "Vell/Core/Engine.h"

namespace App::Runtime::Battle {

BattleContext::~BattleContext() {
    if (current_ == this) current_ = nullptr;
}

BattleContext& BattleContext::Unbound() {
    static std::unique_ptr<BattleContext> unbound;
    static const bool hooked = [] {
        Vell::Engine::AddResetHook([] { unbound.reset(); });
        return true;
    }();
    (void)hooked;
    // Tested on each call, since a reset may have emptied it.
    if (!unbound) unbound = std::make_unique<BattleContext>();
    return *unbound;
}

BattleViews& BattleViews::Current() {
    return BattleContext::Current().views;
}

}  // namespace App::Runtime::Battle
