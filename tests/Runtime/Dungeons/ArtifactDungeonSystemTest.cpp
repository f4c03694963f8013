/*
 * Runs the artifact dungeon system without screens, against a fake api and a hand-set clock. A
 * test loads a start state, lets seconds pass and compares the requests still waiting for a reply;
 * it then answers them with a success or a refusal and checks the model, the failure count and the
 * log of toasts and events. The groups cover the timed syncs, the shop, the pass rewards and the
 * saved cheat and skill picks. The last test leaves the system out and checks the path, field and
 * content that the api gives each request.
 */
#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"
#include "tests/Runtime/Dungeons/ArtifactDungeonFixture.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using Strings = std::vector<std::string>;

// A refused reply can carry the record too. The mark is filled in on both kinds, since the system
// takes it from either.
Reply DayMark(std::int64_t mark, bool refused = false) {
    auto r = refused ? Refused() : Ok();
    r->mutable_refreshartifactdungeontimeresponse()->set_lastlogintime(mark);
    return r;
}

using ArtifactDungeonSyncTest = ArtifactDungeonTest;

TEST_F(ArtifactDungeonSyncTest, ShopIsResetOnceOnTheFirstMondayCheckAndSpacedWhileUnanswered) {
    auto s = Start();
    // A week has turned since this mark, so a reset is owed, yet on Tuesday none is asked: being
    // overdue is not enough, the check acts on a Monday.
    s.set_recorshopdatetime(kMonday - 6 * kDay);  // last Tuesday
    // The day mark is today's and the pass period has weeks to run, so neither of the other two
    // syncs can add a request to the list.
    s.set_lastlogintime(kMonday + kDay);
    s.set_tokenendtime(kMonday + 30 * kDay);
    Now(kMonday + kDay);
    Load(s);
    Run(5);
    EXPECT_TRUE(Sent().empty()) << "no reset on a Tuesday";

    Now(kMonday + 7 * kDay);
    s.set_lastlogintime(kMonday + 7 * kDay);
    Load(s);
    Run(1);
    EXPECT_EQ(Sent(), Strings{"shop"});
    // Sent lists what has not been answered, so the one entry is still the first request, and no
    // second has joined it.
    Run(30);
    EXPECT_EQ(Sent(), Strings{"shop"}) << "none while one is in flight";
    // The spacing counts from the request, not from the refusal. The refusal comes about 30
    // seconds after the request; 25 seconds later the minute is not yet full, and another 5 take
    // it past.
    Answer(Refused());
    Run(25);
    EXPECT_TRUE(Sent().empty()) << "a failure is retried no sooner than a minute after the request";
    Run(5);
    ASSERT_EQ(Sent(), Strings{"shop"});
    auto ok = Ok();
    // The reply moves the shop's mark onto this Monday, and that is what keeps the next two
    // minutes quiet although it is still Monday.
    ok->mutable_refreshartifactdungeonshopresponse()->set_recorshopdatetime(kMonday + 7 * kDay);
    Answer(ok);
    EXPECT_EQ(log.back(), "shop reset");
    Run(120);
    EXPECT_TRUE(Sent().empty());
}

// Nothing waits for the day mark's reply: it is asked once a second until a
// reply has moved the mark onto today.
TEST_F(ArtifactDungeonSyncTest, DayMarkIsAskedEverySecondUntilAReplyMovesIt) {
    auto s = Start();
    // Yesterday's mark, so the first check already asks.
    s.set_lastlogintime(kMonday - kDay);
    Load(s);
    Run(0.25f);
    ASSERT_EQ(Sent(), Strings{"time"});
    Run(2);
    ASSERT_EQ(Sent(), (Strings{"time", "time", "time"})) << "once a second, the first still unanswered";
    // Three successes that leave the mark on yesterday. They are no failures, so the count stays
    // 0, but the mark is still not today's and the asking goes on.
    for (int i = 0; i < 3; ++i) Answer(DayMark(kMonday - kDay));
    EXPECT_EQ(system->ExceptionCount(), 0);
    Run(1);
    ASSERT_EQ(Sent(), Strings{"time"}) << "a mark still on another day asks again";
    // A success without the mark's record applies an empty one: the mark reads 0, which asks again.
    Answer(Ok());
    EXPECT_EQ(model->LastLoginTime, 0);
    EXPECT_EQ(system->ExceptionCount(), 0);
    Run(1);
    ASSERT_EQ(Sent(), Strings{"time"});
    // A refusal still carrying a mark takes it.
    Answer(DayMark(kMonday, true));
    EXPECT_EQ(model->LastLoginTime, kMonday);
    // The refusal counts as a failure even though its mark was used. With the mark on today the
    // requests stop.
    EXPECT_EQ(system->ExceptionCount(), 1);
    Run(120);
    EXPECT_TRUE(Sent().empty());
}

