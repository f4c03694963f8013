#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The guide-task finger overlay, as a tap on the bar opens the first task's guide.
std::shared_ptr<Oru::Core::UI::UIViewParam> GuideTaskParamFor(const std::string& viewName);

}  // namespace ScreenTour
