/*
 * Drives the rename, settings and profile card screens over real prefabs and checks what they
 * show, toast and send. A test opens a screen, taps or types into its widgets, and reads the
 * result from widget text and visibility, the list of toasts and the recorder of sent requests.
 * Server replies are fed back by hand, and frames are stepped so that screens can open, close and
 * refresh. The fixture's model and system pointers are moved to the game's own architecture in
 * SetUp, since the screens read that one. Logged errors also fail a test, in TearDown.
 */
#include <gmock/gmock.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ProfanityFilter.h"
#include "App/Runtime/Common/Views/TipViewParams.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipItemTipView.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactTipsView.h"
#include "App/Runtime/Growth/Pets/Views/PetTipsView.h"
#include "App/Runtime/Profile/Views/IndividuationSettingView.h"
#include "App/Runtime/Profile/Views/IndividuationView.h"
#include "App/Runtime/Profile/Views/RenameView.h"
#include "Oru/App/Views/AlertView.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/Toggle.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Runtime/Activities/SevenDayLoginDayOfToday.h"
#include "tests/Runtime/Commerce/ShopDayOfToday.h"
#include "tests/Runtime/Dungeons/GodWarDayOfToday.h"
#include "tests/Runtime/Growth/Veins/VeinDayOfToday.h"
#include "tests/Runtime/Profile/ProfileFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Runtime/Tasks/TaskDayOfToday.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Profile::Test {
namespace {

using Oru::Test::FindWidget;
using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// No account is logged in, so the player's own id reads 0.
constexpr std::int64_t kSelf = 0;

// The profile screens over the shipped prefabs, with the game's profile model and a recorded server.
class ProfileViewTest : public ProfileTest {
protected:
    // The order matters: the base fixture's system is cleared while the inherited pointer still
    // means it, then the architecture is made, its days are held, and only then are the pointers
    // moved and the hooks set.
    void SetUp() override {
        ProfileTest::SetUp();
        // These tests run the game's profile: the base fixture's, which no login ever filled, would
        // otherwise go on asking its recorder for a new day at every check.
        system->ClearData();
        Oru::Test::UseShippedScreens();
        GameArchitecture::Interface();
        // Starting the architecture again replaces its models, so the day holders, which write
        // into models, and the GetModel and GetSystem calls below have to come after it. Done
        // earlier, they would act on models that the screens no longer read.
        GameArchitecture::MakeSureArchitecture();
        Dungeons::Test::HoldGodWarDayOfToday();
        Activities::Test::HoldSevenDayLoginDayOfToday();
        Commerce::Test::HoldShopDayOfToday();
        Tasks::Test::HoldTaskDayOfToday();
        Growth::Test::HoldVeinDayOfToday();
        auto& game = GameArchitecture::Interface();
        // From here the inherited pointers mean the game's profile, the one the screens show, so
        // the tests change and inspect the same state that is on screen.
        model = game.GetModel<IndividuationModel>();
        system = game.GetSystem<IndividuationSystem>();
        // Requests end up as lines of text in sent, such as "Rename 新名", so a test can compare
        // exactly what left the client without any server.
        system->SetApi(std::make_unique<RecordingIndividuationApi>(&sent));
        // Stands in for the bag: only the cost item is ever enough, and only up to the amount in
        // held. A test can thus sit just below or exactly at a price by setting one number.
        system->Hooks.IsEnough = [this](std::int32_t id, std::int64_t num) {
            return id == kCostItem && held >= num;
        };
        system->Hooks.Toast = [this](const std::string& text) { toasts.push_back(text); };
        Hold();
        // Cleared last, so that requests and log lines caused by the setup itself are neither
        // counted by a test's first check nor reported in TearDown.
        sent.clear();
        Vell::Log::ClearEntries();
    }
    void TearDown() override {
        // Runs before the base TearDown, so only what the test itself logged is judged. A line
        // with "not found" fails at any level, because a missing asset or node may be logged below
        // Error. ADD_FAILURE does not stop the loop, so each such entry is reported.
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        ProfileTest::TearDown();
    }
    // Calling back() on an empty vector is undefined, so with no toast yet this gives an empty
    // text, and a comparison with an expected toast fails normally.
    std::string LastToast() const { return toasts.empty() ? std::string() : toasts.back(); }
    // Grows through the whole test and is not emptied between cases. Loops over cases therefore
    // compare its size before and after a step, since the same toast may already be last from an
    // earlier case.
    std::vector<std::string> toasts;
    static Vell::Ref<Vell::InputField> Input(const Oru::Core::UI::ViewPtr& view) {
        return FindWidget(view, "Panel/InputField")->GetComponent<Vell::InputField>();
    }
    // Pieces 1-3 of part 0-2 at step 5, piece 4 of part 3 at step 6; wing 0 and wing 1 at level 2 of 5;
    // artifact 5 with a shipped model.
    static IndividuationViewData AnotherPlayersCard() {
        std::vector<cfg::Equip::EquipItemCfg> pieces(4);
        // Gives IDs 1 to 4 and part types 0 to 3, so piece n sits on part n-1. The steps are 5, 5,
        // 5 and 6, which puts piece 4 in a different step from the others for the suit counts.
        for (std::int32_t i = 0; i < 4; ++i) {
            pieces[i].ID = i + 1;
            pieces[i].ItemID = 11;
            pieces[i].PartType = static_cast<cfg::item::EquipPartType>(i);
            pieces[i].Step = i < 3 ? 5 : 6;
        }
        std::vector<cfg::WingCfg> wings(2);
        wings[0].Id = 0, wings[0].WingName = "无";
        wings[1].Id = 1, wings[1].WingName = "青羽", wings[1].Level.Level = 2;
        std::vector<cfg::ArtifactCfg> artifacts(1);
        artifacts[0].Id = 5, artifacts[0].ItemId = 12, artifacts[0].ModelRes = "artifact_1";
        // The tables have to be installed before the card is filled, because the artifact and wing
        // rows below are looked up in them by id.
        LoadTables({{cfg::Equip::Equips::kBlockName, cfg::WriteTable(pieces)},
                    {cfg::Wing::kBlockName, cfg::WriteTable(wings)},
                    {cfg::Artifact::kBlockName, cfg::WriteTable(artifacts)}});
        IndividuationViewData d;
        d.Userid = 777;
        d.Name = "对手";
        // Pieces 1, 2 and 4 are worn, all of suit 2. Piece 3 is left out on purpose of the worn
        // list, so part 2 is the empty slot that the card test checks.
        for (const auto& [cid, suit] : {std::pair{1, 2}, {2, 2}, {4, 2}}) {
            Common::LoadoutEquipItem e;
            e.Cid = cid;
            e.SuitType = suit;
            e.IsWear = true;
            d.EquipItemDatas.push_back(e);
        }
        // Only part 0 has a record, at strength 7. Piece 4 on part 3 has none, which is the case
        // where a tip must show no level at all.
        Common::LoadoutPart part;
        part.PartType = 0;
        part.StrengthLevel = 7;
        d.EquipPartDatas.push_back(part);
        Common::ArtifactInfo artifact;
        artifact.Id = 5, artifact.Level = 0, artifact.Star = 3;
        artifact.Cfg = Oru::App::Config::ConfigManager::Tables()->Artifact()->GetOrDefault(5);
        d.WearArtifactInfo = artifact;
        d.HighWingCfg = Oru::App::Config::ConfigManager::Tables()->Wing()->GetOrDefault(1);
        return d;
    }
    // Opens the card as another player's: IsSelf is false and the content comes from the given
    // data.
    static std::shared_ptr<IndividuationView> OpenCard(const IndividuationViewData& d) {
        auto param = std::make_shared<IndividuationViewParams>();
        param->IsSelf = false;
        param->Data = d;
        return Oru::Test::OpenScreen<IndividuationView>(param);
    }
    // Steps of a sixtieth of a second, so the usual Frames(30) lets half a second pass for screens
    // to finish opening or closing.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Vell::Engine::Step(1.0f / 60.0f);
    }
};

