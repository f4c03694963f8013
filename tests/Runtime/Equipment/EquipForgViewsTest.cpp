/*
 * Drives the forge hub, its tabs and the tip and result views as a player would: widgets are
 * tapped by path, frames are stepped, and the checks read texts, sizes, positions and colours off
 * the open screens. A tap that passes the system's checks leaves a request in `sent`; the test
 * answers it, and the screens redraw from the changed model. The hub tells the open tab about a
 * new piece through an event on the global bus, and asks a shared OpenFunctions object which tabs
 * are open. Tests that open several hubs close the current one and step a few frames before the
 * next, so that no view carries over.
 */
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/Views/EquipForgView.h"
#include "App/Runtime/Equipment/Views/EquipItemTipView.h"
#include "App/Runtime/Equipment/Views/EquipJewelView.h"
#include "App/Runtime/Equipment/Views/EquipLevelStarView.h"
#include "App/Runtime/Equipment/Views/EquipStrengthView.h"
#include "App/Runtime/Equipment/Views/EquipWashView.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Equipment/EquipFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/RepoFiles.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Equipment::Test {
namespace {

using Oru::Core::UI::UIManager;
using Oru::Test::FindWidget;
using Oru::Test::OpenScreen;
using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

// These ids tie the bag to the tables: gold pays the fixture's strength cost, the enhance stone
// its enhance cost, and the last two are the catalysts of the star tab.
constexpr std::int32_t kGold = 100001;
constexpr std::int32_t kEnhanceStone = 100070;
constexpr std::int32_t kStarStone = 100080;
constexpr std::int32_t kLuckyCharm = 100081;

class OpenFunctions final : public Common::IMainViewLockQueries {
public:
    // Returns true for an id that is in `open`. The tests rely on that sense: with 19 taken out of
    // the set the jewel dot is hidden, and with 27 taken out the star tab does not open.
    bool CheckMainViewBtnIsLock(std::int32_t id) const override { return open.count(id) > 0; }
    std::set<std::int32_t> open{19, 21, 27};
};

// The fixture's design data, with star chances, two catalysts, the items the
// tabs count and the unlock rows of the three locked tabs. Pieces 1 (part one,
// SR step 3, strength cap 20), 2 (part two, SSR) and 3 (part three, UR) are
// worn; part four is empty; piece 5 (part five, step 4) has no strength cap.
class EquipForgViewsTest : public EquipWorld {
protected:
    // Each assignment replaces a whole table of the fixture, which is why the star rows and the
    // attack and HP attributes appear here again next to the new data.
    void Tables(std::map<std::string, cfg::Bytes>& blocks) override {
        std::vector<cfg::Equip::EquipLevelStarCfg> stars(3);
        for (int i = 0; i < 3; ++i) {
            stars[i].AwakeLevel = i + 1;
            stars[i].Star = i + 1;
            stars[i].QualityName = "紫";
            stars[i].BaseValueEnhance = std::vector<int>{10, 20, 35}[i];
            // The chance belongs to the row of the star to be reached, not of the current one:
            // going from star 1 to star 2 uses the 60 in the second row.
            stars[i].LevelStarRatio = std::vector<int>{100, 60, 30}[i];
            stars[i].Quality = cfg::TypeQuality::SR;
        }
        blocks[cfg::Equip::EquipLevelStar::kBlockName] = cfg::WriteTable(stars);
        std::vector<cfg::Equip::EquipLevelStarItemEnhanceRatioCfg> catalysts(2);
        catalysts[0].ID = kStarStone;
        catalysts[1].ID = kLuckyCharm;
        // The star stone leaves this field at its default and shows as "+0%"; the charm adds 20
        // points to the chance.
        catalysts[1].EnhanceRatio = 20;
        blocks[cfg::Equip::EquipLevelStarItemEnhanceRatio::kBlockName] = cfg::WriteTable(catalysts);
        std::vector<cfg::Items::ItemCfg> items;
        for (const auto& [id, name] : {std::pair{kGold, "金币"}, std::pair{kEnhanceStone, "进阶石"},
                                       std::pair{kStarStone, "升星石"}, std::pair{kLuckyCharm, "幸运符"}}) {
            auto& row = items.emplace_back();
            row.ID = id;
            row.Name = name;
        }
        blocks[cfg::Items::Item::kBlockName] = cfg::WriteTable(items);
        std::vector<cfg::Chapter::MainViewLockBtnCfg> locks;
        // The same ids as in OpenFunctions, so each tab that can be locked also has an unlock row.
        for (const std::int32_t id : {19, 21, 27}) {
            auto& row = locks.emplace_back();
            row.ID = id;
            row.UnlockYear = 3;
        }
        blocks[cfg::Chapter::MainViewLockBtn::kBlockName] = cfg::WriteTable(locks);
        std::vector<cfg::Role::AttrCfg> attrs(3);
        attrs[0].ID = 1;
        attrs[0].Name = "攻击";
        attrs[0].Key = AttrType::Attack;
        attrs[1].ID = 2;
        attrs[1].Name = "生命";
        attrs[1].Key = AttrType::HP;
        attrs[2].ID = 3;
        attrs[2].Name = "暴击";
        attrs[2].Key = AttrType::CritRate;
        // Makes the value print as a percentage: a raw 336 is 3.36% and shows as "3.4%".
        attrs[2].IsPercentage = 1;
        blocks[cfg::Role::Attr::kBlockName] = cfg::WriteTable(attrs);
    }

