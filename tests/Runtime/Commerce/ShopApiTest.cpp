/*
 * Pins the wire form of the shop's requests: the path, the serialized bytes and the envelope field
 * that carries them. Each case calls one api method, the recording api logs the request in place
 * of sending it, and the loop compares the logged entry with the expected hex.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"
#include "tests/Runtime/Commerce/ShopFixture.h"

namespace App::Runtime::Commerce::Test {
namespace {

namespace E = Oru::Endpoints;

// The request bytes and the request envelope with only that request in its field.
TEST(ShopApiTest, EachRequestGoesOutWithItsFieldsSetOnItsPath) {
    std::vector<Sent> sent;
    RecordingShopApi api(&sent);
    const auto cb = [](const Oru::App::ReplyPtr&) {};
    // The last two columns are hex. In 82 03 04 08 01 10 02, the bytes 82 03 are the tag of
    // length-delimited field 48, 04 is the length, and the rest is the request: field 1 is 1,
    // field 2 is 2.
    const struct {
        E::Endpoint endpoint;
        std::function<void()> call;
        std::string request, envelope;
    } cases[] = {
        {E::kGetShopData, [&] { api.GetShopData(cb); }, "", "E2 02 00"},
        // Pools and flags are always present, so the equipment pool and the automatic refresh are not empty.
        {E::kShopSingleLottery, [&] { api.SingleLottery(cfg::CardPoolType::EquipPool, cb); }, "08 00",
         "EA 02 02 08 00"},
        {E::kShopSingleLottery, [&] { api.SingleLottery(cfg::CardPoolType::CheatsPool, cb); }, "08 01",
         "EA 02 02 08 01"},
        {E::kShopMultipleLottery,
         [&] { api.MultipleLottery(cfg::CardPoolType::CheatsPool, cfg::LotteryType::HundredLottery, cb); },
         "08 01 10 02", "82 03 04 08 01 10 02"},
        {E::kShopWatchResAd, [&] { api.WatchResAd(::App::ShopWatchAdType_Energy, cb); }, "08 00",
         "8A 03 02 08 00"},
        {E::kExchangXingShangRes, [&] { api.ExchangXingShangRes(3, 12, cb); }, "08 03 10 0C",
         "9A 03 04 08 03 10 0C"},
        {E::kRefreshXingShangRes, [&] { api.RefreshXingShangRes(false, cb); }, "08 00", "A2 03 02 08 00"},
        {E::kRefreshXingShangRes, [&] { api.RefreshXingShangRes(true, cb); }, "08 01", "A2 03 02 08 01"},
        {E::kShopEnterNewDay, [&] { api.EnterNewDay(cb); }, "", "AA 03 00"},
        {E::kExchangeHeiShiRes, [&] { api.ExchangHeiRes(7, cb); }, "08 07", "BA 03 02 08 07"},
        // The merchant visit is an empty advert request (121), not the visit request (120).
        {E::kEnterXingShang, [&] { api.EnterXingShang(cb); }, "", "CA 07 00"},
        {E::kBuyEnergy, [&] { api.BuyEnergy(cb); }, "", "E2 09 00"},
        {E::kEnterBuyEnergy, [&] { api.EnterBuyEnergy(cb); }, "", "D2 0C 00"},
        {E::kPurchaseByVell, [&] { api.PurchaseByVell("p1"); }, "0A 02 70 31", "BA 06 04 0A 02 70 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint.path);
        // Emptied for each case, so a size of one proves that the call sent exactly one request.
        sent.clear();
        c.call();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, c.endpoint.path);
        EXPECT_EQ(Hex(sent[0].bytes), c.request);
        // PurchaseByVell takes no callback, so its entry must hold an empty one; the other calls
        // must pass theirs on.
        EXPECT_EQ(static_cast<bool>(sent[0].callback), c.endpoint.path != E::kPurchaseByVell.path);
        const auto* field = ::Client::ClientMessage::descriptor()->FindFieldByName(c.endpoint.field);
        ASSERT_NE(field, nullptr);
        ::Client::ClientMessage envelope;
        // MutableMessage marks the field as present even when there are no bytes to parse. That is
        // why an empty request still shows up in the envelope as a tag and a zero length, such as
        // E2 02 00.
        ASSERT_TRUE(
            envelope.GetReflection()->MutableMessage(&envelope, field)->ParseFromString(sent[0].bytes));
        EXPECT_EQ(Hex(envelope.SerializeAsString()), c.envelope);
    }
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
