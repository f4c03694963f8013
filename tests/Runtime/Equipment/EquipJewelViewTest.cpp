/*
 * Covers the jewel tab, the jewel bag and the events that redraw them, by checking slot states,
 * red dots, toasts and the text of the requests sent. Data builds the login message for a chosen
 * stock of free attack jewels, so a test can log in again with another stock. The main path runs
 * from the add button of an open slot to the bag, whose wear button sends the request and closes
 * the bag; the reply then updates the tab. Forge selection and star-up reach the tab as events.
 * The last test counts allocations while the equipment screens sit idle.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Equipment/Views/EquipItemTipView.h"
#include "App/Runtime/Equipment/Views/EquipJewelBagView.h"
#include "App/Runtime/Equipment/Views/EquipJewelView.h"
#include "App/Runtime/Equipment/Views/EquipWashView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "tests/Runtime/Equipment/EquipViewFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Equipment::Test {
namespace {

using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;
using State = JewelWearItem::State;

// The SR sword 1101 (attack, two jewel slots of the hero's four) is worn on
// part one with attack jewel 21 in slot 0. Free: attack jewels 22, 23, 26
// (level 1), 24 (level 10) and HP jewel 25; the UR sword 1301 lies in the bag.
class EquipJewelViewTest : public EquipViewWorld {
protected:
    void SetUp() override {
        EquipViewWorld::SetUp();
        // The order matters: 22 stands before 23 and 26, and the bag test expects it to represent
        // their common row.
        Login(Data({22, 23, 26, 24}));
    }
    ::Server::GetPlayerEquipDataResponse Data(std::vector<std::int64_t> freeAttack) {
        ::Server::GetPlayerEquipDataResponse data;
        *data.add_equipdatas() = Piece(1, 1101, 0);
        *data.add_equipdatas() = Piece(2, 1301, 0);
        Wear(data, 1);
        Part(data, EquipPartType::PartOne, 0, 0);
        *data.add_equipjewelinfodatas() = Jewel(21, 501, true, 0, EquipPartType::PartOne);
        // Uid 24 becomes jewel row 510 and other uids row 501. HP jewel 25 is added whatever the
        // argument, so even Data({}) leaves a free jewel, just none that fits the sword.
        for (const std::int64_t uid : freeAttack)
            *data.add_equipjewelinfodatas() = Jewel(uid, uid == 24 ? 510 : 501);
        *data.add_equipjewelinfodatas() = Jewel(25, 502);
        return data;
    }
    std::shared_ptr<EquipJewelView> OpenTab(std::int64_t uid = 1) {
        auto p = std::make_shared<EquipJewelViewParams>();
        p->equipItemData = model->GetEquipItemData(uid);
        return Oru::Test::OpenScreen<EquipJewelView>(p);
    }
    static std::string Slot(int i, const std::string& path) {
        return "JewelScrollRect/Viewport/Content/" + std::string(i == 0 ? "Slot" : "Slot(Clone)") + "/" +
               path;
    }
    // Goes by child position because the cloned slots share one name, so a path could not tell
    // slot 2 from slot 3. The index counts from 0 and must be below the child count.
    static Vell::Ref<Vell::Transform> SlotRoot(const Oru::Core::UI::ViewPtr& v, int i) {
        return Oru::Test::FindWidget(v, "JewelScrollRect/Viewport/Content")->transform()->GetChild(i);
    }
    // Looks the button up inside one slot's subtree and passes on the result of the tap, which
    // callers assert so that a missed button does not go unnoticed.
    static bool TapIn(const Oru::Core::UI::ViewPtr& v, int slot, const char* path) {
        return TapWidget(v, Oru::Test::FindWidget(SlotRoot(v, slot), path));
    }
};

TEST_F(EquipJewelViewTest, EachHeroSlotIsFilledOpenOrLockedWithTheStepThatOpensIt) {
    const auto tab = OpenTab();
    ASSERT_TRUE(tab);
    const auto& slots = tab->JewelWearItems();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(Oru::Test::FindWidget(tab, "JewelScrollRect/Viewport/Content")->transform()->childCount(), 4);
    // Slot 0 holds jewel 21 and slot 1 is open but empty. The piece opens two slots, so slots 2
    // and 3 are locked and name steps 3 and 4.
    const State want[] = {State::Info, State::Null, State::Lock, State::Lock};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)].Shown(), want[i]) << i;
    EXPECT_EQ(WidgetText(SlotRoot(tab, 0), "Info/Name"), "攻击宝石");
    EXPECT_EQ(WidgetText(SlotRoot(tab, 0), "Info/Attr"), "攻击+120");
    EXPECT_EQ(WidgetText(SlotRoot(tab, 2), "Lock/UnlockTip"), "需要装备3阶解锁");
    EXPECT_EQ(WidgetText(SlotRoot(tab, 3), "Lock/UnlockTip"), "需要装备4阶解锁");
    // The dot needs an open, empty slot and a free jewel that fits it. Slot 0 is full and slot 2
    // is locked, so only slot 1 has one.
    EXPECT_FALSE(slots[0].RedDotShown());
    EXPECT_TRUE(slots[1].RedDotShown());
    EXPECT_FALSE(slots[2].RedDotShown());
    ASSERT_TRUE(TapIn(tab, 3, "Lock/LockBtn"));
    EXPECT_EQ(toasts, (std::vector<std::string>{"需要装备4阶解锁！"}));
    // Removing sends the slot's jewel with its part.
    ASSERT_TRUE(TapIn(tab, 0, "Info/RemoveBtn"));
    // One request in all: the tap on the locked slot before it raised a toast and sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Request<::Client::UnWearEquipJewelRequest>(0).ShortDebugString(), "jewelUid: 21");
}

// Design data whose slot conditions skip the third slot.
class EquipJewelViewGapTest : public EquipJewelViewTest {
protected:
    void Tables(std::map<std::string, cfg::Bytes>& blocks) override {
        // The base fills the blocks first; called later, it could put its own condition table back
        // over the one written below.
        EquipJewelViewTest::Tables(blocks);
        std::vector<cfg::Equip::EquipJewelWearConditionCfg> wear(3);
        for (int i = 0; i < 3; ++i) {
            // For i = 0, 1, 2 this gives 1, 2 and 4, so no row exists for the third slot. Step
            // takes the same number, which keeps the fourth slot's text at step 4.
            wear[i].WearCount = i < 2 ? i + 1 : 4;
            wear[i].Step = wear[i].WearCount;
        }
        blocks[cfg::Equip::EquipJewelWearCondition::kBlockName] = cfg::WriteTable(wear);
    }
};

TEST_F(EquipJewelViewGapTest, ASlotWithoutItsConditionRowIsLockedWithALoggedError) {
    const auto tab = OpenTab();
    ASSERT_TRUE(tab);
    // The missing row does not shorten the list: there are still four slots, and the one without a
    // condition is shown as locked.
    ASSERT_EQ(tab->JewelWearItems().size(), 4u);
    EXPECT_EQ(tab->JewelWearItems()[2].Shown(), State::Lock);
    EXPECT_EQ(WidgetText(SlotRoot(tab, 2), "Lock/UnlockTip"), "未开放");
    // The fourth slot still finds its condition although that row is now third in the table, so
    // rows are matched by WearCount and not by position.
    EXPECT_EQ(WidgetText(SlotRoot(tab, 3), "Lock/UnlockTip"), "需要装备4阶解锁");
    ASSERT_TRUE(TapIn(tab, 2, "Lock/LockBtn"));
    EXPECT_EQ(toasts, (std::vector<std::string>{"未开放！"}));
    // The message counts slots from 1, so list index 2 is logged as slot 3.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "jewel slot 3"));
    Vell::Log::ClearEntries();
}

TEST_F(EquipJewelViewTest, WithoutAFreeJewelOfTheMainTypeTheDotGoesAndTheBagDoesNotOpen) {
    // Logging in again replaces the stock from SetUp, so jewels 22, 23, 24 and 26 are gone.
    Login(Data({}));  // only the HP jewel is free
    const auto tab = OpenTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->JewelWearItems()[1].Shown(), State::Null);
    EXPECT_FALSE(tab->JewelWearItems()[1].RedDotShown());
    ASSERT_TRUE(TapIn(tab, 1, "Null/AddBtn"));
    Frames();
    // Frames have run since the tap, so a bag on its way would be open by now.
    EXPECT_FALSE(Oru::Test::IsScreenOpen<EquipJewelBagView>());
    EXPECT_EQ(toasts, (std::vector<std::string>{"没有可以镶嵌的宝石！"}));
}

TEST_F(EquipJewelViewTest, TheBagListsOneRowPerKindAndSocketingAnimatesOnlyTheChangedSlot) {
    const auto tab = OpenTab();
    ASSERT_TRUE(TapIn(tab, 1, "Null/AddBtn"));
    Frames();
    const auto bag = Opened<EquipJewelBagView>();
    ASSERT_TRUE(bag);
    const auto& rows =
        Oru::Test::FindWidget(bag, "Panel/List")->GetComponent<EquipJewelBagViewListAdapter>()->Data();
    ASSERT_EQ(rows.size(), 2u);       // the HP jewel does not fit
    EXPECT_EQ(rows[0].Cfg->ID, 510);  // higher level first
    EXPECT_EQ(rows[0].Count, 1);
    EXPECT_EQ(rows[1].Cfg->ID, 501);
    EXPECT_EQ(rows[1].Count, 3);
    EXPECT_EQ(rows[1].JewelUID, 22);  // the first of its kind in the model's list
    // Row 1 is the stack of three level 1 jewels. The holder is null when the cell is not on
    // screen, hence the assert before its root is used.
    auto* holder = Oru::Test::FindWidget(bag, "Panel/List")
                       ->GetComponent<Vell::RecyclingListView>()
                       ->GetHolderIfVisible(1);
    ASSERT_NE(holder, nullptr);
    const auto cell = Vell::Ref<Vell::Transform>(holder->root);
    EXPECT_EQ(WidgetText(cell, "Views/Name"), "攻击宝石");
    EXPECT_EQ(WidgetText(cell, "Views/count"), "3");
    ASSERT_TRUE(TapWidget(bag, Oru::Test::FindWidget(cell, "Views/WearBtn")));
    ASSERT_EQ(sent.size(), 1u);
    // wearIndex is the slot tapped in the tab, counted from 0, and was carried through the bag.
    // The jewel is the one that stands for the stack, 22.
    EXPECT_EQ(Request<::Client::WearEquipJewelRequest>(0).ShortDebugString(),
              "wearIndex: 1 jewelUid: 22 equipuid: 1");
    Frames();
    EXPECT_FALSE(Oru::Test::IsScreenOpen<EquipJewelBagView>());  // closed before the reply

    ::Server::ServerMessage worn;
    worn.mutable_wearequipjewelresponse()->set_jeweluid(22);
    Answer(0, worn);
    // Only slot 1 changed, from empty to jewel 22, so it alone plays the effect; slot 0 keeps
    // jewel 21 and stays still.
    const auto& slots = tab->JewelWearItems();
    EXPECT_EQ(slots[1].Shown(), State::Info);
    EXPECT_TRUE(slots[1].Playing());
    EXPECT_FALSE(slots[0].Playing());
    // A star-up redraws without the socket effect.
    GameArchitecture::Interface().SendEvent(EquipLevelStarEvent{});
    EXPECT_FALSE(slots[1].Playing());
}

TEST_F(EquipJewelViewTest, AfterASynthesisTheBagIsRebuiltFromTheModel) {
    // The bag is opened without the tab, so the parameter must itself name the worn piece and the
    // slot to fill.
    auto p = std::make_shared<EquipJewelBagViewParams>();
    p->EquipUid = 1;
    p->Index = 1;
    const auto bag = Oru::Test::OpenScreen<EquipJewelBagView>(p);
    ASSERT_TRUE(bag);
    ASSERT_TRUE(Oru::Test::TapWidget(bag, "Panel/SynthesisBtn"));
    ASSERT_EQ(sent.size(), 1u);
    ::Server::ServerMessage merged;
    // The reply names the jewels that were used up. With 22, 23 and 26 gone the level 1 row
    // vanishes, and jewel 24 of row 510 is all that is left to list.
    for (const std::int64_t uid : {22, 23, 26})
        merged.mutable_synthesisjewelresponse()->add_desjeweluids(uid);
    Answer(0, merged);
    const auto& rows =
        Oru::Test::FindWidget(bag, "Panel/List")->GetComponent<EquipJewelBagViewListAdapter>()->Data();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Cfg->ID, 510);
}

TEST_F(EquipJewelViewTest, TheTabFollowsTheForgesSelection) {
    const auto tab = OpenTab();
    ASSERT_TRUE(tab);
    // The event carries a bare pointer, yet the tab must end up holding the model's own object.
    // State and texts are read without running frames, so the tab has to react while the event is
    // being sent.
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(
        ChangeForgEquipEvent{model->GetEquipItemData(2).get()});
    EXPECT_EQ(tab->Piece(), model->GetEquipItemData(2));
    // The UR sword's part three has nothing worn; its row opens one slot.
    const State want[] = {State::Null, State::Lock, State::Lock, State::Lock};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tab->JewelWearItems()[static_cast<std::size_t>(i)].Shown(), want[i]) << i;
    EXPECT_EQ(WidgetText(tab, "EquipInfoItem/Name"), "赤霄");
}

TEST_F(EquipJewelViewTest, IdleFramesWithEachScreenOpenAllocateNothingOnceWarm) {
    using Progression::Test::ThreadAllocations;
    // Comparison and both function flags are on, so the tip is measured with two cards and their
    // buttons rather than in its smallest form.
    auto tip = std::make_shared<EquipItemTipViewParam>();
    tip->EquipItemData = model->GetEquipItemData(1);
    tip->CompareData = model->GetEquipItemData(2);
    tip->IsCompare = true;
    tip->IsShowFunction1 = tip->IsShowFunction2 = true;
    auto jewel = std::make_shared<EquipJewelViewParams>();
    jewel->equipItemData = model->GetEquipItemData(1);
    auto bag = std::make_shared<EquipJewelBagViewParams>();
    bag->EquipUid = 1;
    auto wash = std::make_shared<EquipWashViewParams>();
    wash->equipItemData = model->GetEquipItemData(1);
    // The first 90 frames let opening work and first-time buffers settle. After that, none of the
    // 120 measured steps may allocate; the trace names the screen that did.
    const auto idle = [](const char* name) {
        SCOPED_TRACE(name);
        Frames(90);
        EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
    };
    ASSERT_TRUE(Oru::Test::OpenScreen<EquipItemTipView>(tip));
    idle("tip");
    // The test closes nothing between the measurements; each screen is opened after the one before
    // it has been measured.
    ASSERT_TRUE(Oru::Test::OpenScreen<EquipJewelView>(jewel));
    idle("jewel tab");
    ASSERT_TRUE(Oru::Test::OpenScreen<EquipJewelBagView>(bag));
    idle("jewel bag");
    ASSERT_TRUE(Oru::Test::OpenScreen<EquipWashView>(wash));
    idle("wash tab");
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