    void SetUp() override {
        // Must come first. It calls the Tables override above and creates `system`, which the
        // lines below use.
        EquipWorld::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(Oru::Test::Root() / "assets");
        Vell::Resources::SetRoot(Oru::Test::Root() / "assets");
        // The object is shared with the tests, so a change to functions->open is seen the next
        // time a screen asks.
        GameArchitecture::Interface().RegisterUtility<Common::IMainViewLockQueries>(functions);
        // Replaces the fixture's counter with the real view, so in these tests `starTips` stays at
        // 0 and the open tip itself is checked.
        system->Hooks.OpenLevelStarTip = [] { EquipLevelStarTipView::Open(); };
        UIManager::Instance();
        // Part one is at strength 5 of its cap of 20, and the stars 1, 2 and 3 give one part below
        // the star cap, one at it and one at the last star. The star tests build on exactly this
        // spread.
        Login(Parts({5, 20, 0}, {1, 2, 3}));
        Bag({{kGold, 1000}, {kEnhanceStone, 100}, {kStarStone, 0}, {kLuckyCharm, 3}});
    }

    // Strength levels and star levels of parts one to three; parts four to six stay at 0.
    ::Server::GetPlayerEquipDataResponse Parts(std::vector<std::int32_t> strength,
                                               std::vector<std::int32_t> stars, std::int32_t lowStars = 1) {
        ::Server::GetPlayerEquipDataResponse d;
        *d.add_equipdatas() =
            Piece(1, 1101, 0, cfg::EquipSuitType::None, {AttrType::Attack, AttrType::CritRate});
        *d.add_equipdatas() = Piece(2, 1201, 0);
        *d.add_equipdatas() = Piece(3, 1301, 0);
        *d.add_equipdatas() = Piece(5, 1501, 0);
        // Lists the uids of the worn pieces. No piece of part four exists, so slot 4 stays empty.
        for (const std::int64_t uid : {1, 2, 3, 5}) d.add_equipsuitdata()->set_equipuid(uid);
        // Part types count from 0 here, so part one is 0. Both lists need three entries; parts
        // four to six take `lowStars`, which by default makes 1 the lowest star of the six.
        for (int p = 0; p < 6; ++p) {
            ::App::EquipPartInfoData* part = d.add_equippartinfodatas();
            part->set_parttype(p);
            part->set_strengthlevel(p < 3 ? strength[p] : 0);
            part->set_awakelevel(p < 3 ? stars[p] : lowStars);
        }
        return d;
    }
    // The system's checks and the screens' counts read the same bag.
    void Bag(std::vector<std::pair<std::int32_t, std::int64_t>> counts) {
        ::Server::GetItemInfoDataListResponse list;
        // Ids that are not in `counts` keep their earlier amount in `bag`, so a test can change
        // the gold alone.
        for (const auto& [id, num] : counts) {
            bag[id] = num;
            ::App::ItemInfoData* item = list.add_iteminfodatalist();
            item->set_id(id);
            item->set_num(num);
        }
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
    }

    // Asks for a part, not for a piece; the hub itself finds the piece worn there.
    std::shared_ptr<EquipForgView> Hub(EquipForgViewType tab, EquipPartType part) {
        auto p = std::make_shared<EquipForgViewParams>();
        p->ViewType = tab;
        p->PartType = part;
        return OpenScreen<EquipForgView>(p);
    }
    // Gives null when no such view is open, and the tests use that to show that a view stayed
    // closed.
    template <class T>
    static std::shared_ptr<T> Open() {
        return UIManager::Instance()->GetSingletonView<T>();
    }
    // The manager may have no list at all for a type, which counts as 0 copies.
    template <class T>
    static std::size_t Copies() {
        const auto* views = UIManager::Instance()->GetViews(typeid(T));
        return views ? views->size() : 0;
    }
    // Twenty frames of 1/60 s are a third of a second, time for moves and newly opened views to
    // settle before the checks. A missing widget ends this helper alone, so the test goes on after
    // the call.
    static void Tap(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        ASSERT_TRUE(TapWidget(view, path)) << path;
        Frames(20);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Vell::Engine::Step(1.0f / 60.0f);
    }
    // The path has to name an existing widget, as the result is used without a null check; the
    // same holds for Width and Colour below.
    static Vell::Vector3 Local(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return FindWidget(view, path)->transform()->localPosition();
    }
    static float Width(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return FindWidget(view, path)->transform().As<Vell::RectTransform>()->sizeDelta().x;
    }
    static Vell::Color Colour(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return FindWidget(view, path)->GetComponent<Vell::UI::Text>()->color();
    }
    // ToastTexts holds more than one test step's toasts, so the caller notes the count first and
    // gets what came later. The min keeps the start within the list if it has become shorter than
    // `before`, and the result is then empty.
    std::vector<std::string> NewToasts(std::size_t before) const {
        const auto all = Oru::Test::ToastTexts();
        return {all.begin() + static_cast<long>(std::min(before, all.size())), all.end()};
    }
    // The reply carries no error code, so it counts as a success.
    void AnswerLevelUp(std::size_t i, std::int32_t level) {
        ::Server::ServerMessage reply;
        reply.mutable_equiplevelupresponse()->set_level(level);
        Answer(i, reply);
        Frames(5);
    }

