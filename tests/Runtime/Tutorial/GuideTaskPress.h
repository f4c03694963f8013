#pragma once
#include "Vell/Math/Vector2.h"

namespace App::Runtime::Tutorial::Test {

// Holds the primary button down at a screen point, or lets it go. Apart from
// the tests so that the platform's input header stays out of the screens'.
void HoldPrimary(Vell::Vector2 at, bool held);

}  // namespace App::Runtime::Tutorial::Test
