/*
 * Feeds hand-made server replies to the push gift system and checks what comes out: the records it
 * keeps, the popups it queues and opens, the requests it sends and the events it raises. Apply is
 * the way in, and a popup queued by a reply opens on a later frame, so checks made before Frames
 * see the queue as the reply left it. The table-driven tests run their cases against one system,
 * so they clear the recorded output between cases and put back the game state they changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "App/Runtime/Common/PushGiftQueries.h"
#include "tests/Runtime/Commerce/PushGiftFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Ids = std::vector<std::int32_t>;
constexpr const char* kCheckProp = "api/v1/PushGift/PushGiftCheckProp";
constexpr const char* kCheckLogin = "api/v1/PushGift/PushGiftCheckLogin";

TEST_F(PushGiftTest, ARebuildKeepsOneRecordPerGiftAndSkipsWhatItCannotKeep) {
    int refreshes = 0;
    auto sub = PushGiftArchitecture::Interface().RegisterEvent<Common::RefreshPushGiftEvent>(
        [&](const Common::RefreshPushGiftEvent&) { ++refreshes; });
    // Gold is missing from the result on two counts: its first entry has NaN as its time, and its
    // second comes after the unknown id 99, where reading stops. Hero merges to popup true from
    // the first entry, with bought, count 2 and the time kNow + 10 from the second.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A gift twice (the popup flag of either counts, the rest is the later entry's), a time
    // that is no time, a negative count kept as sent, and an unknown gift that ends the list.
    Apply({{.id = kHeroGift, .popup = true, .count = 1},
           {.id = kGoldGift, .activated = nan},
           {.id = kDailyGift, .count = -5},
           {.id = kHeroGift, .activated = kNow + 10, .popup = false, .bought = true, .count = 2},
           {.id = 99},
           {.id = kGoldGift}});
    EXPECT_EQ(GiftIds(), (Ids{kHeroGift, kDailyGift}));
    const PushGiftDataInfo* hero = Record(kHeroGift);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsNeedPopup);
    EXPECT_TRUE(hero->IsBuy);
    EXPECT_EQ(hero->Count, 2);
    EXPECT_DOUBLE_EQ(hero->EndTime, kNow + 10 + kGiftDuration);
    EXPECT_EQ(Record(kDailyGift)->Count, -5);
    // Six entries raise one event: the refresh belongs to the reply as a whole, not to a record.
    EXPECT_EQ(refreshes, 1);

    // Each reply is the whole list: what it leaves out is gone.
    Apply({{.id = kGoldGift}});
    EXPECT_EQ(GiftIds(), (Ids{kGoldGift}));

    // A huge reply of repeated ids still makes one record per gift.
    std::vector<GiftEntry> many;
    // The ids cycle through 1 to 4, so each comes 25,000 times. An activation of 1e300 is far
    // outside real time but still finite, and adding the gift's duration must leave it finite.
    for (int i = 0; i < 100'000; ++i) many.push_back({.id = 1 + i % 4, .activated = 1e300});
    Apply(many);
    EXPECT_EQ(GiftIds(), (Ids{kHeroGift, kGoldGift, kDailyGift}));
    EXPECT_TRUE(std::isfinite(Record(kHeroGift)->EndTime));
    // The handler refers to the local counter, so it has to be gone before the counter goes out of
    // scope.
    sub->Unregister();
}

// No frame runs here, so nothing leaves the queue. The first reply adds hero (1); the second adds
// hero again and gold (3). Queue entries are not merged by gift, unlike the records.
TEST_F(PushGiftTest, AGiftIsQueuedAgainByEveryReplyThatFlagsIt) {
    Apply({{.id = kHeroGift, .popup = true}, {.id = kGoldGift}});
    EXPECT_EQ(system->QueuedPopups(), 1u);
    Apply({{.id = kHeroGift, .popup = true}, {.id = kGoldGift, .popup = true}});
    EXPECT_EQ(system->QueuedPopups(), 3u);
}

TEST_F(PushGiftTest, TheItemCheckSendsOnlyItemsWhoseOfferIsNotOnNow) {
    struct Case {
        const char* name;
        std::vector<GiftEntry> state;
        Ids asked, expected;
    };
    // Item 42 belongs to no gift and is never sent. In "ended" the gift's end time is exactly
    // kNow, which this check already takes as over. The last case mixes the three outcomes: hero's
    // item is on offer, 42 is unknown, and gold's item alone goes out.
    const std::vector<Case> cases = {
        {"no gift offers the item", {}, {42}, {}},
        {"offered now", {{.id = kHeroGift}}, {kHeroItem}, {}},
        {"bought", {{.id = kHeroGift, .bought = true}}, {kHeroItem}, {kHeroItem}},
        {"ended", {{.id = kHeroGift, .activated = kNow - kGiftDuration}}, {kHeroItem}, {kHeroItem}},
        {"never offered", {}, {kHeroItem}, {kHeroItem}},
        {"a failing id does not stop the next", {{.id = kHeroGift}}, {kHeroItem, 42, kGoldItem}, {kGoldItem}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.state);
        // Leaves only what the call below sends, so that the size check cannot count an earlier
        // case's request.
        sent.clear();
        // The request must go out within the call itself, because it is checked before a frame
        // runs. The task is kept so that its end can be watched.
        Vell::Task<void> check = system->PushGiftCheckProp(c.asked);
        if (c.expected.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].path, kCheckProp);
            EXPECT_EQ(sent[0].items, c.expected);
            EXPECT_FALSE(sent[0].callback) << "the answer comes through the reply subscription";
        }
        // Whether or not it sent, the check ends after its wait of game time, not on an answer.
        Frames(3, 0.02f);
        // Three frames of 0.02 come to 0.06 and the task is still waiting; four more bring it to
        // 0.14 and it is done. The length of the wait must stay between these two.
        EXPECT_FALSE(check.IsCompleted());
        Frames(4, 0.02f);
        EXPECT_TRUE(check.IsCompleted());
    }
}

TEST_F(PushGiftTest, TheDailyCheckAsksWhileTheDailyGiftIsNotOnOffer) {
    struct Case {
        const char* name;
        std::vector<GiftEntry> state;
        bool asks;
    };
    // The last two cases sit on either side of the end. Activated 43,200 seconds before kNow, the
    // gift ends at kNow and still counts as on offer; one second earlier it is over and the check
    // asks. The item check above draws this line differently and takes a gift ending at kNow as
    // over.
    const std::vector<Case> cases = {
        {"never offered", {}, true},
        {"on offer", {{.id = kDailyGift}}, false},
        {"bought", {{.id = kDailyGift, .bought = true}}, true},
        {"ended", {{.id = kDailyGift, .activated = kNow - 43200 - 1}}, true},
        {"ending this second still counts", {{.id = kDailyGift, .activated = kNow - 43200}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.state);
        sent.clear();
        system->PushGiftCheckLogin();
        ASSERT_EQ(sent.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(sent[0].path, kCheckLogin);
        }
    }
}

TEST_F(PushGiftTest, APopupStartsOnlyWhenTheGameIsIdle) {
    // The defaults describe an idle game, so a row names just the condition that it changes, and a
    // failure points at that one condition.
    struct Case {
        const char* name;
        bool canPay = true, audit = true, lock = false, guide = false;
        // Three states: true for a frame that is ready, false for one still starting, and no value
        // for no frame at all. The false state makes a popup wait and has its own test below.
        std::optional<bool> frame = true;
        int held = 0;
        bool starts;
    };
    const std::vector<Case> cases = {
        {.name = "idle", .starts = true},
        {.name = "payments not allowed", .canPay = false, .starts = false},
        {.name = "review not passed", .audit = false, .starts = false},
        {.name = "function-unlock popup", .lock = true, .starts = false},
        {.name = "guide showing", .guide = true, .starts = false},
        {.name = "no common frame", .frame = std::nullopt, .starts = false},
        {.name = "held back", .held = 1, .starts = false},
    };
    // Counts up so that no two cases send the same activation time: kNow + 1 in the first, kNow +
    // 7 in the last.
    int activation = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canPay = c.canPay;
        auditPassed = c.audit;
        functionLock = c.lock;
        guide = c.guide;
        frame = c.frame;
        // The hold is placed before the reply, so it is already in force when the gift is queued.
        for (int i = 0; i < c.held; ++i) system->AddStopPopupNum();
        Apply({{.id = kHeroGift, .activated = static_cast<double>(kNow + ++activation), .popup = true}});
        Frames(2);
        EXPECT_EQ(opened.size(), c.starts ? 1u : 0u);
        EXPECT_EQ(system->IsPopupIng(), c.starts);
        EXPECT_EQ(system->QueuedPopups(), c.starts ? 0u : 1u) << "a start that cannot run stays queued";
        EXPECT_EQ(system->IsHasNewGift(), c.starts);
        EXPECT_EQ(redEvents, c.starts ? 1 : 0);
        // Let the queue drain before the next case.
        for (int i = 0; i < c.held; ++i) system->ReducePopupNum();
        canPay = auditPassed = true;
        functionLock = guide = false;
        frame = true;
        Frames(2);
        system->EndPopup();
        system->SetStatus(false);
        opened.clear();
        redEvents = 0;
    }
}

TEST_F(PushGiftTest, APopupWaitsForTheCommonFrameToFinishItsStart) {
    // The frame exists but is not ready, so the start passes its other conditions and then waits.
    // Payments are turned off during that wait, and the popup still opens one frame after the
    // frame is ready: the conditions are not read a second time.
    frame = false;
    Apply({{.id = kHeroGift, .popup = true}});
    Frames(5);
    EXPECT_TRUE(opened.empty());
    // Nothing else is checked while it waits.
    canPay = false;
    frame = true;
    Frames(1);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PushGiftTest, EveryHoldNeedsItsRelease) {
    // A release without a hold must leave the count at 0. If it went to -1, the two holds below
    // would add up to 1, and the first release would already let the popup open.
    system->ReducePopupNum();
    EXPECT_EQ(system->NeedStopPopupNum(), 0);
    system->AddStopPopupNum();
    system->AddStopPopupNum();
    Apply({{.id = kHeroGift, .popup = true}});
    system->ReducePopupNum();
    Frames(2);
    EXPECT_TRUE(opened.empty());
    system->ReducePopupNum();
    Frames(2);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PushGiftTest, AFollowUpStepWaitsUntilTheLastPopupCloses) {
    int ran = 0;
    // Nothing to pop up: the step runs at once rather than wait for a popup that never comes.
    EXPECT_FALSE(system->HasPopupGifts());
    system->AddPopupCallBack([&] { ++ran; });
    EXPECT_EQ(ran, 1);

    Apply({{.id = kHeroGift, .popup = true}, {.id = kGoldGift, .popup = true}});
    EXPECT_TRUE(system->HasPopupGifts());
    // Hero and gold are queued, so this step is stored. Closing hero must not run it, since gold
    // is still to come; closing gold does, and the extra EndPopup finds nothing left to run.
    system->AddPopupCallBack([&] { ++ran; });
    Frames(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->GiftId, kHeroGift);
    system->EndPopup();
    EXPECT_EQ(ran, 1) << "another popup is queued";
    Frames(2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(system->HasPopupGifts()) << "one is showing";
    system->EndPopup();
    EXPECT_EQ(ran, 2);
    system->EndPopup();
    EXPECT_EQ(ran, 2) << "the step runs once";

    // Where no popup may show, queued gifts keep nothing waiting.
    canPay = false;
    Apply({{.id = kHeroGift, .activated = kNow + 1, .popup = true}});
    // The gift is flagged and new, yet the answer is false because payments are off. A step stored
    // here would wait for a popup that cannot open, so it runs at once.
    EXPECT_FALSE(system->HasPopupGifts());
    system->AddPopupCallBack([&] { ++ran; });
    EXPECT_EQ(ran, 3);
}

TEST_F(PushGiftTest, TheListAndTheEntryAgreeOnWhatIsOnOffer) {
    Apply({{.id = kHeroGift, .activated = kNow - kGiftDuration},  // ends now
           {.id = kGoldGift, .activated = kNow - 100},
           {.id = kDailyGift, .bought = true}});
    const std::vector<PushGiftDataInfo> list = system->GetGiftDataList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].GiftId, kGoldGift);
    // Called without a time, this query still returns a gift whose end equals the current time, so
    // hero comes back although the list above has left it out. Daily is bought and is in neither
    // answer.
    const PushGiftDataInfo* first = system->GetMinTimeNoEndPackGift();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GiftId, kHeroGift);
    // The main screen's entry reads one clock reading, so a gift ending at it is over.
    const auto pack = static_cast<Common::IPushGiftPackQueries*>(system)->GetMinTimeNoEndPackGift(kNow);
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->id, kGoldGift);
}

TEST_F(PushGiftTest, AnAccountChangeDropsEveryPendingPopup) {
    Apply({{.id = kHeroGift, .popup = true}, {.id = kGoldGift, .popup = true}});
    system->AddStopPopupNum();
    system->SetStatus(true);
    // Clearing has to reset the hold count along with the queue; a hold left over would keep back
    // the next account's popups.
    system->ClearData();
    EXPECT_EQ(system->QueuedPopups(), 0u);
    EXPECT_EQ(system->NeedStopPopupNum(), 0);
    EXPECT_FALSE(system->IsHasNewGift());
    EXPECT_TRUE(GiftIds().empty());
    // With the hold gone, only the emptied queue keeps a popup from opening in these frames.
    Frames(3);
    EXPECT_TRUE(opened.empty());
}

TEST_F(PushGiftTest, IdleFramesAllocateNothing) {
    Apply({{.id = kHeroGift}});
    // Warm-up frames, so that one-time allocations fall outside the 120 that are measured.
    Frames(10);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0);
    // Held back with a popup queued.
    system->AddStopPopupNum();
    Apply({{.id = kGoldGift, .popup = true}});
    // The queued popup is looked at again while it is held, and that repeated look must not
    // allocate either.
    Frames(10);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0);
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
