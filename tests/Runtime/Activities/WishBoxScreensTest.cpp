/*
 * Drives the cheats wish box, its item picker and the pet tip by clicks, then checks the countdown
 * text and the two sort orders as plain functions. In the box a click leads through an ad or a
 * price check to a request, the reply changes the model, and the view redraws from it; the tests
 * therefore wait for the model first and run some frames before reading text. The draw mode lives
 * in the system and the chosen wish in the model, so both outlast a closed view, and some tests
 * set the wish directly before opening one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "App/Runtime/Activities/Views/ActivityTimeLeftText.h"
#include "App/Runtime/Activities/Views/PetTipsSelectView.h"
#include "App/Runtime/Activities/Views/ReplaceCheatsGridAdapter.h"
#include "App/Runtime/Activities/Views/ReplaceWishItemView.h"
#include "App/Runtime/Activities/Views/WishBoxView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "Oru/App/Ads/IAd.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Activities::Test {
namespace {

using Progression::Test::SideScreensFixture;

// The shipped cheats wish box (paid in wish tickets, one free draw and one
// discounted ten a day) and its UR books 30007 and 30008, whose ids are their items'.
constexpr std::int32_t kWishTicket = 100030, kBook7 = 30007, kBook8 = 30008;
constexpr const char* kSingle = "Buttons/SingleLotteryBtn";
constexpr const char* kMulti = "Buttons/MultipleLotteryBtn";

bool Toasted(const std::string& text) {
    const auto toasts = Oru::Test::ToastTexts();
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
}

// Puts a fake ad in place of the current one for the length of a test. With the Hold outcome an ad
// stays pending until the test calls Finish, so each test decides when it ends and whether it was
// completed. The ad must be in place before any draw button is clicked.
class WishBoxScreensTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        previousAd = Oru::App::Ads::IAd::Current();
        ad = std::make_shared<Oru::App::Ads::FakeAd>();
        ad->outcome = Oru::App::Ads::FakeAd::Outcome::Hold;
        Oru::App::Ads::IAd::SetCurrent(ad);
        // Twenty tickets cover the discounted ten at 8 and leave 12, which is too few for the
        // hundred at 100. The checks further down depend on these numbers.
        GrantAtStart({{kWishTicket, 20}});
        Login();
        ASSERT_TRUE(Answered());
        model = GameArchitecture::Interface().GetModel<OperationActivityModel>();
        system = GameArchitecture::Interface().GetSystem<OperationActivitySystem>();
        ASSERT_TRUE(model && system && model->WishBoxData.WishBoxCfg());
    }
    void TearDown() override {
        // The current ad is shared beyond this fixture, so the old one is put back. gtest calls
        // TearDown after a failed assertion too, so the fake does not reach the next test.
        Oru::App::Ads::IAd::SetCurrent(previousAd);
        SideScreensFixture::TearDown();
    }
    // A tap on the hundred-draw toggle.
    static void Flip(const std::shared_ptr<Oru::Core::UI::UIView>& view) {
        const auto toggle = Find(view, "Box/HundredLotteryToggle")->GetComponent<Vell::Toggle>();
        // A failed ASSERT in a helper returns from the helper alone, not from the test, so the
        // test goes on with the toggle unchanged.
        ASSERT_TRUE(toggle.IsAlive());
        toggle->isOn(!toggle->isOn());
    }
    // The ids in the order the grid holds them. A missing grid gives an empty list, so the
    // comparison fails instead of reading through a dead reference.
    std::vector<std::int32_t> GridIds(const std::shared_ptr<ReplaceWishItemView>& picker) {
        const auto grid =
            Find(picker, "Panel/ReplaceCheatsGridAdapter")->GetComponent<ReplaceCheatsGridAdapter>();
        return grid.IsAlive() ? grid->Data() : std::vector<std::int32_t>{};
    }

    std::shared_ptr<Oru::App::Ads::IAd> previousAd;
    std::shared_ptr<Oru::App::Ads::FakeAd> ad;
    OperationActivityModel* model = nullptr;
    OperationActivitySystem* system = nullptr;
};

// The tickets tell the story: 20 at the start, still 20 after the free draw, 12 after the
// discounted ten, and still 12 after the refused hundred.
TEST_F(WishBoxScreensTest, TheBoxDrawsAfterTheAdOnlyThenAtItsPricesAndRefusesWhatTheBagCannotPay) {
    const auto view = Open<WishBoxView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Box/BoxName"), "心法许愿宝箱");
    EXPECT_EQ(TextAt(view, "Box/BoxDesc"), "随机获得一本心法，十连必得<color=#C639EF>SR</color>或以上");
    EXPECT_EQ(TextAt(view, "Top/ActivityItem/Num"), "20");
    // A match at position 0 means that the text starts with this prefix; the time after it changes
    // from run to run.
    EXPECT_EQ(TextAt(view, "Top/Time").rfind("活动剩余时间：", 0), 0u);
    EXPECT_EQ(TextAt(view, "Rule"),
              std::string(Oru::App::Config::ConfigManager::Tables()->Vertical()->WishBoxRule()));
    EXPECT_TRUE(Shown(view, "Buttons/SingleLotteryBtn/FreeTrans"));
    EXPECT_FALSE(Shown(view, "Buttons/SingleLotteryBtn/SingleTrans"));
    EXPECT_EQ(TextAt(view, "Buttons/SingleLotteryBtn/FreeTrans/FreeLotteryNum"), "(1/1)");
    EXPECT_EQ(TextAt(view, "Buttons/MultipleLotteryBtn/Title"), "抽十次");
    EXPECT_EQ(TextAt(view, "Buttons/MultipleLotteryBtn/CostNum"), "8") << "the day's discounted ten";

    // The free draw plays the ad first; an ad not completed sends nothing.
    Click(view, kSingle);
    ASSERT_TRUE(Until([&] { return !ad->shown.empty(); }));
    EXPECT_EQ(ad->shown.back().adName, "wish_box_single_draw");
    ASSERT_TRUE(ad->Finish(false));
    // Waiting for the answers first gives the next check its meaning: a draw sent in spite of the
    // broken-off ad would have been answered by now and would have used up the free one.
    ASSERT_TRUE(Answered());
    EXPECT_EQ(model->WishBoxData.FreeSingleLotteryNum, 1);
    Click(view, kSingle);
    // The list of shown ads keeps growing, so a size of 2 marks the second ad and not the first
    // one again.
    ASSERT_TRUE(Until([&] { return ad->shown.size() == 2; }));
    ASSERT_TRUE(ad->Finish(true));
    ASSERT_TRUE(Until([&] { return model->WishBoxData.FreeSingleLotteryNum == 0; }));
    Frames(2);
    EXPECT_EQ(Count(kWishTicket), 20) << "the free draw costs nothing";
    EXPECT_FALSE(Shown(view, "Buttons/SingleLotteryBtn/FreeTrans"));
    EXPECT_TRUE(Shown(view, "Buttons/SingleLotteryBtn/SingleTrans"));
    EXPECT_EQ(TextAt(view, "Buttons/SingleLotteryBtn/SingleTrans/CostNum"), "1");

    // The discounted ten, then the full price shows; each refresh plays the box again.
    const auto box = Find(view, "Box/BoxSpine")->GetComponent<Vell::SkeletonGraphic>();
    ASSERT_TRUE(box.IsAlive());
    // Forgets the calls made when the view opened, so that the SetAnimation found below comes from
    // the refresh after the ten draw.
    box->calls.Clear();
    Click(view, kMulti);
    ASSERT_TRUE(Until([&] { return model->WishBoxData.UseStickTenLotteryNum == 0; }));
    ASSERT_TRUE(Answered());
    Frames(2);
    ASSERT_TRUE(box->calls.Last("SetAnimation"));
    EXPECT_TRUE(box->calls.Last("SetAnimation")->flag) << "looping";
    EXPECT_EQ(Count(kWishTicket), 12);
    EXPECT_EQ(TextAt(view, "Buttons/MultipleLotteryBtn/CostNum"), "10");
    EXPECT_EQ(TextAt(view, "Top/ActivityItem/Num"), "12");

    // The hundred is beyond the bag: its price in red, a toast, no request.
    Flip(view);
    Frames(2);
    EXPECT_EQ(system->CurrLotteryType, cfg::LotteryType::HundredLottery);
    EXPECT_EQ(TextAt(view, "Buttons/MultipleLotteryBtn/Title"), "抽百次");
    EXPECT_EQ(TextAt(view, "Buttons/MultipleLotteryBtn/CostNum"), "100");
    EXPECT_EQ(TextAt(view, "Box/BoxDesc"), "随机获得一本心法，百连必得2本<color=#E53734>UR</color>或以上");
    const auto cost = Find(view, "Buttons/MultipleLotteryBtn/CostNum")->GetComponent<Vell::UI::Text>();
    EXPECT_EQ(cost->color(), (Vell::Color{1, 0, 0, 1}));
    Click(view, kMulti);
    // A refused draw changes nothing in the model that could be waited for, so a fixed number of
    // frames is run before the toast is looked up.
    Frames(5);
    EXPECT_TRUE(Toasted("许愿券不足！"));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kWishTicket), 12);
    // A second change returns to ten draws.
    Flip(view);
    Frames(2);
    EXPECT_EQ(system->CurrLotteryType, cfg::LotteryType::TenLottery);
    EXPECT_EQ(TextAt(view, "Buttons/MultipleLotteryBtn/Title"), "抽十次");

    // Idle with the countdown running allocates nothing once warm.
    ASSERT_TRUE(Settled());
    // These frames let first-time allocations happen before the 120 counted steps.
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";

    // Closing in hundred mode leaves the next opening in ten-draw mode with the toggle off.
    Flip(view);
    Frames(2);
    view->Close();
    Frames(10);
    // The mode belongs to the system and not to the view, so it would still be the hundred at the
    // next opening if closing did not reset it.
    EXPECT_EQ(system->CurrLotteryType, cfg::LotteryType::TenLottery);
    const auto again = Open<WishBoxView>();
    ASSERT_TRUE(again);
    EXPECT_FALSE(Find(again, "Box/HundredLotteryToggle")->GetComponent<Vell::Toggle>()->isOn());
    EXPECT_EQ(TextAt(again, "Buttons/MultipleLotteryBtn/Title"), "抽十次");
}

TEST_F(WishBoxScreensTest, ThePickerListsTheURBooksAndAChoiceMarksItsCellAndTheBox) {
    // Set before the box opens, so that its first drawing finds no wish.
    model->WishBoxData.CurrSelectItem = 0;
    const auto box = Open<WishBoxView>();
    ASSERT_TRUE(box);
    EXPECT_EQ(TextAt(box, "Wish/SelectItemName"), "未选择许愿物品") << "no wish yet: the asset's text stays";
    // A lambda and not a stored sprite, because the icon is read before and after the choice and
    // compared with the empty look.
    const auto wishIcon = [&] {
        return Find(box, "Wish/QualityCubeBg/SelectItemIcon")->GetComponent<Vell::Image>();
    };
    const Vell::Ref<Vell::Sprite> emptyLook = wishIcon()->sprite();
    EXPECT_TRUE(emptyLook.IsSet()) << "the asset's empty slot, not a blank box";
    Click(box, "Wish/ReplaceBtn");
    ASSERT_TRUE(Until([] { return IsOpen<ReplaceWishItemView>(); }));
    Frames(2);
    const auto picker = Oru::Core::UI::UIManager::Instance()->GetSingletonView<ReplaceWishItemView>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(TextAt(picker, "Panel/Title"), "选择心法");
    EXPECT_TRUE(Shown(picker, "Panel/ReplaceCheatsGridAdapter"));
    EXPECT_FALSE(Shown(picker, "Panel/ReplacePetGridAdapter"));
    EXPECT_EQ(GridIds(picker), (std::vector<std::int32_t>{kBook7, kBook8}));
    const auto grid =
        Find(picker, "Panel/ReplaceCheatsGridAdapter")->GetComponent<ReplaceCheatsGridAdapter>();
    Frames(5);  // the grey material
    const Vell::ViewsHolder* first = grid->GetHolderIfVisible(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(Shown(*first, "Views/NotHave"));
    EXPECT_FALSE(Shown(*first, "Views/ProgressBg"));
    EXPECT_FALSE(Shown(*first, "Views/Mask"));

    // The tip's select button makes the book the wish: the cell and the box follow.
    Click(*first, "Views/Top");
    // The tip is found by its registered name, and the type in that entry is the key by which the
    // manager hands out the open view.
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName("CheatsTipsSelectView");
    ASSERT_TRUE(entry);
    const auto ui = Oru::Core::UI::UIManager::Instance();
    ASSERT_TRUE(Until([&] { return ui->GetSingletonView(entry->type) != nullptr; }));
    Frames(5);
    const auto tip = ui->GetSingletonView(entry->type);
    EXPECT_EQ(TextAt(tip, "Bg/SelectBtn/SelectBtnDesc"), "选择");
    Click(tip, "Bg/SelectBtn");
    ASSERT_TRUE(Until([&] { return model->WishBoxData.CurrSelectItem == kBook7; }));
    Frames(5);
    const Vell::ViewsHolder* chosen = grid->GetHolderIfVisible(0);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(Shown(*chosen, "Views/Mask"));
    EXPECT_FALSE(Shown(*grid->GetHolderIfVisible(1), "Views/Mask"));
    EXPECT_EQ(TextAt(box, "Wish/SelectItemName"), "太虚诀");
    EXPECT_TRUE(wishIcon()->sprite().IsSet());
    EXPECT_FALSE(wishIcon()->sprite() == emptyLook);
    EXPECT_TRUE(Shown(box, "Wish/Fetter1"));
    EXPECT_TRUE(Shown(box, "Wish/Fetter2"));
    ASSERT_TRUE(Settled());
    Frames(60);
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

// The pet tip is opened here on a book, which is enough for its button: what it shows and does
// depends on whether the tip's item equals CurrSelectItem. Equal means "已选择" and a click without
// effect; different means "选择", a changed wish and a closed tip.
TEST_F(WishBoxScreensTest, ThePetTipSelectsOnlyAPetNotChosenAndStaysOpenOnTheChosenOne) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    auto param = std::make_shared<Common::ItemTipsViewParam>();
    param->itemCfg = t->Item()->GetOrDefault(kBook8);
    model->WishBoxData.CurrSelectItem = kBook8;
    auto tip = Open<PetTipsSelectView>(param);
    ASSERT_TRUE(tip);
    Frames(5);
    EXPECT_EQ(TextAt(tip, "Panel/SelectBtn/Desc"), "已选择");
    Click(tip, "Panel/SelectBtn");
    Frames(5);
    EXPECT_TRUE(IsOpen<PetTipsSelectView>()) << "the chosen item sends nothing and stays";
    ASSERT_TRUE(Answered());
    EXPECT_EQ(model->WishBoxData.CurrSelectItem, kBook8);

    // Another item is sent and the tip closes; the server takes it for this cheats box.
    tip->Close();
    Frames(10);
    // The parameter still names book 30008, so moving the wish to 30007 turns the same item into
    // one not chosen.
    model->WishBoxData.CurrSelectItem = kBook7;
    tip = Open<PetTipsSelectView>(param);
    ASSERT_TRUE(tip);
    Frames(5);
    EXPECT_EQ(TextAt(tip, "Panel/SelectBtn/Desc"), "选择");
    Click(tip, "Panel/SelectBtn");
    ASSERT_TRUE(Until([&] { return model->WishBoxData.CurrSelectItem == kBook8; }));
    Frames(5);
    EXPECT_FALSE(IsOpen<PetTipsSelectView>());
}

// The countdown's pieces by the time left.
TEST(WishBoxCountdown, ShowsOnlyThePiecesFromTheFirstNonZeroOneAndSecondsAlways) {
    // Zero pieces are dropped only in front of the first non-zero one: 86400 + 303 s gives 1 day,
    // 0 hours, 5 minutes and 3 seconds, while 250 s starts at 4 minutes. A negative time counts as
    // 0, and 400 days stay days, with no larger unit.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {86'400,
         "<color=#7FDA40>1</color>天<color=#7FDA40>0</color>时<color=#7FDA40>0</color>分<color=#7FDA40>0</"
         "color>秒"},
        {86'400 + 5 * 60 + 3,
         "<color=#7FDA40>1</color>天<color=#7FDA40>0</color>时<color=#7FDA40>5</color>分<color=#7FDA40>3</"
         "color>秒"},
        {3600, "<color=#7FDA40>1</color>时<color=#7FDA40>0</color>分<color=#7FDA40>0</color>秒"},
        {4 * 60 + 10, "<color=#7FDA40>4</color>分<color=#7FDA40>10</color>秒"},
        {20, "<color=#7FDA40>20</color>秒"},
        {0, "<color=#7FDA40>0</color>秒"},
        {-90, "<color=#7FDA40>0</color>秒"},
        {400 * 86'400LL,
         "<color=#7FDA40>400</color>天<color=#7FDA40>0</color>时<color=#7FDA40>0</color>分<color=#7FDA40>0</"
         "color>秒"},
    };
    // One string serves all rows, so each call must replace the text of the row before it, even a
    // longer one.
    std::string out;
    for (const auto& c : cases) {
        ActivityTimeLeftText(c.seconds, out);
        EXPECT_EQ(out, std::string("活动剩余时间：") + c.text) << c.seconds;
    }
}

TEST(WishItemOrder, OwnedOrUnlockedFirstThenById) {
    std::vector<std::int32_t> books = {30, 5, 10};
    // The predicate marks 10 and 30 as owned, so they lead in id order and 5 follows, although it
    // is the smallest id.
    ReplaceWishItemView::SortCheats(books, [](std::int32_t id) { return id == 10 || id == 30; });
    EXPECT_EQ(books, (std::vector<std::int32_t>{10, 30, 5}));

    std::vector<Common::WishPetEntry> pets = {
        {2, 0, 0, false}, {8, 1, 1, true}, {1, 0, 0, false}, {3, 1, 2, true}};
    // The entries whose last field is true, 3 and 8, come before 1 and 2, and within each pair the
    // smaller Cid is first.
    ReplaceWishItemView::SortPets(pets);
    std::vector<std::int32_t> order;
    for (const auto& p : pets) order.push_back(p.Cid);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 8, 1, 2}));
}

}  // namespace
}  // namespace App::Runtime::Activities::Test
