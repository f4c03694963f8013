#include <memory>

#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/BattleModes/IBattleSceneHost.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "Vell/Async/Tween.h"
#include "Vell/Async/Waits.h"

namespace App::Runtime::BattleModes {

BattleSceneHost::~BattleSceneHost() {
    if (root_.IsAlive()) Vell::Object::Destroy(root_);
}

Vell::Task<Battle::Logic*> BattleSceneHost::LoadBattleScene(std::string sceneName) {
    if (root_.IsAlive()) Vell::Object::Destroy(root_);
    if (Hooks().makeBattleScene) {
        root_ = Hooks().makeBattleScene();
    } else {
        root_ = Vell::GameObject::Create("FFBattle");
        root_->AddComponent<Battle::BattleInstance>();
        root_->AddComponent<Battle::FFBattleDriver>();
    }
    Battle::FFBattleDriver* driver = root_->GetComponent<Battle::FFBattleDriver>().get();
    auto loaded = std::make_shared<bool>(false);
    driver->LoadBattleScene(sceneName, [loaded] { *loaded = true; });
    if (!*loaded) {
        std::function<bool()> done = [loaded] { return *loaded; };
        co_await Vell::WaitUntil(std::move(done));
    }
    co_return root_.IsAlive() ? driver->Logic.get() : nullptr;
}

void BattleSceneHost::CloseAllViews(bool keepGuide) {
    if (Hooks().closeAllViews) Hooks().closeAllViews(keepGuide);
}

void BattleSceneHost::OpenBattleView(IBaseBattleSystem& battle) {
    if (Hooks().openBattleView) Hooks().openBattleView(battle);
}

Vell::Task<void> BattleSceneHost::InitBattleFonts() {
    if (!root_.IsAlive()) co_return;
    const Vell::Ref<Battle::BattleInstance> scene = root_->GetComponent<Battle::BattleInstance>();
    if (scene.IsAlive()) co_await scene->InitBattleFonts();
}

void BattleSceneHost::KillAllTweens() {
    Vell::Tween::KillEvery(true);
}

void BattleSceneHost::CleanUpMemory() {
    if (!root_.IsAlive()) return;
    if (auto scene = root_->GetComponent<Battle::BattleInstance>(); scene.IsAlive()) scene->CleanUpMemory();
}

Vell::Task<void> BattleSceneHost::OpenCommonView() {
    if (Hooks().openCommonView) co_await Hooks().openCommonView();
}

void BattleSceneHost::OpenMainView() {
    if (Hooks().openMainView) Hooks().openMainView();
}

Vell::Task<void> BattleSceneHost::UnloadBattleScene() {
    if (root_.IsAlive()) Vell::Object::Destroy(root_);
    root_ = {};
    co_return;
}

}  // namespace App::Runtime::BattleModes
