#include "App/Runtime/Game/GameInstall.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeindex>

#include "App/Runtime/Battle/Controllers/BattleDropRewardCtrl.h"
#include "App/Runtime/Battle/Controllers/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/Battle/Controllers/HurtStatisticsCtrl.h"
#include "App/Runtime/Battle/Modes/ProgressionHooks.h"
#include "App/Runtime/Battle/Screens/BattleScreens.h"
#include "App/Runtime/Battle/View/BattleScene.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/DeveloperViews.h"
#include "App/Runtime/Game/GMView.h"
#include "App/Runtime/Game/GameStart.h"
#include "App/Runtime/Game/WingHeroDisplay.h"

namespace App::Runtime::Game {

void InstallGame() {
    GameStart::RegisterScene();
    Progression::Hooks().makeBattleScene = &Battle::BattleScene::Create;
    Progression::Hooks().makeLevelUpPanel = [] {
        return std::make_unique<Battle::Controllers::BattleLevelUpPanelCtrl>();
    };
    Progression::Hooks().makeHurtStatistics = [] {
        return std::make_unique<Battle::Controllers::HurtStatisticsCtrl>();
    };
    Progression::Hooks().makeDropRewardCtrl = [] {
        return std::make_unique<Battle::Controllers::BattleDropRewardCtrl>();
    };
    // The damage numbers read as the rest of the game's numbers do.
    Battle::FFAllPopupText::Instance().LongFormat = [](std::int64_t value) {
        return Common::StaticHelper::LongFormat(value);
    };
    Battle::Screens::InstallBattleScreens();
    InstallWingHeroDisplay();
    Common::StaticHelper::InstallLinks();
#if ORU_DEV_TOOLS
    auto& developer = Common::DeveloperViews();
    if (std::find(developer.begin(), developer.end(), std::type_index(typeid(GMView))) == developer.end())
        developer.emplace_back(typeid(GMView));
#endif
}

}  // namespace App::Runtime::Game
