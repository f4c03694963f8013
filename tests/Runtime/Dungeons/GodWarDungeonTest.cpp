/*
 * Checks the tower's model and system outside battle: the login record, the fast challenge, the
 * growth fund, the day check and the server's pushes. The device clock is pinned to one noon, so
 * day comparisons do not depend on when the tests run. Most tests set the model directly, call the
 * system, compare the queued request and then answer it, looking at the model and the event log
 * afterwards. The log is emptied after the login in SetUp, so a test sees only its own events.
 */
#include <chrono>

#include "App/Runtime/Dungeons/DungeonReplyChecks.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Dungeons/GodWarDungeonFixture.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using Strings = std::vector<std::string>;

// 2026-12-30T12:00:00Z; the tests run in UTC.
constexpr std::int64_t kNoon = 1798718400;
// One day in seconds, as login times are; the pinned clock takes milliseconds, hence the factor of
// 1000 where it is set.
constexpr std::int64_t kDay = 86400;

class GodWarDungeonTest : public DungeonsTest {
protected:
    void SetUp() override {
        DungeonsTest::SetUp();
        Vell::DeviceClock::PinUnixMilliseconds(kNoon * 1000);
        ::Server::GetGodWarDungeonDataResponse login;
        // Creates the record without filling it. A present but empty record is an ordinary login,
        // while a missing one is logged as an error, as a later test shows.
        login.mutable_godwardungeondata();
        godWar->LoadData(&login);
        TakeLog();
    }
    void TearDown() override {
        // The pin is not tied to this object, so it has to be taken off here or the next test
        // would inherit it.
        Vell::DeviceClock::Unpin();
        DungeonsTest::TearDown();
    }
    // Writes the model directly, past the replies, so no request or event comes of it.
    void Passed(std::int32_t highest, bool todayIsChallenge = false) {
        godWar->PassHighestLevel = highest;
        godWar->TodayIsChallenge = todayIsChallenge;
    }
    // Masks are keyed by fund row. Bit 0 is the free part and bit 1 the paid part, so 1 means the
    // free part is claimed and 3 means both are.
    void Fund(bool bought, std::map<std::int32_t, std::int32_t> masks) {
        godWar->GrowthFundIsUnlock = bought;
        godWar->GrowthFundRewardState = std::move(masks);
    }
    std::vector<std::int32_t> EnhanceOrder() const {
        std::vector<std::int32_t> ids;
        for (const EnhanceData& e : godWar->HaveEnhances) ids.push_back(e.Id);
        return ids;
    }
};

TEST_F(GodWarDungeonTest, LoginRecordKeepsWhatTheServerSentArrangedBySlot) {
    ::Server::GetGodWarDungeonDataResponse login;
    auto* d = login.mutable_godwardungeondata();
    d->set_passhighestlevel(44);
    d->set_currlevel(45);
    d->set_enhancepoint(-3);
    // 2^60 seconds lies far past the last time the calendar takes, so the value is held at that
    // limit; the negative point count below is kept as sent.
    d->set_lastlogintime(std::int64_t{1} << 60);
    *d->add_haveenhances() = Enhance(3, 1, 2);
    *d->add_haveenhances() = Enhance(1, 2, 0);
    *d->add_haveenhances() = Enhance(2, 1, 1);
    *d->add_haveenhances() = Enhance(1, 9, 5);   // a repeated id: the first stays
    *d->add_haveenhances() = Enhance(77, 1, 3);  // no such enhancement, kept all the same
    AddPair(d->mutable_growthfundrewardstate(), 1, 1);
    AddPair(d->mutable_growthfundrewardstate(), 1, 3);
    AddPair(d->mutable_growthfundrewardstate(), 99, 3);  // a row the fund lacks, kept all the same
    godWar->LoadData(&login);

    // Sorted by slot 0, 1, 2, 3, although the record arrived as 3, 1, 2, 77. The second entry for
    // id 1, with level 9, is dropped.
    EXPECT_EQ(EnhanceOrder(), (std::vector<std::int32_t>{1, 2, 3, 77}));
    EXPECT_EQ(godWar->FindEnhance(1)->Level, 2);
    EXPECT_EQ(godWar->EnhancePoint, -3);
    EXPECT_EQ(godWar->LastLoginTime, ReplyChecks::kLatestTime) << "pinned to the calendar";
    // The first mask for row 1 stays, so the later 3 does not count as a paid claim.
    EXPECT_EQ(godWar->GrowthFundRewardState, (std::map<std::int32_t, std::int32_t>{{1, 1}, {99, 3}}));
    EXPECT_EQ(godWar->MaxCheatsPoint(), 4);
    EXPECT_EQ(godWar->MaxSkillPoint(), 5);

    godWar->Reset();
    godWar->LoadData(nullptr);
    EXPECT_EQ(godWar->HighestGodWarDungeonCfg(), nullptr);
}

