// The same seed and inputs give the same battle, tick by tick, whatever runs
// around the simulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Scenario::Options;
using Scenario::Outcome;

class DeterminismTest : public Vell::Test::EngineTest {
protected:
    // The first tick whose hash differs, for a message that points at it.
    static std::string FirstDifference(const Outcome& a, const Outcome& b) {
        const std::size_t n = std::min(a.tickHashes.size(), b.tickHashes.size());
        for (std::size_t i = 0; i < n; ++i)
            if (a.tickHashes[i] != b.tickHashes[i]) return "first differing tick " + std::to_string(i);
        if (a.tickHashes.size() != b.tickHashes.size())
            return "tick counts " + std::to_string(a.tickHashes.size()) + " and " +
                   std::to_string(b.tickHashes.size());
        return "";
    }
    static void ExpectSame(const Outcome& expected, const Outcome& actual, const std::string& what) {
        EXPECT_EQ(actual.result, expected.result) << what;
        EXPECT_EQ(actual.ticks, expected.ticks) << what;
        EXPECT_EQ(FirstDifference(expected, actual), "") << what;
    }
};

TEST_F(DeterminismTest, TheDuelRunsToVictoryAndWithAWeakHeroToDefeat) {
    const Outcome win = Scenario::Run(Scenario::DuelBattle(400));
    EXPECT_EQ(win.result, BATTLE_RESULT::BATTLE_RESULT_VICTORY);
    const Outcome loss = Scenario::Run(Scenario::DuelBattle(5));
    EXPECT_EQ(loss.result, BATTLE_RESULT::BATTLE_RESULT_DEFEAT);
    EXPECT_NE(loss.finalHash, win.finalHash);
}

// The second run starts after the first one's clean-up in the same process:
// pools, statics and the accumulator remainder must not carry over.
TEST_F(DeterminismTest, ASecondRunAfterCleanUpRepeatsTheFirst) {
    const Outcome first = Scenario::Run(Scenario::DuelBattle(400));
    ASSERT_GT(first.tickHashes.size(), 10u);
    const Outcome second = Scenario::Run(Scenario::DuelBattle(400));
    ExpectSame(first, second, "second run");
    const Outcome loss = Scenario::Run(Scenario::DuelBattle(5));
    const Outcome lossAgain = Scenario::Run(Scenario::DuelBattle(5));
    ExpectSame(loss, lossAgain, "second losing run");
}

TEST_F(DeterminismTest, EngineStepLengthAndTimeScaleDoNotChangeTheBattle) {
    const Outcome base = Scenario::Run(Scenario::DuelBattle(400));
    const struct {
        float frame, fixed, scale;
    } cases[] = {{0.02f, 0.02f, 1.0f},   {1.0f / 60, 1.0f / 60, 1.0f}, {0.1f, 0.1f, 1.0f},
                 {0.1f, 0.02f, 1.0f},    {0.05f, 0.0167f, 1.0f},       {0.034f, 0.02f, 2.0f},
                 {0.02f, 0.0167f, 2.0f}, {0.25f, 0.1f, 2.0f}};
    for (const auto& c : cases) {
        Options o;
        o.frameSeconds = c.frame;
        o.fixedSeconds = c.fixed;
        o.timeScale = c.scale;
        ExpectSame(base, Scenario::Run(Scenario::DuelBattle(400), o),
                   "frame " + std::to_string(c.frame) + " s, fixed step " + std::to_string(c.fixed) +
                       " s, time scale " + std::to_string(c.scale));
    }
}

TEST_F(DeterminismTest, RecordingViewsSeeTheBattleWithoutChangingIt) {
    const Outcome headless = Scenario::Run(Scenario::DuelBattle(400));
    EXPECT_EQ(headless.viewCalls, 0u);
    Options o;
    o.recordingViews = true;
    const Outcome drawn = Scenario::Run(Scenario::DuelBattle(400), o);
    EXPECT_GT(drawn.viewCalls, 0u);
    ExpectSame(headless, drawn, "with recording views");
}

