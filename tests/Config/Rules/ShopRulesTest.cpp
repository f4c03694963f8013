/*
 * Checks three kinds of shop lookup on tables built in memory: the pity window, the cost of a draw
 * and the VIP row. The pity and VIP lookups both take the last row whose threshold has been
 * reached and fall back on the first row below that; on an empty table the first gives 0 and the
 * second null. A cheats box is priced from its own row, an equipment box from the cost table by
 * step. Wallet supplies the test of what can be paid.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "App/Config/Rules/ShopRules.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::CardPoolType;
using cfg::LotteryType;
using RulesTest::Cost;
using RulesTest::TableOf;

// Each pair is the count already had, then the window that applies from that count on.
std::unique_ptr<cfg::Shop::EquipLotteryBaoDi> Pity(std::vector<std::pair<int, int>> rows) {
    std::vector<cfg::Shop::EquipLotteryBaoDiCfg> r(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        r[i].AlreadyBaoDiCount = rows[i].first;
        r[i].LotteryCount = rows[i].second;
    }
    return TableOf<cfg::Shop::EquipLotteryBaoDi>(r);
}

TEST(PityWindow, BelowBetweenAndAboveTheRows) {
    const auto table = Pity({{2, 50}, {5, 80}, {9, 120}});
    const struct {
        std::int32_t had;
        std::int32_t window;
    } cases[] = {{0, 50}, {1, 50}, {2, 50}, {4, 50}, {5, 80}, {8, 80}, {9, 120}, {500, 120}};
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::PityWindow(*table, c.had), c.window) << c.had;
    // A count of 5 selects the window of 80, and 30 draws already made leave 50.
    EXPECT_EQ(cfg::Rules::PityDrawsLeft(*table, 5, 30), 50);
}

TEST(PityWindow, EmptyTableLogsAndGivesNoWindow) {
    Vell::Log::ClearEntries();
    const auto table = Pity({});
    EXPECT_EQ(cfg::Rules::PityWindow(*table, 3), 0);
    EXPECT_FALSE(Vell::Log::Entries().empty());
}

struct Wallet {
    std::map<std::int32_t, std::int64_t> items;
    // The returned function keeps a pointer to this wallet, so the wallet must outlive it; the
    // tests hold it in a named local or use the function within the same call. An item missing
    // from the map counts as 0 held.
    cfg::Rules::Enough Enough() const {
        return [this](std::int32_t id, std::int64_t num) {
            const auto it = items.find(id);
            return (it == items.end() ? std::int64_t{0} : it->second) >= num;
        };
    }
};

TEST(DrawCost, PreferredWhenAffordableElseTheFallbackEvenIfUnaffordable) {
    cfg::Shop::CardPoolCfg box;
    box.Type = CardPoolType::CheatsPool;
    box.PrioritySingleCost = Cost(1, 1);
    box.SingleCost = Cost(9, 100);
    box.PriorityTenCost = Cost(1, 10);
    box.TenCost = Cost(9, 900);
    box.PriorityHundredCost = Cost(1, 100);
    box.HundredCost = Cost(9, 9000);
    const auto noEquip = TableOf<cfg::Shop::EquipLotteryCost>(std::vector<cfg::Shop::EquipLotteryCostCfg>{});
    // Ten of item 1 cover the preferred cost of one draw and of ten, but not the 100 asked for a
    // hundred draws. That case falls back to item 9, although none is held.
    const Wallet tickets{{{1, 10}}};
    const struct {
        LotteryType size;
        std::int32_t id;
        std::int64_t num;
    } cases[] = {{LotteryType::SingleLottery, 1, 1},
                 {LotteryType::TenLottery, 1, 10},
                 {LotteryType::HundredLottery, 9, 9000}};  // neither affordable
    for (const auto& c : cases) {
        const cfg::item::Simple* cost =
            cfg::Rules::DrawCost(&box, box.Type, c.size, noEquip.get(), 0, tickets.Enough());
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->Id, c.id);
        EXPECT_EQ(cost->Num, c.num);
    }
}

TEST(DrawCost, EquipmentBoxByStepWithGuardedLists) {
    std::vector<cfg::Shop::EquipLotteryCostCfg> rows(3);
    rows[0].Step = 1;
    rows[0].SingleCost.push_back(Cost(1, 1));
    rows[0].SingleCost.push_back(Cost(9, 100));
    rows[0].TenCost.push_back(Cost(1, 10));
    rows[0].TenCost.push_back(Cost(9, 1000));
    rows[1].Step = 2;
    rows[1].SingleCost.push_back(Cost(2, 1));  // no fallback
    rows[2].Step = 3;                          // no cost at all
    const auto costs = TableOf<cfg::Shop::EquipLotteryCost>(rows);
    cfg::Shop::CardPoolCfg box;
    box.Type = CardPoolType::EquipPool;
    const Wallet wallet{{{1, 5}}};
    const auto h = wallet.Enough();

    // The first cost in a list is the preferred one and the second its fallback. Five of item 1
    // pay for the single draw, but not the 10 asked for ten draws, so that call returns item 9.
    EXPECT_EQ(
        cfg::Rules::DrawCost(nullptr, CardPoolType::EquipPool, LotteryType::SingleLottery, costs.get(), 1, h)
            ->Id,
        1);
    EXPECT_EQ(
        cfg::Rules::DrawCost(nullptr, CardPoolType::EquipPool, LotteryType::TenLottery, costs.get(), 1, h)
            ->Id,
        9);
    // For an equipment box a hundred draws are priced from the ten-draw list, hence 1000 of item
    // 9.
    EXPECT_EQ(
        cfg::Rules::DrawCost(nullptr, CardPoolType::EquipPool, LotteryType::HundredLottery, costs.get(), 1, h)
            ->Num,
        1000);
    Vell::Log::ClearEntries();
    // Item 2 is not in the wallet and has no fallback behind it, yet the lone cost is still
    // returned.
    EXPECT_EQ(
        cfg::Rules::DrawCost(nullptr, CardPoolType::EquipPool, LotteryType::SingleLottery, costs.get(), 2, h)
            ->Id,
        2);
    EXPECT_EQ(
        cfg::Rules::DrawCost(nullptr, CardPoolType::EquipPool, LotteryType::TenLottery, costs.get(), 2, h),
        nullptr);
    EXPECT_EQ(
        cfg::Rules::DrawCost(nullptr, CardPoolType::EquipPool, LotteryType::SingleLottery, costs.get(), 7, h),
        nullptr);
    // Counts what the three calls since the clear have logged: a list with one cost, an empty
    // list, and step 7, which has no row.
    EXPECT_EQ(Vell::Log::Entries().size(), 3u);
}

std::unique_ptr<cfg::Shop::Privilege> Vip() {
    std::vector<cfg::Shop::PrivilegeCfg> rows(4);
    const int exp[] = {0, 100, 300, 600};
    const int equip[] = {11, 11, 12, 12};
    for (int i = 0; i < 4; ++i) {
        auto& r = rows[static_cast<std::size_t>(i)];
        r.Level = i;
        r.Exp = exp[i];
        r.EquipBoxPool = equip[i];
        r.CheatsBoxPool = 21 + i;
        r.PetBoxPool = 31;
    }
    return TableOf<cfg::Shop::Privilege>(rows);
}

TEST(Privilege, VipLevelIsTheLastRowReached) {
    const auto table = Vip();
    const struct {
        std::int64_t exp;
        std::int32_t level;
    } cases[] = {{-5, 0}, {0, 0}, {99, 0}, {100, 1}, {599, 2}, {600, 3}, {100000, 3}};
    // 599 is still below the 600 of level 3 and stays at level 2. The negative amount reaches no
    // threshold and takes the first row instead of null.
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::VipRow(*table, c.exp)->Level, c.level) << c.exp;
    const auto empty = TableOf<cfg::Shop::Privilege>(std::vector<cfg::Shop::PrivilegeCfg>{});
    EXPECT_EQ(cfg::Rules::VipRow(*empty, 10), nullptr);
}

}  // namespace
