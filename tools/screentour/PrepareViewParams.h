#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The pre-battle preparation's screens, over a prepared artifact dungeon level; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> PrepareParamFor(const std::string& viewName);

}  // namespace ScreenTour
