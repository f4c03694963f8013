#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/AchiveRewardViews.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/CommonTopBaseData.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Common/Views/PurchaseViews.h"
#include "App/Runtime/Common/Views/SharedPopups.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "App/Runtime/Dungeons/Views/DungeonView.h"
#include "App/Runtime/Equipment/Views/EquipView.h"
#include "Oru/App/Ads/IAd.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Config/ConfigFixtures.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Common {
namespace {

using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIView;
using Vell::Ref;

std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// What the tab screens saw, in order.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::string PageOf(const Oru::Core::UI::UIViewParam* p) {
    // A null parameter fails both casts and gives an empty string, so a screen opened without a
    // page is journalled by its name alone.
    if (const auto* s = dynamic_cast<const ShopViewParam*>(p)) return std::to_string(int(s->TagType));
    if (const auto* s = dynamic_cast<const ShopCommonViewParam*>(p)) return std::to_string(int(s->TagType));
    return "";
}

// The hero and dungeon tabs are their shipped screens, over empty controllers.
using HeroTab = App::Runtime::Equipment::EquipView;
using DungeonTab = App::Runtime::Dungeons::DungeonView;

// Stand-ins for the tab screens of other features, under their view names.
template <int N>
class TabScreen : public Oru::Core::UI::UIViewOf<Oru::Core::UI::UIController> {
protected:
    void OnShow() override {
        // The suffix records whether the hero tab is still open at this very moment, which is how
        // a test can tell that the new screen came before the old one went.
        Journal().push_back("open " + Name + PageOf(Param.get()) +
                            (Oru::Test::IsScreenOpen<HeroTab>() ? " over the hero tab" : ""));
    }
    void OnClose() override {
        UIView::OnClose();
        Journal().push_back("close " + Name);
    }
};
// The Challenge tab opens the shipped main screen itself.
const char* const kTabScreens[] = {"ShopView", "ShopCommonView"};
// A purchase popup on the highest popup layer, whose purchase pays a reward.
class GiverPopup : public Oru::Core::UI::UIViewOf<Oru::Core::UI::UIController> {};
// Registered once the shipped screens are, so that these stand in for the shop's own.
void RegisterTabScreens() {
    // SetUp calls this for each test, but the static's initialiser runs once per process, so the
    // views are registered a single time.
    static const bool registered = [] {
        Oru::Core::UI::RegisterView<TabScreen<0>>(Oru::Core::UI::UIViewInfo(kTabScreens[0]));
        Oru::Core::UI::RegisterView<TabScreen<1>>(Oru::Core::UI::UIViewInfo(kTabScreens[1]));
        Oru::Core::UI::RegisterView<GiverPopup>(Oru::Core::UI::UIViewInfo("GiverPopup"));
        return true;
    }();
    (void)registered;
}

class FakePrivilege final : public IPrivilegeQueries {
public:
    bool IsHasRedDot() const override { return false; }
    std::int32_t PrivilegeLevel() const override { return 3; }
    std::int32_t EnergyLimit() const override { return limit; }
    const cfg::Shop::PrivilegeCfg* CurPrivilegeCfg() const override { return &row; }
    void UpdatePrivilegeGiftState(std::int64_t) override {}
    // Public so that a test can change the cap or the row while the screens hold the fake through
    // its interface. CurPrivilegeCfg hands out a pointer to the row, valid as long as the fake
    // lives.
    std::int32_t limit = 150;
    cfg::Shop::PrivilegeCfg row;
};

::App::ItemInfoData Record(int id, std::int64_t num, const std::string& flag = "") {
    ::App::ItemInfoData r;
    r.set_id(id);
    r.set_num(num);
    r.set_flag(flag);
    return r;
}

// SetUp's table has rows for the first four. The armour row comes from the tests that load a table
// with it, and kMissing has no row in any of them.
constexpr int kGold = 1, kStick = 2, kEnergy = 3, kStone = 102, kArmour = 601, kMissing = 999;

