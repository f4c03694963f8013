#pragma once
#include <cstdint>
#include <vector>

namespace Vell {

// Decoded pixels, 8-bit RGBA, rows top to bottom. Textures wrap one of these.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width == 0 || height == 0; }
    // Pixel (x, y) with y counted from the top; the caller keeps it inside.
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }
};

}  // namespace Vell
