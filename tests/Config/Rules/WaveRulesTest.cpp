#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/WaveRules.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Rules::kBattleTickMs;
using cfg::Rules::WaveDriver;
using RulesTest::TableOf;
namespace C = cfg::Combat;

struct Rule {
    std::int32_t id;
    std::vector<std::int32_t> window;
    std::int32_t monster;
};

// Chapter 1's wave rules, each with its own monster; 4 a wave, every 3 s.
struct Waves {
    std::unique_ptr<C::FFWaveRule> rules;
    std::unique_ptr<C::FFChapterMonsters> monsters;
    explicit Waves(std::vector<Rule> rs, std::int32_t cooldown = 3) {
        std::vector<C::FFWaveRuleCfg> r(rs.size());
        std::vector<C::FFChapterMonstersCfg> m(rs.size());
        for (std::size_t i = 0; i < rs.size(); ++i) {
            r[i].ID = rs[i].id;
            r[i].TimeRage = rs[i].window;
            r[i].WaveMonsterNum = 4;
            r[i].WaveCooldown = cooldown;
            m[i].ChapterId = 1;
            m[i].WaveRuleId = rs[i].id;
            m[i].MonsterId = rs[i].monster;
        }
        rules = TableOf<C::FFWaveRule>(r);
        monsters = TableOf<C::FFChapterMonsters>(m);
    }
};

TEST(Waves, TheRuleChangesOnTheFirstTickPastItsWindow) {
    const struct {
        std::vector<Rule> rules;
        std::int64_t timeMs;
        std::int32_t current;
    } cases[] = {
        {{{1, {0, 60}, 101}, {2, {60, 120}, 102}}, 59966, 1},
        {{{1, {0, 60}, 101}, {2, {60, 120}, 102}}, 60000, 1},  // no window holds exactly 60 s
        {{{1, {0, 60}, 101}, {2, {60, 120}, 102}}, 60034, 2},
        {{{1, {0, 60}, 101}, {2, {90, 120}, 102}}, 75000, 1},  // a gap keeps the rule
        {{{1, {0, 60}, 101}, {2, {90}, 102}}, 95000, 1},       // a short window holds nothing
    };
    for (const auto& c : cases) {
        Waves w(c.rules);
        WaveDriver d(*w.rules, *w.monsters, 1, 10);
        for (std::int64_t t = 0; t <= c.timeMs; t += kBattleTickMs) d.Tick(t, 0);
        d.Tick(c.timeMs, 0);
        ASSERT_NE(d.Current(), nullptr);
        EXPECT_EQ(d.Current()->ID, c.current) << c.timeMs;
    }
}

TEST(Waves, CooldownCapAndRelease) {
    Waves w({{1, {0, 60}, 101}, {2, {60, 120}, 102}});
    WaveDriver d(*w.rules, *w.monsters, 1, 10);
    EXPECT_EQ(d.FirstPreload(), 101);
    std::vector<std::int32_t> spawnTicks;
    std::int64_t t = 0;
    for (int tick = 1; tick <= 89 * 2; ++tick, t += kBattleTickMs) {
        const auto r = d.Tick(t, 9);
        if (r.SpawnMonster != 0) {
            spawnTicks.push_back(tick);
            EXPECT_EQ(r.SpawnCount, 4);  // the whole wave, past the cap of 10
            EXPECT_EQ(r.Release, 0);
        }
    }
    EXPECT_EQ(spawnTicks, (std::vector<std::int32_t>{89, 178}));
    // At the cap the wave is skipped and the timer starts over.
    for (int tick = 1; tick <= 89; ++tick, t += kBattleTickMs) EXPECT_EQ(d.Tick(t, 10).SpawnMonster, 0);
    for (int tick = 1; tick < 89; ++tick, t += kBattleTickMs) EXPECT_EQ(d.Tick(t, 0).SpawnMonster, 0);
    EXPECT_EQ(d.Tick(t, 0).SpawnMonster, 101);

    // The next rule's monster is asked for on every tick of the last 5 s of
    // the first rule, then replaces the first on its first wave.
    std::vector<std::int64_t> preloadedAt;
    cfg::Rules::WaveTick firstOfNext;
    for (t += kBattleTickMs; t < 70000; t += kBattleTickMs) {
        const auto r = d.Tick(t, 0);
        if (r.Preload == 102) preloadedAt.push_back(t);
        if (r.SpawnMonster == 102 && firstOfNext.SpawnMonster == 0) firstOfNext = r;
    }
    ASSERT_FALSE(preloadedAt.empty());
    EXPECT_GT(preloadedAt.front(), 55000);
    EXPECT_LE(preloadedAt.front(), 55000 + kBattleTickMs);
    EXPECT_GE(preloadedAt.back(), 60000 - kBattleTickMs);
    EXPECT_EQ(preloadedAt.size(),
              static_cast<std::size_t>((preloadedAt.back() - preloadedAt.front()) / kBattleTickMs + 1));
    EXPECT_EQ(firstOfNext.Release, 101);
}