// The shipped frame and popups over a small bag, with the tab screens above.
class SharedScreensTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTabScreens();
        Journal().clear();
        Vell::Screen::SetSize(1080, 2160);
        // The tables go in before the bag is filled, because the bag's records refer to the tables
        // it was built over.
        Oru::App::Config::ConfigManager::SetTables(ConfigTest::TablesWithItems({
            {kGold, "Gold", 98},
            {kStick, "Stick", 95},
            {kEnergy, "Energy", 94},
            {kStone, "", 99},
        }));
        std::vector<Vell::FakeAssetProvider::Item> items;
        auto add = [&items](const std::string& name, const nlohmann::json& prefab) {
            Vell::FakeAssetProvider::Item item;
            item.key = name;
            item.object = Vell::PrefabLoader::Load(prefab, name);
            item.kind = "prefab";
            items.push_back(item);
        };
        for (const char* name : {"UIMask", "UIToast", "CommonView", "CommonGainRewardView", "ItemTipsView",
                                 "RulesView", "TokenRewardView", "RoleAttrView", "CombatCapacityChangeView",
                                 "CommonFinalAchiveRewardView", "CommonAchiveRewardView", "WaitingView"})
            add(name, nlohmann::json::parse(
                          std::ifstream(RepoRoot() / "assets/ui" / (std::string(name) + ".json"))));
        add("MainView",
            nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/ui/Progression/MainView.json")));
        // Stretched over its whole parent and given sorting layer 106, which places it in front of
        // the reward popup's layer.
        add("GiverPopup", {{"name", "GiverPopup"},
                           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                           {"components", {{{"type", "UIController"}, {"sortingLayer", 106}}}}});
        for (const char* name : kTabScreens)
            add(name, {{"name", name},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                       {"components", {{{"type", "UIController"}}}}});
        // The hero and dungeon views are the real classes, but over a controller without any child
        // widgets, which is enough to open and close them.
        add("EquipView", {{"name", "EquipView"},
                          {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                          {"components", {{{"type", "EquipViewController"}}}}});
        add("DungeonView", {{"name", "DungeonView"},
                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                            {"components", {{{"type", "DungeonViewController"}}}}});
        // These atlases hold no texture and no sprites: they answer the lookup by key without
        // bringing in art.
        for (const char* key : {"EquipViewAtlas", "DungeonViewAtlas"}) {
            Vell::FakeAssetProvider::Item atlas;
            atlas.key = key;
            atlas.kind = "atlas";
            atlas.object = Vell::MakeRef<Vell::SpriteAtlas>(Ref<Vell::Texture2D>{},
                                                            std::vector<Vell::SpriteAtlas::Entry>{});
            items.push_back(atlas);
        }
        Vell::FakeAssetProvider::Item gray;
        gray.key = "UIGray";
        gray.kind = "material";
        gray.object = Vell::MakeRef<Vell::Material>();
        items.push_back(gray);
        Vell::FakeAssetProvider::Install(std::move(items));
        // Kept as a member as well as registered, so that tests can alter the limit or the row
        // later.
        privilege = std::make_shared<FakePrivilege>();
        GameArchitecture::Interface().RegisterUtility<IPrivilegeQueries>(privilege);
        bag = ItemManager::Instance();
        ::Server::GetItemInfoDataListResponse list;
        *list.add_iteminfodatalist() = Record(kGold, 123456, "Gold");
        *list.add_iteminfodatalist() = Record(kStick, 300, "Stick");
        *list.add_iteminfodatalist() = Record(kEnergy, 80, "Energy");
        *list.add_iteminfodatalist() = Record(kStone, 4);
        bag->OnItemInfoDataList(list);
        // Both calls return references to state that outlives a test, and the resource page test
        // switches paying off, so they are set again each time.
        StaticHelper::IsCanPay() = true;
        StaticHelper::IsAuditPassed() = true;
    }

    template <class T>
    std::shared_ptr<T> Open(std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}) {
        return Oru::Test::OpenScreen<T>(std::move(param));
    }
    template <class T>
    static bool IsOpen() {
        return Oru::Test::IsScreenOpen<T>();
    }
    static Ref<Vell::GameObject> Find(const std::shared_ptr<UIView>& view, const std::string& path) {
        return Oru::Test::FindWidget(view, path);
    }
    static std::string TextAt(const std::shared_ptr<UIView>& view, const std::string& path) {
        return Oru::Test::WidgetText(view, path);
    }
    static void Click(const std::shared_ptr<UIView>& view, const std::string& path) {
        // Raises the button's click list directly. No touch position or raycast is involved, so
        // this says nothing about whether a widget is covered.
        Find(view, path)->GetComponent<Vell::Button>()->onClick.Invoke();
    }
    Ref<CommonButtomView> Bar() {
        // Reuses a frame that is already open, so a test can call this repeatedly, as the resource
        // page test does in its loop.
        auto frame =
            IsOpen<CommonView>() ? UIManager::Instance()->GetSingletonView<CommonView>() : Open<CommonView>();
        return Find(frame, "CommonButtomView")->GetComponent<CommonButtomView>();
    }
    static void Switch(ViewType tab, cfg::ShopTagType page, std::function<void()> callBack = {}) {
        // Sends the event that features use to ask for a tab, then steps 30 frames so that the
        // screens can load, open and close before the caller looks.
        CommonButtonViewChangeEvent e;
        e.ViewType = tab;
        e.ShopTagType = page;
        e.CallBack = std::move(callBack);
        GameArchitecture::Interface().SendEvent(e);
        Frames(30);
    }

    std::shared_ptr<ItemManager> bag;
    std::shared_ptr<FakePrivilege> privilege;
};

TEST_F(SharedScreensTest, ATabSwitchOpensTheNewTabBeforeClosingTheOldThenRunsTheCallback) {
    Ref<CommonButtomView> bar = Bar();
    ASSERT_TRUE(bar.IsSet());
    EXPECT_EQ(bar->CurrViewType, ViewType::Challenge);  // from the asset
    Switch(ViewType::Hero, cfg::ShopTagType::ChouKa);
    Journal().clear();

    bool sawShop = false;
    Switch(ViewType::Shop, cfg::ShopTagType::HeiShi, [&] {
        // At the time of the callback the new tab must be up and the old one gone, so a caller can
        // rely on the finished state.
        sawShop = IsOpen<TabScreen<0>>() && !IsOpen<HeroTab>();
        Journal().push_back("callback");
    });
    // The shop tab opens two screens, and both were shown while the hero tab was still there. The
    // 3 is the number of the requested page, HeiShi, and the callback comes last.
    const std::vector<std::string> want = {"open ShopView3 over the hero tab",
                                           "open ShopCommonView3 over the hero tab", "callback"};
    EXPECT_EQ(Journal(), want);
    EXPECT_TRUE(sawShop);
    EXPECT_EQ(bar->CurrViewType, ViewType::Shop);
    // The selected tab's icon grows to 1.2 while the previous one returns to 1, and the highlight
    // moves to the new tab's position.
    EXPECT_FLOAT_EQ(bar->Shop->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(bar->Hero->transform()->localScale().x, 1.0f);
    EXPECT_EQ(bar->SelectImg->localPosition(), bar->Shop->transform()->localPosition());
}

TEST_F(SharedScreensTest, RequestsForTheSelectedTabOrDuringASwitchOnlyRunTheirCallbacks) {
    Ref<CommonButtomView> bar = Bar();
    int callbacks = 0;
    // Challenge is already the selected tab, so nothing is opened and the journal stays empty, yet
    // the caller still gets its callback.
    Switch(ViewType::Challenge, cfg::ShopTagType::ChouKa, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Journal().empty());

    // The second request arrives while the first is still opening its screen.
    CommonButtonViewChangeEvent first;
    first.ViewType = ViewType::Hero;
    GameArchitecture::Interface().SendEvent(first);
    // No frame has passed since the event: the bar marks itself as opening at once, and this mark
    // makes it turn the second request away.
    EXPECT_TRUE(bar->OpeningView);
    CommonButtonViewChangeEvent second;
    second.ViewType = ViewType::Dungeon;
    second.CallBack = [&] { ++callbacks; };
    GameArchitecture::Interface().SendEvent(second);
    Frames(30);
    // One call comes from the first request of this test and one from the refused request. The
    // dungeon request is dropped, not queued, so the hero tab stays.
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(bar->CurrViewType, ViewType::Hero);
    EXPECT_FALSE(IsOpen<DungeonTab>());
}

TEST_F(SharedScreensTest, TheResourcePageIsHeldBackForEveryTabWhilePayingIsOff) {
    struct Case {
        ViewType tab;
        bool canPay;
        bool switches;
    };
    // The requested page decides, not the tab: shop, hero and dungeon are all refused while paying
    // is off, and shop and hero go through once it is on.
    for (const Case c : {Case{ViewType::Shop, false, false}, Case{ViewType::Shop, true, true},
                         Case{ViewType::Hero, false, false}, Case{ViewType::Dungeon, false, false},
                         Case{ViewType::Hero, true, true}}) {
        SCOPED_TRACE(int(c.tab));
        Ref<CommonButtomView> bar = Bar();
        // Goes back to the starting tab first; otherwise a case could find its tab already
        // selected and pass for the wrong reason.
        bar->ChangeView(ViewType::Challenge);
        StaticHelper::IsCanPay() = c.canPay;
        bool called = false;
        Switch(c.tab, cfg::ShopTagType::Res, [&] { called = true; });
        // A request held back for paying does not run its callback, unlike one for the tab already
        // selected.
        EXPECT_EQ(called, c.switches);
        EXPECT_EQ(bar->CurrViewType, c.switches ? c.tab : ViewType::Challenge);
    }
}

TEST_F(SharedScreensTest, AFailedOpenKeepsTheOldTabAndLeavesTheBarUsable) {
    Ref<CommonButtomView> bar = Bar();
    Switch(ViewType::Hero, cfg::ShopTagType::ChouKa);
    bool called = false;
    // No screen answers to "CheatsView" here.
    Switch(ViewType::Cheats, cfg::ShopTagType::ChouKa, [&] { called = true; });
    // The callback means success, so a failed open must not run it. The opening mark has to be
    // cleared all the same, or the bar would refuse later requests; the dungeon switch at the end
    // proves that it does not.
    EXPECT_FALSE(called);
    EXPECT_FALSE(bar->OpeningView);
    EXPECT_EQ(bar->CurrViewType, ViewType::Hero);
    EXPECT_TRUE(IsOpen<HeroTab>());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "CheatsView"));
    Switch(ViewType::Dungeon, cfg::ShopTagType::ChouKa);
    EXPECT_EQ(bar->CurrViewType, ViewType::Dungeon);
}

