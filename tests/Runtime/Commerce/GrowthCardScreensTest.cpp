// The growth-card screen over the play server and the local pay channel, with the shipped design data:
// silver (3001) is sold at 3000 cents with positions at chapters 1 to 5, gold (3002) at 6480 cents opens
// at chapter 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Commerce/GrowthCardModel.h"
#include "App/Runtime/Commerce/GrowthCardSystem.h"
#include "App/Runtime/Commerce/MallSystem.h"
#include "App/Runtime/Commerce/Views/GrowthMainView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/PurchaseViews.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Vell/Assets/Catalog.h"
#include "Vell/Assets/DirectoryAssetProvider.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Native/FakeNativeHost.h"
#include "Vell/UI/Toggle.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/RepoFiles.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Oru::App::IAP::PaymentManager;
using Oru::App::Pay::LocalQuickChannel;
using Oru::Core::UI::UIManager;

// The last two are item ids, used with Count to measure what a claim or purchase added.
constexpr std::int32_t kSilver = 3001, kGoldCoin = 100001, kDiamond = 2;

// Runs the real screens against the play server, with helpers to reach the growth-card screen,
// find its rows and cells, and read the claim state the model holds.
class GrowthCardScreensTest : public Progression::Test::SideScreensFixture {
protected:
    // Both switches are shared static state, so they are set for each test. A test that wants
    // another value changes it after this and before it opens the main screen.
    void SetUp() override {
        SideScreensFixture::SetUp();
        Common::StaticHelper::IsCanPay() = true;
        Common::StaticHelper::IsAuditPassed() = true;
    }

    // Brings the player to the point where the screen can be opened and a card paid for. The order
    // matters: the native host with the pay channel is in place before the payment manager starts,
    // login comes before the account's user id is used, and the products are loaded before any
    // price or purchase. A failed ASSERT in here ends Start alone.
    void Start(std::int32_t chapters) {
        PassChapters(chapters);
        channel = std::make_shared<LocalQuickChannel>();
        auto host = std::make_unique<Vell::FakeNativeHost>();
        // The payment code finds its channel through the player class's "currentActivity" object,
        // so the local channel is handed out under that name.
        host->SetResult(Oru::App::Stats::Settings().nativePlayerClass, "currentActivity",
                        std::shared_ptr<Vell::INativeObject>(channel));
        Vell::Native::SetHost(std::move(host));
        Login();
        ASSERT_TRUE(Answered());
        const Vell::Ref<PaymentManager> pm = PaymentManager::Instance();
        pm->Initialize(std::to_string(account->userId), "");
        Vell::Task<bool> loaded = pm->UpdateProducts();
        // The product load finishes over later frames; its result is read after the task has
        // completed.
        ASSERT_TRUE(Until([&] { return loaded.IsCompleted(); }));
        ASSERT_TRUE(loaded.Result());
        auto* mall = GameArchitecture::Interface().GetSystem<MallSystem>();
        // The mall takes the player's identity and permissions from these hooks; here it sees a
        // signed-in account that is no guest and has passed the audit.
        mall->Hooks.UserId = [this] { return std::optional<std::int64_t>(account->userId); };
        mall->Hooks.IsGuest = [] { return false; };
        mall->Hooks.IsAuditPassed = [] { return true; };
        model = GameArchitecture::Interface().GetModel<GrowthCardModel>();
        ASSERT_NE(model, nullptr);
    }

