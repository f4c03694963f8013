/*
 * Plays arena duels from the challenge to the exit on a small architecture, with recorders in
 * place of the network and the engine stepped by hand. A challenge is recorded, Answer runs its
 * callback, the splash's callback enters the duel, and engine steps carry it to its end, where the
 * result request waits for another Answer before a result screen opens. Screens opened through the
 * hooks land in the shared log, with their parameters copied for the tests to read. A test must
 * answer or clear recorded requests before it enters again, because Enter expects its challenge to
 * be the sole one waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Protobuf/Client.pb.h"
#include "App/Runtime/Arena/ArenaBattleSystem.h"
#include "App/Runtime/Arena/ArenaEvents.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/BattleModeTest.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/InChild.h"
#include "tests/Support/ScriptedReplies.h"
#include "tools/battlesim/BattleHash.h"

namespace App::Runtime::Arena::Test {
namespace {

// The battle scene unloads over a frame; no battle time passes meanwhile.
bool Left(const Vell::Task<void>& exit) {
    // Ten steps bound the wait, so an exit that doesn't complete gives false instead of hanging
    // the test.
    for (int i = 0; i < 10 && !exit.IsCompleted(); ++i) Vell::Engine::Step(0);
    return exit.IsCompleted();
}

using cfg::Role::AttrType;

// The shipped hero 1 fights as battle hero 1001, whose exclusive skill rows
// 1101-1103 give treasures 9101-9103; common skills 1001 (row 1) and 1011
// (row 2) give 9001 and 9011.
constexpr std::int32_t kHero = 1;
// The three ids differ, so a request that names the wrong side fails its check.
constexpr std::int64_t kSelf = 100;
constexpr std::int64_t kRobot = 777;
constexpr std::int64_t kRival = 501;
// Weekly buff 7 gives treasures 9031 then 9041; artifact 1 gives 9021 at star 3.
constexpr std::int32_t kBuff = 7;

class Chapters final : public Common::IChapterQueries {
public:
    std::int32_t PassHighestChapter() const override { return 1; }
    std::int32_t PassingChapter() const override { return 2; }
};

// The player's side of the balance. Tests change attack and hp before Enter: 6000 attack fells a
// robot of 20000 hp, while 1 attack against 1,000,000,000 hp keeps the duel going until the clock
// ends it.
class Growth final : public BattleModes::DefaultBattleGrowth {
public:
    Vell::Task<std::vector<CheatsInfoData>> GetBattleCheats() override {
        co_return std::vector<CheatsInfoData>{};
    }
    // Attack comes first and hp second; both are 64-bit, so swapping them would still compile.
    std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const override { return {attack, hp}; }
    std::int64_t attack = 6000;
    std::int64_t hp = 400000;
};

::App::HeroInfoData BattleHero() {
    ::App::HeroInfoData h;
    h.set_heroid(kHero);
    h.set_isgointobattle(true);
    h.set_skinid(1);
    h.set_weaponid(1);
    // One exclusive skill at its first level, so treasure 9101 is expected on a role with this
    // hero and 9102 is not. The player and the opponents use the same hero.
    auto* e = h.add_exclusivekilldatalist();
    e->set_skillid(1101);
    e->set_level(1);
    return h;
}

class Heroes final : public Common::IHeroLoadoutQueries {
public:
    std::vector<::App::HeroInfoData> UnlockedHeroes() const override { return {BattleHero()}; }
};

class DuelArchitecture : public Oru::Core::Architecture::Architecture<DuelArchitecture> {
public:
    // Static because Init takes no arguments. It must be set before the architecture is built, and
    // afterwards tests change the object's fields and leave the pointer alone, since Init has
    // registered that very object.
    static inline std::shared_ptr<Growth> growth;

protected:
    void Init() override {
        RegisterUtility<Common::IChapterQueries>(std::make_shared<Chapters>());
        RegisterUtility<Common::IHeroLoadoutQueries>(std::make_shared<Heroes>());
        RegisterUtility<BattleModes::IBattleGrowth>(growth);
        // The challenge and the result go through the chapters' combat preparation.
        auto rewards = std::make_shared<Progression::CombatPrepareModel>();
        // One object is registered as the model, the store and the queries, so rewards written
        // through one are seen through the others. Separate objects would split that state.
        RegisterModel(rewards);
        RegisterUtility<BattleModes::IBattleRewardStore>(rewards);
        RegisterUtility<BattleModes::IBattleRewardQueries>(rewards);
        auto combat = std::make_shared<Progression::CombatPrepareSystem>();
        RegisterSystem(combat);
        RegisterUtility<BattleModes::ICombatPrepareChallenges>(combat);
        RegisterModel(std::make_shared<BattleModes::DungeonBattlePrepareModel>());
        RegisterModel(std::make_shared<ArenaModel>());
        RegisterSystem(std::make_shared<ArenaSystem>());
        auto duel = std::make_shared<ArenaBattleSystem>();
        RegisterSystem(duel);
        // The same object as the system above, so the duel reached through the interface is the
        // one the tests inspect.
        RegisterUtility<Common::IArenaCombat>(duel);
    }
};

// Each request with its fields, kept with its callback.
class RecordingCombatApi final : public BattleModes::CombatApi {
public:
    // The body is the serialized message, which a test parses back into the request type it
    // expects. Keeping the callback lets the test choose when the reply comes, what it says, and
    // whether it comes at all.
    struct Call {
        std::string path;
        std::string body;
        Oru::App::ReplyCallback callback;
    };
    using ApiBase::Send;
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& msg,
              Oru::App::ReplyCallback callback) override {
        // The endpoint and message arrive by reference, so their contents are copied into the
        // record and stay readable after the caller's objects are gone.
        calls.push_back({std::string(endpoint.path), msg.SerializeAsString(), std::move(callback)});
    }
    // Oldest first: new requests go to the back and Answer takes from the front.
    std::deque<Call> calls;
};

// The arena's own requests (picks, power), kept the same way.
class RecordingArenaApi final : public ArenaApi {
public:
    using ApiBase::Send;
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& msg,
              Oru::App::ReplyCallback callback) override {
        calls.push_back({std::string(endpoint.path), msg.SerializeAsString(), std::move(callback)});
    }
    // Answer and Paths don't look here. Tests that need a reply to a pick call the kept callback
    // themselves.
    std::deque<RecordingCombatApi::Call> calls;
};

// Kept apart from the combat requests, so a ranking refresh after a duel doesn't disturb the exact
// path lists the tests compare.
class RecordingBoardApi final : public LeaderBoardApi {
public:
    using ApiBase::Send;
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& msg,
              Oru::App::ReplyCallback callback) override {
        calls.push_back({std::string(endpoint.path), msg.SerializeAsString(), std::move(callback)});
    }
    std::deque<RecordingCombatApi::Call> calls;
};

using Oru::Test::Replies::Ok;
using Oru::Test::Replies::Refused;
using Oru::Test::Replies::Reply;

// Lays two small tables over the shipped design data, so the buff and artifact checks rest on rows
// written here while heroes, skills and cheats come from the shipped ones.
void LoadTables() {
    std::vector<cfg::ArenaWeeklyBuffCfg> buffs(1);
    buffs[0].Id = kBuff;
    // The order counts: the buff test expects 9031 and then 9041 at the end of both treasure
    // lists.
    buffs[0].TreasureId = {9031, 9041};
    std::vector<cfg::ArtifactCfg> artifacts(1);
    artifacts[0].Id = 1;
    // Two stars with different treasures show which row is picked: an artifact at star 3 must give
    // 9021 and must not give 9033, the treasure of star 1.
    for (const auto& [star, treasure] : {std::pair{1, 9033}, {3, 9021}}) {
        cfg::ArtifactSkillItem& s = artifacts[0].Skills.emplace_back();
        s.Star = star;
        s.TreasureId = treasure;
    }
    Oru::App::Config::ConfigManager::SetTables(ConfigTest::ContainerTablesWith(
        ORU_ARENA_DESIGN_DATA, {{cfg::ArenaWeeklyBuff::kBlockName, cfg::WriteTable(buffs)},
                                {cfg::Artifact::kBlockName, cfg::WriteTable(artifacts)}}));
}

::App::ArenaPlayerBattleInfoData Robot(std::int64_t attack, std::int64_t hp) {
    ::App::ArenaPlayerBattleInfoData r;
    // A robot carries a hero and its final numbers, with no cheats, skills or artifact. Its attack
    // and hp decide how the duel goes: (10, 20000) loses to the default player, and (1,
    // 1,000,000,000) outlasts the clock unless a test fells it.
    r.set_isrobot(true);
    r.set_id(kRobot);
    *r.add_herodatas() = BattleHero();
    r.set_finalattack(attack);
    r.set_finalhp(hp);
    return r;
}

// A player with the shipped cheat 30001 at level 2 picked (and an unowned 99), skills 1001,
// 1011 and an unknown 4242 picked, and artifact 1 at star 3 worn.
::App::ArenaPlayerBattleInfoData Rival() {
    ::App::ArenaPlayerBattleInfoData r;
    r.set_id(kRival);
    r.set_name("对手");
    r.set_headportrait(3);
    *r.add_herodatas() = BattleHero();
    auto* cheat = r.add_cheatdatas();
    // The level belongs to the owned cheat and the picks below are bare ids, so a pick is matched
    // with this list to get its level. 99 has no entry here and brings nothing.
    cheat->set_id(30001);
    cheat->set_level(2);
    for (const int id : {30001, 99}) r.add_preparecheats(id);
    for (const int id : {1001, 1011, 4242}) r.add_prepareskill(id);
    r.set_wearartifact(1);
    auto* artifact = r.add_artifactdatas();
    artifact->set_id(1);
    artifact->set_star(3);
    r.set_finalattack(10);
    r.set_finalhp(1'000'000);
    return r;
}

std::vector<int> Treasures(const Battle::Role& role) {
    std::vector<int> ids;
    // An empty slot becomes 0, so positions are kept and the checks on the end of the list still
    // see the real order.
    for (const auto* t : role.treasureList) ids.push_back(t ? t->ID : 0);
    return ids;
}

bool Has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Builds the architecture anew around recorders and offers the steps of a duel to the tests:
// Enter, RunToEnd, Answer and the exit. The systems and the model belong to the architecture; the
// fixture holds plain pointers to them.
class ArenaBattleTest : public BattleModes::Test::BattleModeTest {
protected:
    void SetUp() override {
        // Calls the engine's set-up directly; the tables, hooks and architecture follow below, in
        // the order in which they build on each other.
        EngineTest::SetUp();
        LoadTables();
        BattleModes::Hooks().openBattleView = [this](BattleModes::IBaseBattleSystem& battle) {
            // The battle screen tells a duel by its arena face.
            shownAsDuel = dynamic_cast<BattleModes::IArenaBattleSystem*>(&battle) != nullptr;
        };
        // Has to come before the first use of the architecture, whose Init registers this pointer.
        // A fresh object for each test also undoes the attack and hp set by the previous one.
        DuelArchitecture::growth = std::make_shared<Growth>();
        DuelArchitecture::Interface();
        DuelArchitecture::MakeSureArchitecture();
        auto& arch = DuelArchitecture::Interface();
        mode = arch.GetSystem<ArenaBattleSystem>();
        model = arch.GetModel<ArenaModel>();
        // This id must come back as the request's own arena id when a result is reported.
        model->ArenaID = kSelf;
        combat = arch.GetSystem<Progression::CombatPrepareSystem>();
        auto recording = std::make_unique<RecordingCombatApi>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. It stays
        // valid as long as the system keeps this recorder; the two below work the same way.
        api = recording.get();
        combat->SetApi(std::move(recording));
        auto arena = std::make_unique<RecordingArenaApi>();
        arenaApi = arena.get();
        arch.GetSystem<ArenaSystem>()->SetApi(std::move(arena));
        auto boards = std::make_unique<RecordingBoardApi>();
        boardApi = boards.get();
        arch.GetSystem<ArenaSystem>()->SetLeaderBoardApi(std::move(boards));
        // Stands in for the screens. The parameters are copied because tests read them, and call
        // the splash's functions, after this call has returned. True means the screen was opened;
        // false makes the caller look for another way on.
        mode->Hooks.OpenView = [this](const std::string& name,
                                      std::shared_ptr<Oru::Core::UI::UIViewParam> p) {
            log.push_back("open " + name);
            if (auto* r = dynamic_cast<ArenaBattleResultViewParams*>(p.get())) result = *r;
            if (auto* m = dynamic_cast<ArenaMatchViewParams*>(p.get())) match = *m;
            return true;
        };
        // The challenge opens the matching screen through its own copy of the hook, so a test that
        // replaces one must replace both.
        combat->OpenView = mode->Hooks.OpenView;
        subs.push_back(arch.RegisterEvent<ArenaChallengeResultEvent>(
            [this](const ArenaChallengeResultEvent&) { log.push_back("arena result"); }));
        FollowTabBar(arch);
    }

public:
    // Challenges `opponent` and answers with its loadout: the duel runs.
    Battle::Logic& Enter(const ::App::ArenaPlayerBattleInfoData& opponent, bool revenge = false,
                         std::int32_t buff = 0) {
        // Set before the challenge, so that the buff is already in the model when the duel is
        // entered. The default of 0 matches no row and gives no treasures.
        model->WeeklyBuffId = buff;
        combat->ArenaChallenge(opponent.id(), revenge);
        // Holds when nothing else is waiting: a request left over from an earlier duel would show
        // up in this list and also be answered in the challenge's place.
        EXPECT_EQ(Paths(), std::vector<std::string>{"api/v1/ComBat/ArenaChallenge"});
        auto reply = Ok();
        *reply->mutable_arenachallengeresponse()->add_battledatas() = opponent;
        reply->mutable_arenachallengeresponse()->set_tokenchallengecount(4);
        Answer(reply);
        SplashEnds();
        // The battle scene loads over a frame; no battle time passes meanwhile.
        for (int i = 0; i < 10 && !mode->IsBattleReady(); ++i) Vell::Engine::Step(0);
        // The ASSERT macros need a function that returns void, so a failure here is reported and
        // the method goes on to the return.
        EXPECT_TRUE(mode->IsBattleReady());
        EXPECT_NE(mode->Player2, nullptr);
        return *mode->GetLogic();
    }
    // The splash's part once its animation has played: an admitted duel is entered
    // (a build without the splash has entered it already).
    void SplashEnds() {
        // Does nothing if no matching screen was opened, since the copied parameters then hold
        // empty functions. WaitAct turns true once a reply is there, even a refusal, so it's the
        // callback that decides whether a duel starts.
        if (match.WaitAct && match.WaitAct()) match.Callback();
    }
    // Ticks until the round has ended, at most `ticks`; returns the ticks run.
    int RunToEnd(int ticks = 2000) {
        // One step of 0.034 s is one battle tick of 34 ms. The default of 2000 is well above the
        // 883 ticks after which the clock ends a duel. The five further steps let the result be
        // reported and aren't counted in the return value; on a round that has already ended they
        // are all that runs.
        Battle::Logic& logic = *mode->GetLogic();
        int n = 0;
        for (; n < ticks && !logic.RoundEnd; ++n) Vell::Engine::Step(0.034f);
        for (int i = 0; i < 5; ++i) Vell::Engine::Step(0.034f);
        return n;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& c : api->calls) out.push_back(c.path);
        return out;
    }
    ::Client::ArenaChallengeResultRequest ResultRequest() const {
        ::Client::ArenaChallengeResultRequest r;
        // Parses the oldest request. With none waiting it returns an empty message whose isvictory
        // reads false, so a test that expects a loss should also check that a request was sent, by
        // its path or its opponent id.
        if (!api->calls.empty()) r.ParseFromString(api->calls.front().body);
        return r;
    }
    void Answer(Reply reply) {
        ASSERT_FALSE(api->calls.empty());
        // The call is taken off the queue before its callback runs, because the callback may send
        // another request and so change the queue.
        auto call = std::move(api->calls.front());
        api->calls.pop_front();
        call.callback(reply);
    }
    // The two sides get different ranks and opposite offsets, 12 and 40 with -3 and 3, so a swap
    // of sides or signs shows on the result screen.
    Reply Ranks() {
        auto reply = Ok();
        auto* r = reply->mutable_arenachallengeresultresponse();
        r->set_rankvalue1(12);
        r->set_rankvalue2(40);
        r->set_rankvalueoffset1(-3);
        r->set_rankvalueoffset2(3);
        auto* item = reply->mutable_commonreward()->add_items();
        item->set_id(100001);
        item->set_num(8);
        return reply;
    }

    ArenaBattleSystem* mode = nullptr;
    Progression::CombatPrepareSystem* combat = nullptr;
    ArenaModel* model = nullptr;
    RecordingCombatApi* api = nullptr;
    RecordingArenaApi* arenaApi = nullptr;
    RecordingBoardApi* boardApi = nullptr;
    bool shownAsDuel = false;
    // Keeps the last parameters seen until another screen of its kind opens. A test that wants to
    // prove that no result came must reset it first.
    ArenaBattleResultViewParams result;
    ArenaMatchViewParams match;
};

// The seeded duel's state once the round has ended: 0 unless the player won
// and the win was reported.
class ArenaWonDuelTest : public ArenaBattleTest {
public:
    // A loss or a wrong request gives 0 instead of a hash, so two runs that fail in the same way
    // can't pass as two equal duels.
    std::uint64_t HashOfAWin() {
        Battle::Logic& logic = Enter(Robot(10, 20000));
        RunToEnd();
        // A battle result of 0 is a win and 999 a loss. The path list must hold the result request
        // alone.
        if (mode->BattleResult() != 0 || Paths() != std::vector<std::string>{kResultPath}) return 0;
        return Battle::BattleStateHash(logic);
    }
    static constexpr const char* kResultPath = "api/v1/ComBat/ArenaChallengeResult";
};

TEST_F(ArenaWonDuelTest, ARobotDuelIsTheSameEveryRunAndItsRankedWinShowsTheResult) {
    // What happens inside InChild doesn't show in this fixture: the duel played below still finds
    // a single matching screen in the log.
    const std::uint64_t first = Oru::Test::InChild([this] { return HashOfAWin(); });
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, Oru::Test::InChild([this] { return HashOfAWin(); }));

    Enter(Robot(10, 20000));
    EXPECT_TRUE(shownAsDuel);
    // The 4 comes from the reply that Enter sends, which shows that the count in the reply
    // replaces the one in the model.
    EXPECT_EQ(model->TokenChallengeCount, 4);
    EXPECT_EQ(mode->GetRole2(), mode->Player2);
    EXPECT_EQ(mode->GetPlayer()->RoleName, "Player1");
    EXPECT_EQ(mode->Player2->RoleName, "Player2");
    RunToEnd();
    EXPECT_TRUE(mode->Player2Skills().HeroSkill() != nullptr);
    ASSERT_EQ(Paths(), std::vector<std::string>{kResultPath});
    const ::Client::ArenaChallengeResultRequest sent = ResultRequest();
    EXPECT_TRUE(sent.has_isvictory() && sent.isvictory());
    EXPECT_EQ(sent.selfarenaid(), kSelf);
    EXPECT_EQ(sent.challengearenaid(), kRobot);
    // Presence is checked apart from the value: an unset field would read as false too, and the
    // request is expected to carry it even when the duel is no revenge.
    EXPECT_TRUE(sent.has_isrevenge());
    EXPECT_FALSE(sent.isrevenge());
    // Waiting for the reply: no result screen yet.
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(0.034f);
    EXPECT_EQ(log, (std::vector<std::string>{"open ArenaMatchView"}));
    Answer(Ranks());
    Vell::Engine::Step(0.034f);
    EXPECT_EQ(log, (std::vector<std::string>{"open ArenaMatchView", "open ArenaBattleResultView"}));
    // The arena's screens hear of the result once its rankings are refreshed.
    ASSERT_EQ(boardApi->calls.size(), 1u);
    // This request stays unanswered here, which is why the log above holds the two screens but no
    // arena result event.
    EXPECT_EQ(boardApi->calls.front().path, "api/v1/Leaderboard/GetLeaderBoardByRange");
    EXPECT_TRUE(result.IsVictory);
    EXPECT_EQ(result.BattleSystem, static_cast<BattleModes::IBaseBattleSystem*>(mode));
    // The ranks arrive as numbers and are shown as text, while their offsets remain numbers.
    EXPECT_EQ(std::make_pair(result.RankValue1, result.RankValue2),
              std::make_pair(std::string("12"), std::string("40")));
    EXPECT_EQ(std::make_pair(result.RankValueOffset1, result.RankValueOffset2), std::make_pair(-3, 3));
    ASSERT_EQ(result.Rewards.size(), 1u);
    EXPECT_EQ(std::make_pair(result.Rewards[0].cid, result.Rewards[0].Num),
              std::make_pair(100001, std::int64_t{8}));
    // The result screen's close returns to the arena.
    EXPECT_TRUE(Left(mode->ExitBattle(true)));
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_EQ(mode->Player2, nullptr);
    EXPECT_EQ(log.back(), "open ArenaView");
    // Leaving must give back normal speed, or whatever runs next would inherit the battle's time
    // scale.
    EXPECT_EQ(Vell::Time::timeScale, 1);
}

TEST_F(ArenaBattleTest, NobodyFallingRunsTheClockOutAtTick883AsALoss) {
    // With 1 attack on each side and 1,000,000,000 hp, 883 ticks are far too few for anyone to
    // fall, so the clock alone ends the round.
    DuelArchitecture::growth->attack = 1;
    DuelArchitecture::growth->hp = 1'000'000'000;
    Battle::Logic& logic = Enter(Robot(1, 1'000'000'000));
    EXPECT_EQ(mode->ProcessTimeText(), "00:30");
    // A second entry while the duel runs changes nothing.
    Battle::Role* p2 = mode->Player2;
    // Every argument differs from the running duel: another buff, another opponent and a revenge.
    // The same opponent pointer and an unset revenge flag show that the call was turned away as a
    // whole.
    mode->EnterBattle(kBuff, model->SelfBattleData, model->SelfBattleData, true);
    EXPECT_EQ(mode->Player2, p2);
    EXPECT_FALSE(mode->IsRevenge);
    while (mode->BattleLeftTime == Vell::FP(ArenaBattleSystem::kDuelMilliseconds)) Vell::Engine::Step(0.034f);
    // The first tick takes 34 off 30000. The text below drops the part of a second, so 29966
    // already reads as 00:29.
    EXPECT_EQ(mode->BattleLeftTime, Vell::FP(29966));
    EXPECT_EQ(mode->ProcessTimeText(), "00:29");
    while (!logic.RoundEnd) Vell::Engine::Step(0.034f);
    // 30000 - 883 x 34: the round ends at the 883rd tick.
    EXPECT_EQ(mode->BattleLeftTime, Vell::FP(-22));
    // After 882 ticks 12 ms are left, so the round goes on; one more tick gives -22. The text
    // stops at zero and doesn't show a negative time.
    EXPECT_EQ(mode->ProcessTimeText(), "00:00");
    // The round is over, so this runs just the five closing steps in which the result is sent.
    RunToEnd();
    EXPECT_EQ(mode->BattleResult(), 999);
    // Running out of time counts as a loss for the challenger, and it's reported like any other
    // end.
    EXPECT_FALSE(ResultRequest().isvictory());
    EXPECT_EQ(ResultRequest().challengearenaid(), kRobot);
}

TEST_F(ArenaBattleTest, OnlyTheOpponentsFallWinsWhoeverElseFalls) {
    struct Case {
        const char* name;
        bool playerFalls, opponentFalls, won;
    };
    const Case cases[] = {
        {"the player falls", true, false, false},
        {"the opponent falls", false, true, true},
        {"both fall in one tick", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enter compares the whole list of waiting requests, so each pass starts with an empty
        // one.
        api->calls.clear();
        Battle::Logic& logic = Enter(Robot(1, 1'000'000'000));
        Vell::Engine::Step(0.034f);
        // Fells the role directly, as these hp can't be fought down in time. Both calls come
        // before the next step, so in the third case both falls are seen in the same tick and the
        // opponent's decides.
        if (c.playerFalls) mode->GetPlayer()->Finish(nullptr, true);
        if (c.opponentFalls) mode->Player2->Finish(nullptr, true);
        Vell::Engine::Step(0.034f);
        EXPECT_TRUE(logic.RoundEnd);
        RunToEnd();
        EXPECT_EQ(mode->BattleResult(), c.won ? 0 : 999);
        ASSERT_EQ(Paths(), std::vector<std::string>{"api/v1/ComBat/ArenaChallengeResult"});
        EXPECT_EQ(ResultRequest().isvictory(), c.won);
        Answer(Ranks());
        Vell::Engine::Step(0.034f);
        EXPECT_EQ(result.IsVictory, c.won);
        // A shortcut of the result screen leaves without the arena.
        log.clear();
        // With false the exit opens no arena screen, so the log cleared above must still be empty
        // afterwards.
        EXPECT_TRUE(Left(mode->ExitBattle(false)));
        EXPECT_FALSE(mode->IsRunning());
        EXPECT_TRUE(log.empty());
    }
}

// Without the server's word the won duel stays at its end, however long it
// waits; the pause screen still leaves it.
TEST_F(ArenaBattleTest, AWonDuelWhoseResultIsRefusedOrUnansweredWaitsAtItsEnd) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "no reply");
        log.clear();
        // Without the reset, parameters from an earlier result screen could make the last check of
        // this pass fail.
        result = {};
        Enter(Robot(1, 1'000'000'000));
        mode->Player2->Finish(nullptr, true);
        RunToEnd();
        ASSERT_EQ(Paths(), std::vector<std::string>{"api/v1/ComBat/ArenaChallengeResult"});
        // Answering takes the request off the queue. In the other pass it stays there, to be
        // answered after the duel has been left.
        if (refused) Answer(Refused());
        // Under a paused battle's time scale of 0 too.
        Vell::Time::timeScale = 0;
        // 200 steps of half a second are 100 s of engine time, far longer than a duel. A timeout
        // that opened a result or left the duel by itself would show up in the log.
        for (int i = 0; i < 200; ++i) Vell::Engine::Step(0.5f);
        EXPECT_EQ(log, (std::vector<std::string>{"open ArenaMatchView"}));
        EXPECT_TRUE(Left(mode->ExitBattle(true)));
        EXPECT_FALSE(mode->IsRunning());
        EXPECT_EQ(log.back(), "open ArenaView");
        // A reply that comes after the duel is left opens no result.
        if (!refused) Answer(Ranks());
        for (int i = 0; i < 5; ++i) Vell::Engine::Step(0.034f);
        EXPECT_EQ(log.back(), "open ArenaView");
        // The late reply reports a win, so a false here means its result screen was not opened.
        EXPECT_FALSE(result.IsVictory);
    }
}

TEST_F(ArenaBattleTest, ABuildWithoutTheArenasResultScreenShowsTheCommonOneOrLeavesTheDuel) {
    // Reports every screen as not opened and still logs the attempt, so the order of the fallbacks
    // can be read from the log. The matching screen's parameters aren't kept, so the splash has
    // nothing to call and the duel is entered on the reply.
    mode->Hooks.OpenView = [this](const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam>) {
        log.push_back("no " + name);
        return false;
    };
    combat->OpenView = mode->Hooks.OpenView;
    for (const bool common : {true, false}) {
        SCOPED_TRACE(common);
        log.clear();
        // The shared hook is set in the first pass and emptied in the second. The expected order
        // is the arena's own result screen, then this hook, then leaving the duel.
        if (common)
            BattleModes::Hooks().openBattleResult = [this](BattleModes::IBaseBattleSystem&, bool victory) {
                log.push_back(victory ? "common won" : "common lost");
            };
        else
            BattleModes::Hooks().openBattleResult = {};
        Enter(Robot(1, 1'000'000'000));
        mode->GetPlayer()->Finish(nullptr, true);
        RunToEnd();
        Answer(Ranks());
        Vell::Engine::Step(0.034f);
        if (common) {
            EXPECT_EQ(log, (std::vector<std::string>{"no ArenaMatchView", "no ArenaBattleResultView",
                                                     "common lost"}));
            EXPECT_TRUE(mode->IsRunning());
            EXPECT_TRUE(Left(mode->ExitBattle(true)));
        } else {
            // Nobody calls the exit in this pass: with no screen to close, the mode has to leave
            // on its own within a few frames.
            for (int i = 0; i < 10 && mode->IsRunning(); ++i) Vell::Engine::Step(0);
            EXPECT_FALSE(mode->IsRunning());
            // Leaving still tries to return to the arena, and the refusal of that screen doesn't
            // stop the exit.
            EXPECT_EQ(log.back(), "no ArenaView");
        }
    }
}

TEST_F(ArenaBattleTest, TheOpponentFightsWithItsOwnLoadoutAndBothTakeTheWeeksBuffInTurn) {
    // A revenge's opponent shows on the matching screen as its history record has it.
    ::App::ArenaBattleHistoryPlayerInfoData record;
    // The same id as the opponent below, which is how the matching screen finds the name and
    // portrait to show.
    record.set_challengeid(kRival);
    record.set_challengename("对手");
    record.set_challengeheadportrait(3);
    record.set_challengeheadframe(4);
    model->SetBattleHistory(std::vector<::App::ArenaBattleHistoryPlayerInfoData>{record});
    Enter(Rival(), true, kBuff);
    EXPECT_EQ(std::make_tuple(match.Name2, match.Head2), std::make_tuple(std::string("对手"), 3));
    Battle::Role& player = *mode->GetPlayer();
    Battle::Role& rival = *mode->Player2;
    EXPECT_EQ(mode->GetPlayer2().Name, "对手");
    EXPECT_EQ(mode->GetPlayer2().Head, 3);
    const std::vector<int> got = Treasures(rival);
    // The hero's first exclusive level, the picked skills' first levels, the
    // star-3 skill of the worn artifact; the unknown skill and cheat give nothing.
    for (const int id : {9101, 9001, 9011, 9021}) EXPECT_TRUE(Has(got, id)) << id;
    // 9102 would need a higher exclusive level than the hero has, and 9033 belongs to star 1 of an
    // artifact worn at star 3.
    EXPECT_FALSE(Has(got, 9102));
    EXPECT_FALSE(Has(got, 9033));
    // Two cheats were picked, but 99 isn't owned and is dropped; the other keeps its owned level
    // of 2.
    ASSERT_EQ(mode->Player2Cheats().size(), 1u);
    EXPECT_EQ(mode->Player2Cheats()[0].id, 30001);
    EXPECT_EQ(mode->Player2Cheats()[0].level, 2);
    EXPECT_EQ(mode->Player2Cheats()[0].star, 2);
    EXPECT_EQ(mode->Player2Skills().CommonSkill1()[0]->Id, 1001);
    EXPECT_EQ(mode->Player2Skills().CommonSkill2()[0]->Id, 1011);
    // The buff's treasures, in the table's order, to the player and then the opponent.
    const auto tail = [](const std::vector<int>& ids) {
        // The smaller of 2 and the size keeps the start of the range inside a list with fewer than
        // two entries; a plain step back by 2 would go past its beginning.
        return std::vector<int>(ids.end() - std::min<std::ptrdiff_t>(2, ids.size()), ids.end());
    };
    EXPECT_EQ(tail(Treasures(player)), (std::vector<int>{9031, 9041}));
    EXPECT_EQ(tail(got), (std::vector<int>{9031, 9041}));
    mode->Player2->Finish(nullptr, true);
    RunToEnd();
    EXPECT_TRUE(ResultRequest().isrevenge());
    EXPECT_EQ(ResultRequest().challengearenaid(), kRival);
}

TEST_F(ArenaBattleTest, ARobotBringsOnlyItsHeroAndNoBuffWithoutARow) {
    // 0 is no buff, and 99 has no row in a table whose one row is buff 7. Both must enter the duel
    // normally and give neither side a treasure.
    for (const std::int32_t buff : {0, 99}) {
        SCOPED_TRACE(buff);
        api->calls.clear();
        Enter(Robot(10, 20000), false, buff);
        const std::vector<int> got = Treasures(*mode->Player2);
        EXPECT_TRUE(Has(got, 9101));
        for (const int id : {9001, 9011, 9021, 9031, 9041}) EXPECT_FALSE(Has(got, id)) << id;
        EXPECT_FALSE(Has(Treasures(*mode->GetPlayer()), 9031));
        EXPECT_TRUE(mode->Player2Cheats().empty());
        // The duel has to be left before the next pass, since an entry during a running duel is
        // ignored.
        EXPECT_TRUE(Left(mode->ExitBattle(false)));
    }
}

TEST_F(ArenaBattleTest, AChallengeAsksForALoadoutOnlyWhenNoneIsKeptAndOneAtATime) {
    ::App::LeaderboardRankItem self;
    self.set_name("我");
    self.set_headportrait(2);
    model->SetSelfRankItem(self);
    ::App::LeaderboardRankItem candidate;
    candidate.set_id(kRobot);
    candidate.set_name("木人");
    candidate.set_headportrait(5);
    // Differs from the portrait's 5, so the 5 expected on the matching screen shows which of the
    // two fields is read.
    candidate.set_headwin(6);
    model->SetChallengePlayerRankItems(std::vector<::App::LeaderboardRankItem>{candidate});
    // Nothing kept: the server is asked for the loadout; a second tap sends nothing more.
    combat->ArenaChallenge(kRobot, false);
    // The matching screen shows both sides, the opponent from its ranking entry.
    EXPECT_EQ(std::make_tuple(match.Name1, match.Head1, match.Name2, match.Head2),
              std::make_tuple(std::string("我"), 2, std::string("木人"), 5));
    combat->ArenaChallenge(kRobot, false);
    // Still one request after two challenges: while the first waits for its reply, a second is
    // swallowed.
    ASSERT_EQ(Paths(), std::vector<std::string>{"api/v1/ComBat/ArenaChallenge"});
    ::Client::ArenaChallengeRequest asked;
    asked.ParseFromString(api->calls.front().body);
    EXPECT_EQ(asked.challengearenaid(), kRobot);
    // True asks the server to send the loadout along. Further down, once a loadout is kept, the
    // same challenge sends false.
    EXPECT_TRUE(asked.isrefreshchallengeplayerdata());
    // A refused challenge enters nothing and frees the button.
    Answer(Refused());
    EXPECT_FALSE(mode->IsRunning());
    // A reply without a loadout for an opponent never seen enters nothing either.
    combat->ArenaChallenge(kRobot, false);
    Answer(Ok());
    // That the second challenge reached the queue at all shows that the refusal had ended the
    // wait.
    EXPECT_FALSE(mode->IsRunning());
    // Kept from an earlier fetch: the reply needs none and the duel starts from the cache.
    model->UpdateChallengePlayerBattleData(Robot(10, 20000));
    combat->ArenaChallenge(kRobot, false);
    asked.ParseFromString(api->calls.front().body);
    EXPECT_FALSE(asked.isrefreshchallengeplayerdata());
    Answer(Ok());
    // Admitted, the duel waits for the splash.
    EXPECT_FALSE(mode->IsRunning());
    SplashEnds();
    EXPECT_TRUE(mode->IsRunning());
    // The reply brought no loadout, so the opponent's id can come here only from the one kept in
    // the model.
    EXPECT_EQ(mode->EnemyData().Arenaid, kRobot);
}

TEST_F(ArenaBattleTest, TheSplashEntersOnlyAnAdmittedDuel) {
    // With a loadout kept, a reply that carries none can still start the duel, so admission is all
    // that differs between the two halves.
    model->UpdateChallengePlayerBattleData(Robot(10, 20000));
    auto admitted = [] {
        auto r = Ok();
        r->mutable_arenachallengeresponse();
        return r;
    };
    // Refused: the reply is there, the duel is not admitted and its callback enters nothing.
    combat->ArenaChallenge(kRobot, false);
    EXPECT_FALSE(match.WaitAct());
    Answer(Refused());
    // True although the challenge was refused: it says that the reply has come, so the splash can
    // end. Whether a duel follows is left to the callback.
    ASSERT_TRUE(match.WaitAct());
    match.Callback();
    EXPECT_FALSE(mode->IsRunning());
    // Admitted and waited for: entered once, however often the callback runs.
    combat->ArenaChallenge(kRobot, false);
    Answer(admitted());
    ASSERT_TRUE(match.WaitAct());
    EXPECT_FALSE(mode->IsRunning());
    // The second call must find the admission used up, or the duel would be entered twice.
    match.Callback();
    match.Callback();
    EXPECT_TRUE(mode->IsRunning());
}

TEST_F(ArenaBattleTest, ThePreparationStoresOnlyAChangedChoiceOfKnownIds) {
    // The starting picks that each case is compared with; the loop puts them back after a change
    // has been stored.
    model->SetCheatsPrepare(std::vector<std::int32_t>{1, 3});
    model->SetSkillPrepare(std::vector<std::int32_t>{1001, 1011});
    struct Case {
        const char* name;
        bool cheats;
        std::vector<int> picked;
        std::vector<int> sent;  // empty: nothing sent
    };
    // Order doesn't count as a change: {3, 1} against the stored {1, 3} sends nothing. {1, 1} has
    // the same length but different contents, so it's sent. Unknown skills are dropped before the
    // comparison, which turns {1001, 4242, 1011} into the stored pair.
    const Case cases[] = {
        {"cheats unchanged", true, {1, 3}, {}},
        {"cheats reordered", true, {3, 1}, {}},
        {"a cheat replaced", true, {1, 2}, {1, 2}},
        {"a cheat doubled", true, {1, 1}, {1, 1}},
        {"skills unchanged once an unknown one is dropped", false, {1001, 4242, 1011}, {}},
        {"skills reordered", false, {1011, 1001}, {}},
        {"an unknown skill dropped", false, {1001, 4242, 1011, 1031}, {1001, 1011, 1031}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arenaApi->calls.clear();
        if (c.cheats)
            mode->RecordDungeonPrepareCheats(c.picked);
        else
            mode->RecordDungeonPrepareSkills(c.picked);
        if (c.sent.empty()) {
            EXPECT_TRUE(arenaApi->calls.empty());
            // Nothing was sent, so the stored picks are untouched and there's nothing to answer or
            // restore.
            continue;
        }
        ASSERT_EQ(arenaApi->calls.size(), 1u);
        std::vector<int> sent;
        if (c.cheats) {
            ::Client::RecordArenaPrepareCheatsRequest r;
            r.ParseFromString(arenaApi->calls.front().body);
            sent.assign(r.cheatsprepare().begin(), r.cheatsprepare().end());
        } else {
            ::Client::RecordArenaPrepareSkillRequest r;
            r.ParseFromString(arenaApi->calls.front().body);
            sent.assign(r.skillprepare().begin(), r.skillprepare().end());
        }
        EXPECT_EQ(sent, c.sent);
        // Stored once the server agrees, and only then.
        const std::vector<std::int32_t> before =
            c.cheats ? model->CheatsPrepareDatas : model->SkillPrepareDatas;
        // The same kept callback is run twice, first with a refusal and then with a success, to
        // see both outcomes from one request. The picks were copied beforehand, so the comparison
        // isn't made against the list being changed.
        arenaApi->calls.front().callback(Refused());
        EXPECT_EQ(c.cheats ? model->CheatsPrepareDatas : model->SkillPrepareDatas, before);
        arenaApi->calls.front().callback(Ok());
        EXPECT_EQ(c.cheats ? model->CheatsPrepareDatas : model->SkillPrepareDatas, c.sent);
        // Restores the starting picks; otherwise the next case would be compared with this one's
        // choice.
        if (c.cheats)
            model->SetCheatsPrepare(std::vector<std::int32_t>{1, 3});
        else
            model->SetSkillPrepare(std::vector<std::int32_t>{1001, 1011});
    }
    // The preparation restores the arena's picks within the arena's budgets.
    ASSERT_TRUE(mode->InitData().IsSucceeded());
    const auto* prepared = DuelArchitecture::Interface().GetModel<BattleModes::DungeonBattlePrepareModel>();
    // The limits are compared with what the model reports instead of fixed numbers, so a change in
    // the design data doesn't break the check.
    EXPECT_EQ(std::make_pair(prepared->MaxCheatsPoint, prepared->MaxSkillStar),
              std::make_pair(model->CheatsPoint(), model->SkillPoint()));
    EXPECT_EQ(mode->GetCommonSkill1()[0]->Id, 1001);
    EXPECT_EQ(mode->GetCommonSkill2()[0]->Id, 1011);
    // The preparation's challenge button has no duel to start.
    mode->PreEnterBattle();
    // An empty queue shows that the button sent no challenge.
    EXPECT_TRUE(api->calls.empty());
    EXPECT_EQ(mode->GetTitle(), "演武场");
}

TEST_F(ArenaBattleTest, AnOpponentWithoutABattleHeroLeavesTheDuelBeforeItStarts) {
    ::App::ArenaPlayerBattleInfoData heroless = Robot(10, 20000);
    heroless.clear_herodatas();
    // Sent by hand because Enter expects the duel to become ready, which must not happen here.
    combat->ArenaChallenge(kRobot, false);
    auto reply = Ok();
    *reply->mutable_arenachallengeresponse()->add_battledatas() = heroless;
    Answer(reply);
    SplashEnds();
    // Real ticks this time, so a duel that had wrongly started would get the chance to run and
    // report something.
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(0.034f);
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_EQ(mode->Player2, nullptr);
    // A duel that didn't start has no result, so nothing may be sent for it.
    EXPECT_TRUE(api->calls.empty());
    // The next challenge enters afresh.
    Enter(Robot(10, 20000));
    // The abandoned entry must leave nothing behind that would turn the next one away.
    EXPECT_TRUE(mode->IsRunning());
}

// Once the duel runs, the mode's own tick work and the screen's time text allocate nothing.
TEST_F(ArenaBattleTest, WarmDuelTicksAllocateNothing) {
    using Progression::Test::ThreadAllocations;
    // Keeps the opponent's 1,000,000 hp from running out. At 34 ms a tick, 100 warming ticks take
    // 3.4 s and the 300 measured ones 10.2 s, so the 30 s clock doesn't end the duel either.
    DuelArchitecture::growth->attack = 1;
    DuelArchitecture::growth->hp = 1'000'000'000;
    Battle::Logic& logic = Enter(Rival());
    while (logic.LogicFrameCount < 100) Vell::Engine::Step(0.034f);
    // Counts the ticks that allocated, however many allocations each made. It's checked after the
    // loop, outside the measured stretch.
    int allocating = 0;
    for (int i = 0; i < 300; ++i) {
        ThreadAllocations::Start();
        // The mode's work is called directly, not through an engine step, so allocations by the
        // engine or the battle logic don't enter the count.
        mode->OnBattleUpdate(Vell::FP(34));
        mode->checkFFBattleResultFunction(34);
        (void)mode->ProgressStamp();
        // A text of five characters fits in the string's own buffer in the common standard
        // libraries, so returning it by value needs no heap.
        const std::string text = mode->ProcessTimeText();
        ThreadAllocations::Stop();
        if (ThreadAllocations::Count() != 0) ++allocating;
    }
    EXPECT_EQ(allocating, 0);
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
