// The game's entry point: installs the dialogs, the start-up screens, the
// scenes and the desktop's native side, then starts at "Splash". It runs in a
// window when there is a display, to a PNG with --screenshot FILE (of the main
// screen, after the scripted taps, with --tap-through), or headless (the
// default where there is no display): for --frames N fixed steps, else in real
// time until the game scene's first screen is up. --help lists the flags.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "App/Main/GameFlags.h"
#include "App/Main/GameSetup.h"
#include "App/Main/ScriptedTaps.h"
#include "App/Main/WidgetReport.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Text/Escape.h"
#include "Vell/Core/Time.h"
#include "Vell/Sdl/SdlFrontEnd.h"

namespace {

// Where no player answers: stops at an alert nobody can answer, with its text.
bool StoppedAtAlert(const ScriptedTaps& taps) {
    const std::optional<std::string> alert = taps.BlockingAlert();
    if (alert)
        std::fprintf(stderr, "the run stopped at an alert nobody can answer: %s\n",
                     Vell::Text::EscapeBytes(*alert).c_str());
    return alert.has_value();
}

// Steps frames in real time, as the window would run, so the server's
// answers and the time-outs keep their pace, until the game scene's first
// screen is up; at most ten minutes. False when it stopped at an alert.
template <typename StepFrame>
bool TapIntoGame(ScriptedTaps& taps, StepFrame step) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    auto next = Clock::now();
    for (int i = 0; i < 36000 && !Vell::Engine::QuitRequested() && !GameSetup::InGame(); ++i) {
        step();
        taps.Update();
        if (StoppedAtAlert(taps)) return false;
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Progress lines reach a pipe as they happen.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    GameFlags flags;
    try {
        flags = GameFlags::Parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "oru-game: %s\n%s", e.what(), GameFlags::Usage());
        return 2;
    }
    if (flags.help) {
        std::fputs(GameFlags::Usage(), stdout);
        return 0;
    }
    try {
        // The shipped game teaches a new player; the tools and tests that share this set-up do not.
        GameSetup::InstallGame(/*enableGuide=*/true);

        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (flags.screenshot || (display && !flags.headless)) {
            Vell::SdlFrontEnd::Options options;
            options.title = "Oru";
            options.width = GameSetup::kWidth;
            options.height = GameSetup::kHeight;
            options.mode =
                flags.screenshot ? Vell::SdlFrontEnd::Mode::Offscreen : Vell::SdlFrontEnd::Mode::Window;
            Vell::SdlFrontEnd frontEnd(options);
            Vell::SceneManager::LoadScene("Splash");
            if (flags.screenshot && !flags.tapThrough)
                return frontEnd.Screenshot({*flags.screenshot, flags.frames.value_or(1)}) ? 0 : 1;
            if (flags.screenshot) {
                // The picture is of the main screen, once its opening has played.
                ScriptedTaps taps;
                if (!TapIntoGame(taps, [&frontEnd] { frontEnd.RunFrame(1.0f / 60.0f); })) return 1;
                if (!GameSetup::InGame()) {
                    std::fprintf(stderr, "the run did not reach the game scene\n");
                    return 1;
                }
                std::printf("in the game scene after %d frames\n", Vell::Time::frameCount);
                return frontEnd.Screenshot({*flags.screenshot, flags.frames.value_or(60)}) ? 0 : 1;
            }
            // The window waits for the player unless asked to tap through.
            if (!flags.tapThrough) {
                WidgetReport report;
                while (frontEnd.RunFrame(1.0f / 60.0f)) report.Update();
                return 0;
            }
            ScriptedTaps taps;
            bool reported = false;
            while (frontEnd.RunFrame(1.0f / 60.0f) && !Vell::Engine::QuitRequested()) {
                taps.Update();
                if (!reported && GameSetup::InGame()) {
                    reported = true;
                    std::printf("in the game scene after %d frames\n", Vell::Time::frameCount);
                }
            }
            return 0;
        }

        // Nobody can tap a headless run: it presses the agreement and the
        // start button itself, after they are shown.
        ScriptedTaps taps;
        const int frames = flags.frames.value_or(0);
        Vell::SceneManager::LoadScene("Splash");
        if (frames > 0) {
            // Frames of 1/60 s, as a screenshot runs them, so a headless run
            // of N frames covers the same game time on any machine.
            for (int i = 0; i < frames && !Vell::Engine::QuitRequested(); ++i) {
                Vell::Engine::Step(1.0f / 60.0f);
                taps.Update();
                if (StoppedAtAlert(taps)) return 1;
            }
        } else if (!TapIntoGame(taps, [] { Vell::Engine::Step(1.0f / 60.0f); })) {
            return 1;
        }
        std::printf("engine stepped %d frames, %.3f s of game time, scene \"%s\"\n", Vell::Time::frameCount,
                    static_cast<double>(Vell::Time::time),
                    Vell::SceneManager::GetActiveScene().name().c_str());
        // What the player waits for after pressing start.
        if (GameSetup::InGame() && taps.start.firstFrame >= 0)
            std::printf("the main screen came up %d frames after the entry screen's first tap\n",
                        Vell::Time::frameCount - taps.start.firstFrame);
        if (frames == 0 && !GameSetup::InGame()) {
            std::fprintf(stderr, "the run did not reach the game scene\n");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        Vell::Log::Exception(e.what());
        return 1;
    }
}
