/*
 * Checks which tutorial groups may start, by putting a fake world into a chosen state and asking
 * one start condition at a time. The fixture installs a FakeWorld as the GuideWorld and points the
 * conditions' driver lists at two of its own vectors, so a test steers an answer just by writing
 * to those objects. Conditions are awaitable, hence an answer is read after a few frames have run.
 * Most states live in one table built from small setter functions, and two further tests cover
 * conditions that must wait for a screen to be built.
 */
#include <gtest/gtest.h>

#include <functional>

#include "App/Runtime/Tutorial/GuideCondition.h"
#include "tests/Runtime/Tutorial/GuideTempFixture.h"

namespace App::Runtime::Tutorial::Test {
namespace {

using Ids = std::vector<std::int32_t>;

// Ownership of the fake world passes to GuideWorld in SetUp and the fixture keeps a raw pointer to
// it, so `world` is valid only while that instance stays installed.
class GuideConditionTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto w = std::make_unique<FakeWorld>();
        // The raw pointer has to be taken before the move, which leaves `w` empty.
        world = w.get();
        GuideWorld::Set(std::move(w));
        // The conditions read the lists through these pointers, so later changes to `run` and
        // `completed` are seen without setting them again.
        GuideCondition::DriverLists() = {&run, &completed};
    }
    // The condition's answer once its awaitable has completed.
    std::optional<bool> Ask(const char* name) {
        // Gives no value both for an unknown name and for a condition still waiting after two
        // frames. An empty optional equals neither true nor false, so in the table either case
        // fails its row, even a row that expects false.
        const GuideCondition::Entry* e = GuideCondition::Find(name);
        if (!e) return std::nullopt;
        auto task = e->run();
        Frames(2);
        if (!task.IsCompleted()) return std::nullopt;
        return task.Result();
    }

    FakeWorld* world = nullptr;
    Ids run, completed;
};

struct Case {
    const char* what;
    const char* condition;
    // Starts from a default world and two empty lists and changes just what its row is about.
    std::function<void(FakeWorld&, Ids& run, Ids& completed)> set;
    bool holds;
};

// The first chapter's battle with the level-up pick on top and the hero at `level`.
auto Levelup(int level, Ids inRun) {
    // The level and list are captured by value, because the setter runs long after the arguments
    // of its row are gone.
    return [level, inRun](FakeWorld& w, Ids& run, Ids&) {
        w.top = View("BattleLevelupView");
        w.battle = true;
        w.level = level;
        run = inRun;
    };
}
auto Shop(int level, Ids inRun = {}) {
    return [level, inRun](FakeWorld& w, Ids& run, Ids&) {
        w.top = View("BattleShopView");
        // Top view and shop instance are the same object here, so clearing IsInitialized on one
        // shows in the other. A row can still null `shop` alone to part the two.
        w.shop = w.top;
        w.battle = true;
        w.level = level;
        run = inRun;
    };
}
auto Top(const char* view, int chapter) {
    return [view, chapter](FakeWorld& w, Ids&, Ids&) {
        w.top = View(view);
        w.chapter = chapter;
    };
}
template <class F>
auto And(F first, std::function<void(FakeWorld&, Ids&, Ids&)> then) {
    // The order matters: `then` sees and may overwrite what `first` set. And(Shop(2), shop =
    // nullptr) ends with the shop on top but no instance, and the other way round the instance
    // would come back.
    return [first, then](FakeWorld& w, Ids& r, Ids& c) {
        first(w, r, c);
        then(w, r, c);
    };
}

