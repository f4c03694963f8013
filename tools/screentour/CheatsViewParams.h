#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The cheat pick, its popups and the skill tips over a run standing still:
// null for a screen that is not one of them.
std::shared_ptr<Oru::Core::UI::UIViewParam> CheatsParamFor(const std::string& viewName);
bool IsCheatsScreen(const std::string& viewName);

}  // namespace ScreenTour
