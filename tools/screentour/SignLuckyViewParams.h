#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The lucky sign's draw, task and welfare screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> SignLuckyParamFor(const std::string& viewName);

}  // namespace ScreenTour
