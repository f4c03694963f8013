/*
 * Opens the fetter screen on a seeded set of owned books and reads its widget tree back as lists
 * of texts and lock flags. The first test switches tabs on one open screen, which shows how
 * entries are reused, then opens a book's tip and reopens the screen. The second registers a fake
 * preset store before opening in select mode, and follows a tap from the entry to the store and
 * back to the redraw. Taps and closes are followed by frames, because the screen settles over
 * several frames rather than at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsFetterView.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsTipsViews.h"
#include "Vell/UI/Toggle.h"
#include "tests/Runtime/Growth/CheatsViews/CheatsViewsFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

class CheatsFetterViewTest : public CheatsViewsTest {
protected:
    // With the defaults the screen lists fetters without its select buttons; slot is the preset
    // slot that select mode edits.
    std::shared_ptr<CheatsFetterView> Open(bool select = false, std::int32_t slot = 0) {
        auto p = std::make_shared<CheatsFetterViewParam>();
        p->IsShowAutoTouchSelect = select;
        p->AutoTouchSelectIndex = slot;
        return Oru::Test::OpenScreen<CheatsFetterView>(p);
    }
    static Vell::Ref<Vell::Transform> Entries(const std::shared_ptr<CheatsFetterView>& view) {
        return Oru::Test::FindWidget(view, "Panel/Scroll/FetterContent")->transform();
    }
    // The index counts hidden entries too, since a shorter tab deactivates its surplus entries
    // instead of removing them.
    static Vell::Ref<Vell::Transform> Entry(const std::shared_ptr<CheatsFetterView>& view, int i) {
        return Entries(view)->GetChild(i);
    }
    // The texts of an entry's shown steps.
    static std::vector<std::string> Steps(const Vell::Ref<Vell::Transform>& entry) {
        std::vector<std::string> out;
        const auto steps = entry->Find("SkillDescs");
        // Inactive children are left over from a longer entry: after the switch to type 2 the
        // second step's node is still there but hidden.
        for (int j = 0; j < steps->childCount(); ++j)
            if (steps->GetChild(j)->gameObject()->activeSelf())
                out.push_back(steps->GetChild(j)->gameObject()->GetComponent<Vell::UI::Text>()->text());
        return out;
    }
    // Per shown book of an entry: whether its lock shows.
    static std::vector<bool> Locks(const Vell::Ref<Vell::Transform>& entry) {
        std::vector<bool> out;
        const auto books = entry->Find("Buttom/FetterCheats");
        // The result is as long as the number of shown books, so comparing it checks that count as
        // well as the locks.
        for (int j = 0; j < books->childCount(); ++j)
            if (books->GetChild(j)->gameObject()->activeSelf())
                out.push_back(WidgetShown(books->GetChild(j), "Lock"));
        return out;
    }
};

TEST_F(CheatsFetterViewTest, EachTabListsItsFettersWithTheirStepsAndBooks) {
    Hold({Book(1, 1, 0), Book(2, 1, 0)});
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->FetterType(), 1);
    // Stops the test before the second entry is indexed if the tab drew fewer than two.
    ASSERT_GE(Entries(view)->childCount(), 2);
    const auto first = Entry(view, 0);
    EXPECT_EQ(WidgetText(first, "Top/Name"), "刚猛");
    EXPECT_EQ(WidgetText(first, "Top/Title"), "同时装备一定数量的【刚猛】心法可触发额外加成");
    EXPECT_TRUE(WidgetShown(first, "Top/Title"));
    EXPECT_FALSE(WidgetShown(first, "Top/Select"));
    EXPECT_EQ(Steps(first), (std::vector<std::string>{"【2】攻击提升", "【3】攻击大幅提升"}));
    // Books 1, 2 and 3 name fetter 1; the first two are owned.
    EXPECT_EQ(Locks(first), (std::vector<bool>{false, false, true}));
    const auto second = Entry(view, 1);
    EXPECT_EQ(Steps(second),
              (std::vector<std::string>{"【2】血量提升", "【3】血量大幅提升", "【4】受伤减免"}));
    EXPECT_EQ(Locks(second), (std::vector<bool>{false, false, true, true}));

    // Type 2 reuses the first entry, whose second step and other books hide, and hides the second.
    Oru::Test::FindWidget(view, "Panel/Tags/Tag1")->GetComponent<Vell::Toggle>()->isOn(true);
    Frames(2);
    // Tags count from 0 and types from 1, so Tag1 gives type 2.
    EXPECT_EQ(view->FetterType(), 2);
    EXPECT_EQ(WidgetText(Entry(view, 0), "Top/Name"), "奇巧");
    EXPECT_EQ(Steps(Entry(view, 0)), (std::vector<std::string>{"【2】闪避提升"}));
    EXPECT_EQ(Locks(Entry(view, 0)), (std::vector<bool>{true}));
    EXPECT_FALSE(Entry(view, 1)->gameObject()->activeSelf());

    // A locked book still opens its first look.
    const auto book = Entry(view, 0)->Find("Buttom/FetterCheats")->GetChild(0)->gameObject();
    ASSERT_TRUE(TapWidget(view, book));
    Frames(30);
    const auto tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<CheatsTipsInitialInfoView>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(WidgetText(tip, "Bg/Position/Name"), "铁布衫");
    EXPECT_TRUE(WidgetShown(tip, "Bg/Attrs/AfterAttrTrans"));
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsTipsInitialInfoView));
    Frames(30);

    // Closing goes back to type 1 for the next time.
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsFetterView));
    Frames(30);
    const auto again = Open();
    EXPECT_EQ(again->FetterType(), 1);
    // The toggle is checked beside the type because both have to return to the first tab together.
    EXPECT_TRUE(Oru::Test::FindWidget(again, "Panel/Tags/Tag0")->GetComponent<Vell::Toggle>()->isOn());
}

// Keeps presets as slot to fetter id, with -1 for an empty slot, and logs the writes. The log
// shows what the screen asked for, while the updated map lets the redraw read the new state.
struct FakePresets final : Common::IAutoTouchCheatsFetterQueries {
    std::map<std::int32_t, std::int32_t> slots;
    std::vector<std::pair<std::int32_t, std::int32_t>> set;
    bool IsAutoTouchCheatsFetter(std::int32_t fetterId) const override {
        // The search goes by fetter over every slot, so a fetter preset in slot 0 counts as preset
        // while slot 1 is edited.
        for (const auto& [slot, id] : slots)
            if (id == fetterId) return true;
        return false;
    }
    void SetAutoTouchPrepareCheats(std::int32_t index, std::int32_t fetterId) override {
        set.emplace_back(index, fetterId);
        slots[index] = fetterId;
    }
};

TEST_F(CheatsFetterViewTest, SelectModePresetsAFetterForTheSlotOrClearsIt) {
    auto presets = std::make_shared<FakePresets>();
    // Fetter 2 is preset in slot 0; the screen edits slot 1.
    presets->slots = {{0, 2}, {1, -1}};
    GameArchitecture::Interface().RegisterUtility<Common::IAutoTouchCheatsFetterQueries>(presets);
    const auto view = Open(true, 1);
    ASSERT_TRUE(view);
    // Both references are held across the redraw below, which refreshes the entries in place.
    const auto first = Entry(view, 0), second = Entry(view, 1);
    EXPECT_FALSE(WidgetShown(first, "Top/Title"));
    EXPECT_TRUE(WidgetShown(first, "Top/Select/Select"));
    EXPECT_FALSE(WidgetShown(first, "Top/Select/Selected"));
    EXPECT_TRUE(WidgetShown(second, "Top/Select/Selected"));
    EXPECT_FALSE(WidgetShown(second, "Top/Select/Select"));

    // Tapping a preset fetter empties the edited slot and redraws, and the screen stays.
    ASSERT_TRUE(TapWidget(view, Oru::Test::FindWidget(second, "Top/Select/Selected")));
    Frames(2);
    // The write names slot 1, the edited one; in the fake, slot 0 keeps fetter 2.
    EXPECT_EQ(presets->set, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, -1}}));
    EXPECT_TRUE(Oru::Test::IsScreenOpen<CheatsFetterView>());

    ASSERT_TRUE(TapWidget(view, Oru::Test::FindWidget(first, "Top/Select/Select")));
    Frames(30);
    // The log still begins with the clearing call, so the choice is its last pair: slot 1, fetter
    // 1.
    EXPECT_EQ(presets->set.back(), (std::pair<std::int32_t, std::int32_t>{1, 1}));
    // Choosing closes the screen, whereas clearing left it open.
    EXPECT_FALSE(Oru::Test::IsScreenOpen<CheatsFetterView>());
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
