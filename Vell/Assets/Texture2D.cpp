/*
 * Stores pixels as four bytes each, row after row, and converts to and from float colours on
 * access.
 */
#include "Vell/Assets/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Vell {

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(std::move(rgba)) {
    // Makes the buffer fit the size exactly, so the pixel accessors can index without checking it:
    // missing bytes become 0, surplus ones are cut.
    rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

Ref<Texture2D> Texture2D::FromPixels(PixelBuffer pixels) {
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
    // A buffer too short for its size is not flipped, as the swaps would run past its end.
    if (pixels.rgba.size() >= row * static_cast<std::size_t>(std::max(pixels.height, 0))) {
        const auto at = [&](int y) {
            return pixels.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row);
        };
        // Swaps rows from both ends inwards; with height 3, rows 0 and 2 change places and row 1
        // stays.
        for (int top = 0, bottom = pixels.height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(at(top), at(top) + static_cast<std::ptrdiff_t>(row), at(bottom));
    }
    return MakeRef<Texture2D>(pixels.width, pixels.height, std::move(pixels.rgba));
}

Color Texture2D::GetPixel(int x, int y) const {
    // Must precede the clamps, whose upper bound would be -1 for an empty texture.
    if (width_ == 0 || height_ == 0) return Color(0, 0, 0, 0);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)) *
                                   4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Unlike reads, writes outside are dropped, not clamped to the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(x)) *
                             4];
    auto byte = [](float v) {
        // Rounds to nearest: 0.5 gives 127.5 and is stored as 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

Color Texture2D::GetPixelAtUv(float u, float v) const {
    // With width 4, u = 0.5 gives column 2; u = 1 gives 4, which GetPixel clamps to 3.
    return GetPixel(static_cast<int>(std::floor(u * static_cast<float>(width_))),
                    static_cast<int>(std::floor(v * static_cast<float>(height_))));
}

}  // namespace Vell
