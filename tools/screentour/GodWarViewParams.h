#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The god-war tower's screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> GodWarParamFor(const std::string& viewName);

}  // namespace ScreenTour
