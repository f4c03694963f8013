#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Oru/AppStats/RecordingStats.h"
#include "tests/Runtime/Dungeons/GodWarDungeonFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/BattleModeTest.h"
#include "tests/Support/InChild.h"
#include "tools/battlesim/BattleHash.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using AT = cfg::Role::AttrType;
using Strings = std::vector<std::string>;

class LavaBattleArchitecture : public Oru::Core::Architecture::Architecture<LavaBattleArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<BattleModes::DungeonBattlePrepareModel>());
        auto lava = std::make_shared<LavaSecretDungeonModel>();
        RegisterModel(lava);
        RegisterUtility<Common::ILavaSecretDungeonBattleModel>(lava);
        // The result goes through the chapters' combat preparation, which keeps the rewards.
        auto rewards = std::make_shared<Progression::CombatPrepareModel>();
        RegisterModel(rewards);
        RegisterUtility<BattleModes::IBattleRewardStore>(rewards);
        RegisterSystem(std::make_shared<Progression::CombatPrepareSystem>());
        RegisterSystem(std::make_shared<LavaSecretDungeonBattleSystem>());
    }
};

constexpr std::int32_t kMonster = 2007;

// What the battle asked of its level-up panel.
struct PanelCalls {
    const BattleModes::IBaseBattleSystem* initedFor = nullptr;
    int updates = 0;
    int disables = 0;
};

class RecordingPanel final : public BattleModes::IBattleLevelUpPanelCtrl {
public:
    explicit RecordingPanel(std::shared_ptr<PanelCalls> calls) : calls_(std::move(calls)) {}
    void Init(BattleModes::IBaseBattleSystem& battle, BattleModes::IBattleCheatsShopCtrl&,
              BattleModes::IBattleSkillShopCtrl&) override {
        calls_->initedFor = &battle;
    }
    void Update(Vell::FP) override { ++calls_->updates; }
    void Disable() override { ++calls_->disables; }

private:
    std::shared_ptr<PanelCalls> calls_;
};

cfg::LavaSecretDungeonCfg Floor(std::int32_t id, std::int32_t number, std::int32_t goal, bool boss,
                                std::int64_t monsterHp) {
    cfg::LavaSecretDungeonCfg f;
    f.ID = id;
    f.DungeonID = number;
    f.Scene = "Battle_LavaSecret";
    f.KillMonsterCount = goal;
    f.PersistTime = 60;
    f.CheatsPoint = 5;
    f.SkillStar = number;
    f.IsBoss = boss;
    f.WaveMonsterNum = 6;
    f.WaveCooldown = 1;
    f.MonsterId = kMonster;
    f.MonsterAttkStrengthRatio = 10000;
    f.MonsterHPStrengthRatio = 10000;
    f.BaseAttrs.push_back(cfg::Role::AddAttr(AT::Attack, 60));
    f.BaseAttrs.push_back(cfg::Role::AddAttr(AT::HP, monsterHp));
    f.BaseAttrs.push_back(cfg::Role::AddAttr(AT::MoveSpeed, 200));
    return f;
}

