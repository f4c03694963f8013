// Task progress follows the handler that ran: a deed counts when its request
// is served with success, and nothing else moves a task.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "tests/Tools/PlayServer/DesignDataFile.h"
#include "tests/Tools/PlayServer/DungeonsDesignData.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/Services/ArenaService.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;

// Classifies a row by its first stage alone; later stages are not looked at. A row with no stage,
// or with a null first condition, gives 0 instead of a dereference.
std::int32_t KindOf(const cfg::Task::TasksCfg& row) {
    if (row.ConditionAndReward.empty() || !row.ConditionAndReward[0].Condition.get()) return 0;
    return row.ConditionAndReward[0].Condition->GetTypeId();
}

// Reads the stored record and not a reply, so calls before and after a request can be compared.
// Should an id appear twice, the later entry wins.
std::map<std::int32_t, std::int32_t> Progress(ForgedClient& k) {
    std::map<std::int32_t, std::int32_t> out;
    const auto tasks = k.Record<::Server::GetAllTaskDataResponse>("tasks");
    for (const ::App::TaskInfoData& t : tasks.taskinfodata()) out[t.id()] = t.progress();
    return out;
}

// One row of the first table. The setup may be null, and the request is a function because it is
// built only after the setup has run on the same client.
struct Deed {
    std::string name;
    std::function<void(ForgedClient&)> setup;
    std::string path;
    std::function<Msg(ForgedClient&)> request;
    int code;                       // the reply's errCode
    std::set<std::int32_t> counts;  // the task kinds the deed moves on by one
};

const std::vector<Deed>& Deeds() {
    namespace T = cfg::Task;
    // Built on the first call and kept for the whole run, so the reference handed out stays valid.
    static const std::vector<Deed> deeds = {
        {"AChapterChallengeAdmitted",
         nullptr,
         "ComBat/ChapterChallenge",
         [](ForgedClient&) {
             Msg m;
             m.mutable_chapterchallengerequest()->set_chapterid(1);
             return m;
         },
         0,
         {T::ChallengeCustoms::kTypeId, T::BattleAndSweep::kTypeId}},
        {"AChapterChallengeRefused",
         nullptr,
         "ComBat/ChapterChallenge",
         [](ForgedClient&) {
             Msg m;
             // Chapter 3 asked for by a player just registered, where chapter 1 above is admitted.
             // The empty set of kinds then demands that every task stays where it was.
             m.mutable_chapterchallengerequest()->set_chapterid(3);
             return m;
         },
         -1,
         {}},
        // The task list read once the pass is stored, so that the pass counts before the sweep.
        {"ASweep",
         [](ForgedClient& k) {
             k.SetPassedChapter(1);
             Msg list;
             list.mutable_getalltaskdatarequest();
             // Sent within the setup, ahead of the test's first snapshot, so whatever the pass
             // itself counts is already in the starting progress and the sweep's single step is
             // measured alone.
             k.Send("task/GetAllTaskData", list);
         },
         "ComBat/ChapterSweep",
         [](ForgedClient&) {
             Msg m;
             m.mutable_chaptersweeprequest()->set_chapterid(1);
             return m;
         },
         0,
         {T::SweepCustoms::kTypeId, T::BattleAndSweep::kTypeId}},
        {"AQuickIdleClaim",
         nullptr,
         "chapter/GetQuickHangUpReward",
         [](ForgedClient&) {
             Msg m;
             m.mutable_getquickhanguprewardrequest();
             return m;
         },
         0,
         {T::ReceiveGJGain::kTypeId}},
        {"AnIdleClaimUnderAMinute",
         nullptr,
         "chapter/GetHangUpReward",
         [](ForgedClient&) {
             // The claim follows registration with no step of the client's clock, which is what
             // makes it too early and the expected code -1.
             Msg m;
             m.mutable_gethanguprewardrequest();
             return m;
         },
         -1,
         {}},
    };
    return deeds;
}

