/*
 * Drives the individuation system through renames, changes of worn items, expiry, the day
 * rollover, server pushes and the power popup. A test loads a state with Hold, calls the system or
 * lets game time pass with Check, and reads which requests were recorded. Answer then hands a
 * reply to the oldest open request, after which the model and the event log show the effect. A
 * reply with code -1 is a refusal; one with code 0 and no body is a success without its answer.
 * Times are set relative to kNow, where the fixture pins the clock.
 */
#include <gmock/gmock.h>

#include <limits>

#include "App/Runtime/Common/ReplyLists.h"
#include "tests/Runtime/Profile/ProfileFixture.h"

namespace App::Runtime::Profile::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IndividuationSystemTest : public ProfileTest {};

TEST_F(IndividuationSystemTest, NamesCountIdeographsOfTheCommonBlockTwiceAndOtherCharactersByTheirBytes) {
    // An ideograph takes three UTF-8 bytes but counts 2, so three of them and eight letters make 3
    // x 2 + 8 = 14. For the rest the byte count stands.
    const std::pair<const char*, int> cases[] = {
        {"一二三四五六七", 14},   // seven ideographs
        {"abcdefghijklmn", 14},   // fourteen ASCII letters
        {"龍之谷abcdefgh", 14},   // three and eight
        {"é", 2},                 // two bytes
        {"。", 3},                // three bytes outside the ideograph block
        {"\xF0\x9F\x98\x80", 4},  // an emoji, two code units
        {"", 0},
    };
    for (const auto& [name, want] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IndividuationSystem::CountedNameLength(name), want);
    }
    // Counts the ideographs themselves, not their doubled length, and skips the letters.
    EXPECT_EQ(IndividuationSystem::GetChineseCharacterCount("龍之谷ab"), 3);
}

TEST_F(IndividuationSystemTest, RenameIsSentOnlyWhenTheNameIsNewShortEnoughAndAfterTheFirstPaidAndAllowed) {
    struct Case {
        const char* what;
        std::string name;
        bool changedBefore;
        std::int32_t left;
        std::int64_t held;
        bool sent;
    };
    // The tables allow a length of 14 and ask 100 of the cost item. The first two rows are free
    // renames that still fail, so the checks on the name come before the free pass; the third goes
    // out with nothing left and nothing held.
    const Case cases[] = {
        {"the current name", "旅人", false, 1, 0, false},
        {"one too long", "abcdefghijklmno", false, 1, 0, false},
        {"the first is free and not counted", "新名", false, 0, 0, true},
        {"later: none left today", "新名", true, 0, 100, false},
        {"later: the cost short", "新名", true, 1, 99, false},
        {"later: allowed and paid", "新名", true, 1, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each row, so no row sees the counts of the one before.
        auto start = StartState();
        start.mutable_individuationdata()->set_ischangedname(c.changedBefore);
        start.mutable_individuationdata()->set_todaycanrenamenum(c.left);
        Hold(start);
        held = c.held;
        sent.clear();
        system->Rename(c.name);
        EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{"Rename " + c.name} : std::vector<std::string>{});
        // The next case starts with nothing in flight.
        if (!sent.empty()) Answer(Reply({}, -1));
    }
}