// The shipped design data with floors 101 (ten kills of weak monsters), 102
// (a boss floor), 103 (monsters nobody kills in time) and 104 (a kill goal of
// none, the top floor); a strong hero.
class LavaSecretDungeonBattleTest : public BattleModes::Test::BattleModeTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::LavaSecretDungeonCfg> floors;
        floors.push_back(Floor(101, 1, 10, false, 1500));
        floors.push_back(Floor(102, 2, 1, true, 1'000'000'000'000));
        floors.push_back(Floor(103, 3, 10, false, 1'000'000'000'000));
        floors.push_back(Floor(104, 4, 0, false, 1'000'000'000'000));
        Oru::App::Config::ConfigManager::SetTables(ConfigTest::ContainerTablesWith(
            ORU_DUNGEONS_DESIGN_DATA, {{cfg::LavaSecretDungeon::kBlockName, cfg::WriteTable(floors)}}));
        BattleModes::Hooks().battleHero = [] {
            Battle::BattleRoleData hero;
            hero.heroTid = 1001;
            hero.heroLevel = 2;
            hero.extraAttr.roleAttrs = {{AT::HP, 500000}, {AT::Attack, 4000}, {AT::MoveSpeed, 300}};
            return hero;
        };
        BattleModes::Hooks().makeLevelUpPanel = [calls = panel] {
            return std::make_unique<RecordingPanel>(calls);
        };
        LavaBattleArchitecture::Interface();
        LavaBattleArchitecture::MakeSureArchitecture();
        auto& arch = LavaBattleArchitecture::Interface();
        model = arch.GetModel<LavaSecretDungeonModel>();
        battle = arch.GetSystem<LavaSecretDungeonBattleSystem>();
        model->Reset();
        auto lavaApi = std::make_unique<Recording<LavaSecretDungeonApi>>();
        this->lavaApi = lavaApi.get();
        battle->SetApi(std::move(lavaApi));
        auto combatApi = std::make_unique<Recording<BattleModes::CombatApi>>();
        combat = combatApi.get();
        arch.GetSystem<Progression::CombatPrepareSystem>()->SetApi(std::move(combatApi));
        Oru::App::Stats::StatsService::Instance()->AddProvider(
            std::make_unique<Oru::App::Stats::Test::RecordingStats>(&log));
        Oru::App::Stats::StatsService::Instance()->Startup().Forget();
        battle->Hooks.OpenResult = [this](LavaSecretDungeonBattleSystem&, bool win) {
            log.push_back(fmt::format("result {} rewards {}", win ? "won" : "lost",
                                      LavaBattleArchitecture::Interface()
                                          .GetModel<Progression::CombatPrepareModel>()
                                          ->Rewards()
                                          .size()));
        };
        battle->Hooks.PlaySound = [this](const char* clip) { log.push_back(std::string("sound ") + clip); };
        battle->Hooks.OpenDungeonView = [this] { log.push_back("dungeon view"); };
        subs.push_back(arch.RegisterEvent<Common::CommonButtonViewChangeEvent>(
            [](const Common::CommonButtonViewChangeEvent& e) {
                if (e.CallBack) e.CallBack();
            }));
        Vell::Time::fixedDeltaTime = 0.034f;
    }

    Battle::Logic& Enter(std::int32_t floor) {
        model->CurrLevel = floor;
        battle->EnterBattle();
        // The battle scene loads over a frame; no battle time passes meanwhile.
        for (int i = 0; i < 10 && !battle->IsBattleReady(); ++i) Vell::Engine::Step(0);
        EXPECT_TRUE(battle->IsRunning() && battle->GetLogic() != nullptr);
        return *battle->GetLogic();
    }
    // Steps battle frames until `done`, at most a battle and a half.
    bool Until(const std::function<bool()>& done) {
        for (int frame = 0; frame < 3000; ++frame) {
            if (done()) return true;
            Vell::Engine::Step(0.034f);
        }
        return done();
    }
    bool Ended() const {
        for (const std::string& line : log)
            if (line.starts_with("result")) return true;
        return !combat->calls.empty();
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    template <class TApi>
    static Strings Sent(const Recording<TApi>* api) {
        Strings out;
        for (const auto& c : api->calls) out.push_back(c.what);
        return out;
    }
    template <class TApi>
    static void Answer(Recording<TApi>* api, const Reply& reply) {
        ASSERT_FALSE(api->calls.empty());
        auto call = std::move(api->calls.front());
        api->calls.pop_front();
        call.callback(reply);
    }

    std::shared_ptr<PanelCalls> panel = std::make_shared<PanelCalls>();
    LavaSecretDungeonModel* model = nullptr;
    LavaSecretDungeonBattleSystem* battle = nullptr;
    Recording<LavaSecretDungeonApi>* lavaApi = nullptr;
    Recording<BattleModes::CombatApi>* combat = nullptr;
};