class PlayServerTaskProgress : public ::testing::TestWithParam<Deed> {};

// Takes a snapshot of the progress on either side of one request, then checks each task twice: in
// the stored record and in the update that came with the reply. The two must agree on which tasks
// moved.
TEST_P(PlayServerTaskProgress, ADeedCountsOnlyWhenItsHandlerServedIt) {
    const Deed& d = GetParam();
    ForgedClient kit;
    kit.Register("player");
    // Calling an empty std::function throws, so deeds without a setup are skipped here.
    if (d.setup) d.setup(kit);
    const std::map<std::int32_t, std::int32_t> before = Progress(kit);
    // With no tasks the loop below would check nothing and could not show a task that moved
    // wrongly.
    ASSERT_FALSE(before.empty());
    const ::Server::ServerMessage reply = kit.Send(d.path, d.request(kit));
    ASSERT_EQ(reply.result().errcode(), d.code) << reply.result().errmsg();
    const std::map<std::int32_t, std::int32_t> after = Progress(kit);
    // A reply without a task update reads as an empty list, so a refused request gives an empty
    // set here and needs no case of its own.
    std::set<std::int32_t> pushed;
    for (const ::App::TaskInfoData& t : reply.taskprogressupdateresponse().tasks()) pushed.insert(t.id());
    bool anyCounted = false;
    // Walks the tasks known before the request. One that has gone missing since makes at() throw
    // and fails the test; one that is new afterwards is not compared.
    for (const auto& [id, progress] : before) {
        const cfg::Task::TasksCfg* row = kit.Tables().Tasks()->GetOrDefault(id);
        ASSERT_NE(row, nullptr);
        const bool counted = d.counts.count(KindOf(*row)) != 0;
        anyCounted = anyCounted || counted;
        // A counted task at 0 must stand at 1 and any other must still stand at 0. Several tasks
        // of one kind must each move by one.
        EXPECT_EQ(after.at(id), progress + (counted ? 1 : 0)) << "task " << id;
        EXPECT_EQ(pushed.count(id) != 0, counted) << "task " << id;
    }
    // Guards against a pass that proves nothing: if no task had one of the deed's kinds, the loop
    // would only have seen tasks standing still. A deed with no kinds expects false on both sides.
    EXPECT_EQ(anyCounted, !d.counts.empty()) << "the design data has no task of the deed's kinds";
}

// The deed's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Handlers, PlayServerTaskProgress, ::testing::ValuesIn(Deeds()),
                         [](const ::testing::TestParamInfo<Deed>& info) { return info.param.name; });

// --- the arena's and the dungeons' deeds -------------------------------------

// One task of each kind those deeds count, and a difficulty task of another
// dungeon that none of them reaches; targets far off, so nothing is claimed.
enum TaskId : std::int32_t {
    // The numbers run on from here to kLavaLevel at 12. They serve both as row ids and as keys of
    // the expected moves, and the test asserts that a player has exactly 12 tasks, so a new entry
    // needs a row below and a new count there.
    kChallengeArena = 1,
    kArenaWin,
    kArenaRevenge,
    kBuyArenaToken,
    kArenaScore,
    kArtifactChallenge,
    kDungeonOneDifficulty,
    kDungeonTwoDifficulty,
    kGodWarChallenge,
    kGodWarLevel,
    kLavaChallenge,
    kLavaLevel,
};

// Makes a one-stage row whose condition is of type C. The dungeon argument matters to
// PassDungeonDiff only and is ignored for the other kinds.
template <class C>
cfg::Task::TasksCfg TaskOf(std::int32_t id, std::int32_t dungeon = 0) {
    namespace T = cfg::Task;
    T::TasksCfg t;
    t.Id = id;
    t.Type = cfg::TaskType::MainLine;
    T::ConditionAndReward& stage = t.ConditionAndReward.emplace_back();
    auto c = std::make_unique<C>();
    // The choice must be made at compile time: the branch not taken is never instantiated, so C
    // needs only the fields its own branch names.
    if constexpr (std::is_same_v<C, T::PassDungeonDiff>) {
        c->DungeonId = dungeon;
        c->Difficult = 99999;
    } else {
        c->Num = 99999;
    }
    stage.Condition = std::move(c);
    stage.Reward.Id = 2;
    stage.Reward.Num = 1;
    return t;
}

