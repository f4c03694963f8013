#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Oru/AppStats/RecordingStats.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/BattleModeTest.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/InChild.h"
#include "tests/Support/ScriptedReplies.h"
#include "tests/Support/ToastTexts.h"
#include "tools/battlesim/BattleHash.h"

namespace App::Runtime::Dungeons::Test {
namespace {

// The battle scene unloads over a frame; no battle time passes meanwhile.
bool Left(const Vell::Task<void>& exit) {
    for (int i = 0; i < 10 && !exit.IsCompleted(); ++i) Vell::Engine::Step(0);
    return exit.IsCompleted();
}

using BattleModes::Hooks;
using cfg::Role::AttrType;

constexpr int kLevel = 1;
constexpr int kBoss = 2009;
constexpr int kMinion = 2001;
// The shipped trial reel, the level's battle cost.
constexpr int kReel = 9;

void Bag(std::int64_t reels) {
    ::Server::GetItemInfoDataListResponse list;
    auto* r = list.add_iteminfodatalist();
    r->set_id(kReel);
    r->set_num(reels);
    r->set_flag("TrialReel");
    Common::ItemManager::Instance()->OnItemInfoDataList(list);
}

std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

class Chapters final : public Common::IChapterQueries {
public:
    std::int32_t PassHighestChapter() const override { return 10; }
    std::int32_t PassingChapter() const override { return 11; }
};

// The player owns no cheats: the battle starts from the hero alone.
class Growth final : public BattleModes::DefaultBattleGrowth {
public:
    Vell::Task<std::vector<CheatsInfoData>> GetBattleCheats() override {
        co_return std::vector<CheatsInfoData>{};
    }
};

class BattleArchitecture : public Oru::Core::Architecture::Architecture<BattleArchitecture> {
protected:
    void Init() override {
        RegisterUtility<Common::IChapterQueries>(std::make_shared<Chapters>());
        RegisterUtility<BattleModes::IBattleGrowth>(std::make_shared<Growth>());
        // The challenge and the result go through the chapters' combat preparation.
        auto rewards = std::make_shared<Progression::CombatPrepareModel>();
        RegisterModel(rewards);
        RegisterUtility<BattleModes::IBattleRewardStore>(rewards);
        RegisterUtility<BattleModes::IBattleRewardQueries>(rewards);
        auto combat = std::make_shared<Progression::CombatPrepareSystem>();
        RegisterSystem(combat);
        RegisterUtility<BattleModes::ICombatPrepareChallenges>(combat);
        RegisterModel(std::make_shared<BattleModes::DungeonBattlePrepareModel>());
        RegisterSystem(std::make_shared<BattleModes::DungeonBattlePrepareSystem>());
        auto levels = std::make_shared<ArtifactDungeonModel>();
        RegisterModel(levels);
        RegisterUtility<Common::IArtifactDungeonLevelState>(levels);
        RegisterSystem(std::make_shared<ArtifactDungeonSystem>());
        auto mode = std::make_shared<ArtifactDungeonBattleSystem>();
        RegisterSystem(mode);
        RegisterUtility<Common::IArtifactDungeonBattle>(mode);
    }
};

// The requests as the battle service would get them, each kept with its callback.
class RecordingCombatApi final : public BattleModes::CombatApi {
public:
    using ApiBase::Send;
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message&,
              Oru::App::ReplyCallback callback) override {
        calls.emplace_back(std::string(endpoint.path), std::move(callback));
    }
    std::deque<std::pair<std::string, Oru::App::ReplyCallback>> calls;
};

using Oru::Test::Replies::Ok;
using Oru::Test::Replies::Refused;
using Oru::Test::Replies::Reply;

// The shipped design data with dungeon 1's level 1 fought against boss 2009
// (loot: 100 experience always, Attack 1000, HP 5000, MoveSpeed 200) at
// ratios 15000 and 20000 plus Attack 7, free of cost; 2001 is a sturdy
// monster standing in for a summon. The level costs one trial reel.
void LoadTables() {
    std::vector<cfg::ArtifactDungeonLevelCfg> levels(1);
    levels[0].ID = kLevel;
    levels[0].DungeonID = 1;
    levels[0].DifficultDes = "简单";
    levels[0].CheatsPoint = 3;
    levels[0].SkillStar = 2;
    levels[0].Boss = kBoss;
    levels[0].BattleCost.Id = kReel;
    levels[0].BattleCost.Num = 1;
    levels[0].MonsterAttkStrengthRatio = 15000;
    levels[0].MonsterHPStrengthRatio = 20000;
    levels[0].BossExtraAttrs.push_back(cfg::Role::AddAttr{AttrType::Attack, 7});
    std::vector<cfg::Combat::FFMonsterLootCfg> loots(2);
    loots[0].ID = kBoss;
    loots[0].DropExp.Num = 100;
    loots[0].DropExp.Rating = 100;
    loots[0].BaseAttrs.push_back(cfg::Role::AddAttr{AttrType::Attack, 1000});
    loots[0].BaseAttrs.push_back(cfg::Role::AddAttr{AttrType::HP, 5000});
    loots[0].BaseAttrs.push_back(cfg::Role::AddAttr{AttrType::MoveSpeed, 200});
    loots[1].ID = kMinion;
    loots[1].BaseAttrs.push_back(cfg::Role::AddAttr{AttrType::HP, 1'000'000'000});
    Oru::App::Config::ConfigManager::SetTables(ConfigTest::ContainerTablesWith(
        ORU_PLAYSERVER_DESIGN_DATA, {{cfg::ArtifactDungeonLevel::kBlockName, cfg::WriteTable(levels)},
                                     {cfg::Combat::FFMonsterLoot::kBlockName, cfg::WriteTable(loots)}}));
}

Battle::BattleRoleData StrongHero() {
    Battle::BattleRoleData hero;
    hero.heroTid = 1001;
    hero.heroLevel = 2;
    hero.extraAttr.roleAttrs = {{AttrType::HP, 500000},
                                {AttrType::Attack, 4000},
                                {AttrType::MoveSpeed, 300},
                                {AttrType::ExpEnhance, 2500}};
    return hero;
}

class ArtifactDungeonBattleTest : public BattleModes::Test::BattleModeTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        Vell::FakeAssetProvider::Item toast;
        toast.key = "UIToast";
        toast.kind = "prefab";
        toast.object = Vell::PrefabLoader::Load(
            nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/ui/UIToast.json")), "UIToast");
        Vell::FakeAssetProvider::Install({toast});
        Hooks().battleHero = &StrongHero;
        Hooks().openBattleResult = [this](BattleModes::IBaseBattleSystem&, bool victory) {
            log.push_back(victory ? "result won" : "result lost");
        };
        BattleArchitecture::Interface();
        BattleArchitecture::MakeSureArchitecture();
        auto& arch = BattleArchitecture::Interface();
        mode = arch.GetSystem<ArtifactDungeonBattleSystem>();
        rewards = arch.GetModel<Progression::CombatPrepareModel>();
        auto recording = std::make_unique<RecordingCombatApi>();
        api = recording.get();
        arch.GetSystem<Progression::CombatPrepareSystem>()->SetApi(std::move(recording));
        subs.push_back(
            arch.RegisterEvent<Battle::ChallengeResultEvent>([this](const Battle::ChallengeResultEvent& e) {
                log.push_back(e.IsSuc ? "event won" : "event lost");
            }));
        // The dungeon's screens are not part of this build: opening them only warns.
        FollowTabBar(arch);
        Oru::App::Stats::StatsService::Instance()->AddProvider(
            std::make_unique<Oru::App::Stats::Test::RecordingStats>(&tracked));
        Oru::App::Stats::StatsService::Instance()->Startup().Forget();
    }

public:
    // Prepares level 1, challenges it and answers the challenge: the battle runs.
    Battle::Logic& Enter() {
        Bag(1);
        mode->SetArtifactDungeonLevel(kLevel);
        Vell::Task<void> init = mode->InitData();
        EXPECT_TRUE(init.IsCompleted());
        mode->PreEnterBattle();
        EXPECT_EQ(Sent(), std::vector<std::string>{"api/v1/ComBat/ArtifactDungeonChallenge"});
        Answer(Ok());
        // The battle scene loads over a frame; no battle time passes meanwhile.
        for (int i = 0; i < 10 && !mode->IsBattleReady(); ++i) Vell::Engine::Step(0);
        EXPECT_TRUE(mode->IsBattleReady());
        EXPECT_NE(mode->Boss(), nullptr);
        return *mode->GetLogic();
    }
    // Ticks until the round has ended, at most `ticks`.
    void RunToEnd(int ticks = 20000) {
        Battle::Logic& logic = *mode->GetLogic();
        for (int i = 0; i < ticks && !logic.RoundEnd; ++i) Vell::Engine::Step(0.034f);
        // The end state follows the round's end.
        for (int i = 0; i < 5; ++i) Vell::Engine::Step(0.034f);
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& c : api->calls) out.push_back(c.first);
        return out;
    }
    void Answer(Reply reply) {
        ASSERT_FALSE(api->calls.empty());
        auto call = std::move(api->calls.front());
        api->calls.pop_front();
        call.second(reply);
    }

    // The properties of each "pve02_*" event tracked, by its name.
    std::map<std::string, std::string> DungeonEvents() const {
        std::map<std::string, std::string> out;
        for (const std::string& line : tracked) {
            const std::string prefix = "Track pve02_";
            if (line.rfind(prefix, 0) != 0) continue;
            const std::size_t gap = line.find(' ', prefix.size());
            out[line.substr(6, gap - 6)] = gap == std::string::npos ? "" : line.substr(gap + 1);
        }
        return out;
    }

    ArtifactDungeonBattleSystem* mode = nullptr;
    Progression::CombatPrepareModel* rewards = nullptr;
    RecordingCombatApi* api = nullptr;
    std::vector<std::string> tracked;
};

TEST_F(ArtifactDungeonBattleTest, TheBossStandsBesideTheHeroWithItsScaledLootAndBonusExperience) {
    Enter();
    Battle::Role& hero = *mode->GetPlayer();
    Battle::Role& boss = *mode->Boss();
    // The battle's seed fixes where the boss stands.
    EXPECT_EQ(boss.CurrPosition.x.AsInt64(), -669);
    EXPECT_EQ(boss.CurrPosition.z.AsInt64(), 27);
    EXPECT_TRUE(boss.IsBoss());
    // A second challenge while the battle runs is sent, and its entry changes nothing.
    mode->PreEnterBattle();
    EXPECT_EQ(Sent(), std::vector<std::string>{"api/v1/ComBat/ArtifactDungeonChallenge"});
    Answer(Ok());
    Vell::Engine::Step(0);
    EXPECT_EQ(mode->Boss(), &boss);
    EXPECT_EQ(mode->GetPlayer(), &hero);
    // 100 experience, and the hero's ExpEnhance of 2500 adds a quarter.
    EXPECT_EQ(boss.RoleConfig.Exp, 125);
    // Attack and HP scaled, the other kept, the extra appended unscaled.
    std::vector<std::pair<AttrType, std::int64_t>> attrs;
    for (const auto& a : boss.ExtraAttr.roleAttrs) attrs.emplace_back(a.attrId, a.attrvalue);
    EXPECT_EQ(attrs, (std::vector<std::pair<AttrType, std::int64_t>>{{AttrType::Attack, 1500},
                                                                     {AttrType::HP, 10000},
                                                                     {AttrType::MoveSpeed, 200},
                                                                     {AttrType::Attack, 7}}));

    const Vell::FP y = hero.CurrPosition.y;
    for (int i = 0; i < 40; ++i) {
        const Battle::Role* b = mode->SpanBoss(kBoss, hero.CurrPosition);
        ASSERT_NE(b, nullptr);
        const Vell::FP x = b->CurrPosition.x, z = b->CurrPosition.z;
        const std::int64_t ax = x.AsInt64() < 0 ? -x.AsInt64() : x.AsInt64();
        EXPECT_EQ(x, Vell::FP(x.AsInt64()));
        EXPECT_TRUE(ax >= 600 && ax <= 999) << ax;
        EXPECT_TRUE(z.AsInt64() >= -15 && z.AsInt64() <= 29) << z.AsInt64();
        EXPECT_EQ(b->CurrPosition.y, y);
    }
}

// A draw just below 1 is still below a rating of 100 (as a float it would be 1).
TEST_F(ArtifactDungeonBattleTest, ABossWithACertainDropCarriesItEvenOnADrawJustBelowOne) {
    Battle::Logic& logic = Enter();
    logic.Random().Srand(2012106277);  // the next drop draw is 0.9999999987
    const Battle::Role* boss = mode->SpanBoss(kBoss, mode->GetPlayer()->CurrPosition);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->RoleConfig.Exp, 125);
}

