/*
 * Opens the decoration screens from their prefabs and works them with taps, as a player would. The
 * fixture first attaches to an architecture of the heroes feature and then moves to the game's,
 * which the screens use. A tap travels through the view to the system and ends in `sent`, `log` or
 * `previews`, where the tests read it. Screens load and fill over several frames, so nearly each
 * step is followed by a wait before anything is checked.
 */
#include <gmock/gmock.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Heroes/Views/DecorationSubView.h"
#include "App/Runtime/Heroes/Views/DecorationTipView.h"
#include "App/Runtime/Heroes/Views/DecorationUpStarView.h"
#include "App/Runtime/Heroes/Views/DecorationView.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Heroes/DecorationFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/RepoFiles.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Heroes::Test {
namespace {

using Oru::Test::FindWidget;
using Oru::Test::OpenScreen;
using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;
using ::testing::ElementsAre;

class OpenFunctions final : public Common::IMainViewLockQueries {
public:
    // Gives the same answer for every function id, so the tests need no chapter progress, whatever
    // unlock chapter the design rows name.
    bool CheckMainViewBtnIsLock(std::int32_t) const override { return true; }
};

// The decoration screens from the shipped prefabs, over the game's
// architecture with the feature registered and the fixture's design data.
class DecorationViewsTest : public DecorationTest {
protected:
    void SetUp() override {
        // The base set-up attaches to the heroes architecture first; its tables and its hero are
        // in place before anything of the screens is prepared.
        DecorationTest::SetUp();
        // Size and asset roots are set before the first screen opens, since prefabs are loaded and
        // laid out with them.
        Vell::Screen::SetSize(1080, 2160);
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(Oru::Test::Root() / "assets");
        Vell::Resources::SetRoot(Oru::Test::Root() / "assets");
        // The feature joins the game's architecture, unless the composition already has it.
        auto& game = GameArchitecture::Interface();
        game.RegisterUtility<Common::IMainViewLockQueries>(std::make_shared<OpenFunctions>());
        // The game's architecture is shared, so the feature is added just when its hero model
        // isn't there yet.
        if (!game.GetModel<HeroModel>()) {
            auto heroModel = std::make_shared<HeroModel>();
            auto decorationModel = std::make_shared<DecorationModel>();
            auto heroSystem = std::make_shared<HeroSystem>();
            auto talentSystem = std::make_shared<TalentSystem>();
            auto decorationSystem = std::make_shared<DecorationSystem>();
            // All five objects are registered before the first Init runs, so an Init that looks up
            // one of the others can find it.
            game.RegisterModel(heroModel);
            game.RegisterModel(decorationModel);
            game.RegisterSystem(heroSystem);
            game.RegisterSystem(talentSystem);
            game.RegisterSystem(decorationSystem);
            heroModel->Init();
            decorationModel->Init();
            heroSystem->Init();
            talentSystem->Init();
            decorationSystem->Init();
        }
        // Only the game's system answers the item bag and the screens.
        HeroesArchitecture::Interface().GetSystem<DecorationSystem>()->ClearData();
        // From here on `model`, `heroes`, `system` and the event log belong to the game's
        // architecture.
        Attach(GameArchitecture::Interface());
        // These two hooks must be set after Attach, which puts logging ones in their place. As a
        // result "tip" and "close up-star" entries don't appear in the log of the screen tests.
        system->Hooks.OpenTip = [](std::int32_t id, std::int32_t kind, std::int32_t hero) {
            DecorationTipView::Open(id, kind, hero);
        };
        system->Hooks.CloseUpStarView = [] {
            Oru::Core::UI::UIManager::Instance()->CloseView(typeid(DecorationUpStarView));
        };
        model->BattleHeroId = 200001;
        // Completes the check at once, so the star-up screen can open without a gift offer. The
        // log gets the first item asked for, or 0 when the list is empty.
        heroes->Hooks.PushGiftCheckProp = [this](std::vector<std::int32_t> ids, std::function<void()> done) {
            log.push_back(fmt::format("gift check {}", ids.empty() ? 0 : ids.front()));
            done();
        };
        Oru::Core::UI::UIManager::Instance();
    }

