// The play server's push gifts over the shipped design data: the triggers
// activate offers with their end times, buying one needs it on offer, and
// forged requests at and past each bound keep nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "tests/Tools/PlayServer/ForgedClient.h"
#include "tools/playserver/Services/CommercePushGift.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
using Reply = ::Server::ServerMessage;
using Services::CommercePushGift;

// Shipped: gift 1 is offered while the hero item is short (below 100000), gift 3 daily.
constexpr std::int32_t kHeroGift = 1, kDailyGift = 3, kHeroItem = 100008, kShortOf = 100000;
// Seconds an offer stays open, 7200 being two hours. With the offer activated at time t, the order
// at t + 7199 is sold and the one at t + 7200 is refused, so the end itself is outside the offer.
constexpr std::int64_t kDuration = 7200;

// Names the items in the given order, repeats included. The request field comes into being with
// the first id, so an empty list gives a message that carries no check at all.
Msg CheckProp(const std::vector<std::int32_t>& items) {
    Msg m;
    for (const std::int32_t id : items) m.mutable_pushgiftcheckproprequest()->add_itemidlist(id);
    return m;
}
// The request has no content, so touching the mutable accessor is what marks the field as present
// in the envelope.
Msg CheckLogin() {
    Msg m;
    m.mutable_pushgiftcheckloginrequest();
    return m;
}
Msg Buy(const std::string& product, const std::string& package) {
    Msg m;
    m.mutable_buyproductreq()->set_productid(product);
    m.mutable_buyproductreq()->set_packageid(package);
    return m;
}
// A reply without a result would read as protobuf's default error code, so its presence is tested
// first.
bool Ok(const Reply& r) {
    return r.has_result() && r.result().errcode() == ::Oru::ErrorCode_Success;
}
// The pointer points into the reply, so the reply has to be a named object that outlives it. A
// gift that is not listed gives nullptr, which the tests assert on before reading fields.
const ::Server::PushGiftData* GiftIn(const Reply& r, std::int32_t id) {
    for (const auto& g : r.getalreadypushgiftdataresponse().pushgiftdatalist())
        if (g.giftid() == id) return &g;
    return nullptr;
}

class PushGiftServiceTest : public ::testing::Test {
protected:
    void SetUp() override { k.Register("pushgift"); }
    // Orders, pays and rewards a package; the reward step's reply.
    Reply Purchase(const std::string& product, const std::string& package) {
        // The transaction id of this reply is what the reward step needs. A refused order is
        // reported here, and the id that follows from it is then not usable.
        const Reply bought = k.Send("Payment/BuyProduct", Buy(product, package));
        EXPECT_TRUE(Ok(bought)) << bought.result().errmsg();
        return k.PaidAndRewarded(bought.buyproductresp().transactioninfo().id());
    }

    ForgedClient k;
};

TEST_F(PushGiftServiceTest, AShortageActivatesItsOfferOnceUntilItEnds) {
    k.SetBalance(kHeroItem, 0);
    // Item 42 rides along to show that a further id in the list activates nothing: the reply still
    // lists a single gift.
    const Reply first = k.Send("PushGift/PushGiftCheckProp", CheckProp({kHeroItem, 42}));
    ASSERT_TRUE(Ok(first));
    const auto* gift = GiftIn(first, kHeroGift);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->isneedpopup());
    EXPECT_FALSE(gift->isbuy());
    EXPECT_EQ(gift->activateunixtime(), static_cast<double>(k.now));
    EXPECT_EQ(gift->rewardid(), 1);
    EXPECT_EQ(first.getalreadypushgiftdataresponse().pushgiftdatalist_size(), 1);

    // Asked again while on offer, or later the same day: the same offer, not popped up again.
    const Reply again = k.Send("PushGift/PushGiftCheckProp", CheckProp({kHeroItem}));
    ASSERT_NE(GiftIn(again, kHeroGift), nullptr);
    EXPECT_FALSE(GiftIn(again, kHeroGift)->isneedpopup());
    EXPECT_EQ(GiftIn(again, kHeroGift)->count(), 1);
    // The login reply carries the list.
    const ::Server::GetAlreadyPushGiftDataResponse stored =
        k.Record<::Server::GetAlreadyPushGiftDataResponse>("pushGifts");
    EXPECT_EQ(stored.pushgiftdatalist_size(), 1);

    // The next day, once it has ended, a shortage offers it anew.
    k.now += 86400;
    // A day is 86400 s, well past the 7200 s of the first offer, so both the end and the change of
    // day have gone by and the count rises from 1 to 2.
    const Reply next = k.Send("PushGift/PushGiftCheckProp", CheckProp({kHeroItem}));
    ASSERT_NE(GiftIn(next, kHeroGift), nullptr);
    EXPECT_TRUE(GiftIn(next, kHeroGift)->isneedpopup());
    EXPECT_EQ(GiftIn(next, kHeroGift)->count(), 2);
}

