#include <gtest/gtest.h>

#include <utility>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/Views/HangUpGainView.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Platform/Http/CurlHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Progression::Test {
namespace {

using Common::CommonGainRewardView;
using Common::CommonGainRewardViewController;
using Vell::Lang::TimeSpan;

constexpr std::int32_t kGold = 100001;

class HangUpGainViewTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        PassChapters(1);
    }
    // Moves the idle start back on both clocks.
    void IdleFor(TimeSpan span) {
        now += static_cast<std::int64_t>(span.TotalSeconds());
        auto* player = GameArchitecture::Interface().GetModel<PlayerModel>();
        player->SetHangUpStartTime(Oru::Core::Utils::TimeUtil::LocalNow() - span);
    }
    static std::vector<Common::CommonGainRewardItem> Grid(const std::shared_ptr<HangUpGainView>& view) {
        return view->Controller.As<HangUpGainViewController>()->HangUpGainGridAdapter->Data();
    }
    static std::vector<Common::CommonGainRewardItem> PopupItems() {
        auto popup = Oru::Core::UI::UIManager::Instance()->GetSingletonView<CommonGainRewardView>();
        return popup ? popup->Controller.As<CommonGainRewardViewController>()->GridAdpter->Data()
                     : std::vector<Common::CommonGainRewardItem>{{}};
    }
};

TEST(HangUpGainViewText, IdleTimeShowsHoursOnlyFromOneHourOn) {
    const std::pair<TimeSpan, std::string> cases[] = {
        {TimeSpan::FromSeconds(0), "00:00"},
        {TimeSpan::FromSeconds(59 * 60 + 59), "59:59"},
        {TimeSpan::FromSeconds(3600 + 5 * 60 + 3), "1:05:03"},
        {TimeSpan::FromSeconds(2 * 3600 + 7), "2:00:07"},
        {TimeSpan::FromHours(30), "30:00:00"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(HangUpGainView::HangUpTimeText(span), text);
}

// Showing claims the capped idle time from the server; either button hands the
// claimed items to the reward popup and closes; a second show under a minute
// later claims nothing and hands over an empty list.
TEST_F(HangUpGainViewTest, ShowingClaimsTheIdleRewardAndClosingHandsItToTheRewardPopup) {
    Login();
    IdleFor(TimeSpan::FromHours(9));
    const std::int64_t gold = Count(kGold);
    auto view = Open<HangUpGainView>();
    ASSERT_TRUE(view);
    // The chapter being played; the reward is the highest passed one's.
    EXPECT_EQ(TextAt(view, "Panel/Chapter/ChapterTitleTxt"), "第二章");
    EXPECT_EQ(TextAt(view, "Panel/Chapter/ChapterNameTxt"), "第2章");
    // The starting privilege allows 8 hours and adds no gold.
    EXPECT_EQ(TextAt(view, "Panel/HangUpGainTime"), "收益时长：8:00:00");
    EXPECT_EQ(TextAt(view, "Panel/HangUpGainMaxTipTime"), "特权0级 挂机上限8小时");
    EXPECT_EQ(TextAt(view, "Panel/HangUpGainCount"), "今日剩余次数：1");
    const std::string tip = TextAt(view, "Panel/ChapterGainTipTxt");
    EXPECT_EQ(tip.rfind("章节收益：", 0), 0u) << tip;
    EXPECT_TRUE(tip.ends_with("金币/分钟")) << tip;

    ASSERT_TRUE(Until([&] { return !Grid(view).empty(); }));
    const auto claimed = Grid(view);
    const auto goldLine =
        std::find_if(claimed.begin(), claimed.end(), [](const auto& i) { return i.Cid == kGold; });
    ASSERT_NE(goldLine, claimed.end());
    EXPECT_EQ(goldLine->Count, 8 * 60 * 60);  // 60 a minute
    EXPECT_EQ(Count(kGold), gold + goldLine->Count);
    EXPECT_FALSE(IsOpen<CommonGainRewardView>());  // the claim comes hidden: this screen shows it

    Click(view, "Panel/ReceiveBtn");
    Frames(30);
    EXPECT_FALSE(IsOpen<HangUpGainView>());
    ASSERT_TRUE(IsOpen<CommonGainRewardView>());
    const auto shown = PopupItems();
    ASSERT_EQ(shown.size(), claimed.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].Cid, claimed[i].Cid);
    Oru::Core::UI::UIManager::Instance()->CloseView(typeid(CommonGainRewardView));
    Frames(30);

    view = Open<HangUpGainView>();
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(Grid(view).empty());
    const auto toasts = Oru::Test::ToastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "挂机时间过短！"), toasts.end());
    Click(view, "Panel/BackBtn");
    Frames(30);
    EXPECT_FALSE(IsOpen<HangUpGainView>());
    EXPECT_TRUE(IsOpen<CommonGainRewardView>());
    EXPECT_TRUE(PopupItems().empty());
}

