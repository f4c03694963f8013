/*
 * Plays the shop screens as a player would see them, from the text helpers up to a complete free
 * draw. `Start` prepares a player, logs in, fetches the shop's system and model and puts recording
 * hooks around adverts, opened views and tab requests. The tests then open a screen, click or
 * change the model, let frames pass and read the nodes by their path. `shop` and `model` are null
 * before `Start`, so it has to be the first step of each test that uses the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Commerce/Views/BuyEnergyView.h"
#include "App/Runtime/Commerce/Views/ChouKaView.h"
#include "App/Runtime/Commerce/Views/LotteryRateView.h"
#include "App/Runtime/Commerce/Views/ShopResView.h"
#include "App/Runtime/Commerce/Views/ShopView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/PriceText.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Anim/AnimationState.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Lang/DateTime.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Toggle.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Common::StaticHelper;
using Oru::Core::UI::UIManager;
using Strings = std::vector<std::string>;

TEST(ShopTexts, PricesReadTheExactYuanOfTheirCents) {
    // Whole amounts drop their decimals and a trailing zero goes too: 600 reads 6 and 650 reads
    // 6.5. Below one yuan the leading zero stays, so 5 cents read 0.05, and a negative amount
    // keeps its sign.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {648, "6.48"}, {99, "0.99"}, {600, "6"}, {650, "6.5"}, {5, "0.05"}, {0, "0"}, {-150, "-1.5"}};
    for (const auto& [cents, text] : cases) EXPECT_EQ(Common::PriceText(cents), text) << cents;
}

TEST(ShopTexts, RatesArePercentagesRoundedToTwoDecimalsWithTiesToEven) {
    // Weights are fractions of one. 0.1f has no exact binary form, but rounding to two decimals
    // still gives a plain 10%.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.125f, "12.5%"},
        {0.1f, "10%"},
        {1.0f, "100%"},
        {0.33333f, "33.33%"},
        // Ties at two decimals go to the even digit: 0.625 down, 0.375 up.
        {0.00625f, "0.62%"},
        {0.00375f, "0.38%"}};
    for (const auto& [weight, text] : cases) EXPECT_EQ(LotteryRateView::RateText(weight), text) << weight;
    EXPECT_EQ(LotteryRateView::GetTitleByCardPoolType(cfg::CardPoolType::PetPool), "宠物宝箱概率");
    // A pool outside the enumeration has no title, so the text is empty rather than that of some
    // other pool.
    EXPECT_EQ(LotteryRateView::GetTitleByCardPoolType(static_cast<cfg::CardPoolType>(7)), "");
}

TEST(ShopTexts, TheGachaCountdownRunsToTheNextLocalMidnight) {
    using Vell::Lang::DateTime;
    // 16:54:51 plus 07:05:09 makes a full day. Exactly at midnight the countdown names the next
    // midnight, 24:00:00, and not zero.
    const std::vector<std::pair<DateTime, std::string>> cases = {
        {DateTime(2026, 3, 12, 23, 59, 30), "00:00:30"},
        {DateTime(2026, 3, 12, 16, 54, 51), "07:05:09"},
        {DateTime(2026, 3, 12, 0, 0, 0), "24:00:00"}};
    for (const auto& [now, text] : cases) EXPECT_EQ(ChouKaView::TimeToMidnight(now), text) << text;
}

// The equipment bag as full or not, in place of the equipment feature's.
class FakeEquipBag final : public Common::IEquipQueries {
public:
    // The one answer a test changes. The others are fixed and neutral and are there because the
    // interface demands them.
    bool full = false;
    void IsEquipRedDot() override {}
    bool IsEquipResonanceLevelUp() const override { return false; }
    Common::EquipAttrShare WornShare(const std::array<float, Common::kEquipPartCount>&) const override {
        return {};
    }
    bool EquipContentIsMax() const override { return full; }
    bool SetSuitIcon(std::int64_t, const Vell::Ref<Vell::Image>&) const override { return false; }
};

class ShopScreensTest : public Progression::Test::SideScreensFixture {
protected:
    // Both functions return a reference to a shared setting, so one test's change would reach the
    // next. Setting them here gives each test payments and a passed audit to begin with.
    void SetUp() override {
        SideScreensFixture::SetUp();
        StaticHelper::IsCanPay() = true;
        StaticHelper::IsAuditPassed() = true;
    }

    // A player past `chapters` chapters holding `items`.
    void Start(std::int32_t chapters, std::vector<std::pair<std::int32_t, std::int64_t>> items = {}) {
        // Progress and items are laid down before the login, so the player already has them when
        // the login is answered. A failed ASSERT in here leaves this helper and not the calling
        // test.
        PassChapters(chapters);
        GrantAtStart(std::move(items));
        Login();
        ASSERT_TRUE(Answered());
        // Borrowed pointers: the architecture keeps both objects, and the fixture does not free
        // them.
        shop = GameArchitecture::Interface().GetSystem<ShopSystem>();
        model = GameArchitecture::Interface().GetModel<ShopModel>();
        ASSERT_TRUE(shop && model);
        // The rewarded ad is the platform's; here it is always watched to its end.
        shop->Hooks.WatchRewardAd = [](const std::string&, std::function<void(bool)> done) { done(true); };
        // Reads the field at each call, so a test can switch `adsByItem` after `Start`.
        shop->Hooks.ADIsCostItem = [this] { return adsByItem; };
        // Keeps the hook that was set before. The new one notes name and parameter and then passes
        // the call on, so the view still opens. The parameter is copied into `openedParam` before
        // it is moved away.
        auto open = shop->Hooks.OpenView;
        shop->Hooks.OpenView = [this, open](const std::string& name,
                                            std::shared_ptr<Oru::Core::UI::UIViewParam> p) {
            opened.push_back(name);
            openedParam = p;
            if (open) open(name, std::move(p));
        };
        // Writes down tab requests in order, whether or not a shop frame is open to follow them.
        tags = GameArchitecture::Interface().RegisterEvent<ShopTagChangeEvent>(
            [this](const ShopTagChangeEvent& e) { tagRequests.push_back(e.TagType); });
    }
    void TearDown() override {
        // The subscription captures this fixture, so it ends before the base class is torn down.
        // The check covers a test that stopped before `Start` registered it.
        if (tags) tags->Unregister();
        tags = {};
        SideScreensFixture::TearDown();
    }

    // Gives the open view of type V, or null when none is open; callers check the result before
    // using it.
    template <class V>
    static std::shared_ptr<V> Top() {
        if (!IsOpen<V>()) return nullptr;
        return std::dynamic_pointer_cast<V>(UIManager::Instance()->GetSingletonView(typeid(V)));
    }
    // Opens the shop as the tab bar does: the host, then the frame, on `tag`.
    void OpenShop(cfg::ShopTagType tag) {
        // Host and frame each take a parameter type of their own, and both must name the same tab.
        auto host = std::make_shared<Common::ShopViewParam>(tag);
        ASSERT_TRUE(Open<ShopView>(host));
        auto frame = std::make_shared<Common::ShopCommonViewParam>(tag);
        ASSERT_TRUE(Open<ShopCommonView>(frame));
        Frames(3);
    }
    // Gives an empty reference when the path leads nowhere or the node holds no toggle.
    static Vell::Ref<Vell::Toggle> ToggleAt(const std::shared_ptr<Oru::Core::UI::UIView>& v,
                                            const std::string& path) {
        const auto node = Find(v, path);
        return node.IsSet() ? node->GetComponent<Vell::Toggle>() : Vell::Ref<Vell::Toggle>();
    }

    ShopSystem* shop = nullptr;
    ShopModel* model = nullptr;
    bool adsByItem = false;
    // Names of the views asked for, oldest first; `openedParam` belongs to the last of them.
    Strings opened;
    std::shared_ptr<Oru::Core::UI::UIViewParam> openedParam;
    std::vector<cfg::ShopTagType> tagRequests;
    Oru::Core::EventSystems::UnregisterHandle tags;
};

// Paths below the lottery screen, spelled as the nodes are. The tests append a child such as
// "/Title", so they end without a slash.
constexpr const char* kEquip = "BoxGroup/Buttom/EquipBox";
constexpr const char* kCheats = "BoxGroup/Buttom/CheatsBox";
constexpr const char* kPet = "BoxGroup/Buttom/PetBox";

TEST_F(ShopScreensTest, EachBoxShowsItsFaceTextsAndCostsByFreeDrawsAdsByItemAndTheHundredToggle) {
    // The five of item 100005 are the tickets for the cheats box: they show up below as 5/1, five
    // held and one needed.
    Start(1, {{100005, 5}});
    const auto view = Open<ChouKaView>();
    ASSERT_TRUE(view);
    // The pet function opens with chapter 2: its box stays hidden.
    EXPECT_TRUE(Shown(view, kEquip));
    EXPECT_TRUE(Shown(view, kCheats));
    EXPECT_FALSE(Shown(view, kPet));
    EXPECT_EQ(TextAt(view, std::string(kEquip) + "/Title"), "1阶装备宝箱");
    EXPECT_EQ(TextAt(view, std::string(kCheats) + "/Title"), "心法宝箱");

    const std::string sr = "<color=#C639EF>SR</color>";
    // The rule behind the table: the equipment box shows its free face whenever a draw is left,
    // the cheats box only if adverts are not paid by items as well. The hundred toggle touches
    // neither face.
    const struct Case {
        const char* name;
        std::int32_t equipFree, cheatsFree;
        bool adsByItem, hundred;
        bool equipFreeFace, cheatsFreeFace;
        std::string cheatsNum, cheatsSingle, cheatsDesc, cheatsMulti, cheatsMultiCost, equipMultiCost;
    } cases[] = {
        {"free draws watched as ads", 1, 1, false, false, true, true, "（1 / 1）", "",
         "随机获得一本心法，十连必得" + sr + "或以上", "抽十次", "900", "900"},
        // Paid by items, only the equipment box keeps its free draw.
        {"ads paid by items", 1, 1, true, false, true, false, "", "5/1",
         "随机获得一本心法，十连必得" + sr + "或以上", "抽十次", "900", "900"},
        {"no free draw", 0, 0, false, false, false, false, "", "5/1",
         "随机获得一本心法，十连必得" + sr + "或以上", "抽十次", "900", "900"},
        // The hundred toggle changes the cheats box only; the equipment box keeps its ten draws.
        {"hundred draws", 0, 0, false, true, false, false, "", "5/1",
         "随机获得一本心法，百连必得2本<color=#E53734>UR</color>或以上", "抽百次", "8000", "900"},
    };
    // One view serves all cases, so each case sets both counts and the toggle anew and nothing
    // carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adsByItem = c.adsByItem;
        model->SetFreeLotteryEquipNum(c.equipFree);
        model->SetFreeLotteryCheatsNum(c.cheatsFree);
        const auto hundred = ToggleAt(view, "Root/Top/HundredLotteryToggle");
        ASSERT_TRUE(hundred.IsAlive());
        hundred->isOn(c.hundred);
        view->RefreshBox();
        EXPECT_EQ(shop->CurrLotteryType(),
                  c.hundred ? cfg::LotteryType::HundredLottery : cfg::LotteryType::TenLottery);
        const std::string e = kEquip, ch = kCheats;
        EXPECT_EQ(Shown(view, e + "/SingleLotteryBtn/WatchAd"), c.equipFreeFace);
        EXPECT_EQ(Shown(view, e + "/SingleLotteryBtn/Normal"), !c.equipFreeFace);
        if (c.equipFreeFace) {
            EXPECT_EQ(TextAt(view, e + "/SingleLotteryBtn/WatchAd/Num"), "免费");
        }
        EXPECT_EQ(Shown(view, ch + "/SingleLotteryBtn/WatchAd"), c.cheatsFreeFace);
        // Reads the text of the visible face alone; the hidden one is not checked.
        if (c.cheatsFreeFace) {
            EXPECT_EQ(TextAt(view, ch + "/SingleLotteryBtn/WatchAd/Num"), c.cheatsNum);
        } else {
            EXPECT_EQ(TextAt(view, ch + "/SingleLotteryBtn/Normal/Res/ResNum"), c.cheatsSingle);
        }
        EXPECT_EQ(TextAt(view, ch + "/Desc"), c.cheatsDesc);
        EXPECT_EQ(TextAt(view, ch + "/MultipleLotteryBtn/Desc"), c.cheatsMulti);
        EXPECT_EQ(TextAt(view, ch + "/MultipleLotteryBtn/Res/ResNum"), c.cheatsMultiCost);
        EXPECT_EQ(TextAt(view, e + "/MultipleLotteryBtn/Desc"), "抽十次");
        EXPECT_EQ(TextAt(view, e + "/MultipleLotteryBtn/Res/ResNum"), c.equipMultiCost);
    }
    // The guarantee counts down from the stage's 50 draws.
    model->AccumulateLotteryEquipNum = 37;
    view->RefreshBox();
    // 50 draws less the 37 made leave the 13 named in the text.
    EXPECT_EQ(TextAt(view, std::string(kEquip) + "/Desc"),
              "十连必出" + sr + "，13次内必出<color=#FF8B2D>SSR</color>");
    // The tickets pay the single cheats draw; the unpaid equipment draw reads red.
    const auto color = [&](const std::string& path) {
        return Find(view, path)->GetComponent<Vell::UI::Text>()->color();
    };
    EXPECT_EQ(color(std::string(kCheats) + "/SingleLotteryBtn/Normal/Res/ResNum"),
              Vell::Color(128 / 255.f, 211 / 255.f, 74 / 255.f, 1));
    EXPECT_EQ(color(std::string(kEquip) + "/MultipleLotteryBtn/Res/ResNum"),
              Vell::Color(228 / 255.f, 55 / 255.f, 51 / 255.f, 1));
    // Each refresh loads the box again and starts its idle animation afresh.
    const auto spine =
        Find(view, std::string(kCheats) + "/BoxSpine")->GetComponent<Vell::SkeletonGraphic>();
    ASSERT_TRUE(spine.IsAlive() && spine->valid());
    const auto playing = spine->animationState()->GetCurrent(0);
    ASSERT_TRUE(playing);
    // Pushes the running animation five seconds ahead, so a restart, expected below one second,
    // cannot be mistaken for the old one playing on.
    playing->trackTime = 5.0f;
    view->RefreshBox();
    Frames(2);
    const auto replayed = spine->animationState()->GetCurrent(0);
    ASSERT_TRUE(replayed);
    // A different entry with the same name means the same animation was started again.
    EXPECT_NE(replayed, playing);
    EXPECT_EQ(replayed->animationName(), playing->animationName());
    EXPECT_LT(replayed->trackTime, 1.0f);
    // Leaving the shop turns the hundred draws off again.
    GameArchitecture::Interface().SendEvent(ExitShopEvent{});
    EXPECT_FALSE(ToggleAt(view, "Root/Top/HundredLotteryToggle")->isOn());
    EXPECT_EQ(shop->CurrLotteryType(), cfg::LotteryType::TenLottery);
}

TEST_F(ShopScreensTest, ADrawThatCannotBePaidOffersTokensOrTheResourceTabAndAFullBagStopsEquipment) {
    // Two chapters passed, so the pet box is open and can be clicked too.
    Start(2);
    auto bag = std::make_shared<FakeEquipBag>();
    // Replaces the equipment feature's answer before the screen opens and any button asks it.
    GameArchitecture::Interface().RegisterUtility<Common::IEquipQueries>(bag);
    adsByItem = true;
    // No free equipment draw is left, and with adverts paid by items the cheats box does not offer
    // its own. So each button has to ask for payment.
    model->SetFreeLotteryEquipNum(0);
    const auto view = Open<ChouKaView>();
    ASSERT_TRUE(view);
    // No view opens in any of these cases. A draw that cannot be paid ends in a toast and a
    // request for the resource tab, while a full bag ends in its own toast without changing the
    // tab.
    const struct Case {
        const char* button;
        bool full;
        Strings opened;
        std::vector<cfg::ShopTagType> tags;
        Strings toasts;
    } cases[] = {
        // Without treasure tokens the equipment box falls back to diamonds, and short of those the
        // player is sent to the resources like any other box.
        {"EquipBox/SingleLotteryBtn", false, {}, {cfg::ShopTagType::Res}, {"钻石不足！"}},
        {"EquipBox/MultipleLotteryBtn", false, {}, {cfg::ShopTagType::Res}, {"钻石不足！"}},
        {"CheatsBox/SingleLotteryBtn", false, {}, {cfg::ShopTagType::Res}, {"钻石不足！"}},
        {"PetBox/MultipleLotteryBtn", false, {}, {cfg::ShopTagType::Res}, {"钻石不足！"}},
        {"EquipBox/SingleLotteryBtn", true, {}, {}, {"装备背包已满请清理后再试!"}},
        {"EquipBox/MultipleLotteryBtn", true, {}, {}, {"装备背包已满请清理后再试!"}},
        // The full bag holds back equipment only.
        {"CheatsBox/MultipleLotteryBtn", true, {}, {cfg::ShopTagType::Res}, {"钻石不足！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.full ? " full" : ""));
        bag->full = c.full;
        opened.clear();
        tagRequests.clear();
        // The toasts pile up over the cases, so the number before the click marks where this
        // case's own begin.
        const std::size_t toasts = Oru::Test::ToastTexts().size();
        Click(view, std::string("BoxGroup/Buttom/") + c.button);
        Frames(2);
        EXPECT_EQ(opened, c.opened);
        // The token offer is opened with its chapter's gift.
        if (!c.opened.empty()) {
            EXPECT_TRUE(std::dynamic_pointer_cast<Common::BuyTreasureTokenViewParams>(openedParam));
        }
        EXPECT_EQ(tagRequests, c.tags);
        const Strings all = Oru::Test::ToastTexts();
        // The smaller of the two numbers keeps the start inside the list even if it has become
        // shorter meanwhile.
        EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(std::min(toasts, all.size())), all.end()),
                  c.toasts);
    }
}

TEST_F(ShopScreensTest, TheRateScreenListsEachDistinctPoolOnceAndTheEquipmentStepsApart) {
    Start(1);
    auto p = std::make_shared<LotteryRateViewParam>();
    // The pool type decides the layout: a list of levels for this one, the equipment panel for the
    // other below.
    p->CardPoolType = cfg::CardPoolType::CheatsPool;
    const auto cheats = Open<LotteryRateView>(p);
    ASSERT_TRUE(cheats);
    EXPECT_EQ(TextAt(cheats, "Panel/Title"), "心法宝箱概率");
    EXPECT_TRUE(Shown(cheats, "Panel/List"));
    EXPECT_FALSE(Shown(cheats, "Panel/Equip"));
    const auto list = Find(cheats, "Panel/List")->GetComponent<Vell::RecyclingListView>();
    ASSERT_TRUE(list.IsAlive());
    // Levels 0 and 1 share one pool: one row, the player's (level 0) marked.
    ASSERT_EQ(list->itemsCount(), 1);
    const struct {
        const char* level;
        bool current;
        Strings rates;
    } rows[] = {{"VIP0", true, {"60%", "30%", "10%"}}};
    for (int i = 0; i < 1; ++i) {
        SCOPED_TRACE(i);
        const Vell::ViewsHolder& row = *list->GetHolderIfVisible(i);
        EXPECT_EQ(TextAt(row, "Level"), rows[i].level);
        EXPECT_EQ(Shown(row, "AlreadyOpen"), rows[i].current);
        const Vell::Color green(0x84 / 255.f, 0xE1 / 255.f, 0x3F / 255.f, 1);
        // Compares the two truth values, so a row that is not current would fail for being green
        // as well.
        EXPECT_EQ(Find(row, "Level")->GetComponent<Vell::UI::Text>()->color() == green, rows[i].current);
        const char* qualities[] = {"N", "R", "SR"};
        for (int q = 0; q < 3; ++q)
            EXPECT_EQ(TextAt(row, std::string("Rates/") + qualities[q] + "/Rate"), rows[i].rates[q]);
        // The three rates add up to 100%, and qualities this pool does not hold are hidden instead
        // of shown as 0%.
        EXPECT_FALSE(Shown(row, "Rates/SSR"));
        EXPECT_FALSE(Shown(row, "Rates/UR"));
    }
    // The first screen is closed and given two frames before the same type is opened with another
    // pool.
    cheats->Close();
    Frames(2);

    p = std::make_shared<LotteryRateViewParam>();
    p->CardPoolType = cfg::CardPoolType::EquipPool;
    const auto equip = Open<LotteryRateView>(p);
    ASSERT_TRUE(equip);
    EXPECT_FALSE(Shown(equip, "Panel/List"));
    EXPECT_TRUE(Shown(equip, "Panel/Equip"));
    EXPECT_EQ(TextAt(equip, "Panel/Equip/Rates/R/Rate"), "55%");
    EXPECT_EQ(TextAt(equip, "Panel/Equip/Rates/SR/Rate"), "30%");
    EXPECT_EQ(TextAt(equip, "Panel/Equip/Rates/SSR/Rate"), "13%");
    EXPECT_EQ(TextAt(equip, "Panel/Equip/Steps/Row/Desc"),
              "通关精英第1章：解锁<color=#84DE43>1阶装备宝箱</color>");
    EXPECT_TRUE(Shown(equip, "Panel/Equip/Steps/Row/Curr"));
    Click(equip, "Panel/ConfirmBtn");
    Frames(2);
    EXPECT_FALSE(IsOpen<LotteryRateView>());
}

TEST_F(ShopScreensTest, TheFrameSelectsTheRequestedTabAndKeepsTheResourcesClosedWithoutPayments) {
    // `marker` names the selected tab and steers the checks in the loop: the VIP display goes with
    // the resources, the refresh times with the merchant. `resToggle` says whether the resource
    // tab is offered at all.
    const struct Case {
        const char* name;
        bool pay;
        cfg::ShopTagType tag;
        bool resToggle;
        const char* marker;
        bool tabScreen;  // the host opened the tab's screen (merchant and black market come with their own
                         // branch)
        const char* background;
    } cases[] = {
        {"lottery", true, cfg::ShopTagType::ChouKa, true, "ChouKaSelect", true, "Store_Desk_2_1"},
        {"resources", true, cfg::ShopTagType::Res, true, "ResSelect", true, "Store_Desk_4_1"},
        {"merchant", true, cfg::ShopTagType::XingShang, true, "XingShangSelect", false, "Store_Desk_3_1"},
        // Without payments the resources open as the lottery boxes.
        {"resources unpaid", false, cfg::ShopTagType::Res, false, "ChouKaSelect", true, "Store_Desk_2_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(1);
        // Set after `Start` and before the shop opens, so both host and frame are built under this
        // setting.
        StaticHelper::IsCanPay() = c.pay;
        OpenShop(c.tag);
        const auto frame = Top<ShopCommonView>();
        const auto host = Top<ShopView>();
        ASSERT_TRUE(frame && host);
        EXPECT_EQ(Shown(frame, "Toggles/ResToggle"), c.resToggle);
        // Goes through all four markers: the expected one must be lit and the other three dark.
        for (const char* m : {"ChouKaSelect", "ResSelect", "XingShangSelect", "HeiShiSelect"})
            EXPECT_EQ(Shown(frame, std::string("Selects/") + m), std::string(m) == c.marker) << m;
        EXPECT_EQ(Shown(frame, "VipTrans"), std::string(c.marker) == "ResSelect");
        EXPECT_EQ(Shown(frame, "XingShangTime"), std::string(c.marker) == "XingShangSelect");
        if (std::string(c.marker) == "ResSelect") {
            EXPECT_TRUE(IsOpen<ShopResView>());
            EXPECT_EQ(TextAt(frame, "VipTrans/VipLevel"), "0");
            EXPECT_EQ(TextAt(frame, "VipTrans/VipExp"), "0/100");
        }
        if (std::string(c.marker) == "XingShangSelect") {
            EXPECT_EQ(TextAt(frame, "XingShangTime"),
                      "每日<color=#EDCC31>0</color>点/<color=#EDCC31>12</color>点/<color=#EDCC31>18</"
                      "color>点系统自动刷新商品");
        }
        // `tabScreen` is checked here alone; the resource case tests for its screen above.
        if (std::string(c.marker) == "ChouKaSelect") {
            EXPECT_EQ(IsOpen<ChouKaView>(), c.tabScreen);
        }
        const auto bg = Find(host, "Bg")->GetComponent<Vell::Image>();
        ASSERT_TRUE(bg->sprite().IsSet());
        EXPECT_EQ(bg->sprite()->name(), c.background);
        if (!c.pay) {
            // A later request for the resources changes nothing either.
            GameArchitecture::Interface().SendEvent(ShopTagChangeEvent{cfg::ShopTagType::Res});
            // The request is sent as an event to the open frame, which gets two frames to react
            // before the tab is found unchanged.
            Frames(2);
            EXPECT_FALSE(ToggleAt(frame, "Toggles/ResToggle")->isOn());
            EXPECT_FALSE(Shown(frame, "Selects/ResSelect"));
            EXPECT_FALSE(IsOpen<ShopResView>());
        }
        // Closing the frame goes back to the lottery tab for the next opening.
        const auto lottery = ToggleAt(frame, "Toggles/ChouKaToggle");
        ASSERT_TRUE(lottery.IsAlive());
        frame->Close();
        Frames(2);
        EXPECT_TRUE(lottery->isOn());
        // With the frame closed the shop's clock must have stopped as well.
        EXPECT_FALSE(shop->IsTimeKeeping());
        // Ends this case's player by hand and prepares a new one, so `Start` can run again. The
        // SetUp after the last case is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ShopScreensTest, AMultipleDrawPlaysItsBoxThenShowsTheRewardAndOnlyThenLiftsTheMask) {
    Start(1);
    OpenShop(cfg::ShopTagType::ChouKa);
    const auto frame = Top<ShopCommonView>();
    ASSERT_TRUE(frame);
    // The event is built here and handed straight to the frame, so the sequence runs without a
    // draw on the server.
    SuccessMultipleLotteryEvent e;
    e.CardPoolCfg = shop->GetCurrVipLevelBoxByType(cfg::CardPoolType::CheatsPool);
    ASSERT_TRUE(e.CardPoolCfg);
    // Left empty, as the test follows the object and not its content.
    auto reward = std::make_shared<::Server::CommonReward>();
    e.Reward = reward;
    frame->OnSuccessLottery(e);
    // Early in the animation the mask is up and the reward is not yet there.
    Frames(2);
    EXPECT_TRUE(Shown(frame, "Mask"));
    EXPECT_FALSE(IsOpen<Common::CommonGainRewardView>());
    const auto spine = Find(frame, "BoxSkeleton")->GetComponent<Vell::SkeletonGraphic>();
    ASSERT_TRUE(spine.IsAlive());
    EXPECT_EQ(spine->currentAnimationName(), "open");
    // The opening lasts 0.8 s.
    Frames(60);
    // The popup need not be ready when the animation ends, so the test waits for it instead of
    // counting frames.
    ASSERT_TRUE(Until([] { return IsOpen<Common::CommonGainRewardView>(); }));
    EXPECT_FALSE(Shown(frame, "Mask"));
    const auto popup = Top<Common::CommonGainRewardView>();
    // Compares pointers: the popup received the very reward of the event and not a copy.
    EXPECT_EQ(std::dynamic_pointer_cast<const Common::CommonGainRewardParam>(popup->Param)->Reward, reward);
}

TEST_F(ShopScreensTest, ThePackPopupShowsAnIdleGoldPackAsTheGoldItsMinutesAreWorth) {
    Start(1);
    const auto* gold = GameArchitecture::Interface().GetUtility<Common::IHangUpGoldQueries>();
    ASSERT_TRUE(gold);
    auto p = std::make_shared<Common::BuyTreasureTokenViewParams>();
    // With an income of zero the comparison below would prove nothing about the multiplication.
    ASSERT_GT(gold->ChapterHangUpGoldGainAndAdd(), 0);
    p->Cid = 11010;  // two minutes of idle gold
    const auto view = Open<BuyTreasureTokenView>(p);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Title"), "挂机金币");
    // Income times 2 minutes times 60 seconds: an income of 120 would show as 14,400. The same
    // formatter is used on both sides, so the amount is compared and not the style.
    EXPECT_EQ(TextAt(view, "Panel/Bg/Num"),
              StaticHelper::LongFormat(gold->ChapterHangUpGoldGainAndAdd() * 2 * 60));
}

TEST_F(ShopScreensTest, TheResourceTabLaysItsPacksOutByLinesWithExactPricesAndRefusesSpentOffers) {
    Start(1);
    OpenShop(cfg::ShopTagType::Res);
    const auto res = Top<ShopResView>();
    ASSERT_TRUE(res);
    // Counts the active children below a path. A missing node counts as 0, so a wrong path fails
    // the comparison instead of crashing.
    const auto shown = [&](const std::string& path) {
        int n = 0;
        const auto root = Find(res, path);
        for (int i = 0; root.IsSet() && i < root->transform()->childCount(); ++i)
            n += root->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    // The chapter's token pack and the idle-gold pack on top make one line of three; four diamond
    // packs below make two lines of two.
    EXPECT_EQ(shown("Content/Top/Lines"), 1);
    // Two packs fit into one line of three. Below, four packs at two a line need exactly two
    // lines, with no empty one left over.
    EXPECT_EQ(shown("Content/Top/Cells"), 2);
    EXPECT_EQ(shown("Content/Buttom/Lines"), 2);
    EXPECT_EQ(shown("Content/Buttom/Cells"), 4);
    EXPECT_EQ(TextAt(res, "Content/Top/Cells/Cell/Text"), "￥12");
    // Taken by index, as the path above reaches the first cell only.
    const auto second = Find(res, "Content/Top/Cells")->transform()->GetChild(1);
    EXPECT_EQ(second->Find("Text")->gameObject()->GetComponent<Vell::UI::Text>()->text(), "￥6");
    const auto bottom = Find(res, "Content/Buttom/Cells")->transform()->GetChild(0);
    const auto text = [&](const char* path) {
        return bottom->Find(path)->gameObject()->GetComponent<Vell::UI::Text>()->text();
    };
    EXPECT_EQ(text("Name"), "钻石");
    EXPECT_EQ(text("Num"), "x60");
    // The bonus is active here and has a number of its own, 60 on top of the 60 sold.
    EXPECT_TRUE(bottom->Find("Give")->gameObject()->activeSelf());
    EXPECT_EQ(text("Give/Num"), "60");
    EXPECT_EQ(text("GiveVipExp"), "送60特权点");
    EXPECT_EQ(text("Price"), "￥6");

    // The count is read from the model, so the check holds for whatever number the login brought;
    // 3 is the total shown.
    EXPECT_EQ(TextAt(res, "Content/Free/Gold/Remain"),
              "今日剩余：" + std::to_string(model->WatchAdGetGoldNum()) + "/3");
    // Uses up the offer in the model directly. The click then has to be refused with the toast.
    model->SetWatchAdGetStickNum(0);
    Click(res, "Content/Free/Stick/GetBtn");
    Frames(2);
    EXPECT_EQ(Oru::Test::ToastTexts().back(), "今日次数已用完！");
}

// From the tab bar's shop tab to a drawn cheats manual in the bag, then idle frames that allocate nothing.
TEST_F(ShopScreensTest, APlayerOpensTheShopFromTheTabBarAndDrawsOnceForFree) {
    Start(2);
    const auto common = Open<Common::CommonView>();
    ASSERT_TRUE(common);
    Click(common, "CommonButtomView/Shop");
    // The tab bar has to bring up both the lottery screen and the frame around it.
    ASSERT_TRUE(Until([] { return IsOpen<ChouKaView>() && IsOpen<ShopCommonView>(); }));
    ASSERT_TRUE(Answered());
    Frames(5);
    const auto view = Top<ChouKaView>();
    ASSERT_TRUE(view);
    // Without a free draw the click below would test a paid one, so the test stops here in that
    // case.
    ASSERT_GE(model->FreeLotteryCheatsNum(), 1);
    std::int64_t before = 0;
    // Which manual comes out is open, so the six ids are added up and the sum must rise by exactly
    // one.
    for (const std::int32_t id : {30001, 30002, 30003, 30004, 30005, 30006}) before += Count(id);
    Click(view, std::string(kCheats) + "/SingleLotteryBtn");
    ASSERT_TRUE(Answered());
    Frames(5);
    std::int64_t after = 0;
    for (const std::int32_t id : {30001, 30002, 30003, 30004, 30005, 30006}) after += Count(id);
    EXPECT_EQ(after, before + 1);
    // The day's one free draw is spent: the box shows its price.
    EXPECT_EQ(model->FreeLotteryCheatsNum(), 0);
    EXPECT_FALSE(Shown(view, std::string(kCheats) + "/SingleLotteryBtn/WatchAd"));
    EXPECT_TRUE(Shown(view, std::string(kCheats) + "/SingleLotteryBtn/Normal"));
    // Waits until the draw's work has died down, so the measurement sees an idle shop.
    ASSERT_TRUE(Settled());
    // Counts the steps that allocated out of 120; a single one fails the test.
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