// A login without the dungeon's record leaves every mark long past: the
// Monday shop reset and the day mark are asked for all the same.
TEST_F(ArtifactDungeonSyncTest, WithoutAStartStateTheShopAndTheDayMarkAreStillAsked) {
    // Nothing is loaded here. The pass period is not asked for, as an end of 0 means there is none
    // to renew.
    Run(0.25f);
    EXPECT_EQ(Sent(), (Strings{"shop", "time"}));
}

TEST_F(ArtifactDungeonSyncTest, TenFailedSyncsInARowStopTheSyncsNineDoNot) {
    // Nine failures come first because they leave the syncs running; ten stop them, so nothing
    // could follow in the same fixture.
    for (const int failures : {9, 10}) {
        auto s = Start();
        s.set_lastlogintime(kMonday - kDay);
        Load(s);
        // To the next once-a-second check, whichever phase the last case left.
        Run(0.75f);
        for (int i = 0; i < failures; ++i) {
            // Each refusal is followed by a new request within a second, so the loop counts
            // failures in a row with no success between them.
            ASSERT_EQ(Sent(), Strings{"time"}) << failures << " " << i;
            Answer(Refused());
            Run(1);
        }
        // After the tenth refusal the second has passed and nothing more was sent, although the
        // mark is still yesterday's.
        if (failures == 10) {
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(system->ExceptionCount(), 10);
            continue;
        }
        ASSERT_FALSE(Sent().empty());
        // A success clears the count even when it does not move the mark, so only failures in a
        // row add up to ten.
        Answer(DayMark(kMonday - kDay));
        EXPECT_EQ(system->ExceptionCount(), 0);
        api->calls.clear();
        Run(1);
        ASSERT_EQ(Sent(), Strings{"time"}) << "the syncs go on after a success";
        // Answers the last request and moves the mark onto today, so that nothing is left open
        // when the next case loads yesterday's mark again.
        Answer(DayMark(kMonday));
    }
}

TEST_F(ArtifactDungeonSyncTest, TokenPeriodIsRenewedOnlyWhenOverOpenAndNotOnScreen) {
    struct Case {
        const char* name;
        bool view;
        std::int32_t chapter;
        std::int64_t end;
        bool sent;
    };
    // The first case meets all conditions: ended a second ago, chapter 3 passed, pass not on
    // screen. Each of the others changes one of them and must send nothing.
    for (const Case c :
         {Case{"over", false, 3, kMonday - 1, true}, Case{"on screen", true, 3, kMonday - 1, false},
          Case{"locked", false, 2, kMonday - 1, false}, Case{"no period", false, 3, 0, false},
          Case{"running", false, 3, kMonday + 60, false}}) {
        // Drops what an earlier case left unanswered, so each case counts its own requests.
        api->calls.clear();
        auto s = Start();
        s.set_tokenendtime(c.end);
        Load(s);
        ArtifactDungeonArchitecture::chapters->passed = c.chapter;
        system->IsTokenView = c.view;
        Run(61);
        EXPECT_EQ(Sent(), c.sent ? Strings{"token"} : Strings{}) << c.name;
        if (!c.sent) continue;
        Run(120);
        EXPECT_EQ(Sent(), Strings{"token"}) << "none while one is in flight";
        // The new period comes as a push before the callback.
        ::Server::UpdateArtifactDungeonTokenDataResponse push;
        push.set_tokenstatrtime(kMonday);
        push.set_tokenendtime(kMonday + 7 * kDay);
        log.clear();
        // The push brings an end seven days ahead, so by the time the reply arrives the period is
        // no longer over and the request is not repeated. Push and reply together log one new
        // period and one dot, not two.
        system->UpdateArtifactDungeonTokenData(push);
        Answer(Ok());
        EXPECT_EQ(log, (Strings{"new period", "dot"}));
        Run(120);
        EXPECT_EQ(Sent(), Strings{});
    }
}

using ArtifactDungeonShopTest = ArtifactDungeonTest;