// The game's loopback client, except that the replies to one path wait, once
// they are in, until the test lets them through: a reply still on its way.
class HeldRepliesClient final : public Vell::IHttpClient {
public:
    explicit HeldRepliesClient(std::string path) : path_(std::move(path)) {}

    Vell::HttpRequestId Send(Vell::HttpRequest request, Completion onDone) override {
        if (!request.url.ends_with(path_)) return inner_.Send(std::move(request), std::move(onDone));
        return inner_.Send(std::move(request),
                           [this, onDone = std::move(onDone)](const Vell::HttpResponse& r) {
                               held_.emplace_back(onDone, r);
                           });
    }
    bool Abort(Vell::HttpRequestId id) override { return inner_.Abort(id); }
    void AbortAll() override {
        inner_.AbortAll();
        held_.clear();
    }
    std::size_t PendingCount() const override { return inner_.PendingCount() + held_.size(); }
    void Poll() override { inner_.Poll(); }

    std::size_t Held() const { return held_.size(); }
    void Release() {
        for (auto& [done, response] : std::exchange(held_, {})) done(response);
    }

private:
    std::string path_;
    Vell::CurlHttpClient inner_{Vell::CurlHttpClient::Options{.loopbackOnly = true}};
    std::vector<std::pair<Completion, Vell::HttpResponse>> held_;
};

// A close pressed while the claim's reply is on its way waits for it: the
// popup then lists what was claimed. A claim the server refuses closes to an
// empty popup all the same.
TEST_F(HangUpGainViewTest, AClosePressedBeforeTheClaimsReplyCameWaitsForIt) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "claimed");
        auto client = std::make_unique<HeldRepliesClient>("chapter/GetHangUpReward");
        HeldRepliesClient* replies = client.get();
        Vell::Http::SetClient(std::move(client));
        Login();
        const std::int64_t gold = Count(kGold);
        // The server's clock stays: to it the idle time is too short.
        if (refused)
            GameArchitecture::Interface().GetModel<PlayerModel>()->SetHangUpStartTime(
                Oru::Core::Utils::TimeUtil::LocalNow() - TimeSpan::FromHours(9));
        else
            IdleFor(TimeSpan::FromHours(9));
        auto view = Open<HangUpGainView>();
        ASSERT_TRUE(view);
        ASSERT_TRUE(Until([&] { return replies->Held() == 1; }));
        Click(view, "Panel/BackBtn");
        Click(view, "Panel/ReceiveBtn");
        Frames(30);
        EXPECT_TRUE(IsOpen<HangUpGainView>());
        EXPECT_FALSE(IsOpen<CommonGainRewardView>());

        replies->Release();
        ASSERT_TRUE(Until([&] { return IsOpen<CommonGainRewardView>() && !IsOpen<HangUpGainView>(); }));
        Frames(30);
        const auto shown = PopupItems();
        const auto goldLine =
            std::find_if(shown.begin(), shown.end(), [](const auto& i) { return i.Cid == kGold; });
        if (refused) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(Count(kGold), gold);
        } else {
            ASSERT_NE(goldLine, shown.end());
            EXPECT_EQ(goldLine->Count, 8 * 60 * 60);
            EXPECT_EQ(Count(kGold), gold + goldLine->Count);
        }
        TearDown();
        SetUp();
    }
}

class RecordingEquipTips final : public Common::IEquipTips {
public:
    void ShowEquipItemTipByUid(std::int64_t uid, bool isCompare, bool, bool) override {
        shown.emplace_back(uid, isCompare);
    }
    std::vector<std::pair<std::int64_t, bool>> shown;
};

