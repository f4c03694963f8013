#pragma once
#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Vell/Async/Task.h"
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {
class Logic;
class Role;
}  // namespace App::Runtime::Battle

namespace App::Runtime::BattleModes {

class IBattleCheatsShopCtrl;
class IBattleSkillShopCtrl;

// The level-up panel of a battle: offers the picks the run has earned.
class IBattleLevelUpPanelCtrl {
public:
    virtual ~IBattleLevelUpPanelCtrl() = default;
    virtual void Init(class IBaseBattleSystem& battle, IBattleCheatsShopCtrl& cheats,
                      IBattleSkillShopCtrl& skills) = 0;
    // Once per battle tick.
    virtual void Update(Vell::FP fixedDeltaTime) = 0;
    virtual void Disable() = 0;
    // The battle's own bus is there once its scene has loaded: heard from then on.
    virtual void Listen(Battle::Logic&) {}
};

// The damage statistics of a battle.
class IHurtStatisticsCtrl {
public:
    virtual ~IHurtStatisticsCtrl() = default;
    virtual void Init(class IBaseBattleSystem& battle) = 0;
    virtual void Disable() = 0;
};

// What every battle screen asks of the running battle mode.
class IBaseBattleSystem : public Common::IBaseBattleSystem {
public:
    using AttrMap = std::vector<std::pair<cfg::Role::AttrType, std::int64_t>>;

    virtual std::vector<BattleCheats>& GetCheats() = 0;
    virtual std::int64_t GetCheatsLimit() = 0;
    virtual bool IsShowChallengeStartTip() = 0;
    virtual const std::vector<BattleSkillInfo*>& GetCommonSkill1() = 0;
    virtual BattleSkillInfo* GetHeroSkill() = 0;
    virtual const std::vector<BattleSkillInfo*>& GetCommonSkill2() = 0;
    // OpenNeedPauseView and CloseNeedPauseView come from the shared face.
    virtual const std::vector<std::type_index>& GetNeedPauseView() const = 0;
    virtual Battle::Role* GetPlayer() = 0;
    virtual float GetChallengeTime() = 0;
    virtual bool IsShowExpStatus() = 0;
    virtual std::string GetExpStatusText() = 0;
    virtual float GetExpStatusValue() = 0;
    virtual std::string ProcessTimeText() = 0;
    virtual const std::string& ProcessTimeRatioText() = 0;
    virtual int GetFetterNum(int partId) = 0;
    virtual void Resume() = 0;
    virtual void Revive() = 0;
    virtual void CancelRevive() = 0;
    virtual Vell::Task<void> ExitBattle(bool IsContinueBattle) = 0;
    virtual bool IsBattleReady() const = 0;
    virtual std::pair<int, int> GetReviveTimes() = 0;
    virtual IBattleLevelUpPanelCtrl* GetLevelUpPanelCtrl() = 0;
    virtual IHurtStatisticsCtrl* GetHurtStatisticsCtrl() = 0;
    virtual int GetOenSkillLevel(int skillGroupId) = 0;
    virtual bool FetterIsCanUp(int fetterId) = 0;
    virtual bool IsShowChallengeGoal() = 0;
    virtual std::string GetChallengeGoalContent() = 0;
    virtual bool IsShowKillGoalBar() = 0;
    virtual std::string GetBossHpTxtContent() = 0;
    virtual float GetBossHpFillAmount() = 0;
    // `enhances` may be null.
    virtual Battle::BattleRoleData GetHeroBattleRoleData(const AttrMap* enhances) = 0;
};

}  // namespace App::Runtime::BattleModes
