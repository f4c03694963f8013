#pragma once
#include "Oru/Core/UI/UIController.h"
#include "Oru/Core/UI/UIViewOf.h"

namespace App::Runtime::Common {

class CommonViewController : public Oru::Core::UI::UIControllerOf<CommonViewController> {};

// The common frame: its asset carries the bottom tab bar and a top currency
// bar; the screen itself has no logic.
class CommonView : public Oru::Core::UI::UIViewOf<CommonViewController> {};

}  // namespace App::Runtime::Common