// The file is written on the first call only; later tests get the same path back.
const std::string& DeedsDesignData() {
    static const std::string path =
        WriteDesignData("deed-tasks", [](cfg::ContainerWriter& out, const cfg::BlockMap& shipped) {
            namespace T = cfg::Task;
            EditDungeons(out, shipped);
            std::vector<T::TasksCfg> rows;
            rows.push_back(TaskOf<T::ChallengeArena>(kChallengeArena));
            rows.push_back(TaskOf<T::ChallengeArenaWin>(kArenaWin));
            rows.push_back(TaskOf<T::ArenaRevenge>(kArenaRevenge));
            rows.push_back(TaskOf<T::BuyArenaChallengeToken>(kBuyArenaToken));
            rows.push_back(TaskOf<T::ArenaArriveTargetScore>(kArenaScore));
            rows.push_back(TaskOf<T::ArtifactDungeonChallengeCount>(kArtifactChallenge));
            // Two rows of one kind that differ in their dungeon: a win in dungeon 1 must move the
            // first and leave the second alone, which shows that the dungeon is compared as well
            // as the kind.
            rows.push_back(TaskOf<T::PassDungeonDiff>(kDungeonOneDifficulty, 1));
            rows.push_back(TaskOf<T::PassDungeonDiff>(kDungeonTwoDifficulty, 2));
            rows.push_back(TaskOf<T::ChallengeGodWar>(kGodWarChallenge));
            rows.push_back(TaskOf<T::PassGodWarLevel>(kGodWarLevel));
            rows.push_back(TaskOf<T::ChallengeLavaSecret>(kLavaChallenge));
            rows.push_back(TaskOf<T::PassLavaSecretLevel>(kLavaLevel));
            out.Set(T::Tasks::kBlockName, cfg::WriteTable(rows));
        });
    return path;
}

constexpr std::int32_t kArenaChapter = 3;  // the arena function's UnlockYear
constexpr std::int32_t kTokens = 8, kDiamonds = 2;

