#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "tests/Support/FakePauseList.h"

namespace App::Runtime::BattleScreens::Test {

// A run of a chapter battle as the pick, shop and statistics screens read it:
// a real pause list, skill slots and levels, offers and a log of purchases.
class FakeRunBattle : public FakePauseList<BattleModes::IBaseBattleSystem>,
                      public BattleModes::IBattleSkillShopCtrl,
                      public BattleModes::IEliteBoxCtrl {
public:
    std::vector<BattleModes::BattleCheats>& GetCheats() override { return cheats; }
    std::int64_t GetCheatsLimit() override { return 6; }
    bool IsShowChallengeStartTip() override { return false; }
    const std::vector<BattleModes::BattleSkillInfo*>& GetCommonSkill1() override { return common1; }
    BattleModes::BattleSkillInfo* GetHeroSkill() override { return &hero; }
    const std::vector<BattleModes::BattleSkillInfo*>& GetCommonSkill2() override { return common2; }
    Battle::Role* GetPlayer() override { return nullptr; }
    float GetChallengeTime() override { return 90; }
    bool IsShowExpStatus() override { return false; }
    std::string GetExpStatusText() override { return {}; }
    float GetExpStatusValue() override { return 0; }
    std::string ProcessTimeText() override { return {}; }
    const std::string& ProcessTimeRatioText() override { return ratioText_; }
    int GetFetterNum(int) override { return 0; }
    void Resume() override {}
    void Revive() override {}
    void CancelRevive() override {}
    Vell::Task<void> ExitBattle(bool) override { co_return; }
    bool IsBattleReady() const override { return true; }
    std::pair<int, int> GetReviveTimes() override { return {0, 0}; }
    BattleModes::IBattleLevelUpPanelCtrl* GetLevelUpPanelCtrl() override { return panel; }
    BattleModes::IHurtStatisticsCtrl* GetHurtStatisticsCtrl() override { return hurt; }
    int GetOenSkillLevel(int group) override { return levels.contains(group) ? levels[group] : 0; }
    bool FetterIsCanUp(int) override { return false; }
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return {}; }
    bool IsShowKillGoalBar() override { return false; }
    std::string GetBossHpTxtContent() override { return {}; }
    float GetBossHpFillAmount() override { return 0; }
    Battle::BattleRoleData GetHeroBattleRoleData(const AttrMap*) override { return {}; }

    int FreeRefreshCheatsAndSkillNum() const override { return freeRefreshes; }
    const cfg::item::Simple* GetShopRefreshCost(BattleModes::RefreshShopType) override { return cost; }
    Vell::Task<bool> RefreshShopSkill(bool isNeedCost) override {
        log.push_back(isNeedCost ? "RefreshShopSkill(paid)" : "RefreshShopSkill(free)");
        if (!rolls.empty()) {
            offer = rolls.front();
            rolls.erase(rolls.begin());
        }
        co_return rollSucceeds;
    }
    bool BuySkill(int id) override {
        log.push_back("BuySkill(" + std::to_string(id) + ")");
        return buySucceeds;
    }
    std::vector<int>& GetShopSkills() override { return offer; }
    int GetSkillLevelStep() override { return 2; }

    std::vector<int>& GetBoxCheats() override { return box; }
    std::vector<BattleModes::BattleCheats>& GetOwnCheats() override { return cheats; }
    void RefreshEliteBox() override {
        log.push_back("RefreshEliteBox");
        if (!boxes.empty()) {
            box = boxes.front();
            boxes.erase(boxes.begin());
        }
    }
    void GetBoxReward() override {
        log.push_back("GetBoxReward");
        box.clear();
    }

    std::vector<std::string> log;
    std::vector<BattleModes::BattleCheats> cheats;
    std::vector<BattleModes::BattleSkillInfo*> common1, common2;
    BattleModes::BattleSkillInfo hero;
    std::map<int, int> levels;
    BattleModes::IBattleLevelUpPanelCtrl* panel = nullptr;
    BattleModes::IHurtStatisticsCtrl* hurt = nullptr;
    int freeRefreshes = 0;
    const cfg::item::Simple* cost = nullptr;
    // Each roll takes the next of these as the offer.
    std::vector<std::vector<int>> rolls;
    std::vector<int> offer;
    // The elite box, and what each draw of it brings.
    std::vector<int> box;
    std::vector<std::vector<int>> boxes;
    bool rollSucceeds = true, buySucceeds = true;
    std::string ratioText_;
};

}  // namespace App::Runtime::BattleScreens::Test
