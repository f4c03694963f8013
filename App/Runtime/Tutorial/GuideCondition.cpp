/*
 * Decides whether a tutorial group may start. The plain Group functions read the game world and
 * the driver's lists and answer at once, with Wait when a screen they need is still being built.
 * The table pairs each condition's name with such a test and with an awaitable form, which sits
 * out the Wait until the screen is built or gone. Both forms must agree, so a change to one
 * usually needs a look at the other.
 */
#include "App/Runtime/Tutorial/GuideCondition.h"

#include <algorithm>
#include <array>

#include "App/Runtime/Tutorial/GuideWorld.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Tutorial {
namespace {

using Answer = GuideCondition::Answer;
using ViewPtr = GuideWorld::ViewPtr;

GuideWorld& W() {
    return GuideWorld::Current();
}

// A null list, as when no driver has set one, contains nothing.
bool In(const std::vector<std::int32_t>* list, std::int32_t id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}
bool InRun(std::int32_t id) {
    return In(GuideCondition::DriverLists().run, id);
}
bool InCompleted(std::int32_t id) {
    return In(GuideCondition::DriverLists().completed, id);
}

Answer Of(bool b) {
    return b ? Answer::True : Answer::False;
}

bool FirstChapter() {
    return W().PassHighestChapter() == 0;
}

// The level-up chain of the first chapter's battle: `previous` recorded (0 for
// none), `own` not yet, the level-up pick on top, the hero above `level`.
Answer LevelUp(std::int32_t previous, std::int32_t own, std::int32_t level) {
    // For group 3 the call is (5, 3, 3): 5 must be in the run list, 3 must not be, and the hero
    // must be at level 4 or higher, since the comparison is strict.
    return Of(FirstChapter() && (previous == 0 || InRun(previous)) && !InRun(own) &&
              GuideCondition::FocusView("BattleLevelupView") && W().IsBattle() && W().HeroLevel() > level);
}

// The skill shop's groups: the shop on top and built, then the battle's state.
Answer Shop(std::int32_t own, std::int32_t level) {
    if (!FirstChapter() || InRun(own) || !GuideCondition::FocusView("BattleShopView")) return Answer::False;
    const ViewPtr shop = W().BattleShopView();
    // Nothing to watch would never answer: no.
    if (!shop) return Answer::False;
    // Battle and hero level are not looked at yet, so Wait does not promise a later yes.
    if (!shop->IsInitialized) return Answer::Wait;
    return Of(W().IsBattle() && W().HeroLevel() > level);
}

Answer Group1() {
    return Of(FirstChapter() && GuideCondition::FocusView("BattleView"));
}
// Through their `previous` arguments the level-up groups run in the order 2, 5, 3, 4, at hero
// levels above 1, 2, 3 and 4.
Answer Group2() {
    return LevelUp(0, 2, 1);
}
Answer Group3() {
    return LevelUp(5, 3, 3);
}
Answer Group4() {
    return LevelUp(3, 4, 4);
}
Answer Group5() {
    return LevelUp(2, 5, 2);
}
// Groups 6 and 7 exclude each other: once either is in the completed list, the other can no longer
// start. Neither looks for its own number here.
Answer Group6() {
    return Of(!InCompleted(7) && W().PassHighestChapter() == 1 &&
              GuideCondition::FocusView("CommonGainRewardView"));
}
Answer Group7() {
    return Of(!InCompleted(6) && W().PassHighestChapter() == 1 && GuideCondition::FocusView("MainView"));
}
Answer Group8() {
    return Shop(8, 1);
}
// Despite the numbers, group 10 comes before group 9. Both want the main view on top after chapter
// 2, and 10 entering the run list closes its own test and opens this one.
Answer Group9() {
    return Of(W().PassHighestChapter() == 2 && InRun(10) && !InRun(9) &&
              GuideCondition::FocusView("MainView"));
}
Answer Group10() {
    return Of(W().PassHighestChapter() == 2 && !InRun(10) && GuideCondition::FocusView("MainView"));
}
// The main view only has to exist; it need not be on top or finished building.
Answer Group11() {
    return Of(W().MainView() != nullptr);
}
Answer Group25() {
    return Shop(25, 4);
}
Answer Group26() {
    if (!FirstChapter() || InRun(26)) return Answer::False;
    const ViewPtr main = W().MainView();
    if (!main) return Answer::False;
    return main->IsInitialized ? Answer::True : Answer::Wait;
}

// Waits until `view` has finished building, or is gone.
Vell::Task<bool> Built(ViewPtr view) {
    // The coroutine keeps only a weak reference and drops its own strong one. Holding the view
    // across the wait would keep a closed screen alive, and its end would never be noticed.
    const std::weak_ptr<Oru::Core::UI::UIView> weak = view;
    view.reset();
    auto built = [weak] {
        const auto v = weak.lock();
        // A vanished view also ends the wait, which could otherwise go on forever for a screen
        // closed before it was built.
        return !v || v->IsInitialized;
    };
    co_await Vell::WaitUntil(built);
    // Tells the two endings apart: true for a built screen that still exists, false for one that
    // is gone.
    co_return weak.lock() != nullptr;
}

// The level must equal the one inside the given test, as with 1 for Group8 and 4 for Group25,
// because it is applied again after the wait.
Vell::Task<bool> ShopTask(Answer (*now)(), std::int32_t level) {
    const Answer first = now();
    if (first != Answer::Wait) co_return first == Answer::True;
    // The shop is fetched anew and may be null by now; an empty weak reference ends the wait and
    // gives false.
    if (!co_await Built(W().BattleShopView())) co_return false;
    // On this path these two are read for the first time, since the test stopped at Wait before
    // reaching them.
    co_return W().IsBattle() && W().HeroLevel() > level;
}

// Meant for tests that cannot answer Wait; such an answer would count as no here.
template <Answer (*F)()>
Vell::Task<bool> AtOnce() {
    co_return F() == Answer::True;
}

// The size is written out, so a new group must raise it. Too many rows do not compile, while too
// few leave entries with an empty name and null functions.
constexpr std::array<GuideCondition::Entry, 26> kConditions = {{
    {"EnterGroup_1", &GuideCondition::EnterGroup_1, &Group1},
    {"EnterGroup_2", &GuideCondition::EnterGroup_2, &Group2},
    {"EnterGroup_3", &GuideCondition::EnterGroup_3, &Group3},
    {"EnterGroup_4", &GuideCondition::EnterGroup_4, &Group4},
    {"EnterGroup_5", &GuideCondition::EnterGroup_5, &Group5},
    {"EnterGroup_6", &GuideCondition::EnterGroup_6, &Group6},
    {"EnterGroup_7", &GuideCondition::EnterGroup_7, &Group7},
    {"EnterGroup_8", &GuideCondition::EnterGroup_8, &Group8},
    {"EnterGroup_9", &GuideCondition::EnterGroup_9, &Group9},
    {"EnterGroup_10", &GuideCondition::EnterGroup_10, &Group10},
    {"EnterGroup_11", &GuideCondition::EnterGroup_11, &Group11},
    {"EnterGroup_12", &GuideCondition::EnterGroup_12, &Group11},
    {"EnterGroup_13", &GuideCondition::EnterGroup_13, &Group11},
    {"EnterGroup_14", &GuideCondition::EnterGroup_14, &Group11},
    {"EnterGroup_15", &GuideCondition::EnterGroup_15, &Group11},
    {"EnterGroup_16", &GuideCondition::EnterGroup_16, &Group11},
    {"EnterGroup_17", &GuideCondition::EnterGroup_17, &Group11},
    {"EnterGroup_18", &GuideCondition::EnterGroup_18, &Group11},
    {"EnterGroup_19", &GuideCondition::EnterGroup_19, &Group11},
    {"EnterGroup_20", &GuideCondition::EnterGroup_20, &Group11},
    {"EnterGroup_21", &GuideCondition::EnterGroup_21, &Group11},
    {"EnterGroup_22", &GuideCondition::EnterGroup_22, &Group11},
    {"EnterGroup_23", &GuideCondition::EnterGroup_23, &Group11},
    {"EnterGroup_24", &GuideCondition::EnterGroup_24, &Group11},
    {"EnterGroup_25", &GuideCondition::EnterGroup_25, &Group25},
    {"EnterGroup_26", &GuideCondition::EnterGroup_26, &Group26},
}};

}  // namespace

