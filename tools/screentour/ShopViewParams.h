#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The shop's screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> ShopParamFor(const std::string& viewName);

}  // namespace ScreenTour
