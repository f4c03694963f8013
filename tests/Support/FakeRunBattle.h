#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "tests/Support/FakeBattleSystem.h"

namespace App::Runtime::BattleScreens::Test {

// A run of a chapter battle as the pick, shop and statistics screens read it:
// a real pause list, skill slots and levels, offers and a log of purchases.
class FakeRunBattle : public FakeBattleSystem,
                      public BattleModes::IBattleSkillShopCtrl,
                      public BattleModes::IEliteBoxCtrl {
public:
    FakeRunBattle() { heroSkill = &hero; }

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
    BattleModes::BattleSkillInfo hero;
    int freeRefreshes = 0;
    const cfg::item::Simple* cost = nullptr;
    // Each roll takes the next of these as the offer.
    std::vector<std::vector<int>> rolls;
    std::vector<int> offer;
    // The elite box, and what each draw of it brings.
    std::vector<int> box;
    std::vector<std::vector<int>> boxes;
    bool rollSucceeds = true, buySucceeds = true;
};

}  // namespace App::Runtime::BattleScreens::Test
