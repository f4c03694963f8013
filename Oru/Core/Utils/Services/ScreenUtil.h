#pragma once
#include "Vell/Math/Rect.h"

namespace Oru::Core::Utils {

// The device's screen as the framework reads it.
class ScreenUtil {
public:
    // In screen pixels, origin at the bottom left.
    static Vell::Rect SafeArea();
    static int RealScreenWidth();
    static int RealScreenHeight();
};

}  // namespace Oru::Core::Utils