TEST_F(ArtifactDungeonShopTest, ExchangeIsCheckedBeforeItIsSent) {
    auto s = Start();
    // Item 11 has been exchanged twice, which uses up its limit.
    auto* e = s.add_artifactdungeonshopexchangestate();
    e->set_id(11);
    e->set_exchangedcount(2);
    Load(s);
    Bag(100);
    log.clear();
    // The first two calls name an item that the given shop does not have, or a dungeon without a
    // shop. They end without a toast; the log starts with the third call, which is too dear, and
    // the fourth, which has no exchanges left.
    system->ExchnageArtifactDungeonShopItem(1, 21);  // another dungeon's item
    system->ExchnageArtifactDungeonShopItem(9, 11);  // no shop
    system->ExchnageArtifactDungeonShopItem(1, 12);
    system->ExchnageArtifactDungeonShopItem(1, 11);
    EXPECT_EQ(log, (Strings{"toast 材料不足！", "toast 兑换次数不足！"}));
    EXPECT_TRUE(Sent().empty());

    system->ExchnageArtifactDungeonShopItem(2, 21);
    ASSERT_EQ(Sent(), Strings{"exchange 2 21"});
    // The count changes with a successful reply and not when the request goes out, so a refusal
    // needs no undoing and the same exchange can be sent again.
    Answer(Refused());
    EXPECT_EQ(model->GetShopItemExchangedCount(21), 0);
    system->ExchnageArtifactDungeonShopItem(2, 21);
    auto ok = Ok();
    auto* st =
        ok->mutable_exchnageartifactdungeonshopitemresponse()->mutable_artifactdungeonshopexchangestate();
    st->set_id(21);
    st->set_exchangedcount(1);
    Answer(ok);
    EXPECT_EQ(model->GetShopItemExchangedCount(21), 1);
    EXPECT_EQ(log.back(), "exchanged");
}

using ArtifactDungeonTokenTest = ArtifactDungeonTest;

// Milestones of 10, 20 and 30 with 25 vitality and both tiers bought.
::Server::GetArtifactDungeonDataResponse Token(std::int32_t mask1, std::int32_t mask2) {
    // A mask has one bit for each of the three tiers: 7 is all taken, 3 the free and the first
    // paid one, 1 the free one alone. Row 3 gets no entry, and with 25 of its 30 vitality it is
    // not reached either.
    auto s = Start();
    s.set_token32isunlock(true);
    s.set_token68isunlock(true);
    s.set_costvitality(25);
    for (auto [id, mask] : {std::pair{1, mask1}, std::pair{2, mask2}}) {
        auto* t = s.add_artifactdungeontokenrewardstate();
        t->set_rewardid(id);
        t->set_rewardstate(mask);
    }
    return s;
}

