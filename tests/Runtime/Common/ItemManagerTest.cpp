/*
 * Drives the item bag through login lists, pushed updates, listeners, rewards, item display and an
 * account switch, and compares what it reports with plain text lines. The fixture writes bag
 * events and hook calls into one list and the tracked statistics into another, so both content and
 * order can be checked. Most tests fill the bag directly through Login and Push; the last one
 * starts it for real and sends its updates through the API manager. Within a test the steps share
 * one bag, so later expectations build on earlier counts.
 */
#include <gtest/gtest.h>

#include <map>

#include "App/Config/ConfigManager.h"
#include "App/Config/SchemaInfo.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "tests/Config/ConfigFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Common {
namespace {

using Oru::Core::EventSystems::TypeEventSystem;

using ConfigTest::ItemRow;
using ConfigTest::TablesWithItems;

::App::ItemInfoData Record(int id, std::int64_t num, const std::string& flag = "",
                           const std::string& reason = "") {
    ::App::ItemInfoData r;
    r.set_id(id);
    r.set_num(num);
    r.set_flag(flag);
    r.set_reason(reason);
    return r;
}

// Flattens each tracked event into one line, the name followed by " key=value" for each property
// in the order the container yields them. Strings and 64-bit integers are written out; a value of
// another type leaves nothing after the equals sign. The lines go into the caller's vector, which
// must outlive this provider.
class RecordingTrack final : public Oru::App::Stats::IStats {
public:
    explicit RecordingTrack(std::vector<std::string>& out) : out_(out) {}
    void Track(std::string_view name, const Oru::App::Stats::StatsProperties* p) override {
        std::string line(name);
        for (const auto& [k, v] : *p) {
            line += " " + k + "=";
            if (const auto* s = std::get_if<std::string>(&v)) line += *s;
            if (const auto* n = std::get_if<std::int64_t>(&v)) line += std::to_string(*n);
        }
        out_.push_back(line);
    }

private:
    std::vector<std::string>& out_;
};

constexpr int kGold = 98, kStick = 95, kGoldGuaJi = 89, kEquip = 6;

class ItemBagTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 1001 and 1005 share the flag Gold, to show which one gets the entry. 1003 and 1004
        // differ only in their id and last column, and the push test expects them to be tracked as
        // "item" and "other". 1007 alone has the type for which a show action is registered.
        Oru::App::Config::ConfigManager::SetTables(TablesWithItems({
            {1001, "Gold", kGold},
            {1002, "Stick", kStick},
            {1003, "", 1, 0},
            {1004, "", 1, 2},
            {1005, "Gold", kGold},  // a second item with a flag already filed
            {1006, "GoldGuaJi", kGoldGuaJi},
            {1007, "", kEquip},
        }));
        auto stats = Oru::App::Stats::StatsService::Instance();
        stats->AddProvider(std::make_unique<RecordingTrack>(tracks));
        stats->Startup().Forget();
        subs.push_back(TypeEventSystem::Global().Register<ChangeItemDataCountEvent>(
            [this](const ChangeItemDataCountEvent& e) {
                // The bag is read while the event is being handled. A line such as "count:1001+50
                // bag=100" therefore shows that the event goes out before the new count of 150 is
                // stored.
                events.push_back("count:" + std::to_string(e.itemData.ItemId) + (e.IsAdd ? "+" : "-") +
                                 std::to_string(e.OffsetCount) +
                                 " bag=" + std::to_string(bag->GetItemCount(e.itemData.ItemId)));
            }));
        subs.push_back(TypeEventSystem::Global().Register<UpdateItemDataEvent>(
            [this](const UpdateItemDataEvent&) { events.push_back("updated"); }));
        bag = ItemManager::Instance();
        bag->hooks.openRewardPopup = [this](std::shared_ptr<const ::Server::CommonReward> r,
                                            std::function<void()> cb) {
            events.push_back("reward-popup:" + std::to_string(r->items_size()));
            if (cb) cb();
        };
        bag->hooks.openItemTips = [this](const cfg::Items::ItemCfg& c) {
            events.push_back("tips:" + std::to_string(c.ID));
        };
    }

    // Fills the bag without Startup, so Init is set by hand. The bag has not subscribed to replies
    // at this point; tests that log in this way hand their updates over with Push.
    void Login(std::vector<::App::ItemInfoData> records) {
        ::Server::GetItemInfoDataListResponse list;
        for (auto& r : records) *list.add_iteminfodatalist() = r;
        bag->OnItemInfoDataList(list);
        bag->Init = true;
    }

    void Push(std::vector<::App::ItemInfoData> records) {
        ::Server::UpdateItemData update;
        for (auto& r : records) *update.add_items() = r;
        bag->OnUpdateItemData(update);
    }
    // As the transport fans a reply out to the subscribers.
    static void Reply(std::vector<::App::ItemInfoData> records) {
        // Unlike Push, this reaches the bag only through its own subscription, which is what the
        // startup and account switch test needs to observe.
        auto sm = std::make_shared<::Server::ServerMessage>();
        for (auto& r : records) *sm->mutable_updateitemdata()->add_items() = r;
        Oru::App::ApiManager::SendProtoMsg(sm);
    }

    std::shared_ptr<ItemManager> bag;
    std::vector<std::string> events;
    std::vector<std::string> tracks;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

