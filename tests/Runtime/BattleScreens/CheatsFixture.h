#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/Tables.h"
#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "tests/Runtime/BattleScreens/ScreensFixture.h"
#include "tests/Support/FakePauseList.h"

namespace App::Runtime::BattleScreens::Test {

// A run as the cheat screens see it: its books, the offer, a real pause list
// and a log of purchases and rolls.
class FakeCheatsBattle final : public FakePauseList<BattleModes::IBaseBattleSystem>,
                               public BattleModes::IBattleCheatsShopCtrl {
public:
    void OpenNeedPauseView(std::type_index view) override {
        FakePauseList::OpenNeedPauseView(view);
        ++pauseCalls;
    }
    void CloseNeedPauseView(std::type_index view) override {
        FakePauseList::CloseNeedPauseView(view);
        ++pauseCalls;
    }

    std::vector<BattleModes::BattleCheats>& GetCheats() override { return own; }
    std::int64_t GetCheatsLimit() override { return limit; }
    bool IsShowChallengeStartTip() override { return false; }
    const std::vector<BattleModes::BattleSkillInfo*>& GetCommonSkill1() override { return noSkills; }
    BattleModes::BattleSkillInfo* GetHeroSkill() override { return heroSkill; }
    const std::vector<BattleModes::BattleSkillInfo*>& GetCommonSkill2() override { return noSkills; }
    Battle::Role* GetPlayer() override { return nullptr; }
    float GetChallengeTime() override { return 90; }
    bool IsShowExpStatus() override { return true; }
    std::string GetExpStatusText() override { return "Lv.3"; }
    float GetExpStatusValue() override { return 0.5f; }
    std::string ProcessTimeText() override { return "00:30"; }
    const std::string& ProcessTimeRatioText() override { return ratioText_; }
    int GetFetterNum(int partId) override;
    void Resume() override {}
    void Revive() override {}
    void CancelRevive() override {}
    Vell::Task<void> ExitBattle(bool) override { co_return; }
    bool IsBattleReady() const override { return ready; }
    std::pair<int, int> GetReviveTimes() override { return {0, 0}; }
    BattleModes::IBattleLevelUpPanelCtrl* GetLevelUpPanelCtrl() override { return nullptr; }
    BattleModes::IHurtStatisticsCtrl* GetHurtStatisticsCtrl() override { return nullptr; }
    int GetOenSkillLevel(int) override { return 0; }
    bool FetterIsCanUp(int fetterId) override {
        return std::find(canUp.begin(), canUp.end(), fetterId) != canUp.end();
    }
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return {}; }
    bool IsShowKillGoalBar() override { return false; }
    std::string GetBossHpTxtContent() override { return {}; }
    float GetBossHpFillAmount() override { return 0; }
    Battle::BattleRoleData GetHeroBattleRoleData(const AttrMap*) override { return {}; }

    int FreeRefreshCheatsAndSkillNum() const override { return 0; }
    const cfg::item::Simple* GetShopRefreshCost(BattleModes::RefreshShopType) override { return nullptr; }
    std::vector<int>& GetShopCheats() override { return offer; }
    std::vector<BattleModes::BattleCheats>& GetOwnCheats() override { return own; }
    bool BuyCheats(int id) override {
        bought.push_back(id);
        return buyAccepted;
    }
    Vell::Task<bool> RefreshShopCheats(bool isNeedCost) override {
        rolls.push_back(isNeedCost);
        if (isNeedCost && !paidRollPays) co_return false;
        if (!nextOffers.empty()) {
            offer = nextOffers.front();
            nextOffers.erase(nextOffers.begin());
        }
        co_return true;
    }
    int GetHeroLevel() override { return heroLevel; }
    bool AllCheatsIsFull() override { return full; }

    // A book of the table, with its run state.
    BattleModes::BattleCheats& Own(int id, int star, int num, int max);

    int pauseCalls = 0;
    std::vector<BattleModes::BattleCheats> own;
    std::vector<int> offer;
    std::vector<std::vector<int>> nextOffers;
    std::vector<int> bought;
    std::vector<bool> rolls;
    std::vector<int> canUp;
    std::vector<BattleModes::BattleSkillInfo*> noSkills;
    BattleModes::BattleSkillInfo* heroSkill = nullptr;
    std::int64_t limit = 3;
    int heroLevel = 2;
    bool ready = true, full = false, buyAccepted = true, paidRollPays = true;
    std::string ratioText_ = "25%";
};

// The shipped design data with some blocks replaced.
std::shared_ptr<cfg::Tables> ShippedTablesWith(const std::map<std::string, cfg::Bytes>& blocks);

// The shipped design data with a small set of books: fetter 100 of steps 2,
// 4 and 6, fetter 200 of step 2 and fetter 300 of step 1.
//   11 (R, attack): 100, 200    12 (N, HP): 100, 300    13 (SR): 300, 100
//   14 (N, HP): 200, 300        15 (N): 100, 200
//   16 (SSR, HP): 300, 200      17 (UR, HP): 300, 200
class CheatsFixture : public ScreensFixture {
protected:
    void SetUp() override;
    static bool Grey(const Vell::Ref<Vell::GameObject>& node);
    // What a shown effect node plays, as "PGFX_122 loop" or "PGFX_125 once"; empty otherwise.
    static std::string Playing(const Vell::Ref<Vell::GameObject>& fx);
};

}  // namespace App::Runtime::BattleScreens::Test
