#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The wish box's screens, over the box the play server opens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> WishBoxParamFor(const std::string& viewName);

}  // namespace ScreenTour