Reply Won(std::int32_t next, std::int32_t highest) {
    auto reply = Ok();
    reply->mutable_lavasecretdungeonchallengeresponse()->set_currlevel(next);
    reply->mutable_lavasecretdungeonchallengeresponse()->set_passhighestlevel(highest);
    // One reward, an item the tables lack and a negative count: all three kept as sent.
    for (auto [id, num] : {std::pair{4, 20}, std::pair{987654, 1}, std::pair{4, -5}}) {
        auto* item = reply->mutable_commonreward()->add_items();
        item->set_id(id);
        item->set_num(num);
    }
    return reply;
}

// The kill goal wins before the countdown; a countdown run out loses and reports nothing.
TEST_F(LavaSecretDungeonBattleTest, TheKillGoalWinsAndTheCountdownLoses) {
    Enter(101);
    EXPECT_EQ(battle->ProcessTimeText(), "<color=#E33535>01:00</color>");
    EXPECT_EQ(battle->GetChallengeGoalContent(), "倒计时结束前击败<color=#37FA51>10</color>个怪物");
    EXPECT_TRUE(battle->IsShowKillGoalBar());
    EXPECT_EQ(battle->GetBossHpTxtContent(), "0/10");
    ASSERT_TRUE(Until([this] { return Ended(); }));
    EXPECT_GE(battle->KillMonsterNum(), 10);
    EXPECT_LT(battle->ProcessTime(), battle->ChallengeTime());
    EXPECT_EQ(battle->BattleResult(), 0);
    EXPECT_EQ(Sent(combat), Strings{"api/v1/ComBat/LavaSecretDungeonChallengeResult DungeonId: 101"});
    Answer(combat, Won(102, 101));
    ASSERT_TRUE(Until([this] { return log.size() >= 5; }));
    EXPECT_EQ(TakeLog(),
              (Strings{"Track pve03_start chapter=1", "Track pve03_succeed chapter=1",
                       "UserSet pve03_progress=2", "result won rewards 3", "sound FX/MM_battle_win.mp3"}));
    EXPECT_EQ(model->CurrLevel, 102);
    EXPECT_EQ(model->PassHighestLevel, 101);
    battle->ExitBattle(true).Forget();
    // The battle scene unloads over a frame.
    for (int i = 0; i < 10 && battle->IsRunning(); ++i) Vell::Engine::Step(0);
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_EQ(TakeLog(), Strings{"dungeon view"});

    // The challenge empties the last floor's rewards before the next floor.
    model->CurrLevel = 103;
    battle->PreEnterBattle();
    EXPECT_EQ(Sent(lavaApi), Strings{"api/v1/LavaSecretDungeon/Challenge"});
    for (int i = 0; i < 10 && !battle->IsBattleReady(); ++i) Vell::Engine::Step(0);
    ASSERT_TRUE(Until([this] { return Ended(); }));
    EXPECT_EQ(battle->KillMonsterNum(), 0);
    EXPECT_EQ(battle->ProcessTimeText(), "<color=#E33535>00:00</color>");
    EXPECT_EQ(battle->BattleResult(), 999);
    EXPECT_EQ(Sent(combat), Strings{});
    EXPECT_EQ(TakeLog(), (Strings{"Track pve03_start chapter=3", "Track pve03_fail chapter=3",
                                  "result lost rewards 0", "sound FX/MM_battle_lose.mp3"}));
    battle->ExitBattle(false).Forget();
    // The battle scene unloads over a frame.
    for (int i = 0; i < 10 && battle->IsRunning(); ++i) Vell::Engine::Step(0);
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_EQ(TakeLog(), Strings{});
}

// The artifact-use and level-up effects show in the floor battle: its panel
// serves this battle, ticks with it and is put away on leaving.
TEST_F(LavaSecretDungeonBattleTest, TheLevelUpPanelServesTheFloorBattle) {
    Enter(101);
    EXPECT_EQ(panel->initedFor, static_cast<BattleModes::IBaseBattleSystem*>(battle));
    Frames(5, 0.034f);
    EXPECT_GT(panel->updates, 0);
    EXPECT_EQ(panel->disables, 0);
    battle->ExitBattle(false).Forget();
    // The battle scene unloads over a frame.
    for (int i = 0; i < 10 && battle->IsRunning(); ++i) Vell::Engine::Step(0);
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_EQ(panel->disables, 1);
}

