/*
 * Checks the wash tab, where a piece's secondary lines are drawn anew for gold and stones while
 * locked lines are kept. Login fills the model with two swords and must come before OpenTab, which
 * looks sword 1 up there. Rows, prices and colours are then read from the open tab. Lock and wash
 * requests are answered by hand, and sword 2 is brought in with an event instead of a second tab.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Equipment/Views/EquipWashView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "tests/Runtime/Equipment/EquipViewFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

// The SR sword 1 (step 3: a wash costs 50 gold and 2 stones) with four lines,
// and sword 2 with two; 100 gold and 100 stones in the bag.
class EquipWashViewTest : public EquipViewWorld {
protected:
    void SetUp() override {
        EquipViewWorld::SetUp();
        // Enough for the plain price of 50 gold but not for 150, while the stones cover each price
        // used here. So gold alone can turn red.
        bag[100001] = 100;
        bag[100060] = 100;
    }
    // The flags go to sword 1's lines by position. A shorter list leaves the remaining lines
    // unlocked, so {} locks nothing; the list may not be longer than the four lines.
    void Login(std::vector<bool> locks) {
        ::Server::GetPlayerEquipDataResponse data;
        // Attack appears twice, so rows cannot be told apart by their attribute alone.
        auto piece = Piece(1, 1101, 0, cfg::EquipSuitType::None,
                           {AttrType::Attack, AttrType::HP, AttrType::CritRate, AttrType::Attack});
        for (std::size_t i = 0; i < locks.size(); ++i)
            piece.mutable_secondattrs(static_cast<int>(i))->set_islock(locks[i]);
        *data.add_equipdatas() = piece;
        *data.add_equipdatas() = Piece(2, 1101, 0, cfg::EquipSuitType::None, {AttrType::HP, AttrType::HP});
        // The qualifier is needed, because this Login hides the base one of the same name.
        EquipViewWorld::Login(data);
    }
    std::shared_ptr<EquipWashView> OpenTab() {
        auto p = std::make_shared<EquipWashViewParams>();
        p->equipItemData = model->GetEquipItemData(1);
        return Oru::Test::OpenScreen<EquipWashView>(p);
    }
    // Rows are taken by position among the children of Attrs. A hidden row keeps its place, so the
    // index is still good for it.
    static Vell::Ref<Vell::Transform> Row(const Oru::Core::UI::ViewPtr& v, int i) {
        return Oru::Test::FindWidget(v, "Attrs")->transform()->GetChild(i);
    }
    // Child 0 is the gold cost and child 1 the stones.
    static Vell::Ref<Vell::Transform> Cost(const Oru::Core::UI::ViewPtr& v, int j) {
        return Oru::Test::FindWidget(v, "Cost/CostContent")->transform()->GetChild(j);
    }
    // The path is relative to the given node and must lead to a widget with a Text on it; the
    // result is dereferenced unchecked.
    static Vell::Color Colour(const Vell::Ref<Vell::Transform>& node, const char* path) {
        return Oru::Test::FindWidget(node, path)->GetComponent<Vell::UI::Text>()->color();
    }
};

TEST_F(EquipWashViewTest, EveryLockedLineRaisesThePriceAndAllLockedRefusesTheWash) {
    struct Case {
        std::vector<bool> locks;
        const char *percent, *gold, *stones;
        bool goldEnough;
    };
    // Each locked line adds a full price: two locked give 100% + 2 x 100% = 300%, so 3 x 50 = 150
    // gold and 3 x 2 = 6 stones. With all four locked there is nothing to wash and the price drops
    // to zero instead of 500%.
    for (const Case& c :
         {Case{{}, "100%", "50", "2", true}, Case{{true, false, true, false}, "300%", "150", "6", false},
          Case{{true, true, true, true}, "0%", "0", "0", true}}) {
        SCOPED_TRACE(c.percent);
        // Logs in again for each case, so the tab opened next reads this case's locks and not the
        // previous ones.
        Login(c.locks);
        const auto tab = OpenTab();
        ASSERT_TRUE(tab);
        EXPECT_EQ(WidgetText(tab, "Cost/CostValue"), c.percent);
        EXPECT_EQ(WidgetText(Cost(tab, 0), "Value"), c.gold);
        EXPECT_EQ(WidgetText(Cost(tab, 1), "Value"), c.stones);
        // Red marks a cost that the bag cannot cover: 150 against 100 held. A cost of zero counts
        // as covered.
        EXPECT_EQ(Colour(Cost(tab, 0), "Value"),
                  c.goldEnough ? Vell::Color(1, 1, 1, 1) : Vell::Color(1, 0, 0, 1));
        EXPECT_EQ(Colour(Cost(tab, 1), "Value"), Vell::Color(1, 1, 1, 1));
        tab->Close(true);
        Frames();
    }
    // The model still holds the last case, with all four lines locked. The tap is answered with a
    // toast and no request goes out.
    ASSERT_TRUE(TapWidget(OpenTab(), "WashBtn"));
    EXPECT_EQ(toasts, (std::vector<std::string>{"未选择洗练词条！"}));
    EXPECT_TRUE(sent.empty());
}

TEST_F(EquipWashViewTest, LinesShowTheirValuesAndLockedOnesTheirMarkAndColour) {
    Login({false, true});
    const auto tab = OpenTab();
    ASSERT_TRUE(tab);
    ASSERT_EQ(Oru::Test::FindWidget(tab, "Attrs")->transform()->childCount(), 4);
    // SR at step 3: attack 300 x 1.5 / 100, HP 3000 x 1.5 / 100, crit 200 x 1.5 / 10000.
    const std::pair<const char*, const char*> want[] = {
        {"攻击", "4"}, {"生命", "45"}, {"暴击", "3.0%"}, {"攻击", "4"}};
    // The first value works out at 300 x 1.5 / 100 = 4.5 and shows as 4, so the fraction is cut
    // and not rounded up. Crit is 0.03 and shows as a percentage with one decimal.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(WidgetText(Row(tab, i), "AttrName"), want[i].first) << i;
        EXPECT_EQ(WidgetText(Row(tab, i), "AttrValue"), want[i].second) << i;
    }
    const Vell::Color orange = Oru::Core::Extensions::ColorExtension::HtmlStringToColor(
        std::string_view("#DC7B45"), Vell::Color::white());
    // The lock colours both name and value; an unlocked row stays white.
    EXPECT_EQ(Colour(Row(tab, 1), "AttrName"), orange);
    EXPECT_EQ(Colour(Row(tab, 1), "AttrValue"), orange);
    EXPECT_EQ(Colour(Row(tab, 0), "AttrName"), Vell::Color::white());
    // Both icons are checked on both rows, because exactly one of the pair may show.
    EXPECT_TRUE(WidgetShown(Row(tab, 1), "Lock/lock"));
    EXPECT_FALSE(WidgetShown(Row(tab, 1), "Lock/unlock"));
    EXPECT_FALSE(WidgetShown(Row(tab, 0), "Lock/lock"));
    EXPECT_TRUE(WidgetShown(Row(tab, 0), "Lock/unlock"));
}

TEST_F(EquipWashViewTest, ALockToggleRedrawsQuietlyAndAWashFlashesOnlyTheUnlockedLines) {
    Login({});
    const auto tab = OpenTab();
    ASSERT_TRUE(TapWidget(tab, Oru::Test::FindWidget(Row(tab, 2), "Lock")));
    ASSERT_EQ(sent.size(), 1u);
    // The request names the piece and the line but carries no wanted state; the new state comes
    // back in the reply's islock.
    EXPECT_EQ(Request<::Client::SetEquipSecondaryAttrLockRequest>(0).ShortDebugString(),
              "equipUid: 1 index: 2");
    ::Server::ServerMessage lock;
    lock.mutable_setequipsecondaryattrlockresponse()->set_islock(true);
    lock.mutable_setequipsecondaryattrlockresponse()->set_secondaryattrindex(2);
    Answer(0, lock);
    // One lock makes it twice the plain price, the step between the 100% and 300% of the price
    // test.
    EXPECT_EQ(WidgetText(tab, "Cost/CostValue"), "200%");
    EXPECT_TRUE(WidgetShown(Row(tab, 2), "Lock/lock"));
    // A lock reply redraws the rows as well, but it must not look like a wash.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(WidgetShown(Row(tab, i), "Effect")) << i;

    ASSERT_TRUE(TapWidget(tab, "WashBtn"));
    ASSERT_EQ(sent.size(), 2u);
    ::Server::ServerMessage washed;
    for (const auto& [type, locked] : std::vector<std::pair<AttrType, bool>>{{AttrType::HP, false},
                                                                             {AttrType::HP, false},
                                                                             {AttrType::CritRate, true},
                                                                             {AttrType::CritRate, false}}) {
        auto* line = washed.mutable_equipwashresponse()->add_attr();
        line->set_attrtype(static_cast<std::int32_t>(type));
        // add_attr has already grown the list, so the size less one is this line's own index: 0
        // for the first, 3 for the last.
        line->set_index(washed.equipwashresponse().attr_size() - 1);
        line->set_islock(locked);
    }
    Answer(1, washed);
    // Rows 0 and 3 both held attack before, so the new names prove that the reply was drawn.
    EXPECT_EQ(WidgetText(Row(tab, 0), "AttrName"), "生命");
    EXPECT_EQ(WidgetText(Row(tab, 3), "AttrName"), "暴击");
    // Row 2 came back locked and unchanged, so it alone stays still. Row 1 flashes although it was
    // HP before and is HP again: what counts is the lock, not a difference.
    const bool flashing[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(WidgetShown(Row(tab, i), "Effect"), flashing[i]) << i;
}

TEST_F(EquipWashViewTest, APieceWithFewerLinesHidesTheSurplusRowsAndOneWithMoreGrowsThem) {
    Login({});
    const auto tab = OpenTab();
    // The event carries a plain pointer; the model goes on owning the piece.
    const auto send = [&](std::int64_t uid) {
        Oru::Core::EventSystems::TypeEventSystem::Global().Send(
            ChangeForgEquipEvent{model->GetEquipItemData(uid).get()});
    };
    send(2);
    // Compares pointers, so the tab must hold the model's own object and not a copy of it.
    EXPECT_EQ(tab->Piece(), model->GetEquipItemData(2));
    // Sword 2 has two lines. The other two rows are switched off but kept, which is why they can
    // still be fetched and come back for sword 1.
    const bool shown[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Row(tab, i)->gameObject()->activeSelf(), shown[i]) << i;
    EXPECT_EQ(WidgetText(Row(tab, 1), "AttrName"), "生命");
    send(1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Row(tab, i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(WidgetText(Row(tab, 2), "AttrName"), "暴击");

    // A line index the rows do not reach leaves its row blank, and its lock sends nothing.
    model->GetEquipItemData(1)->SecondAttrs[1].Index = 9;
    // Going to sword 2 and back makes the tab draw sword 1 again with the changed index.
    send(2);
    send(1);
    // Index 9 belongs to none of the four rows. Row 1 must be cleared, or it would go on showing
    // the HP text drawn for sword 2.
    EXPECT_EQ(WidgetText(Row(tab, 1), "AttrName"), "");
    EXPECT_EQ(WidgetText(Row(tab, 1), "AttrValue"), "");
    ASSERT_TRUE(TapWidget(tab, Oru::Test::FindWidget(Row(tab, 1), "Lock")));
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
