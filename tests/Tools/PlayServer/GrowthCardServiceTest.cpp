// The growth cards against the play server with the shipped design data: silver (3001, open from the start,
// positions at chapters 1 to 5) and gold (3002, unlocked at chapter 2, positions at chapters 2 to 5).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;

// kGold is a card and kGoldCoin an item of the bag; the two numbers are not interchangeable.
constexpr std::int32_t kSilver = 3001, kGold = 3002;
constexpr std::int32_t kGoldCoin = 100001, kDiamond = 2;

// Claims one position of a card's track. The index counts from 0, so index 0 is chapter 1 on the
// silver card and chapter 2 on the gold one; `free` chooses between the free and the paid reward
// of that position.
Msg One(std::int32_t card, std::int32_t index, bool free) {
    Msg m;
    auto* r = m.mutable_growthreceiverewardindexrequset();
    r->set_cardid(card);
    r->set_index(index);
    r->set_isfree(free);
    return m;
}
Msg All(std::int32_t card) {
    Msg m;
    m.mutable_growthreceiverewardrequset()->set_cardid(card);
    return m;
}
Msg Buy(const std::string& product, const std::string& package) {
    Msg m;
    m.mutable_buyproductreq()->set_productid(product);
    m.mutable_buyproductreq()->set_packageid(package);
    return m;
}
Msg BuySilver() {
    return Buy("oru.growth.silver", "mall.growth.silver");
}
Msg BuyGold() {
    return Buy("oru.growth.gold", "mall.growth.gold");
}
// Writes the purchase straight into the stored record, with no order, no payment and none of the
// package's items. It appends without looking for an entry of the same card, so use it on a player
// who has none.
void MarkBought(ForgedClient& k, std::int32_t card) {
    auto cards = k.Record<::Server::GrowthCardDataResponse>("growthCards");
    auto* c = cards.add_growthcardinfodatalist();
    c->set_growthcardid(card);
    c->set_isbuy(true);
    k.SetRecord("growthCards", cards);
}
// Runs a request through the payment road to its reward step.
::Server::ServerMessage PayThrough(ForgedClient& k, const Msg& order) {
    // Opens the order; the transaction id in its reply is what the later payment steps refer to.
    const ::Server::ServerMessage r = k.Send("Payment/BuyProduct", order);
    EXPECT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    return k.PaidAndRewarded(r.buyproductresp().transactioninfo().id());
}

// One case of the bound test: `at` must be accepted and `past` refused with `code`. Both `setup`
// and `between` may be null; `between` changes the player after the accepted request, for cases
// where the same request must turn from allowed to refused.
struct Bound {
    const char* name;
    std::function<void(ForgedClient&)> setup;
    std::string atPath;
    Msg at;
    std::function<void(ForgedClient&)> between;
    std::string pastPath;
    Msg past;
    ::Oru::ErrorCode code;
};

class GrowthCardBounds : public ::testing::TestWithParam<Bound> {};

// Each case has its own client and so its own empty database, and no case sees another's claims.
TEST_P(GrowthCardBounds, AtTheBoundAcceptedJustPastItRefusedKeepingNothing) {
    const Bound& b = GetParam();
    ForgedClient kit;
    kit.Register("forger");
    if (b.setup) b.setup(kit);
    const ::Server::ServerMessage accepted = kit.Send(b.atPath, b.at);
    // Stops the case here, because a later refusal proves nothing about the bound if the request
    // at the bound was refused as well.
    ASSERT_EQ(accepted.result().errcode(), 0) << accepted.result().errmsg();
    if (b.between) b.between(kit);
    // Taken after `between`, whose own writes would otherwise count as a change made by the
    // refused request.
    const ServerState before = kit.State();
    const ::Server::ServerMessage refused = kit.Send(b.pastPath, b.past);
    EXPECT_EQ(refused.result().errcode(), b.code) << refused.result().errmsg();
    EXPECT_FALSE(refused.has_growthreceiverewardindexresponse());
    EXPECT_FALSE(refused.has_growthreceiverewardresponse());
    // Compares every player's token, items, records, open battle, archive, transactions and
    // payment count, so a claim half booked before the refusal shows up.
    EXPECT_EQ(kit.State(), before);
}