// The seeded battle's state once the round has ended: 0 unless the hero won
// and the win was reported.
class ArtifactDungeonWonBattleTest : public ArtifactDungeonBattleTest {
public:
    std::uint64_t HashOfAWin() {
        Battle::Logic& logic = Enter();
        RunToEnd();
        if (mode->BattleResult() != 0 || Sent() != std::vector<std::string>{kResultPath}) return 0;
        return Battle::BattleStateHash(logic);
    }
    static constexpr const char* kResultPath = "api/v1/ComBat/ArtifactDungeonChallengeResult";
};

TEST_F(ArtifactDungeonWonBattleTest, TheHeroWinsTheSameBattleEveryRunAndTheRewardedWinShowsItsResult) {
    const std::uint64_t first = Oru::Test::InChild([this] { return HashOfAWin(); });
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, Oru::Test::InChild([this] { return HashOfAWin(); }));

    Enter();
    RunToEnd();
    EXPECT_EQ(mode->BattleResult(), 0);
    ASSERT_EQ(Sent(), std::vector<std::string>{kResultPath});
    // Waiting for the reply: no result yet, and the clock stays where the battle ended.
    const std::string time = mode->ProcessTimeText();
    for (int i = 0; i < 60; ++i) Vell::Engine::Step(0.034f);
    EXPECT_EQ(log, (std::vector<std::string>{"event won"}));
    EXPECT_EQ(mode->ProcessTimeText(), time);
    auto reply = Ok();
    reply->mutable_artifactdungeonchallengeresultresponse()->set_artifactdungeonlevelid(kLevel);
    reply->mutable_artifactdungeonchallengeresultresponse()->set_firstrewardstate(1);
    auto* item = reply->mutable_commonreward()->add_items();
    item->set_id(kReel);
    item->set_num(2);
    Answer(reply);
    Vell::Engine::Step(0.034f);
    EXPECT_EQ(log, (std::vector<std::string>{"event won", "result won"}));
    ASSERT_EQ(rewards->BattleRewards.size(), 1u);
    EXPECT_EQ(std::make_pair(rewards->BattleRewards[0].cid, rewards->BattleRewards[0].Num),
              std::make_pair(kReel, std::int64_t{2}));
    EXPECT_EQ(
        BattleArchitecture::Interface().GetModel<ArtifactDungeonModel>()->GetArtifactDungeonPassHighLevel(1),
        kLevel);
}

