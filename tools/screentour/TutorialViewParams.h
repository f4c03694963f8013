#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The tutorial overlay's page: a tour-only guide group, added to the design
// data for the page, whose step shows the dialogue, the character, the tips
// box and the finger over a hole on the main screen; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> TutorialParamFor(const std::string& viewName);

}  // namespace ScreenTour
