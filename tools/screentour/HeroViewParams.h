#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The hero popups over a hero of the shipped catalogue with two exclusive
// skills: null for a screen that is not one of them.
std::shared_ptr<Oru::Core::UI::UIViewParam> HeroParamFor(const std::string& viewName);

}  // namespace ScreenTour
