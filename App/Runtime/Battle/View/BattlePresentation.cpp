/*
 * Connects a battle's view slots to the objects that draw it, play its sounds and clean up after
 * it. One process-wide services object fills both the sound and the teardown slot; Install builds
 * a new one each time, and an engine reset drops it.
 */
#include "App/Runtime/Battle/View/BattlePresentation.h"

#include <memory>

#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/BattlePrefabs.h"
#include "App/Runtime/Battle/View/CreateManager.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Battle {

namespace {
std::unique_ptr<BattleViewServices>& Slot() {
    // The holder is allocated once and never freed, so the reset hook can keep its address; a
    // reset empties it and Services refills it on demand.
    static std::unique_ptr<BattleViewServices>* slot = [] {
        auto* s = new std::unique_ptr<BattleViewServices>();
        Vell::Engine::AddResetHook([s] { s->reset(); });
        return s;
    }();
    return *slot;
}
}  // namespace

BattleViewServices& BattlePresentation::Services() {
    if (!Slot()) Slot() = std::make_unique<BattleViewServices>();
    return *Slot();
}

void BattlePresentation::Install(BattleViews& views, BattleCamera* camera, IBattleAudio* audio) {
    BattlePrefabs::Register();
    // Replaces any earlier services object, so hooks set on the old one are lost and callers must
    // add theirs after Install.
    Slot() = std::make_unique<BattleViewServices>(audio);
    BattleViewServices& s = *Slot();
    s.clearFloatingBars = [] { RoleController::ClearFloatingBars(); };
    s.clearEffectAssets = [] { RoleController::ClearEffectAssets(); };
    s.clearBattleResources = [] { Hepler::BattleObjectPoolManager::ClearBattleResources(); };
    views.createManager = CreateManager::Instance().get();
    views.popupText = &FFAllPopupText::Instance();
    views.camera = camera;
    views.sound = &s;
    views.teardown = &s;
}

void BattlePresentation::Uninstall(BattleViews& views) {
    // Only the slots are emptied; the services object stays until the next Install or engine
    // reset.
    views.Reset();
}

}  // namespace App::Runtime::Battle