TEST_F(ProfileViewTest, TypingTrimsTheNameAtTheLimitWithoutSplittingACharacter) {
    const auto view = Oru::Test::OpenScreen<RenameView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Panel/RenameNum"), "今日已改名：0/1次");
    EXPECT_TRUE(WidgetShown(view, "Panel/RenameBtn/Free"));
    EXPECT_FALSE(WidgetShown(view, "Panel/RenameBtn/CostTrans"));
    struct Case {
        const char* typed;
        const char* kept;
        bool toast;
    };
    // The limit is 14 units, with a Chinese character or é counting 2 and a plain letter 1. Eight
    // Chinese characters make 16 and are cut to seven, which is 14; fifteen letters are cut to
    // fourteen. Six Chinese characters make 12 and leave room for only half of the emoji, so it is
    // dropped whole. Exactly 14 passes without a toast.
    const Case cases[] = {
        {"一二三四五六七八", "一二三四五六七", true},
        {"abcdefghijklmno", "abcdefghijklmn", true},
        {"éééééééé", "ééééééé", true},  // each counts 2 while typing
        {"一二三四五六\xF0\x9F\x98\x80", "一二三四五六",
         true},  // the emoji's second half would pass the limit
        {"一二三四五六七", "一二三四五六七", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // All trimmed cases give the same text, so the last toast alone could be left over from
        // the case before. Only a grown list proves that this input raised one.
        const std::size_t before = toasts.size();
        Input(view)->text(c.typed);
        EXPECT_EQ(Input(view)->text(), c.kept);
        EXPECT_EQ(toasts.size() > before, c.toast);
        if (c.toast) {
            EXPECT_EQ(LastToast(), "昵称最长为7个中文字符或14个英文字符！");
        }
    }
}

TEST_F(ProfileViewTest, ConfirmingShowsTheFirstFailingChecksToastAndSendsOnlyASoundName) {
    ProfanityFilter::Init("坏词\n");
    struct Case {
        const char* what;
        bool changedBefore;
        std::int32_t left;
        std::int64_t held;
        const char* text;
        const char* toast;  // none: sent
        const char* after = nullptr;
    };
    // Each row passes the checks that come before the one it names, so the table also fixes their
    // order. Holding 99 fails and holding 100 passes, so a paid rename costs 100. Rows with
    // changedBefore false hold 0 and still get past the cost, since the first rename is free. Five
    // 。 are 15 bytes, over 14 at confirmation, though typing lets them all stay.
    const Case cases[] = {
        {"none left today", true, 0, 100, "新名", "今日次数已达上限"},
        {"the cost short", true, 1, 99, "新名", "钻石不足"},
        {"blank", false, 1, 0, "   ", "|昵称不能为空！"},
        {"a listed word before the space and same-name checks", false, 1, 0, "旅人 坏词",
         "非法字符，请重新尝试！", ""},
        {"the current name", false, 1, 0, "旅人", "该昵称与当前昵称一致！"},
        {"a space", false, 1, 0, "新 名", "昵称不能含有空格！"},
        {"three bytes count 3 at confirmation", false, 1, 0, "。。。。。",
         "昵称长度最多七个汉字或14个中文字符"},
        {"sound and paid", true, 1, 100, "新名", nullptr},
    };
    const auto view = Oru::Test::OpenScreen<RenameView>();
    ASSERT_TRUE(view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model and the amount held are set while the screen is open, so the checks must read
        // them at the tap and not keep what they were on opening.
        model->IsChangedName = c.changedBefore;
        model->TodayCanRenameNum = c.left;
        held = c.held;
        Input(view)->text(c.text);
        // Taken after the text is set, so a toast raised by typing is not mistaken for one raised
        // by the confirm button.
        const std::size_t before = toasts.size();
        ASSERT_TRUE(TapWidget(view, "Panel/RenameBtn"));
        if (c.toast) {
            EXPECT_EQ(LastToast(), c.toast);
            EXPECT_THAT(Sent(), IsEmpty());
        } else {
            EXPECT_EQ(toasts.size(), before) << LastToast();
            EXPECT_THAT(Sent(), ElementsAre("Rename 新名"));
        }
        // Only the listed-word row sets this: that refusal also changes what stands in the field,
        // while the other rows make no claim about it.
        if (c.after) {
            EXPECT_EQ(Input(view)->text(), c.after);
        }
    }
    // A taken name keeps the screen open with its toast; a rename closes it.
    auto same = std::make_shared<::Server::ServerMessage>();
    // Touching the mutable accessor is enough: it marks the empty message as present, which is
    // what tells the receiver which answer this is.
    same->mutable_samenameresponse();
    Oru::App::ApiManager::SendProtoMsg(same);
    EXPECT_EQ(LastToast(), "该昵称已存在，请重新输入");
    // The reply carries the new name and the changed flag. It is the reply that closes the screen,
    // not the tap, since the screen was still there for the refusal before it.
    Answer(Reply([](::Server::ServerMessage& m) {
        m.mutable_renameresponse()->set_name("新名");
        m.mutable_renameresponse()->set_ischangedname(true);
    }));
    Frames(30);
    EXPECT_FALSE(Oru::Test::IsScreenOpen<RenameView>());
    // The word list is set through a static call and so is not tied to this test. The word put in
    // above must not stay for tests that run later.
    ProfanityFilter::Init("");
}

TEST_F(ProfileViewTest, TheSettingsGridsListTheCatalogueOwnedFirstAndMarkWornLockedAndSelected) {
    const auto view = Oru::Test::OpenScreen<IndividuationSettingView>();
    ASSERT_TRUE(view);
    const auto grid = view->Controller.As<IndividuationSettingViewController>()->HeadPortraitGridAdapter;
    ASSERT_TRUE(grid.IsAlive());
    ASSERT_EQ(grid->itemsCount(), 3);
    struct Cell {
        std::int32_t id;
        bool mask, check, lock, frame;
    };
    // Owned 1 (worn, selected) and 2, then 3.
    const Cell want[] = {
        {1, true, true, false, true}, {2, false, false, false, false}, {3, true, false, true, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* h = static_cast<HeadPortraitGridItemViewsHolder*>(grid->GetHolderIfVisible(i));
        ASSERT_TRUE(h);
        const auto root = h->root->transform();
        EXPECT_EQ(h->id, want[i].id);
        EXPECT_EQ(WidgetShown(root, "Views/Mask"), want[i].mask);
        EXPECT_EQ(WidgetShown(root, "Views/Check"), want[i].check);
        EXPECT_EQ(WidgetShown(root, "Views/Lock"), want[i].lock);
        EXPECT_EQ(WidgetShown(root, "Views/Frame"), want[i].frame);
    }
    EXPECT_EQ(WidgetText(view, "Preview/HeadTrans/Name"), "装扮11");
    EXPECT_EQ(WidgetText(view, "Preview/HeadTrans/Desc"), "头像描述1");
    // The worn one: grey, in use, and a tap wears nothing.
    EXPECT_TRUE(WidgetShown(view, "UseBtn"));
    EXPECT_EQ(WidgetText(view, "UseBtn/UseBtnDesc"), "使用中");
    ASSERT_TRUE(TapWidget(view, "UseBtn"));
    EXPECT_THAT(Sent(), IsEmpty());

    // Looks the holder up at each call instead of keeping it, so that after a refresh of the grid
    // the check reads the cell that now stands at that index.
    const auto cell = [&](int i) {
        return static_cast<HeadPortraitGridItemViewsHolder*>(grid->GetHolderIfVisible(i))->root->transform();
    };
    // Index 2 holds portrait 3, which is not owned: it can be selected for a preview, but the use
    // button goes away.
    ASSERT_TRUE(TapWidget(view, cell(2)->Find("Views")->gameObject()));
    EXPECT_EQ(view->_currClickHeadPortraitId, 3);
    EXPECT_FALSE(WidgetShown(view, "UseBtn")) << "not owned";
    ASSERT_TRUE(TapWidget(view, cell(1)->Find("Views")->gameObject()));
    EXPECT_EQ(WidgetText(view, "UseBtn/UseBtnDesc"), "使用");
    ASSERT_TRUE(TapWidget(view, "UseBtn"));
    EXPECT_THAT(Sent(), ElementsAre("ReplaceHeadPortrait 2"));
    // Wearing takes effect with the server's answer. After it the button reads as in use, and
    // portrait 2 stays at index 1: the grid orders by ownership, not by what is worn, so cells do
    // not jump under the player's finger.
    Answer(Reply([](::Server::ServerMessage& m) { m.mutable_replaceheadportraitresponse()->set_id(2); }));
    Frames(2);
    EXPECT_EQ(WidgetText(view, "UseBtn/UseBtnDesc"), "使用中");
    EXPECT_EQ(static_cast<HeadPortraitGridItemViewsHolder*>(grid->GetHolderIfVisible(1))->id, 2);
    EXPECT_TRUE(WidgetShown(cell(1), "Views/Check"));
}

TEST_F(ProfileViewTest, TheNicknameTabPreviewsTheSelectionWithItsWayAndRemainingTime) {
    const auto view = Oru::Test::OpenScreen<IndividuationSettingView>();
    ASSERT_TRUE(view);
    // Setting the toggle from code stands for a tap on the tab; both the preview and the grid have
    // to switch with it.
    FindWidget(view, "Tabs/NickNameTog")->GetComponent<Vell::Toggle>()->isOn(true);
    EXPECT_FALSE(WidgetShown(view, "Preview/HeadTrans"));
    EXPECT_TRUE(WidgetShown(view, "Preview/NickNameTrans"));
    EXPECT_TRUE(WidgetShown(view, "NickNameGrid"));
    EXPECT_FALSE(WidgetShown(view, "HeadPortraitGrid"));
    EXPECT_EQ(WidgetText(view, "Preview/NickNameTrans/NickNameGetWay"),
              "获得方式：<color=#FED845>途径1</color>");
    EXPECT_EQ(WidgetText(view, "Preview/NickNameTrans/NickNameDuration"),
              "持续时长：<color=#7CCE46>永久</color>");
    const auto grid = view->Controller.As<IndividuationSettingViewController>()->NickNameGridAdapter;
    const auto cell = [&](int i) {
        return static_cast<NickNameGridItemViewsHolder*>(grid->GetHolderIfVisible(i))->root->transform();
    };
    // Nickname 1 has no end and reads as permanent. Nickname 2 runs out, so its time is written in
    // days, hours and minutes, with the zero days kept.
    ASSERT_TRUE(TapWidget(view, cell(1)->Find("Views")->gameObject()));
    EXPECT_EQ(WidgetText(view, "Preview/NickNameTrans/NickNameDuration"),
              "持续时长：<color=#7CCE46>0天23小时59分</color>");
    ASSERT_TRUE(TapWidget(view, cell(2)->Find("Views")->gameObject()));
    EXPECT_FALSE(WidgetShown(view, "Preview/NickNameTrans/NickNameDuration")) << "not owned";
    // The result is not asserted because the button may be hidden for an item that is not owned.
    // Either way no request may leave.
    TapWidget(view, "UseBtn");
    EXPECT_THAT(Sent(), IsEmpty());
    // Closing goes back to the worn items and the portrait tab.
    view->Close(true);
    Frames(30);
    // Nickname 3 was the last one tapped, so finding 1 selected and the portrait tab in front
    // shows that closing dropped the unsaved selection.
    const auto again = Oru::Test::OpenScreen<IndividuationSettingView>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->_currClickNickNameId, 1);
    EXPECT_TRUE(WidgetShown(again, "HeadPortraitGrid"));
    EXPECT_FALSE(WidgetShown(again, "NickNameGrid"));
}

TEST_F(ProfileViewTest, WithNoNicknameWornThePreviewKeepsTheAssetsPictureUntilOneIsTapped) {
    auto none = StartState();
    // Nickname 0 has no row in the catalogue, so the preview has nothing to fill itself from.
    none.mutable_individuationdata()->set_currnickname(0);
    Hold(none);
    const auto view = Oru::Test::OpenScreen<IndividuationSettingView>();
    ASSERT_TRUE(view);
    FindWidget(view, "Tabs/NickNameTog")->GetComponent<Vell::Toggle>()->isOn(true);
    EXPECT_TRUE(WidgetShown(view, "Preview/NickNameTrans"));
    // Kept from before the tap. The last check compares it with the text afterwards, which proves
    // that the tap filled in the way and that it was not there from the start.
    const std::string way = WidgetText(view, "Preview/NickNameTrans/NickNameGetWay");
    EXPECT_TRUE(WidgetShown(view, "Preview/NickNameTrans/NickName")) << "no catalogue row: left as it was";
    const auto grid = view->Controller.As<IndividuationSettingViewController>()->NickNameGridAdapter;
    const auto* first = static_cast<NickNameGridItemViewsHolder*>(grid->GetHolderIfVisible(0));
    ASSERT_TRUE(first);
    ASSERT_TRUE(TapWidget(view, first->root->transform()->Find("Views")->gameObject()));
    EXPECT_TRUE(WidgetShown(view, "Preview/NickNameTrans/NickName"));
    EXPECT_EQ(WidgetText(view, "Preview/NickNameTrans/NickNameGetWay"),
              "获得方式：<color=#FED845>途径1</color>");
    EXPECT_NE(way, WidgetText(view, "Preview/NickNameTrans/NickNameGetWay"));
}

// Neither screen may strand the player: the settings close on any tab, and a tap beside either
// panel reaches the screen's mask, which closes it.
TEST_F(ProfileViewTest, TheSettingsAndRenameScreensAreLeftByTheirButtonOnEveryTabOrATapBesideThePanel) {
    for (const char* tab : {"Tabs/HeadPortraitTog", "Tabs/HeadFrameTog", "Tabs/NickNameTog"}) {
        SCOPED_TRACE(tab);
        const auto view = Oru::Test::OpenScreen<IndividuationSettingView>();
        ASSERT_TRUE(view);
        FindWidget(view, tab)->GetComponent<Vell::Toggle>()->isOn(true);
        ASSERT_TRUE(TapWidget(view, "CloseBtn"));
        Frames(30);
        EXPECT_FALSE(Oru::Test::IsScreenOpen<IndividuationSettingView>());
    }
    const auto besidePanel = [](const Oru::Core::UI::ViewPtr& view) {
        const auto panel = FindWidget(view, "Panel")->transform().As<Vell::RectTransform>();
        // The point is given relative to the panel: 1% of its width left of the left edge, at half
        // its height. That is just outside the panel, so the click lands on what lies behind it.
        Vell::UiTestDriver::ClickAt(Vell::UiTestDriver::ScreenPoint(*panel, {-0.01f, 0.5f}));
        Frames(30);
    };
    const auto settings = Oru::Test::OpenScreen<IndividuationSettingView>();
    ASSERT_TRUE(settings);
    besidePanel(settings);
    EXPECT_FALSE(Oru::Test::IsScreenOpen<IndividuationSettingView>());
    const auto rename = Oru::Test::OpenScreen<RenameView>();
    ASSERT_TRUE(rename);
    besidePanel(rename);
    EXPECT_FALSE(Oru::Test::IsScreenOpen<RenameView>());
}

TEST_F(ProfileViewTest, TheOwnCardHasItsButtonsAndAnotherPlayersCardHasNone) {
    ProfileArchitecture::power->power = 0;
    struct Case {
        const char* what;
        std::optional<std::int64_t> uid;  // none: no parameter
        bool isSelf;
        const char* name;
        bool buttons;
    };
    // The last row separates two rules. A card with the player's own id shows the player's name,
    // 旅人, instead of the 对手 in its data, yet its buttons stay hidden because the card is not
    // opened as the own one. In the first row no parameter is built, so its isSelf is not read.
    const Case cases[] = {
        {"own", std::nullopt, true, "旅人", true},
        {"another", 777, false, "对手", false},
        {"another naming the player's own id", kSelf, false, "旅人", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<IndividuationViewParams> param;
        if (c.uid) {
            param = std::make_shared<IndividuationViewParams>();
            param->IsSelf = c.isSelf;
            IndividuationViewData d;
            d.Name = "对手";
            d.Userid = *c.uid;
            d.Power = 123456;
            d.NickName = 2;
            param->Data = d;
        }
        const auto view = Oru::Test::OpenScreen<IndividuationView>(param);
        ASSERT_TRUE(view);
        EXPECT_EQ(WidgetText(view, "Info/Name"), c.name);
        EXPECT_EQ(WidgetShown(view, "Info/RenameBtn"), c.buttons);
        EXPECT_EQ(WidgetShown(view, "Info/Head/IndividuationSettingBtn"), c.buttons);
        EXPECT_EQ(WidgetShown(view, "FunctionsRoot"), c.buttons);
        EXPECT_FALSE(WidgetShown(view, "FunctionsRoot/KeFuBtn"));
        // An empty optional compares unequal to a number, so the own card skips this without a
        // separate test. The power is cut and not rounded: 123456 / 10000 is 12.3456 and reads
        // 12.34万, not 12.35万.
        if (c.uid == 777) {
            EXPECT_EQ(WidgetText(view, "Info/ID"), "ID:777");
            EXPECT_EQ(WidgetText(view, "Info/BattleValue"), "12.34万");
        }
        view->Close(true);
        Frames(30);
    }
}

// The questionnaire is over for good and the customer-service prompt has no button: both
// are reached only through their operations.
TEST_F(ProfileViewTest, NoQuestionnaireIsOfferedAndTheCustomerServicePromptAsksBeforeLeaving) {
    const auto view = Oru::Test::OpenScreen<IndividuationView>(nullptr);
    ASSERT_TRUE(view);
    EXPECT_FALSE(WidgetShown(view, "FunctionsRoot/QuestionBtn"));
    // Called directly because no button on the card leads here.
    view->WeChatKeFuBtnOnclick();
    Frames(10);
    // The prompt is looked up among the opened views by type, and its parameter is checked rather
    // than its widgets. With onlyOneButton false the player gets a second button and can decline
    // to leave.
    const auto* open =
        Oru::Core::UI::UIManager::_openedViewsByType().Find(typeid(Oru::App::Views::AlertView));
    ASSERT_TRUE(open && !open->empty());
    const auto alert = std::dynamic_pointer_cast<const Oru::App::Views::AlertViewParam>(open->front()->Param);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "客服");
    EXPECT_EQ(alert->content, "跳转后发送“客服”关键字，获取客服链接。");
    EXPECT_FALSE(alert->onlyOneButton);
}

TEST_F(ProfileViewTest, TheCardShowsAnotherPlayersPiecesSuitCountsArtifactAndWingStars) {
    const IndividuationViewData d = AnotherPlayersCard();
    // The step must match exactly. Pieces 1 and 2 are at step 5 and give 2; piece 4 of the same
    // suit is at step 6 and counts only for step 6, not for the lower one as well. No worn piece
    // belongs to suit 0.
    EXPECT_EQ(IndividuationView::GetEquipSuitCount(d, 2, 5), 2);
    EXPECT_EQ(IndividuationView::GetEquipSuitCount(d, 2, 6), 1);
    EXPECT_EQ(IndividuationView::GetEquipSuitCount(d, 0, 5), 0);

    auto param = std::make_shared<IndividuationViewParams>();
    param->IsSelf = false;
    param->Data = d;
    const auto view = Oru::Test::OpenScreen<IndividuationView>(param);
    ASSERT_TRUE(view);
    EXPECT_TRUE(WidgetShown(view, "EquipGrid/Equip0/EquipInfo"));
    EXPECT_EQ(WidgetText(view, "EquipGrid/Equip0/EquipInfo/Level"), "+7");
    EXPECT_EQ(WidgetText(view, "EquipGrid/Equip0/EquipInfo/Step"), "5阶");
    EXPECT_TRUE(WidgetShown(view, "EquipGrid/Equip0/EquipInfo/Suit"));
    EXPECT_FALSE(WidgetShown(view, "EquipGrid/Equip2/EquipInfo")) << "nothing worn on that part";
    EXPECT_TRUE(WidgetShown(view, "EquipGrid/Equip3/EquipInfo"));
    EXPECT_FALSE(WidgetShown(view, "Pet"));
    EXPECT_TRUE(WidgetShown(view, "Artifact"));
    // The artifact is at level 0 with 3 stars, so its level label is hidden while the stars still
    // show.
    EXPECT_FALSE(WidgetShown(view, "Artifact/ArtifactLevel"));
    EXPECT_EQ(WidgetText(view, "Artifact/ArtifactStarNum"), "3");
    EXPECT_EQ(WidgetText(view, "Wing/WinName"), "青羽");

    // Five stars, two lit, whatever the row held before.
    const auto stars = view->Controller.As<IndividuationViewController>()->WinStars;
    ASSERT_TRUE(stars.IsAlive());
    // Filled first with three lit stars, so the second call has to add two stars and also turn the
    // third one dark. A row that only recoloured new stars would fail at index 2.
    stars->SetStars(3, 3);
    stars->SetStars(5, 2);
    ASSERT_EQ(stars->Contents->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto image = stars->Contents->GetChild(i)->GetComponent<Vell::Image>();
        EXPECT_EQ(image->color() == stars->ActiveStar->GetComponent<Vell::Image>()->color(), i < 2) << i;
        EXPECT_TRUE(stars->Contents->GetChild(i)->gameObject()->activeSelf());
    }
}

// The id an open tip was given; none while that tip is not open.
template <class View, class Param>
std::optional<std::int32_t> OpenedTipId() {
    // A tip whose parameter is of another type also gives none, because the cast then yields null.
    // The caller's comparison fails in that case instead of reading a wrong id.
    const auto tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<View>();
    const auto p = tip ? std::dynamic_pointer_cast<Param>(tip->Param) : nullptr;
    return p ? std::optional(p->Id) : std::nullopt;
}

TEST_F(ProfileViewTest, TheCardsPetAndArtifactButtonsOpenTheirTipsAndNothingWithoutAnArtifact) {
    using TipId = std::optional<std::int32_t> (*)();
    // Both instances have the same signature, so a plain function pointer lets one table hold
    // cases for two different tip types.
    const TipId petTip = &OpenedTipId<Growth::PetTipsView, Common::PetTipsViewParam>;
    const TipId artifactTip =
        &OpenedTipId<Growth::Artifacts::ArtifactTipsView, Common::ArtifactTipsViewParam>;
    struct Case {
        const char* what;
        bool artifact;
        const char* button;
        TipId opened;
        std::optional<std::int32_t> id;  // none: nothing opened
    };
    const Case cases[] = {
        {"pet", true, "Pet/ShowPetBtn", petTip, 7},
        {"artifact", true, "Artifact/ShowArtifactBtn", artifactTip, 5},
        {"no artifact", false, "Artifact/ShowArtifactBtn", artifactTip, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so removing the artifact in one row does not reach another.
        // The pet is added here because the shared card has none.
        IndividuationViewData card = AnotherPlayersCard();
        card.PetData = Common::LoadoutPet{.Cid = 7, .Level = 3, .Count = 1, .IsBattle = true};
        if (!c.artifact) card.WearArtifactInfo.reset();
        const auto view = OpenCard(card);
        ASSERT_TRUE(view);
        // The slot of a card without an artifact is hidden: its button is pressed by hand.
        FindWidget(view, c.button)->GetComponent<Vell::Button>()->onClick.Invoke();
        Frames(30);
        // Comparing two optionals covers both outcomes: the right id, or nothing opened at all.
        EXPECT_EQ(c.opened(), c.id);
        // The last two rows ask about the same tip. Left open from the artifact row, it would
        // still report 5 where the row without an artifact expects none.
        Oru::Core::UI::UIManager::Instance()->CloseAllView(nullptr, true);
        Frames(30);
    }
}

TEST_F(ProfileViewTest, AnEquipmentTipFromAnotherPlayersCardShowsThatPieceAndOnlyTheCardsPart) {
    const IndividuationViewData d = AnotherPlayersCard();
    // The player's own parts carry other levels, which the tip must not borrow.
    auto* equip = GameArchitecture::Interface().GetModel<Equipment::EquipModel>();
    ASSERT_TRUE(equip);
    // The levels are picked to differ from the card's: own part 0 is at 3 against the card's 7,
    // and own part 3 is at 9 where the card has no record. A tip that fell back on the player's
    // parts would show +3 or +9.
    for (const auto& [type, level] : {std::pair{0, 3}, {3, 9}}) {
        ::App::EquipPartInfoData own;
        own.set_parttype(type);
        own.set_strengthlevel(level);
        equip->AddEquipPartData(own);
    }
    const auto view = OpenCard(d);
    ASSERT_TRUE(view);
    struct Case {
        const char* slot;
        std::int32_t cid;
        std::optional<std::int32_t> partLevel;  // none: the card has no record of that part
        std::int32_t suitCount;
        const char* levelText;  // null: hidden
    };
    const Case cases[] = {{"EquipGrid/Equip0", 1, 7, 2, "+7"},
                          {"EquipGrid/Equip3", 4, std::nullopt, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ASSERT_TRUE(TapWidget(view, std::string(c.slot) + "/ShowInfoBtn"));
        Frames(30);
        const auto tip =
            Oru::Core::UI::UIManager::Instance()->GetSingletonView<Equipment::EquipItemTipView>();
        ASSERT_TRUE(tip);
        const auto p = std::dynamic_pointer_cast<Common::EquipItemTipViewParam>(tip->Param);
        ASSERT_TRUE(p && p->LoadoutEquipItemData);
        EXPECT_FALSE(p->EquipItemData) << "the card's copy, not a piece of the bag";
        EXPECT_EQ(p->LoadoutEquipItemData->Cid, c.cid);
        // Turns a missing part record into an empty optional, so that "no record" can be compared
        // with the table like any level. For part 3 that is the expected value, not a level of 0.
        EXPECT_EQ(p->EquipPartData ? std::optional(p->EquipPartData->StrengthLevel) : std::nullopt,
                  c.partLevel);
        EXPECT_FALSE(p->IsShowFunction1);
        EXPECT_EQ(p->SuitCount, c.suitCount);
        const auto card = tip->Controller.As<Equipment::EquipItemTipViewController>()->EquipItemTip1;
        ASSERT_TRUE(card.IsAlive() && card->Piece());
        EXPECT_EQ(card->Piece()->Cid, c.cid);
        EXPECT_EQ(WidgetShown(tip, "Cards/EquipItemTip1/Root/EquipQualityBg/EquipLevel"),
                  c.levelText != nullptr);
        if (c.levelText) {
            EXPECT_EQ(WidgetText(tip, "Cards/EquipItemTip1/Root/EquipQualityBg/EquipLevel"), c.levelText);
        }
        EXPECT_FALSE(WidgetShown(tip, "Cards/EquipItemTip1/Root/FunctionRoot"));
        // The tip is fetched as a single view by type, so it is closed before the next slot is
        // tapped; otherwise the next check could find this one.
        tip->Close(true);
        Frames(30);
    }
}

TEST_F(ProfileViewTest, TheCardShowsItsModelsWhileOpenAndHidesThemOnClose) {
    const auto view = OpenCard(AnotherPlayersCard());
    ASSERT_TRUE(view);
    const auto c = view->Controller.As<IndividuationViewController>();
    ASSERT_TRUE(c.IsAlive());
    EXPECT_TRUE(c->ArtifactModelCtrl->gameObject()->activeInHierarchy());
    EXPECT_EQ(c->ArtifactModelCtrl->childCount(), 1) << "the artifact's model placed";
    // The shared card names no pet, yet this node is active while the card is open, so the close
    // below has something to switch off.
    EXPECT_TRUE(c->PetAnimationCtrl->gameObject()->activeInHierarchy());
    // These tables give no hero a look: no model, rather than an empty figure.
    EXPECT_FALSE(c->HeroAnimationCtrl->gameObject()->activeSelf());
    view->Close(true);
    // Asked right after Close with no frame in between, so the hiding has to happen within the
    // call. activeSelf is the node's own flag: activeInHierarchy would also turn false merely
    // because a parent was hidden.
    EXPECT_FALSE(c->ArtifactModelCtrl->gameObject()->activeSelf());
    EXPECT_FALSE(c->PetAnimationCtrl->gameObject()->activeSelf());
    EXPECT_FALSE(c->HeroAnimationCtrl->gameObject()->activeSelf());
}

TEST_F(ProfileViewTest, TheCardReopensTheSettingsAndRenameScreensAndRefreshesOnARename) {
    const auto view = Oru::Test::OpenScreen<IndividuationView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(TapWidget(view, "Info/RenameBtn"));
    Frames(30);
    EXPECT_TRUE(Oru::Test::IsScreenOpen<RenameView>());
    // Sent through the system and not typed into the screen: what is tested is that the card
    // beneath updates its name from the answer, with no reopening.
    system->Rename("新名");
    Answer(Reply([](::Server::ServerMessage& m) { m.mutable_renameresponse()->set_name("新名"); }));
    Frames(30);
    EXPECT_EQ(WidgetText(view, "Info/Name"), "新名");
    ASSERT_TRUE(TapWidget(view, "Info/Head/IndividuationSettingBtn"));
    Frames(30);
    EXPECT_TRUE(Oru::Test::IsScreenOpen<IndividuationSettingView>());
}

TEST_F(ProfileViewTest, IdleFramesWithTheScreensOpenAllocateNothingOnceWarm) {
    using Progression::Test::ThreadAllocations;
    // Another player's card with its models, then the player's own over it.
    ASSERT_TRUE(OpenCard(AnotherPlayersCard()));
    ASSERT_TRUE(Oru::Test::OpenScreen<IndividuationView>());
    ASSERT_TRUE(Oru::Test::OpenScreen<IndividuationSettingView>());
    ASSERT_TRUE(Oru::Test::OpenScreen<RenameView>());
    // Past a profile check or two.
    Frames(400);
    // Measures 400 further frames, about 6.7 seconds at sixty a second, so checks that run every
    // few seconds fall inside the window too. The days held in SetUp matter here: a day rollover
    // would send requests, and those allocate.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(400), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Profile::Test