// Two battles in one engine, their ticks interleaved: each gives the hashes it
// gives alone, so neither draws from, pools into or shows through the other.
// Nothing makes either battle current as the engine goes from one to the
// other: each reaches its state through its own Logic.
TEST_F(DeterminismTest, TwoBattlesInterleavedTickByTickEachGiveTheirOwnHashes) {
    Scenario::BattleSetup strong = Scenario::DuelBattle(400);
    Scenario::BattleSetup weak = Scenario::DuelBattle(5);
    weak.design = strong.design;
    const Outcome strongAlone = Scenario::Run(strong);
    const Outcome weakAlone = Scenario::Run(weak);
    ASSERT_NE(strongAlone.result, weakAlone.result);
    for (const bool drawn : {false, true}) {
        Options o;
        o.recordingViews = drawn;
        const std::vector<Outcome> together = Scenario::RunTogether({strong, weak}, o);
        ASSERT_EQ(together.size(), 2u);
        const std::string how = drawn ? " with recording views" : " headless";
        ExpectSame(strongAlone, together[0], "the strong hero beside the weak one" + how);
        ExpectSame(weakAlone, together[1], "the weak hero beside the strong one" + how);
    }
    // A wall that stands all battle around the hero's start keeps the hero
    // in; the battle beside it has none and must not feel it.
    Scenario::BattleSetup walled = Scenario::DuelBattle(400);
    walled.onTick = [](Logic& logic, int tick) {
        if (tick != 1 || logic.MainGamePlayer() == nullptr) return;
        const TSVector at = logic.MainGamePlayer()->CurrPosition;
        logic.AirWall().CreateAirWall(at - TSVector{100, 0, 0}, at + TSVector{100, 0, 0}, 0);
    };
    const Outcome walledAlone = Scenario::Run(walled);
    ASSERT_NE(FirstDifference(strongAlone, walledAlone), "") << "the wall changes nothing";
    const std::vector<Outcome> wallAndNone = Scenario::RunTogether({walled, strong});
    ExpectSame(walledAlone, wallAndNone[0], "the walled hero beside the free one");
    ExpectSame(strongAlone, wallAndNone[1], "the free hero beside the walled one");
    // Battles that draw from the battle generator (crits, chances, scatter),
    // each beside a copy of itself.
    int n = 0;
    for (const Scenario::BattleSetup& b : Scenario::CoverageBattles()) {
        const Outcome alone = Scenario::Run(b);
        const std::vector<Outcome> pair = Scenario::RunTogether({b, b});
        const std::string name = "coverage battle " + std::to_string(n++);
        ExpectSame(alone, pair[0], name + ", first of two");
        ExpectSame(alone, pair[1], name + ", second of two");
    }
}

// A trap whose range scan only its trigger reads scans when it strikes; with a
// skill side that only passes the calls on, every trap scans at every tick.
// The battles must not tell the two apart.
TEST_F(DeterminismTest, TrapsThatScanOnlyWhenTheyStrikeRunAsTrapsThatScanEveryTick) {
    struct PassOn : ITrapSkillOps {};
    PassOn passOn;
    std::vector<Scenario::BattleSetup> battles = Scenario::CoverageBattles();
    battles.push_back(Scenario::DuelBattle(400));
    for (std::size_t i = 0; i < battles.size(); ++i) {
        const Outcome deferred = Scenario::Run(battles[i]);
        Pitfall::SetSkillOps(&passOn);
        const Outcome everyTick = Scenario::Run(battles[i]);
        Pitfall::SetSkillOps(nullptr);
        ExpectSame(everyTick, deferred, "battle " + std::to_string(i));
    }
}

TEST_F(DeterminismTest, TheBattleLogChangesNothing) {
    const Outcome quiet = Scenario::Run(Scenario::DuelBattle(400));
    Options o;
    o.battleLog = true;
    ExpectSame(quiet, Scenario::Run(Scenario::DuelBattle(400), o), "with the battle log on");
}

}  // namespace
}  // namespace App::Runtime::Battle