TEST_F(IndividuationSystemTest, ARenameReplyTakesTheServersNameAndCountsAndEachRenameIsSentAsAsked) {
    Hold();
    system->Rename("新名");
    // The first rename is still open and the model does not yet say the name was changed, so this
    // one is free as well and goes out with nothing held.
    system->Rename("别名");
    EXPECT_THAT(Sent(), ElementsAre("Rename 新名", "Rename 别名")) << "the server judges the second";
    Answer(Reply({}, -1));
    Answer(Reply({}, -1));
    EXPECT_EQ(model->Name, "旅人");
    EXPECT_THAT(log, IsEmpty());

    system->Rename("新名");
    Answer(Reply([](::Server::ServerMessage& m) {
        auto* r = m.mutable_renameresponse();
        r->set_name("新名");
        // A negative count shows that the value is stored without being clamped.
        r->set_todaycanrenamenum(-3);
        r->set_ischangedname(true);
    }));
    EXPECT_EQ(model->Name, "新名");
    EXPECT_EQ(model->TodayCanRenameNum, -3) << "kept as sent; the screen reads it as none left";
    EXPECT_TRUE(model->IsChangedName);
    EXPECT_THAT(log, ElementsAre("renamed"));

    // A success without the answer changes nothing and tells nothing.
    log.clear();
    // The name has been changed by now, so a rename needs both a count left and the cost of 100.
    // Without these two lines nothing would be sent and Answer would have no request to take.
    held = 100;
    model->TodayCanRenameNum = 1;
    system->Rename("第三");
    Answer(Reply({}));
    EXPECT_EQ(model->Name, "新名");
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(IndividuationSystemTest, AWornItemChangeGoesOnlyForAnotherOwnedIdAndItsReplyWearsTheOwnedId) {
    // What differs between the three worn items: the call, the reply body, the model field that
    // shows the worn id, and the log entry of the success event. The checks in the loop are then
    // shared.
    struct Kind {
        const char* name;
        std::function<void(std::int32_t)> replace;
        std::function<void(::Server::ServerMessage&, std::int32_t)> answer;
        std::function<std::int32_t()> worn;
        const char* event;
    };
    const Kind kinds[] = {
        {"ReplaceHeadPortrait", [this](std::int32_t id) { system->ReplaceHeadPortrait(id); },
         [](::Server::ServerMessage& m, std::int32_t id) {
             m.mutable_replaceheadportraitresponse()->set_id(id);
         },
         [this] { return model->CurrHeadPortrait; }, "portrait worn"},
        {"ReplaceHeadFrame", [this](std::int32_t id) { system->ReplaceHeadFrame(id); },
         [](::Server::ServerMessage& m, std::int32_t id) {
             m.mutable_replaceheadframeresponse()->set_id(id);
         },
         [this] { return model->CurrHeadFrame; }, "frame worn"},
        {"ReplaceNickName", [this](std::int32_t id) { system->ReplaceNickName(id); },
         [](::Server::ServerMessage& m, std::int32_t id) { m.mutable_replacenicknameresponse()->set_id(id); },
         [this] { return model->CurrNickName; }, "nickname worn"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // Puts the worn id back to 1 with 1 and 2 owned, and empties the log for the next kind.
        Hold();
        sent.clear();
        k.replace(1);  // worn
        k.replace(3);  // not owned
        EXPECT_THAT(Sent(), IsEmpty());
        k.replace(2);
        EXPECT_THAT(Sent(), ElementsAre(fmt::format("{} 2", k.name)));
        // The refused reply carries id 2 all the same, so this shows that the error code decides
        // and the body is not read.
        Answer(Reply([&](::Server::ServerMessage& m) { k.answer(m, 2); }, -1));
        EXPECT_EQ(k.worn(), 1);
        // The server's answer is worn as sent, even an id the player does not own.
        k.replace(2);
        Answer(Reply([&](::Server::ServerMessage& m) { k.answer(m, 3); }));
        EXPECT_EQ(k.worn(), 3);
        EXPECT_THAT(log, ElementsAre(k.event));
        log.clear();
        // With 3 worn, 2 is again an owned id other than the worn one, so the request goes out.
        k.replace(2);
        Answer(Reply({}));
        EXPECT_EQ(k.worn(), 3) << "a success without its answer";
        EXPECT_THAT(log, IsEmpty());
        k.replace(2);
        Answer(Reply([&](::Server::ServerMessage& m) { k.answer(m, 2); }));
        EXPECT_EQ(k.worn(), 2);
        EXPECT_THAT(log, ElementsAre(k.event));
    }
}

TEST_F(IndividuationSystemTest,
       AnEntryExpiresOnlyOnceTheClockIsPastItsEndAndNeverWhenForeverOrTheDefaultFrame) {
    auto start = StartState();
    auto* d = start.mutable_individuationdata();
    // The lists are emptied first, so that only the entries added below can be found expired.
    d->clear_alreadyhaveheadframe();
    d->clear_alreadyhavenickname();
    // The default frame with a past end, a frame forever with a past end, one ending now.
    *d->add_alreadyhaveheadframe() = Owned<::App::HeadFrameDataInfo>(1, kNow - kDay);
    *d->add_alreadyhaveheadframe() = Owned<::App::HeadFrameDataInfo>(2, kNow - kDay, true);
    *d->add_alreadyhaveheadframe() = Owned<::App::HeadFrameDataInfo>(3, kNow);
    *d->add_alreadyhavenickname() = Owned<::App::NickNameDataInfo>(1, kNow - kDay, true);
    *d->add_alreadyhavenickname() = Owned<::App::NickNameDataInfo>(3, kNow);
    Hold(start);
    std::vector<std::int32_t> frames, nickNames;
    // Frame 1 is spared as the default and frame 2 as owned forever. Number 3 ends at this very
    // moment, which does not count as past.
    EXPECT_FALSE(system->HaveHeadFramePastDue(frames));
    EXPECT_FALSE(system->HaveNickNamePastDue(nickNames));
    // A quarter second later on the device's clock.
    Vell::DeviceClock::Advance(std::chrono::milliseconds(250));
    // In whole seconds the clock would still equal the end, so this holds only if the comparison
    // keeps the fraction.
    EXPECT_TRUE(system->HaveHeadFramePastDue(frames));
    EXPECT_TRUE(system->HaveNickNamePastDue(nickNames));
    // The same vectors went through the first calls too, so a single 3 also shows that those calls
    // added nothing.
    EXPECT_THAT(frames, ElementsAre(3));
    EXPECT_THAT(nickNames, ElementsAre(3));
}

TEST_F(IndividuationSystemTest, TheDayRolloverIsAskedAtEveryCheckWhileTheDevicesClockIsOnALaterDay) {
    auto start = StartState();
    start.mutable_individuationdata()->set_lastlogintime(kNow + kDay);  // the clock set back
    Hold(start);
    // The recorded login is a day ahead of the device here, so an earlier day must not count as a
    // new one.
    Check(3);
    EXPECT_THAT(Sent(), IsEmpty());

    start.mutable_individuationdata()->set_lastlogintime(kNow - kDay);
    Hold(start);
    // The server's clock is not what the check reads.
    Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(kNow - kDay));
    // The server's clock now agrees with the recorded login. If the check read that clock, no
    // request would go out.
    Check(2);
    EXPECT_THAT(Sent(), ElementsAre("EnterNewDay", "EnterNewDay")) << "no record of one in flight";
    // Answers only the first of the two requests; the reply moves the recorded login to the
    // device's day, which ends the asking.
    Answer(Reply([](::Server::ServerMessage& m) {
        m.mutable_individuationenternewdayresponse()->set_lastlogintime(kNow);
        m.mutable_individuationenternewdayresponse()->set_todaycanrenamenum(1);
    }));
    EXPECT_EQ(model->LastLoginTime, kNow);
    EXPECT_EQ(model->TodayCanRenameNum, 1);
    EXPECT_THAT(log, ElementsAre("new day"));
    // Drops the second request unanswered, so that what follows shows only new ones.
    sent.clear();
    Check(3);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(IndividuationSystemTest, ExpiredEntriesAreReportedAndTheReplyReplacesTheOwnedListsAndTheWornOnes) {
    auto start = StartState();
    auto* d = start.mutable_individuationdata();
    *d->mutable_alreadyhaveheadframe(1) = Owned<::App::HeadFrameDataInfo>(2, kNow - 1);
    *d->mutable_alreadyhavenickname(1) = Owned<::App::NickNameDataInfo>(2, kNow - 1);
    // The entries that have run out are also the worn ones, so the replies have to change both the
    // list and the worn id.
    d->set_currheadframe(2);
    d->set_currnickname(2);
    Hold(start);
    Check();
    // One check sends both reports, nicknames first. The answers below must keep that order, as
    // Answer serves the oldest request.
    EXPECT_THAT(Sent(), ElementsAre("NickNamePastDue 2", "HeadFramePastDue 2"));
    Answer(Reply([](::Server::ServerMessage& m) {
        auto* r = m.mutable_nicknamepastdueresponse();
        *r->add_alreadyhavenickname() = Owned<::App::NickNameDataInfo>(1, 0, true);
        r->set_currnickname(1);
    }));
    Answer(Reply([](::Server::ServerMessage& m) {
        auto* r = m.mutable_headframepastdueresponse();
        *r->add_alreadyhaveheadframe() = Owned<::App::HeadFrameDataInfo>(1, 0, true);
        r->set_currheadframe(1);
    }));
    EXPECT_THAT(log, ElementsAre("nicknames refreshed", "frames refreshed"));
    EXPECT_EQ(model->CurrHeadFrame, 1);
    EXPECT_EQ(model->CurrNickName, 1);
    EXPECT_FALSE(model->IsHaveHeadFrame(2));
    EXPECT_FALSE(model->IsHaveNickName(2));
    // Only entries owned forever are left, so 36 seconds of checks find nothing to report.
    Check(12);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(IndividuationSystemTest, FailedChecksGoAgainAtTheNextCheckAndElevenInARowStopThem) {
    auto start = StartState();
    start.mutable_individuationdata()->set_lastlogintime(kNow - kDay);
    Hold(start);
    int asked = 0;
    // Forty rounds go well beyond the limit, so the count shows where the asking ended and not
    // where the loop did.
    for (int i = 0; i < 40; ++i) {
        Check();
        // Once the checks have stopped there is no request to refuse, and Answer would assert.
        if (sent.empty()) continue;
        ++asked;
        Answer(Reply({}, -1));
    }
    // Ten failures in a row still let the next check ask; after the eleventh no more requests go
    // out.
    EXPECT_EQ(asked, 11);
    EXPECT_EQ(system->ExceptionCount(), 11);
}

// A success is a success for the failure count even without its answer; a time the calendar cannot hold
// is pinned to it, as at login.
TEST_F(IndividuationSystemTest, ASuccessWithoutItsAnswerChangesNothingAndATimeOutOfTheCalendarIsPinned) {
    auto start = StartState();
    start.mutable_individuationdata()->set_lastlogintime(kNow - kDay);
    Hold(start);
    Check();
    Answer(Reply({}, -1));
    EXPECT_EQ(system->ExceptionCount(), 1);
    Check();
    // The code alone resets the failure count from 1 to 0. The login time comes from the missing
    // body, so it stays a day back and the rollover is still due.
    Answer(Reply({}));
    EXPECT_EQ(system->ExceptionCount(), 0);
    EXPECT_EQ(model->LastLoginTime, kNow - kDay);
    EXPECT_THAT(log, IsEmpty());

    struct Case {
        std::int64_t sent, stored;
    };
    // A time below 0 is raised to 0, and the largest 64-bit value is lowered to the upper bound.
    for (const Case c : {Case{-5, 0}, Case{std::numeric_limits<std::int64_t>::max(), 253'402'041'600}}) {
        SCOPED_TRACE(c.sent);
        // Makes the rollover due again. Otherwise no request would be sent after a case that
        // stored a time far ahead.
        model->LastLoginTime = kNow - kDay;
        log.clear();
        Check();
        Answer(Reply([&](::Server::ServerMessage& m) {
            m.mutable_individuationenternewdayresponse()->set_lastlogintime(c.sent);
        }));
        EXPECT_EQ(model->LastLoginTime, c.stored);
        EXPECT_THAT(log, ElementsAre("new day"));
    }
}

TEST_F(IndividuationSystemTest, ThePowerPopupOpensOnEveryChangeUpOrDownFromTheLastAnnounced) {
    auto& a = ProfileArchitecture::Interface();
    // The power is 0 and so is the last announced value, so the event alone opens nothing.
    a.SendEvent(CombatCapacityChangeEvent{});
    EXPECT_THAT(log, IsEmpty()) << "unchanged";
    ProfileArchitecture::power->power = 500;
    a.SendEvent(CombatCapacityChangeEvent{});
    ProfileArchitecture::power->power = 300;
    // Asking does not use up the change: the event after it still opens the popup from 500 to 300.
    EXPECT_TRUE(system->BattleValueIsChange());
    a.SendEvent(CombatCapacityChangeEvent{});
    // A second event at the same power adds no popup, as 300 was announced by the one before.
    a.SendEvent(CombatCapacityChangeEvent{});
    EXPECT_THAT(log, ElementsAre("popup 0 -> 500", "popup 500 -> 300"));
    EXPECT_EQ(system->BeforeChangeValue, 300);
}

TEST_F(IndividuationSystemTest, PushesAddPortraitsAsSentAndReplaceFramesAndNicknamesKeepingEachIdOnce) {
    Hold();
    auto push = std::make_shared<::Server::ServerMessage>();
    auto* portraits = push->mutable_addheadportraitresponse();
    // Covers a new id, one already owned, one the tables lack and a repeat within the push.
    // Appended to the owned 1 and 2, they give the six entries checked below.
    for (const std::int32_t id : {3, 2, 99, 3}) portraits->add_headportraits(id);
    auto* frames = push->mutable_newaddheadframeresponse();
    *frames->add_headframes() = Owned<::App::HeadFrameDataInfo>(3, 9'000'000'000'000'000'000);
    *frames->add_headframes() = Owned<::App::HeadFrameDataInfo>(3, kNow);
    *frames->add_headframes() = Owned<::App::HeadFrameDataInfo>(42, kNow);
    // Touching the field makes it present in the message, and a present but empty list is enough
    // to take all nicknames away.
    push->mutable_addnicknameresponse();  // empty: no nickname owned
    push->mutable_samenameresponse();
    // All four answers travel in one message, so handling one must not keep the others from being
    // read.
    Oru::App::ApiManager::SendProtoMsg(push);

    // Ids the decoration tables lack (99, 42) are owned all the same; portraits are appended, repeats too.
    EXPECT_THAT(model->AlreadyHaveHeadPortrait, ElementsAre(1, 2, 3, 2, 99, 3));
    // The two entries for 3 become one, and the frames 1 and 2 of the start state are gone, as the
    // push replaces the list.
    ASSERT_EQ(model->AlreadyHaveHeadFrame.Count(), 2u);
    EXPECT_LT(model->AlreadyHaveHeadFrame.Get(3).endtime(), 300'000'000'000) << "bounded to the calendar";
    EXPECT_TRUE(model->AlreadyHaveHeadFrame.ContainsKey(42));
    EXPECT_TRUE(model->AlreadyHaveNickName.Empty());
    EXPECT_THAT(log, ElementsAre("same name"));

    // A damaged list is read only up to the limit.
    auto flood = std::make_shared<::Server::ServerMessage>();
    // The ids run through 1, 2, 3 over and over, so however many entries are read, three nicknames
    // remain.
    for (int i = 0; i < 100'000; ++i)
        *flood->mutable_addnicknameresponse()->add_nicknames() =
            Owned<::App::NickNameDataInfo>(1 + i % 3, kNow);
    // Portraits keep repeats, so here the bound itself shows. The six already owned count towards
    // it.
    for (int i = 0; i < 2 * Common::kReplyListLimit; ++i)
        flood->mutable_addheadportraitresponse()->add_headportraits(1);
    Oru::App::ApiManager::SendProtoMsg(flood);
    EXPECT_EQ(model->AlreadyHaveNickName.Count(), 3u);
    EXPECT_EQ(model->AlreadyHaveHeadPortrait.size(), static_cast<std::size_t>(Common::kReplyListLimit))
        << "the owned portraits stop at their bound";
}

TEST_F(IndividuationSystemTest, AfterClearDataNoPushTimerOrPowerChangeReachesTheSystem) {
    auto start = StartState();
    // Leaves a day rollover due, so a timer that was still running would send a request in the
    // checks below.
    start.mutable_individuationdata()->set_lastlogintime(kNow - kDay);
    Hold(start);
    system->ClearData();
    auto push = std::make_shared<::Server::ServerMessage>();
    push->mutable_samenameresponse();
    push->mutable_addheadportraitresponse()->add_headportraits(3);
    Oru::App::ApiManager::SendProtoMsg(push);
    // Differs from the last announced 0, so a system still listening would log a popup.
    ProfileArchitecture::power->power = 7;
    ProfileArchitecture::Interface().SendEvent(CombatCapacityChangeEvent{});
    Check(2);
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_THAT(log, IsEmpty());
    // Portrait 3 is not in the start state, so owning it could only come from the push.
    EXPECT_FALSE(model->IsHaveHeadPortrait(3));
}

}  // namespace
}  // namespace App::Runtime::Profile::Test
