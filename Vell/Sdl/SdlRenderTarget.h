#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Vell/Math/Color.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace Vell {

// Where a frame is drawn: a window's renderer, or a software renderer on a
// memory surface so that tests and screenshots need no display.
class SdlRenderTarget {
public:
    // Throws InvalidOperationError with SDL's message when it cannot be made.
    static std::unique_ptr<SdlRenderTarget> ForSurface(int width, int height);
    static std::unique_ptr<SdlRenderTarget> ForWindow(SDL_Window* window);
    ~SdlRenderTarget();
    SdlRenderTarget(const SdlRenderTarget&) = delete;
    SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The size frames are drawn at (a window's logical size when set).
    int width() const;
    int height() const;

    void Clear(Color color);
    void Present();

    // The output's pixels, RGBA, rows top to bottom.
    std::vector<std::uint8_t> ReadPixels() const;
    // Writes the drawn pixels as a PNG; false with an error logged on failure.
    bool SavePng(const std::string& path) const;

private:
    SdlRenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window)
        : renderer_(renderer), surface_(surface), window_(window) {}

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned; null for a window
    SDL_Window* window_;    // not owned
};

}  // namespace Vell