TEST_F(GuideConditionTest, EachConditionHoldsExactlyWhenItsRowOfTheTableDoes) {
    // Rows come in near pairs that differ in one fact, so a failure points at that fact. The two
    // lists are not interchangeable: with 6 in `run` group 7 still starts, with 6 in `completed`
    // it does not, while group 9 wants 10 in `run` and is not satisfied by 10 in `completed`.
    const std::vector<Case> cases = {
        {"battle screen in chapter 0", "EnterGroup_1", Top("BattleView", 0), true},
        {"an unlock popup queued", "EnterGroup_1",
         And(Top("BattleView", 0), [](FakeWorld& w, Ids&, Ids&) { w.lockView = true; }), false},
        {"chapter 1 passed", "EnterGroup_1", Top("BattleView", 1), false},
        {"no top view", "EnterGroup_1", [](FakeWorld&, Ids&, Ids&) {}, false},
        {"the view manager gone", "EnterGroup_1",
         And(Top("BattleView", 0), [](FakeWorld& w, Ids&, Ids&) { w.ui = false; }), false},
        {"names compare by case", "EnterGroup_1", Top("battleview", 0), false},
        {"level 3, 2 not yet run", "EnterGroup_2", Levelup(3, {}), true},
        {"level 1", "EnterGroup_2", Levelup(1, {}), false},
        {"2 already run", "EnterGroup_2", Levelup(3, {2}), false},
        {"not in a battle", "EnterGroup_2",
         And(Levelup(3, {}), [](FakeWorld& w, Ids&, Ids&) { w.battle = false; }), false},
        {"after 2 at level 3", "EnterGroup_5", Levelup(3, {2}), true},
        {"before 2", "EnterGroup_5", Levelup(3, {}), false},
        {"3 needs 5 first", "EnterGroup_3", Levelup(4, {2}), false},
        {"after 5 at level 4", "EnterGroup_3", Levelup(4, {2, 5}), true},
        {"after 5 at level 3", "EnterGroup_3", Levelup(3, {2, 5}), false},
        {"after 3 at level 5", "EnterGroup_4", Levelup(5, {2, 5, 3}), true},
        {"after 3 at level 4", "EnterGroup_4", Levelup(4, {2, 5, 3}), false},
        {"reward popup after chapter 1", "EnterGroup_6", Top("CommonGainRewardView", 1), true},
        {"reward popup, 7 stored", "EnterGroup_6",
         And(Top("CommonGainRewardView", 1), [](FakeWorld&, Ids&, Ids& c) { c = {7}; }), false},
        {"reward popup after chapter 2", "EnterGroup_6", Top("CommonGainRewardView", 2), false},
        {"main screen after chapter 1", "EnterGroup_7", Top("MainView", 1), true},
        {"main screen, 6 only run", "EnterGroup_7",
         And(Top("MainView", 1), [](FakeWorld&, Ids& r, Ids&) { r = {6}; }), true},
        {"main screen, 6 stored", "EnterGroup_7",
         And(Top("MainView", 1), [](FakeWorld&, Ids&, Ids& c) { c = {6}; }), false},
        {"built shop at level 2", "EnterGroup_8", Shop(2), true},
        {"built shop at level 1", "EnterGroup_8", Shop(1), false},
        {"shop, 8 already run", "EnterGroup_8", Shop(2, {8}), false},
        {"shop on top but no instance", "EnterGroup_8",
         And(Shop(2), [](FakeWorld& w, Ids&, Ids&) { w.shop = nullptr; }), false},
        {"chapter 2, 10 run", "EnterGroup_9",
         And(Top("MainView", 2), [](FakeWorld&, Ids& r, Ids&) { r = {10}; }), true},
        {"chapter 2, 10 stored earlier", "EnterGroup_9",
         And(Top("MainView", 2), [](FakeWorld&, Ids&, Ids& c) { c = {10}; }), false},
        {"chapter 2", "EnterGroup_10", Top("MainView", 2), true},
        {"chapter 2, 10 run", "EnterGroup_10",
         And(Top("MainView", 2), [](FakeWorld&, Ids& r, Ids&) { r = {10}; }), false},
        {"a main screen under another", "EnterGroup_11",
         And(Top("ShopView", 3), [](FakeWorld& w, Ids&, Ids&) { w.main = View("MainView"); }), true},
        {"no main screen", "EnterGroup_11", Top("MainView", 3), false},
        {"12 asks as 11", "EnterGroup_12", [](FakeWorld& w, Ids&, Ids&) { w.main = View("MainView"); }, true},
        {"24 asks as 11", "EnterGroup_24", [](FakeWorld&, Ids&, Ids&) {}, false},
        {"built shop at level 5", "EnterGroup_25", Shop(5), true},
        {"built shop at level 4", "EnterGroup_25", Shop(4), false},
        {"main screen built in chapter 0", "EnterGroup_26",
         And(Top("BattleView", 0), [](FakeWorld& w, Ids&, Ids&) { w.main = View("MainView"); }), true},
        {"26 already run", "EnterGroup_26",
         [](FakeWorld& w, Ids& r, Ids&) {
             w.main = View("MainView");
             r = {26};
         },
         false},
        {"no main screen to wait for", "EnterGroup_26", [](FakeWorld&, Ids&, Ids&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + ": " + c.what);
        *world = FakeWorld{};
        // Setters such as Top leave the lists alone, so without clearing them a row would inherit
        // the groups of the row before it.
        run.clear();
        completed.clear();
        c.set(*world, run, completed);
        EXPECT_EQ(Ask(c.condition), c.holds);
    }
    EXPECT_EQ(GuideCondition::Registry().size(), 26u);
    EXPECT_EQ(GuideCondition::Find("FocusView"), nullptr) << "not a start condition";
}

TEST_F(GuideConditionTest, TheShopConditionAnswersOnceTheShopIsBuiltFromTheBattleOfThatMoment) {
    Shop(2)(*world, run, completed);
    // The setter made a built shop at level 2, which by the table would answer true. Taking the
    // built flag away is what makes the condition wait.
    world->shop->IsInitialized = false;
    auto task = GuideCondition::Find("EnterGroup_8")->run();
    Frames(30);
    EXPECT_FALSE(task.IsCompleted());
    // The level drops while the condition is pending. Had it been read at the call, level 2 would
    // give true; read after the wait, level 1 gives false.
    world->level = 1;
    world->shop->IsInitialized = true;
    Frames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result()) << "the level is read after the wait";
}

TEST_F(GuideConditionTest, TheMainScreenWaitEndsWhenTheScreenIsBuiltOrGone) {
    world->main = View("MainView", false);
    auto built = GuideCondition::EnterGroup_26();
    Frames(10);
    EXPECT_FALSE(built.IsCompleted());
    world->main->IsInitialized = true;
    Frames(2);
    ASSERT_TRUE(built.IsCompleted());
    EXPECT_TRUE(built.Result());

    world->main = View("MainView", false);
    auto gone = GuideCondition::EnterGroup_26();
    // The view goes away before a frame has run and without ever being built. The wait has to end
    // with false here, or the task would stay pending for good.
    world->main.reset();
    Frames(2);
    ASSERT_TRUE(gone.IsCompleted());
    EXPECT_FALSE(gone.Result());
}

}  // namespace
}  // namespace App::Runtime::Tutorial::Test
