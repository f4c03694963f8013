// The profile service against forged requests: the defaults a login starts,
// the day and the expiry it turns on the server's clock, and what a rename
// takes. Its refusals are rows of the refusal table.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <string>

#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tests/Tools/PlayServer/ProfileDesignData.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
namespace P = ProfileData;

Msg Rename(const std::string& name) {
    Msg m;
    m.mutable_renamerequest()->set_name(name);
    return m;
}
Msg Field(const char* field) {
    Msg m;
    m.GetReflection()->MutableMessage(&m, Msg::descriptor()->FindFieldByName(field));
    return m;
}
std::int64_t NextLocalMorning(std::int64_t at) {
    const time_t t = static_cast<time_t>(at);
    tm l{};
    localtime_r(&t, &l);
    l.tm_mday += 1;
    l.tm_hour = 8;
    l.tm_min = l.tm_sec = 0;
    l.tm_isdst = -1;
    return static_cast<std::int64_t>(mktime(&l));
}

TEST(PlayServerProfile, ALoginStartsTheDefaultsAndWhatExpiresGivesWayToThem) {
    ForgedClient kit(false, ProfileDesignData());
    const Account me = kit.Register("wearer");
    auto p = kit.Record<::App::IndividuationDataInfo>(Records::kProfile.key);
    EXPECT_EQ(p.name(), "玩家" + std::to_string(me.userId));
    EXPECT_EQ(p.currheadportrait(), P::kDefaultPortrait);
    EXPECT_EQ(p.currheadframe(), P::kDefaultFrame);
    ASSERT_EQ(p.alreadyhaveheadframe_size(), 1);
    EXPECT_TRUE(p.alreadyhaveheadframe(0).isforever());
    EXPECT_EQ(p.todaycanrenamenum(), 1);
    EXPECT_FALSE(p.ischangedname());

    // A frame and a title worn until ten seconds from now, and a title for ever.
    auto* frame = p.add_alreadyhaveheadframe();
    frame->set_id(2);
    frame->set_endtime(kit.now + 10);
    p.set_currheadframe(2);
    auto* title = p.add_alreadyhavenickname();
    title->set_id(2);
    title->set_endtime(kit.now + 10);
    auto* forever = p.add_alreadyhavenickname();
    forever->set_id(1);
    forever->set_isforever(true);
    forever->set_endtime(0);
    p.set_currnickname(2);
    kit.SetRecord(Records::kProfile.key, p);

    // At the end second both are still owned, whatever the device's clock listed.
    kit.now += 10;
    Msg early = Field("NickNamePastDueRequest");
    early.mutable_nicknamepastduerequest()->add_pastduenickname(2);
    const auto kept = kit.Send("Individuation/NickNamePastDue", early);
    ASSERT_EQ(kept.result().errcode(), 0);
    EXPECT_EQ(kept.nicknamepastdueresponse().alreadyhavenickname_size(), 2);
    EXPECT_EQ(kept.nicknamepastdueresponse().currnickname(), 2);

    // A second later the worn ones give way: the frame to the default, the title to none.
    kit.now += 1;
    const auto titles = kit.Send("Individuation/NickNamePastDue", Field("NickNamePastDueRequest"));
    ASSERT_EQ(titles.result().errcode(), 0);
    ASSERT_EQ(titles.nicknamepastdueresponse().alreadyhavenickname_size(), 1);
    EXPECT_EQ(titles.nicknamepastdueresponse().alreadyhavenickname(0).id(), 1);
    EXPECT_EQ(titles.nicknamepastdueresponse().currnickname(), 0);
    const auto frames = kit.Send("Individuation/HeadFramePastDue", Field("HeadFramePastDueRequest"));
    ASSERT_EQ(frames.result().errcode(), 0);
    ASSERT_EQ(frames.headframepastdueresponse().alreadyhaveheadframe_size(), 1);
    EXPECT_EQ(frames.headframepastdueresponse().alreadyhaveheadframe(0).id(), P::kDefaultFrame);
    EXPECT_EQ(frames.headframepastdueresponse().currheadframe(), P::kDefaultFrame);
    EXPECT_EQ(kit.Record<::App::IndividuationDataInfo>(Records::kProfile.key).currheadframe(),
              P::kDefaultFrame);
}