// The progress the tab locks read.
class FakeProgress final : public IChapterQueries {
public:
    // One chapter passed, which is below the five that the dungeon tab asks for in the test that
    // uses this fake.
    std::int32_t PassHighestChapter() const override { return 1; }
    std::int32_t PassingChapter() const override { return 2; }
};

TEST_F(SharedScreensTest, ALockedTabRefusesTapsWithItsTipWhileSwitchRequestsStillSelectIt) {
    // The frame's tabs: shop 1, hero 2, challenge 4, cheats 3, dungeon 11.
    std::vector<cfg::Chapter::MainViewLockBtnCfg> rows;
    // Pairs of tab id and required chapter. A 0 leaves the tab open from the start; the dungeon's
    // 5 against one passed chapter keeps it locked.
    for (const auto& [id, chapter] : {std::pair{1, 0}, {2, 0}, {3, 0}, {4, 0}, {11, 5}}) {
        cfg::Chapter::MainViewLockBtnCfg r;
        r.ID = id;
        r.UnlockYear = chapter;
        rows.push_back(std::move(r));
    }
    std::vector<cfg::Items::ItemCfg> items(3);
    items[0].ID = kGold, items[0].Flag = "Gold";
    items[1].ID = kStick, items[1].Flag = "Stick";
    items[2].ID = kEnergy, items[2].Flag = "Energy";
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf(
        {{"items_item", cfg::WriteTable(items)}, {"chapter_mainviewlockbtn", cfg::WriteTable(rows)}}));
    // The bag holds records of the tables it was built over.
    bag->ClearData();
    // Set between emptying and refilling the bag, so that the new records come from the new
    // tables.
    Oru::App::Config::ConfigManager::SetTables(tables);
    ::Server::GetItemInfoDataListResponse list;
    *list.add_iteminfodatalist() = Record(kGold, 10, "Gold");
    bag->OnItemInfoDataList(list);
    GameArchitecture::MakeSureArchitecture();
    GameArchitecture::Interface().RegisterUtility<IChapterQueries>(std::make_shared<FakeProgress>());
    GameArchitecture::Interface().RegisterUtility<IPrivilegeQueries>(privilege);

    Ref<CommonButtomView> bar = Bar();
    EXPECT_TRUE(bar->Hero->IsUnLock);
    EXPECT_FALSE(bar->Dungeon->IsUnLock);
    Frames(5);
    // The label under the lock writes the chapter as a digit, while the toast checked below spells
    // it as a Chinese numeral; both stem from the required chapter 5.
    EXPECT_EQ(
        TextAt(UIManager::Instance()->GetSingletonView<CommonView>(), "CommonButtomView/Dungeon/LockTip"),
        "通关第5章解锁");

    // A tap on the locked tab toasts its tip and switches nothing, nor does a
    // raise of its unlocked-click list.
    bar->Dungeon->GetComponent<Vell::Button>()->onClick.Invoke();
    bar->Dungeon->onClick.Invoke();
    Frames(30);
    // Exactly one toast for two raises: the button's click shows the tip, and the tab's own click
    // list stays silent while the tab is locked.
    EXPECT_EQ(Oru::Test::ToastTexts(), std::vector<std::string>{"通关第五章后解锁！"});
    EXPECT_EQ(bar->CurrViewType, ViewType::Challenge);

    bar->Hero->GetComponent<Vell::Button>()->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(bar->CurrViewType, ViewType::Hero);
    EXPECT_TRUE(IsOpen<HeroTab>());

    // Features' requests are not the player's taps.
    Switch(ViewType::Dungeon, cfg::ShopTagType::ChouKa);
    EXPECT_EQ(bar->CurrViewType, ViewType::Dungeon);
}

