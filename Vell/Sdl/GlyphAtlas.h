#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Vell/UI/FontMetrics.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Vell {

// The desktop font as the text generator measures it, and the glyph images
// drawn into the generator's quads. Each glyph is a cell as wide as its
// advance and as tall as the line, so a quad maps onto its cell whole.
class GlyphAtlas final : public IFontMetrics {
public:
    // The CJK font under /usr/share/fonts; empty when it is not installed.
    static std::string FindDefaultFont();

    // Throws InvalidOperationError when the font cannot be opened.
    explicit GlyphAtlas(const std::string& fontPath);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    float Advance(char16_t unit, int fontSize) const override;
    float LineHeight(int fontSize) const override;

    struct Cell {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
    };
    // The glyph of a code point rendered at a pixel size, added on first use.
    // False for a glyph with nothing to draw.
    bool Lookup(SDL_Renderer* renderer, char32_t codePoint, int pixelSize, Cell& out);

    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    static constexpr int kPageSize = 1024;

    void SetSize(int size) const;
    bool Place(int w, int h, int& page, int& x, int& y);
    void DropTextures();

    TTF_Font* font_ = nullptr;
    mutable int size_ = 0;
    mutable std::unordered_map<std::uint64_t, float> advances_;
    mutable std::unordered_map<int, float> lineHeights_;
    struct Slot {
        int page = -1;  // -1: nothing to draw
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::unordered_map<std::uint64_t, Slot> slots_;
    std::vector<Page> pages_;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace Vell
