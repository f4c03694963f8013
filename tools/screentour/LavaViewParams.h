#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The dungeon hub's and the lava dungeon's screens; none for another screen.
// They take no parameter: the lava state they show is set here instead.
std::shared_ptr<Oru::Core::UI::UIViewParam> LavaParamFor(const std::string& viewName);

}  // namespace ScreenTour
