/*
 * Logs a player in against the play server, opens the privilege screen and checks what it shows
 * and how its buttons respond. Start comes first in a test: it prepares the account, logs in and
 * fills the model and system pointers, after which the test clicks nodes by path and reads back
 * texts, visibility, toasts and item counts. Expected prices and thresholds come from the loaded
 * table through Row, while the privilege lines are spelled out. The second fixture adds a local
 * payment channel, so that one test can go from a paid product to a raised level and a bought
 * gift.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Commerce/PrivilegeModel.h"
#include "App/Runtime/Commerce/PrivilegeSystem.h"
#include "App/Runtime/Commerce/Views/PrivilegeView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ToastTexts.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Common::StaticHelper;
using Oru::App::IAP::PaymentManager;
using Oru::App::Pay::LocalQuickChannel;
using Oru::Core::UI::UIManager;

// The currency gifts are paid in: the play-through expects its count to fall by the gift's price.
constexpr std::int32_t kStick = 2;
// The item whose held amount counts as privilege experience; granting it before login sets the
// level the screen opens with.
constexpr std::int32_t kVipExp = 10;

// Reads the tables set at the time of the call, so expectations follow the shipped numbers when
// these are retuned.
const cfg::Shop::PrivilegeCfg& Row(std::int32_t level) {
    return Oru::App::Config::ConfigManager::Tables()->Privilege()->Get(level);
}

// Matches the whole text, punctuation included, among all the toasts reported. Callers let a few
// frames pass after the click before they ask.
bool Toasted(const std::string& text) {
    const auto toasts = Oru::Test::ToastTexts();
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
}

// The shipped privilege screen over the play server, for a player past the chapter that opens it.
class PrivilegeScreenTest : public Progression::Test::SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        // Both flags sit behind static accessors, so they are set for each test and don't depend
        // on what an earlier one left. A test that wants payments off clears its flag after this.
        StaticHelper::IsCanPay() = true;
        StaticHelper::IsAuditPassed() = true;
    }

    // Chapters and items are set up ahead of Login, because they belong to the account that the
    // login then loads. The model and system are fetched last, once the login's requests are
    // answered.
    void Start(std::vector<std::pair<std::int32_t, std::int64_t>> items = {}) {
        PassChapters(2);
        GrantAtStart(std::move(items));
        Login();
        ASSERT_TRUE(Answered());
        model = GameArchitecture::Interface().GetModel<PrivilegeModel>();
        system = GameArchitecture::Interface().GetSystem<PrivilegeSystem>();
        ASSERT_TRUE(model && system);
    }
    // Fetches the view that is already open, for a test that reached it through a button and so
    // has no handle from Open.
    std::shared_ptr<PrivilegeView> Screen() {
        return UIManager::Instance()->GetSingletonView<PrivilegeView>();
    }
    // The privilege lines shown, in order.
    std::vector<std::string> Lines(const std::shared_ptr<PrivilegeView>& v) {
        std::vector<std::string> out;
        const auto content = Find(v, "Panel/Page/PrivilegeScr/Content");
        // Without the content node the list stays empty, and the caller's comparison fails with
        // the expected lines printed.
        if (!content.IsSet()) return out;
        const auto t = content->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            const auto line = t->GetChild(i);
            // Hidden children stay in the hierarchy, so they are skipped to leave just what the
            // player sees.
            if (!line->gameObject()->activeSelf()) continue;
            const auto txt = line->Find("Txt");
            const auto isNew = line->Find("New");
            // The marker's state is folded into the text, so one vector comparison covers wording,
            // order and marker. A line with its marker on reads "new <color=#FFAD5A>...".
            out.push_back(std::string(isNew->gameObject()->activeSelf() ? "new " : "") +
                          txt->gameObject()->GetComponent<Vell::UI::Text>()->text());
        }
        return out;
    }
    float BarWidth(const std::shared_ptr<PrivilegeView>& v) {
        const auto fill = Find(v, "Panel/Vip/VipBar/VipBarProgressValueRect");
        return fill->GetComponent<Vell::RectTransform>()->rect().width;
    }

    // Both stay null until Start has logged in.
    PrivilegeModel* model = nullptr;
    PrivilegeSystem* system = nullptr;
};

TEST_F(PrivilegeScreenTest, PagingMarksTheNewPrivilegesAndLocksTheGiftsAboveTheLevel) {
    Start();
    const auto v = Open<PrivilegeView>();
    ASSERT_TRUE(v);
    EXPECT_EQ(TextAt(v, "Panel/Vip/VipLevelTxt"), "0");
    // Experience held over the threshold of the next level: with nothing held at level 0, that is
    // 0 over row 1's Exp.
    EXPECT_EQ(TextAt(v, "Panel/Vip/ProcessTxt"), "0/" + std::to_string(Row(1).Exp));
    EXPECT_EQ(TextAt(v, "Panel/Vip/WatchADItemText"), "广告：");
    EXPECT_EQ(TextAt(v, "Panel/Page/VipTitle"), "VIP0特权");
    EXPECT_EQ(TextAt(v, "Panel/Gift/VipGiftTxt"), "VIP0礼包");
    EXPECT_EQ(TextAt(v, "Panel/Gift/BuyBtn/BuyCostTxt"), std::to_string(Row(0).PrivilegeLevelGiftPrice));
    EXPECT_FALSE(Shown(v, "Panel/Page/LeftChangeBtn")) << "no level below 0";
    EXPECT_TRUE(Shown(v, "Panel/Page/RightChangeBtn"));
    EXPECT_TRUE(Shown(v, "Panel/Gift/BuyBtn"));
    EXPECT_FALSE(Shown(v, "Panel/Gift/GiftLockBtn"));
    // Level 0 has no level before it, so nothing is new.
    EXPECT_EQ(Lines(v),
              (std::vector<std::string>{
                  "<color=#FEFEDD>体力上限60</color>", "<color=#FEFEDD>每日可购买体力3次</color>",
                  "<color=#FEFEDD>挂机时长上限8小时</color>", "<color=#FEFEDD>装备背包上限200</color>"}));

    // Paging changes the level being looked at, not the player's own. The player is still at 0, so
    // the gift of level 1 shows its lock in place of the buy button.
    Click(v, "Panel/Page/RightChangeBtn");
    EXPECT_EQ(v->SelectedLevel(), 1);
    EXPECT_EQ(TextAt(v, "Panel/Page/VipTitle"), "VIP1特权");
    EXPECT_TRUE(Shown(v, "Panel/Page/LeftChangeBtn"));
    EXPECT_TRUE(Shown(v, "Panel/Gift/GiftLockBtn"));
    EXPECT_FALSE(Shown(v, "Panel/Gift/BuyBtn"));
    EXPECT_EQ(TextAt(v, "Panel/Gift/GiftLockBtn/GiftLockTxt"), "VIP1解锁");
    // What level 0 lacks comes first, in orange, with its marker; the rest keep the table's order.
    EXPECT_EQ(Lines(v),
              (std::vector<std::string>{
                  "new <color=#FFAD5A>挂机金币收益+5%</color>", "new <color=#FFAD5A>闯关金币收益+5%</color>",
                  "<color=#FEFEDD>体力上限70</color>", "<color=#FEFEDD>每日可购买体力4次</color>",
                  "<color=#FEFEDD>挂机时长上限10小时</color>", "<color=#FEFEDD>装备背包上限220</color>"}));
    Click(v, "Panel/Gift/GiftLockBtn");
    Frames(2);
    EXPECT_TRUE(Toasted("VIP1解锁！"));

    const std::int32_t top = model->MaxPrivilegeLevel;
    // From level 1 it takes top - 1 clicks to reach the end, so four are left over and must change
    // nothing. On the way back top clicks suffice and three are left over.
    for (int i = 0; i < top + 3; ++i) Click(v, "Panel/Page/RightChangeBtn");
    EXPECT_EQ(v->SelectedLevel(), top) << "paging stops at the top level";
    EXPECT_FALSE(Shown(v, "Panel/Page/RightChangeBtn"));
    for (int i = 0; i < top + 3; ++i) Click(v, "Panel/Page/LeftChangeBtn");
    EXPECT_EQ(v->SelectedLevel(), 0);
    // Outstanding work has to finish before the count, or its allocations would be charged to the
    // idle screen.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

TEST_F(PrivilegeScreenTest, AtTheTopTheBarIsFullAndShowsTheExperienceOverTheLastThreshold) {
    // Read before Start, since the amount to grant depends on it. The last row is taken as the
    // highest threshold, so the rows must be in ascending order.
    const std::int32_t last = Oru::App::Config::ConfigManager::Tables()->Privilege()->DataList().back()->Exp;
    // The 5 sticks must stay below the top gift's price, or the click further down would buy the
    // gift and not report a shortage.
    Start({{kVipExp, last + 2000}, {kStick, 5}});
    const auto v = Open<PrivilegeView>();
    ASSERT_TRUE(v);
    EXPECT_EQ(model->PrivilegeLevel(), model->MaxPrivilegeLevel);
    // There is no next row at the top, so the last threshold stays as the divisor and the first
    // number may exceed it.
    EXPECT_EQ(TextAt(v, "Panel/Vip/ProcessTxt"), std::to_string(last + 2000) + "/" + std::to_string(last));
    // The ratio is above 1 here, yet the fill must stop at the full width.
    EXPECT_FLOAT_EQ(BarWidth(v), PrivilegeView::kBarWidth);
    EXPECT_FALSE(Shown(v, "Panel/Page/RightChangeBtn"));
    // Too little currency with paying allowed: the screen gives way to the shop's resource tab.
    Click(v, "Panel/Gift/BuyBtn");
    Frames(3);
    EXPECT_TRUE(Toasted("货币不足！"));
    EXPECT_FALSE(IsOpen<PrivilegeView>());
}

TEST_F(PrivilegeScreenTest, WithoutPaymentsAShortageOnlyToastsAndTheScreenStays) {
    // Has to come after SetUp, which turns paying on.
    StaticHelper::IsCanPay() = false;
    Start();
    const auto v = Open<PrivilegeView>();
    ASSERT_TRUE(v);
    Click(v, "Panel/Gift/BuyBtn");
    Frames(3);
    EXPECT_TRUE(Toasted("货币不足！"));
    EXPECT_TRUE(IsOpen<PrivilegeView>());
    // The bought gifts are kept as a bit mask, so 0 means that none is recorded.
    EXPECT_EQ(model->PrivilegeGiftState, 0);
}

// From login: a gem pack bought through the local channel raises the level, the main screen's button
// opens the privilege screen, and the level's gift is bought and applied.
class PrivilegePlayThroughTest : public PrivilegeScreenTest {
protected:
    void SetUp() override {
        PrivilegeScreenTest::SetUp();
        channel = std::make_shared<LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        // The channel is handed out as the native player's current activity. The result is set
        // before the host is moved away, and the host is in place before the test initializes the
        // payment manager.
        host->SetResult(Oru::App::Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
    }
    std::shared_ptr<LocalQuickChannel> channel;
};

TEST_F(PrivilegePlayThroughTest, AGemPackRaisesTheLevelAndTheLevelsGiftIsBoughtFromTheMainScreen) {
    Start();
    auto pm = PaymentManager::Instance();
    // The user id is known only after the login, so this can't move ahead of Start.
    pm->Initialize(std::to_string(account->userId), "");
    Vell::Task<bool> loaded = pm->UpdateProducts();
    // The product list arrives over later frames; its result is read only once the task has
    // completed, and the purchase below needs the products.
    ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
    ASSERT_TRUE(loaded.Result());
    auto* mall = GameArchitecture::Interface().GetSystem<MallSystem>();
    ASSERT_NE(mall, nullptr);
    mall->Hooks.UserId = [this] { return std::optional<std::int64_t>(account->userId); };
    mall->Hooks.IsGuest = [] { return false; };
    ASSERT_EQ(model->PrivilegeLevel(), 0);

    Common::PayBuyProduct("shop_res_12002");
    // Waits for both ends of the purchase: the transaction is finished and its experience has
    // reached the model.
    ASSERT_TRUE(Until([&] { return pm->Transactions().empty() && model->PrivilegeLevel() == 2; }));
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(model->IsHasRedDot());

    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    EXPECT_EQ(TextAt(main, "Player/VipLevel"), "VIP2");
    ASSERT_TRUE(Shown(main, "Right/Row/PrivilegeBtn"));
    Click(main, "Right/Row/PrivilegeBtn");
    // The button opens the screen over some frames, so the test waits for it and then gives it two
    // more to fill in.
    ASSERT_TRUE(Until([] { return IsOpen<PrivilegeView>(); }));
    Frames(2);
    const auto v = Screen();
    ASSERT_TRUE(v);
    EXPECT_FALSE(model->IsHasRedDot()) << "the screen clears the dot";
    // The screen opens on the player's own level, not on level 0.
    EXPECT_EQ(v->SelectedLevel(), 2);
    EXPECT_EQ(TextAt(v, "Panel/Vip/VipLevelTxt"), "2");
    // The 300 experience from the pack is measured against row 3, the one after the level reached.
    EXPECT_EQ(TextAt(v, "Panel/Vip/ProcessTxt"), "300/" + std::to_string(Row(3).Exp));

    const cfg::Shop::PrivilegeCfg& gift = Row(2);
    // Counts are taken just before the click and compared as differences, since the pack has
    // already changed the bag. The two checks hold together only while the gift's first item is
    // not the currency itself.
    const std::int64_t sticks = Count(kStick);
    const std::int64_t firstItem = Count(gift.PrivilegeLevelGift[0].Id);
    Click(v, "Panel/Gift/BuyBtn");
    ASSERT_TRUE(Answered());
    Frames(3);
    EXPECT_TRUE(system->GetSpecificPrivilegeGiftState(2));
    EXPECT_EQ(Count(kStick), sticks - gift.PrivilegeLevelGiftPrice);
    EXPECT_EQ(Count(gift.PrivilegeLevelGift[0].Id), firstItem + gift.PrivilegeLevelGift[0].Num);
    EXPECT_FALSE(Shown(v, "Panel/Gift/BuyBtn"));
    // The third state of the gift button, after locked and for sale; a click on it only explains
    // itself with a toast.
    EXPECT_TRUE(Shown(v, "Panel/Gift/BuyedBtn"));
    Click(v, "Panel/Gift/BuyedBtn");
    Frames(2);
    EXPECT_TRUE(Toasted("礼包已经购买！"));
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
