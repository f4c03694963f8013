// The guide-task chain on the play server: the login's chain, progress from
// the deeds the handlers raised, and the claim and the developer's skip with
// each refusal at and just past its bound, refused with nothing kept.
#include <gtest/gtest.h>

#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
using Chain = ::Server::GetAllGuideTaskDataResponse;

// Item ids as the bag counts them; the balance checks below read these two before and after a
// claim or skip.
constexpr std::int32_t kGold = 100001, kDiamond = 2;

Msg Claim(std::int32_t id) {
    Msg m;
    m.mutable_receivetaskrewardrequest()->set_id(id);
    return m;
}

Msg Skip() {
    Msg m;
    m.mutable_skipcurrguidetaskrequest();
    return m;
}

// Finds a task by id and returns a pointer into the given chain, or nullptr when no task has that
// id. The pointer is good only while the chain lives. With Task(Stored(), 101)->progress() the
// temporary chain lasts until the end of the full expression, so the read is valid, but the
// pointer must not be kept past it.
const ::App::GuideTaskInfoData* Task(const Chain& chain, std::int32_t id) {
    for (const auto& t : chain.tasklist())
        if (t.id() == id) return &t;
    return nullptr;
}

// Each test gets its own client with the account "guide" registered. Tests call Login first, since
// the replacement token has to be in place before further requests, and then shape the stored
// chain with SetProgress.
class GuideTaskServiceTest : public ::testing::Test {
protected:
    // The flag goes straight to the client. It defaults to an ordinary server, and the derived
    // fixture passes true for developer mode.
    explicit GuideTaskServiceTest(bool developer = false) : k(developer) {}
    void SetUp() override { k.Register("guide"); }

    ::Server::ServerMessage Login() {
        Msg m;
        m.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
        m.mutable_loginreq()->set_authid("guide");
        ::Server::ServerMessage reply = k.Send("user/register", m);
        // A login hands out a new token.
        k.sender.token = reply.loginreply().tokendata().accesstoken();
        return reply;
    }
    Chain Stored() { return k.Record<Chain>(Records::kGuideTasks.key); }
    // Rewrites the stored chain directly, without a request, so a test can stand at any progress.
    // The whole record is read, changed and written back, which keeps the received flags left by
    // earlier claims. An id the chain lacks alters only the current task.
    void SetProgress(std::int32_t id, std::int32_t progress, std::int32_t current) {
        Chain chain = Stored();
        for (auto& t : *chain.mutable_tasklist())
            if (t.id() == id) t.set_progress(progress);
        chain.set_curractivetask(current);
        k.SetRecord(Records::kGuideTasks.key, chain);
    }

    ForgedClient k;
};

TEST_F(GuideTaskServiceTest, TheLoginCarriesTheWholeChainAndADeedPushesWhatItMoved) {
    const ::Server::ServerMessage login = Login();
    ASSERT_EQ(login.result().errcode(), 0);
    ASSERT_TRUE(login.has_getallguidetaskdataresponse());
    const Chain& chain = login.getallguidetaskdataresponse();
    // The size is compared with the loaded table, so added design rows do not break this check;
    // the ids 101, 102 and 103 used in these tests are fixed.
    EXPECT_EQ(chain.tasklist_size(), k.Tables().GuideTask()->DataList().size());
    EXPECT_EQ(chain.curractivetask(), 101) << "the first by SortId";
    for (const auto& t : chain.tasklist()) EXPECT_FALSE(t.isreceive()) << t.id();

    // A chapter challenge counts toward the challenge task only, and is pushed in its reply.
    Msg challenge;
    // The current task is still 101, yet the challenge moves 102 from 0 to 1: progress counts for
    // a task before its turn comes.
    challenge.mutable_chapterchallengerequest()->set_chapterid(1);
    const ::Server::ServerMessage reply = k.Send("ComBat/ChapterChallenge", challenge);
    ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
    ASSERT_TRUE(reply.has_guidetaskprogressupdateresponse());
    const auto& pushed = reply.guidetaskprogressupdateresponse().tasklist();
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0].id(), 102);
    EXPECT_EQ(pushed[0].progress(), 1);
    // Read back from the store rather than from the reply, so it covers what was kept and not just
    // what was pushed.
    EXPECT_EQ(Task(Stored(), 101)->progress(), 0) << "nothing counts from the request's fields";

    // A refused challenge counts nothing.
    challenge.mutable_chapterchallengerequest()->set_chapterid(3);
    // The same message goes out again with only the chapter changed, so the chapter is what
    // decides the refusal.
    const ::Server::ServerMessage refused = k.Send("ComBat/ChapterChallenge", challenge);
    EXPECT_NE(refused.result().errcode(), 0);
    EXPECT_FALSE(refused.has_guidetaskprogressupdateresponse());
}

