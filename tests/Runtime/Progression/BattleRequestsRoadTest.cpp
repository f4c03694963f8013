/*
 * Checks three requests a player makes around a battle: doubling a result's reward, switching
 * double speed and paying for a shop roll. The same requests go out by two roads. Calls through
 * the combat system or the running battle take the game's own path, while calls straight through
 * CombatApi expose the reply's error code and can ask for things that path would hold back.
 * Replies arrive later, so each step waits with Until or Answered before it compares codes and
 * item counts, and a count read too early would prove nothing.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "tests/Runtime/Progression/BattleRunFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Progression::Test {
namespace {

constexpr std::int32_t kGold = 100001, kBadge = 100003;

using Codes = std::vector<std::int32_t>;

CombatPrepareSystem* Combat() {
    return GameArchitecture::Interface().GetSystem<CombatPrepareSystem>();
}

// The client's view of the player's cards.
struct FakeCards : Common::ICardStateQueries {
    // Starts true, so a test that registers this unchanged gives the client a permanent card
    // whatever the server has stored.
    bool permanent = true;
    bool IsHavePermanentCard() const override { return permanent; }
    bool IsHaveMonthCard() const override { return false; }
};

class BattleRequestsRoadTest : public ProgressionFixture {
protected:
    // Admits chapter 1 and reports its result after `seconds`.
    ::Server::CommonReward PlayChapterOne(std::int32_t seconds) {
        std::int32_t admitted = 0;
        Combat()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. A
        // refused admission is therefore recorded and the function still goes on to report a
        // result.
        EXPECT_TRUE(Until([&] { return admitted == 1; }));
        now += seconds;
        ::Server::CommonReward listed;
        // Kept apart from the reward so that a refused or missing reply also ends the wait. The
        // list then stays empty and GoldOf makes 0 of it, which the caller's check for a win above
        // 0 catches.
        bool done = false;
        api.ChapterChallengeResult(1, true, seconds, 0, [&](const Oru::App::ReplyPtr& r) {
            done = true;
            if (r && r->result().errcode() == 0) listed = r->commonreward();
        });
        EXPECT_TRUE(Until([&] { return done; }));
        return listed;
    }
    // The callback keeps a reference to `codes`, so the vector must outlive every reply still to
    // come. A null reply is stored as 99, which lets a wait on the number of codes finish and
    // leaves the comparison of codes to fail.
    void Record(Codes& codes) {
        recorder = [&codes](const Oru::App::ReplyPtr& r) { codes.push_back(r ? r->result().errcode() : 99); };
    }
    static std::int64_t GoldOf(const ::Server::CommonReward& reward) {
        std::int64_t gold = 0;
        // Gold may be spread over several entries: 30 and 20 count as 50.
        for (const auto& i : reward.items())
            if (i.id() == kGold) gold += i.num();
        return gold;
    }

    BattleModes::CombatApi api;
    Oru::App::ReplyCallback recorder;
};

// The result screen's double: the battle's drops paid once more, once, and
// only after a result.
TEST_F(BattleRequestsRoadTest, TheResultsDoubleRewardIsPaidOncePerResult) {
    Login();
    Codes codes;
    Record(codes);
    api.BattleDoubleReward(recorder);
    ASSERT_TRUE(Until([&] { return codes.size() == 1; }));
    EXPECT_EQ(codes.back(), ::Oru::ErrorCode_TimesLimit) << "no result yet";

    const std::int64_t gold = Count(kGold);
    const std::int64_t won = GoldOf(PlayChapterOne(185));
    ASSERT_GT(won, 0);
    // The result itself has already paid the drops once, so the double is measured from gold +
    // won.
    ASSERT_EQ(Count(kGold), gold + won);
    int doubled = 0;
    // Both calls are made before an answer is awaited, as two quick taps would be. With 500 won
    // the count must end at gold + 1000; a second payment would make it gold + 1500.
    Combat()->BattleDoubleReward([&] { ++doubled; });
    Combat()->BattleDoubleReward([&] { ++doubled; });
    ASSERT_TRUE(Answered());
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(Count(kGold), gold + 2 * won);

    // A new battle's challenge closes the last result's offer.
    PlayChapterOne(30);
    // Read after the second result has paid its own drops and with its double still unclaimed. The
    // refusal below therefore comes from the new challenge, not from an offer already used up.
    const std::int64_t before = Count(kGold);
    std::int32_t admitted = 0;
    Combat()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Until([&] { return admitted == 1; }));
    api.BattleDoubleReward(recorder);
    ASSERT_TRUE(Until([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes.back(), ::Oru::ErrorCode_TimesLimit);
    EXPECT_EQ(Count(kGold), before);
}

// The speed button toggles the stored choice once the server has agreed;
// the server agrees to double speed only for a permanent card's owner.
TEST_F(BattleRequestsRoadTest, DoubleSpeedIsTheCardOwnersAndEachReplyTogglesTheChoice) {
    // The server's store and the client's view hold the card separately, so the test sets up both.
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::GetCardDataResponse cards;
        cards.set_ishavepermanentcard(true);
        store.SaveRecord(userId, "card", cards.SerializeAsString());
    };
    Login();
    GameArchitecture::Interface().RegisterUtility<Common::ICardStateQueries>(std::make_shared<FakeCards>());
    std::vector<bool> events;
    auto sub = GameArchitecture::Interface().RegisterEvent<BattleModes::SetDoubleSpeedBattleEvent>(
        [&](const BattleModes::SetDoubleSpeedBattleEvent& e) { events.push_back(e.IsDoubleSpeedBattle); });
    Combat()->SetDoubleSpeedBattle(nullptr);
    // The first answer must be in before the second call, which then starts from the changed
    // choice: off to on, then on to off.
    ASSERT_TRUE(Answered());
    Combat()->SetDoubleSpeedBattle(nullptr);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(GameArchitecture::Interface().GetModel<CombatPrepareModel>()->IsDoubleSpeedBattle);
}

TEST_F(BattleRequestsRoadTest, WithoutTheCardTheServerRefusesDoubleSpeedButNotNormalSpeed) {
    Login();
    // The client believes in a card the server does not know of.
    GameArchitecture::Interface().RegisterUtility<Common::ICardStateQueries>(std::make_shared<FakeCards>());
    int toggled = 0;
    Combat()->SetDoubleSpeedBattle([&] { ++toggled; });
    ASSERT_TRUE(Answered());
    EXPECT_EQ(toggled, 0);
    EXPECT_FALSE(GameArchitecture::Interface().GetModel<CombatPrepareModel>()->IsDoubleSpeedBattle);
    Codes codes;
    Record(codes);
    // Sent through the API because the system's call toggles: with the stored choice still off it
    // would ask for double speed again, never for normal speed.
    api.SetDoubleSpeedBattle(false, recorder);
    ASSERT_TRUE(Until([&] { return codes.size() == 1; }));
    EXPECT_EQ(codes, Codes{::Oru::ErrorCode_Success});
}

// The in-battle shop's paid roll, in a real chapter battle.
class ShopRefreshRoadTest : public BattleRunFixture {
protected:
    // The hook has to be in place before the base SetUp, because that is where the login happens.
    void SetUp() override {
        // One roll's price (10 badges) and a little more.
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            store.Grant(userId, {{kBadge, 15}});
        };
        BattleRunFixture::SetUp();
    }
};

TEST_F(ShopRefreshRoadTest, APaidRollIsChargedOnTheServerAndRefusedWithoutTheBadges) {
    BattleModes::CombatApi api;
    Codes codes;
    const auto record = [&](const Oru::App::ReplyPtr& r) { codes.push_back(r ? r->result().errcode() : 99); };
    // Item and price are the right ones here, so the refusal can only be about the missing battle.
    api.BattleShopRefresh(kBadge, 10, record);
    ASSERT_TRUE(Until([&] { return codes.size() == 1; }));
    EXPECT_EQ(codes.back(), ::Oru::ErrorCode_Fail) << "no battle is running";
    ASSERT_EQ(Count(kBadge), 15);

    std::int32_t admitted = 0;
    Combat()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
    ASSERT_TRUE(Until([&] { return admitted == 1; }));
    System::ChapterBattleSystem& mode = Enter();
    // The fixture's run levels need 50 each, so 60 is enough for one level and not for two.
    mode.OnBattleExpChange({60});
    // The count is copied once before the loop, since the rolls themselves use it up. A free roll
    // is complete as soon as the call returns, without a wait.
    for (int free = mode.FreeRefreshCheatsAndSkillNum(); free > 0; --free) {
        const Vell::Task<bool> roll = mode.RefreshShopCheats(true);
        ASSERT_TRUE(roll.IsCompleted() && roll.Result());
    }
    ASSERT_EQ(Count(kBadge), 15) << "free rolls cost nothing";
    ASSERT_EQ(mode.GetShopRefreshCost(BattleModes::RefreshShopType::Cheats)->Num, 10);

    // Unlike a free roll, this one is waited for. It takes 10 of the 15 badges and leaves 5.
    const Vell::Task<bool> paid = mode.RefreshShopCheats(true);
    ASSERT_TRUE(Until([&] { return paid.IsCompleted(); }));
    EXPECT_TRUE(paid.Result());
    EXPECT_EQ(Count(kBadge), 5);

    int short_ = 0;
    auto sub = GameArchitecture::Interface().RegisterEvent<Battle::ShopRefreshResNotEnoughEvent>(
        [&](const Battle::ShopRefreshResNotEnoughEvent&) { ++short_; });
    // With 5 badges left the roll is refused within the call itself: the task is already complete,
    // and the event is the sign a screen can react to.
    const Vell::Task<bool> refused = mode.RefreshShopSkill(true);
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(short_, 1);

    // What the client would not send, the server refuses too, taking nothing.
    codes.clear();
    api.BattleShopRefresh(kBadge, 10, record);  // the price, without the badges
    api.BattleShopRefresh(kBadge, 1, record);   // not the price
    api.BattleShopRefresh(kGold, 10, record);   // not the price's item
    ASSERT_TRUE(Until([&] { return codes.size() == 3; }));
    // The three requests go out without a wait between them, and their codes are expected in the
    // order sent. Only the first names the right item and price, so only it gets as far as the
    // lack of badges.
    EXPECT_EQ(codes, (Codes{::Oru::ErrorCode_LackItems, ::Oru::ErrorCode_Fail, ::Oru::ErrorCode_Fail}));
    EXPECT_EQ(Count(kBadge), 5);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
