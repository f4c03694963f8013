#include <memory>
#include <stdexcept>

#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/BattleModes/IBattleSceneHost.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Async/Tween.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Scene.h"

namespace App::Runtime::BattleModes {

namespace {

constexpr const char* kBattleSceneName = "FFBattle";

// The scene asset holds nothing of its own: loading it builds the driver (the
// drawn scene when the game installed it) inside the new scene, so unloading
// the scene takes all of it.
void AddBattleScene() {
    if (Vell::SceneManager::HasScene(kBattleSceneName)) return;
    Vell::SceneManager::AddScene(kBattleSceneName, [] {
        if (Hooks().makeBattleScene) {
            Hooks().makeBattleScene();
            return;
        }
        Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create(kBattleSceneName);
        root->AddComponent<Battle::BattleInstance>();
        root->AddComponent<Battle::FFBattleDriver>();
    });
}

Vell::Ref<Vell::GameObject> DriverRoot(const Vell::Scene& scene) {
    for (const Vell::Ref<Vell::GameObject>& root : scene.GetRootGameObjects())
        if (root.IsAlive() && root->GetComponent<Battle::FFBattleDriver>().IsAlive()) return root;
    return {};
}

}  // namespace

Vell::Task<Battle::Logic*> BattleSceneHost::LoadBattleScene(std::string sceneName) {
    using Oru::Core::Manager::ResManager;
    // A scene left over from a battle that failed on its way out goes first.
    if (_sceneInstance.scene.IsValid()) Vell::SceneManager::UnloadScene(_sceneInstance.scene);
    _sceneInstance = {};
    root_ = {};
    AddBattleScene();
    const auto load = ResManager::LoadSceneAsync(kBattleSceneName, Vell::LoadSceneMode::Additive, true, 100);
    co_await load;
    if (load.Status() != Vell::AsyncOperationStatus::Succeeded)
        throw std::runtime_error(load.OperationException());
    _sceneInstance = load.Result();
    root_ = DriverRoot(_sceneInstance.scene);
    if (!root_.IsAlive()) throw std::runtime_error("the battle scene has no driver");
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
    using Oru::Core::Manager::ResManager;
    // The driver's tree goes first, in one piece, so that the role views let
    // go of their roles before the simulation that holds them is freed.
    if (root_.IsAlive()) Vell::Object::Destroy(root_);
    root_ = {};
    const Vell::SceneInstance scene = _sceneInstance;
    _sceneInstance = {};
    if (!scene.scene.IsValid()) co_return;
    const auto unload = ResManager::UnloadSceneAsync(scene, true);
    co_await unload;
    if (unload.Status() != Vell::AsyncOperationStatus::Succeeded)
        throw std::runtime_error(unload.OperationException());
}

}  // namespace App::Runtime::BattleModes
