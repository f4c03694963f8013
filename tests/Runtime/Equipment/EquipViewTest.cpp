/*
 * Opens the real equipment screen on a prepared player and checks what it shows and what it sends.
 * Taps, direct calls and events go in; widget texts, visibility and the sent, toasts and tips
 * lists are read back. A request waits until the test replies with Answer, whose number is the
 * request's place in sent, so clearing sent restarts the count. The player starts with sword 1
 * worn in suit 0 and with sword 2 and helmet 3 in the bag. Frames moves time on where a view
 * opens, closes or counts down.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Equipment/Views/EquipQuickDisassembleView.h"
#include "App/Runtime/Equipment/Views/EquipView.h"
#include "App/Runtime/Heroes/HeroBattleGrowth.h"
#include "tests/Runtime/Equipment/EquipScreensFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

class EquipViewTest : public EquipScreens {
protected:
    // The cast to the concrete controller is done once here. A view that did not open comes back
    // null and leaves controller empty, so callers assert on the view before they touch
    // controller, Cell or BagUids.
    std::shared_ptr<EquipView> Open() {
        auto view = Oru::Test::OpenScreen<EquipView>();
        controller = view ? view->Controller.As<EquipViewController>() : Vell::Ref<EquipViewController>();
        return view;
    }
    // The uids the bag grid holds, in its order.
    std::vector<std::int64_t> BagUids() const {
        std::vector<std::int64_t> uids;
        for (const EquipItemPtr& p : controller->EquipBagViewGrid->Data()) uids.push_back(p->Uid);
        return uids;
    }
    // Null for a cell the grid is not showing, so a test asserts on its cells before reading them.
    // The cast is unchecked and relies on this grid making just this one kind of holder.
    const EquipItemViewsHolder* Cell(int index) const {
        return static_cast<const EquipItemViewsHolder*>(
            controller->EquipBagViewGrid->GetHolderIfVisible(index));
    }
    // Empty until Open runs and replaced by each further Open. BagUids and Cell dereference it
    // without a check.
    Vell::Ref<EquipViewController> controller;
};

TEST_F(EquipViewTest, TheSlotsShowTheSelectedSuitAndTheBagTheRest) {
    const auto view = Open();
    ASSERT_TRUE(view);
    // A slot has two faces and shows one of them: Info for a worn piece, Addbg for an empty place.
    // Both are checked, since a slot showing the two at once would pass a single check.
    EXPECT_TRUE(WidgetShown(view, "Wear/Slot0/Info"));
    EXPECT_FALSE(WidgetShown(view, "Wear/Slot0/Addbg"));
    EXPECT_EQ(WidgetText(view, "Wear/Slot0/Info/LevelTxt"), "+0");
    EXPECT_EQ(WidgetText(view, "Wear/Slot0/Info/Step/Step"), "3阶");
    // Slot1 is the helmet's place, so it stays empty here although helmet 3 lies in the bag.
    for (const char* empty : {"Wear/Slot1", "Wear/Slot5"}) {
        EXPECT_TRUE(WidgetShown(view, std::string(empty) + "/Addbg")) << empty;
        EXPECT_FALSE(WidgetShown(view, std::string(empty) + "/Info")) << empty;
    }
    // Step, then quality: the SSR helmet before the SR sword; the worn sword is not in the bag.
    EXPECT_EQ(BagUids(), (std::vector<std::int64_t>{3, 2}));
    // The count agrees with the two cells of the grid; the worn sword does not add to it.
    EXPECT_EQ(WidgetText(view, "Bag/BagTipTxt"), "2/100");
    ASSERT_TRUE(Cell(0) && Cell(1));
    EXPECT_TRUE(Cell(0)->_lockGme->activeSelf());
    EXPECT_FALSE(Cell(1)->_lockGme->activeSelf());
    // Better than the worn sword; the helmet's part wears nothing.
    EXPECT_TRUE(Cell(1)->_enhanceArrow->activeSelf());
    // An empty part makes a bag piece an improvement by itself, with no worn piece to measure it
    // against.
    EXPECT_TRUE(Cell(0)->_enhanceArrow->activeSelf());
    // Totals gives attack first and HP second. The label is compared as formatted text, so the
    // expected number goes through the same LongFormat.
    EXPECT_EQ(WidgetText(view, "Attr/Attack/AttackValue"), Common::StaticHelper::LongFormat(Totals().first));
    // Nothing changed since the start: no change is shown.
    EXPECT_FALSE(WidgetShown(view, "Attr/Attack/ValueChangeAttackGme"));
    EXPECT_FALSE(WidgetShown(view, "Attr/Hp/ValueChangeHpGme"));

    // Tapping a bag piece whose part is occupied opens a comparison. The roles are easy to swap:
    // CompareData is the tapped sword 2, and EquipItemData is the worn sword 1.
    ASSERT_TRUE(TapWidget(view, Cell(1)->_itemBtn->gameObject()));
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_TRUE(tips[0].IsCompare);
    EXPECT_EQ(tips[0].CompareData->Uid, 2);
    EXPECT_EQ(tips[0].EquipItemData->Uid, 1);
    // A worn slot opens the plain tip, with no second piece to compare.
    ASSERT_TRUE(TapWidget(view, "Wear/Slot0"));
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_FALSE(tips[1].IsCompare);
    EXPECT_EQ(tips[1].EquipItemData->Uid, 1);
    // An empty slot opens nothing.
    ASSERT_TRUE(TapWidget(view, "Wear/Slot1"));
    EXPECT_EQ(tips.size(), 2u);
}

// The screen and the battle read one composer: with a share of every
// feature, the totals shown are the attack and HP the battle hero takes.
TEST_F(EquipViewTest, TheTotalsShownAreWhatTheBattleHeroFightsWith) {
    sources->hero = {{AttrType::Attack, 1000.6f}, {AttrType::HP, 5000.0f}};
    sources->talentPart = {{EquipPartType::PartOne, 1500.0f}};
    sources->talentFinal = {{AttrType::FinalAttkEnhance, 500.0f}, {AttrType::FinalHPEnhance, 250.0f}};
    sources->pet = {30, 400};
    // Fractions on purpose: the lower bounds below count these as 77 and 88, with the part after
    // the point dropped.
    sources->vein = {{AttrType::Attack, 77.9}, {AttrType::HP, 88.8}};
    sources->artifact = {{AttrType::Attack, 150}, {AttrType::HP, 200}};
    sources->artifactFinal = {{AttrType::FinalAttkEnhance, 200}, {AttrType::FinalHPEnhance, 100}};
    sources->wing = {{AttrType::Attack, 25}, {AttrType::HP, 300}};
    model->SetResonanceLevel(1);
    // Taken before the screen opens and from a separate object, so the two sides share the
    // composer and its sources but no result that the view worked out.
    const auto battle = Heroes::HeroBattleGrowth(GameArchitecture::Interface()).GetFinalAttrValue();
    // More than the shares outside the equipment, all raised: each one counts.
    EXPECT_GT(battle.first, 1000 + 30 + 77 + 150 + 25);
    // The bounds come to 1282 attack and 5988 HP. The totals must be strictly greater, because the
    // worn sword and the final enhancements come on top of those shares.
    EXPECT_GT(battle.second, 5000 + 400 + 88 + 200 + 300);
    // A shortened text could be the same for two different totals, and the comparison below would
    // then prove less.
    ASSERT_LT(battle.second, 10001) << "the screen shows smaller totals digit for digit";
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Attr/Attack/AttackValue"), Common::StaticHelper::LongFormat(battle.first));
    EXPECT_EQ(WidgetText(view, "Attr/Hp/HpValue"), Common::StaticHelper::LongFormat(battle.second));
}

TEST_F(EquipViewTest, AChangeOfTheTotalsShowsForThreeVisibleSeconds) {
    struct Case {
        const char* what;
        bool rise;
    };
    // The order matters: the second case takes off the sword that the first one put on, and both
    // run against the same model.
    for (const Case& c : {Case{"wear the better sword", true}, Case{"take it off again", false}}) {
        SCOPED_TRACE(c.what);
        const auto view = Open();
        ASSERT_TRUE(view);
        // Read after Open and before the request, so the difference is exactly what this one
        // action did.
        const auto before = Totals().first;
        // Makes this round's request number 0 again, which is the one answered below.
        sent.clear();
        if (c.rise)
            system->EquipWear(2, 0, {});
        else
            system->EquipUnload(2, 0, {});
        Answer(0);
        const auto change = Totals().first - before;
        // Checks the case itself before the widgets: a wear that raised nothing would make the
        // expectations below meaningless.
        ASSERT_EQ(change > 0, c.rise);
        const std::string group = "Attr/Attack/ValueChangeAttackGme";
        EXPECT_TRUE(WidgetShown(view, group));
        EXPECT_EQ(WidgetShown(view, group + "/High"), c.rise);
        EXPECT_EQ(WidgetShown(view, group + "/Low"), !c.rise);
        // LongFormat is given the size of the change and the sign is put in front. A fall of 120
        // has change at -120, so the text is "-" followed by LongFormat(120).
        EXPECT_EQ(WidgetText(view, group + "/ValueChangeAttackTxt"),
                  (c.rise ? "+" : "-") + Common::StaticHelper::LongFormat(c.rise ? change : -change));
        // Green for a rise, red for a fall.
        EXPECT_EQ(controller->ValueChangeAttackTxt->color(),
                  c.rise ? Vell::Color(0, 1, 0, 1) : Vell::Color(1, 0, 0, 1));
        // Visible frames add up to 150, then 170, then 190. The group must still show at 170 and
        // be gone at 190, so the three seconds have to end between those two.
        Frames(150);
        // Covered, the count stands still.
        controller->canvas->enabled(false);
        // If these frames counted, the display would be at 150 + 120 = 270, well past its end, and
        // the check after the canvas returns would find it hidden.
        Frames(120);
        controller->canvas->enabled(true);
        Frames(20);
        EXPECT_TRUE(WidgetShown(view, group));
        Frames(20);
        EXPECT_FALSE(WidgetShown(view, group));
        // The view is closed and given time to go, so the next case opens a fresh one with no
        // change on display.
        view->Close(true);
        Frames(30);
    }
}

// Three taps give the three outcomes, and the toasts are compared as one list at the end, so their
// order and number are checked too.
TEST_F(EquipViewTest, QuickWearToastsWhatItDid) {
    const auto view = Open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(TapWidget(view, "Bag/QuicklyWearBtn"));
    ASSERT_EQ(Sent(), std::vector<std::string>{"QuickWearEquip"});
    // A reply that lists no pieces means that the best ones are already on.
    Answer(0);
    ASSERT_TRUE(TapWidget(view, "Bag/QuicklyWearBtn"));
    ::Server::ServerMessage worn;
    auto* entry = worn.mutable_quickwearequipresponse()->add_equipsuitdatas();
    // The suit index is not set and so reads as 0, the suit on display. That is why the helmet
    // turns up in Slot1.
    entry->set_equipuid(3);
    Answer(1, worn);
    EXPECT_TRUE(WidgetShown(view, "Wear/Slot1/Info"));
    // Every piece worn in some suit: nothing left to wear.
    model->SetEquipSuit(1, 2, true);
    // Sword 2 has just gone into suit 1, not the suit shown. A piece worn in any suit is no
    // candidate, so the tap is turned down locally and sent stays at the two earlier requests.
    ASSERT_TRUE(TapWidget(view, "Bag/QuicklyWearBtn"));
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(toasts,
              (std::vector<std::string>{"已经穿戴最佳装备!", "一键穿戴完毕!", "没有可以替换的装备!"}));
}

TEST_F(EquipViewTest, TheSuitSelectorSendsOnlyAnotherSuitAndShowsTheOneTheServerSelected) {
    const auto view = Open();
    ASSERT_TRUE(view);
    // Choosing the suit already selected must stay silent, also when it is repeated.
    controller->EquipSuitDropDown->value(0);
    controller->EquipSuitDropDown->value(0);
    EXPECT_TRUE(sent.empty());
    controller->EquipSuitDropDown->value(1);
    ASSERT_EQ(Sent(), std::vector<std::string>{"EquipSetSuitIndex"});
    ::Server::ServerMessage refused;
    refused.mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    // An error code leaves the model's suit alone, so the dropdown, which already stood at 1, has
    // to be put back to 0.
    Answer(0, refused);
    EXPECT_EQ(view->_suitIndex, 0);
    EXPECT_EQ(controller->EquipSuitDropDown->value(), 0) << "a refusal shows the old suit again";
    controller->EquipSuitDropDown->value(1);
    ::Server::ServerMessage other;
    // The reply names suit 2 although suit 1 was asked for. With the same number in both, a view
    // that trusted its own request would pass as well.
    other.mutable_equipsetsuitindexresponse()->set_suitindex(2);
    Answer(1, other);
    EXPECT_EQ(view->_suitIndex, 2);
    EXPECT_EQ(controller->EquipSuitDropDown->value(), 2) << "the server's choice, not the asked one";
    // Suit 2 wears nothing.
    EXPECT_TRUE(WidgetShown(view, "Wear/Slot0/Addbg"));
}

TEST_F(EquipViewTest, ResonanceOpensOnlyPastItsChapter) {
    // One chapter short. The test raises it to 5 below, and 5 itself already unlocks the button.
    chapter = 4;
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_FALSE(WidgetShown(view, "Side/EquipResonanceBtn"));
    EXPECT_EQ(WidgetText(view, "Side/LockEquipResonanceBtn/LockEquipResonanceTip"), "通关第5章解锁");
    ASSERT_TRUE(TapWidget(view, "Side/LockEquipResonanceBtn"));
    // The tip above writes the chapter as the digit 5 and this toast as a Chinese numeral, so they
    // are two separate texts to keep in step.
    EXPECT_EQ(toasts, std::vector<std::string>{"装备共鸣需通关第五章后解锁"});
    chapter = 5;
    // The chapter is changed behind the screen's back, so the test asks for the redraw itself.
    view->RefreshAll();
    EXPECT_TRUE(WidgetShown(view, "Side/EquipResonanceBtn"));
    EXPECT_EQ(WidgetText(view, "Side/EquipResonanceBtn/EquipResonanceLevelTxt"), "Lv：0");
    ASSERT_TRUE(TapWidget(view, "Bag/DecomposeBtn"));
    Frames(30);
    EXPECT_TRUE(IsOpen<EquipQuickDisassembleView>());
}

TEST_F(EquipViewTest, TheClothesButtonOpensTheDecorationHubOnItsClothesTab) {
    // Records the requested tab and opens nothing, so the test can look at the argument alone.
    struct Opener final : Common::IDecorationOpener {
        std::vector<std::int32_t> opened;
        void OpenDecoration(std::int32_t type) override { opened.push_back(type); }
    };
    const auto view = Open();
    ASSERT_TRUE(view);
    // Without the heroes feature the button only logs.
    ASSERT_TRUE(TapWidget(view, "Side/ClotheBtn"));
    auto opener = std::make_shared<Opener>();
    // Registered while the screen is already open. The next tap must find it, so the button has to
    // look the opener up when tapped and not when the view is created.
    GameArchitecture::Interface().RegisterUtility<Common::IDecorationOpener>(opener);
    ASSERT_TRUE(TapWidget(view, "Side/ClotheBtn"));
    EXPECT_EQ(opener->opened, std::vector<std::int32_t>{2});
}

// The battle hero's and artifact's models are loaded again only when what
// they show changed: a view closing over the screen only shows them again and
// restarts the hero's idle; each change loads just its own model.
TEST_F(EquipViewTest, TheModelsReloadOnTheirOwnEventsAndNotOnAFocus) {
    std::vector<std::string> calls;
    // The hooks live in a singleton that outlasts the test, and the lambdas hold a reference to
    // the local calls.
    auto& displays = EquipModelDisplays::Instance();
    displays.ShowBattleHero = [&](const Vell::Ref<Vell::Transform>&) { calls.push_back("hero"); };
    displays.ShowBattleArtifact = [&](const Vell::Ref<Vell::Transform>&) { calls.push_back("artifact"); };
    displays.SetShown = [&](const Vell::Ref<Vell::Transform>&, bool shown) {
        calls.push_back(shown ? "shown" : "hidden");
    };
    displays.SetIdle = [&](const Vell::Ref<Vell::Transform>&) { calls.push_back("idle"); };
    // The destructor runs even when an ASSERT leaves the test early. Declared after calls, it is
    // destroyed first, so no hook is left pointing at a dead list.
    struct Reset {
        ~Reset() { EquipModelDisplays::Instance() = {}; }
    } reset;
    const auto view = Open();
    ASSERT_TRUE(view);
    Frames(2);
    ASSERT_TRUE(TapWidget(view, "Bag/DecomposeBtn"));
    Frames(30);
    ASSERT_TRUE(IsOpen<EquipQuickDisassembleView>());
    // Drops what opening the screen and covering it recorded; from here on only the return of
    // focus counts.
    calls.clear();
    Oru::Core::UI::UIManager::Instance()->GetSingletonView<EquipQuickDisassembleView>()->Close(true);
    Frames(30);
    ASSERT_FALSE(IsOpen<EquipQuickDisassembleView>());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "hero"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "artifact"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "idle"), 1);

    auto& game = GameArchitecture::Interface();
    // Sends one event and returns a copy of what it caused. No frame runs in between, so the
    // screen has to react within SendEvent. The lists are compared whole, so an extra show or idle
    // call fails as well.
    const auto after = [&](auto event) {
        calls.clear();
        game.SendEvent(event);
        return calls;
    };
    using Calls = std::vector<std::string>;
    EXPECT_EQ(after(Common::HeroGoToBattleEvent{200002}), Calls{"hero"});
    EXPECT_EQ(after(Common::RefreshModelEvent{}), Calls{"hero"});
    EXPECT_EQ(after(Common::RefreshUpStarDecorationEvent{7}), Calls{"hero"});
    EXPECT_EQ(after(Common::WearWingEvent{}), Calls{"hero"});
    EXPECT_EQ(after(Common::ArtifactToBattleEvent{}), Calls{"artifact"});
    EXPECT_EQ(after(Common::CombatCapacityChangeEvent{}), Calls{});

    // The whole screen follows the heroes' and talents' refreshes: a piece
    // worn meanwhile shows.
    for (const auto& [what, send] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"hero refresh", [&] { game.SendEvent(Common::HeroRefreshUIEvent{}); }},
             {"decoration star", [&] { game.SendEvent(Common::RefreshUpStarDecorationEvent{}); }},
             {"talents", [&] { game.SendEvent(Common::TalentRefreshEvent{}); }}}) {
        SCOPED_TRACE(what);
        // The helmet goes on through the model, and the event sent next is what the screen is
        // expected to follow.
        model->SetEquipSuit(0, 3, true);
        send();
        EXPECT_TRUE(WidgetShown(view, "Wear/Slot1/Info"));
        EXPECT_EQ(BagUids(), (std::vector<std::int64_t>{2}));
        // Empties Slot1 again and redraws. Otherwise the next case would find the helmet already
        // shown and pass even if its event did nothing.
        model->SetEquipSuit(0, 3, false);
        view->RefreshAll();
    }
}

// The arrow on a worn slot shows when the level's costs are held, a free level included, and an
// empty cost list passes: a level no cost row prices shows it too, though nothing can be sent for it.
enum class StrengthRows { Priced, Free, None };
// The arrow and the request are separate expectations because they part in one case: with no cost
// row the arrow shows, yet nothing is sent.
struct ArrowCase {
    const char* what;
    StrengthRows rows;
    std::int64_t gold;
    bool arrow, sent;
};
// gtest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.what;
}
class EquipWornArrowTest : public EquipViewTest, public ::testing::WithParamInterface<ArrowCase> {
protected:
    // Replaces the strength cost block for two of the cases. Priced keeps the fixture's table,
    // Free writes rows for levels 1 to 3 whose costs stay at their defaults, and None writes a
    // table with no rows.
    void Tables(std::map<std::string, cfg::Bytes>& blocks) override {
        if (GetParam().rows == StrengthRows::Priced) return;
        std::vector<cfg::Equip::EquipStrengthCostCfg> rows(GetParam().rows == StrengthRows::Free ? 3 : 0);
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) rows[i].Level = i + 1;
        blocks[cfg::Equip::EquipStrengthCost::kBlockName] = cfg::WriteTable(rows);
    }
};

TEST_P(EquipWornArrowTest, TheArrowShowsWhenTheCostsPass) {
    const ArrowCase& c = GetParam();
    // Set before Open, because the arrow is worked out from the gold held when the screen draws.
    // Holding exactly 100 passes and 99 does not.
    bag[100001] = c.gold;
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetShown(view, "Wear/Slot0/Info/LevelUpArrow"), c.arrow);
    system->EquipLevelUp(1, nullptr);
    EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{"EquipLevelUp"} : std::vector<std::string>{});
    // The toast follows the arrow and not the request: the unpriced level is neither sent nor
    // explained.
    EXPECT_EQ(toasts, c.arrow ? std::vector<std::string>{} : std::vector<std::string>{"道具不足！"});
}

// The lambda turns each name into part of a test name, so names must be unique and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Costs, EquipWornArrowTest,
                         ::testing::Values(ArrowCase{"held", StrengthRows::Priced, 100, true, true},
                                           ArrowCase{"short", StrengthRows::Priced, 99, false, false},
                                           ArrowCase{"free", StrengthRows::Free, 0, true, true},
                                           ArrowCase{"unpriced", StrengthRows::None, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EquipViewTest, IdleFramesWithTheScreenOpenAllocateNothingOnceWarm) {
    const auto view = Open();
    ASSERT_TRUE(view);
    // Wearing the better sword starts the change display, so its timer is part of the work these
    // frames do.
    system->EquipWear(2, 0, {});
    Answer(0);
    // The change display has hidden itself; its timer goes on through these frames.
    EXPECT_EQ(AllocatingFrames(240), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
