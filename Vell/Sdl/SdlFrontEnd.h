#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Vell/Math/Color.h"
#include "Vell/Sdl/SdlInput.h"

struct SDL_Window;

namespace Vell {

class GlyphAtlas;
class SdlRenderTarget;
class SdlUiRenderer;

// What `--screenshot FILE --frames N` asks for.
struct ScreenshotRequest {
    std::string file;
    int frames = 1;
};

// The desktop front end: a portrait window (or, for screenshots, a memory
// surface of the same size), the CJK font as every text's metrics, the UI
// drawn each frame and the window's input fed to the event system.
class SdlFrontEnd {
public:
    enum class Mode { Window, Offscreen };
    struct Options {
        Mode mode = Mode::Window;
        std::string title = "Game";
        // Half of the 1080x2160 reference the screens are laid out for.
        int width = 540;
        int height = 1080;
        std::string fontPath;  // the installed CJK font when empty
        Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    };

    // Throws InvalidOperationError when SDL, the window or the font fails.
    explicit SdlFrontEnd(Options options);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Reads `--screenshot FILE` and `--frames N` (N defaults to 1); nullopt
    // when there is no --screenshot. Throws ArgumentError on a missing value
    // or a frame count that is not a positive number.
    static std::optional<ScreenshotRequest> ParseScreenshotArgs(int argc, const char* const* argv);

    // Handles pending window events, steps the engine by dt and draws; false,
    // with nothing stepped or drawn after it, once the window was asked to close
    // (which quits the application) or the application quit.
    bool RunFrame(float dt);
    // Runs frames of 1/60 s until the window closes or the engine quits.
    void Run();
    // Runs the asked frames of 1/60 s (fewer when the application quits) and
    // writes the last drawn as a PNG; false with an error logged when it
    // cannot be written.
    bool Screenshot(const ScreenshotRequest& request);

    SdlRenderTarget& target() const { return *target_; }
    SdlUiRenderer& ui() const { return *ui_; }
    const std::shared_ptr<GlyphAtlas>& glyphs() const { return glyphs_; }
    SdlInput& input() { return input_; }

private:
    // Window focus and minimising, reported as the application's focus and pause.
    void TrackWindowState(std::uint8_t windowEvent);

    Options options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderTarget> target_;
    std::shared_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<SdlUiRenderer> ui_;
    SdlInput input_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimized_ = false;
};

}  // namespace Vell
