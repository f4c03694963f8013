#include "tools/screentour/CuriosaViewParams.h"

#include <memory>
#include <string>

#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/PlayerModel.h"

namespace ScreenTour {

std::shared_ptr<Oru::Core::UI::UIViewParam> CuriosaParamFor(const std::string& viewName) {
    auto& game = App::Runtime::GameArchitecture::Interface();
    auto* activities = game.GetModel<App::Runtime::Activities::OperationActivityModel>();
    if (viewName == "CuriosaView") {
        // Two days taken, the third today's: the marks and today's glow both show.
        if (activities) {
            activities->CuriosaData.CuriosaReceiveCount = 2;
            activities->CuriosaData.IsReceiveCuriosaReward = false;
        }
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "CuriosaExchangeView") return std::make_shared<Oru::Core::UI::UIViewParam>();
    if (viewName == "RechargeDayView") {
        // Three paid days, the first milestone claimed: a claimed, a claimable and an unreached row.
        if (auto* player = game.GetModel<App::Runtime::Progression::PlayerModel>())
            player->AccumulatedDayCount = 3;
        if (activities) {
            activities->RechargeDayData.ReceiveRechargeDayRewardCount = 0;
            activities->RechargeDayData.ReceiveRechargeDayRewardData = 1 << 1;
        }
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    return nullptr;
}

}  // namespace ScreenTour
