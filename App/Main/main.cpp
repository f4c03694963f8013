// The game's entry point: installs the dialogs, the start-up screens, the
// scenes and the desktop's native side, then starts at "Splash". It runs in a
// window when there is a display, to a PNG with --screenshot FILE --frames N,
// or headless (the default where there is no display): for --frames N fixed
// steps, else in real time until the game scene's first screen is up.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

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

// The --frames count; 0 when absent.
int Frames(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) {
            const int n = std::atoi(argv[i + 1]);
            if (n <= 0) throw std::invalid_argument("--frames needs a positive number");
            return n;
        }
    return 0;
}

bool Has(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Progress lines reach a pipe as they happen.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        GameSetup::InstallGame();

        const auto screenshot = Vell::SdlFrontEnd::ParseScreenshotArgs(argc, argv);
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (screenshot || (display && !Has(argc, argv, "--headless"))) {
            Vell::SdlFrontEnd::Options options;
            options.title = "Oru";
            options.width = GameSetup::kWidth;
            options.height = GameSetup::kHeight;
            options.mode = screenshot ? Vell::SdlFrontEnd::Mode::Offscreen : Vell::SdlFrontEnd::Mode::Window;
            Vell::SdlFrontEnd frontEnd(options);
            Vell::SceneManager::LoadScene("Splash");
            if (screenshot) return frontEnd.Screenshot(*screenshot) ? 0 : 1;
            // The window waits for the player unless asked to tap through.
            if (!Has(argc, argv, "--tap-through")) {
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
        const int frames = Frames(argc, argv);
        Vell::SceneManager::LoadScene("Splash");
        // An alert waits for a player who is not there.
        auto stopped = [&taps] {
            const std::optional<std::string> alert = taps.BlockingAlert();
            if (alert)
                std::fprintf(stderr, "the run stopped at an alert nobody can answer: %s\n",
                             Vell::Text::EscapeBytes(*alert).c_str());
            return alert.has_value();
        };
        if (frames > 0) {
            // Frames of 1/60 s, as a screenshot runs them, so a headless run
            // of N frames covers the same game time on any machine.
            for (int i = 0; i < frames && !Vell::Engine::QuitRequested(); ++i) {
                Vell::Engine::Step(1.0f / 60.0f);
                taps.Update();
                if (stopped()) return 1;
            }
        } else {
            // In real time, as the window would run, so the server's answers
            // and the time-outs keep their pace; at most ten minutes.
            using Clock = std::chrono::steady_clock;
            const auto frame = std::chrono::microseconds(16667);
            auto next = Clock::now();
            for (int i = 0; i < 36000 && !Vell::Engine::QuitRequested() && !GameSetup::InGame(); ++i) {
                Vell::Engine::Step(1.0f / 60.0f);
                taps.Update();
                if (stopped()) return 1;
                next += frame;
                std::this_thread::sleep_until(next);
            }
        }
        std::printf("engine stepped %d frames, %.3f s of game time, scene \"%s\"\n", Vell::Time::frameCount,
                    static_cast<double>(Vell::Time::time),
                    Vell::SceneManager::GetActiveScene().name().c_str());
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
