#pragma once
#include <string>

#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle {
class Logic;
}

namespace App::Runtime::BattleModes {

class IBaseBattleSystem;

// The scenes and screens a battle mode loads, opens and closes around a
// battle. BattleSceneHost is the game's; tests record the calls.
class IBattleSceneHost : public Oru::Core::Architecture::IUtility {
public:
    // Adds the battle scene to the open one and loads the level background
    // `sceneName`; yields the scene driver's simulation.
    virtual Vell::Task<Battle::Logic*> LoadBattleScene(std::string sceneName) = 0;
    // Closes every screen but the developer, waiting and (when `keepGuide`) guide ones.
    virtual void CloseAllViews(bool keepGuide) = 0;
    virtual void OpenBattleView(IBaseBattleSystem& battle) = 0;
    virtual Vell::Task<void> InitBattleFonts() = 0;
    virtual void KillAllTweens() = 0;
    virtual void CleanUpMemory() = 0;
    virtual Vell::Task<void> OpenCommonView() = 0;
    virtual void OpenMainView() = 0;
    virtual Vell::Task<void> UnloadBattleScene() = 0;
    virtual void ReclaimMemory() = 0;
};

// Loads the battle scene "FFBattle" on top of the open one (its driver is
// built in code) and opens the screens through the progression hooks.
class BattleSceneHost final : public IBattleSceneHost {
public:
    Vell::Task<Battle::Logic*> LoadBattleScene(std::string sceneName) override;
    void CloseAllViews(bool keepGuide) override;
    void OpenBattleView(IBaseBattleSystem& battle) override;
    Vell::Task<void> InitBattleFonts() override;
    void KillAllTweens() override;
    void CleanUpMemory() override;
    Vell::Task<void> OpenCommonView() override;
    void OpenMainView() override;
    Vell::Task<void> UnloadBattleScene() override;
    void ReclaimMemory() override {}

private:
    Vell::SceneInstance _sceneInstance;
    Vell::Ref<Vell::GameObject> root_;
};

}  // namespace App::Runtime::BattleModes
