/*
 * Checks the tips that show one book: the intensify tip, the first look and the wish select tip.
 * Most checks are tables of cases, where each row seeds the books, gold or fake wish box, opens a
 * tip for book 1, compares its widgets and closes it again before the next row. Attribute texts
 * are read as three-line columns, one line per star, and compared with the level constants. Taps
 * are judged by what leaves the tip: requests sent, ids chosen and toasts added since a count
 * taken just before the tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsTipsViews.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Render/Material.h"
#include "tests/Runtime/Growth/CheatsViews/CheatsViewsFixture.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Core::Extensions::ColorExtension::ToHtmlStringRGB;
using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

class CheatsTipsViewsTest : public CheatsViewsTest {
protected:
    // The after flag asks for the next level's column; the intensify tip leaves that column out at
    // the top level even though the flag is true.
    template <class V>
    std::shared_ptr<V> Open(std::int32_t id, bool after = true) {
        auto p = std::make_shared<CheatsTipsBaseViewParam>();
        p->Id = id;
        p->IsShowAfterAttr = after;
        return Oru::Test::OpenScreen<V>(p);
    }
    // The prefix ends inside the widget's name: Bg/Attrs/Pre/Pre with One gives
    // Bg/Attrs/Pre/PreOneStarAttr. The result runs from one star to three.
    static std::vector<std::string> Column(const Oru::Core::UI::ViewPtr& view, const std::string& prefix) {
        std::vector<std::string> out;
        for (const char* star : {"One", "Two", "Three"})
            out.push_back(WidgetText(view, prefix + star + "StarAttr"));
        return out;
    }
    static std::vector<std::string> Now(const Oru::Core::UI::ViewPtr& view) {
        return Column(view, "Bg/Attrs/Pre/Pre");
    }
    static std::vector<std::string> Next(const Oru::Core::UI::ViewPtr& view) {
        return Column(view, "Bg/Attrs/AfterAttrTrans/After");
    }
    // Toasts from earlier cases stay in the list, so the caller takes its size before acting and
    // gets back what was added. The count must not exceed the present size, or the range would
    // start past the end.
    std::vector<std::string> NewToasts(std::size_t before) const {
        const auto all = Oru::Test::ToastTexts();
        return {all.begin() + static_cast<long>(before), all.end()};
    }
};

// R attack book 1: stars 5, 10 and 20 percent, ten percent more a level.
const std::vector<std::string> kLevel1 = {"攻击力 +5%", "攻击力 +10%", "攻击力 +20%"};
// Level 2 adds a tenth: 10 and 20 become 11 and 22, while 5 becomes 5.5 and shows as 5, so the
// fraction is dropped rather than rounded up.
const std::vector<std::string> kLevel2 = {"攻击力 +5%", "攻击力 +11%", "攻击力 +22%"};
// Two raises of a tenth bring 5, 10 and 20 to 6, 12 and 24.
const std::vector<std::string> kLevel3 = {"攻击力 +6%", "攻击力 +12%", "攻击力 +24%"};

TEST_F(CheatsTipsViewsTest, TheIntensifyTipShowsTheBookAsOwnedNow) {
    // The level and num texts are compared where levelBadge is true, and nextTexts where next is
    // true; elsewhere they stay empty. In every row exactly one of intensify, notOwned and top is
    // set, as the tip's three footers exclude each other.
    struct Case {
        const char* name;
        std::vector<::App::CheatsInfoData> books;
        bool levelBadge;
        const char* level;
        const char* num;
        std::vector<std::string> now;
        bool next;
        std::vector<std::string> nextTexts;
        bool intensify, notOwned, top;
    };
    // A book not owned is shown as if at level 1. At level 2 the step needs two copies, so one
    // copy reads 1/2; at level 3 the four spare copies no longer count and the text is Max.
    const Case cases[] = {
        {"not owned", {}, false, "", "", kLevel1, true, kLevel2, false, true, false},
        {"level 2", {Book(1, 2, 1)}, true, "LV.2", "1/2", kLevel2, true, kLevel3, true, false, false},
        {"at the top", {Book(1, 3, 4)}, true, "LV.3", "Max", kLevel3, false, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.books);
        const auto tip = Open<CheatsTipsView>(1);
        ASSERT_TRUE(tip);
        EXPECT_EQ(WidgetText(tip, "Bg/Position/Name"), "青锋诀");
        EXPECT_EQ(WidgetText(tip, "Bg/Position/PartRect/PartName"), "刚猛");
        EXPECT_EQ(WidgetText(tip, "Bg/Position/ZhuTiRect/ZhuTiName"), "坚韧");
        EXPECT_EQ(WidgetShown(tip, "Bg/Position/QualityBg/LevelBg"), c.levelBadge);
        EXPECT_EQ(WidgetShown(tip, "Bg/Position/ProgressBg"), c.levelBadge);
        if (c.levelBadge) {
            EXPECT_EQ(WidgetText(tip, "Bg/Position/QualityBg/LevelBg/Level"), c.level);
            EXPECT_EQ(WidgetText(tip, "Bg/Position/ProgressBg/Num"), c.num);
        }
        EXPECT_EQ(Now(tip), c.now);
        EXPECT_EQ(WidgetShown(tip, "Bg/Attrs/AfterAttrTrans"), c.next);
        if (c.next) {
            EXPECT_EQ(Next(tip), c.nextTexts);
        }
        EXPECT_EQ(WidgetShown(tip, "Bg/ButtomTrans"), c.intensify);
        EXPECT_EQ(WidgetShown(tip, "Bg/NotGetTrans"), c.notOwned);
        EXPECT_EQ(WidgetShown(tip, "Bg/UplimitTrans"), c.top);
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsTipsView));
        Frames(30);
    }
}

TEST_F(CheatsTipsViewsTest, IntensifyTestsCopiesFirstThenGoldAndRefreshesOnSuccess) {
    // The step from level 2 costs 2 copies and 200 gold, and the rows sit on either side of both
    // limits: 199 gold is short and exactly 200 is enough. The red cost and the grey button follow
    // the gold alone, so a lack of copies leaves both normal and shows up as a toast on the tap.
    // With both short, the copies toast wins.
    struct Case {
        const char* name;
        std::int64_t copies;
        std::int64_t gold;
        const char* costColour;
        bool grey;
        std::vector<std::string> sent;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"copies short", 1, 1000, "F9F9F8", false, {}, {"心法数量不足，无法升级！"}},
        {"copies short and gold short", 1, 0, "FE3939", true, {}, {"心法数量不足，无法升级！"}},
        {"gold short", 2, 199, "FE3939", true, {}, {"金币不足，无法升级！"}},
        {"both enough", 2, 200, "F9F9F8", false, {"IntensifyCheats 1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({Book(1, 2, c.copies)});
        // Set before the tip opens, so that its first drawing already colours the cost by this
        // case's gold.
        bag[kGold] = c.gold;
        const auto tip = Open<CheatsTipsView>(1);
        ASSERT_TRUE(tip);
        EXPECT_EQ(WidgetText(tip, "Bg/ButtomTrans/ResNum"), "200");
        const auto cost = Oru::Test::FindWidget(tip, "Bg/ButtomTrans/ResNum")->GetComponent<Vell::UI::Text>();
        EXPECT_EQ(ToHtmlStringRGB(cost->color()), c.costColour);
        EXPECT_EQ(WidgetText(tip, "Bg/ButtomTrans/IntensifyBtn/IntensifyBtnDesc"), "升级");
        const auto button =
            Oru::Test::FindWidget(tip, "Bg/ButtomTrans/IntensifyBtn")->GetComponent<Vell::Image>();
        // A set material is what makes the button grey.
        EXPECT_EQ(button->material.IsSet(), c.grey);
        const std::size_t before = Oru::Test::ToastTexts().size();
        ASSERT_TRUE(TapWidget(tip, "Bg/ButtomTrans/IntensifyBtn"));
        Frames(2);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(NewToasts(before), c.toasts);
        // Of the four rows, the last alone sends a request. Its answer must redraw the tip that is
        // already open: the level goes from 2 to 3, which is the top, so the footer changes as
        // well.
        if (!sent.empty()) {
            Answer(0);
            Frames(2);
            EXPECT_EQ(WidgetText(tip, "Bg/Position/QualityBg/LevelBg/Level"), "LV.3");
            EXPECT_EQ(WidgetText(tip, "Bg/Position/ProgressBg/Num"), "Max");
            EXPECT_TRUE(WidgetShown(tip, "Bg/UplimitTrans"));
            EXPECT_FALSE(WidgetShown(tip, "Bg/ButtomTrans"));
            EXPECT_TRUE(WidgetShown(tip, "Bg/Position/QualityBg/UpLevelFx"));
            // Played once; its end hides nothing.
            Frames(120);
            EXPECT_TRUE(WidgetShown(tip, "Bg/Position/QualityBg/UpLevelFx"));
        }
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsTipsView));
        Frames(30);
    }
}

TEST_F(CheatsTipsViewsTest, TheFirstLookShowsLevelOneAndLevelTwoOnlyWhenAsked) {
    // The book is held at level 3 so that a first look which used the held level would show 6, 12
    // and 24 percent and fail.
    Hold({Book(1, 3, 0)});
    for (const bool after : {true, false}) {
        SCOPED_TRACE(after);
        const auto tip = Open<CheatsTipsInitialInfoView>(1, after);
        ASSERT_TRUE(tip);
        // Whatever the book's level now.
        EXPECT_EQ(Now(tip), kLevel1);
        EXPECT_EQ(WidgetShown(tip, "Bg/Attrs/AfterAttrTrans"), after);
        if (after) {
            EXPECT_EQ(Next(tip), kLevel2);
        }
        EXPECT_FALSE(WidgetShown(tip, "Bg/Position/QualityBg/LevelBg/Level"));
        EXPECT_FALSE(WidgetShown(tip, "Bg/Position/ProgressBg"));
        EXPECT_FALSE(WidgetShown(tip, "Bg/ButtomLine"));
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsTipsInitialInfoView));
        Frames(30);
    }
    // Only attack and HP are named; another attribute's text starts with the blank.
    const auto hp = Open<CheatsTipsInitialInfoView>(2);
    // Index 0 is the one-star line.
    EXPECT_EQ(Now(hp)[0], "血量上限 +8%");
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsTipsInitialInfoView));
    Frames(30);
    const auto other = Open<CheatsTipsInitialInfoView>(4);
    EXPECT_EQ(Now(other)[0], " +5%");
}

TEST_F(CheatsTipsViewsTest, TheBagShowsABookInItsFirstLookWithLevelTwoOnlyOnceItIsGot) {
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before);
        // The tip is opened by the item manager here, not by the test, so it has to be fetched
        // from the UI manager afterwards.
        Common::ItemManager::Instance()->ShowItem(1, 1, {}, 1, before);
        Frames(30);
        ASSERT_TRUE(Oru::Test::IsScreenOpen<CheatsTipsInitialInfoView>());
        const auto tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<CheatsTipsInitialInfoView>();
        EXPECT_EQ(WidgetText(tip, "Bg/Position/Name"), "青锋诀");
        // The last argument means the item is not got yet, and it turns the level 2 column off.
        EXPECT_EQ(WidgetShown(tip, "Bg/Attrs/AfterAttrTrans"), !before);
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsTipsInitialInfoView));
        Frames(30);
    }
}

// The test changes current and pool between cases through the pointer it registered, and the tip
// reads them through the query interface.
struct FakeWishBox final : Common::IWishBoxQueries {
    std::int32_t current = 0;
    cfg::CardPoolType pool = cfg::CardPoolType::CheatsPool;
    std::vector<std::int32_t> chosen;
    std::int32_t CurrSelectItem() const override { return current; }
    cfg::CardPoolType BoxType() const override { return pool; }
    // Records the id without changing current, so one case's choice does not mark the book as
    // chosen.
    void SelectWishItem(std::int32_t id) override { chosen.push_back(id); }
};

TEST_F(CheatsTipsViewsTest, TheWishSelectTipChoosesTheBookOnlyInABoxOfBooks) {
    auto box = std::make_shared<FakeWishBox>();
    GameArchitecture::Interface().RegisterUtility<Common::IWishBoxQueries>(box);
    struct Case {
        const char* name;
        std::int32_t current;
        cfg::CardPoolType pool;
        const char* button;
        bool grey;
        std::vector<std::int32_t> chosen;
        std::vector<std::string> toasts;
        bool staysOpen;
    };
    // The tip is for book 1, so a current item of 1 makes the button grey and its tap does
    // nothing, not even close the tip. Book and equipment boxes both take the choice; the pet box
    // answers with a toast and still closes.
    const Case cases[] = {
        {"chosen already", 1, cfg::CardPoolType::CheatsPool, "已选择", true, {}, {}, true},
        {"another chosen", 2, cfg::CardPoolType::CheatsPool, "选择", false, {1}, {}, false},
        {"equipment box", 2, cfg::CardPoolType::EquipPool, "选择", false, {1}, {}, false},
        {"pet box", 2, cfg::CardPoolType::PetPool, "选择", false, {}, {"当前活动已过期！"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->current = c.current;
        box->pool = c.pool;
        // The fake outlives the case, so the ids of the row before have to go.
        box->chosen.clear();
        const auto tip = Open<CheatsTipsSelectView>(1);
        ASSERT_TRUE(tip);
        EXPECT_EQ(WidgetText(tip, "Bg/SelectBtn/SelectBtnDesc"), c.button);
        EXPECT_EQ(Oru::Test::FindWidget(tip, "Bg/SelectBtn")->GetComponent<Vell::Image>()->material.IsSet(),
                  c.grey);
        const std::size_t before = Oru::Test::ToastTexts().size();
        ASSERT_TRUE(TapWidget(tip, "Bg/SelectBtn"));
        Frames(30);
        EXPECT_EQ(box->chosen, c.chosen);
        EXPECT_EQ(NewToasts(before), c.toasts);
        EXPECT_EQ(Oru::Test::IsScreenOpen<CheatsTipsSelectView>(), c.staysOpen);
        // Needed for the first row, whose tip stays open; in the others the tap has closed it
        // already.
        Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsTipsSelectView));
        Frames(30);
    }
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
