#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The artifact dungeon's screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> ArtifactDungeonParamFor(const std::string& viewName);

}  // namespace ScreenTour
