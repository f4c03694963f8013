#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The growth-card screen; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> GrowthCardParamFor(const std::string& viewName);

}  // namespace ScreenTour