    // Opens the screen the way a player does, through the main screen's button, and returns null
    // if it did not appear. The ten frames give it time to open.
    std::shared_ptr<GrowthMainView> FromMainScreen() {
        const auto main = Open<Progression::MainView>();
        EXPECT_TRUE(main);
        if (!main) return nullptr;
        EXPECT_TRUE(Shown(main, "Left/Row/GrowthGoldBtn"));
        Click(main, "Left/Row/GrowthGoldBtn");
        Frames(10);
        return UIManager::Instance()->GetSingletonView<GrowthMainView>();
    }
    // Gives null when the list is missing or the row is not on screen. Tests fetch the row again
    // after a claim rather than trusting a holder from before the refresh.
    static const Vell::ViewsHolder* Row(const std::shared_ptr<GrowthMainView>& v, int index) {
        const auto node = Find(v, "Panel/ScrollView");
        const auto list =
            node.IsSet() ? node->GetComponent<GrowthScrollView>() : Vell::Ref<GrowthScrollView>();
        return list.IsAlive() ? list->GetHolderIfVisible(index) : nullptr;
    }
    // The `n`th reward cell of a row's side ("Left" free, "Right" paid).
    static Vell::Ref<Vell::Transform> RewardCell(const Vell::ViewsHolder& row, const std::string& side,
                                                 int n) {
        // A missing side or an index past the last cell gives an unset reference, so callers can
        // test it before use.
        const auto content = row.root->Find(side + "/Content");
        return content.IsSet() && n < content->childCount() ? content->GetChild(n)
                                                            : Vell::Ref<Vell::Transform>();
    }
    // The cell itself must be set. A child that does not exist reads as not shown, and only the
    // child's own active flag counts, not its parents'.
    static bool ShownAt(const Vell::Ref<Vell::Transform>& cell, const std::string& path) {
        const auto t = cell->Find(path);
        return t.IsSet() && t->gameObject()->activeSelf();
    }
    // Invokes the click event directly, without pointer input or a hit test, so a mask drawn over
    // the cell does not stop the tap.
    static void Tap(const Vell::Ref<Vell::Transform>& cell) {
        cell->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    }
    // The two frames let the switch and the art it loads take effect; a test that checks the
    // moment in between sets the toggle itself.
    static void TurnOnTab(const std::shared_ptr<GrowthMainView>& v, int index) {
        Find(v, "Panel/Tags/Tag" + std::to_string(index))->GetComponent<Vell::Toggle>()->isOn(true);
        Frames(2);
    }
    static bool HasSprite(const std::shared_ptr<GrowthMainView>& v, const std::string& path) {
        return Find(v, path)->GetComponent<Vell::Image>()->sprite().IsSet();
    }
    // Counts exact matches among the recorded toasts, so a toast shown twice gives 2.
    static std::int64_t ToastsOf(const std::string& text) {
        const auto all = Oru::Test::ToastTexts();
        return std::count(all.begin(), all.end(), text);
    }
    // Looks up silver's status by position on the track, starting at 0. Null means that no card or
    // no status entry is there yet, which is why waits check the pointer first. It points into the
    // model's own record, so it is asked for anew each time instead of being kept.
    const ::Server::GrowthRewardStatus* State(std::int32_t index) const {
        const auto* card = model->Find(kSilver);
        if (!card) return nullptr;
        for (const auto& s : card->growthrewardliststatus())
            if (s.rewardid() == index) return &s;
        return nullptr;
    }

    std::shared_ptr<LocalQuickChannel> channel;
    GrowthCardModel* model = nullptr;
};

