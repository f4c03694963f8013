#pragma once
#include <cstdint>
#include <span>

#include "Vell/Platform/Image/PixelBuffer.h"

namespace Vell {

// Decodes downloaded or packaged image files into RGBA pixels.
class ImageDecoder {
public:
    // PNG of any colour type and depth; throws FormatError saying what is
    // wrong for bytes that are not a whole, valid PNG or are too large.
    static PixelBuffer DecodePng(std::span<const std::uint8_t> bytes);
    // Picks the decoder from the file's signature; FormatError when the format
    // is not one this build decodes.
    static PixelBuffer Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace Vell
