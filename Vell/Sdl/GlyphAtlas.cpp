/*
 * Measures glyphs with SDL_ttf and packs their rendered images into square pages that an SDL
 * renderer can draw from. Advance and LineHeight cache their answers per size, while Lookup
 * renders a glyph on its first request and has Place find room for it. The measuring and drawing
 * paths share one font object with one current size, so each calls SetSize before it asks the
 * font. A page's surface holds the lasting copy of its pixels; its texture is made from that on
 * demand.
 */
#include "Vell/Sdl/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

namespace Vell {
namespace {

// Packs the size above the unit so one integer identifies both: unit 0x41 at size 16 gives
// 0x1000000041.
std::uint64_t Key(std::uint32_t unit, int size) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size)) << 32) | unit;
}

bool IsSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDFFF;
}

}  // namespace

std::string GlyphAtlas::FindDefaultFont() {
    std::error_code ec;
    const std::filesystem::path root("/usr/share/fonts");
    // The error_code forms end the search on a missing or unreadable directory instead of
    // throwing. Directory order is unspecified, so the first match found wins.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("wqy-microhei", 0) == 0 && (name.ends_with(".ttc") || name.ends_with(".ttf")))
            return it->path().string();
    }
    return {};
}

GlyphAtlas::GlyphAtlas(const std::string& fontPath) {
    // TTF_Init counts its callers, so every atlas holds the library open.
    if (TTF_Init() != 0) throw InvalidOperationError(std::string("TTF_Init: ") + TTF_GetError());
    font_ = TTF_OpenFont(fontPath.c_str(), 16);
    if (!font_) {
        // The message is copied before TTF_Quit, which is needed here because a throwing
        // constructor gets no destructor call.
        const std::string error = TTF_GetError();
        TTF_Quit();
        throw InvalidOperationError("Font " + fontPath + " not opened: " + error);
    }
    size_ = 16;
}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        SDL_FreeSurface(p.surface);
    }
    TTF_CloseFont(font_);
    TTF_Quit();
}

void GlyphAtlas::SetSize(int size) const {
    size = std::max(1, size);
    if (size == size_) return;
    TTF_SetFontSize(font_, size);
    size_ = size;
}

float GlyphAtlas::Advance(char16_t unit, int fontSize) const {
    const std::uint64_t key = Key(unit, fontSize);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    SetSize(fontSize);
    int advance = 0;
    // Each half of a pair is measured as half of a wide glyph: the generator
    // works per code unit and a pair is drawn across both halves.
    const std::uint32_t measured = IsSurrogate(unit) ? 0x4E00u : unit;
    if (TTF_GlyphMetrics32(font_, measured, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
    const float value = IsSurrogate(unit) ? static_cast<float>(advance) * 0.5f : static_cast<float>(advance);
    // A failed measurement is cached as 0 too, so it is not retried.
    advances_.emplace(key, value);
    return value;
}

float GlyphAtlas::LineHeight(int fontSize) const {
    if (auto it = lineHeights_.find(fontSize); it != lineHeights_.end()) return it->second;
    SetSize(fontSize);
    const float value = static_cast<float>(TTF_FontLineSkip(font_));
    lineHeights_.emplace(fontSize, value);
    return value;
}

// Surfaces stay, so Lookup can rebuild each texture without rendering glyphs again.
void GlyphAtlas::DropTextures() {
    for (Page& p : pages_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        p.texture = nullptr;
    }
}

// Fills the last page in rows, one pixel apart. After a 10x20 cell at (0,0) the next goes to
// (11,0); once that row is full, the next row starts at y 21. The outputs are set only on success.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    // The empty test must come first, since the lambda reads the last page; it also moves that
    // page to a new row when the width runs out.
    if (pages_.empty() || [&] {
            Page& p = pages_.back();
            if (p.shelfX + w > kPageSize) {
                p.shelfY += p.shelfH + 1;
                p.shelfX = 0;
                p.shelfH = 0;
            }
            return p.shelfY + h > kPageSize;
        }()) {
        Page p;
        p.surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (!p.surface) return false;
        SDL_FillRect(p.surface, nullptr, 0);
        pages_.push_back(p);
    }
    Page& p = pages_.back();
    page = static_cast<int>(pages_.size()) - 1;
    x = p.shelfX;
    y = p.shelfY;
    p.shelfX += w + 1;
    p.shelfH = std::max(p.shelfH, h);
    return true;
}

bool GlyphAtlas::Lookup(SDL_Renderer* renderer, char32_t codePoint, int pixelSize, Cell& out) {
    // A texture works only with the renderer that made it.
    if (renderer != renderer_) {
        DropTextures();
        renderer_ = renderer;
    }
    pixelSize = std::max(1, pixelSize);
    const std::uint64_t key = Key(codePoint, pixelSize);
    auto it = slots_.find(key);
    if (it == slots_.end()) {
        Slot slot;
        SetSize(pixelSize);
        int advance = 0;
        const int lineH = TTF_FontLineSkip(font_);
        if (TTF_GlyphMetrics32(font_, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0 &&
            advance > 0 && lineH > 0) {
            SDL_Surface* g = TTF_RenderGlyph32_Blended(font_, codePoint, SDL_Color{255, 255, 255, 255});
            if (g && Place(advance, lineH, slot.page, slot.x, slot.y)) {
                slot.w = advance;
                slot.h = lineH;
                // Taken after Place, which may grow the vector and move its pages.
                Page& p = pages_[static_cast<std::size_t>(slot.page)];
                // Copies color and alpha unchanged. Blending onto the empty page would darken soft
                // edges: white at alpha 128 would be stored as grey.
                SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
                // Cropped to the cell, so ink beyond the advance cannot spill onto a neighbour.
                SDL_Rect src{0, 0, std::min(g->w, advance), std::min(g->h, lineH)};
                SDL_Rect dst{slot.x, slot.y, src.w, src.h};
                SDL_BlitSurface(g, &src, p.surface, &dst);
                // An existing texture gets just the new cell; a page without one is uploaded whole
                // below.
                if (p.texture) {
                    const SDL_Rect area{slot.x, slot.y, slot.w, slot.h};
                    const auto* pixels = static_cast<const std::uint8_t*>(p.surface->pixels) +
                                         slot.y * p.surface->pitch + slot.x * 4;
                    SDL_UpdateTexture(p.texture, &area, pixels, p.surface->pitch);
                }
            } else {
                slot.page = -1;
            }
            if (g) SDL_FreeSurface(g);
        }
        // Slots with nothing to draw are stored as well, so they are not rendered again.
        it = slots_.emplace(key, slot).first;
    }
    const Slot& slot = it->second;
    if (slot.page < 0) return false;
    Page& p = pages_[static_cast<std::size_t>(slot.page)];
    if (!p.texture) {
        p.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize,
                                      kPageSize);
        if (p.texture) SDL_UpdateTexture(p.texture, nullptr, p.surface->pixels, p.surface->pitch);
        // The slot survives this failure, so a later Lookup tries the texture again.
        if (!p.texture) {
            Log::Error(std::string("Glyph page texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    }
    // The texture is lent: it is destroyed when the renderer changes or the atlas goes.
    out = {p.texture, slot.x, slot.y, slot.w, slot.h};
    return true;
}

}  // namespace Vell
