/*
 * Runs the scripts behind tutorial steps, reached by name through a fixed table. Find turns a name
 * into an action, and the action expects that same name as its key, which GetCfg uses to fetch its
 * parameters. Six actions replace the shop's or the level-up's offer list and refill the view if
 * it is up; the others grant step rewards, scroll the lottery list or start a battle. Game state
 * is reached through GuideWorld::Current(), so nothing is kept here between calls.
 */
#include "App/Runtime/Tutorial/GuideStepAction.h"

#include <array>
#include <cstdlib>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/TutorialRewardApi.h"
#include "App/Runtime/Tutorial/GuideWorld.h"
#include "Vell/Async/Waits.h"
#include "Vell/UI/ScrollRect.h"

namespace App::Runtime::Tutorial {
namespace {

using ViewPtr = GuideWorld::ViewPtr;

// Path below the safe area. GuideTaskNextAction::kPetBoxPath holds the same text, so a change of
// layout has to reach both.
constexpr const char* kLotteryList = "ShopView/ContentBg/Content/ChouKaView/BoxGroup";

// Polled once per frame until the screen has finished building or is gone.
Vell::Task<bool> Built(std::weak_ptr<Oru::Core::UI::UIView> weak) {
    // An expired pointer ends the wait too; without that, a screen destroyed while building would
    // be polled forever.
    auto built = [weak] {
        const auto v = weak.lock();
        return !v || v->IsInitialized;
    };
    co_await Vell::WaitUntil(built);
    co_return weak.lock() != nullptr;
}

// The offer list is replaced before the view is looked for, so it is stored even when no shop view
// is found; an empty Params empties it. A missing row changes nothing.
Vell::Task<void> ShopSkills(std::string key) {
    const cfg::GuideStepActionCfg* row = GuideStepAction::GetCfg(key);
    if (!row) co_return;
    GuideWorld& w = GuideWorld::Current();
    if (auto* skills = w.ShopSkills()) skills->assign(row->Params.begin(), row->Params.end());
    const ViewPtr shop = w.BattleShopView();
    if (!shop) co_return;
    if (!co_await Built(shop)) co_return;
    // The world is fetched again because the wait may span many frames, and w might no longer be
    // the current one.
    GuideWorld::Current().RefillShopSkills(shop);
}

// Same order as ShopSkills, on the cheat list and the level-up view: store first, then wait, then
// refill.
Vell::Task<void> LevelupCheats(std::string key) {
    const cfg::GuideStepActionCfg* row = GuideStepAction::GetCfg(key);
    if (!row) co_return;
    GuideWorld& w = GuideWorld::Current();
    if (auto* cheats = w.ShopCheats()) cheats->assign(row->Params.begin(), row->Params.end());
    const ViewPtr levelup = w.BattleLevelupView();
    if (!levelup) co_return;
    if (!co_await Built(levelup)) co_return;
    GuideWorld::Current().RefillLevelupCheats(levelup);
}

// The step number of an action's name, "Action_9001_Enter" giving 9001.
std::int32_t StepOf(const std::string& key) {
    constexpr std::string_view prefix = "Action_";
    if (key.compare(0, prefix.size(), prefix) != 0) return 0;
    // strtol stops at the first non-digit, here the underscore before Enter; a name with no digits
    // after the prefix gives 0, as a foreign prefix does.
    return static_cast<std::int32_t>(std::strtol(key.c_str() + prefix.size(), nullptr, 10));
}

// The count is kept by hand: one entry too many fails to compile, while one too few leaves a blank
// entry with a null function at the end.
constexpr std::array<GuideStepAction::Entry, 10> kActions = {{
    {"Action_1002_Enter", &GuideStepAction::Action_1002_Enter},
    {"Action_1003_Enter", &GuideStepAction::Action_1003_Enter},
    {"Action_2001_Enter", &GuideStepAction::Action_2001_Enter},
    {"Action_3001_Enter", &GuideStepAction::Action_3001_Enter},
    {"Action_4001_Enter", &GuideStepAction::Action_4001_Enter},
    {"Action_5001_Enter", &GuideStepAction::Action_5001_Enter},
    {"Action_9001_Enter", &GuideStepAction::Action_9001_Enter},
    {"Action_6001_Enter", &GuideStepAction::Action_6001_Enter},
    {"Action_13002_Enter", &GuideStepAction::Action_13002_Enter},
    {"Action_1004_Enter", &GuideStepAction::Action_1004_Enter},
}};

}  // namespace

std::span<const GuideStepAction::Entry> GuideStepAction::Registry() {
    return kActions;
}

const GuideStepAction::Entry* GuideStepAction::Find(std::string_view name) {
    for (const Entry& e : kActions)
        if (e.name == name) return &e;
    return nullptr;
}

// Null when the tables are not loaded or hold no such row, so callers must test it.
const cfg::GuideStepActionCfg* GuideStepAction::GetCfg(const std::string& key) {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::GuideStepAction* table = tables ? tables->GuideStepAction() : nullptr;
    return table ? table->GetOrDefault(key) : nullptr;
}

Vell::Task<void> GuideStepAction::Action_1002_Enter(std::string key) {
    return ShopSkills(std::move(key));
}
Vell::Task<void> GuideStepAction::Action_1003_Enter(std::string key) {
    return ShopSkills(std::move(key));
}
Vell::Task<void> GuideStepAction::Action_2001_Enter(std::string key) {
    return LevelupCheats(std::move(key));
}
Vell::Task<void> GuideStepAction::Action_3001_Enter(std::string key) {
    return LevelupCheats(std::move(key));
}
Vell::Task<void> GuideStepAction::Action_4001_Enter(std::string key) {
    return LevelupCheats(std::move(key));
}
Vell::Task<void> GuideStepAction::Action_5001_Enter(std::string key) {
    return LevelupCheats(std::move(key));
}

Vell::Task<void> GuideStepAction::Action_9001_Enter(std::string key) {
    const std::int32_t step = StepOf(key);
    // One grant per cost entry with a count of at least 1: counts of 0 and 3 send a single call,
    // for 3 of the second id.
    for (const auto& [id, count] : GuideWorld::Current().NextHeroLevelCost())
        if (count >= 1) Common::TutorialRewardApi::Instance().GrantStepReward(step, id, count);
    co_await Vell::NextFrame();
}

Vell::Task<void> GuideStepAction::Action_6001_Enter(std::string key) {
    const cfg::GuideStepActionCfg* row = GetCfg(key);
    // The first parameter takes the id's place in the grant, with a count of 1; further ones are
    // ignored.
    if (row && !row->Params.empty())
        Common::TutorialRewardApi::Instance().GrantStepReward(StepOf(key), row->Params[0], 1);
    co_await Vell::NextFrame();
}

Vell::Task<void> GuideStepAction::Action_13002_Enter(std::string key) {
    (void)key;
    auto open = [] { return GuideWorld::Current().LotteryView() != nullptr; };
    // No time limit: the task stays pending until a lottery view exists.
    co_await Vell::WaitUntil(open);
    const Vell::Ref<Vell::Transform> root = GuideWorld::Current().SafeArea();
    if (!root.IsAlive()) co_return;
    const Vell::Ref<Vell::Transform> list = root->Find(kLotteryList);
    if (!list.IsAlive()) co_return;
    if (const auto scroll = list->gameObject()->GetComponent<Vell::ScrollRect>(); scroll.IsAlive())
        scroll->normalizedPosition(Vell::Vector2(0, 0));
}

Vell::Task<void> GuideStepAction::Action_1004_Enter(std::string key) {
    (void)key;
    GuideWorld::Current().StartChapterBattle(1);
    co_return;
}

}  // namespace App::Runtime::Tutorial
