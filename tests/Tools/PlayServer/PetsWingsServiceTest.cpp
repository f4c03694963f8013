// The pets and wings services over forged requests: what a granted copy, a
// one-key level-up and a worn wing's spirit uses leave in the replies and in
// the next login.
#include <gtest/gtest.h>

#include "tests/Tools/PlayServer/ForgedClient.h"

namespace PlayServer::Test {
namespace {

using Msg = ::Client::ClientMessage;
// Ids from the design data: the gold and the fox pet that level-ups consume or raise, and a wing
// spirit item.
constexpr std::int32_t kGold = 100001, kFox = 3001, kSpirit = 110;

::Server::ServerMessage Login(ForgedClient& kit, const std::string& who) {
    // Logs in a player that was registered before; who must be the name given to Register. The
    // reply carries the pet and wing records, so tests use it to see what was kept. The kit's own
    // token is left as it is.
    Msg login;
    login.mutable_loginreq()->set_authsource(::Oru::AuthSource_Visitor);
    login.mutable_loginreq()->set_authid(who);
    return kit.Send("user/login", login);
}

TEST(PlayServerPets, AOneKeyLevelUpRaisesThePetAsFarAsTheCopiesBeyondItReach) {
    ForgedClient kit;
    kit.Register("breeder");
    // Five copies beyond the pet pay levels 2 (one) and 3 (two), not 4 (three more).
    kit.SetBalance(kFox, 6);
    // Far more gold than the levels cost, so the number of copies is what ends the level-up.
    kit.SetBalance(kGold, 10000);
    Msg quick;
    // The request has no fields to set. Calling the mutable accessor is still needed, because it
    // marks the request as present in the message.
    quick.mutable_petquickleveluprequest();
    const ::Server::ServerMessage r = kit.Send("Pet/PetQuickLevelUp", quick);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    ASSERT_EQ(r.petquicklevelupresponse().petinfodata_size(), 1);
    const ::App::PetInfoData& fox = r.petquicklevelupresponse().petinfodata(0);
    EXPECT_EQ(fox.cid(), kFox);
    EXPECT_EQ(fox.level(), 3);
    // Level 2 takes one copy and level 3 two, so 6 - 1 - 2 = 3 remain. One of them is the pet
    // itself, which leaves two to spend where level 4 asks for three.
    EXPECT_EQ(fox.count(), 3);
    EXPECT_EQ(kit.Balance(kGold), 10000 - 200 - 400);  // the SR column
    EXPECT_EQ(kit.Balance(kFox), 3);

    const ::Server::ServerMessage again = Login(kit, "breeder");
    ASSERT_EQ(again.getallpetdataresponse().petinfodata_size(), 1);
    EXPECT_EQ(again.getallpetdataresponse().petinfodata(0).level(), 3);
    EXPECT_EQ(again.getallpetdataresponse().petinfodata(0).count(), 3);
}

TEST(PlayServerPets, CopiesGrantedByAnotherFeatureReachTheClientAsThePetsRecord) {
    // The item grant below goes through a GM request, and this kit is built with the developer
    // flag for it.
    ForgedClient kit(/*developer=*/true);
    kit.Register("finder");
    Msg all;
    all.mutable_getallpetdatarequest();
    const ::Server::ServerMessage before = kit.Send("Pet/GetAllPetData", all);
    // A pet the player doesn't own is still listed, with count 0 and level 0.
    ASSERT_EQ(before.getallpetdataresponse().petinfodata_size(), 1);
    EXPECT_EQ(before.getallpetdataresponse().petinfodata(0).count(), 0);
    EXPECT_EQ(before.getallpetdataresponse().petinfodata(0).level(), 0);

    Msg add;
    add.mutable_gmadditemrequest()->set_itemid(kFox);
    add.mutable_gmadditemrequest()->set_itemcount(2);
    const ::Server::ServerMessage r = kit.Send("GM/GMAddItemResponse", add);
    ASSERT_EQ(r.result().errcode(), 0) << r.result().errmsg();
    // The pet record comes in the same reply as the item grant, so the client needs no second
    // request to learn of the new pet.
    ASSERT_EQ(r.petgenerateresponse().petinfodata_size(), 1);
    EXPECT_EQ(r.petgenerateresponse().petinfodata(0).cid(), kFox);
    EXPECT_EQ(r.petgenerateresponse().petinfodata(0).count(), 2);
    // Owned, it stands at the level whose cost row levels it.
    EXPECT_EQ(r.petgenerateresponse().petinfodata(0).level(), 1);
}

// The steps build on each other: a passed chapter, the unlock, wearing the wing, and then the
// spirits, whose limit comes from the wing.
TEST(PlayServerWings, AnUnlockedWornWingLetsSpiritsBeUsedUpToItsLimitAndTheLoginKeepsIt) {
    ForgedClient kit;
    kit.Register("flyer");
    kit.SetPassedChapter(1);
    Msg unlock;
    unlock.mutable_unlockwingrequest()->set_unlockwingcid(1);
    const ::Server::ServerMessage u = kit.Send("Wing/UnlockWing", unlock);
    ASSERT_EQ(u.result().errcode(), 0) << u.result().errmsg();
    EXPECT_EQ(u.unlockwingresponse().winghighestlevel(), 1);
    Msg wear;
    wear.mutable_wearwingreruest()->set_wingcid(1);
    ASSERT_EQ(kit.Send("Wing/WearWing", wear).wearwingresponse().wearwingcid(), 1);

    // Wing 1 allows ten uses of a spirit of UseCount 10.
    kit.SetBalance(kSpirit, 12);
    Msg quick;
    quick.mutable_quickusewingspirititemrequest();
    // One request uses as many spirits as the limit allows. Of the 12 held, 10 are used and 2 stay
    // in the bag.
    const ::Server::ServerMessage q = kit.Send("Wing/QuickUseWingSpiritItem", quick);
    ASSERT_EQ(q.result().errcode(), 0) << q.result().errmsg();
    ASSERT_EQ(q.quickusewingspirititemresponse().wingspiritdatas_size(), 1);
    EXPECT_EQ(q.quickusewingspirititemresponse().wingspiritdatas(0).key(), kSpirit);
    EXPECT_EQ(q.quickusewingspirititemresponse().wingspiritdatas(0).value(), 10);
    EXPECT_EQ(kit.Balance(kSpirit), 2);

    const ::Server::ServerMessage login = Login(kit, "flyer");
    const ::Server::GetWingDataResponse& wings = login.getwingdataresponse();
    // The new login must give back the highest wing, the worn wing and the spirit uses, which
    // shows they were stored and not just sent in the earlier replies.
    EXPECT_EQ(wings.winghighestcid(), 1);
    EXPECT_EQ(wings.wearwingcid(), 1);
    ASSERT_EQ(wings.wingspiritdatas_size(), 1);
    EXPECT_EQ(wings.wingspiritdatas(0).value(), 10);
}

}  // namespace
}  // namespace PlayServer::Test
