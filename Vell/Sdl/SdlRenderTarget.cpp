/*
 * Wraps an SDL renderer that draws either into a window or into a memory surface, and reads the
 * result back as bytes or as a PNG. The two factories choose the backing and return an object that
 * owns the renderer, and the surface if there is one. Size queries go through one helper that
 * prefers the logical size, while reading back uses the output's own pixel size, so the two can
 * differ on a scaled window.
 */
#include "Vell/Sdl/SdlRenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

namespace Vell {

std::unique_ptr<SdlRenderTarget> SdlRenderTarget::ForSurface(int width, int height) {
    if (width <= 0 || height <= 0) throw ArgumentOutOfRangeError("A render surface needs a positive size.");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw InvalidOperationError(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    // The software renderer draws straight into the surface without owning it, so a failure here
    // has to free the surface, and success hands both to the new object.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw InvalidOperationError(std::string("SDL_CreateSoftwareRenderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderTarget>(new SdlRenderTarget(renderer, surface, nullptr));
}

std::unique_ptr<SdlRenderTarget> SdlRenderTarget::ForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    // If no driver gives a renderer synchronised to the display, SDL's software renderer is tried
    // before giving up.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) throw InvalidOperationError(std::string("SDL_CreateRenderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderTarget>(new SdlRenderTarget(renderer, nullptr, window));
}

SdlRenderTarget::~SdlRenderTarget() {
    // The renderer goes first because a software one still refers to the surface's memory.
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {

// The size drawing is done in: a window's logical size when it has one (SDL
// scales that to the window), else the output's pixels.
void DrawSize(SDL_Renderer* r, int& w, int& h) {
    SDL_RenderGetLogicalSize(r, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(r, &w, &h);
}

}  // namespace

int SdlRenderTarget::width() const {
    int w = 0, h = 0;
    DrawSize(renderer_, w, h);
    return w;
}

int SdlRenderTarget::height() const {
    int w = 0, h = 0;
    DrawSize(renderer_, w, h);
    return h;
}

void SdlRenderTarget::Clear(Color color) {
    const Color32 c = color;
    // Clipping stays off afterwards, so what is drawn after a clear starts unclipped.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderTarget::Present() {
    SDL_RenderPresent(renderer_);
}

std::vector<std::uint8_t> SdlRenderTarget::ReadPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    // Reading is clipped like drawing, so the whole target is asked for explicitly.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        Log::Error(std::string("SDL_RenderReadPixels: ") + SDL_GetError());
        // A failed read still returns a buffer of the full size, filled with transparent black, so
        // a caller's indexing holds.
        pixels.assign(pixels.size(), 0);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    return pixels;
}

bool SdlRenderTarget::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> pixels = ReadPixels();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The surface borrows the vector's memory without copying it, so pixels has to live until the
    // surface is freed.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Screenshot surface: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot not written to " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace Vell
