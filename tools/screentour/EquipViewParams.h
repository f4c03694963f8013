#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The equipment popups over the prepared player's pieces: null for a screen
// that is not one of them.
std::shared_ptr<Oru::Core::UI::UIViewParam> EquipParamFor(const std::string& viewName);

}  // namespace ScreenTour
