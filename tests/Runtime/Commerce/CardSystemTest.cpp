/*
 * Checks the rules of the card system without a server: when a daily claim is open, when a
 * purchase may start, how change messages reach the model and which events follow, and what the
 * five-second tick does. Messages from the server are handed to ApiManager::SendProtoMsg, while
 * replies to the system's own requests are given through Answer. Time moves only by Now for the
 * calendar and by Frames for the timer, so a test of the day check has to move both. The last test
 * covers the captions of the card screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "App/Protobuf/CardEndpoints.h"
#include "App/Runtime/Commerce/CardCommands.h"
#include "App/Runtime/Commerce/Views/CardView.h"
#include "Oru/App/Net/ApiManager.h"
#include "Vell/Core/Time.h"
#include "tests/Runtime/Commerce/CardFixture.h"

namespace App::Runtime::Commerce::Test {
namespace {

namespace E = Oru::Endpoints;
using Strings = std::vector<std::string>;

::Server::GetCardDataResponse AllOwned(double lastClaim) {
    ::Server::GetCardDataResponse d;
    // All four cards are owned, and the three that have a daily reward share one last claim time.
    // The free-ad card has none.
    d.set_ishavemonthcard(true);
    // Ten days after kNoon, so a test that moves the clock by 20 days finds the card well past its
    // end.
    d.set_monthcardendtime(static_cast<double>(kNoon + 10 * kDay));
    d.set_lastreceivemonthcardrewardtime(lastClaim);
    d.set_ishavepermanentcard(true);
    d.set_lastreceivepermanentcardrewardtime(lastClaim);
    d.set_ishavefreeadcard(true);
    d.set_ishavecharteredbookcard(true);
    d.set_lastreceivecharteredbookcardrewardtime(lastClaim);
    return d;
}

// A reply with a month card change in it. All three fields are set each time, so a lastClaim left
// out clears an earlier claim to 0, which reads as never claimed.
Reply MonthChange(bool owned, double end, double lastClaim = 0) {
    auto r = Ok();
    auto* m = r->mutable_monthcardchangeresponse();
    m->set_ishavemonthcard(owned);
    m->set_monthcardendtime(end);
    m->set_lastreceivemonthcardrewardtime(lastClaim);
    return r;
}

class CardSystemTest : public CardTest {
protected:
    void Load(const ::Server::GetCardDataResponse& d) { model->LoadData(&d); }
};

TEST_F(CardSystemTest, WithoutCardDataNothingIsOwnedOrClaimable) {
    // Null stands for a player without card data and is a valid argument.
    model->LoadData(nullptr);
    EXPECT_FALSE(model->IsHaveMonthCard());
    EXPECT_FALSE(model->IsHavePermanentCard());
    EXPECT_FALSE(model->IsHaveFreeAdCard);
    EXPECT_FALSE(model->IsHaveCharteredBookCard);
    EXPECT_FALSE(system->HaveCanReceiveReward());
    // With no card owned the three claims stop inside the system, before a request is made.
    system->ReceiveMonthCardReward();
    system->ReceivePermanentCardReward();
    system->ReceiveCharteredBookCardReward();
    EXPECT_TRUE(sent.empty());
}

TEST_F(CardSystemTest, AClaimIsOpenOncePerLocalDayWhileTheCardIsOwned) {
    // The rule compares calendar days, not elapsed time. From 23:59 to 00:00 is one minute and
    // opens the claim again, while three hours within Monday do not.
    const struct {
        const char* name;
        std::int64_t lastClaim, now;
        bool can;
    } cases[] = {
        {"never claimed", 0, kNoon, true},
        {"claimed this morning", kNoon - 3 * kHour, kNoon, false},
        {"claimed at 23:59, now 00:00", kMidnight - kMinute, kMidnight, true},
        {"claimed at 23:59, now 23:59:59", kMidnight - kMinute, kMidnight - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Now(c.now);
        Load(AllOwned(static_cast<double>(c.lastClaim)));
        EXPECT_EQ(system->IsCanReceiveMonthCardReward(), c.can);
        EXPECT_EQ(system->IsCanReceivePermanentCardReward(), c.can);
        EXPECT_EQ(system->IsCanReceiveCharteredBookCardReward(), c.can);
        // The three cards share a claim time here, so the summary has to agree with each of them.
        EXPECT_EQ(system->HaveCanReceiveReward(), c.can);
    }
    // A month card past its end that the model still holds: the server decides.
    Now(kNoon + 20 * kDay);
    Load(AllOwned(0));
    // The end time plays no part in the claim: it is ten days past, yet the owned flag and the
    // last claim time alone keep it open.
    EXPECT_TRUE(system->IsCanReceiveMonthCardReward());
}

TEST_F(CardSystemTest, AClaimableCharteredBookAloneDoesNotLightTheCardDot) {
    ::Server::GetCardDataResponse d;
    // Only the book is set, so the other cards read as not owned and cannot light the dot in its
    // place.
    d.set_ishavecharteredbookcard(true);
    model->LoadData(&d);
    EXPECT_TRUE(system->IsCanReceiveCharteredBookCardReward());
    EXPECT_FALSE(system->HaveCanReceiveReward());
}

TEST_F(CardSystemTest, EveryClaimReplyRecomputesTheDotAndOnlyAnOpenClaimIsSent) {
    Load(AllOwned(0));
    Watch<CardRewardStatusChangeEvent>("status");
    // No card has been claimed yet, so each of the three commands passes the check and sends one
    // request.
    CardArchitecture::Interface().SendCommand(ReceiveMonthCardRewardCommand{});
    CardArchitecture::Interface().SendCommand(ReceivePermanentCardRewardCommand{});
    CardArchitecture::Interface().SendCommand(ReceiveCharteredBookCardRewardCommand{});
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].path, E::kReceiveMonthCardReward.path);
    EXPECT_EQ(sent[1].path, E::kReceivePermanentCardReward.path);
    EXPECT_EQ(sent[2].path, E::kReceiveCharteredBookCardReward.path);
    // A success, a refusal and a missing reply, in the order the requests were sent. Each raises
    // the status event once, so the dot is worked out again even when a claim fails.
    Answer(Ok());
    Answer(Refused());
    Answer(nullptr);
    EXPECT_EQ(log, (Strings{"status", "status", "status"}));

    // The last claim is now on the same day as the clock, so the claim is closed and nothing may
    // be sent.
    Load(AllOwned(static_cast<double>(kNoon)));
    system->ReceiveMonthCardReward();
    EXPECT_TRUE(sent.empty()) << "claimed today";
}

TEST_F(CardSystemTest, ABuyStartsThePaymentOnlyForACardNotOwned) {
    auto& game = CardArchitecture::Interface();
    // No card data has been loaded, so none of the cards counts as owned and each command reaches
    // the payment hook with the package id from its card row.
    game.SendCommand(BuyMonthCardCommand{});
    game.SendCommand(BuyPermanentCardCommand{});
    game.SendCommand(BuyFreeAdCardCommand{});
    game.SendCommand(BuyCharteredBookCardCommand{});
    EXPECT_EQ(log, (Strings{"pay pack.month", "pay pack.permanent", "pay pack.freead", "pay pack.book"}));
    // Emptied so that the second round, with all cards owned, is judged on its own entries.
    log.clear();
    Load(AllOwned(0));
    game.SendCommand(BuyMonthCardCommand{});
    game.SendCommand(BuyPermanentCardCommand{});
    game.SendCommand(BuyFreeAdCardCommand{});
    game.SendCommand(BuyCharteredBookCardCommand{});
    EXPECT_TRUE(log.empty());
}

TEST_F(CardSystemTest, AMonthCardMadeOwnedIsABuyAndARenewalIsNot) {
    Watch<BuyMonthCardEvent>("bought");
    Watch<MonthCardChangeEvent>("changed");
    Watch<CardRewardStatusChangeEvent>("status");
    const double end = static_cast<double>(kNoon + 30 * kDay);
    // The model goes from not owned to owned, and that step is what raises the buy event, ahead of
    // the change and status events.
    Oru::App::ApiManager::SendProtoMsg(MonthChange(true, end));
    EXPECT_EQ(log, (Strings{"bought", "changed", "status"}));
    EXPECT_TRUE(model->IsHaveMonthCard());
    EXPECT_EQ(model->MonthCardEndTime, end);
    log.clear();
    // The change applies whatever the reply's result.
    auto renewal = MonthChange(true, end + 30 * kDay);
    renewal->mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    Oru::App::ApiManager::SendProtoMsg(renewal);
    EXPECT_EQ(log, (Strings{"changed", "status"}));
    EXPECT_EQ(model->MonthCardEndTime, end + 30 * kDay);
}

TEST_F(CardSystemTest, EachCardsChangeGoesToItsOwnFieldsAndEvent) {
    Watch<PermanentCardChangeEvent>("permanent");
    Watch<FreeAdCardChangeEvent>("freead");
    Watch<CharteredBookCardChangeEvent>("book");
    Watch<CardRewardStatusChangeEvent>("status");
    // One reply carries three changes, which shows that each is picked out by its own part of the
    // message and that none hides another.
    auto r = Ok();
    r->mutable_permanentcardchangeresponse()->set_ishavepermanentcard(true);
    r->mutable_permanentcardchangeresponse()->set_lastreceivepermanentcardrewardtime(kNoon);
    r->mutable_freeadcardchangeresponse()->set_ishavefreeadcard(true);
    r->mutable_charteredbookcardchangeresponse()->set_ishavecharteredbookcard(true);
    r->mutable_charteredbookcardchangeresponse()->set_lastreceivecharteredbookcardrewardtime(kNoon - kDay);
    Oru::App::ApiManager::SendProtoMsg(r);
    // Sorted because the order among the three events is not part of what is checked.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Strings{"book", "freead", "permanent"})) << "no status event for these three";
    EXPECT_TRUE(model->IsHavePermanentCard());
    EXPECT_EQ(model->LastReceivePermanentCardRewardTime, kNoon);
    EXPECT_TRUE(model->IsHaveFreeAdCard);
    EXPECT_EQ(model->LastReceiveCharteredBookCardRewardTime, kNoon - kDay);

    // Absent fields read as false and 0; another type is ignored.
    auto cleared = Ok();
    // The call creates an empty change that counts as present, so it is applied and its defaults
    // overwrite the owned flag and the claim time.
    cleared->mutable_charteredbookcardchangeresponse();
    Oru::App::ApiManager::SendProtoMsg(cleared);
    EXPECT_FALSE(model->IsHaveCharteredBookCard);
    EXPECT_EQ(model->LastReceiveCharteredBookCardRewardTime, 0);
    // The setter is given the change message of another card. It has to leave the permanent card
    // as it was, owned.
    model->SetPermanentCard(::Server::FreeAdCardChangeResponse());
    EXPECT_TRUE(model->IsHavePermanentCard());
}

// Negative and not-a-number become 0, while infinity and 1e300 become kLatestTime, so later date
// arithmetic gets a time it can convert.
TEST_F(CardSystemTest, TimesNoCalendarHoldsArePinnedAtItsBounds) {
    const double last = CardModel::kLatestTime;
    const std::vector<std::pair<double, double>> cases = {
        {-1.0, 0}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), last}, {1e300, last}};
    for (const auto& [bad, pinned] : cases) {
        SCOPED_TRACE(bad);
        ::Server::GetCardDataResponse d = AllOwned(bad);
        // AllOwned puts the bad value in the claim times only, so the end time is set here.
        d.set_monthcardendtime(bad);
        model->LoadData(&d);
        EXPECT_EQ(model->MonthCardEndTime, pinned);
        EXPECT_EQ(model->LastReceiveMonthCardRewardTime, pinned);
        EXPECT_EQ(model->LastReceivePermanentCardRewardTime, pinned);
        EXPECT_EQ(model->LastReceiveCharteredBookCardRewardTime, pinned);
        // Holds for both bounds. A last claim pinned at kLatestTime lies in the future, yet the
        // claim is open, because it asks for a different day and not for a later one.
        EXPECT_TRUE(system->HaveCanReceiveReward());
    }
    auto r = Ok();
    // The change message is a second way into the model and is pinned in the same manner as the
    // loaded data.
    r->mutable_charteredbookcardchangeresponse()->set_lastreceivecharteredbookcardrewardtime(
        std::numeric_limits<std::int64_t>::max());
    Oru::App::ApiManager::SendProtoMsg(r);
    EXPECT_EQ(model->LastReceiveCharteredBookCardRewardTime, last);
}

TEST_F(CardSystemTest, ARunOutMonthCardIsReportedOnEveryTickUntilTenFailuresEndTheTicks) {
    ::Server::GetCardDataResponse d;
    d.set_ishavemonthcard(true);
    // One second past its end, the smallest overrun, and enough for a report.
    d.set_monthcardendtime(static_cast<double>(kNoon - 1));
    model->LoadData(&d);
    // Ticks are called directly, so no frames have to pass between the reports.
    system->Tick();
    system->Tick();
    ASSERT_EQ(Count("api/v1/card/CardOverdue"), 2u) << "every tick reports, answered or not";
    Answer(Refused());
    Answer(Ok());  // a success starts the count again
    // Were the earlier refusal still counted, nine more would make ten and the last round would
    // send no report, failing the count below. Each round is answered, so one request waits at a
    // time.
    for (int i = 0; i < CardSystem::kMaxOverdueFailures; ++i) {
        system->Tick();
        ASSERT_EQ(Count("api/v1/card/CardOverdue"), 1u);
        Answer(Refused());
    }
    Watch<CardRewardStatusChangeEvent>("status");
    // A new day gives the day check something to report, so an empty log proves that the tick
    // ended before reaching it.
    Now(kMidnight + 1);
    system->Tick();
    EXPECT_TRUE(sent.empty()) << "ten failures in a row stop the reports";
    EXPECT_TRUE(log.empty()) << "and end the tick before its day check";

    // Once the server says the card is gone, the ticks go on to the day check.
    Oru::App::ApiManager::SendProtoMsg(MonthChange(false, static_cast<double>(kMidnight)));
    // The change itself raises the status event; with that removed, the one left comes from the
    // tick.
    log.clear();
    system->Tick();
    EXPECT_TRUE(sent.empty()) << "a cleared card is not reported";
    // The day change was not used up by the tick that ended early, so it is still noticed now.
    EXPECT_EQ(log, Strings{"status"});
}

TEST_F(CardSystemTest, TheDayCheckCountsAForwardDayOnlyAndRunsEveryFiveSeconds) {
    Watch<CardRewardStatusChangeEvent>("status");
    // Quarter-second frames: 20 make one tick.
    Now(kNoon - kDay);  // a clock set back
    // Five seconds make one full tick, which finds an earlier day and stays silent.
    Frames(20, 0.25f);
    EXPECT_TRUE(log.empty());
    Now(kMidnight + 1);
    // Nineteen frames are 4.75 seconds, so the tick is not due although the day has changed; the
    // twentieth frame completes the five seconds.
    Frames(19, 0.25f);
    EXPECT_TRUE(log.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(log, Strings{"status"});
    // Ten seconds, or two more ticks, on a day that has already been reported.
    Frames(40, 0.25f);
    EXPECT_EQ(log, Strings{"status"}) << "once per day";
}

// The query yields true only for a successful reply that says so. A refusal or a missing reply
// completes it with false, so a caller is not left waiting.
TEST_F(CardSystemTest, TheFreeAdQueryCompletesWithTheAnswerOrFalse) {
    const struct {
        const char* name;
        Reply reply;
        bool owned;
    } cases[] = {{"owned",
                  [] {
                      auto r = Ok();
                      r->mutable_getfreeadcardstatusresponse()->set_ishavefreead(true);
                      return r;
                  }(),
                  true},
                 {"refused",
                  [] {
                      // The refusal carries true on purpose: its result has to outweigh the field.
                      auto r = Refused();
                      r->mutable_getfreeadcardstatusresponse()->set_ishavefreead(true);
                      return r;
                  }(),
                  false},
                 {"no reply", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vell::Task<bool> query = static_cast<Common::ICardQueries*>(system)->IsHaveFreeAdCard();
        ASSERT_EQ(Count(E::kGetFreeAdCardStatus.path), 1u);
        Answer(c.reply);
        // The answer arrives in a callback, and the task is looked at one frame later, when it has
        // had a chance to resume.
        Frames(1);
        ASSERT_TRUE(query.IsCompleted());
        EXPECT_EQ(query.Result(), c.owned);
    }
    // Two in flight each keep their own answer.
    Vell::Task<bool> first = static_cast<Common::ICardQueries*>(system)->IsHaveFreeAdCard();
    Vell::Task<bool> second = static_cast<Common::ICardQueries*>(system)->IsHaveFreeAdCard();
    auto yes = Ok();
    yes->mutable_getfreeadcardstatusresponse()->set_ishavefreead(true);
    // Goes to the first query, the oldest in sent; the second must not be completed by it.
    Answer(yes);
    Frames(1);
    EXPECT_TRUE(first.IsCompleted() && first.Result());
    EXPECT_FALSE(second.IsCompleted());
    // A slow reply is waited for however long it takes: a card holder sees no ad.
    Frames(240, 0.25f);
    // 240 quarter-second frames are a full minute without an answer, and the query has not given
    // up with false.
    EXPECT_FALSE(second.IsCompleted());
    Answer(yes);
    Frames(1);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Result());
}

TEST_F(CardSystemTest, ClearDataStopsTheTimerAndTheSubscriptionsAndLeavesTheModel) {
    Load(AllOwned(0));
    system->ClearData();
    EXPECT_TRUE(model->IsHaveMonthCard());
    EXPECT_TRUE(model->IsHavePermanentCard());
    Watch<CardRewardStatusChangeEvent>("status");
    // A new day and 15 seconds of frames would give a running timer three ticks and a status
    // event.
    Now(kMidnight + 1);
    Frames(60, 0.25f);
    // With the subscription alive this would take the month card away, so the card still owned
    // below shows that it has ended.
    Oru::App::ApiManager::SendProtoMsg(MonthChange(false, static_cast<double>(kMidnight + kDay)));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(model->IsHaveMonthCard()) << "no longer subscribed";
}

// Whole days while at least one is left, and hours and minutes below that. Minutes are not padded,
// so 5 hours 7 minutes reads 5:7, and a time already past is held at 0:0.
TEST(CardViewCaption, TheMonthCardShowsDaysOrHoursAndMinutesLeft) {
    using Vell::Lang::TimeSpan;
    const struct {
        TimeSpan left;
        const char* text;
    } cases[] = {
        {TimeSpan::FromSeconds(2 * kDay + 3 * kHour), "每日获得(剩余<color=#39EB46>2</color>天)"},
        {TimeSpan::FromSeconds(5 * kHour + 7 * kMinute), "每日获得(<color=#39EB46>5:7</color>)"},
        {TimeSpan::FromSeconds(-3 * kHour), "每日获得(<color=#39EB46>0:0</color>)"},
    };
    for (const auto& c : cases) EXPECT_EQ(CardView::MonthCardCaption(c.left), c.text);
    // The exact price from cents: never a rounded-down yuan.
    EXPECT_EQ(CardView::BuyCaption(3000), "30元购买");
    // 2999 cents keep their fraction, while 3000 above drops it and shows a plain 30.
    EXPECT_EQ(CardView::BuyCaption(2999), "29.99元购买");
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
