#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The card and first-charge screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> CardParamFor(const std::string& viewName);

}  // namespace ScreenTour
