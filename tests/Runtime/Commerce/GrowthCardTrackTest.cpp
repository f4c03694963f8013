/*
 * Drives the growth card system with hand-built server records and reads back the reward track,
 * the claimable flags and the stored cards. The track cases set the chapters passed and a card
 * list, then ask the system, so the result combines configured rows, progress and claim states.
 * The reply cases feed messages to the system's handlers, or push them through ApiManager, and
 * compare what the model holds and the order in which the log filled. System, model, chapters and
 * log are shared fixture state, so a case that reuses them sets or clears them between steps.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Net/ApiManager.h"
#include "tests/Runtime/Commerce/GrowthCardFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Ints = std::vector<std::int32_t>;

// The one claim, {1, true, false}, is for position 1 with the free side taken and the paid side
// open. It must surface on the middle item and nowhere else.
TEST_F(GrowthCardTest, TheTrackIsSortedByChapterAndCarriesEachPositionsState) {
    chapters->passed = 2;
    SetCards({Card(kSilver, true, true, {{1, true, false}})});
    const GrowthTrack track = system->GetGrowthItemDataByGrowthID(kSilver);
    ASSERT_EQ(track.Items.size(), 3u);
    Ints chaptersOf, indexes, free;
    for (const GrowthItemData& item : track.Items) {
        chaptersOf.push_back(item.PassChapter);
        // Index is the place after sorting, not the row's id: row 12 belongs to chapter 1 and so
        // gets index 0.
        indexes.push_back(item.Index);
        // Checked before LeftSimple[0] is read, as an empty list would make that access undefined.
        ASSERT_EQ(item.LeftSimple.size(), 1u);
        free.push_back(static_cast<std::int32_t>(item.LeftSimple[0].Num));
        EXPECT_EQ(item.GrowthCardId, kSilver);
        EXPECT_TRUE(item.IsBuy);
        ASSERT_EQ(item.RightSimple.size(), 2u);
        // The first paid reward is ten times the free one, so the row giving 12 free gives 120
        // here. A mix-up of rows or sides breaks the ratio.
        EXPECT_EQ(item.RightSimple[0].Num, item.LeftSimple[0].Num * 10);
    }
    EXPECT_EQ(chaptersOf, (Ints{1, 2, 3}));
    EXPECT_EQ(indexes, (Ints{0, 1, 2}));
    EXPECT_EQ(free, (Ints{12, 10, 11}));  // the rows' ids, in chapter order
    // Two chapters are passed, so chapters 1 and 2 are reached and 3 is not. The flag stays true
    // on item 1 although its free side is claimed: it tells that the milestone is reached, not
    // that something is left to take.
    EXPECT_TRUE(track.Items[0].IsCanGetReward);
    EXPECT_TRUE(track.Items[1].IsCanGetReward);
    EXPECT_FALSE(track.Items[2].IsCanGetReward);
    // A reached position without a claim record has an empty Status, which differs from a record
    // whose flags are false.
    EXPECT_FALSE(track.Items[0].Status.has_value());
    ASSERT_TRUE(track.Items[1].Status.has_value());
    EXPECT_TRUE(track.Items[1].FreeClaimed());
    EXPECT_FALSE(track.Items[1].PaidClaimed());
}

// CanClaim needs a reached position with an open free side or, on a bought card, an open paid
// side. Claims are given as position, free side, paid side.
TEST_F(GrowthCardTest, CanClaimAndScrollPositionFollowTheMilestonesClaimsAndPurchase) {
    const struct {
        const char* name;
        std::int32_t passed;
        bool bought;
        std::vector<Claim> claims;
        bool canClaim;
        // In these rows it is the first reached position without a claim record, or else the
        // highest position with one. An open paid side does not move it: the bought row with
        // position 1 open still expects 2.
        std::int32_t scroll;
    } cases[] = {
        {"nothing reached, nothing claimed", 0, true, {}, false, 0},
        {"the first reached and open", 1, false, {}, true, 0},
        {"the first reached unclaimed after a claimed one", 2, false, {{0, true, false}}, true, 1},
        {"all reached, two claimed", 3, false, {{0, true, false}, {1, true, false}}, true, 2},
        {"all reached and claimed: the last claimed",
         3,
         false,
         {{0, true, true}, {1, true, false}, {2, true, false}},
         false,
         2},
        {"not bought: the paid side never counts",
         3,
         false,
         {{0, true, false}, {1, true, false}, {2, true, false}},
         false,
         2},
        {"bought: an unclaimed paid side counts",
         3,
         true,
         {{0, true, true}, {1, true, false}, {2, true, true}},
         true,
         2},
        {"bought: claimed beyond the reached ones counts nothing",
         1,
         true,
         {{0, true, true}, {2, true, false}},
         false,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chapters->passed = c.passed;
        SetCards({Card(kSilver, true, c.bought, c.claims)});
        const GrowthTrack track = system->GetGrowthItemDataByGrowthID(kSilver);
        EXPECT_EQ(track.CanClaim, c.canClaim);
        EXPECT_EQ(track.ScrollPosition, c.scroll);
        // The card's own query must agree with the flag on its track, since both answer the same
        // question.
        EXPECT_EQ(system->GetIsCanReceivedById(kSilver), c.canClaim);
    }
}

TEST_F(GrowthCardTest, OnlyAnUnlockedCardWithARecordLightsItsDotOrItsTab) {
    // Every milestone is reached, so a false answer below comes from a missing record or a lock
    // and not from progress.
    chapters->passed = 3;
    EXPECT_FALSE(system->IsHasCard());
    EXPECT_FALSE(system->GetIsCanReceivedById(kSilver));
    EXPECT_FALSE(system->GetIsUnLock(0));
    SetCards({Card(kSilver, false, false), Card(kGold, true, false)});
    EXPECT_TRUE(system->IsHasCard());
    EXPECT_FALSE(system->GetIsCanReceivedById(kSilver));  // reached and open, but locked
    EXPECT_TRUE(system->GetIsCanReceivedById(kGold));
    // The argument is a position, not a card id: 0 goes with the locked silver card and 1 with the
    // open gold one. Positions 2 and -1 are out of range and must answer false.
    EXPECT_FALSE(system->GetIsUnLock(0));
    EXPECT_TRUE(system->GetIsUnLock(1));
    EXPECT_FALSE(system->GetIsUnLock(2));
    EXPECT_FALSE(system->GetIsUnLock(-1));
    SetCards({});
    EXPECT_FALSE(system->IsHasCard());
}

TEST_F(GrowthCardTest, AListReplacesEveryCardAndAClaimReplyReplacesOne) {
    // Silver comes twice, first not bought and then bought, to show which record survives.
    SetCards({Card(kSilver, true, false), Card(kGold, false, false), Card(kSilver, true, true)});
    // Three records still give one "list" and one "dot": the notices belong to the reply, not to
    // each card.
    EXPECT_EQ(log, (std::vector<std::string>{"list", "dot"}));
    ASSERT_NE(model->Find(kSilver), nullptr);
    EXPECT_TRUE(model->Find(kSilver)->isbuy());  // the later record of an id wins
    // Silver is left out on purpose; merging this list into the old one would keep it.
    SetCards({Card(kGold, true, false)});
    EXPECT_EQ(model->Find(kSilver), nullptr);

    log.clear();
    ::Server::GrowthReceiveRewardIndexResponse index;
    *index.mutable_growthcardinfodata() = Card(kSilver, true, true, {{0, true, false}});
    system->OnGrowthReceiveRewardIndexResponse(&index);
    ASSERT_NE(model->Find(kSilver), nullptr);  // added though the list lacked it
    EXPECT_EQ(model->Find(kSilver)->growthrewardliststatus_size(), 1);
    ::Server::GrowthReceiveRewardResponse all;
    *all.mutable_growthcardinfodata() = Card(kGold, true, true, {{0, true, true}});
    system->OnGrowthReceiveRewardResponse(&all);
    EXPECT_TRUE(model->Find(kGold)->isbuy());
    EXPECT_EQ(log, (std::vector<std::string>{"refresh", "dot", "refresh", "dot"}));

    // Another message type, or none, changes nothing.
    log.clear();
    // The handlers take any message and have to check its type themselves, so each gets the
    // other's kind here.
    system->OnGrowthReceiveRewardResponse(&index);
    system->OnGrowthCardDataResponse(&all);
    system->OnGrowthReceiveRewardIndexResponse(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(GrowthCardTest, AClaimReplyBeforeAnyListCreatesTheCards) {
    ::Server::GrowthReceiveRewardResponse all;
    *all.mutable_growthcardinfodata() = Card(kGold, true, false);
    // No list has been handled yet, so there is no card to replace and the handler has to store
    // the first one itself.
    system->OnGrowthReceiveRewardResponse(&all);
    EXPECT_TRUE(model->IsHasCard());
}

TEST_F(GrowthCardTest, AnAccountChangeStopsListeningAndLeavesTheCards) {
    auto push = std::make_shared<::Server::ServerMessage>();
    *push->mutable_growthcarddataresponse()->add_growthcardinfodatalist() = Card(kSilver, true, false);
    // Sent through ApiManager rather than to the handler, because the subscription is what this
    // case tests.
    Oru::App::ApiManager::SendProtoMsg(push);
    ASSERT_TRUE(system->IsHasCard());
    system->ClearData();
    EXPECT_TRUE(system->IsHasCard());
    auto none = std::make_shared<::Server::ServerMessage>();
    // Touching the field makes this a real reply with an empty list. A system still listening
    // would drop its cards on it, so keeping them proves that the handler did not run.
    none->mutable_growthcarddataresponse();
    Oru::App::ApiManager::SendProtoMsg(none);
    EXPECT_TRUE(system->IsHasCard()) << "the subscription has ended";
}

TEST_F(GrowthCardTest, BadRepliesAreKeptAsSentAndBounded) {
    // Both senders and the check use this builder, so the expected number of states comes from the
    // same record that was sent.
    const auto build = [](const Oru::Test::BadReply& c) {
        ::Server::GrowthCardInfoData card = Card(c.unknownId ? Oru::Test::kUnknownId : kSilver, true, true);
        // The states number entries times copies, with the copies of one entry side by side under
        // the same id: 3 entries and 2 copies give 0, 0, 1, 1, 2, 2 when count is 1.
        for (int e = 0; e < c.entries; ++e)
            for (int k = 0; k < c.copies; ++k) {
                auto* s = card.add_growthrewardliststatus();
                // Positions from the count: in range for the sound cases, far out of it for the others.
                s->set_rewardid(c.count == 1 ? e : Oru::Test::Narrow(c.count + e));
                s->set_freerewardstatus(true);
            }
        return card;
    };
    // The case's card whole, any id and every state as sent; the tier lookup skips a state of no tier.
    const auto check = [this, build](const Oru::Test::BadReply& c) -> std::string {
        const std::int32_t id = c.unknownId ? Oru::Test::kUnknownId : kSilver;
        const auto* card = model->Find(id);
        if (!card) return "card " + std::to_string(id) + " not kept";
        // Duplicated and out-of-range states count too; the model must not filter them.
        if (card->growthrewardliststatus_size() != build(c).growthrewardliststatus_size())
            return std::to_string(card->growthrewardliststatus_size()) + " states kept";
        if (model->GrowthCardDataDict->size() > static_cast<std::size_t>(Common::kReplyListLimit))
            return "an unbounded card table";
        (void)system->GetGrowthItemDataByGrowthID(kSilver);
        (void)system->GetGrowthItemDataByGrowthID(id);
        return {};
    };
    // Without a reset, a card kept from one case could satisfy the check of the next.
    const auto reset = [this] { model->Reset(); };
    Oru::Test::ExpectBadRepliesBounded({
        {"the card list",
         [&](const Oru::Test::BadReply& c) {
             ::Server::GrowthCardDataResponse r;
             // With 2 copies the list names the same card twice, and each of those already holds
             // its states twice.
             for (int k = 0; k < c.copies; ++k) *r.add_growthcardinfodatalist() = build(c);
             system->OnGrowthCardDataResponse(&r);
         },
         check, reset},
        {"a claim reply",
         [&](const Oru::Test::BadReply& c) {
             ::Server::GrowthReceiveRewardIndexResponse r;
             *r.mutable_growthcardinfodata() = build(c);
             system->OnGrowthReceiveRewardIndexResponse(&r);
         },
         check, reset},
    });
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