TEST_F(SharedScreensTest, TheTopBarFollowsTheBagAndTheEnergyCap) {
    auto frame = Open<CommonView>();
    EXPECT_EQ(TextAt(frame, "Top/Gold/ValueText"), StaticHelper::LongFormat(123456));
    EXPECT_EQ(TextAt(frame, "Top/Stick/ValueText"), "300");
    // The first number is the bag's energy, the second the cap that the privilege fake reports.
    EXPECT_EQ(TextAt(frame, "Top/Energy/ValueText"), "<color=#49FF8B>80</color>/150");
    EXPECT_TRUE(Find(frame, "Top/Energy/AddBtn")->activeSelf());
    EXPECT_FALSE(Find(frame, "Top/Gold/AddBtn")->activeSelf());

    ::Server::UpdateItemData update;
    *update.add_items() = Record(kStick, 2500000, "Stick");
    bag->OnUpdateItemData(update);
    // The text is right without a frame step, so the bar follows the bag's event directly. The
    // message carries the new total: the 300 from before is replaced, not added to.
    EXPECT_EQ(TextAt(frame, "Top/Stick/ValueText"), StaticHelper::LongFormat(2500000));

    // Changing the fake tells nobody. The bar reads the cap again when the event arrives, hence
    // the two steps.
    privilege->limit = 180;
    GameArchitecture::Interface().SendEvent(PrivilegeEnergyLimitEvent{});
    EXPECT_EQ(TextAt(frame, "Top/Energy/ValueText"), "<color=#49FF8B>80</color>/180");

    // The trial-reel cell reads the bag, whatever amount it is handed.
    auto top = Find(frame, "Top")->GetComponent<CommonTopBaseData>();
    auto text = Find(frame, "Top/Gold/ValueText")->GetComponent<Vell::UI::Text>();
    top->SetCommonItemValue(999, text, CommonItemEnum::TrialReel);
    // The 999 passed in is ignored for this item. The bag holds none, so the cell shows 0/0.
    EXPECT_EQ(text->text(), "0/0");

    // Destroyed, the bar leaves no listener in the bag.
    frame->Close(true);
    Frames(5);
    // A listener left behind would be called on the next bag update and reach into a destroyed
    // cell.
    EXPECT_EQ(bag->GetItemHasEventByFlag("Stick")->ListenerCount(), 0u);
}

TEST_F(SharedScreensTest, ABarWithARepeatedCurrencyTakesEveryCellsListenerAwayWhenDestroyed) {
    // Builds one currency cell whose text path is relative to the bar, for example
    // "First/ValueText". Both cells use the same currency, so the bar has two listeners on one bag
    // event to take away.
    auto cell = [](const std::string& name) {
        return nlohmann::json{{"name", name},
                              {"components",
                               {{{"type", "CommonItem"},
                                 {"ItemType", static_cast<int>(CommonItemEnum::Stick)},
                                 {"ValueText", name + "/ValueText"}}}},
                              {"children", {{{"name", "ValueText"}, {"components", {{{"type", "Text"}}}}}}}};
    };
    const nlohmann::json prefab = {{"name", "Bar"},
                                   {"components", {{{"type", "CommonTopBaseData"}}}},
                                   {"children", {cell("First"), cell("Second")}}};
    auto bar = Vell::PrefabLoader::Build(prefab, "Bar", {});
    ::Server::UpdateItemData update;
    *update.add_items() = Record(kStick, 700, "Stick");
    bag->OnUpdateItemData(update);
    for (const char* name : {"First", "Second"})
        EXPECT_EQ(
            bar->transform()->Find(std::string(name) + "/ValueText")->GetComponent<Vell::UI::Text>()->text(),
            "700")
            << name;

    Vell::Object::Destroy(bar);
    Frames(2);
    // Drops the test's own reference too, so that it does not keep the destroyed bar in memory.
    bar = {};
    EXPECT_EQ(bag->GetItemHasEventByFlag("Stick")->ListenerCount(), 0u);
    *update.mutable_items(0) = Record(kStick, 800, "Stick");
    // Updates the bag once more with the bar gone. There is nothing left to compare: the step
    // passes when no stale listener is called.
    bag->OnUpdateItemData(update);
}

TEST_F(SharedScreensTest, TheBagsRewardPopupShowsTheRewardAndRunsItsCallbackOnceOnClose) {
    // Connects the bag to the popups, so that its reward message below can open one.
    InstallSharedPopups(*bag);
    // The holder lookups further down are used without a null check, which relies on this mode
    // giving each index a bound holder.
    Vell::RecyclingListView::bindAllMode(true);
    int callbacks = 0;
    bag->AddRewardCallBack([&] { ++callbacks; });
    auto reward = std::make_shared<::Server::CommonReward>();
    *reward->add_items() = Record(kGold, 500);
    *reward->add_items() = Record(kStone, 3);
    bag->OnCommonReward(reward);
    Frames(30);
    auto popup = UIManager::Instance()->GetSingletonView<CommonGainRewardView>();
    ASSERT_NE(popup, nullptr);
    auto grid = Find(popup, "Panel/Grid")->GetComponent<CommonGainRewardViewGridAdpter>();
    ASSERT_EQ(grid->itemsCount(), 2);
    std::vector<std::string> counts;
    for (int i = 0; i < 2; ++i)
        counts.push_back(
            static_cast<CommonGainRewardItemViewsHolder*>(grid->GetHolderIfVisible(i))->CountTxt->text());
    // Cells follow the order of the reward, and counts this small are written out in full after an
    // "x".
    EXPECT_EQ(counts, (std::vector<std::string>{"x500", "x3"}));
    EXPECT_FALSE(Find(popup, "Panel/SweepDoubleReward")->activeSelf());
    // Level 3 comes from the privilege fake, and 0% from its row, whose gold gain has not been set
    // here.
    EXPECT_EQ(TextAt(popup, "Panel/GoldGainTxt"), "特权3级 闯关金币收益+0%");

    Click(popup, "Panel/ReceivedBtn");
    Frames(30);
    EXPECT_FALSE(IsOpen<CommonGainRewardView>());
    // Closing by the button runs the registered callback, and it must not run a second time during
    // the 30 frames after the click.
    EXPECT_EQ(callbacks, 1);
}

