/*
 * Drives auto-play with hand-stepped frames, from the wait of a single step up to a chapter's
 * picks. Events go through the AutoTouchManager singleton to the auto-play installed with Init,
 * and what comes back is read from button listeners and from the log. A ByBtn event hands over the
 * buttons, and the matching ByExecute event then starts the step that presses one of them after
 * its wait. The chapter tests run against tables built in SetUp and a battle whose state is set by
 * hand. IsRun has to be true before an event is sent, since SendEvent drops everything while it is
 * false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleModes/AutoTouchManager.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Progression/AutoTouchChapter.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Progression::Test {
namespace {
using EliteAutoTouch = AutoTouchChapter<EliteChapterBattleModel>;

// These types are empty because they serve only as identities: the first two as typeid keys for
// screens, Ping as the event whose type selects the node and whose name shows in the log.
struct ScreenA {};
struct TipOverA {};
struct Ping {};

// A bit more than the one second every step waits.
void StepPast() {
    // 70 frames of 1/60 s come to about 1.17 s: past one wait, but short of two in a row. A chain
    // in which one step starts the next therefore needs one call for each link.
    for (int i = 0; i < 70; ++i) Vell::Engine::Step(1.0f / 60.0f);
}

// Tests the waiting and cancelling of steps alone. A bare AutoTouchBase with one node stands in
// for a chapter's auto-play, so nothing but the step's own rules decides whether fired goes up.
class AutoTouchStepTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set by hand because no chapter auto-play is built here to work it out from the model.
        BattleModes::AutoTouchManager::Instance().IsRun = true;
        BattleModes::AutoTouchManager::Instance().Init(base);
        // The node's action captures the fixture and not the auto-play, so it can still run after
        // base has been dropped.
        base->AddNode<Ping>({[this] { ++fired; }, {}});
    }
    void Start() { base->ExecuteNode<Ping>(pause, typeid(ScreenA)); }

    std::shared_ptr<BattleModes::AutoTouchBase> base = std::make_shared<BattleModes::AutoTouchBase>();
    // A waiting step reads this very vector, not a copy: tests change it after Start() and the
    // step reacts. It must outlive every step started with it. The last entry is the screen on
    // top, and an empty list holds nothing back.
    std::vector<std::type_index> pause;
    int fired = 0;
};

// The game clock stands still at timeScale 0, so a wait counted in scaled time would never end.
// After 50 frames the second is not over; after 70, the number StepPast also uses, it is.
TEST_F(AutoTouchStepTest, AStepActsAfterOneSecondOfRealTimeWhileTheBattleIsPaused) {
    Vell::Time::timeScale = 0;
    pause = {typeid(ScreenA)};
    Start();
    Frames(50);
    EXPECT_EQ(fired, 0);
    Frames(20);
    EXPECT_EQ(fired, 1);
}

// TipOverA is last in the list, so ScreenA is not on top and the step stays pending however long
// the wait. Once it is popped a single frame is enough: the second has already been served and
// does not start over.
TEST_F(AutoTouchStepTest, AStepWaitsWhileAnotherPauseScreenIsOverItsOwn) {
    pause = {typeid(ScreenA), typeid(TipOverA)};
    Start();
    Frames(200);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "开始界面等待：Ping"));
    pause.pop_back();
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "完成界面等待：Ping"));
}

// A step remembers its screen's touch index from when it was started and compares it when it is
// due. Both early steps hold 0, the press raises the index to 1, and both fail on 0 against 1. The
// third starts with 1, finds 1 and fires, so a press cancels what is pending without blocking what
// comes later.
TEST_F(AutoTouchStepTest, APressDuringTheWaitCancelsEveryStepStartedBeforeIt) {
    Start();
    Start();
    Frames(10);
    BattleModes::AutoTouchManager::Instance().AddTouchIndex(typeid(ScreenA));
    StepPast();
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "执行事件失败：index:0 curindex:1"));
    Start();
    StepPast();
    EXPECT_EQ(fired, 1);
}

// Asking for ScreenA's index creates its counter at 0, so the press after it gives 1. TipOverA is
// pressed before anything asked for it, and that press only creates the counter, still at 0.
// Presses while IsRun is false leave the counters alone.
TEST_F(AutoTouchStepTest, TouchCountersStartSoThatAFirstPressBeforeAnyStepCountsNothing) {
    auto& manager = BattleModes::AutoTouchManager::Instance();
    EXPECT_EQ(base->GetTouchIndex(typeid(ScreenA)), 0);
    manager.AddTouchIndex(typeid(TipOverA));
    EXPECT_EQ(base->GetTouchIndex(typeid(TipOverA)), 0);
    manager.AddTouchIndex(typeid(ScreenA));
    EXPECT_EQ(base->GetTouchIndex(typeid(ScreenA)), 1);
    manager.IsRun = false;
    manager.AddTouchIndex(typeid(ScreenA));
    EXPECT_EQ(base->GetTouchIndex(typeid(ScreenA)), 1);
}

// Two events are sent but only the one sent with IsRun true reaches the listener, so heard ends at
// 1.
TEST_F(AutoTouchStepTest, EventsAreDroppedWhileAutoPlayIsOff) {
    int heard = 0;
    auto sub = Oru::Core::EventSystems::TypeEventSystem::Global().Register<Ping>(
        Oru::Core::Action<const Ping&>([&](const Ping&) { ++heard; }));
    BattleModes::AutoTouchManager::Instance().SendEvent(Ping{});
    BattleModes::AutoTouchManager::Instance().IsRun = false;
    BattleModes::AutoTouchManager::Instance().SendEvent(Ping{});
    EXPECT_EQ(heard, 1);
    // The event system is global and outlives the test, while the listener refers to the local
    // heard, so it has to be taken off before the function returns.
    sub->Unregister();
}

// Disabling auto-play and dropping the last reference held here does not cancel a pending step. It
// stays blocked by TipOverA for the whole wait, then runs on the first frame that finds the list
// empty. Code run by a step must therefore cope with an auto-play that is already gone.
TEST_F(AutoTouchStepTest, AStepStillWaitingWhenItsAutoPlayIsRemovedStillFires) {
    pause = {typeid(ScreenA), typeid(TipOverA)};
    Start();
    BattleModes::AutoTouchManager::Instance().Disable();
    base.reset();
    StepPast();
    EXPECT_EQ(fired, 0);
    // Leaving the battle empties its pause list.
    pause.clear();
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "执行事件：Ping"));
    EXPECT_EQ(BattleModes::AutoTouchManager::Instance().Installed(), nullptr);
}

// ---------------------------------------------------------------------------

struct MonthCard final : Common::ICardStateQueries {
    // With the permanent card fixed at false, this flag alone decides whether auto-play counts as
    // unlocked.
    bool month = true;
    bool IsHavePermanentCard() const override { return false; }
    bool IsHaveMonthCard() const override { return month; }
};

// A chapter battle with no fight running: its run is set by hand.
class IdleChapter final : public System::BaseChapterBattleSystem<EliteChapterBattleModel> {
public:
    void Start() { OnInit(); }
    // Cheat and skill refreshes draw on this one count, so a test sets it once for either shop.
    void FreeRefreshes(int n) { freeRefreshCheatsAndSkillNum_ = n; }

    BattleModes::ChapterType GetChpaterType() const override {
        return BattleModes::ChapterType::EliteChapter;
    }
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return {}; }
    bool IsShowKillGoalBar() override { return false; }
    std::string GetBossHpTxtContent() override { return {}; }
    float GetBossHpFillAmount() override { return 0; }
    void OnEnterBattleEndStateFunction() override {}
};

// Cheats 11, 12 (fetter 1; qualities N, SR), 13, 14 (fetter 2; R, SR), 15
// (fetter 3; N). Skills by group: 20 (201, 202: first row), 21 (211: second
// row), all of super skill 900; 22 (221, first row, super 901), 23 (231,
// exclusive-kind 2), 24 (241, 242: second row, super 903). A shop refresh
// with an empty first row may bring 201 and 221; each paid refresh costs 10.
class AutoTouchChapterTest : public Vell::Test::EngineTest {
protected:
    // The order matters: tables first, then the architecture, then the card utility and the
    // model's settings, and the battle last. BattleModel() is used only after Start() has run
    // OnInit. Tests may still change the model afterwards, but before Install(), which reads the
    // switch.
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::Items::ItemCfg> items(3);
        // Items 1 to 3 get qualities 0 to 2. A cheat has no quality of its own and takes that of
        // its item: cheat 12 points at item 3 and so ranks above cheat 11, which points at item 1.
        for (int i = 0; i < 3; ++i) {
            items[i].ID = i + 1;
            items[i].Quality = static_cast<cfg::TypeQuality>(i);
        }
        std::vector<cfg::Cheatsment::CheatsCfg> cheats;
        for (auto [id, fetter, item] :
             {std::tuple{11, 1, 1}, {12, 1, 3}, {13, 2, 2}, {14, 2, 3}, {15, 3, 1}}) {
            cfg::Cheatsment::CheatsCfg c;
            c.ID = id;
            c.Fetter = {fetter};
            c.ItemID = item;
            cheats.push_back(std::move(c));
        }
        std::vector<cfg::Combat::FFHeroSkillsCfg> skills;
        for (auto [id, group, level, type, position, super] : {std::tuple{201, 20, 1, 0, 1, 900},
                                                               {202, 20, 2, 0, 1, 900},
                                                               {211, 21, 1, 0, 2, 900},
                                                               {221, 22, 1, 0, 1, 901},
                                                               {231, 23, 1, 2, 0, 902},
                                                               {241, 24, 1, 0, 2, 903},
                                                               {242, 24, 2, 0, 2, 903}}) {
            cfg::Combat::FFHeroSkillsCfg s;
            s.ID = id;
            s.GroupId = group;
            s.Level = level;
            s.SkillType = type;
            s.SkillPosition = position;
            s.SupperSkill = super;
            // Only these two rows can turn up through a refresh. That is what lets the skill test
            // decide, by ruling out group 20, whether a refresh could still bring a preferred
            // skill.
            s.IsShowInShop = id == 201 || id == 221 ? 1 : 0;
            skills.push_back(std::move(s));
        }
        std::vector<cfg::VerticalDefine> vertical(1);
        for (auto* steps :
             {&vertical[0].CheatsShopRefreshCollegeBadge, &vertical[0].SkillShopRefreshCollegeBadge}) {
            steps->resize(1);
            (*steps)[0].Gradient = 1;
            (*steps)[0].Cost.Num = 10;
        }
        auto tables = std::make_shared<cfg::Tables>();
        // The rows are written out and read back through the loader, so the tests see them as the
        // game would after loading its tables, with rows looked up by id.
        tables->Load(ConfigTest::LoaderOf({{"items_item", cfg::WriteTable(items)},
                                           {"cheatsment_cheats", cfg::WriteTable(cheats)},
                                           {"combat_ffheroskills", cfg::WriteTable(skills)},
                                           {"vertical", cfg::WriteTable(vertical)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        GameArchitecture::Interface().RegisterUtility<Common::ICardStateQueries>(card);
        model = GameArchitecture::Interface().GetModel<EliteChapterModel>();
        model->IsOpenAutoTouch = true;
        model->AutoTouchUseCollegeBadgeRefreshCount = 2;
        model->AutoTouchUseCollegeBadgeCount = 100;
        GameArchitecture::Interface().RegisterSystem(battle);
        battle->Start();
        battle->BattleModel()->InLevelCheatsMaxCount = 4;
    }
    // The manager is a singleton and would carry this test's auto-play into the next one. It is
    // disabled before the engine is torn down.
    void TearDown() override {
        BattleModes::AutoTouchManager::Instance().Disable();
        EngineTest::TearDown();
    }

    // Building the auto-play sets IsRun from the switch and the card, so both must be as the test
    // wants them beforehand. The two refresh buttons are sent only after that and after Init; with
    // the switch off they would be dropped. Each call starts with a new auto-play, new buttons and
    // nothing spent.
    void Install() {
        autoTouch = std::make_shared<EliteAutoTouch>(*battle);
        BattleModes::AutoTouchManager::Instance().Init(autoTouch);
        refreshCheats = Button([this] { ++cheatRefreshes; });
        refreshSkills = Button([this] { ++skillRefreshes; });
        BattleModes::AutoTouchManager::Instance().SendEvent(
            BattleModes::RefreshShopCheatsByBtnEvent{refreshCheats});
        BattleModes::AutoTouchManager::Instance().SendEvent(
            BattleModes::RefreshShopSkillByBtnEvent{refreshSkills});
    }
    // Slots are numbered from 1 and a lower slot means a stronger preference: {2, 1} stores 2 in
    // slot 1 and 1 in slot 2, so fetter 2 ranks first. The map is replaced first, so no slot of an
    // earlier case survives.
    static void Presets(SlotMap& map, const std::vector<std::int32_t>& ids) {
        map = SlotMap{};
        for (std::size_t i = 0; i < ids.size(); ++i) map.Add(static_cast<std::int32_t>(i + 1), ids[i]);
    }
    static BattleModes::ButtonRef Button(std::function<void()> onClick) {
        BattleModes::ButtonRef b = Vell::GameObject::Create("Btn")->AddComponent<Vell::Button>();
        b->onClick.AddListener(std::move(onClick));
        return b;
    }
    // Each listener keeps its own copy of i, so pressed records positions in the offer and not
    // ids: {2} means that the third button was pressed once.
    std::vector<BattleModes::ButtonRef> Buttons(std::size_t n) {
        std::vector<BattleModes::ButtonRef> out;
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(Button([this, i] { pressed.push_back(static_cast<int>(i)); }));
        return out;
    }
    // The buttons go first, because the execute event only carries ids and the press needs buttons
    // to act on. With isStart true a new offer begins; false means the same offer refilled, which
    // keeps its count of paid refreshes. A buttons value of 0 stands for one button per id, and
    // any other value makes the two lists differ on purpose.
    void OfferCheats(const std::vector<std::int32_t>& ids, bool isStart = true, std::size_t buttons = 0) {
        BattleModes::AutoTouchManager::Instance().SendEvent(
            BattleModes::SelectCheatsByBtnEvent{Buttons(buttons ? buttons : ids.size())});
        BattleModes::AutoTouchManager::Instance().SendEvent(
            BattleModes::SelectCheatsByExecuteEvent{isStart, ids});
    }
    void OfferSkills(const std::vector<std::int32_t>& ids, bool isStart = true) {
        BattleModes::AutoTouchManager::Instance().SendEvent(
            BattleModes::SelectSkillByBtnEvent{Buttons(ids.size())});
        BattleModes::AutoTouchManager::Instance().SendEvent(
            BattleModes::SelectSkillByExecuteEvent{isStart, ids});
    }
    // The row belongs to the loaded tables. Callers use it unchecked, so ids passed here must be
    // among those SetUp writes.
    const cfg::Combat::FFHeroSkillsCfg* Skill(std::int32_t id) const {
        return Oru::App::Config::ConfigManager::Tables()->FFHeroSkills()->GetOrDefault(id);
    }
    // A cheat counts as held with a star or with a num above 0: both Cheat(11, 1, 0) and Cheat(12,
    // 0, 1) are no longer new. A max of 0 describes one that can gain no star, so it is not missed
    // even when it is not held.
    BattleModes::BattleCheats Cheat(std::int32_t id, std::int32_t star, std::int32_t num,
                                    std::int32_t max = 3) const {
        BattleModes::BattleCheats c;
        c.id = id;
        c.star = star;
        c.num = num;
        c.max = max;
        c.cfg = Oru::App::Config::ConfigManager::Tables()->Cheats()->GetOrDefault(id);
        return c;
    }

    std::shared_ptr<MonthCard> card = std::make_shared<MonthCard>();
    // Owned by the architecture, and valid only from SetUp on.
    EliteChapterModel* model = nullptr;
    std::shared_ptr<IdleChapter> battle = std::make_shared<IdleChapter>();
    // Built on a reference to *battle. Being declared after it, this member is destroyed first.
    std::shared_ptr<EliteAutoTouch> autoTouch;
    BattleModes::ButtonRef refreshCheats, refreshSkills;
    std::vector<int> pressed;
    int cheatRefreshes = 0, skillRefreshes = 0;
};

// The constructor alone sets IsRun, so each local play is enough to check it. In the last part the
// fixture still holds autoTouch, yet the refresh event no longer changes IsRun, even though the
// model now says off: it is Disable() that ends the listening, not the object's destruction.
TEST_F(AutoTouchChapterTest, AutoPlayRunsOnlyWithTheSwitchOnAndUnlocked) {
    struct Case {
        bool open, month, run;
    };
    for (const Case c : {Case{true, true, true}, {true, false, false}, {false, true, false}}) {
        model->IsOpenAutoTouch = c.open;
        card->month = c.month;
        EliteAutoTouch play(*battle);
        EXPECT_EQ(BattleModes::AutoTouchManager::Instance().IsRun, c.run) << c.open << c.month;
    }
    Install();
    model->IsOpenAutoTouch = false;
    // The event's own value is not what counts: the model is read again.
    GameArchitecture::Interface().SendEvent(RefreshIsOpenAutoTouchEvent{true});
    EXPECT_FALSE(BattleModes::AutoTouchManager::Instance().IsRun);
    model->IsOpenAutoTouch = true;
    GameArchitecture::Interface().SendEvent(RefreshIsOpenAutoTouchEvent{false});
    EXPECT_TRUE(BattleModes::AutoTouchManager::Instance().IsRun);
    BattleModes::AutoTouchManager::Instance().Disable();
    model->IsOpenAutoTouch = false;
    GameArchitecture::Interface().SendEvent(RefreshIsOpenAutoTouchEvent{});
    EXPECT_TRUE(BattleModes::AutoTouchManager::Instance().IsRun);
}

// Without presets a new cheat beats a held one, and quality decides among equals. With presets a
// cheat of a preferred fetter comes first, by rank and then quality. A refresh is made when the
// offer lacks what is wanted, the cheat limit is not reached and a refresh is free or within the
// badge limits; otherwise the best of the offer is taken.
TEST_F(AutoTouchChapterTest, TheCheatPickWeighsNewPreferredRankAndQualityAndRefreshesWhenNothingSuits) {
    struct Case {
        const char* name;
        std::vector<BattleModes::BattleCheats> pool;
        std::vector<std::int32_t> fetters, offered;
        // The number of held cheats at which refreshing stops. With 11 and 12 held, a limit of 2
        // rules out even the free refresh.
        std::int64_t limit;
        int free;
        std::int32_t badgeCap;
        std::vector<int> pressed;
        int refreshes;
        std::size_t buttons = 0;
    };
    // In the rank case, 13 has the lower quality but belongs to fetter 2, the first preset, so it
    // beats 12 of fetter 1. An unknown id is skipped without shifting the rest: in {99, 11} the
    // press lands on position 1. When ids and buttons differ in number, nothing is pressed and
    // nothing refreshed, although a refresh is free.
    const std::vector<Case> cases = {
        {"no presets: new first, then quality",
         {Cheat(11, 1, 0), Cheat(12, 0, 0), Cheat(13, 0, 0)},
         {},
         {11, 13, 12},
         4,
         0,
         100,
         {2},
         0},
        {"nothing new and a free refresh",
         {Cheat(11, 1, 0), Cheat(12, 0, 1), Cheat(13, 0, 0)},
         {},
         {11, 12},
         4,
         1,
         0,
         {},
         1},
        {"nothing new and the badge cap passed",
         {Cheat(11, 1, 0), Cheat(12, 0, 1), Cheat(13, 0, 0)},
         {},
         {11, 12},
         4,
         0,
         5,
         {1},
         0},
        {"at the cheat limit",
         {Cheat(11, 1, 0), Cheat(12, 0, 1), Cheat(13, 0, 0)},
         {},
         {11, 12},
         2,
         1,
         100,
         {1},
         0},
        {"every preferred cheat owned",
         {Cheat(11, 1, 0), Cheat(12, 1, 0), Cheat(13, 0, 0)},
         {1},
         {11, 13},
         4,
         1,
         100,
         {1},
         0},
        {"a preferred cheat with no star left is not missed",
         {Cheat(11, 1, 0), Cheat(12, 0, 0, 0), Cheat(13, 0, 0)},
         {1},
         {13},
         4,
         1,
         100,
         {0},
         0},
        {"a missing preferred cheat not offered",
         {Cheat(11, 1, 0), Cheat(12, 0, 0), Cheat(13, 0, 0)},
         {1},
         {13, 14},
         4,
         1,
         100,
         {},
         1},
        {"preference rank before quality",
         {Cheat(12, 0, 0), Cheat(13, 0, 0), Cheat(15, 0, 0)},
         {2, 1},
         {15, 12, 13},
         4,
         0,
         100,
         {2},
         0},
        {"an unknown id is skipped", {Cheat(11, 0, 0)}, {}, {99, 11}, 4, 0, 100, {1}, 0},
        {"ids and buttons differ", {Cheat(11, 0, 0)}, {}, {11}, 4, 1, 100, {}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->BattleModel()->Cheats() = c.pool;
        battle->BattleModel()->InLevelCheatsMaxCount = static_cast<int>(c.limit);
        battle->FreeRefreshes(c.free);
        Presets(model->AutoTouchCheatsFetterData, c.fetters);
        model->AutoTouchUseCollegeBadgeCount = c.badgeCap;
        Install();
        pressed.clear();
        cheatRefreshes = 0;
        OfferCheats(c.offered, true, c.buttons);
        StepPast();
        // The first call covers the pick; the second gives a refresh started by that pick the time
        // to press its button.
        StepPast();
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(cheatRefreshes, c.refreshes);
        BattleModes::AutoTouchManager::Instance().Disable();
    }
}

// Both limits must allow a paid refresh. With a total of 15 the first brings the sum to 10 and a
// second would make it 20, so only one is made; with 20 the second still fits and a third would
// make 30. Two free refreshes go through with both limits at 0, and nothing is added to the sum.
TEST_F(AutoTouchChapterTest, PaidRefreshesStopAtThePerOfferCountAndTheBattleTotalFreeOnesNever) {
    struct Case {
        int free;
        std::int32_t perOffer, total;
        int refreshes;
        std::int64_t spent;
    };
    // Each paid refresh costs 10: a total reached exactly is still spent, one badge short is not.
    for (const Case c : {Case{0, 2, 25, 2, 20},
                         {0, 2, 15, 1, 10},
                         {0, 3, 20, 2, 20},
                         {0, 3, 19, 1, 10},
                         {0, 0, 100, 0, 0},
                         {2, 0, 0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.free << " " << c.perOffer << " " << c.total);
        // Cheat 11 is held, so an offer of 11 alone has nothing new and every pick would rather
        // refresh. Only the limits end the chain, after which the pick settles for position 0.
        battle->BattleModel()->Cheats() = {Cheat(11, 1, 0), Cheat(13, 0, 0)};
        battle->FreeRefreshes(c.free);
        model->AutoTouchUseCollegeBadgeRefreshCount = c.perOffer;
        model->AutoTouchUseCollegeBadgeCount = c.total;
        Install();
        pressed.clear();
        cheatRefreshes = 0;
        // A refresh refills the same offer as the skill shop does: the counter stays the offer's.
        refreshCheats->onClick.AddListener([this] {
            // Does by hand what the shop would do on a refresh: use up a free one if there is one,
            // then show the offer again. The max keeps the count at 0 when the refresh was a paid
            // one.
            battle->FreeRefreshes(std::max(0, battle->FreeRefreshCheatsAndSkillNum() - 1));
            OfferCheats({11}, false);
        });
        OfferCheats({11});
        // Two refreshes with the picks around them take at most five waits. The spare ones give a
        // refresh too many the time to show up.
        for (int i = 0; i < 8; ++i) StepPast();
        EXPECT_EQ(cheatRefreshes, c.refreshes);
        EXPECT_EQ(autoTouch->Data()->UseCollegeBadgeCount, c.spent);
        EXPECT_EQ(pressed, std::vector<int>{0});
        BattleModes::AutoTouchManager::Instance().Disable();
    }
}

// A preset stands for its super skill: 201 means 900, which 202 and 211 share. Among matches one
// not owned wins, then the higher level. Without a match a refresh is made only if the pool could
// still bring one; otherwise an upgrade of an owned second-row skill goes before the exclusive
// kind. So 242 beats 231 once 241 is owned. Without presets even a free refresh is left unused.
TEST_F(AutoTouchChapterTest, TheSkillPickFollowsThePreferredSuperSkillsThenTheShopOrder) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> preferred, owned, offered;
        bool refreshMayBringPreferred;
        int free;
        std::vector<int> pressed;
        int refreshes;
    };
    const std::vector<Case> cases = {
        {"two matches, one owned", {201}, {201}, {201, 211}, false, 0, {1}, 0},
        {"one match, owned", {201}, {201}, {221, 201}, false, 0, {1}, 0},
        {"every match owned: the higher level", {201}, {201, 202}, {201, 202}, false, 0, {1}, 0},
        {"no match, a refresh may bring one", {201}, {}, {221, 231}, true, 1, {}, 1},
        {"no match, the refresh pool has none", {201}, {}, {221, 231}, false, 1, {1}, 0},
        {"no match: an owned second-row skill's upgrade first",
         {201},
         {241},
         {231, 221, 242},
         false,
         0,
         {2},
         0},
        {"no match, nothing owned: the exclusive kind", {201}, {}, {221, 231}, false, 0, {1}, 0},
        {"no presets never refresh", {}, {}, {221, 231}, true, 1, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Presets(model->AutoTouchSkillsData, c.preferred);
        BattleModes::BattleHeroSkills& slots = battle->BattleModel()->BattleHeroSkills();
        // All cases share one battle, so skills owned in the previous case must be cleared before
        // this case's are placed.
        slots.ResetData();
        for (const std::int32_t id : c.owned) {
            const cfg::Combat::FFHeroSkillsCfg* row = Skill(id);
            const auto& line = row->SkillPosition == 2 ? slots.CommonSkill2() : slots.CommonSkill1();
            // An Id below 1 marks a free slot. The search result is used at once, so a case may
            // not own more skills of one row than the row has slots; 201 and 202 together need two
            // in the first.
            BattleModes::BattleSkillInfo* slot =
                *std::find_if(line.begin(), line.end(), [](const auto* s) { return s->Id < 1; });
            slot->Id = id;
            slot->GroupId = row->GroupId;
            slot->Level = row->Level;
            slot->Cfg = row;
        }
        // A group already met in the run is never offered again.
        battle->OldSkillGroup = c.refreshMayBringPreferred ? std::vector<int>{} : std::vector<int>{20};
        battle->FreeRefreshes(c.free);
        Install();
        pressed.clear();
        skillRefreshes = 0;
        OfferSkills(c.offered);
        StepPast();
        StepPast();
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(skillRefreshes, c.refreshes);
        BattleModes::AutoTouchManager::Instance().Disable();
    }
}

// The box's screen is opened first and TipOverA over it, so the detail step outlasts its wait
// without pressing. Closing the upper screen lets it act on the next frame. The confirm step finds
// the box already on top and needs only the ordinary wait.
TEST_F(AutoTouchChapterTest, TheEliteBoxIsOpenedAndConfirmedOnceItsScreenIsOnTop) {
    Install();
    int details = 0, confirms = 0;
    auto& manager = BattleModes::AutoTouchManager::Instance();
    battle->OpenNeedPauseView(EliteAutoTouch::EliteBoxViewType());
    battle->OpenNeedPauseView(typeid(TipOverA));
    manager.SendEvent(BattleModes::CheatsBoxShowDetailByBtnEvent{Button([&] { ++details; })});
    manager.SendEvent(BattleModes::CheatsBoxShowDetailBtnByExecuteEvent{});
    StepPast();
    EXPECT_EQ(details, 0);
    battle->CloseNeedPauseView(typeid(TipOverA));
    Frames(1);
    EXPECT_EQ(details, 1);
    manager.SendEvent(BattleModes::CheatsBoxCertainByBtnEvent{Button([&] { ++confirms; })});
    manager.SendEvent(BattleModes::CheatsBoxCertainByExecuteEvent{});
    StepPast();
    EXPECT_EQ(confirms, 1);
}

// Four steps are pending when auto-play goes away. All of them still run, but must find no button
// to press, though the buttons exist.
TEST_F(AutoTouchChapterTest, StepsFiringAfterTheBattleWasLeftPressNoneOfItsScreensButtons) {
    battle->BattleModel()->Cheats() = {Cheat(11, 0, 0)};
    Install();
    auto& manager = BattleModes::AutoTouchManager::Instance();
    int details = 0;
    OfferCheats({11});
    manager.SendEvent(BattleModes::RefreshShopCheatsByExecuteEvent{});
    OfferSkills({221, 231});
    manager.SendEvent(BattleModes::CheatsBoxShowDetailByBtnEvent{Button([&] { ++details; })});
    manager.SendEvent(BattleModes::CheatsBoxShowDetailBtnByExecuteEvent{});
    // The exit disables auto-play while its closed screens, and their buttons, still exist.
    manager.Disable();
    autoTouch.reset();
    StepPast();
    // Without this check the empty results below would also pass if the steps had been cancelled
    // or were still waiting. The log shows that each one really ran.
    for (const char* step : {"SelectCheatsByExecuteEvent", "RefreshShopCheatsByExecuteEvent",
                             "SelectSkillByExecuteEvent", "CheatsBoxShowDetailBtnByExecuteEvent"})
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, std::string("执行事件：") + step)) << step;
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(cheatRefreshes, 0);
    EXPECT_EQ(details, 0);
    // A step without its auto-play has to stop before it chooses a position; going on with a bad
    // one would log this error.
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "选择下标错误"));
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