// The stages build on one another: the claim of 101 makes 102 current, and the claim of 102 makes
// 103 current. Moving a stage changes what the later ones start from.
TEST_F(GuideTaskServiceTest, AClaimPaysTheCurrentTaskOnceAtItsTargetAndNamesTheNext) {
    Login();
    // One below the target: refused, nothing kept.
    SetProgress(101, 0, 101);
    // Taken after SetProgress, because that call itself writes the record. A snapshot from before
    // it would differ even if the refused claim kept nothing.
    ServerState before = k.State();
    ::Server::ServerMessage reply = k.Send("GuideTask/ReceiveReward", Claim(101));
    EXPECT_EQ(reply.result().errcode(), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(reply.result().errmsg(), "任务未完成");
    EXPECT_EQ(k.State(), before);

    // At the target: paid from the design data.
    SetProgress(101, 1, 101);
    // Measured just before the claim, so whatever gold the account already holds does not matter;
    // only the rise of 2000 does.
    const std::int64_t gold = k.Balance(kGold);
    reply = k.Send("GuideTask/ReceiveReward", Claim(101));
    ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
    EXPECT_EQ(k.Balance(kGold), gold + 2000);
    ASSERT_TRUE(reply.has_receiveguidetaskrewardresponse());
    EXPECT_EQ(reply.receiveguidetaskrewardresponse().taskdata().id(), 101);
    EXPECT_TRUE(reply.receiveguidetaskrewardresponse().taskdata().isreceive());
    EXPECT_EQ(reply.receiveguidetaskrewardresponse().curractivetask(), 102);
    EXPECT_TRUE(reply.has_updateitemdata());

    // Once more: already received.
    before = k.State();
    // Task 101 is by now both received and no longer current. The answer is TimesLimit and not
    // Fail, so the received check has to win over the check for the current task.
    reply = k.Send("GuideTask/ReceiveReward", Claim(101));
    EXPECT_EQ(reply.result().errcode(), ::Oru::ErrorCode_TimesLimit);
    EXPECT_EQ(k.State(), before);

    // A complete task that is not current, and an id the chain lacks.
    SetProgress(103, 1, 102);
    // One snapshot serves all three ids, since none of the refused claims may change the state for
    // the next one.
    before = k.State();
    for (const std::int32_t id : {103, 0, 999}) {
        reply = k.Send("GuideTask/ReceiveReward", Claim(id));
        EXPECT_EQ(reply.result().errcode(), ::Oru::ErrorCode_Fail) << id;
        EXPECT_EQ(k.State(), before) << id;
    }

    // The schema's own request, on its path, is the same claim.
    SetProgress(102, 2, 102);
    const std::int64_t diamonds = k.Balance(kDiamond);
    Msg byTaskId;
    // This request names its task in taskid where the other uses id, and it travels on a different
    // path. The reply is read from the same field as before.
    byTaskId.mutable_receiveguidetaskrewardrequest()->set_taskid(102);
    reply = k.Send("GuideTask/ReceiveGuideTaskReward", byTaskId);
    ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
    EXPECT_EQ(k.Balance(kDiamond), diamonds + 20);
    EXPECT_EQ(reply.receiveguidetaskrewardresponse().curractivetask(), 103);
}

// The base fixture runs with developer mode off. Only a nonzero code is asked for here, not a
// particular one.
TEST_F(GuideTaskServiceTest, TheSkipIsRefusedOutsideDeveloperMode) {
    Login();
    const ServerState before = k.State();
    const ::Server::ServerMessage reply = k.Send("GM/GMSkipCurrGuideTask", Skip());
    EXPECT_NE(reply.result().errcode(), 0);
    EXPECT_FALSE(reply.has_skipcurrguidetaskresponse());
    EXPECT_EQ(k.State(), before);
}

// Inherits the registration and the helpers and differs only in the flag given to the client.
class GuideTaskDeveloperTest : public GuideTaskServiceTest {
protected:
    GuideTaskDeveloperTest() : GuideTaskServiceTest(true) {}
};

TEST_F(GuideTaskDeveloperTest, TheSkipClosesTheCurrentTaskUnpaidUntilTheChainIsDone) {
    Login();
    // As many skips as the table has rows, so the loop closes the whole chain whatever its length.
    const std::int32_t tasks = static_cast<std::int32_t>(k.Tables().GuideTask()->DataList().size());
    const std::int64_t gold = k.Balance(kGold);
    std::int32_t current = 101;
    for (std::int32_t i = 0; i < tasks; ++i) {
        const ::Server::ServerMessage reply = k.Send("GM/GMSkipCurrGuideTask", Skip());
        ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
        // Each reply must close the task that the previous reply named as current: the first
        // closes 101 and names the next, and that id is what the second has to close.
        EXPECT_EQ(reply.skipcurrguidetaskresponse().lasttaskdata().id(), current);
        EXPECT_TRUE(reply.skipcurrguidetaskresponse().lasttaskdata().isreceive());
        current = reply.skipcurrguidetaskresponse().curractivetask();
    }
    // Zero is the value of the current task once no task is left.
    EXPECT_EQ(current, 0) << "the chain is done";
    EXPECT_EQ(k.Balance(kGold), gold) << "a skip pays nothing";
    const ServerState before = k.State();
    // One skip past the end must fail without touching the state.
    const ::Server::ServerMessage past = k.Send("GM/GMSkipCurrGuideTask", Skip());
    EXPECT_EQ(past.result().errcode(), ::Oru::ErrorCode_Fail);
    EXPECT_EQ(k.State(), before);
}

}  // namespace
}  // namespace PlayServer::Test
