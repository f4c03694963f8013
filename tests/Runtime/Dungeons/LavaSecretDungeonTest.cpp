/*
 * Exercises the lava dungeon's floor rewards, growth fund and login data against a recorded api. A
 * claim made on the system either sends a request, which Sent lists, or is dropped by a local
 * check. Answer then delivers a reply, and the tests compare the model with it. Events and toasts
 * gather in a log that TakeLog empties, so each check covers what happened since the last one.
 */
#include "App/Runtime/Dungeons/LavaSecretDungeonCommands.h"
#include "tests/Runtime/Dungeons/GodWarDungeonFixture.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using Strings = std::vector<std::string>;
using Masks = std::map<std::int32_t, std::int32_t>;

class LavaSecretDungeonTest : public DungeonsTest {
protected:
    // The base set-up must run first, as it builds what the tests use. Taking the log afterwards
    // drops its entries, so the first check in a test sees only that test's events.
    void SetUp() override {
        DungeonsTest::SetUp();
        TakeLog();
    }
    // Writes the model directly, without a request or reply. The masks are replaced whole, keyed
    // by fund row, with bit 0 for the free part and bit 1 for the paid part. ReceivedRewards and
    // CurrLevel are left alone.
    void State(std::int32_t highest, bool bought = false, Masks masks = {}) {
        lavaModel->PassHighestLevel = highest;
        lavaModel->GrowthFundIsUnlock = bought;
        lavaModel->GrowthFundRewardState = std::move(masks);
    }
};

