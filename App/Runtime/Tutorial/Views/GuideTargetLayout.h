#pragma once
#include "Vell/Core/Transform.h"

namespace App::Runtime::Tutorial {

// Lays out now the layout groups that place a guide's target. A list refilled
// this frame (a level-up pick's cards) is laid out only at the late update,
// so until then its new rows stand where the template stood, and a finger put
// there would point at another row than the one the hole lights.
void SettleLayoutAbove(const Vell::Ref<Vell::Transform>& target);

}  // namespace App::Runtime::Tutorial