// Makes a message whose named request is present but empty, for requests that need no values. The
// lookup gives null for an unknown name, so the name must match the schema exactly, capitals
// included.
Msg Field(const char* field) {
    Msg m;
    m.GetReflection()->MutableMessage(&m, Msg::descriptor()->FindFieldByName(field));
    return m;
}
std::int64_t Self(ForgedClient& k) {
    return Services::ArenaIdOf(k.sender.userId);
}
// The first opponent on the player's stored list. The list must have been filled by
// Arena/InitBattlePlayerData before this is called, since index 0 of an empty list is out of
// range.
std::int64_t Offered(ForgedClient& k) {
    return k.Record<::Server::GetPlayerArenaInfoDataResponse>(Records::kArena.key).battleplayerids(0);
}
// Gives -1 when the player has no entry on the ladder, so a missing entry cannot pass for a score
// of 0.
std::int64_t Points(ForgedClient& k) {
    const std::optional<ArenaEntry> e = k.Store().FindArenaEntry(Self(k));
    return e ? e->points : -1;
}
// A failed ASSERT returns from this helper only, and the setup that called it goes on with its
// next step. The test therefore looks at HasFatalFailure once the setup is done.
void Ok(ForgedClient& k, const std::string& path, const Msg& m) {
    const ::Server::ServerMessage r = k.Send(path, m);
    ASSERT_EQ(r.result().errcode(), 0) << path << ": " << r.result().errmsg();
}
Msg ArenaChallenge(std::int64_t id) {
    Msg m;
    m.mutable_arenachallengerequest()->set_challengearenaid(id);
    return m;
}
Msg ArenaResult(ForgedClient& k, std::int64_t other, bool won, bool revenge) {
    Msg m;
    auto* r = m.mutable_arenachallengeresultrequest();
    r->set_isvictory(won);
    r->set_selfarenaid(Self(k));
    r->set_challengearenaid(other);
    r->set_isrevenge(revenge);
    return m;
}
// The arena open with the first opponent's challenge admitted.
void Admitted(ForgedClient& k) {
    // The passed chapter comes first because it opens the arena; the opponents are drawn up next,
    // and only then is there an id to challenge.
    k.SetPassedChapter(kArenaChapter);
    Ok(k, "Arena/InitBattlePlayerData", Field("InitAreneBattlePlayerDataRequest"));
    k.SetBalance(kTokens, 3);
    Ok(k, "ComBat/ArenaChallenge", ArenaChallenge(Offered(k)));
}
// Finds the first ladder entry without a user, or gives 0 if there is none. The revenge's setup
// and its result request each look it up afresh, so both rely on the same robot coming first.
std::int64_t ARobot(ForgedClient& k) {
    for (const ArenaEntry& e : k.Store().ArenaLadder())
        if (e.userId == 0) return e.arenaId;
    return 0;
}
// A robot the player lost to, admitted as a revenge.
void RevengeAdmitted(ForgedClient& k) {
    k.SetPassedChapter(kArenaChapter);
    Ok(k, "Arena/InitBattlePlayerData", Field("InitAreneBattlePlayerDataRequest"));
    ::Server::GetArenaBattleHistoryResponse history;
    auto* lost = history.add_history();
    lost->set_challengeid(ARobot(k));
    lost->set_iswin(true);
    // The challenge message carries nothing but an arena id, so this stored defeat has to be in
    // place before it is sent.
    k.SetRecord(Records::kArenaHistory.key, history);
    k.SetBalance(kTokens, 3);
    Ok(k, "ComBat/ArenaChallenge", ArenaChallenge(lost->challengeid()));
}
Msg ArtifactChallenge(std::int32_t level) {
    Msg m;
    m.mutable_artifactdungeonchallengerequest()->set_artifactdungeonlevelid(level);
    return m;
}
// Levels 1 and 2 of artifact dungeon 1 passed, level 3 (difficulty 3) admitted.
void ArtifactAdmitted(ForgedClient& k) {
    k.SetPassedChapter(3);
    k.SetBalance(DungeonsData::kKey, 5);
    // The record is read, extended and written back, so whatever else it holds is kept.
    auto state = k.Record<::Server::GetArtifactDungeonDataResponse>(Records::kArtifactDungeon.key);
    auto* level = state.add_artifactdungeonlevelstate();
    level->set_dungeonid(1);
    level->set_passhighlevelid(2);
    k.SetRecord(Records::kArtifactDungeon.key, state);
    Ok(k, "ComBat/ArtifactDungeonChallenge", ArtifactChallenge(3));
}

// The tower and the lava dungeon open, and the seconds their first floor
// takes at the least (the shipped floor's 8 kills in waves of 3 every 5 s).
void FloorsOpen(ForgedClient& k) {
    k.SetPassedChapter(3);
}
// Eight kills take three waves (3 + 3 + 2). With the first at 0 s and the second at 5 s, the third
// comes at 10 s.
constexpr std::int64_t kFloorSeconds = 10;

// Like Deed, but it names the exact progress each task must reach instead of a step of one, since
// scores, levels and bought tokens can move by more.
struct Counted {
    std::string name;
    std::function<void(ForgedClient&)> setup;
    std::string path;
    std::function<Msg(ForgedClient&)> request;
    int code;
    // The progress of each task the deed moves, once served; every other task stays.
    std::function<std::map<std::int32_t, std::int32_t>(ForgedClient&)> moved;
};