TEST_F(ArtifactDungeonTokenTest, ClaimableAndPanelFollowReachedRowsAndBoughtTiers) {
    Load(Token(7, 3));
    EXPECT_TRUE(system->IsAritfactdungeonTokenReward()) << "row 2's second-tier reward is open";
    // The first number matches the rows reached: 25 vitality passes 10 and 20. The second, counted
    // from zero, is the row with something still to take, and the third its milestone: row 2 at 20
    // here, row 3 at 30 once row 2 is empty. When all is taken it stays on the last row.
    EXPECT_EQ(system->GetLevelAndToIndexAndPrecess(), (Common::ICommonBattleTokenSystem::Panel{2, 1, 20}));
    Load(Token(7, 7));
    EXPECT_FALSE(system->IsAritfactdungeonTokenReward());
    EXPECT_EQ(system->GetLevelAndToIndexAndPrecess(), (Common::ICommonBattleTokenSystem::Panel{2, 2, 30}));
    auto all = Token(7, 7);
    all.set_costvitality(30);
    auto* t = all.add_artifactdungeontokenrewardstate();
    t->set_rewardid(3);
    t->set_rewardstate(7);
    Load(all);
    EXPECT_EQ(system->GetLevelAndToIndexAndPrecess(), (Common::ICommonBattleTokenSystem::Panel{3, 2, 30}));
    log.clear();
    // With all three rows taken there is nothing to ask for, so the player gets a toast and no
    // request goes out.
    system->QuickReceiveTokenReward();
    EXPECT_EQ(log, Strings{"toast 没有奖励可以领取！"});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ArtifactDungeonTokenTest, ClaimsAreRefusedLocallyUnlessAllowed) {
    auto s = Token(1, 0);
    s.set_token68isunlock(false);
    Load(s);
    // Each of the four calls fails for a different reason: bit 0 of row 1 is set, row 3 needs 30
    // of the 25 spent, index 2 belongs to the tier switched off above, and no row has the id 99.
    system->ReceiveTokenReward(1, 0);  // taken
    system->ReceiveTokenReward(3, 0);  // not reached
    system->ReceiveTokenReward(2, 2);  // tier not bought
    system->ReceiveTokenReward(99, 0);
    EXPECT_TRUE(Sent().empty());
    // An index of no tier is the server's to refuse.
    system->ReceiveTokenReward(2, 3);
    ASSERT_EQ(Sent(), Strings{"receive 2 3"});
    Answer(Refused());

    system->ReceiveTokenReward(2, 1);
    ASSERT_EQ(Sent(), Strings{"receive 2 1"});
    auto ok = Ok();
    ok->mutable_receiveartifactdungeontokenrewardresponse()->set_artifactdungeontokenrewardid(2);
    // The reply carries the row's whole mask and not the index: 2 is binary 10, bit 1, which is
    // the tier just claimed.
    ok->mutable_receiveartifactdungeontokenrewardresponse()->set_artifactdungeontokenrewardstate(2);
    log.clear();
    Answer(ok);
    EXPECT_TRUE(model->TokenIsReceived(2, 1));
    EXPECT_EQ(log, (Strings{"received", "dot"}));

    system->QuickReceiveTokenReward();
    ASSERT_EQ(Sent(), Strings{"quick"});
    auto quick = Ok();
    // The reply for all rewards holds a mask for each row: row 2 goes from 2 to 3. Id 77 has no
    // reward row and must leave no entry behind.
    for (auto [id, mask] : {std::pair{2, 3}, std::pair{77, 7}}) {
        auto* st = quick->mutable_quickreceiveartifactdungeontokenrewardresponse()
                       ->add_artifactdungeontokenrewardstate();
        st->set_rewardid(id);
        st->set_rewardstate(mask);
    }
    Answer(quick);
    // Row 3 is there with 0 although no reply named it, so the model keeps an entry for a known
    // row even when the server sends none.
    EXPECT_EQ(model->ArtifactDungeonTokenState,
              (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 3}, {3, 0}}));
}

TEST_F(ArtifactDungeonTokenTest, PushesApplyTheirOwnTypeOnly) {
    Load(Start());
    log.clear();
    ::Server::BuyArtifactDungeonTokonRewardResponse buy;
    // Index 2 stands for the 68 tier, the last of the three; the 32 tier must stay locked.
    buy.set_artifactdungeontokenrewardindex(2);
    system->BuyArtifactDungeonTokonReward(buy);
    EXPECT_TRUE(model->Token68IsUnlock);
    EXPECT_FALSE(model->Token32IsUnlock);
    // Each handler is given the other's message. Neither may change the model or log, so the log
    // still holds the two entries of the one valid push.
    system->BuyArtifactDungeonTokonReward(::Server::UpdateArtifactDungeonTokenDataResponse());
    system->UpdateArtifactDungeonTokenData(buy);
    EXPECT_TRUE(model->Token68IsUnlock);
    EXPECT_EQ(log, (Strings{"bought", "dot"}));
}

using ArtifactDungeonPicksTest = ArtifactDungeonTest;

TEST_F(ArtifactDungeonPicksTest, CheatsAreSentUnlessTheSameIdsAsOftenEachInAnyOrder) {
    Load(Start());
    // The saved picks that each case is compared with. They stay the same through the loop, as
    // none of its requests is answered.
    model->SetCheatsPrepare(1, std::vector<std::int32_t>{1, 3});
    struct Case {
        std::vector<std::int32_t> picks;
        bool sent;
    };
    // The comparison counts how often each id occurs and ignores the order. A set would not do: 1,
    // 3, 3 holds the same ids as 1, 3, and still has to be sent.
    for (const Case& c : {Case{{1, 3}, false}, Case{{3, 1}, false}, Case{{1, 1}, true}, Case{{1, 4}, true},
                          Case{{1, 3, 3}, true}}) {
        api->calls.clear();
        system->RecordArtifactDungeonPrepareCheats(1, &c.picks);
        EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << fmt::format("{}", fmt::join(c.picks, ","));
    }
    // A null list is ignored. The request seen below is the one left over from the last case,
    // since the calls are cleared at the start of a case and not after it.
    system->RecordArtifactDungeonPrepareCheats(1, nullptr);
    EXPECT_EQ(Sent(), Strings{"cheats 101 [1,3,3]"});
    // Saved picks follow the reply: a refusal keeps 1 and 3, while a success stores the picks that
    // were sent, although the reply itself carries none.
    Answer(Refused());
    EXPECT_EQ(model->GetCheatsPrepare(1), (std::vector<std::int32_t>{1, 3}));
    const std::vector<std::int32_t> picks{1, 1};
    system->RecordArtifactDungeonPrepareCheats(1, &picks);
    Answer(Ok());
    EXPECT_EQ(model->GetCheatsPrepare(1), picks);
}

