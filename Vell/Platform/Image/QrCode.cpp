/*
 * Encodes bytes as a QR symbol with libqrencode and paints its module grid as pixels. Encode makes
 * the library call and maps its errors to exceptions, Modules reduces the symbol to dark and light
 * flags, and Generate scales those flags up.
 */
#include "Vell/Platform/Image/QrCode.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>

#include "Vell/Core/Exception.h"

namespace Vell {
namespace {

// A version-40 symbol at 64 pixels a module is already 11k pixels wide.
constexpr int kMaxSide = 8192;

struct CodeDeleter {
    void operator()(QRcode* c) const { QRcode_free(c); }
};

std::unique_ptr<QRcode, CodeDeleter> Encode(std::string_view content, QrErrorCorrection level) {
    if (content.empty()) throw ArgumentError("QR content is empty");
    // Indexed by the enum's value, so the order has to match QrErrorCorrection.
    static constexpr QRecLevel kLevels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    // A null result is explained only by errno, so it is cleared first: a stale ERANGE would
    // report some other failure as content that is too long.
    errno = 0;
    QRcode* code = QRcode_encodeData(static_cast<int>(content.size()),
                                     reinterpret_cast<const unsigned char*>(content.data()), 0,
                                     kLevels[static_cast<int>(level)]);
    if (!code) {
        if (errno == ERANGE) throw ArgumentError("QR content is too long for one symbol");
        throw ArgumentError("QR encoding failed");
    }
    return std::unique_ptr<QRcode, CodeDeleter>(code);
}

}  // namespace

std::vector<bool> QrCode::Modules(std::string_view content, QrErrorCorrection level, int& size) {
    const auto code = Encode(content, level);
    size = code->width;
    std::vector<bool> dark(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // Only the lowest bit of a libqrencode module byte is its colour; the higher bits describe the
    // module's role and are masked off.
    for (std::size_t i = 0; i < dark.size(); ++i) dark[i] = (code->data[i] & 1) != 0;
    return dark;
}

PixelBuffer QrCode::Generate(std::string_view content, int pixelsPerModule, QrErrorCorrection level) {
    if (pixelsPerModule < 1) throw ArgumentOutOfRangeError::ForParameter("pixelsPerModule");
    int modules = 0;
    const std::vector<bool> dark = Modules(content, level, modules);
    // Dividing the limit avoids an int overflow in modules * pixelsPerModule. For a 21-module
    // symbol 8192 / 21 is 390, so a scale of 390 gives 8190 pixels and 391 is refused.
    if (pixelsPerModule > kMaxSide / modules) throw ArgumentOutOfRangeError::ForParameter("pixelsPerModule");
    PixelBuffer image;
    image.width = image.height = modules * pixelsPerModule;
    // Starts fully white and opaque, so the loop below writes just the three colour bytes of dark
    // pixels and leaves alpha alone.
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4,
                      0xFF);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row =
            image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4;
        // Integer division maps pixels to modules: at 4 pixels a module, pixel rows 4 to 7 all
        // read module row 1.
        const std::size_t moduleRow =
            static_cast<std::size_t>(y / pixelsPerModule) * static_cast<std::size_t>(modules);
        for (int x = 0; x < image.width; ++x) {
            if (!dark[moduleRow + static_cast<std::size_t>(x / pixelsPerModule)]) continue;
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
        }
    }
    return image;
}

}  // namespace Vell
