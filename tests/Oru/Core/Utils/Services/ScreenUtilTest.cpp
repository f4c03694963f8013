/*
 * Checks that the screen queries hand back the size and safe area set on the device.
 */
#include <gtest/gtest.h>

#include "Oru/Core/Utils/Services/ScreenUtil.h"
#include "Vell/Platform/Screen.h"
#include "tests/Support/EngineTest.h"

namespace {

using Oru::Core::Utils::ScreenUtil;

class ScreenQueries : public Vell::Test::EngineTest {};

TEST_F(ScreenQueries, ReadTheDevicesSizeAndSafeArea) {
    Vell::Screen::SetSize(1080, 2280);
    // Starts at 120 and ends at 120 + 2040 = 2160, which leaves 120 free at each end of the 2280
    // height.
    Vell::Screen::SetSafeArea(Vell::Rect(0, 120, 1080, 2040));
    EXPECT_EQ(ScreenUtil::RealScreenWidth(), 1080);
    EXPECT_EQ(ScreenUtil::RealScreenHeight(), 2280);
    EXPECT_EQ(ScreenUtil::SafeArea(), Vell::Rect(0, 120, 1080, 2040));
}

}  // namespace