    std::shared_ptr<OpenFunctions> functions = std::make_shared<OpenFunctions>();
};

TEST_F(EquipForgViewsTest, TheHubOpensOnThePartsPieceAndSlotTapsReachTheOpenTab) {
    const auto hub = Hub(EquipForgViewType::StrengthView, EquipPartType::PartTwo);
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->CurEquip(), nullptr);
    EXPECT_EQ(hub->CurEquip()->Uid, 2);
    const auto tab = Open<EquipStrengthView>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Piece()->Uid, 2);
    // The number on a slot is the strength level of the part, 5 for part one, and not the enhance
    // level of the piece, which is 0.
    EXPECT_EQ(WidgetText(hub, "Panel/Equips/Slot1/Info/Level"), "+5");
    EXPECT_EQ(WidgetText(hub, "Panel/Equips/Slot1/Info/Step/Step"), "3阶");
    EXPECT_TRUE(WidgetShown(hub, "Panel/Equips/Slot4/null"));
    EXPECT_FALSE(WidgetShown(hub, "Panel/Equips/Slot4/Info"));
    // A chosen tab's icon is raised to y 17; an unchosen one rests at -5.7. Together with
    // SelectTran these are the markers that a switch has to move.
    EXPECT_EQ(Local(hub, "Panel/Tabs/StrengthBtn/Icon"), Vell::Vector3(0, 17, 0));
    EXPECT_EQ(Local(hub, "Panel/Tabs/SelectTran"), Local(hub, "Panel/Tabs/StrengthBtn"));

    Tap(hub, "Panel/Equips/Slot1");
    EXPECT_EQ(hub->CurEquip()->Uid, 1);
    EXPECT_EQ(tab->Piece()->Uid, 1) << "the open tab hears the slot over the global bus";
    EXPECT_EQ(WidgetText(tab, "Process/ProcessTxt"), "5/20");
    EXPECT_EQ(Local(hub, "Panel/Equips/SelectEquipImg"), Local(hub, "Panel/Equips/Slot1"));

    // An empty slot changes nothing.
    Tap(hub, "Panel/Equips/Slot4");
    EXPECT_EQ(hub->CurEquip()->Uid, 1);
    EXPECT_EQ(Local(hub, "Panel/Equips/SelectEquipImg"), Local(hub, "Panel/Equips/Slot1"));

    // The open tab again opens no second copy; another tab takes the markers.
    Tap(hub, "Panel/Tabs/StrengthBtn");
    EXPECT_EQ(Copies<EquipStrengthView>(), 1u);
    EXPECT_EQ(Open<EquipStrengthView>(), tab);
    Tap(hub, "Panel/Tabs/LevelStarBtn");
    EXPECT_EQ(hub->CurViewType(), EquipForgViewType::LevelStarView);
    ASSERT_NE(Open<EquipLevelStarView>(), nullptr);
    EXPECT_EQ(Open<EquipLevelStarView>()->Piece()->Uid, 1) << "a new tab starts on the current piece";
    EXPECT_EQ(Local(hub, "Panel/Tabs/StrengthBtn/Icon"), Vell::Vector3(0, -5.7f, 0));
    EXPECT_EQ(Local(hub, "Panel/Tabs/LevelStarBtn/Icon"), Vell::Vector3(0, 17, 0));
    EXPECT_EQ(Local(hub, "Panel/Tabs/SelectTran"), Local(hub, "Panel/Tabs/LevelStarBtn"));
}

