/*
 * Answers the battle interface from public fields where a test needs a say, and with fixed neutral
 * values elsewhere. A test writes a field and the next getter call reads it, with nothing cached
 * in between. The cheat list is handed out as a mutable reference to the field itself, so a change
 * made by a screen shows up in the test. Pausing comes from the base class; resuming, reviving and
 * exiting leave the fields as they are.
 */
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "tests/Support/FakePauseList.h"

namespace App::Runtime::BattleScreens::Test {

// A running battle mode whose every answer is a field: the fakes of the pick,
// shop, cheat and statistics screens set what their tests read.
class FakeBattleSystem : public FakePauseList<BattleModes::IBaseBattleSystem> {
public:
    std::vector<BattleModes::BattleCheats>& GetCheats() override { return cheats; }
    std::int64_t GetCheatsLimit() override { return cheatsLimit; }
    bool IsShowChallengeStartTip() override { return false; }
    const std::vector<BattleModes::BattleSkillInfo*>& GetCommonSkill1() override { return common1; }
    BattleModes::BattleSkillInfo* GetHeroSkill() override { return heroSkill; }
    const std::vector<BattleModes::BattleSkillInfo*>& GetCommonSkill2() override { return common2; }
    Battle::Role* GetPlayer() override { return nullptr; }
    float GetChallengeTime() override { return 90; }
    bool IsShowExpStatus() override { return showExp; }
    std::string GetExpStatusText() override { return expText; }
    float GetExpStatusValue() override { return expValue; }
    std::string ProcessTimeText() override { return timeText; }
    const std::string& ProcessTimeRatioText() override { return ratioText_; }
    int GetFetterNum(int) override { return 0; }
    void Resume() override {}
    void Revive() override {}
    void CancelRevive() override {}
    Vell::Task<void> ExitBattle(bool) override { co_return; }
    bool IsBattleReady() const override { return ready; }
    std::pair<int, int> GetReviveTimes() override { return {0, 0}; }
    BattleModes::IBattleLevelUpPanelCtrl* GetLevelUpPanelCtrl() override { return panel; }
    BattleModes::IHurtStatisticsCtrl* GetHurtStatisticsCtrl() override { return hurt; }
    // Checks before indexing, because operator[] on a map would insert a zero entry for an unknown
    // group: with levels {3: 2}, group 3 gives 2, group 4 gives 0 and the map still has one entry.
    int GetOenSkillLevel(int group) override { return levels.contains(group) ? levels[group] : 0; }
    bool FetterIsCanUp(int fetterId) override {
        return std::find(canUp.begin(), canUp.end(), fetterId) != canUp.end();
    }
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return {}; }
    bool IsShowKillGoalBar() override { return false; }
    std::string GetBossHpTxtContent() override { return {}; }
    float GetBossHpFillAmount() override { return 0; }
    Battle::BattleRoleData GetHeroBattleRoleData(const AttrMap*) override { return {}; }

    std::vector<BattleModes::BattleCheats> cheats;
    std::int64_t cheatsLimit = 6;
    // Raw pointers that this class never frees: the test owns the skills and must keep them alive
    // while a screen can read them. The same holds for heroSkill, panel and hurt, which are null
    // until set.
    std::vector<BattleModes::BattleSkillInfo*> common1, common2;
    BattleModes::BattleSkillInfo* heroSkill = nullptr;
    std::map<int, int> levels;
    std::vector<int> canUp;
    BattleModes::IBattleLevelUpPanelCtrl* panel = nullptr;
    BattleModes::IHurtStatisticsCtrl* hurt = nullptr;
    bool ready = true, showExp = false;
    std::string expText, timeText;
    float expValue = 0;
    // Has to be a member, since ProcessTimeRatioText returns a reference to it.
    std::string ratioText_;
};

}  // namespace App::Runtime::BattleScreens::Test