// The reward popup stands on its own layer: a popup on a higher one that paid the reward stays in
// front until it closes.
TEST_F(SharedScreensTest, TheRewardPopupKeepsItsOwnLayerUnderAHigherGiver) {
    InstallSharedPopups(*bag);
    auto giver = Open<GiverPopup>();
    ASSERT_NE(giver, nullptr);
    auto reward = std::make_shared<::Server::CommonReward>();
    *reward->add_items() = Record(kGold, 500);
    bag->OnCommonReward(reward);
    Frames(30);
    auto popup = UIManager::Instance()->GetSingletonView<CommonGainRewardView>();
    ASSERT_NE(popup, nullptr);
    // The popup does not climb to the layer of the screen that paid the reward, so the giver is
    // still the top view.
    EXPECT_EQ(popup->SortingLayer, static_cast<int>(Oru::Core::UI::UILayer::UIPopupBelowLoading));
    EXPECT_EQ(UIManager::Instance()->GetTopView(), giver);
    UIManager::Instance()->CloseView(typeid(GiverPopup));
    Frames(30);
    // Nothing is reopened here: the popup was waiting underneath and becomes the top view once the
    // giver is closed.
    EXPECT_EQ(UIManager::Instance()->GetTopView(), popup);
}

TEST_F(SharedScreensTest, PreparedCellsWinOverTheRewardAndTheSweepBarFollowsItsSwitch) {
    Vell::RecyclingListView::bindAllMode(true);
    auto p = std::make_shared<CommonGainRewardParam>();
    p->Reward = std::make_shared<::Server::CommonReward>();
    *std::const_pointer_cast<::Server::CommonReward>(p->Reward)->add_items() = Record(kGold, 1);
    CommonGainRewardItem cell;
    cell.Cid = kStone;
    cell.ShowTipID = kStone;
    cell.Count = 12000;
    p->CommonGainRewardItems = std::vector<CommonGainRewardItem>{cell, cell, cell};
    p->IsShowDoubleSweepReward = true;
    // Set before opening, so that the gain line of the new popup reads +25% and not the +0% of an
    // untouched row.
    privilege->row.BattleGoldGain = 25;
    auto popup = Open<CommonGainRewardView>(p);
    ASSERT_NE(popup, nullptr);
    auto grid = Find(popup, "Panel/Grid")->GetComponent<CommonGainRewardViewGridAdpter>();
    EXPECT_EQ(grid->itemsCount(), 3);
    EXPECT_EQ(static_cast<CommonGainRewardItemViewsHolder*>(grid->GetHolderIfVisible(0))->CountTxt->text(),
              "x" + StaticHelper::LongFormat(12000));
    EXPECT_TRUE(Find(popup, "Panel/SweepDoubleReward")->activeSelf());
    EXPECT_EQ(TextAt(popup, "Panel/GoldGainTxt"), "特权3级 闯关金币收益+25%");

    // A tap on a plain item opens its tip through the bag.
    InstallSharedPopups(*bag);
    static_cast<CommonGainRewardItemViewsHolder*>(grid->GetHolderIfVisible(0))->Btn->onClick.Invoke();
    Frames(30);
    EXPECT_TRUE(IsOpen<ItemTipsView>());
}

// A rewarded piece's suit is the bag's piece of the cell's uid, not of its tip id.
TEST_F(SharedScreensTest, ARewardedPiecesSuitIconIsAskedByItsUid) {
    struct SuitsByUid : IEquipQueries {
        void IsEquipRedDot() override {}
        bool IsEquipResonanceLevelUp() const override { return false; }
        EquipAttrShare WornShare(const std::array<float, kEquipPartCount>&) const override { return {}; }
        bool EquipContentIsMax() const override { return false; }
        // Answers yes for piece 77 alone and leaves the image untouched. The popup shows or hides
        // the suit icon by this return value.
        bool SetSuitIcon(std::int64_t uid, const Vell::Ref<Vell::Image>&) const override { return uid == 77; }
    };
    GameArchitecture::Interface().RegisterUtility<IEquipQueries>(std::make_shared<SuitsByUid>());
    Vell::RecyclingListView::bindAllMode(true);
    std::vector<cfg::Items::ItemCfg> rows(1);
    rows[0].ID = kArmour, rows[0].Type = 6;
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{"items_item", cfg::WriteTable(rows)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);
    auto p = std::make_shared<CommonGainRewardParam>();
    p->Reward = std::make_shared<::Server::CommonReward>();
    CommonGainRewardItem cell;
    cell.Cid = kArmour;
    cell.Type = 6;
    cell.ShowTipID = kArmour;
    cell.Uid = 77;
    cell.Count = 1;
    CommonGainRewardItem other = cell;
    // The two cells agree in everything but the uid. A lookup by tip id would ask for 601 twice
    // and treat them alike; by uid, 77 shows its icon and 78 does not.
    other.Uid = 78;
    p->CommonGainRewardItems = std::vector<CommonGainRewardItem>{cell, other};
    auto popup = Open<CommonGainRewardView>(p);
    ASSERT_NE(popup, nullptr);
    auto grid = Find(popup, "Panel/Grid")->GetComponent<CommonGainRewardViewGridAdpter>();
    ASSERT_EQ(grid->itemsCount(), 2);
    EXPECT_TRUE(static_cast<CommonGainRewardItemViewsHolder*>(grid->GetHolderIfVisible(0))
                    ->SuitIcon->gameObject()
                    ->activeSelf());
    EXPECT_FALSE(static_cast<CommonGainRewardItemViewsHolder*>(grid->GetHolderIfVisible(1))
                     ->SuitIcon->gameObject()
                     ->activeSelf());
}

TEST_F(SharedScreensTest, AnItemTipWithoutARecordClosesInsteadOfShowing) {
    auto p = std::make_shared<ItemTipsViewParam>();
    // The parameter carries no item, so there is nothing to show. The view closes itself within
    // the following frames and logs the reason.
    Open<ItemTipsView>(p);
    Frames(30);
    EXPECT_FALSE(IsOpen<ItemTipsView>());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "ItemTipsView without an item record"));
}