TEST(Waves, MissingDataSpawnsNothing) {
    Waves empty({});
    WaveDriver none(*empty.rules, *empty.monsters, 1, 10);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(none.Tick(i * kBattleTickMs, 0).SpawnMonster, 0);
    Waves w({{1, {0, 60}, 101}}, 0);
    WaveDriver otherChapter(*w.rules, *w.monsters, 2, 10);  // no monster row for chapter 2
    EXPECT_EQ(otherChapter.FirstPreload(), 0);
    Vell::Log::ClearEntries();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(otherChapter.Tick(i * kBattleTickMs, 0).SpawnMonster, 0);
    EXPECT_EQ(Vell::Log::Entries().size(), 1u);
}

std::unique_ptr<C::FFMonsterGrowup> Growth() {
    std::vector<C::FFMonsterGrowupCfg> rows(2);
    rows[0].Id = 1, rows[0].TimeRage = {0, 60}, rows[0].AttkBaseGrowup = 9999;  // never added
    rows[1].Id = 2, rows[1].TimeRage = {60, 120};
    rows[1].AttkBaseGrowup = 500, rows[1].AttkCahpterGrowup = 300;
    rows[1].HpBaseGrowup = 1000, rows[1].HpCahpterGrowup = 100;
    return TableOf<C::FFMonsterGrowup>(rows);
}

TEST(MonsterGrowth, ByChapterAndTimeWithScaledAttributes) {
    const auto table = Growth();
    const struct {
        std::int32_t chapter;
        std::int64_t timeMs;
        std::int64_t attack;
        std::int64_t hp;
        std::int64_t attackValue;  // a base Attack of 2000 at ratio 10000
    } cases[] = {
        {3, 59000, 10000, 10000, 2000}, {3, 60034, 10500, 11000, 2100},  {5, 60034, 10500, 11000, 2100},
        {6, 60034, 10800, 11100, 2160}, {12, 60034, 11100, 11200, 2220}, {12, 130000, 11100, 11200, 2220},
    };
    for (const auto& c : cases) {
        cfg::Rules::MonsterGrowth g(*table, c.chapter);
        for (std::int64_t t = 0; t <= c.timeMs; t += kBattleTickMs) g.Tick(t);
        g.Tick(c.timeMs);
        EXPECT_EQ(g.Attack(), c.attack) << c.chapter << " at " << c.timeMs;
        EXPECT_EQ(g.Hp(), c.hp) << c.chapter << " at " << c.timeMs;

        C::FFMonsterLootCfg loot;
        loot.BaseAttrs.emplace_back(cfg::Role::AttrType::Attack, 2000);
        loot.BaseAttrs.emplace_back(cfg::Role::AttrType::CGSY, 77);
        const auto attrs = cfg::Rules::ChapterMonsterAttrs(loot, g, 10000, 10000);
        ASSERT_EQ(attrs.size(), 2u);
        EXPECT_EQ(attrs[0].Value, c.attackValue) << c.chapter;
        EXPECT_EQ(attrs[1].Value, 77);
    }
    EXPECT_EQ(cfg::Rules::ScaleMonsterValue(3, 10500, 3333), 0);  // each division truncates
}

TEST(MonsterLoot, ExperienceAndStonesByRating) {
    cfg::DropFiaryStonePair always;
    always.Num = 10;
    always.Rating = 100;
    cfg::DropFiaryStonePair never;
    never.Num = 10;
    never.Rating = 0;
    cfg::DropFiaryStonePair third;
    third.Num = 10;
    third.Rating = 33;
    const struct {
        const cfg::DropFiaryStonePair* drop;
        double u;
        std::int64_t bonus;
        std::int64_t exp;
    } cases[] = {{&always, 0.0, 0, 10},
                 {&always, 0.999, 2000, 12},
                 {&always, 1.0 - 0x1p-30, 0, 10},  // 1.0 as a float
                 {&never, 0.0, 2000, 0},
                 // 0.33f is 0.3300000131: a draw just above 0.33 still grants.
                 {&third, 0.330000005, 0, 10},
                 {&third, 0.3300001, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::MonsterExp(*c.drop, c.u, c.bonus), c.exp) << c.u;
    EXPECT_EQ(cfg::Rules::MonsterStones(always, 0.5), 10);
    EXPECT_EQ(cfg::Rules::MonsterStones(always, 1.0 - 0x1p-30), 10);
    EXPECT_EQ(cfg::Rules::MonsterStones(never, 0.0), 0);
}

TEST(EliteBox, WeightedChoiceAndNoWeight) {
    std::vector<cfg::EliteBoxRandomRating> r(2);
    r[0].Num = 2, r[0].Weight = 1;
    r[1].Num = 3, r[1].Weight = 3;
    EXPECT_EQ(cfg::Rules::EliteBoxTotalWeight(r), 4);
    const struct {
        double draw;
        std::int32_t choices;
    } cases[] = {{0.0, 2}, {0.99, 2}, {1.0, 2}, {1.01, 3}, {3.99, 3}};
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::EliteBoxChoices(r, c.draw), c.choices) << c.draw;
    r[0].Weight = 0;
    r[1].Weight = 0;
    EXPECT_EQ(cfg::Rules::EliteBoxChoices(r, 0.0), 0);
}

}  // namespace