TEST_F(EquipForgViewsTest, EveryTabOpensOnTheCurrentPieceAndFollowsSlotTaps) {
    struct Case {
        const char* button;
        EquipForgViewType type;
        std::function<EquipItemPtr()> piece;
    };
    // V cannot be deduced from an argument, so the cases below name it through operator(). The
    // inner lambda looks the view up when called, which lets the table be built before any tab is
    // open, and it gives null for a closed tab.
    const auto pieceOf = []<class V>() -> std::function<EquipItemPtr()> {
        return [] {
            const auto view = Open<V>();
            return view ? view->Piece() : nullptr;
        };
    };
    const Case cases[] = {
        {"Panel/Tabs/StrengthBtn", EquipForgViewType::StrengthView, pieceOf.operator()<EquipStrengthView>()},
        {"Panel/Tabs/WashBtn", EquipForgViewType::WashView, pieceOf.operator()<EquipWashView>()},
        {"Panel/Tabs/LevelUpBtn", EquipForgViewType::LevelUpView, pieceOf.operator()<EquipEnhanceView>()},
        {"Panel/Tabs/JewelBtn", EquipForgViewType::JewelView, pieceOf.operator()<EquipJewelView>()},
        {"Panel/Tabs/LevelStarBtn", EquipForgViewType::LevelStarView,
         pieceOf.operator()<EquipLevelStarView>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Opened on another tab, so the button under test is a switch.
        const auto first = c.type == EquipForgViewType::WashView ? EquipForgViewType::StrengthView
                                                                 : EquipForgViewType::WashView;
        const auto hub = Hub(first, EquipPartType::PartTwo);
        ASSERT_NE(hub, nullptr);
        // Slot 3 is tapped before the switch, so the new tab must pick up piece 3 from the hub;
        // piece 2, on which the hub opened, would mean that it used old parameters.
        Tap(hub, "Panel/Equips/Slot3");
        Tap(hub, c.button);
        EXPECT_EQ(hub->CurViewType(), c.type);
        ASSERT_NE(c.piece(), nullptr);
        EXPECT_EQ(c.piece()->Uid, 3);
        Tap(hub, "Panel/Equips/Slot1");
        EXPECT_EQ(c.piece()->Uid, 1);
        EXPECT_EQ(Local(hub, "Panel/Tabs/SelectTran"), Local(hub, c.button));
        hub->Close(true);
        Frames(5);
    }
}

TEST_F(EquipForgViewsTest, TheTipsStrengthenButtonOpensTheHubOnThatPiecesPart) {
    // Takes the hook that a newly made EquipSystem starts with, in place of the fixture's
    // recorder. The call below then opens a real tip with buttons instead of adding an entry to
    // `tips`.
    system->Hooks.OpenItemTip = EquipSystem().Hooks.OpenItemTip;
    system->ShowEquipItemTipByUid(2, false, true, true);
    Frames(20);
    const auto tip = Open<EquipItemTipView>();
    ASSERT_NE(tip, nullptr);
    Tap(tip, "Cards/EquipItemTip1/Root/FunctionRoot/FuncBtn2/StrengthBtn");
    const auto hub = Open<EquipForgView>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->CurViewType(), EquipForgViewType::StrengthView);
    ASSERT_NE(hub->CurEquip(), nullptr);
    EXPECT_EQ(hub->CurEquip()->Uid, 2);
    ASSERT_NE(Open<EquipStrengthView>(), nullptr);
    EXPECT_EQ(Open<EquipStrengthView>()->Piece()->Uid, 2);
}

TEST_F(EquipForgViewsTest, OpeningOnNoTabOpensNoneAndMovesNoMarker) {
    const auto hub = Hub(EquipForgViewType::None, EquipPartType::PartOne);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Open<EquipStrengthView>(), nullptr);
    EXPECT_EQ(Open<EquipLevelStarView>(), nullptr);
    // With no tab chosen the marker keeps its resting place at x = -420, and the icons stay in the
    // low position.
    EXPECT_EQ(Local(hub, "Panel/Tabs/SelectTran"), Vell::Vector3(-420, 0, 0));
    EXPECT_EQ(Local(hub, "Panel/Tabs/StrengthBtn/Icon"), Vell::Vector3(0, -5.7f, 0));
}

