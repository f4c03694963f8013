#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The seven-day login's and the seven-day celebration's screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> SevenDayParamFor(const std::string& viewName);

}  // namespace ScreenTour
