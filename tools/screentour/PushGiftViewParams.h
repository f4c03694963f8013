#pragma once
#include <memory>
#include <string>

#include "Oru/Core/UI/UIViewParam.h"

namespace ScreenTour {

// The push-gift screens; none for another screen.
std::shared_ptr<Oru::Core::UI::UIViewParam> PushGiftParamFor(const std::string& viewName);

// Keeps the offers the login pushes from popping up over the pages (and takes
// down one already up); the popup's own page opens it by itself.
void HoldPushedOffers();

}  // namespace ScreenTour