TEST_F(GrowthCardScreensTest, FromTheMainScreenAPlayerClaimsBuysTheSilverCardAndClaimsTheRestAtOnce) {
    Start(1);
    auto view = FromMainScreen();
    ASSERT_TRUE(view);
    // 3000 cents are shown as 30 yuan, without decimals.
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "30元激活");
    EXPECT_FALSE(Shown(view, "Panel/Tags/Tag0/Suo"));
    // Gold needs chapter 2 and one chapter is passed, so its tab carries the lock while silver's
    // does not.
    EXPECT_TRUE(Shown(view, "Panel/Tags/Tag1/Suo"));
    EXPECT_TRUE(Shown(view, "Panel/Tags/Tag0/Select"));

    // Chapter 1 passed: its free cell is open, the next row's masked, the paid side locked.
    const Vell::ViewsHolder* first = Row(view, 0);
    const Vell::ViewsHolder* second = Row(view, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(TextAt(*first, "level/Text"), "1");
    const auto free0 = RewardCell(*first, "Left", 0);
    ASSERT_TRUE(free0.IsSet());
    EXPECT_TRUE(ShownAt(free0, "spine"));
    EXPECT_FALSE(ShownAt(free0, "Mask"));
    EXPECT_TRUE(ShownAt(RewardCell(*second, "Left", 0), "Mask"));
    const auto paid0 = RewardCell(*first, "Right", 0);
    ASSERT_TRUE(paid0.IsSet());
    EXPECT_TRUE(ShownAt(paid0, "Mask"));
    EXPECT_TRUE(ShownAt(paid0, "tipImag"));  // the lock mark

    const std::int64_t gold = Count(kGoldCoin);
    Tap(free0);
    // The wait covers the server's answer reaching the model; the frames after it let the track
    // redraw before the cell is read.
    ASSERT_TRUE(Until([&] { return State(0) && State(0)->freerewardstatus(); }));
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(kGoldCoin), gold + 2000);
    first = Row(view, 0);
    ASSERT_TRUE(first);
    // On the free side this mark means claimed; on the paid side above it was the lock of a card
    // not bought.
    EXPECT_TRUE(ShownAt(RewardCell(*first, "Left", 0), "tipImag"));
    EXPECT_FALSE(ShownAt(RewardCell(*first, "Left", 0), "spine"));

    // The paid side of a card not bought shows the item's tip rather than claiming.
    Tap(RewardCell(*first, "Right", 0));
    Frames(2);
    // The status entry exists because of the free claim, so it can be read without a null check.
    EXPECT_FALSE(State(0)->paidrewardstatus());

    // The purchase: the confirmation shows the button's price, then the local channel pays.
    Click(view, "Panel/BuyBtn");
    Frames(5);
    const auto confirm = UIManager::Instance()->GetSingletonView<Common::TokenRewardView>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(TextAt(confirm, "Panel/Des"),
              "是否花费<color=#E4C140>30元</color>购买<color=#E4C140>白银成长卡</color>？");
    EXPECT_EQ(TextAt(confirm, "Panel/CertainBtn/Text"), "30元购买");
    // Taken before paying: buying the card adds 300 and the later claim of chapter 1's paid reward
    // adds 100, so the count ends 400 above this.
    const std::int64_t diamonds = Count(kDiamond);
    Click(confirm, "Panel/CertainBtn");
    // The card is marked as bought and the payment transaction is closed in separate steps, so
    // both are awaited before the diamonds are counted.
    ASSERT_TRUE(Until([&] { return model->Find(kSilver) && model->Find(kSilver)->isbuy(); }));
    ASSERT_TRUE(Until([&] { return PaymentManager::Instance()->Transactions().empty(); }));
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(kDiamond), diamonds + 300);
    // The open screen keeps its price, but its button reads the card as bought and charges nothing.
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "30元激活");
    // The click looks at the model and not at the text on the button, so it answers with a toast
    // and starts no second payment.
    Click(view, "Panel/BuyBtn");
    Frames(5);
    EXPECT_EQ(ToastsOf("已经激活"), 1);
    EXPECT_TRUE(PaymentManager::Instance()->Transactions().empty());
    // The text is brought up to date when the screen is opened again, hence the close and the
    // second way in from the main screen.
    view->Close();
    Frames(5);
    view = FromMainScreen();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "已激活");

    // Bought: the paid rewards of chapter 1 are open, and the one-key claim takes them.
    Click(view, "Panel/OneKeyReceiveBtn");
    // The free side of chapter 1 was claimed earlier, so the paid side is what remains for the
    // one-key claim.
    ASSERT_TRUE(Until([&] { return State(0)->paidrewardstatus(); }));
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(kDiamond), diamonds + 300 + 100);
    first = Row(view, 0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(ShownAt(RewardCell(*first, "Right", 0), "tipImag"));
    EXPECT_FALSE(ShownAt(RewardCell(*first, "Right", 0), "Mask"));

    // Nothing left: the one-key button is greyed and answers with a toast.
    const auto image = Find(view, "Panel/OneKeyReceiveBtn")->GetComponent<Vell::Image>();
    // The grey material is loaded as an asset, so it may arrive some frames after the claim.
    Frames(2);
    EXPECT_EQ(image->materialName(), "UIGreyMat");
    Click(view, "Panel/OneKeyReceiveBtn");
    Frames(2);
    EXPECT_EQ(ToastsOf("无可领取的奖励"), 1);
}

TEST_F(GrowthCardScreensTest, ATabWhoseChapterIsAheadToastsAndKeepsTheCardShown) {
    Start(1);
    const auto view = FromMainScreen();
    ASSERT_TRUE(view);
    // Gold opens at chapter 2 and one chapter is passed, so the switch is refused. The toggle
    // itself stays on, while the selection mark and the price remain silver's.
    TurnOnTab(view, 1);
    EXPECT_EQ(ToastsOf("通关2章解锁"), 1);
    EXPECT_TRUE(Find(view, "Panel/Tags/Tag1")->GetComponent<Vell::Toggle>()->isOn())
        << "nothing else changes";
    EXPECT_TRUE(Shown(view, "Panel/Tags/Tag0/Select"));
    EXPECT_FALSE(Shown(view, "Panel/Tags/Tag1/Select"));
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "30元激活");
}