// The idle screen's cells are its own: they count in whole units, open an
// item's tip as one already received, and an equipment's by its uid even when
// the entry carries special ids.
TEST_F(HangUpGainViewTest, RewardCellsCountInWholeUnitsAndOpenTheirTips) {
    Login();
    auto tips = std::make_shared<RecordingEquipTips>();
    GameArchitecture::Interface().RegisterUtility<Common::IEquipTips>(tips);
    IdleFor(TimeSpan::FromHours(9));
    auto view = Open<HangUpGainView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(Until([&] { return !Grid(view).empty(); }));
    const auto claimed = Grid(view);
    const auto gold =
        std::find_if(claimed.begin(), claimed.end(), [](const auto& i) { return i.Cid == kGold; });
    ASSERT_NE(gold, claimed.end());
    ASSERT_EQ(gold->Count, 28800);
    auto* cell = dynamic_cast<HangUpGainItemViewsHolder*>(
        view->Controller.As<HangUpGainViewController>()->HangUpGainGridAdapter->GetHolderIfVisible(
            static_cast<int>(gold - claimed.begin())));
    ASSERT_TRUE(cell);
    EXPECT_EQ(TextAt(*cell, "Views/CountTxt"), "x2万");

    struct Shown {
        std::int32_t id;
        std::int64_t num;
        bool isGetBefore;
    };
    std::vector<Shown> shown;
    const auto bag = Common::ItemManager::Instance();
    const std::int32_t goldType = bag->GetItemCfg(kGold)->Type;
    const Common::ItemManager::ShowAction record = [&](std::int32_t id, std::int64_t num,
                                                       const std::vector<std::int32_t>&, bool isGetBefore) {
        shown.push_back({id, num, isGetBefore});
    };
    bag->RegisterItemTypeShowAction(goldType, record);
    Click(*cell, "Views");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, kGold);
    EXPECT_EQ(shown[0].num, 28800);
    EXPECT_TRUE(shown[0].isGetBefore);
    bag->UnRegisterItemTypeShowAction(goldType, record);

    Common::CommonGainRewardItem piece;
    piece.Type = static_cast<std::int32_t>(cfg::ItemType::Equip);
    piece.Cid = 20001;
    piece.ShowTipID = piece.Uid = 4242;
    piece.Count = 1;
    piece.SpecialIds = std::vector<std::int32_t>{7};
    cell->UpdateIetmInfo(piece);
    Click(*cell, "Views");
    EXPECT_EQ(tips->shown, (std::vector<std::pair<std::int64_t, bool>>{{4242, true}}));
    EXPECT_EQ(shown.size(), 1u);

    // A hero's ShowTipID is its sid, past 32 bits: its tip is asked for the hero's item id
    // (the shipped items hold no hero, so a known record stands in).
    Common::CommonGainRewardItem hero;
    hero.Type = static_cast<std::int32_t>(cfg::ItemType::Hero);
    hero.Cid = kGold;
    hero.ShowTipID = hero.Uid = 5000000001;
    hero.Count = 1;
    bag->RegisterItemTypeShowAction(hero.Type, record);
    cell->UpdateIetmInfo(hero);
    Click(*cell, "Views");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].id, kGold);
    bag->UnRegisterItemTypeShowAction(hero.Type, record);
}

class GoldPrivilege final : public Common::IPrivilegeQueries {
public:
    GoldPrivilege() {
        row.HangUpGoldGain = 10;
        row.HangUpTimeLimit = 12;
    }
    bool IsHasRedDot() const override { return false; }
    std::int32_t PrivilegeLevel() const override { return 2; }
    std::int32_t EnergyLimit() const override { return 60; }
    const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const override { return &row; }
    void UpdatePrivilegeGiftState(std::int64_t) override {}
    cfg::Shop::PrivilegeCfg row;
};

// The day's one quick claim goes through the ad; the quick buttons then give
// way to the privilege button and a further press only toasts.
TEST_F(HangUpGainViewTest, QuickIdleButtonsGiveWayToThePrivilegeButtonOnceTheDaysClaimsAreUsed) {
    Login();
    GameArchitecture::Interface().RegisterUtility<Common::IPrivilegeQueries>(
        std::make_shared<GoldPrivilege>());
    IdleFor(TimeSpan::FromMinutes(5));
    auto view = Open<HangUpGainView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/HangUpGainMaxTipTime"), "特权2级 挂机金币收益+10% 挂机上限12小时");
    ASSERT_TRUE(Until([&] { return !Grid(view).empty(); }));
    const std::size_t claimed = Grid(view).size();
    EXPECT_TRUE(Shown(view, "Panel/QuickReceivetBtn"));
    EXPECT_FALSE(Shown(view, "Panel/WatchADCostItemBtn"));
    EXPECT_FALSE(Shown(view, "Panel/GetQuickHangUpBtn"));

    const std::int64_t gold = Count(kGold);
    Click(view, "Panel/QuickReceivetBtn");
    ASSERT_TRUE(Until([&] { return Shown(view, "Panel/GetQuickHangUpBtn"); }));
    EXPECT_GT(Count(kGold), gold);
    EXPECT_FALSE(Shown(view, "Panel/QuickReceivetBtn"));
    EXPECT_EQ(TextAt(view, "Panel/HangUpGainCount"), "今日剩余次数：0");
    EXPECT_EQ(Grid(view).size(), claimed);  // the quick reward stays out of the list

    Click(view, "Panel/QuickReceivetBtn");
    Click(view, "Panel/GetQuickHangUpBtn");
    ASSERT_TRUE(Answered());
    const auto toasts = Oru::Test::ToastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "本日快速挂机次数剩余：0次！"), toasts.end());
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "本日快速挂机次数已用完！"), toasts.end());
    EXPECT_TRUE(IsOpen<HangUpGainView>());
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
