/*
 * Checks the arena pass logic of ArenaSystem against an API that records requests and leaves the
 * replies to the test. A test sets the battle count and the claim masks on the model, calls the
 * system, then compares the recorded requests, toasts and event counts. Claims end in a kept
 * callback, so nothing is written until the test runs it with a reply; activation instead takes
 * its reply from a field that must be filled before the call. Pushed purchases enter the system
 * directly, with no request at all.
 */
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Arena/ArenaSystem.h"
#include "tests/Runtime/Arena/ArenaFixture.h"

namespace App::Runtime::Arena::Test {
namespace {

// Requests are logged as text, so a test can compare the whole sequence at once. There is a single
// callback slot: a second claim overwrites the first, so answer one before sending the next if
// both matter.
class TokenApi final : public ArenaApi {
public:
    void ReceiveArenaTokenReward(std::int32_t id, std::int32_t index, Oru::App::ReplyCallback cb) override {
        sent.push_back("receive " + std::to_string(id) + " " + std::to_string(index));
        pending = std::move(cb);
    }
    void QuickReceiveArenaTokenReward(Oru::App::ReplyCallback cb) override {
        sent.push_back("quick");
        pending = std::move(cb);
    }
    Vell::Task<Oru::App::ReplyPtr> ActiveArenaToken() override {
        sent.push_back("activate");
        // Hands back whatever the test put in activation beforehand; the body has no suspension
        // point of its own.
        co_return activation;
    }
    std::vector<std::string> sent;
    Oru::App::ReplyCallback pending;
    Oru::App::ReplyPtr activation;
};

class ArenaTokenTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        system = ArenaArchitecture::Interface().GetSystem<ArenaSystem>();
        auto recording = std::make_unique<TokenApi>();
        // The raw pointer is taken before the move gives ownership to the system. It is usable
        // only while the system keeps this API, so a test must not call SetApi again and go on
        // reading api.
        api = recording.get();
        system->SetApi(std::move(recording));
        system->Hooks.Toast = [this](const std::string& t) { toasts.push_back(t); };
        // Row id to claim mask, one bit per reward tier: bit 0 is the free reward, bit 1 the first
        // bought tier. Zero means nothing claimed.
        model->TokenRewardState = {{1, 0}, {2, 0}, {3, 0}};
        subs.push_back(ArenaArchitecture::Interface().RegisterEvent<ReceiveArenaTokenRewardEvent>(
            [this](const ReceiveArenaTokenRewardEvent&) { ++received; }));
        subs.push_back(ArenaArchitecture::Interface().RegisterEvent<BuyArenaTokenResponseEvent>(
            [this](const BuyArenaTokenResponseEvent&) { ++bought; }));
    }

    ArenaSystem* system = nullptr;
    TokenApi* api = nullptr;
    std::vector<std::string> toasts;
    int received = 0;
    int bought = 0;
};

