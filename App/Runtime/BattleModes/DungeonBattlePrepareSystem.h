#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareEvents.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleModes/IDungeonBattleSystem.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::BattleModes {

// Applies the player's pre-battle picks of cheats and skills to the shared
// prepare model, within the mode's budgets. Nothing reaches the server here:
// the mode stores the picks when a sub-screen closes.
class DungeonBattlePrepareSystem : public Oru::Core::Architecture::AbstractSystem, public Common::IClearData {
public:
    IDungeonBattleSystem* DungeonBattleSystem = nullptr;
    IBaseBattleSystem* BaseBattleSystem = nullptr;

    // Resolves true unless a later preparation started while this one was awaited.
    Vell::Task<bool> InitData(IDungeonBattleSystem* dungeonBattleSystem, IBaseBattleSystem* baseBattleSystem);

    // The (fetter id, level index) pairs reached now and not before; the
    // reached levels become the active ones.
    std::vector<std::pair<int, int>> CheckAndAddFetter(const std::vector<BattleCheats>& cheats);
    static void ShowAddCheatsToast(const std::vector<std::pair<int, int>>& list);
    static int GetFetterNum(const std::vector<BattleCheats>& cheats, int partId);
    static std::string GetAttrName(int type);

    const std::set<std::string>& ActiveFetter() const { return activeFetter; }
    DungeonBattlePrepareModel* Model() const { return model_; }

    // IClearData
    void ClearData() override;

protected:
    void OnInit() override;

private:
    void OnDungeonPrepareBattlCheats(const DungeonPrepareBattlCheatsEvent& e);
    void OnDungeonPrepareUnBattlCheats(const DungeonPrepareUnBattlCheatsEvent& e);
    void OnDungeonPrepareBattlSkill(const DungeonPrepareBattlSkillEvent& e);
    void DungeonPrepareUnBattlSkill(const DungeonPrepareUnBattlSkillEvent& e);
    // Row 1's super skill of this family back to its level-3 base skill; false when there is none to revert.
    bool RevertSuperSkill(int family);

    DungeonBattlePrepareModel* model_ = nullptr;
    std::set<std::string> activeFetter;
    unsigned preparation_ = 0;
    Common::Subscriptions subscriptions_;
};

// Starts a preparation: the mode fills the prepare model, then the callback
// runs (it opens the prepare screen or starts the battle).
class InitDungeonPrepareCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    InitDungeonPrepareCommand(IDungeonBattleSystem* dungeonBattleSystem, IBaseBattleSystem* baseBattleSystem,
                              std::function<void()> callBack = {})
        : DungeonBattleSystem(dungeonBattleSystem),
          BaseBattleSystem(baseBattleSystem),
          CallBack(std::move(callBack)) {}

    IDungeonBattleSystem* DungeonBattleSystem;
    IBaseBattleSystem* BaseBattleSystem;
    std::function<void()> CallBack;

protected:
    void OnExecute() override;
};

}  // namespace App::Runtime::BattleModes
