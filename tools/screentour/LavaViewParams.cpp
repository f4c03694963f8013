#include "tools/screentour/LavaViewParams.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"

namespace ScreenTour {

std::shared_ptr<Oru::Core::UI::UIViewParam> LavaParamFor(const std::string& viewName) {
    if (viewName != "LavaSecretDungeonView" && viewName != "LavaSecretRewardView" &&
        viewName != "LavaSecretDungeonGrowthFundView")
        return nullptr;
    // Two floors passed, the first floor's reward and fund node taken: every row state shows.
    if (auto* lava = App::Runtime::GameArchitecture::Interface()
                         .GetModel<App::Runtime::Dungeons::LavaSecretDungeonModel>()) {
        lava->PassHighestLevel = 2;
        lava->CurrLevel = 3;
        lava->ReceivedRewards = {1};
        lava->GrowthFundRewardState = {{1, 1}};
    }
    return std::make_shared<Oru::Core::UI::UIViewParam>();
}

}  // namespace ScreenTour