    std::shared_ptr<DecorationView> Hub(DecorationType tab) {
        auto p = std::make_shared<DecorationViewParam>();
        p->DecorationType = tab;
        auto hub = OpenScreen<DecorationView>(p);
        // Without this wait the caller would see a list that is still being filled.
        Frames(kBuildFrames);
        return hub;
    }
    // The list is built entry by entry, each once its sprites have arrived.
    static constexpr int kBuildFrames = 20;
    static std::shared_ptr<DecorationSubView> List() {
        return Oru::Core::UI::UIManager::Instance()->GetSingletonView<DecorationSubView>();
    }
    // The list's entries by name, in order.
    static std::vector<std::string> Entries() {
        // Returns an empty list when the screen has no content object.
        std::vector<std::string> out;
        const auto list = List();
        const auto content = FindWidget(list, "Scroll/Content");
        if (!content.IsSet()) return out;
        // A child that is no longer alive is skipped, so entries removed by a rebuild don't count
        // beside the new ones.
        for (int i = 0; i < content->transform()->childCount(); ++i)
            if (const auto e = content->transform()->GetChild(i)->gameObject(); e->IsAlive())
                out.push_back(e->name());
        return out;
    }
    // Entry("5", "GoToBtn/text") gives "Scroll/Content/5/GoToBtn/text"; without a path it names
    // the entry itself.
    static std::string Entry(const std::string& id, const std::string& path = "") {
        return "Scroll/Content/" + id + (path.empty() ? "" : "/" + path);
    }
    static void Tap(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        // A failed ASSERT leaves this helper but not the test that called it, and the frames are
        // then not run.
        ASSERT_TRUE(TapWidget(view, FindWidget(view, path))) << path;
        Frames(kBuildFrames);
    }
};

TEST_F(DecorationViewsTest, TheHubListsTheBattleHerosTabAndClearsItsCounter) {
    // Both counters start lit, so the test can see that opening one tab clears that tab's counter
    // and leaves the other.
    decorations->SkinRedCount = decorations->WeaponRedCount = 1;
    const auto hub = Hub(DecorationType::Clothes);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(WidgetText(hub, "Panel/HeroName"), "风");
    EXPECT_THAT(Entries(), ElementsAre("5", "7"));
    EXPECT_EQ(decorations->SkinRedCount, 0);
    // The stored counter is cleared too; otherwise the dot would come back from the preferences.
    EXPECT_EQ(Oru::Core::Storage::PlayerPrefs::GetInt(DecorationModel::kSkinRedKey), 0);
    EXPECT_EQ(decorations->WeaponRedCount, 1);
    // The icon of the open tab stands 21 units up.
    EXPECT_EQ(FindWidget(hub, "Panel/Tabs/ClothesBtn/Icon")->transform()->localPosition(),
              Vell::Vector3(0, 21, 0));

    Tap(hub, "Panel/Tabs/WeaponBtn");
    EXPECT_THAT(Entries(), ElementsAre("6"));
    EXPECT_EQ(decorations->WeaponRedCount, 0);
    // Keeps the entry object itself. A rebuilt list could have an equal entry, but not the same
    // one.
    const auto first = FindWidget(List(), Entry("6"));
    Tap(hub, "Panel/Tabs/WeaponBtn");
    EXPECT_EQ(FindWidget(List(), Entry("6")), first) << "the open tab again rebuilds nothing";

    // One hero, then two: the arrows wrap.
    Tap(hub, "Panel/RightBtn");
    // With a single hero the step to the right ends at that hero again.
    EXPECT_EQ(WidgetText(hub, "Panel/HeroName"), "风");
    model->CreateHero(Record(200002));
    // The hub is closed and opened anew, so that it starts out with both heroes.
    hub->Close(true);
    Frames(2);
    const auto again = Hub(DecorationType::Clothes);
    // A step to the left of the first hero leads to the last one, whose list holds just skin 8.
    Tap(again, "Panel/LeftBtn");
    EXPECT_EQ(WidgetText(again, "Panel/HeroName"), "雷");
    EXPECT_THAT(Entries(), ElementsAre("8"));
    Tap(again, "Panel/RightBtn");
    EXPECT_EQ(WidgetText(again, "Panel/HeroName"), "风");
}

TEST_F(DecorationViewsTest, TheWornEntryTakesOffAndTheOthersPutOn) {
    Push({Decoration(5, 1, 1), Decoration(7, 1, 1)}, false);
    struct Case {
        const char* name;
        std::int32_t worn;
        bool markerOn5;
        std::string label5, label7;
        std::vector<std::string> wantSent;
    };
    // Worn skin 5 offers a take-off, which is sent as id 1; skin 7 offers a put-on. In the second
    // case id 1 is worn, which is no entry of the list, so both entries offer a put-on and neither
    // has the marker.
    const Case cases[] = {
        {"skin 5 worn", 5, true, "卸下", "幻化", {"put-on 1 1 200001", "put-on 7 1 200001"}},
        {"the own body: the template's label",
         1,
         false,
         "幻化",
         "幻化",
         {"put-on 5 1 200001", "put-on 7 1 200001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The worn ids are set before the hub opens, since the entries take marker and label from
        // them as they are built.
        Wear(c.worn, 1);
        sent.clear();
        const auto hub = Hub(DecorationType::Clothes);
        const auto list = List();
        EXPECT_EQ(WidgetShown(list, Entry("5", "tips")), c.markerOn5);
        EXPECT_FALSE(WidgetShown(list, Entry("7", "tips")));
        EXPECT_EQ(WidgetText(list, Entry("5", "GoToBtn/text")), c.label5);
        EXPECT_EQ(WidgetText(list, Entry("7", "GoToBtn/text")), c.label7);
        EXPECT_EQ(WidgetText(list, Entry("5", "name")), "风之衣");
        EXPECT_EQ(WidgetText(list, Entry("5", "desc")), "第1星");
        // The recorder sends no reply, so skin 5 stays worn or unworn and the second tap meets the
        // same state as the first.
        Tap(list, Entry("5", "GoToBtn"));
        Tap(list, Entry("7", "GoToBtn"));
        EXPECT_EQ(sent, c.wantSent);
        hub->Close(true);
        Frames(2);
    }
    // A locked entry shows its lock, not its buttons.
    Push({Decoration(5, 1, 1, 0, false)}, false);
    const auto hub = Hub(DecorationType::Clothes);
    EXPECT_TRUE(WidgetShown(List(), Entry("5", "LockTips")));
    EXPECT_FALSE(WidgetShown(List(), Entry("5", "GoToBtn")));
}

TEST_F(DecorationViewsTest, TappingAnEntryTwicePreviewsItOnce) {
    const auto hub = Hub(DecorationType::Clothes);
    Tap(List(), Entry("7"));
    Tap(List(), Entry("7"));
    // The second tap on the previewed entry adds nothing.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0]->RoleModelName, "Skin/Seven");
    // A rebuild forgets the preview.
    GameArchitecture::Interface().SendEvent(RefreshModelEvent{});
    Tap(List(), Entry("7"));
    EXPECT_EQ(previews.size(), 2u);
}

TEST_F(DecorationViewsTest, StarUpOpensAfterTheGiftCheckOnlyWhenShort) {
    // Skin 5 at star 1 (next costs 20), skin 7 without an up-star record.
    struct Case {
        const char* name;
        std::int32_t id;
        std::int64_t debris;
        std::vector<std::string> wantLog;
        std::string wantButton;
        std::vector<std::string> wantSent;
        std::vector<std::string> wantToasts;
    };
    // The price of star 2 is 20, so 20 shards are just enough and 19 are short. When short, the
    // gift check runs with shard item 5 before the screen opens, and the button then answers with
    // a toast and sends no request. Skin 7 has no cost at all, which the screen treats as the top
    // star, both on the button and in the toast.
    const Case cases[] = {
        {"enough shards", 5, 20, {}, "升星", {"up-star 5 1 200001"}, {}},
        {"short", 5, 19, {"gift check 5"}, "升星", {}, {"材料不够"}},
        {"no cost: nothing to raise", 7, 0, {}, "已满星", {}, {"已满星"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        decorations->SkinDecorationDataDict.Clear();
        Push({Decoration(c.id, 1, 1, c.debris)}, false);
        const auto hub = Hub(DecorationType::Clothes);
        // Cleared after the hub is open, so entries written while it opened don't count.
        log.clear();
        sent.clear();
        Tap(List(), Entry(std::to_string(c.id), "UpStarBtn"));
        Frames(20);
        EXPECT_EQ(log, c.wantLog);
        const auto upStar = Oru::Core::UI::UIManager::Instance()->GetSingletonView<DecorationUpStarView>();
        ASSERT_NE(upStar, nullptr);
        EXPECT_EQ(WidgetText(upStar, "Bg/UpStarBtn/Text"), c.wantButton);
        // Toasts of earlier cases may still be in the list, so the comparison below takes just
        // those added by this tap.
        const std::size_t toastsBefore = Oru::Test::ToastTexts().size();
        Tap(upStar, "Bg/UpStarBtn");
        EXPECT_EQ(sent, c.wantSent);
        const auto toasts = Oru::Test::ToastTexts();
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + static_cast<long>(toastsBefore), toasts.end()),
                  c.wantToasts);
        // Both screens are closed and given two frames to go, so the next case opens them anew
        // with its own record.
        upStar->Close(true);
        hub->Close(true);
        Frames(2);
    }
}

TEST_F(DecorationViewsTest, TheStarUpPanelGrowsByItsRowsOnceHoweverOftenShown) {
    Push({Decoration(5, 1, 2, 100)}, false);
    const auto list = system->GetDecorationDataByHeroIdAndType(200001, DecorationType::Clothes);
    auto p = std::make_shared<DecorationUpStarViewParam>();
    p->DataInfo = (*list)[0];
    // Opened again while open, the same screen is shown again.
    for (int shown = 0; shown < 2; ++shown) {
        const auto upStar = OpenScreen<DecorationUpStarView>(p);
        ASSERT_NE(upStar, nullptr);
        // The rows add 231 to the base height of 540, which gives 771. If the second showing added
        // them to the height already grown, it would be 1002.
        EXPECT_EQ(FindWidget(upStar, "Bg")->transform().As<Vell::RectTransform>()->sizeDelta().y,
                  540.0f + 231.0f);
        // Third attribute, text for the next star: (2 + 1) x 10 + 2.
        EXPECT_EQ(WidgetText(upStar, "Bg/Attrs/Attr3/value2"), "+32");
        // The price of star 3, from the third row; 100 shards are held, so it is covered.
        EXPECT_EQ(WidgetText(upStar, "Bg/IconBg/ItemNumText"), "<color=#37FF51>30</color>");
        // The skin is at star 2, so the second star is shown and the third is not.
        EXPECT_TRUE(WidgetShown(upStar, "Bg/Stars/Star2"));
        EXPECT_FALSE(WidgetShown(upStar, "Bg/Stars/Star3"));
    }
}

TEST_F(DecorationViewsTest, TheStarUpScreenWithoutItsParameterLogsAndShowsNothing) {
    // Removes what earlier tests have logged, so the checks below see the entries of this opening
    // alone.
    Vell::Log::ClearEntries();
    // The task is not awaited; the frames that follow let the opening run to its end.
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(DecorationUpStarView), nullptr).Forget();
    Frames(30);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "DecorationUpStarViewParam is null"));
    // The missing parameter must be handled as a plain error and not surface as an exception.
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Exception, "DecorationUpStarViewParam"));
    const auto upStar = Oru::Core::UI::UIManager::Instance()->GetSingletonView<DecorationUpStarView>();
    ASSERT_NE(upStar, nullptr);
    // The screen object is there although it shows nothing, so a tap on its button must not send a
    // request.
    TapWidget(upStar, FindWidget(upStar, "Bg/UpStarBtn"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(DecorationViewsTest, AStarUpOfTheWornDecorationShowsItsNewLook) {
    Push({Decoration(5, 1, 1), Decoration(7, 1, 1)}, false);
    Wear(5, 1);
    const auto hub = Hub(DecorationType::Clothes);
    // Drops previews made while the hub opened, so the count below covers the replies alone.
    previews.clear();
    // Skin 7 is raised first but not worn, so it must bring no preview. Only the reply for the
    // worn skin 5 does, which leaves one.
    for (const std::int32_t id : {7, 5}) {
        ::Server::DecorationUpStarResponse r;
        *r.mutable_data() = Decoration(id, 1, 2);
        system->OnDecorationUpStarResponse(r);
        Frames(2);
    }
    ASSERT_EQ(previews.size(), 1u);
    // Fx/Head2 is the effect of the new star, so the record has to be stored before the look is
    // built.
    EXPECT_EQ(Look(previews[0]), "Skin/Five | Weapon/Feng@RightWeapon | DecorationHead=Fx/Head2");
}

TEST_F(DecorationViewsTest, TheTipShowsTheDecorationsStarsOnTheHerosLook) {
    const auto hub = Hub(DecorationType::Clothes);
    // The bag hands the item to the system, whose OpenTip hook opens the tip view with the skin's
    // kind and hero.
    Common::ItemManager::Instance()->ShowItem(5, DecorationSystem::kDecorationItemType, {}, 1, true);
    Frames(30);
    auto tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<DecorationTipView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(WidgetShown(hub, "Panel/Model/HeroAniCtrl")) << "the tip hides the hub's models";
    EXPECT_EQ(WidgetText(tip, "Panel/TitleBg/Title"), "风之衣");
    // Skin 5 has three star rows, so the third is filled and the fourth stays hidden.
    EXPECT_EQ(WidgetText(tip, "Panel/Attrs/Row3/Desc"), "第3星");
    EXPECT_FALSE(WidgetShown(tip, "Panel/Attrs/Row4"));
    // The skin is not held, so the look falls back to the effect of star 1.
    EXPECT_EQ(Look(tip->_data), "Skin/Five | Weapon/Feng@RightWeapon | DecorationHead=Fx/Head1");
    tip->Close(true);
    Frames(2);
    // Closing the tip has to give the hub its models back, or they would stay hidden.
    EXPECT_TRUE(WidgetShown(hub, "Panel/Model/HeroAniCtrl"));

    // A hero the catalogue lacks: the title alone.
    Common::ItemManager::Instance()->ShowItem(9, DecorationSystem::kDecorationItemType, {}, 1, true);
    Frames(30);
    tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<DecorationTipView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(WidgetText(tip, "Panel/TitleBg/Title"), "无主之衣");
    EXPECT_EQ(tip->_data, nullptr);
    EXPECT_FALSE(WidgetShown(tip, "Panel/Attrs/Row1"));
    tip->Close(true);
    Frames(2);

    // A kind of neither table still shows the hero's own look.
    DecorationTipView::Open(5, 3, 200001);
    Frames(30);
    tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<DecorationTipView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(Look(tip->_data), "Hero/Feng | Weapon/Feng@RightWeapon |");
    const auto ctrl = FindWidget(tip, "Panel/Model/HeroAnimationCtrl")->GetComponent<HeroAnimationCtrl>();
    ASSERT_TRUE(ctrl.IsSet());
    // The controller must hold the very object that the tip built, not another one with equal
    // content.
    EXPECT_EQ(ctrl->_data, tip->_data);
}

TEST_F(DecorationViewsTest, IdleFramesWithTheDecorationScreensOpenAllocateNothing) {
    using Progression::Test::ThreadAllocations;
    // Star 3 costs 30 and 40 shards are held, so the star-up screen opens without a gift check.
    Push({Decoration(5, 1, 2, 40), Decoration(7, 1, 1)}, false);
    Wear(5, 1);
    const auto hub = Hub(DecorationType::Clothes);
    Tap(List(), Entry("5", "UpStarBtn"));
    // Loading and building the screens allocates, so they get 120 frames to settle before the
    // count begins.
    Frames(120);
    ASSERT_NE(Oru::Core::UI::UIManager::Instance()->GetSingletonView<DecorationUpStarView>(), nullptr);
    // Counts the steps out of 300 in which this thread allocated; a single one is enough to fail.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(300), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
