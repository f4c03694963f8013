#include "tools/screentour/RebateViewParams.h"

#include <cmath>
#include <memory>
#include <string>

#include "App/Runtime/Commerce/EverydayGiftModel.h"
#include "App/Runtime/Commerce/RechargeRebatesModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace ScreenTour {

namespace Commerce = App::Runtime::Commerce;

std::shared_ptr<Oru::Core::UI::UIViewParam> RebateParamFor(const std::string& viewName) {
    auto& game = App::Runtime::GameArchitecture::Interface();
    if (viewName == "RechargeRebatesView") {
        // 128 yuan paid during the window, so the rebate shows real figures.
        if (auto* m = game.GetModel<Commerce::RechargeRebatesModel>())
            m->RechargeInfoDatas = {
                {128, static_cast<std::int64_t>(std::floor(Oru::Core::Utils::TimeUtil::CurrentUnixTime()))}};
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "EverydayGiftView") {
        // The middle gift bought today: one row shows it, the bundle's button is gone.
        if (auto* m = game.GetModel<Commerce::EverydayGiftModel>()) m->AlreadyBuyChildGift = {2};
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    return nullptr;
}

}  // namespace ScreenTour
