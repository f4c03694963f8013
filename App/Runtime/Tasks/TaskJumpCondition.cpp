/*
 * Maps jump names to coroutines that bring the player from a task to another screen. Jumps lists
 * the fixed ones as data and Run plays one entry: checks first, then closing screens, then the tab
 * switch, then the steps. JumpToArtifactDungeon follows the same order by hand, with its target
 * taken from a table row. Both leave the waiting, opening and pressing to RunSteps, and Registry
 * hands both kinds out under the names by which TaskSystem looks them up. Checks come before any
 * closing, so a refused jump leaves the screens as they were.
 */
#include "App/Runtime/Tasks/TaskJumpCondition.h"

#include <optional>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Tasks {
namespace {

using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewRegistry;

// What an operation does once its checks have passed, after the tab switch.
struct Step {
    // WaitTop waits until the view is the uppermost one below the common frame, WaitOpen only
    // until it is open. Open starts an opening without waiting for it, and Press invokes the
    // button at path under an open view.
    enum class Kind { WaitTop, WaitOpen, Open, Press } kind = Kind::WaitOpen;
    const char* view = nullptr;
    // Read only by Press. Like view, it is a bare pointer, so the text must live until the steps
    // have run.
    const char* path = nullptr;
};

struct Jump {
    const char* name;
    // Gives the jump up without a toast when CommonView is not open.
    bool frameCheck = false;
    std::int32_t unlockId = 0;  // 0: no unlock check
    const char* toast = nullptr;
    std::optional<Common::ViewType> tab = std::nullopt;
    cfg::ShopTagType shopTag = cfg::ShopTagType::ChouKa;
    std::vector<Step> then = {};
    bool closesTaskView = false;
};

using K = Step::Kind;
using V = Common::ViewType;

// Steps run after the tab switch, so a list starts by waiting for a screen. JumpToHeroUpStar, for
// one, waits for EquipView on top, opens HeroMainView, waits until it is open, and only then
// presses Tag2; without the second wait the press could find no screen and fail.
std::vector<Jump> Jumps() {
    const std::vector<Step> dungeon = {{K::WaitOpen, "DungeonView"}};
    const auto pressUnderDungeon = [&](const char* path) {
        std::vector<Step> s = dungeon;
        s.push_back({K::Press, "DungeonView", path});
        return s;
    };
    // Extends the plain arena jump with a wait, so this jump ends only once ArenaView is open.
    std::vector<Step> arenaRevenge = pressUnderDungeon("Root/ArenaTitle");
    arenaRevenge.push_back({K::WaitOpen, "ArenaView"});
    return {
        {.name = "JumpToMain"},
        {.name = "JumpToChouKa", .tab = V::Shop, .shopTag = cfg::ShopTagType::ChouKa, .closesTaskView = true},
        {.name = "JumpToShopRes", .tab = V::Shop, .shopTag = cfg::ShopTagType::Res},
        {.name = "JumpToCheats", .tab = V::Cheats},
        {.name = "JumpToEquip",
         .frameCheck = true,
         .unlockId = 2,
         .toast = "装备未开启，无法跳转",
         .tab = V::Hero},
        {.name = "JumpToPet",
         .frameCheck = true,
         .unlockId = 16,
         .toast = "宠物未开启，无法跳转",
         .tab = V::Hero,
         .then = {{K::WaitTop, "EquipView"}, {K::Open, "PetView"}}},
        {.name = "JumpToHero",
         .frameCheck = true,
         .unlockId = 15,
         .toast = "英雄未开启，无法跳转",
         .tab = V::Hero,
         .then = {{K::WaitTop, "EquipView"}, {K::Open, "HeroMainView"}, {K::WaitOpen, "HeroMainView"}}},
        {.name = "JumpToHeroUpStar",
         .frameCheck = true,
         .unlockId = 15,
         .toast = "英雄未开启，无法跳转",
         .tab = V::Hero,
         .then = {{K::WaitTop, "EquipView"},
                  {K::Open, "HeroMainView"},
                  {K::WaitOpen, "HeroMainView"},
                  {K::Press, "HeroMainView", "CommonViewBackButton/Tags/Tag2"}}},
        {.name = "JumpToGodWarDungeon",
         .frameCheck = true,
         .unlockId = 22,
         .toast = "武神塔未开启，无法跳转",
         .tab = V::Dungeon,
         .then = pressUnderDungeon("Root/GodWarTitle")},
        {.name = "JumpToLavaSecretDungeon",
         .frameCheck = true,
         .unlockId = 26,
         .toast = "熔火秘境未开启，无法跳转",
         .tab = V::Dungeon,
         .then = pressUnderDungeon("Root/LavaSecretTitle")},
        {.name = "JumpToVein",
         .frameCheck = true,
         .unlockId = 23,
         .toast = "经脉未开启，无法跳转",
         .tab = V::Hero,
         .then = {{K::WaitOpen, "EquipView"}, {K::Open, "VeinView"}}},
        {.name = "JumpToPubicRegion",
         .frameCheck = true,
         .unlockId = 23,
         .toast = "经脉未开启，无法跳转",
         .tab = V::Hero,
         .then = {{K::WaitOpen, "EquipView"},
                  {K::Open, "VeinView"},
                  {K::WaitOpen, "VeinView"},
                  {K::Open, "PubicRegionView"}}},
        {.name = "JumpToArena",
         .frameCheck = true,
         .unlockId = 20,
         .toast = "演武场未开启，无法跳转",
         .tab = V::Dungeon,
         .then = pressUnderDungeon("Root/ArenaTitle")},
        {.name = "JumpToArenaRevenge",
         .frameCheck = true,
         .unlockId = 20,
         .toast = "演武场未开启，无法跳转",
         .tab = V::Dungeon,
         .then = arenaRevenge},
    };
}

// The open screen of that name; null while it is not open or not built.
Oru::Core::UI::ViewPtr OpenScreen(const char* name) {
    const UIViewRegistry::Entry* entry = UIViewRegistry::FindByName(name);
    return entry ? UIManager::Instance()->GetSingletonView(entry->type) : nullptr;
}

// Only sends the event; the tab's screen may not be open yet on return, hence the wait steps that
// follow.
void SwitchTab(V view, cfg::ShopTagType tag) {
    Common::CommonButtonViewChangeEvent e;
    e.ViewType = view;
    e.ShopTagType = tag;
    GameArchitecture::Interface().SendEvent(e);
}

// Runs the steps in order; false when one cannot be done.
Vell::Task<bool> RunSteps(std::vector<Step> steps) {
    for (const Step& step : steps) {
        const std::string view = step.view;
        const UIViewRegistry::Entry* entry = UIViewRegistry::FindByName(view);
        if (entry == nullptr) {
            // A screen this build does not have would be waited for forever.
            Vell::Log::Warning("task jump: no screen " + view);
            co_return false;
        }
        switch (step.kind) {
            case K::WaitTop: {
                // The common frame sorts above the tab's screens, so the top screen is the first below it.
                const std::function<bool()> onTop = [view] {
                    // Only the first view that is set and is not CommonView decides; with just the
                    // frame open the answer is false and the wait goes on.
                    for (const Oru::Core::UI::ViewPtr& v : UIManager::Instance()->_sortedViews)
                        if (v && v->Name != "CommonView") return v->Name == view;
                    return false;
                };
                co_await Vell::WaitUntil(onTop);
                break;
            }
            case K::WaitOpen: {
                const std::function<bool()> open = [view] { return OpenScreen(view.c_str()) != nullptr; };
                co_await Vell::WaitUntil(open);
                break;
            }
            case K::Open:
                // Not awaited, so a later step that needs the screen must be preceded by a
                // WaitOpen for it.
                UIManager::Instance()->OpenView(entry->type).Forget();
                break;
            case K::Press: {
                // The screen, its object, the node and the button are each checked, and a gap at
                // any point ends in the same error below; a Press therefore does not wait for a
                // missing screen.
                const auto screen = OpenScreen(view.c_str());
                const auto node = screen && screen->ViewObject.IsAlive()
                                      ? screen->ViewObject->transform()->Find(step.path)
                                      : Vell::Ref<Vell::Transform>();
                const auto button =
                    node.IsSet() ? node->GetComponent<Vell::Button>() : Vell::Ref<Vell::Button>();
                if (!button.IsSet()) {
                    Vell::Log::Error("task jump: no button " + std::string(step.path) + " under " + view);
                    co_return false;
                }
                // Invokes the button's own click event, so the jump runs whatever is attached to
                // that button.
                button->onClick.Invoke();
                break;
            }
        }
    }
    co_return true;
}

Vell::Task<void> Run(Jump jump, std::function<void()> close) {
    if (jump.frameCheck && !UIManager::Instance()->GetSingletonView<Common::CommonView>()) co_return;
    // An unlockId of 0 skips this check; JumpToPet, for instance, stops here with its toast while
    // function 16 is locked.
    if (jump.unlockId > 0 && !Common::StaticHelper::IsUnlockFunction(jump.unlockId)) {
        Common::StaticHelper::ShowToast(jump.toast);
        co_return;
    }
    if (jump.closesTaskView)
        if (const auto* task = UIViewRegistry::FindByName("TaskView"))
            if (UIManager::Instance()->GetSingletonView(task->type))
                UIManager::Instance()->CloseView(task->type);
    // Past this point the jump can no longer be refused by a check, only cut short by a failing
    // step.
    if (close) close();
    if (jump.tab) SwitchTab(*jump.tab, jump.shopTag);
    co_await RunSteps(std::move(jump.then));
}

// The table supplies the dungeon's name for the toast, so an id without a row ends the jump
// silently. A missing query utility counts as locked.
Vell::Task<void> JumpToArtifactDungeon(std::int32_t dungeonId, std::function<void()> close) {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const cfg::ArtifactDungeonCfg* row =
        tables && tables->ArtifactDungeon() ? tables->ArtifactDungeon()->GetOrDefault(dungeonId) : nullptr;
    if (row == nullptr) co_return;
    const auto* dungeons = GameArchitecture::Interface().GetUtility<Common::IArtifactDungeonQueries>();
    if (dungeons == nullptr || !dungeons->DungeonIsUnlock(dungeonId)) {
        Common::StaticHelper::ShowToast(std::string(row->Name) + "副本未开启，无法跳转");
        co_return;
    }
    if (close) close();
    SwitchTab(V::Dungeon, cfg::ShopTagType::ChouKa);
    // Named first: GCC 12 cannot keep a braced list inside co_await.
    std::vector<Step> toDungeon = {{K::WaitOpen, "DungeonView"},
                                   {K::Press, "DungeonView", "Root/ArtifactTitle"},
                                   {K::WaitOpen, "ArtifactDungeonView"}};
    if (!co_await RunSteps(std::move(toDungeon))) co_return;
    const std::string entry = "ArtifactDungeonScrollView/Viewport/Content/" + std::to_string(dungeonId);
    // The step points into entry, which stays alive in this coroutine's frame until RunSteps has
    // finished. Dungeon 1002 gives a path ending in Content/1002.
    std::vector<Step> press = {{K::Press, "ArtifactDungeonView", entry.c_str()}};
    co_await RunSteps(std::move(press));
}

}  // namespace

std::map<std::string, TaskSystem::JumpAction, std::less<>> TaskJumpCondition::Registry() {
    std::map<std::string, TaskSystem::JumpAction, std::less<>> out;
    for (Jump& jump : Jumps()) {
        const std::string name = jump.name;
        // Run takes the jump by value, so each call gets its own copy and the stored entry can be
        // used again.
        out.emplace(name, [jump = std::move(jump)](std::function<void()> close) {
            return Run(jump, std::move(close));
        });
    }
    // Four fixed names carry their id: i = 2 registers JumpToArtifactDungeon2 for dungeon 1002.
    for (std::int32_t i = 1; i <= 4; ++i)
        out.emplace("JumpToArtifactDungeon" + std::to_string(i),
                    [id = 1000 + i](std::function<void()> close) {
                        return JumpToArtifactDungeon(id, std::move(close));
                    });
    return out;
}

}  // namespace App::Runtime::Tasks
