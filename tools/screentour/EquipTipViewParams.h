#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The equipment tip, the jewel screens and the wash tab over the tour
// player's worn weapon: null for a screen that is not one of them.
std::shared_ptr<Oru::Core::UI::UIViewParam> EquipTipParamFor(const std::string& viewName);

}  // namespace ScreenTour