// The list brings no Gold or Stick, yet both flags have an entry with count 0 afterwards, created
// from the table. Filling the bag at login is not a change: no event and no tracking line may
// appear.
TEST_F(ItemBagTest, LoginListFilesRecordsAndPrecreatesEveryFlaggedItem) {
    Login({Record(1003, 4), Record(9999, 5), Record(1004, 2, "  ")});
    EXPECT_EQ(bag->GetItemCount(1003), 4);
    EXPECT_EQ(bag->GetItem(9999), nullptr) << "an id the table lacks never enters the bag";
    EXPECT_EQ(bag->GetItemByFlag("  "), nullptr) << "a blank flag files by id only";
    ASSERT_NE(bag->GetItemHasEventByFlag("Gold"), nullptr);
    EXPECT_EQ(bag->GetItemByFlag("Gold")->ID(), 1001);
    EXPECT_EQ(bag->GetItem(1005), nullptr) << "the flag was taken: the second entry is discarded";
    EXPECT_EQ(bag->GetItemHasEventByFlag("Stick")->LeftNum(), 0);
    std::vector<std::int64_t> seen;
    // This form of registration calls the listener at once with the current count, here 0, instead
    // of waiting for the first change.
    bag->RegisterOnValueChangedWithInitValue("Gold", [&](std::int64_t v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<std::int64_t>{0});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(tracks.empty());
}

TEST_F(ItemBagTest, PushesReplaceCountsAndReportChangesInOrder) {
    Login({Record(1001, 100, "Gold", "login"), Record(1003, 100, "", "login")});
    std::vector<std::string> listened;
    // The listener also reads the bag, and its expected lines show the new count on both sides, as
    // in "150 bag=150". So flag listeners run after the data is replaced, while the count event
    // runs before it.
    bag->RegisterOnValueChanged("Gold", [&](std::int64_t v) {
        listened.push_back(std::to_string(v) + " bag=" + std::to_string(bag->GetItemCount(1001)));
    });
    struct Case {
        ::App::ItemInfoData record;
        std::vector<std::string> events;
        std::vector<std::string> tracks;
        std::vector<std::string> listened;
        std::string reasonAfter;
    };
    // The cases run in order on one bag: Gold goes 100, 150, 100 and then stays, and item 1003
    // goes 100, 100, 0. Moving a case changes the offsets expected of those after it. The update
    // event comes even when no count has changed.
    const Case cases[] = {
        {Record(1001, 150, "Gold", "buy"),
         {"count:1001+50 bag=100", "updated"},
         {"item_change item_type=currency item_id=1001 change_type=add value=50 reason=buy"},
         {"150 bag=150"},
         "buy"},
        {Record(1001, 100, "Gold", "spend"),
         {"count:1001-50 bag=150", "updated"},
         {"item_change item_type=currency item_id=1001 change_type=del value=50 reason=spend"},
         {"100 bag=100"},
         "spend"},
        // The same count on a flagged entry leaves it untouched.
        {Record(1001, 100, "Gold", "noop"), {"updated"}, {}, {}, "spend"},
        // On a plain entry the data is replaced, but nothing is reported.
        {Record(1003, 100, "", "plain"), {"updated"}, {}, {}, "plain"},
        {Record(1003, 0, "", "used"),
         {"count:1003-100 bag=100", "updated"},
         {"item_change item_type=item item_id=1003 change_type=del value=100 reason=used"},
         {},
         "used"},
        // A new entry from a push is filed, not reported.
        {Record(1004, 9, "", "new"), {"updated"}, {}, {}, "new"},
    };
    for (const Case& c : cases) {
        events.clear();
        tracks.clear();
        listened.clear();
        Push({c.record});
        EXPECT_EQ(events, c.events) << c.record.reason();
        EXPECT_EQ(tracks, c.tracks) << c.record.reason();
        EXPECT_EQ(listened, c.listened) << c.record.reason();
        EXPECT_EQ(bag->GetItem(c.record.id())->Data()->Reason, c.reasonAfter);
        EXPECT_EQ(bag->GetItemCount(c.record.id()), c.record.num());
    }
    tracks.clear();
    // The last case filed 1004 with 9, so the entry is known now and a push of 12 is reported as
    // an addition of 3. The record gives no reason, which leaves the text after "reason=" empty.
    Push({Record(1004, 12)});
    EXPECT_EQ(tracks, std::vector<std::string>{
                          "item_change item_type=other item_id=1004 change_type=add value=3 reason="});
}

// The first push calls the listener twice. Removing it takes away one of the two registrations, so
// the second push adds one call and the total is 3. Registering for an unknown flag is accepted
// and has no effect on the count.
TEST_F(ItemBagTest, ListenersRegisteredTwiceRunTwiceAndLeaveOneAtATime) {
    Login({});
    int calls = 0;
    const ItemManager::ValueListener cb = [&](std::int64_t) { ++calls; };
    bag->RegisterOnValueChanged("Gold", cb);
    bag->RegisterOnValueChanged("Gold", cb);
    bag->RegisterOnValueChanged("NoSuchFlag", cb);
    Push({Record(1001, 5, "Gold")});
    EXPECT_EQ(calls, 2);
    bag->UnRegisterOnValueChanged("Gold", cb);
    Push({Record(1001, 6, "Gold")});
    EXPECT_EQ(calls, 3);
}

TEST_F(ItemBagTest, CountQueries) {
    Login({Record(1003, 3)});
    // 1004 has no entry, so even a need of 0 is not met, whereas the flagged 1002 was created with
    // count 0 and meets it.
    EXPECT_FALSE(bag->IsEnough(1004, 0, false));
    EXPECT_TRUE(bag->IsEnough(1002, 0, true));
    EXPECT_TRUE(bag->IsEnough(1003, 3, false));
    EXPECT_FALSE(bag->IsEnough(1003, 4, false));
    EXPECT_TRUE(bag->IsEnough("Stick", 0));
    EXPECT_FALSE(bag->IsEnough("Nothing", 0));
    EXPECT_EQ(bag->GetItemCount(4242), 0);
    // The query answers from the table and not from the bag: it counts 1005 as well, whose entry
    // was discarded because 1001 holds the flag.
    EXPECT_EQ(bag->GetItemCfgListByType(kGold).size(), 2u);
}

TEST_F(ItemBagTest, IdleGoldRewardShowsSixtyTimesTheGainPerMinute) {
    // A gain of 2^31 per minute does not fit a signed 32-bit integer. With 60 minutes and Num 3
    // the result is 2^31 * 180 = 386547056640, so the whole calculation has to stay in 64 bits.
    bag->hooks.hangUpGoldGainAndAdd = [] { return std::int64_t{1} << 31; };
    cfg::item::Simple idle;
    idle.Id = 1006;
    idle.Num = 3;
    EXPECT_EQ(bag->GetSpecialTypeNumBySimple(idle), (std::int64_t{1} << 31) * 180);
    cfg::item::Simple gold;
    gold.Id = 1001;
    gold.Num = 7;
    // An item of another type gives its own Num back, untouched by the gain.
    EXPECT_EQ(bag->GetSpecialTypeNumBySimple(gold), 7);
}

TEST_F(ItemBagTest, RewardPopupTakesThePendingCallbacksUnlessHidden) {
    Login({});
    int called = 0;
    bag->AddRewardCallBack([&] { ++called; });
    auto hidden = std::make_shared<::Server::CommonReward>();
    hidden->set_ishide(true);
    bag->OnCommonReward(hidden);
    EXPECT_TRUE(events.empty());
    auto shown = std::make_shared<::Server::CommonReward>();
    bag->OnCommonReward(shown);
    // The second popup still opens but must come without the callback; had it been handed over
    // again, the fixture's hook would have raised the counter to 2.
    bag->OnCommonReward(shown);
    EXPECT_EQ(events, (std::vector<std::string>{"reward-popup:0", "reward-popup:0"}));
    EXPECT_EQ(called, 1) << "the callback goes to the next popup only";
    EXPECT_EQ(bag->GetItemCount(1001), 0) << "a reward changes no count";
}

TEST_F(ItemBagTest, ShowItemRunsTheTypeActionOrOpensTips) {
    Login({});
    std::vector<std::string> shown;
    const ItemManager::ShowAction equip = [&](std::int32_t id, std::int64_t num,
                                              const std::vector<std::int32_t>&, bool) {
        shown.push_back(std::to_string(id) + "x" + std::to_string(num));
    };
    bag->RegisterItemTypeShowAction(kEquip, equip);
    bag->ShowItem(1007, kEquip, {}, 2, false);
    bag->ShowItem(1003, 1, {}, 1, false);
    bag->ShowItem(1003, 5);
    bag->ShowItem(nullptr, 5);  // no record: nothing opens
    // 4242 has no row in the table, so there is nothing to show and no tips line is added.
    bag->ShowItem(4242, 7, {}, 1, false);
    EXPECT_EQ(shown, std::vector<std::string>{"1007x2"});
    EXPECT_EQ(events, (std::vector<std::string>{"tips:1003", "tips:1003"}));
    // Removing the last action does not bring the tips back for this type. That differs from type
    // 1, which never had an action and falls back to tips.
    bag->UnRegisterItemTypeShowAction(kEquip, equip);
    bag->ShowItem(1007, kEquip, {}, 2, false);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(events.size(), 2u) << "a type whose actions were removed shows nothing";
}

TEST_F(ItemBagTest, StartupSubscribesAndSwitchAccountEmptiesTheBag) {
    std::vector<std::string> steps;
    // A second object to be cleared, which records its turn so that the place of the clearing step
    // among the hooks can be checked.
    struct Other final : IClearData {
        std::vector<std::string>& steps;
        explicit Other(std::vector<std::string>& s) : steps(s) {}
        void ClearData() override { steps.push_back("other"); }
    } other(steps);
    SwitchAccountManager& sam = SwitchAccountManager::Instance();
    sam.hooks.closeAllViews = [&] { steps.push_back("close"); };
    sam.hooks.loadLoaderScene = [&] { steps.push_back("loader"); };
    sam.hooks.destroyGuideDriver = [&] { steps.push_back("guide"); };
    subs.push_back(TypeEventSystem::Global().Register<Oru::App::SwitchAccountEvent>(
        [&](const Oru::App::SwitchAccountEvent&) { steps.push_back("event"); }));

    Vell::Task<void> started = bag->Startup();
    sam.AddClearData(&other);
    // Startup has to wait for a frame, so a caller may not count on the bag being ready as soon as
    // the call returns.
    EXPECT_FALSE(started.IsCompleted());
    Frames(1);
    EXPECT_TRUE(started.IsCompleted());
    EXPECT_TRUE(bag->Init);
    Reply({Record(1001, 40, "Gold")});
    EXPECT_EQ(bag->GetItemCount(1001), 40);
    // The change is counted from 0 and reported, which a new entry would not be: startup has
    // already created the entry for Gold.
    EXPECT_EQ(events, (std::vector<std::string>{"count:1001+40 bag=0", "updated"}));

    // The event goes out first, then the views close and the loader scene loads; registered data
    // is cleared after that, and the guide driver goes last.
    sam.SwitchAccout();
    EXPECT_EQ(steps, (std::vector<std::string>{"event", "close", "loader", "other", "guide"}));
    // The switch also empties the list of objects to clear, so an object must be added again to
    // take part in the next one.
    EXPECT_TRUE(sam.ClearDatas.empty());
    EXPECT_FALSE(bag->Init);
    EXPECT_EQ(bag->GetItem(1001), nullptr);
    Reply({Record(1003, 1)});
    EXPECT_EQ(bag->GetItem(1003), nullptr) << "no push reaches the bag until the next start";
}

}  // namespace
}  // namespace App::Runtime::Common
