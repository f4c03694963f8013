/*
 * Ties a Logic to the scene component on the same game object and starts local battles on a Logic.
 * Awake builds the Logic and links driver, component and Logic by raw pointers, so Awake has to
 * run before Start, which hands that Logic to the camera. OnDestroy takes the Logic back from
 * camera and component while the driver still owns it. Background loads pass through, and a
 * missing background counts as loaded at once.
 */
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"

#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

FFBattleDriver::~FFBattleDriver() {
    // A later driver's Awake may have replaced Instance; its statics must survive this one's end.
    if (Instance == this) {
        Instance = nullptr;
        BattleScene = nullptr;
    }
}

void FFBattleDriver::Awake() {
    Instance = this;
    Logic = std::make_unique<Battle::Logic>();
    // With no such component, both BattleInstance and BattleScene end up null.
    Vell::Ref<Battle::BattleInstance> scene = gameObject()->GetComponent<Battle::BattleInstance>();
    BattleInstance = scene.IsSet() ? scene.get() : nullptr;
    BattleScene = BattleInstance;
    Logic->BattleInstance = BattleInstance;
    if (BattleInstance != nullptr) {
        BattleInstance->Logic = Logic.get();
        BattleInstance->GameRuler = this;
    }
    InitDevice();
    Logic->Random().Srand(1);
    if (Logic->Views().camera != nullptr) Logic->Views().camera->SetFollowModeFF();
    Logic->BattleMode = BattleMode::FFBattle;
    barTrans = Vell::GameObject::Find("SceneLoader");
}

void FFBattleDriver::InitDevice() {
    if (BattleInstance != nullptr) BattleInstance->InitDevice();
}

void FFBattleDriver::Start() {
    if (Logic->Views().camera != nullptr) Logic->Views().camera->SetInFFBattle(Logic.get());
}

void FFBattleDriver::LoadBattleScene(const std::string& bgName, std::function<void()> loadDoneAction) {
    if (background != nullptr) {
        background->LoadBattleScene(bgName, std::move(loadDoneAction));
    } else if (loadDoneAction) {
        // Runs before this call returns, so callers must be ready for the callback immediately.
        loadDoneAction();
    }
}

void FFBattleDriver::DelScene() {
    if (background != nullptr) background->DelScene();
}

void FFBattleDriver::ClearResources() {
    if (background != nullptr) background->Destroy();
    battleRoles.clear();
    Started = false;
}

void FFBattleDriver::OnDestroy() {
    ClearResources();
    // The camera may outlive this battle; its own views are the ones Start
    // handed the battle to, whichever battle is bound now.
    if (IBattleCamera* camera = Logic ? Logic->Context().views.camera : nullptr)
        camera->LeaveFFBattle(Logic.get());
    // Unbinds only its own Logic; a component already pointed at another keeps it.
    if (BattleInstance != nullptr && BattleInstance->Logic == Logic.get()) BattleInstance->Logic = nullptr;
    if (Instance == this) {
        Instance = nullptr;
        BattleScene = nullptr;
    }
}

void BattleManager::StartLocalBattle(Battle::Logic& logic, int randSeed) {
    Vell::Log::Info("BattleManager StartFFBattle!");
    // The reset goes first so it cannot undo the seed, modes and round set below.
    logic.ResetBattleState();
    logic.SetRandomSeed(randSeed);
    logic.BattleMode = BattleMode::FFBattle;
    logic.BattleRunMode = BattleRunMode::LocalMode;
    logic.CombatConfig = nullptr;
    logic.CurrRoundId = 0;
    logic.InitHeroList(false, true);
    logic.PostInitProcess(false, nullptr, nullptr);
    if (logic.Views().camera != nullptr) {
        logic.Views().camera->SetFollowModeFF();
        logic.Views().camera->SetCameraCanSwipe(false);
    }
    logic.StartFFBattle();
}

}  // namespace App::Runtime::Battle