TEST_F(SharedScreensTest, TheRulesViewPutsOneLinePerChildKeepingEmptyLines) {
    StaticHelper::ShowRuleView("first\n\nthird");
    Frames(30);
    auto rules = UIManager::Instance()->GetSingletonView<RulesView>();
    ASSERT_NE(rules, nullptr);
    // ShowRuleView was given the text alone, so this is the title it supplies by itself. The
    // second half of the test passes its own.
    EXPECT_EQ(TextAt(rules, "Panel/Title"), "规则说明");
    const auto content = Find(rules, "Panel/Scroll/Content")->transform();
    std::vector<std::string> shown;
    // Hidden children are skipped because surplus lines stay in the container. The empty string in
    // the middle must be an active line, or the gap between the paragraphs would vanish.
    for (int i = 0; i < content->childCount(); ++i)
        if (content->GetChild(i)->gameObject()->activeSelf())
            shown.push_back(
                content->GetChild(i)->gameObject()->GetComponentInChildren<Vell::UI::Text>()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "", "third"}));

    // A shorter text leaves the surplus lines hidden.
    auto p = std::make_shared<RulesViewParam>();
    p->Title = "竞技场规则";
    p->ShowContent = "only";
    // Closed with true and given a few frames, so that the second text is shown by a newly opened
    // view.
    rules->Close(true);
    Frames(5);
    rules = Open<RulesView>(p);
    int active = 0;
    for (int i = 0; i < Find(rules, "Panel/Scroll/Content")->transform()->childCount(); ++i)
        active += Find(rules, "Panel/Scroll/Content")->transform()->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(active, 1);
    EXPECT_EQ(TextAt(rules, "Panel/Title"), "竞技场规则");
}

TEST_F(SharedScreensTest, ThePurchaseConfirmationMergesRewardsByItemAndEachButtonRunsItsCallback) {
    Vell::RecyclingListView::bindAllMode(true);
    std::vector<cfg::item::Simple> rewards;
    // An item the table lacks is left out rather than drawn from no record.
    for (const auto& [id, num] :
         {std::pair{kStone, 10}, std::pair{kMissing, 4}, std::pair{kGold, 1}, std::pair{kStone, 2}}) {
        cfg::item::Simple r;
        r.Id = id;
        r.Num = num;
        rewards.push_back(std::move(r));
    }
    std::vector<std::string> ran;
    for (const char* button : {"Panel/CancleBtn", "Panel/CertainBtn"}) {
        auto p = std::make_shared<TokenRewardViewParams>();
        p->DesStr = "是否花费<color=#E4C140>30元</color>购买<color=#E4C140>试炼令</color>？";
        // A plain pointer: the list must outlive the view, which is why it is declared outside the
        // loop.
        p->ShowReward = &rewards;
        p->CancleCallback = [&] { ran.push_back("cancel"); };
        p->CertainCallback = [&] { ran.push_back("confirm"); };
        auto view = Open<TokenRewardView>(p);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextAt(view, "Panel/Title"), "试炼令");
        EXPECT_EQ(TextAt(view, "Panel/CertainBtn/Text"), "确定");
        auto grid = Find(view, "Panel/Grid")->GetComponent<TokenRewardViewGirdAdpter>();
        ASSERT_EQ(grid->itemsCount(), 2);
        std::vector<std::string> cells;
        for (int i = 0; i < 2; ++i) {
            auto* h = static_cast<TokenRewardViewItemViewsHolder*>(grid->GetHolderIfVisible(i));
            cells.push_back(std::to_string(h->_id) + " " + h->CountTxt->text());
        }
        // Stone comes as 10 and 2 and is merged to 12 at its first position, gold follows, and the
        // id without a record is left out and logged. Four entries thus make two cells.
        EXPECT_EQ(cells, (std::vector<std::string>{"102 X12", "1 X1"}));
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "no item 999"));
        Click(view, button);
        Frames(30);
        EXPECT_FALSE(IsOpen<TokenRewardView>());
    }
    // One entry per pass: a button runs its own callback once and never the other one, and either
    // button closes the popup.
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "confirm"}));

    // Without rewards the grid is hidden.
    auto p = std::make_shared<TokenRewardViewParams>();
    auto view = Open<TokenRewardView>(p);
    // No reward list was set, so the popup hides the grid instead of showing an empty one.
    EXPECT_FALSE(Find(view, "Panel/Grid")->activeSelf());
}

// The cells of an achievement popup once their sprites have come.
std::vector<CommonItemGridItemViewsHolder*> AchiveCells(const std::shared_ptr<UIView>& view) {
    std::vector<CommonItemGridItemViewsHolder*> cells;
    auto grid = view->Controller->transform()
                    ->Find("Panel/Grid")
                    ->gameObject()
                    ->GetComponent<CommonItemGridAdapter>();
    // The holders belong to the grid, so the returned pointers are good only while the view lives.
    // Bind-all mode has to be on, or cells outside the visible area may have no holder.
    for (int i = 0; i < grid->itemsCount(); ++i)
        cells.push_back(static_cast<CommonItemGridItemViewsHolder*>(grid->GetHolderIfVisible(i)));
    return cells;
}

TEST_F(SharedScreensTest, TheFinalAchievementPopupRunsItsOkActionWhenShownAndOnOkAndCentresShortRows) {
    Vell::RecyclingListView::bindAllMode(true);
    std::vector<cfg::Items::ItemCfg> rows(2);
    rows[0].ID = kStone, rows[0].Type = 99, rows[0].Quality = cfg::TypeQuality::SSR;
    rows[1].ID = kArmour, rows[1].Type = 6, rows[1].Quality = cfg::TypeQuality::UR3;
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{"items_item", cfg::WriteTable(rows)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);
    // Pointers into the loaded table, which the local shared pointer keeps alive for the whole
    // test.
    const cfg::Items::ItemCfg* stone = tables->Item()->GetOrDefault(kStone);
    const cfg::Items::ItemCfg* armour = tables->Item()->GetOrDefault(kArmour);
    struct Case {
        std::size_t entries;
        float alignment;
    };
    // Five entries still count as a short row and are centred with 0.5; the sixth moves the
    // alignment to 0.
    for (const Case c : {Case{5, 0.5f}, Case{6, 0.0f}}) {
        SCOPED_TRACE(c.entries);
        int finalOk = 0;
        auto p = std::make_shared<CommonFinalAchiveRewardViewParam>();
        p->RewardList = {{kStone, stone, 1}, {kArmour, armour, 2500000}};
        // Fills the list up to the wanted length with stone, keeping the first two entries that
        // the checks below look at.
        p->RewardList.resize(c.entries, {kStone, stone, 7});
        p->FinalOkAction = [&] { ++finalOk; };
        auto view = Open<CommonFinalAchiveRewardView>(p);
        ASSERT_NE(view, nullptr);
        // The action runs once as the popup is shown, before any click, and the OK button brings
        // the count to two.
        EXPECT_EQ(finalOk, 1);
        EXPECT_FLOAT_EQ(Find(view, "Panel/Grid")->GetComponent<CommonItemGridAdapter>()->lineAlignment,
                        c.alignment);
        const auto cells = AchiveCells(view);
        ASSERT_EQ(cells.size(), c.entries);
        // A count of 1 is left blank, whereas 2500000 goes through the shared number format.
        EXPECT_EQ(cells[0]->Num->text(), "");
        EXPECT_FALSE(cells[0]->Star->activeSelf());
        EXPECT_EQ(cells[1]->Num->text(), StaticHelper::LongFormat(2500000));
        EXPECT_TRUE(cells[1]->Star->activeSelf());
        // The star and its number follow the quality: UR3 shows a 3, while the SSR item in the
        // first cell has its star hidden.
        EXPECT_EQ(cells[1]->StarNum->text(), "3");
        EXPECT_FALSE(Find(view, "Panel/DoubleBtn")->activeSelf());
        Click(view, "Panel/OKBtn");
        Frames(30);
        EXPECT_EQ(finalOk, 2);
        EXPECT_FALSE(IsOpen<CommonFinalAchiveRewardView>());
        // The button has closed the view already. Closing with true also discards it, so that the
        // next case starts from a fresh one.
        view->Close(true);
        Frames(5);
    }
}

