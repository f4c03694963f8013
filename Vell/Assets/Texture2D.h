#pragma once
#include <cstdint>
#include <vector>

#include "Vell/Core/Object.h"
#include "Vell/Math/Color.h"
#include "Vell/Platform/Image/PixelBuffer.h"

namespace Vell {

// An RGBA image. Pixels stay readable on the CPU (the raycast filter of
// alpha-tested images reads them); rows run bottom to top as the engine's do.
class Texture2D : public Object {
public:
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba = {});
    // Decoded images and QR codes come top row first; textures keep rows bottom up.
    // The rows are turned over in place: a decoded image is not copied.
    static Ref<Texture2D> FromPixels(PixelBuffer pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isReadable() const { return true; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    // Clamped to the edges; transparent black for an empty texture.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // The pixel under uv in [0,1]^2.
    Color GetPixelAtUv(float u, float v) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace Vell