using Moves = std::map<std::int32_t, std::int32_t>;
auto None() {
    return [](ForgedClient&) { return Moves{}; };
}

const std::vector<Counted>& CountedDeeds() {
    static const std::vector<Counted> deeds = {
        {"AnArenaChallengeAdmitted",
         [](ForgedClient& k) {
             k.SetPassedChapter(kArenaChapter);
             Ok(k, "Arena/InitBattlePlayerData", Field("InitAreneBattlePlayerDataRequest"));
             k.SetBalance(kTokens, 1);
         },
         "ComBat/ArenaChallenge", [](ForgedClient& k) { return ArenaChallenge(Offered(k)); }, 0,
         [](ForgedClient&) {
             // The setup leaves exactly one token, enough for the one challenge that is counted.
             return Moves{{kChallengeArena, 1}};
         }},
        {"AnArenaChallengeWithoutATokenCountsNothing",
         [](ForgedClient& k) {
             k.SetPassedChapter(kArenaChapter);
             Ok(k, "Arena/InitBattlePlayerData", Field("InitAreneBattlePlayerDataRequest"));
             k.SetBalance(kTokens, 0);
         },
         "ComBat/ArenaChallenge", [](ForgedClient& k) { return ArenaChallenge(Offered(k)); }, 1, None()},
        {"AnArenaWin", Admitted, "ComBat/ArenaChallengeResult",
         [](ForgedClient& k) { return ArenaResult(k, Offered(k), true, false); }, 0,
         [](ForgedClient& k) {
             // The score task takes the points the player now holds, so the figure is read from
             // the ladder after the reply. The challenge task was already counted during the
             // setup; it is left out here and must not move again.
             return Moves{{kArenaWin, 1}, {kArenaScore, static_cast<std::int32_t>(Points(k))}};
         }},
        {"AnArenaLossReachesItsScoreOnly", Admitted, "ComBat/ArenaChallengeResult",
         [](ForgedClient& k) { return ArenaResult(k, Offered(k), false, false); }, 0,
         [](ForgedClient& k) {
             // A loss leaves the win task out, yet the score task is still expected in the reply's
             // update.
             return Moves{{kArenaScore, static_cast<std::int32_t>(Points(k))}};
         }},
        {"AnArenaRevenge", RevengeAdmitted, "ComBat/ArenaChallengeResult",
         [](ForgedClient& k) { return ArenaResult(k, ARobot(k), false, true); }, 0,
         [](ForgedClient& k) {
             // The fight is reported as lost and the revenge still counts: the task follows
             // revenges fought, not won.
             return Moves{{kArenaRevenge, 1}, {kArenaScore, static_cast<std::int32_t>(Points(k))}};
         }},
        {"ChallengeTokensBought",
         [](ForgedClient& k) {
             k.SetBalance(kDiamonds, 1000);
             k.SetBalance(kTokens, 0);
         },
         "Arena/ArenaExchangeChallengeToken",
         [](ForgedClient&) { return Field("arenaExchangeChallengeTokenRequest"); }, 0,
         [](ForgedClient& k) {
             // The task moves by the amount in the table, not by one for each purchase, and
             // reading it from there keeps the case right when the design data changes.
             return Moves{{kBuyArenaToken,
                           static_cast<std::int32_t>(k.Tables().Vertical()->ArenaChallengeCost().Num)}};
         }},
        // Admitting a dungeon's fight is free and can be repeated: it counts nothing.
        {"AnArtifactChallengeAdmitted", ArtifactAdmitted, "ComBat/ArtifactDungeonChallenge",
         [](ForgedClient&) { return ArtifactChallenge(3); }, 0, None()},
        {"AnArtifactLevelWon", ArtifactAdmitted, "ComBat/ArtifactDungeonChallengeResult",
         [](ForgedClient&) {
             Msg m;
             m.mutable_artifactdungeonchallengeresultrequest()->set_artifactdungeonlevelid(3);
             m.mutable_artifactdungeonchallengeresultrequest()->set_issuccess(true);
             return m;
         },
         0,
         [](ForgedClient&) {
             // One win adds one to the challenge count, while the difficulty task jumps to 3, the
             // difficulty of level 3. Dungeon 2's task is not listed and so must stay put.
             return Moves{{kArtifactChallenge, 1}, {kDungeonOneDifficulty, 3}};
         }},
        {"ATowerChallengeAdmitted", FloorsOpen, "GodWarDungeon/Challenge",
         [](ForgedClient&) { return Field("ChallengeGodWarDungeonRequest"); }, 0, None()},
        {"ATowerLevelWon",
         [](ForgedClient& k) {
             FloorsOpen(k);
             Ok(k, "GodWarDungeon/Challenge", Field("ChallengeGodWarDungeonRequest"));
         },
         "ComBat/GodWarDungeonChallengeResult",
         [](ForgedClient& k) {
             // Building the request also moves the clock. This runs after the setup admitted the
             // fight and just before the send, so the result arrives 10 seconds into the floor.
             k.now += kFloorSeconds;
             Msg m;
             m.mutable_godwardungeonbattleresultrequest()->set_dungeonid(1);
             return m;
         },
         0,
         [](ForgedClient&) {
             // Both tasks move on the win; the admission in the setup must have left them alone,
             // as the case above checks.
             return Moves{{kGodWarChallenge, 1}, {kGodWarLevel, 1}};
         }},
        {"ALavaFloorWon",
         [](ForgedClient& k) {
             FloorsOpen(k);
             Ok(k, "LavaSecretDungeon/Challenge", Field("ChallengeLavaSecretDungeonRequest"));
         },
         "ComBat/LavaSecretDungeonChallengeResult",
         [](ForgedClient& k) {
             k.now += kFloorSeconds;
             Msg m;
             m.mutable_lavasecretdungeonchallengerequest()->set_dungeonid(1);
             return m;
         },
         0,
         [](ForgedClient&) {
             return Moves{{kLavaChallenge, 1}, {kLavaLevel, 1}};
         }},
    };
    return deeds;
}

