/*
 * Runs battles through Logic and checks its ticks, state changes, role, missile and trap lists,
 * hit records, revivals, monster settings and cleanup. Time enters in two ways: RunFixedStep feeds
 * the scene's accumulator, which may run no tick or several, while the Tick helper calls
 * OnLogicUpdate exactly once. State requests wait for the next tick, so the tests count ticks
 * between a cause and its check. Cleanup is judged by the pools: an object that was not returned
 * shows up as a NoRecycleCount error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Logic/BattleFixture.h"

namespace App::Runtime::Battle {
namespace {

using Test::BattleTest;

class LogicTest : public BattleTest {
protected:
    // The chapter systems' callbacks: the round ends on a flag the test sets.
    void InstallModeCallbacks() {
        logic->SetLuaBattleUpdateFunc([this](FP ms) {
            ++perTick;
            lastMs = ms;
        });
        // This check only raises RoundEnd. The callback below then asks for the RoundEnding state,
        // and that state's own update sets BattleFinished, which leads on to BattleEnding.
        logic->SetCheckFFBattleResultFunction([this](int) {
            if (endNow) logic->RoundEnd = true;
        });
        logic->SetCheckFFBattleResultEndFunction(
            [this] { logic->SetNextBattleState(BattleState::RoundEnding, ""); });
        logic->SetRoundEndingUpdateFunction([this](int) {
            ++roundEndingTicks;
            logic->BattleFinished = true;
        });
        // The result is chosen on entering BattleEnding; Logic publishes it as BattleResult within
        // the same tick.
        logic->SetOnEnterBattleEndStateFunction([this] {
            endedAtFrame = logic->LogicFrameCount;
            logic->m_battleResult = BATTLE_RESULT::BATTLE_RESULT_VICTORY;
        });
    }
    // Goes around the scene's accumulator, so one call is one tick whatever remainder the scene
    // holds.
    void Tick() { logic->OnLogicUpdate(Const::FixedDeltaTime); }

    int perTick = 0;
    FP lastMs{};
    bool endNow = false;
    int roundEndingTicks = 0;
    int endedAtFrame = -1;
};

TEST_F(LogicTest, StartEntersInBattleAndTicksOnlyAfterNormalStart) {
    // Start() is spelled out here to look between its two halves: the local start creates the
    // player and sets the scene running, but the battle has not started yet.
    BattleRoleData hero;
    hero.heroTid = 1001;
    logic->SetHeroList({hero}, {});
    BattleManager::StartLocalBattle(*logic, 1);
    ASSERT_NE(logic->MainGamePlayer(), nullptr);
    EXPECT_TRUE(logic->MainGamePlayer()->IsGamePlayer);
    EXPECT_TRUE(scene->m_battleRunning);
    EXPECT_FALSE(logic->BattleStarted);
    // 0.1 s would be enough for two ticks of 0.034 s, yet none may run before StartNormalBattle.
    scene->RunFixedStep(0.1f);
    EXPECT_EQ(logic->LogicFrameCount, 0);

    InstallModeCallbacks();
    logic->StartNormalBattle();
    EXPECT_EQ(logic->GetBattleState(), BattleState::InBattle);
    EXPECT_TRUE(logic->BattleStarted);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "cs     StartNormalBattle,,CS.BattleState.InBattle"));
    Tick();
    EXPECT_EQ(perTick, 1);
    // The callback gets its time in milliseconds, while PassTime below adds up the tick length
    // itself.
    EXPECT_EQ(lastMs, FP(34));
    EXPECT_EQ(logic->PassTime, Const::FixedDeltaTime);
}

// A change asked for in one tick takes effect in the next, so the end is spread out: request,
// switch, finish, enter.
TEST_F(LogicTest, BattleEndsOverFourTicks) {
    Start();
    InstallModeCallbacks();
    Tick();
    endNow = true;
    Tick();  // n: the result check raises RoundEnd and requests RoundEnding
    EXPECT_TRUE(logic->RoundEnd);
    EXPECT_EQ(logic->GetBattleState(), BattleState::InBattle);
    // Frame of the tick that made the request; the later ticks are counted from it.
    const int n = logic->LogicFrameCount;
    const int perTickBefore = perTick;
    Tick();  // n+1: switch to RoundEnding; no state update runs
    EXPECT_EQ(logic->GetBattleState(), BattleState::RoundEnding);
    EXPECT_EQ(roundEndingTicks, 0);
    EXPECT_EQ(perTick, perTickBefore);
    Tick();  // n+2: the RoundEnding update finishes the battle
    EXPECT_EQ(roundEndingTicks, 1);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "UPDATA Round Ending State......."));
    // BattleFinished is already set, but entering BattleEnding, and with it the end callback,
    // waits for the next tick.
    EXPECT_EQ(endedAtFrame, -1);
    Tick();  // n+3: BattleEnding entered
    EXPECT_EQ(logic->GetBattleState(), BattleState::BattleEnding);
    EXPECT_EQ(endedAtFrame, n + 3);
    EXPECT_TRUE(logic->BattleEnd);
    EXPECT_FALSE(logic->Running);
    EXPECT_EQ(logic->BattleResult, BATTLE_RESULT::BATTLE_RESULT_VICTORY);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "Logic Finish Battle with Result: BATTLE_RESULT_VICTORY"));
    Tick();  // BattleEnding changes nothing but the counters
    EXPECT_EQ(roundEndingTicks, 1);
    EXPECT_EQ(logic->LogicFrameCount, n + 4);
}

TEST_F(LogicTest, StateRequestsOutsideTheRangeAreLoggedAndDirectRepeatsIgnored) {
    Start();
    logic->SwitchToBattleState(BattleState::InBattle, 0, true);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Already in Battle State: InBattle"));
    logic->SetNextBattleState(BattleState::Standing, "");
    Tick();
    // The request is logged as invalid, and the state is entered all the same.
    EXPECT_EQ(logic->GetBattleState(), BattleState::Standing);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error,
                                    "Invalid State to exit to: Standing, Curr State: InBattle"));
}

TEST_F(LogicTest, AccumulatorRunsWholeTicksAndKeepsTheRemainder) {
    Start();
    // 0.02 s steps: ticks at steps 2, 4, 6, 7, 9, 11, 12, 14, 16, 18.
    std::vector<int> tickSteps;
    // A tick takes 0.034 s. Step 1 holds 0.02, too little; step 2 makes 0.04, runs one tick and
    // keeps 0.006. Steps 6 and 7 both tick, because 0.018 is left after step 6 and 0.038 is there
    // at step 7. Step 17 reaches 0.34, ten ticks' worth on paper, and does not tick yet; the tenth
    // comes at step 18.
    for (int step = 1; step <= 18; ++step) {
        const int before = logic->LogicFrameCount;
        scene->RunFixedStep(0.02f);
        if (logic->LogicFrameCount != before) tickSteps.push_back(step);
    }
    EXPECT_EQ(tickSteps, (std::vector<int>{2, 4, 6, 7, 9, 11, 12, 14, 16, 18}));

    // From an empty remainder, 0.1 s gives two ticks and leaves 0.032; then 0.132 gives three and
    // leaves 0.030, and 0.130 gives three again.
    scene->accumulatedDeltaTime = 0.0f;
    std::vector<int> perStep;
    for (int i = 0; i < 3; ++i) {
        const int before = logic->LogicFrameCount;
        scene->RunFixedStep(0.1f);
        perStep.push_back(logic->LogicFrameCount - before);
    }
    EXPECT_EQ(perStep, (std::vector<int>{2, 3, 3}));
    EXPECT_GE(scene->accumulatedDeltaTime, 0.0f);

    // Paused: no tick and no backlog.
    logic->PauseBattle(false);
    const int frames = logic->LogicFrameCount;
    // The remainder has to stand still as well: if the paused second were added to it, resuming
    // would run some 29 ticks in one burst.
    const float acc = scene->accumulatedDeltaTime;
    scene->RunFixedStep(1.0f);
    EXPECT_EQ(logic->LogicFrameCount, frames);
    EXPECT_EQ(scene->accumulatedDeltaTime, acc);
}

TEST_F(LogicTest, EngineStepLengthDoesNotChangeTheTicks) {
    // The same game time in different step lengths gives the same ticks and
    // the same generator position.
    const auto run = [this](float dt, int steps) {
        // The same Logic is started again for each run, so the equal pairs also show that a start
        // resets the frame count and the draw count.
        Start();
        // 29 ticks use 0.986 s of each second. Kept over two runs, the leftover 0.014 would grow
        // to 0.028 and give the third run a 30th tick.
        scene->OnEnable();  // a fresh scene starts without a remainder
        // One draw per tick ties the generator's position to the tick count, so a tick too many or
        // too few shows in both numbers.
        logic->SetLuaBattleUpdateFunc([this](FP) { logic->Random().TSRandInRange(0, 100); });
        for (int i = 0; i < steps; ++i) scene->RunFixedStep(dt);
        return std::make_pair(logic->LogicFrameCount, logic->Random().TSDrawCount());
    };
    const auto a = run(0.025f, 40);
    const auto b = run(0.05f, 20);
    const auto c = run(0.1f, 10);
    EXPECT_EQ(a.first, 29);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b, c);
}

TEST_F(LogicTest, RegistryCountsSortsAndFilters) {
    Start();
    Role* hero = logic->MainGamePlayer();
    hero->CurrState = RoleState::Idle;
    // The higher template id is spawned first, so the order checked below can't come from the
    // order of adding.
    Role* m1 = Spawn(2002, {400, 10, 50});
    Role* m2 = Spawn(2001, {700, 0, 0});
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1->CurrPosition, (TSVector{400, 10, 50}));
    m1->CurrState = m2->CurrState = RoleState::Idle;
    // Sorted by template id.
    EXPECT_EQ(logic->AllRoleList, (std::vector<Role*>{hero, m2, m1}));
    EXPECT_EQ(logic->AliveCount[cfg::SideType::Enemy], 2);
    EXPECT_EQ(logic->AliveRoles(cfg::SideType::Both).size(), 3u);

    std::vector<Element*> got = logic->FilterRoles(nullptr, cfg::SideType::Enemy, 15, false);
    EXPECT_EQ(got, (std::vector<Element*>{m2, m1}));
    // An invisible role drops out of a search made without a caster.
    m1->buffEffectData.Add(cfg::ControlEffect::Invisible, 1);
    got = logic->FilterRoles(nullptr, cfg::SideType::Both, 15, false);
    EXPECT_EQ(got, (std::vector<Element*>{hero, m2}));
    m1->FriendCanHit = 1;
    // This caster is on the monsters' own side and not in the battle itself. With FriendCanHit
    // set, its search finds the invisible m1 too: hero, m2 and m1 make three.
    Role caster;
    caster.Side = cfg::SideType::Enemy;
    got = logic->FilterRoles(&caster, cfg::SideType::Both, 15, false);
    EXPECT_EQ(got.size(), 3u);
    m2->CurrState = RoleState::None;
    EXPECT_EQ(logic->FilterRoles(nullptr, cfg::SideType::Enemy, 15, true).size(), 1u);

    // A missing template gives no role and the add is refused with a log.
    EXPECT_EQ(Spawn(9999), nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Invalid Role to add to Logic instance"));
}

TEST_F(LogicTest, BossAndEliteSpawnsSendBothBornEvents) {
    Start();
    std::vector<std::string> seen;
    auto& bus = logic->Events();
    auto h1 = bus.Register<BossBornEvent>([&](const BossBornEvent&) { seen.push_back("boss"); });
    auto h2 = bus.Register<EliteBornEvent>([&](const EliteBornEvent&) { seen.push_back("elite"); });
    RoleConfig cfg;
    cfg.IsBoss = cfg.IsElite = true;
    // The creation call alone sends the events; the test does not add the role afterwards. A role
    // that is both boss and elite sends both, boss first.
    logic->CreateCombatMonster(2001, cfg, {0, 0, 30}, {}, true, 0, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"boss", "elite"}));
}

// The role pass walks the list by index as it grows: a summon sorted after
// its maker moves in the same pass, one sorted ahead first moves next tick;
// no role moves twice.
TEST_F(LogicTest, ASummonAddedMidPassMovesWhereItsSortedPlaceComesInTheWalk) {
    struct Counting : Role {
        std::vector<int>* order = nullptr;
        std::function<void()> onUpdate;
        // Replaces the whole role update, so a tick leaves nothing but the order of the calls. The
        // order pointer has to be set before the first tick.
        void OnLogicUpdate(FP) override {
            order->push_back(HeroInfo.heroTid);
            if (onUpdate) {
                auto f = std::move(onUpdate);
                f();
            }
        }
    };
    Start();
    Counting a, b, c, summon;
    // Hero 1001 heads the list, so 6000 sits at index 2 when it adds the summon. Id 1 goes to the
    // front and pushes 6000 to index 3, just where the walk looks next, and it must not move
    // again. Id 6500 lands behind 6000 and is reached in the same pass.
    for (const auto& [summonTid, firstTick] : {std::pair{1, std::vector<int>{5000, 6000, 7000}},
                                               std::pair{6500, std::vector<int>{5000, 6000, 6500, 7000}}}) {
        SCOPED_TRACE(summonTid);
        std::vector<int> order;
        a.HeroInfo.heroTid = 5000;
        b.HeroInfo.heroTid = 6000;
        c.HeroInfo.heroTid = 7000;
        summon.HeroInfo.heroTid = summonTid;
        for (Counting* r : {&a, &b, &c, &summon}) {
            r->Side = cfg::SideType::Friend;
            r->order = &order;
        }
        for (Counting* r : {&a, &b, &c}) logic->AddRole(r);
        b.onUpdate = [&] { logic->AddRole(&summon); };
        Tick();
        EXPECT_EQ(order, firstTick);
        order.clear();
        Tick();
        std::vector<int> all{5000, 6000, 6500, 7000};
        if (summonTid == 1) all = {1, 5000, 6000, 7000};
        EXPECT_EQ(order, all);
        auto& l = logic->AllRoleList;
        // These roles live on the stack and are used again in the second round, so they are taken
        // off the list by hand.
        for (Counting* r : {&a, &b, &c, &summon}) l.erase(std::find(l.begin(), l.end(), r));
    }
}

// The camera is placed once per battle, when the scene driver exists.
TEST_F(LogicTest, TheCameraIsPlacedOnceWhereTheSceneDriverExists) {
    struct CountingCamera : IBattleCamera {
        int placed = 0;
        void InitCameraPos() override { ++placed; }
        void RestoreCamera() override {}
        void ShakeCamera(float, float, float) override {}
        void ClearAllWeatherEff() override {}
        void SetFollowModeFF() override {}
        void SetCameraCanSwipe(bool) override {}
        void MarkChangeRole() override {}
    };
    // Driver and scene are given one at a time, which shows that the driver alone decides: a scene
    // without it places no camera.
    for (const auto& [withDriver, withScene] : {std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(withDriver);
        CountingCamera camera;
        Logic other;
        other.Views().camera = &camera;
        other.BattleInstance = withScene ? scene : nullptr;
        // Instance is shared by everything that runs in the process, so it is put back before the
        // checks below.
        FFBattleDriver::Instance = withDriver ? driver : nullptr;
        other.StartFFBattle();
        other.StartFFBattle();
        FFBattleDriver::Instance = driver;
        EXPECT_EQ(camera.placed, withDriver ? 1 : 0);
        other.Views().Reset();
    }
}

TEST_F(LogicTest, MissilesAndTrapsLeaveThePoolAndComeBack) {
    Start();
    Missile* m = SpawnFromPool<Missile>(logic->Pools());
    // Cleared by hand, so that the check below sees AddMissile set it.
    m->Running = false;
    logic->AddMissile(m);
    EXPECT_TRUE(m->Running);  // set by the logic, headless or drawn
    m->Stop(true);
    // A stopped missile stays listed until a tick removes it.
    Tick();
    EXPECT_TRUE(logic->CastEffects.empty());

    Pitfall* p = SpawnFromPool<Pitfall>(logic->Pools());
    p->ElemType = cfg::ElementType::Pitfall;  // as its initialisation sets
    logic->AddTrap(p);
    Role* hero = logic->MainGamePlayer();
    p->CasterRole = hero;
    std::vector<Pitfall*> mine;
    logic->GetPitfalls(cfg::SideType::Friend, mine);
    EXPECT_EQ(mine.size(), 1u);
    logic->StopPitfallByRole(hero);
    Tick();
    EXPECT_TRUE(logic->CastTraps.empty());
    // Nothing spawned from the two pools may still be out once the tick has removed both objects.
    EXPECT_EQ(logic->Pools().TestPool<Missile>()->GetNoRecycleCount(), 0);
    EXPECT_EQ(logic->Pools().TestPool<Pitfall>()->GetNoRecycleCount(), 0);
}

// An enemy a delayed revival will bring back counts as alive; a summon the
// round's end takes off the role list stays in the alive lists and counters
// until the reset, which returns it to the pool.
TEST_F(LogicTest, WaitingRevivalsAndRoundEndedSummonsStayCountedAlive) {
    Start();
    InstallModeCallbacks();
    Spawn();
    RoleConfig summonCfg;
    summonCfg.IsMonster = summonCfg.IsSummon = true;
    summonCfg.SummonLifeTime = 100.0f;
    Role* summon = logic->CreateCombatMonster(2001, summonCfg, {500, 0, 0}, {}, false, -1, nullptr);
    ASSERT_NE(summon, nullptr);
    logic->AddRole(summon);
    // Set directly in place of a real delayed revival. The monster, the summon and this one
    // waiting make the 3 below.
    logic->WaitReviveCount[cfg::SideType::Enemy] = 1;
    Tick();
    EXPECT_EQ(logic->AliveCount[cfg::SideType::Enemy], 3);
    logic->WaitReviveCount[cfg::SideType::Enemy] = 0;

    endNow = true;
    // The first tick makes the request and the second switches the state; the bound keeps a round
    // that never ends from looping forever.
    for (int i = 0; i < 3 && logic->GetBattleState() != BattleState::RoundEnding; ++i) Tick();
    ASSERT_EQ(logic->GetBattleState(), BattleState::RoundEnding);
    const auto& all = logic->AllRoleList;
    EXPECT_EQ(std::find(all.begin(), all.end(), summon), all.end());
    const auto& alive = logic->AliveRoles(cfg::SideType::Enemy);
    EXPECT_NE(std::find(alive.begin(), alive.end(), summon), alive.end());
    // The monster and the summon still count, although the summon is gone from AllRoleList.
    EXPECT_EQ(logic->AliveCount[cfg::SideType::Enemy], 2);
    // The reset comes first, as it gives the summon back; the check then looks for a complaint
    // about objects still out.
    logic->OnBattleCleanUp();
    scene->CleanUpMemory();
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "NoRecycleCount"));
}

TEST_F(LogicTest, ReviveRefusesTheLivingAndClearsEnemyRewards) {
    Start();
    RoleConfig cfg;
    cfg.Exp = 10;
    cfg.Money = 5;
    Role* m = logic->CreateCombatMonster(2001, cfg, {}, {}, false, -1, nullptr);
    logic->AddRole(m);
    logic->ReviveRole(m, 100, nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Role haven't Died yet, could not revive: 2001"));
    // No hit is dealt here, so death is imitated: the flag is set, the health values are filled
    // in, and the role is taken off the alive list. Left on that list, it could be counted twice
    // after the revival.
    m->dead = true;
    m->MaxHP = 100;
    if (m->Attributes != nullptr) m->Attributes->SetValue(cfg::Role::AttrType::HP, 100);
    auto& alive = logic->AliveRoles(cfg::SideType::Enemy);
    alive.erase(std::find(alive.begin(), alive.end(), m));
    logic->ReviveRole(m, 100, nullptr);
    EXPECT_FALSE(m->IsDead());
    EXPECT_EQ(m->CurrState, RoleState::None);
    EXPECT_EQ(logic->AliveCount[cfg::SideType::Enemy], 1);
    // The 10 experience and 5 money of the first life are gone, so killing a revived enemy does
    // not pay again.
    EXPECT_EQ(m->RoleConfig.Exp, 0);
    EXPECT_EQ(m->RoleConfig.Money, 0);

    int drops = 0;
    logic->onAddKillExp = [&](Role*, Role*) { ++drops; };
    // The revival left no reward, so one is set again. A death without a killer doesn't call the
    // reward callback; one by the hero calls it once.
    m->RoleConfig.Exp = 3;
    logic->HandleMonsterDie(m, nullptr, false);
    EXPECT_EQ(drops, 0);
    logic->HandleMonsterDie(m, logic->MainGamePlayer(), false);
    EXPECT_EQ(drops, 1);
}

// A tick's hit records are filed for the round once they hold a hit; an
// empty process is never kept, and a tick without hits reuses its record.
TEST_F(LogicTest, TicksWithHitsAreFiledForTheRoundUntilCleanUp) {
    Start();
    LocalFrameManager& frames = logic->Context().frames;
    std::vector<int> hitFrames;
    const LocalFrameData* quiet = nullptr;
    for (int i = 0; i < 6; ++i) {
        Tick();
        ASSERT_NE(logic->localFrameData, nullptr);
        EXPECT_TRUE(logic->localFrameData->totalSkillData.empty()) << "tick " << i;
        EXPECT_EQ(logic->localFrameData->frameIndex, logic->LogicFrameCount);
        // Tick 1 gets only an empty process, so its record holds nothing and tick 2 has to use the
        // same object again.
        if (i == 1) quiet = logic->localFrameData;
        if (i == 2) {
            EXPECT_EQ(logic->localFrameData, quiet);
        }
        // Process 13 has no damage and must be dropped; if it were kept, tick 1's record would be
        // filed too, and the filed records would hold two processes.
        logic->KeepSkillProcess(frames.openSkillProcess(13, logic->LogicFrameCount));
        if (i % 2 == 0) {
            SkillProcess* p = frames.openSkillProcess(12, logic->LogicFrameCount);
            frames.addFrameDamage(p, 0, 10 + i, 2001, logic->LogicFrameCount);
            logic->KeepSkillProcess(p);
            hitFrames.push_back(logic->LogicFrameCount);
        }
    }
    // Tick 5 had no hits, so this tick must file nothing more: the records are those of ticks 0, 2
    // and 4.
    Tick();
    std::vector<int> filed;
    for (const LocalFrameData* d : logic->frameDataList) {
        filed.push_back(d->frameIndex);
        ASSERT_EQ(d->totalSkillData.size(), 1u);
        EXPECT_EQ((*d->totalSkillData.begin())->skillID, 12);
    }
    EXPECT_EQ(filed, hitFrames);
    logic->OnBattleCleanUp();
    EXPECT_TRUE(logic->frameDataList.empty());
}

TEST_F(LogicTest, AMonsterSetUpRowGivesTheRoleItsSettings) {
    struct Case {
        int npcType, deadLose, hpPct, dpsPct;
        BattleMode mode;
        bool boss, drop, deadLoses;
        std::int64_t hpFactor, damageFactor;
        const char* birthTips;
    };
    // A percentage of 0 comes out as factor 100, while 50 and 150 pass through unchanged. DeadLose
    // makes the player lose at 1, but not at 0 or 2.
    const Case cases[] = {
        {1, 1, 0, 0, BattleMode::FFBattle, true, false, true, 100, 100, ""},
        {2, 0, 50, 150, BattleMode::MMBattle, false, true, false, 50, 150, "born"},
        {0, 2, 100, 0, BattleMode::FFBattle, false, false, false, 100, 100, ""},
    };
    for (const Case& c : cases) {
        cfg::Combat::FFMonsterComboCfg row;
        row.NpcType = c.npcType;
        row.DeadLose = c.deadLose;
        row.MonsterHPPct = c.hpPct;
        row.MonsterDPSPct = c.dpsPct;
        row.ChapterExp = 7;
        row.MonsterGold = 9;
        row.Undead = true;
        row.HideFloatingBar = true;
        // Filled in for all cases, though only the second passes it on; the others must come out
        // empty, while DeadTips is always kept.
        row.BirthTips = "born";
        row.DeadTips = "gone";
        logic->BattleMode = c.mode;
        const TSVector at{FP(3), FP(4), FP(0)};
        // The same row goes through both builders, and of the settings checked here only IsMonster
        // may differ.
        for (const bool friendly : {false, true}) {
            const RoleConfig r = friendly ? logic->CreateFriendPlayerConfig(false, &row, 0, at)
                                          : logic->CreateMonsterConfig(false, &row, 0, at);
            SCOPED_TRACE(testing::Message()
                         << "NpcType " << c.npcType << (friendly ? " friend" : " monster"));
            EXPECT_EQ(r.IsMonster, !friendly);
            EXPECT_FALSE(r.IsPlayer || r.isPet);
            EXPECT_EQ(r.IsBoss, c.boss);
            EXPECT_EQ(r.HasDropReward, c.drop);
            EXPECT_EQ(r.DeadLosePlayer, c.deadLoses);
            EXPECT_EQ(r.HPFactor, c.hpFactor);
            EXPECT_EQ(r.DamageFactor, c.damageFactor);
            EXPECT_EQ(r.Exp, 7);
            EXPECT_EQ(r.Money, 9);
            EXPECT_EQ(r.birthTips, c.birthTips);
            EXPECT_EQ(r.deadTips, "gone");
            EXPECT_TRUE(r.immortal && r.hideFloatingBar);
            EXPECT_EQ(r.createPos, at);
        }
    }
}

TEST_F(LogicTest, CleanupReturnsEveryPooledObject) {
    Start();
    Spawn();
    logic->AddMissile(SpawnFromPool<Missile>(logic->Pools()));
    logic->AddTrap(SpawnFromPool<Pitfall>(logic->Pools()));
    // Recorded for the coming frame, which the 0.04 s step below reaches with its single tick, so
    // the operation is in play before the cleanup.
    scene->RecordSelfOperData(logic->LogicFrameCount + 1, OpType::OP_TOUCH_BEGIN, {1, 0, 0}, 0, 0, true);
    scene->RunFixedStep(0.04f);
    logic->OnBattleCleanUp();
    scene->CleanUpMemory();
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "NoRecycleCount"));
    EXPECT_FALSE(scene->m_battleRunning);
    const int frames = logic->LogicFrameCount;
    // A full second would mean 29 ticks in a live battle; after the cleanup it must give none.
    scene->RunFixedStep(1.0f);
    EXPECT_EQ(logic->LogicFrameCount, frames);
    EXPECT_EQ(BattleInstance::cleanCounter, 1);
}

}  // namespace
}  // namespace App::Runtime::Battle
