/*
 * Turns PNG bytes into RGBA pixels through libpng's simplified API in two stages. The header is
 * read first and its dimensions checked, and only then is the pixel buffer allocated and filled.
 * Bytes that fail a stage end in FormatError.
 */
#include "Vell/Platform/Image/ImageDecoder.h"

#include <png.h>

#include <cstring>
#include <string>

#include "Vell/Core/Exception.h"

namespace Vell {
namespace {

// Larger than any texture the game shows; keeps a hostile header from asking
// for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
// Caps the area apart from the sides: 16384 x 1024 is exactly 16777216 pixels and passes, while
// 16384 x 16384 meets the side limit but not this one. At four bytes a pixel the output stays
// within 64 MiB.
constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;

bool IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

}  // namespace

PixelBuffer ImageDecoder::DecodePng(std::span<const std::uint8_t> bytes) {
    if (!IsPng(bytes)) throw FormatError("Image data is not a PNG file");
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw FormatError(std::string("PNG decoding failed: ") + image.message);
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
        // The header read left libpng state allocated, so leaving before the finish step has to
        // release it.
        png_image_free(&image);
        throw FormatError("PNG image is too large: " + std::to_string(image.width) + "x" +
                          std::to_string(image.height));
    }
    // Asks libpng to convert the source to 8-bit RGBA. PNG_IMAGE_SIZE depends on the format, so
    // this must come before the resize.
    image.format = PNG_FORMAT_RGBA;
    PixelBuffer out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw FormatError("PNG decoding failed: " + message);
    }
    return out;
}

PixelBuffer ImageDecoder::Decode(std::span<const std::uint8_t> bytes) {
    if (IsPng(bytes)) return DecodePng(bytes);
    throw FormatError("Image data is in an unsupported format");
}

}  // namespace Vell
