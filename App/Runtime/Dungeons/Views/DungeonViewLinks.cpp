/*
 * Supplies the links by which the dungeon screens reach the arena and the heroes. Each link looks
 * its query up when called, so one registered after the links were filled is still found.
 */
#include "App/Runtime/Dungeons/Views/DungeonViewLinks.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"

namespace App::Runtime::Dungeons {
namespace {

template <class TQueries>
TQueries* Utility() {
    return GameArchitecture::Interface().GetUtility<TQueries>();
}

// OpenView is left untouched, which lets OpenDungeonScreen use the view manager by default.
void Fill(DungeonViewLinks& links) {
    links.OpenLeaderboard = [](std::int32_t type) {
        if (auto* arena = Utility<Common::IArenaOpener>()) arena->OpenLeaderboard(type);
    };
    links.ShowBattleHero = [](const Vell::Ref<Vell::Transform>& root) {
        auto* heroes = Utility<Common::IHeroModelDisplay>();
        return heroes && heroes->LoadBattleHero(root);
    };
}

}  // namespace

DungeonViewLinks& DungeonViewLinks::Instance() {
    // Calling InstallDungeonLinks here would re-enter Instance while this static is still being
    // initialised.
    static DungeonViewLinks links = [] {
        DungeonViewLinks made;
        Fill(made);
        return made;
    }();
    return links;
}

void InstallDungeonLinks() {
    Fill(DungeonViewLinks::Instance());
}

}  // namespace App::Runtime::Dungeons
