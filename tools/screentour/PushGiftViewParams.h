#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The push-gift screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> PushGiftParamFor(const std::string& viewName);

}  // namespace ScreenTour