TEST_F(PushGiftServiceTest, OnlyAShortageTriggersAndOnlyAFewItemsAreChecked) {
    struct Case {
        const char* name;
        std::int64_t held;
        int items;
        bool ok, offered;
    };
    // Both bounds from each side: 99999 held is short while 100000 is not, and the largest
    // permitted list is answered while one item more is refused as a whole.
    const std::vector<Case> cases = {
        {"just short", kShortOf - 1, 1, true, true},
        {"not short", kShortOf, 1, true, false},
        {"as many items as a check may name", 0, CommercePushGift::kMaxCheckedItems, true, true},
        {"one more", 0, CommercePushGift::kMaxCheckedItems + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two days on, the offer of the case before has ended and its day is over, so the cases do
        // not influence one another.
        k.now += 2 * 86400;
        k.SetBalance(kHeroItem, c.held);
        // Filler ids pad the list to the wanted length, and the first place is then given to the
        // item that is short.
        std::vector<std::int32_t> items(static_cast<std::size_t>(c.items), 7);
        items[0] = kHeroItem;
        const ServerState before = k.State();
        const Reply r = k.Send("PushGift/PushGiftCheckProp", CheckProp(items));
        EXPECT_EQ(Ok(r), c.ok);
        const auto* gift = GiftIn(r, kHeroGift);
        // A missing gift counts as not offered, as does one listed from an earlier case without a
        // popup.
        EXPECT_EQ(gift && gift->isneedpopup(), c.offered);
        if (!c.offered) {
            EXPECT_EQ(k.State(), before) << "nothing kept";
        }
    }
}

TEST_F(PushGiftServiceTest, TheDailyOfferComesOncePerServerDay) {
    const Reply first = k.Send("PushGift/PushGiftCheckLogin", CheckLogin());
    ASSERT_NE(GiftIn(first, kDailyGift), nullptr);
    EXPECT_TRUE(GiftIn(first, kDailyGift)->isneedpopup());
    // Bought, and asked again the same day.
    Purchase("oru.pushgift.3", "mall.pushgift.3");
    const Reply same = k.Send("PushGift/PushGiftCheckLogin", CheckLogin());
    ASSERT_NE(GiftIn(same, kDailyGift), nullptr);
    EXPECT_TRUE(GiftIn(same, kDailyGift)->isbuy());
    EXPECT_FALSE(GiftIn(same, kDailyGift)->isneedpopup());
    // The new day must clear the purchase as well as renew the popup, which is why both flags are
    // checked.
    k.now += 86400;
    const Reply next = k.Send("PushGift/PushGiftCheckLogin", CheckLogin());
    EXPECT_TRUE(GiftIn(next, kDailyGift)->isneedpopup());
    EXPECT_FALSE(GiftIn(next, kDailyGift)->isbuy());
}

TEST_F(PushGiftServiceTest, AnOfferIsSoldOnlyWhileOnOfferAndOnce) {
    const std::int64_t diamonds = k.Balance(2);
    // Never offered.
    const ServerState before = k.State();
    EXPECT_FALSE(Ok(k.Send("Payment/BuyProduct", Buy("oru.pushgift.1", "mall.pushgift.1"))));
    EXPECT_EQ(k.State(), before);

    k.SetBalance(kHeroItem, 0);
    ASSERT_TRUE(Ok(k.Send("PushGift/PushGiftCheckProp", CheckProp({kHeroItem}))));
    // The activation time is kept because the clock is set past the end first and then moved back
    // one second before it.
    const std::int64_t activated = k.now;
    // At its end it is over; the second before, it sells.
    k.now = activated + kDuration;
    const ServerState ended = k.State();
    EXPECT_FALSE(Ok(k.Send("Payment/BuyProduct", Buy("oru.pushgift.1", "mall.pushgift.1"))));
    EXPECT_EQ(k.State(), ended);
    k.now = activated + kDuration - 1;
    const Reply rewarded = Purchase("oru.pushgift.1", "mall.pushgift.1");
    ASSERT_TRUE(Ok(rewarded));
    ASSERT_NE(GiftIn(rewarded, kHeroGift), nullptr);
    EXPECT_TRUE(GiftIn(rewarded, kHeroGift)->isbuy());
    // The balances prove the payout: 60 of item 2 on top of what was held, and 2000 of the hero
    // item, which started from zero.
    EXPECT_EQ(k.Balance(2), diamonds + 60);
    EXPECT_EQ(k.Balance(kHeroItem), 2000);

    // Bought: not sold again.
    const ServerState bought = k.State();
    EXPECT_FALSE(Ok(k.Send("Payment/BuyProduct", Buy("oru.pushgift.1", "mall.pushgift.1"))));
    EXPECT_EQ(k.State(), bought);
}

}  // namespace
}  // namespace PlayServer::Test