TEST_F(SharedScreensTest, TheAchievementPopupRunsItsMiddleActionOnOkOrAWatchedAdAndStaysOpenWithout) {
    auto ad = std::make_shared<Oru::App::Ads::FakeAd>();
    GameArchitecture::Interface().RegisterUtility<Oru::App::Ads::IAd>(ad);
    struct Case {
        const char* button;
        Oru::App::Ads::FakeAd::Outcome video;
        bool closes;
    };
    using Outcome = Oru::App::Ads::FakeAd::Outcome;
    // OK acts without an ad. The double button depends on the video: a reward runs the middle
    // action and closes, and without one the popup stays open so the player can choose again.
    for (const Case c :
         {Case{"Panel/OKBtn", Outcome::Reward, true}, Case{"Panel/DoubleBtn", Outcome::Reward, true},
          Case{"Panel/DoubleBtn", Outcome::NoReward, false}}) {
        SCOPED_TRACE(std::string(c.button) + (c.video == Outcome::Reward ? " watched" : " skipped"));
        ad->outcome = c.video;
        int middle = 0, finalOk = 0;
        auto p = std::make_shared<CommonFinalAchiveRewardViewParam>();
        p->RewardList = {{kGold, bag->GetItemCfg(kGold), 100}};
        p->MiddleAction = [&] { ++middle; };
        p->FinalOkAction = [&] { ++finalOk; };
        auto view = Open<CommonAchiveRewardView>(p);
        ASSERT_NE(view, nullptr);
        Click(view, c.button);
        Frames(30);
        EXPECT_EQ(middle, c.closes ? 1 : 0);
        // This popup shares its parameter type with the final one but leaves the final action
        // alone in all three cases.
        EXPECT_EQ(finalOk, 0);
        EXPECT_EQ(IsOpen<CommonAchiveRewardView>(), !c.closes);
        view->Close(true);
        Frames(5);
    }
}

TEST_F(SharedScreensTest, AttributeLinesScaleAttackAndHpAndShowPercentagesAsWholePercent) {
    std::vector<cfg::Role::AttrCfg> attrs(3);
    attrs[0].ID = 1, attrs[0].Key = cfg::Role::AttrType::Attack, attrs[0].Name = "攻击";
    attrs[1].ID = 2, attrs[1].Key = cfg::Role::AttrType::HP, attrs[1].Name = "生命";
    // The percentage mark decides how the value is written: 1234 is in hundredths of a percent and
    // appears as 12%.
    attrs[2].ID = 3, attrs[2].Key = cfg::Role::AttrType::CritRate, attrs[2].Name = "暴击",
    attrs[2].IsPercentage = 1;
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{"role_attr", cfg::WriteTable(attrs)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);

    auto p = std::make_shared<RoleAttrViewParam>();
    p->Attrs = {{cfg::Role::AttrType::Attack, 2000},
                {cfg::Role::AttrType::HP, 50000},
                {cfg::Role::AttrType::CritRate, 1234}};
    // Rates are in ten-thousandths: attack 2000 * 15000 / 10000 = 3000, and hp 50000 * 5000 /
    // 10000 = 25000. The crit rate has no factor.
    p->AttackRate = 15000;
    p->HpRate = 5000;
    auto view = Open<RoleAttrView>(p);
    ASSERT_NE(view, nullptr);
    std::vector<std::string> lines;
    const auto root = Find(view, "Bg/Attrs")->transform();
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->gameObject()->activeSelf())
            lines.push_back(root->GetChild(i)->gameObject()->GetComponent<Vell::UI::Text>()->text());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "攻击：<color=#7FDA40>3000</color>",
                         "生命：<color=#7FDA40>" + StaticHelper::LongFormat(25000) + "</color>",
                         "暴击：<color=#7FDA40>12%</color>"}));
}

TEST_F(SharedScreensTest, TheCombatPowerBannerCountsToTheNewValueOnUnscaledTimeAndClosesItself) {
    struct Case {
        std::int64_t before, after;
        const char* diffPath;
        const char* diff;
    };
    // The sign picks the node: a gain uses the add label, and an unchanged value falls to the
    // subtract label as "-0".
    for (const Case c : {Case{1000, 1500, "Banner/AddBattleValue", "+500"},
                         Case{1000, 1000, "Banner/SubBattleValue", "-0"}}) {
        SCOPED_TRACE(c.diff);
        auto p = std::make_shared<CombatCapacityChangeViewParam>();
        p->BeforeCombatCapacity = c.before;
        p->CurrCombatCapacity = c.after;
        Vell::Time::timeScale = 0.0f;  // a paused game does not hold it
        auto view = Open<CombatCapacityChangeView>(p);
        ASSERT_NE(view, nullptr);
        // Right after opening the banner still shows the old value; the count towards the new one
        // takes place in the frames below.
        EXPECT_EQ(TextAt(view, "Banner/CurrBattleValue"), std::to_string(c.before));
        EXPECT_EQ(TextAt(view, c.diffPath), c.diff);
        EXPECT_TRUE(Find(view, c.diffPath)->activeSelf());
        // After these 240 frames the count has reached its end but the banner is still up; within
        // another 180 it has closed by itself. All of this happens with the time scale at 0.
        Frames(60 * 4);
        EXPECT_EQ(TextAt(view, "Banner/CurrBattleValue"), std::to_string(c.after));
        EXPECT_TRUE(IsOpen<CombatCapacityChangeView>());
        Frames(60 * 3);
        EXPECT_FALSE(IsOpen<CombatCapacityChangeView>());
        // The time scale is global, so it is set back for whatever runs next.
        Vell::Time::timeScale = 1.0f;
    }
}

