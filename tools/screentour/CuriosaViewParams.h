#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The curiosa's two screens and the recharge days; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> CuriosaParamFor(const std::string& viewName);

}  // namespace ScreenTour
