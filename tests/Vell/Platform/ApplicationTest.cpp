/*
 * Exercises the application-wide services: quitting, focus and pause, recorded engine settings,
 * screen, device info, clock and data folder. Probe behaviours write each callback they get into
 * the shared Trace, so tests compare its lines to see who was told what and in which order. Much
 * of this state is static, so tests set it through the same calls the engine offers and read it
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/DeviceInfo.h"
#include "Vell/Platform/EngineSettings.h"
#include "Vell/Platform/Files.h"
#include "Vell/Platform/Prefs.h"
#include "Vell/Platform/Screen.h"
#include "tests/Support/EngineTest.h"
#include "tests/Vell/Core/Probe.h"

namespace Vell {
namespace {

using Test::MakeProbe;
using Test::Trace;
using Lines = std::vector<std::string>;

class ApplicationTest : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The trace is shared by all probes, so lines left from before must go before a test
        // compares it whole.
        Trace().clear();
    }
};

TEST_F(ApplicationTest, QuitNotifiesEnabledBehavioursSavesPrefsAndStopsTheLoop) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vell-app-" + std::to_string(::getpid()));
    Prefs::SetInstance(Prefs::Open(dir / "prefs.json"));
    // Save is not called in this test, so the 5 found on disk at the end was written by Quit.
    Prefs::Instance().SetInt("x", 5);
    MakeProbe("On");
    MakeProbe("Off")->enabled(false);
    // Throws from its quit callback to show that one failing behaviour does not keep the event,
    // the save or the stop from happening.
    MakeProbe("Bad", {},
              {{"OnApplicationQuit", [](Vell::Test::Probe&) { throw std::runtime_error("quit failed"); }}});
    int quitting = 0;
    Application::quitting().Add([&] { ++quitting; });
    // Drops whatever the probes recorded while being created, leaving only the quit callbacks.
    Trace().clear();

    Application::Quit();
    // The second call must change nothing: the trace holds one line per enabled probe and the
    // event has fired once.
    Application::Quit();
    EXPECT_EQ(Trace(), (Lines{"On:OnApplicationQuit", "Bad:OnApplicationQuit"}));
    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(Engine::QuitRequested());
    EXPECT_FALSE(Application::isPlaying());
    EXPECT_EQ(Prefs::Open(dir / "prefs.json")->GetInt("x"), 5);
    std::filesystem::remove_all(dir);
}

TEST_F(ApplicationTest, FocusAndPauseReachBehavioursOncePerChange) {
    MakeProbe("P");
    std::vector<bool> paused;
    Application::pauseChanged().Add([&](bool p) { paused.push_back(p); });
    Trace().clear();
    Application::SetFocus(false);
    // Repeats the state already set, so it must add no line to the trace; five calls give four
    // lines.
    Application::SetFocus(false);
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::SetFocus(true);
    // Pausing while out of focus is reported by itself: the two states are tracked apart, and
    // neither change triggers the other's callback.
    EXPECT_EQ(Trace(), (Lines{"P:Focus:false", "P:Pause:true", "P:Pause:false", "P:Focus:true"}));
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationTest, SettingsAreRecordedInOrder) {
    EngineSettings::runInBackground(true);
    EngineSettings::sleepTimeout(EngineSettings::kNeverSleep);
    EngineSettings::multiTouchEnabled(false);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    EngineSettings::autorotateToLandscapeLeft(false);
    EngineSettings::targetFrameRate(30);
    EngineSettings::UnloadUnusedAssets();
    EngineSettings::CollectGarbage();
    using E = EngineSettings::Entry;
    // Values are recorded as text: booleans as words, the orientation as its enum number, and
    // actions without a value as an empty string. The order is the order of the calls.
    EXPECT_EQ(EngineSettings::Recorded(), (std::vector<E>{{"Application.runInBackground", "true"},
                                                          {"Screen.sleepTimeout", "-1"},
                                                          {"Input.multiTouchEnabled", "false"},
                                                          {"Screen.orientation", "5"},
                                                          {"Screen.autorotateToLandscapeLeft", "false"},
                                                          {"Application.targetFrameRate", "30"},
                                                          {"Resources.UnloadUnusedAssets", ""},
                                                          {"GC.Collect", ""}}));
    // Setting the frame rate is not just recorded; it also reaches the field in Time.
    EXPECT_EQ(Time::targetFrameRate, 30);
    EXPECT_FALSE(EngineSettings::multiTouchEnabled());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
}

TEST_F(ApplicationTest, ScreenDeviceAndClockAreSettableForTests) {
    Screen::SetSafeArea({0, 100, 1080, 1700});
    Screen::SetSize(750, 1334);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 750, 1334));  // a new size resets it
    Screen::SetSafeArea({0, 68, 750, 1200});
    EXPECT_EQ(Screen::safeArea().y, 68.0f);

    auto fake = std::make_unique<FakeDeviceInfo>();
    // The fake is filled in before the move, since the pointer is empty once SetCurrent has taken
    // it.
    fake->uniqueIdentifier = "abc";
    fake->model = "Phone 9";
    DeviceInfo::SetCurrent(std::move(fake));
    EXPECT_EQ(DeviceInfo::Current().deviceUniqueIdentifier(), "abc");
    EXPECT_EQ(DeviceInfo::Current().deviceModel(), "Phone 9");
    // Host gives the real machine's info even while a fake is current; its id varies, so only its
    // presence is checked.
    EXPECT_FALSE(DeviceInfo::Host()->deviceUniqueIdentifier().empty());

    // Pinning first makes exact comparison possible: 1,700,000,000,000 ms plus 1500 ms is
    // 1,700,000,001,500 ms, or 1,700,000,001.5 s.
    DeviceClock::PinUnixMilliseconds(1'700'000'000'000);
    DeviceClock::Advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(DeviceClock::UnixMilliseconds(), 1'700'000'001'500);
    EXPECT_DOUBLE_EQ(DeviceClock::UnixSeconds(), 1'700'000'001.5);

    const auto data = Files::persistentDataPath();
    EXPECT_EQ(Application::persistentDataPath(), data);
    EXPECT_NE(data.string().find("vell-test-"), std::string::npos);  // never the player's folder in a test
}

}  // namespace
}  // namespace Vell