GuideCondition::Lists& GuideCondition::DriverLists() {
    // The lists are borrowed, not owned, so a vector must outlive the time its pointer stays here.
    // An engine reset sets both pointers to null.
    static Lists* lists = [] {
        auto* p = new Lists();
        Vell::Engine::AddResetHook([p] { *p = Lists{}; });
        return p;
    }();
    return *lists;
}

std::span<const GuideCondition::Entry> GuideCondition::Registry() {
    return kConditions;
}

// The name must match exactly; an unknown one gives null. The result points into the constant
// table and stays valid.
const GuideCondition::Entry* GuideCondition::Find(std::string_view name) {
    for (const Entry& e : kConditions)
        if (e.name == name) return &e;
    return nullptr;
}

bool GuideCondition::FocusView(std::string_view viewName) {
    GuideWorld& w = W();
    // With no UI, or while the function lock view is showing, no screen counts as focused,
    // whatever lies on top.
    if (!w.HasUI() || w.IsShowFunctionLockView()) return false;
    const ViewPtr top = w.TopView();
    return top && top->Name == viewName;
}

Vell::Task<bool> GuideCondition::EnterGroup_1() {
    return AtOnce<&Group1>();
}
Vell::Task<bool> GuideCondition::EnterGroup_2() {
    return AtOnce<&Group2>();
}
Vell::Task<bool> GuideCondition::EnterGroup_3() {
    return AtOnce<&Group3>();
}
Vell::Task<bool> GuideCondition::EnterGroup_4() {
    return AtOnce<&Group4>();
}
Vell::Task<bool> GuideCondition::EnterGroup_5() {
    return AtOnce<&Group5>();
}
Vell::Task<bool> GuideCondition::EnterGroup_6() {
    return AtOnce<&Group6>();
}
Vell::Task<bool> GuideCondition::EnterGroup_7() {
    return AtOnce<&Group7>();
}
Vell::Task<bool> GuideCondition::EnterGroup_8() {
    return ShopTask(&Group8, 1);
}
Vell::Task<bool> GuideCondition::EnterGroup_9() {
    return AtOnce<&Group9>();
}
Vell::Task<bool> GuideCondition::EnterGroup_10() {
    return AtOnce<&Group10>();
}
Vell::Task<bool> GuideCondition::EnterGroup_11() {
    return AtOnce<&Group11>();
}
Vell::Task<bool> GuideCondition::EnterGroup_12() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_13() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_14() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_15() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_16() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_17() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_18() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_19() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_20() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_21() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_22() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_23() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_24() {
    co_return co_await EnterGroup_11();
}
Vell::Task<bool> GuideCondition::EnterGroup_25() {
    return ShopTask(&Group25, 4);
}
Vell::Task<bool> GuideCondition::EnterGroup_26() {
    const Answer first = Group26();
    if (first != Answer::Wait) co_return first == Answer::True;
    // The view is fetched again after the test. If it is gone, or closes before it is built, the
    // answer is false and the group does not start.
    co_return co_await Built(W().MainView());
}

}  // namespace App::Runtime::Tutorial
