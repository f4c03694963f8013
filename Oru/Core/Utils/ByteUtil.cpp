#include "Oru/Core/Utils/ByteUtil.h"

namespace Oru::Utils {

namespace {
__extension__ typedef unsigned __int128 Wide;
}  // namespace

std::string ByteUtil::ToHumanReadable(std::int64_t bytes) {
    // Exact arithmetic: the value is |bytes| / 1024^i, a dyadic fraction, so
    // integer shifts give the digits and the rounding without float error.
    const bool negative = bytes < 0;
    const Wide magnitude = negative ? static_cast<Wide>(-(bytes + 1)) + 1 : static_cast<Wide>(bytes);
    std::size_t unit = 0;
    // v / 1024 rounded half to even is at least 1 exactly when v > 512.
    while (unit + 1 < Units.size() && !negative && magnitude > (static_cast<Wide>(512) << (10 * unit)))
        ++unit;

    const unsigned shift = static_cast<unsigned>(10 * unit);
    const Wide scaled = magnitude * 10;
    Wide tenths = scaled >> shift;
    if (shift > 0) {
        const Wide rest = scaled - (tenths << shift);
        if (rest * 2 >= (static_cast<Wide>(1) << shift)) ++tenths;  // halves away from zero
    }

    const std::string whole = std::to_string(static_cast<unsigned long long>(tenths / 10));
    std::string text = negative && tenths != 0 ? "-" : "";
    // A comma before each group of three digits from the right.
    for (std::size_t at = 0; at < whole.size(); ++at) {
        if (at > 0 && (whole.size() - at) % 3 == 0) text += ',';
        text += whole[at];
    }
    text += '.';
    text += static_cast<char>('0' + static_cast<int>(tenths % 10));
    text += Units[unit];
    return text;
}

}  // namespace Oru::Utils