TEST_F(ArtifactDungeonPicksTest, EmptySkillSlotsAreDroppedBeforeComparingAndSending) {
    Load(Start());
    // Zeros are empty slots; 31337 is not empty, yet it is dropped as well. The list is cleaned in
    // place through the pointer, so the caller's vector has one entry afterwards.
    std::vector<std::int32_t> picks{0, kSkillB, 0, 0, 31337};
    system->RecordArtifactDungeonPrepareSkills(2, &picks);
    EXPECT_EQ(picks, std::vector<std::int32_t>{kSkillB});
    ASSERT_EQ(Sent(), Strings{fmt::format("skills 201 [{}]", kSkillB)});
    Answer(Ok());
    EXPECT_EQ(model->GetSkillPrepare(2), std::vector<std::int32_t>{kSkillB});
    // Without its empty slot this equals what was just saved, so nothing is sent. Comparing before
    // the cleaning would find a difference each time a slot is free.
    std::vector<std::int32_t> again{kSkillB, 0};
    system->RecordArtifactDungeonPrepareSkills(2, &again);
    EXPECT_TRUE(Sent().empty());
}

// The endpoint puts each request in its own envelope field under its path.
class CapturingApi final : public ArtifactDungeonApi {
public:
    // Stands in for the transport: the request is written down as path, field and message text,
    // and the callback is never called, so the test can pass empty ones.
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& msg,
              Oru::App::ReplyCallback) override {
        lines.push_back(fmt::format("{} {} {}", endpoint.path, endpoint.field, msg.ShortDebugString()));
    }
    Strings lines;
};

TEST(ArtifactDungeonApiTest, RequestsCarryTheirPathsAndFields) {
    CapturingApi api;
    const std::vector<std::int32_t> ids{4, 2};
    api.RefreshArtifactDungeonShop({});
    api.ExchnageArtifactDungeonShopItem(1, 11, {});
    api.ReceiveArtifactDungeonTokenReward(3, 2, {});
    api.QuickReceiveArtifactDungeonTokenReward({});
    api.RecordArtifactDungeonPrepareCheats(101, ids, {});
    api.RecordArtifactDungeonPrepareSkill(201, ids, {});
    api.UpdateArtifactDungeonTokenData({});
    api.RefreshArtifactDungeonTime({});
    // The order of the lines is the order of the calls above. A request without fields prints as
    // empty text, which is why those lines end in a space.
    const std::string p = "api/v1/ArtifactDungeon/";
    EXPECT_EQ(
        api.lines,
        (Strings{p + "RefreshArtifactDungeonShop RefreshArtifactDungeonShopRequest ",
                 p + "ExchnageArtifactDungeonShopItem ExchnageArtifactDungeonShopItemRequest "
                     "ArtifactDungeonid: 1 ShopItemid: 11",
                 p + "ReceiveArtifactDungeonTokenReward ReceiveArtifactDungeonTokenRewardRequest "
                     "ArtifactDungeonTokenRewardID: 3 ArtifactDungeonTokenRewardIndex: 2",
                 p + "QuickReceiveArtifactDungeonTokenReward QuickReceiveArtifactDungeonTokenRewardRequest ",
                 p + "RecordArtifactDungeonPrepareCheats RecordArtifactDungeonPrepareCheatsRequest "
                     "cheatsPrepare { dungeonLevelid: 101 sprepareDatas: 4 sprepareDatas: 2 }",
                 p + "RecordArtifactDungeonPrepareSkill RecordArtifactDungeonPrepareSkillRequest "
                     "skillPrepare { dungeonLevelid: 201 sprepareDatas: 4 sprepareDatas: 2 }",
                 p + "UpdateArtifactDungeonTokenData UpdateArtifactDungeonTokenDataRequest ",
                 p + "RefreshArtifactDungeonTime RefreshArtifactDungeonTimeRequest "}));
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
