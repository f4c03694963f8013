#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The battle screens over a battle standing still: null for a screen that
// is not one of them.
std::shared_ptr<Oru::Core::UI::UIViewParam> BattleParamFor(const std::string& viewName);

}  // namespace ScreenTour
