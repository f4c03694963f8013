#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/WaveRules.h"
#include "App/Runtime/Progression/ChapterMonsterGrowup.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

using cfg::Rules::kBattleTickMs;
using RulesTest::TableOf;

struct Case {
    std::int32_t chapter;
    std::int64_t timeMs;
    std::int64_t attack;
    std::int64_t hp;
};

// The battle clock, in seconds, at `timeMs`.
Vell::FP At(std::int64_t timeMs) {
    return Vell::FP::FromInt64(timeMs) / Vell::FP(1000);
}

// The totals after ticking the battle clock up to `timeMs`.
ChapterMonsterGrowup GrownTo(IMonsterGrowupCfg& table, const Case& c) {
    ChapterMonsterGrowup g;
    g.Init(c.chapter, table);
    for (std::int64_t t = 0; t <= c.timeMs; t += kBattleTickMs) g.UpdateCurr(At(t));
    g.UpdateCurr(At(c.timeMs));
    return g;
}

TEST(ChapterMonsterGrowup, NormalRowsAddTheirGrowthOncePerRowByTheChaptersStep) {
    std::vector<cfg::Combat::FFMonsterGrowupCfg> rows(2);
    rows[0].Id = 1, rows[0].TimeRage = {0, 60}, rows[0].AttkBaseGrowup = 9999;  // never added
    rows[1].Id = 2, rows[1].TimeRage = {60, 120};
    rows[1].AttkBaseGrowup = 500, rows[1].AttkCahpterGrowup = 300;
    rows[1].HpBaseGrowup = 1000, rows[1].HpCahpterGrowup = 100;
    const auto table = TableOf<cfg::Combat::FFMonsterGrowup>(rows);
    CommonMonsterGrowupCfg cfg(*table);
    for (const Case& c :
         {Case{3, 59000, 10000, 10000}, Case{3, 60034, 10500, 11000}, Case{5, 60034, 10500, 11000},
          Case{6, 60034, 10800, 11100}, Case{12, 60034, 11100, 11200}, Case{12, 130000, 11100, 11200}}) {
        const ChapterMonsterGrowup g = GrownTo(cfg, c);
        EXPECT_EQ(g.GetTotalMonsterAttackGrowup(), c.attack) << c.chapter << " at " << c.timeMs;
        EXPECT_EQ(g.GetTotalMonsterHpGrowup(), c.hp) << c.chapter << " at " << c.timeMs;
    }
}

TEST(ChapterMonsterGrowup, EliteRowsAreEnteredOnlyStrictlyInsideTheirWindow) {
    std::vector<cfg::EliteMonsterGrowupCfg> rows(3);
    for (int i = 0; i < 3; ++i) rows[static_cast<std::size_t>(i)].Id = i + 1;
    rows[0].TimeRage = {0, 60};
    rows[0].AttkBaseGrowup = 9999;  // the first row is never added
    rows[1].TimeRage = {70, 120};   // a gap from 60 to 70
    rows[1].AttkBaseGrowup = 500, rows[1].AttkCahpterGrowup = 100;
    rows[1].HpBaseGrowup = 200;
    rows[2].TimeRage = {120, 200};
    rows[2].AttkBaseGrowup = 1;
    const auto table = TableOf<cfg::EliteMonsterGrowup>(rows);
    EliteMonsterGrowupCfg cfg(*table);
    for (const Case& c : {
             Case{12, 60000, 10000, 10000},  // the window's end: still the first row
             Case{12, 65000, 10000, 10000},  // in the gap
             Case{12, 70000, 10000, 10000},  // a window's start is outside it
             Case{12, 70034, 10700, 10200},  // inside: 500 + 100 x 2
             Case{5, 70034, 10500, 10200},   // chapters 1 to 5 get no chapter part
             Case{6, 70034, 10600, 10200},
             Case{12, 120000, 10700, 10200},  // the end of one and start of the next
             Case{12, 120034, 10701, 10200},
         }) {
        const ChapterMonsterGrowup g = GrownTo(cfg, c);
        EXPECT_EQ(g.GetTotalMonsterAttackGrowup(), c.attack) << c.chapter << " at " << c.timeMs;
        EXPECT_EQ(g.GetTotalMonsterHpGrowup(), c.hp) << c.chapter << " at " << c.timeMs;
    }

    // A single row past its end grows nothing.
    std::vector<cfg::EliteMonsterGrowupCfg> one(1);
    one[0].TimeRage = {0, 10};
    const auto single = TableOf<cfg::EliteMonsterGrowup>(one);
    EliteMonsterGrowupCfg lone(*single);
    const ChapterMonsterGrowup g = GrownTo(lone, {30, 500000, 10000, 10000});
    EXPECT_EQ(g.GetTotalMonsterAttackGrowup(), 10000);
    EXPECT_EQ(g.GetTotalMonsterHpGrowup(), 10000);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