TEST(PlayServerProfile, TheFirstRenameIsFreeLaterOnesPayAndTheDayGivesTheRenameBack) {
    ForgedClient kit(false, ProfileDesignData());
    kit.Register("namer");
    kit.SetBalance(P::kDiamond, P::kRenameCost);
    const std::int64_t login = kit.now;

    const auto first = kit.Send("Individuation/Rename", Rename("甲乙"));
    ASSERT_EQ(first.result().errcode(), 0) << first.result().errmsg();
    EXPECT_EQ(first.renameresponse().name(), "甲乙");
    EXPECT_EQ(first.renameresponse().todaycanrenamenum(), 1);
    EXPECT_TRUE(first.renameresponse().ischangedname());
    EXPECT_EQ(kit.Balance(P::kDiamond), P::kRenameCost);

    const auto second = kit.Send("Individuation/Rename", Rename("乙丙"));
    ASSERT_EQ(second.result().errcode(), 0) << second.result().errmsg();
    EXPECT_EQ(second.renameresponse().todaycanrenamenum(), 0);
    EXPECT_EQ(kit.Balance(P::kDiamond), 0);
    ASSERT_TRUE(second.has_updateitemdata());

    // Asked the same day, the day is the login's; the next morning gives the rename back.
    kit.now += 60;
    const auto sameDay = kit.Send("Individuation/EnterNewDay", Field("IndividuationEnterNewDayRequest"));
    ASSERT_EQ(sameDay.result().errcode(), 0);
    EXPECT_EQ(sameDay.individuationenternewdayresponse().lastlogintime(), login);
    EXPECT_EQ(sameDay.individuationenternewdayresponse().todaycanrenamenum(), 0);
    kit.now = NextLocalMorning(kit.now);
    const auto newDay = kit.Send("Individuation/EnterNewDay", Field("IndividuationEnterNewDayRequest"));
    ASSERT_EQ(newDay.result().errcode(), 0);
    EXPECT_EQ(newDay.individuationenternewdayresponse().lastlogintime(), kit.now.load());
    EXPECT_EQ(newDay.individuationenternewdayresponse().todaycanrenamenum(), 1);
}

// The taken name comes back as the push the rename screen listens to, and
// no rename reply the client could take for success.
TEST(PlayServerProfile, ANameAnotherPlayerHoldsIsRefusedWithTheSameNamePush) {
    ForgedClient kit(false, ProfileDesignData());
    kit.Register("first");
    ASSERT_EQ(kit.Send("Individuation/Rename", Rename("Ann")).result().errcode(), 0);
    kit.Register("second");
    const auto taken = kit.Send("Individuation/Rename", Rename("Ann"));
    EXPECT_EQ(taken.result().errcode(), -1);
    EXPECT_TRUE(taken.has_samenameresponse());
    EXPECT_FALSE(taken.has_renameresponse());
    // Names are compared case folded: one that differs only in case is the same name.
    EXPECT_EQ(kit.Send("Individuation/Rename", Rename("ann")).result().errcode(), -1);
    EXPECT_EQ(kit.Send("Individuation/Rename", Rename("Anne")).result().errcode(), 0);
}

// Title 2 reads "通关第2章": the pass of chapter 2 gives it for ever, in that
// result's reply with every owned title; a pass before it was given out gives
// it at the login.
TEST(PlayServerProfile, PassingTheChapterATitleNamesGivesItForEver) {
    ForgedClient kit(false, ProfileDesignData());
    kit.Register("climber");
    kit.SetPassedChapter(1);
    Msg challenge;
    challenge.mutable_chapterchallengerequest()->set_chapterid(2);
    ASSERT_EQ(kit.Send("ComBat/ChapterChallenge", challenge).result().errcode(), 0);
    kit.now += 6000;
    Msg result;
    auto* r = result.mutable_chapterchallengeresultrequest();
    r->set_chapterid(2);
    r->set_issuc(true);
    r->set_processstate(6000);
    const auto passed = kit.Send("ComBat/ChapterChallengeResult", result);
    ASSERT_EQ(passed.result().errcode(), 0) << passed.result().errmsg();
    ASSERT_EQ(passed.chapterchallengeresultresponse().passhighestchapter(), 2);
    ASSERT_EQ(passed.addnicknameresponse().nicknames_size(), 1);
    EXPECT_EQ(passed.addnicknameresponse().nicknames(0).id(), 2);
    EXPECT_TRUE(passed.addnicknameresponse().nicknames(0).isforever());
    Msg wear;
    wear.mutable_replacenicknamerequest()->set_id(2);
    EXPECT_EQ(kit.Send("Individuation/ReplaceNickName", wear).result().errcode(), 0);

    kit.Register("earlier");
    kit.SetPassedChapter(5);
    Msg login;
    login.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    login.mutable_loginreq()->set_authid("earlier");
    const auto owned = kit.Send("user/login", login)
                           .getindividuationdataresponse()
                           .individuationdata()
                           .alreadyhavenickname();
    ASSERT_EQ(owned.size(), 1);
    EXPECT_EQ(owned.Get(0).id(), 2);
}

}  // namespace
}  // namespace PlayServer::Test