// Makes a step that fits both `setup` and `between`. The chapter is captured by value, as the step
// runs long after this call has returned.
const auto Passed = [](std::int32_t chapter) {
    return [chapter](ForgedClient& k) { k.SetPassedChapter(chapter); };
};

// The pairs differ in as little as they can. With chapter 1 passed, silver position 0 is allowed
// and position 1, which needs chapter 2, gives LevelLow. Silver has five positions, 0 to 4, so 5
// and -1 fall just outside. For a card not bought, the free reward of position 0 is taken first,
// so the paid one's refusal cannot be due to the chapter. The lambda at the end turns each case's
// name into the test's, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , GrowthCardBounds,
    ::testing::Values(
        Bound{"FreeRewardOneChapterShort", Passed(1), "GrowthCard/ReceiveRewardIndex", One(kSilver, 0, true),
              nullptr, "GrowthCard/ReceiveRewardIndex", One(kSilver, 1, true), ::Oru::ErrorCode_LevelLow},
        Bound{"FreeRewardClaimedTwice", Passed(1), "GrowthCard/ReceiveRewardIndex", One(kSilver, 0, true),
              nullptr, "GrowthCard/ReceiveRewardIndex", One(kSilver, 0, true), ::Oru::ErrorCode_ReachedLimit},
        Bound{"PaidRewardOfACardNotBought", Passed(1), "GrowthCard/ReceiveRewardIndex", One(kSilver, 0, true),
              nullptr, "GrowthCard/ReceiveRewardIndex", One(kSilver, 0, false), ::Oru::ErrorCode_Fail},
        Bound{"PaidRewardClaimedTwice",
              [](ForgedClient& k) {
                  // Both writes are needed: the passed chapter opens position 0, and the purchase
                  // opens its paid reward.
                  k.SetPassedChapter(1);
                  MarkBought(k, kSilver);
              },
              "GrowthCard/ReceiveRewardIndex", One(kSilver, 0, false), nullptr,
              "GrowthCard/ReceiveRewardIndex", One(kSilver, 0, false), ::Oru::ErrorCode_ReachedLimit},
        Bound{"PositionPastTheTrack", Passed(5), "GrowthCard/ReceiveRewardIndex", One(kSilver, 4, true),
              nullptr, "GrowthCard/ReceiveRewardIndex", One(kSilver, 5, true), ::Oru::ErrorCode_Fail},
        Bound{"PositionBeforeTheTrack", Passed(5), "GrowthCard/ReceiveRewardIndex", One(kSilver, 0, true),
              nullptr, "GrowthCard/ReceiveRewardIndex", One(kSilver, -1, true), ::Oru::ErrorCode_Fail},
        Bound{"CardPastTheTable", Passed(2), "GrowthCard/ReceiveRewardIndex", One(kGold, 0, true), nullptr,
              "GrowthCard/ReceiveRewardIndex", One(kGold + 1, 0, true), ::Oru::ErrorCode_Fail},
        Bound{"OneKeyWithNothingLeft", Passed(1), "GrowthCard/ReceiveReward", All(kSilver), nullptr,
              "GrowthCard/ReceiveReward", All(kSilver), ::Oru::ErrorCode_ReachedLimit},
        Bound{"CardBoughtTwice", nullptr, "Payment/BuyProduct", BuySilver(),
              [](ForgedClient& k) { MarkBought(k, kSilver); }, "Payment/BuyProduct", BuySilver(),
              ::Oru::ErrorCode_Fail},
        Bound{"CardOneChapterBeforeItsUnlock", Passed(2), "Payment/BuyProduct", BuyGold(), Passed(1),
              "Payment/BuyProduct", BuyGold(), ::Oru::ErrorCode_Fail}),
    [](const ::testing::TestParamInfo<Bound>& info) { return std::string(info.param.name); });

