/*
 * Checks the vein system's rules below the screens: the periodic tick, dantian upgrades, realm
 * promotion, attribute sums, gifts and the growth fund. Hold loads a login state, a call on the
 * system may record a request, and Answer feeds a reply to a waiting request and takes it off the
 * list. Side effects such as red dots, tracking, payments and toasts are read from the log. Where
 * a test leaves requests unanswered it must allow for them in its next check.
 */
#include <gmock/gmock.h>

#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Runtime/Growth/Veins/VeinFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Core::Utils::TimeUtil;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// 2024-03-10 12:00 UTC and the day's start.
constexpr double kNoon = 1'710'072'000, kMidnight = 1'710'028'800;

class VeinProgressTest : public VeinTest {
protected:
    // The device's clock; the server's is set a day away to show it is not the one read.
    void At(double unixTime) {
        // The clock is pinned in milliseconds, the argument is in seconds.
        Vell::DeviceClock::PinUnixMilliseconds(static_cast<std::int64_t>(unixTime) * 1000);
        // After At(kNoon) the server's clock is at noon of the following day. Code that read it
        // would ask for a new day even in the "this morning" case.
        TimeUtil::SetServerTime(unixTime + 86'400);
    }
    static Oru::App::ReplyPtr Ok() { return Reply({}); }
    // The second argument turns the reply into a failure, which the system adds to its exception
    // count.
    static Oru::App::ReplyPtr Failed() { return Reply({}, 3); }
};

TEST_F(VeinProgressTest, TheDayChangeIsAskedOnAnotherLaterDayOfTheDeviceClockOnly) {
    // The day matters, not the hours passed: one second before midnight is already another day,
    // while midnight itself is the same one. A record a day ahead is another day too, but not an
    // earlier one, so it does not ask. A record of 0 falls on the first day of 1970 and asks.
    struct Case {
        const char* name;
        double last;
        bool asks;
    } cases[] = {{"yesterday", kMidnight - 1, true},
                 {"this morning", kMidnight, false},
                 {"a clock behind the record", kNoon + 86'400, false},
                 {"never counted", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({}, [&](auto& p) { p.set_lastlogintime(static_cast<std::int64_t>(c.last)); });
        At(kNoon);
        veins->RefreshTime();
        EXPECT_EQ(Sent(), c.asks ? std::vector<std::string>{"EnterNewDay"} : std::vector<std::string>{});
        // Takes the request off the list, so the next case starts with an empty one.
        if (c.asks) Answer(Ok());
    }
    // A login without vein state counts no day: that is always another one.
    model->LoadData(nullptr);
    veins->RefreshTime();
    EXPECT_EQ(Sent(), std::vector<std::string>{"EnterNewDay"});
    Answer(Ok());
    // A record before 1970 is kept as sent, and is another day too.
    Hold({}, [](auto& p) { p.set_lastlogintime(-86'400); });
    EXPECT_EQ(model->LastLoginTime, -86'400);
    veins->RefreshTime();
    EXPECT_EQ(Sent(), std::vector<std::string>{"EnterNewDay"});
}

TEST_F(VeinProgressTest, AnUnansweredTickRequestIsSentAgainAndTenFailuresStopTheTick) {
    Hold({}, [](auto& p) {
        p.set_isupdatingpubicregionlevel(true);
        p.set_pubicregionuplevelendtime(static_cast<std::int64_t>(kNoon));
    });
    // Puts the last login on the day before, so that the day change and the finished upgrade are
    // both due in the same tick.
    model->LastLoginTime = kMidnight - 1;
    At(kNoon);  // the end time itself is due
    veins->RefreshTime();
    EXPECT_THAT(Sent(), ElementsAre("EnterNewDay", "PubicRegionUpLevel"));
    // Nothing marks them outstanding: the next tick asks again.
    veins->RefreshTime();
    // Two requests from each of the two ticks, hence the four answers below.
    EXPECT_EQ(sent.size(), 4u);
    Answer(Failed());
    Answer(Failed());
    Answer(Ok());  // any success starts the count again
    Answer(Failed());
    // Counted step by step: 1, 2, back to 0 with the success, then 1.
    EXPECT_EQ(veins->ExceptionCount(), 1);
    // Clearing the account's data keeps the count.
    veins->ClearData();
    EXPECT_EQ(veins->ExceptionCount(), 1);

    // The last login is now today, so just the upgrade is due. Each tick then sends one request,
    // and one answer clears it.
    Hold({}, [](auto& p) {
        p.set_lastlogintime(static_cast<std::int64_t>(kNoon));
        p.set_isupdatingpubicregionlevel(true);
        p.set_pubicregionuplevelendtime(static_cast<std::int64_t>(kNoon));
    });
    veins->RefreshTime();
    // Brings the count from 1 back to 0. The reply is empty and does not finish the upgrade, so
    // the following ticks still have something to ask for.
    Answer(Ok());
    for (int i = 0; i < 9; ++i) {
        veins->RefreshTime();
        Answer(Failed());
    }
    // Nine failures are not enough to stop: the tenth request still goes out. Its failure makes
    // ten, and the tick after that stays silent.
    veins->RefreshTime();
    EXPECT_THAT(Sent(), ElementsAre("PubicRegionUpLevel"));
    Answer(Failed());
    veins->RefreshTime();
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(VeinProgressTest, TheTickRunsEveryTenSecondsOfGameTime) {
    Hold({}, [](auto& p) {
        p.set_lastlogintime(static_cast<std::int64_t>(kNoon));
        p.set_isupdatingpubicregionlevel(true);
        // An end time long past, so the upgrade is due from the start and just the tick's interval
        // holds the request back.
        p.set_pubicregionuplevelendtime(1);
    });
    At(kNoon);
    // 36 frames of 0.25 s make 9 s, still short of the interval. Six more bring it to 10.5 s, past
    // one tick and well before a second.
    Frames(9 * 4, 0.25f);
    EXPECT_THAT(Sent(), IsEmpty());
    Frames(6, 0.25f);
    EXPECT_THAT(Sent(), ElementsAre("PubicRegionUpLevel"));
}

TEST_F(VeinProgressTest, TheDantianCompletionAndTheDayChangeArriveByTheirPushes) {
    Hold({}, [](auto& p) { p.set_isupdatingpubicregionlevel(true); });
    // One message carries both parts and arrives without a request of the client's. Each part has
    // to be applied: the level and the cleared upgrade flag, the login time and the gift records.
    auto push = Reply([](auto& m) {
        m.mutable_pubicregionuplevelresponse()->set_pubicregionlevel(2);
        m.mutable_pubicregionuplevelresponse()->set_curpunchholecount(0);
        auto* day = m.mutable_veinenternewdayresponse();
        day->set_lastlogintime(static_cast<std::int64_t>(kNoon));
        auto* gift = day->add_buygiftrecords();
        gift->set_id(10);
        gift->set_boughtnum(1);
    });
    Oru::App::ApiManager::SendProtoMsg(push);
    EXPECT_EQ(model->PubicRegionLevel, 2);
    EXPECT_FALSE(model->IsUpdatingPubicRegionLevel);
    EXPECT_EQ(model->LastLoginTime, kNoon);
    EXPECT_EQ(model->GetGiftBoughtNum(10), 1);
    // The order and other entries are left open. The user line holds vein level, realm title and
    // dantian level, here 1, 炼气 and the new 2.
    EXPECT_THAT(log, ::testing::IsSupersetOf({"track hara_upgrade level=2", "user meridians=1,炼气,2",
                                              "dantian dot", "fund dot", "gift dot"}));
}

TEST_F(VeinProgressTest, TheDantianStartsAtItsPunchCountWithItsCostAndNotAtTheLastLevel) {
    // Enough gold for the cost at level 1 but not at level 2, which is what the last case relies
    // on.
    bag[kGold] = 100;
    // Level 1 needs 3 punches, so 3 starts and 2 does not. At the last level 99 punches change
    // nothing, and a running upgrade is not started twice.
    struct Case {
        const char* name;
        std::int32_t level, punches;
        bool running;
        bool sends;
    } cases[] = {{"at the count", 1, 3, false, true},
                 {"one punch short", 1, 2, false, false},
                 {"the last level", 3, 99, false, false},
                 {"already running", 1, 3, true, false},
                 {"the cost short", 2, 5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({}, [&](auto& p) {
            p.set_pubicregionlevel(c.level);
            p.set_curpunchholecount(c.punches);
            p.set_isupdatingpubicregionlevel(c.running);
        });
        // The start that succeeds is never answered, so its request has to be cleared before the
        // next case counts.
        sent.clear();
        veins->PubicRegionStartUpLevel();
        EXPECT_EQ(Sent().size(), c.sends ? 1u : 0u);
    }
}

TEST_F(VeinProgressTest, TheSpeedUpNeedsARunningUpgradeAndTheItemsHeld) {
    bag[kPhoenix] = 2;
    Hold({});
    // The items would do, but no upgrade is running yet.
    veins->ReducePubicRegionUpLevelTime(1);
    model->IsUpdatingPubicRegionLevel = true;
    // Three asked with two held is refused as a whole, not cut down to two. The request for
    // exactly two below goes out.
    veins->ReducePubicRegionUpLevelTime(3);
    EXPECT_THAT(Sent(), IsEmpty());
    veins->ReducePubicRegionUpLevelTime(2);
    EXPECT_THAT(Sent(), ElementsAre("ReducePubicRegionUpLevelTime 2"));
}

TEST_F(VeinProgressTest, TheRealmPromotesOnItsConditionsAndNotPastTheLast) {
    Hold({}, [](auto& p) { p.set_veinlevel(5); });
    // The vein level is high enough from the start, so the elite chapter alone decides: 1 is too
    // low, 2 suffices.
    elite = 1;
    veins->PromoteRealm();
    EXPECT_THAT(Sent(), IsEmpty());
    elite = 2;
    veins->PromoteRealm();
    Answer(Reply([](auto& m) { m.mutable_veinrealmpromoteresponse()->set_realmlevel(2); }));
    EXPECT_EQ(model->RealmLevel, 2);
    // The order is checked here: power first, then the two reports, which already carry the new
    // realm's title.
    EXPECT_THAT(log,
                ElementsAre("power", "track meridians_breakthrough title=筑基", "user meridians=5,筑基,1"));
    EXPECT_TRUE(veins->IsRealmFullLevel());
    veins->PromoteRealm();
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(VeinProgressTest, TheSumsAddEveryDressedLineAndTheRealmTheViewReadsTheFirstLine) {
    Hold({});
    // Nothing dressed: the realm alone, its two attack entries summed.
    EXPECT_THAT(veins->GetAllVeinAttrValue(),
                ElementsAre(std::pair{AttrType::Attack, 120.0}, std::pair{AttrType::HP, 500.0}));
    // Attack is 120 from the realm plus 30 and 5, so 155; HP is 500 plus 400, so 900. The third
    // vein is not dressed, and its 1000 attack must not appear.
    Hold({VeinInfo(1, 1, true, {{1, 30}, {1, 5}}, {{12, 150}}), VeinInfo(2, 3, true, {{2, 400}}),
          VeinInfo(3, 2, false, {{1, 1000}})});
    EXPECT_THAT(veins->GetAllVeinAttrValue(),
                ElementsAre(std::pair{AttrType::Attack, 155.0}, std::pair{AttrType::CritRate, 150.0},
                            std::pair{AttrType::HP, 900.0}));
    // The screen's total takes the realm's first entry of the kind only.
    EXPECT_EQ(veins->GetVeinAttrTotalValueByType(AttrType::Attack), 85.0);
    // A single vein is asked here, and its first attack line alone answers: 30, not 35.
    EXPECT_EQ(VeinSystem::GetVeinAttrValueByType(model->GetVeinDataByType(cfg::VeinType::Vein1).get(),
                                                 AttrType::Attack),
              30.0);
    // False picks the secondary lines, without the main lines and without the realm.
    EXPECT_THAT(veins->GetAllVeinAttrValueByType(false), ElementsAre(std::pair{AttrType::CritRate, 150.0}));
    EXPECT_EQ(veins->GetVeinAttrValue(AttrType::HP), 900.0);
    // An attribute that no source has gives no value at all, not 0.
    EXPECT_EQ(veins->GetVeinAttrValue(AttrType::Dodge), std::nullopt);
}

TEST_F(VeinProgressTest, AGiftIsTakenOnceADayFreeByRequestPaidByItsPackage) {
    Hold({}, [](auto& p) {
        auto* r = p.add_buygiftrecords();
        r->set_id(11);
        r->set_boughtnum(1);
    });
    veins->BuyGift(11);  // bought once of three: still taken for today
    veins->BuyGift(12);  // no such gift
    EXPECT_THAT(Sent(), IsEmpty());
    // The free gift is claimed by a server request, while the paid one below goes to the payment
    // and shows up in the log.
    veins->BuyGift(10);
    EXPECT_THAT(Sent(), ElementsAre("ReceiveFreeGift 10"));
    // Only a count above 0 holds a gift back, a negative one as sent does not.
    model->BuyGiftRecords = {{11, -1}};
    veins->BuyGift(11);
    EXPECT_THAT(log, ElementsAre("pay vein.gift.11"));
}

TEST_F(VeinProgressTest, TheFundClaimsWhatTheDantianReachedAndTheBoughtFundOpens) {
    // The claimed state is a bit set for each row: 1 the free reward, 2 the paid one, 3 both.
    // Level 2 reaches rows 100 and 101 but not 102. In the fourth case row 100 still owes its paid
    // reward, so the list goes to index 0; with the same level and the fund not bought there is
    // nothing to claim, and it goes to index 2.
    struct Case {
        const char* name;
        std::int32_t level;
        bool bought;
        std::map<std::int32_t, std::int32_t> claimed;
        bool any;
        std::int32_t toIndex;
    } cases[] = {
        {"the first row not reached", 0, true, {}, false, 0},
        {"the first row open", 1, false, {}, true, 0},
        {"free claimed, paid open but not bought", 2, false, {{100, 1}, {101, 1}}, false, 2},
        {"free claimed, paid open and bought", 2, true, {{100, 1}, {101, 3}}, true, 0},
        {"every row claimed", 9, true, {{100, 3}, {101, 3}, {102, 3}}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({});
        model->PubicRegionLevel = c.level;
        model->GrowthFundIsUnlock = c.bought;
        model->GrowthFundRewardState = c.claimed;
        EXPECT_EQ(veins->IsGrowthFundReward(), c.any);
        EXPECT_EQ(veins->GetToIndex(), c.toIndex);
    }
    // The paid state is -1 until the fund is bought, whatever its bit says; 2 is the paid one alone.
    model->GrowthFundIsUnlock = false;
    // The second argument of RewardState picks the side, 0 free and 1 paid. State 3 has the paid
    // bit and gives 1 once the fund is bought; state 2 gives 0 for the free side and 1 for the
    // paid one.
    model->GrowthFundRewardState = {{100, 3}, {101, 2}};
    EXPECT_EQ(model->RewardState(100, 1), -1);
    model->GrowthFundIsUnlock = true;
    EXPECT_EQ(model->RewardState(100, 1), 1);
    EXPECT_EQ(model->RewardState(101, 0), 0);
    EXPECT_EQ(model->RewardState(101, 1), 1);
    EXPECT_EQ(model->RewardState(102, 1), 0);  // no entry
    // The paid reward before the fund is bought, one not reached and one claimed send nothing.
    Hold({}, [](auto& p) { p.set_pubicregionlevel(2); });
    model->GrowthFundRewardState = {{100, 1}};
    sent.clear();
    veins->ReceiveTokenReward(101, 1);
    veins->ReceiveTokenReward(102, 0);
    veins->ReceiveTokenReward(100, 0);
    EXPECT_THAT(Sent(), IsEmpty());
    // Row 101 is reached at level 2 and its free side is unclaimed, so this claim is sent and the
    // reply marks it received.
    veins->ReceiveTokenReward(101, 0);
    Answer(Reply([](auto& m) {
        m.mutable_receiveveingrowthfundrewardresponse()->set_growthrewardid(101);
        m.mutable_receiveveingrowthfundrewardresponse()->set_growthrewardstate(1);
    }));
    EXPECT_TRUE(model->TokenIsReceived(101, 0));
    // The reply's row is stored as sent, one the table lacks too.
    model->PubicRegionLevel = 4;
    veins->ReceiveTokenReward(102, 0);
    Answer(Reply([](auto& m) {
        m.mutable_receiveveingrowthfundrewardresponse()->set_growthrewardid(555);
        m.mutable_receiveveingrowthfundrewardresponse()->set_growthrewardstate(1);
    }));
    EXPECT_EQ(model->GrowthFundRewardState[555], 1);
    // Both reached rows have their free reward claimed and the fund is not bought, so nothing is
    // left for the quick claim. The log shows one dot update for each of the two replies and then
    // the toast; the refused claims added nothing.
    model->PubicRegionLevel = 2;
    model->GrowthFundRewardState = {{100, 1}, {101, 1}};
    veins->QuickReceiveTokenReward();
    EXPECT_THAT(log, ElementsAre("fund dot", "fund dot", "toast 没有奖励可以领取！"));
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