TEST_F(GrowthCardScreensTest, ANewCardListLeavesTheOpenScreenAsItWasYetItsBuyButtonSeesTheCardBought) {
    Start(1);
    const auto view = FromMainScreen();
    ASSERT_TRUE(view);
    ASSERT_TRUE(Shown(view, "Panel/Tags/Tag1/Suo"));
    ::Server::GrowthCardDataResponse list;
    // Silver arrives as bought and gold as unlocked: two changes that the open screen would show
    // if it redrew itself on a new list.
    for (const std::int32_t id : {kSilver, 3002}) {
        auto* card = list.add_growthcardinfodatalist();
        card->set_growthcardid(id);
        card->set_isunlock(true);
        card->set_isbuy(id == kSilver);
    }
    // Handed straight to the system, as if the server had sent a new list while the screen was
    // open.
    GameArchitecture::Interface().GetSystem<GrowthCardSystem>()->OnGrowthCardDataResponse(&list);
    Frames(5);
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "30元激活");
    EXPECT_TRUE(Shown(view, "Panel/Tags/Tag1/Suo")) << "the locks are set when the screen is made";
    // The old price is still on the button, but the click reads the new record, so it ends in the
    // toast and not in the confirmation.
    Click(view, "Panel/BuyBtn");
    Frames(5);
    EXPECT_EQ(ToastsOf("已经激活"), 1);
    EXPECT_FALSE(UIManager::Instance()->GetSingletonView<Common::TokenRewardView>()) << "no confirmation";
}

TEST_F(GrowthCardScreensTest, TheGoldCardsButtonAndConfirmationShowTheSameExactPrice) {
    // Two chapters, so that the gold tab can be opened.
    Start(2);
    const auto view = FromMainScreen();
    ASSERT_TRUE(view);
    // Set directly rather than with TurnOnTab, whose two frames would hide the moment when the tab
    // has changed but the price has not.
    Find(view, "Panel/Tags/Tag1")->GetComponent<Vell::Toggle>()->isOn(true);
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "30元激活") << "the price waits for the card's art";
    Frames(2);
    EXPECT_TRUE(Shown(view, "Panel/Tags/Tag1/Select"));
    // 6480 cents are 64.8 yuan: the fraction is kept and the trailing zero dropped, and the
    // confirmation has to show the same figure.
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "64.8元激活");
    Click(view, "Panel/BuyBtn");
    Frames(5);
    const auto confirm = UIManager::Instance()->GetSingletonView<Common::TokenRewardView>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(TextAt(confirm, "Panel/Des"),
              "是否花费<color=#E4C140>64.8元</color>购买<color=#E4C140>黄金成长卡</color>？");
    EXPECT_EQ(TextAt(confirm, "Panel/CertainBtn/Text"), "64.8元购买");
    // Cancelled, so no payment starts and the screen can be closed with the gold tab still
    // selected.
    Click(confirm, "Panel/CancleBtn");
    Frames(2);
    // Closing returns to the first tab.
    view->Close();
    Frames(5);
    const auto again = FromMainScreen();
    ASSERT_TRUE(again);
    EXPECT_EQ(TextAt(again, "Panel/BuyBtn/Text"), "30元激活");
}

TEST_F(GrowthCardScreensTest, WithoutPaymentsTheMainScreenHidesTheButton) {
    // Set after SetUp has switched payments on and before the main screen is opened.
    Common::StaticHelper::IsCanPay() = false;
    Start(1);
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    EXPECT_FALSE(Shown(main, "Left/Row/GrowthGoldBtn"));
}