class PlayServerArenaAndDungeonTasks : public ::testing::TestWithParam<Counted> {};

// Runs one deed against the twelve tasks written above and compares every one of them with the
// deed's expected moves, both in the record and in the reply's update.
TEST_P(PlayServerArenaAndDungeonTasks, EachDeedMovesItsTaskKindsOnceServed) {
    const Counted& d = GetParam();
    ForgedClient kit(false, DeedsDesignData());
    kit.Register("player");
    if (d.setup) d.setup(kit);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<std::int32_t, std::int32_t> before = Progress(kit);
    ASSERT_EQ(before.size(), 12u);
    const ::Server::ServerMessage reply = kit.Send(d.path, d.request(kit));
    ASSERT_EQ(reply.result().errcode(), d.code) << reply.result().errmsg();
    // Asked for only after the reply, because some expectations, such as the arena points, are
    // read from the state the request has just changed.
    const Moves moved = d.moved(kit);
    const std::map<std::int32_t, std::int32_t> after = Progress(kit);
    std::set<std::int32_t> pushed;
    for (const ::App::TaskInfoData& t : reply.taskprogressupdateresponse().tasks()) pushed.insert(t.id());
    for (const auto& [id, progress] : before) {
        const auto m = moved.find(id);
        // A listed task must hold the listed value itself, not its old progress plus that value; a
        // task that is not listed must keep its old progress.
        EXPECT_EQ(after.at(id), m == moved.end() ? progress : m->second) << "task " << id;
        EXPECT_EQ(pushed.count(id) != 0, m != moved.end()) << "task " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Handlers, PlayServerArenaAndDungeonTasks, ::testing::ValuesIn(CountedDeeds()),
                         [](const ::testing::TestParamInfo<Counted>& info) { return info.param.name; });

}  // namespace
}  // namespace PlayServer::Test
