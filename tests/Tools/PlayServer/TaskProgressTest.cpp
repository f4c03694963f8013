// Task progress follows the handler that ran: a deed counts when its request
// is served with success, and nothing else moves a task.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;

std::int32_t KindOf(const cfg::Task::TasksCfg& row) {
    if (row.ConditionAndReward.empty() || !row.ConditionAndReward[0].Condition.get()) return 0;
    return row.ConditionAndReward[0].Condition->GetTypeId();
}

std::map<std::int32_t, std::int32_t> Progress(ForgedClient& k) {
    std::map<std::int32_t, std::int32_t> out;
    const auto tasks = k.Record<::Server::GetAllTaskDataResponse>("tasks");
    for (const ::App::TaskInfoData& t : tasks.taskinfodata()) out[t.id()] = t.progress();
    return out;
}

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

TEST_P(PlayServerTaskProgress, ADeedCountsOnlyWhenItsHandlerServedIt) {
    const Deed& d = GetParam();
    ForgedClient kit;
    kit.Register("player");
    if (d.setup) d.setup(kit);
    const std::map<std::int32_t, std::int32_t> before = Progress(kit);
    ASSERT_FALSE(before.empty());
    const ::Server::ServerMessage reply = kit.Send(d.path, d.request(kit));
    ASSERT_EQ(reply.result().errcode(), d.code) << reply.result().errmsg();
    const std::map<std::int32_t, std::int32_t> after = Progress(kit);
    std::set<std::int32_t> pushed;
    for (const ::App::TaskInfoData& t : reply.taskprogressupdateresponse().tasks()) pushed.insert(t.id());
    bool anyCounted = false;
    for (const auto& [id, progress] : before) {
        const cfg::Task::TasksCfg* row = kit.Tables().Tasks()->GetOrDefault(id);
        ASSERT_NE(row, nullptr);
        const bool counted = d.counts.count(KindOf(*row)) != 0;
        anyCounted = anyCounted || counted;
        EXPECT_EQ(after.at(id), progress + (counted ? 1 : 0)) << "task " << id;
        EXPECT_EQ(pushed.count(id) != 0, counted) << "task " << id;
    }
    EXPECT_EQ(anyCounted, !d.counts.empty()) << "the design data has no task of the deed's kinds";
}

INSTANTIATE_TEST_SUITE_P(Handlers, PlayServerTaskProgress, ::testing::ValuesIn(Deeds()),
                         [](const ::testing::TestParamInfo<Deed>& info) { return info.param.name; });

}  // namespace
}  // namespace PlayServer::Test