// A seeded floor ends alike every time: the same result, kills and battle state.
TEST_F(LavaSecretDungeonBattleTest, ASeededFloorEndsAlikeEveryRun) {
    auto run = [this]() -> std::uint64_t {
        Battle::Logic& logic = Enter(101);
        if (!Until([this] { return Ended(); })) return 0;
        Battle::BattleHasher h;
        h.Mix(Battle::BattleStateHash(logic));
        h.Mix(battle->KillMonsterNum());
        h.Mix(battle->BattleResult());
        return h.Value();
    };
    const std::uint64_t first = Oru::Test::InChild(run);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, Oru::Test::InChild(run));
}

// Once the field is at the enemy cap, the mode's own tick work and the
// screen's per-frame questions allocate nothing; the time text changes once a second.
TEST_F(LavaSecretDungeonBattleTest, WarmTickWorkAtTheEnemyCapAllocatesNothing) {
    using Progression::Test::ThreadAllocations;
    Battle::Logic& logic = Enter(103);
    while (logic.LogicFrameCount < 300) Vell::Engine::Step(0.034f);
    ASSERT_GE(logic.AliveCount[cfg::SideType::Enemy], 30);
    const std::string before = battle->ProcessTimeText();
    std::int64_t stamp = battle->ProgressStamp();
    int allocating = 0, changes = 0;
    // Two waves' worth of ticks, each wave skipped at the cap.
    for (int i = 0; i < 600; ++i) {
        ThreadAllocations::Start();
        battle->OnBattleUpdate(Vell::FP(34));
        battle->checkFFBattleResultFunction(34);
        const std::int64_t now = battle->ProgressStamp();
        const std::string kills = battle->GetBossHpTxtContent();
        const float fill = battle->GetBossHpFillAmount();
        ThreadAllocations::Stop();
        if (ThreadAllocations::Count() != 0) ++allocating;
        EXPECT_EQ(kills, "0/10");
        EXPECT_EQ(fill, 0.0f);
        changes += now != stamp;
        stamp = now;
    }
    EXPECT_EQ(allocating, 0);
    EXPECT_EQ(logic.AliveCount[cfg::SideType::Enemy], 30);
    EXPECT_FALSE(logic.RoundEnd);
    // 600 ticks of 34 ms are 20.4 s.
    EXPECT_GE(changes, 20);
    EXPECT_LE(changes, 21);
    EXPECT_NE(battle->ProcessTimeText(), before);
}

TEST_F(LavaSecretDungeonBattleTest, OnABossFloorEverySpawnIsABossAndTheBossTakesSixDraws) {
    Battle::Logic& logic = Enter(102);
    EXPECT_EQ(battle->GetChallengeGoalContent(), "倒计时结束前击败首领");
    EXPECT_FALSE(battle->IsShowKillGoalBar());
    ASSERT_EQ(logic.AliveCount[cfg::SideType::Enemy], 1);
    // The first wave comes after a second.
    ASSERT_TRUE(
        Until([&] { return logic.AliveCount[cfg::SideType::Enemy] + battle->KillMonsterNum() >= 7; }));
    for (const Battle::Role* r : logic.AllRoleList)
        if (!r->IsGamePlayer && !r->IsHero()) {
            EXPECT_TRUE(r->IsBoss()) << r->ID;
        }

    logic.Random().SetTSRandomSeed(7);
    const Battle::TSVector base{Vell::FP(5), Vell::FP(3), Vell::FP(9)};
    const Battle::Role* boss = battle->SpanBoss(kMonster, base);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(logic.Random().TSDrawCount(), 6u);
    EXPECT_TRUE(boss->IsBoss());
    // Seed 7's fourth to sixth draws; only the base's y is the boss's.
    EXPECT_EQ(boss->CurrPosition.x.AsInt(), -841);
    EXPECT_EQ(boss->CurrPosition.y.AsInt(), 3);
    EXPECT_EQ(boss->CurrPosition.z.AsInt(), 13);
}

