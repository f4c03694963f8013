/*
 * Changes state in many parts of the engine, calls Engine::ResetForTest once, and checks that each
 * of them is back at its starting value. Values that can differ between setups, such as the random
 * state and the screen width, are read first and compared afterwards. A last frame with a new
 * probe shows that the reset engine still runs.
 */
#include <gtest/gtest.h>

#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Time.h"
#include "Vell/Math/Random.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/DeviceInfo.h"
#include "Vell/Platform/EngineSettings.h"
#include "Vell/Platform/Prefs.h"
#include "Vell/Platform/Screen.h"
#include "tests/Support/EngineTest.h"
#include "tests/Vell/Core/Probe.h"

namespace Vell {
namespace {

using Test::MakeProbe;
using Test::Trace;

class ResetTest : public Test::EngineTest {};

TEST_F(ResetTest, ResetReturnsEveryEngineStateToItsStart) {
    // The state is read before the draw, because a draw moves it on. After the reset both must
    // come out the same again.
    const Random::State startRandom = Random::state();
    const float firstDraw = Random::value();
    const int screenWidth = Screen::width();

    SceneManager::AddScene("Level", [] { MakeProbe("InLevel"); });
    SceneManager::LoadScene("Level");
    Ref<Vell::Test::Probe> kept = MakeProbe("Kept");
    // Surviving scene loads doesn't mean surviving a reset; kept is expected to be dead below.
    Object::DontDestroyOnLoad(kept);
    Frames(3);
    Time::timeScale = 2.0f;
    Random::InitState(42);
    Prefs::Instance().SetInt("k", 1);
    Screen::SetSize(640, 480);
    DeviceClock::PinUnixMilliseconds(1000);
    EngineSettings::runInBackground(true);
    Application::version("9.9");
    Application::quitting().Add([] {});
    // Emptied right before the reset, so a line found afterwards could only come from a hook the
    // reset ran.
    Trace().clear();

    Engine::ResetForTest();

    // Objects are gone without their hooks: the code that made them is over.
    EXPECT_TRUE(Trace().empty());
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_TRUE(GameObject::All().empty());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_FALSE(SceneManager::HasScene("Level"));
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // Checked before the next draw, which would change the state.
    EXPECT_EQ(Random::state(), startRandom);
    EXPECT_EQ(Random::value(), firstDraw);
    EXPECT_FALSE(Prefs::Instance().HasKey("k"));
    EXPECT_FALSE(Prefs::Instance().file().has_value());
    EXPECT_EQ(Screen::width(), screenWidth);
    EXPECT_FALSE(DeviceClock::IsPinned());
    EXPECT_FALSE(EngineSettings::runInBackground());
    EXPECT_TRUE(EngineSettings::Recorded().empty());
    EXPECT_EQ(Application::version(), "1.0.0");
    EXPECT_TRUE(Application::quitting().empty());
    EXPECT_EQ(DeviceInfo::Current().deviceModel(), "TestDevice");

    // The frame loop still drives new objects: the engine's hooks survived.
    MakeProbe("Fresh");
    Frames(1);
    // LateUpdate is the last hook of a frame here, so finding it at the end means the frame ran
    // through.
    EXPECT_EQ(Trace().back(), "Fresh:LateUpdate");
}

}  // namespace
}  // namespace Vell
