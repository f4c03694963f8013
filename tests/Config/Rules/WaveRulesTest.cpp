/*
 * Drives the battle's wave rules tick by tick and checks the monster loot formulas. Waves builds
 * the rule and monster tables, and WaveDriver holds what must last between ticks: the current
 * rule, the time since the last wave and the current monster. Each Tick passes these to
 * WaveRuleTick, which updates them, so a test must feed its ticks in time order to the same
 * driver. The loot and box tests keep no state and take the random draw as an argument, which
 * makes their results repeatable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "App/Config/Rules/WaveRules.h"
#include "Vell/Core/Log.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Rules::kBattleTickMs;
using RulesTest::TableOf;
namespace C = cfg::Combat;

// One wave rule and its monster in short form. The window is in seconds and may be given too short
// on purpose.
struct Rule {
    std::int32_t id;
    std::vector<std::int32_t> window;
    std::int32_t monster;
};

// The battle's wave state over the rules, one tick at a time.
struct WaveDriver {
    // References into a Waves object, which must outlive the driver.
    const C::FFWaveRule& rules;
    const C::FFChapterMonsters& monsters;
    std::int32_t chapterId;
    std::int32_t maxAlive;
    // Milliseconds since the last wave. A test may start it above 0 to carry time in.
    Vell::FP spanPassTime{};
    const C::FFWaveRuleCfg* rule = nullptr;
    std::int32_t currentMonsterId = 0;

    // At battle time `timeMs`, which the simulation's clock holds in seconds.
    cfg::Rules::WaveTick Tick(std::int64_t timeMs, std::int32_t alive, float scale = 0) {
        // The battle time goes in as seconds but the tick length stays in milliseconds; mixing up
        // the two would shift the windows or the cooldown a thousandfold.
        return cfg::Rules::WaveRuleTick(rules, monsters, chapterId, maxAlive, rule, spanPassTime,
                                        currentMonsterId, Vell::FP::FromInt64(timeMs) / Vell::FP(1000),
                                        Vell::FP(kBattleTickMs), alive, scale);
    }
};

// Chapter 1's wave rules, each with its own monster; 4 a wave, every 3 s.
struct Waves {
    std::unique_ptr<C::FFWaveRule> rules;
    std::unique_ptr<C::FFChapterMonsters> monsters;
    // Row i of both tables comes from the same rule. A monster is found by chapter and rule id
    // together, and all of them belong to chapter 1.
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
        WaveDriver d{*w.rules, *w.monsters, 1, 10};
        // The rule in force depends on the earlier ticks, so the battle is run from 0. The steps
        // need not land on timeMs, so one more tick is made at exactly that time.
        for (std::int64_t t = 0; t <= c.timeMs; t += kBattleTickMs) d.Tick(t, 0);
        d.Tick(c.timeMs, 0);
        ASSERT_NE(d.rule, nullptr);
        EXPECT_EQ(d.rule->ID, c.current) << c.timeMs;
    }
}

TEST(Waves, CooldownCapAndRelease) {
    Waves w({{1, {0, 60}, 101}, {2, {60, 120}, 102}});
    WaveDriver d{*w.rules, *w.monsters, 1, 10};
    std::vector<std::int32_t> spawnTicks;
    std::int64_t t = 0;
    for (int tick = 1; tick <= 89 * 2; ++tick, t += kBattleTickMs) {
        // With 9 alive the cap of 10 isn't reached yet, so the wave is let through.
        const auto r = d.Tick(t, 9);
        if (r.SpawnMonster != 0) {
            spawnTicks.push_back(tick);
            EXPECT_EQ(r.SpawnCount, 4);  // the whole wave, past the cap of 10
            // The first wave replaces no monster; the next waves are the same one.
            EXPECT_EQ(r.Replaced, spawnTicks.size() == 1);
            EXPECT_EQ(r.Release, 0);
        }
    }
    // With a tick of 34 ms, 88 ticks make 2992 ms and 89 make 3026, the first past 3 s. The second
    // wave comes at 178 because the timer restarts from 0; keeping the 26 ms left over would bring
    // it at 177.
    EXPECT_EQ(spawnTicks, (std::vector<std::int32_t>{89, 178}));
    // At the cap the wave is skipped and the timer starts over.
    for (int tick = 1; tick <= 89; ++tick, t += kBattleTickMs) EXPECT_EQ(d.Tick(t, 10).SpawnMonster, 0);
    // The skipped wave also used up its cooldown: with room again, 88 ticks still bring nothing
    // and the 89th brings the wave.
    for (int tick = 1; tick < 89; ++tick, t += kBattleTickMs) EXPECT_EQ(d.Tick(t, 0).SpawnMonster, 0);
    EXPECT_EQ(d.Tick(t, 0).SpawnMonster, 101);

    // The next rule's monster is asked for on every tick of the last 5 s of
    // the first rule, then replaces the first on its first wave.
    std::vector<std::int64_t> preloadedAt;
    cfg::Rules::WaveTick firstOfNext;
    // Running on to 70 s leaves room for the rule change at 60 s and the 3 s cooldown of the next
    // rule's first wave.
    for (t += kBattleTickMs; t < 70000; t += kBattleTickMs) {
        const auto r = d.Tick(t, 0);
        if (r.Preload == 102) preloadedAt.push_back(t);
        if (r.SpawnMonster == 102 && firstOfNext.SpawnMonster == 0) firstOfNext = r;
    }
    ASSERT_FALSE(preloadedAt.empty());
    EXPECT_GT(preloadedAt.front(), 55000);
    EXPECT_LE(preloadedAt.front(), 55000 + kBattleTickMs);
    EXPECT_GE(preloadedAt.back(), 60000 - kBattleTickMs);
    // As many entries as ticks between the first and the last, so no tick in the span was left
    // out.
    EXPECT_EQ(preloadedAt.size(),
              static_cast<std::size_t>((preloadedAt.back() - preloadedAt.front()) / kBattleTickMs + 1));
    EXPECT_TRUE(firstOfNext.Replaced);
    EXPECT_EQ(firstOfNext.Release, 101);
    EXPECT_EQ(d.currentMonsterId, 102);
}

TEST(Waves, TheCooldownShrinksByItsScaleAndStartsFromTheCarriedTime) {
    const struct {
        float scale;
        std::int64_t carriedMs;
        int firstWaveTick;
    } cases[] = {{0, 0, 89}, {0.5f, 0, 45}, {0, 2000, 30}, {0.5f, 2000, 1}};
    // The tables are shared, but each case gets a new driver, so no time or rule carries over from
    // one case to the next.
    Waves w({{1, {0, 60}, 101}});
    // The cooldown is 3000 ms × (1 - scale), less the carried time. A scale of 0.5 leaves 1500 ms,
    // passed at tick 45 (1530 ms); carrying 2000 ms leaves 1000, passed at tick 30 (1020 ms). With
    // both, the wave is already due on the first tick.
    for (const auto& c : cases) {
        WaveDriver d{*w.rules, *w.monsters, 1, 10, Vell::FP::FromInt64(c.carriedMs)};
        int tick = 1;
        while (tick < 200 && d.Tick(tick * kBattleTickMs, 0, c.scale).SpawnMonster == 0) ++tick;
        EXPECT_EQ(tick, c.firstWaveTick) << c.scale << " " << c.carriedMs;
        // A wave sets the timer to exactly 0, whatever was carried in.
        EXPECT_EQ(d.spanPassTime, Vell::FP{});
    }
}

TEST(Waves, MissingDataSpawnsNothing) {
    Waves empty({});
    WaveDriver none{*empty.rules, *empty.monsters, 1, 10};
    for (int i = 0; i < 200; ++i) EXPECT_EQ(none.Tick(i * kBattleTickMs, 0).SpawnMonster, 0);
    // A cooldown of 0 makes a wave due on every tick, so the missing monster row must be reported
    // each time.
    Waves w({{1, {0, 60}, 101}}, 0);
    WaveDriver otherChapter{*w.rules, *w.monsters, 2, 10};  // no monster row for chapter 2
    for (int i = 0; i < 50; ++i) {
        const auto r = otherChapter.Tick(i * kBattleTickMs, 0);
        EXPECT_EQ(r.SpawnMonster, 0);
        EXPECT_TRUE(r.Missing);
    }
}

TEST(MonsterLoot, AttackAndHPScaleByGrowthAndRatioTheRestStays) {
    std::vector<cfg::Role::AddAttr> base;
    base.emplace_back(cfg::Role::AttrType::Attack, 2000);
    base.emplace_back(cfg::Role::AttrType::HP, 1000);
    base.emplace_back(cfg::Role::AttrType::CGSY, 77);
    // Growth and ratio count in ten-thousandths: attack is 2000 × 1.05 × 1 = 2100 and HP is 1000 ×
    // 1.1 × 1.5 = 1650.
    const auto attrs = cfg::Rules::ScaledMonsterAttrs(base, 10500, 11000, 10000, 15000);
    ASSERT_EQ(attrs.size(), 3u);
    EXPECT_EQ(attrs[0].Value, 2100);
    EXPECT_EQ(attrs[1].Value, 1650);
    EXPECT_EQ(attrs[2].Value, 77);
    // 3 × 1.05 is cut to 3, then 3 × 0.3333 to 0; a single division at the end would give 1.
    EXPECT_EQ(cfg::Rules::ScaleMonsterValue(3, 10500, 3333), 0);  // each division truncates
}

TEST(MonsterLoot, ExperienceAndStonesByRating) {
    cfg::DropFiaryStonePair always;
    always.Num = 10;
    always.Rating = 100;
    cfg::DropFiaryStonePair never;
    never.Num = 10;
    never.Rating = 0;
    cfg::DropFiaryStonePair thirty;
    thirty.Num = 10;
    thirty.Rating = 30;
    // The rating is a percentage compared with the draw u, and the bonus counts in
    // ten-thousandths: 10 with 2000 gives 12. The float 0.3f is about 0.300000012, so 0.300000005
    // still drops and 0.30000002 doesn't. A rating of 0 gives nothing even at the lowest draw.
    const struct {
        const cfg::DropFiaryStonePair* drop;
        double u;
        std::int64_t bonus;
        std::int64_t exp;
    } cases[] = {
        {&always, 0.0, 0, 10},           {&always, 0.999, 2000, 12},
        {&always, 1.0 - 0x1p-30, 0, 10},  // 1.0 as a float
        {&thirty, 0.300000005, 0, 10},    // below 0.3f, the odds as a float
        {&thirty, 0.30000002, 0, 0},     {&never, 0.0, 2000, 0},
    };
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
    // The draw runs over the total weight of 4, and a box covers draws up to and including its
    // running sum: 1.0 still gives the first, with 2 choices, and 1.01 the second, with 3.
    const struct {
        double draw;
        std::int32_t choices;
    } cases[] = {{0.0, 2}, {0.99, 2}, {1.0, 2}, {1.01, 3}, {3.99, 3}};
    for (const auto& c : cases) EXPECT_EQ(cfg::Rules::EliteBoxChoices(r, c.draw), c.choices) << c.draw;
    // Without weight there is no choice, even though a draw of 0.0 would equal the first running
    // sum.
    r[0].Weight = 0;
    r[1].Weight = 0;
    EXPECT_EQ(cfg::Rules::EliteBoxChoices(r, 0.0), 0);
}

}  // namespace
