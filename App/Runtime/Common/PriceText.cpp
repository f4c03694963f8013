#include "App/Runtime/Common/PriceText.h"

namespace App::Runtime::Common {

std::string YuanFromCents(std::int64_t cents) {
    const bool negative = cents < 0;
    // Unsigned, so that the smallest int64 has a magnitude too.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(cents) + 1u : static_cast<std::uint64_t>(cents);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100u);
    const std::uint64_t rest = magnitude % 100u;
    if (rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10u);
        if (rest % 10u != 0) text += static_cast<char>('0' + rest % 10u);
    }
    return text;
}

}  // namespace App::Runtime::Common