TEST_F(EquipForgViewsTest, ALockedTabStaysClosedAndHidesTheJewelDot) {
    // Part one's piece takes attack jewels, two at most.
    ::Server::EquipJewelGenerateResponse jewels;
    ::App::EquipJewelInfoData* free = jewels.add_equipjewelinfodatas();
    free->set_uid(70);
    free->set_cid(501);
    // Goes through the system's own reply handler, so the jewel enters the model in the normal
    // way. The login data held no jewels, which makes this one the front entry that the cases
    // edit.
    system->OnEquipJewelGenerate(jewels);
    struct Case {
        const char* name;
        std::set<std::int32_t> open;
        std::int32_t jewelCid;
        bool wantDot;
    };
    const Case cases[] = {
        {"unlocked, a free attack jewel", {19, 21, 27}, 501, true},
        {"jewel tab locked", {21, 27}, 501, false},
        {"only an HP jewel", {19, 21, 27}, 502, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the hub opens, because the dot is checked right after opening with no further
        // event to refresh it.
        functions->open = c.open;
        // Edits the stored jewel in place: 501 is an attack jewel, which part one takes, and 502
        // an HP jewel, which it does not. The third case thus shows that a free jewel of the wrong
        // kind raises no dot.
        model->GetJewelDatas().front()->Cid = c.jewelCid;
        const auto hub = Hub(EquipForgViewType::StrengthView, EquipPartType::PartOne);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(WidgetShown(hub, "Panel/Tabs/JewelBtn/RedDot"), c.wantDot);
        hub->Close(true);
        Frames(5);
    }
    // Leaves out 27, the id of the star tab. The tap must then keep the strength tab as the
    // current one and open nothing.
    functions->open = {19, 21};
    const auto hub = Hub(EquipForgViewType::StrengthView, EquipPartType::PartOne);
    Tap(hub, "Panel/Tabs/LevelStarBtn");
    EXPECT_EQ(hub->CurViewType(), EquipForgViewType::StrengthView);
    EXPECT_EQ(Open<EquipLevelStarView>(), nullptr);
}

TEST_F(EquipForgViewsTest, AStrengthenRedrawsTheSlotsAndTheTabButKeepsTheSelection) {
    const auto hub = Hub(EquipForgViewType::StrengthView, EquipPartType::PartOne);
    const auto tab = Open<EquipStrengthView>();
    ASSERT_NE(tab, nullptr);
    const Vell::Vector3 marker = Local(hub, "Panel/Equips/SelectEquipImg");
    Tap(tab, "StrengthBtn");
    ASSERT_EQ(sent.size(), 1u);
    // The request is out but not answered, so the animation must not have started on the tap
    // itself.
    EXPECT_FALSE(WidgetShown(tab, "LevelUpSk"));
    AnswerLevelUp(0, 6);
    EXPECT_TRUE(WidgetShown(tab, "LevelUpSk")) << "the animation plays on the callback";
    EXPECT_EQ(WidgetText(hub, "Panel/Equips/Slot1/Info/Level"), "+6");
    EXPECT_EQ(WidgetText(tab, "Process/ProcessTxt"), "6/20");
    EXPECT_EQ(Local(hub, "Panel/Equips/SelectEquipImg"), marker);

    // A refused reply: no animation, nothing redrawn.
    hub->Close(true);
    // The first animation has already been shown on the old tab. A new hub gives a tab on which it
    // is still hidden, so the check after the refusal means something.
    Frames(5);
    const auto again = Hub(EquipForgViewType::StrengthView, EquipPartType::PartOne);
    const auto fresh = Open<EquipStrengthView>();
    Tap(fresh, "QuickStrengthBtn");
    ASSERT_EQ(sent.size(), 2u);
    ::Server::ServerMessage refused;
    refused.mutable_result()->set_errcode(Oru::ErrorCode_Fail);
    // Level 9 in a refused reply is a trap: code that read the level without looking at the error
    // code would show "9/20" in place of "6/20".
    refused.mutable_equiplevelupresponse()->set_level(9);
    Answer(1, refused);
    Frames(5);
    EXPECT_FALSE(WidgetShown(fresh, "LevelUpSk"));
    EXPECT_EQ(WidgetText(fresh, "Process/ProcessTxt"), "6/20");
}

TEST_F(EquipForgViewsTest, TheStrengthTabShowsLevelAgainstCap) {
    struct Case {
        const char* name;
        std::int32_t level;
        EquipPartType part;
        std::string wantProcess;
        float wantBar;
        bool wantMax;
    };
    // The bar is 965 wide when full. Level 5 of 20 gives 965 * 5 / 20 = 241.25, level 25 is held
    // at the full width, and a cap of 0 counts as reached, so nothing is divided by zero in the
    // expected result.
    const Case cases[] = {
        {"below the cap", 5, EquipPartType::PartOne, "5/20", 965.0f * 5 / 20, false},
        {"at the cap", 20, EquipPartType::PartOne, "20/20", 965.0f, true},
        {"above a fallen cap", 25, EquipPartType::PartOne, "25/20", 965.0f, true},
        {"a quality without a cap column", 0, EquipPartType::PartFive, "0/0", 965.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second login replaces the part data, so each case starts from its own level. Part five
        // takes strength 0 from Parts whatever the case says.
        Login(Parts({c.level, 0, 0}, {1, 1, 1}));
        const auto hub = Hub(EquipForgViewType::StrengthView, c.part);
        const auto tab = Open<EquipStrengthView>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(WidgetText(tab, "Process/ProcessTxt"), c.wantProcess);
        EXPECT_FLOAT_EQ(Width(tab, "Process/ProcessRect"), c.wantBar);
        EXPECT_EQ(WidgetText(tab, "Attr/TarMainAttrStrengthValue") == "Max", c.wantMax);
        if (c.wantMax) {
            // Emptied here so that the checks see this tap alone. The refusal arrives in the
            // fixture's `toasts` through the system's Toast hook.
            sent.clear();
            toasts.clear();
            Tap(tab, "StrengthBtn");
            EXPECT_TRUE(sent.empty());
            EXPECT_THAT(toasts, ::testing::ElementsAre("装备已达最大等级!"));
        }
        hub->Close(true);
        Frames(5);
    }
}

TEST_F(EquipForgViewsTest, StrengthCostsAreRedWhenTheBagIsShort) {
    Bag({{kGold, 599}});
    const auto hub = Hub(EquipForgViewType::StrengthView, EquipPartType::PartOne);
    const auto tab = Open<EquipStrengthView>();
    // Level 5 is above the table's last row (3): its cost is the last row's, 300 gold.
    EXPECT_EQ(WidgetText(tab, "CostRoot/Cell/Value"), "300");
    EXPECT_EQ(Colour(tab, "CostRoot/Cell/Value"), Vell::Color(1, 1, 1, 1));
    Bag({{kGold, 299}});
    // Sent after the bag has changed, so a redraw that it causes compares 299 with the cost of 300
    // and finds it short.
    GameArchitecture::Interface().SendEvent(EquipLevelStarEvent{});
    EXPECT_EQ(Colour(tab, "CostRoot/Cell/Value"), Vell::Color(1, 0, 0, 1));
}

TEST_F(EquipForgViewsTest, TheEnhanceTabShowsProgressAndOpensTheSuccessViewOnANewQuality) {
    struct Case {
        const char* name;
        EquipPartType part;
        std::int32_t level;
        std::string wantText;
        bool wantMarker;
        float wantX;
        bool wantMax;
    };
    // The marker stands at progress * 987 - 5: two of five gives 0.4 * 987 - 5 = 389.8. No
    // progress would give -5, and the expected 11 shows that the marker is held at a left limit.
    // At the top quality there is no next step, so the marker is hidden.
    const Case cases[] = {
        {"no progress", EquipPartType::PartOne, 0, "0%", true, 11.0f, false},
        {"two of five", EquipPartType::PartOne, 2, "40%", true, 0.4f * 987 - 5, false},
        {"the top quality", EquipPartType::PartThree, 0, "100%", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pieces are the model's own objects, so this changes the live data; it is done before
        // the hub opens, so the new tab draws the level.
        for (const auto& piece : model->GetAllEquipData()) piece->Level = c.level;
        const auto hub = Hub(EquipForgViewType::LevelUpView, c.part);
        const auto tab = Open<EquipEnhanceView>();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(WidgetText(tab, "Process/ProcessTxt"), c.wantText);
        EXPECT_EQ(WidgetShown(tab, "Process/AddProcessTran"), c.wantMarker);
        EXPECT_EQ(WidgetText(tab, "Attr/TarMainAttrValue") == "Max", c.wantMax);
        if (c.wantMarker) {
            EXPECT_FLOAT_EQ(Local(tab, "Process/AddProcessTran").x, c.wantX);
        }
        hub->Close(true);
        Frames(5);
    }

    // Piece 1 at level 3: one enhance stays SR, the next reaches SSR (row 1201's quality).
    for (const auto& piece : model->GetAllEquipData()) piece->Level = 3;
    const auto hub = Hub(EquipForgViewType::LevelUpView, EquipPartType::PartOne);
    const auto tab = Open<EquipEnhanceView>();
    const auto rows = FindWidget(tab, "SecondaryRoot")->transform();
    ASSERT_EQ(rows->childCount(), 2);
    EXPECT_EQ(WidgetText(rows->GetChild(0), "AttrName"), "攻击");
    EXPECT_EQ(WidgetText(rows->GetChild(1), "AttrName"), "暴击");
    // Crit at 3 of 5 levels from SR (ratio 1.5) to SSR (1.8) of 200: 3.36%.
    EXPECT_EQ(WidgetText(rows->GetChild(1), "AttrValue"), "3.4%");
    // Row 1101 is the same SR row as before and 1201 is an SSR row. The second reply alone raises
    // the quality, so it alone may open the success view.
    for (const auto& [cid, wantSuccess] : {std::pair{1101, false}, std::pair{1201, true}}) {
        SCOPED_TRACE(cid);
        sent.clear();
        Tap(tab, "StrengthBtn");
        ASSERT_EQ(sent.size(), 1u);
        ::Server::ServerMessage reply;
        auto* r = reply.mutable_equipenhanceresponse();
        r->set_equipuid(1);
        r->set_equipcid(cid);
        // Taken from the model in each round, so the second reply builds on the level that the
        // first one left.
        r->set_level(model->GetEquipItemData(1)->Level + 1);
        // The promotion is judged on the piece sent, though the tab shows a better one by the reply.
        auto show = [&](std::int64_t uid) {
            Oru::Core::EventSystems::TypeEventSystem::Global().Send(
                ChangeForgEquipEvent{model->GetEquipItemData(uid).get()});
        };
        // Piece 2 is SSR while the piece sent is SR. If the shown piece were used for the
        // comparison, this reply could pass for a change of quality.
        if (!wantSuccess) show(2);
        Answer(0, reply);
        Frames(30);
        EXPECT_TRUE(WidgetShown(tab, "EnhanceSk"));
        EXPECT_EQ(Open<EquipEnhanceSuccessView>() != nullptr, wantSuccess);
        // Puts piece 1 back on the tab, as the next round's tap sends for the piece shown.
        show(1);
    }
    EXPECT_EQ(Copies<EquipEnhanceSuccessView>(), 1u);
    EXPECT_EQ(WidgetText(Open<EquipEnhanceSuccessView>(), "Panel/Equip/StepTxt"), "3阶");
}

TEST_F(EquipForgViewsTest, TheStarTabAddsTheCatalystToTheNextStarsChance) {
    // A bonus kept on the part from failed attempts, set before the tab opens and reads it.
    model->GetEquipPartData(EquipPartType::PartOne)->LevelStarEnhanceRatio = 10;
    const auto hub = Hub(EquipForgViewType::LevelStarView, EquipPartType::PartOne);
    const auto tab = Open<EquipLevelStarView>();
    ASSERT_NE(tab, nullptr);
    // Part one at star 1: star 2 has 60%, plus the part's 10.
    EXPECT_EQ(WidgetText(tab, "Chance/Ratio"), "70%");
    EXPECT_EQ(WidgetText(tab, "Chance/EnhanceRatio"), "+0%");
    // The base chance and the catalyst have a bar each. Here the first is 0.7 * 965 = 675.5 wide,
    // and the charm's bar later starts where it ends and adds 0.2 * 965 = 193.
    EXPECT_FLOAT_EQ(Width(tab, "Chance/Bar/Process"), 0.7f * 965);
    // The counts read owned / needed. None of the star stones is owned, so its count is red, yet
    // it is the catalyst selected at first.
    EXPECT_EQ(WidgetText(tab, "Cost1/Cost1Count"), "0/1");
    EXPECT_EQ(Colour(tab, "Cost1/Cost1Count"), Vell::Color(1, 0, 0, 1));
    EXPECT_EQ(WidgetText(tab, "Cost2/Cost2Count"), "3/1");
    EXPECT_TRUE(WidgetShown(tab, "Cost1/Cost1Btn/Cost1Select"));
    EXPECT_EQ(WidgetText(tab, "LevelStarBtn/LevelStarTxt"), "升星");

    Tap(tab, "Cost2/Cost2Btn");
    // The charm does not change the base figure of 70%; its 20 points are shown beside it.
    EXPECT_EQ(WidgetText(tab, "Chance/Ratio"), "70%");
    EXPECT_EQ(WidgetText(tab, "Chance/EnhanceRatio"), "+20%");
    EXPECT_FALSE(WidgetShown(tab, "Cost1/Cost1Btn/Cost1Select"));
    EXPECT_TRUE(WidgetShown(tab, "Cost2/Cost2Btn/Cost2Select"));
    EXPECT_FLOAT_EQ(Width(tab, "Chance/Bar/Process1"), 0.2f * 965);
    EXPECT_FLOAT_EQ(
        FindWidget(tab, "Chance/Bar/Process1")->transform().As<Vell::RectTransform>()->anchoredPosition().x,
        0.7f * 965);

    // The selection survives piece changes; the attempt sends the chosen catalyst.
    Tap(hub, "Panel/Equips/Slot2");
    EXPECT_EQ(tab->Piece()->Uid, 2);
    Tap(hub, "Panel/Equips/Slot1");
    EXPECT_EQ(tab->CostItemCfg()->ID, kLuckyCharm);
    sent.clear();
    Tap(tab, "LevelStarBtn");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Request<::Client::EquipLevelStarRequest>(0).costitemid(), kLuckyCharm);
}

TEST_F(EquipForgViewsTest, StarAttemptsOpenTheResultOrTheCapTip) {
    // Parts: one at star 1, two at star 2 (above the lowest, 1), three at the last star 3.
    const auto hub = Hub(EquipForgViewType::LevelStarView, EquipPartType::PartThree);
    const auto tab = Open<EquipLevelStarView>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(WidgetText(tab, "Attr/TarMainAttrValue"), "Max");
    EXPECT_EQ(WidgetText(tab, "LevelStarBtn/LevelStarTxt"), "已满星");
    EXPECT_EQ(Colour(tab, "LevelStarBtn/LevelStarTxt"), Vell::Color(0.5f, 0.5f, 0.5f, 1));
    // A set material marks the button as disabled in look. The tap is still made, and it must send
    // nothing and open no tip, as no star is left to unlock.
    EXPECT_TRUE(FindWidget(tab, "LevelStarBtn")->GetComponent<Vell::Image>()->material.IsSet());
    Tap(tab, "LevelStarBtn");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Open<EquipLevelStarTipView>(), nullptr);

    Tap(hub, "Panel/Equips/Slot2");
    // Part two is blocked by the cap and not by a last star, so its button looks normal and the
    // tap leads to the tip that explains the cap.
    EXPECT_FALSE(FindWidget(tab, "LevelStarBtn")->GetComponent<Vell::Image>()->material.IsSet());
    Tap(tab, "LevelStarBtn");
    EXPECT_TRUE(sent.empty());
    const auto tip = Open<EquipLevelStarTipView>();
    ASSERT_NE(tip, nullptr) << "at the cap the system opens the tip";
    EXPECT_EQ(WidgetText(tip, "Panel/Cur/CurStar"), "2");
    tip->Close(true);
    Frames(5);

    // Part one: a failure raises the chance, a success shows the new star's bonus.
    Tap(hub, "Panel/Equips/Slot1");
    // The bag holds no star stones and three charms, so the charm is the catalyst that can pay for
    // the attempts.
    Tap(tab, "Cost2/Cost2Btn");
    // The failure comes first because it leaves part one at star 1, where a second attempt is
    // still possible. The success moves it to star 2, which is the cap while parts four to six are
    // at 1.
    for (const bool success : {false, true}) {
        SCOPED_TRACE(success);
        sent.clear();
        Tap(tab, "LevelStarBtn");
        ASSERT_EQ(sent.size(), 1u);
        ::Server::ServerMessage reply;
        auto* r = reply.mutable_equiplevelstarresponse();
        r->set_parttype(0);
        r->set_awakelevel(success ? 2 : 1);
        // The new bonus adds to the 60% for star 2, hence the "75%" expected below; the charm's 20
        // is again shown apart from it.
        r->set_ehanceratio(success ? 0 : 15);
        Answer(0, reply);
        Frames(30);
        const auto result = Open<EquipLevelStarResultView>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(WidgetShown(result, "Panel/SuccessGme"), success);
        EXPECT_EQ(WidgetShown(result, "Panel/FailGme"), !success);
        if (success) {
            // Piece 1's main value at enhance level 0 is 2300; star 2 adds 20%.
            EXPECT_EQ(WidgetText(result, "Panel/SuccessGme/AttrValue"), "+460");
        } else {
            EXPECT_EQ(WidgetText(result, "Panel/FailGme/Ratio"), "75%");
            EXPECT_EQ(WidgetText(result, "Panel/FailGme/EnhanceRatio"), "+20%");
        }
        // Closed in each round, so the view found in the success round is a new one and not the
        // failure's.
        result->Close(true);
        Frames(5);
    }
}

TEST_F(EquipForgViewsTest, TheCapTipNamesTheStarsToReachOrToastsWhenAllAreFull) {
    const auto hub = Hub(EquipForgViewType::LevelStarView, EquipPartType::PartOne);
    const auto tab = Open<EquipLevelStarView>();
    Tap(tab, "Limit/LevelStarTipBtn");
    const auto tip = Open<EquipLevelStarTipView>();
    ASSERT_NE(tip, nullptr);
    // The lowest part is at 1, so the cap is 2.
    EXPECT_EQ(WidgetText(tip, "Panel/Cur/CurStar"), "2");
    // The next cap is one above the current one, and reaching it takes all six parts at the
    // present cap of 2, as the text below says.
    EXPECT_EQ(WidgetText(tip, "Panel/Tar/TarStar"), "3");
    EXPECT_EQ(WidgetText(tip, "Panel/Tip"), "将6件装备升至2星后可以解锁星级上限");
    Tap(tip, "Panel/CertatinBtn");
    EXPECT_EQ(Open<EquipLevelStarTipView>(), nullptr);

    hub->Close(true);
    Frames(5);
    // The last argument lifts parts four to six to star 3 as well. With the default of 1 the
    // lowest part would still hold the cap down and the tip would open again.
    Login(Parts({0, 0, 0}, {3, 3, 3}, 3));
    const auto full = Hub(EquipForgViewType::LevelStarView, EquipPartType::PartOne);
    // This message is looked for among the toasts on screen and not in the fixture's `toasts`, so
    // the count before the tap is needed to pick out the new one.
    const std::size_t before = Oru::Test::ToastTexts().size();
    Tap(Open<EquipLevelStarView>(), "Limit/LevelStarTipBtn");
    EXPECT_THAT(NewToasts(before), ::testing::ElementsAre("装备已全部满星！"));
    EXPECT_EQ(Open<EquipLevelStarTipView>(), nullptr);
}

TEST_F(EquipForgViewsTest, IdleFramesWithEachTabOpenAllocateNothingOnceWarm) {
    using Progression::Test::ThreadAllocations;
    // One hub serves the whole loop, so each pass measures a tab reached by a switch, except the
    // first, whose tab is already open.
    const auto hub = Hub(EquipForgViewType::StrengthView, EquipPartType::PartOne);
    for (const char* tab : {"Panel/Tabs/StrengthBtn", "Panel/Tabs/WashBtn", "Panel/Tabs/LevelUpBtn",
                            "Panel/Tabs/JewelBtn", "Panel/Tabs/LevelStarBtn"}) {
        SCOPED_TRACE(tab);
        Tap(hub, tab);
        // Two seconds of frames let the opening animations end and buffers reach their size. The
        // 300 steps that follow must then show no allocation, so per-frame work in a tab has to
        // reuse its memory.
        Frames(120);
        EXPECT_EQ(ThreadAllocations::AllocatingSteps(300), 0) << "idle frames that allocated";
    }
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