TEST_F(ArenaTokenTest, PanelLevelRowAndTarget) {
    using P = ArenaSystem::TokenPanel;
    // The panel holds the number of rows reached, the zero-based row to show, and that row's
    // battle count (5, 10 and 20). The row is the first with an unclaimed reward in an open tier,
    // else the last one. With 12 battles and masks 1, 1, 0 that is row index 2, target 20; once
    // tier 1 is bought, mask 1 lacks bit 1, so it falls back to index 0, target 5.
    const struct {
        const char* what;
        std::int32_t count;
        std::map<std::int32_t, std::int32_t> masks;
        bool tier1;
        P panel;
    } cases[] = {
        {"no row reached", 0, {{1, 0}, {2, 0}, {3, 0}}, false, {0, 0, 5}},
        {"two reached, nothing claimed", 12, {{1, 0}, {2, 0}, {3, 0}}, false, {2, 0, 5}},
        {"first claimed", 12, {{1, 1}, {2, 0}, {3, 0}}, false, {2, 1, 10}},
        {"both reached ones claimed", 12, {{1, 1}, {2, 1}, {3, 0}}, false, {2, 2, 20}},
        {"a bought tier keeps the first row open", 12, {{1, 1}, {2, 1}, {3, 0}}, true, {2, 0, 5}},
        {"everything claimed", 30, {{1, 3}, {2, 3}, {3, 3}}, true, {3, 2, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model->TokenChallengeCount = c.count;
        model->TokenRewardState = c.masks;
        model->Token1IsUnlock = c.tier1;
        EXPECT_EQ(system->GetLevelAndToIndexAndPrecess(), c.panel);
    }
}

TEST_F(ArenaTokenTest, OneClaimIsSentOnlyWhenPossible) {
    // Twelve battles reach the rows at 5 and 10 but not the one at 20, which is why row 3 is
    // refused. Each refusal is silent: neither a request nor a toast.
    model->TokenChallengeCount = 12;
    system->ReceiveTokenReward(3, 0);  // not reached
    system->ReceiveTokenReward(1, 1);  // tier 1 not bought
    system->ReceiveTokenReward(9, 0);  // no row
    model->TokenRewardState[2] = 1;
    system->ReceiveTokenReward(2, 0);  // claimed
    EXPECT_TRUE(api->sent.empty());
    EXPECT_TRUE(toasts.empty());

    system->ReceiveTokenReward(1, 0);
    ASSERT_EQ(api->sent, std::vector<std::string>{"receive 1 0"});
    auto ok = std::make_shared<::Server::ServerMessage>();
    ok->mutable_receivearenatokenrewardresponse()->set_tokenrewardid(1);
    ok->mutable_receivearenatokenrewardresponse()->set_tokenrewardstate(1);
    // Cleared here so that the 1 expected below counts only what the reply causes, not earlier
    // changes.
    tokenDots = 0;
    api->pending(ok);
    EXPECT_EQ(model->TokenRewardState.at(1), 1);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(tokenDots, 1);
    // A reward index of no tier is the server's to refuse.
    api->sent.clear();
    system->ReceiveTokenReward(1, 5);
    EXPECT_EQ(api->sent, std::vector<std::string>{"receive 1 5"});
}

TEST_F(ArenaTokenTest, ClaimAllNeedsSomethingToClaimAndAFailedReplyWritesNothing) {
    // Three battles are short of the first row's five, so the system answers with a toast and
    // sends nothing.
    model->TokenChallengeCount = 3;
    system->QuickReceiveTokenReward();
    EXPECT_EQ(toasts, std::vector<std::string>{"没有奖励可以领取！"});
    EXPECT_TRUE(api->sent.empty());

    model->TokenChallengeCount = 12;
    system->QuickReceiveTokenReward();
    ASSERT_EQ(api->sent, std::vector<std::string>{"quick"});
    auto refused = std::make_shared<::Server::ServerMessage>();
    refused->mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    // The refused reply still carries a claimed state for row 1. Without that body the mask would
    // stay 0 anyway, and the check that the error code blocks the write would prove nothing.
    refused->mutable_quickreceivearenatokenrewardresponse()->add_tokenrewardstates()->set_key(1);
    refused->mutable_quickreceivearenatokenrewardresponse()->mutable_tokenrewardstates(0)->set_value(1);
    api->pending(refused);
    EXPECT_EQ(model->TokenRewardState.at(1), 0);
    EXPECT_EQ(received, 0);
}

// A row is reached at its battle count itself: at 5 battles row 1 is open,
// so the dot's query is on and the quick claim goes out; at 4 neither.
TEST_F(ArenaTokenTest, TheFirstRowIsClaimableAtExactlyItsBattleCount) {
    model->TokenChallengeCount = 4;
    EXPECT_FALSE(system->IsArenaTokenReward());
    model->TokenChallengeCount = 5;
    EXPECT_TRUE(system->IsArenaTokenReward());
    system->QuickReceiveTokenReward();
    EXPECT_EQ(api->sent, std::vector<std::string>{"quick"});
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ArenaTokenTest, PushedPurchaseUnlocksItsTierAndIgnoresOtherMessages) {
    tokenDots = 0;
    // The handler accepts any message type, so an unrelated one must pass through without an event
    // or a dot update; the dot count of 1 at the end covers both calls.
    system->BuyArenaToken(::Server::TestPowerResponse());
    EXPECT_EQ(bought, 0);
    ::Server::BuyArenaTokenResponse r;
    // The index is zero-based over the bought tiers: 1 unlocks Token2IsUnlock and leaves
    // Token1IsUnlock alone.
    r.set_tokenrewardindex(1);
    system->BuyArenaToken(r);
    EXPECT_FALSE(model->Token1IsUnlock);
    EXPECT_TRUE(model->Token2IsUnlock);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(tokenDots, 1);
}

TEST_F(ArenaTokenTest, ActivationIsSentUntilItSucceeds) {
    auto failed = std::make_shared<::Server::ServerMessage>();
    failed->mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    api->activation = failed;
    // IsSucceeded tells that the task ran to its end, not that the server agreed: it holds for the
    // refused reply too. The outcome has to be read from IsActiveToken.
    EXPECT_TRUE(system->ActiveArenaToken().IsSucceeded());
    EXPECT_FALSE(model->IsActiveToken);

    auto ok = std::make_shared<::Server::ServerMessage>();
    ok->mutable_activearenatokenresponse()->set_isactivetoken(true);
    ok->mutable_activearenatokenresponse()->set_tokenendtime(kMonday + kDay);
    api->activation = ok;
    EXPECT_TRUE(system->ActiveArenaToken().IsSucceeded());
    // The third call sends nothing because the pass is active by now, hence two entries in sent
    // for three calls.
    EXPECT_TRUE(system->ActiveArenaToken().IsSucceeded());
    EXPECT_TRUE(model->IsActiveToken);
    EXPECT_EQ(model->GetTokenEndTime(), ArenaModel::LocalTimeOf(kMonday + kDay));
    EXPECT_EQ(api->sent, (std::vector<std::string>{"activate", "activate"}));
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
