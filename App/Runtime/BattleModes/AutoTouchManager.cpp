/*
 * Holds the auto-play installed for a battle: Init stores and starts it, Disable takes it out and
 * stops it, and AddTouchIndex passes presses on only while IsRun is set.
 */
#include "App/Runtime/BattleModes/AutoTouchManager.h"

#include "Vell/Core/Engine.h"

namespace App::Runtime::BattleModes {

AutoTouchManager& AutoTouchManager::Instance() {
    static AutoTouchManager instance = [] {
        // Runs later, when the static is already built; the reset drops the installed auto-play
        // and turns IsRun off.
        Vell::Engine::AddResetHook([] { Instance() = AutoTouchManager{}; });
        return AutoTouchManager{};
    }();
    return instance;
}

void AutoTouchManager::Init(std::shared_ptr<AutoTouchBase> autoTouchBase) {
    _autoTouchBase = std::move(autoTouchBase);
    if (_autoTouchBase) _autoTouchBase->Init();
}

void AutoTouchManager::Disable() {
    if (!_autoTouchBase) return;
    // Forgotten first: a handler run by Disable must not find it still installed.
    const std::shared_ptr<AutoTouchBase> base = std::move(_autoTouchBase);
    _autoTouchBase.reset();
    base->Disable();
}

void AutoTouchManager::AddTouchIndex(std::type_index viewType) {
    if (IsRun && _autoTouchBase) _autoTouchBase->AddTouchIndex(viewType);
}

}  // namespace App::Runtime::BattleModes