// Floor rewards go by the passed floor's number, the fund by the level id.
TEST_F(LavaSecretDungeonTest, FloorRewardsAndTheFundReachByDifferentMeasures) {
    // At 102 the floor number is 2, which opens reward 1 but not reward 2, while the fund compares
    // the id and opens rows 1 and 2. At 999 no floor reward opens, yet the id comparison opens all
    // three fund rows.
    struct Case {
        std::int32_t highest;
        bool rewardOpen, fundOpen;
        std::int32_t fundIndex;
        Strings sent;  // after claiming floor rewards 1 and 2 and fund rows 2 and 3
    };
    const Case cases[] = {
        {0,
         false,
         true,
         0,
         {"api/v1/LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward tokenid: 1 index: 0"}},
        {102,
         true,
         true,
         0,
         {"api/v1/LavaSecretDungeon/ReceiveReward Id: 1",
          "api/v1/LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward tokenid: 1 index: 0",
          "api/v1/LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward tokenid: 2 index: 0"}},
        {999,
         false,
         true,
         0,
         {"api/v1/LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward tokenid: 1 index: 0",
          "api/v1/LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward tokenid: 2 index: 0",
          "api/v1/LavaSecretDungeon/ReceiveLavaSecretDungeonGrowthFundReward tokenid: 3 index: 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        // The requests are never answered here, so without this the next case would also see the
        // earlier ones.
        lavaApi->calls.clear();
        State(c.highest);
        EXPECT_EQ(lava->HaveRewardCanReceive(), c.rewardOpen);
        EXPECT_EQ(lava->IsGrowthFundReward(), c.fundOpen);
        EXPECT_EQ(lava->GetToIndex(), c.fundIndex);
        // The command takes the same path to the api as a direct call: at 102 it sends the request
        // for Id 1.
        DungeonsArchitecture::Interface().SendCommand(ReceiveLavaSecretRewardCommand(1));
        lava->ReceiveReward(2);
        for (std::int32_t row : {1, 2, 3}) lava->ReceiveTokenReward(row, 0);
        // No expected list holds an index 1, so this claim must be stopped before the api in every
        // case.
        lava->ReceiveTokenReward(1, 1);  // paid, not bought
        EXPECT_EQ(Sent(lavaApi), c.sent);
    }
}

TEST_F(LavaSecretDungeonTest, FloorRewardReplyReplacesTheClaimedList) {
    State(103);
    lavaModel->ReceivedRewards = {1};
    // Reward 1 is already in the claimed list, so nothing is sent.
    lava->ReceiveReward(1);
    EXPECT_EQ(Sent(lavaApi), Strings{});

    lava->ReceiveReward(2);
    // A refusal changes neither the list nor the log, and it leaves the reward claimable: the same
    // claim is sent again below.
    Answer(lavaApi, Refused());
    EXPECT_EQ(lavaModel->ReceivedRewards, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(TakeLog(), Strings{});

    lava->ReceiveReward(2);
    auto reply = Ok();
    reply->mutable_receivelavasecretrewardresponse()->add_receivedrewards(3);
    reply->mutable_receivelavasecretrewardresponse()->add_receivedrewards(1);
    Answer(lavaApi, reply);
    // Reward 3 has no row, and stays: the list is the reply's.
    EXPECT_EQ(lavaModel->ReceivedRewards, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(TakeLog(), (Strings{"lava reward", "lava reward dot"}));
    // The reply left out reward 2, so it is still unclaimed and within reach at floor 103.
    EXPECT_TRUE(lava->HaveRewardCanReceive());

    // A success without its record leaves the claimed list.
    lava->ReceiveReward(2);
    Answer(lavaApi, Ok());
    EXPECT_EQ(lavaModel->ReceivedRewards, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(TakeLog(), Strings{});
}

// RewardState gives 1 for claimed, 0 for unclaimed and -1 for a paid part that is not bought,
// whatever its bit says. GetToIndex is the zero-based position of the first row with something
// left to claim, or the last row when there is none. In the last case mask 2 has only the paid
// bit, so the free part keeps the position at 0.
TEST_F(LavaSecretDungeonTest, RewardStateAndPosition) {
    struct Case {
        bool bought;
        Masks masks;
        std::int32_t free1, paid1, index;
    };
    const Case cases[] = {
        {false, {{1, 2}}, 0, -1, 0},                  // bit 1 set, but not bought
        {true, {{1, 3}, {2, 3}, {3, 3}}, 1, 1, 2},    // everything claimed: the last row
        {false, {{1, 1}, {2, 1}, {3, 1}}, 1, -1, 2},  // free parts count as done
        {true, {{1, 2}}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        State(103, c.bought, c.masks);
        EXPECT_EQ(lavaModel->RewardState(1, 0), c.free1);
        EXPECT_EQ(lavaModel->RewardState(1, 1), c.paid1);
        EXPECT_EQ(lava->GetToIndex(), c.index);
    }
    // A 32-bit mask has no bit 40, and shifting by that much would be undefined, so an index out
    // of range must read as unclaimed.
    EXPECT_EQ(lavaModel->RewardState(1, 40), 0);
}

TEST_F(LavaSecretDungeonTest, QuickClaimHoldsExactlyTheReplysPairs) {
    // At 0 only row 1 is within reach and its free part is taken, so the quick claim shows a toast
    // and logs no event.
    State(0, false, {{1, 1}});
    lava->QuickReceiveTokenReward();
    EXPECT_EQ(TakeLog(), Strings{"toast 没有奖励可以领取！"});

    State(103, false, {{1, 1}});
    lava->QuickReceiveTokenReward();
    auto reply = Ok();
    auto* states =
        reply->mutable_quickreceivelavasecretdungeongrowthfundrewardresponse()->mutable_tokenrewardstates();
    AddPair(states, 2, 1);
    // A second pair for row 2: the first one wins, so the mask stays 1 and is neither overwritten
    // nor merged to 3.
    AddPair(states, 2, 3);
    AddPair(states, 50, 1);  // no such row, kept all the same
    Answer(lavaApi, reply);
    // Row 1 was claimed before but is missing from the reply, so it is gone: the map is replaced,
    // not merged.
    EXPECT_EQ(lavaModel->GrowthFundRewardState, (Masks{{2, 1}, {50, 1}}));
    EXPECT_EQ(TakeLog(), (Strings{"lava fund claimed", "lava fund dot"}));

    // A success without its record leaves the claimed tiers.
    lava->QuickReceiveTokenReward();
    Answer(lavaApi, Ok());
    EXPECT_EQ(lavaModel->GrowthFundRewardState, (Masks{{2, 1}, {50, 1}}));
    EXPECT_EQ(TakeLog(), Strings{});

    // A single claim, unlike the quick one, updates just the row named in its reply and keeps the
    // others. The mask is stored as sent, paid bit included, although the fund is not bought.
    lava->ReceiveTokenReward(3, 0);
    reply = Ok();
    reply->mutable_receivelavasecretdungeongrowthfundrewardresponse()->set_growthrewardid(3);
    reply->mutable_receivelavasecretdungeongrowthfundrewardresponse()->set_growthrewardstate(3);
    Answer(lavaApi, reply);
    EXPECT_EQ(lavaModel->GrowthFundRewardState, (Masks{{2, 1}, {3, 3}, {50, 1}}));
}

TEST_F(LavaSecretDungeonTest, LoginWonFloorAndPurchase) {
    ::Server::GetLavaSecretDungeonDataResponse login;
    login.set_currlevel(102);
    login.set_passhighestlevel(101);
    login.add_receivedrewards(1);
    AddPair(login.mutable_growthfundrewardstate(), 1, 1);
    // The repeated key again keeps its first value, so row 1 ends with mask 1.
    AddPair(login.mutable_growthfundrewardstate(), 1, 3);
    lavaModel->LoadData(&login);
    EXPECT_EQ(lavaModel->GrowthFundRewardState, (Masks{{1, 1}}));
    EXPECT_EQ(lavaModel->HighestDungeonCfg()->DungeonID, 1);

    // A null result is ignored. The empty log also shows that loading the login data raised no
    // event.
    lavaModel->UpdateBattleResultData(nullptr);
    EXPECT_EQ(TakeLog(), Strings{});
    ::Server::LavaSecretDungeonChallengeResponse won;
    // Only the current level is set, so the highest level reads as the protobuf default 0. It is
    // stored as it comes, and PassHighestLevel drops from 101 to 0.
    won.set_currlevel(103);
    lavaModel->UpdateBattleResultData(&won);
    EXPECT_EQ(lavaModel->PassHighestLevel, 0);
    EXPECT_EQ(lavaModel->CurrLavaSecretDungeonCfg()->DungeonID, 3);
    EXPECT_EQ(TakeLog(), Strings{"lava fund dot"});

    ::Server::BuyLavaSecretDungeonGrowthFundResponse bought;
    bought.set_growthfundisunlock(true);
    // A reply of the other dungeon's type is ignored: the log below holds one pair of events,
    // which comes from the second call.
    lava->BuyLavaSecretDungeonGrowthFundReward(::Server::BuyGodwarDungeonGrowthFundRewardResponse());
    lava->BuyLavaSecretDungeonGrowthFundReward(bought);
    EXPECT_TRUE(lavaModel->RechargeTokenIsUnlock());
    EXPECT_EQ(TakeLog(), (Strings{"lava fund bought", "lava fund dot"}));
}

// Calls the api directly, past the system's checks, to pin each path and its fields. Challenge
// carries no floor. The null callbacks are fine here because no request is answered.
TEST_F(LavaSecretDungeonTest, RequestsCarryTheirFields) {
    LavaSecretDungeonApi& api = *lavaApi;
    const std::vector<std::int32_t> ids{4};
    api.ChangeCheats(ids, nullptr);
    api.ChangeSkills(ids, nullptr);
    api.Challenge(nullptr);
    api.QuickReceiveGrowthFund(nullptr);
    EXPECT_EQ(
        Sent(lavaApi),
        (Strings{"api/v1/LavaSecretDungeon/ChangeCheats Cheats: 4",
                 "api/v1/LavaSecretDungeon/ChangeSkills Skills: 4", "api/v1/LavaSecretDungeon/Challenge",
                 "api/v1/LavaSecretDungeon/QuickReceiveLavaSecretDungeonGrowthFundReward"}));
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