TEST(GrowthCardService, TheLoginListsEveryCardUnlockedByTheChaptersPassed) {
    ForgedClient kit;
    kit.Register("player");
    kit.SetPassedChapter(2);
    Msg ask;
    // Touching the field puts the empty request into the envelope; without it the message would go
    // out with no request body set.
    ask.mutable_growthcarddatarequset();
    const ::Server::ServerMessage r = kit.Send("GrowthCard/GetGrowthCardData", ask);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    const auto& list = r.growthcarddataresponse().growthcardinfodatalist();
    // The checks below index into the list, so a wrong size must end the test here.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].growthcardid(), kSilver);
    EXPECT_TRUE(list[0].isunlock());
    EXPECT_FALSE(list[0].isbuy());
    EXPECT_EQ(list[1].growthcardid(), kGold);
    EXPECT_TRUE(list[1].isunlock());
    // Lowering the chapter closes the gold card again, which shows that the unlock follows the
    // chapters stored at the time of the request and does not stick once given.
    kit.SetPassedChapter(1);
    EXPECT_FALSE(kit.Send("GrowthCard/GetGrowthCardData", ask)
                     .growthcarddataresponse()
                     .growthcardinfodatalist(1)
                     .isunlock());
}

TEST(GrowthCardService, ABoughtCardPaysItsPaidRewardsAndTheOneKeyClaimPaysTheRestOnce) {
    ForgedClient kit;
    kit.Register("player");
    kit.SetPassedChapter(2);
    // A new account may already own some of both, so the checks below look at what is added to
    // these amounts.
    const std::int64_t diamonds = kit.Balance(kDiamond), gold = kit.Balance(kGoldCoin);

    const ::Server::ServerMessage bought = PayThrough(kit, BuySilver());
    ASSERT_EQ(bought.result().errcode(), 0) << bought.result().errmsg();
    // The reward step's reply carries the updated card data along, so the purchase is visible
    // without asking for the cards again.
    ASSERT_TRUE(bought.has_growthcarddataresponse());
    EXPECT_TRUE(bought.growthcarddataresponse().growthcardinfodatalist(0).isbuy());
    EXPECT_EQ(kit.Balance(kDiamond), diamonds + 300);  // the package's own items

    // Position 0 (chapter 1): free 2000 gold, paid 100 diamonds and 2 star stones.
    const ::Server::ServerMessage paid = kit.Send("GrowthCard/ReceiveRewardIndex", One(kSilver, 0, false));
    ASSERT_EQ(paid.result().errcode(), 0) << paid.result().errmsg();
    const auto& card = paid.growthreceiverewardindexresponse().growthcardinfodata();
    // One entry, although chapter 2 is passed too: position 1 has not been claimed yet and is not
    // listed.
    ASSERT_EQ(card.growthrewardliststatus_size(), 1);
    // The two rewards of a position are booked apart, so taking the paid one leaves the free one
    // open for the one-key claim below.
    EXPECT_FALSE(card.growthrewardliststatus(0).freerewardstatus());
    EXPECT_TRUE(card.growthrewardliststatus(0).paidrewardstatus());
    EXPECT_EQ(kit.Balance(kDiamond), diamonds + 300 + 100);

    // What is left of the passed positions: free of 0 and 1, paid of 1.
    const ::Server::ServerMessage all = kit.Send("GrowthCard/ReceiveReward", All(kSilver));
    ASSERT_EQ(all.result().errcode(), 0) << all.result().errmsg();
    // Free rewards: 2000 from position 0 and 4000 from position 1. Positions 2 to 4 need chapters
    // 3 to 5 and pay nothing.
    EXPECT_EQ(kit.Balance(kGoldCoin), gold + 2000 + 4000);
    // The 200 is the paid reward of position 1. The 100 of position 0 was paid by the single claim
    // and must not come a second time.
    EXPECT_EQ(kit.Balance(kDiamond), diamonds + 300 + 100 + 200);
    EXPECT_EQ(all.growthreceiverewardresponse().growthcardinfodata().growthrewardliststatus_size(), 2);
    // Nothing is left, so a repeat is refused. Any error will do here; the bound case
    // OneKeyWithNothingLeft pins the exact code.
    EXPECT_NE(kit.Send("GrowthCard/ReceiveReward", All(kSilver)).result().errcode(), 0);
}

}  // namespace
}  // namespace PlayServer::Test
