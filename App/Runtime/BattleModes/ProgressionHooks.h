#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle::Controllers {
class BattleDropRewardCtrl;
}

namespace App::Runtime::Model {
struct BattleSkillInfo;
}

namespace App::Runtime::BattleModes {

class IBaseBattleSystem;
using Model::BattleSkillInfo;
class IBattleLevelUpPanelCtrl;
class IHurtStatisticsCtrl;
class IBattleCheatsShopCtrl;
class IBattleSkillShopCtrl;

// What progression opens or asks of screens and features that are built
// elsewhere. Each is empty until its owner installs it; progression then goes
// on as if the screen had closed at once.
struct ProgressionHooks {
    // The function-unlock popup; it clears ChapterSystem::IsShowFunctionLockView when it closes.
    std::function<void(const cfg::Chapter::MainViewLockBtnCfg&)> openUnlockFunctionView;
    std::function<bool()> isMainViewOpen;
    // The tutorial guide of a design id; the task ends once the guide has run.
    std::function<Vell::Task<void>(std::int32_t guideId)> runDesignGuide;
    // The store-rating offer after a new highest chapter, and whether it is up.
    std::function<Vell::Task<void>(std::int32_t chapterid)> autoOpenIosScoreRewardView;
    std::function<bool()> isShowIosScoreRewardView;
    // The hero as the growth features build it for a battle.
    std::function<Battle::BattleRoleData()> battleHero;
    // The battle screen's boss warning; it calls `shown` once it has been shown.
    std::function<void(std::function<void()> shown)> showBossWarning;
    // The battle result screen over `battle`, opened once the result's reply
    // has come; leaving it exits the battle.
    std::function<void(IBaseBattleSystem& battle, bool victory)> openBattleResult;
    // The drawn battle scene's root, which carries the scene component and the
    // driver; a headless scene when empty.
    std::function<Vell::Ref<Vell::GameObject>()> makeBattleScene;
    // The battle screen over a mode that has loaded its scene.
    std::function<void(IBaseBattleSystem&)> openBattleView;
    // Closes every screen but the developer, waiting and (with `keepGuide`) guide ones.
    std::function<void(bool keepGuide)> closeAllViews;
    // The common frame and the main screen, opened when a battle is left.
    std::function<Vell::Task<void>()> openCommonView;
    std::function<void()> openMainView;
    // The controllers a battle mode creates with itself, from the battle views.
    std::function<std::unique_ptr<IBattleLevelUpPanelCtrl>()> makeLevelUpPanel;
    std::function<std::unique_ptr<Battle::Controllers::BattleDropRewardCtrl>()> makeDropRewardCtrl;
    std::function<std::unique_ptr<IHurtStatisticsCtrl>()> makeHurtStatistics;
    // The damage statistics of a battle, for screens below the battle screens.
    std::function<void(IBaseBattleSystem&)> openHurtStatistics;
    // The skill tips a battle skill slot opens, from the battle screens.
    std::function<void(IBaseBattleSystem&)> openExclusiveSkillTip;
    std::function<void(BattleSkillInfo&, IBaseBattleSystem&)> openCommonSkillTip;
    // Who answers a cheat or skill pick where no battle view offers it: it
    // calls `choose` with an id of the offer, now or in a later frame.
    std::function<void(IBattleCheatsShopCtrl&, std::function<void(int id)> choose)> cheatPickResponder;
    std::function<void(IBattleSkillShopCtrl&, std::function<void(int id)> choose)> skillPickResponder;
};

// Reset with the engine, so each test starts without hooks.
ProgressionHooks& Hooks();

}  // namespace App::Runtime::BattleModes
