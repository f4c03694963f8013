/*
 * Plays tower floors through the real battle logic, with recorders where the requests would leave
 * for the server. Start builds two floors and three enhancements over the shipped tables, then
 * points the mode at a fake hero, recording transports and a shared log; Enter loads the battle,
 * and Tick or Until drive the engine. Requests wait in the recorders until a test answers them, so
 * a test decides when and whether a reply comes. Tracking events, result screens and sounds go
 * into the one log, which shows their order. Start must come before Enter, because Enter needs the
 * mode that Start looks up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Dungeons/GodWarDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Oru/AppStats/RecordingStats.h"
#include "tests/Runtime/Dungeons/GodWarDungeonFixture.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/InChild.h"
#include "tools/battlesim/BattleHash.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using cfg::Role::AttrType;
using Vell::FP;

// The architecture instance is shared by the whole process, so models and systems outlive a single
// test; Start resets the tower and replaces the transports for that reason.
class WarArchitecture : public Oru::Core::Architecture::Architecture<WarArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<BattleModes::DungeonBattlePrepareModel>());
        auto tower = std::make_shared<GodWarDungeonModel>();
        RegisterModel(tower);
        // The same tower object is registered as model and as utility, so what the battle reads
        // through the interface and what a test sets on the model are one state.
        RegisterUtility<Common::IGodWarDungeonBattleModel>(tower);
        // The result goes through the chapters' combat preparation, which keeps the rewards.
        auto rewards = std::make_shared<Progression::CombatPrepareModel>();
        RegisterModel(rewards);
        // Both reward interfaces resolve to the one preparation model, so rewards stored through
        // the first can be read back through the second.
        RegisterUtility<BattleModes::IBattleRewardStore>(rewards);
        RegisterUtility<BattleModes::IBattleRewardQueries>(rewards);
        RegisterSystem(std::make_shared<Progression::CombatPrepareSystem>());
        RegisterSystem(std::make_shared<GodWarDungeonBattleSystem>());
    }
};

// The starter hero with the attack and HP a test gives it, and nothing else.
struct FakeGrowth final : BattleModes::DefaultBattleGrowth {
    // Attack first, then HP. The default hero faces floor 32 monsters of 100 HP with 5000 attack,
    // so kills come quickly; tests that need the monsters to survive set the attack to 1 before
    // Start.
    std::pair<std::int64_t, std::int64_t> attackAndHp{5000, 100'000'000};
    std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const override { return attackAndHp; }
    AttrMap<float> GetAllPetFinalAttr() const override { return {}; }
    AttrMap<std::int64_t> GetAllArtifactAttrTotalValue() const override { return {}; }
    AttrMap<double> GetAllVeinAttrValue() const override { return {}; }
    Decoration GetBattleRoleDecorationData() const override { return {}; }
    std::optional<Battle::ArtifactInfo> GetCurrBattleArtifact() const override { return std::nullopt; }
    int GetCurrBattleArtifactTreasureId() const override { return 0; }
    Vell::Task<std::vector<CheatsInfoData>> GetBattleCheats() override {
        co_return std::vector<CheatsInfoData>{};
    }
};

constexpr int kFloor = 32;  // section 3, level 2
constexpr int kTop = 33;
constexpr int kGold = 100001;

// Floor 32 over the shipped design data with a shipped floor's monster and
// scene, and what a test changes of it; floor 33, a boss floor, is the top. Enhancements:
// 1 attack +10, 2 HP +100, 3 attack +5.
class GodWarBattleBase : public Vell::Test::EngineTest {
protected:
    // Sets the tables before it touches the architecture, then wires the mode. The tweak sees
    // floor 32 alone, after its defaults are filled in, so it may overwrite or clear any of them.
    void Start(const std::function<void(cfg::GodWarDungeonCfg&)>& tweak = {}) {
        // Loaded on the first Start and kept for the rest of the process, since the shipped tables
        // are read here and not changed.
        static const auto shipped = ConfigTest::ContainerTablesWith(ORU_PLAYSERVER_DESIGN_DATA, {});
        const cfg::GodWarDungeonCfg& model = *shipped->GodWarDungeon()->DataList().front();
        // Read before the tweak runs, because the cap test uses this value inside its tweak.
        cap = shipped->FFVertical()->ChapterMaxMonsterNum();
        std::vector<cfg::GodWarDungeonCfg> floors(2);
        for (int i = 0; i < 2; ++i) {
            cfg::GodWarDungeonCfg& f = floors[static_cast<std::size_t>(i)];
            f.ID = kFloor + i;
            f.DungeonID = 3;
            f.Level = 2 + i;
            f.Scene = model.Scene;
            f.MonsterId = model.MonsterId;
            f.PersistTime = 60;
            // The goal equals the size of one wave, so the first wave is enough to win the floor.
            f.KillMonsterCount = 3;
            f.WaveMonsterNum = 3;
            // In seconds: with ticks of 34 ms a wave falls due on the 30th tick, at 1020 ms, as 29
            // ticks reach only 986 ms.
            f.WaveCooldown = 1;
            // The ratios are in ten-thousandths, so 10000 leaves the attributes as they are and
            // 15000 makes an attack of 1000 into 1500.
            f.MonsterAttkStrengthRatio = 10000;
            f.MonsterHPStrengthRatio = 10000;
            f.BaseAttrs.emplace_back(AttrType::Attack, 10);
            f.BaseAttrs.emplace_back(AttrType::HP, 100);
        }
        floors[1].IsCanSelectEnhance = true;
        if (tweak) tweak(floors[0]);
        std::vector<cfg::GodWarEnhanceCfg> enhances(3);
        const std::pair<AttrType, std::int64_t> rows[] = {
            {AttrType::Attack, 10}, {AttrType::HP, 100}, {AttrType::Attack, 5}};
        for (int i = 0; i < 3; ++i) {
            enhances[static_cast<std::size_t>(i)].Id = i + 1;
            enhances[static_cast<std::size_t>(i)].Type = rows[i].first;
            enhances[static_cast<std::size_t>(i)].Value = rows[i].second;
        }
        Oru::App::Config::ConfigManager::SetTables(ConfigTest::ContainerTablesWith(
            ORU_PLAYSERVER_DESIGN_DATA, {{cfg::GodWarDungeon::kBlockName, cfg::WriteTable(floors)},
                                         {cfg::GodWarEnhance::kBlockName, cfg::WriteTable(enhances)}}));
        WarArchitecture::Interface();
        WarArchitecture::MakeSureArchitecture();
        auto& arch = WarArchitecture::Interface();
        // Registered here and not in Init because the fake belongs to the test object, while the
        // architecture lives on from test to test.
        arch.RegisterUtility<BattleModes::IBattleGrowth>(growth);
        tower = arch.GetModel<GodWarDungeonModel>();
        // Clears what an earlier test left in the shared model, such as owned enhancements and
        // received reward levels, before the floor is chosen.
        tower->Reset();
        tower->CurrLevel = kFloor;
        mode = arch.GetSystem<GodWarDungeonBattleSystem>();
        auto api = std::make_unique<Recording<GodWarDungeonApi>>();
        auto combat = std::make_unique<Recording<BattleModes::CombatApi>>();
        // The raw pointers are taken before the recorders are moved away. The systems own them
        // from then on, so the pointers hold until another transport is set.
        towerApi = api.get();
        combatApi = combat.get();
        mode->SetApi(std::move(api));
        arch.GetSystem<Progression::CombatPrepareSystem>()->SetApi(std::move(combat));
        // A second Start on the same fixture must not add another provider writing to this log, or
        // one event would be recorded twice.
        if (!tracking) {
            Oru::App::Stats::StatsService::Instance()->AddProvider(
                std::make_unique<Oru::App::Stats::Test::RecordingStats>(&log));
            Oru::App::Stats::StatsService::Instance()->Startup().Forget();
            tracking = true;
        }
        // Returning true tells the mode that a result screen was opened. Returning false makes it
        // leave the floor by itself, which a test below relies on by replacing this hook after
        // Start.
        mode->Hooks.OpenResult = [this](GodWarDungeonBattleSystem&, const GodWarBattleResult& r) {
            log.push_back(std::string("result ") + (r.IsSuccess ? "won" : "lost") + " rewards " +
                          std::to_string(r.Reward.size()));
            return true;
        };
        mode->Hooks.PlaySound = [this](const char* path) { log.push_back(path); };
        // Matches the 0.034 s that the helpers pass to the engine, so one engine step is about one
        // battle tick of 34 ms.
        Vell::Time::fixedDeltaTime = 0.034f;
    }

    // Steps with no elapsed time, so a test starts counting battle time from 0. The number of
    // frames is bounded, so a scene that fails to load ends in a failed assertion and not in a
    // hang.
    void Enter() {
        mode->EnterBattle();
        // The battle scene loads over a frame; no battle time passes meanwhile.
        for (int i = 0; i < 10 && !mode->IsBattleReady(); ++i) Vell::Engine::Step(0);
        ASSERT_TRUE(mode->IsRunning());
        ASSERT_NE(mode->GetLogic(), nullptr);
    }
    // One battle tick.
    void Tick() {
        // Steps until the logic's frame counter moves, as a single engine step need not produce a
        // tick. Gives up after 10 steps, and stops as well when the battle is left and the logic
        // is gone; the logic must exist on entry.
        const int at = mode->GetLogic()->LogicFrameCount;
        for (int i = 0; i < 10 && mode->GetLogic() && mode->GetLogic()->LogicFrameCount == at; ++i)
            Vell::Engine::Step(0.034f);
    }
    // Checks before each step, so a condition that already holds costs no frame, and once more
    // after the last one. The default of 20000 frames is 680 s of game time, far beyond the
    // longest floor here, 90 s. The condition may have effects: some tests request the exit inside
    // it, once a frame.
    bool Until(const std::function<bool()>& done, int frames = 20000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Vell::Engine::Step(0.034f);
        }
        return done();
    }
    std::vector<Battle::Role*> Enemies() const {
        // Copies the list, so later ticks do not change what a test iterates over. The roles
        // themselves still belong to the logic.
        const auto& alive = mode->GetLogic()->AliveRoles(cfg::SideType::Enemy);
        return {alive.begin(), alive.end()};
    }
    // Empties the log as it returns it, so the next comparison covers only what happened since.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::shared_ptr<FakeGrowth> growth = std::make_shared<FakeGrowth>();
    // The tower and the mode are owned by the architecture, not by the fixture.
    GodWarDungeonModel* tower = nullptr;
    GodWarDungeonBattleSystem* mode = nullptr;
    Recording<GodWarDungeonApi>* towerApi = nullptr;
    Recording<BattleModes::CombatApi>* combatApi = nullptr;
    std::vector<std::string> log;
    bool tracking = false;
    int cap = 0;
};

// Plain tests and parameterized ones get separate fixture classes over the same base, so only the
// latter are repeated for each index.
class GodWarBattleTest : public GodWarBattleBase {};
// A case of a table, by its index.
class GodWarBattleCaseTest : public GodWarBattleBase, public testing::WithParamInterface<int> {};

// Lists the requests still unanswered, oldest first, since Answer takes its request off the queue.
std::vector<std::string> Sent(const Recording<GodWarDungeonApi>* api) {
    std::vector<std::string> out;
    for (const auto& c : api->calls) out.push_back(c.what);
    return out;
}

// Answers the oldest request.
template <class TApi>
void Answer(Recording<TApi>* api, const Reply& reply) {
    ASSERT_FALSE(api->calls.empty());
    // The request leaves the queue before its callback runs, so a request sent from within the
    // callback is queued behind those still waiting.
    auto call = std::move(api->calls.front());
    api->calls.pop_front();
    call.callback(reply);
}

// A success that moves the tower from 32 to 33. The items share one id and are still listed
// separately: Won(2) is expected to show as 2 rewards, not as one merged reward of 10.
Reply Won(int items) {
    Reply r = Ok();
    auto* result = r->mutable_godwardungeonbattleresultresponse();
    result->set_passhighestlevel(kFloor);
    result->set_currlevel(kTop);
    for (int i = 0; i < items; ++i) {
        auto* item = r->mutable_commonreward()->add_items();
        item->set_id(kGold);
        item->set_num(5);
    }
    return r;
}

TEST_F(GodWarBattleTest, AWonFloorReportsItsLevelShowsTheRewardsAndReplaysTheSameFromItsSeed) {
    // Returns 0 when the floor is not won with three kills, 1 when the request sent is not the
    // expected one, and otherwise a hash of the battle's end. The codes are needed because a
    // number is what comes back from the child run.
    auto run = [this]() -> std::uint64_t {
        Start();
        Enter();
        if (!Until([&] { return !combatApi->calls.empty(); })) return 0;
        if (mode->KillMonsterNum() < 3 ||
            mode->GetBattleResult() != Battle::BATTLE_RESULT::BATTLE_RESULT_VICTORY)
            return 0;
        // The battle clock is mixed into the state hash, so the tick on which the floor ended
        // counts in the comparison too.
        const std::uint64_t hash =
            Battle::BattleStateHash(*mode->GetLogic()) ^ mode->ProcessTime().RawValue();
        return combatApi->calls.front().what == "api/v1/ComBat/GodWarDungeonChallengeResult DungeonId: 32"
                   ? hash
                   : 1;
    };
    const std::uint64_t first = Oru::Test::InChild(run);
    // Rules out the two failure codes first; otherwise two runs failing in the same way would
    // compare equal and pass.
    EXPECT_GT(first, 1u);
    EXPECT_EQ(first, Oru::Test::InChild(run));

    // The third run is played on this fixture, where the log and the recorders can be inspected.
    // The log then holds a single start, so the child runs left nothing in it.
    Start();
    Enter();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Track pve01_start chapter=3-2"});
    ASSERT_TRUE(Until([&] { return !combatApi->calls.empty(); }));
    ASSERT_TRUE(mode->IsWaitingForResult());
    EXPECT_EQ(mode->ShownResult(), nullptr) << "the result waits for its reply";
    Answer(combatApi, Won(2));
    ASSERT_TRUE(Until([&] { return mode->ShownResult() != nullptr; }));
    // The order matters: the win is tracked, then the result screen opens with the rewards of the
    // reply, then the sound plays.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Track pve01_succeed chapter=3-2", "result won rewards 2",
                                                   "FX/MM_battle_win.mp3"}));
    EXPECT_EQ(tower->CurrLevel, kTop);
    EXPECT_EQ(tower->PassHighestLevel, kFloor);
    // The exit may finish at once or need some frames, and either is accepted.
    EXPECT_TRUE(mode->ExitBattle(false).IsCompleted() || Until([&] { return !mode->IsRunning(); }));
    EXPECT_FALSE(mode->IsRunning());
}

// A refused reply (case 0) and one that never comes (case 1) both leave the
// won floor at its end, however long it waits; the pause screen still leaves it.
TEST_P(GodWarBattleCaseTest, AWonFloorWhoseResultReplyFailsOrNeverComesWaitsAtItsEnd) {
    const bool refused = GetParam() == 0;
    Start();
    Enter();
    ASSERT_TRUE(Until([&] { return !combatApi->calls.empty(); }));
    // Drops the start entry, so the comparison at the end sees only what happened after the win.
    TakeLog();
    if (refused) Answer(combatApi, Refused());
    // Holds the time scale at 0, as a pause does, while 200 frames of 0.5 s pass, 100 s in all.
    // The scale stays 0 below, so leaving the floor must work while paused.
    Vell::Time::timeScale = 0;
    for (int i = 0; i < 200; ++i) Vell::Engine::Step(0.5f);
    EXPECT_TRUE(mode->IsWaitingForResult());
    EXPECT_EQ(mode->ShownResult(), nullptr);
    EXPECT_EQ(tower->CurrLevel, kFloor);
    // The exit is requested again on each check until the mode has stopped running; Forget drops
    // the returned task, as the running state is what is watched.
    ASSERT_TRUE(Until([&] {
        mode->ExitBattle(false).Forget();
        return !mode->IsRunning();
    }));
    // A reply after the battle is left shows nothing; the won floor is still counted.
    if (!refused) Answer(combatApi, Won(1));
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(0.034f);
    EXPECT_EQ(mode->ShownResult(), nullptr);
    // The late success still moves the tower and is tracked, but opens no result and plays no
    // sound. After a refusal there is nothing to count, so the log stays empty.
    const std::vector<std::string> late =
        refused ? std::vector<std::string>{} : std::vector<std::string>{"Track pve01_succeed chapter=3-2"};
    EXPECT_EQ(log, late);
    EXPECT_EQ(tower->CurrLevel, refused ? kFloor : kTop);
}

// The time decides first: a goal reached one tick before the time ends wins
// (case 2), in the tick that ends it loses (case 1).
TEST_P(GodWarBattleCaseTest, TheKillGoalCountsOnlyBeforeTheTimeRunsOut) {
    // Index 0 gives 1 and loses, index 1 gives 2 and wins. With 1 the loop stops at 986 ms, the
    // first tick at or past 966, and the next tick reaches 1020 and ends the time. With 2 it stops
    // at 952 ms, and the next tick is at 986, still inside the 1000 ms, so the kill counts.
    const int ticksBeforeEnd = GetParam() + 1;
    Start([](cfg::GodWarDungeonCfg& f) {
        f.PersistTime = 1;
        f.KillMonsterCount = 1;
        // No wave falls due within the floor's one second, so the single kill is the one reported
        // by hand below.
        f.WaveCooldown = 100;
    });
    Enter();
    // 1000 ms: the 30th tick of 34 ms ends the time.
    while (mode->ProcessTime() < FP(1000 - 34 * ticksBeforeEnd)) Tick();
    mode->OnMonsterDie();
    ASSERT_TRUE(Until([&] { return mode->IsEnded(); }));
    const bool won = ticksBeforeEnd == 2;
    // Running out of time leaves the result at its default value; a lost floor is told by that and
    // not by a separate defeat value.
    EXPECT_EQ(mode->GetBattleResult(), won ? Battle::BATTLE_RESULT::BATTLE_RESULT_VICTORY
                                           : Battle::BATTLE_RESULT::BATTLE_RESULT_DEFAULT);
    EXPECT_EQ(combatApi->calls.size(), won ? 1u : 0u) << "a lost floor sends no result";
    if (!won) {
        // The log also holds the start entry, so the failure is searched for, while the sound must
        // be the last thing that happened.
        const std::vector<std::string> seen = TakeLog();
        EXPECT_EQ(seen.back(), "FX/MM_battle_lose.mp3");
        EXPECT_NE(std::find(seen.begin(), seen.end(), "Track pve01_fail chapter=3-2"), seen.end());
    }
}

// The indices go to both parameterized tests above, and each reads them in its own way. An index
// added here needs a meaning in both.
INSTANTIATE_TEST_SUITE_P(Cases, GodWarBattleCaseTest, testing::Values(0, 1));

// A build without the result screen leaves the floor and goes back to the tower's tab.
TEST_F(GodWarBattleTest, WithoutAResultScreenALostFloorIsLeftForTheTower) {
    Start([](cfg::GodWarDungeonCfg& f) {
        f.PersistTime = 1;
        f.WaveCooldown = 100;
    });
    // Set after Start, which installs its own hook. With false returned the lost floor has to be
    // left without a request from the test.
    mode->Hooks.OpenResult = [](GodWarDungeonBattleSystem&, const GodWarBattleResult&) { return false; };
    std::vector<Common::ViewType> tabs;
    auto sub = WarArchitecture::Interface().RegisterEvent<Common::CommonButtonViewChangeEvent>(
        [&](const Common::CommonButtonViewChangeEvent& e) { tabs.push_back(e.ViewType); });
    Enter();
    ASSERT_TRUE(Until([&] { return !mode->IsRunning(); }));
    EXPECT_EQ(tabs, std::vector<Common::ViewType>{Common::ViewType::Dungeon});
    EXPECT_EQ(mode->GetLogic(), nullptr);
    // The handler refers to a local vector, and the architecture outlives this test, so the
    // subscription must end here.
    sub->Unregister();
}

// A goal of 0 divides nothing and is reached before any death: the first check wins the floor.
TEST_F(GodWarBattleTest, AKillGoalOfZeroIsWonAtTheFirstCheck) {
    Start([](cfg::GodWarDungeonCfg& f) {
        f.KillMonsterCount = 0;
        f.WaveCooldown = 100;
    });
    Enter();
    // Checked before the first tick, with no kills and a goal of 0: the bar is 0 and not the
    // outcome of 0 / 0.
    EXPECT_EQ(mode->GetBossHpFillAmount(), 0.0f);
    EXPECT_EQ(mode->GetBossHpTxtContent(), "0/0");
    Tick();
    ASSERT_TRUE(Until([&] { return mode->IsEnded(); }));
    EXPECT_EQ(mode->GetBattleResult(), Battle::BATTLE_RESULT::BATTLE_RESULT_VICTORY);
}

TEST_F(GodWarBattleTest, ADueWaveSpawnsItsMonstersApartWithTheFloorsScaledAttributes) {
    // An attack of 1 keeps the monsters alive until they are examined, and the goal of 1000 keeps
    // the floor from ending.
    growth->attackAndHp = {1, 100'000'000};
    Start([](cfg::GodWarDungeonCfg& f) {
        f.KillMonsterCount = 1000;
        f.MonsterAttkStrengthRatio = 15000;
        f.BaseAttrs.clear();
        f.BaseAttrs.emplace_back(AttrType::Attack, 1000);
        // Above 2^24 the product and quotient round in single precision.
        f.BaseAttrs.emplace_back(AttrType::HP, 16777217);
        f.BaseAttrs.emplace_back(AttrType::CritRate, 7);
        f.ExtraAttrs.emplace_back(AttrType::CritHurtP, 9);
    });
    Enter();
    while (mode->SpanPassTime() > FP(0) || mode->ProcessTime() == FP(0)) Tick();
    // The loop above ends on the tick that put the wave timer back to 0, when the wave came. Its
    // second condition gets it past the start, where the timer is 0 too.
    const auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 3u);
    for (const Battle::Role* e : enemies) {
        std::vector<std::pair<AttrType, std::int64_t>> attrs;
        for (const auto& a : e->ExtraAttr.roleAttrs) attrs.emplace_back(a.attrId, a.attrvalue);
        // Attack is 1000 * 15000 / 10000 = 1500. For HP the product 167772170000 rounds to
        // 167772176384, and its ten-thousandth, 16777217.6, rounds to 16777218. The other
        // attributes are not scaled, and the extra ones follow the base ones.
        EXPECT_EQ(attrs, (std::vector<std::pair<AttrType, std::int64_t>>{{AttrType::Attack, 1500},
                                                                         {AttrType::HP, 16777218},
                                                                         {AttrType::CritRate, 7},
                                                                         {AttrType::CritHurtP, 9}}));
    }
    EXPECT_NE(enemies[0]->CurrPosition, enemies[1]->CurrPosition);
    EXPECT_NE(enemies[1]->CurrPosition, enemies[2]->CurrPosition);
    EXPECT_EQ(mode->CurrentMonsterId(), tower->CurrGodWarDungeonCfg()->MonsterId);
}

// At the cap a due wave spawns nothing, and its timer starts again from 0.
TEST_F(GodWarBattleTest, AWaveSkippedAtTheMonsterCapWaitsAFullIntervalAgain) {
    growth->attackAndHp = {1, 100'000'000};
    // One wave fills the field to the cap, and monsters of 2,000,000,000 HP against an attack of 1
    // stay there. The large goal keeps KillAllEnemies from winning the floor.
    Start([this](cfg::GodWarDungeonCfg& f) {
        f.KillMonsterCount = 100000;
        f.WaveMonsterNum = cap;
        f.BaseAttrs.clear();
        f.BaseAttrs.emplace_back(AttrType::HP, 2'000'000'000);
    });
    ASSERT_GT(cap, 0);
    Enter();
    auto nextCheck = [&] {
        // Ticks at least once, because the timer is already 0 when the helper is called.
        do Tick();
        while (mode->SpanPassTime() > FP(0));
    };
    nextCheck();
    ASSERT_EQ(mode->GetEnemyCount(), cap);
    nextCheck();
    EXPECT_EQ(mode->GetEnemyCount(), cap) << "skipped at the cap";
    const FP skippedAt = mode->ProcessTime();
    // Room is made right after the skipped check. A wave that was merely held back would come at
    // once; this one has to wait out its interval.
    mode->KillAllEnemies();
    Tick();
    ASSERT_EQ(mode->GetEnemyCount(), 0);
    while (mode->GetEnemyCount() == 0) Tick();
    // 30 ticks of 34 ms are 1020 ms, the first tick at or past the cooldown of 1000 ms.
    EXPECT_EQ(mode->ProcessTime() - skippedAt, FP(34 * 30)) << "one full interval after the skipped check";
}

TEST_F(GodWarBattleTest, TheHudShowsTheGoalTheKillsAndTheRemainingTime) {
    Start([](cfg::GodWarDungeonCfg& f) {
        f.PersistTime = 90;
        f.KillMonsterCount = 10;
        f.WaveCooldown = 100;
    });
    EXPECT_EQ(mode->GetChallengeGoalContent(), "倒计时结束前击败<color=#37FA51>10</color>个怪物");
    EXPECT_TRUE(mode->IsShowKillGoalBar());
    Enter();
    mode->OnMonsterDie();
    EXPECT_EQ(mode->GetBossHpTxtContent(), "1/10");
    EXPECT_FLOAT_EQ(mode->GetBossHpFillAmount(), 0.1f);
    EXPECT_EQ(mode->GetChallengeTime(), 90.0f);
    // Feeds battle time directly, in milliseconds: 90 s less 15.5 s leaves 74.5 s, shown as 01:14.
    // Another 400 ms leaves 74.1 s, the same whole second, so the stamp does not move.
    mode->OnBattleUpdate(FP(15500));
    EXPECT_EQ(mode->ProcessTimeText(), "<color=#E33535>01:14</color>");
    const std::int64_t stamp = mode->ProgressStamp();
    mode->OnBattleUpdate(FP(400));
    EXPECT_EQ(mode->ProgressStamp(), stamp) << "the texts change once a second";
    EXPECT_EQ(mode->ProcessTimeRatioText(), "");
    EXPECT_EQ(mode->GetTitle(), "第3-2层");
    ASSERT_TRUE(Until([&] {
        mode->ExitBattle(false).Forget();
        return !mode->IsRunning();
    }));
    // The texts follow the tower's current level, so moving it to 33 switches to the boss wording
    // and hides the kill bar.
    tower->CurrLevel = kTop;
    EXPECT_EQ(mode->GetChallengeGoalContent(), "倒计时结束前击败首领");
    EXPECT_FALSE(mode->IsShowKillGoalBar());
}

TEST_F(GodWarBattleTest, OwnedEnhancementsAddValueTimesLevelToTheHerosAttributes) {
    Start([](cfg::GodWarDungeonCfg& f) { f.WaveCooldown = 100; });
    Enter();
    // Measured in a battle without enhancements, so the differences below hold nothing but the
    // bonuses.
    const std::int64_t attack = mode->GetHeroAttr(AttrType::Attack);
    const std::int64_t hp = mode->GetHeroAttr(AttrType::HP);
    ASSERT_TRUE(Until([&] {
        mode->ExitBattle(false).Forget();
        return !mode->IsRunning();
    }));
    // Unknown id 9 is left out.
    tower->HaveEnhances = {{1, 2, 1}, {2, 3, 2}, {3, 1, 3}, {9, 4, 4}};
    Enter();
    // Entries are id, level, slot. Attack adds up over two enhancements, 10 * 2 + 5 * 1 = 25, and
    // HP is 100 * 3 = 300.
    EXPECT_EQ(mode->EnhanceBonuses(),
              (BattleModes::IBaseBattleSystem::AttrMap{{AttrType::Attack, 25}, {AttrType::HP, 300}}));
    EXPECT_EQ(mode->GetHeroAttr(AttrType::Attack) - attack, 25);
    EXPECT_EQ(mode->GetHeroAttr(AttrType::HP) - hp, 300);
}

TEST_F(GodWarBattleTest, PicksAreStoredOnlyWhenTheyChangeAndTheTopFloorDoneIsNotChallenged) {
    Start();
    tower->Cheats = {11, 12};
    // The same list in the same order sends nothing, nor does an empty skill list when none is
    // stored. Order counts: 12, 11 is a change and is sent.
    mode->RecordDungeonPrepareCheats({11, 12});
    mode->RecordDungeonPrepareSkills({});
    EXPECT_TRUE(towerApi->calls.empty());
    mode->RecordDungeonPrepareCheats({12, 11});
    ASSERT_EQ(Sent(towerApi), std::vector<std::string>{
                                  "api/v1/GodWarDungeon/ChangeGodWarDungeonCheats Cheats: 12 Cheats: 11"});
    Reply stored = Ok();
    // The echo differs from the list that was sent, which shows that the model stores the server's
    // answer and not the request.
    stored->mutable_changegodwardungeoncheatsresponse()->add_cheats(12);
    Answer(towerApi, stored);
    EXPECT_EQ(tower->Cheats, std::vector<std::int32_t>{12});
    mode->RecordDungeonPrepareCheats({13});
    Answer(towerApi, Refused());
    EXPECT_EQ(tower->Cheats, std::vector<std::int32_t>{12}) << "a refusal keeps the stored list";
    mode->RecordDungeonPrepareCheats({13});
    Answer(towerApi, Ok());
    EXPECT_EQ(tower->Cheats, std::vector<std::int32_t>{12}) << "a success without its echo keeps it too";

    tower->CurrLevel = kTop;
    // The top floor counts as done once its reward has been received. With the list cleared, the
    // same floor can be challenged again.
    tower->ReceivedRewardLevels = {kTop};
    mode->PreEnterBattle();
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_TRUE(towerApi->calls.empty());
    tower->ReceivedRewardLevels.clear();
    mode->PreEnterBattle();
    EXPECT_TRUE(mode->IsRunning());
    EXPECT_EQ(Sent(towerApi), std::vector<std::string>{"api/v1/GodWarDungeon/Challenge"});
    // A second entry while the floor runs is refused, but the challenge is still sent.
    mode->PreEnterBattle();
    EXPECT_EQ(Sent(towerApi),
              (std::vector<std::string>{"api/v1/GodWarDungeon/Challenge", "api/v1/GodWarDungeon/Challenge"}));
    EXPECT_TRUE(mode->IsRunning());
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
