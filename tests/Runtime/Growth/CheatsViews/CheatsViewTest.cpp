/*
 * Drives the book tab from its grid to the screens and requests it leads to. Rows are checked
 * through the grid adapter's data and cell looks through the visible holders, so order and drawing
 * are tested apart. For the one-key upgrade the path runs from the button to a recorded alert,
 * from its confirm callback to a request or a toast, and from there to an advert offer that may
 * first wait for pushed offers. Fakes for adverts and offers are registered before the screen
 * opens and log what reaches them. The last test leaves the tab, a tip and the fetter screen open
 * together and counts frames that allocate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Runtime/Common/PushGiftCheck.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/PushGiftQueries.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Growth/Cheats/CheatsEvents.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsFetterView.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsTipsViews.h"
#include "App/Runtime/Growth/Cheats/Views/CheatsView.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Toggle.h"
#include "tests/Runtime/Growth/CheatsViews/CheatsViewsFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Core::Extensions::ColorExtension::ToHtmlStringRGB;
using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

class CheatsViewTest : public CheatsViewsTest {
protected:
    std::shared_ptr<CheatsView> Open() { return Oru::Test::OpenScreen<CheatsView>(); }

    static Vell::Ref<CheatsGridAdapter> Grid(const std::shared_ptr<CheatsView>& view) {
        return Oru::Test::FindWidget(view, "Grid")->GetComponent<CheatsGridAdapter>();
    }
    // The grid's book ids, in row order.
    static std::vector<int> Rows(const std::shared_ptr<CheatsView>& view) {
        // Reads the adapter's data rather than its cells, so rows outside the visible part are
        // included.
        std::vector<int> ids;
        for (const auto& row : Grid(view)->Data()) ids.push_back(row.cfg->ID);
        return ids;
    }
    static Vell::Ref<Vell::Transform> Cell(const std::shared_ptr<CheatsView>& view, int index) {
        // A row outside the visible part has no holder, and the caller then gets an empty
        // reference.
        const auto* holder = Grid(view)->GetHolderIfVisible(index);
        return holder ? Vell::Ref<Vell::Transform>(holder->root) : Vell::Ref<Vell::Transform>();
    }
    static void Tab(const std::shared_ptr<CheatsView>& view, int k) {
        Oru::Test::FindWidget(view, "Tags/Tag" + std::to_string(k))->GetComponent<Vell::Toggle>()->isOn(true);
        // One frame lets the screen react to the toggle before the caller reads it.
        Vell::Engine::Step(1.0f / 60.0f);
    }
    // The index of a book's row.
    static int IndexOf(const std::shared_ptr<CheatsView>& view, int id) {
        // The rows are copied once so that both iterators belong to the same vector. An id that is
        // not listed gives the row count, one past the last index, and not -1.
        const auto rows = Rows(view);
        return static_cast<int>(std::find(rows.begin(), rows.end(), id) - rows.begin());
    }
};

TEST_F(CheatsViewTest, EachTabListsItsOwnedBooksInTableOrderThenTheOthersOnce) {
    Hold({Book(3, 1, 0), Book(4, 2, 5)});
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Top/CheatsNum"), "已拥有心法：<color=#42FB64>2</color>/4");
    // Owned books lead within the tab's quality: on the R tab the owned 4 comes before 1, although
    // 1 is earlier in the table. The N tab has no books and must come out empty.
    struct Case {
        int tab;
        std::vector<int> rows;
    };
    // Tab k shows quality k - 1: all, N, R, SR, SSR.
    for (const Case& c : {Case{0, {3, 4, 1, 2}}, Case{1, {}}, Case{2, {4, 1}}, Case{3, {2}}, Case{4, {3}}}) {
        SCOPED_TRACE(c.tab);
        Tab(view, c.tab);
        EXPECT_EQ(view->CurrSelectTag(), c.tab - 1);
        EXPECT_EQ(Rows(view), c.rows);
    }
    // Closing on a quality tab opens on every quality the next time.
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsView));
    Vell::Test::EngineTest::Frames(30);
    const auto again = Open();
    EXPECT_EQ(again->CurrSelectTag(), -1);
    EXPECT_EQ(Rows(again), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(CheatsViewTest, ACellShowsTheBooksLevelCopiesArrowAndGreyWhenNotOwned) {
    // 1 at the top level; 2 with the copies for a step but no gold; 4 short of copies; 3 not owned.
    Hold({Book(1, 3, 9), Book(2, 1, 1), Book(4, 2, 1)});
    const auto view = Open();
    ASSERT_TRUE(view);
    // Gives the grid a few frames to build its cells.
    Vell::Test::EngineTest::Frames(5);
    struct Case {
        int id;
        const char* level;
        const char* num;
        bool arrow;
        float fill;
        const char* bar;
        const char* levelColour;
        bool grey;
    };
    // The arrow looks at copies alone: book 2 has 1 of 1 and shows it without any gold. Book 4 has
    // 1 of 2, hence a half-filled bar in the other colour. Book 1 is at the top, so its 9 copies
    // read Max with a full bar and no arrow. Book 3 is not owned and shows level 0.
    const Case cases[] = {{1, "Lv.3", "Max", false, 1.0f, "DB8B2C", "FDF69C", false},
                          {2, "Lv.1", "1/1", true, 1.0f, "DB8B2C", "FDF69C", false},
                          {4, "Lv.2", "1/2", false, 0.5f, "58C92F", "FDF69C", false},
                          {3, "Lv.0", "0/1", false, 0.0f, "58C92F", "BDBDBD", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Owned books come first, so the cells stand in the order 1, 2, 4, 3 and are looked up by
        // id.
        const auto cell = Cell(view, IndexOf(view, c.id));
        ASSERT_TRUE(cell.IsAlive());
        EXPECT_EQ(WidgetText(cell, "Views/Top/LevelBg/Level"), c.level);
        EXPECT_EQ(WidgetText(cell, "Views/ProgressBg/Num"), c.num);
        EXPECT_EQ(WidgetShown(cell, "Views/Top/UpArrow"), c.arrow);
        const auto bar =
            Oru::Test::FindWidget(cell, "Views/ProgressBg/Progress")->GetComponent<Vell::Image>();
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
        EXPECT_EQ(ToHtmlStringRGB(bar->color()), c.bar);
        const auto level =
            Oru::Test::FindWidget(cell, "Views/Top/LevelBg/Level")->GetComponent<Vell::UI::Text>();
        EXPECT_EQ(ToHtmlStringRGB(level->color()), c.levelColour);
        // Grey is set image by image, so each of these parts is checked for its own material.
        for (const char* path : {"Views/Top", "Views/Top/Icon", "Views/Top/ZhuTi", "Views/Top/Part"})
            EXPECT_EQ(Oru::Test::FindWidget(cell, path)->GetComponent<Vell::Image>()->material.IsSet(),
                      c.grey)
                << path;
        EXPECT_FALSE(WidgetShown(cell, "Views/Top/Stars"));
    }
    // The level text stays visible for a book that is not owned; it changes its colour and reads
    // Lv.0.
    EXPECT_TRUE(WidgetShown(Cell(view, IndexOf(view, 3)), "Views/Top/LevelBg/Level"));
}

TEST_F(CheatsViewTest, ABookTappedOpensItsIntensifyTipAndTheFetterButtonTheFetterScreen) {
    Hold({Book(2, 1, 0)});
    const auto view = Open();
    ASSERT_TRUE(TapWidget(view, Oru::Test::FindWidget(Cell(view, IndexOf(view, 2)), "Views/Top")));
    Vell::Test::EngineTest::Frames(30);
    const auto tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<CheatsTipsView>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(WidgetText(tip, "Bg/Position/Name"), "金钟罩");
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CheatsTipsView));
    Vell::Test::EngineTest::Frames(30);
    ASSERT_TRUE(TapWidget(view, "Top/ShowFetterBtn"));
    Vell::Test::EngineTest::Frames(30);
    const auto fetters = Oru::Core::UI::UIManager::Instance()->GetSingletonView<CheatsFetterView>();
    ASSERT_TRUE(fetters);
    const auto first = Oru::Test::FindWidget(fetters, "Panel/Scroll/FetterContent")->transform()->GetChild(0);
    // A shown title without select buttons tells the plain listing from select mode.
    EXPECT_TRUE(WidgetShown(first, "Top/Title"));
    EXPECT_FALSE(WidgetShown(first, "Top/Select"));
}

TEST_F(CheatsViewTest, TheBottomBarsCheatsTabOpensTheTab) {
    Hold({Book(2, 1, 0)});
    const auto frame = Oru::Test::OpenScreen<Common::CommonView>();
    ASSERT_TRUE(frame);
    const auto bar =
        Oru::Test::FindWidget(frame, "CommonButtomView")->GetComponent<Common::CommonButtomView>();
    // What a tap on the unlocked tab runs; the lock itself is the bar's.
    bar->Onclick(Common::ViewType::Cheats).Forget();
    // The click's task was started without being awaited, so these frames carry it through to the
    // open screen.
    Vell::Test::EngineTest::Frames(30);
    EXPECT_EQ(bar->CurrViewType, Common::ViewType::Cheats);
    ASSERT_TRUE(Oru::Test::IsScreenOpen<CheatsView>());
    const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<CheatsView>();
    EXPECT_EQ(WidgetText(view, "Top/CheatsNum"), "已拥有心法：<color=#42FB64>1</color>/4");
    // The owned 2 leads, then the rest follow in table order.
    EXPECT_EQ(Rows(view), (std::vector<int>{2, 1, 3, 4}));
}

// Counts adverts left for type 2 alone and logs the types offered, so a test can tell an offer
// made from one left out.
struct FakeAds final : Common::IShopAdOffers {
    std::int32_t goldAds = 0;
    std::vector<std::int32_t> shown;
    std::int32_t WatchAdGetCollegeBadgeNum() const override { return 0; }
    std::int32_t GetWatchAdNumByType(std::int32_t type) const override { return type == 2 ? goldAds : 0; }
    void WatchResAd(std::int32_t) override {}
    void ShowWatchAdToast(std::int32_t type) override { shown.push_back(type); }
};

TEST_F(CheatsViewTest, OneKeyAsksFirstThenSendsThePlanOrSaysWhyNot) {
    auto ads = std::make_shared<FakeAds>();
    ads->goldAds = 1;
    GameArchitecture::Interface().RegisterUtility<Common::IShopAdOffers>(ads);
    // The expected request, toasts and advert types for one confirmed tap; an empty list means
    // that nothing of the kind may happen.
    struct Case {
        const char* name;
        std::vector<::App::CheatsInfoData> books;
        std::int64_t gold;
        std::vector<std::string> sent;
        std::vector<std::string> toasts;
        std::vector<std::int32_t> ads;
    };
    // From level 1, three copies cover both steps, 1 for the first and 2 for the second, and 300
    // gold pays for them, hence 1>3. With 50 gold not even the first step is affordable, so the
    // toast names the gold and the advert of type 2 follows. Missing copies and the top level
    // share one toast and bring no advert.
    const Case cases[] = {
        {"affordable", {Book(1, 1, 3)}, 300, {"OneKeyIntensifyCheats 1>3"}, {}, {}},
        {"copies short", {Book(1, 2, 1)}, 1000, {}, {"当前没有可升级心法！"}, {}},
        {"at the top", {Book(1, 3, 9)}, 1000, {}, {"当前没有可升级心法！"}, {}},
        {"gold short", {Book(1, 1, 3)}, 50, {}, {"金币不足！"}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.books);
        bag[kGold] = c.gold;
        // The dialog and advert logs carry over from case to case, and the checks below expect
        // this case's entries alone.
        dialogs->alerts.clear();
        ads->shown.clear();
        const auto view = Open();
        const std::size_t toastsBefore = Oru::Test::ToastTexts().size();
        ASSERT_TRUE(TapWidget(view, "Bottom/OneKeyIntensifyBtn"));
        // Must hold before the first alert is indexed.
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        // This refers into the recorded list, which could move if another alert were added; it is
        // last used to run the confirm callback.
        const Oru::App::AlertParam& alert = dialogs->alerts[0];
        EXPECT_EQ(alert.title, "一键升级");
        EXPECT_EQ(alert.content,
                  "一键升级所有心法，优先从红色心法\n开始升级，直到所有可升级心法升级完毕或金币不足时停止，是"
                  "否一键升级？");
        EXPECT_EQ(alert.btnCancelText, "取消");
        EXPECT_EQ(alert.btnConfirmText, "一键升级");
        EXPECT_EQ(alert.btnCancelIcon, "CommonAtlas/Common_Btn_1_2_M");
        EXPECT_EQ(alert.btnConfirmIcon, "CommonAtlas/Common_Btn_1_1_M");
        EXPECT_TRUE(Sent().empty()) << "nothing goes out before the confirmation";
        alert.btnConfirmCallback();
        Vell::Test::EngineTest::Frames(2);
        // The advert offer waits for the pushed-offer check of the gold, answered or timed out.
        for (int i = 0; i < 600 && ads->shown != c.ads; ++i) Vell::Test::EngineTest::Frames(1);
        EXPECT_EQ(Sent(), c.sent);
        const auto toasts = Oru::Test::ToastTexts();
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + static_cast<long>(toastsBefore), toasts.end()),
                  c.toasts);
        // The wait above gives up after 600 frames, so an offer that never comes fails here
        // instead of hanging the test. Rows that expect no advert skip the wait at once.
        EXPECT_EQ(ads->shown, c.ads);
        // Settles the request that is still open before the next case begins.
        if (!sent.empty()) Answer(1);
    }
}

// Claims that offers have popped up and holds the callbacks back, so the test itself decides when
// the offers are over.
struct FakeGifts final : Common::IPushGiftPopups {
    std::vector<std::vector<std::int32_t>> checked;
    std::vector<std::function<void()>> waiting;
    // Finishes without suspending, so the caller's wait for the check ends at once. The ids are
    // taken by value and can be moved into the log.
    Vell::Task<void> PushGiftCheckProp(std::vector<std::int32_t> itemIds) override {
        checked.push_back(std::move(itemIds));
        co_return;
    }
    bool HasPopupGifts() const override { return true; }
    void AddPopupCallBack(std::function<void()> callback) override { waiting.push_back(std::move(callback)); }
};

// The advert count stays at 0 here, so an advert shown at the end proves that this path does not
// ask how many are left.
TEST_F(CheatsViewTest, GoldOffersPoppedUpAreFollowedByTheAdvertWhateverIsLeftToday) {
    auto ads = std::make_shared<FakeAds>();
    auto gifts = std::make_shared<FakeGifts>();
    GameArchitecture::Interface().RegisterUtility<Common::IShopAdOffers>(ads);
    GameArchitecture::Interface().RegisterUtility<Common::IPushGiftPopups>(gifts);
    Hold({Book(1, 1, 3)});
    // The same shortage as in the case above: three copies, but too little gold for the first
    // step.
    bag[kGold] = 50;
    const auto view = Open();
    ASSERT_TRUE(TapWidget(view, "Bottom/OneKeyIntensifyBtn"));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    dialogs->alerts[0].btnConfirmCallback();
    Vell::Test::EngineTest::Frames(2);
    // One check was made, and it asked about gold and nothing else.
    EXPECT_EQ(gifts->checked, (std::vector<std::vector<std::int32_t>>{{Common::kGoldItemId}}));
    ASSERT_EQ(gifts->waiting.size(), 1u);
    EXPECT_TRUE(ads->shown.empty()) << "the advert waits for the offers";
    // Stands for the offers being closed; the advert must follow within the call, as no frame runs
    // in between.
    gifts->waiting[0]();
    EXPECT_EQ(ads->shown, std::vector<std::int32_t>{2});
}

TEST_F(CheatsViewTest, AOneKeyReplyLightsTheRaisedBooksOnceAndASingleIntensifyNone) {
    Hold({Book(1, 1, 3), Book(4, 1, 3)});
    // Enough for 1's two steps, then for one step of 4.
    bag[kGold] = 450;
    const auto view = Open();
    ASSERT_TRUE(view);
    // Goes to the system directly, without the button and its confirmation.
    system->OneKeyIntensify();
    // Each part reads as book id and target level. Book 4 has the copies for level 3 too, but the
    // gold left over covers one step.
    ASSERT_EQ(Sent(), (std::vector<std::string>{"OneKeyIntensifyCheats 1>3 4>2"}));
    // The reply carries the raised books in full, and these two are the ones that light up.
    Answer(0, [](::Server::ServerMessage& m) {
        auto* r = m.mutable_onekeyintensifycheatsresponse();
        *r->add_cheatsinfodata() = Book(1, 3, 0);
        *r->add_cheatsinfodata() = Book(4, 2, 0);
    });
    Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(Oru::Test::ToastTexts().back(), "一键升级完毕！");
    EXPECT_TRUE(WidgetShown(Cell(view, IndexOf(view, 1)), "Views/Top/UpLevelFx"));
    EXPECT_TRUE(WidgetShown(Cell(view, IndexOf(view, 4)), "Views/Top/UpLevelFx"));
    // Book 2 is not in the reply, so its effect must stay hidden.
    EXPECT_FALSE(WidgetShown(Cell(view, IndexOf(view, 2)), "Views/Top/UpLevelFx"));
    EXPECT_EQ(WidgetText(Cell(view, IndexOf(view, 1)), "Views/ProgressBg/Num"), "Max");
    // The one-shot animation ends by itself; nothing hides its node.
    Vell::Test::EngineTest::Frames(120);
    EXPECT_TRUE(WidgetShown(Cell(view, IndexOf(view, 1)), "Views/Top/UpLevelFx"));
    // Counts how often a cell's effect was started. Visibility cannot tell this, since the node
    // stays shown after the animation ends. A missing node or skeleton counts as no plays.
    const auto plays = [&view](int id) {
        const auto fx = Oru::Test::FindWidget(Cell(view, IndexOf(view, id)), "Views/Top/UpLevelFx");
        const auto skeleton =
            fx.IsAlive() ? fx->GetComponent<Vell::SkeletonGraphic>() : Vell::Ref<Vell::SkeletonGraphic>();
        if (!skeleton.IsAlive()) return 0;
        int n = 0;
        for (const auto& call : skeleton->calls.calls()) n += call.op == "SetAnimation" ? 1 : 0;
        return n;
    };
    // Taken after the one-key effect has run, so that any further start shows as a difference.
    const int before = plays(4);

    // Raises book 4 alone, from level 2 to 3. The cell must redraw and the toast differ, but the
    // play count has to stay the same.
    system->IntensifyCheats(4);
    Answer(0);
    Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(Oru::Test::ToastTexts().back(), "心法升级成功，属性大幅加强！");
    EXPECT_EQ(WidgetText(Cell(view, IndexOf(view, 4)), "Views/Top/LevelBg/Level"), "Lv.3");
    EXPECT_EQ(plays(4), before) << "a single intensify plays no effect";
}

TEST_F(CheatsViewTest, IdleFramesWithTheTabATipAndTheFettersOpenAllocateNothingOnceWarm) {
    using Progression::Test::ThreadAllocations;
    // Book 1 can be raised and book 3 is at the top level, so cells in both states are idle at
    // once.
    Hold({Book(1, 1, 3), Book(3, 3, 0)});
    const auto view = Open();
    ASSERT_TRUE(view);
    auto p = std::make_shared<CheatsTipsBaseViewParam>();
    p->Id = 1;
    ASSERT_TRUE(Oru::Test::OpenScreen<CheatsTipsView>(p));
    ASSERT_TRUE(Oru::Test::OpenScreen<CheatsFetterView>(std::make_shared<CheatsFetterViewParam>()));
    // Opening the three screens may allocate, so these frames let that finish before the counting
    // starts.
    Vell::Test::EngineTest::Frames(90);
    // Runs 120 more frames and counts those that allocated; a single one fails the test.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
