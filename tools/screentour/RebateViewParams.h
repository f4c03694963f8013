#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The recharge rebate's and the everyday gift's screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> RebateParamFor(const std::string& viewName);

}  // namespace ScreenTour
