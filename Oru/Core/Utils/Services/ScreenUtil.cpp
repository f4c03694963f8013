#include "Oru/Core/Utils/Services/ScreenUtil.h"

#include "Vell/Platform/Screen.h"

namespace Oru::Core::Utils {

Vell::Rect ScreenUtil::SafeArea() {
    return Vell::Screen::safeArea();
}
int ScreenUtil::RealScreenWidth() {
    return Vell::Screen::width();
}
int ScreenUtil::RealScreenHeight() {
    return Vell::Screen::height();
}

}  // namespace Oru::Core::Utils
