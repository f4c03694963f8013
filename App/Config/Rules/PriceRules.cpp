#include "App/Config/Rules/PriceRules.h"

namespace cfg::Rules {

std::string PriceText(std::int64_t cents) {
    const bool negative = cents < 0;
    // Through unsigned so that the lowest value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(cents) + 1 : static_cast<std::uint64_t>(cents);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 100);
    const std::uint64_t frac = magnitude % 100;
    if (frac != 0) {
        text += '.';
        text += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
    }
    return text;
}

}  // namespace cfg::Rules