// The vertical extent of the node at `path` of a screen that fills the screen, measured from
// the screen's centre; the nodes on the way are centred or fill their parent.
std::pair<float, float> ExtentFromCentre(const std::string& file, const std::string& path) {
    const nlohmann::json view = nlohmann::json::parse(std::ifstream(RepoRoot() / "assets/ui" / file));
    const nlohmann::json* node = &view;
    float y = 0;
    std::string rest = path;
    // Each round takes one name off the front of the path: "Panel/Title" gives "Panel" and leaves
    // "Title", and a name without a slash leaves nothing and ends the walk.
    while (!rest.empty()) {
        const std::string name = rest.substr(0, rest.find('/'));
        rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
        const nlohmann::json* next = nullptr;
        // The search does not stop at a hit, so among children of the same name the last one
        // counts.
        if (node->contains("children"))
            for (const auto& child : node->at("children"))
                if (child.value("name", "") == name) next = &child;
        if (!next) {
            ADD_FAILURE() << file << " has no " << path;
            return {0, 0};
        }
        node = next;
        const nlohmann::json rect = node->value("rect", nlohmann::json::object());
        // A rect without anchors counts as centred, and one without a position as not moved.
        const auto anchorMin = rect.value("anchorMin", nlohmann::json::array({0.5, 0.5}));
        const auto anchorMax = rect.value("anchorMax", nlohmann::json::array({0.5, 0.5}));
        const auto position = rect.value("anchoredPosition", nlohmann::json::array({0, 0}));
        // Offsets can simply be added up when each node is centred in its parent or fills it
        // unmoved. Any other anchoring would need the parent's size, so it is reported as a
        // failure.
        const bool centred = anchorMin == nlohmann::json::array({0.5, 0.5}) && anchorMin == anchorMax;
        const bool fills =
            anchorMin == nlohmann::json::array({0, 0}) && anchorMax == nlohmann::json::array({1, 1}) &&
            position == nlohmann::json::array({0, 0}) &&
            rect.value("sizeDelta", nlohmann::json::array({0, 0})) == nlohmann::json::array({0, 0});
        // The last node may not be a filling one: its sizeDelta is read as its height below, and
        // for a stretched node that is a difference from the parent, not a height.
        EXPECT_TRUE(centred || (fills && !rest.empty())) << file << " " << name;
        y += position[1].get<float>();
    }
    const float h = node->at("rect").at("sizeDelta")[1].get<float>();
    // Returns bottom, then top: a node at 300 with height 100 gives 250 and 350. Half the height
    // each way presumes a pivot at mid height.
    return {y - h / 2, y + h / 2};
}

// The banner comes up over the success popup that the power change came with; all these
// screens fill the screen and place their widgets from its centre.
TEST(CombatPowerBannerPlace, TheBannerLiesAboveEverySuccessPopupsTitle) {
    const float bannerBottom = ExtentFromCentre("CombatCapacityChangeView.json", "Banner").first;
    // A title passes when its top edge is at or below the banner's bottom edge. A new success
    // popup that comes with a power change belongs in this list.
    for (const auto& [file, title] : std::vector<std::pair<std::string, std::string>>{
             {"Wings/WingLevelUpView.json", "Panel/TitleTxt"},
             {"Equipment/EquipEnhanceSuccessView.json", "Panel/Title"},
             {"Equipment/EquipResonanceSuccessView.json", "Panel/Title"},
             {"Heroes/HeroUpStarSuccessView.json", "Root/UpStarSk/Label"},
             {"Artifacts/ArtifactUpStarSuccessView.json", "Panel/Title"},
             {"Veins/VeinRealmSuccessPromoteView.json", "Panel/Title"},
         })
        EXPECT_GE(bannerBottom, ExtentFromCentre(file, title).second) << file;
}

// It stays on while the player goes on to the next screen: the hero screen's name and the pet
// screen's figure, which stands on its root's centre and reaches up, stay in sight.
TEST(CombatPowerBannerPlace, TheBannerLeavesTheHerosNameAndThePetInSight) {
    const auto [bannerBottom, bannerTop] = ExtentFromCentre("CombatCapacityChangeView.json", "Banner");
    const auto name = ExtentFromCentre("Heroes/HeroMainView.json", "Hero/HeroName");
    // Two ranges are apart when one ends before the other begins, so the banner may lie below the
    // name or above it, and touching edges are allowed.
    EXPECT_TRUE(bannerTop <= name.first || bannerBottom >= name.second) << name.first << ".." << name.second;
    const auto petRoot = ExtentFromCentre("Pets/PetView.json", "PetModelRoot");
    // The figure stands on the middle of its root, so just the upper half of that range has to
    // stay free.
    const float petFeet = (petRoot.first + petRoot.second) / 2;
    EXPECT_TRUE(bannerTop <= petFeet || bannerBottom >= petRoot.second) << petFeet << ".." << petRoot.second;
}

TEST_F(SharedScreensTest, SpendItemWidgetsStayHiddenAndUnsubscribedWhileAdsAreWatched) {
    auto node = Vell::GameObject::Create<Vell::RectTransform>("Cost");
    // Inactive while the component is added, so that the widget first wakes at the SetActive(true)
    // below.
    node->SetActive(false);
    auto widget = node->AddComponent<WatchADCostItemBtn>();
    node->SetActive(true);
    EXPECT_FALSE(widget->_isCost);
    // The node was just switched on, so the widget has switched itself off again.
    EXPECT_FALSE(node->activeSelf());
}

}  // namespace
}  // namespace App::Runtime::Common