TEST_F(ArtifactDungeonBattleTest, TheChallengeAndTheResultBothNeedTheCostWhichTheServerTakesWithTheResult) {
    Bag(0);
    auto& arch = BattleArchitecture::Interface();
    // A level without a row stops the preparation.
    arch.SendCommand(SetArtifactDungeonLevelCommand(999));
    EXPECT_TRUE(mode->InitData().IsFaulted());
    arch.SendCommand(SetArtifactDungeonLevelCommand(kLevel));
    Vell::Task<void> init = mode->InitData();
    ASSERT_TRUE(init.IsSucceeded());
    EXPECT_EQ(mode->GetTitle(), "神器秘境·简单");
    // The level's budgets.
    const auto* prepared = arch.GetModel<BattleModes::DungeonBattlePrepareModel>();
    EXPECT_EQ(std::make_pair(prepared->MaxCheatsPoint, prepared->MaxSkillStar), std::make_pair(3, 2));
    mode->PreEnterBattle();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Oru::Test::ToastTexts(), std::vector<std::string>{"试炼卷轴不足，无法进行挑战！"});
    // The reel spent elsewhere during the battle: the win is not reported, and the battle stays at its
    // end until the pause screen leaves it.
    Enter();
    Bag(0);
    mode->Boss()->Finish(nullptr, true);
    RunToEnd();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Oru::Test::ToastTexts().back(), "试炼卷轴不足");
    EXPECT_EQ(log, (std::vector<std::string>{"event won"}));
    EXPECT_EQ(DungeonEvents().count("pve02_succeed"), 0u);
    ASSERT_TRUE(Left(mode->ExitBattle(true)));
    // Holding it, the win is told with the level and the dungeon the start named.
    Enter();
    mode->Boss()->Finish(nullptr, true);
    RunToEnd();
    EXPECT_EQ(Sent(), std::vector<std::string>{"api/v1/ComBat/ArtifactDungeonChallengeResult"});
    const auto events = DungeonEvents();
    EXPECT_NE(events.at("pve02_start").find("chapter="), std::string::npos);
    EXPECT_NE(events.at("pve02_start").find(" shenqi="), std::string::npos);
    EXPECT_EQ(events.at("pve02_succeed"), events.at("pve02_start"));
}