// A won floor whose result is refused or never answered stays at its end,
// however long it waits; the pause screen still leaves it.
TEST_F(LavaSecretDungeonBattleTest, AWonFloorWaitsAtItsEndForItsResultReply) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "no reply");
        Enter(101);
        ASSERT_TRUE(Until([this] { return Ended(); }));
        ASSERT_EQ(combat->calls.size(), 1u);
        if (refused) Answer(combat, Refused());
        Frames(200, 1.0f);
        EXPECT_EQ(TakeLog(), Strings{"Track pve03_start chapter=1"});
        EXPECT_EQ(model->CurrLevel, 101);
        battle->ExitBattle(false).Forget();
        // The battle scene unloads over a frame.
        for (int i = 0; i < 10 && battle->IsRunning(); ++i) Vell::Engine::Step(0);
        EXPECT_FALSE(battle->IsRunning());
        // A reply after the floor is left moves the floors on but shows nothing.
        if (!refused) Answer(combat, Won(102, 101));
        Frames(3, 0.034f);
        const Strings late =
            refused ? Strings{} : Strings{"Track pve03_succeed chapter=1", "UserSet pve03_progress=2"};
        EXPECT_EQ(TakeLog(), late);
        model->CurrLevel = 101;
    }
}

// Death offers no revive: the floor is lost at once and reports nothing.
TEST_F(LavaSecretDungeonBattleTest, TheHerosDeathLosesTheFloorAtOnce) {
    Enter(101);
    Frames(3, 0.034f);
    battle->GetPlayer()->Finish(nullptr, false);
    ASSERT_TRUE(Until([this] { return Ended(); }));
    EXPECT_EQ(battle->BattleResult(), 999);
    // Every death is counted, the hero's own too.
    EXPECT_EQ(battle->KillMonsterNum(), 1);
    EXPECT_EQ(Sent(combat), Strings{});
    EXPECT_EQ(TakeLog(), (Strings{"Track pve03_start chapter=1", "Track pve03_fail chapter=1",
                                  "result lost rewards 0", "sound FX/MM_battle_lose.mp3"}));
}

// Position by position: only a changed list is stored, and only the server's answer is kept.
TEST_F(LavaSecretDungeonBattleTest, ChoicesAreStoredWhenChangedAndAsTheReplyHasThem) {
    model->Cheats = {11, 12};
    battle->RecordDungeonPrepareCheats({11, 12});
    battle->RecordDungeonPrepareSkills({});
    EXPECT_EQ(Sent(lavaApi), Strings{});

    battle->RecordDungeonPrepareCheats({12, 11});
    Answer(lavaApi, Refused());
    EXPECT_EQ(model->Cheats, (std::vector<std::int32_t>{11, 12}));

    battle->RecordDungeonPrepareCheats({12, 11});
    battle->RecordDungeonPrepareSkills({5, 0, 7});
    EXPECT_EQ(Sent(lavaApi),
              (Strings{"api/v1/LavaSecretDungeon/ChangeCheats Cheats: 12 Cheats: 11",
                       "api/v1/LavaSecretDungeon/ChangeSkills Skills: 5 Skills: 0 Skills: 7"}));
    auto cheats = Ok();
    cheats->mutable_changelavasecretdungeoncheatsresponse()->add_cheats(12);
    Answer(lavaApi, cheats);
    auto skills = Ok();
    skills->mutable_changelavasecretdungeonskillsresponse()->add_skills(5);
    Answer(lavaApi, skills);
    EXPECT_EQ(model->Cheats, (std::vector<std::int32_t>{12}));
    EXPECT_EQ(model->Skills, (std::vector<std::int32_t>{5}));

    // A success that leaves out its echo changes nothing.
    battle->RecordDungeonPrepareCheats({13});
    battle->RecordDungeonPrepareSkills({6});
    Answer(lavaApi, Ok());
    Answer(lavaApi, Ok());
    EXPECT_EQ(model->Cheats, (std::vector<std::int32_t>{12}));
    EXPECT_EQ(model->Skills, (std::vector<std::int32_t>{5}));
}