// The shipped content, but one address fails its first loads (at the next pump, as a read of the content
// folder fails), or the catalog lacks it.
class FlakyProvider final : public Vell::IAssetProvider {
public:
    FlakyProvider(std::filesystem::path root, std::string key, int failures)
        : inner_(std::move(root)), key_(std::move(key)), failures_(failures) {}
    // Each request for the key uses up one failure: with `failures` 1 the first fails and the
    // second is served normally. The failure is held back until the next Pump, so the caller never
    // gets its answer from inside Provide.
    void Provide(const Vell::ResourceLocation& location, Done done) override {
        if (location.primaryKey == key_ && failures_ > 0) {
            --failures_;
            failing_.push_back(std::move(done));
            return;
        }
        inner_.Provide(location, std::move(done));
    }
    void Unload(const Vell::ResourceLocation& location, const Vell::Ref<Vell::Object>& object) override {
        inner_.Unload(location, object);
    }
    void Pump() override {
        // The list is swapped out before the callbacks run, because a callback may ask for the
        // asset again and add to failing_. Such a retry waits for the next pump instead of
        // changing the list being walked.
        for (Done& done : std::exchange(failing_, {})) done({}, "read error");
        inner_.Pump();
    }
    void Forget(const Vell::ResourceLocation& location) override { inner_.Forget(location); }

    // Puts the provider in place with the shipped catalog, leaving out the entries of `key` when
    // inCatalog is false. Call it before Start, so that the screens load through it. An absent
    // address and a failing load are different cases: the first is unknown to the catalog, the
    // second is known and fails when read.
    static void Use(const std::string& key, int failures, bool inCatalog) {
        const std::filesystem::path root = Oru::Test::Root() / "assets";
        nlohmann::json catalog = nlohmann::json::parse(Oru::Test::ReadText(root / "catalog.json"));
        if (!inCatalog) {
            auto& entries = catalog["entries"];
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [&](const nlohmann::json& e) { return e["address"] == key; }),
                          entries.end());
        }
        Vell::Assets::UseProvider(std::make_shared<FlakyProvider>(root, key, failures),
                                  Vell::Catalog::Parse(catalog.dump(), "catalog.json"));
    }

private:
    Vell::DirectoryAssetProvider inner_;
    std::string key_;
    // Failures still to hand out; at 0 the provider behaves like the one it wraps.
    int failures_;
    std::vector<Done> failing_;
};

// `failures` and `inCatalog` shape the provider; `art` tells whether the title and description
// pictures should be there in the end.
struct AtlasCase {
    const char* name;
    int failures;
    bool inCatalog;
    bool art;
};
// GoogleTest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo(const AtlasCase& c, std::ostream* os) {
    *os << c.name;
}

class GrowthAtlasTest : public GrowthCardScreensTest, public ::testing::WithParamInterface<AtlasCase> {
protected:
    // The base sets up the engine first; the provider is then replaced before the test body calls
    // Start.
    void SetUp() override {
        GrowthCardScreensTest::SetUp();
        FlakyProvider::Use("GrowthCardAtlas", GetParam().failures, GetParam().inCatalog);
    }
};

// The atlas gets time to load, and a retry can still bring the art. When it never comes, the
// screen opens all the same with its price and track filled, and the title and description stay
// without a sprite.
TEST_P(GrowthAtlasTest, TheScreenWaitsForItsAtlasYetOpensWithoutOneThatNeverLoads) {
    Start(1);
    const auto view = FromMainScreen();
    ASSERT_TRUE(view);
    Frames(5);
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "30元激活");
    EXPECT_EQ(HasSprite(view, "Panel/Title"), GetParam().art);
    EXPECT_EQ(HasSprite(view, "Panel/Desc"), GetParam().art);
    const Vell::ViewsHolder* first = Row(view, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextAt(*first, "level/Text"), "1") << "the track fills with or without the art";
    // The remaining checks concern the log, and they apply to the cases in which the atlas never
    // arrives.
    if (GetParam().art) return;
    std::vector<std::string> errors;
    // Collects errors and also any milder entry that says "not found". Exactly one may be there,
    // and it has to name the atlas, so repeated failures must not fill the log.
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
            errors.push_back(e.text);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("\"GrowthCardAtlas\""), std::string::npos) << errors[0];
    Vell::Log::ClearEntries();  // the one error expected here
}

// 1000 failures are far more than the screen asks for, so that case stands for an atlas that never
// loads; with one failure a later try succeeds and the art appears.
INSTANTIATE_TEST_SUITE_P(Atlas, GrowthAtlasTest,
                         ::testing::Values(AtlasCase{"FirstLoadFails", 1, true, true},
                                           AtlasCase{"EveryLoadFails", 1000, true, false},
                                           AtlasCase{"AbsentFromCatalog", 0, false, false}),
                         [](const ::testing::TestParamInfo<AtlasCase>& info) { return info.param.name; });

