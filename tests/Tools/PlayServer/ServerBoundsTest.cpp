// Bounds of the play server that clamp rather than refuse, and the body bound
// whatever the sender's framing, sent as a forged client would.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/RequestBounds.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;

// A register request padded with a field the schema does not know, which the
// server parses and keeps aside, to exactly `size` bytes.
std::string RegisterOfSize(std::size_t size, const std::string& authId) {
    Msg m;
    m.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    m.mutable_loginreq()->set_authid(authId);
    google::protobuf::UnknownFieldSet* unknown = m.GetReflection()->MutableUnknownFields(&m);
    std::size_t pad = size - m.ByteSizeLong() - 16;
    for (;;) {
        unknown->Clear();
        unknown->AddLengthDelimited(536'870'000, std::string(pad, 'x'));
        const std::size_t n = m.ByteSizeLong();
        if (n == size) return m.SerializeAsString();
        pad = n < size ? pad + (size - n) : pad - (n - size);
    }
}

TEST(PlayServerBodyBound, ABodyPastTheBoundIsRefusedWhetherSizedChunkedOrCompressed) {
    ForgedClient kit;
    struct Case {
        const char* what;
        bool chunked, gzip;
    };
    for (const Case c :
         {Case{"sized", false, false}, Case{"chunked", true, false}, Case{"gzip", false, true}}) {
        SCOPED_TRACE(c.what);
        const ServerState before = kit.State();
        const RawReply over =
            kit.Post("user/register", RegisterOfSize(kMaxBodyBytes + 1, std::string("over-") + c.what),
                     c.chunked, c.gzip);
        EXPECT_EQ(over.status, 413);
        EXPECT_EQ(over.body, "request body larger than 8388608 bytes");
        EXPECT_EQ(kit.State(), before);

        const RawReply at = kit.Post(
            "user/register", RegisterOfSize(kMaxBodyBytes, std::string("at-") + c.what), c.chunked, c.gzip);
        ASSERT_EQ(at.status, 200);
        ::Server::ServerMessage reply;
        ASSERT_TRUE(reply.ParseFromString(at.body));
        EXPECT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
        EXPECT_TRUE(reply.loginreply().isnewuser());
    }
}

// The reported battle time counts only up to what the wall clock since the
// admission allows: twice the clock for a permanent card's owner, plus the
// minutes a quick battle skips; a pass needs the chapter's whole time.
TEST(PlayServerBattleTime, AReportedTimePastTheClockIsCutToItAndPassesNothing) {
    ForgedClient kit;
    const std::int32_t full = static_cast<std::int32_t>(kit.Tables().Chapters()->Get(1).ChallengeTime);
    struct Case {
        const char* what;
        bool card;
        std::int32_t best;  // the chapter's best time before, which makes the battle a quick one
        std::int64_t elapsed;
        std::int32_t recorded;
    };
    // A quick battle's best time of the whole chapter skips all but the last two minutes' worth.
    const std::int64_t skipped = std::max(0, full / 60 - 2) * 60;
    const Case cases[] = {
        {"at the bound", false, 0, full, full},
        {"a second short of it", false, 0, full - 1, full - 1},
        {"double speed at the bound", true, 0, (full + 1) / 2, full},
        {"double speed a second short of it", true, 0, (full + 1) / 2 - 1, 2 * ((full + 1) / 2 - 1)},
        {"a quick battle at the bound", false, full, full - skipped, full},
        {"a quick battle a second short of it", false, full, full - skipped - 1, full},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit.Register("battler-" + std::to_string(n++));
        if (c.card) {
            ::Server::GetCardDataResponse cards;
            cards.set_ishavepermanentcard(true);
            kit.SetRecord("card", cards);
        }
        if (c.best > 0) kit.SetChapterProgress(1, c.best);
        Msg challenge;
        challenge.mutable_chapterchallengerequest()->set_chapterid(1);
        ASSERT_EQ(kit.Send("ComBat/ChapterChallenge", challenge).result().errcode(), 0);
        kit.now += c.elapsed;
        Msg result;
        result.mutable_chapterchallengeresultrequest()->set_chapterid(1);
        result.mutable_chapterchallengeresultrequest()->set_issuc(true);
        result.mutable_chapterchallengeresultrequest()->set_processstate(full);
        const ::Server::ServerMessage reply = kit.Send("ComBat/ChapterChallengeResult", result);
        ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
        const bool atTheBound = c.elapsed * (c.card ? 2 : 1) + (c.best > 0 ? skipped : 0) >= full;
        EXPECT_EQ(reply.chapterchallengeresultresponse().processstate(), c.recorded);
        EXPECT_EQ(reply.chapterchallengeresultresponse().passhighestchapter(), atTheBound ? 1 : 0);
    }
}

TEST(PlayServerIdle, AnIdleClaimPaysAtMostThePrivilegesHours) {
    ForgedClient kit;
    const std::int64_t limit =
        std::int64_t{kit.Tables().Privilege()->DataList().front()->HangUpTimeLimit} * 60;
    std::map<std::int64_t, std::map<std::int32_t, std::int64_t>> paid;
    for (const std::int64_t minutes : {limit - 1, limit, limit + 1}) {
        kit.Register("idler-" + std::to_string(minutes));
        auto player = kit.Record<::Server::PlayerInfoDataResponse>("player");
        player.set_hangupstarttime(kit.now - minutes * 60);
        kit.SetRecord("player", player);
        Msg claim;
        claim.mutable_gethanguprewardrequest();
        const ::Server::ServerMessage reply = kit.Send("chapter/GetHangUpReward", claim);
        ASSERT_EQ(reply.result().errcode(), 0) << reply.result().errmsg();
        for (const ::App::ItemInfoData& i : reply.commonreward().items()) paid[minutes][i.id()] += i.num();
    }
    EXPECT_FALSE(paid[limit].empty());
    EXPECT_EQ(paid[limit + 1], paid[limit]);
    EXPECT_NE(paid[limit - 1], paid[limit]);
}

// The developer pass sets the highest chapter to the one named plus one,
// within the table, whatever number it names.
TEST(PlayServerDeveloperPass, AnyChapterNumberIsHeldWithinTheTable) {
    ForgedClient kit(true);
    kit.Register("developer");
    const std::int32_t last = kit.Tables().Chapters()->DataList().back()->ID;
    const std::int32_t lastElite = kit.Tables().EliteChapter()->DataList().back()->ID;
    struct Case {
        std::int32_t named;
        std::int32_t chapter, elite;
    };
    for (const Case c : {Case{last - 1, last, std::min(last, lastElite)}, Case{INT_MAX, last, lastElite},
                         Case{INT_MIN, 0, 0}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(c.named);
        Msg pass;
        pass.mutable_passchapterrequest()->set_chapter(c.named);
        const ::Server::ServerMessage normal = kit.Send("GM/PassChapter", pass);
        ASSERT_EQ(normal.result().errcode(), 0) << normal.result().errmsg();
        EXPECT_EQ(normal.chapterdataresponse().passhighestchapter(), c.chapter);
        Msg elitePass;
        elitePass.mutable_gmpasselitechapterrequest()->set_chapter(c.named);
        const ::Server::ServerMessage elite = kit.Send("EliteChapter/PassChapter", elitePass);
        ASSERT_EQ(elite.result().errcode(), 0) << elite.result().errmsg();
        EXPECT_EQ(elite.elitechapterdataresponse().passhighestchapter(), c.elite);
    }
}

}  // namespace
}  // namespace PlayServer::Test
