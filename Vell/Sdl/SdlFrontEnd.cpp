#include "Vell/Sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Application.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/GlyphAtlas.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/FontMetrics.h"

namespace Vell {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string DisplayName() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x && *x) return std::string("DISPLAY=") + x;
    if (wayland && *wayland) return std::string("WAYLAND_DISPLAY=") + wayland;
    return "no DISPLAY set";
}

}  // namespace

SdlFrontEnd::SdlFrontEnd(Options options) : options_(std::move(options)) {
    if (options_.width <= 0 || options_.height <= 0)
        throw ArgumentOutOfRangeError("The window needs a positive size.");
    std::string font = options_.fontPath.empty() ? GlyphAtlas::FindDefaultFont() : options_.fontPath;
    if (font.empty()) throw InvalidOperationError("The CJK font (fonts-wqy-microhei) is not installed.");
    glyphs_ = std::make_shared<GlyphAtlas>(font);

    if (options_.mode == Mode::Window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw InvalidOperationError("No window can open (" + DisplayName() + "): " + SDL_GetError());
        // Without a reachable display SDL quietly picks a driver that shows
        // nothing; only a driver asked for by name may be one of those.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (driver && (!asked || !*asked) &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw InvalidOperationError("No window can open: no display answers at " + DisplayName() +
                                        " (run with --headless to play without a window)");
        }
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            const std::string error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw InvalidOperationError("SDL_CreateWindow: " + error);
        }
        try {
            target_ = SdlRenderTarget::ForWindow(window_);
        } catch (...) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw;
        }
        // The drawing keeps the game's screen size whatever the window's size.
        SDL_RenderSetLogicalSize(target_->renderer(), options_.width, options_.height);
        SDL_StartTextInput();
    } else {
        target_ = SdlRenderTarget::ForSurface(options_.width, options_.height);
    }
    Screen::SetSize(options_.width, options_.height);
    FontMetrics::SetDefault(glyphs_);
    ui_ = std::make_unique<SdlUiRenderer>(*target_, glyphs_.get());
    input_.SetWindowSize(options_.width, options_.height);
}

SdlFrontEnd::~SdlFrontEnd() {
    FontMetrics::SetDefault(nullptr);
    ui_.reset();
    target_.reset();
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::optional<ScreenshotRequest> SdlFrontEnd::ParseScreenshotArgs(int argc, const char* const* argv) {
    std::optional<ScreenshotRequest> request;
    std::optional<int> frames;
    for (int i = 1; i < argc; ++i) {
        const bool shot = std::strcmp(argv[i], "--screenshot") == 0;
        const bool count = std::strcmp(argv[i], "--frames") == 0;
        if (!shot && !count) continue;
        if (i + 1 >= argc || argv[i + 1][0] == '\0')
            throw ArgumentError(std::string(argv[i]) + " needs a value.");
        const std::string_view value = argv[++i];
        if (shot) {
            request.emplace();
            request->file = std::string(value);
        } else {
            int n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size() || n <= 0)
                throw ArgumentError("--frames needs a positive number, not \"" + std::string(value) + "\".");
            frames = n;
        }
    }
    if (request && frames) request->frames = *frames;
    return request;
}

bool SdlFrontEnd::RunFrame(float dt) {
    if (Engine::QuitRequested()) return false;
    if (window_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT) TrackWindowState(e.window.event);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Logical-size scaling maps mouse events back to the game's size.
                continue;
            }
            if (EventSystem* events = EventSystem::current())
                input_.Handle(e, *events);
            else if (e.type == SDL_QUIT)
                quit_ = true;
        }
        quit_ = quit_ || input_.quitRequested();
    }
    // Closing the window is the desktop's quit: the same teardown as the game's own.
    if (quit_) Application::Quit();
    // A press handled above may have quit as well: no game code runs after it.
    if (Engine::QuitRequested()) return false;
    Engine::Step(dt);
    // A quit tears the scene down within the frame that asked for it (the
    // singletons' objects and the cameras they own go at its cleanup): what
    // is left is not drawn again.
    if (Engine::QuitRequested()) return false;
    ui_->DrawFrame(options_.clearColor);
    return true;
}

void SdlFrontEnd::TrackWindowState(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        default:
            return;
    }
    Application::SetFocus(focused_);
    // The desktop's background is a minimised window or another window in
    // front, as a phone's is another app in front; the frame loop runs on.
    Application::SetPaused(minimized_ || !focused_);
}

void SdlFrontEnd::Run() {
    while (RunFrame(kFrame)) {
    }
}

bool SdlFrontEnd::Screenshot(const ScreenshotRequest& request) {
    for (int i = 0; i < request.frames && RunFrame(kFrame); ++i) {
    }
    const bool ok = target_->SavePng(request.file);
    if (ok) Log::Info("Screenshot written to " + request.file);
    return ok;
}

}  // namespace Vell
