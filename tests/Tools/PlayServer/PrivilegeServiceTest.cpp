// The privilege gifts as a forged client buys them, and the privileges the server reads following the
// level the "VipExp" balance reaches.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;

// The level goes into the request unchecked, so a test can ask for -1 or for a level past the
// table.
Msg BuyGift(std::int32_t level) {
    Msg m;
    m.mutable_privilegbuygirtrequest()->set_privilegelevel(level);
    return m;
}

const cfg::Shop::PrivilegeCfg& Row(ForgedClient& k, std::int32_t level) {
    return k.Tables().Privilege()->Get(level);
}

// Reads the stored record rather than a reply, so it shows what was saved. Bit n stands for the
// gift of level n: buying level 1 alone gives 0b10.
std::int64_t Mask(ForgedClient& k) {
    return k.Record<::Server::PlayerInfoDataResponse>("player").privilegegiftstate();
}

// Refused with the code, keeping every player's state as it was.
void ExpectRefused(ForgedClient& k, const Msg& m, ::Oru::ErrorCode code, const char* what) {
    SCOPED_TRACE(what);
    // The snapshot has to be taken before the send. The last check compares the whole state with
    // it, so a refusal that still charged the price or granted an item fails here.
    const ServerState before = k.State();
    const ::Server::ServerMessage r = k.Send("privilege/BuyPrivilegeGift", m);
    EXPECT_EQ(r.result().errcode(), code) << r.result().errmsg();
    EXPECT_FALSE(r.has_privilegbuygirtresponse());
    EXPECT_EQ(k.State(), before);
}

TEST(PlayServerPrivilege, EachLevelsGiftIsSoldOnceAtOrBelowTheLevelForItsPrice) {
    ForgedClient k;
    k.Register("privilege-gift");
    const std::int32_t exp = k.ItemId("VipExp");
    const std::int32_t stick = k.ItemId("Stick");
    const cfg::Shop::PrivilegeCfg& one = Row(k, 1);
    const cfg::Shop::PrivilegeCfg& two = Row(k, 2);
    ASSERT_GT(one.PrivilegeLevelGiftPrice, 0);
    ASSERT_FALSE(one.PrivilegeLevelGift.empty());

    // Just short of level 2's threshold: level 2 is past the player's level.
    k.SetBalance(exp, two.Exp - 1);
    // The experience set above still reaches level 1, so one stick too few leaves the price as the
    // reason for refusing that gift.
    k.SetBalance(stick, one.PrivilegeLevelGiftPrice - 1);
    ExpectRefused(k, BuyGift(2), ::Oru::ErrorCode_LevelLow, "a level not reached");
    ExpectRefused(k, BuyGift(1), ::Oru::ErrorCode_LackItems, "a price one short");
    ExpectRefused(k, BuyGift(-1), ::Oru::ErrorCode_Fail, "a level below the table");
    // Taken from the last row, so the request stays just past the table when rows are added. This
    // relies on the rows standing in rising order of level.
    ExpectRefused(k, BuyGift(k.Tables().Privilege()->DataList().back()->Level + 1), ::Oru::ErrorCode_Fail,
                  "a level past the table");

    k.SetBalance(stick, one.PrivilegeLevelGiftPrice);
    const std::int32_t firstId = one.PrivilegeLevelGift[0].Id;
    // Read before the purchase because the player may already hold some of this item; the check
    // below is on the gain.
    const std::int64_t held = k.Balance(firstId);
    ::Server::ServerMessage r = k.Send("privilege/BuyPrivilegeGift", BuyGift(1));
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(r.privilegbuygirtresponse().privilegegiftstate(), 0b10);
    EXPECT_EQ(Mask(k), 0b10);
    EXPECT_EQ(k.Balance(stick), 0);
    EXPECT_EQ(k.Balance(firstId), held + one.PrivilegeLevelGift[0].Num);
    EXPECT_EQ(r.commonreward().items_size(), static_cast<int>(one.PrivilegeLevelGift.size()));

    // Plenty of sticks, so a second purchase cannot be refused for lack of them.
    k.SetBalance(stick, 100'000);
    ExpectRefused(k, BuyGift(1), ::Oru::ErrorCode_ReachedLimit, "a gift bought");

    // At level 2's threshold its gift opens, and the mask keeps the first.
    k.SetBalance(exp, two.Exp);
    r = k.Send("privilege/BuyPrivilegeGift", BuyGift(2));
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    // Bit 1 from the first purchase joined with bit 2 from this one: 0b010 | 0b100 = 0b110.
    EXPECT_EQ(r.privilegbuygirtresponse().privilegegiftstate(), 0b110);
    EXPECT_EQ(k.Balance(stick), 100'000 - two.PrivilegeLevelGiftPrice);
    // A lower level's gift is still for sale.
    r = k.Send("privilege/BuyPrivilegeGift", BuyGift(0));
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    EXPECT_EQ(Mask(k), 0b111);
}

TEST(PlayServerPrivilege, TheQuickIdleClaimsADayFollowTheLevel) {
    ForgedClient k;
    k.Register("privilege-idle");
    const std::int32_t exp = k.ItemId("VipExp");
    const std::int32_t start = Row(k, 0).HangUpGainCount;
    const std::int32_t two = Row(k, 2).HangUpGainCount;
    // With equal counts the second loop would run zero times and the test would prove nothing
    // about the level.
    ASSERT_GT(two, start) << "the shipped rows give level 2 more claims";
    Msg quick;
    // Calling the mutable accessor is enough to mark the empty request as present in the message.
    quick.mutable_getquickhanguprewardrequest();
    for (int i = 0; i < start; ++i)
        ASSERT_EQ(k.Send("chapter/GetQuickHangUpReward", quick).result().errcode(), 0);
    EXPECT_EQ(k.Send("chapter/GetQuickHangUpReward", quick).result().errcode(), ::Oru::ErrorCode_TimesLimit);
    k.SetBalance(exp, Row(k, 2).Exp);
    // Counting goes on from the claims already made, since a higher level raises the limit without
    // giving used claims back. With limits of 2 and 4, two more succeed and the next is refused.
    for (int i = start; i < two; ++i)
        ASSERT_EQ(k.Send("chapter/GetQuickHangUpReward", quick).result().errcode(), 0);
    EXPECT_EQ(k.Send("chapter/GetQuickHangUpReward", quick).result().errcode(), ::Oru::ErrorCode_TimesLimit);
}

}  // namespace
}  // namespace PlayServer::Test
