#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The forge screens on the tour player's first worn piece: null for a screen
// that is not one of them.
std::shared_ptr<Oru::Core::UI::UIViewParam> EquipForgParamFor(const std::string& viewName);

}  // namespace ScreenTour