TEST_F(GodWarDungeonTest, FastChallengeIsOfferedFromSectionFourOrBeforeAnyPass) {
    struct Case {
        std::int32_t highest;
        bool challenged;
        bool sends;
    };
    // 35 is in section 3 and gets no offer, 44 is in section 4 and does, 0 means nothing passed
    // yet, and 45 would qualify but for today's challenge.
    for (const Case c :
         {Case{35, false, false}, Case{44, false, true}, Case{0, false, true}, Case{45, true, false}}) {
        SCOPED_TRACE(c.highest);
        towerApi->calls.clear();
        Passed(c.highest, c.challenged);
        tower->FastChallenge();
        EXPECT_EQ(Sent(towerApi),
                  c.sends ? Strings{"api/v1/GodWarDungeon/FastChallengeGodWarDungeon"} : Strings{});
    }
}

TEST_F(GodWarDungeonTest, FastChallengeReplyMovesTheRunButNotTheRecord) {
    Passed(45);
    // Gives the run one owned enhancement, which must survive the reply: the reply fills the pool
    // to choose from, not the owned list.
    godWar->SetEnhances([] {
        google::protobuf::RepeatedPtrField<::App::EnhanceDataInfo> r;
        *r.Add() = Enhance(2, 1, 0);
        return r;
    }());
    tower->FastChallenge();
    Answer(towerApi, Refused());
    EXPECT_FALSE(godWar->TodayIsChallenge);

    tower->FastChallenge();
    auto reply = Ok();
    auto* fast = reply->mutable_fastchallengegodwardungeonresponse();
    fast->set_currlevel(51);
    fast->set_todayischallenge(true);
    fast->set_enhancepoint(2);
    fast->add_enhancepool(3);
    Answer(towerApi, reply);
    EXPECT_EQ(godWar->CurrLevel, 51);
    EXPECT_TRUE(godWar->TodayIsChallenge);
    EXPECT_EQ(godWar->EnhancePool, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(godWar->PassHighestLevel, 45);
    EXPECT_EQ(EnhanceOrder(), (std::vector<std::int32_t>{2}));
    // A single entry for two requests: the refused one raised no event.
    EXPECT_EQ(TakeLog(), Strings{"fast"});
}

TEST_F(GodWarDungeonTest, CompleteSectionsAndTheTop) {
    struct Case {
        std::int32_t highest, curr, sections;
        bool top;
    };
    // With 44 passed, 45 is still open in section 4, so 3 sections are complete; passing 45
    // completes the fourth. The last case has the run still at 45 and gets 4 all the same, so the
    // current level does not hold the count back.
    for (const Case c : {Case{44, 45, 3, false}, Case{45, 51, 4, false}, Case{0, 34, 0, false},
                         Case{51, 51, 4, true}, Case{45, 45, 4, false}}) {
        SCOPED_TRACE(c.highest);
        Passed(c.highest);
        godWar->CurrLevel = c.curr;
        EXPECT_EQ(tower->GetPassHighestLevel(), c.sections);
        EXPECT_EQ(tower->IsPassMaxLevel(), c.top);
    }
}

TEST_F(GodWarDungeonTest, RewardStateReadsTheMaskBitsBehindThePurchase) {
    struct Case {
        bool bought;
        std::int32_t mask;  // -1: no entry
        std::int32_t index;
        std::int32_t state;
    };
    // An unbought paid part is -1 even where the mask has its bit, and a row without an entry
    // reads as 0. Indices wrap at 32: 33 reads bit 1 of mask 2, and -32 reads bit 0 of mask 1,
    // both set.
    for (const Case c :
         {Case{false, 3, 1, -1}, Case{false, -1, 0, 0}, Case{false, 2, 0, 0}, Case{true, 2, 1, 1},
          Case{true, 3, 0, 1}, Case{true, 2, 33, 1}, Case{true, 1, -32, 1}}) {
        SCOPED_TRACE(testing::Message() << c.mask << " bit " << c.index);
        Fund(c.bought, c.mask < 0 ? std::map<std::int32_t, std::int32_t>{}
                                  : std::map<std::int32_t, std::int32_t>{{1, c.mask}});
        EXPECT_EQ(godWar->RewardState(1, c.index), c.state);
    }
}

TEST_F(GodWarDungeonTest, FundPositionAndClaimableFollowTheRows) {
    struct Case {
        const char* what;
        std::int32_t highest;
        bool bought;
        std::map<std::int32_t, std::int32_t> masks;
        std::int32_t index;
        bool claimable;
    };
    // The position is the first row with a part still to take, reached or not. In the third case
    // the free parts of rows 1 and 2 are done and nothing is bought, so it is index 2, row 3,
    // which 44 does not reach. With everything claimed it stays on the last row.
    const Case cases[] = {
        {"first row out of reach", 0, false, {}, 0, false},
        {"all reached and claimed", 51, true, {{1, 3}, {2, 3}, {3, 3}}, 2, false},
        {"free parts done, not bought", 44, false, {{1, 1}, {2, 1}}, 2, false},
        {"one paid part open", 51, true, {{1, 3}, {2, 1}, {3, 3}}, 1, true},
        {"a reached free part open", 44, false, {{1, 1}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Passed(c.highest);
        Fund(c.bought, c.masks);
        EXPECT_EQ(tower->GetToIndex(), c.index);
        EXPECT_EQ(tower->IsGrowthFundReward(), c.claimable);
    }
}

TEST_F(GodWarDungeonTest, ClaimOneOnlyWhatCanBeClaimed) {
    // 44 reaches rows 1 and 2 of the fund, and row 3 needs 51. The four calls below fail for four
    // different reasons, and none sends a request.
    Passed(44);
    Fund(false, {{1, 1}});
    tower->ReceiveTokenReward(3, 0);  // above the highest pass
    tower->ReceiveTokenReward(2, 1);  // paid, not bought
    tower->ReceiveTokenReward(1, 0);  // claimed
    tower->ReceiveTokenReward(9, 0);  // no such row
    EXPECT_EQ(Sent(towerApi), Strings{});

    tower->ReceiveTokenReward(2, 0);
    EXPECT_EQ(Sent(towerApi),
              Strings{"api/v1/GodWarDungeon/ReceiveGodwarDungeonGrowthFundReward tokenid: 2 index: 0"});
    Answer(towerApi, Refused());
    // A refusal leaves the part unclaimed, so the same claim can be sent again right after.
    EXPECT_EQ(godWar->RewardState(2, 0), 0);

    tower->ReceiveTokenReward(2, 0);
    auto reply = Ok();
    reply->mutable_receivegodwardungeongrowthfundrewardresponse()->set_growthrewardid(2);
    reply->mutable_receivegodwardungeongrowthfundrewardresponse()->set_growthrewardstate(1);
    Answer(towerApi, reply);
    EXPECT_EQ(godWar->RewardState(2, 0), 1);
    EXPECT_EQ(TakeLog(), (Strings{"fund claimed", "fund dot"}));
}

TEST_F(GodWarDungeonTest, ClaimAllReplacesEveryMask) {
    // 34 reaches row 1 alone, whose free part is claimed, so there is nothing to ask the server
    // for.
    Passed(34);
    Fund(false, {{1, 1}});
    tower->QuickReceiveTokenReward();
    EXPECT_EQ(TakeLog(), Strings{"toast 没有奖励可以领取！"});
    EXPECT_EQ(Sent(towerApi), Strings{});

    Passed(51);
    tower->QuickReceiveTokenReward();
    EXPECT_EQ(Sent(towerApi), Strings{"api/v1/GodWarDungeon/QuickReceiveGodwarDungeonGrowthFundReward"});
    auto reply = Ok();
    auto* states =
        reply->mutable_quickreceivegodwardungeongrowthfundrewardresponse()->mutable_tokenrewardstates();
    AddPair(states, 3, 1);
    AddPair(states, 3, 3);
    AddPair(states, 2, 1);
    Answer(towerApi, reply);
    // The reply replaces the whole map: row 1 was not in it and is gone, and of the two entries
    // for row 3 the first one stays.
    EXPECT_EQ(godWar->GrowthFundRewardState, (std::map<std::int32_t, std::int32_t>{{2, 1}, {3, 1}}));
    EXPECT_EQ(TakeLog(), (Strings{"fund claimed", "fund dot"}));
}

// Every tick on another day asks, answered or not, until ten replies in a row have failed.
TEST_F(GodWarDungeonTest, DayCheckAsksOnEveryTickAndStopsAfterTenFailures) {
    const auto at = [](std::int64_t s) { Vell::DeviceClock::PinUnixMilliseconds(s * 1000); };
    const Strings one{"api/v1/GodWarDungeon/EnterNewDay"};

    // An hour before the pinned noon is the same day, and a later day than the device's does not
    // ask either.
    godWar->LastLoginTime = kNoon - 3600;  // today
    tower->OnTimeChange();
    godWar->LastLoginTime = kNoon + kDay;  // a later day than the device's
    tower->OnTimeChange();
    EXPECT_EQ(Sent(towerApi), Strings{});

    godWar->LastLoginTime = kNoon - kDay;
    tower->OnTimeChange();
    tower->OnTimeChange();
    EXPECT_EQ(Sent(towerApi), (Strings{one[0], one[0]}))
        << "an unanswered request does not hold back the next";
    Answer(towerApi, Refused());
    Answer(towerApi, Refused());
    // The next tick, five seconds on, asks again.
    std::int64_t now = kNoon;
    // Two replies have already failed, so eight more make ten. The tenth is still sent; it is its
    // failure that stops the asking.
    for (int i = 2; i < GodWarDungeonSystem::kMaxExceptionCount; ++i) {
        at(now += 5);
        tower->OnTimeChange();
        ASSERT_EQ(Sent(towerApi), one);
        Answer(towerApi, Refused());
    }
    EXPECT_EQ(tower->ExceptionCount(), 10);
    // Ten minutes later the check is still silent, so the stop does not wear off with time.
    at(now += 600);
    tower->OnTimeChange();
    EXPECT_EQ(Sent(towerApi), Strings{});
}

// A login without the tower's record leaves the day start at none: the
// new day is asked for all the same.
TEST_F(GodWarDungeonTest, AMissingLoginRecordStillAsksForTheNewDay) {
    godWar->Reset();
    // Null stands for a login reply without the tower's part.
    godWar->LoadData(nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "武神塔数据不存在"));
    tower->OnTimeChange();
    EXPECT_EQ(Sent(towerApi), Strings{"api/v1/GodWarDungeon/EnterNewDay"});
}

// The device's calendar decides, whatever the server-corrected clock says.
TEST_F(GodWarDungeonTest, TheDayCheckReadsTheDeviceClock) {
    // By the server clock, set a day back, the login was at 11:00 of the same day as its noon, and
    // nothing would be asked. By the device clock it was the day before.
    Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(kNoon - kDay));
    godWar->LastLoginTime = kNoon - kDay - 3600;
    tower->OnTimeChange();
    EXPECT_EQ(Sent(towerApi), Strings{"api/v1/GodWarDungeon/EnterNewDay"});
}

TEST_F(GodWarDungeonTest, ASuccessResetsTheFailureCount) {
    godWar->LastLoginTime = kNoon - kDay;
    std::int64_t now = kNoon;
    // Nine failures stay one short of the limit, so the tenth request still goes out and can
    // succeed.
    for (int i = 0; i < 9; ++i) {
        Vell::DeviceClock::PinUnixMilliseconds((now += 60) * 1000);
        tower->OnTimeChange();
        Answer(towerApi, Refused());
    }
    Vell::DeviceClock::PinUnixMilliseconds((now += 60) * 1000);
    tower->OnTimeChange();
    Answer(towerApi, Ok());
    EXPECT_EQ(tower->ExceptionCount(), 0);
}

TEST_F(GodWarDungeonTest, PushedDayRecordKeepsTheRecordsEnhancementOrder) {
    ::Server::GodWarDungeonTimeChangeResponse day;
    day.set_lastlogintime(kNoon);
    day.set_currlevel(44);
    day.set_enhancepoint(1);
    *day.add_haveenhances() = Enhance(3, 1, 2);
    *day.add_haveenhances() = Enhance(1, 1, 0);
    *day.add_haveenhances() = Enhance(2, 4, 1);
    day.add_enhancepool(2);
    // A message of another type is ignored and raises no event.
    tower->OnEnterNewDay(::Server::BuyGodwarDungeonGrowthFundRewardResponse());
    EXPECT_EQ(TakeLog(), Strings{});
    tower->OnEnterNewDay(day);
    // Kept as 3, 1, 2 although the slots are 2, 0, 1; a login record would be sorted to 1, 2, 3.
    EXPECT_EQ(EnhanceOrder(), (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(godWar->FindEnhance(2)->Slot, 1);
    EXPECT_EQ(godWar->LastLoginTime, kNoon);
    EXPECT_EQ(TakeLog(), (Strings{"day", "can fast"}));
    // The pushed login time is on the device's current day, so the check has nothing more to ask.
    tower->OnTimeChange();
    EXPECT_EQ(Sent(towerApi), Strings{});
}

TEST_F(GodWarDungeonTest, PushedPurchaseAndWonFloor) {
    ::Server::BuyGodwarDungeonGrowthFundRewardResponse bought;
    bought.set_growthfundisunlock(true);
    tower->BuyGodwarDungeonGrowthFundReward(bought);
    EXPECT_TRUE(godWar->RechargeTokenIsUnlock());
    EXPECT_EQ(TakeLog(), (Strings{"fund bought", "fund dot"}));

    godWar->ReceivedRewardLevels = {34};
    // Null must be harmless: the single event expected at the end comes from the real result
    // below.
    godWar->UpdateBattleResultData(nullptr);
    ::Server::GodWarDungeonBattleResultResponse won;
    won.set_passhighestlevel(35);
    won.set_currlevel(44);
    godWar->UpdateBattleResultData(&won);
    EXPECT_EQ(godWar->CostItemCount(), 35);
    // A won floor empties the list of received reward levels, and the cost count follows the
    // highest pass, 35.
    EXPECT_TRUE(godWar->ReceivedRewardLevels.empty());
    EXPECT_EQ(TakeLog(), Strings{"fund dot"});
}

TEST_F(GodWarDungeonTest, RequestsCarryTheirFields) {
    GodWarDungeonApi& api = *towerApi;
    const std::vector<std::int32_t> ids{7, 8};
    // Called on the recorder itself, so no check of the system stands in between. The callbacks
    // are null because these requests are not answered.
    api.ChangeGodWarDungeonCheats(ids, nullptr);
    api.ChangeGodWarDungeonSkills(ids, nullptr);
    api.SelectEnhance(3, -1, 2, nullptr);
    api.GiveUpSelectEnhance(nullptr);
    api.Challenge(nullptr);
    EXPECT_EQ(Sent(towerApi),
              (Strings{"api/v1/GodWarDungeon/ChangeGodWarDungeonCheats Cheats: 7 Cheats: 8",
                       "api/v1/GodWarDungeon/ChangeGodWarDungeonSkills Skills: 7 Skills: 8",
                       "api/v1/GodWarDungeon/SelectEnhance Id: 3 ReplaceEnhance: -1 Slot: 2",
                       "api/v1/GodWarDungeon/GiveUpSelectEnhance", "api/v1/GodWarDungeon/Challenge"}));
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
