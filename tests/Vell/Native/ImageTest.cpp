/*
 * Checks image decoding and QR code drawing, both of which produce a PixelBuffer of RGBA bytes.
 * PNG input is encoded in memory with libpng, so decoded pixels can be compared with the known
 * source and damaged files derived from a good one. QR images are compared with the module grid
 * that the same text and level produce.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>

#include "Vell/Core/Exception.h"
#include "Vell/Platform/Image/ImageDecoder.h"
#include "Vell/Platform/Image/QrCode.h"

namespace Vell {
namespace {

// Encodes tightly packed pixels, top row first, through libpng's simplified API in two passes: a
// null buffer yields the size, then the second call writes. The checks are EXPECT because gtest's
// ASSERT macros need a function returning void.
std::vector<std::uint8_t> WritePng(int width, int height, png_uint_32 format,
                                   const std::vector<std::uint8_t>& pixels) {
    png_image image;
    // libpng requires the unused fields, including its opaque pointer, to be zero before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    // The second call stores the number of bytes actually written in size.
    out.resize(size);
    return out;
}

TEST(ImageDecoder, DecodesPngToRgbaTopRowFirst) {
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0,  255, 0,
                                            1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12};
    const PixelBuffer decoded = ImageDecoder::Decode(WritePng(3, 2, PNG_FORMAT_RGBA, rgba));
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    // The third pixel has alpha 0 and still keeps its blue of 255, so colours are not multiplied
    // by alpha.
    EXPECT_EQ(decoded.rgba, rgba);

    const PixelBuffer grey = ImageDecoder::DecodePng(WritePng(2, 1, PNG_FORMAT_GRAY, {10, 200}));
    // Each grey value is copied to the three colour channels and alpha becomes 255.
    EXPECT_EQ(grey.rgba, (std::vector<std::uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
}

TEST(ImageDecoder, BadBytesFailWithAFormatError) {
    std::vector<std::uint8_t> good = WritePng(4, 4, PNG_FORMAT_RGBA, std::vector<std::uint8_t>(64, 7));
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // A flipped byte inside the pixel data (an ancillary chunk may be dropped
    // with a warning, the pixel data may not).
    std::vector<std::uint8_t> corrupt = good;
    const std::string idat = "IDAT";
    const auto at = std::search(corrupt.begin(), corrupt.end(), idat.begin(), idat.end());
    ASSERT_NE(at, corrupt.end());
    // The four bytes of the chunk name come first, so index 6 is the third byte of its data, past
    // the two-byte zlib header.
    at[6] ^= 0xFF;
    // A well-formed PNG, so it is refused for its width rather than for its content.
    const std::vector<std::uint8_t> huge =
        WritePng(20000, 1, PNG_FORMAT_GRAY, std::vector<std::uint8_t>(20000, 0));
    const std::string jpegLike = "\xFF\xD8\xFF\xE0 not really";
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'h', 'e', 'l', 'l', 'o'}, truncated, corrupt, huge, {jpegLike.begin(), jpegLike.end()}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(ImageDecoder::Decode(cases[i]), FormatError);
    }
}

TEST(QrCode, DrawsModulesBlackOnWhiteAtTheGivenScale) {
    int modules = 0;
    const std::vector<bool> dark =
        QrCode::Modules("https://pay.example/o/123", QrErrorCorrection::Q, modules);
    const int scale = 3;
    const PixelBuffer image = QrCode::Generate("https://pay.example/o/123", scale, QrErrorCorrection::Q);
    // The symbol fills the image exactly, with no light margin added around it.
    ASSERT_EQ(image.width, modules * scale);
    ASSERT_EQ(image.height, modules * scale);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            // Modules are stored row by row. At scale 3, pixel (4, 7) belongs to column 1, row 2,
            // which is index 2 * modules + 1.
            const std::uint8_t expected =
                dark[static_cast<std::size_t>((y / scale) * modules + x / scale)] ? 0 : 255;
            ASSERT_EQ(p[0], expected) << x << "," << y;
            ASSERT_EQ(p[1], expected);
            ASSERT_EQ(p[2], expected);
            ASSERT_EQ(p[3], 255);
        }
    // The finder pattern in the top-left corner: dark ring, light ring, dark core.
    EXPECT_TRUE(dark[0]);
    EXPECT_FALSE(dark[static_cast<std::size_t>(1 * modules + 1)]);
    EXPECT_TRUE(dark[static_cast<std::size_t>(3 * modules + 3)]);
}

TEST(QrCode, SizeFollowsContentAndLevel) {
    int low = 0, high = 0, longer = 0;
    QrCode::Modules("hello", QrErrorCorrection::L, low);
    QrCode::Modules(std::string(40, 'x'), QrErrorCorrection::H, high);
    QrCode::Modules(std::string(40, 'x'), QrErrorCorrection::L, longer);
    EXPECT_EQ(low, 21);  // the smallest symbol
    // The text is the same; the higher correction level spends more modules on redundancy and so
    // needs a larger symbol.
    EXPECT_GT(high, longer);
}

TEST(QrCode, RejectsWhatCannotBeDrawn) {
    EXPECT_THROW(QrCode::Generate("", 16, QrErrorCorrection::Q), ArgumentError);
    EXPECT_THROW(QrCode::Generate("x", 0, QrErrorCorrection::Q), ArgumentOutOfRangeError);
    EXPECT_THROW(QrCode::Generate("x", 100000, QrErrorCorrection::Q), ArgumentOutOfRangeError);
    // 4000 bytes exceed the capacity of the largest QR symbol at any level; scale 1 rules out the
    // image size as the cause.
    EXPECT_THROW(QrCode::Generate(std::string(4000, 'x'), 1, QrErrorCorrection::H), ArgumentError);
}

}  // namespace
}  // namespace Vell