TEST_F(ArtifactDungeonBattleTest, AHeroKilledBeforeTheBossLosesAtOnceSendsNothingAndLeavesWithoutTheDungeon) {
    Battle::Logic& logic = Enter();
    mode->GetPlayer()->Finish(nullptr, true);
    Vell::Engine::Step(0.034f);
    EXPECT_TRUE(logic.RoundEnd);
    EXPECT_FALSE(mode->Boss()->IsDead());
    RunToEnd();
    EXPECT_EQ(mode->BattleResult(), 999);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"event lost", "result lost"}));
    const auto events = DungeonEvents();
    ASSERT_EQ(events.count("pve02_fail"), 1u);
    EXPECT_EQ(events.at("pve02_fail"), events.at("pve02_start"));
    // A shortcut of the result screen leaves for another screen, not the dungeon's.
    const Vell::Task<void> exit = mode->ExitBattle(false);
    EXPECT_TRUE(Left(exit));
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_EQ(mode->Boss(), nullptr);
    EXPECT_EQ(log.back(), "result lost");
}

TEST_F(ArtifactDungeonBattleTest, AMonsterLeftAliveKeepsTheBattleGoingAfterTheBoss) {
    Battle::Logic& logic = Enter();
    Battle::RoleConfig rc;
    rc.IsMonster = true;
    Battle::HeroAttr sturdy;
    sturdy.roleAttrs = {{AttrType::HP, 1'000'000'000}};
    Battle::Role* minion = mode->SpanMonster(
        kMinion, rc, mode->GetPlayer()->CurrPosition + Battle::TSVector(Vell::FP(900), {}, {}), sturdy, false,
        -1, nullptr);
    ASSERT_NE(minion, nullptr);
    mode->Boss()->Finish(nullptr, true);
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(0.034f);
    EXPECT_FALSE(logic.RoundEnd);
    minion->Finish(nullptr, true);
    RunToEnd(3);
    EXPECT_TRUE(logic.RoundEnd);
    EXPECT_EQ(mode->BattleResult(), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"api/v1/ComBat/ArtifactDungeonChallengeResult"});
}

TEST_F(ArtifactDungeonBattleTest, TheProgressTextsReadTheClockAndTheBossAndNeverDivideByZero) {
    EXPECT_EQ(mode->ProcessTimeText(), "00:00");
    EXPECT_EQ(mode->ProcessTimeRatioText(), "关卡进度：0.0%");
    Enter();
    Battle::Role& boss = *mode->Boss();
    const std::int64_t stamp = mode->ProgressStamp();
    mode->SetPassTime(Vell::FP(75) + Vell::FP::Half);
    EXPECT_NE(mode->ProgressStamp(), stamp);
    EXPECT_EQ(mode->ProcessTimeText(), "01:15");
    boss.SetHP(boss.MaxHP / 10 * 4);
    EXPECT_EQ(mode->ProcessTimeRatioText(), "关卡进度：60.0%");
    // A boss without HP has made no progress.
    const std::int64_t max = boss.MaxHP;
    boss.MaxHP = 0;
    EXPECT_EQ(mode->ProcessTimeRatioText(), "关卡进度：0.0%");
    boss.MaxHP = max;
    // Once warm, a new second or a hit on the boss builds its text in the buffers it has.
    mode->SetPassTime(Vell::FP(3600));
    (void)mode->ProcessTimeText();
    (void)mode->ProcessTimeRatioText();
    Progression::Test::ThreadAllocations::Start();
    for (int i = 0; i < 100; ++i) {
        mode->SetPassTime(Vell::FP(60 + i));
        boss.SetHP(boss.MaxHP * (100 - i) / 100);
        (void)mode->ProgressStamp();
        (void)mode->ProcessTimeText();
        (void)mode->ProcessTimeRatioText();
    }
    Progression::Test::ThreadAllocations::Stop();
    EXPECT_EQ(Progression::Test::ThreadAllocations::Count(), 0u);
    // A slain boss counts as all done, whatever becomes of its object.
    boss.Finish(nullptr, true);
    EXPECT_EQ(mode->ProcessTimeRatioText(), "关卡进度：100.0%");
}

// Without the server's word the won battle stays at its end, however long
// it waits; the pause screen still leaves it.
TEST_F(ArtifactDungeonBattleTest, AWinWhoseResultIsRefusedOrUnansweredWaitsAtItsEndUntilLeft) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "no reply");
        log.clear();
        Enter();
        mode->Boss()->Finish(nullptr, true);
        RunToEnd();
        ASSERT_EQ(Sent(), std::vector<std::string>{"api/v1/ComBat/ArtifactDungeonChallengeResult"});
        if (refused) Answer(Refused());
        // Under a paused battle's time scale of 0 too.
        Vell::Time::timeScale = 0;
        for (int i = 0; i < 200; ++i) Vell::Engine::Step(0.5f);
        EXPECT_EQ(log, (std::vector<std::string>{"event won"}));
        const Vell::Task<void> exit = mode->ExitBattle(true);
        EXPECT_TRUE(Left(exit));
        EXPECT_FALSE(mode->IsRunning());
        EXPECT_EQ(log.back(), "tab 4");
        EXPECT_EQ(Vell::Time::timeScale, 1);
        // A reply after the battle is left shows nothing.
        if (!refused) Answer(Ok());
        Vell::Engine::Step(0.034f);
        EXPECT_EQ(log.back(), "tab 4");
    }
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
