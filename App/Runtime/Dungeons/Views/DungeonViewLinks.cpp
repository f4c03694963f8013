#include "App/Runtime/Game/DungeonLinks.h"

#include <memory>
#include <utility>

#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Arena/LeaderboardModel.h"
#include "App/Runtime/Arena/Views/LeaderboardView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Dungeons/Views/DungeonViewLinks.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "App/Runtime/Heroes/HeroSystem.h"

namespace App::Runtime::Game {

void InstallDungeonLinks() {
    auto& links = Dungeons::DungeonViewLinks::Instance();
    links.OpenArenaView = [] {
        auto* arena = GameArchitecture::Interface().GetSystem<Arena::ArenaSystem>();
        return arena && arena->OpenArenaView();
    };
    links.OpenLeaderboard = [](std::int32_t type) {
        Arena::LeaderboardView::Open(static_cast<Arena::LeaderboardType>(type));
    };
    links.ShowBattleHero = [](const Vell::Ref<Vell::Transform>& root) {
        auto* heroes = GameArchitecture::Interface().GetSystem<Heroes::HeroSystem>();
        if (!root.IsAlive() || !heroes) return false;
        std::shared_ptr<Heroes::HeroAnimationData> look = heroes->GetBattleHeroAnimationData();
        if (!look) return false;
        const Vell::Ref<Vell::GameObject> node = root->gameObject();
        Vell::Ref<Heroes::HeroAnimationCtrl> ctrl = node->GetComponent<Heroes::HeroAnimationCtrl>();
        if (!ctrl.IsSet()) ctrl = node->AddComponent<Heroes::HeroAnimationCtrl>();
        ctrl->LoadRes(std::move(look), false, Heroes::HeroAnimationCtrl::UILayer::UIFloating);
        return true;
    };
}

}  // namespace App::Runtime::Game
