#pragma once
#include <string_view>

#include "Vell/Platform/Image/PixelBuffer.h"

namespace Vell {

enum class QrErrorCorrection { L, M, Q, H };

// QR symbols drawn black on opaque white, pixelsPerModule pixels to a module,
// with no quiet zone (the screen showing it supplies the margin).
class QrCode {
public:
    // The content is encoded as 8-bit bytes (UTF-8 text as it is). Throws
    // ArgumentError for empty or over-long content and
    // ArgumentOutOfRangeError for a scale below 1 or an image too large.
    static PixelBuffer Generate(std::string_view content, int pixelsPerModule, QrErrorCorrection level);
    // The module grid only, true for dark, row by row; for tests and tools.
    static std::vector<bool> Modules(std::string_view content, QrErrorCorrection level, int& size);
};

}  // namespace Vell