// The goal is reached before any kill: the floor is won on its first tick.
TEST_F(LavaSecretDungeonBattleTest, AKillGoalOfNoneWinsAtOnce) {
    Battle::Logic& logic = Enter(104);
    EXPECT_EQ(battle->GetBossHpTxtContent(), "0/0");
    EXPECT_EQ(battle->GetBossHpFillAmount(), 0.0f);
    Frames(2, 0.034f);
    EXPECT_TRUE(logic.RoundEnd);
    ASSERT_TRUE(Until([this] { return Ended(); }));
    EXPECT_EQ(battle->BattleResult(), 0);
    EXPECT_EQ(Sent(combat), Strings{"api/v1/ComBat/LavaSecretDungeonChallengeResult DungeonId: 104"});
}

TEST_F(LavaSecretDungeonBattleTest, TheTowerIsDoneOnlyOnceTheTopFloorIsPassed) {
    struct Case {
        std::int32_t current, highest;
        bool done;
    };
    for (const Case c : {Case{103, 103, false}, Case{104, 103, false}, Case{104, 104, true}}) {
        SCOPED_TRACE(c.current * 1000 + c.highest);
        model->CurrLevel = c.current;
        model->PassHighestLevel = c.highest;
        EXPECT_EQ(battle->IsPassMaxLevel(), c.done);
    }
    battle->PreEnterBattle();
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_EQ(Sent(lavaApi), Strings{});

    model->CurrLevel = 103;
    battle->PreEnterBattle();
    EXPECT_TRUE(battle->IsRunning());
    EXPECT_EQ(Sent(lavaApi), Strings{"api/v1/LavaSecretDungeon/Challenge"});
}

// The preparation takes the current floor's budgets and the stored picks.
TEST_F(LavaSecretDungeonBattleTest, ThePreparationTakesTheFloorsBudgets) {
    model->CurrLevel = 102;
    model->Cheats = {424242};
    model->Skills = {};
    Vell::Task<void> init = battle->InitData();
    ASSERT_TRUE(init.IsCompleted());
    const BattleModes::DungeonBattlePrepareModel& prepare = *battle->BattleModel();
    EXPECT_EQ(battle->GetTitle(), "第2层");
    EXPECT_EQ(prepare.MaxCheatsPoint, 5);
    EXPECT_EQ(prepare.CheatsPoint, 5);
    EXPECT_EQ(prepare.MaxSkillStar, 2);
    EXPECT_EQ(prepare.SkillStar, 2);
    EXPECT_TRUE(prepare.Cheats().empty());
    EXPECT_FALSE(prepare.OwnCheats.empty());
    EXPECT_EQ(battle->GoalKillNum(), 1);
}

TEST_F(LavaSecretDungeonBattleTest, MonsterBattleValueInSinglePrecision) {
    using Attrs = std::map<AT, std::int64_t>;
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
    struct Case {
        Attrs attrs;
        std::int64_t value;
    };
    const Case cases[] = {
        {{}, 0},
        {{{AT::Attack, 100}}, 535},
        {{{AT::Attack, 100}, {AT::HP, 1000}, {AT::CritRate, 5000}}, 1872},
        // Full reduction and dodge divide by zero: +infinity, which the cast makes the smallest value.
        {{{AT::HP, 10}, {AT::DamageReductionP, 1}, {AT::Dodge, 1}}, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LavaSecretDungeonBattleSystem::CalMonsterBattleValue(c.attrs), c.value);
    }
    // The product is taken in single precision: 16777217 x 10000 is rounded before the division.
    EXPECT_EQ(LavaSecretDungeonBattleSystem::ScaledMonsterAttr(16'777'217, 10000), 16'777'216);
    EXPECT_EQ(LavaSecretDungeonBattleSystem::ScaledMonsterAttr(1000, 15000), 1500);
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
