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
#include "tests/Runtime/BattleScreens/ScreensFixture.h"
#include "tests/Support/FakeBattleSystem.h"

namespace App::Runtime::BattleScreens::Test {

// A run as the cheat screens see it: its books, the offer, a real pause list
// and a log of purchases and rolls.
class FakeCheatsBattle final : public FakeBattleSystem, public BattleModes::IBattleCheatsShopCtrl {
public:
    void OpenNeedPauseView(std::type_index view) override {
        FakeBattleSystem::OpenNeedPauseView(view);
        ++pauseCalls;
    }
    void CloseNeedPauseView(std::type_index view) override {
        FakeBattleSystem::CloseNeedPauseView(view);
        ++pauseCalls;
    }

    FakeCheatsBattle() {
        cheatsLimit = 3;
        showExp = true;
        expText = "Lv.3";
        expValue = 0.5f;
        timeText = "00:30";
        ratioText_ = "25%";
    }
    int GetFetterNum(int partId) override;

    int FreeRefreshCheatsAndSkillNum() const override { return 0; }
    const cfg::item::Simple* GetShopRefreshCost(BattleModes::RefreshShopType) override { return nullptr; }
    std::vector<int>& GetShopCheats() override { return offer; }
    std::vector<BattleModes::BattleCheats>& GetOwnCheats() override { return cheats; }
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
    // The books the run holds (the battle's own cheats).
    std::vector<BattleModes::BattleCheats>& own = cheats;
    std::vector<int> offer;
    std::vector<std::vector<int>> nextOffers;
    std::vector<int> bought;
    std::vector<bool> rolls;
    int heroLevel = 2;
    bool full = false, buyAccepted = true, paidRollPays = true;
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
