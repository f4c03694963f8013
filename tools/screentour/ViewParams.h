#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The parameter the tour opens a screen with: the one its table row gives
// (what a player would see it opened with), else the screen's defaults;
// null for a screen that takes none.
std::shared_ptr<Oru::Core::UI::UIViewParam> ParamFor(const std::string& viewName);

// Frames of 1/60 s between opening a screen and taking its picture: long
// enough for its opening animation.
int SettleFramesFor(const std::string& viewName);

}  // namespace ScreenTour