// A card's own art that fails or that the catalog lacks leaves that picture empty (not the card
// before's) and the rest of the refresh goes on.
struct CardArtCase {
    // `address` is the one picture that is missing; the rest of the gold card's art stays
    // loadable.
    const char* name;
    const char* address;
    int failures;
    bool inCatalog;
};
void PrintTo(const CardArtCase& c, std::ostream* os) {
    *os << c.name;
}

// Replaces the provider for the address of the case before Start, as the atlas fixture does.
class GrowthCardArtTest : public GrowthCardScreensTest, public ::testing::WithParamInterface<CardArtCase> {
protected:
    void SetUp() override {
        GrowthCardScreensTest::SetUp();
        FlakyProvider::Use(GetParam().address, GetParam().failures, GetParam().inCatalog);
    }
};

TEST_P(GrowthCardArtTest, ArtThatDoesNotLoadLeavesOnlyItsOwnPartEmpty) {
    Start(2);
    const auto view = FromMainScreen();
    ASSERT_TRUE(view);
    // Silver's background is present first, so an empty picture after the switch shows that it was
    // cleared and not that it was never set.
    ASSERT_TRUE(HasSprite(view, "Panel/Bg"));
    TurnOnTab(view, 1);
    Frames(5);
    // The price and the title come from the same refresh as the background, so gold's values here
    // show that the refresh ran on past the missing picture.
    EXPECT_EQ(TextAt(view, "Panel/BuyBtn/Text"), "64.8元激活");
    EXPECT_FALSE(HasSprite(view, "Panel/Bg"));
    const std::string title = Find(view, "Panel/Title")->GetComponent<Vell::Image>()->sprite()->name();
    EXPECT_NE(title.find("GrowthCard_Title_Gold"), std::string::npos) << title;
    Vell::Log::ClearEntries();  // the catalog's own error for an address it lacks
}

// Both cases concern gold's background: one is in the catalog but its reads fail, the other has
// been taken out of the catalog.
INSTANTIATE_TEST_SUITE_P(Art, GrowthCardArtTest,
                         ::testing::Values(CardArtCase{"BackgroundFails", "GrowthCard_Bg_Gold", 1000, true},
                                           CardArtCase{"BackgroundAbsent", "GrowthCard_Bg_Gold", 0, false}),
                         [](const ::testing::TestParamInfo<CardArtCase>& info) { return info.param.name; });

// Once nothing is left to claim the one-key button is greyed; a grey material the catalog lacks
// leaves the button as it is, and the track still shows the claim.
TEST_F(GrowthCardScreensTest, AGreyMaterialTheCatalogLacksLeavesTheTrackRefreshed) {
    // Removed from the catalog before Start, so no screen can have loaded the material earlier.
    FlakyProvider::Use("UIGreyMat", 0, false);
    Start(1);
    const auto view = FromMainScreen();
    ASSERT_TRUE(view);
    const Vell::ViewsHolder* first = Row(view, 0);
    ASSERT_NE(first, nullptr);
    // With one chapter passed and the card not bought, this free reward is all there is to claim;
    // taking it makes the button ask for the grey material.
    Tap(RewardCell(*first, "Left", 0));
    ASSERT_TRUE(Until([&] { return State(0) && State(0)->freerewardstatus(); }));
    ASSERT_TRUE(Answered());
    Frames(5);
    first = Row(view, 0);
    ASSERT_NE(first, nullptr);
    // The claimed mark appears when the track is refilled, so it shows that the missing material
    // did not cut the refresh short.
    EXPECT_TRUE(ShownAt(RewardCell(*first, "Left", 0), "tipImag")) << "the track was not refilled";
    EXPECT_FALSE(ShownAt(RewardCell(*first, "Left", 0), "spine"));
    Vell::Log::ClearEntries();
}

TEST_F(GrowthCardScreensTest, IdleFramesWithTheScreenOpenAllocateNothing) {
    Start(3);
    ASSERT_TRUE(FromMainScreen());
    // Opening the screen loads and builds things, which allocates. The test waits for that to
    // settle and runs 30 more frames, so the count covers idle frames alone.
    ASSERT_TRUE(Settled());
    Frames(30);
    using Progression::Test::ThreadAllocations;
    // Counts the steps, out of 120, in which this thread allocated memory; a single one fails the
    // test.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
